#include "fontfixtures.h"
#include "fonts/fontfile.h"
#include "fonts/fontresolver.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QRawFont>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <thread>

#include <fontconfig/fontconfig.h>

namespace {

QString drawnFace(const QFont &font)
{
    return FontFile::postScriptNameFromNameTable(QRawFont::fromFont(font).fontTable("name"));
}

Bundle resources()
{
    return Bundle(QStringLiteral(SCRIVA_RESOURCES_DIR));
}

QString catalogueFile(const QString &name)
{
    return QStringLiteral(SCRIVA_RESOURCES_DIR "/fonts/") + name;
}

// The files of the fonts this process has handed to fontconfig.
QStringList applicationFontFiles()
{
    QStringList files;
    if (FcFontSet *set = FcConfigGetFonts(nullptr, FcSetApplication)) {
        for (int i = 0; i < set->nfont; ++i) {
            FcChar8 *file = nullptr;
            if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
                files.append(QString::fromUtf8(reinterpret_cast<const char *>(file)));
        }
    }
    return files;
}

// The links in a folder, each as "link name -> target".
QStringList links(const QString &folder)
{
    QStringList found;
    const QDir dir(folder);
    for (const QFileInfo &info : dir.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name))
        found.append(info.fileName() + QStringLiteral(" -> ") + (info.isSymLink() ? info.symLinkTarget() : QString()));
    return found;
}

// A font's bytes with another revision (16.16) in its head table.
QByteArray withRevision(QByteArray font, double revision)
{
    const int tables = qFromBigEndian<quint16>(font.constData() + 4);
    for (int t = 0; t < tables; ++t) {
        const qsizetype record = 12 + 16 * t;
        if (font.mid(record, 4) == "head") {
            const quint32 at = qFromBigEndian<quint32>(font.constData() + record + 8);
            qToBigEndian(quint32(qRound(revision * 65536)), font.data() + at + 4);
        }
    }
    return font;
}

double revisionOf(const QByteArray &font)
{
    const int tables = qFromBigEndian<quint16>(font.constData() + 4);
    for (int t = 0; t < tables; ++t) {
        const qsizetype record = 12 + 16 * t;
        if (font.mid(record, 4) == "head")
            return qFromBigEndian<quint32>(font.constData() + qFromBigEndian<quint32>(font.constData() + record + 8) + 4)
                / 65536.0;
    }
    return 0;
}

QString linkName(const QString &file)
{
    const QFileInfo info(file);
    return QStringLiteral("%1-%2-%3").arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch()).arg(info.fileName());
}

} // namespace

class FontResolverTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs first, before anything in this process reads Qt's fonts. Fonts handed to
    // fontconfig then are ordinary fonts to Qt: drawn by the face named, with no
    // application font added for them.
    // Handed over on another thread, as the application does at start-up.
    void registeredBeforeQtReadsItsFonts()
    {
        FontResolver resolver(resources());
        std::thread([&] {
            resolver.registerCatalogueFonts({QStringLiteral("Comfortaa-Bold"), QStringLiteral("Lato-Bold"),
                                             QStringLiteral("NoSuchFont"), QString()});
        }).join();
        for (const QString &name : {QStringLiteral("Comfortaa-Bold"), QStringLiteral("Lato-Bold")}) {
            const QFont font = resolver.font(name, 30);
            QCOMPARE(drawnFace(font), name);
            QCOMPARE(font.hintingPreference(), QFont::PreferNoHinting);
            QVERIFY2(QFontDatabase::families().contains(font.family()), qPrintable(font.family()));
        }
        QVERIFY(QFontDatabase::applicationFontFamilies(0).isEmpty());
        QVERIFY(!resolver.resolve(QStringLiteral("NoSuchFont")));

        // They reached fontconfig as a folder of links in the cache, which
        // fontconfig has a valid cache of for the next start.
        const QString folder = resolver.linkFolder();
        QVERIFY(folder.startsWith(qEnvironmentVariable("XDG_CACHE_HOME") + u'/'));
        const QString comfortaa = catalogueFile(QStringLiteral("Comfortaa-Bold.ttf"));
        const QString lato = catalogueFile(QStringLiteral("Lato-Bold.ttf"));
        QStringList expected{linkName(comfortaa) + QStringLiteral(" -> ") + QFileInfo(comfortaa).absoluteFilePath(),
                             linkName(lato) + QStringLiteral(" -> ") + QFileInfo(lato).absoluteFilePath()};
        expected.sort();
        QCOMPARE(links(folder), expected);
        QVERIFY(FcDirCacheValid(reinterpret_cast<const FcChar8 *>(QFile::encodeName(folder).constData())));
    }

    // The folder of links follows the fonts asked for: links to other or changed
    // files and anything else in it go, missing links are made.
    void linkFolderKeptInStep()
    {
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        const QString folder = temp.filePath(QStringLiteral("links"));
        QVERIFY(QDir().mkpath(folder));
        const QString lato = QFileInfo(catalogueFile(QStringLiteral("Lato-Bold.ttf"))).absoluteFilePath();
        const QString vollkorn = QFileInfo(catalogueFile(QStringLiteral("Vollkorn-Regular.ttf"))).absoluteFilePath();
        QVERIFY(QFile::link(lato, folder + QStringLiteral("/1-2-Lato-Bold.ttf")));  // the file as it was before
        QVERIFY(QFile::link(vollkorn, folder + u'/' + linkName(vollkorn)));         // no longer asked for
        QFile stray(folder + QStringLiteral("/stray.ttf"));
        QVERIFY(stray.open(QIODevice::WriteOnly));
        stray.close();

        FontResolver resolver(resources());
        resolver.setLinkFolder(folder);
        resolver.registerCatalogueFonts({QStringLiteral("Lato-Bold")});
        QCOMPARE(links(folder), QStringList{linkName(lato) + QStringLiteral(" -> ") + lato});
        QVERIFY(applicationFontFiles().contains(folder + u'/' + linkName(lato)));
        QCOMPARE(drawnFace(resolver.font(QStringLiteral("Lato-Bold"), 20)), QStringLiteral("Lato-Bold"));

        // Fonts handed over later join those before.
        resolver.registerCatalogueFonts({QStringLiteral("Vollkorn-Regular")});
        QStringList both{linkName(lato) + QStringLiteral(" -> ") + lato,
                         linkName(vollkorn) + QStringLiteral(" -> ") + vollkorn};
        both.sort();
        QCOMPARE(links(folder), both);
        QVERIFY(applicationFontFiles().contains(folder + u'/' + linkName(vollkorn)));
    }

    // Where no folder can be made, fontconfig is given the files themselves.
    void withoutLinkFolderFileByFile()
    {
        QTemporaryDir temp;
        QVERIFY(temp.isValid());
        QFile blocker(temp.filePath(QStringLiteral("file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        FontResolver resolver(resources());
        resolver.setLinkFolder(blocker.fileName() + QStringLiteral("/links"));
        resolver.registerCatalogueFonts({QStringLiteral("JetBrainsMono-Regular")});
        QVERIFY(applicationFontFiles().contains(QFileInfo(catalogueFile(QStringLiteral("JetBrainsMono-Regular.ttf"))).absoluteFilePath()));
        QCOMPARE(drawnFace(resolver.font(QStringLiteral("JetBrainsMono-Regular"), 20)), QStringLiteral("JetBrainsMono-Regular"));
    }

    // Every catalogue file is found under its own name, and the QFont given for it
    // draws with exactly that face, even where Qt lists the face under two families.
    void everyCatalogueFontByItsOwnName()
    {
        FontResolver resolver(resources());
        const QDir fonts(QStringLiteral(SCRIVA_RESOURCES_DIR "/fonts"));
        const QStringList files = fonts.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files);
        QVERIFY(files.size() > 50);
        for (const QString &file : files) {
            const QString name = QFileInfo(file).completeBaseName();
            const std::optional<ResolvedFont> resolved = resolver.resolve(name);
            QVERIFY2(resolved, qPrintable(name));
            QCOMPARE(resolved->postScriptName, name);
            QCOMPARE(QFileInfo(resolved->filePath).canonicalFilePath(), fonts.canonicalPath() + u'/' + file);
            QCOMPARE(resolved->faceIndex, 0);
            const QFont font = resolver.font(name, 33);
            QCOMPARE(drawnFace(font), name);
            QCOMPARE(font.pixelSize(), 33);
            QCOMPARE(QFontInfo(font).styleName(), resolved->styleName);
        }
    }

    void byFullNameThenFamilyThenFontconfig_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("postScriptName");
        QTest::addColumn<QString>("folder"); // where the file must be
        const QString catalogue = QStringLiteral(SCRIVA_RESOURCES_DIR "/fonts");
        const QString system = QStringLiteral("/usr/share/fonts/truetype/dejavu");
        QTest::newRow("full name") << "Lato Light" << "Lato-Light" << catalogue;
        QTest::newRow("full name unlike the file name") << "Noto Sans Gothic Regular" << "NotoSansGothic-Regular" << catalogue;
        QTest::newRow("family: its regular face") << "Lato" << "Lato-Regular" << catalogue;
        QTest::newRow("family with a single face") << "Dancing Script" << "DancingScript" << catalogue;
        QTest::newRow("catalogue before the system's copy") << "DejaVuSans" << "DejaVuSans" << catalogue;
        QTest::newRow("system font by PostScript name") << "DejaVuSans-Bold" << "DejaVuSans-Bold" << system;
        QTest::newRow("system font by full name") << "DejaVu Serif Bold Italic" << "DejaVuSerif-BoldItalic" << system;
        QTest::newRow("system font by family") << "DejaVu Sans Mono" << "DejaVuSansMono" << system;
    }

    void byFullNameThenFamilyThenFontconfig()
    {
        QFETCH(QString, name);
        QFETCH(QString, postScriptName);
        QFETCH(QString, folder);
        FontResolver resolver(resources());
        const std::optional<ResolvedFont> resolved = resolver.resolve(name);
        QVERIFY(resolved);
        QCOMPARE(resolved->postScriptName, postScriptName);
        QCOMPARE(QFileInfo(resolved->filePath).canonicalPath(), QFileInfo(folder).canonicalFilePath());
        QCOMPARE(drawnFace(resolver.font(name, 20)), postScriptName);
    }

    // A catalogue file is read once, when its face is found: the character set comes
    // from that read, and a file cut short is never found at all.
    void coverageFromTheFileAsRead()
    {
        QTemporaryDir bundle;
        QVERIFY(bundle.isValid());
        const QString gothic = fixtures::resourceFont(QStringLiteral("NotoSansGothic-Regular.ttf"));
        const QString copy = bundle.filePath(QStringLiteral("fonts/NotoSansGothic-Regular.ttf"));
        QVERIFY(fixtures::writeFile(copy, fixtures::readAll(gothic)));
        const QByteArray lato = fixtures::readAll(fixtures::resourceFont(QStringLiteral("Lato-Light.ttf")));
        QVERIFY(fixtures::writeFile(bundle.filePath(QStringLiteral("fonts/Lato-Light.ttf")), lato.left(lato.size() / 2)));

        FontResolver resolver(Bundle(bundle.path()));
        const std::optional<ResolvedFont> resolved = resolver.resolve(QStringLiteral("Noto Sans Gothic"));
        QVERIFY(resolved);
        QCOMPARE(resolved->filePath, copy);
        QVERIFY(QFile::remove(copy));
        const std::shared_ptr<const CharacterSet> set = resolver.characterSet(QStringLiteral("Noto Sans Gothic"));
        QVERIFY(set);
        QCOMPARE(set->count(), CharacterSet::fromFontFile(gothic)->count());
        QVERIFY(set->contains(0x10330)); // Gothic letter ahsa

        // fontconfig lists the cut file; its table directory keeps it out. (Earlier
        // cases may have added the whole file to this process's fonts.)
        for (const QString &name : {QStringLiteral("Lato-Light"), QStringLiteral("Lato Light")}) {
            const std::optional<ResolvedFont> cut = resolver.resolve(name);
            QVERIFY(!cut || QFileInfo(cut->filePath).path() != bundle.filePath(QStringLiteral("fonts")));
        }
        QVERIFY(!resolver.characterSet(QStringLiteral("No-Such-Font")));
    }

    // Another copy of a pack's font, in the system's folders or the user's own, is
    // found by PostScript name, and fontconfig's matcher tells which copy
    // applications get: the higher version, else the copy it lists first. The
    // answer is the same before the app's copy is installed and after, and a new
    // fc-match process agrees. Neither the app's installed copy nor its preview
    // fonts count as other copies.
    void otherCopyAndWhichOneApplicationsGet_data()
    {
        QTest::addColumn<QString>("where"); // "system" or "user", and folders inside
        QTest::addColumn<double>("revisionChange");
        QTest::addColumn<bool>("appCopyChosen");
        QTest::addColumn<bool>("newer");
        QTest::newRow("system's copy, same version: listed first") << "system" << 0.0 << false << false;
        QTest::newRow("system's copy, older") << "system" << -0.5 << true << false;
        QTest::newRow("system's copy, newer") << "system" << 0.5 << false << true;
        QTest::newRow("system's copy deeper than the app's folder, same version")
            << "system/truetype/runic" << 0.0 << true << false;
        QTest::newRow("user's own copy in their font folder, same version") << "user" << 0.0 << false << false;
        QTest::newRow("user's own copy, older") << "user" << -0.5 << true << false;
    }

    void otherCopyAndWhichOneApplicationsGet()
    {
        QFETCH(QString, where);
        QFETCH(double, revisionChange);
        QFETCH(bool, appCopyChosen);
        QFETCH(bool, newer);
        const QString name = QStringLiteral("NotoSansRunic-Regular");
        const QString fileName = name + QStringLiteral(".ttf");
        const QByteArray font = fixtures::readAll(catalogueFile(fileName));
        QVERIFY(!font.isEmpty());

        // Folders of this case's own, gone afterwards: the app's (made by the install
        // below) and the one holding the other copy.
        static int count = 0;
        const QString userFonts = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/fonts");
        const QString systemFonts = QFileInfo(qEnvironmentVariable("FONTCONFIG_FILE")).path() + QStringLiteral("/system-fonts");
        const QString install = userFonts + QStringLiteral("/scriva-%1").arg(++count);
        const QString otherFolder = where == u"user" ? userFonts
                                                     : systemFonts + QStringLiteral("/case%1").arg(count)
                                                           + where.mid(qstrlen("system"));
        const QString other = otherFolder + u'/' + fileName;
        const auto cleanUp = qScopeGuard([&] {
            QDir(install).removeRecursively();
            QFile::remove(other);
            QDir(systemFonts + QStringLiteral("/case%1").arg(count)).removeRecursively();
        });
        QVERIFY(fixtures::writeFile(other, withRevision(font, revisionOf(font) + revisionChange)));

        FontResolver resolver(resources());
        resolver.setInstallFolder(install);
        resolver.registerCatalogueFonts({name, QStringLiteral("NotoSansGothic-Regular")});
        QVERIFY(resolver.resolve(name));
        const auto check = [&] {
            const QHash<QString, OtherCopy> copies =
                FontResolver::otherCopies(resolver.otherCopiesQuery({name, QStringLiteral("NotoSansGothic-Regular")}));
            QCOMPARE(copies.keys(), QStringList{name});
            const OtherCopy copy = copies.value(name);
            QCOMPARE(copy.postScriptName, name);
            QCOMPARE(copy.fullName, QStringLiteral("Noto Sans Runic Regular"));
            QCOMPARE(copy.filePath, other);
            QCOMPARE(copy.chosen, appCopyChosen ? OtherCopy::Chosen::AppCopy : OtherCopy::Chosen::ThisCopy);
            QCOMPARE(copy.newer, newer);
        };
        check();
        if (QTest::currentTestFailed())
            return;

        // Installed: the app's copies lie in its folder as the installer leaves them.
        QVERIFY(fixtures::writeFile(install + u'/' + fileName, font));
        QVERIFY(QFile::copy(catalogueFile(QStringLiteral("NotoSansGothic-Regular.ttf")),
                            install + QStringLiteral("/NotoSansGothic-Regular.ttf")));
        check();
        if (QTest::currentTestFailed())
            return;
        const QStringList matched = fixtures::runTool(
            QStringLiteral("fc-match"), {QStringLiteral("--format=%{file}"), QStringLiteral("Noto Sans Runic:style=Regular")});
        QCOMPARE(matched, QStringList{appCopyChosen ? install + u'/' + fileName : other});
    }

    void neverAClosestMatch_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "";
        QTest::newRow("other case") << "lato-light";
        QTest::newRow("cut short") << "Lato-Ligh";
        QTest::newRow("family cut short") << "DejaVu";
        QTest::newRow("with a space, not installed") << "Cherry Bomb-Regular";
        QTest::newRow("with its extension") << "Lato-Light.ttf";
        QTest::newRow("leaving the resource folder") << "../fonts/Lato-Light";
        QTest::newRow("a path inside it") << "fonts/Lato-Light";
    }

    void neverAClosestMatch()
    {
        QFETCH(QString, name);
        FontResolver resolver(resources());
        QVERIFY(!resolver.resolve(name));
        QVERIFY(!resolver.resolve(name)); // and again from the cache
        const QFont font = resolver.font(name, 17);
        QCOMPARE(font.family(), QFont().family());
        QCOMPARE(font.pixelSize(), 17);
        QCOMPARE(font.hintingPreference(), QFont::PreferNoHinting);
    }
};

QTEST_MAIN(FontResolverTest)
#include "fontresolvertest.moc"
