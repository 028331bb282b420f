#pragma once

#include <QLocalServer>
#include <QObject>
#include <QStringList>

// One Scriva per user and session. The first start listens on a local socket in
// the user's runtime folder (XDG_RUNTIME_DIR); a later start hands its files to it
// and ends, so that they open in the one window, which is raised.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    explicit SingleInstance(QObject *parent = nullptr);
    // On another socket than the session's: for a test.
    explicit SingleInstance(const QString &socketPath, QObject *parent = nullptr);

    // The session's socket: app.scriva.Scriva.socket in the runtime folder.
    [[nodiscard]] static QString defaultSocketPath();
    [[nodiscard]] QString socketPath() const { return m_socketPath; }

    // Hands the files (none: the window is only raised) to the Scriva that listens,
    // waiting for its answer. False when none answers: this start is then the one.
    [[nodiscard]] bool handOver(const QStringList &files, int timeoutMs = 10000);
    // Listens for later starts. A socket left by a Scriva that was killed is taken
    // over. False when another listens already or the socket cannot be made.
    bool listen();

Q_SIGNALS:
    // A later start asked for the window, with its files (absolute; maybe none).
    void activated(const QStringList &files);

private:
    void accept();

    QString m_socketPath;
    QLocalServer m_server;
};
