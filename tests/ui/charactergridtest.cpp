#include "platform/characterset.h"
#include "platform/fontresolver.h"
#include "screens/pack/adaptivegridcolumns.h"
#include "screens/pack/charactergridmodel.h"
#include "ui/screentestsupport.h"

#include <QAbstractItemModelTester>
#include <QQmlComponent>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(ScrivaPlugin)

using namespace screens;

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
    void gridScreen_data();
    void gridScreen();

private:
    QTemporaryDir m_dir;
    QString m_resources;
};

void CharacterGridTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_resources = m_dir.filePath(QStringLiteral("resources"));
    QVERIFY(makeResourceFolder(m_resources, fixtureCatalogue(), fixtureFonts));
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
            CharsListView { anchors.fill: parent; fontName: win.fontName }
        })", QUrl());
    std::unique_ptr<QObject> root(component.createWithInitialProperties({{QStringLiteral("fontName"), fontName}}));
    QVERIFY2(root, qPrintable(component.errorString()));
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    window->resize(width, 700);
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

    // Each cell: the character large in the font, then small in the default font.
    QTRY_VERIFY(grid->property("count").toInt() > 0);
    QQuickItem *contentItem = grid->property("contentItem").value<QQuickItem *>();
    QTRY_VERIFY(!contentItem->childItems().isEmpty());
    QQuickItem *cell = nullptr;
    for (QQuickItem *child : contentItem->childItems())
        if (child->property("character").isValid())
            cell = child;
    QVERIFY(cell);
    const QString character = cell->property("character").toString();
    QList<QQuickItem *> texts;
    const std::function<void(QQuickItem *)> collect = [&](QQuickItem *item) {
        if (item->property("text").isValid() && item->property("font").isValid())
            texts.append(item);
        for (QQuickItem *child : item->childItems())
            collect(child);
    };
    collect(cell);
    QCOMPARE(texts.size(), 2);
    QCOMPARE(texts[0]->property("text").toString(), character);
    QCOMPARE(texts[1]->property("text").toString(), character);
    const auto large = texts[0]->property("font").value<QFont>();
    QCOMPARE(large.pixelSize(), 100);
    QCOMPARE(large.family(), resolver.font(fontName, 100).family());
    QVERIFY(texts[1]->property("font").value<QFont>().pixelSize() < 100);
}

QTEST_MAIN(CharacterGridTest)
#include "charactergridtest.moc"
