#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// The limits against archives made to exhaust memory or disk (zip bombs). Real
// font archives stay far below them: the largest single fonts in use, CJK
// collections, are some tens of MB, whole families a few hundred, and fonts
// compress by 2 to 4 times, never a hundred.
struct FontArchiveLimits
{
    qint64 maxEntryBytes = 100LL * 1024 * 1024;  // expanded, per entry
    qint64 maxTotalBytes = 512LL * 1024 * 1024;  // expanded, every entry read together
    int maxEntries = 10000;
    int maxRatio = 100;                          // expanded bytes per byte of the archive
    qint64 ratioFloor = 1024 * 1024;             // below this much expanded, the ratio is not checked
};

// The font files of a .zip archive, taken out into a temporary folder of ours for
// validation. Read with libarchive. Only entries whose content is a font are
// taken; each is written under a name made here, never the archive's own name, so
// that nothing is written outside that folder. Hostile entries are skipped with the
// reason, and an archive whose expanded size is absurd is refused whole. The
// folder and its files go with the object. Any thread, one at a time.
class FontArchive
{
public:
    using Limits = FontArchiveLimits;

    struct Entry
    {
        QString name;     // the archive's name for it, for display only
        QString filePath; // our copy, when taken; empty when skipped
        QString skipped;  // why it was not taken; empty when taken
    };

    // Reads the archive at once. tempParent is where our temporary folder is made.
    explicit FontArchive(const QString &archivePath, const Limits &limits = Limits(),
                         const QString &tempParent = QString());
    ~FontArchive();
    FontArchive(const FontArchive &) = delete;
    FontArchive &operator=(const FontArchive &) = delete;

    // Why the archive as a whole was refused; empty when it was read. When refused,
    // nothing is taken from it.
    [[nodiscard]] QString error() const { return m_error; }
    // Every entry but folders, in archive order, taken or skipped.
    [[nodiscard]] const QList<Entry> &entries() const { return m_entries; }
    // Our copies of the font files taken.
    [[nodiscard]] QStringList fontFiles() const;
    // The temporary folder that holds them.
    [[nodiscard]] QString folder() const { return m_folder ? m_folder->path() : QString(); }

private:
    void read(const QString &archivePath, const Limits &limits);

    std::unique_ptr<QTemporaryDir> m_folder;
    QList<Entry> m_entries;
    QString m_error;
};
