#include "app/translations.h"
#include "fonts/characterinfo.h"
#include "fonts/characterset.h"
#include "fonts/fallbackfont.h"
#include "fonts/fontresolver.h"
#include "screens/pack/charmap/adaptivegridcolumns.h"
#include "screens/pack/charmap/charactercell.h"
#include "screens/pack/charmap/characterdetails.h"
#include "screens/pack/charmap/charactergridmodel.h"
#include "screens/pack/charmap/largecharacter.h"
#include "ui/screentestsupport.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QClipboard>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QQmlComponent>
#include <QSignalSpy>
#include <QTranslator>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(ScrivaPlugin)

using namespace screens;

namespace {

// A window holding the character screen of a font, as a pack row opens it.
std::unique_ptr<QObject> gridWindow(QQmlEngine &engine, const QString &fontName, int width)
{
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import QtQuick.Controls
        import Scriva
        ApplicationWindow {
            id: win
            required property string fontName
            visible: true
            height: 700
            CharsListView { anchors.fill: parent; focus: true; fontName: win.fontName }
        })", QUrl());
    std::unique_ptr<QObject> root(component.createWithInitialProperties({{QStringLiteral("fontName"), fontName}}));
    if (!root)
        qWarning().noquote() << component.errorString();
    else if (auto *window = qobject_cast<QQuickWindow *>(root.get()))
        window->resize(width, 700);
    return root;
}

} // namespace

class CharacterGridTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void columns_data();
    void columns();
    void columnsStayWithinBounds();
    void modelListsEveryCharacterOfTheFont();
    void unknownFontGivesNothing();
    void cellLabels_data();
    void cellLabels();
    void search_data();
    void search();
    void wideGlyphsShrinkToFit_data();
    void wideGlyphsShrinkToFit();
    void inkIsCentred_data();
    void inkIsCentred();
    void fallbackFont_data();
    void fallbackFont();
    void standInSamples_data();
    void standInSamples();
    void detailNames_data();
    void detailNames();
    void gridScreen_data();
    void gridScreen();
    void findAndCopyACharacter();

private:
    QTemporaryDir m_dir;
    QString m_resources;
};

void CharacterGridTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_resources = m_dir.filePath(QStringLiteral("resources"));
    QVERIFY(makeResourceFolder(m_resources, fixtureCatalogue(), fixtureFonts));
    installTranslations(*qApp, QLocale(QLocale::English));
}

void CharacterGridTest::columns_data()
{
    QTest::addColumn<qreal>("width");
    QTest::addColumn<int>("count");
    QTest::addColumn<qreal>("columnWidth");

    // Minimum 100, maximum 150, spacing 8.
    QTest::newRow("narrower than one column keeps one at the minimum") << 60.0 << 1 << 100.0;
    QTest::newRow("exactly one minimum") << 100.0 << 1 << 100.0;
    QTest::newRow("one column grows up to the maximum") << 150.0 << 1 << 150.0;
    QTest::newRow("one column stops at the maximum") << 207.0 << 1 << 150.0;
    QTest::newRow("two minimums and a spacing") << 208.0 << 2 << 100.0;
    QTest::newRow("two columns share the width") << 300.0 << 2 << 146.0;
    QTest::newRow("phone width") << 358.0 << 3 << 114.0;
    QTest::newRow("tablet detail width") << 727.0 << 6 << (727.0 - 5 * 8) / 6;
}

void CharacterGridTest::columns()
{
    QFETCH(qreal, width);
    QFETCH(int, count);
    QFETCH(qreal, columnWidth);
    AdaptiveGridColumns columns;
    columns.setMinimum(100);
    columns.setMaximum(150);
    columns.setSpacing(8);
    columns.setAvailableWidth(width);
    QCOMPARE(columns.count(), count);
    QCOMPARE(columns.columnWidth(), columnWidth);
}

void CharacterGridTest::columnsStayWithinBounds()
{
    AdaptiveGridColumns columns;
    int previous = 0;
    for (int width = 100; width <= 2400; width += 7) {
        columns.setAvailableWidth(width);
        const int n = columns.count();
        QVERIFY2(columns.columnWidth() >= 100 && columns.columnWidth() <= 150, qPrintable(QString::number(width)));
        QVERIFY(n * columns.columnWidth() + (n - 1) * 8 <= width + 1e-9);
        // As many as fit: one more would be narrower than the minimum.
        QVERIFY((n + 1) * 100 + n * 8 > width);
        // A wider view never shows fewer columns.
        QVERIFY(n >= previous);
        previous = n;
    }
}

void CharacterGridTest::modelListsEveryCharacterOfTheFont()
{
    FontResolver resolver{Bundle(m_resources)};
    CharacterGridModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setFontResolver(&resolver);
    model.setFontName(QStringLiteral("NotoSansPhoenician-Regular"));
    model.componentComplete();

    QVERIFY(model.isFontFound());
    QCOMPARE(model.font().pixelSize(), 100);
    const auto resolved = resolver.resolve(QStringLiteral("NotoSansPhoenician-Regular"));
    QVERIFY(resolved);
    const auto set = CharacterSet::fromFontFile(resolved->filePath, resolved->faceIndex);
    QVERIFY(set);
    const CharacterList list = CharacterList::build(*set);
    QVERIFY(list.size() > 0);
    QCOMPARE(model.rowCount(), int(list.size()));
    for (int row = 0; row < model.rowCount(); ++row)
        QCOMPARE(model.data(model.index(row), CharacterGridModel::CharacterRole).toString(), list.text(row));
    // Phoenician lies in plane 1: each cell holds one scalar, two UTF-16 units.
    QCOMPARE(model.data(model.index(model.rowCount() - 1), CharacterGridModel::CharacterRole).toString().size(), 2);

    // Another font rebuilds the list.
    model.setFontName(QStringLiteral("NotoSansRunic-Regular"));
    QVERIFY(model.isFontFound());
    QVERIFY(model.rowCount() != int(list.size()));
}

void CharacterGridTest::unknownFontGivesNothing()
{
    FontResolver resolver{Bundle(m_resources)};
    CharacterGridModel model;
    model.setFontResolver(&resolver);
    model.setFontName(QStringLiteral("No-Such-Font"));
    model.componentComplete();
    QVERIFY(!model.isFontFound());
    QCOMPARE(model.rowCount(), 0);
}

// Noto Sans Gothic covers exactly U+0000, U+000D, U+0020, U+00A0, U+0304, U+0305,
// U+0308, U+0331 and U+10330 to U+1034A.
void CharacterGridTest::cellLabels_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("codePoint");
    QTest::addColumn<QString>("invisibleLabel");
    // What a screen reader says for the cell, with the code point.
    QTest::addColumn<QString>("name");
    QTest::newRow("null control") << 0 << "U+0000" << "NUL" << "Control character U+0000";
    QTest::newRow("carriage return") << 1 << "U+000D" << "CR" << "Control character U+000D";
    QTest::newRow("space") << 2 << "U+0020" << "SP" << "SPACE";
    QTest::newRow("no-break space") << 3 << "U+00A0" << "NBSP" << "NO-BREAK SPACE";
    QTest::newRow("combining mark has ink") << 4 << "U+0304" << "" << "COMBINING MACRON";
    QTest::newRow("first letter, plane 1") << 8 << "U+10330" << "" << "GOTHIC LETTER AHSA";
    QTest::newRow("last letter, five digits") << 34 << "U+1034A" << "" << "GOTHIC LETTER NINE HUNDRED";
}

void CharacterGridTest::cellLabels()
{
    QFETCH(int, row);
    QFETCH(QString, codePoint);
    QFETCH(QString, invisibleLabel);
    QFETCH(QString, name);
    FontResolver resolver{Bundle(m_resources)};
    CharacterGridModel model;
    model.setFontResolver(&resolver);
    model.setFontName(QStringLiteral("NotoSansGothic-Regular"));
    model.componentComplete();
    QCOMPARE(model.rowCount(), 35);
    QCOMPARE(model.title(), QStringLiteral("Noto Sans Gothic"));
    const QModelIndex index = model.index(row);
    QCOMPARE(model.data(index, CharacterGridModel::CodePointRole).toString(), codePoint);
    QCOMPARE(model.data(index, CharacterGridModel::InvisibleLabelRole).toString(), invisibleLabel);
    QCOMPARE(model.data(index, CharacterGridModel::NameRole).toString(), name);
}

void CharacterGridTest::search_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("expected"); // code points, in grid order; empty: the whole font

    QTest::newRow("nothing typed: every character") << "" << QStringList{};
    QTest::newRow("blanks: every character") << "  " << QStringList{};
    QTest::newRow("U+ code point") << "U+10330" << QStringList{"U+10330"};
    QTest::newRow("0x code point") << "0x10330" << QStringList{"U+10330"};
    QTest::newRow("bare code point") << "10330" << QStringList{"U+10330"};
    QTest::newRow("character pasted") << "𐌰" << QStringList{"U+10330"};
    QTest::newRow("space typed") << " " << QStringList{"U+0020"};
    QTest::newRow("start of a word") << "gothic letter a" << QStringList{"U+10330", "U+10334"};
    QTest::newRow("word of two marks, in order") << "macron" << QStringList{"U+0304", "U+0331"};
    QTest::newRow("full name") << "combining diaeresis" << QStringList{"U+0308"};
    QTest::newRow("label of an invisible character") << "nbsp" << QStringList{"U+00A0"};
    QTest::newRow("hyphenated name") << "no-break" << QStringList{"U+00A0"};
    QTest::newRow("code point the font lacks") << "U+0041" << QStringList{"none"};
    QTest::newRow("word no name has") << "arrow" << QStringList{"none"};
}

void CharacterGridTest::search()
{
    QFETCH(QString, query);
    QFETCH(QStringList, expected);
    FontResolver resolver{Bundle(m_resources)};
    CharacterGridModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setFontResolver(&resolver);
    model.setFontName(QStringLiteral("NotoSansGothic-Regular"));
    model.componentComplete();
    const int all = model.rowCount();
    QSignalSpy counts(&model, &CharacterGridModel::countChanged);

    model.setSearchText(query);
    // The name index is built on a worker thread; the list follows once it is there.
    QTRY_VERIFY(!model.isSearching());
    QStringList found;
    for (int row = 0; row < model.rowCount(); ++row)
        found << model.data(model.index(row), CharacterGridModel::CodePointRole).toString();
    if (expected.isEmpty()) {
        QCOMPARE(model.rowCount(), all);
        QCOMPARE(counts.count(), 0);
    } else if (expected == QStringList{QStringLiteral("none")}) {
        QCOMPARE(found, QStringList());
    } else {
        QCOMPARE(found, expected);
        QCOMPARE(model.property("count").toInt(), expected.size());
    }
    QCOMPARE(model.totalCount(), all);

    // Clearing the search brings every character back.
    model.setSearchText({});
    QCOMPARE(model.rowCount(), all);
}

void CharacterGridTest::wideGlyphsShrinkToFit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("width");
    QTest::addColumn<bool>("shrinks");
    QTest::newRow("narrow glyph in a wide tile") << "i" << 120.0 << false;
    QTest::newRow("wide glyph in a narrow tile") << "W" << 40.0 << true;
    QTest::newRow("dash wider than its tile") << "\u2014" << 60.0 << true;
    QTest::newRow("invisible character draws its box") << " " << 40.0 << false;
}

void CharacterGridTest::wideGlyphsShrinkToFit()
{
    QFETCH(QString, text);
    QFETCH(qreal, width);
    QFETCH(bool, shrinks);
    FontResolver resolver{Bundle(m_resources)};
    LargeCharacter glyph;
    glyph.setFont(resolver.font(QStringLiteral("DejaVuSans"), 100));
    glyph.setText(text);
    if (text == u" ")
        glyph.setInvisibleLabel(QStringLiteral("SP"));
    glyph.setSize(QSizeF(width, glyph.implicitHeight()));
    if (!shrinks) {
        QCOMPARE(glyph.fitScale(), 1.0);
        return;
    }
    // Scaled so that the whole ink fits: never cut by the next tile.
    QVERIFY(glyph.fitScale() < 1.0);
    QVERIFY(glyph.implicitWidth() > width);
    QVERIFY(glyph.implicitWidth() * glyph.fitScale() <= width + 0.01);
}

void CharacterGridTest::inkIsCentred_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("letter") << "A";
    // A mark has no advance and hangs left of its origin.
    QTest::newRow("combining acute") << "\u0301";
    QTest::newRow("combining grave") << "\u0300";
    QTest::newRow("combining ring below") << "\u0325";
}

// The character's ink is drawn across the middle of its box, whatever its advance.
void CharacterGridTest::inkIsCentred()
{
    QFETCH(QString, text);
    FontResolver resolver{Bundle(m_resources)};
    LargeCharacter glyph;
    glyph.setFont(resolver.font(QStringLiteral("DejaVuSans"), 100));
    glyph.setText(text);
    glyph.setSize(QSizeF(140, glyph.implicitHeight()));
    QImage image(glyph.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    glyph.paint(&painter);
    painter.end();
    int left = image.width();
    int right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    QVERIFY2(right >= 0, "nothing drawn");
    QVERIFY2(std::abs((left + right + 1) / 2.0 - image.width() / 2.0) <= 2,
             qPrintable(QStringLiteral("ink from %1 to %2").arg(left).arg(right)));
}

void CharacterGridTest::fallbackFont_data()
{
    QTest::addColumn<QStringList>("families");
    QTest::addColumn<uint>("character");
    QTest::addColumn<QString>("expected"); // empty: no font has it
    QTest::newRow("the font's own") << QStringList{"DejaVu Sans"} << 0x41u << "DejaVu Sans";
    QTest::newRow("the font's next family") << QStringList{"DejaVu Sans", "Noto Sans Runic"} << 0x16A0u
                                            << "Noto Sans Runic";
    QTest::newRow("a font registered by the app") << QStringList{"DejaVu Sans"} << 0x10330u << "Noto Sans Gothic";
    QTest::newRow("no font has it") << QStringList{"DejaVu Sans"} << 0x10FFFDu << QString();
}

// A character the font lacks is drawn in the first of its families that has
// it, then in the first font fontconfig sorts after it that has it.
void CharacterGridTest::fallbackFont()
{
    QFETCH(QStringList, families);
    QFETCH(uint, character);
    QFETCH(QString, expected);
    FontResolver resolver{Bundle(m_resources)};
    // Registers the fixture's fonts with the application.
    for (const char *name : {"NotoSansGothic-Regular", "NotoSansRunic-Regular"})
        QVERIFY(resolver.resolve(QString::fromLatin1(name)));
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(20);
    const QRawFont raw = FallbackFont::forCharacter(font, char32_t(character));
    if (expected.isEmpty()) {
        QVERIFY(!raw.isValid());
        return;
    }
    QVERIFY(raw.isValid());
    QCOMPARE(raw.familyName(), expected);
    QVERIFY(raw.supportsCharacter(character));
    QCOMPARE(raw.pixelSize(), 20);
}

void CharacterGridTest::standInSamples_data()
{
    QTest::addColumn<QList<uint>>("characters");
    QTest::addColumn<QList<uint>>("expected");
    QTest::newRow("none lacking") << QList<uint>{0x41, 0x42} << QList<uint>{};
    QTest::newRow("one font for several") << QList<uint>{0x41, 0x16A0, 0x16A1, 0x16A2} << QList<uint>{0x16A0};
    QTest::newRow("one character for each font") << QList<uint>{0x41, 0x16A0, 0x16A1, 0x10330, 0x10331, 0x10FFFD}
                                                 << QList<uint>{0x16A0, 0x10330};
}

// The fonts a grid will fall back to are found ahead, one character for each.
void CharacterGridTest::standInSamples()
{
    QFETCH(QList<uint>, characters);
    QFETCH(QList<uint>, expected);
    FontResolver resolver{Bundle(m_resources)};
    for (const char *name : {"NotoSansGothic-Regular", "NotoSansRunic-Regular"})
        QVERIFY(resolver.resolve(QString::fromLatin1(name)));
    QFont font;
    font.setFamilies({QStringLiteral("DejaVu Sans")});
    const std::vector<char32_t> scalars(characters.begin(), characters.end());
    const std::vector<char32_t> samples = FallbackFont::standInSamples(font, scalars);
    QCOMPARE(QList<uint>(samples.begin(), samples.end()), expected);
}

void CharacterGridTest::detailNames_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("name");
    QTest::newRow("letter: its Unicode name") << "A" << "en" << "LATIN CAPITAL LETTER A";
    // ICU names a control only "<control-000A>".
    QTest::newRow("C0 control") << "\n" << "en" << "Control character U+000A";
    QTest::newRow("C1 control, French") << "\u0085" << "fr" << "Caractère de commande U+0085";
    QTest::newRow("null") << QString(QChar(0)) << "en" << "Control character U+0000";
}

void CharacterGridTest::detailNames()
{
    QFETCH(QString, character);
    QFETCH(QString, language);
    QFETCH(QString, name);
    const auto translators = qApp->findChildren<QTranslator *>();
    installTranslations(*qApp, QLocale(language));
    CharacterDetails details;
    details.setCharacter(character);
    QCOMPARE(details.name(), name);
    // Back to no string tables, as the other cases expect.
    for (QTranslator *translator : qApp->findChildren<QTranslator *>())
        if (!translators.contains(translator)) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
}

void CharacterGridTest::gridScreen_data()
{
    QTest::addColumn<QString>("fontName");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    QTest::newRow("phone") << QStringLiteral("NotoSansGothic-Regular") << 390 << 3;
    QTest::newRow("tablet") << QStringLiteral("NotoSansGothic-Regular") << 760 << 6;
    QTest::newRow("unknown font") << QStringLiteral("No-Such-Font") << 390 << 0;
}

void CharacterGridTest::gridScreen()
{
    QFETCH(QString, fontName);
    QFETCH(int, width);
    QFETCH(int, columns);
    FontResolver resolver{Bundle(m_resources)};
    QQmlEngine engine;
    provideService(engine, &resolver);
    engine.addImportPath(QStringLiteral("qrc:/"));
    std::unique_ptr<QObject> root = gridWindow(engine, fontName, width);
    QVERIFY(root);
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    QVERIFY(QTest::qWaitForWindowExposed(window));

    auto *grid = findItems(window->contentItem(), QStringLiteral("characterGrid")).value(0);
    QVERIFY(grid);
    if (columns == 0) {
        // An empty screen: no grid, no message.
        QVERIFY(!grid->isVisible());
        QCOMPARE(grid->property("count").toInt(), 0);
        return;
    }
    QVERIFY(grid->isVisible());
    const qreal cellWidth = grid->property("cellWidth").toReal();
    QCOMPARE(qRound(grid->width() / cellWidth), columns);
    QVERIFY(cellWidth - 8 >= 100 && cellWidth - 8 <= 150);
    QVERIFY(grid->width() <= width);

    // The font's name as the title.
    auto *bar = findItems(window->contentItem(), QStringLiteral("charsListView")).value(0)->property("header").value<QQuickItem *>();
    QVERIFY(bar);
    QCOMPARE(bar->property("title").toString(), resolver.resolve(fontName)->family);

    // Each cell: the character large in the font, then small in the default font,
    // then its code point.
    QTRY_VERIFY(grid->property("count").toInt() > 0);
    QQuickItem *contentItem = grid->property("contentItem").value<QQuickItem *>();
    QTRY_VERIFY(!contentItem->childItems().isEmpty());
    CharacterCell *cell = nullptr;
    for (QQuickItem *child : contentItem->childItems())
        if (auto *c = qobject_cast<CharacterCell *>(child); c && c->isVisible())
            cell = c;
    QVERIFY(cell);
    QVERIFY(!cell->character().isEmpty());
    QCOMPARE(cell->codePoint(), CharacterInfo::codePointLabel(QStringView(cell->character()).toUcs4().front()));
    const QFont large = cell->font();
    QCOMPARE(large.pixelSize(), 100);
    QCOMPARE(large.family(), resolver.font(fontName, 100).family());
    QVERIFY(QFontInfo(cell->smallFont()).pixelSize() < 100);
    // One under the other, all within the tile.
    QVERIFY(cell->largeBox().bottom() < cell->smallBox().top());
    QVERIFY(cell->smallBox().bottom() < cell->codeBox().top());
    QVERIFY(cell->codeBox().bottom() <= cell->height());
    QVERIFY(cell->largeBox().left() >= 0 && cell->largeBox().right() <= cellWidth);

    // A screen reader names a cell by its character's name: a combining mark is
    // heard as one, not as nothing.
    const QString macron = QStringLiteral("\u0304");
    QQuickItem *markCell = nullptr;
    for (QQuickItem *child : contentItem->childItems())
        if (auto *c = qobject_cast<CharacterCell *>(child); c && c->isVisible() && c->character() == macron)
            markCell = c;
    QVERIFY(markCell);
    QCOMPARE(QAccessible::queryAccessibleInterface(markCell)->text(QAccessible::Name),
             QStringLiteral("COMBINING MACRON, U+0304"));
}

// Typing a name narrows the grid; Enter opens the character's detail, whose Copy
// puts the character on the clipboard.
void CharacterGridTest::findAndCopyACharacter()
{
    FontResolver resolver{Bundle(m_resources)};
    QQmlEngine engine;
    provideService(engine, &resolver);
    engine.addImportPath(QStringLiteral("qrc:/"));
    std::unique_ptr<QObject> root = gridWindow(engine, QStringLiteral("NotoSansGothic-Regular"), 390);
    QVERIFY(root);
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QQuickItem *grid = findItems(window->contentItem(), QStringLiteral("characterGrid")).value(0);
    QVERIFY(grid);
    QTRY_VERIFY(grid->hasActiveFocus());

    // Typing on the grid goes to the search field.
    for (const char key : {'a', 'h', 's', 'a'})
        QTest::keyClick(window, key);
    QQuickItem *search = findItems(window->contentItem(), QStringLiteral("characterSearch")).value(0);
    QVERIFY(search->hasActiveFocus());
    QCOMPARE(search->property("text").toString(), QStringLiteral("ahsa"));
    QTRY_COMPARE(grid->property("count").toInt(), 1);

    QTest::keyClick(window, Qt::Key_Down);
    QVERIFY(grid->hasActiveFocus());
    QTest::keyClick(window, Qt::Key_Return);
    QQuickItem *screen = findItems(window->contentItem(), QStringLiteral("charsListView")).value(0);
    QCOMPARE(screen->property("detailCharacter").toString(), QString::fromUcs4(U"\U00010330", 1));
    const auto field = [&](const char *name) {
        QQuickItem *item = findItems(window->contentItem(), QString::fromLatin1(name)).value(0);
        return item ? item->property("text").toString() : QString();
    };
    QTRY_COMPARE(field("characterSheetName"), QStringLiteral("GOTHIC LETTER AHSA"));
    QCOMPARE(field("characterSheetCodePoint"), QStringLiteral("U+10330"));
    QCOMPARE(field("characterSheetBlock"), QStringLiteral("Gothic"));
    QCOMPARE(field("characterSheetUtf8"), QStringLiteral("F0 90 8C B0"));
    QCOMPARE(field("characterSheetUtf16"), QStringLiteral("D800 DF30"));

    // Each field is read as one line, its label and its value.
    const auto spoken = [&](const char *name) {
        QQuickItem *item = findItems(window->contentItem(), QString::fromLatin1(name)).value(0);
        return item ? QAccessible::queryAccessibleInterface(item->parentItem())->text(QAccessible::Name) : QString();
    };
    QCOMPARE(spoken("characterSheetBlock"), QStringLiteral("Block: Gothic"));
    QCOMPARE(spoken("characterSheetUtf8"), QStringLiteral("UTF-8: F0 90 8C B0"));
    QCOMPARE(spoken("characterSheetUtf16"), QStringLiteral("UTF-16: D800 DF30"));

    QGuiApplication::clipboard()->clear();
    QVERIFY(findItems(window->contentItem(), QStringLiteral("characterSheetCopied")).isEmpty());
    QTest::keyClick(window, Qt::Key_Return); // Copy has the keyboard
    QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromUcs4(U"\U00010330", 1));
    // "Copied" is shown and announced as an alert.
    QQuickItem *copied = findItems(window->contentItem(), QStringLiteral("characterSheetCopied")).value(0);
    QVERIFY(copied && copied->isVisible());
    QAccessibleInterface *copiedInterface = QAccessible::queryAccessibleInterface(copied);
    QCOMPARE(copiedInterface->role(), QAccessible::AlertMessage);
    QCOMPARE(copiedInterface->text(QAccessible::Name), QStringLiteral("Copied"));

    // Escape closes the detail and gives the grid the keyboard back.
    QTest::keyClick(window, Qt::Key_Escape);
    QTRY_VERIFY(findItems(window->contentItem(), QStringLiteral("characterSheetName")).isEmpty());
    QTRY_VERIFY(grid->hasActiveFocus());

    // A tap on the cell opens it too.
    screen->setProperty("detailCharacter", QString());
    const QPointF cellCentre = grid->mapToScene(QPointF(grid->property("cellWidth").toReal() / 2,
                                                        grid->property("topMargin").toReal() + grid->property("cellHeight").toReal() / 2));
    QTest::mouseClick(window, Qt::LeftButton, {}, cellCentre.toPoint());
    QTRY_COMPARE(field("characterSheetName"), QStringLiteral("GOTHIC LETTER AHSA"));
}

QTEST_MAIN(CharacterGridTest)
#include "charactergridtest.moc"
