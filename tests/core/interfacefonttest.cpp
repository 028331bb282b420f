#include "catalog/catalogue.h"
#include "fonts/colouremoji.h"
#include "fonts/fontresolver.h"
#include "fonts/interfacefont.h"
#include "fonts/interfacefontcopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QTest>
#include <QtEndian>

#include <hb.h>
#include <unicode/uchar.h>

namespace {

QByteArray table(const QByteArray &font, const char *tag)
{
    hb_blob_t *blob = hb_blob_create(font.constData(), unsigned(font.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t *face = hb_face_create(blob, 0);
    hb_blob_t *data = hb_face_reference_table(face, hb_tag_from_string(tag, 4));
    unsigned length = 0;
    const char *bytes = hb_blob_get_data(data, &length);
    QByteArray copy(bytes, length);
    hb_blob_destroy(data);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    return copy;
}

QStringList tableTags(const QByteArray &font)
{
    hb_blob_t *blob = hb_blob_create(font.constData(), unsigned(font.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t *face = hb_face_create(blob, 0);
    hb_tag_t tags[64];
    unsigned count = 64;
    hb_face_get_table_tags(face, 0, &count, tags);
    QStringList names;
    for (unsigned i = 0; i < count; ++i) {
        char name[5] = {};
        hb_tag_to_string(tags[i], name);
        names.append(QString::fromLatin1(name));
    }
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    return names;
}

void append16(QByteArray &out, quint16 value)
{
    const quint16 big = qToBigEndian(value);
    out.append(reinterpret_cast<const char *>(&big), 2);
}

// A 'name' table of one record.
QByteArray nameTable(quint16 platform, quint16 nameId, const QByteArray &text)
{
    QByteArray out;
    for (quint16 v : {quint16(0), quint16(1), quint16(18), platform, quint16(platform == 3 ? 1 : 0),
                      quint16(platform == 3 ? 0x409 : 0), nameId, quint16(text.size()), quint16(0)})
        append16(out, v);
    return out + text;
}

QByteArray utf16(const QString &text)
{
    QByteArray out;
    for (QChar c : text)
        append16(out, c.unicode());
    return out;
}

// The text of the one record of a 'name' table, as stored; null when it has none.
QByteArray onlyRecord(const QByteArray &table)
{
    if (table.size() < 18 || qFromBigEndian<quint16>(table.constData() + 2) != 1)
        return {};
    const auto at = [&](int offset) { return qFromBigEndian<quint16>(table.constData() + offset); };
    return table.mid(at(4) + at(6 + 10), at(6 + 8));
}

} // namespace

// The interface keeps the system's sans-serif family, bold included, however many
// preview fonts the catalogue hands to fontconfig.
class InterfaceFontTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The interface family, asked before any preview font is registered.
    void initTestCase() { m_family = InterfaceFont::systemFamily(); }
    // First: the catalogue's own subset of the emoji font, registered by the
    // next test, carries the same family name as the system's full one, and Qt
    // keeps one file per family and style.
    void pictographsComeInColour();
    void keepsSystemFamilyWithPreviewFonts();
    void copyUnmapsOnlyEmoji();
    void copyRenamesFamily_data();
    void copyRenamesFamily();
    void copyRefusesWhatIsNoFont();
    void copiesMadeOnce();
    void failureLeavesFamily();
    void smallerCopyOfTheEmojiFontLeavesTheFullOne();

private:
    QString m_family;
};

void InterfaceFontTest::keepsSystemFamilyWithPreviewFonts()
{
    const QString family = m_family;
    QVERIFY(!family.isEmpty());

    const Bundle bundle(QStringLiteral(SCRIVA_RESOURCES_DIR));
    Catalogue catalogue(bundle);
    FontResolver resolver(bundle);
    QStringList previewFonts;
    for (const FontsPack &pack : catalogue.packs())
        previewFonts.append(pack.previewTextFamilyName);
    QVERIFY(!previewFonts.isEmpty());
    resolver.registerCatalogueFonts(previewFonts);

    QFont heading;
    heading.setFamilies({family});
    heading.setWeight(QFont::DemiBold);
    const QFontInfo drawn(heading);
    QCOMPARE(drawn.family(), family);
    QVERIFY2(drawn.weight() > QFont::Medium, qPrintable(QString::number(drawn.weight())));
}

// A pictograph typed in a preview font that lacks it is drawn by the colour emoji
// font, even where an outline font earlier in the fallback list has one (DejaVu
// Sans draws U+1F600 in outline); letters stay in the preview font.
void InterfaceFontTest::pictographsComeInColour()
{
    const QString emoji = InterfaceFont::colourEmojiFamily();
    if (emoji.isEmpty())
        QSKIP("no colour emoji font on this machine (scripts/deps.sh installs one)");
    const Bundle bundle(QStringLiteral(SCRIVA_RESOURCES_DIR));
    FontResolver resolver(bundle);
    resolver.registerCatalogueFonts({QStringLiteral("Lato-Bold")});
    const QFont font = resolver.font(QStringLiteral("Lato-Bold"), 40);

    QTextLayout layout(QStringLiteral("Hi \U0001F600"), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList families;
    for (const QGlyphRun &run : layout.glyphRuns())
        families.append(run.rawFont().familyName());
    QVERIFY2(families.contains(emoji), qPrintable(families.join(u", ")));
    QVERIFY2(families.contains(QStringLiteral("Lato")), qPrintable(families.join(u", ")));
}

// The copy of the interface family's regular face maps no emoji-presentation
// character, keeps every other (text-presentation symbols too) and every other
// table byte for byte, under a family of its own.
void InterfaceFontTest::copyUnmapsOnlyEmoji()
{
    const QString family = m_family;
    const QList<InterfaceFont::SourceFace> faces = InterfaceFont::familyFaces(family);
    QVERIFY(!faces.isEmpty());
    QFile file(faces.first().path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray source = file.readAll();
    const InterfaceFontCopy::Result copy = InterfaceFontCopy::withoutEmoji(source, faces.first().index, family);
    QVERIFY2(copy.error.isEmpty(), qPrintable(copy.error));

    const QRawFont original(source, 20);
    const QRawFont copied(copy.font, 20);
    QVERIFY(copied.isValid());
    QCOMPARE(copied.familyName(), InterfaceFontCopy::family(family));
    int unmapped = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (!original.supportsCharacter(c))
            continue;
        const bool emoji = u_hasBinaryProperty(UChar32(c), UCHAR_EMOJI_PRESENTATION);
        QVERIFY2(copied.supportsCharacter(c) != emoji, qPrintable(QString::number(uint(c), 16)));
        unmapped += emoji;
    }
    QCOMPARE(copy.unmapped, unmapped);
    if (family == QStringLiteral("DejaVu Sans"))
        QVERIFY(original.supportsCharacter(0x1F600) && unmapped > 0);

    QStringList tags = tableTags(source);
    tags.removeAll(QStringLiteral("DSIG"));
    QCOMPARE(tableTags(copy.font), tags);
    // 'head' differs in the whole font's checksum alone (bytes 8 to 11).
    const auto comparable = [](const QByteArray &font, const QString &tag) {
        const QByteArray bytes = table(font, qPrintable(tag));
        return tag == QStringLiteral("head") ? bytes.left(8) + bytes.mid(12) : bytes;
    };
    for (const QString &tag : std::as_const(tags)) {
        if (tag != QStringLiteral("cmap") && tag != QStringLiteral("name"))
            QVERIFY2(comparable(copy.font, tag) == comparable(source, tag), qPrintable(tag));
    }
}

void InterfaceFontTest::copyRenamesFamily_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QByteArray>("renamed"); // null: the record is dropped

    const auto windows = [](quint16 id, const QString &text) { return nameTable(3, id, utf16(text)); };
    QTest::newRow("family") << windows(1, QStringLiteral("DejaVu Sans"))
                            << utf16(QStringLiteral("Scriva Interface DejaVu Sans"));
    QTest::newRow("family with a suffix") << windows(16, QStringLiteral("DejaVu Sans Light"))
                                          << utf16(QStringLiteral("Scriva Interface DejaVu Sans Light"));
    QTest::newRow("family in another script") << windows(1, QStringLiteral("デジャヴ"))
                                              << utf16(QStringLiteral("Scriva Interface DejaVu Sans"));
    QTest::newRow("full name") << windows(4, QStringLiteral("DejaVu Sans Bold"))
                               << utf16(QStringLiteral("Scriva Interface DejaVu Sans Bold"));
    QTest::newRow("PostScript name") << windows(6, QStringLiteral("DejaVuSans-Bold"))
                                     << utf16(QStringLiteral("ScrivaInterfaceDejaVuSans-Bold"));
    QTest::newRow("PostScript name of its own") << windows(6, QStringLiteral("DJV-Bold"))
                                                << utf16(QStringLiteral("ScrivaInterfaceDejaVuSans-Bold"));
    QTest::newRow("style kept") << windows(2, QStringLiteral("DejaVu Sans")) << utf16(QStringLiteral("DejaVu Sans"));
    QTest::newRow("Macintosh family") << nameTable(1, 1, "DejaVu Sans") << QByteArray("Scriva Interface DejaVu Sans");
    QTest::newRow("Macintosh family not ASCII") << nameTable(1, 1, "Caf\x8E") << QByteArray();
    QTest::newRow("odd UTF-16") << nameTable(3, 1, "abc") << QByteArray();
}

void InterfaceFontTest::copyRenamesFamily()
{
    QFETCH(QByteArray, table);
    QFETCH(QByteArray, renamed);
    const QString family = QStringLiteral("DejaVu Sans");
    const QByteArray out = InterfaceFontCopy::renamedNameTable(table, family, InterfaceFontCopy::family(family));
    QVERIFY(!out.isEmpty());
    QCOMPARE(onlyRecord(out), renamed);
    // A record pointing past the table's end makes it unreadable.
    QVERIFY(InterfaceFontCopy::renamedNameTable(table.left(table.size() - 1), family, InterfaceFontCopy::family(family))
                .isEmpty());
}

void InterfaceFontTest::copyRefusesWhatIsNoFont()
{
    for (const QByteArray &data : {QByteArray("not a font"), QByteArray()}) {
        const InterfaceFontCopy::Result copy = InterfaceFontCopy::withoutEmoji(data, 0, QStringLiteral("DejaVu Sans"));
        QVERIFY(copy.font.isEmpty());
        QVERIFY(!copy.error.isEmpty());
    }
}

// The copies are made once into the folder and draw letters exactly as the
// family does.
void InterfaceFontTest::copiesMadeOnce()
{
    const QString emoji = InterfaceFont::colourEmojiFamily();
    if (emoji.isEmpty())
        QSKIP("no colour emoji font on this machine (scripts/deps.sh installs one)");
    const QString family = m_family;
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("interface-font"));

    InterfaceFont::Copies copies(folder);
    copies.prepare(family);
    const QString copyFamily = InterfaceFontCopy::family(family);
    QCOMPARE(copies.families(), (QStringList{copyFamily, emoji}));
    const QStringList made = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(made.size(), InterfaceFont::familyFaces(family).size());

    // This process read its fonts before: the copies reach Qt by hand here.
    for (const QString &file : made)
        QVERIFY(QFontDatabase::addApplicationFont(QDir(folder).filePath(file)) >= 0);
    for (QFont::Weight weight : {QFont::Normal, QFont::DemiBold}) {
        QFont system(family);
        QFont copied(copyFamily);
        system.setWeight(weight);
        copied.setWeight(weight);
        QCOMPARE(QFontInfo(copied).family(), copyFamily);
        QCOMPARE(QFontInfo(copied).bold(), QFontInfo(system).bold());
        const QFontMetricsF a(system);
        const QFontMetricsF b(copied);
        const QString text = QStringLiteral("Typed text, 0123 & ÀÉÎ");
        QCOMPARE(b.horizontalAdvance(text), a.horizontalAdvance(text));
        QCOMPARE(b.ascent(), a.ascent());
        QCOMPARE(b.descent(), a.descent());
        QCOMPARE(b.boundingRect(text), a.boundingRect(text));
    }

    // A pack's own DejaVu Sans keeps its outline emoticons in its rows.
    const Bundle bundle(QStringLiteral(SCRIVA_RESOURCES_DIR));
    FontResolver resolver(bundle);
    QTextLayout row(QStringLiteral("\U0001F600"), resolver.font(QStringLiteral("DejaVuSans"), 40));
    row.beginLayout();
    row.createLine();
    row.endLayout();
    QCOMPARE(row.glyphRuns().value(0).rawFont().familyName(), QStringLiteral("DejaVu Sans"));

    // Made once: found by a later process, not written again.
    const QString first = QDir(folder).filePath(made.first());
    const QDateTime madeAt = QDateTime::currentDateTime().addDays(-1);
    {
        QFile copy(first);
        QVERIFY(copy.open(QIODevice::Append));
        QVERIFY(copy.setFileTime(madeAt, QFileDevice::FileModificationTime));
    }
    InterfaceFont::Copies later(folder);
    later.prepare(family);
    QCOMPARE(later.families(), (QStringList{copyFamily, emoji}));
    QCOMPARE(QFileInfo(first).lastModified(), madeAt);

    // A file that is no copy of the family's faces goes; the copies stay.
    QFile stale(QDir(folder).filePath(QStringLiteral("DejaVuSans-0123456789abcdef.ttf")));
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.close();
    InterfaceFont::Copies again(folder);
    again.prepare(family);
    QCOMPARE(again.families(), (QStringList{copyFamily, emoji}));
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), made);
    QCOMPARE(QFileInfo(first).lastModified(), madeAt);
}

// A cache that cannot be written, or no colour emoji font: the family stays.
void InterfaceFontTest::failureLeavesFamily()
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("file")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    InterfaceFont::Copies copies(blocker.fileName() + QStringLiteral("/interface-font"));
    if (!InterfaceFont::colourEmojiFamily().isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^interface font: .*cannot make")));
    copies.prepare(m_family);
    QCOMPARE(copies.families(), QStringList{m_family});
}

// The emoji pack ships a subset of the system's colour emoji font under the same
// family name. Once that copy is registered (installed, or previewed), Qt would
// draw every pictograph it leaves out as an empty box.
void InterfaceFontTest::smallerCopyOfTheEmojiFontLeavesTheFullOne()
{
    const QString emoji = InterfaceFont::colourEmojiFamily();
    if (emoji.isEmpty())
        QSKIP("no colour emoji font on this machine (scripts/deps.sh installs one)");
    const QString subset = QStringLiteral(SCRIVA_RESOURCES_DIR "/fonts/NotoColorEmoji.ttf");
    const char32_t parrot = 0x1F99C; // not in the catalogue's subset
    QVERIFY(!QRawFont(subset, 40).supportsCharacter(parrot));

    const int id = QFontDatabase::addApplicationFont(subset);
    QVERIFY(id >= 0);
    QCOMPARE(QFontDatabase::applicationFontFamilies(id), QStringList{emoji});
    ColourEmoji::keepFullestAfter(subset, QFontDatabase::applicationFontFamilies(id));
    QFont font(emoji);
    font.setPixelSize(40);
    QVERIFY(QRawFont::fromFont(font).supportsCharacter(parrot));
}

QTEST_MAIN(InterfaceFontTest)
#include "interfacefonttest.moc"
