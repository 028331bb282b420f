// Installing a shipped pack makes its fonts visible to every new process (a
// separate fc-list); unregistering takes them away again. Neither changes what this
// process draws with: a font handed to fontconfig for this process alone (as the
// interface's font and the catalogue's previews are) is still drawn after a
// removal. Runs with HOME, the XDG folders and fontconfig in temporary folders.

#include "catalog/fontspack.h"
#include "fontfixtures.h"
#include "install/fontinstaller.h"
#include "fonts/fontfile.h"
#include "fonts/fontmanager.h"
#include "platform/userdefaults.h"

#include <QFontDatabase>
#include <QRawFont>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>

namespace {

// Whether Qt's font database, asked for some family and style of this face, draws
// with exactly this face.
bool qtSelects(const FontFile::Face &face)
{
    for (const QString &family : face.familyNames) {
        for (const QString &style : QFontDatabase::styles(family)) {
            QFont font(family);
            font.setStyleName(style);
            font.setPixelSize(20);
            const QRawFont raw = QRawFont::fromFont(font);
            if (raw.isValid() && FontFile::postScriptNameFromNameTable(raw.fontTable("name")) == face.postScriptName)
                return true;
        }
    }
    return false;
}

QList<FontFile::Face> facesOf(const FontsPack &pack, const Bundle &bundle)
{
    QList<FontFile::Face> faces;
    for (const CustomFont &font : pack.fonts)
        for (const std::optional<QString> &url : font.fontURLs(bundle))
            faces += FontFile::inspectFile(url.value_or(QString()), true).faces;
    return faces;
}

} // namespace

class FontInstallWholeDeviceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Before Qt first reads fonts, as the application hands over its own.
    void initTestCase()
    {
        const QString file = QStringLiteral("NotoSansShavian-Regular.ttf");
        QVERIFY(QFile::copy(fixtures::resourceFont(file), m_processFonts.filePath(file)));
        const QByteArray folder = QFile::encodeName(m_processFonts.path());
        QVERIFY(FcConfigAppFontAddDir(nullptr, reinterpret_cast<const FcChar8 *>(folder.constData())));
        const QList<FontFile::Face> faces = FontFile::inspectFile(m_processFonts.filePath(file), true).faces;
        QCOMPARE(faces.size(), 1);
        m_processFace = faces.constFirst();
        QVERIFY(qtSelects(m_processFace));
    }

    void installsForEveryNewProcess_data()
    {
        QTest::addColumn<QString>("productId");
        for (const FontsPack &pack : loadPacks(Bundle(QStringLiteral(SCRIVA_RESOURCES_DIR))))
            QTest::newRow(qPrintable(pack.productId)) << pack.productId;
    }

    void installsForEveryNewProcess()
    {
        QFETCH(QString, productId);
        const Bundle bundle(QStringLiteral(SCRIVA_RESOURCES_DIR));
        FontsPack pack;
        for (const FontsPack &candidate : loadPacks(bundle))
            if (candidate.productId == productId)
                pack = candidate;
        QVERIFY(!pack.fonts.isEmpty());

        QTemporaryDir settings;
        UserDefaults defaults(settings.filePath(QStringLiteral("settings.ini")));
        FontManager manager;
        QCOMPARE(manager.folder(), qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/fonts/scriva"));
        FontInstaller installer(bundle, &defaults, &manager);

        QStringList expected = pack.fileNames();
        expected.sort();
        QCOMPARE(facesOf(pack, bundle).size(), expected.size());

        QSignalSpy finished(&installer, &FontInstaller::installFinished);
        installer.installPack(pack);
        QVERIFY(finished.wait(60000));
        const auto outcome = finished.first().at(0).value<InstallOutcome>();
        QCOMPARE(outcome.productId, productId);
        QCOMPARE(outcome.status, InstallOutcome::Status::Installed);
        QVERIFY(defaults.boolForKey(productId));

        QCOMPARE(fixtures::fcListedIn(manager.groupFolder(productId)), expected);

        std::atomic_int outstanding = int(pack.fonts.size());
        for (const CustomFont &font : pack.fonts) {
            manager.unregisterFontURLs(
                font.fontURLs(bundle), FontManager::Scope::Persistent,
                [&](const QList<FontManagerError> &errors, bool done) {
                    if (done)
                        --outstanding;
                    return errors.isEmpty();
                },
                productId);
        }
        QTRY_COMPARE_WITH_TIMEOUT(outstanding.load(), 0, 30000);
        QCOMPARE(fixtures::fcListedUnder(manager.folder()), QStringList());
        QCOMPARE(fixtures::filesUnder(manager.folder()), QStringList());
        QVERIFY(!QFileInfo::exists(manager.groupFolder(productId)));
        QVERIFY(qtSelects(m_processFace));
    }

private:
    QTemporaryDir m_processFonts;
    FontFile::Face m_processFace;
};

QTEST_MAIN(FontInstallWholeDeviceTest)
#include "fontinstallwholedevicetest.moc"
