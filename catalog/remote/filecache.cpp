/*
 * Keeps verified font files under files/, each named by its 64-digit lowercase hex digest, and
 * gives downloads a place under partial/. A file's modification time stands for its last use:
 * path() refreshes it, and trim() removes files oldest first until their total size fits the
 * limit, skipping pinned digests. insert() renames a checked file into place and then trims,
 * pinning the new file meanwhile so that the trim never removes what was just added.
 */
#include "catalog/remote/filecache.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// Only lowercase hex of exactly 64 characters passes, so a name with uppercase letters, dots or
// slashes never becomes a cache path.
bool isHash(const QString &text)
{
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](QChar c) {
               return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
           });
}

} // namespace

FileCache::FileCache(QString folder, qint64 limit)
    : m_folder(std::move(folder))
    , m_limit(limit)
{
    QDir().mkpath(m_folder + QStringLiteral("/files"));
    QDir().mkpath(m_folder + QStringLiteral("/partial"));
}

void FileCache::setLimit(qint64 limit)
{
    m_limit = limit;
    trim();
}

QString FileCache::filePath(const QString &sha256) const
{
    return m_folder + QStringLiteral("/files/") + sha256;
}

std::optional<QString> FileCache::path(const QString &sha256)
{
    if (!contains(sha256))
        return std::nullopt;
    QFile file(filePath(sha256));
    // The modification time orders the files by use.
    if (file.open(QIODevice::ReadWrite))
        file.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
    // The path is returned even when its time could not be set, since contains() already found the
    // file.
    return file.fileName();
}

bool FileCache::contains(const QString &sha256) const
{
    return isHash(sha256) && QFileInfo(filePath(sha256)).isFile();
}

QString FileCache::partialPath(const QString &sha256) const
{
    Q_ASSERT(isHash(sha256));
    return m_folder + QStringLiteral("/partial/") + sha256 + QStringLiteral(".part");
}

std::optional<QString> FileCache::insert(const QString &checkedFile, const QString &sha256, QString *error)
{
    const QString target = filePath(sha256);
    if (!isHash(sha256)) {
        if (error)
            *error = QStringLiteral("not a SHA-256 digest");
        return std::nullopt;
    }
    // Same file system, so the move is one rename: the file is whole or absent.
    QFile::remove(target);
    // The old target was removed first because QFile::rename fails when the destination exists.
    if (!QFile::rename(checkedFile, target)) {
        if (error)
            *error = QStringLiteral("could not be moved into the cache");
        return std::nullopt;
    }
    // While pinned, the new file cannot be trimmed: if it alone is larger than the limit, every
    // unpinned file goes and it still stays.
    pin(sha256);
    trim();
    unpin(sha256);
    return target;
}

qint64 FileCache::size() const
{
    qint64 total = 0;
    for (const QFileInfo &info : QDir(m_folder + QStringLiteral("/files")).entryInfoList(QDir::Files))
        total += info.size();
    return total;
}

QStringList FileCache::hashes() const
{
    QStringList names = QDir(m_folder + QStringLiteral("/files")).entryList(QDir::Files, QDir::Name);
    names.removeIf([](const QString &name) { return !isHash(name); });
    return names;
}

void FileCache::trim()
{
    QFileInfoList files = QDir(m_folder + QStringLiteral("/files")).entryInfoList(QDir::Files, QDir::Time | QDir::Reversed);
    qint64 total = 0;
    for (const QFileInfo &info : files)
        total += info.size();
    // Oldest first.
    for (const QFileInfo &info : files) {
        if (total <= m_limit)
            break;
        // A skipped pinned file keeps its size in the total, so the loop can end with the cache
        // still over its limit.
        if (m_pins.value(info.fileName()) > 0)
            continue;
        // A file that cannot be removed still counts, so the next oldest files are removed in its
        // place.
        if (QFile::remove(info.absoluteFilePath()))
            total -= info.size();
    }
}

void FileCache::pin(const QString &sha256)
{
    ++m_pins[sha256];
}

void FileCache::unpin(const QString &sha256)
{
    // Removing the entry once it reaches zero or below keeps an unpin without a pin from leaving a
    // negative count.
    if (--m_pins[sha256] <= 0)
        m_pins.remove(sha256);
}
