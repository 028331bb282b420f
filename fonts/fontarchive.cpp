/*
 * Takes the font files out of a zip archive into a temporary folder, one entry at a time as
 * libarchive streams it. The constructor makes the folder and calls read(), which walks the
 * headers and gives each entry either a file path or a reason it was skipped; read() sets m_error
 * to refuse the whole archive, and the constructor then deletes every file already written. Entry
 * names are only checked and shown, while each copy is written as font-NNNNN and renamed with the
 * extension its sniffed format calls for. Size limits are checked against bytes actually
 * decompressed.
 */
#include "fonts/fontarchive.h"

#include "fonts/fontformat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <archive.h>
#include <archive_entry.h>

namespace {

// Whole mebibytes, truncated: 100 MiB gives "100 MB", and 1.5 MiB gives "1 MB".
QString megabytes(qint64 bytes)
{
    return QStringLiteral("%1 MB").arg(bytes / (1024 * 1024));
}

// The entry's name with separators made one and "." parts dropped, or why the name
// cannot be taken. Names are never used as paths; they are checked so that an
// archive made to write outside its folder is told as such.
QString checkName(const QString &name, QString *cleaned)
{
    // cleaned is written only when the name is accepted; on a refusal it is left as the caller
    // passed it, which read() relies on being empty.
    if (name.isEmpty())
        return QStringLiteral("an entry without a name");
    // A second character of ':' is taken as a drive letter, so "C:font.ttf" is refused as
    // absolute.
    if (name.startsWith(u'/') || name.startsWith(u'\\') || (name.size() > 1 && name.at(1) == u':'))
        return QStringLiteral("an absolute name");
    QStringList parts;
    // Backslashes count as separators and empty parts are dropped, so "a\.\b//c.ttf" cleans to
    // "a/b/c.ttf"; any ".." part refuses the name even where it would climb back inside, as in
    // "a/../b".
    for (const QString &part : QString(name).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts)) {
        if (part == u"..")
            return QStringLiteral("a name that climbs out of the archive (..)");
        if (part != u".")
            parts.append(part);
    }
    *cleaned = parts.join(u'/');
    return {};
}

// Kinds not named here get ".ttf"; Unknown never reaches this, as read() skips such entries first.
QString extensionFor(FontFormat::Kind kind)
{
    switch (kind) {
    case FontFormat::Kind::OpenTypeCff:
        return QStringLiteral(".otf");
    case FontFormat::Kind::Collection:
        return QStringLiteral(".ttc");
    case FontFormat::Kind::Woff:
        return QStringLiteral(".woff");
    case FontFormat::Kind::Woff2:
        return QStringLiteral(".woff2");
    default:
        return QStringLiteral(".ttf");
    }
}

// Whether the first bytes are those of an archive or compressed file.
bool isArchive(const QByteArray &head)
{
    static const QByteArray magics[] = {
        QByteArrayLiteral("PK\x03\x04"), QByteArrayLiteral("PK\x05\x06"), QByteArrayLiteral("\x1f\x8b"),
        QByteArrayLiteral("7z\xbc\xaf\x27\x1c"), QByteArrayLiteral("Rar!"), QByteArrayLiteral("\xfd" "7zXZ"),
        QByteArrayLiteral("BZh"), QByteArrayLiteral("\x28\xb5\x2f\xfd"),
    };
    for (const QByteArray &magic : magics) {
        if (head.startsWith(magic))
            return true;
    }
    // A ustar tar header keeps that mark at byte 257, so only a head of at least 262 bytes can
    // show it; read() keeps up to 512.
    return head.size() >= 262 && head.mid(257, 5) == "ustar";
}

// Frees the libarchive handle on every return from read(), early ones included.
struct ArchiveReader
{
    archive *handle = archive_read_new();
    ~ArchiveReader() { archive_read_free(handle); }
};

} // namespace

// QTemporaryDir fills in the XXXXXX and removes the folder with its contents when m_folder goes.
FontArchive::FontArchive(const QString &archivePath, const Limits &limits, const QString &tempParent)
    : m_folder(std::make_unique<QTemporaryDir>(
          (tempParent.isEmpty() ? QDir::tempPath() : tempParent) + QStringLiteral("/scriva-archive-XXXXXX")))
{
    // Without a folder read() never runs, so entries() stays empty and error() carries the reason.
    if (!m_folder->isValid()) {
        m_error = QStringLiteral("no temporary folder: %1").arg(m_folder->errorString());
        return;
    }
    read(archivePath, limits);
    // read() may have written several fonts before a later entry refused the archive; they are
    // deleted here so fontFiles() returns nothing. Entries skipped for their own reason keep it.
    if (!m_error.isEmpty()) {
        // Refused whole: nothing of it is kept.
        for (Entry &entry : m_entries) {
            if (!entry.filePath.isEmpty())
                QFile::remove(entry.filePath);
            entry.filePath.clear();
            if (entry.skipped.isEmpty())
                entry.skipped = QStringLiteral("the archive was refused");
        }
    }
}

FontArchive::~FontArchive() = default;

// Only entries whose filePath is set: skipped ones, and every entry of a refused archive, are left
// out.
QStringList FontArchive::fontFiles() const
{
    QStringList files;
    for (const Entry &entry : m_entries) {
        if (!entry.filePath.isEmpty())
            files.append(entry.filePath);
    }
    return files;
}

void FontArchive::read(const QString &archivePath, const Limits &limits)
{
    ArchiveReader reader;
    archive *a = reader.handle;
    archive_read_support_format_zip(a);
    // Only the zip format is enabled, so any other archive fails to open here; the file is read in
    // 64 KiB blocks.
    if (archive_read_open_filename(a, QFile::encodeName(archivePath).constData(), 64 * 1024) != ARCHIVE_OK) {
        m_error =
            QStringLiteral("not a zip archive that can be read: %1").arg(QString::fromUtf8(archive_error_string(a)));
        return;
    }
    // The compressed size that the expansion ratio is measured against.
    const qint64 archiveSize = QFileInfo(archivePath).size();
    qint64 total = 0;
    int count = 0;
    QSet<QString> names;
    QByteArray buffer(64 * 1024, Qt::Uninitialized);

    archive_entry *entry = nullptr;
    for (;;) {
        const int status = archive_read_next_header(a, &entry);
        // Reaching the end with no refusal leaves m_error empty.
        if (status == ARCHIVE_EOF)
            return;
        // Warnings pass; only ARCHIVE_FAILED and ARCHIVE_FATAL, which lie below ARCHIVE_WARN,
        // refuse the archive.
        if (status < ARCHIVE_WARN) {
            m_error = QStringLiteral("damaged archive: %1").arg(QString::fromUtf8(archive_error_string(a)));
            return;
        }
        // Counted before folders are passed over, so folders count against maxEntries too, and
        // count stays unique per entry for the file names below.
        if (++count > limits.maxEntries) {
            m_error = QStringLiteral("more than %1 entries").arg(limits.maxEntries);
            return;
        }
        const char *utf8 = archive_entry_pathname_utf8(entry);
        const char *raw = archive_entry_pathname(entry);
        // The UTF-8 name when libarchive has one, else the raw bytes in the local encoding, else
        // an empty name that checkName() refuses.
        const QString name = utf8 ? QString::fromUtf8(utf8) : QString::fromLocal8Bit(raw ? raw : "");
        const mode_t type = archive_entry_filetype(entry);
        if (type == AE_IFDIR)
            continue;

        Entry &out = m_entries.emplace_back();
        out.name = name;
        QString cleaned;
        // Reasons are tried in this order and the first that holds is kept; the declared size is
        // only an early refusal, as the loop below counts the real bytes.
        if (QString problem = checkName(name, &cleaned); !problem.isEmpty())
            out.skipped = problem;
        else if (type == AE_IFLNK || archive_entry_hardlink(entry))
            out.skipped = QStringLiteral("a link");
        else if (type != AE_IFREG)
            out.skipped = QStringLiteral("a device or special file");
        else if (names.contains(cleaned))
            out.skipped = QStringLiteral("a second entry of the same name");
        else if (archive_entry_is_encrypted(entry))
            out.skipped = QStringLiteral("encrypted");
        else if (archive_entry_size_is_set(entry) && archive_entry_size(entry) > limits.maxEntryBytes)
            out.skipped = QStringLiteral("larger than %1 expanded").arg(megabytes(limits.maxEntryBytes));
        // Skipped names are recorded too, so a later entry of the same cleaned name is skipped
        // even when the first was; a name checkName() refused goes in as it stands.
        names.insert(cleaned.isEmpty() ? name : cleaned);
        if (!out.skipped.isEmpty())
            continue;

        // Sizes in the archive's directory may lie: the bytes are counted as they come.
        const QString path = QStringLiteral("%1/font-%2").arg(m_folder->path()).arg(count, 5, 10, QLatin1Char('0'));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            m_error = QStringLiteral("cannot write into the temporary folder: %1").arg(file.errorString());
            return;
        }
        QByteArray head;
        qint64 size = 0;
        for (;;) {
            // Zero marks the end of the entry's data; any negative result skips the entry, and
            // only ARCHIVE_FATAL also refuses the archive.
            const la_ssize_t got = archive_read_data(a, buffer.data(), size_t(buffer.size()));
            if (got == 0)
                break;
            if (got < 0) {
                out.skipped = QStringLiteral("cannot be read: %1").arg(QString::fromUtf8(archive_error_string(a)));
                if (got == ARCHIVE_FATAL)
                    m_error = QStringLiteral("damaged archive: %1").arg(out.skipped);
                break;
            }
            size += got;
            total += got;
            // An entry over its own limit is only skipped, though its bytes already count toward
            // total; the two checks after it refuse the whole archive.
            if (size > limits.maxEntryBytes) {
                out.skipped = QStringLiteral("larger than %1 expanded").arg(megabytes(limits.maxEntryBytes));
                break;
            }
            if (total > limits.maxTotalBytes) {
                m_error = QStringLiteral("expands to more than %1").arg(megabytes(limits.maxTotalBytes));
                break;
            }
            // Integer division: with a 2 MB archive and maxRatio 100, the read is refused once
            // more than about 200 MB have come out; until ratioFloor is passed no archive is
            // refused for its ratio.
            if (total > limits.ratioFloor && total / limits.maxRatio > archiveSize) {
                m_error = QStringLiteral("expands to more than %1 times its size").arg(limits.maxRatio);
                break;
            }
            // The first 512 bytes, gathered over as many reads as it takes, are all that sniff()
            // and isArchive() see.
            if (head.size() < 512)
                head.append(buffer.constData(), std::min<qsizetype>(got, 512 - head.size()));
            if (file.write(buffer.constData(), got) != got) {
                m_error = QStringLiteral("cannot write into the temporary folder: %1").arg(file.errorString());
                break;
            }
        }
        file.close();
        const FontFormat::Kind kind = FontFormat::sniff(head);
        // Sniffed only when nothing else has gone wrong, so an earlier reason is not overwritten.
        if (out.skipped.isEmpty() && m_error.isEmpty() && kind == FontFormat::Kind::Unknown)
            out.skipped =
                isArchive(head) ? QStringLiteral("an archive inside the archive") : QStringLiteral("not a font file");
        // The partial file is removed whether the entry is skipped or the archive refused; a
        // refusal ends the read.
        if (!out.skipped.isEmpty() || !m_error.isEmpty()) {
            file.remove();
            if (!m_error.isEmpty())
                return;
            continue;
        }
        // The extension is added only now that the kind is known; a failed rename skips just this
        // entry.
        out.filePath = path + extensionFor(kind);
        if (!file.rename(out.filePath)) {
            out.skipped = QStringLiteral("cannot be named in the temporary folder: %1").arg(file.errorString());
            out.filePath.clear();
            file.remove();
        }
    }
}
