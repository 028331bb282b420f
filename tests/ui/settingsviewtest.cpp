/*
 * Tests the settings screen with Qt Test. Some tests call plain helpers directly: the feedback
 * mail body, the store review address and the licence reflow. Others run the licences model
 * against catalogue files, and the rest load SettingsView into a real window and drive it by mouse
 * and keyboard. Before each test function and each data row, init makes a temporary folder holding
 * a two-font catalogue, app services that open addresses through a recording opener, a drafts
 * folder and a mail-client probe backed by a mutex-guarded string. Screen tests call showSettings
 * first, because item, feedbackMail, click and openMail all search under the window it sets.
 */
#include "catalog/catalogue.h"
#include "catalog/fontspack.h"
#include "platform/mailcomposer.h"
#include "platform/urlopener.h"
#include "testsupport.h"
#include "platform/userdefaults.h"
#include "screens/settings/contactviewcontroller.h"
#include "screens/settings/feedbackmail.h"
#include "screens/settings/licencesviewmodel.h"
#include "screens/settings/settingsviewmodel.h"
#include "ui/screentestsupport.h"

#include <QAccessible>
#include <QFile>
#include <QMutex>
#include <QPointer>
#include <QScopeGuard>
#include <QTranslator>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// Makes the statically linked QML module available, so that "import Scriva" in windowQml resolves.
Q_IMPORT_QML_PLUGIN(ScrivaPlugin)

using screens::isShown;
using screens::typeText;

namespace {

// A resource folder whose catalogue is one of tests/data/settings, or none.
Bundle bundleWithCatalogue(const QTemporaryDir &dir, const QString &fixture)
{
    // With an empty fixture nothing is copied, so the bundle has no fonts.json at all; that is the
    // "no catalogue" row of licencesText. The folder is new, so the copy never meets an existing
    // target.
    if (!fixture.isEmpty())
        QFile::copy(QStringLiteral(SCRIVA_TEST_DATA "/settings/") + fixture, dir.filePath(QStringLiteral("fonts.json")));
    return Bundle(dir.path());
}

// The rows of the licences screen, as one text: the licences text of the catalogue.
QString rowsText(const LicencesViewModel &model)
{
    // Joins every row's block in row order; for twofonts.json the two rows give the Alpha Sans
    // block followed by the Beta Serif block.
    QString text;
    for (int row = 0; row < model.rowCount(); ++row)
        text += model.block(row);
    return text;
}

// A catalogue of `packs` packs of two fonts each, whose licences are `licence` and
// a short one; with `faultyLast`, the last pack's size is a string.
QByteArray catalogueOf(int packs, const QByteArray &licence, bool faultyLast = false)
{
    // Pack i yields the fonts "Font i" and "Other", so a catalogue of n packs has 2n fonts and
    // "Font k" is font number 2k; for example, 3000 packs give 6000 fonts, and "Font 2999" is
    // number 5998.
    QByteArray json = "{\"packs\":[";
    for (int i = 0; i < packs; ++i) {
        // Only when faultyLast is set, and only for the last pack, previewTextSize becomes the
        // JSON string "20" instead of the number 20. Every earlier pack stays well formed, so the
        // catalogue goes wrong only at its very end.
        const QByteArray size = faultyLast && i == packs - 1 ? "\"20\"" : "20";
        // The comma goes before every pack except the first, so the array stays valid JSON for any
        // count, including zero packs, which gives {"packs":[]}.
        json += (i ? "," : "") + QByteArray(R"({"fonts":[{"name":"Font )") + QByteArray::number(i)
                + R"(","license":")" + licence + R"(","extension":"ttf","files":["A"]},)"
                + R"({"name":"Other","license":"Short.","extension":"ttf","files":["B"]}],)"
                + R"("name":"P","productId":"p.)" + QByteArray::number(i)
                + R"(","previewText":"Hi","previewBackgroundColor":"#FFF","previewTextColor":"#000",)"
                + R"("previewTextSize":)" + size + R"(,"previewTextFamilyName":"A"})";
    }
    return json + "]}";
}

// The screen under test, filling a 720 by 760 ApplicationWindow. Its objectName "settings" is what
// closeButtonAsksToClose looks up.
const char *windowQml = R"(
import QtQuick
import QtQuick.Controls
import Scriva
ApplicationWindow {
    width: 720
    height: 760
    visible: true
    SettingsView {
        objectName: "settings"
        anchors.fill: parent
    }
}
)";

} // namespace

// Qt Test calls init before and cleanup after each test function, once per data row, so every row
// starts from a fresh temporary folder, fresh services and no window.
class SettingsViewTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    // Each *_data slot fills a table, and Qt Test runs the slot of the same name once per row,
    // reading the columns with QFETCH.
    void mailBody_data();
    void mailBody();
    void contactMailIsFilledIn();
    void licencesText_data();
    void licencesText();
    void licencesReflow_data();
    void licencesReflow();
    void licencesReadInBatches();
    void reviewUrl_data();
    void reviewUrl();

    // From here on the tests load the QML screen, so each one calls showSettings and goes through
    // the window.
    void rateOpensTheStoreReviewForm();
    void contactRowFollowsMailAvailability();
    void mailOutcome_data();
    void mailOutcome();
    void mailIsFreshEachShowing();
    void closingAWrittenMailAsks_data();
    void closingAWrittenMailAsks();
    void discardQuestionFitsTheWindow_data();
    void discardQuestionFitsTheWindow();
    void failureIsShownAndKeepsTheMail_data();
    void failureIsShownAndKeepsTheMail();
    void savedDraftShowsItsFolder();
    void licencesArePushedInsideTheSheet();
    void licencesScrollByKeys();
    void closeButtonAsksToClose();

private:
    // Finds the first descendant of the window with that objectName; gives null before
    // showSettings or when no such item exists yet.
    QQuickItem *item(const char *objectName) const;
    FeedbackMail *feedbackMail() const;
    // Waits for the item to be visible and laid out, then clicks its centre through the window, so
    // whatever lies on top at that point takes the click.
    void click(QQuickItem *target) const;
    void showSettings();
    // Opens the contact row's mail and waits until its body has the keyboard.
    ContactViewController *openMail();
    // Makes the drafts folder one that cannot be created.
    void blockDraftsFolder();

    // Owns the temporary folder that holds resources, defaults.ini, Documents and the blocker
    // file; deleting it removes them all.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<screens::AppServices> m_services;
    // The tests set its accepts flag and read the opened list to see which addresses the screen
    // handed on.
    std::unique_ptr<RecordingUrlOpener> m_opener;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    // Not owned: the root object of m_engine, valid only while that engine lives; cleanup and a
    // new showSettings replace it.
    QQuickWindow *m_window = nullptr;
    // The settings ask for the mail client on a worker thread.
    QString mailHandler() const
    {
        // The probe lambda runs this on a worker thread while the test thread may call
        // setMailHandler, so both sides take the lock.
        QMutexLocker lock(&m_mailHandlerLock);
        return m_mailHandler;
    }
    void setMailHandler(const QString &handler)
    {
        QMutexLocker lock(&m_mailHandlerLock);
        // An empty handler is what makes the probe report no mail client; see
        // contactRowFollowsMailAvailability.
        m_mailHandler = handler;
    }
    // Mutable so that the const getter can lock it.
    mutable QMutex m_mailHandlerLock;
    QString m_mailHandler;
};

void SettingsViewTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // The services are given this subfolder as their resources; the licences tests read its
    // fonts.json.
    QDir(m_dir->path()).mkdir(QStringLiteral("resources"));
    // The default catalogue: one pack with Alpha Sans and Beta Serif, the second having no licence
    // text, as licencesText_data spells out.
    QFile::copy(QStringLiteral(SCRIVA_TEST_DATA "/settings/twofonts.json"),
                m_dir->filePath(QStringLiteral("resources/fonts.json")));
    // Both the resources folder and the defaults file sit inside the temporary folder, so nothing
    // from one row reaches the next.
    m_services = std::make_unique<screens::AppServices>(m_dir->filePath(QStringLiteral("resources")),
                                                        m_dir->filePath(QStringLiteral("defaults.ini")));
    m_opener = std::make_unique<RecordingUrlOpener>();
    m_services->setUrlOpener(m_opener.get());
    // The probe reads the field each time it is asked, so changing the handler before a new
    // showSettings changes the answer the screen gets.
    m_services->mailComposer.setHandlerProbe([this] { return mailHandler(); });
    // The tests count .eml files in this folder to tell whether a draft was saved;
    // blockDraftsFolder moves it somewhere it cannot be made.
    m_services->mailComposer.setDraftsFolder(m_dir->filePath(QStringLiteral("Documents")));
    // By default a mail client is present, so the contact row becomes usable.
    setMailHandler(QStringLiteral("thunderbird.desktop"));
}

void SettingsViewTest::cleanup()
{
    // The engine and its window go first, while the services, opener and folder they were given
    // still exist; after it, the rest follow in the order they were made.
    m_engine.reset();
    m_window = nullptr;
    m_services.reset();
    m_opener.reset();
    m_dir.reset();
}

void SettingsViewTest::showSettings()
{
    // A new engine on each call; calling again replaces the earlier engine and window, which is
    // how contactRowFollowsMailAvailability gets a newly made sheet.
    m_engine = std::make_unique<QQmlApplicationEngine>();
    // The services must reach the engine before loading, so that the QML has them as soon as it is
    // created.
    m_services->provide(*m_engine);
    m_engine->addImportPath(QStringLiteral("qrc:/"));
    // The qrc base address is what relative names inside windowQml are resolved against.
    m_engine->loadData(windowQml, QUrl(QStringLiteral("qrc:/settingsviewtest/Window.qml")));
    // QVERIFY returns from this helper on failure, not from the test that called it; the failure
    // is still recorded.
    QVERIFY(!m_engine->rootObjects().isEmpty());
    m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().first());
    QVERIFY(m_window);
    // Clicks and key presses are only delivered in the right place once the window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

QQuickItem *SettingsViewTest::item(const char *objectName) const
{
    return m_window ? m_window->findChild<QQuickItem *>(QLatin1String(objectName)) : nullptr;
}

FeedbackMail *SettingsViewTest::feedbackMail() const
{
    // The mail model is a QObject under the window, not a QQuickItem, so it is looked up by its
    // own type.
    return m_window ? m_window->findChild<FeedbackMail *>(QStringLiteral("settingsFeedbackMail")) : nullptr;
}

void SettingsViewTest::click(QQuickItem *target) const
{
    QVERIFY(target);
    // QTRY_VERIFY retries until the item is visible and has width, because before layout its
    // centre would map to the wrong scene point.
    QTRY_VERIFY(target->isVisible() && target->width() > 0);
    // Item coordinates are mapped to scene coordinates, which are the window's coordinates, for
    // the mouse event.
    const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QTest::mouseClick(m_window, Qt::LeftButton, {}, centre.toPoint());
}

void SettingsViewTest::mailBody_data()
{
    QTest::addColumn<DeviceDetails>("details");
    QTest::addColumn<QString>("body");

    // Only the first language, fr-FR, appears in the body. The text is compared exactly, spacing
    // around each colon included.
    QTest::newRow("all details") << DeviceDetails{QStringLiteral("app.scriva.Scriva"), QStringLiteral("1.8.1"),
                                                  QStringLiteral("Debian GNU/Linux 12 (bookworm)"),
                                                  QStringLiteral("Computer"), {"fr-FR", "en-US"}}
                                 << "<br /><br /><br /><br /><br />App: app.scriva.Scriva<br />Version : 1.8.1"
                                    "<br />OS : Debian GNU/Linux 12 (bookworm)<br />Device : Computer<br />Lang : fr-FR";
    // Each missing optional detail and an empty language list all show as "-".
    QTest::newRow("no identifier, version or language")
        << DeviceDetails{std::nullopt, std::nullopt, QStringLiteral("12"), QStringLiteral("Ordinateur"), {}}
        << "<br /><br /><br /><br /><br />App: -<br />Version : -<br />OS : 12<br />Device : Ordinateur<br />Lang : -";
}

void SettingsViewTest::mailBody()
{
    QFETCH(DeviceDetails, details);
    QFETCH(QString, body);
    // messageBody is static, so no controller or window is needed.
    QCOMPARE(ContactViewController::messageBody(details), body);
}

void SettingsViewTest::contactMailIsFilledIn()
{
    // A default controller fills in details from the machine the tests run on, so only the fixed
    // parts of the body are checked below.
    const ContactViewController controller;
    const MailMessage message = controller.message();
    QCOMPARE(message.toRecipients, QStringList{QStringLiteral("support@scriva.app")});
    QCOMPARE(message.subject, QStringLiteral("App Feedback"));
    QVERIFY(message.bodyIsHtml);
    QVERIFY(message.body.startsWith(QStringLiteral("<br /><br /><br /><br /><br />App: ")));
    QVERIFY(message.body.contains(QStringLiteral("<br />Lang : ")));
}

void SettingsViewTest::licencesText_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("text");
    // Each font gives its name and a colon, a blank line, its licence, a blank line, a rule of
    // dashes and a blank line; Beta Serif's empty licence leaves four newlines in a row.
    QTest::newRow("one pack of two fonts, the second without licence")
        << "twofonts.json"
        << "Alpha Sans:\n\nAlpha licence.\nLine two.\n\n------------------------\n\n"
           "Beta Serif:\n\n\n\n------------------------\n\n";
    // Both an unreadable catalogue and a missing one give no rows and so an empty text.
    QTest::newRow("unreadable catalogue") << "broken.json" << "";
    QTest::newRow("no catalogue") << "" << "";
}

void SettingsViewTest::licencesText()
{
    QFETCH(QString, fixture);
    QFETCH(QString, text);
    QTemporaryDir dir;
    Catalogue catalogue(bundleWithCatalogue(dir, fixture));
    LicencesViewModel model;
    model.setCatalogue(&catalogue);
    // Calling componentComplete by hand stands in for the end of QML construction, which is what
    // starts the reading.
    model.componentComplete();
    // Loading is still true straight after the call, so the text is not read synchronously;
    // QTRY_VERIFY then waits for the worker to finish.
    QVERIFY(model.isLoading());
    QTRY_VERIFY(!model.isLoading());
    QCOMPARE(rowsText(model), text);
    // The batched rows must join to the same text the free function licencesText makes from the
    // catalogue in one pass.
    QCOMPARE(rowsText(model), ::licencesText(catalogue.packsWithLicences()));
}

// Read on a worker thread in batches: every font comes, in order; a catalogue found
// faulty after rows were shown shows none; a model that goes while reading takes
// nothing down with it.
void SettingsViewTest::licencesReadInBatches()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fonts.json"));
    // Truncate matters because the same file is rewritten below; without it a shorter catalogue
    // would keep stale bytes at its end. A QVERIFY failure here returns only from the lambda.
    const auto write = [&path](const QByteArray &bytes) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    };
    // One catalogue serves every step; each reload reads the file as it is at that moment.
    Catalogue catalogue{Bundle(dir.path())};

    write(catalogueOf(3000, "Long licence. "));
    LicencesViewModel model;
    model.setCatalogue(&catalogue);
    // Counts rowsInserted; more than one means the rows arrived in several batches rather than in
    // one insert.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.reload();
    QTRY_VERIFY(!model.isLoading());
    // 3000 packs of two fonts each give 6000 rows.
    QCOMPARE(model.rowCount(), 6000);
    QVERIFY(inserted.size() > 1);
    QCOMPARE(model.block(0), u"Font 0:\n\nLong licence. \n\n------------------------\n\n");
    // Row 5998 is 2 × 2999, the first font of the last pack.
    QCOMPARE(model.block(5998), licenceBlock(QStringLiteral("Font 2999"), QStringLiteral("Long licence. ")));
    // Row 1 is the second font of pack 0, whose name the NameRole returns.
    QCOMPARE(model.data(model.index(1), LicencesViewModel::NameRole).toString(), u"Other");

    write(catalogueOf(3000, "Long licence. ", /*faultyLast=*/true));
    model.reload();
    // Reload empties the model at once, before the new reading finishes.
    QCOMPARE(model.rowCount(), 0);
    // The last pack is only found faulty after earlier batches were read, and the model still ends
    // up with no rows.
    QTRY_VERIFY(!model.isLoading());
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(inserted.size() > 1);

    // Over the size read piece by piece, dropped at once.
    write(catalogueOf(400, QByteArray(20000, 'x')));
    // 400 licences of 20000 bytes each make roughly 8 MB of text, so the reading is still going on
    // when the model is deleted straight after starting it.
    auto gone = std::make_unique<LicencesViewModel>();
    gone->setCatalogue(&catalogue);
    gone->reload();
    gone.reset();
    QTest::qWait(50);
    // The pause, the wait for every pooled task and the processing of queued events give any late
    // result its chance to reach the deleted model; the test passes if nothing crashes.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
}
void SettingsViewTest::licencesReflow_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reading");
    // Single line breaks inside a paragraph become spaces.
    QTest::newRow("lines of a paragraph join") << "This licence is\ncopied verbatim\nin full." << "This licence is copied verbatim in full.";
    // A blank line ends a paragraph and stays as it is.
    QTest::newRow("paragraphs stay apart") << "One\ntwo.\n\nThree\nfour." << "One two.\n\nThree four.";
    QTest::newRow("trailing spaces do not double") << "One   \ntwo" << "One two";
    // Lines ending in a colon, list items, numbered and lettered items, indented lines and rules
    // keep their breaks, so this text comes back unchanged.
    QTest::newRow("headings, items and rules keep their lines")
        << "PREAMBLE:\nThe goals\n- one\n- two\n1. first\n(a) second\n  indented\n------\nFont:"
        << "PREAMBLE:\nThe goals\n- one\n- two\n1. first\n(a) second\n  indented\n------\nFont:";
    // Only the two licence lines join; the name, the blank lines and the rule stay as the model
    // wrote them.
    QTest::newRow("the text as the model makes it")
        << "Alpha Sans:\n\nAlpha licence.\nLine two.\n\n------------------------\n\n"
        << "Alpha Sans:\n\nAlpha licence. Line two.\n\n------------------------\n\n";
}

void SettingsViewTest::licencesReflow()
{
    QFETCH(QString, text);
    QFETCH(QString, reading);
    QCOMPARE(reflowedForReading(text), reading);
}

void SettingsViewTest::reviewUrl_data()
{
    QTest::addColumn<QUrl>("store");
    QTest::addColumn<QUrl>("review");
    QTest::newRow("the shipped address") << QUrl("https://store.scriva.app/app/scriva")
                                         << QUrl("https://store.scriva.app/app/scriva?action=write-review");
    // Any existing query is dropped, not extended, so only action=write-review is left.
    QTest::newRow("a query is replaced") << QUrl("https://store.example/app/id42?mt=8&ls=1")
                                         << QUrl("https://store.example/app/id42?action=write-review");
    // An empty address stays empty rather than gaining the query.
    QTest::newRow("not an address") << QUrl() << QUrl();
}

void SettingsViewTest::reviewUrl()
{
    QFETCH(QUrl, store);
    QFETCH(QUrl, review);
    QCOMPARE(SettingsViewModel::reviewUrl(store), review);
}

void SettingsViewTest::rateOpensTheStoreReviewForm()
{
    showSettings();
    click(item("rateRow"));
    // The review form goes out through the URL opener, one address per tap.
    QTRY_COMPARE(m_opener->opened.size(), 1);
    const QUrl expected(QStringLiteral("https://store.scriva.app/app/scriva?action=write-review"));
    QCOMPARE(m_opener->opened.first(), expected);
    // Once per tap, and the sheet stays as it is, even when no browser takes it.
    m_opener->accepts = false;
    click(item("rateRow"));
    QTRY_COMPARE(m_opener->opened.size(), 2);
    QVERIFY(item("rateRow")->isVisible());
    QVERIFY(!item("settingsMailSheet"));
}

void SettingsViewTest::contactRowFollowsMailAvailability()
{
    // An empty handler makes the probe report that no mail client exists.
    setMailHandler(QString());
    showSettings();
    QQuickItem *contact = item("contactRow");
    QVERIFY(contact);
    FeedbackMail *mail = feedbackMail();
    QVERIFY(mail);
    QSignalSpy answered(mail, &FeedbackMail::canSendMailChanged);
    // wait returns false when no canSendMailChanged came within 300 ms; the contact row then stays
    // disabled while the other two rows work.
    QVERIFY(!answered.wait(300));
    QVERIFY(!contact->isEnabled());
    QVERIFY(item("rateRow")->isEnabled());
    QVERIFY(item("licencesRow")->isEnabled());

    // Asked anew when the sheet is made again.
    setMailHandler(QStringLiteral("thunderbird.desktop"));
    // A second showSettings builds a new engine and window, so the probe is asked again and now
    // finds a client.
    showSettings();
    QTRY_VERIFY(item("contactRow")->isEnabled());
}

ContactViewController *SettingsViewTest::openMail()
{
    // Returns null instead of failing, so each caller's QVERIFY reports where it went wrong.
    FeedbackMail *model = feedbackMail();
    if (!model)
        return nullptr;
    // The answer about the mail client comes from a worker thread, so the row is only clicked once
    // canSendMail is true; qWaitFor gives up after its default timeout.
    if (!QTest::qWaitFor([model] { return model->canSendMail(); }))
        return nullptr;
    click(item("contactRow"));
    // Focus in the body is the sign that the sheet is open and ready for typing.
    if (!QTest::qWaitFor([this] { return item("mailBody") && item("mailBody")->hasActiveFocus(); }))
        return nullptr;
    return m_window->findChild<ContactViewController *>(QStringLiteral("contactViewController"));
}

void SettingsViewTest::blockDraftsFolder()
{
    // A plain file named blocker means blocker/Documents cannot be created, because its parent is
    // a file. The file stays on disk after this QFile closes it.
    QFile blocker(m_dir->filePath(QStringLiteral("blocker")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    m_services->mailComposer.setDraftsFolder(m_dir->filePath(QStringLiteral("blocker/Documents")));
}

void SettingsViewTest::mailOutcome_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<bool>("openerAccepts");
    QTest::addColumn<bool>("draftsWritable");
    QTest::addColumn<FeedbackMail::Status>("status");
    QTest::addColumn<bool>("hasError");
    // What the sheet shows once the button is pressed: nothing (it closed), the
    // saved draft, or the failure above the mail.
    QTest::addColumn<QByteArray>("shown");

    using Status = FeedbackMail::Status;
    // Send hands a mailto address to the opener, and the sheet then closes.
    QTest::newRow("sent") << QByteArray("mailSend") << true << true << Status::Sent << false << QByteArray();
    // Save writes a draft and keeps the sheet open on the draftSaved view.
    QTest::newRow("saved") << QByteArray("mailSave") << true << true << Status::Saved << false << QByteArray("draftSaved");
    QTest::newRow("cancelled") << QByteArray("mailCancel") << true << true << Status::Cancelled << false << QByteArray();
    // A refused mailto address gives Failed with no error text.
    QTest::newRow("failed without error")
        << QByteArray("mailSend") << false << true << Status::Failed << false << QByteArray("mailFailure");
    // A drafts folder that cannot be made gives Failed with an error text.
    QTest::newRow("failed with error")
        << QByteArray("mailSave") << true << false << Status::Failed << true << QByteArray("mailFailure");
}

void SettingsViewTest::mailOutcome()
{
    QFETCH(QByteArray, button);
    QFETCH(bool, openerAccepts);
    QFETCH(bool, draftsWritable);
    QFETCH(FeedbackMail::Status, status);
    QFETCH(bool, hasError);
    QFETCH(QByteArray, shown);

    // Set before showSettings, so the screen starts under these conditions.
    m_opener->accepts = openerAccepts;
    if (!draftsWritable)
        blockDraftsFolder();
    showSettings();
    FeedbackMail *model = feedbackMail();
    QVERIFY(model);
    // Nothing has happened yet, so the model starts Idle.
    QCOMPARE(model->status(), FeedbackMail::Status::Idle);
    QVERIFY(openMail());
    QTRY_VERIFY(model->isShowingMailView());
    QObject *sheet = m_window->findChild<QObject *>(QStringLiteral("settingsMailSheet"));
    QVERIFY(sheet);
    QTRY_VERIFY(sheet->property("opened").toBool());
    auto *contact = m_window->findChild<ContactViewController *>(QStringLiteral("contactViewController"));
    QVERIFY(contact);
    QCOMPARE(contact->recipients(), QStringLiteral("support@scriva.app"));

    click(item(button.constData()));
    QTRY_COMPARE(model->status(), status);
    QCOMPARE(!model->error().isEmpty(), hasError);
    // An empty shown means the sheet closed: it is hidden and the mail view is off.
    if (shown.isEmpty()) {
        QTRY_VERIFY(!sheet->property("visible").toBool());
        QVERIFY(!model->isShowingMailView());
    } else {
        QTRY_VERIFY(isShown(item(shown.constData())));
        QVERIFY(sheet->property("visible").toBool());
        QVERIFY(model->isShowingMailView());
    }

    // The mail went where its result says.
    const bool handedToClient = button == "mailSend";
    QCOMPARE(m_opener->opened.size(), handedToClient ? 1 : 0);
    if (handedToClient)
        QCOMPARE(m_opener->opened.first().scheme(), QStringLiteral("mailto"));
    const QStringList drafts = QDir(m_dir->filePath(QStringLiteral("Documents"))).entryList({"*.eml"}, QDir::Files);
    QCOMPARE(drafts.size(), status == FeedbackMail::Status::Saved ? 1 : 0);
    // Settings stay open, as they were.
    QVERIFY(item("contactRow")->isVisible());
}

void SettingsViewTest::mailIsFreshEachShowing()
{
    showSettings();
    ContactViewController *first = openMail();
    QVERIFY(first);
    // A changed subject counts as writing, so Cancel asks first, and Discard is then needed to
    // close.
    first->setSubject(QStringLiteral("Edited"));
    click(item("mailCancel"));
    click(item("discardConfirm"));
    // Closing the sheet removes its controller, so the next opening cannot reuse the edited one.
    QTRY_VERIFY(!m_window->findChild<ContactViewController *>(QStringLiteral("contactViewController")));

    QVERIFY(openMail());
    // The new controller starts from the default subject, not the edited one.
    QCOMPARE(m_window->findChild<ContactViewController *>(QStringLiteral("contactViewController"))->subject(),
             QStringLiteral("App Feedback"));
}

void SettingsViewTest::closingAWrittenMailAsks_data()
{
    QTest::addColumn<QString>("typed");     // into the body, at its start
    QTest::addColumn<int>("erased");        // then that many Backspaces
    QTest::addColumn<QByteArray>("closeBy"); // the Cancel button, Escape, or closing the window
    QTest::addColumn<QByteArray>("answer"); // the question's button, "escape", or none when nothing asks
    QTest::addColumn<FeedbackMail::Status>("status");

    using Status = FeedbackMail::Status;
    // With nothing written, both Cancel and Escape close at once without asking.
    QTest::newRow("untouched, Cancel") << QString() << 0 << QByteArray("cancel") << QByteArray() << Status::Cancelled;
    QTest::newRow("untouched, Escape") << QString() << 0 << QByteArray("escape") << QByteArray() << Status::Cancelled;
    // Text typed and then erased counts as unwritten, so no question is asked.
    QTest::newRow("typed and erased again") << "Hi" << 2 << QByteArray("cancel") << QByteArray() << Status::Cancelled;
    QTest::newRow("written, Cancel, Discard")
        << "Hello" << 0 << QByteArray("cancel") << QByteArray("discardConfirm") << Status::Cancelled;
    QTest::newRow("written, Escape, Discard")
        << "Hello" << 0 << QByteArray("escape") << QByteArray("discardConfirm") << Status::Cancelled;
    QTest::newRow("written, window closed, Discard")
        << "Hello" << 0 << QByteArray("window") << QByteArray("discardConfirm") << Status::Cancelled;
    QTest::newRow("written, Keep Editing")
        << "Hello" << 0 << QByteArray("cancel") << QByteArray("discardKeep") << Status::Composing;
    // The second Escape answers the question, keeping the mail open for more editing.
    QTest::newRow("written, Escape twice keeps it")
        << "Hello" << 0 << QByteArray("escape") << QByteArray("escape") << Status::Composing;
    // Save Draft on the question writes the draft, so the status becomes Saved.
    QTest::newRow("written, Save Draft")
        << "Hello" << 0 << QByteArray("cancel") << QByteArray("discardSave") << Status::Saved;
}

void SettingsViewTest::closingAWrittenMailAsks()
{
    QFETCH(QString, typed);
    QFETCH(int, erased);
    QFETCH(QByteArray, closeBy);
    QFETCH(QByteArray, answer);
    QFETCH(FeedbackMail::Status, status);

    showSettings();
    FeedbackMail *model = feedbackMail();
    ContactViewController *contact = openMail();
    QVERIFY(contact);
    // The body already has the keyboard after openMail, so the text goes into it.
    typeText(m_window, typed);
    for (int i = 0; i < erased; ++i)
        QTest::keyClick(m_window, Qt::Key_Backspace);

    if (closeBy == "escape")
        QTest::keyClick(m_window, Qt::Key_Escape);
    else if (closeBy == "window")
        QVERIFY(!m_window->close());
    else
        click(item("mailCancel"));

    // Goes with the sheet.
    QPointer<QObject> question = m_window->findChild<QObject *>(QStringLiteral("discardQuestion"));
    // The question already exists before any answer, since it belongs to the sheet.
    QVERIFY(question);
    if (answer.isEmpty()) {
        QTRY_VERIFY(!model->isShowingMailView());
        // The QPointer is null if the question went with the sheet; otherwise it must at least be
        // hidden.
        QVERIFY(!question || !question->property("visible").toBool());
        QCOMPARE(model->status(), status);
        return;
    }
    QTRY_VERIFY(question->property("opened").toBool());
    // Nothing is decided until the user answers; the safe answer has the keyboard.
    QVERIFY(model->isShowingMailView());
    // Keep Editing gets the keyboard, so pressing Enter or Space cannot lose the mail.
    QVERIFY(item("discardKeep")->hasActiveFocus());

    if (answer == "escape")
        QTest::keyClick(m_window, Qt::Key_Escape);
    else
        click(item(answer.constData()));
    QTRY_VERIFY(!question || !question->property("visible").toBool());
    QTRY_COMPARE(model->status(), status);
    // Keeping the mail leaves the status at Composing rather than returning to Idle.
    if (status == FeedbackMail::Status::Composing) {
        // The mail is as the user left it, and can be asked about again.
        QVERIFY(contact->body().contains(typed));
        // Waits for either body focus or an enabled Cancel, so that the next click lands.
        QTRY_VERIFY(item("mailBody")->hasActiveFocus() || item("mailCancel")->isEnabled());
        click(item("mailCancel"));
        // Cancel asks again, because the text is still there.
        QTRY_VERIFY(question->property("opened").toBool());
    }
    // Only Save Draft leaves a file; every other answer writes none.
    const QStringList drafts = QDir(m_dir->filePath(QStringLiteral("Documents"))).entryList({"*.eml"}, QDir::Files);
    QCOMPARE(drafts.size(), status == FeedbackMail::Status::Saved ? 1 : 0);
}

void SettingsViewTest::discardQuestionFitsTheWindow_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("language");
    // The smallest width combined with the longer French text is the tightest case.
    QTest::newRow("small phone") << QSize(320, 568) << "en";
    QTest::newRow("small phone, French") << QSize(320, 568) << "fr";
    QTest::newRow("phone") << QSize(390, 844) << "en";
    QTest::newRow("tablet, French") << QSize(1180, 820) << "fr";
}

void SettingsViewTest::discardQuestionFitsTheWindow()
{
    QFETCH(QSize, size);
    QFETCH(QString, language);

    QTranslator translator;
    // The compiled translation comes from the resources, one file per language.
    QVERIFY(translator.load(QStringLiteral(":/i18n/settings_") + language + QStringLiteral(".qm")));
    // Installed before showSettings, so the screen's text is already translated when it is
    // created.
    QCoreApplication::installTranslator(&translator);
    // The guard is declared after the translator, so on every return, a failed QVERIFY included,
    // it removes the translator before the local is destroyed.
    const auto removeTranslator = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });

    showSettings();
    // The resize comes after the window is shown, and the question opened later lays itself out at
    // this size.
    m_window->resize(size);
    QVERIFY(openMail());
    typeText(m_window, QStringLiteral("Hello"));
    click(item("mailCancel"));
    auto *question = m_window->findChild<QObject *>(QStringLiteral("discardQuestion"));
    QTRY_VERIFY(question && question->property("opened").toBool());

    // Every part of the question lies inside the window, has room for its text,
    // and the three answers do not overlap.
    const QRectF window(QPointF(0, 0), QSizeF(size));
    QList<QRectF> answers;
    for (const char *name : {"discardTitle", "discardKeep", "discardSave", "discardConfirm"}) {
        QQuickItem *part = item(name);
        QVERIFY(part);
        QVERIFY2(isShown(part), name);
        // Each part's rectangle is mapped to the scene, so parts nested in different parents can
        // be compared.
        const QRectF rect = part->mapRectToScene(QRectF(0, 0, part->width(), part->height()));
        QVERIFY2(rect.width() > 0 && rect.height() > 0, name);
        // On failure the message gives the part's name, position and size.
        QVERIFY2(window.contains(rect), qPrintable(QStringLiteral("%1 at %2,%3 %4x%5").arg(QLatin1String(name)).arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height())));
        if (QByteArray(name) != "discardTitle") {
            // Each answer must be at least as wide as its text needs, less half a unit for
            // rounding.
            QVERIFY2(part->width() >= part->implicitWidth() - 0.5, name);
            // Each answer is checked against the ones before it, so every pair is compared once.
            for (const QRectF &other : std::as_const(answers))
                QVERIFY2(!rect.intersects(other), name);
            answers.append(rect);
        }
    }

    // A screen reader hears a dialog named by the question, in the user's language,
    // and the answer that has the keyboard by its text.
    const QAccessibleInterface *dialog = QAccessible::queryAccessibleInterface(item("discardQuestionContent"));
    QVERIFY(dialog);
    QCOMPARE(dialog->role(), QAccessible::Dialog);
    // Ids are translated without a context, so translate is called with a null context, as qtTrId
    // looks them up.
    QCOMPARE(dialog->text(QAccessible::Name), translator.translate(nullptr, "mail.discard.title"));
    QVERIFY(!dialog->text(QAccessible::Description).isEmpty());
    const QAccessibleInterface *keep = QAccessible::queryAccessibleInterface(item("discardKeep"));
    QVERIFY(keep);
    QCOMPARE(keep->role(), QAccessible::Button);
    QCOMPARE(keep->text(QAccessible::Name), translator.translate(nullptr, "mail.keepEditing"));
    // Focus must also be visible to accessibility, not only to the QML item.
    QVERIFY(keep->state().focused);
}

void SettingsViewTest::failureIsShownAndKeepsTheMail_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QString>("sentence"); // what the user reads first
    QTest::addColumn<QString>("reason");   // and then, where the composer gave one
    // With no mail client a failed send has no reason to add, so only the sentence shows.
    QTest::newRow("send without a mail client") << QByteArray("mailSend") << "mail.failed.send" << QString();
    QTest::newRow("save where no folder can be")
        << QByteArray("mailSave") << "mail.failed.save" << "mail.error.folderNotCreated";
}

void SettingsViewTest::failureIsShownAndKeepsTheMail()
{
    QFETCH(QByteArray, button);
    QFETCH(QString, sentence);
    QFETCH(QString, reason);

    // Both the opener and the drafts folder are blocked, so either button fails.
    m_opener->accepts = false;
    blockDraftsFolder();
    showSettings();
    FeedbackMail *model = feedbackMail();
    ContactViewController *contact = openMail();
    QVERIFY(contact);
    typeText(m_window, QStringLiteral("Hello"));
    const QString written = contact->body();

    click(item(button.constData()));
    QTRY_COMPARE(model->status(), FeedbackMail::Status::Failed);
    QQuickItem *failure = item("mailFailure");
    QTRY_VERIFY(isShown(failure));
    // The expected text is the translated sentence, followed, when a reason exists, by a space,
    // the translated reason, another space and the blocked folder's full path.
    QString expected = qtTrId(sentence.toUtf8().constData());
    if (!reason.isEmpty())
        expected += u' ' + qtTrId(reason.toUtf8().constData()) + u' ' + m_dir->filePath(QStringLiteral("blocker/Documents"));
    QCOMPARE(contact->failure(), expected);
    QCOMPARE(item("mailFailureText")->property("text").toString(), expected);
    const QAccessibleInterface *said = QAccessible::queryAccessibleInterface(failure);
    QVERIFY(said);
    // AlertMessage is the role under which screen readers announce the failure.
    QCOMPARE(said->role(), QAccessible::AlertMessage);
    QCOMPARE(said->text(QAccessible::Name), contact->failure());
    // The mail is still there and can go once the way is clear.
    QVERIFY(model->isShowingMailView());
    // The body is compared with the text read before the press, so the failure lost none of what
    // was typed.
    QCOMPARE(contact->body(), written);
    QVERIFY(item(button.constData())->isEnabled());

    // With both ways clear, the same button now succeeds: Send gives Sent and Save gives Saved.
    m_opener->accepts = true;
    m_services->mailComposer.setDraftsFolder(m_dir->filePath(QStringLiteral("Documents")));
    click(item(button.constData()));
    QTRY_VERIFY(model->status() == FeedbackMail::Status::Sent || model->status() == FeedbackMail::Status::Saved);
    // A later success clears the earlier failure text.
    QVERIFY(contact->failure().isEmpty());
}

void SettingsViewTest::savedDraftShowsItsFolder()
{
    // Refused at first, so that Show Folder fails once below.
    m_opener->accepts = false;
    showSettings();
    FeedbackMail *model = feedbackMail();
    QVERIFY(openMail());
    click(item("mailSave"));
    QTRY_VERIFY(isShown(item("draftSaved")));
    // Focus moves to Done once the draft is saved.
    QTRY_VERIFY(item("draftDone")->hasActiveFocus());

    // The whole path of the file that was written.
    const QStringList drafts = QDir(m_dir->filePath(QStringLiteral("Documents"))).entryList({"*.eml"}, QDir::Files);
    QCOMPARE(drafts.size(), 1);
    // draftPath must be the full path of the one .eml file written into Documents.
    const QString path = m_dir->filePath(QStringLiteral("Documents/") + drafts.first());
    QCOMPARE(item("draftPath")->property("text").toString(), path);
    QCOMPARE(model->draftPath(), path);

    // Its folder goes to the desktop as an address; when nothing opens it, that is said.
    click(item("draftShowFolder"));
    // Saving went through no opener, so the folder's file address is the only thing opened so far.
    QCOMPARE(m_opener->opened, QList<QUrl>{QUrl::fromLocalFile(m_dir->filePath(QStringLiteral("Documents")))});
    QTRY_VERIFY(isShown(item("draftFolderError")));
    m_opener->accepts = true;
    click(item("draftShowFolder"));
    // A second try that the opener accepts hides the earlier error.
    QTRY_VERIFY(!isShown(item("draftFolderError")));

    click(item("draftDone"));
    QTRY_VERIFY(!model->isShowingMailView());
    // Done only closes the sheet; the status stays Saved.
    QCOMPARE(model->status(), FeedbackMail::Status::Saved);
}

void SettingsViewTest::licencesArePushedInsideTheSheet()
{
    showSettings();
    QObject *stack = m_window->findChild<QObject *>(QStringLiteral("settingsStack"));
    QVERIFY(stack);
    click(item("licencesRow"));
    // Depth 2 means the licences page was pushed onto the sheet's own stack rather than opened in
    // a new window.
    QTRY_COMPARE(stack->property("depth").toInt(), 2);
    // One block per font, reflowed for reading; one blank line between blocks.
    QQuickItem *text = nullptr;
    // The first visible licenceText is the first row's delegate, the Alpha Sans block.
    QTRY_VERIFY((text = screens::findVisible(m_window, QStringLiteral("licenceText"))));
    // Each delegate drops the block's last newline, which is what leaves exactly one blank line
    // between blocks.
    QCOMPARE(text->property("text").toString(),
             reflowedForReading(::licenceBlock(QStringLiteral("Alpha Sans"), QStringLiteral("Alpha licence.\nLine two."))).chopped(1));
    QCOMPARE(text->property("text").toString(), u"Alpha Sans:\n\nAlpha licence. Line two.\n\n------------------------\n");
    // twofonts.json has two fonts, so the list has two rows.
    QTRY_COMPARE(item("licencesView")->property("count").toInt(), 2);
    // Plain text: shown as it is, never as markup.
    QCOMPARE(text->property("textFormat").toInt(), 0);
    // On the pushed page Back takes the place of Close.
    QTRY_VERIFY(item("settingsBack") && item("settingsBack")->isVisible());
    QVERIFY(!item("settingsClose")->isVisible());

    click(item("settingsBack"));
    QTRY_COMPARE(stack->property("depth").toInt(), 1);
    // Back pops the page, and Close shows again.
    QTRY_VERIFY(item("settingsClose")->isVisible());
}

void SettingsViewTest::licencesScrollByKeys()
{
    // The catalogue is rewritten before showSettings, with 200 packs so that the list is long
    // enough to scroll.
    QFile file(m_dir->filePath(QStringLiteral("resources/fonts.json")));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(catalogueOf(200, "A licence long enough to wrap over a few lines of the window. "
                                "A licence long enough to wrap over a few lines of the window."));
    file.close();
    showSettings();
    QObject *stack = m_window->findChild<QObject *>(QStringLiteral("settingsStack"));
    click(item("licencesRow"));
    // Keys are sent only after the push transition ends, so that they reach the list.
    QTRY_VERIFY(stack->property("depth").toInt() == 2 && !stack->property("busy").toBool());
    QQuickItem *list = item("licencesView");
    QTRY_VERIFY(list->hasActiveFocus());
    // 200 packs of two fonts give 400 rows.
    QTRY_COMPARE(list->property("count").toInt(), 400);
    const qreal top = list->property("contentY").toReal();
    const auto y = [list] { return list->property("contentY").toReal(); };

    QTest::keyClick(m_window, Qt::Key_Down);
    // One Down moves the view by exactly 40.
    QCOMPARE(y(), top + 40);
    QTest::keyClick(m_window, Qt::Key_Up);
    QCOMPARE(y(), top);
    QTest::keyClick(m_window, Qt::Key_Up);
    // Up at the top leaves the position where it is, never going above it.
    QCOMPARE(y(), top); // not beyond the top
    QTest::keyClick(m_window, Qt::Key_PageDown);
    // One PageDown moves further than 80 percent of the list's height.
    QVERIFY(y() > top + 0.8 * list->height());
    QTest::keyClick(m_window, Qt::Key_End);
    QTRY_VERIFY(item("licencesView")->property("atYEnd").toBool());
    QTest::keyClick(m_window, Qt::Key_Home);
    QTRY_VERIFY(item("licencesView")->property("atYBeginning").toBool());

    // Escape goes back to the settings.
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_COMPARE(stack->property("depth").toInt(), 1);
}

void SettingsViewTest::closeButtonAsksToClose()
{
    showSettings();
    QQuickItem *settings = item("settings");
    // closeRequested is declared in QML, so it has no C++ member to point at and is named by its
    // signature instead.
    QSignalSpy closeRequested(settings, SIGNAL(closeRequested()));
    click(item("settingsClose"));
    QTRY_COMPARE(closeRequested.size(), 1);
}

// Builds the application object and runs every private slot as a test; the moc include is needed
// because the class with Q_OBJECT lives in this .cpp file.
QTEST_MAIN(SettingsViewTest)
#include "settingsviewtest.moc"
