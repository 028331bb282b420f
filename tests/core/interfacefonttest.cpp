#include "catalog/catalogue.h"
#include "platform/colouremoji.h"
#include "platform/fontresolver.h"
#include "platform/interfacefont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <QTest>

// The interface keeps the system's sans-serif family, bold included, however many
// preview fonts the catalogue hands to fontconfig.
class InterfaceFontTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // First: the catalogue's own subset of the emoji font, registered by the
    // next test, carries the same family name as the system's full one, and Qt
    // keeps one file per family and style.
    void pictographsComeInColour();
    void keepsSystemFamilyWithPreviewFonts();
    void smallerCopyOfTheEmojiFontLeavesTheFullOne();
};

void InterfaceFontTest::keepsSystemFamilyWithPreviewFonts()
{
    const QString family = InterfaceFont::systemFamily();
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
    QVERIFY(!ColourEmoji::fullestFile().isEmpty());
    QVERIFY(QRawFont(ColourEmoji::fullestFile(), 40).supportsCharacter(parrot));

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
