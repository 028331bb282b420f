#include "app/qmlservices.h"
#include "app/translations.h"
#include "catalog/remote/remotecatalogues.h"
#include "fonts/fontmanager.h"
#include "platform/userdefaults.h"
#include "screens/settings/cataloguesourcesmodel.h"
#include "ui/screentestsupport.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(ScrivaPlugin)

namespace {

// 32 bytes in base64: a key of the right form, which no catalogue here is signed with.
const QString kKey = QStringLiteral("h2fbBp7Wq4Vq0dQ4q9sS3b2p1mC8Wf3u0uH1Xo9G0Dw=");
// Nothing listens there: a refresh fails at once with its reason.
const QString kDeadAddress = QStringLiteral("http://127.0.0.1:9/fonts.json");

QVariant roleOf(const CatalogueSourcesModel &model, int row, int role)
{
    return model.data(model.index(row), role);
}

} // namespace

class CatalogueSettingsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void bundledRowAlwaysFirst();
    void additionRefusedWithItsReason_data();
    void additionRefusedWithItsReason();
    void unreachableCatalogueIsRefusedWithItsReason();
    void linkFileAddsRenameAndRemove();
    void screenNamesEveryControl();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<UserDefaults> m_defaults;
    std::unique_ptr<FontManager> m_fontManager;
    std::unique_ptr<RemoteCatalogues> m_remote;
};

void CatalogueSettingsTest::initTestCase()
{
    installTranslations(*qApp, QLocale(QLocale::English));
}

void CatalogueSettingsTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_defaults = std::make_unique<UserDefaults>(m_dir->filePath(QStringLiteral("settings.ini")));
    m_fontManager = std::make_unique<FontManager>();
    m_remote = std::make_unique<RemoteCatalogues>(m_defaults.get(), m_fontManager.get(),
                                                  m_dir->filePath(QStringLiteral("remote")));
}

void CatalogueSettingsTest::cleanup()
{
    m_remote.reset();
    m_fontManager.reset();
    m_defaults.reset();
    m_dir.reset();
}

void CatalogueSettingsTest::bundledRowAlwaysFirst()
{
    CatalogueSourcesModel model;
    QAbstractItemModelTester tester(&model);
    model.setCatalogues(m_remote.get());
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(roleOf(model, 0, CatalogueSourcesModel::IdRole).toString(), CatalogueSource::bundledId());
    QCOMPARE(roleOf(model, 0, CatalogueSourcesModel::NameRole).toString(), QStringLiteral("Scriva’s catalogue"));
    QCOMPARE(roleOf(model, 0, CatalogueSourcesModel::StatusTextRole).toString(), QStringLiteral("Included with Scriva"));
    QVERIFY(!roleOf(model, 0, CatalogueSourcesModel::RemovableRole).toBool());
    // Removing it leaves it there.
    model.remove(CatalogueSource::bundledId());
    QCOMPARE(model.rowCount(), 1);
}

void CatalogueSettingsTest::additionRefusedWithItsReason_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("reason");
    QTest::newRow("plain HTTP to another computer") << "http://fonts.example/fonts.json" << kKey << "use HTTPS";
    QTest::newRow("another scheme") << "ftp://fonts.example/fonts.json" << kKey << "only HTTPS addresses";
    QTest::newRow("a password in the address") << "https://me:secret@fonts.example/fonts.json" << kKey
                                                << "user name or password";
    QTest::newRow("a key too short") << "https://fonts.example/fonts.json" << "AAAA" << "not an Ed25519 key";
    QTest::newRow("a key not in base64") << "https://fonts.example/fonts.json" << "not a key at all!" << "not an Ed25519 key";
}

void CatalogueSettingsTest::additionRefusedWithItsReason()
{
    QFETCH(QString, address);
    QFETCH(QString, key);
    QFETCH(QString, reason);
    CatalogueSourcesModel model;
    model.setCatalogues(m_remote.get());
    QSignalSpy error(&model, &CatalogueSourcesModel::addErrorChanged);
    QVERIFY(!model.add(QStringLiteral("Theirs"), address, key));
    QCOMPARE(error.count(), 1);
    QVERIFY2(model.addError().startsWith(QStringLiteral("Not added: ")), qPrintable(model.addError()));
    QVERIFY2(model.addError().contains(reason), qPrintable(model.addError()));
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(m_defaults->stringForKey(CatalogueSources::kSettingsKey), QString());
}

void CatalogueSettingsTest::unreachableCatalogueIsRefusedWithItsReason()
{
    CatalogueSourcesModel model;
    QAbstractItemModelTester tester(&model);
    model.setCatalogues(m_remote.get());
    QVERIFY(!model.add({}, QStringLiteral("ftp://x/fonts.json"), kKey));
    // A good addition clears the reason of the one before.
    QVERIFY(model.add(QStringLiteral("  Local  "), kDeadAddress, kKey));
    QCOMPARE(model.addError(), QString());
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(roleOf(model, 1, CatalogueSourcesModel::NameRole).toString(), QStringLiteral("Local"));
    QCOMPARE(roleOf(model, 1, CatalogueSourcesModel::AddressRole).toString(), kDeadAddress);
    QVERIFY(roleOf(model, 1, CatalogueSourcesModel::RemovableRole).toBool());
    // Asked at once; while it is asked, it says so.
    QCOMPARE(roleOf(model, 1, CatalogueSourcesModel::StatusRole).value<CatalogueSourcesModel::Status>(),
             CatalogueSourcesModel::Status::Waiting);
    QTRY_COMPARE(roleOf(model, 1, CatalogueSourcesModel::StatusRole).value<CatalogueSourcesModel::Status>(),
                 CatalogueSourcesModel::Status::Refused);
    const QString status = roleOf(model, 1, CatalogueSourcesModel::StatusTextRole).toString();
    QVERIFY2(status.startsWith(QStringLiteral("Refused: ")) && status.size() > 12, qPrintable(status));
    QVERIFY(!roleOf(model, 1, CatalogueSourcesModel::RefreshingRole).toBool());

    // Refresh asks again, and the row says so until the answer.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.refresh(roleOf(model, 1, CatalogueSourcesModel::IdRole).toString());
    QVERIFY(!changed.isEmpty());
    QTRY_VERIFY(!roleOf(model, 1, CatalogueSourcesModel::RefreshingRole).toBool());
    QCOMPARE(roleOf(model, 1, CatalogueSourcesModel::StatusTextRole).toString(), status);
}

void CatalogueSettingsTest::linkFileAddsRenameAndRemove()
{
    CatalogueSourcesModel model;
    QAbstractItemModelTester tester(&model);
    model.setCatalogues(m_remote.get());

    const QString missing = m_dir->filePath(QStringLiteral("missing.json"));
    QVERIFY(!model.addFromLinkFile(QUrl::fromLocalFile(missing)));
    QVERIFY2(model.addError().contains(missing), qPrintable(model.addError()));

    QFile link(m_dir->filePath(QStringLiteral("catalogue-link.json")));
    QVERIFY(link.open(QIODevice::WriteOnly));
    link.write(QStringLiteral(R"({"name": "Sample", "url": "%1", "publicKey": "%2"})").arg(kDeadAddress, kKey).toUtf8());
    link.close();
    QVERIFY(model.addFromLinkFile(QUrl::fromLocalFile(link.fileName())));
    QCOMPARE(model.rowCount(), 2);
    const QString id = roleOf(model, 1, CatalogueSourcesModel::IdRole).toString();
    QCOMPARE(roleOf(model, 1, CatalogueSourcesModel::NameRole).toString(), QStringLiteral("Sample"));

    model.rename(id, QStringLiteral("Mine"));
    QCOMPARE(roleOf(model, 1, CatalogueSourcesModel::NameRole).toString(), QStringLiteral("Mine"));
    // An empty name keeps the one it had.
    model.rename(id, QStringLiteral("  "));
    QCOMPARE(roleOf(model, 1, CatalogueSourcesModel::NameRole).toString(), QStringLiteral("Mine"));

    // Kept in the settings: another start shows it.
    {
        RemoteCatalogues again(m_defaults.get(), m_fontManager.get(), m_dir->filePath(QStringLiteral("again")));
        CatalogueSourcesModel other;
        other.setCatalogues(&again);
        QCOMPARE(other.rowCount(), 2);
        QCOMPARE(roleOf(other, 1, CatalogueSourcesModel::NameRole).toString(), QStringLiteral("Mine"));
    }

    model.remove(id);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(m_remote->catalogue(id), nullptr);
}

void CatalogueSettingsTest::screenNamesEveryControl()
{
    QVERIFY(m_remote->sources().add(QStringLiteral("Local"), QUrl(kDeadAddress), kKey));
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    provideService(engine, m_remote.get());
    engine.loadData(R"(
import QtQuick
import QtQuick.Controls
import Scriva
ApplicationWindow {
    width: 390
    height: 844
    visible: true
    CataloguesView { anchors.fill: parent }
}
)", QUrl(QStringLiteral("qrc:/cataloguesettingstest/Window.qml")));
    QCOMPARE(engine.rootObjects().size(), 1);
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QQuickItem *root = window->contentItem();

    QCOMPARE(screens::findItems(root, QStringLiteral("catalogueRow")).size(), 2);
    QTRY_VERIFY(screens::findItems(root, QStringLiteral("catalogueStatus")).last()->property("text").toString()
                    .startsWith(QStringLiteral("Refused: ")));
    // Only the remote catalogue has its buttons shown, each named with the catalogue.
    for (const char *name : {"catalogueRefresh", "catalogueRename", "catalogueRemove"}) {
        QQuickItem *button = screens::findVisible(window, QString::fromLatin1(name));
        QVERIFY2(button, name);
        QVERIFY(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name).endsWith(QStringLiteral(" Local")));
    }
    for (const char *name : {"catalogueNameField", "catalogueAddressField", "catalogueKeyField", "catalogueAdd",
                             "catalogueAddLink"}) {
        QQuickItem *control = screens::findVisible(window, QString::fromLatin1(name));
        QVERIFY2(control, name);
        QVERIFY2(!QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name).isEmpty(), name);
        QVERIFY2(control->activeFocusOnTab(), name);
    }

    // A key typed wrong is refused with its reason, under the fields.
    screens::tap(screens::findVisible(window, QStringLiteral("catalogueAddressField")));
    screens::typeText(window, QStringLiteral("https://fonts.example/fonts.json"));
    screens::tap(screens::findVisible(window, QStringLiteral("catalogueKeyField")));
    screens::typeText(window, QStringLiteral("AAAA"));
    QTest::keyClick(window, Qt::Key_Return);
    QQuickItem *error = screens::findVisible(window, QStringLiteral("catalogueAddError"));
    QVERIFY(error);
    QVERIFY(error->property("text").toString().contains(QStringLiteral("not an Ed25519 key")));
    QCOMPARE(screens::findItems(root, QStringLiteral("catalogueRow")).size(), 2);

    // Rename shows the name it had, ready to be typed over.
    screens::tap(screens::findVisible(window, QStringLiteral("catalogueRename")));
    QTRY_COMPARE(window->activeFocusItem(), screens::findVisible(window, QStringLiteral("catalogueRenameField")));
    QCOMPARE(window->activeFocusItem()->property("text").toString(), QStringLiteral("Local"));
    QTest::keySequence(window, QKeySequence::SelectAll);
    screens::typeText(window, QStringLiteral("mine"));
    QTest::keyClick(window, Qt::Key_Return);
    QTRY_COMPARE(m_remote->catalogues().first()->source().name, QStringLiteral("mine"));
    QTRY_VERIFY(!screens::findVisible(window, QStringLiteral("catalogueRenameField")));
    QTRY_COMPARE(screens::findItems(root, QStringLiteral("catalogueName")).last()->property("text").toString(),
                 QStringLiteral("mine"));

    // Remove asks first; Cancel keeps the catalogue, Remove takes it away.
    screens::tap(screens::findVisible(window, QStringLiteral("catalogueRemove")));
    QTRY_VERIFY(screens::findVisible(window, QStringLiteral("catalogueRemoveCancel")));
    QTRY_COMPARE(window->activeFocusItem(), screens::findVisible(window, QStringLiteral("catalogueRemoveCancel")));
    QTest::keyClick(window, Qt::Key_Return);
    QTRY_VERIFY(!screens::findVisible(window, QStringLiteral("catalogueRemoveCancel")));
    QCOMPARE(m_remote->catalogues().size(), 1);
    screens::tap(screens::findVisible(window, QStringLiteral("catalogueRemove")));
    QTRY_VERIFY(screens::findVisible(window, QStringLiteral("catalogueRemoveConfirm")));
    screens::tap(screens::findVisible(window, QStringLiteral("catalogueRemoveConfirm")));
    QTRY_COMPARE(screens::findItems(root, QStringLiteral("catalogueRow")).size(), 1);
    QCOMPARE(m_remote->catalogues().size(), 0);
}

QTEST_MAIN(CatalogueSettingsTest)
#include "cataloguesettingstest.moc"
