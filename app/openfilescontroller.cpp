/*
 * Checks dropped or chosen URLs before handing them on. canTake() accepts a drag holding any local
 * file. open() runs each local path through refusal() and passes the accepted paths, in order, to
 * the delegate's openFiles(). message gathers one translated line per refused item.
 */
#include "app/openfilescontroller.h"

#include "app/appdelegate.h"
#include "fonts/fontformat.h"

#include <QFile>
#include <QFileInfo>

OpenFilesController::OpenFilesController(QObject *parent)
    : QObject(parent)
{
}

void OpenFilesController::setAppDelegate(AppDelegate *delegate)
{
    if (m_appDelegate == delegate)
        return;
    m_appDelegate = delegate;
    Q_EMIT appDelegateChanged();
}

bool OpenFilesController::canTake(const QList<QUrl> &urls) const
{
    return std::any_of(urls.cbegin(), urls.cend(), [](const QUrl &url) { return url.isLocalFile(); });
}

QString OpenFilesController::refusal(const QString &path)
{
    const QFileInfo info(path);
    // Cheapest checks first: existence, then folders, which are always accepted, then the file's
    // first bytes.
    if (!info.exists())
        return qtTrId("open.refused.missing");
    if (info.isDir())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return qtTrId("open.refused.unreadable").arg(file.errorString());
    // At most 64 bytes are read, and a shorter file gives sniff() fewer.
    const QByteArray start = file.read(64);
    if (start.startsWith("PK\x03\x04") || FontFormat::sniff(start) != FontFormat::Kind::Unknown)
        return {};
    // Other kinds of fonts (Type 1, bitmap) are opened, to be told apart there.
    static const QStringList otherFonts{QStringLiteral("pfb"), QStringLiteral("pfa"), QStringLiteral("bdf"),
                                        QStringLiteral("pcf"), QStringLiteral("fon"), QStringLiteral("fnt")};
    // Matched by suffix, ignoring case, so FONT.PFB counts.
    if (otherFonts.contains(info.suffix().toLower()))
        return {};
    return qtTrId("open.refused.notAFont");
}

void OpenFilesController::open(const QList<QUrl> &urls)
{
    QStringList paths;
    QStringList refused;
    for (const QUrl &url : urls) {
        if (!url.isLocalFile()) {
            refused.append(qtTrId("open.refused.item").arg(url.toDisplayString(), qtTrId("open.refused.remote")));
            continue;
        }
        const QString path = url.toLocalFile();
        if (const QString why = refusal(path); why.isEmpty())
            paths.append(path);
        else
            refused.append(qtTrId("open.refused.item").arg(QFileInfo(path).fileName(), why));
    }
    // Cleared when nothing was refused; otherwise the wording tells whether any path was still
    // opened.
    if (refused.isEmpty())
        setMessage({});
    else if (paths.isEmpty())
        setMessage(qtTrId("open.refused.all").arg(refused.join(u'\n')));
    else
        setMessage(qtTrId("open.refused.some").arg(refused.join(u'\n')));
    // Called even when every path was refused; openFiles() emits nothing for an empty list.
    if (m_appDelegate)
        m_appDelegate->openFiles(paths);
}

void OpenFilesController::dismissMessage()
{
    setMessage({});
}

void OpenFilesController::setMessage(const QString &message)
{
    // Unchanged text emits no signal.
    if (m_message == message)
        return;
    m_message = message;
    Q_EMIT messageChanged();
}
