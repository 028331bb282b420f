/*
 * Covers the store-review flow. Rating::requestStoreReview asks a StoreReview for a review only
 * when the Scenes report an active foreground with a window. StoreReview limits its prompt to
 * maxPromptsPerYear within any 365 days, and it stops prompting for the current application
 * version once the user rates it. Each test drives StoreReview through a clock lambda that it
 * advances by hand, with prompt times kept in UserDefaults so that a second StoreReview on the
 * same file sees them. Scenes::dismissKeyboard is checked on its own in a small QML window.
 */
#include "platform/quick/scenes.h"
#include "platform/quick/storereview.h"
#include "platform/userdefaults.h"
#include "screens/pack/rating.h"
#include "ui/screentestsupport.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(ScrivaPlugin)

using namespace screens;

namespace {
// The app's state as a test sets it.
class FakeScenes : public Scenes
{
public:
    // Each override returns a field the test sets, so the foreground and window conditions can be
    // varied one at a time.
    QList<QWindow *> windows() const override { return shown; }
    bool isForegroundActive() const override { return active; }
    QWindow *keyWindow() const override { return key; }
    QList<QWindow *> shown;
    bool active = false;
    QWindow *key = nullptr;
};
} // namespace

class RatingTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void noRequestUnlessForegroundActive_data();
    void noRequestUnlessForegroundActive();
    void everyCallMakesOneRequest();
    void promptShowsAtMostThreeTimesAYear();
    void ratingEndsPromptsForThisVersion();
    void dismissKeyboardEndsEditing();

private:
    // One directory for every test, with a separate ini name in each (a.ini to d.ini), so no test
    // sees another's prompt record.
    QTemporaryDir m_dir;
};

void RatingTest::noRequestUnlessForegroundActive_data()
{
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("withWindow");
    // Each row breaks one of the two conditions, and each must yield zero requests.
    QTest::newRow("in the background, with a window") << false << true;
    QTest::newRow("active, without any window") << true << false;
}

void RatingTest::noRequestUnlessForegroundActive()
{
    QFETCH(bool, active);
    QFETCH(bool, withWindow);
    UserDefaults defaults(m_dir.filePath(QStringLiteral("a.ini")));
    QWindow window;
    FakeScenes scenes;
    scenes.active = active;
    if (withWindow)
        scenes.shown = {&window};
    // The counting store records calls instead of prompting, so the result is read from requests.
    CountingStoreReview store(&defaults);
    Rating::requestStoreReview(scenes, store);
    QCOMPARE(store.requests, 0);
}

void RatingTest::everyCallMakesOneRequest()
{
    UserDefaults defaults(m_dir.filePath(QStringLiteral("b.ini")));
    // The real Scenes, read from the live window below; the key-window check confirms the request
    // goes to the active window.
    Scenes scenes;
    CountingStoreReview store(&defaults);
    QQuickWindow window;
    window.show();
    window.requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(scenes.keyWindow(), &window);
    QCOMPARE(scenes.windows(), QList<QWindow *>{&window});

    Rating::requestStoreReview(scenes, store);
    QCOMPARE(store.requests, 1);
    QCOMPARE(store.lastScene, &window);
    // Two installs in a row: two requests, nothing of ours suppresses the second.
    Rating::requestStoreReview(scenes, store);
    QCOMPARE(store.requests, 2);
    // No record of our own in the user defaults.
    QVERIFY(defaults.fileName().isEmpty() || !defaults.contains(StoreReview::recordKey));
}

void RatingTest::promptShowsAtMostThreeTimesAYear()
{
    UserDefaults defaults(m_dir.filePath(QStringLiteral("c.ini")));
    QDateTime now = QDateTime(QDate(2024, 1, 10), QTime(12, 0), Qt::UTC);
    StoreReview store(&defaults);
    store.setClock([&] { return now; });
    QQuickWindow window;

    // Without a window there is nowhere to show it.
    store.requestReview(nullptr);
    QVERIFY(!store.isPromptVisible());

    QSignalSpy changed(&store, &StoreReview::promptChanged);
    // Prompts at day 0, 100 and 200; each shows and is dismissed, giving two promptChanged signals
    // per pass.
    for (int shown = 0; shown < StoreReview::maxPromptsPerYear; ++shown) {
        store.requestReview(&window);
        QVERIFY(store.isPromptVisible());
        QCOMPARE(store.promptWindow(), &window);
        store.dismissPrompt();
        QVERIFY(!store.isPromptVisible());
        now = now.addDays(100);
    }
    QCOMPARE(changed.size(), 2 * StoreReview::maxPromptsPerYear);
    // Day 300: three prompts in the last 365 days, so this request shows nothing.
    store.requestReview(&window);
    QVERIFY(!store.isPromptVisible());

    // The record survives the process, in the user defaults.
    StoreReview later(&defaults);
    later.setClock([&] { return now; });
    // A new StoreReview on the same defaults reads back the three times, so the limit holds across
    // processes.
    QCOMPARE(later.recentPromptTimes().size(), 3);
    later.requestReview(&window);
    QVERIFY(!later.isPromptVisible());

    // Once the first prompt is more than 365 days old, one more may show.
    now = QDateTime(QDate(2025, 1, 10), QTime(12, 0, 1), Qt::UTC);
    later.requestReview(&window);
    QVERIFY(later.isPromptVisible());
    QCOMPARE(later.recentPromptTimes().size(), 3);
}

void RatingTest::ratingEndsPromptsForThisVersion()
{
    const QString resources = m_dir.filePath(QStringLiteral("resources"));
    QVERIFY(makeResourceFolder(resources, fixtureCatalogue(), fixtureFonts));
    // Rating is recorded against this version, and the test changes it later to 2.5.
    QCoreApplication::setApplicationVersion(QStringLiteral("2.4"));
    QDateTime now = QDateTime(QDate(2024, 1, 10), QTime(12, 0), Qt::UTC);
    StoreReview *store = nullptr;
    AppWindow app(resources, m_dir.filePath(QStringLiteral("d.ini")), QSize(390, 844), [&](AppServices &services) {
        // Handed in as services.storeReview so the QML prompt uses this instance instead of the
        // counting double, with the test's clock.
        services.storeReview = store = new StoreReview(&services.defaults, &services.scenes);
        store->setClock([&] { return now; });
    });
    QVERIFY(QTest::qWaitForWindowActive(app.window));

    // Declining leaves later prompts to the yearly limit.
    store->requestReview(app.window);
    QObject *prompt = nullptr;
    QTRY_VERIFY((prompt = app.contentView()->findChild<QObject *>(QStringLiteral("storeReviewPrompt"))));
    QQuickItem *button = nullptr;
    QTRY_VERIFY((button = findVisible(app.window, QStringLiteral("notNowButton"))));
    tap(button);
    QTRY_VERIFY(!prompt->property("visible").toBool());
    QVERIFY(!store->hasRatedThisVersion());

    // Rating through the prompt's stars and Submit ends the prompts of this version,
    // though the limit would allow a third.
    now = now.addDays(1);
    store->requestReview(app.window);
    QTRY_VERIFY((button = findVisible(app.window, QStringLiteral("star4"))));
    tap(button);
    QTRY_VERIFY((button = findVisible(app.window, QStringLiteral("submitButton"))));
    tap(button);
    QTRY_VERIFY(!prompt->property("visible").toBool());
    QVERIFY(!store->isPromptVisible());
    QVERIFY(store->hasRatedThisVersion());
    now = now.addDays(1);
    store->requestReview(app.window);
    QVERIFY(!store->isPromptVisible());
    StoreReview later(&app.services.defaults);
    later.setClock([&] { return now; });
    later.requestReview(app.window);
    QVERIFY(!later.isPromptVisible());
    // Only two times are recorded (day 0 and day 1), because the day-2 request was refused by the
    // rating, not by the limit.
    QCOMPARE(later.recentPromptTimes().size(), 2);

    // A new version may ask again, within the same yearly limit.
    QCoreApplication::setApplicationVersion(QStringLiteral("2.5"));
    // Under version 2.5 a third prompt shows; the next request is then stopped by the yearly limit
    // with three times recorded.
    later.requestReview(app.window);
    QVERIFY(later.isPromptVisible());
    later.dismissPrompt();
    later.requestReview(app.window);
    QVERIFY(!later.isPromptVisible());
    QCOMPARE(later.recentPromptTimes().size(), 3);
}

void RatingTest::dismissKeyboardEndsEditing()
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import QtQuick.Controls
        ApplicationWindow {
            visible: true
            width: 300; height: 200
            property alias field: field
            TextField { id: field; focus: true }
        })", QUrl());
    // The window is owned here and deleted when the test ends; a load error is reported through
    // errorString().
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto *field = root->property("field").value<QQuickItem *>();
    field->forceActiveFocus();
    QVERIFY(field->hasActiveFocus());

    Scenes scenes;
    // Focus is cleared on the text field, and the input method panel is hidden.
    scenes.dismissKeyboard();
    QVERIFY(!field->hasActiveFocus());
    QVERIFY(!QGuiApplication::inputMethod()->isVisible());
}

QTEST_MAIN(RatingTest)
#include "ratingtest.moc"
