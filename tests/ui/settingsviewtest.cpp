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

#include <QFile>
#include <QMutex>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(ScrivaPlugin)

namespace {

// A resource folder whose catalogue is one of tests/data/settings, or none.
Bundle bundleWithCatalogue(const QTemporaryDir &dir, const QString &fixture)
{
    if (!fixture.isEmpty())
        QFile::copy(QStringLiteral(SCRIVA_TEST_DATA "/settings/") + fixture, dir.filePath(QStringLiteral("fonts.json")));
    return Bundle(dir.path());
}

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

class SettingsViewTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void mailBody_data();
    void mailBody();
    void contactMailIsFilledIn();
    void licencesText_data();
    void licencesText();
    void licencesReflow_data();
    void licencesReflow();
    void reviewUrl_data();
    void reviewUrl();

    void rateOpensTheStoreReviewForm();
    void contactRowFollowsMailAvailability();
    void mailOutcomeClosesTheSheet_data();
    void mailOutcomeClosesTheSheet();
    void mailIsFreshEachShowing();
    void escapeCancelsTheMail();
    void licencesArePushedInsideTheSheet();
    void closeButtonAsksToClose();

private:
    QQuickItem *item(const char *objectName) const;
    FeedbackMail *feedbackMail() const;
    void click(QQuickItem *target) const;
    void showSettings();

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<screens::AppServices> m_services;
    std::unique_ptr<RecordingUrlOpener> m_opener;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window = nullptr;
    // The settings ask for the mail client on a worker thread.
    QString mailHandler() const
    {
        QMutexLocker lock(&m_mailHandlerLock);
        return m_mailHandler;
    }
    void setMailHandler(const QString &handler)
    {
        QMutexLocker lock(&m_mailHandlerLock);
        m_mailHandler = handler;
    }
    mutable QMutex m_mailHandlerLock;
    QString m_mailHandler;
};

void SettingsViewTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QDir(m_dir->path()).mkdir(QStringLiteral("resources"));
    QFile::copy(QStringLiteral(SCRIVA_TEST_DATA "/settings/twofonts.json"),
                m_dir->filePath(QStringLiteral("resources/fonts.json")));
    m_services = std::make_unique<screens::AppServices>(m_dir->filePath(QStringLiteral("resources")),
                                                        m_dir->filePath(QStringLiteral("defaults.ini")));
    m_opener = std::make_unique<RecordingUrlOpener>();
    m_services->setUrlOpener(m_opener.get());
    m_services->mailComposer.setHandlerProbe([this] { return mailHandler(); });
    m_services->mailComposer.setDraftsFolder(m_dir->filePath(QStringLiteral("Documents")));
    setMailHandler(QStringLiteral("thunderbird.desktop"));
}

void SettingsViewTest::cleanup()
{
    m_engine.reset();
    m_window = nullptr;
    m_services.reset();
    m_opener.reset();
    m_dir.reset();
}

void SettingsViewTest::showSettings()
{
    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_services->provide(*m_engine);
    m_engine->addImportPath(QStringLiteral("qrc:/"));
    m_engine->loadData(windowQml, QUrl(QStringLiteral("qrc:/settingsviewtest/Window.qml")));
    QVERIFY(!m_engine->rootObjects().isEmpty());
    m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().first());
    QVERIFY(m_window);
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

QQuickItem *SettingsViewTest::item(const char *objectName) const
{
    return m_window ? m_window->findChild<QQuickItem *>(QLatin1String(objectName)) : nullptr;
}

FeedbackMail *SettingsViewTest::feedbackMail() const
{
    return m_window ? m_window->findChild<FeedbackMail *>(QStringLiteral("settingsFeedbackMail")) : nullptr;
}

void SettingsViewTest::click(QQuickItem *target) const
{
    QVERIFY(target);
    QTRY_VERIFY(target->isVisible() && target->width() > 0);
    const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QTest::mouseClick(m_window, Qt::LeftButton, {}, centre.toPoint());
}

void SettingsViewTest::mailBody_data()
{
    QTest::addColumn<DeviceDetails>("details");
    QTest::addColumn<QString>("body");

    QTest::newRow("all details") << DeviceDetails{QStringLiteral("app.scriva.Scriva"), QStringLiteral("1.8.1"),
                                                  QStringLiteral("Debian GNU/Linux 12 (bookworm)"),
                                                  QStringLiteral("Computer"), {"fr-FR", "en-US"}}
                                 << "<br /><br /><br /><br /><br />App: app.scriva.Scriva<br />Version : 1.8.1"
                                    "<br />OS : Debian GNU/Linux 12 (bookworm)<br />Device : Computer<br />Lang : fr-FR";
    QTest::newRow("no identifier, version or language")
        << DeviceDetails{std::nullopt, std::nullopt, QStringLiteral("12"), QStringLiteral("Ordinateur"), {}}
        << "<br /><br /><br /><br /><br />App: -<br />Version : -<br />OS : 12<br />Device : Ordinateur<br />Lang : -";
}

void SettingsViewTest::mailBody()
{
    QFETCH(DeviceDetails, details);
    QFETCH(QString, body);
    QCOMPARE(ContactViewController::messageBody(details), body);
}

void SettingsViewTest::contactMailIsFilledIn()
{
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
    QTest::newRow("one pack of two fonts, the second without licence")
        << "twofonts.json"
        << "Alpha Sans:\n\nAlpha licence.\nLine two.\n\n------------------------\n\n"
           "Beta Serif:\n\n\n\n------------------------\n\n";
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
    model.componentComplete();
    QCOMPARE(model.text(), text);
}

void SettingsViewTest::licencesReflow_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reading");
    QTest::newRow("lines of a paragraph join") << "This licence is\ncopied verbatim\nin full." << "This licence is copied verbatim in full.";
    QTest::newRow("paragraphs stay apart") << "One\ntwo.\n\nThree\nfour." << "One two.\n\nThree four.";
    QTest::newRow("trailing spaces do not double") << "One   \ntwo" << "One two";
    QTest::newRow("headings, items and rules keep their lines")
        << "PREAMBLE:\nThe goals\n- one\n- two\n1. first\n(a) second\n  indented\n------\nFont:"
        << "PREAMBLE:\nThe goals\n- one\n- two\n1. first\n(a) second\n  indented\n------\nFont:";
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
    QTest::newRow("a query is replaced") << QUrl("https://store.example/app/id42?mt=8&ls=1")
                                         << QUrl("https://store.example/app/id42?action=write-review");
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
    setMailHandler(QString());
    showSettings();
    QQuickItem *contact = item("contactRow");
    QVERIFY(contact);
    FeedbackMail *mail = feedbackMail();
    QVERIFY(mail);
    QSignalSpy answered(mail, &FeedbackMail::canSendMailChanged);
    QVERIFY(!answered.wait(300));
    QVERIFY(!contact->isEnabled());
    QVERIFY(item("rateRow")->isEnabled());
    QVERIFY(item("licencesRow")->isEnabled());

    // Asked anew when the sheet is made again.
    setMailHandler(QStringLiteral("thunderbird.desktop"));
    showSettings();
    QTRY_VERIFY(item("contactRow")->isEnabled());
}

void SettingsViewTest::mailOutcomeClosesTheSheet_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<bool>("openerAccepts");
    QTest::addColumn<bool>("draftsWritable");
    QTest::addColumn<FeedbackMail::Status>("status");
    QTest::addColumn<bool>("hasError");

    using Status = FeedbackMail::Status;
    QTest::newRow("sent") << QByteArray("mailSend") << true << true << Status::Sent << false;
    QTest::newRow("saved") << QByteArray("mailSave") << true << true << Status::Saved << false;
    QTest::newRow("cancelled") << QByteArray("mailCancel") << true << true << Status::Cancelled << false;
    QTest::newRow("failed without error") << QByteArray("mailSend") << false << true << Status::Failed << false;
    QTest::newRow("failed with error") << QByteArray("mailSave") << true << false << Status::Failed << true;
}

void SettingsViewTest::mailOutcomeClosesTheSheet()
{
    QFETCH(QByteArray, button);
    QFETCH(bool, openerAccepts);
    QFETCH(bool, draftsWritable);
    QFETCH(FeedbackMail::Status, status);
    QFETCH(bool, hasError);

    m_opener->accepts = openerAccepts;
    if (!draftsWritable) {
        QFile blocker(m_dir->filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        m_services->mailComposer.setDraftsFolder(m_dir->filePath(QStringLiteral("blocker/Documents")));
    }
    showSettings();
    FeedbackMail *model = feedbackMail();
    QVERIFY(model);
    QCOMPARE(model->status(), FeedbackMail::Status::Idle);

    QTRY_VERIFY(model->canSendMail());
    click(item("contactRow"));
    QTRY_VERIFY(model->isShowingMailView());
    QObject *sheet = m_window->findChild<QObject *>(QStringLiteral("settingsMailSheet"));
    QVERIFY(sheet);
    QTRY_VERIFY(sheet->property("opened").toBool());
    auto *contact = m_window->findChild<ContactViewController *>(QStringLiteral("contactViewController"));
    QVERIFY(contact);
    QCOMPARE(contact->recipients(), QStringLiteral("support@scriva.app"));

    click(item(button.constData()));
    QTRY_VERIFY(!sheet->property("visible").toBool());
    QVERIFY(!model->isShowingMailView());
    QCOMPARE(model->status(), status);
    QCOMPARE(!model->error().isEmpty(), hasError);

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
    FeedbackMail *model = feedbackMail();
    QVERIFY(model);
    QTRY_VERIFY(model->canSendMail());
    click(item("contactRow"));
    QTRY_VERIFY(m_window->findChild<ContactViewController *>(QStringLiteral("contactViewController")));
    auto *first = m_window->findChild<ContactViewController *>(QStringLiteral("contactViewController"));
    first->setSubject(QStringLiteral("Edited"));
    click(item("mailCancel"));
    QTRY_VERIFY(!m_window->findChild<ContactViewController *>(QStringLiteral("contactViewController")));

    click(item("contactRow"));
    QTRY_VERIFY(m_window->findChild<ContactViewController *>(QStringLiteral("contactViewController")));
    QCOMPARE(m_window->findChild<ContactViewController *>(QStringLiteral("contactViewController"))->subject(),
             QStringLiteral("App Feedback"));
}

void SettingsViewTest::escapeCancelsTheMail()
{
    showSettings();
    FeedbackMail *model = feedbackMail();
    QVERIFY(model);
    QTRY_VERIFY(model->canSendMail());
    click(item("contactRow"));
    QTRY_VERIFY(item("mailBody") && item("mailBody")->hasActiveFocus());
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_VERIFY(!model->isShowingMailView());
    QCOMPARE(model->status(), FeedbackMail::Status::Cancelled);
    QVERIFY(m_opener->opened.isEmpty());
}

void SettingsViewTest::licencesArePushedInsideTheSheet()
{
    showSettings();
    QObject *stack = m_window->findChild<QObject *>(QStringLiteral("settingsStack"));
    QVERIFY(stack);
    click(item("licencesRow"));
    QTRY_COMPARE(stack->property("depth").toInt(), 2);
    QQuickItem *text = item("licencesText");
    QVERIFY(text);
    QCOMPARE(text->property("text").toString(), reflowedForReading(::licencesText(m_services->catalogue.packsWithLicences())));
    // Plain text: shown as it is, never as markup.
    QCOMPARE(text->property("textFormat").toInt(), 0);
    QTRY_VERIFY(item("settingsBack") && item("settingsBack")->isVisible());
    QVERIFY(!item("settingsClose")->isVisible());

    click(item("settingsBack"));
    QTRY_COMPARE(stack->property("depth").toInt(), 1);
    QTRY_VERIFY(item("settingsClose")->isVisible());
}

void SettingsViewTest::closeButtonAsksToClose()
{
    showSettings();
    QQuickItem *settings = item("settings");
    QSignalSpy closeRequested(settings, SIGNAL(closeRequested()));
    click(item("settingsClose"));
    QTRY_COMPARE(closeRequested.size(), 1);
}

QTEST_MAIN(SettingsViewTest)
#include "settingsviewtest.moc"
