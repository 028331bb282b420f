#pragma once

#include <QObject>
#include <QUrl>

// Opens an address with the desktop's handler for its scheme (a browser for https,
// the mail client for mailto). Override open() to stand in for the desktop.
class UrlOpener : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Returns at once; false when no handler took the address.
    virtual bool open(const QUrl &url);
};
