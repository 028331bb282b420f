/*
 * Exercises the specimen screen: SpecimenSettings opened on a font file or font name, its
 * FontAxesModel and FontFeaturesModel, ShapedTextItem drawing shaped text, and the QML
 * WaterfallView. Edits to the models feed specimen.style() and the appearanceChanged signal. Model
 * tests check values and signal counts directly. Window tests wait for exposure, find items by
 * object name, and poll with the QTRY_ macros, since shaping and layout land only on later frames.
 * Expected widths come from ShapedText::shape on a face with the same style, so the views must
 * agree with the shaper exactly.
 */
#include "app/qmlservices.h"
#include "app/translations.h"
#include "fonts/fontresolver.h"
#include "screens/specimen/fontaxesmodel.h"
#include "screens/specimen/fontfeaturesmodel.h"
#include "screens/specimen/shapedtextitem.h"
#include "screens/specimen/specimensettings.h"
#include "ui/screentestsupport.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>

#include <hb.h>

// Links the statically built QML module so that "import Scriva" resolves in the QML built by these
// tests.
Q_IMPORT_QML_PLUGIN(ScrivaPlugin)

using namespace Qt::StringLiterals;
using namespace screens;

namespace {

// Per the checks below, it has wght and wdth axes and the instances Thin, Regular, Black and
// Condensed.
const QString variableFont = QStringLiteral(SCRIVA_TEST_DATA "/specimen/SpecimenVariable.ttf");
// Static font whose features and groups are listed in featuresGroupedAndNamed.
const QString featuresFont = QStringLiteral(SCRIVA_TEST_DATA "/specimen/SpecimenFeatures.ttf");

// A window holding the waterfall of a font file.
std::unique_ptr<QObject> waterfallWindow(QQmlEngine &engine, const QString &filePath, const QString &text, int width)
{
    QQmlComponent component(&engine);
    // No base URL is given, so the imports resolve through the engine's import paths, which
    // callers set before calling.
    component.setData(R"(
        import QtQuick
        import QtQuick.Controls
        import Scriva
        ApplicationWindow {
            id: win
            required property string filePath
            required property string sampleText
            visible: true
            height: 820
            WaterfallView { anchors.fill: parent; focus: true; filePath: win.filePath; text: win.sampleText }
        })", QUrl());
    // On error the reason is logged and null is returned; callers QVERIFY the result.
    if (component.isError()) {
        qWarning().noquote() << component.errorString();
        return {};
    }
    // Both properties are required in the QML, so they must be given at creation; a plain create()
    // would fail.
    std::unique_ptr<QObject> root(component.createWithInitialProperties(
        {{u"filePath"_s, filePath}, {u"sampleText"_s, text}}));
    if (!root)
        qWarning().noquote() << component.errorString();
    else if (auto *window = qobject_cast<QQuickWindow *>(root.get()))
        window->resize(width, 820);
    return root;
}

// The waterfall's lines now made, by size.
QMap<qreal, ShapedTextItem *> waterfallLines(QQuickWindow *window)
{
    // Keyed by pixel size, so lines are found by size, e.g. lines.value(48); hidden lines are
    // skipped.
    QMap<qreal, ShapedTextItem *> lines;
    for (QQuickItem *item : findItems(window->contentItem(), u"waterfallLine"_s)) {
        if (auto *line = qobject_cast<ShapedTextItem *>(item); line && line->isVisible())
            lines.insert(line->pixelSize(), line);
    }
    return lines;
}

// The first item of that name that is shown, or null.
QQuickItem *shownItem(QQuickItem *root, const QString &name)
{
    // Order is that of findItems; the first visible match wins.
    for (QQuickItem *item : findItems(root, name)) {
        if (item->isVisible())
            return item;
    }
    return nullptr;
}

QString glyphName(const ShapingFace &face, quint32 glyph)
{
    // A temporary hb_font exists only to read glyph names; the name shows which alternate the
    // shaper picked, e.g. "a" or "a.ss01".
    hb_font_t *font = hb_font_create(face.hbFace());
    // The zeroed buffer leaves the name empty if the glyph has none.
    char name[64] = {};
    hb_font_get_glyph_name(font, glyph, name, sizeof name);
    hb_font_destroy(font);
    return QString::fromLatin1(name);
}

} // namespace

// Each slot builds its own SpecimenSettings or window; only the temporary folder and the resource
// path set in initTestCase are shared.
class SpecimenTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void axesOfAVariableFont();
    void namedInstancesLandOnTheirCoordinates_data();
    void namedInstancesLandOnTheirCoordinates();
    void typedAxisValues_data();
    void typedAxisValues();
    void featuresGroupedAndNamed();
    void featureSwitchesChangeTheStyle();
    void unreadableFont();
    void editedSizes_data();
    void editedSizes();
    void featureShowsWithinTwoFrames();
    void waterfallShowsTheLadderAndFollowsASlider();
    void longLinesElideOrWrap();

private:
    QTemporaryDir m_dir;
    // Folder inside m_dir, filled with the fixture catalogue and fonts, behind the FontResolver
    // used for fonts asked by name.
    QString m_resources;
};

void SpecimenTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_resources = m_dir.filePath(u"resources"_s);
    QVERIFY(makeResourceFolder(m_resources, fixtureCatalogue(), fixtureFonts));
    // English texts are installed so that error and accessible strings compare against English,
    // e.g. "8 pt".
    installTranslations(*qApp, QLocale(QLocale::English));
}

void SpecimenTest::axesOfAVariableFont()
{
    SpecimenSettings specimen;
    // Attached before the file is set, so the tester checks the model's signals while the font
    // loads as well.
    QAbstractItemModelTester tester(specimen.axes());
    specimen.setFilePath(variableFont);
    QVERIFY(specimen.face());
    QVERIFY(specimen.isVariable());
    QCOMPARE(specimen.title(), u"Specimen Variable Regular"_s);
    // With no text set, the shown text falls back to the title.
    QCOMPARE(specimen.displayText(), specimen.title());

    FontAxesModel *axes = specimen.axes();
    QCOMPARE(axes->rowCount(), 2);
    const auto value = [axes](int row, FontAxesModel::Role role) { return axes->index(row).data(role); };
    QCOMPARE(value(0, FontAxesModel::TagRole).toString(), u"wght"_s);
    QCOMPARE(value(0, FontAxesModel::NameRole).toString(), u"Weight"_s);
    QCOMPARE(value(0, FontAxesModel::MinimumRole).toDouble(), 100.0);
    QCOMPARE(value(0, FontAxesModel::DefaultRole).toDouble(), 400.0);
    QCOMPARE(value(0, FontAxesModel::MaximumRole).toDouble(), 900.0);
    QCOMPARE(value(0, FontAxesModel::ValueRole).toDouble(), 400.0);
    QCOMPARE(value(1, FontAxesModel::TagRole).toString(), u"wdth"_s);
    // Width is spoken as a percentage.
    QCOMPARE(value(1, FontAxesModel::ValueTextRole).toString(), u"100 %"_s);
    QCOMPARE(axes->instanceNames(), (QStringList{u"Thin"_s, u"Regular"_s, u"Black"_s, u"Condensed"_s}));
    // Index 1 is Regular: the defaults wght 400 and wdth 100 match its coordinates.
    QCOMPARE(axes->currentInstance(), 1);
    // The style holds only axes moved off their defaults; at the defaults it is empty.
    QVERIFY(specimen.style().axes.isEmpty());

    // A value past the axis's end stops at it.
    QSignalSpy appearance(&specimen, &SpecimenSettings::appearanceChanged);
    // 5000 stops at the maximum of 900, which matches Black, index 2.
    axes->setValue(0, 5000);
    QCOMPARE(specimen.style().axes, (QMap<QString, double>{{u"wght"_s, 900.0}}));
    QCOMPARE(appearance.size(), 1);
    QCOMPARE(axes->currentInstance(), 2);
    // Setting the value the axis already has emits no further appearanceChanged.
    axes->setValue(0, 900);
    QCOMPARE(appearance.size(), 1);
    axes->reset();
    QVERIFY(specimen.style().axes.isEmpty());
    QCOMPARE(appearance.size(), 2);
}

void SpecimenTest::namedInstancesLandOnTheirCoordinates_data()
{
    QTest::addColumn<int>("instance");
    QTest::addColumn<double>("weight");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("advanceOfA"); // pixels at 100 to the em

    // The last column is the advance of "a" at 100 pixels to the em, e.g. Condensed at wght 400
    // and wdth 75 gives 45.
    QTest::newRow("Thin") << 0 << 100.0 << 100.0 << 55.0;
    QTest::newRow("Regular") << 1 << 400.0 << 100.0 << 60.0;
    QTest::newRow("Black") << 2 << 900.0 << 100.0 << 75.0;
    QTest::newRow("Condensed") << 3 << 400.0 << 75.0 << 45.0;
}

void SpecimenTest::namedInstancesLandOnTheirCoordinates()
{
    QFETCH(int, instance);
    QFETCH(double, weight);
    QFETCH(double, width);
    QFETCH(double, advanceOfA);

    SpecimenSettings specimen;
    specimen.setFilePath(variableFont);
    // From another instance, so that every row changes something.
    specimen.axes()->setValue(0, 250);
    specimen.axes()->applyInstance(instance);
    QCOMPARE(specimen.axes()->index(0).data(FontAxesModel::ValueRole).toDouble(), weight);
    QCOMPARE(specimen.axes()->index(1).data(FontAxesModel::ValueRole).toDouble(), width);
    QCOMPARE(specimen.axes()->currentInstance(), instance);
    // Shaping with the resulting style shows that the coordinates reach the shaper and are not
    // only stored in the model.
    QCOMPARE(ShapedText::shape(*specimen.face(), u"a"_s, 100, specimen.style()).width, advanceOfA);
}

void SpecimenTest::typedAxisValues_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("weight");

    QTest::newRow("a whole number") << u"700"_s << 700.0;
    QTest::newRow("a fraction") << u"512.5"_s << 512.5;
    // 12 is below the minimum of 100 and stops there; text that is not a number, or empty text,
    // leaves the default of 400.
    QTest::newRow("below the range") << u"12"_s << 100.0;
    QTest::newRow("not a number keeps the value") << u"bold"_s << 400.0;
    QTest::newRow("empty keeps the value") << QString() << 400.0;
}

void SpecimenTest::typedAxisValues()
{
    QFETCH(QString, typed);
    QFETCH(double, weight);
    SpecimenSettings specimen;
    specimen.setFilePath(variableFont);
    QSignalSpy shown(specimen.axes(), &QAbstractItemModel::dataChanged);
    // The text is parsed as a number and then treated like setValue, including the stop at the
    // axis's ends.
    specimen.axes()->setValueText(0, typed);
    QCOMPARE(specimen.axes()->index(0).data(FontAxesModel::ValueRole).toDouble(), weight);
    // The field shows the value again, typed right or not.
    QCOMPARE(shown.size(), 1);
}

void SpecimenTest::featuresGroupedAndNamed()
{
    SpecimenSettings specimen;
    // Attached before the font is loaded, so the model's change on loading is checked too.
    QAbstractItemModelTester tester(specimen.features());
    specimen.setFilePath(featuresFont);
    QVERIFY(!specimen.isVariable());
    FontFeaturesModel *features = specimen.features();
    QStringList rows;
    for (int row = 0; row < features->rowCount(); ++row) {
        const QModelIndex index = features->index(row);
        // Flattens each row to "group|tag|name|on|first": the three-string arg fills %1 to %3,
        // then the two single args fill %4 and %5.
        rows.append(u"%1|%2|%3|%4|%5"_s.arg(index.data(FontFeaturesModel::GroupNameRole).toString(),
                                            index.data(FontFeaturesModel::TagRole).toString(),
                                            index.data(FontFeaturesModel::NameRole).toString())
                        .arg(index.data(FontFeaturesModel::OnRole).toBool() ? u"on"_s : u"off"_s)
                        .arg(index.data(FontFeaturesModel::FirstInGroupRole).toBool() ? u"first"_s : u""_s));
    }
    // The stylistic set by the font's own name for it; kerning and standard
    // ligatures on, as they are when nothing is asked.
    QCOMPARE(rows, (QStringList{
                       u"Ligatures|liga|Standard Ligatures|on|first"_s,
                       u"Letter case|smcp|Small Capitals|off|first"_s,
                       u"Figures|onum|Oldstyle Figures|off|first"_s,
                       u"Figures|tnum|Tabular Figures|off|"_s,
                       u"Stylistic sets|ss01|Single-storey a|off|first"_s,
                       u"Spacing|kern|Kerning|on|first"_s,
                   }));
}

void SpecimenTest::featureSwitchesChangeTheStyle()
{
    SpecimenSettings specimen;
    specimen.setFilePath(featuresFont);
    FontFeaturesModel *features = specimen.features();
    QSignalSpy appearance(&specimen, &SpecimenSettings::appearanceChanged);
    // Row indices follow the order listed in featuresGroupedAndNamed: row 0 is liga, row 4 is
    // ss01.
    features->setOn(0, false); // liga
    features->setOn(4, true);  // ss01
    // Only switches moved off the font's default enter the style: liga turned off, ss01 turned on.
    QCOMPARE(specimen.style().features, (QMap<QString, bool>{{u"liga"_s, false}, {u"ss01"_s, true}}));
    QCOMPARE(appearance.size(), 2);
    // ss01 is already on, so no signal is emitted.
    features->setOn(4, true);
    QCOMPARE(appearance.size(), 2);
    features->reset();
    QVERIFY(specimen.style().features.isEmpty());
    QCOMPARE(appearance.size(), 3);
    // Another font starts from its own defaults.
    features->setOn(1, true);
    specimen.setFilePath(variableFont);
    QVERIFY(specimen.style().features.isEmpty());
    // The variable font lists no features at all.
    QCOMPARE(features->rowCount(), 0);
}

void SpecimenTest::unreadableFont()
{
    // Font names are looked up through this resolver over the fixture resource folder.
    FontResolver resolver{Bundle(m_resources)};
    SpecimenSettings specimen;
    specimen.setFontResolver(&resolver);
    specimen.setFontName(u"No-Such-Font"_s);
    QVERIFY(!specimen.face());
    QCOMPARE(specimen.error(), u"No font named No-Such-Font was found."_s);
    // The fixture generator script, a file that is not a font; setting a path also clears the font
    // name.
    specimen.setFilePath(QStringLiteral(SCRIVA_TEST_DATA "/specimen/make-fixtures.py"));
    QVERIFY(!specimen.face());
    QVERIFY(!specimen.error().isEmpty());
    QVERIFY(specimen.fontName().isEmpty());
    // A font by name: a catalogue font the resolver finds.
    specimen.setFontName(u"NotoSansGothic-Regular"_s);
    QVERIFY(specimen.face());
    QVERIFY(specimen.error().isEmpty());
    QVERIFY(specimen.title().startsWith(u"Noto Sans Gothic"_s));
}

void SpecimenTest::editedSizes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<qreal>>("sizes");

    // Separators may be commas, spaces or semicolons; the duplicate 12 is kept once and the sizes
    // are sorted: 8, 12, 24.
    QTest::newRow("commas and spaces, sorted, once each") << u"24, 8 12,12;"_s << QList<qreal>{8, 12, 24};
    QTest::newRow("fractions") << u"10.5 11"_s << QList<qreal>{10.5, 11};
    // 0, 2000 and "big" are dropped, leaving only 30.
    QTest::newRow("out of range and words left out") << u"0, 2000, big, 30"_s << QList<qreal>{30};
    // When no number is usable, the default ladder stays in place.
    QTest::newRow("nothing usable keeps the ladder") << u"big"_s << SpecimenSettings::defaultSizes();
}

void SpecimenTest::editedSizes()
{
    QFETCH(QString, typed);
    QFETCH(QList<qreal>, sizes);
    SpecimenSettings specimen;
    // The default ladder has 20 sizes, from 8 to 144.
    QCOMPARE(specimen.sizes().size(), 20);
    QCOMPARE(specimen.sizes().first(), 8.0);
    QCOMPARE(specimen.sizes().last(), 144.0);
    QSignalSpy changed(&specimen, &SpecimenSettings::sizesChanged);
    specimen.setSizesText(typed);
    QCOMPARE(specimen.sizes(), sizes);
    QCOMPARE(changed.size(), 1); // also when nothing changed, so the field shows the ladder again
}

// A switch turned on shows in the next frame or the one after.
void SpecimenTest::featureShowsWithinTwoFrames()
{
    QQuickWindow window;
    window.resize(400, 200);
    SpecimenSettings specimen;
    specimen.setFilePath(featuresFont);
    // Glyph 0 is the b, which ss01 does not touch; glyph 1 is the a, which it replaces.
    specimen.setText(u"ba"_s);
    ShapedTextItem item(window.contentItem());
    item.setSpecimen(&specimen);
    item.setPixelSize(100);
    item.setWidth(400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(item.lineCount(), 1);
    QCOMPARE(glyphName(*specimen.face(), item.lines()[0].glyphs[1].id), u"a"_s);
    // Waits until something is drawn before taking the reference image.
    QTRY_VERIFY(window.grabWindow().pixelColor(60, 60).alpha() > 0); // drawn
    const QImage before = window.grabWindow();

    // Counting starts just before the switch, so the spy counts the frames swapped until the new
    // glyph is shaped in.
    QSignalSpy frames(&window, &QQuickWindow::frameSwapped);
    specimen.features()->setOn(4, true); // ss01
    QTRY_COMPARE(glyphName(*specimen.face(), item.lines()[0].glyphs[1].id), u"a.ss01"_s);
    QVERIFY2(frames.size() <= 2, qPrintable(QString::number(frames.size())));
    // The b is drawn as it was; the a is not.
    const QImage after = window.grabWindow();
    // The x position of the a divides the line: the b to its left must be pixel for pixel the
    // same, and the 60 pixels from the a on must differ.
    const qreal split = item.lines()[0].glyphs[1].position.x();
    QCOMPARE(after.copy(0, 0, int(split), 100), before.copy(0, 0, int(split), 100));
    QVERIFY(after.copy(int(split), 0, 60, 100) != before.copy(int(split), 0, 60, 100));
}

void SpecimenTest::waterfallShowsTheLadderAndFollowsASlider()
{
    FontResolver resolver{Bundle(m_resources)};
    QQmlEngine engine;
    // Makes the resolver available to the QML screens, which look fonts up through it.
    provideService(engine, &resolver);
    engine.addImportPath(u"qrc:/"_s);
    // 1180 wide, so the weight slider is shown in the window itself, where shownItem finds it
    // below.
    std::unique_ptr<QObject> root = waterfallWindow(engine, variableFont, u"abc cab"_s, 1180);
    QVERIFY(root);
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    QVERIFY(QTest::qWaitForWindowExposed(window));

    auto *list = findItems(window->contentItem(), u"waterfallList"_s).value(0);
    QVERIFY(list);
    // One row for each of the 20 default sizes.
    QCOMPARE(list->property("count").toInt(), 20);
    QMap<qreal, ShapedTextItem *> lines;
    // Lines appear only after layout, so the map is rebuilt on each poll until sizes 8 and 48 are
    // both present.
    QTRY_VERIFY((lines = waterfallLines(window)).contains(8) && lines.contains(48));
    // The accessible name is carried by the line's parent item, not by the line itself.
    QCOMPARE(QAccessible::queryAccessibleInterface(lines.value(8)->parentItem())->text(QAccessible::Name),
             u"8 pt"_s);
    const ShapedTextItem *line = lines.value(48);
    QTRY_COMPARE(line->lineCount(), 1);
    const qreal regular = line->naturalWidth();
    // At default axes the empty style applies, so the 48 px line's width equals plain shaping at
    // 48.
    QCOMPARE(regular, ShapedText::shape(*ShapingFace::open(variableFont, 0), u"abc cab"_s, 48, {}).width);

    // The weight slider, from the keyboard: End takes it to the heaviest, and
    // every line follows.
    auto *slider = shownItem(window->contentItem(), u"axisSlider_wght"_s);
    QVERIFY(slider);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(slider);
    QCOMPARE(accessible->role(), QAccessible::Slider);
    QCOMPARE(accessible->text(QAccessible::Name), u"Weight"_s);
    // The slider takes focus as if by Tab, so the End key reaches it and moves it to the weight
    // maximum of 900.
    slider->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window, Qt::Key_End);
    TextStyle heaviest;
    heaviest.axes.insert(u"wght"_s, 900);
    const auto face = ShapingFace::open(variableFont, 0);
    QTRY_COMPARE(line->naturalWidth(), ShapedText::shape(*face, u"abc cab"_s, 48, heaviest).width);
    QVERIFY(line->naturalWidth() > regular);
    // Smaller lines follow the slider too, checked here at 8 px.
    QTRY_COMPARE(lines.value(8)->naturalWidth(), ShapedText::shape(*face, u"abc cab"_s, 8, heaviest).width);
    auto *instances = shownItem(window->contentItem(), u"instanceMenu"_s);
    // 900 at width 100 matches the Black instance, so the menu names it, and the value field shows
    // "900".
    QCOMPARE(instances->property("displayText").toString(), u"Black"_s);
    auto *field = shownItem(window->contentItem(), u"axisValue_wght"_s);
    QCOMPARE(field->property("text").toString(), u"900"_s);
}

void SpecimenTest::longLinesElideOrWrap()
{
    FontResolver resolver{Bundle(m_resources)};
    QQmlEngine engine;
    provideService(engine, &resolver);
    engine.addImportPath(u"qrc:/"_s);
    // 390 wide: the longer text at 48 px does not fit, so the line is elided unless wrapping is
    // on.
    std::unique_ptr<QObject> root = waterfallWindow(engine, variableFont, u"abc cab bca abc cab bca"_s, 390);
    QVERIFY(root);
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QMap<qreal, ShapedTextItem *> lines;
    QTRY_VERIFY((lines = waterfallLines(window)).contains(48));
    ShapedTextItem *line = lines.value(48);
    QTRY_VERIFY(line->isElided());
    QCOMPARE(line->lineCount(), 1);
    // The elided line fits inside the item's width.
    QVERIFY(line->lines()[0].width <= line->width());
    const qreal elidedHeight = line->height();

    auto *wrap = findItems(window->contentItem(), u"wrapSwitch"_s).value(0);
    QVERIFY(wrap);
    // toggle() flips the switch without emitting toggled, which Qt Quick Controls emit only on
    // user interaction, so the signal is invoked by hand for handlers listening to it.
    QMetaObject::invokeMethod(wrap, "toggle");
    QMetaObject::invokeMethod(wrap, "toggled");
    QTRY_VERIFY(line->lineCount() > 1);
    QVERIFY(!line->isElided());
    // Wrapped lines make the item taller than its single elided line.
    QTRY_VERIFY(line->height() > elidedHeight);
    for (const ShapedLine &shaped : line->lines())
        QVERIFY(shaped.width <= line->width());

    // The axes and features come up in a sheet on a narrow window.
    QVERIFY(!shownItem(window->contentItem(), u"axisSlider_wght"_s));
    auto *settingsButton = shownItem(window->contentItem(), u"settingsButton"_s);
    QVERIFY(settingsButton);
    QMetaObject::invokeMethod(settingsButton, "clicked");
    // The sheet is looked up as a child object by name, and its opened property is polled until it
    // turns true.
    auto *sheet = window->findChild<QObject *>(u"specimenSheet"_s);
    QVERIFY(sheet);
    QTRY_VERIFY(sheet->property("opened").toBool());
}

// A GUI application object, needed for the windows these tests show.
QTEST_MAIN(SpecimenTest)
#include "specimentest.moc"
