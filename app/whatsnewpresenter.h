#pragma once

#include <QObject>

// Shows the what's-new page of this version once, over the main window.
class WhatsNewPresenter : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Called once per launch, on the main queue, after launching has returned.
    virtual void presentIfDue();
};
