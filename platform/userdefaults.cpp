#include "platform/userdefaults.h"

#include "platform/debuglog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QMetaObject>
#include <QSettings>
#include <QStorageInfo>
#include <QSysInfo>
#include <QThread>
#include <QThreadPool>

#include <sys/stat.h>

namespace {

// Keys that the file format cannot hold as they are live here, spelled out.
const QString kSpelledGroup = QStringLiteral("spelled");

// Letters, digits, "." and "-" stay; every other UTF-16 unit becomes "_" and four
// hex digits. The empty key is a lone "_", which no other key gives.
QString spelledOut(const QString &key)
{
    if (key.isEmpty())
        return QStringLiteral("_");
    QString out;
    out.reserve(key.size());
    for (const QChar c : key) {
        const char16_t u = c.unicode();
        if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'.' || u == u'-')
            out += c;
        else
            out += u'_' + QStringLiteral("%1").arg(uint(u), 4, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}

bool isPlain(const QString &key)
{
    return !key.isEmpty() && !key.contains(u'/');
}

// Before keys were spelled out, a key with "/" was stored as the file format read
// it; such a flag is still read where the key named exactly that entry: no empty
// part, no "/" at either end.
bool hasEarlierForm(const QString &key)
{
    return !key.isEmpty() && !key.startsWith(u'/') && !key.endsWith(u'/') && !key.contains(QStringLiteral("//"))
           && !key.startsWith(kSpelledGroup + u'/');
}

// When the first store of this process was made: a lock of this process id made
// before that was left by an earlier process that had the same id.
const QDateTime &firstStoreMade()
{
    static const QDateTime made = QDateTime::currentDateTimeUtc();
    return made;
}

qint64 inodeOf(const QString &path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? qint64(info.st_ino) : -1;
}

// QSettings takes "<file>.lock" for every write and waits until a lock that it
// cannot read, or that names a live process of the same name, is 30 s old. A kill
// between making the lock and writing into it leaves an empty one behind, and a
// later process may be given the dead writer's id; both are removed here, so that
// a write after a kill takes as long as any other.
void removeLeftoverLock(const QString &lockPath)
{
    qint64 firstInode = -1;
    for (int look = 0; look < 2; ++look) {
        const QFileInfo info(lockPath);
        if (!info.exists())
            return;
        qint64 pid = 0;
        QString host;
        QString application;
        if (QLockFile(lockPath).getLockInfo(&pid, &host, &application)) {
            // A dead writer's lock is taken over by QLockFile itself.
            if (pid == QCoreApplication::applicationPid()
                && (host.isEmpty() || host == QSysInfo::machineHostName())
                && info.lastModified() < firstStoreMade())
                QFile::remove(lockPath);
            return;
        }
        // Unreadable: left by a kill, or its writer is between making it and
        // writing into it, which takes a moment. Look again a little later.
        const qint64 inode = inodeOf(lockPath);
        if (look == 0 && info.lastModified().msecsTo(QDateTime::currentDateTimeUtc()) < 1000) {
            firstInode = inode;
            QThread::msleep(20);
            continue;
        }
        if (look == 0 || inode == firstInode)
            QFile::remove(lockPath);
        return;
    }
}

// QSettings says only that the file could not be written; this says why, in words.
QString writeFailure(const QString &file)
{
    const QFileInfo info(file);
    const QFileInfo folder(info.absolutePath());
    if (!folder.exists())
        return QStringLiteral("the folder %1 does not exist and cannot be made").arg(folder.filePath());
    if (!folder.isDir())
        return QStringLiteral("%1 is not a folder").arg(folder.filePath());
    if (info.exists() && !info.isFile())
        return QStringLiteral("%1 is not a file").arg(file);
    const QStorageInfo storage(folder.absoluteFilePath());
    if (storage.isValid() && storage.isReadOnly())
        return QStringLiteral("the file system of %1 is read-only").arg(folder.filePath());
    if (!folder.isWritable())
        return QStringLiteral("the folder %1 is not writable").arg(folder.filePath());
    if (info.exists() && !info.isWritable())
        return QStringLiteral("the file %1 is not writable").arg(file);
    if (storage.isValid() && storage.bytesAvailable() < 64 * 1024)
        return QStringLiteral("no space left on the device of %1").arg(folder.filePath());
    return QStringLiteral("the file %1 could not be written").arg(file);
}

using Change = std::pair<QString, std::optional<QVariant>>; // settings key, new value or removal

void apply(QSettings &settings, const Change &change)
{
    if (change.second)
        settings.setValue(change.first, *change.second);
    else
        settings.remove(change.first);
}

struct WriteResult
{
    QString error;
    QHash<QString, QVariant> stored; // every entry of the file afterwards
};

WriteResult writeAndSync(const QString &file, const QList<Change> &changes)
{
    removeLeftoverLock(file + QStringLiteral(".lock"));
    QSettings settings(file, QSettings::IniFormat);
    const QSettings::Status before = settings.status();
    QList<std::optional<QVariant>> earlier;
    for (const Change &change : changes) {
        earlier.append(settings.contains(change.first) ? std::optional(settings.value(change.first)) : std::nullopt);
        apply(settings, change);
    }
    settings.sync();
    const QSettings::Status after = settings.status();

    WriteResult result;
    // A format error met while reading stays the status; it does not stop the write.
    if (after == QSettings::AccessError || (before == QSettings::NoError && after != QSettings::NoError)) {
        result.error = writeFailure(file);
        // Left pending, the change would still be read in this process, and written
        // by whichever write comes next.
        for (qsizetype i = 0; i < changes.size(); ++i)
            apply(settings, {changes[i].first, earlier[i]});
    }
    for (const QString &key : settings.allKeys())
        result.stored.insert(key, settings.value(key));
    return result;
}

} // namespace

struct UserDefaults::Private
{
    QString file;
    QHash<QString, QVariant> stored; // the file's entries, as the last write left them
    struct Pending
    {
        std::optional<QVariant> value;
        int writes = 0;
    };
    QHash<QString, Pending> pending; // written here, not yet on disk
    QThreadPool writer;

    [[nodiscard]] std::optional<QVariant> lookup(const QString &settingsKey) const
    {
        if (const auto it = pending.constFind(settingsKey); it != pending.constEnd())
            return it->value;
        if (const auto it = stored.constFind(settingsKey); it != stored.constEnd())
            return *it;
        return std::nullopt;
    }
};

namespace {

QString standardFile()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("scriva"), QStringLiteral("scriva"))
        .fileName();
}

} // namespace

UserDefaults::UserDefaults(QObject *parent)
    : UserDefaults(standardFile(), parent)
{
}

UserDefaults::UserDefaults(const QString &filePath, QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Private>())
{
    firstStoreMade();
    d->file = filePath;
    // The writes of one store reach the disk in the order they were made.
    d->writer.setMaxThreadCount(1);
    // Reading takes no lock: QSettings locks the file only to write it.
    const QSettings settings(filePath, QSettings::IniFormat);
    for (const QString &key : settings.allKeys())
        d->stored.insert(key, settings.value(key));
}

UserDefaults::~UserDefaults()
{
    d->writer.waitForDone();
}

void UserDefaults::waitForWrites()
{
    d->writer.waitForDone();
    // The results wait in the event queue; take them in.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

QString UserDefaults::fileName() const
{
    return d->file;
}

QString UserDefaults::storedKey(const QString &key)
{
    return isPlain(key) ? key : kSpelledGroup + u'/' + spelledOut(key);
}

std::optional<QVariant> UserDefaults::value(const QString &key) const
{
    if (std::optional<QVariant> v = d->lookup(storedKey(key)))
        return v;
    if (!isPlain(key) && hasEarlierForm(key))
        return d->lookup(key);
    return std::nullopt;
}

bool UserDefaults::contains(const QString &key) const
{
    return value(key).has_value();
}

bool UserDefaults::boolForKey(const QString &key) const
{
    const std::optional<QVariant> v = value(key);
    if (!v)
        return false;
    // Stored as text by the INI backend: "true"/"false", or a number.
    const QString text = v->toString();
    if (text == QLatin1String("true"))
        return true;
    bool ok = false;
    const double number = text.toDouble(&ok);
    return ok && number != 0.0;
}

double UserDefaults::doubleForKey(const QString &key, double fallback) const
{
    const std::optional<QVariant> v = value(key);
    if (!v)
        return fallback;
    bool ok = false;
    const double number = v->toDouble(&ok);
    return ok ? number : fallback;
}

QString UserDefaults::stringForKey(const QString &key, const QString &fallback) const
{
    const std::optional<QVariant> v = value(key);
    return v ? v->toString() : fallback;
}

void UserDefaults::setBool(bool value, const QString &key, WriteDone done)
{
    write(key, QVariant(value), std::move(done));
}

void UserDefaults::setDouble(double value, const QString &key, WriteDone done)
{
    write(key, QVariant(value), std::move(done));
}

void UserDefaults::setString(const QString &value, const QString &key, WriteDone done)
{
    write(key, QVariant(value), std::move(done));
}

void UserDefaults::remove(const QString &key, WriteDone done)
{
    write(key, std::nullopt, std::move(done));
}

void UserDefaults::write(const QString &key, std::optional<QVariant> value, WriteDone done)
{
    QList<Change> changes{{storedKey(key), value}};
    // A value written before keys were spelled out would show through a removal.
    if (!value && !isPlain(key) && hasEarlierForm(key))
        changes.append({key, std::nullopt});
    for (const Change &change : changes) {
        Private::Pending &p = d->pending[change.first];
        p.value = change.second;
        ++p.writes;
    }
    Q_EMIT changed(key);

    d->writer.start([this, file = d->file, key, changes, done = std::move(done)]() mutable {
        WriteResult result = writeAndSync(file, changes);
        // The store outlives its writer thread's work: the destructor waits for it.
        QMetaObject::invokeMethod(
            this,
            [this, key, changes, result = std::move(result), done = std::move(done)] {
                d->stored = result.stored;
                for (const Change &change : changes) {
                    const auto it = d->pending.find(change.first);
                    if (it != d->pending.end() && --it->writes == 0)
                        d->pending.erase(it);
                }
                if (!result.error.isEmpty()) {
                    debugLog(QStringLiteral("failed to store %1: %2").arg(key, result.error));
                    Q_EMIT writeFailed(key, result.error);
                    Q_EMIT changed(key);
                }
                if (done)
                    done(result.error);
            },
            Qt::QueuedConnection);
    });
}
