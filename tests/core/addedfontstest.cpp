// Opened font files installed into a folder per family: what is installed and what
// is refused with its reason, as a new fc-list process sees it; nothing installed
// is replaced without the Replace choice; removal; the list read back by the next
// start; and an install killed at random moments leaving no partial font.
//
// The test runs itself as the installing process for the kill test:
// "--install <folder> <file>..." installs the files and exits when it is done.

#include "fontfixtures.h"
#include "openfilefixtures.h"

#include "fonts/fontformat.h"
#include "install/addedfonts.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <random>

using Status = AddedFileOutcome::Status;

namespace {

QByteArray resource(const char *name)
{
    // Reads one of the test's bundled font files by name.
    return fixtures::readAll(fixtures::resourceFont(QString::fromLatin1(name)));
}

// The font with its name table replaced by one that names the family and the
// PostScript name as given (Windows Unicode names only).
QByteArray withNames(QByteArray font, const QString &family, const QByteArray &postScriptName)
{
    // OpenType name IDs: 1 is the family, 2 the subfamily, 4 the full name and 6 the PostScript
    // name. Each string is written as UTF-16 big-endian.
    const QList<std::pair<quint16, QString>> names = {{1, family},
                                                      {2, QStringLiteral("Regular")},
                                                      {4, family + QStringLiteral(" Regular")},
                                                      {6, QString::fromLatin1(postScriptName)}};
    QByteArray table;
    QByteArray strings;
    // Writes a 16-bit value big-endian, high byte first.
    const auto put16 = [](QByteArray &b, quint16 v) { b.append(char(v >> 8)).append(char(v)); };
    // The header holds format 0, the record count and the offset of the string storage. That
    // storage follows the 6-byte header and 12 bytes per record.
    put16(table, 0);
    put16(table, quint16(names.size()));
    put16(table, quint16(6 + 12 * names.size()));
    for (const auto &[id, text] : names) {
        QByteArray utf16;
        for (const QChar c : text)
            put16(utf16, c.unicode());
        // Each record holds platform 3 and encoding 1 (Windows Unicode), language 0x409 (US
        // English), the name ID, the string's byte length and its offset into the storage.
        for (const quint16 field : {quint16(3), quint16(1), quint16(0x409), id, quint16(utf16.size()),
                                    quint16(strings.size())})
            put16(table, field);
        strings.append(utf16);
    }
    table.append(strings);
    // The new table is appended at the end, and the existing name entry in the table directory is
    // pointed at it. The old table's bytes stay in place but are no longer referenced.
    const openfixtures::Table name = openfixtures::table(font, "name");
    // Pads the font to a multiple of four so the appended table starts on a four-byte boundary.
    while (font.size() % 4)
        font.append('\0');
    // In a table directory record, offset 8 holds the table's offset and offset 12 its length.
    qToBigEndian(quint32(font.size()), font.data() + name.record + 8);
    qToBigEndian(quint32(table.size()), font.data() + name.record + 12);
    return font.append(table);
}

QString addedFolder()
{
    // The folder a default AddedFonts installs into. initTestCase checks that it lies inside the
    // run's own data folder.
    return AddedFonts::defaultFolder();
}

// What a finished install said.
AddedInstallOutcome installed(AddedFonts &added, const QList<AddedFontRequest> &requests,
                              AddedFonts::Replace replace = AddedFonts::Replace::Ask)
{
    // The spy is created before install, so even an outcome emitted at once is caught. A timeout
    // after a minute, or an outcome for another request, gives a default outcome that fails the
    // caller's checks.
    QSignalSpy finished(&added, &AddedFonts::installFinished);
    const int request = added.install(requests, replace);
    if (!finished.wait(60000))
        return {};
    // Only the first emission is read, and its first argument is the outcome.
    const auto outcome = finished.constFirst().constFirst().value<AddedInstallOutcome>();
    return outcome.request == request ? outcome : AddedInstallOutcome();
}

AddedRemoveOutcome removed(AddedFonts &added, const QString &folder)
{
    QSignalSpy finished(&added, &AddedFonts::removeFinished);
    // The same wait as in installed, but with no request number to match.
    added.removeFamily(folder);
    if (!finished.wait(60000))
        return {};
    return finished.constFirst().constFirst().value<AddedRemoveOutcome>();
}

// Installs the files named on the command line into the folder, then exits.
int installAndExit(int argc, char **argv)
{
    // Runs in the child process that killedAtRandomMoments starts. argv[2] is the target folder
    // and argv[3] onward are the files. The exit code is 0 only if every file was installed.
    QCoreApplication app(argc, argv);
    AddedFonts added(QString::fromLocal8Bit(argv[2]));
    QStringList paths;
    for (int i = 3; i < argc; ++i)
        paths.append(QString::fromLocal8Bit(argv[i]));
    QObject::connect(&added, &AddedFonts::installFinished, &app, [&](const AddedInstallOutcome &outcome) {
        app.exit(outcome.installedCount() == paths.size() ? 0 : 1);
    });
    // Replace is passed, so a face already in the folder is replaced and still counts as
    // installed.
    added.install(paths, AddedFonts::Replace::Replace);
    return app.exec();
}

} // namespace

class AddedFontsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The isolated run's data folder, whose fonts fontconfig reads.
        QVERIFY(addedFolder().startsWith(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/fonts/")));
        QVERIFY(m_opened.isValid());
    }

    void cleanup()
    {
        // Every test starts from an empty added folder, since counts and fc-list results are
        // compared exactly.
        QDir(addedFolder()).removeRecursively();
    }

    void install_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("fileName"); // as it was opened
        QTest::addColumn<int>("faceIndex");
        QTest::addColumn<Status>("status");
        QTest::addColumn<QString>("reason"); // its start
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("installedName");
        QTest::addColumn<FontFormat::Kind>("installedKind");
        QTest::addColumn<QStringList>("listed"); // PostScript names a new fc-list lists

        using Kind = FontFormat::Kind;
        const QByteArray lato = resource("Lato-Regular.ttf");
        const QByteArray bebas = resource("BebasNeueRegular.otf");
        const QString latoFamily = QStringLiteral("Lato");
        // A faceIndex of -1 is used for single fonts. The reason column is compared only as the
        // start of the outcome's reason.
        QTest::newRow("TrueType") << lato << QStringLiteral("lato.ttf") << -1 << Status::Installed
                                  << QStringLiteral("not installed") << latoFamily
                                  << QStringLiteral("Lato-Regular.ttf") << Kind::TrueType
                                  << QStringList{QStringLiteral("Lato-Regular")};
        QTest::newRow("OpenType with CFF outlines")
            << bebas << QStringLiteral("bebas.otf") << -1 << Status::Installed << QStringLiteral("not installed")
            << QStringLiteral("Bebas Neue") << QStringLiteral("BebasNeueRegular.otf") << Kind::OpenTypeCff
            << QStringList{QStringLiteral("BebasNeueRegular")};
        // Face 1 is chosen, yet the whole collection goes in under that face's family, and fc-list
        // lists both faces. The file is expected as Lato-Bold.ttc.
        QTest::newRow("collection, its second face chosen")
            << fixtures::makeCollection({resource("Lato-Bold.ttf"), resource("Comfortaa-Regular.ttf")})
            << QStringLiteral("two.ttc") << 1 << Status::Installed << QStringLiteral("not installed")
            << QStringLiteral("Comfortaa") << QStringLiteral("Lato-Bold.ttc") << Kind::Collection
            << QStringList{QStringLiteral("Comfortaa-Regular"), QStringLiteral("Lato-Bold")};
        // Web fonts are unpacked: the installed file is the font they contain, named and typed
        // like the plain font.
        QTest::newRow("WOFF") << openfixtures::makeWoff(lato) << QStringLiteral("lato.woff") << -1 << Status::Installed
                              << QStringLiteral("a web font: installed as the font it contains") << latoFamily
                              << QStringLiteral("Lato-Regular.ttf") << Kind::TrueType
                              << QStringList{QStringLiteral("Lato-Regular")};
        QTest::newRow("WOFF2") << openfixtures::makeWoff2(bebas) << QStringLiteral("bebas.woff2") << -1
                               << Status::Installed << QStringLiteral("a web font: installed as the font it contains")
                               << QStringLiteral("Bebas Neue") << QStringLiteral("BebasNeueRegular.otf")
                               << Kind::OpenTypeCff << QStringList{QStringLiteral("BebasNeueRegular")};
        // The folder takes the family's name, percent-encoded (see install), while the file takes
        // the ASCII PostScript name.
        QTest::newRow("family and file named with spaces and Unicode")
            << withNames(lato, QStringLiteral("Écriture d’été ✓"), "Ecriture-Regular")
            << QStringLiteral("Mon fichier d’été.ttf") << -1 << Status::Installed << QStringLiteral("not installed")
            << QStringLiteral("Écriture d’été ✓") << QStringLiteral("Ecriture-Regular.ttf") << Kind::TrueType
            << QStringList{QStringLiteral("Ecriture-Regular")};
        // A PostScript name with leading dots is expected as "__hidden.ttf", so the installed file
        // name does not start with a dot.
        QTest::newRow("PostScript name that would hide the file")
            << withNames(lato, QStringLiteral("Dots"), "..hidden") << QStringLiteral("dots.ttf") << -1
            << Status::Installed << QStringLiteral("not installed") << QStringLiteral("Dots")
            << QStringLiteral("__hidden.ttf") << Kind::TrueType << QStringList{QStringLiteral("..hidden")};
        // Refused files expect an empty family and installed name, the Unknown kind and nothing
        // listed.
        QTest::newRow("not a font") << QByteArray("Lato Regular, version 1.0\n") << QStringLiteral("notes.ttf") << -1
                                    << Status::Refused << QStringLiteral("not a font file") << QString() << QString()
                                    << Kind::Unknown << QStringList();
        // Half of a real font; the reason only has to start with "damaged: ".
        QTest::newRow("cut short") << lato.left(lato.size() / 2) << QStringLiteral("half.ttf") << -1 << Status::Refused
                                   << QStringLiteral("damaged: ") << QString() << QString() << Kind::Unknown
                                   << QStringList();
        // Filling glyf keeps the table directory intact, so the damage is found in the glyph data.
        QTest::newRow("broken table") << openfixtures::withTableFilled(lato, "glyf", '\xff')
                                      << QStringLiteral("broken.ttf") << -1 << Status::Refused
                                      << QStringLiteral("damaged: glyph ") << QString() << QString() << Kind::Unknown
                                      << QStringList();
    }

    void install()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, fileName);
        QFETCH(int, faceIndex);
        QFETCH(Status, status);
        QFETCH(QString, reason);
        QFETCH(QString, family);
        QFETCH(QString, installedName);
        QFETCH(FontFormat::Kind, installedKind);
        QFETCH(QStringList, listed);

        // Each data row gets its own subfolder, so rows never share an opened path.
        const QString path = m_opened.filePath(QString::fromLatin1(QTest::currentDataTag()) + u'/' + fileName);
        QVERIFY(fixtures::writeFile(path, data));
        AddedFonts added;
        // Waits for the first read of the folder, so count() is settled before the install.
        added.waitForDone();
        QCOMPARE(added.count(), 0);
        QSignalSpy familiesChanged(&added, &AddedFonts::familiesChanged);

        const AddedInstallOutcome outcome = installed(added, {{path, faceIndex}});
        QCOMPARE(outcome.files.size(), 1);
        const AddedFileOutcome &file = outcome.files.constFirst();
        QCOMPARE(file.path, path);
        QCOMPARE(file.status, status);
        QVERIFY2(file.reason.startsWith(reason), qPrintable(file.reason));
        QCOMPARE(file.family, family);
        // Checked for refused files too, where nothing may be listed.
        QCOMPARE(fixtures::fcListedUnder(addedFolder()), listed);
        if (status != Status::Installed) {
            QCOMPARE(fixtures::filesUnder(addedFolder()), QStringList());
            QCOMPARE(added.count(), 0);
            QCOMPARE(familiesChanged.size(), 0);
            return;
        }

        // In a folder of the family's own, named after the face, as the font it is.
        QCOMPARE(QFileInfo(file.installedFile).fileName(), installedName);
        QCOMPARE(QFileInfo(file.installedFile).dir().absolutePath(),
                 addedFolder() + u'/' + QString::fromLatin1(family.toUtf8().toPercentEncoding("-_", ".~")));
        // The installed file must be the only file under the added folder.
        QCOMPARE(fixtures::filesUnder(addedFolder()), QStringList{QDir(addedFolder()).relativeFilePath(file.installedFile)});
        QCOMPARE(FontFormat::sniff(fixtures::readAll(file.installedFile)), installedKind);
        QCOMPARE(familiesChanged.size(), 1);
        QCOMPARE(added.count(), 1);
        // The first listed family is the one just installed, holding only that file.
        const AddedFamily listedFamily = added.families().constFirst();
        QCOMPARE(listedFamily.name, family);
        QCOMPARE(listedFamily.files, QStringList{file.installedFile});

        // Removed whole, and listed no more.
        const AddedRemoveOutcome gone = removed(added, listedFamily.folder);
        QVERIFY2(gone.removed, qPrintable(gone.failures.join(u'\n')));
        QCOMPARE(gone.family, family);
        QCOMPARE(added.count(), 0);
        // Removal deletes the family's folder itself, not just its files.
        QVERIFY(!QFileInfo::exists(listedFamily.folder));
        QCOMPARE(fixtures::fcListedUnder(addedFolder()), QStringList());
    }

    void replaceOnlyWhenChosen_data()
    {
        QTest::addColumn<quint32>("opened"); // the revision of the file opened second
        QTest::addColumn<QString>("reason");
        // The first file is always installed at the same fixed revision, so these rows open the
        // same revision, a newer one and an older one.
        QTest::newRow("same version") << 0x1199au << QStringLiteral("already installed");
        QTest::newRow("newer version opened")
            << 0x20000u << QStringLiteral("an older version is installed (1.100 → 2.000)");
        QTest::newRow("older version opened") << 0x10083u << QStringLiteral("a newer version is installed");
    }

    void replaceOnlyWhenChosen()
    {
        QFETCH(quint32, opened);
        QFETCH(QString, reason);
        const QByteArray lato = resource("Lato-Regular.ttf");
        const QString first = m_opened.filePath(QStringLiteral("first/Lato-Regular.ttf"));
        const QString second = m_opened.filePath(QStringLiteral("second/Lato-Regular.woff"));
        QVERIFY(fixtures::writeFile(first, openfixtures::withRevision(lato, 0x1199a)));
        // The second file is a WOFF of the same face, so it maps to the same installed file.
        QVERIFY(fixtures::writeFile(second, openfixtures::makeWoff(openfixtures::withRevision(lato, opened))));
        AddedFonts added;
        const AddedInstallOutcome one = installed(added, {{first, -1}});
        QCOMPARE(one.installedCount(), 1);
        const QString installedFile = one.files.constFirst().installedFile;
        const QByteArray before = fixtures::readAll(installedFile);

        // Asked first: nothing changes.
        const AddedInstallOutcome asked = installed(added, {{second, -1}});
        QCOMPARE(asked.needsReplaceCount(), 1);
        QCOMPARE(asked.files.constFirst().reason,
                 QStringLiteral("a web font: installed as the font it contains; ") + reason);
        // With Ask, the installed bytes stay exactly as they were.
        QCOMPARE(fixtures::readAll(installedFile), before);

        // Chosen: the one file of the face takes the new version, listed once.
        const AddedInstallOutcome replaced = installed(added, {{second, -1}}, AddedFonts::Replace::Replace);
        QCOMPARE(replaced.installedCount(), 1);
        QCOMPARE(replaced.files.constFirst().installedFile, installedFile);
        // The installed face now reports the revision that was opened second.
        QCOMPARE(FontValidator().validate(installedFile).faces.constFirst().revision,
                 FontValidator::revisionText(long(opened)));
        // Still one face listed: the old file was replaced in place, with nothing added beside it.
        QCOMPARE(fixtures::fcListedUnder(addedFolder()), QStringList{QStringLiteral("Lato-Regular")});
        QCOMPARE(added.count(), 1);
    }

    void manyFilesInOneCall()
    {
        // Several families in one call, a file asked twice, and a refused file among
        // them: each gets its own outcome, in the order asked.
        const QString regular = m_opened.filePath(QStringLiteral("many/Lato-Regular.ttf"));
        const QString bold = m_opened.filePath(QStringLiteral("many/Lato-Bold.woff"));
        const QString bebas = m_opened.filePath(QStringLiteral("many/BebasNeue.otf"));
        const QString text = m_opened.filePath(QStringLiteral("many/readme.ttf"));
        QVERIFY(fixtures::writeFile(regular, resource("Lato-Regular.ttf")));
        QVERIFY(fixtures::writeFile(bold, openfixtures::makeWoff(resource("Lato-Bold.ttf"))));
        QVERIFY(fixtures::writeFile(bebas, resource("BebasNeueRegular.otf")));
        QVERIFY(fixtures::writeFile(text, "not a font"));
        AddedFonts added;
        // regular is asked twice. Both outcomes are Installed with the same installed file, and
        // the refused text file in the middle does not stop the files after it.
        const AddedInstallOutcome outcome =
            installed(added, {{regular, -1}, {bold, -1}, {text, -1}, {bebas, -1}, {regular, -1}});
        QCOMPARE(outcome.files.size(), 5);
        QList<Status> statuses;
        for (const AddedFileOutcome &file : outcome.files)
            statuses.append(file.status);
        QCOMPARE(statuses, (QList<Status>{Status::Installed, Status::Installed, Status::Refused, Status::Installed,
                                         Status::Installed}));
        QCOMPARE(outcome.files[4].installedFile, outcome.files[0].installedFile);
        // Three faces in two families.
        QCOMPARE(fixtures::fcListedUnder(addedFolder()),
                 (QStringList{QStringLiteral("BebasNeueRegular"), QStringLiteral("Lato-Bold"),
                              QStringLiteral("Lato-Regular")}));

        // The next start reads the same list back from the folders.
        QCOMPARE(added.count(), 2);
        const QList<AddedFamily> families = added.families();
        QCOMPARE(families[0].name, QStringLiteral("Bebas Neue"));
        QCOMPARE(families[1].name, QStringLiteral("Lato"));
        // A family's styles come back sorted, Bold before Regular.
        QCOMPARE(families[1].styles, (QStringList{QStringLiteral("Bold"), QStringLiteral("Regular")}));
        // A fresh AddedFonts on the same default folder reads the families back from disk, and
        // they must match exactly.
        AddedFonts next;
        next.waitForDone();
        QCOMPARE(next.families(), families);
        // A family taken away by other means is gone from the list on reload.
        QVERIFY(QDir(families[0].folder).removeRecursively());
        QSignalSpy changed(&next, &AddedFonts::familiesChanged);
        next.reload();
        // reload reports through familiesChanged, so the test waits for that signal.
        QVERIFY(changed.wait());
        QCOMPARE(next.families(), families.mid(1));
    }

    void removalRefusesOtherFolders()
    {
        AddedFonts added;
        // A folder beside the added folder, not inside it.
        const QString pack = FontManager::defaultFolder() + QStringLiteral("/pack.some");
        QVERIFY(fixtures::writeFile(pack + QStringLiteral("/Lato-Regular.ttf"), resource("Lato-Regular.ttf")));
        // Three targets must be refused: a folder outside the added folder, the added folder
        // itself, and a path that climbs out of it with "..". Each gives exactly one failure.
        for (const QString &folder : {pack, addedFolder(), addedFolder() + QStringLiteral("/../pack.some")}) {
            const AddedRemoveOutcome outcome = removed(added, folder);
            QVERIFY(!outcome.removed);
            QCOMPARE(outcome.failures.size(), 1);
        }
        // The outside font survives all three attempts.
        QVERIFY(QFileInfo::exists(pack + QStringLiteral("/Lato-Regular.ttf")));
        QDir(pack).removeRecursively();
    }

    void killedAtRandomMoments()
    {
        const QStringList names = {QStringLiteral("Lato-Regular.ttf"), QStringLiteral("Lato-Bold.ttf"),
                                   QStringLiteral("Lato-Black.ttf"), QStringLiteral("Comfortaa-Regular.ttf"),
                                   QStringLiteral("BebasNeueRegular.otf")};
        QStringList paths;
        QHash<QString, QByteArray> expected; // installed file name -> bytes
        for (const QString &name : names) {
            const QString path = m_opened.filePath(QStringLiteral("kill/") + name + QStringLiteral(".woff"));
            const QByteArray font = fixtures::readAll(fixtures::resourceFont(name));
            QVERIFY(fixtures::writeFile(path, openfixtures::makeWoff(font)));
            paths.append(path);
            // The expected bytes are the font the validator unpacks from each WOFF. They are keyed
            // by resource name, which is also the installed file name.
            expected.insert(name, FontValidator().validate(path).fontData);
        }
        // Each run installs into its own numbered folder, so one run's leftovers never reach
        // another.
        const QString fonts = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/fonts/kill");
        const auto folderFor = [&](int run) { return fonts + u'/' + QString::number(run); };
        const auto start = [&](QProcess &process, int run) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("TMPDIR"), m_opened.path()); // staging left by a kill stays here
            process.setProcessEnvironment(environment);
            // Starts this same test binary with --install, which main hands to installAndExit.
            process.start(QCoreApplication::applicationFilePath(),
                          QStringList{QStringLiteral("--install"), folderFor(run)} + paths);
        };

        QProcess whole;
        QElapsedTimer timer;
        timer.start();
        // Run 0 is never killed. It times one whole install and checks that all five faces end up
        // listed.
        start(whole, 0);
        QVERIFY(whole.waitForFinished(60000));
        const qint64 duration = timer.elapsed();
        QCOMPARE(whole.exitCode(), 0);
        QCOMPARE(fixtures::fcListedUnder(folderFor(0)).size(), names.size());

        // The seed is printed in failures and at the end, so a failing sequence of delays can be
        // repeated.
        const auto seed = std::random_device{}();
        std::mt19937 random(seed);
        // Delays run from 0 to 1.25 times the full duration, for example 0 to 500 ms for a 400 ms
        // install. Some kills therefore land before any file is written, some partway and some
        // after the install is done.
        std::uniform_int_distribution<qint64> delay(0, duration * 5 / 4);
        constexpr int kKills = 12;
        int partial = 0;
        for (int run = 1; run <= kKills; ++run) {
            QProcess process;
            start(process, run);
            QVERIFY(process.waitForStarted());
            // The delay counts from process start, so the child's startup time falls inside it.
            QThread::msleep(delay(random));
            process.kill();
            QVERIFY(process.waitForFinished());
            // The next start clears what was left; every file in place is whole.
            { AddedFonts next(folderFor(run)); next.waitForDone(); }
            // Anything left must carry a known installed name and match the expected font byte for
            // byte. A staging or half-written file fails one of these two checks.
            const QStringList left = fixtures::filesUnder(folderFor(run));
            for (const QString &file : left) {
                const QString name = QFileInfo(file).fileName();
                QVERIFY2(expected.contains(name), qPrintable(QStringLiteral("run %1 (seed %2): %3 left").arg(run).arg(seed).arg(file)));
                QVERIFY2(fixtures::readAll(folderFor(run) + u'/' + file) == expected.value(name),
                         qPrintable(QStringLiteral("run %1 (seed %2): %3 partial").arg(run).arg(seed).arg(file)));
            }
            // fc-list must see exactly the files left in place, one face each.
            QCOMPARE(fixtures::fcListedUnder(folderFor(run)).size(), left.size());
            // Counts the runs that stopped between no files and all files. It only feeds the
            // summary; the test passes however the kills land.
            partial += !left.isEmpty() && left.size() < names.size();
        }
        qInfo("seed %u, one install takes %lld ms, %d of %d kills left some files in place", seed, duration, partial,
              kKills);
    }

private:
    // The files the user opened live here, outside the added folder. The kill runs also use it as
    // TMPDIR.
    QTemporaryDir m_opened; // the files the user opened
};

int main(int argc, char **argv)
{
    // With --install and at least a folder, this process acts as the installing child; otherwise
    // it runs the test suite.
    if (argc > 2 && qstrcmp(argv[1], "--install") == 0)
        return installAndExit(argc, argv);
    QCoreApplication app(argc, argv);
    AddedFontsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "addedfontstest.moc"
