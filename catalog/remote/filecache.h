#pragma once

#include <QHash>
#include <QString>

#include <optional>

// Verified font files of remote catalogues, each named by its SHA-256 and nothing
// else, so that no name from a catalogue ever forms a path. Only whole, checked
// files are in files/; downloads under way live in partial/, where neither the
// cache nor fontconfig takes them. Beyond the size limit the least recently used
// files go, except those pinned by an install under way.
class FileCache
{
public:
    // The default limit: 512 MiB.
    static constexpr qint64 kDefaultLimit = qint64(512) << 20;

    explicit FileCache(QString folder, qint64 limit = kDefaultLimit);

    [[nodiscard]] QString folder() const { return m_folder; }
    [[nodiscard]] qint64 limit() const { return m_limit; }
    // A new limit; the cache is trimmed to it at once.
    void setLimit(qint64 limit);

    // The file's path when it is cached; marks it used.
    [[nodiscard]] std::optional<QString> path(const QString &sha256);
    [[nodiscard]] bool contains(const QString &sha256) const;
    // Where a download of the file keeps its bytes until they are checked.
    [[nodiscard]] QString partialPath(const QString &sha256) const;

    // Moves a checked file into the cache under its hash, then trims the cache.
    // The path in the cache, or nothing with `error` set.
    std::optional<QString> insert(const QString &checkedFile, const QString &sha256, QString *error = nullptr);

    // Total size of the cached files.
    [[nodiscard]] qint64 size() const;
    // Hashes of the cached files.
    [[nodiscard]] QStringList hashes() const;
    // Removes the least recently used files until the cache fits its limit.
    void trim();

    // A pinned file is never trimmed (an install reads it); pins are counted.
    void pin(const QString &sha256);
    void unpin(const QString &sha256);

private:
    [[nodiscard]] QString filePath(const QString &sha256) const;

    QString m_folder;
    qint64 m_limit = kDefaultLimit;
    QHash<QString, int> m_pins;
};
