/*
 * Builds zip archives with libarchive at test time and opens them through FontArchive, which
 * extracts into a folder of its own under the test's temporary root. read() compares each
 * archive's refusal text and per-entry outcome against the row. It also checks that only taken
 * fonts were written, only inside that folder, with generated names and the entry's exact bytes,
 * and that the folder disappears when the FontArchive is destroyed. Separate tests cover device
 * entries and a file that is not a zip at all.
 */
#include "fontfixtures.h"

#include "fonts/fontarchive.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <archive.h>
#include <archive_entry.h>

using namespace Qt::StringLiterals;

namespace {

// One entry to write: for a File, data is its content; for a Link, data is the link target; Folder
// and Device ignore data.
struct ZipEntry
{
    enum Type { File, Folder, Link, Device };
    QString name;
    QByteArray data;
    Type type = File;
};

QByteArray font()
{
    return fixtures::readAll(fixtures::resourceFont(QStringLiteral("Lato-Regular.ttf")));
}

QByteArray cffFont()
{
    return fixtures::readAll(fixtures::resourceFont(QStringLiteral("BebasNeueRegular.otf")));
}

// Writes a .zip of these entries with libarchive; an empty text when written.
QString makeZip(const QString &path, const QList<ZipEntry> &entries, bool encrypted = false)
{
    archive *a = archive_write_new();
    archive_write_set_format_zip(a);
    QString error;
    // Keeps only the first failure: statuses below ARCHIVE_WARN are failures, and a warning leaves
    // the text empty.
    const auto check = [&](int status) {
        if (status < ARCHIVE_WARN && error.isEmpty())
            error = QString::fromUtf8(archive_error_string(a));
    };
    // Zip encryption with a fixed passphrase, so every entry is written encrypted and the row
    // expects each one skipped as such.
    if (encrypted) {
        check(archive_write_set_options(a, "zip:encryption=zipcrypt"));
        check(archive_write_set_passphrase(a, "secret"));
    }
    check(archive_write_open_filename(a, QFile::encodeName(path).constData()));
    for (const ZipEntry &entry : entries) {
        archive_entry *e = archive_entry_new();
        archive_entry_set_pathname_utf8(e, entry.name.toUtf8().constData());
        archive_entry_set_perm(e, 0644);
        switch (entry.type) {
        case ZipEntry::File:
            archive_entry_set_filetype(e, AE_IFREG);
            archive_entry_set_size(e, entry.data.size());
            break;
        case ZipEntry::Folder:
            archive_entry_set_filetype(e, AE_IFDIR);
            break;
        case ZipEntry::Link:
            archive_entry_set_filetype(e, AE_IFLNK);
            archive_entry_set_symlink_utf8(e, entry.data.constData());
            break;
        case ZipEntry::Device:
            archive_entry_set_filetype(e, AE_IFCHR);
            archive_entry_set_rdev(e, 0x0103);
            break;
        }
        check(archive_write_header(a, e));
        // Only regular files carry bytes; a link keeps its target in the header.
        if (entry.type == ZipEntry::File && !entry.data.isEmpty())
            archive_write_data(a, entry.data.constData(), size_t(entry.data.size()));
        archive_entry_free(e);
    }
    check(archive_write_close(a));
    archive_write_free(a);
    return error;
}

// Every file, folder and link under a folder, as paths relative to it.
QStringList everythingUnder(const QString &folder)
{
    QStringList paths;
    const QDir root(folder);
    // Hidden and system entries and the folders themselves are listed, so any stray file or folder
    // left by FontArchive shows up; the sort makes two listings comparable as a whole.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths.append(root.relativeFilePath(it.next()));
    paths.sort();
    return paths;
}

} // namespace

Q_DECLARE_METATYPE(QList<ZipEntry>)
Q_DECLARE_METATYPE(FontArchive::Limits)

class FontArchiveTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_root; // the archives, and the folder our temporary folders go in

private Q_SLOTS:
    void read_data()
    {
        QTest::addColumn<QList<ZipEntry>>("entries");
        QTest::addColumn<bool>("encrypted");
        QTest::addColumn<FontArchive::Limits>("limits");
        QTest::addColumn<QString>("error");          // the start of the archive's refusal, empty for none
        QTest::addColumn<QStringList>("outcomes");   // per entry: "taken" or the start of why it was skipped

        const QString taken = QStringLiteral("taken");
        const QString climbs = QStringLiteral("a name that climbs out of the archive (..)");
        const QString absolute = QStringLiteral("an absolute name");
        const QString notFont = QStringLiteral("not a font file");
        const QString second = QStringLiteral("a second entry of the same name");
        // Default limits serve most rows; small caps an entry at 1 MiB, all expanded bytes at 2
        // MiB and the count at 10 entries.
        const FontArchive::Limits defaults;
        FontArchive::Limits small;
        small.maxEntryBytes = 1024 * 1024;
        small.maxTotalBytes = 2 * 1024 * 1024;
        small.maxEntries = 10;
        // One byte over small.maxEntryBytes, so big.ttf exceeds the entry limit by exactly one.
        const QByteArray zeros(1024 * 1024 + 1, '\0');

        // Five entries but four outcomes, because the folder entry produces no outcome; notes.txt
        // holds a CFF font and is taken, while fake.ttf is only named like a font.
        QTest::newRow("fonts taken by content, not by name")
            << QList<ZipEntry>{{u"Lato-Regular.ttf"_s, font()}, {u"readme.txt"_s, "Read me."},
                               {u"fonts/"_s, {}, ZipEntry::Folder}, {u"fonts/notes.txt"_s, cffFont()},
                               {u"fake.ttf"_s, "not a font"}}
            << false << defaults << QString() << QStringList{taken, notFont, taken, notFont};
        QTest::newRow("name with spaces and Unicode")
            << QList<ZipEntry>{{u"Schriften/Läto Ünïcode 字体.ttf"_s, font()}} << false << defaults << QString()
            << QStringList{taken};
        // Parent steps in four spellings: plain, after a folder, with a backslash, and after a
        // doubled slash.
        QTest::newRow("names that climb out")
            << QList<ZipEntry>{{u"../evil.ttf"_s, font()}, {u"fonts/../../evil.ttf"_s, font()},
                               {u"..\\evil.ttf"_s, font()}, {u"fonts/..//evil.ttf"_s, font()}}
            << false << defaults << QString() << QStringList{climbs, climbs, climbs, climbs};
        QTest::newRow("absolute names")
            << QList<ZipEntry>{{m_root.filePath(u"absolute.ttf"_s), font()}, {u"C:\\evil.ttf"_s, font()},
                               {u"\\\\server\\evil.ttf"_s, font()}}
            << false << defaults << QString() << QStringList{absolute, absolute, absolute};
        QTest::newRow("links")
            << QList<ZipEntry>{{u"link.ttf"_s, "../Lato-Regular.ttf", ZipEntry::Link},
                               {u"passwd.ttf"_s, "/etc/passwd", ZipEntry::Link}}
            << false << defaults << QString() << QStringList{u"a link"_s, u"a link"_s};
        // ./Lato.ttf names the same file as Lato.ttf, so both it and the exact repeat are skipped
        // as second entries and only the first is taken.
        QTest::newRow("duplicate names")
            << QList<ZipEntry>{{u"Lato.ttf"_s, font()}, {u"./Lato.ttf"_s, cffFont()}, {u"Lato.ttf"_s, font()}}
            << false << defaults << QString() << QStringList{taken, second, second};
        QTest::newRow("encrypted entries") << QList<ZipEntry>{{u"Lato.ttf"_s, font()}} << true << defaults
                                           << QString() << QStringList{u"encrypted"_s};
        // The inner zip is written into m_root before read() takes its snapshot, so it never
        // counts as added by FontArchive.
        QByteArray inner;
        {
            const QString innerPath = m_root.filePath(u"inner.zip"_s);
            makeZip(innerPath, {{u"Lato.ttf"_s, font()}});
            inner = fixtures::readAll(innerPath);
        }
        QTest::newRow("archive inside the archive")
            << QList<ZipEntry>{{u"more-fonts.zip"_s, inner}, {u"Lato.ttf"_s, font()}} << false << defaults
            << QString() << QStringList{u"an archive inside the archive"_s, taken};
        // The oversized entry is skipped while the next one is still taken: the per-entry limit
        // does not refuse the archive.
        QTest::newRow("entry larger than its limit")
            << QList<ZipEntry>{{u"big.ttf"_s, zeros}, {u"Lato.ttf"_s, font()}} << false << small << QString()
            << QStringList{u"larger than 1 MB expanded"_s, taken};
        // Each 900000-byte entry stays under the 1 MiB entry limit, but three of them alone pass 2
        // MiB, so the whole archive is refused and no outcomes are checked.
        QTest::newRow("larger than the limit in all")
            << QList<ZipEntry>{{u"Lato.ttf"_s, font()}, {u"a"_s, zeros.left(900000)}, {u"b"_s, zeros.left(900000)},
                               {u"c"_s, zeros.left(900000)}}
            << false << small << u"expands to more than 2 MB"_s << QStringList();
        // 16 MiB of zeros compresses to very little, so even with default limits the expanded size
        // passes a hundredfold of the stored size.
        QTest::newRow("expands a hundredfold")
            << QList<ZipEntry>{{u"zeros.ttf"_s, QByteArray(16 * 1024 * 1024, '\0')}}
            << false << defaults << u"expands to more than 100 times its size"_s << QStringList();
        QList<ZipEntry> many;
        for (int i = 0; i < 11; ++i)
            many.append({QStringLiteral("%1.txt").arg(i), "text"});
        QTest::newRow("too many entries") << many << false << small << u"more than 10 entries"_s << QStringList();
    }

    void read()
    {
        QFETCH(QList<ZipEntry>, entries);
        QFETCH(bool, encrypted);
        QFETCH(FontArchive::Limits, limits);
        QFETCH(QString, error);
        QFETCH(QStringList, outcomes);

        const QString zip = m_root.filePath(QStringLiteral("archive.zip"));
        // Drops the last row's archive so this row's zip is written from nothing.
        QFile::remove(zip);
        QCOMPARE(makeZip(zip, entries, encrypted), QString());
        const QStringList before = everythingUnder(m_root.path());
        {
            const FontArchive archive(zip, limits, m_root.path());
            // startsWith alone passes any text when the expected error is empty, so whether each
            // is empty must also agree.
            QVERIFY2(archive.error().startsWith(error) && archive.error().isEmpty() == error.isEmpty(),
                     qPrintable(archive.error()));

            // Nothing written but inside our folder, and only the fonts taken.
            const QString folder = QDir(m_root.path()).relativeFilePath(archive.folder());
            QStringList added = everythingUnder(m_root.path());
            for (const QString &path : before)
                added.removeOne(path);
            // The extraction folder must be new, and every other new path must lie inside it.
            QVERIFY(added.removeOne(folder));
            for (const QString &path : std::as_const(added))
                QVERIFY2(path.startsWith(folder + u'/'), qPrintable(path));
            // With the folder removed, the count of new paths equals the taken fonts, so no
            // subfolder, non-font or extra file was written.
            QCOMPARE(added.size(), archive.fontFiles().size());

            if (!error.isEmpty()) {
                QVERIFY(archive.fontFiles().isEmpty());
                return;
            }
            QStringList got;
            qsizetype fileEntry = 0;
            // archive.entries() lists no folder entries, so fileEntry steps past the row's Folder
            // items to stay aligned with it.
            for (const FontArchive::Entry &entry : archive.entries()) {
                while (entries[fileEntry].type == ZipEntry::Folder)
                    ++fileEntry;
                // libarchive gives every name with forward slashes
                QCOMPARE(entry.name, QString(entries[fileEntry].name).replace(u'\\', u'/'));
                if (entry.filePath.isEmpty()) {
                    got.append(entry.skipped);
                } else {
                    got.append(QStringLiteral("taken"));
                    QVERIFY(entry.skipped.isEmpty());
                    // Under a name of ours, with the entry's bytes.
                    QCOMPARE(QFileInfo(entry.filePath).path(), archive.folder());
                    // Taken fonts get a generated name, font- and five digits with a ttf or otf
                    // extension, never the entry's own name.
                    QVERIFY2(QRegularExpression(QStringLiteral("^font-\\d{5}\\.(ttf|otf)$"))
                                 .match(QFileInfo(entry.filePath).fileName())
                                 .hasMatch(),
                             qPrintable(entry.filePath));
                    QCOMPARE(fixtures::readAll(entry.filePath), entries[fileEntry].data);
                }
                ++fileEntry;
            }
            QCOMPARE(got.size(), outcomes.size());
            for (qsizetype i = 0; i < got.size(); ++i)
                QVERIFY2(got[i].startsWith(outcomes[i]), qPrintable(got[i] + u" / "_s + outcomes[i]));
        }
        // Our folder goes with the archive.
        QCOMPARE(everythingUnder(m_root.path()), before);
    }

    void devicesAreSkipped()
    {
        const QString zip = m_root.filePath(QStringLiteral("device.zip"));
        // If libarchive refuses to write a device entry into a zip, the test is skipped rather
        // than failed.
        if (const QString error = makeZip(zip, {{u"tty.ttf"_s, {}, ZipEntry::Device}}); !error.isEmpty())
            QSKIP(qPrintable(u"libarchive writes no device into a zip: "_s + error));
        const FontArchive archive(zip, {}, m_root.path());
        QCOMPARE(archive.entries().size(), 1);
        QCOMPARE(archive.entries().constFirst().skipped, QStringLiteral("a device or special file"));
    }

    void notAnArchive()
    {
        const QString path = m_root.filePath(QStringLiteral("fonts.zip"));
        // Plain text under a .zip name: FontArchive must refuse it as not a zip and list no
        // entries.
        QVERIFY(fixtures::writeFile(path, "These are not the fonts you are looking for.\n"));
        const FontArchive archive(path, {}, m_root.path());
        QVERIFY2(archive.error().startsWith(u"not a zip archive"), qPrintable(archive.error()));
        QVERIFY(archive.entries().isEmpty());
    }
};

QTEST_GUILESS_MAIN(FontArchiveTest)
#include "fontarchivetest.moc"
