// Installing a shipped pack makes its fonts visible to every new process (a
// separate fc-list) and to this process's own text drawing; unregistering takes them
// away again. Runs with HOME, the XDG folders and fontconfig in temporary folders.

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
    void installsForEveryNewProcessAndThisOne_data()
    {
        QTest::addColumn<QString>("productId");
        for (const FontsPack &pack : loadPacks(Bundle(QStringLiteral(SCRIVA_RESOURCES_DIR))))
            QTest::newRow(qPrintable(pack.productId)) << pack.productId;
    }

    void installsForEveryNewProcessAndThisOne()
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
        const QList<FontFile::Face> faces = facesOf(pack, bundle);
        QCOMPARE(faces.size(), expected.size());
        // Fonts that the system has already (DejaVu Sans, and Noto Color Emoji where the
        // system's emoji package is installed) prove nothing about this process.
        QList<FontFile::Face> ownFaces;
        for (const FontFile::Face &face : faces) {
            if (!qtSelects(face))
                ownFaces.append(face);
        }
        if (ownFaces.isEmpty())
            qInfo("every face of %s is on the system already", qPrintable(productId));

        QSignalSpy finished(&installer, &FontInstaller::installFinished);
        installer.installPack(pack);
        QVERIFY(finished.wait(60000));
        const auto outcome = finished.first().at(0).value<InstallOutcome>();
        QCOMPARE(outcome.productId, productId);
        QCOMPARE(outcome.status, InstallOutcome::Status::Installed);
        QVERIFY(defaults.boolForKey(productId));

        QCOMPARE(fixtures::fcListedIn(manager.groupFolder(productId)), expected);
        for (const FontFile::Face &face : faces)
            QVERIFY2(qtSelects(face), qPrintable(face.postScriptName));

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
        for (const FontFile::Face &face : ownFaces)
            QVERIFY2(!qtSelects(face), qPrintable(face.postScriptName));
    }
};

QTEST_MAIN(FontInstallWholeDeviceTest)
#include "fontinstallwholedevicetest.moc"
