/*
 * Tests the What's New page end to end, from its fixed content and the stored-version check to its
 * display over a QML window, when the shown version gets recorded in user defaults, keyboard focus
 * while it is open, and its colours. Each test gets a fresh temporary folder and defaults file
 * from init(). Tests that need a window build it through showWindow() before asking a presenter
 * for the page through present(). Because the engine owns the window and the page, resetting it is
 * how several tests make the page go away.
 */
#include "app/whatsnewcontroller.h"
#include "app/whatsnewpresenter.h"
#include "platform/userdefaults.h"

#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(ScrivaPlugin)

namespace {

// The defaults key the presenter writes the shown version under; the tests compare its value with
// "1.8.1" or check that it is absent.
const QString key = QStringLiteral("scriva.whatsnew.1.8.1");

// The text field starts with focus, so the keyboard test can show that the open page takes focus
// from it and gives it back on closing.
const char *windowQml = R"(
import QtQuick
import QtQuick.Controls
ApplicationWindow {
    width: 900
    height: 820
    visible: true
    // Something behind the page that would take the keyboard.
    TextField {
        objectName: "behind"
        focus: true
    }
}
)";

} // namespace

class WhatsNewTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void content();
    void dueUnlessThisVersionIsStored_data();
    void dueUnlessThisVersionIsStored();
    void shownOnceThenNotDue();
    void releasedWithoutWindowCountsAsShown();
    void waitsForTheWindowsFirstFrame();
    void windowGoneBeforeItsFirstFrameCountsAsShown();
    void stillOnScreenAtExitComesAgain();
    void keyboardStaysOnThePage();
    void appearance_data();
    void appearance();

private:
    // Loads windowQml into a new engine, replacing any earlier one, and waits until the window is
    // exposed; returns null if no window was made or it never showed.
    QQuickWindow *showWindow();
    // The page, once the window has shown a frame; none when none is expected.
    QObject *present(WhatsNewPresenter &presenter, bool expectPage = true);

    // Remade for each test by init() and released by cleanup(); m_engine stays empty until a test
    // builds a window.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<UserDefaults> m_defaults;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
};

// Fresh folder and defaults for every test and every data row, so a version stored by one cannot
// make the page not due in the next.
void WhatsNewTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_defaults = std::make_unique<UserDefaults>(m_dir->filePath(QStringLiteral("defaults.ini")));
}

void WhatsNewTest::cleanup()
{
    // The engine goes first because destroying the window and page can still write the version to
    // m_defaults, which must then exist; the folder holding the defaults file goes last.
    m_engine.reset();
    m_defaults.reset();
    m_dir.reset();
}

QQuickWindow *WhatsNewTest::showWindow()
{
    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_engine->addImportPath(QStringLiteral("qrc:/"));
    m_engine->loadData(windowQml);
    // value(0) gives null when loading produced no root object, and qobject_cast gives null for a
    // root that is not a window.
    auto *window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().value(0));
    if (window && !QTest::qWaitForWindowExposed(window))
        return nullptr;
    return window;
}

QObject *WhatsNewTest::present(WhatsNewPresenter &presenter, bool expectPage)
{
    // The spy is attached before presentIfDue() so that a signal emitted during the call is still
    // caught.
    QSignalSpy presented(&presenter, &WhatsNewPresenter::presented);
    presenter.presentIfDue();
    // Waits up to 5 seconds only when a page is expected; otherwise only a signal already emitted
    // during presentIfDue() counts.
    if (expectPage && presented.isEmpty())
        presented.wait(5000);
    // The page is the signal's first argument.
    return presented.isEmpty() ? nullptr : presented.first().first().value<QObject *>();
}

void WhatsNewTest::content()
{
    const WhatsNew whatsNew = WhatsNewPresenter::content();
    QCOMPARE(whatsNew.versionText(), QStringLiteral("1.8.1"));
    // Four items, each with a symbol whose SVG icon must be among the Qt resources.
    QCOMPARE(whatsNew.items.size(), 4);
    QStringList symbols;
    for (const WhatsNewItem &item : whatsNew.items) {
        symbols.append(item.symbol);
        // Every symbol has its icon among the resources.
        QVERIFY2(QFile::exists(QStringLiteral(":/Scriva/resources/icons/%1.svg").arg(item.symbol)), qPrintable(item.symbol));
    }
    QCOMPARE(symbols, (QStringList{"text.magnifyingglass", "doc.append", "person.3.fill", "exclamationmark.circle"}));
}

void WhatsNewTest::dueUnlessThisVersionIsStored_data()
{
    QTest::addColumn<QString>("storedKey");
    QTest::addColumn<QString>("storedValue");
    QTest::addColumn<bool>("due");
    // An empty key means nothing is written to defaults, so the row runs on a fresh file.
    QTest::newRow("nothing stored") << QString() << QString() << true;
    QTest::newRow("this version shown") << key << "1.8.1" << false;
    QTest::newRow("an older version shown") << "scriva.whatsnew.1.8.0" << "1.8.0" << true;
    // Only the exact text "1.8.1" under this version's key makes the page not due; "1.8" under the
    // same key does not.
    QTest::newRow("the key holds another text") << key << "1.8" << true;
}

void WhatsNewTest::dueUnlessThisVersionIsStored()
{
    QFETCH(QString, storedKey);
    QFETCH(QString, storedValue);
    QFETCH(bool, due);
    if (!storedKey.isEmpty())
        m_defaults->setString(storedValue, storedKey);
    WhatsNewPresenter presenter(m_defaults.get());
    // A controller is returned only when the page is due, so its presence is the result being
    // checked.
    std::unique_ptr<WhatsNewController> controller = presenter.makeController(WhatsNewPresenter::content());
    QCOMPARE(bool(controller), due);
    if (controller)
        controller->markPresented(); // released while on screen: records nothing
}

void WhatsNewTest::shownOnceThenNotDue()
{
    QQuickWindow *window = showWindow();
    QVERIFY(window);
    WhatsNewPresenter presenter(m_defaults.get());
    QPointer<QObject> page = present(presenter);
    QVERIFY(page);
    QTRY_VERIFY(page->property("opened").toBool());
    auto *controller = page->property("controller").value<WhatsNewController *>();
    QVERIFY(controller);
    QCOMPARE(controller->version(), QStringLiteral("1.8.1"));
    QCOMPARE(controller->items()->rowCount(), 4);
    // On screen, not yet recorded.
    QVERIFY(!m_defaults->contains(key));

    // The click is sent only after the button has faded in fully, to the window at the button's
    // centre in scene coordinates.
    auto *button = page->findChild<QQuickItem *>(QStringLiteral("whatsNewCompletion"));
    QVERIFY(button);
    QTRY_VERIFY(button->opacity() == 1.0);
    const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());

    // Closed and released: the version is recorded.
    QTRY_VERIFY(page.isNull());
    QCOMPARE(m_defaults->stringForKey(key), QStringLiteral("1.8.1"));

    // Later launches show nothing.
    WhatsNewPresenter nextLaunch(m_defaults.get());
    QVERIFY(!present(nextLaunch, false));
}

void WhatsNewTest::releasedWithoutWindowCountsAsShown()
{
    WhatsNewPresenter presenter(m_defaults.get());
    // A provider that gives no window makes presentation impossible.
    presenter.setWindowProvider([] { return nullptr; });
    // With no window nothing is presented, yet the version is still recorded.
    QVERIFY(!present(presenter, false));
    QCOMPARE(m_defaults->stringForKey(key), QStringLiteral("1.8.1"));
}

void WhatsNewTest::waitsForTheWindowsFirstFrame()
{
    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_engine->addImportPath(QStringLiteral("qrc:/"));
    // The window is loaded hidden, so it has not yet drawn a frame.
    m_engine->loadData(QByteArray(windowQml).replace("visible: true", "visible: false"));
    auto *window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().value(0));
    QVERIFY(window);
    WhatsNewPresenter presenter(m_defaults.get());
    QSignalSpy presented(&presenter, &WhatsNewPresenter::presented);
    presenter.presentIfDue();
    // Fifty milliseconds with no signal shows that presenting waits for the frame rather than
    // happening at once.
    QTest::qWait(50);
    QVERIFY(presented.isEmpty());

    window->show();
    QTRY_COMPARE(presented.size(), 1);
    // Showing the page records nothing yet; recording waits for its release.
    QVERIFY(!m_defaults->contains(key));
}

void WhatsNewTest::windowGoneBeforeItsFirstFrameCountsAsShown()
{
    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_engine->addImportPath(QStringLiteral("qrc:/"));
    m_engine->loadData(QByteArray(windowQml).replace("visible: true", "visible: false"));
    QVERIFY(!m_engine->rootObjects().isEmpty());
    WhatsNewPresenter presenter(m_defaults.get());
    presenter.presentIfDue();
    QVERIFY(!m_defaults->contains(key));
    // Destroying the engine takes the never-shown window away, and that alone records the version.
    m_engine.reset();
    QCOMPARE(m_defaults->stringForKey(key), QStringLiteral("1.8.1"));
}

void WhatsNewTest::stillOnScreenAtExitComesAgain()
{
    QVERIFY(showWindow());
    {
        WhatsNewPresenter presenter(m_defaults.get());
        QPointer<QObject> page = present(presenter);
        QVERIFY(page);
        // The process ends with the page on screen: the window and its page go.
        m_engine.reset();
        QVERIFY(page.isNull());
    }
    QVERIFY(!m_defaults->contains(key));

    QVERIFY(showWindow());
    WhatsNewPresenter nextLaunch(m_defaults.get());
    QVERIFY(present(nextLaunch));
}

// While the page is open, the window behind it cannot take the keyboard: Tab goes
// round the page, and typing reaches nothing behind it.
void WhatsNewTest::keyboardStaysOnThePage()
{
    QQuickWindow *window = showWindow();
    QVERIFY(window);
    auto *behind = window->findChild<QQuickItem *>(QStringLiteral("behind"));
    QVERIFY(behind);
    QTRY_VERIFY(behind->hasActiveFocus());
    WhatsNewPresenter presenter(m_defaults.get());
    QPointer<QObject> page = present(presenter);
    QVERIFY(page);
    QTRY_VERIFY(page->property("opened").toBool());
    // The content item's parent is the page's own item, and every focus seen while tabbing must
    // lie inside it.
    auto *pageItem = page->property("contentItem").value<QQuickItem *>()->parentItem();
    auto *button = page->findChild<QQuickItem *>(QStringLiteral("whatsNewCompletion"));
    QVERIFY(pageItem && button);
    QTRY_VERIFY(button->hasActiveFocus());
    // Alternating Tab and Backtab six times covers both directions of focus movement.
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(window, i % 2 ? Qt::Key_Backtab : Qt::Key_Tab);
        QQuickItem *focus = window->activeFocusItem();
        QVERIFY2(focus && pageItem->isAncestorOf(focus), focus ? qPrintable(focus->objectName()) : "no focus");
    }
    // A typed letter must leave the field behind empty and without focus.
    QTest::keyClick(window, Qt::Key_X);
    QCOMPARE(behind->property("text").toString(), QString());
    QVERIFY(!behind->hasActiveFocus());
    // Closed, the keyboard is the window's again.
    QTest::keyClick(window, Qt::Key_Escape);
    QTRY_VERIFY(page.isNull());
    QTRY_VERIFY(behind->hasActiveFocus());
}

void WhatsNewTest::appearance_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("text");
    QTest::newRow("light") << false << QColor(Qt::white) << QColor(Qt::black);
    QTest::newRow("dark") << true << QColor(20, 29, 38) << QColor(Qt::white);
}

void WhatsNewTest::appearance()
{
    QFETCH(bool, dark);
    QFETCH(QColor, background);
    QFETCH(QColor, text);

    // The page follows the application's one colour scheme, read when the engine
    // first asks for it.
    const QByteArray previous = qgetenv("QT_QUICK_CONTROLS_MATERIAL_THEME");
    qputenv("QT_QUICK_CONTROLS_MATERIAL_THEME", dark ? "Dark" : "Light");
    const auto restore = qScopeGuard([&] { qputenv("QT_QUICK_CONTROLS_MATERIAL_THEME", previous); });
    QQuickWindow *window = showWindow();
    QVERIFY(window);
    WhatsNewPresenter presenter(m_defaults.get());
    QObject *page = present(presenter);
    QVERIFY(page);
    auto *title = page->findChild<QQuickItem *>(QStringLiteral("whatsNewTitle"));
    auto *button = page->findChild<QQuickItem *>(QStringLiteral("whatsNewCompletion"));
    QVERIFY(title && button);
    QCOMPARE(title->property("color").value<QColor>(), text);
    QTRY_VERIFY(page->property("opened").toBool() && button->opacity() == 1.0);

    // The page's background beside the title, and the button's blue, as drawn.
    const QImage shot = window->grabWindow();
    // The grabbed image is in device pixels, so scene points are scaled: at ratio 2, scene point
    // (10, 5) reads pixel (20, 10).
    const qreal ratio = shot.devicePixelRatio();
    const auto pixel = [&](QQuickItem *item, QPointF at) {
        return shot.pixelColor((item->mapToScene(at) * ratio).toPoint());
    };
    // Up to 2 per channel is allowed between a drawn pixel and the expected colour.
    const auto near = [](const QColor &a, const QColor &b) {
        return qAbs(a.red() - b.red()) <= 2 && qAbs(a.green() - b.green()) <= 2 && qAbs(a.blue() - b.blue()) <= 2;
    };
    QVERIFY2(near(pixel(title, QPointF(4, 4)), background), qPrintable(pixel(title, QPointF(4, 4)).name()));
    // Sampled 20 points in from the button's left edge at half its height.
    const QColor blue = pixel(button, QPointF(20, button->height() / 2));
    QVERIFY2(near(blue, QColor(0x00, 0x62, 0xCC)), qPrintable(blue.name()));
}

QTEST_MAIN(WhatsNewTest)
#include "whatsnewtest.moc"
