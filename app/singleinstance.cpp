#include "app/singleinstance.h"

#include "app/appinfo.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QStandardPaths>

Q_LOGGING_CATEGORY(lcInstance, "scriva.instance")

namespace {

// A request is one line: a JSON array of absolute paths. The answer is "ok".
constexpr char answer[] = "ok\n";
// Far above any list of paths a file manager hands over.
constexpr qint64 maxRequestBytes = 4 * 1024 * 1024;

} // namespace

SingleInstance::SingleInstance(QObject *parent)
    : SingleInstance(defaultSocketPath(), parent)
{
}

SingleInstance::SingleInstance(const QString &socketPath, QObject *parent)
    : QObject(parent)
    , m_socketPath(socketPath)
{
    // Only this user may hand files over.
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::accept);
}

QString SingleInstance::defaultSocketPath()
{
    // The runtime folder is the user's and the session's: another user, or a test
    // with a folder of its own, never meets this one.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
        .filePath(QString::fromLatin1(AppInfo::applicationId) + QStringLiteral(".socket"));
}

bool SingleInstance::handOver(const QStringList &files, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    QByteArray request = QJsonDocument(QJsonArray::fromStringList(files)).toJson(QJsonDocument::Compact);
    request.append('\n');
    socket.write(request);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    // The running Scriva answers once it has taken the files: its window may still
    // be coming up.
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(timeoutMs)) {
            qCWarning(lcInstance) << "The running Scriva did not answer:" << socket.errorString();
            return false;
        }
    }
    return socket.readLine() == answer;
}

bool SingleInstance::listen()
{
    // Limited to the user, Qt's socket is put in place over whatever file is there:
    // ask first whether a Scriva answers on it.
    QLocalSocket probe;
    probe.connectToServer(m_socketPath);
    if (probe.waitForConnected(1000))
        return false;
    // A socket left by a Scriva that was killed.
    QLocalServer::removeServer(m_socketPath);
    if (m_server.listen(m_socketPath))
        return true;
    qCWarning(lcInstance) << "Cannot listen for later starts:" << m_server.errorString();
    return false;
}

void SingleInstance::accept()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > maxRequestBytes)
                    socket->abort();
                return;
            }
            const QJsonDocument request = QJsonDocument::fromJson(socket->readLine());
            if (!request.isArray()) {
                socket->abort();
                return;
            }
            QStringList files;
            for (const QJsonValue &value : request.array()) {
                if (const QString path = value.toString(); QDir::isAbsolutePath(path))
                    files.append(path);
            }
            socket->write(answer);
            socket->flush();
            socket->disconnectFromServer();
            Q_EMIT activated(files);
        });
    }
}
