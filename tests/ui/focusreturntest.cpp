/*
 * Loads an inline QML window holding a sheet, a dialog, a navigation stack and a menu, drives them
 * from the keyboard, and checks that active focus comes back to the control that opened each one.
 * init builds a fresh engine and window before every test and cleanup destroys them, so no test
 * starts with anything open. find looks up a visible item by objectName, and focusOn gives that
 * item tab focus so that the next Space press activates it.
 */
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// The QML below imports Scriva, whose types this statically linked plugin registers.
Q_IMPORT_QML_PLUGIN(ScrivaPlugin)

namespace {

// A window with the shared sheet, a dialog, a navigation stack and a menu, each
// opened by a button of its own.
const char *windowQml = R"(
import QtQuick
import QtQuick.Controls
import Scriva
ApplicationWindow {
    id: root
    width: 600
    height: 600
    visible: true
    property alias sheet: sheet
    property alias dialog: dialog
    property alias stack: stack
    property alias menu: menu
    Column {
        Button { objectName: "first"; text: "first" }
        Button { objectName: "opensSheet"; text: "sheet"; onClicked: sheet.shown = true }
        Button { objectName: "opensDialog"; text: "dialog"; onClicked: dialog.open() }
        Button { objectName: "opensMenu"; text: "menu"; onClicked: menu.open() }
        NavigationStack {
            id: stack
            width: 300
            height: 200
            initialItem: Column {
                Button { objectName: "pushes"; text: "push"; onClicked: stack.push(page) }
            }
        }
    }
    Component {
        id: page
        Button { objectName: "onPage"; text: "on page" }
    }
    ModalSheet {
        id: sheet
        onDismissed: shown = false
        sourceComponent: Button { objectName: "inSheet"; text: "in sheet"; focus: true }
    }
    Dialog {
        id: dialog
        focus: true
        FocusReturn { popup: dialog }
        Button { objectName: "inDialog"; text: "in dialog"; focus: true }
    }
    Menu {
        id: menu
        FocusReturn { popup: menu }
        MenuItem { objectName: "menuSheet"; text: "sheet"; onTriggered: sheet.shown = true }
    }
}
)";

// Returns the first visible match, so hidden copies with the same objectName are skipped; gives
// nullptr when no match is visible.
QQuickItem *find(QQuickWindow *window, const char *name)
{
    const QList<QQuickItem *> items = window->contentItem()->findChildren<QQuickItem *>(QLatin1String(name));
    for (QQuickItem *item : items)
        if (item->isVisible())
            return item;
    // Popups' items live under the window's overlay, outside the content.
    for (QQuickItem *item : window->findChildren<QQuickItem *>(QLatin1String(name)))
        if (item->isVisible())
            return item;
    return nullptr;
}

} // namespace

class FocusReturnTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void popupGivesKeyboardBack_data();
    void popupGivesKeyboardBack();
    void poppedPageGivesKeyboardBack();
    void sheetFromMenuReturnsWhereMenuWasOpened();

private:
    QQuickItem *focusOn(const char *name);

    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window = nullptr;
};

void FocusReturnTest::initTestCase()
{
    // The style must be set before any engine loads QtQuick.Controls, so it is set once here
    // rather than in init.
    QQuickStyle::setStyle(QStringLiteral("Material"));
}

void FocusReturnTest::init()
{
    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_engine->addImportPath(QStringLiteral("qrc:/"));
    m_engine->loadData(windowQml);
    // value(0) yields nullptr when loading failed, which the QVERIFY then reports.
    m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().value(0));
    QVERIFY(m_window);
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void FocusReturnTest::cleanup()
{
    // Destroying the engine also destroys the window it created, so the next test gets a new one.
    m_engine.reset();
    m_window = nullptr;
}

// Returns nullptr without focusing anything when no visible item has this name.
QQuickItem *FocusReturnTest::focusOn(const char *name)
{
    QQuickItem *item = find(m_window, name);
    if (item)
        item->forceActiveFocus(Qt::TabFocusReason);
    return item;
}

void FocusReturnTest::popupGivesKeyboardBack_data()
{
    // Each row names the button that opens a popup and the item that should hold focus once it is
    // open.
    QTest::addColumn<QByteArray>("opener");
    QTest::addColumn<QByteArray>("inside");
    QTest::newRow("the shared sheet") << QByteArray("opensSheet") << QByteArray("inSheet");
    QTest::newRow("a dialog with FocusReturn") << QByteArray("opensDialog") << QByteArray("inDialog");
}

void FocusReturnTest::popupGivesKeyboardBack()
{
    QFETCH(QByteArray, opener);
    QFETCH(QByteArray, inside);
    QQuickItem *button = focusOn(opener.constData());
    QVERIFY(button && button->hasActiveFocus());
    QTest::keyClick(m_window, Qt::Key_Space);
    // QTRY retries until timeout because the popup opens asynchronously; find is repeated since
    // the item may not exist on the first try.
    QTRY_VERIFY(find(m_window, inside.constData()) && find(m_window, inside.constData())->hasActiveFocus());

    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_COMPARE(m_window->activeFocusItem(), button);
    // Tab goes on from the opener, not from the top of the window.
    QTest::keyClick(m_window, Qt::Key_Tab);
    // If focus had been dropped and restarted from the top, Tab would land on "first".
    QVERIFY(m_window->activeFocusItem() != find(m_window, "first"));
}

void FocusReturnTest::poppedPageGivesKeyboardBack()
{
    QQuickItem *pushes = focusOn("pushes");
    QVERIFY(pushes);
    QTest::keyClick(m_window, Qt::Key_Space);
    auto *stack = m_window->property("stack").value<QQuickItem *>();
    // The push animates, so the test waits for depth 2 and then for busy to clear before focusing
    // the new page.
    QTRY_COMPARE(stack->property("depth").toInt(), 2);
    QTRY_VERIFY(!stack->property("busy").toBool());
    focusOn("onPage");
    // Escape pops the page, as the depth falling back to 1 shows.
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_COMPARE(stack->property("depth").toInt(), 1);
    QTRY_COMPARE(m_window->activeFocusItem(), pushes);
}

void FocusReturnTest::sheetFromMenuReturnsWhereMenuWasOpened()
{
    QQuickItem *opener = focusOn("opensMenu");
    QTest::keyClick(m_window, Qt::Key_Space);
    auto *menu = m_window->property("menu").value<QObject *>();
    QTRY_VERIFY(menu->property("opened").toBool());
    // Down moves to the menu's single item and Space triggers it, which shows the sheet.
    QTest::keyClick(m_window, Qt::Key_Down);
    QTest::keyClick(m_window, Qt::Key_Space);
    QTRY_VERIFY(find(m_window, "inSheet") && find(m_window, "inSheet")->hasActiveFocus());
    // The menu's closing leaves the sheet the keyboard.
    QTRY_VERIFY(!menu->property("visible").toBool());
    QVERIFY(find(m_window, "inSheet")->hasActiveFocus());

    QTest::keyClick(m_window, Qt::Key_Escape);
    // Closing the sheet returns focus past the closed menu to the button that opened the menu.
    QTRY_COMPARE(m_window->activeFocusItem(), opener);
}

QTEST_MAIN(FocusReturnTest)
#include "focusreturntest.moc"
