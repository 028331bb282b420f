/*
 * Tests the app's main content screen: the catalogue tab with its pack cards, search, the pack
 * detail screens, the settings sheet and the feedback mail button. Some tests work on
 * ContentViewModel and PackListModel alone, under QAbstractItemModelTester. Most build a full
 * AppWindow over one of two resource folders that initTestCase makes once: a fixture catalogue
 * with its fonts, or an empty catalogue. Each window gets a new defaults file from defaultsFile,
 * so flags do not carry over. Mail tests replace the mail composer's handler probe through
 * AppWindow's callback, before the window is built, and then watch the button follow the probe's
 * answer.
 */
#include "platform/mailcomposer.h"
#include "screens/main/contentviewmodel.h"
#include "platform/quick/mailcomposition.h"
#include "screens/settings/feedbackmail.h"
#include "screens/main/packlistmodel.h"
#include "app/translations.h"
#include "ui/screentestsupport.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QColor>
#include <QQuickItem>
#include <QSignalSpy>
#include <QMutex>
#include <QThread>

#include <atomic>
#include <QtQml/qqmlextensionplugin.h>

// Links the statically built QML module in, so the screens can import it.
Q_IMPORT_QML_PLUGIN(ScrivaPlugin)

using namespace screens;

namespace {
// The phone size gives the narrow layout, where a pack's screen covers the list.
const QSize phone(390, 844);
// The tablet size is wide enough for the list and a detail column side by side, yet still shows a
// single column of cards.
const QSize tablet(1180, 820);
} // namespace

class ContentViewTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void opensOnCatalogueTab();
    void emptyCatalogueShowsTitleGearAndMailOnly();
    void cardsShowCountsAndColours();
    void foldingForSearch();
    void searchNarrowsCards_data();
    void searchNarrowsCards();
    void searchFieldByKeyboard();
    void cardsShowNameAndPackState();
    void cardsWaitForCatalogueReadInBackground();
    void tappingCardPushesDetail();
    void wideLayoutShowsPlaceholderUntilChosen();
    void switchingTabsKeepsPushedDetail();
    void gearTogglesSettingsSheet();
    void mailButtonFollowsCanSendMail_data();
    void mailButtonFollowsCanSendMail();
    void mailProbeWaitsForFirstFrame();
    void mailButtonAsksAgainWhenShownAgain();
    void mailButtonBuiltWhenScrolledTo();
    void tabGoesFromCardsToMailButton();
    void wideWindowShowsCardsInColumns_data();
    void wideWindowShowsCardsInColumns();

private:
    QTemporaryDir m_dir;
    QString m_resources;
    QString m_emptyResources;
    int m_defaultsCount = 0;
    // The counter rises before it is used, so the first file is defaults1.ini and every call gives
    // a path not used before.
    QString defaultsFile() { return m_dir.filePath(QStringLiteral("defaults%1.ini").arg(++m_defaultsCount)); }
};

namespace {
// Sends one key click per character, using its Latin-1 value; the tests type only ASCII letters.
void typeInto(QWindow *window, const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

// Reads the content view's feedbackMail property; the result is null if that property holds no
// FeedbackMail.
FeedbackMail *feedbackMailOf(const AppWindow &app)
{
    return app.contentView()->property("feedbackMail").value<FeedbackMail *>();
}
} // namespace

void ContentViewTest::initTestCase()
{
    // QTEST_MAIN has already made the application, so the translations are installed on that
    // instance.
    installTranslations(*QCoreApplication::instance(), QLocale(QLocale::English));
    QVERIFY(m_dir.isValid());
    m_resources = m_dir.filePath(QStringLiteral("resources"));
    m_emptyResources = m_dir.filePath(QStringLiteral("empty"));
    // The full folder holds the fixture catalogue and its fonts; the empty one holds a catalogue
    // with no packs and no font files.
    QVERIFY(makeResourceFolder(m_resources, fixtureCatalogue(), fixtureFonts));
    QVERIFY(makeResourceFolder(m_emptyResources, fixtureCatalogue(QStringLiteral("empty/fonts.json")), {}));
}

void ContentViewTest::opensOnCatalogueTab()
{
    AppWindow app(m_resources, defaultsFile(), phone);
    QVERIFY(app.window);
    QVERIFY(QTest::qWaitForWindowExposed(app.window));
    // Selection 0 is the catalogue tab.
    QCOMPARE(app.contentView()->property("viewModel").value<ContentViewModel *>()->selection(), 0);
    QVERIFY(isShown(app.find(QStringLiteral("catalogueTab"))));
    // value(0) yields null when no composer tab has been created at all.
    QVERIFY(!isShown(findItems(app.window->contentItem(), QStringLiteral("composerTab")).value(0)));
    QCOMPARE(app.find(QStringLiteral("tabButton0"))->property("checked").toBool(), true);
}

void ContentViewTest::emptyCatalogueShowsTitleGearAndMailOnly()
{
    AppWindow app(m_emptyResources, defaultsFile(), phone);
    QVERIFY(QTest::qWaitForWindowExposed(app.window));
    // With no packs, no card exists, yet the settings and mail buttons still show.
    QVERIFY(findItems(app.window->contentItem(), QStringLiteral("packCard")).isEmpty());
    QVERIFY(isShown(app.find(QStringLiteral("settingsButton"))));
    QVERIFY(isShown(app.find(QStringLiteral("mailButton"))));
    auto *list = app.find(QStringLiteral("catalogueList"));
    QVERIFY(list);
    QCOMPARE(list->property("header").value<QQuickItem *>()->property("title").toString(),
             qtTrId("tab0.title"));
}

void ContentViewTest::cardsShowCountsAndColours()
{
    ContentViewModel viewModel;
    Catalogue catalogue{Bundle(m_resources)};
    viewModel.setCatalogue(&catalogue);
    // Without QML, componentComplete is called by hand so the model builds its pack list.
    viewModel.componentComplete();
    PackListModel *packs = viewModel.packs();
    // The tester checks the model's consistency on each change it emits and reports through
    // QtTest.
    QAbstractItemModelTester tester(packs, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(packs->rowCount(), 3);

    const auto at = [&](int row, int role) { return packs->data(packs->index(row), role); };
    // Two fonts of three and two files; a pack without fonts counts 0.
    QCOMPARE(at(0, PackListModel::FileCountRole).toInt(), 5);
    // The second pack has no fonts, so its count is 0.
    QCOMPARE(at(1, PackListModel::FileCountRole).toInt(), 0);
    QCOMPARE(at(0, PackListModel::PreviewBackgroundColorRole).value<QColor>(), QColor(0xEF, 0xEB, 0xE9));
    // Empty colour codes give opaque white for both.
    QCOMPARE(at(1, PackListModel::PreviewBackgroundColorRole).value<QColor>(), QColor(Qt::white));
    QCOMPARE(at(1, PackListModel::PreviewTextColorRole).value<QColor>(), QColor(Qt::white));
    // Card previews use a 32-pixel font.
    QCOMPARE(at(0, PackListModel::PreviewFontRole).value<QFont>().pixelSize(), 32);
    QCOMPARE(at(2, PackListModel::PackRole).value<FontsPack>().productId, QStringLiteral("pack.test.gothic"));

    // The card shows the count through the plural string table.
    AppWindow app(m_resources, defaultsFile(), phone);
    QVERIFY(QTest::qWaitForWindowExposed(app.window));
    const QList<QQuickItem *> cards = findItems(app.window->contentItem(), QStringLiteral("packCard"));
    QCOMPARE(cards.size(), 3);
    // The window's text is compared both with the plural lookup for 5 and with the literal "5
    // fonts", so the plural form really resolves.
    QCOMPARE(findItems(cards[0], QStringLiteral("countText")).value(0)->property("text").toString(),
             qtTrId("%lld fonts.label", 5));
    QCOMPARE(findItems(cards[0], QStringLiteral("countText")).value(0)->property("text").toString(),
             QStringLiteral("5 fonts"));
    QCOMPARE(findItems(cards[1], QStringLiteral("countText")).value(0)->property("text").toString(),
             qtTrId("%lld fonts.label", 0));
    QCOMPARE(findItems(cards[0], QStringLiteral("previewText")).value(0)->property("text").toString(),
             QStringLiteral("Runes"));
}

// For example, "École CAFÉ ﬁne Straße" followed by U+10330 becomes "ecole cafe fine straße" with
// U+10330 unchanged: the accents go, case folds, the ﬁ ligature becomes "fi", and ß stays.
void ContentViewTest::foldingForSearch()
{
    // Names are found as users type them: without accents, in any case, with
    // compatibility forms spelled out; letters beyond the BMP pass unchanged.
    QCOMPARE(foldedForSearch(QString::fromUtf8("\u00C9cole CAF\u00C9 \uFB01ne Stra\u00DFe \U00010330")),
             QString::fromUtf8("ecole cafe fine stra\u00DFe \U00010330"));
}

void ContentViewTest::searchNarrowsCards_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("productIds");

    const QString ancient = QStringLiteral("pack.test.ancient");
    const QString empty = QStringLiteral("pack.test.empty");
    const QString gothic = QStringLiteral("pack.test.gothic");
    // An empty query or one of only spaces keeps all three packs, in catalogue order.
    QTest::newRow("nothing typed") << "" << QStringList{ancient, empty, gothic};
    QTest::newRow("only spaces") << "   " << QStringList{ancient, empty, gothic};
    QTest::newRow("part of a pack name") << "anci" << QStringList{ancient};
    QTest::newRow("any case") << "GOTHIC" << QStringList{gothic};
    // The query's accents and case are folded as well, so "Áńćient" matches "ancient".
    QTest::newRow("accents ignored in the query") << QString::fromUtf8("Án\u0107ient") << QStringList{ancient};
    QTest::newRow("a font's name") << "near east" << QStringList{ancient};
    QTest::newRow("words in any order, all needed") << "scripts old" << QStringList{ancient};
    QTest::newRow("one word matching nothing") << "old zebra" << QStringList{};
    // "o" appears in all three packs, so none is dropped.
    QTest::newRow("shared by two packs") << "o" << QStringList{ancient, empty, gothic};
}

void ContentViewTest::searchNarrowsCards()
{
    QFETCH(QString, query);
    QFETCH(QStringList, productIds);

    Catalogue catalogue{Bundle(m_resources)};
    PackListModel packs(catalogue.packs(), nullptr);
    QAbstractItemModelTester tester(&packs, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // countChanged shows when the visible rows change.
    QSignalSpy counted(&packs, &PackListModel::countChanged);
    packs.setFilterText(query);
    QStringList shown;
    for (int row = 0; row < packs.rowCount(); ++row)
        shown.append(packs.data(packs.index(row), PackListModel::ProductIdRole).toString());
    QCOMPARE(shown, productIds);
    // packCount stays at 3 however many rows the filter leaves.
    QCOMPARE(packs.packCount(), 3);
    // Any query that hides a pack must have emitted countChanged.
    if (productIds.size() != 3)
        QVERIFY(!counted.isEmpty());
    // A pack found stays the whole pack.
    if (!productIds.isEmpty())
        QCOMPARE(packs.data(packs.index(0), PackListModel::PackRole).value<FontsPack>().productId, productIds.first());
    // New packs (the catalogue read in the background) are searched too.
    packs.setPacks(catalogue.packs());
    // setPacks keeps the current filter: the rows found are the same as before.
    QCOMPARE(packs.rowCount(), productIds.size());
    // An empty filter brings all three rows back.
    packs.setFilterText(QString());
    QCOMPARE(packs.rowCount(), 3);
}

void ContentViewTest::searchFieldByKeyboard()
{
    AppWindow app(m_resources, defaultsFile(), phone);
    QVERIFY(QTest::qWaitForWindowExposed(app.window));
    // The test waits for all three cards, so the counts below start from a full list.
    QTRY_COMPARE(findItems(app.window->contentItem(), QStringLiteral("packCard")).size(), 3);
    auto *field = app.find(QStringLiteral("searchField"));
    QVERIFY(field);
    // The field's accessible name is the translated "a11y.searchPacks" text.
    QCOMPARE(QAccessible::queryAccessibleInterface(field)->text(QAccessible::Name), qtTrId("a11y.searchPacks"));

    // Ctrl+F reaches it from anywhere on the catalogue; typing narrows the cards.
    app.find(QStringLiteral("settingsButton"))->forceActiveFocus();
    // Focus is first placed on the settings button, so Ctrl+F must move it to the field.
    QTest::keyClick(app.window, Qt::Key_F, Qt::ControlModifier);
    QTRY_VERIFY(field->hasActiveFocus());
    typeInto(app.window, QStringLiteral("goth"));
    // "goth" leaves only the Gothic Only pack.
    QTRY_COMPARE(findItems(app.window->contentItem(), QStringLiteral("packCard")).size(), 1);
    QVERIFY(!isShown(app.find(QStringLiteral("noMatchLabel"))));

    // Nothing found says so.
    typeInto(app.window, QStringLiteral("zz"));
    // The field now holds "gothzz", which matches nothing.
    QTRY_VERIFY(isShown(app.find(QStringLiteral("noMatchLabel"))));
    QCOMPARE(app.find(QStringLiteral("noMatchLabel"))->property("text").toString(), qtTrId("search.noMatch"));

    // Escape clears it and every card comes back; the field keeps the keyboard.
    QTest::keyClick(app.window, Qt::Key_Escape);
    // Escape clears the text at once; the cards come back after the list updates.
    QCOMPARE(field->property("text").toString(), QString());
    QTRY_COMPARE(findItems(app.window->contentItem(), QStringLiteral("packCard")).size(), 3);
    QVERIFY(field->hasActiveFocus());

    // Down goes on to the cards found.
    typeInto(app.window, QStringLiteral("anc"));
    // "anc" leaves only the Ancient pack; Down hands focus to the list's current card.
    QTest::keyClick(app.window, Qt::Key_Down);
    auto *list = app.find(QStringLiteral("cardList"));
    // currentItem is read again on every retry, because the list sets it after the key.
    QTRY_VERIFY(list->property("currentItem").value<QQuickItem *>()->hasActiveFocus());
    QCOMPARE(list->property("currentItem").value<QQuickItem *>()->property("productId").toString(),
             QStringLiteral("pack.test.ancient"));
}

// A card says what the installer says of its pack, as the pack's screen does: on
// screen, to a screen reader, and once per change.
void ContentViewTest::cardsShowNameAndPackState()
{
    const QString defaults = defaultsFile();
    const QString ancient = QStringLiteral("pack.test.ancient");
    // Removes fonts installed by earlier runs, so only what this test copies counts as installed.
    QDir(FontManager::defaultFolder()).removeRecursively();
    {
        // Three of Ancient's five fonts in place and its flag still set, as fonts
        // taken away by hand leave it.
        FontManager fonts;
        // Copies the first three fixture fonts into Ancient's folder.
        QVERIFY(QDir().mkpath(fonts.groupFolder(ancient)));
        for (const QString &file : fixtureFonts.mid(0, 3))
            QVERIFY(QFile::copy(m_resources + QStringLiteral("/fonts/") + file, fonts.groupFolder(ancient) + u'/' + file));
        UserDefaults store(defaults);
        store.setBool(true, ancient);
        // Writes are awaited before the store goes out of scope, so the AppWindow built next, on
        // the same file, reads the flag.
        store.waitForWrites();
    }
    AppWindow app(m_resources, defaults, phone);
    QVERIFY(QTest::qWaitForWindowExposed(app.window));
    QList<QQuickItem *> cards;
    // The list is looked up again on every retry, until three cards exist.
    QTRY_COMPARE((cards = findItems(app.window->contentItem(), QStringLiteral("packCard"))).size(), 3);
    QCOMPARE(findItems(cards[2], QStringLiteral("packName")).value(0)->property("text").toString(),
             QStringLiteral("Gothic Only"));
    QVERIFY(isShown(findItems(cards[2], QStringLiteral("packName")).value(0)));
    // Returns the card's stateLabel only while its installedMark is shown, and an empty string
    // otherwise.
    const auto mark = [&](int card) {
        QQuickItem *item = findItems(cards[card], QStringLiteral("installedMark")).value(0);
        return isShown(item) ? cards[card]->property("stateLabel").toString() : QString();
    };
    // Gives the text a screen reader hears for the card beyond its name.
    const auto description = [&](int card) {
        return QAccessible::queryAccessibleInterface(cards[card])->text(QAccessible::Description);
    };
    QCOMPARE(mark(2), QString());
    // Gothic Only has one font and none installed: no mark, just the count.
    QCOMPARE(description(2), qtTrId("%lld fonts.label", 1));
    QCOMPARE(mark(0), qtTrId("card.partlyInstalled"));
    // Partly installed: the count of 5 together with the 3 fonts found.
    QCOMPARE(description(0), qtTrId("a11y.partlyInstalledCount").arg(qtTrId("%lld fonts.label", 5), QStringLiteral("3")));

    // An install: one update of its card, which then says installed.
    PackListModel *model = app.contentView()->property("viewModel").value<ContentViewModel *>()->packs();
    // Counts dataChanged from the card model, to check that one install changes one card once.
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    QSignalSpy installed(&app.services.fontInstaller, &FontInstaller::installFinished);
    // Installs pack 2, Gothic Only, for real, through the installer the app uses.
    app.services.fontInstaller.installPack(app.services.catalogue.packs().value(2));
    // The install runs asynchronously; up to 20 seconds are allowed.
    QVERIFY(installed.wait(20000));
    QTRY_COMPARE(mark(2), qtTrId("card.installed"));
    // A single change, for row 2 only; the partly installed card 0 is not touched.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().at(0).value<QModelIndex>().row(), 2);
    QCOMPARE(description(2), qtTrId("a11y.installedCount").arg(qtTrId("%lld fonts.label", 1)));
    QCOMPARE(mark(0), qtTrId("card.partlyInstalled"));

    // The name and the mark sit below the preview, inside the card.
    QQuickItem *markItem = findItems(cards[0], QStringLiteral("installedMark")).value(0);
    QQuickItem *preview = findItems(cards[0], QStringLiteral("previewText")).value(0);
    const QRectF markInCard = markItem->mapRectToItem(cards[0], markItem->boundingRect());
    // The preview's rectangle leaves out its bottom padding, so only the text area counts in the
    // overlap check.
    const QRectF previewInCard = preview->mapRectToItem(cards[0], QRectF(0, 0, preview->width(), preview->height() - preview->property("bottomPadding").toReal()));
    QVERIFY(!markInCard.intersects(previewInCard));
    // A point 1 inside the mark's bottom-right corner must still lie within the card.
    QVERIFY(cards[0]->contains(markInCard.bottomRight() - QPointF(1, 1)));

    // The pack's screen says the same of it.
    tap(cards[0]);
    // The pack's screen is created after the tap, so it is looked up until it exists.
    QQuickItem *stateText = nullptr;
    QVERIFY(QTest::qWaitFor([&] { return (stateText = app.find(QStringLiteral("packStateText"))) != nullptr; }));
    // Five fonts, three of them installed, as the card said.
    QCOMPARE(stateText->property("text").toString(), qtTrId("pack.partial.text", 5).arg(3));
    // Pending defaults writes finish before the window is torn down.
    app.services.defaults.waitForWrites();
}

void ContentViewTest::cardsWaitForCatalogueReadInBackground()
{
    ContentViewModel viewModel;
    Catalogue catalogue{Bundle(m_resources)};
    viewModel.setCatalogue(&catalogue);
    // The spy exists before loading starts, so the end of loading is not missed.
    QSignalSpy loading(&viewModel, &ContentViewModel::loadingChanged);
    // Loading starts before componentComplete, so the model may be built while the catalogue is
    // still being read.
    catalogue.loadInBackground();
    viewModel.componentComplete();
    PackListModel *packs = viewModel.packs();
    QAbstractItemModelTester tester(packs, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Made at once, the cards then come with the catalogue.
    if (viewModel.loading()) {
        // The read may already be over, in which case this branch is skipped; while it is still
        // loading, the list is empty until loadingChanged arrives.
        QCOMPARE(packs->rowCount(), 0);
        QVERIFY(loading.wait());
    }
    // Either way, the model ends with all three packs.
    QVERIFY(!viewModel.loading());
    QCOMPARE(packs->rowCount(), 3);
}

void ContentViewTest::tappingCardPushesDetail()
{
    AppWindow app(m_resources, defaultsFile(), phone);
    QVERIFY(QTest::qWaitForWindowExposed(app.window));
    auto *catalogue = app.find(QStringLiteral("catalogueTab"));
    // Before any tap, the detail depth is 1.
    QCOMPARE(catalogue->property("detailDepth").toInt(), 1);

    // Card 2 is the Gothic Only pack.
    tap(findItems(app.window->contentItem(), QStringLiteral("packCard")).value(2));
    QQuickItem *stack = nullptr;
    // The detail stack is looked up again until it is reported, which happens only after the tap.
    QTRY_VERIFY((stack = catalogue->property("detailStack").value<QQuickItem *>()));
    QTRY_COMPARE(stack->property("depth").toInt(), 2);
    auto *detail = stack->property("currentItem").value<QQuickItem *>();
    QCOMPARE(detail->objectName(), QStringLiteral("detailView"));
    QTRY_VERIFY(isShown(detail));
    QCOMPARE(detail->property("header").value<QQuickItem *>()->property("title").toString(),
             QStringLiteral("Gothic Only"));

    // Narrow, the detail covers the list and its back button returns to it.
    QTRY_VERIFY(!stack->property("busy").toBool());
    // On a phone, the back button pops the detail, and the stack hides again at depth 1.
    tap(findItems(detail, QStringLiteral("backButton")).value(0));
    QTRY_COMPARE(stack->property("depth").toInt(), 1);
    QTRY_VERIFY(!isShown(stack));
}

void ContentViewTest::wideLayoutShowsPlaceholderUntilChosen()
{
    AppWindow app(m_resources, defaultsFile(), tablet);
    QVERIFY(QTest::qWaitForWindowExposed(app.window));
    auto *placeholder = app.find(QStringLiteral("noPackSelectedLabel"));
    QVERIFY(isShown(placeholder));
    QCOMPARE(placeholder->property("text").toString(), qtTrId("No pack selected"));
    // The list stays beside the detail column.
    auto *list = app.find(QStringLiteral("catalogueList"));
    // In the wide layout, the list takes less than half the window, leaving room for the detail
    // column.
    QVERIFY(list->width() < app.window->width() / 2);

    tap(findItems(app.window->contentItem(), QStringLiteral("packCard")).value(0));
    QQuickItem *stack = nullptr;
    QTRY_VERIFY((stack = app.find(QStringLiteral("catalogueTab"))->property("detailStack").value<QQuickItem *>()));
    QTRY_COMPARE(stack->property("depth").toInt(), 2);
    auto *detail = stack->property("currentItem").value<QQuickItem *>();
    QTRY_VERIFY(isShown(detail));
    QVERIFY(isShown(list));
    // The detail begins at or right of the list's right edge, so the two do not overlap.
    QVERIFY(detail->mapToScene(QPointF(0, 0)).x() >= list->width());
    // Nothing to go back to in the detail column.
    QVERIFY(!isShown(findItems(detail, QStringLiteral("backButton")).value(0)));

    // Another card replaces the first one's screen.
    tap(findItems(app.window->contentItem(), QStringLiteral("packCard")).value(2));
    QTRY_COMPARE(stack->property("currentItem").value<QQuickItem *>()->property("header").value<QQuickItem *>()->property("title").toString(),
                 QStringLiteral("Gothic Only"));
    // The second card replaces the detail screen; the stack does not grow.
    QCOMPARE(stack->property("depth").toInt(), 2);
}

void ContentViewTest::switchingTabsKeepsPushedDetail()
{
    AppWindow app(m_resources, defaultsFile(), phone);
    QVERIFY(QTest::qWaitForWindowExposed(app.window));
    tap(findItems(app.window->contentItem(), QStringLiteral("packCard")).value(0));
    QQuickItem *stack = nullptr;
    QTRY_VERIFY((stack = app.find(QStringLiteral("catalogueTab"))->property("detailStack").value<QQuickItem *>()));
    QTRY_COMPARE(stack->property("depth").toInt(), 2);
    QTRY_VERIFY(!stack->property("busy").toBool());
    auto *detail = stack->property("currentItem").value<QQuickItem *>();

    // Switching to the composer tab hides the catalogue's detail but does not pop it.
    tap(app.find(QStringLiteral("tabButton1")));
    auto *viewModel = app.contentView()->property("viewModel").value<ContentViewModel *>();
    QTRY_COMPARE(viewModel->selection(), 1);
    QTRY_VERIFY(isShown(findItems(app.window->contentItem(), QStringLiteral("composerTab")).value(0)));
    // The detail pushed before the switch is now hidden.
    QVERIFY(!isShown(detail));

    tap(app.find(QStringLiteral("tabButton0")));
    QTRY_COMPARE(viewModel->selection(), 0);
    QTRY_VERIFY(isShown(detail));
    QCOMPARE(stack->property("depth").toInt(), 2);
    // Coming back shows the very same detail item, still at depth 2.
    QCOMPARE(stack->property("currentItem").value<QQuickItem *>(), detail);
}

void ContentViewTest::gearTogglesSettingsSheet()
{
    AppWindow app(m_resources, defaultsFile(), phone);
    QVERIFY(QTest::qWaitForWindowExposed(app.window));
    auto *viewModel = app.contentView()->property("viewModel").value<ContentViewModel *>();
    // The sheet is made the first time it is asked for.
    QVERIFY(!app.contentView()->findChild<QObject *>(QStringLiteral("settingsSheet")));
    // No sheet exists and the flag is false before the first tap.
    QVERIFY(!viewModel->showSettingsView());

    tap(app.find(QStringLiteral("settingsButton")));
    QVERIFY(viewModel->showSettingsView());
    QObject *sheet = app.contentView()->findChild<QObject *>(QStringLiteral("settingsSheet"));
    QVERIFY(sheet);
    QTRY_VERIFY(sheet->property("opened").toBool());
    QObject *settings = sheet->property("item").value<QObject *>();
    QVERIFY(settings);

    // The settings screen closes its sheet through the flag.
    QMetaObject::invokeMethod(settings, "closeRequested");
    // Emitting closeRequested clears the flag at once; the sheet hides after its exit transition.
    QVERIFY(!viewModel->showSettingsView());
    QTRY_VERIFY(!sheet->property("visible").toBool());

    // Escape closes it too, and the flag follows.
    viewModel->setShowSettingsView(true);
    // Setting the flag opens the sheet again, without a tap.
    QTRY_VERIFY(sheet->property("opened").toBool());
    // Escape closes the sheet, and the flag follows.
    QTest::keyClick(app.window, Qt::Key_Escape);
    QTRY_VERIFY(!viewModel->showSettingsView());
}

void ContentViewTest::mailProbeWaitsForFirstFrame()
{
    // Atomic because the probe runs away from the main thread.
    std::atomic<int> asked = 0;
    AppWindow app(m_resources, defaultsFile(), phone, [&](AppServices &services) {
        // Each call of the probe is counted, and each reports a mail client.
        services.mailComposer.setHandlerProbe([&asked] {
            ++asked;
            return QStringLiteral("mail-client.desktop");
        });
    });
    // The window has not drawn yet: nothing has asked for the mail client, even
    // given the time a thread would need, nor when something asks again before
    // then (the window turning active does).
    feedbackMailOf(app)->refresh();
    // 200 ms gives a worker thread time to run, if one had been started.
    QThread::msleep(200);
    QCOMPARE(asked.load(), 0);

    // The spy exists before the wait, so the first frameSwapped is caught.
    QSignalSpy framed(app.window, &QQuickWindow::frameSwapped);
    QVERIFY(framed.wait());
    // After the first frame, the earlier requests lead to a count of 1.
    QTRY_COMPARE(asked.load(), 1);
    QTRY_VERIFY(feedbackMailOf(app)->canSendMail());
}

void ContentViewTest::mailButtonAsksAgainWhenShownAgain()
{
    // No mail client at first; one is set up while the app runs.
    QMutex mutex;
    // Written here and read by the probe on another thread, so every access holds the mutex.
    QString mailClient;
    AppWindow app(m_emptyResources, defaultsFile(), phone, [&](AppServices &services) {
        services.mailComposer.setHandlerProbe([&] {
            QMutexLocker lock(&mutex);
            return mailClient;
        });
    });
    QVERIFY(QTest::qWaitForWindowExposed(app.window));
    auto *button = app.find(QStringLiteral("mailButton"));
    QVERIFY(button);
    // The probe has time to answer; with no mail client, the button stays disabled.
    QTest::qWait(300);
    QVERIFY(!button->isEnabled());

    {
        // A mail client appears while the app runs.
        QMutexLocker lock(&mutex);
        mailClient = QStringLiteral("mail-client.desktop");
    }
    // The catalogue shows again after the other tab: the button is asked anew.
    tap(app.find(QStringLiteral("tabButton1")));
    // Showing the catalogue again makes the button ask anew.
    tap(app.find(QStringLiteral("tabButton0")));
    // The button enables once the new answer arrives.
    QTRY_VERIFY(button->isEnabled());
    QVERIFY(feedbackMailOf(app)->canSendMail());
}

void ContentViewTest::mailButtonBuiltWhenScrolledTo()
{
    // The shipped catalogue is longer than a phone's screen: the button below the
    // cards (and the emoji font it needs) waits until the list is scrolled to it.
    AppWindow app(QStringLiteral(SCRIVA_RESOURCES_DIR), defaultsFile(), phone);
    // The shipped resources have enough packs to push the button below the first screen.
    QVERIFY(QTest::qWaitForWindowExposed(app.window));
    QSignalSpy framed(app.window, &QQuickWindow::frameSwapped);
    QVERIFY(framed.wait());
    QVERIFY(!findItems(app.window->contentItem(), QStringLiteral("packCard")).isEmpty());
    // After a frame is drawn, cards exist but the mail button has not been built.
    QVERIFY(findItems(app.window->contentItem(), QStringLiteral("mailButton")).isEmpty());

    QQuickItem *list = app.find(QStringLiteral("cardList"));
    QVERIFY(list);
    // Scrolling to the end of the list builds the mail button.
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    QTRY_VERIFY(isShown(app.find(QStringLiteral("mailButton"))));
}

// Tab goes from the cards on to the button below them, also while the button is
// still out of view, and on from there to the tabs.
void ContentViewTest::tabGoesFromCardsToMailButton()
{
    // The probe reports a mail client, so the button is enabled and can take focus.
    AppWindow app(QStringLiteral(SCRIVA_RESOURCES_DIR), defaultsFile(), phone, [](AppServices &services) {
        services.mailComposer.setHandlerProbe([] { return QStringLiteral("mail-client.desktop"); });
    });
    QVERIFY(QTest::qWaitForWindowExposed(app.window));
    QTRY_VERIFY(app.find(QStringLiteral("packCard")));
    QTRY_VERIFY(feedbackMailOf(app)->canSendMail());
    QStringList order;
    // Up to 20 Tab presses, stopping once tabButton0 gains focus.
    for (int i = 0; i < 20 && !order.contains(QStringLiteral("tabButton0")); ++i) {
        QTest::keyClick(app.window, Qt::Key_Tab);
        // Walks up from the focused item to the first of the three named items. Each is recorded
        // the first time it is reached, so the list gives the order in which focus arrives.
        for (QQuickItem *it = app.window->activeFocusItem(); it; it = it->parentItem()) {
            if (it->objectName() == u"cardList" || it->objectName() == u"mailButton" || it->objectName() == u"tabButton0") {
                if (!order.contains(it->objectName()))
                    order.append(it->objectName());
                break;
            }
        }
    }
    // Focus goes through the card list, then the mail button, then the first tab, and in that
    // order only.
    QCOMPARE(order, QStringList({"cardList", "mailButton", "tabButton0"}));
    // Giving focus to the mail button brings it into view.
    QVERIFY(isShown(app.find(QStringLiteral("mailButton"))));
}

void ContentViewTest::wideWindowShowsCardsInColumns_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("columns");
    QTest::newRow("phone") << phone << 1;
    QTest::newRow("tablet") << tablet << 1;
    // A 2560-point window shows two columns, while the phone and the tablet show one.
    QTest::newRow("large desktop screen") << QSize(2560, 1440) << 2;
}

// A wide window lays the cards out in columns, each card as wide as the others
// and the cards of a row side by side; the list keeps to its side of the window.
void ContentViewTest::wideWindowShowsCardsInColumns()
{
    QFETCH(QSize, size);
    QFETCH(int, columns);
    AppWindow app(QStringLiteral(SCRIVA_RESOURCES_DIR), defaultsFile(), size);
    QVERIFY(QTest::qWaitForWindowExposed(app.window));
    QList<QQuickItem *> cards;
    // More cards than columns are needed, so that a second row exists.
    QTRY_VERIFY((cards = findItems(app.window->contentItem(), QStringLiteral("packCard"))).size() > columns);
    // Waits 50 ms so the layout settles before rectangles are read.
    QTest::qWait(50); // one layout pass
    const auto rect = [](QQuickItem *item) { return item->mapRectToScene(item->boundingRect()); };
    // findItems returns cards in tree order, which need not follow the model; sorting by index
    // puts them in model order.
    std::sort(cards.begin(), cards.end(), [](QQuickItem *a, QQuickItem *b) {
        return a->property("index").toInt() < b->property("index").toInt();
    });
    // The cards of the first row share its top and touch edge to edge.
    for (int i = 1; i < columns; ++i) {
        QCOMPARE(rect(cards[i]).top(), rect(cards[0]).top());
        QCOMPARE(rect(cards[i]).left(), rect(cards[i - 1]).right());
    }
    // The first card of the second row starts below the first row and lines up with its left edge.
    QVERIFY(rect(cards[columns]).top() >= rect(cards[0]).bottom());
    QCOMPARE(rect(cards[columns]).left(), rect(cards[0]).left());
    // The columns fit within the list's width.
    QVERIFY(rect(cards[0]).width() * columns <= app.find(QStringLiteral("catalogueList"))->width());
}

void ContentViewTest::mailButtonFollowsCanSendMail_data()
{
    QTest::addColumn<QString>("mailClient");
    QTest::newRow("no mail client") << QString();
    QTest::newRow("mail client set up") << QStringLiteral("mail-client.desktop");
}

void ContentViewTest::mailButtonFollowsCanSendMail()
{
    QFETCH(QString, mailClient);
    AppWindow app(m_resources, defaultsFile(), phone, [&](AppServices &services) {
        // The probe keeps its own copy of mailClient.
        services.mailComposer.setHandlerProbe([mailClient] { return mailClient; });
    });
    QVERIFY(QTest::qWaitForWindowExposed(app.window));
    FeedbackMail *mail = feedbackMailOf(app);
    const bool canSend = !mailClient.isEmpty();
    // Asked away from the main thread; the button follows the answer.
    QTRY_COMPARE(mail->canSendMail(), canSend);
    // The probe's answer comes from another thread; QTRY waits for it before the button is
    // checked.
    auto *button = app.find(QStringLiteral("mailButton"));
    QVERIFY(button);
    // Scrolls to the end so the button is built and can be tapped.
    QMetaObject::invokeMethod(app.find(QStringLiteral("cardList")), "positionViewAtEnd");
    QTRY_COMPARE(button->isEnabled(), canSend);
    // A tap on the disabled button opens nothing.
    tap(button);
    QCOMPARE(mail->isShowingMailView(), canSend);
    if (!canSend) {
        // Disabled: the sheet cannot be opened from here.
        mail->toggleMailView();
        // Even when called directly, toggleMailView is refused while no client is found, and the
        // status stays Idle.
        QVERIFY(!mail->isShowingMailView());
        QCOMPARE(mail->status(), FeedbackMail::Status::Idle);
        QVERIFY(!app.contentView()->findChild<QObject *>(QStringLiteral("mailSheet")));
        return;
    }
    QCOMPARE(mail->status(), FeedbackMail::Status::Composing);
    QObject *sheet = app.contentView()->findChild<QObject *>(QStringLiteral("mailSheet"));
    QVERIFY(sheet);
    QTRY_VERIFY(sheet->property("opened").toBool());
    auto *composition = sheet->findChild<MailComposition *>(QStringLiteral("contactViewController"));
    QVERIFY(composition);
    // Finishing the mail records the outcome and closes the sheet.
    composition->cancel();
    // Cancelling sets the Cancelled status and clears the flag at once; the sheet hides after its
    // transition.
    QCOMPARE(mail->status(), FeedbackMail::Status::Cancelled);
    QVERIFY(!mail->isShowingMailView());
    QTRY_VERIFY(!sheet->property("visible").toBool());
}

// QTEST_MAIN makes the application object and then runs every private slot in order.
QTEST_MAIN(ContentViewTest)
#include "contentviewtest.moc"
