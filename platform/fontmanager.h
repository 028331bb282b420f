#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// One failing element of a font manager call.
struct FontManagerError
{
    std::optional<QString> url; // the element, none for an absent location
    QString message;
};

// System-wide font registration in the persistent scope: fonts registered here are
// seen by every other application of the user. Handlers run on worker threads,
// possibly several at a time; a handler may be called more than once for one call
// (errors first, then with done set).
class FontManager : public QObject
{
    Q_OBJECT
public:
    enum class Scope { None = 0, Process = 1, Persistent = 2, Session = 3 };
    using Handler = std::function<bool(const QList<FontManagerError> &errors, bool done)>;

    using QObject::QObject;

    virtual void registerFontURLs(const QList<std::optional<QString>> &urls, Scope scope, bool enabled,
                                  Handler handler);
    virtual void unregisterFontURLs(const QList<std::optional<QString>> &urls, Scope scope, Handler handler);
};
