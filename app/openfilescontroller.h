#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class AppDelegate;

// Files dropped on the window or chosen in the Open dialog, handed to the
// delegate's openFiles(). What cannot be opened (not a file on this computer, gone,
// neither a font, a folder nor a .zip archive) is left out, and the message says
// which and why.
//
//   OpenFilesController { appDelegate: root.appDelegate }
class OpenFilesController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AppDelegate *appDelegate READ appDelegate WRITE setAppDelegate NOTIFY appDelegateChanged)
    // What was left out of the last drop or choice, and why; empty when all opened.
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
public:
    explicit OpenFilesController(QObject *parent = nullptr);

    [[nodiscard]] AppDelegate *appDelegate() const { return m_appDelegate; }
    void setAppDelegate(AppDelegate *delegate);
    [[nodiscard]] QString message() const { return m_message; }

    // Whether a drag carries files of this computer: the window takes the drop then.
    Q_INVOKABLE bool canTake(const QList<QUrl> &urls) const;
    // Opens those that can be opened, in one openFiles() call.
    Q_INVOKABLE void open(const QList<QUrl> &urls);
    Q_INVOKABLE void dismissMessage();

    // Why the path cannot be opened; empty when it can (a folder, a .zip archive, or
    // a file that starts as a font).
    [[nodiscard]] static QString refusal(const QString &path);

Q_SIGNALS:
    void appDelegateChanged();
    void messageChanged();

private:
    void setMessage(const QString &message);

    QPointer<AppDelegate> m_appDelegate;
    QString m_message;
};
