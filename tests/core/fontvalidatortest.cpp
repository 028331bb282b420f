/*
 * Tests FontValidator on raw bytes and on files: each case builds a font, web font, collection or
 * non-font with the fixtures, validates it and checks the status, the start or whole of the
 * reason, the face count, the web-font flag and the bytes it would install. Fonts that are
 * accepted are checked again with FontFile::inspect, so the validator and the font manager's own
 * check agree. The installed-copy cases write a Lato copy into the run's data folder, under its
 * fonts folder, which fontconfig reads. A scope guard removes that copy again, so one case's copy
 * never counts as installed in the next.
 */
#include "fontfixtures.h"
#include "openfilefixtures.h"

#include "fonts/fontfile.h"
#include "fonts/fontvalidator.h"

#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>

#include <hb.h>

using Status = FontValidation::Status;

namespace {

// Lato Regular's bytes, the base of most cases; initTestCase checks it is not empty so that a
// missing resource fails once, plainly.
QByteArray lato()
{
    return fixtures::readAll(fixtures::resourceFont(QStringLiteral("Lato-Regular.ttf")));
}

// The table's bytes as HarfBuzz reads them from a font file.
QByteArray tableOf(const QByteArray &font, const QByteArray &tag)
{
    // The blob points at the QByteArray's memory without copying it, so font must outlive the
    // face; the table's bytes are copied into a QByteArray before the blobs are destroyed, and a
    // table the face lacks comes back empty.
    hb_blob_t *blob = hb_blob_create(font.constData(), unsigned(font.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t *face = hb_face_create(blob, 0);
    hb_blob_t *table = hb_face_reference_table(face, hb_tag_from_string(tag.constData(), 4));
    unsigned int length = 0;
    const char *data = hb_blob_get_data(table, &length);
    const QByteArray bytes(data, qsizetype(length));
    hb_blob_destroy(table);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    return bytes;
}

} // namespace

class FontValidatorTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The installed-copy cases write into this location, so it must lie under XDG_DATA_HOME, the
    // isolated run's folder, and not in the real user's fonts.
    void initTestCase()
    {
        // The isolated run's font folder, which fontconfig reads.
        QVERIFY(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).startsWith(qgetenv("XDG_DATA_HOME")));
        QVERIFY(!lato().isEmpty());
    }

    void validate_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<Status>("status");
        // Compared with startsWith in validate, so damaged rows can give only a prefix while the
        // table or glyph named after it may vary.
        QTest::addColumn<QString>("reason"); // the reason's start
        QTest::addColumn<int>("faces");
        QTest::addColumn<bool>("webFont");

        const QByteArray font = lato();
        QTest::newRow("TrueType") << font << Status::New << QStringLiteral("not installed") << 1 << false;
        QTest::newRow("OpenType with CFF outlines")
            << fixtures::readAll(fixtures::resourceFont(QStringLiteral("BebasNeueRegular.otf"))) << Status::New
            << QStringLiteral("not installed") << 1 << false;
        QTest::newRow("collection of two faces")
            << fixtures::makeCollection({font, fixtures::readAll(fixtures::resourceFont(QStringLiteral("Lato-Bold.ttf")))})
            << Status::New << QStringLiteral("not installed") << 2 << false;
        // A web font is reported as the font it holds: its reason starts with the web-font note,
        // then the ordinary status, and its face count is that of the unwrapped font.
        QTest::newRow("WOFF") << openfixtures::makeWoff(font) << Status::New
                              << QStringLiteral("a web font: installed as the font it contains; not installed") << 1 << true;
        const QByteArray cff = fixtures::readAll(fixtures::resourceFont(QStringLiteral("BebasNeueRegular.otf")));
        QTest::newRow("WOFF2") << openfixtures::makeWoff2(cff) << Status::New
                               << QStringLiteral("a web font: installed as the font it contains; not installed") << 1
                               << true;
        // Text, empty data and a PNG header are all NotAFont with no faces, so nothing would be
        // installed.
        QTest::newRow("text") << QByteArray("Lato Regular, version 1.0\n") << Status::NotAFont << QStringLiteral("not a font file")
                              << 0 << false;
        QTest::newRow("empty") << QByteArray() << Status::NotAFont << QStringLiteral("not a font file") << 0 << false;
        QTest::newRow("PNG image") << QByteArray::fromHex("89504e470d0a1a0a0000000d49484452") << Status::NotAFont
                                   << QStringLiteral("not a font file") << 0 << false;
        QTest::newRow("bitmap font (BDF)") << openfixtures::bdfFont() << Status::Unsupported
                                           << QStringLiteral("a BDF font: only TrueType and OpenType fonts are installed") << 0
                                           << false;
        // Half the file keeps the table directory but loses table data, so the reason names a
        // table; 20 bytes is less than the 12-byte header plus one 16-byte table record (28
        // bytes), so there the directory itself is reported.
        QTest::newRow("cut short") << font.left(font.size() / 2) << Status::Damaged << QStringLiteral("damaged: table '") << 0
                                   << false;
        QTest::newRow("cut in its header") << font.left(20) << Status::Damaged << QStringLiteral("damaged: table directory") << 0
                                           << false;
        QTest::newRow("WOFF cut short") << openfixtures::makeWoff(font).chopped(100) << Status::Damaged
                                        << QStringLiteral("damaged: ") << 0 << true;
        // withTableFilled overwrites one table with a single byte value, leaving the directory
        // intact, so only the table's own check can catch it.
        QTest::newRow("broken maxp table") << openfixtures::withTableFilled(font, "maxp", '\0') << Status::Damaged
                                           << QStringLiteral("damaged: ") << 0 << false;
        QTest::newRow("broken glyph outlines") << openfixtures::withTableFilled(font, "glyf", '\xff')
                                               << Status::Damaged << QStringLiteral("damaged: glyph ") << 0 << false;
        QTest::newRow("broken head table") << openfixtures::withTableFilled(font, "head", '\xff') << Status::Damaged
                                           << QStringLiteral("damaged: ") << 0 << false;
    }

    void validate()
    {
        QFETCH(QByteArray, data);
        QFETCH(Status, status);
        QFETCH(QString, reason);
        QFETCH(int, faces);
        QFETCH(bool, webFont);

        const FontValidator validator;
        const FontValidation result = validator.validateData(data);
        QCOMPARE(result.status, status);
        QVERIFY2(result.reason.startsWith(reason), qPrintable(result.reason));
        QCOMPARE(result.faces.size(), faces);
        QCOMPARE(result.webFont, webFont);
        // An invariant for every row: the bytes to install are empty exactly when the file is
        // refused.
        QCOMPARE(result.fontData.isEmpty(), result.refused());
        if (!result.refused()) {
            for (const FontValidation::Face &face : result.faces)
                QVERIFY(!face.postScriptName.isEmpty());
            // What it would install passes the font manager's own check.
            const FontFile::Inspection inspection = FontFile::inspect(result.fontData);
            QVERIFY2(inspection.ok(), qPrintable(inspection.error));
            QCOMPARE(inspection.faces.size(), result.faces.size());
        }
    }

    void webFontUnwrapsLosslessly_data()
    {
        QTest::addColumn<QByteArray>("font");
        QTest::addColumn<QByteArray>("webFont");
        const QByteArray cff = fixtures::readAll(fixtures::resourceFont(QStringLiteral("BebasNeueRegular.otf")));
        QTest::newRow("WOFF") << lato() << openfixtures::makeWoff(lato());
        QTest::newRow("WOFF2") << cff << openfixtures::makeWoff2(cff);
    }

    void webFontUnwrapsLosslessly()
    {
        QFETCH(QByteArray, font);
        QFETCH(QByteArray, webFont);
        // Unwrapping must rebuild the same kind of font: same sniffed format, same number of
        // tables and each table byte for byte.
        const FontValidation result = FontValidator().validateData(webFont);
        QVERIFY2(!result.refused(), qPrintable(result.reason));
        QCOMPARE(FontFormat::sniff(result.fontData), FontFormat::sniff(font));
        const QList<openfixtures::Table> original = openfixtures::tables(font);
        QCOMPARE(openfixtures::tables(result.fontData).size(), original.size());
        for (const openfixtures::Table &t : original) {
            QByteArray before = tableOf(font, t.tag);
            QByteArray after = tableOf(result.fontData, t.tag);
            // Bytes 8 to 11 of head hold checkSumAdjustment, a checksum over the whole file, which
            // changes with the rebuilt table directory, so both sides are masked before comparing.
            if (t.tag == "head") { // the whole file's checksum follows the new table directory
                before.replace(8, 4, "____");
                after.replace(8, 4, "____");
            }
            QVERIFY2(before == after, t.tag.constData());
        }
    }

    void againstInstalled_data()
    {
        // Revisions are 16.16 fixed point: 0x1199a is 72090/65536, about 1.10001, shown as 1.100;
        // 0x10083 is 65667/65536, about 1.00200, shown as 1.002; 0x20000 is 2.0.
        QTest::addColumn<quint32>("installed"); // the installed copy's revision, 0 for none
        QTest::addColumn<quint32>("opened");
        QTest::addColumn<Status>("status");
        QTest::addColumn<QString>("reason");

        QTest::newRow("none") << 0u << 0x1199au << Status::New << QStringLiteral("not installed");
        QTest::newRow("same version") << 0x1199au << 0x1199au << Status::AlreadyInstalled << QStringLiteral("already installed");
        QTest::newRow("older version installed")
            << 0x10083u << 0x1199au << Status::OlderInstalled << QStringLiteral("an older version is installed (1.002 → 1.100)");
        QTest::newRow("newer version installed")
            << 0x20000u << 0x1199au << Status::NewerInstalled << QStringLiteral("a newer version is installed");
    }

    void againstInstalled()
    {
        QFETCH(quint32, installed);
        QFETCH(quint32, opened);
        QFETCH(Status, status);
        QFETCH(QString, reason);

        // A folder of its own for each case: fontconfig reads it afresh, with no cache.
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
            + QStringLiteral("/fonts/") + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-');
        const QString installedPath = folder + QStringLiteral("/Lato Regular copy.ttf");
        const auto removeFolder = qScopeGuard([&] { QDir(folder).removeRecursively(); });
        // Zero means no installed copy is written; installedFiles must then be empty.
        if (installed != 0)
            QVERIFY(fixtures::writeFile(installedPath, openfixtures::withRevision(lato(), installed)));

        const FontValidation result = FontValidator().validateData(openfixtures::withRevision(lato(), opened));
        QCOMPARE(result.status, status);
        QCOMPARE(result.reason, reason);
        QCOMPARE(result.faces.size(), 1);
        // Every row opens revision 0x1199a, so the face's revision text is always 1.100 whatever
        // is installed.
        QCOMPARE(result.faces.constFirst().revision, QStringLiteral("1.100"));
        QCOMPARE(result.faces.constFirst().installedFiles,
                 installed ? QStringList{installedPath} : QStringList());
        // A web font stands against the installed fonts as the font it holds.
        const FontValidation web = FontValidator().validateData(openfixtures::makeWoff(openfixtures::withRevision(lato(), opened)));
        QCOMPARE(web.status, status);
        QCOMPARE(web.reason, QStringLiteral("a web font: installed as the font it contains; ") + reason);
    }

    void collectionFacesStandApart()
    {
        // One face installed, the other not: each face says so, the file asks the most of the two.
        const QByteArray regular = lato();
        const QByteArray bold = fixtures::readAll(fixtures::resourceFont(QStringLiteral("Lato-Bold.ttf")));
        const QString folder =
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/fonts/collection");
        QVERIFY(fixtures::writeFile(folder + QStringLiteral("/Lato-Bold.ttf"), bold));
        const auto removeFolder = qScopeGuard([&] { QDir(folder).removeRecursively(); });

        // Regular is not installed and Bold is, in its own folder; the file takes New from the
        // faces, and the reason joins each face's PostScript name and status with "; ".
        const FontValidation result = FontValidator().validateData(fixtures::makeCollection({regular, bold}));
        QCOMPARE(result.status, Status::New);
        QCOMPARE(result.faces.size(), 2);
        QCOMPARE(result.faces[0].status, Status::New);
        QCOMPARE(result.faces[1].status, Status::AlreadyInstalled);
        QCOMPARE(result.reason, QStringLiteral("Lato-Regular: not installed; Lato-Bold: already installed"));
    }

    void fromFiles()
    {
        const FontValidator validator;
        const FontValidation font = validator.validate(fixtures::resourceFont(QStringLiteral("Lato-Regular.ttf")));
        QCOMPARE(font.status, Status::New);
        // Compared after validate has returned, so fontData must hold the whole file's bytes on
        // its own.
        QCOMPARE(font.fontData, lato()); // its own copy, whole after the file's mapping has gone

        // A path that cannot be opened is NotAFont, and its reason starts with "cannot be read: "
        // followed by the error.
        const FontValidation missing = validator.validate(QStringLiteral("/nonexistent/font.ttf"));
        QCOMPARE(missing.status, Status::NotAFont);
        QVERIFY(missing.reason.startsWith(u"cannot be read: "));
    }
};

// Runs the cases without a GUI application, as FontValidator only reads bytes and asks fontconfig.
QTEST_GUILESS_MAIN(FontValidatorTest)
#include "fontvalidatortest.moc"
