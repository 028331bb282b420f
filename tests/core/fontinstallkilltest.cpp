// An install or a reinstall killed (SIGKILL) at random moments never leaves a
// partial font that fontconfig lists, nor the installed flag true for a pack whose
// files are not all in place; a reinstall never takes away a file installed before,
// also when it moves the files out of the folder itself, where installs placed
// them before packs had subfolders; the next start clears what the killed one left
// behind, and a finished install has each font listed once. A removal killed at
// random moments never leaves the flag true with a file gone, neither as it was
// killed nor after the next start; an install killed as soon as it logs its final
// line has its flag on disk. A start killed while
// it moves the fonts of the folder itself into their packs' folders leaves every
// font in place and listed, every flag true, and what belongs to no pack as it
// was; the next start finishes the move. On a full disk the move leaves the fonts
// where they were and logs it.
//
// The test runs itself as the installing process: "--install <productId> <settings>"
// installs one shipped pack with the real services and exits when it is done;
// "--remove <productId> <settings>" removes it likewise;
// "--start <settings>" does to the font folder what the application's start does
// (the font manager made, the fonts of the folder itself moved into their packs'
// folders), and exits.

#include "catalog/fontspack.h"
#include "fontfixtures.h"
#include "install/fontinstaller.h"
#include "fonts/fontmanager.h"
#include "platform/debuglog.h"
#include "platform/userdefaults.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <cstring>

#include <sched.h>
#include <sys/mount.h>
#include <random>

namespace {

// Installs or removes the pack named on the command line, then exits: 0 when the
// outcome says it was done.
int changeAndExit(int argc, char **argv, bool remove)
{
    QCoreApplication app(argc, argv);
    if (argc < 4)
        return 2;
    const QString productId = QString::fromLocal8Bit(argv[2]);
    const Bundle bundle(QStringLiteral(SCRIVA_RESOURCES_DIR));
    UserDefaults defaults(QString::fromLocal8Bit(argv[3]));
    FontManager manager;
    FontInstaller installer(bundle, &defaults, &manager);
    QObject::connect(&installer, &FontInstaller::installFinished, &app, [&](const InstallOutcome &outcome) {
        app.exit(outcome.status == InstallOutcome::Status::Installed ? 0 : 1);
    });
    QObject::connect(&installer, &FontInstaller::removeFinished, &app, [&](const RemoveOutcome &outcome) {
        app.exit(outcome.status == RemoveOutcome::Status::Removed ? 0 : 1);
    });
    const QList<FontsPack> packs = loadPacks(bundle);
    if (remove) {
        // Tells the test that the removal begins, so that it can kill in the middle of it.
        std::fputs("removing\n", stdout);
        std::fflush(stdout);
    }
    for (const FontsPack &pack : packs) {
        if (pack.productId != productId)
            continue;
        if (remove)
            installer.removePack(pack);
        else
            installer.installPack(pack);
    }
    return app.exec();
}

int startAndExit(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const Bundle bundle(QStringLiteral(SCRIVA_RESOURCES_DIR));
    UserDefaults defaults(QString::fromLocal8Bit(argv[2]));
    FontManager manager;
    FontInstaller installer(bundle, &defaults, &manager);
    QObject::connect(&installer, &FontInstaller::earlierLayoutMoved, &app,
                     [&](qsizetype, qsizetype left) { app.exit(left == 0 ? 0 : 1); });
    const QList<FontsPack> packs = loadPacks(bundle);
    // Tells the test that the move begins, so that it can kill in the middle of it.
    std::fputs("moving\n", stdout);
    std::fflush(stdout);
    installer.moveEarlierLayout(packs);
    return app.exec();
}

const QString kProductId = QStringLiteral("pack.world.noto");

// "--full-disk <settings>": in a mount namespace of its own, the fonts folder on a
// small file system with no inode left and the pack's fonts in the folder itself;
// a start's move, then another with room again. Prints the log and, after each,
// "files:" and what the folder holds. Exits with 77 where no file system can be
// mounted.
int fullDiskAndExit(int argc, char **argv)
{
    const QString folder = FontManager::defaultFolder();
    const QByteArray fonts = QFile::encodeName(QFileInfo(folder).path());
    QDir().mkpath(QFile::decodeName(fonts));
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
        || ::mount("tmpfs", fonts.constData(), "tmpfs", 0, "size=16m,nr_inodes=64") != 0)
        return 77;
    QCoreApplication app(argc, argv);
    const Bundle bundle(QStringLiteral(SCRIVA_RESOURCES_DIR));
    const QList<FontsPack> packs = loadPacks(bundle);
    QDir().mkpath(folder);
    for (const FontsPack &pack : packs)
        if (pack.productId == kProductId)
            for (const CustomFont &font : pack.fonts)
                for (const std::optional<QString> &url : font.fontURLs(bundle))
                    QFile::copy(*url, folder + u'/' + QFileInfo(*url).fileName());
    const QString fill = QFile::decodeName(fonts) + QStringLiteral("/fill");
    QDir().mkpath(fill);
    for (int i = 0; fixtures::writeFile(fill + u'/' + QString::number(i), {}); ++i) {
    }

    UserDefaults defaults(QString::fromLocal8Bit(argv[2]));
    FontManager manager;
    FontInstaller installer(bundle, &defaults, &manager);
    qsizetype left = 0;
    QObject::connect(&installer, &FontInstaller::earlierLayoutMoved, &app, [&](qsizetype, qsizetype l) {
        left = l;
        app.quit();
    });
    const auto moveAndShow = [&] {
        installer.moveEarlierLayout(packs);
        app.exec();
        std::puts("files:");
        for (const QString &path : fixtures::filesUnder(folder))
            std::puts(qPrintable(path));
        std::fflush(stdout);
    };
    moveAndShow();
    const qsizetype leftWhenFull = left;
    QDir(fill).removeRecursively();
    moveAndShow();
    return leftWhenFull > 0 && left == 0 ? 0 : 1;
}

const QString kNoPacks = QStringLiteral("Mine.ttf"); // a font in the folder that no pack names

struct Outcome
{
    bool flag = false;
    int placed = 0; // distinct file names in place
    int listed = 0;
    int listedTwice = 0;
    int leftovers = 0;
};

} // namespace

class FontInstallKillTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QHash<QString, QByteArray> m_expected; // file name -> the shipped bytes

    QProcessEnvironment environmentFor(int run) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.filePath(QStringLiteral("run%1/data").arg(run)));
        return environment;
    }
    QString settingsFor(int run) const { return m_dir.filePath(QStringLiteral("run%1/settings.ini").arg(run)); }
    QString folderFor(int run) const { return m_dir.filePath(QStringLiteral("run%1/data/fonts/scriva").arg(run)); }

    void start(QProcess &process, int run, const QString &action = QStringLiteral("--install")) const
    {
        process.setProcessEnvironment(environmentFor(run));
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QCoreApplication::applicationFilePath(), {action, kProductId, settingsFor(run)});
    }

    // The pack installed and flagged in run `to` as a finished install left it in run `from`.
    void copyRun(int from, int to)
    {
        for (const QString &path : fixtures::filesUnder(folderFor(from))) {
            const QString target = folderFor(to) + u'/' + path;
            QVERIFY(QDir().mkpath(QFileInfo(target).path()));
            QVERIFY(QFile::copy(folderFor(from) + u'/' + path, target));
        }
        QVERIFY(QFile::copy(settingsFor(from), settingsFor(to)));
    }

    // What the application's start does to the font folder, then what it left.
    Outcome startAndCheck(int run)
    {
        QProcess next;
        next.setProcessEnvironment(environmentFor(run));
        next.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--start"), settingsFor(run)});
        [&] { QVERIFY(next.waitForFinished(60000)); }();
        return check(run);
    }

    // What a killed or finished install left, checked as any other program sees it.
    Outcome check(int run)
    {
        Outcome outcome;
        const QString folder = folderFor(run);
        QSet<QString> placed;
        for (const QString &path : fixtures::filesUnder(folder)) {
            const QString name = QFileInfo(path).fileName();
            if (name.startsWith(u'.')) {
                ++outcome.leftovers;
                continue;
            }
            placed.insert(name);
            [&] { QVERIFY2(fixtures::readAll(folder + u'/' + path) == m_expected.value(name), qPrintable(path)); }();
        }
        outcome.placed = int(placed.size());
        QSet<QString> listed;
        for (const QString &line : fixtures::fcList(environmentFor(run))) {
            const QString file = line.section(u'|', 0, 0);
            if (!file.startsWith(folder + u'/'))
                continue;
            const QString name = QFileInfo(file).fileName();
            [&] {
                QVERIFY2(!name.startsWith(u'.'), qPrintable(file));
                QVERIFY2(fixtures::readAll(file) == m_expected.value(name), qPrintable(file));
            }();
            if (listed.contains(name))
                ++outcome.listedTwice;
            listed.insert(name);
        }
        outcome.listed = int(listed.size());
        outcome.flag = QSettings(settingsFor(run), QSettings::IniFormat).value(kProductId).toBool();
        if (outcome.flag) {
            [&] {
                QCOMPARE(outcome.placed, int(m_expected.size()));
                QCOMPARE(outcome.listed, int(m_expected.size()));
            }();
        }
        return outcome;
    }

private Q_SLOTS:
    void initTestCase()
    {
        const Bundle bundle(QStringLiteral(SCRIVA_RESOURCES_DIR));
        for (const FontsPack &pack : loadPacks(bundle))
            if (pack.productId == kProductId)
                for (const CustomFont &font : pack.fonts)
                    for (const std::optional<QString> &url : font.fontURLs(bundle))
                        m_expected.insert(QFileInfo(url.value_or(QString())).fileName(), fixtures::readAll(*url));
        QVERIFY(m_expected.size() >= 5);
    }

    void killedAtRandomMoments_data()
    {
        QTest::addColumn<bool>("reinstall");
        QTest::addColumn<bool>("earlierLayout"); // the installed files in the folder itself
        QTest::addColumn<int>("firstRun");
        QTest::newRow("first install") << false << false << 1;
        QTest::newRow("reinstall") << true << false << 101;
        QTest::newRow("reinstall over the earlier layout") << true << true << 201;
    }

    void killedAtRandomMoments()
    {
        QFETCH(bool, reinstall);
        QFETCH(bool, earlierLayout);
        QFETCH(int, firstRun);
        // An undisturbed install first, to know how long one takes.
        QProcess whole;
        QElapsedTimer timer;
        timer.start();
        start(whole, 0);
        QVERIFY(whole.waitForFinished(60000));
        const qint64 duration = timer.elapsed();
        QCOMPARE(whole.exitCode(), 0);
        const Outcome complete = check(0);
        QCOMPARE(complete.listed, int(m_expected.size()));
        QCOMPARE(complete.listedTwice, 0);
        QVERIFY(complete.flag);
        QCOMPARE(complete.leftovers, 0);

        const auto seed = std::random_device{}();
        qInfo("seed %u, one install takes %lld ms", seed, duration);
        std::mt19937 random(seed);
        std::uniform_int_distribution<qint64> delay(0, duration * 5 / 4);

        constexpr int kKills = 30;
        int flagged = 0;
        int partial = 0;
        QList<int> withLeftovers;
        for (int run = firstRun; run < firstRun + kKills; ++run) {
            if (reinstall) {
                // The pack as a finished install left it, or as one left it before
                // packs had subfolders.
                for (const QString &path : fixtures::filesUnder(folderFor(0))) {
                    const QString target =
                        folderFor(run) + u'/' + (earlierLayout ? QFileInfo(path).fileName() : path);
                    QVERIFY(QDir().mkpath(QFileInfo(target).path()));
                    QVERIFY(QFile::copy(folderFor(0) + u'/' + path, target));
                }
                QVERIFY(QFile::copy(settingsFor(0), settingsFor(run)));
            }
            QProcess process;
            start(process, run);
            QVERIFY(process.waitForStarted());
            QThread::msleep(delay(random));
            process.kill();
            QVERIFY(process.waitForFinished());
            const Outcome outcome = check(run);
            if (reinstall) {
                // Every file stays in place and listed, the old copy or the new.
                [&] {
                    QVERIFY(outcome.flag);
                    QCOMPARE(outcome.placed, int(m_expected.size()));
                    QCOMPARE(outcome.listed, int(m_expected.size()));
                }();
            }
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(QStringLiteral("run %1 (seed %2)").arg(run).arg(seed)));
            flagged += outcome.flag;
            partial += outcome.placed > 0 && outcome.placed < int(m_expected.size());
            if (outcome.leftovers > 0)
                withLeftovers.append(run);
        }
        qInfo("%d kills: %d after the flag, %d with some files placed, %d with temporary files left", kKills, flagged,
              partial, int(withLeftovers.size()));

        // The next start clears a killed install's leftovers; the next install completes.
        const QList<int> retried = withLeftovers.isEmpty() ? QList<int>{firstRun} : withLeftovers.mid(0, 3);
        for (const int run : retried) {
            QProcess next;
            next.setProcessEnvironment(environmentFor(run));
            next.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--start"), settingsFor(run)});
            QVERIFY(next.waitForFinished(60000));
            QCOMPARE(next.exitCode(), 0);
            QCOMPARE(check(run).leftovers, 0);

            QProcess again;
            start(again, run);
            QVERIFY(again.waitForFinished(60000));
            QCOMPARE(again.exitCode(), 0);
            const Outcome outcome = check(run);
            QVERIFY(outcome.flag);
            QCOMPARE(outcome.leftovers, 0);
            QCOMPARE(outcome.listedTwice, 0);
        }
    }

    void removalKilledAtRandomMoments()
    {
        // An undisturbed install to copy from, and an undisturbed removal, to know
        // how long one takes.
        constexpr int kSource = 500;
        QProcess install;
        start(install, kSource);
        QVERIFY(install.waitForFinished(60000));
        QCOMPARE(install.exitCode(), 0);
        QVERIFY(check(kSource).flag);
        copyRun(kSource, kSource - 1);
        QProcess whole;
        QElapsedTimer timer;
        timer.start();
        start(whole, kSource - 1, QStringLiteral("--remove"));
        QVERIFY(whole.waitForFinished(60000));
        const qint64 duration = timer.elapsed();
        QCOMPARE(whole.exitCode(), 0);
        const Outcome removed = check(kSource - 1);
        QVERIFY(!removed.flag);
        QCOMPARE(removed.placed, 0);
        QCOMPARE(removed.listed, 0);

        const auto seed = std::random_device{}();
        qInfo("seed %u, one removal takes %lld ms", seed, duration);
        std::mt19937 random(seed);
        std::uniform_int_distribution<qint64> delay(0, duration * 5 / 4);
        // Half the kills come within a few milliseconds of the removal's beginning:
        // the flag and the files go in a moment, the caches are rebuilt after.
        std::uniform_int_distribution<int> soonAfter(0, 20000);
        constexpr int kKills = 30;
        int flagged = 0;
        int partial = 0;
        for (int run = kSource + 1; run <= kSource + kKills; ++run) {
            copyRun(kSource, run);
            QProcess process;
            start(process, run, QStringLiteral("--remove"));
            QVERIFY(process.waitForStarted());
            if (run % 2) {
                QVERIFY(process.waitForReadyRead(60000));
                QThread::usleep(soonAfter(random));
            } else {
                QThread::msleep(delay(random));
            }
            process.kill();
            QVERIFY(process.waitForFinished());
            // check() fails a flag that is true with a file missing, as killed and
            // as the next start leaves it.
            const Outcome outcome = check(run);
            const Outcome restarted = startAndCheck(run);
            QCOMPARE(restarted.flag, outcome.flag);
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(QStringLiteral("run %1 (seed %2)").arg(run).arg(seed)));
            flagged += outcome.flag;
            partial += outcome.placed > 0 && outcome.placed < int(m_expected.size());
        }
        qInfo("%d kills: %d before the flag was cleared, %d with some files gone", kKills, flagged, partial);
    }

    // Killed the moment "finished install all fonts" is out: the flag is on disk.
    void killedAtTheFinalLogLine()
    {
        const QByteArray last = debugForm(QStringLiteral("finished install all fonts"));
        for (int run = 601; run <= 605; ++run) {
            QProcess process;
            start(process, run);
            QByteArray out;
            while (!out.contains(last)) {
                QVERIFY2(process.waitForReadyRead(60000), out.constData());
                out += process.readAllStandardOutput();
            }
            process.kill();
            QVERIFY(process.waitForFinished());
            const Outcome outcome = check(run);
            QVERIFY2(outcome.flag, qPrintable(QStringLiteral("run %1").arg(run)));
        }
    }

    // Every shipped pack installed and flagged as an earlier version left them, all
    // in the folder itself, beside a font of no pack; starts killed at random moments
    // of the move into the packs' folders.
    void killedDuringTheMove()
    {
        const Bundle bundle(QStringLiteral(SCRIVA_RESOURCES_DIR));
        const QList<FontsPack> packs = loadPacks(bundle);
        QHash<QString, QByteArray> shipped; // file name -> bytes
        QHash<QString, QString> packOf;     // file name -> product id
        for (const FontsPack &pack : packs)
            for (const CustomFont &font : pack.fonts)
                for (const std::optional<QString> &url : font.fontURLs(bundle)) {
                    shipped.insert(QFileInfo(*url).fileName(), fixtures::readAll(*url));
                    packOf.insert(QFileInfo(*url).fileName(), pack.productId);
                }
        QVERIFY(packs.size() >= 3);
        const QByteArray mine = shipped.value(QStringLiteral("NotoSansRunic-Regular.ttf"));
        QVERIFY(!mine.isEmpty());
        const auto lay = [&](int run) {
            QVERIFY(QDir().mkpath(folderFor(run)));
            for (auto it = shipped.cbegin(); it != shipped.cend(); ++it)
                QVERIFY(fixtures::writeFile(folderFor(run) + u'/' + it.key(), it.value()));
            QVERIFY(fixtures::writeFile(folderFor(run) + u'/' + kNoPacks, mine));
            QSettings settings(settingsFor(run), QSettings::IniFormat);
            for (const FontsPack &pack : packs)
                settings.setValue(pack.productId, true);
            settings.sync();
            fixtures::fcList(environmentFor(run)); // the caches as a finished session leaves them
        };
        // Where each font is, and how often a new fc-list lists it.
        struct Seen
        {
            QHash<QString, QStringList> placed;
            QHash<QString, int> listed;
        };
        const auto look = [&](int run) {
            Seen seen;
            const QString folder = folderFor(run);
            for (const QString &path : fixtures::filesUnder(folder)) {
                const QString name = QFileInfo(path).fileName();
                seen.placed[name].append(path);
                [&] {
                    QVERIFY2(!name.startsWith(u'.'), qPrintable(path));
                    QVERIFY2(fixtures::readAll(folder + u'/' + path) == (name == kNoPacks ? mine : shipped.value(name)),
                             qPrintable(path));
                    // In the folder itself, or in its own pack's folder.
                    if (path.contains(u'/'))
                        QVERIFY2(folder + u'/' + path == FontManager(folder).groupFolder(packOf.value(name)) + u'/' + name,
                                 qPrintable(path));
                }();
            }
            for (const QString &line : fixtures::fcList(environmentFor(run)))
                if (const QString file = line.section(u'|', 0, 0); file.startsWith(folder + u'/'))
                    ++seen.listed[QFileInfo(file).fileName()];
            const QSettings settings(settingsFor(run), QSettings::IniFormat);
            for (const FontsPack &pack : packs)
                [&] { QVERIFY2(settings.value(pack.productId).toBool(), qPrintable(pack.productId)); }();
            [&] { QCOMPARE(seen.placed.value(kNoPacks), QStringList{kNoPacks}); }();
            for (auto it = shipped.cbegin(); it != shipped.cend(); ++it) {
                [&] {
                    QCOMPARE(seen.placed.value(it.key()).size(), 1);
                    QVERIFY2(seen.listed.value(it.key()) >= 1, qPrintable(it.key()));
                }();
            }
            return seen;
        };

        // An undisturbed start first, to know how long one takes.
        const auto startProcess = [&](QProcess &process, int run) {
            process.setProcessEnvironment(environmentFor(run));
            process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--start"), settingsFor(run)});
        };
        constexpr int kFirstRun = 301;
        lay(kFirstRun - 1);
        QProcess whole;
        QElapsedTimer timer;
        timer.start();
        startProcess(whole, kFirstRun - 1);
        QVERIFY(whole.waitForFinished(60000));
        const qint64 duration = timer.elapsed();
        QCOMPARE(whole.exitCode(), 0);
        const Seen complete = look(kFirstRun - 1);
        QCOMPARE(fixtures::filesIn(folderFor(kFirstRun - 1)), QStringList{kNoPacks});
        for (auto it = complete.listed.cbegin(); it != complete.listed.cend(); ++it)
            QVERIFY2(it.value() == 1, qPrintable(it.key()));

        const auto seed = std::random_device{}();
        qInfo("seed %u, one start with the move takes %lld ms", seed, duration);
        std::mt19937 random(seed);
        std::uniform_int_distribution<qint64> delay(0, duration * 5 / 4);
        // Half the kills come within a few milliseconds of the move's beginning: the
        // files move in a moment, the caches are rebuilt after.
        std::uniform_int_distribution<int> soonAfter(0, 3000);
        constexpr int kKills = 30;
        int halfway = 0;
        for (int run = kFirstRun; run < kFirstRun + kKills; ++run) {
            lay(run);
            QProcess process;
            startProcess(process, run);
            QVERIFY(process.waitForStarted());
            if (run % 2) {
                QVERIFY(process.waitForReadyRead(60000));
                QThread::usleep(soonAfter(random));
            } else {
                QThread::msleep(delay(random));
            }
            process.kill();
            QVERIFY(process.waitForFinished());
            const int flat = int(fixtures::filesIn(folderFor(run)).size()) - 1;
            halfway += flat > 0 && flat < shipped.size();
            look(run);
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(QStringLiteral("run %1 (seed %2)").arg(run).arg(seed)));
        }
        qInfo("%d kills, %d in the middle of the move", kKills, halfway);

        // The next start finishes the move: each font once, in its pack's folder.
        for (const int run : {kFirstRun, kFirstRun + kKills - 1}) {
            QProcess next;
            startProcess(next, run);
            QVERIFY(next.waitForFinished(60000));
            QCOMPARE(next.exitCode(), 0);
            const Seen seen = look(run);
            QCOMPARE(fixtures::filesIn(folderFor(run)), QStringList{kNoPacks});
            for (auto it = seen.listed.cbegin(); it != seen.listed.cend(); ++it)
                QVERIFY2(it.value() == 1, qPrintable(it.key()));
        }
    }

    // A full disk: the fonts stay where they were and the failure is logged; with
    // room again, the next start moves them.
    void moveOnAFullDisk()
    {
        constexpr int kRun = 400;
        QVERIFY(QDir().mkpath(QFileInfo(settingsFor(kRun)).path()));
        QSettings(settingsFor(kRun), QSettings::IniFormat).setValue(kProductId, true);
        QProcess process;
        process.setProcessEnvironment(environmentFor(kRun));
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--full-disk"), settingsFor(kRun)});
        QVERIFY(process.waitForFinished(60000));
        if (process.exitCode() == 77)
            QSKIP("no file system of our own can be mounted here");
        const QStringList output = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(process.exitCode(), 0);
        const qsizetype second = output.lastIndexOf(QStringLiteral("files:"));
        const qsizetype first = output.indexOf(QStringLiteral("files:"));
        QVERIFY(first >= 1 && second > first);

        QStringList flat = m_expected.keys();
        flat.sort();
        QVERIFY2(output[0].startsWith(QStringLiteral("\"failed move %1: %2 of its fonts left in the font folder (cannot make the folder ")
                                          .arg(kProductId)
                                          .arg(m_expected.size())),
                 qPrintable(output[0]));
        QVERIFY2(output[0].contains(QString::fromLocal8Bit(std::strerror(ENOSPC))), qPrintable(output[0]));
        QCOMPARE(output.mid(first + 1, second - first - 2), flat);
        QCOMPARE(output[second - 1], QStringLiteral("\"moved fonts into their packs' folders: %1\"").arg(m_expected.size()));
        QStringList moved;
        for (const QString &name : flat)
            moved.append(QFileInfo(FontManager(folderFor(kRun)).groupFolder(kProductId)).fileName() + u'/' + name);
        QCOMPARE(output.mid(second + 1), moved);
    }
};

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--install") == 0)
        return changeAndExit(argc, argv, false);
    if (argc > 1 && qstrcmp(argv[1], "--remove") == 0)
        return changeAndExit(argc, argv, true);
    if (argc > 1 && qstrcmp(argv[1], "--start") == 0)
        return startAndExit(argc, argv);
    if (argc > 2 && qstrcmp(argv[1], "--full-disk") == 0)
        return fullDiskAndExit(argc, argv);
    QCoreApplication app(argc, argv);
    FontInstallKillTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "fontinstallkilltest.moc"
