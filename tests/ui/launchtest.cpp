/*
 * Tests the launch sequence and the main window's keyboard and accessibility behaviour.
 * AppDelegate's launch must switch KeyboardAvoidance on and queue the what's-new task; the window
 * needs a menu bar opened by Alt, F10 and mnemonics, with arrows moving between menus. Focus must
 * return after a menu or sheet closes, the what's-new page must keep Tab inside itself, and the
 * tab bar must expose its accessible roles and sit centred on a wide window. Most cases build a
 * screens::AppWindow from a resources folder, a settings file in m_dir and a window size, drive it
 * with QTest key events and poll with QTRY macros. The helpers find the open menu by object name
 * and visibility, and force controls to create their accessible interfaces.
 */
#include "app/appdelegate.h"
#include "app/translations.h"
#include "app/whatsnewpresenter.h"
#include "platform/keyboardavoidance.h"
#include "platform/userdefaults.h"
#include "ui/screentestsupport.h"

#include <QAccessible>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(ScrivaPlugin)

namespace {

// Records when the welcome task runs.
class RecordingPresenter : public WhatsNewPresenter
{
public:
    using WhatsNewPresenter::WhatsNewPresenter;
    // Counts calls instead of showing anything, so the test can see when and how often launch
    // triggers it.
    void presentIfDue() override { ++calls; }
    int calls = 0;
};

} // namespace

class LaunchTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void launchOrder();
    void windowHasMenusWithoutHelp();
    void keysOpenTheMenus_data();
    void keysOpenTheMenus();
    void arrowsGoFromMenuToMenu();
    void closedMenuGivesKeyboardBack();
    void closedSheetGivesKeyboardBack();
    void welcomePageKeepsTheKeyboard();
    void tabsAreAPageTabList();
    void tabsStayTogetherOnAWideWindow();
    void emptyCatalogStillOpensWindow();

private:
    QTemporaryDir m_dir;
};

void LaunchTest::initTestCase()
{
    // The menu titles carry their mnemonics in the string tables.
    installTranslations(*QCoreApplication::instance(), QLocale(QLocale::English));
    QAccessible::setActive(true);
}

void LaunchTest::launchOrder()
{
    KeyboardAvoidance keyboardAvoidance;
    RecordingPresenter presenter;
    // The delegate keeps pointers to both objects, which are declared first so they are destroyed
    // after it.
    AppDelegate delegate(&keyboardAvoidance, &presenter);
    RecordingPresenter *const whatsNew = &presenter;

    // Before launch, keyboard avoidance is off and the toolbar placeholder is shown;
    // finishLaunching reverses both.
    QVERIFY(!keyboardAvoidance.isEnabled());
    QVERIFY(keyboardAvoidance.showsToolbarPlaceholder());
    QVERIFY(delegate.finishLaunching());
    QVERIFY(keyboardAvoidance.isEnabled());
    QVERIFY(!keyboardAvoidance.showsToolbarPlaceholder());
    // Queued, never run inside the launch call.
    QCOMPARE(whatsNew->calls, 0);
    // QTRY runs the event loop until the queued call happens. The extra 20 ms then checks that it
    // runs exactly once.
    QTRY_COMPARE(whatsNew->calls, 1);
    QTest::qWait(20);
    QCOMPARE(whatsNew->calls, 1);
}

void LaunchTest::windowHasMenusWithoutHelp()
{
    // Arguments: the resources folder, the settings file and the window size.
    screens::AppWindow app(QStringLiteral(SCRIVA_RESOURCES_DIR), m_dir.filePath("defaults.ini"), {1180, 820});
    // Exactly four menus, in bar order, and no help menu.
    QCOMPARE(app.delegate.menus(), (QStringList{"file", "edit", "view", "window"}));
    QQuickWindow *window = app.window;
    QVERIFY(window);
    // The real menu bar, with its menus, from the first frame on.
    const auto *menuBar = window->property("menuBar").value<QQuickItem *>();
    QVERIFY(menuBar && menuBar->inherits("QQuickMenuBar"));
    QVERIFY(menuBar->height() > 0);
    QCOMPARE(menuBar->property("count").toInt(), 4);
    QVERIFY(window->findChild<QObject *>("menu.file"));
    QVERIFY(window->findChild<QObject *>("menu.window"));
    QVERIFY(!window->findChild<QObject *>("menu.help"));
    // Every command item is found by an object name made of its menu and command.
    for (const char *command : {"menu.file.quit", "menu.edit.copy", "menu.edit.paste", "menu.view.fullScreen"})
        QVERIFY2(window->findChild<QObject *>(command), command);
    QVERIFY(QTest::qWaitForWindowExposed(window));

    // Menu commands reach the focused text input.
    QQmlComponent component(&app.engine);
    // An empty URL is enough for this inline component; parenting it to the content item below
    // lets it take focus in the window.
    component.setData("import QtQuick\nTextInput { text: \"abc\" }", QUrl());
    auto *input = qobject_cast<QQuickItem *>(component.create());
    QVERIFY(input);
    input->setParentItem(window->contentItem());
    input->forceActiveFocus();
    QTRY_COMPARE(window->activeFocusItem(), input);
    // The command acts on whatever has active focus, so the whole text of the input ends up
    // selected.
    app.delegate.perform("selectAll", window);
    QCOMPARE(input->property("selectedText").toString(), input->property("text").toString());
}

namespace {

// A control's accessible interface. Controls make theirs when a screen reader
// switches accessibility on, which the offscreen platform never does: asking
// for the Accessible attached object makes it.
QAccessibleInterface *accessibleControl(QQuickItem *item)
{
    // A missing item gives null, so callers can QVERIFY the result directly.
    if (!item)
        return nullptr;
    // Evaluating the expression in the item's own context creates the attached Accessible object,
    // and with it the interface queried next.
    QQmlExpression(qmlContext(item), item, QStringLiteral("Accessible.role")).evaluate();
    return QAccessible::queryAccessibleInterface(item);
}

// The menu of the bar that is open, or null.
QObject *openMenu(QQuickWindow *window)
{
    // Checks the four menus in bar order and returns the first one that is visible.
    for (const char *id : {"menu.file", "menu.edit", "menu.view", "menu.window"}) {
        QObject *menu = window->findChild<QObject *>(QLatin1String(id));
        if (menu && menu->property("visible").toBool())
            return menu;
    }
    return nullptr;
}

// An empty name means no menu is open.
QString openMenuName(QQuickWindow *window)
{
    QObject *menu = openMenu(window);
    return menu ? menu->objectName() : QString();
}

// Focus is forced with the Tab reason, as if reached by keyboard. A missing item is returned as
// null and left unfocused.
QQuickItem *focusOn(screens::AppWindow &app, const QString &name)
{
    QQuickItem *item = app.find(name);
    if (item)
        item->forceActiveFocus(Qt::TabFocusReason);
    return item;
}

} // namespace

// Key and modifiers are stored as int so that they fit in data columns.
void LaunchTest::keysOpenTheMenus_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("menu");
    QTest::newRow("Alt and a title's letter") << int(Qt::Key_E) << int(Qt::AltModifier) << "menu.edit";
    QTest::newRow("F10") << int(Qt::Key_F10) << int(Qt::NoModifier) << "menu.file";
    // Alt alone is pressed with the Alt modifier set and released with none, as a real key event
    // reports it.
    QTest::newRow("Alt alone") << int(Qt::Key_Alt) << int(Qt::NoModifier) << "menu.file";
}

void LaunchTest::keysOpenTheMenus()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, menu);
    screens::AppWindow app(QStringLiteral(SCRIVA_RESOURCES_DIR), m_dir.filePath("defaults.ini"), {1180, 820});
    QVERIFY(QTest::qWaitForWindowActive(app.window));
    // Waits for the catalogue's cards, so the window is fully built before focus moves to the
    // settings button.
    QTRY_VERIFY(app.find(QStringLiteral("packCard")));
    QVERIFY(focusOn(app, QStringLiteral("settingsButton")));

    if (key == Qt::Key_Alt) {
        QTest::keyPress(app.window, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(app.window, Qt::Key_Alt, Qt::NoModifier);
    } else {
        QTest::keyClick(app.window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    }
    QTRY_COMPARE(openMenuName(app.window), menu);
    QObject *open = openMenu(app.window);
    // The menu must have finished opening before its focus is checked.
    QTRY_VERIFY(open->property("opened").toBool());
    // The menu has the keyboard: Down and Space run its first enabled command.
    QVERIFY(open->property("activeFocus").toBool());

    // The same key again, or Escape, closes it.
    if (key == Qt::Key_F10)
        QTest::keyClick(app.window, Qt::Key_F10);
    else
        QTest::keyClick(app.window, Qt::Key_Escape);
    QTRY_VERIFY(openMenuName(app.window).isEmpty());
}

// F10 opens File; Right goes to Edit. Left twice goes back past File and wraps to the last menu,
// Window.
void LaunchTest::arrowsGoFromMenuToMenu()
{
    screens::AppWindow app(QStringLiteral(SCRIVA_RESOURCES_DIR), m_dir.filePath("defaults.ini"), {1180, 820});
    QVERIFY(QTest::qWaitForWindowActive(app.window));
    QTest::keyClick(app.window, Qt::Key_F10);
    QTRY_COMPARE(openMenuName(app.window), QStringLiteral("menu.file"));
    QTest::keyClick(app.window, Qt::Key_Right);
    QTRY_COMPARE(openMenuName(app.window), QStringLiteral("menu.edit"));
    QTest::keyClick(app.window, Qt::Key_Left);
    QTest::keyClick(app.window, Qt::Key_Left);
    QTRY_COMPARE(openMenuName(app.window), QStringLiteral("menu.window"));
    QTest::keyClick(app.window, Qt::Key_Escape);
    QTRY_VERIFY(openMenuName(app.window).isEmpty());
}

void LaunchTest::closedMenuGivesKeyboardBack()
{
    screens::AppWindow app(QStringLiteral(SCRIVA_RESOURCES_DIR), m_dir.filePath("defaults.ini"), {1180, 820});
    QVERIFY(QTest::qWaitForWindowActive(app.window));
    QTRY_VERIFY(app.find(QStringLiteral("packCard")));
    // The settings button holds focus before the menu opens, and must get it back once the menu
    // closes.
    QQuickItem *gear = focusOn(app, QStringLiteral("settingsButton"));
    QVERIFY(gear);
    QTest::keyClick(app.window, Qt::Key_V, Qt::AltModifier);
    QTRY_COMPARE(openMenuName(app.window), QStringLiteral("menu.view"));
    QTest::keyClick(app.window, Qt::Key_Escape);
    QTRY_VERIFY(openMenuName(app.window).isEmpty());
    QTRY_COMPARE(app.window->activeFocusItem(), gear);
}

void LaunchTest::closedSheetGivesKeyboardBack()
{
    screens::AppWindow app(QStringLiteral(SCRIVA_RESOURCES_DIR), m_dir.filePath("defaults.ini"), {1180, 820});
    QVERIFY(QTest::qWaitForWindowActive(app.window));
    QTRY_VERIFY(app.find(QStringLiteral("packCard")));
    QQuickItem *gear = focusOn(app, QStringLiteral("settingsButton"));
    QVERIFY(gear);
    // Space on the focused settings button opens the settings sheet, which takes focus from the
    // button until Escape closes it.
    QTest::keyClick(app.window, Qt::Key_Space);
    QObject *sheet = nullptr;
    QTRY_VERIFY((sheet = app.window->findChild<QObject *>(QStringLiteral("settingsSheet"))));
    QTRY_VERIFY(sheet->property("opened").toBool());
    QVERIFY(app.window->activeFocusItem() != gear);
    QTest::keyClick(app.window, Qt::Key_Escape);
    QTRY_VERIFY(!sheet->property("visible").toBool());
    QTRY_COMPARE(app.window->activeFocusItem(), gear);
}

void LaunchTest::welcomePageKeepsTheKeyboard()
{
    // A directory of its own holds the presenter's defaults file, apart from the window's app.ini.
    QTemporaryDir dir;
    UserDefaults defaults(dir.filePath(QStringLiteral("defaults.ini")));
    screens::AppWindow app(QStringLiteral(SCRIVA_RESOURCES_DIR), dir.filePath("app.ini"), {1180, 820});
    QVERIFY(QTest::qWaitForWindowExposed(app.window));
    WhatsNewPresenter presenter(&defaults);
    // The presenter finds its window through this callback, so the page opens over this AppWindow.
    presenter.setWindowProvider([&app] { return app.window; });
    presenter.presentIfDue();
    QObject *pageObject = nullptr;
    QTRY_VERIFY((pageObject = app.window->findChild<QObject *>("whatsNewPage")));
    QTRY_VERIFY(pageObject->property("opened").toBool());

    // Tab goes round the page's own controls, never to the window behind it.
    const auto *popupItem = pageObject->property("contentItem").value<QQuickItem *>()->parentItem();
    // Twelve Tab presses, each checked, so focus going round the page never lands in the window
    // behind.
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(app.window, Qt::Key_Tab);
        QQuickItem *focus = app.window->activeFocusItem();
        QVERIFY(focus);
        QVERIFY2(popupItem->isAncestorOf(focus) || focus == popupItem, qPrintable(focus->objectName()));
    }
    // Nor do the menus open behind it.
    QTest::keyClick(app.window, Qt::Key_F10);
    QTest::keyClick(app.window, Qt::Key_F, Qt::AltModifier);
    QCOMPARE(openMenuName(app.window), QString());
}

void LaunchTest::tabsAreAPageTabList()
{
    // Phone size, where the tab bar is shown.
    screens::AppWindow app(QStringLiteral(SCRIVA_RESOURCES_DIR), m_dir.filePath("defaults.ini"), {390, 844});
    QVERIFY(QTest::qWaitForWindowExposed(app.window));
    QQuickItem *bar = app.find(QStringLiteral("tabBar"));
    QVERIFY(bar);
    QAccessibleInterface *list = accessibleControl(bar);
    QVERIFY(list);
    QCOMPARE(list->role(), QAccessible::PageTabList);
    // Two tabs, tabButton0 and tabButton1; only the first is checked at launch.
    for (int index : {0, 1}) {
        QQuickItem *tab = app.find(QStringLiteral("tabButton%1").arg(index));
        QAccessibleInterface *iface = accessibleControl(tab);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::PageTab);
        // The checked state reaches a screen reader from the control itself.
        QVERIFY(tab->property("checkable").toBool());
        QCOMPARE(tab->property("checked").toBool(), index == 0);
    }
    // The pages are groupings named by their tabs, not tabs themselves.
    QAccessibleInterface *page = QAccessible::queryAccessibleInterface(app.find(QStringLiteral("catalogueTab")));
    QVERIFY(page);
    QCOMPARE(page->role(), QAccessible::Grouping);

    // Keyboard: Space on the second tab chooses it.
    QVERIFY(focusOn(app, QStringLiteral("tabButton1")));
    QTest::keyClick(app.window, Qt::Key_Space);
    QTRY_VERIFY(app.find(QStringLiteral("tabButton1"))->property("checked").toBool());
    QVERIFY(!app.find(QStringLiteral("tabButton0"))->property("checked").toBool());
}

void LaunchTest::tabsStayTogetherOnAWideWindow()
{
    // On a 2560 px window the middle is 1280. Each tab is at most 320 px wide, and the midpoint of
    // the span from the first tab's left edge to the second's right edge lies within 2 px of 1280;
    // tabs spanning 980 to 1580 give exactly 1280.
    screens::AppWindow app(QStringLiteral(SCRIVA_RESOURCES_DIR), m_dir.filePath("defaults.ini"), {2560, 1440});
    QVERIFY(QTest::qWaitForWindowExposed(app.window));
    QTRY_COMPARE(app.window->width(), 2560);
    QQuickItem *first = app.find(QStringLiteral("tabButton0"));
    QQuickItem *second = app.find(QStringLiteral("tabButton1"));
    QVERIFY(first && second);
    QVERIFY(first->width() <= 320);
    // Side by side, about the window's middle.
    const qreal left = first->mapToScene(QPointF(0, 0)).x();
    const qreal right = second->mapToScene(QPointF(second->width(), 0)).x();
    QVERIFY(qAbs((left + right) / 2 - 1280) <= 2);
}

void LaunchTest::emptyCatalogStillOpensWindow()
{
    // A resources folder that does not exist: launch still succeeds and the window is still shown.
    screens::AppWindow app(m_dir.filePath("no-such-folder"), m_dir.filePath("defaults.ini"), {390, 844});
    QVERIFY(app.delegate.finishLaunching());
    QVERIFY(app.window && app.window->isVisible());
}

QTEST_MAIN(LaunchTest)
#include "launchtest.moc"
