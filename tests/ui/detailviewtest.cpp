/*
 * Tests the pack detail screen from two sides: its view model driven directly, and a real app
 * window driven by taps, typing and key presses. The tests cover the default text and size, the
 * size stepper's bounds, preferences shared across packs and restarts, install and remove with
 * their failures, the rating prompt, layout at several window sizes, Tab order and accessibility.
 * initTestCase builds two resource folders once in a temporary directory: one intact, and one with
 * a corrupt font and a missing font. Each test then makes its own AppWindow or AppServices over
 * one of those folders, with a new defaults file from defaultsFile(), so a stored preference
 * reaches another test only where a test reuses a file on purpose. openPack walks the catalogue
 * back to its card list, taps a card, and waits on the stack's depth and busy state before
 * returning the pushed screen.
 */
#include "install/fontinstaller.h"
#include "fonts/fontresolver.h"
#include "screens/pack/detailviewmodel.h"
#include "app/translations.h"
#include "ui/screentestsupport.h"

#include "core/fontfixtures.h"

#include <QAbstractItemModelTester>
#include <cmath>
#include <QAccessible>
#include <QFont>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>

// Links the statically built QML plugin named here into the test binary, so the QML that AppWindow
// loads can find its types without a plugin lookup at run time.
Q_IMPORT_QML_PLUGIN(ScrivaPlugin)

using namespace screens;

namespace {
// Window size used by most screen tests; its width is below the 720 the Tab-order test uses as its
// narrow threshold, so the pushed detail screen covers the card list.
const QSize phone(390, 844);
// Product id of the first catalogue pack, checked against the catalogue in removeFromEachState.
// The same string is the defaults key holding that pack's installed flag.
const QString ancientId = QStringLiteral("pack.test.ancient");
} // namespace

// QtTest test object: QTEST_MAIN runs every private slot in declaration order as one test
// function, and each slot ending in _data supplies the rows of the slot of the same name.
class DetailViewTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once before any test, so the resource folders it makes are shared by all tests and are
    // never changed afterwards.
    void initTestCase();
    void firstPresentationShowsDefaults();
    void rowsFollowTextAndSize();
    void stepperStopsAtBounds();
    void preferencesCarryOverToOtherPacksAndRestarts();
    void trailingItemFollowsStoredFlag();
    void installShowsInstalledAtOnceAndAsksForRating();
    void failedInstallShowsWhichFilesAndWhy();
    void unrememberedInstallSaysSo();
    // Each of the three rows names the pack's state before the screen opens and what the screen
    // must show for it.
    void removeFromEachState_data();
    void removeFromEachState();
    void failedRemovalShowsWhyAndTriesAgain();
    void ratingPromptShowsOverTheWindow();
    void rowOpensCharacterGrid();
    void captionsUnderTypedText();
    void otherCopyNoteOnItsRowOnly();
    void rowsKeepAReadableWidth_data();
    void rowsKeepAReadableWidth();
    void previewTextBreaksBetweenWords_data();
    void previewTextBreaksBetweenWords();
    void tabReachesPackControlsAfterOpening_data();
    void tabReachesPackControlsAfterOpening();
    void scrollBarTellsHowFar();
    void placeholdersReadWell_data();
    void placeholdersReadWell();

private:
    // Pushes the detail screen of the card at index and waits until it shows.
    QQuickItem *openPack(AppWindow &app, int index);
    // The stack is looked up again on each call instead of being kept in a member, because it only
    // exists once a first pack has been shown; before that the property converts to a null
    // pointer.
    QQuickItem *stackOf(AppWindow &app) const
    {
        return app.find(QStringLiteral("catalogueTab"))->property("detailStack").value<QQuickItem *>();
    }

    // Holds both resource folders and every defaults file; QTemporaryDir deletes the directory
    // when the test object is destroyed.
    QTemporaryDir m_dir;
    QString m_resources;
    QString m_brokenResources; // the Ancient pack with one file corrupt and one missing
    // Counts calls to defaultsFile so that each call gets its own file name.
    int m_defaultsCount = 0;
    // Pre-increments the counter, so the first call returns defaults1.ini, the second
    // defaults2.ini, and so on; none of these files exists until something is written to it.
    QString defaultsFile() { return m_dir.filePath(QStringLiteral("defaults%1.ini").arg(++m_defaultsCount)); }
};

void DetailViewTest::initTestCase()
{
    // English translations are installed first, so the qtTrId lookups and the literal English
    // strings compared below match what the screens show.
    installTranslations(*QCoreApplication::instance(), QLocale(QLocale::English));
    QVERIFY(m_dir.isValid());
    m_resources = m_dir.filePath(QStringLiteral("resources"));
    // Copies the fixture catalogue and its fonts into a fresh folder; the tests that install read
    // their font files from here.
    QVERIFY(makeResourceFolder(m_resources, fixtureCatalogue(), fixtureFonts));
    m_brokenResources = m_dir.filePath(QStringLiteral("broken"));
    // A second full copy, which the next steps damage, so that the intact folder above stays
    // usable by every other test.
    QVERIFY(makeResourceFolder(m_brokenResources, fixtureCatalogue(), fixtureFonts));
    QFile corrupt(m_brokenResources + QStringLiteral("/fonts/NotoSansRunic-Regular.ttf"));
    QVERIFY(corrupt.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The byte count is passed explicitly because the literal holds NUL bytes, and the
    // one-argument QByteArray constructor would stop at the first of them; the 21 bytes are what
    // the installer must reject as not a usable font.
    QVERIFY(corrupt.write(QByteArray("\0\1\0\0not a font at all", 21)) == 21);
    corrupt.close();
    // With this file gone, the broken pack fails for two different reasons, and
    // failedInstallShowsWhichFilesAndWhy expects one line for each.
    QVERIFY(QFile::remove(m_brokenResources + QStringLiteral("/fonts/NotoSansPhoenician-Regular.ttf")));
}

// Returns null when the index is past the shown cards or when any wait times out, so every caller
// checks the result with QVERIFY before using it.
QQuickItem *DetailViewTest::openPack(AppWindow &app, int index)
{
    QQuickItem *stack = stackOf(app); // made with the first pack shown
    // The cards are collected before any popping, so the index counts the cards present in the
    // catalogue's list when the call starts.
    const QList<QQuickItem *> cards = findItems(app.window->contentItem(), QStringLiteral("packCard"));
    if (index >= cards.size())
        return nullptr;
    // Back to the list first: narrow, the pushed screens cover it.
    while (stack && stack->property("depth").toInt() > 1) {
        // The depth is captured before the tap, so the wait below can tell that this particular
        // pop happened rather than matching a depth that was already lower.
        const int depth = stack->property("depth").toInt();
        tap(findItems(stack->property("currentItem").value<QQuickItem *>(), QStringLiteral("backButton")).value(0));
        // Waiting for busy to clear as well lets the pop transition finish, so the next back
        // button or card tap does not land during an animation.
        if (!QTest::qWaitFor([&] { return stack->property("depth").toInt() < depth && !stack->property("busy").toBool(); }))
            return nullptr;
    }
    tap(cards[index]);
    // The stack is read again here because it may be null until this first tap creates it; the
    // lambda assigns it so that the next wait has it.
    if (!QTest::qWaitFor([&] { return (stack = stackOf(app)) != nullptr; }))
        return nullptr;
    // Depth 2 means the list plus the pushed detail screen; busy must clear so that the returned
    // currentItem is the finished page and not one mid-transition.
    if (!QTest::qWaitFor([&] { return stack->property("depth").toInt() == 2 && !stack->property("busy").toBool(); }))
        return nullptr;
    return stack->property("currentItem").value<QQuickItem *>();
}

void DetailViewTest::firstPresentationShowsDefaults()
{
    // A fresh defaults file, so everything read below comes from the built-in defaults.
    AppWindow app(m_resources, defaultsFile(), phone);
    QVERIFY(QTest::qWaitForWindowExposed(app.window));
    QQuickItem *detail = openPack(app, 0);
    QVERIFY(detail);
    auto *stepper = findItems(detail, QStringLiteral("fontSizeStepper")).value(0);
    auto *field = findItems(detail, QStringLiteral("previewTextField")).value(0);
    // The default font size is 40, and the stepper is expected to be exactly 100 wide.
    QCOMPARE(stepper->property("value").toInt(), 40);
    QCOMPARE(stepper->width(), 100.0);
    QCOMPARE(field->property("text").toString(), QString());
    // With no stored text the field stays empty and shows the translated placeholder.
    QCOMPARE(field->property("placeholderText").toString(), qtTrId("placeholder.text"));
    // Defaults stand in; nothing is written until the user changes something.
    QVERIFY(!app.services.defaults.contains(DetailViewModel::fontSizeKey));
    QVERIFY(!app.services.defaults.contains(DetailViewModel::fontTextExampleKey));
}

void DetailViewTest::rowsFollowTextAndSize()
{
    // Services without a window: the view model is tested on its own, exactly as QML would
    // configure it.
    AppServices services(m_resources, defaultsFile());
    FontsPack pack = services.catalogue.packs().value(0);
    DetailViewModel viewModel;
    viewModel.setInstaller(&services.fontInstaller);
    viewModel.setPreferences(&services.defaults);
    viewModel.setFontResolver(&services.fontResolver);
    // Installer, preferences, resolver and pack are all set before componentComplete, which is the
    // order the QML engine follows for a declared component.
    viewModel.setPack(QVariant::fromValue(pack));
    viewModel.componentComplete();
    PreviewListModel *rows = viewModel.rows();
    // The tester checks the rows model's consistency on every change made below and reports
    // violations as QtTest failures.
    QAbstractItemModelTester tester(rows, QAbstractItemModelTester::FailureReportingMode::QtTest);

    // The Ancient pack's five fonts in the order the rows are expected to list them.
    const QStringList names{"NotoSansGothic-Regular", "NotoSansRunic-Regular", "NotoSansOldItalic-Regular",
                            "NotoSansUgaritic-Regular", "NotoSansPhoenician-Regular"};
    QCOMPARE(rows->rowCount(), names.size());
    const auto at = [&](int row, int role) { return rows->data(rows->index(row), role); };
    // An empty text shows each font's own name; these fonts have no Latin
    // letters, so the interface font draws it.
    for (int row = 0; row < names.size(); ++row) {
        QCOMPARE(at(row, PreviewListModel::TextRole).toString(), names[row]);
        QCOMPARE(at(row, PreviewListModel::FontRole).value<QFont>().pixelSize(), 40);
        // The row's font family equals a default-constructed QFont's family, that is the interface
        // font rather than the named font.
        QCOMPARE(at(row, PreviewListModel::FontRole).value<QFont>().family(), QFont().family());
    }

    QSignalSpy changed(rows, &QAbstractItemModel::dataChanged);
    viewModel.setFontTextExample(QStringLiteral("Hwæt"));
    viewModel.setFontSize(57);
    // Exactly one dataChanged per setter: the text change and the size change each refresh the
    // rows once, giving 2.
    QCOMPARE(changed.size(), 2);
    for (int row = 0; row < names.size(); ++row) {
        QCOMPARE(at(row, PreviewListModel::TextRole).toString(), QStringLiteral("Hwæt"));
        QCOMPARE(at(row, PreviewListModel::FontRole).value<QFont>().pixelSize(), 57);
    }
    // The user's text is drawn in the row's font.
    QCOMPARE(at(0, PreviewListModel::FontRole).value<QFont>(), services.fontResolver.font(names[0], 57));
    QCOMPARE(viewModel.title(), QStringLiteral("Ancient"));
    // The pack's own background and text colours are exposed unchanged by the view model.
    QCOMPARE(viewModel.backgroundColor(), QColor(0xEF, 0xEB, 0xE9));
    QCOMPARE(viewModel.textColor(), QColor(0x5D, 0x40, 0x37));
}

void DetailViewTest::stepperStopsAtBounds()
{
    AppWindow app(m_resources, defaultsFile(), phone);
    QVERIFY(QTest::qWaitForWindowExposed(app.window));
    QQuickItem *detail = openPack(app, 0);
    QVERIFY(detail);
    auto *stepper = findItems(detail, QStringLiteral("fontSizeStepper")).value(0);
    // The stepper's up and down properties are grouped objects; their indicator items are what a
    // finger actually taps.
    auto *up = stepper->property("up").value<QObject *>()->property("indicator").value<QQuickItem *>();
    auto *down = stepper->property("down").value<QObject *>()->property("indicator").value<QQuickItem *>();

    tap(up);
    // One tap up moves the default 40 to 41, and the new value is written to the defaults store at
    // once.
    QCOMPARE(app.services.defaults.doubleForKey(DetailViewModel::fontSizeKey), 41.0);
    tap(down);
    tap(down);
    // Two taps down from 41 give 39, again stored immediately.
    QCOMPARE(app.services.defaults.doubleForKey(DetailViewModel::fontSizeKey), 39.0);

    // Writing the store directly must reach the stepper; QTRY waits because the change reaches QML
    // through a notification rather than synchronously.
    app.services.defaults.setDouble(1, DetailViewModel::fontSizeKey);
    QTRY_COMPARE(stepper->property("value").toInt(), 1);
    tap(down);
    tap(down);
    // From 1, two taps down give 0 and then stay at 0, so 0 is the lower bound and is stored as
    // 0.0.
    QCOMPARE(stepper->property("value").toInt(), 0);
    QCOMPARE(app.services.defaults.doubleForKey(DetailViewModel::fontSizeKey), 0.0);

    app.services.defaults.setDouble(99, DetailViewModel::fontSizeKey);
    QTRY_COMPARE(stepper->property("value").toInt(), 99);
    tap(up);
    tap(up);
    // From 99, two taps up give 100 and then stay at 100, the upper bound.
    QCOMPARE(stepper->property("value").toInt(), 100);
    QCOMPARE(app.services.defaults.doubleForKey(DetailViewModel::fontSizeKey), 100.0);
}

void DetailViewTest::preferencesCarryOverToOtherPacksAndRestarts()
{
    // One file for both windows, so the second window must read what the first one wrote.
    const QString file = defaultsFile();
    {
        AppWindow app(m_resources, file, phone);
        QVERIFY(QTest::qWaitForWindowExposed(app.window));
        QQuickItem *detail = openPack(app, 0);
        QVERIFY(detail);
        auto *field = findItems(detail, QStringLiteral("previewTextField")).value(0);
        tap(field);
        // Typing only reaches the field once it really holds focus, which the tap gives it
        // asynchronously.
        QTRY_VERIFY(field->hasActiveFocus());
        typeText(app.window, QStringLiteral("Odin"));
        // One tap up: the default 40 becomes 41.
        tap(findItems(detail, QStringLiteral("fontSizeStepper")).value(0)->property("up").value<QObject *>()
                ->property("indicator").value<QQuickItem *>());
        QCOMPARE(app.services.defaults.stringForKey(DetailViewModel::fontTextExampleKey), QStringLiteral("Odin"));
        QCOMPARE(app.services.defaults.doubleForKey(DetailViewModel::fontSizeKey), 41.0);

        // Another pack shows the same text and size.
        QQuickItem *other = openPack(app, 2);
        QVERIFY(other);
        // A different item shows that a new detail screen was pushed for pack 2 instead of the
        // first one being reused.
        QVERIFY(other != detail);
        QCOMPARE(findItems(other, QStringLiteral("previewTextField")).value(0)->property("text").toString(),
                 QStringLiteral("Odin"));
        QCOMPARE(findItems(other, QStringLiteral("fontSizeStepper")).value(0)->property("value").toInt(), 41);
    }
    // And so does a new window on the same store.
    AppWindow app(m_resources, file, phone);
    QVERIFY(QTest::qWaitForWindowExposed(app.window));
    QQuickItem *detail = openPack(app, 2);
    QVERIFY(detail);
    QCOMPARE(findItems(detail, QStringLiteral("previewTextField")).value(0)->property("text").toString(),
             QStringLiteral("Odin"));
    QCOMPARE(findItems(detail, QStringLiteral("fontSizeStepper")).value(0)->property("value").toInt(), 41);
    // The first row of the preview list must draw the stored text, not only the field show it.
    auto *row = findItems(detail, QStringLiteral("previewRow")).value(0);
    QVERIFY(row);
    QCOMPARE(findItems(row, QStringLiteral("previewText")).value(0)->property("text").toString(), QStringLiteral("Odin"));
}

void DetailViewTest::trailingItemFollowsStoredFlag()
{
    AppServices services(m_resources, defaultsFile());
    UserDefaults &defaults = services.defaults;
    DetailViewModel viewModel;
    viewModel.setInstaller(&services.fontInstaller);
    viewModel.setPreferences(&defaults);
    // The store and scenes are set here because install asks for a rating; the second view model
    // below leaves them unset.
    viewModel.setStoreReview(&services.store);
    viewModel.setScenes(&services.scenes);
    viewModel.setPack(QVariant::fromValue(services.catalogue.packs().value(0)));
    viewModel.componentComplete();
    using Item = DetailViewModel::TrailingItem;

    // No trailing item before the first appearance.
    QCOMPARE(viewModel.trailingItem(), Item::None);
    viewModel.appear();
    QCOMPARE(viewModel.trailingItem(), Item::InstallButton);

    // Installed at once; while the install is under way every appearance, and
    // every other screen of the pack, shows it installed and cannot start another.
    QSignalSpy finished(&services.fontInstaller, &FontInstaller::installFinished);
    // Install switches to the label at once, before any file is copied: the status is Installing
    // and the flag is still unset.
    viewModel.install();
    QCOMPARE(viewModel.trailingItem(), Item::InstalledLabel);
    QCOMPARE(viewModel.installStatus(), DetailViewModel::InstallStatus::Installing);
    QVERIFY(!defaults.boolForKey(ancientId));
    // A new appearance during the install keeps the label instead of going back to the stored
    // flag, which is still false.
    viewModel.appear();
    QCOMPARE(viewModel.trailingItem(), Item::InstalledLabel);
    // A second install call while the first runs must not start another one, as the count of
    // installFinished below shows.
    viewModel.install();
    // A second view model on the same pack and installer sees the running install and shows the
    // label as well.
    DetailViewModel other;
    other.setInstaller(&services.fontInstaller);
    other.setPreferences(&defaults);
    other.setPack(QVariant::fromValue(services.catalogue.packs().value(0)));
    other.componentComplete();
    other.appear();
    QCOMPARE(other.trailingItem(), Item::InstalledLabel);
    other.install();
    // Only one installFinished arrives, within 20 seconds, even though install was called three
    // times.
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
    QCOMPARE(viewModel.installStatus(), DetailViewModel::InstallStatus::Installed);
    QCOMPARE(other.installStatus(), DetailViewModel::InstallStatus::Installed);
    QVERIFY(viewModel.failureText().isEmpty());
    QVERIFY(defaults.boolForKey(ancientId));
    // A 200 ms pause gives any extra install the time to report, and the count stays at 1.
    QTest::qWait(200);
    QCOMPARE(finished.size(), 1);

    // Once it is out, the flag rules again.
    defaults.setBool(false, ancientId);
    // With false stored, a new appearance shows the Install button again.
    viewModel.appear();
    QCOMPARE(viewModel.trailingItem(), Item::InstallButton);

    defaults.setBool(true, ancientId);
    viewModel.appear();
    QCOMPARE(viewModel.trailingItem(), Item::InstalledLabel);
}

void DetailViewTest::installShowsInstalledAtOnceAndAsksForRating()
{
    AppWindow app(m_resources, defaultsFile(), phone);
    QVERIFY(QTest::qWaitForWindowExposed(app.window));
    // The window must be active as well as exposed before the rating request is checked, since the
    // request names the window as its scene.
    QVERIFY(QTest::qWaitForWindowActive(app.window));
    QQuickItem *detail = openPack(app, 2);
    QVERIFY(detail);
    auto *install = findItems(detail, QStringLiteral("installButton")).value(0);
    auto *installed = findItems(detail, QStringLiteral("installedLabel")).value(0);
    QVERIFY(isShown(install));
    QVERIFY(!isShown(installed));

    QSignalSpy finished(&app.services.fontInstaller, &FontInstaller::installFinished);
    tap(install);
    // Both checks run straight after the tap without waiting: the swap from button to label is
    // synchronous.
    QVERIFY(!isShown(install));
    QVERIFY(isShown(installed));
    // The store stub counts requests and records the scene it was given, which here must be this
    // window.
    QCOMPARE(app.services.store.requests, 1);
    QCOMPARE(app.services.store.lastScene, app.window);

    // After the installer's final action, every appearance reads the stored flag.
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
    QVERIFY(app.services.defaults.boolForKey(QStringLiteral("pack.test.gothic")));
    // Opening a row pushes the character grid (depth 3); going back reappears the detail screen,
    // which then reads the stored flag.
    tap(findItems(detail, QStringLiteral("previewRow")).value(0));
    QQuickItem *stack = stackOf(app);
    QTRY_COMPARE(stack->property("depth").toInt(), 3);
    QTRY_VERIFY(!stack->property("busy").toBool());
    tap(findItems(stack->property("currentItem").value<QQuickItem *>(), QStringLiteral("backButton")).value(0));
    QTRY_COMPARE(stack->property("depth").toInt(), 2);
    QTRY_VERIFY(isShown(installed));
    QVERIFY(!isShown(install));
    // Still one request: reappearing after a successful install does not ask for a rating again.
    QCOMPARE(app.services.store.requests, 1);
}

void DetailViewTest::failedInstallShowsWhichFilesAndWhy()
{
    // The broken folder, so the install of the Ancient pack has a corrupt file and a missing file.
    AppWindow app(m_brokenResources, defaultsFile(), phone);
    QVERIFY(QTest::qWaitForWindowExposed(app.window));
    QQuickItem *detail = openPack(app, 0);
    QVERIFY(detail);
    auto *install = findItems(detail, QStringLiteral("installButton")).value(0);
    auto *installed = findItems(detail, QStringLiteral("installedLabel")).value(0);
    auto *failure = findItems(detail, QStringLiteral("installFailure")).value(0);
    QVERIFY(failure);
    QVERIFY(!isShown(failure));

    QSignalSpy finished(&app.services.fontInstaller, &FontInstaller::installFinished);
    tap(install);
    // The label shows at once, exactly as for an install that will succeed.
    QVERIFY(isShown(installed));
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);

    // The truth replaces the label: which files failed and why, and a way to retry.
    QTRY_VERIFY(isShown(failure));
    // After the outcome the label gives way to the failure banner, and the Install button is back
    // so the user can try again.
    QVERIFY(!isShown(installed));
    QVERIFY(isShown(install));
    QVERIFY(!app.services.defaults.boolForKey(ancientId));
    const QString title = findItems(failure, QStringLiteral("installFailureTitle")).value(0)->property("text").toString();
    const QString text = findItems(failure, QStringLiteral("installFailureText")).value(0)->property("text").toString();
    QCOMPARE(title, qtTrId("install.status.notInstalled"));
    QStringList lines = text.split(u'\n');
    // Sorting makes the comparison independent of the order in which the installer reports the
    // files: the Phoenician line sorts before the Runic one.
    lines.sort();
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], QStringLiteral("NotoSansPhoenician-Regular.ttf: no font file at this location"));
    // Only the start is fixed; the reason that follows may carry further detail, which the failure
    // message prints.
    QVERIFY2(lines[1].startsWith(QStringLiteral("NotoSansRunic-Regular.ttf: not a usable font")), qPrintable(lines[1]));
    // Screen readers hear the same.
    QObject *accessible = nullptr;
    // The attached Accessible properties live in a child QObject of that class, not on the item
    // itself, so the children are searched by class name.
    for (QObject *child : failure->children())
        if (qstrcmp(child->metaObject()->className(), "QQuickAccessibleAttached") == 0)
            accessible = child;
    QVERIFY(accessible);
    QCOMPARE(accessible->property("name").toString(), title);
    QCOMPARE(accessible->property("description").toString(), text);

    // Try again starts a new install and shows the label again until its outcome.
    auto *tryAgain = findItems(failure, QStringLiteral("tryAgainButton")).value(0);
    QTest::qWait(50); // the banner and the state line below it laid out, so the tap lands
    tap(tryAgain);
    QVERIFY(isShown(installed));
    QVERIFY(!isShown(failure));
    // The second installFinished belongs to the retry; the files are still broken, so the banner
    // comes back.
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, 20000);
    QTRY_VERIFY(isShown(failure));
}

void DetailViewTest::unrememberedInstallSaysSo()
{
    // Settings that cannot be written: the files go in place, the flag does not.
    QFile blocker(m_dir.filePath(QStringLiteral("not-a-folder")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    AppServices services(m_resources, m_dir.filePath(QStringLiteral("not-a-folder/defaults.ini")));
    DetailViewModel viewModel;
    viewModel.setInstaller(&services.fontInstaller);
    viewModel.setPreferences(&services.defaults);
    // Pack 2 from the intact resources, so the font files themselves install without error.
    viewModel.setPack(QVariant::fromValue(services.catalogue.packs().value(2)));
    viewModel.componentComplete();
    viewModel.appear();
    QSignalSpy finished(&services.fontInstaller, &FontInstaller::installFinished);
    viewModel.install();
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
    // The files are in place but the flag could not be stored, which gives NotRemembered instead
    // of Installed.
    QCOMPARE(viewModel.installStatus(), DetailViewModel::InstallStatus::NotRemembered);
    QCOMPARE(viewModel.statusText(), qtTrId("install.status.notRemembered"));
    // The failure text names the path that could not be written.
    QVERIFY2(viewModel.failureText().contains(QStringLiteral("not-a-folder")), qPrintable(viewModel.failureText()));
    // The label stays, because the fonts are installed even though the app could not remember it.
    QCOMPARE(viewModel.trailingItem(), DetailViewModel::TrailingItem::InstalledLabel);
}

void DetailViewTest::removeFromEachState_data()
{
    // before selects the setup: installed, partly (one file removed after installing) or nothing.
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("installShown");
    QTest::addColumn<QString>("stateText");
    // All five files present: no Install button, and a state line saying so.
    QTest::newRow("installed") << QStringLiteral("installed") << false
                               << QStringLiteral("All 5 fonts are installed on this device.");
    // One of five files removed: Install is offered again alongside the state line.
    QTest::newRow("partly installed") << QStringLiteral("partly") << true
                                      << QStringLiteral("Partly installed: 4 of 5 fonts in place. Install puts back the missing ones.");
    // An empty state text means no state bar and no Remove, so the test ends after checking the
    // visible items.
    QTest::newRow("not installed") << QStringLiteral("nothing") << true << QString();
}

// The pack's state on screen, Remove asking first (Cancel keeps everything), and
// after Remove: the Install button again, the flag cleared, and a new fc-list
// process listing none of the pack's files.
void DetailViewTest::removeFromEachState()
{
    QFETCH(QString, before);
    QFETCH(bool, installShown);
    QFETCH(QString, stateText);
    // Clears the real default fonts folder, so files left by an earlier test cannot change the
    // pack's state here.
    QDir(FontManager::defaultFolder()).removeRecursively();
    AppWindow app(m_resources, defaultsFile(), phone);
    QVERIFY(QTest::qWaitForWindowExposed(app.window));
    const FontsPack pack = app.services.catalogue.packs().value(0);
    QCOMPARE(pack.productId, ancientId);
    const QString subfolder = app.services.fontManager.groupFolder(ancientId);
    if (before != u"nothing") {
        QSignalSpy installed(&app.services.fontInstaller, &FontInstaller::installFinished);
        // Installed through the installer directly, not through the screen, so no rating request
        // or screen state is involved.
        app.services.fontInstaller.installPack(pack);
        QVERIFY(installed.wait(20000));
    }
    if (before == u"partly")
        QVERIFY(QFile::remove(subfolder + QStringLiteral("/NotoSansRunic-Regular.ttf")));

    QQuickItem *detail = openPack(app, 0);
    QVERIFY(detail);
    auto *install = findItems(detail, QStringLiteral("installButton")).value(0);
    auto *installed = findItems(detail, QStringLiteral("installedLabel")).value(0);
    auto *stateBar = findItems(detail, QStringLiteral("packStateBar")).value(0);
    auto *remove = findItems(detail, QStringLiteral("removeButton")).value(0);
    QCOMPARE(isShown(install), installShown);
    QCOMPARE(isShown(installed), !installShown);
    QCOMPARE(isShown(stateBar), !stateText.isEmpty());
    if (stateText.isEmpty())
        return; // nothing to remove, and no Remove offered
    QCOMPARE(findItems(detail, QStringLiteral("packStateText")).value(0)->property("text").toString(), stateText);

    auto *dialog = detail->findChild<QObject *>(QStringLiteral("removeConfirmation"));
    QVERIFY(dialog);
    QSignalSpy finished(&app.services.fontInstaller, &FontInstaller::removeFinished);
    tap(remove);
    // opened becomes true only after the dialog's opening transition, so the tap on its buttons
    // lands.
    QTRY_VERIFY(dialog->property("opened").toBool());
    QCOMPARE(dialog->property("title").toString(), QStringLiteral("Remove “Ancient”?"));
    QCOMPARE(findVisible(app.window, QStringLiteral("removeConfirmationText"))->property("text").toString(),
             QStringLiteral("Its 5 fonts will be removed from this device, and apps will no longer find them."));
    tap(findVisible(app.window, QStringLiteral("cancelRemoveButton")));
    QTRY_VERIFY(!dialog->property("visible").toBool());
    // A 100 ms pause gives a wrongly started removal the time to report; none may arrive and the
    // files must still be there.
    QTest::qWait(100);
    QCOMPARE(finished.size(), 0);
    QVERIFY(!fixtures::filesIn(subfolder).isEmpty());

    tap(remove);
    QTRY_VERIFY(dialog->property("opened").toBool());
    tap(findVisible(app.window, QStringLiteral("confirmRemoveButton")));
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
    // The first argument of the first removeFinished is the outcome, which must report Removed.
    QCOMPARE(finished.first().at(0).value<RemoveOutcome>().status, RemoveOutcome::Status::Removed);
    QTRY_VERIFY(isShown(install));
    QVERIFY(!isShown(installed));
    QVERIFY(!isShown(stateBar));
    QVERIFY(!app.services.defaults.boolForKey(ancientId));
    // fcListedUnder runs a new fc-list, so this checks fontconfig's view after removal, not a
    // cached list; no file may remain under the manager's folder.
    QCOMPARE(fixtures::fcListedUnder(app.services.fontManager.folder()), QStringList());
    // The pack's own subfolder is deleted as well, not only emptied.
    QVERIFY(!QFileInfo::exists(subfolder));
    // The install button tells screen readers what just happened.
    auto *viewModel = detail->property("viewModel").value<DetailViewModel *>();
    QVERIFY(viewModel);
    QCOMPARE(viewModel->installStatus(), DetailViewModel::InstallStatus::Removed);
    QCOMPARE(viewModel->statusText(), qtTrId("remove.status.removed"));
}

// A file that cannot go: the banner names it with the reason, the pack shows partly
// installed, and Try again removes once the way is clear.
void DetailViewTest::failedRemovalShowsWhyAndTriesAgain()
{
    QDir(FontManager::defaultFolder()).removeRecursively();
    AppWindow app(m_resources, defaultsFile(), phone);
    QVERIFY(QTest::qWaitForWindowExposed(app.window));
    const FontsPack pack = app.services.catalogue.packs().value(0);
    QSignalSpy installed(&app.services.fontInstaller, &FontInstaller::installFinished);
    app.services.fontInstaller.installPack(pack);
    QVERIFY(installed.wait(20000));
    // Path of the Runic file inside the pack's folder after a full install.
    const QString blocked = app.services.fontManager.groupFolder(ancientId) + QStringLiteral("/NotoSansRunic-Regular.ttf");
    QVERIFY(QFile::remove(blocked));
    // The file is replaced by a non-empty directory of the same name, which the removal of that
    // font file cannot get past.
    QVERIFY(QDir().mkpath(blocked + QStringLiteral("/in-the-way")));

    QQuickItem *detail = openPack(app, 0);
    QVERIFY(detail);
    auto *viewModel = detail->property("viewModel").value<DetailViewModel *>();
    // With one of the files no longer a font file, the pack reads as partly installed.
    QCOMPARE(viewModel->packState(), FontInstaller::PackState::PartlyInstalled);
    QSignalSpy finished(&app.services.fontInstaller, &FontInstaller::removeFinished);
    // Calls remove on the view model directly, skipping the confirmation dialog tested above.
    viewModel->remove();
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
    auto *failure = findItems(detail, QStringLiteral("installFailure")).value(0);
    QTRY_VERIFY(isShown(failure));
    QCOMPARE(findItems(failure, QStringLiteral("installFailureTitle")).value(0)->property("text").toString(),
             qtTrId("remove.status.notRemoved"));
    const QString text = findItems(failure, QStringLiteral("installFailureText")).value(0)->property("text").toString();
    // Only the prefix is fixed; the text after the colon is the reason the file could not be
    // removed, which varies.
    QVERIFY2(text.startsWith(QStringLiteral("NotoSansRunic-Regular.ttf: cannot remove the font: ")), qPrintable(text));
    QVERIFY(isShown(findItems(detail, QStringLiteral("installButton")).value(0)));
    QVERIFY(!app.services.defaults.boolForKey(ancientId));

    // Clears the obstacle, so that the retry can succeed.
    QVERIFY(QDir(blocked).removeRecursively());
    QTest::qWait(50); // laid out, so that the tap lands
    tap(findItems(failure, QStringLiteral("tryAgainButton")).value(0));
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, 20000);
    QCOMPARE(finished.last().at(0).value<RemoveOutcome>().status, RemoveOutcome::Status::Removed);
    QTRY_VERIFY(!isShown(failure));
    QCOMPARE(viewModel->packState(), FontInstaller::PackState::NotInstalled);
    QCOMPARE(installed.size(), 1); // Try again repeated the removal, not an install
}

void DetailViewTest::ratingPromptShowsOverTheWindow()
{
    // The real store this time: its prompt appears over the window that asked.
    StoreReview *store = nullptr;
    // The hook runs with the services before the window is built and replaces the store with a
    // real StoreReview over the same defaults and scenes.
    AppWindow app(m_resources, defaultsFile(), phone, [&store](AppServices &services) {
        services.storeReview = store = new StoreReview(&services.defaults, &services.scenes);
    });
    QVERIFY(QTest::qWaitForWindowActive(app.window));
    QQuickItem *detail = openPack(app, 2);
    QVERIFY(detail);
    // Built when the store first asks.
    QVERIFY(!app.contentView()->findChild<QObject *>(QStringLiteral("storeReviewPrompt")));

    tap(findItems(detail, QStringLiteral("installButton")).value(0));
    QObject *prompt = nullptr;
    // The prompt is created lazily on the first request, so the test waits for it to appear in the
    // content view.
    QTRY_VERIFY((prompt = app.contentView()->findChild<QObject *>(QStringLiteral("storeReviewPrompt"))));
    QTRY_VERIFY(prompt->property("opened").toBool());
    QVERIFY(app.services.storeReview->isPromptVisible());
    QQuickItem *notNow = nullptr;
    QTRY_VERIFY((notNow = findVisible(app.window, QStringLiteral("notNowButton"))));
    tap(notNow);
    QTRY_VERIFY(!prompt->property("visible").toBool());
    QVERIFY(!app.services.storeReview->isPromptVisible());
    // Dismissing with Not now still records one prompt time.
    QCOMPARE(app.services.storeReview->recentPromptTimes().size(), 1);
}

void DetailViewTest::rowOpensCharacterGrid()
{
    AppWindow app(m_resources, defaultsFile(), phone);
    QVERIFY(QTest::qWaitForWindowExposed(app.window));
    QQuickItem *detail = openPack(app, 0);
    QVERIFY(detail);
    QTRY_COMPARE(findItems(detail, QStringLiteral("previewRow")).size(), 5);
    // Row 1 is the Runic font, so the pushed grid must be for that font.
    tap(findItems(detail, QStringLiteral("previewRow")).value(1));
    QQuickItem *stack = stackOf(app);
    QTRY_COMPARE(stack->property("depth").toInt(), 3);
    auto *grid = stack->property("currentItem").value<QQuickItem *>();
    QCOMPARE(grid->objectName(), QStringLiteral("charsListView"));
    QCOMPARE(grid->property("fontName").toString(), QStringLiteral("NotoSansRunic-Regular"));
    // The grid's columns are bounded to between 100 and 150 wide.
    QCOMPARE(grid->property("minimumColumnWidth").toReal(), 100.0);
    QCOMPARE(grid->property("maximumColumnWidth").toReal(), 150.0);
}


void DetailViewTest::captionsUnderTypedText()
{
    AppWindow app(m_resources, defaultsFile(), phone);
    QVERIFY(QTest::qWaitForWindowExposed(app.window));
    QQuickItem *detail = openPack(app, 0);
    QVERIFY(detail);
    QTRY_COMPARE(findItems(detail, QStringLiteral("previewRow")).size(), 5);
    // One entry per caption item, empty for hidden ones, so each position in the list matches a
    // row and a hidden caption reads as an empty string.
    const auto captions = [&] {
        QStringList shown;
        for (QQuickItem *caption : findItems(detail, QStringLiteral("previewCaption")))
            shown.append(isShown(caption) ? caption->property("text").toString() : QString());
        return shown;
    };
    // Each row shows its own name: no caption. These fonts have no Latin
    // letters, so the names are drawn in the interface font, not left to
    // whichever fallback has them.
    QCOMPARE(captions(), QStringList(5));
    const QString interfaceFamily = app.window->property("font").value<QFont>().family();
    for (QQuickItem *name : findItems(detail, QStringLiteral("previewText")))
        QCOMPARE(name->property("font").value<QFont>().family(), interfaceFamily);

    auto *field = findItems(detail, QStringLiteral("previewTextField")).value(0);
    tap(field);
    QTRY_VERIFY(field->hasActiveFocus());
    typeText(app.window, QStringLiteral("Odin"));
    QTRY_COMPARE(captions(), QStringList({"NotoSansGothic-Regular", "NotoSansRunic-Regular", "NotoSansOldItalic-Regular",
                                          "NotoSansUgaritic-Regular", "NotoSansPhoenician-Regular"}));
    // Under the text, in the interface font rather than the row's.
    QQuickItem *row = findItems(detail, QStringLiteral("previewRow")).value(1);
    QQuickItem *text = findItems(row, QStringLiteral("previewText")).value(0);
    QQuickItem *caption = findItems(row, QStringLiteral("previewCaption")).value(0);
    QCOMPARE(text->property("text").toString(), QStringLiteral("Odin"));
    // The caption's top edge lies at or below the bottom of the text, both measured in the row's
    // coordinates.
    QTRY_VERIFY(caption->mapToItem(row, QPointF()).y() >= text->mapToItem(row, QPointF()).y() + text->height());
    QCOMPARE(caption->property("font").value<QFont>().family(), app.window->property("font").value<QFont>().family());
    // The typed text uses the row's font, which must differ from the interface font of the
    // caption.
    QVERIFY(text->property("font").value<QFont>().family() != caption->property("font").value<QFont>().family());

    // Emptied, the rows show their names again, once.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(app.window, Qt::Key_Backspace);
    QTRY_COMPARE(captions(), QStringList(5));
}

void DetailViewTest::otherCopyNoteOnItsRowOnly()
{
    // The system has its own copy of the Runic font, of the same version: listed
    // before the user's folders, it is the copy applications get.
    const QString system = QFileInfo(qEnvironmentVariable("FONTCONFIG_FILE")).path() + QStringLiteral("/system-fonts");
    const QString copy = system + QStringLiteral("/NotoSansRunic-Regular.ttf");
    QVERIFY(QFile::copy(QStringLiteral(SCRIVA_RESOURCES_DIR "/fonts/NotoSansRunic-Regular.ttf"), copy));
    // The guard deletes the copy on any exit, including a failed check returning early, so the
    // copy cannot affect later tests.
    const auto cleanUp = qScopeGuard([&] { QFile::remove(copy); });

    AppWindow app(m_resources, defaultsFile(), phone);
    QVERIFY(QTest::qWaitForWindowExposed(app.window));
    QQuickItem *detail = openPack(app, 0);
    QVERIFY(detail);
    auto *rows = detail->property("viewModel").value<DetailViewModel *>()->rows();
    // Other copies are searched for in the background; the rows are only checked once that search
    // has finished, with up to 20 seconds allowed.
    QTRY_VERIFY_WITH_TIMEOUT(!rows->isFindingOtherCopies(), 20000);
    // The rows the phone's list has made (not every one fits with its actions).
    QTRY_VERIFY(findItems(detail, QStringLiteral("previewRow")).size() >= 2);

    // The expected note: the translated message filled with the font's display name and the system
    // copy's path.
    const QString note = qtTrId("pack.otherCopy.used").arg(QStringLiteral("Noto Sans Runic Regular"), copy);
    QVERIFY2(note.contains(QStringLiteral("Also installed on this device")), qPrintable(note));
    const QList<QQuickItem *> notes = findItems(detail, QStringLiteral("otherCopyNote"));
    // Every row created by the list carries a note item, shown or not.
    QCOMPARE(notes.size(), findItems(detail, QStringLiteral("previewRow")).size());
    for (int i = 0; i < notes.size(); ++i) {
        // Only row 1, the Runic font, shows the note; every other note is hidden and has empty
        // text.
        QCOMPARE(isShown(notes[i]), i == 1);
        QCOMPARE(notes[i]->property("text").toString(), i == 1 ? note : QString());
    }
    // Screen readers hear the name, then the note.
    QQuickItem *row = findItems(detail, QStringLiteral("previewRow")).value(1);
    QObject *accessible = nullptr;
    for (QObject *child : row->children())
        if (qstrcmp(child->metaObject()->className(), "QQuickAccessibleAttached") == 0)
            accessible = child;
    QVERIFY(accessible);
    // The row's accessible name is the font name, a full stop and a space, then the note.
    QCOMPARE(accessible->property("name").toString(), QStringLiteral("NotoSansRunic-Regular. ") + note);
}

void DetailViewTest::rowsKeepAReadableWidth_data()
{
    // Sizes from the smallest phone to a large desktop, so the row width is checked both below and
    // above the 960 cap.
    QTest::addColumn<QSize>("size");
    QTest::newRow("smallest phone") << QSize(320, 568);
    QTest::newRow("tablet") << QSize(1180, 820);
    QTest::newRow("large desktop screen") << QSize(2560, 1440);
}

// A row spans the pack's screen up to a readable width and is centred beyond it;
// the controls above the rows and the install button keep within the same measure.
void DetailViewTest::rowsKeepAReadableWidth()
{
    QFETCH(QSize, size);
    AppWindow app(m_resources, defaultsFile(), size);
    QVERIFY(QTest::qWaitForWindowExposed(app.window));
    QQuickItem *detail = openPack(app, 0);
    QVERIFY(detail);
    QTRY_VERIFY(!findItems(detail, QStringLiteral("previewRow")).isEmpty());
    QTest::qWait(50); // one layout pass
    const QRectF page = detail->mapRectToScene(detail->boundingRect());
    // Example: at 320 wide the page is narrower than 960, so a row spans the page; at 2560 the
    // rows are 960 wide with equal margins on each side.
    const qreal measure = std::min(page.width(), 960.0);
    for (QQuickItem *row : findItems(detail, QStringLiteral("previewRow"))) {
        const QRectF r = row->mapRectToScene(row->boundingRect());
        QCOMPARE(r.width(), measure);
        // The left and right gaps may differ by at most one pixel.
        QVERIFY2(std::abs((r.left() - page.left()) - (page.right() - r.right())) <= 1, "the row is centred");
    }
    // A band of the measure's width starting at the first row's left edge; the controls must fit
    // horizontally inside it.
    const QRectF content = findItems(detail, QStringLiteral("previewRow")).value(0)->mapRectToScene(QRectF(0, 0, measure, 1));
    for (const char *name : {"fontSizeStepper", "previewTextField", "installButton"}) {
        QQuickItem *item = findItems(detail, QLatin1String(name)).value(0);
        // Each control must exist and be visible, and the failure message names the one that does
        // not.
        QVERIFY2(item && item->isVisible(), name);
        const QRectF r = item->mapRectToScene(item->boundingRect());
        QVERIFY2(r.left() >= content.left() && r.right() <= content.right(),
                 qPrintable(QLatin1String(name) + QStringLiteral(" leaves the rows' measure")));
    }
}

void DetailViewTest::previewTextBreaksBetweenWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("elided");
    // Short words at size 40 wrap across several lines with none elided.
    QTest::newRow("words that fit wrap whole") << QStringLiteral("Hamburg fonts in a row") << 40 << false;
    // At size 100 this single word is wider than the narrow row, so it is elided on one line.
    QTest::newRow("a word wider than the row") << QStringLiteral("Hamburgefonstiv") << 100 << true;
    // The first word fits, yet the wide second word still leads to elision on one line rather than
    // a split.
    QTest::newRow("a wide word after one that fits") << QStringLiteral("Ham Hamburgefonstiv") << 100 << true;
}

// On the narrowest window a line breaks only between words; a word that no line
// can hold ends the preview there, elided, rather than being split.
void DetailViewTest::previewTextBreaksBetweenWords()
{
    QFETCH(QString, text);
    QFETCH(int, size);
    QFETCH(bool, elided);
    AppWindow app(m_resources, defaultsFile(), QSize(320, 568));
    QVERIFY(QTest::qWaitForWindowExposed(app.window));
    QQuickItem *detail = openPack(app, 0);
    QVERIFY(detail);
    auto *viewModel = detail->property("viewModel").value<DetailViewModel *>();
    // Set through the view model directly; the preview follows it as a typed text would.
    viewModel->setFontTextExample(text);
    viewModel->setFontSize(size);
    QQuickItem *preview = nullptr;
    QTRY_VERIFY((preview = findItems(detail, QStringLiteral("previewText")).value(0)));
    QTRY_COMPARE(preview->property("text").toString(), text);
    QCOMPARE(preview->property("truncated").toBool(), elided);
    // Room available for text: the item's width minus its left and right padding.
    const qreal room = preview->width() - preview->property("leftPadding").toReal() - preview->property("rightPadding").toReal();
    // Half a pixel of tolerance for rounding in the measured content width.
    QVERIFY2(preview->property("contentWidth").toReal() <= room + 0.5, "a line reaches past the row");
    if (elided)
        QCOMPARE(preview->property("lineCount").toInt(), 1);
    else
        QVERIFY(preview->property("lineCount").toInt() > 1);
}

void DetailViewTest::tabReachesPackControlsAfterOpening_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("phone") << phone;
    QTest::newRow("tablet") << QSize(1180, 820);
    QTest::newRow("large desktop screen") << QSize(2560, 1440);
}

// Once a pack is open, Tab goes forward through its controls in their order on
// screen, beside the cards as over them.
void DetailViewTest::tabReachesPackControlsAfterOpening()
{
    QFETCH(QSize, size);
    AppWindow app(m_resources, defaultsFile(), size);
    QVERIFY(QTest::qWaitForWindowExposed(app.window));
    QQuickItem *cards = nullptr;
    // Waits until the card list exists and holds the catalogue's three cards.
    QTRY_VERIFY((cards = app.find(QStringLiteral("cardList"))) && cards->property("count").toInt() == 3);
    // The card list takes focus as Tab would give it, and Return then opens the current card, the
    // first one.
    cards->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(app.window, Qt::Key_Return);
    QQuickItem *stack = nullptr;
    QTRY_VERIFY((stack = stackOf(app)) && stack->property("depth").toInt() == 2 && !stack->property("busy").toBool());
    QTRY_COMPARE(findItems(stack, QStringLiteral("previewRow")).size(), 5);
    // The stops after the pack's screen, in order; narrow, the pack's screen
    // covers the cards and starts with its back button.
    QStringList expected{"installButton", "fontSizeStepper", "previewTextField", "previewRow"};
    // Below 720 wide, the detail screen covers the cards and the back button is the first stop.
    if (size.width() < 720)
        expected.prepend(QStringLiteral("backButton"));
    QStringList order;
    // Tab is pressed once for each expected stop, and each stop is recorded.
    while (order.size() < expected.size()) {
        QTest::keyClick(app.window, Qt::Key_Tab);
        QQuickItem *it = app.window->activeFocusItem();
        // Focus often lands on an unnamed inner item of a control, so the loop walks up to the
        // nearest ancestor that has an object name.
        while (it && it->objectName().isEmpty())
            it = it->parentItem();
        order.append(it ? it->objectName() : QString());
    }
    QCOMPARE(order, expected);
}

// The rows' scroll bar reads to a screen reader as how far the rows are scrolled.
void DetailViewTest::scrollBarTellsHowFar()
{
    // Accessibility must be active for the bar to provide an accessible interface with a value.
    QAccessible::setActive(true);
    AppWindow app(m_resources, defaultsFile(), QSize(320, 568));
    QVERIFY(QTest::qWaitForWindowExposed(app.window));
    QQuickItem *detail = openPack(app, 0);
    QVERIFY(detail);
    // At size 100 the rows are taller than the 320 by 568 window, so the bar has somewhere to
    // scroll.
    detail->property("viewModel").value<DetailViewModel *>()->setFontSize(100);
    QQuickItem *bar = findItems(detail, QStringLiteral("previewScrollBar")).value(0);
    QVERIFY(bar);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(bar);
    QVERIFY(iface && iface->valueInterface());
    QCOMPARE(iface->role(), QAccessible::ScrollBar);
    QCOMPARE(iface->text(QAccessible::Name), qtTrId("a11y.previewRows"));
    QCOMPARE(iface->valueInterface()->minimumValue().toInt(), 0);
    // The bar reports its value on a range from 0 to 100.
    QCOMPARE(iface->valueInterface()->maximumValue().toInt(), 100);
    QCOMPARE(iface->valueInterface()->currentValue().toInt(), 0);
    QQuickItem *list = findItems(detail, QStringLiteral("previewList")).value(0);
    // Scrolling the list to its end must move the reported value from 0 to 100.
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    QTRY_COMPARE(iface->valueInterface()->currentValue().toInt(), 100);
}

void DetailViewTest::placeholdersReadWell_data()
{
    // Light and dark rows, applied through the style's environment setting below.
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

// The hints in the empty search and preview fields read at 4.5:1 on the surface
// they are drawn on, in either appearance.
void DetailViewTest::placeholdersReadWell()
{
    QFETCH(bool, dark);
    const auto luminance = [](const QColor &c) {
        // Converts one colour channel from its gamma-encoded value to linear light before the
        // channels are weighted.
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const auto contrast = [&](const QColor &a, const QColor &b) {
        const double la = luminance(a), lb = luminance(b);
        // Contrast ratio of the lighter over the darker luminance, each plus 0.05: black on white
        // gives (1 + 0.05) / (0 + 0.05) = 21, and identical colours give 1.
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    };
    // The appearance is read once per engine, from the style's setting.
    qputenv("QT_QUICK_CONTROLS_MATERIAL_THEME", dark ? "Dark" : "Light");
    // The guard clears the setting again on every exit, so the next data row and later tests start
    // without it.
    const auto unset = qScopeGuard([] { qunsetenv("QT_QUICK_CONTROLS_MATERIAL_THEME"); });
    AppWindow app(m_resources, defaultsFile(), QSize(1180, 820));
    QVERIFY(QTest::qWaitForWindowExposed(app.window));
    // The search field is empty at start, so its hint must be showing.
    QQuickItem *hint = app.find(QStringLiteral("searchPlaceholder"));
    QVERIFY(hint && isShown(hint));
    const double search = contrast(hint->property("color").value<QColor>(),
                                   app.find(QStringLiteral("searchBox"))->property("color").value<QColor>());
    // The hint's colour against the search box's colour must reach 4.5; the failure message prints
    // the measured ratio.
    QVERIFY2(search >= 4.5, qPrintable(QString::number(search)));

    QQuickItem *detail = openPack(app, 0);
    QVERIFY(detail);
    QQuickItem *field = findItems(detail, QStringLiteral("previewTextField")).value(0);
    QVERIFY(field);
    // The preview field's hint is measured against the colour of the detail screen's background
    // item, the surface it sits on.
    const QColor page = detail->property("background").value<QQuickItem *>()->property("color").value<QColor>();
    const double preview = contrast(field->property("placeholderTextColor").value<QColor>(), page);
    QVERIFY2(preview >= 4.5, qPrintable(QString::number(preview)));
}

// Creates the application object that the window tests need and runs every test slot of
// DetailViewTest.
QTEST_MAIN(DetailViewTest)
#include "detailviewtest.moc"
