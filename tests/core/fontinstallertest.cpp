/*
 * Exercises FontInstaller against the real FontManager and three FontManager subclasses that
 * script, watch or refuse its calls. It covers installing packs, bad input, repeated handler
 * calls, flags stored in UserDefaults, the order of steps in a removal, and moving fonts from the
 * font folder itself into per-pack subfolders. Each slot starts work, waits on a QSignalSpy for
 * installFinished, removeFinished or earlierLayoutMoved, then compares the stdout captured by
 * StdoutCapture, line by line, with messages passed through debugForm. init runs before every slot
 * and empties the font folder and the settings file, so no slot sees what an earlier one left.
 */
#include "catalog/fontspack.h"
#include "fontfixtures.h"
#include "install/fontinstaller.h"
#include "platform/debuglog.h"
#include "fonts/fontmanager.h"
#include "platform/userdefaults.h"
#include "testsupport.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <algorithm>
#include <atomic>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Report = std::pair<QList<FontManagerError>, bool>;

// A font manager that answers every call with a fixed series of handler calls, on a
// worker thread, whatever the handler returns: the worst a platform may do.
class ScriptedFontManager : public FontManager
{
public:
    // Each list is replayed in full on every call of its kind, so two registrations with one
    // script produce two full replays. The empty QString is the folder argument FontManager takes.
    explicit ScriptedFontManager(QList<Report> unregisterReports, QList<Report> registerReports)
        : FontManager(QString())
        , m_unregisterReports(std::move(unregisterReports))
        , m_registerReports(std::move(registerReports))
    {
    }
    // Blocks until every replay started on the global pool has returned, so none is still running
    // once the manager is gone.
    ~ScriptedFontManager() override { QThreadPool::globalInstance()->waitForDone(); }

    // URLs, scope, flag and group are ignored: the call is counted and the register script is
    // replayed.
    void registerFontURLs(const QList<std::optional<QString>> &, Scope, bool, Handler handler,
                          const std::optional<QString> &) override
    {
        ++registerCalls;
        play(m_registerReports, std::move(handler));
    }
    // Counted like registration, but with the unregister script.
    void unregisterFontURLs(const QList<std::optional<QString>> &, Scope, Handler handler,
                            const std::optional<QString> &) override
    {
        ++unregisterCalls;
        play(m_unregisterReports, std::move(handler));
    }

    // Atomic because the counters are incremented in the overridden calls and read by the test
    // slot, which may not be the same thread.
    std::atomic_int registerCalls = 0;
    std::atomic_int unregisterCalls = 0;

private:
    // The list and handler are captured by value into a pool task, and every Report goes to the
    // handler in order, with no stop after the first done. For example, {{error}, false}, {{},
    // true}, {{}, true} gives three handler calls, two of them saying done, which is what the
    // installer has to withstand.
    void play(const QList<Report> &reports, Handler handler)
    {
        QThreadPool::globalInstance()->start([reports, handler = std::move(handler)] {
            for (const auto &[errors, done] : reports)
                handler(errors, done);
        });
    }

    // Replayed on each unregisterFontURLs call.
    QList<Report> m_unregisterReports;
    // Replayed on each registerFontURLs call.
    QList<Report> m_registerReports;
};

// The real font manager, noting what the settings file on disk says of a flag
// when each removal call comes in.
class FlagWatchingFontManager : public FontManager
{
public:
    // Uses FontManager's default constructor, so it works in the same default folder as an
    // unscripted manager; the file and key name the flag to watch.
    FlagWatchingFontManager(QString settingsFile, QString key)
        : m_settingsFile(std::move(settingsFile))
        , m_key(std::move(key))
    {
    }
    void unregisterFontURLs(const QList<std::optional<QString>> &urls, Scope scope, Handler handler,
                            const std::optional<QString> &group) override
    {
        // A fresh QSettings opened on the file reads what is stored on disk at this moment, not
        // any value UserDefaults holds in memory, so the recorded value shows whether the cleared
        // flag was written before this removal started.
        flagOnDisk.append(QSettings(m_settingsFile, QSettings::IniFormat).value(m_key).toBool());
        // After recording, the real removal runs unchanged.
        FontManager::unregisterFontURLs(urls, scope, std::move(handler), group);
    }
    QList<bool> flagOnDisk; // one per call, on the main thread

private:
    QString m_settingsFile;
    QString m_key;
};

// Reports every file of a move as left where it was.
class RefusingMoveFontManager : public FontManager
{
public:
    using FontManager::FontManager;
    // Builds one error per copy, with the copy's name, a fixed reason and the copy's index, then
    // calls the handler twice: once with all errors and not done, then empty and done. With two
    // copies the first call carries errors at index 0 and 1.
    void moveEarlierCopies(const QList<EarlierCopy> &copies, Handler handler) override
    {
        QList<FontManagerError> errors;
        for (qsizetype i = 0; i < copies.size(); ++i)
            errors.append({copies[i].name, QStringLiteral("no room"), i});
        handler(errors, false);
        handler({}, true);
    }
};

// Splitting "a\nb\n" gives "a", "b" and an empty tail. removeAll drops that tail and any blank
// line, so counts match the lines logged.
QByteArrayList lines(const QByteArray &text)
{
    QByteArrayList out = text.split('\n');
    out.removeAll(QByteArray());
    return out;
}

// Turns expected messages into the byte form the log writes, so whole lines can be compared as
// bytes.
QByteArrayList logged(const QStringList &messages)
{
    QByteArrayList out;
    for (const QString &m : messages)
        out.append(debugForm(m));
    return out;
}

// Files are base names without extension; the extension is added from the third argument, which
// gives entries such as "Missing" or "../Outside" their ".ttf" in the failures below.
CustomFont entry(const QString &name, const QStringList &files, const QString &extension = QStringLiteral("ttf"))
{
    return CustomFont{name, QStringLiteral("OFL"), extension, files};
}

// The pack's name is set to its id, since the tests only look at ids and entries.
FontsPack packOf(const QString &productId, const QList<CustomFont> &fonts)
{
    FontsPack pack;
    pack.productId = productId;
    pack.name = productId;
    pack.fonts = fonts;
    return pack;
}

// Base names of three fixture fonts. They are copied into the resources, and later checks take the
// same base names as what fc-list reports for these files.
const QString kGothic = QStringLiteral("NotoSansGothic-Regular");
const QString kPhoenician = QStringLiteral("NotoSansPhoenician-Regular");
const QString kRunic = QStringLiteral("NotoSansRunic-Regular");

// The pack's files in place: in its own subfolder, and any the font folder itself
// keeps from the earlier layout.
QStringList installedFiles(const FontManager &manager, const QString &productId)
{
    // Both lists are joined and then sorted, so the tests can compare one ordered list of bare
    // file names whichever layout holds them.
    QStringList files = fixtures::filesIn(manager.groupFolder(productId)) + fixtures::filesIn(manager.folder());
    files.sort();
    return files;
}

// Makes a folder refuse every change, as a read-only disk does: immutable (which
// binds root too) where the file system allows it, otherwise without write
// permission. False when neither holds here.
bool makeUnchangeable(const QString &folder)
{
    // O_DIRECTORY makes the open fail unless the path is a folder. The flag ioctls then act on
    // that folder's inode.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    int flags = 0;
    // The result of setting the immutable flag is not checked here: the probe below decides
    // whether the folder really refuses changes.
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
        flags |= FS_IMMUTABLE_FL;
        ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    if (fd >= 0)
        ::close(fd);
    // The probe tries to create a subfolder. Failing means the folder already refuses changes, and
    // a probe that succeeds is removed again before the next attempt.
    const QString probe = folder + QStringLiteral("/probe");
    // The immutable flag worked, or the file system refused the change for some other reason;
    // either way the folder cannot change.
    if (::mkdir(QFile::encodeName(probe).constData(), 0755) != 0)
        return true;
    ::rmdir(QFile::encodeName(probe).constData());
    ::chmod(QFile::encodeName(folder).constData(), 0555);
    // Write permission removed and the probe refused, so the folder cannot change.
    if (::mkdir(QFile::encodeName(probe).constData(), 0755) != 0)
        return true;
    ::rmdir(QFile::encodeName(probe).constData());
    // Neither way holds. The folder is still left at mode 0555, so callers set their
    // makeChangeable guard before calling.
    return false;
}

// Undoes makeUnchangeable. The immutable flag is cleared first, because chmod on an immutable
// inode is refused.
void makeChangeable(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    int flags = 0;
    // The flag is written back only when it is set, so folders on file systems without these
    // ioctls are left alone.
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_IMMUTABLE_FL)) {
        flags &= ~FS_IMMUTABLE_FL;
        ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    if (fd >= 0)
        ::close(fd);
    ::chmod(QFile::encodeName(folder).constData(), 0755);
}

// Reads the first argument of the i-th emission recorded by the spy as an InstallOutcome.
InstallOutcome outcomeOf(const QSignalSpy &finished, qsizetype i = 0)
{
    return finished.at(i).at(0).value<InstallOutcome>();
}

} // namespace

// The Qt test object. Each private slot is a test, *_data slots supply rows to their namesakes,
// and init runs before each test slot.
class FontInstallerTest : public QObject
{
    Q_OBJECT

private:
    // One temporary folder for the whole test object. It holds the resources, Outside.ttf,
    // settings.ini and scratch files, and outlives the individual slots.
    QTemporaryDir m_dir;
    // The resources root handed to Bundle.
    QString m_resources;
    // The default font folder, which tests fill directly to build the state they need.
    QString m_fontFolder;
    // Held by pointer so init can replace it with a fresh UserDefaults after the settings file is
    // deleted.
    std::unique_ptr<UserDefaults> m_defaults;

    // Resources with three good fonts and some bad files, and a real font beside the
    // resource folder that a name with ".." would reach.
    void makeResources()
    {
        // The fonts subfolder is created by init before this runs.
        m_resources = m_dir.filePath(QStringLiteral("resources"));
        // QFile::copy does not overwrite, so from the second slot on the copy fails. The existence
        // check accepts the file already there from an earlier slot.
        for (const QString &name : {kGothic, kPhoenician, kRunic})
            QVERIFY(QFile::copy(fixtures::resourceFont(name + QStringLiteral(".ttf")),
                                m_resources + QStringLiteral("/fonts/") + name + QStringLiteral(".ttf"))
                    || QFile::exists(m_resources + QStringLiteral("/fonts/") + name + QStringLiteral(".ttf")));
        // Gothic's bytes are the source of the broken variants below and of Outside.ttf.
        const QByteArray font = fixtures::readAll(fixtures::resourceFont(kGothic + QStringLiteral(".ttf")));
        // The first half of a real font, so its header is a font's but its tables are cut off.
        QVERIFY(fixtures::writeFile(m_resources + QStringLiteral("/fonts/Truncated.ttf"), font.left(font.size() / 2)));
        QVERIFY(fixtures::writeFile(m_resources + QStringLiteral("/fonts/Text.ttf"), "Not a font.\n"));
        // A whole, valid font, so the "no font file" failure expected for "../Outside" cannot come
        // from bad bytes.
        QVERIFY(fixtures::writeFile(m_dir.filePath(QStringLiteral("Outside.ttf")), font));
    }

private Q_SLOTS:
    // mkpath succeeds when the folder already exists, so repeated slots pass.
    void init()
    {
        QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("resources/fonts"))));
        makeResources();
        m_fontFolder = FontManager::defaultFolder();
        // Removes every pack subfolder and file left by the previous slot.
        QDir(m_fontFolder).removeRecursively();
        // The file is deleted before the new UserDefaults opens it, so flags set by earlier slots
        // are gone.
        QFile::remove(m_dir.filePath(QStringLiteral("settings.ini")));
        m_defaults = std::make_unique<UserDefaults>(m_dir.filePath(QStringLiteral("settings.ini")));
    }

    // One pack of three good entries through the real manager: checks the order of begin, finished
    // and final log lines, and that the flag is set only after the work completes.
    void logLinesAndWhenTheFlagIsWritten()
    {
        FontManager manager;
        FontInstaller installer(Bundle(m_resources), m_defaults.get(), &manager);
        QSignalSpy finished(&installer, &FontInstaller::installFinished);
        StdoutCapture capture;
        installer.installPack(
            packOf(QStringLiteral("p.three"),
                   {entry(QStringLiteral("Gothic"), {kGothic}), entry(QStringLiteral("Phoenician"), {kPhoenician}),
                    entry(QStringLiteral("Runic"), {kRunic})}));
        // Every entry starts before installPack returns; nothing is marked yet.
        const QByteArrayList begun = lines(capture.text());
        // The flag must not be set synchronously inside installPack.
        QVERIFY(!m_defaults->contains(QStringLiteral("p.three")));
        // Waits for the single installFinished emission, with a 30 second limit.
        QVERIFY(finished.wait(30000));
        const QByteArrayList all = lines(capture.text());
        capture.restore();

        // Begin lines come in entry order because all three start before installPack returns.
        QCOMPARE(begun.mid(0, 3), logged({QStringLiteral("begin install Gothic"), QStringLiteral("begin install Phoenician"),
                                          QStringLiteral("begin install Runic")}));
        // Seven lines: three begin, three finished and one final.
        QCOMPARE(all.size(), 7);
        QCOMPARE(all.mid(0, 3), begun.mid(0, 3));
        // Entries finish in any order, so the finished lines are sorted before they are compared.
        QByteArrayList finishedLines = all.mid(3, 3);
        std::sort(finishedLines.begin(), finishedLines.end());
        QCOMPARE(finishedLines, logged({QStringLiteral("finished install Gothic"), QStringLiteral("finished install Phoenician"),
                                        QStringLiteral("finished install Runic")}));
        QCOMPARE(all.last(), debugForm(QStringLiteral("finished install all fonts")));
        QVERIFY(m_defaults->boolForKey(QStringLiteral("p.three")));
        QCOMPARE(finished.size(), 1);
        QCOMPARE(outcomeOf(finished).productId, QStringLiteral("p.three"));
        QCOMPARE(outcomeOf(finished).status, InstallOutcome::Status::Installed);
        // The three font files are in place.
        QCOMPARE(installedFiles(manager, QStringLiteral("p.three")),
                 (QStringList{kGothic + QStringLiteral(".ttf"), kPhoenician + QStringLiteral(".ttf"),
                              kRunic + QStringLiteral(".ttf")}));
    }

    // Each row gives the entry's files, whether the manager's folder can be made, the flag before
    // and after, the files expected afterwards and the starts of the expected failures.
    void badInput_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("folderUnusable");
        QTest::addColumn<bool>("flagBefore");
        QTest::addColumn<bool>("flagAfter");
        QTest::addColumn<QStringList>("filesAfter");
        // Failures are matched as prefixes, so a row can pin only as much of a reason as it cares
        // about.
        QTest::addColumn<QStringList>("failures"); // "file: what the log line says"

        const QString gothicFile = kGothic + QStringLiteral(".ttf");
        // One good file and one missing one: Gothic is still installed, but one failure keeps the
        // pack from being flagged.
        QTest::newRow("a missing font file") << QStringList{kGothic, QStringLiteral("Missing")} << false << false << false
                                             << QStringList{gothicFile}
                                             << QStringList{QStringLiteral("Missing.ttf (no font file")};
        QTest::newRow("a truncated font") << QStringList{kGothic, QStringLiteral("Truncated")} << false << false << false
                                          << QStringList{gothicFile}
                                          << QStringList{QStringLiteral("Truncated.ttf (not a usable font")};
        // The content is checked, not just the extension.
        QTest::newRow("a text file named .ttf") << QStringList{QStringLiteral("Text")} << false << false << false
                                                << QStringList() << QStringList{QStringLiteral("Text.ttf (not a usable font")};
        // A file name with ".." is treated as having no font file, even though a valid font exists
        // at that path.
        QTest::newRow("a name leaving the resource folder")
            << QStringList{QStringLiteral("../Outside")} << false << false << false << QStringList()
            << QStringList{QStringLiteral("../Outside.ttf (no font file")};
        // The manager's folder lies under a plain file, so it can never be created, and every file
        // fails with a font folder reason.
        QTest::newRow("a font folder that cannot be made")
            << QStringList{kGothic, kPhoenician} << true << false << false << QStringList()
            << QStringList{gothicFile + QStringLiteral(" (font folder"),
                           kPhoenician + QStringLiteral(".ttf (font folder")};
        // The copy installed before stays in place when its reinstall fails, and so does the flag.
        QTest::newRow("a failed reinstall keeps the flag") << QStringList{QStringLiteral("Truncated")} << false << true
                                                           << true << QStringList{QStringLiteral("Truncated.ttf")}
                                                           << QStringList{QStringLiteral("Truncated.ttf (not a usable font")};
        // The flag is true but nothing is in place and the one file fails, so the flag is expected
        // to end false. The prefix ends at "(", so any reason passes.
        QTest::newRow("a flag without its files is cleared") << QStringList{QStringLiteral("Missing")} << false << true
                                                             << false << QStringList()
                                                             << QStringList{QStringLiteral("Missing.ttf (")};
        // The only row that succeeds: both files are installed and the flag is set.
        QTest::newRow("every file good") << QStringList{kGothic, kPhoenician} << false << false << true
                                         << QStringList{gothicFile, kPhoenician + QStringLiteral(".ttf")} << QStringList();
    }

    void badInput()
    {
        QFETCH(QStringList, files);
        QFETCH(bool, folderUnusable);
        QFETCH(bool, flagBefore);
        QFETCH(bool, flagAfter);
        QFETCH(QStringList, filesAfter);
        QFETCH(QStringList, failures);

        // With a true flag, the row's expected files are planted in the font folder itself before
        // the manager starts.
        if (flagBefore) {
            m_defaults->setBool(true, QStringLiteral("p.bad"));
            // What an earlier install of the same name left, where the file is a font
            // (in the folder itself, as installs placed them before packs had
            // subfolders).
            QVERIFY(QDir().mkpath(m_fontFolder));
            // Each planted file is Gothic's bytes under the row's file name, so a Truncated.ttf
            // planted here is a usable font.
            for (const QString &file : filesAfter)
                QVERIFY(QFile::copy(fixtures::resourceFont(kGothic + QStringLiteral(".ttf")), m_fontFolder + u'/' + file));
        }
        // A plain file, used as the parent of a folder that cannot be created.
        const QString blocker = m_dir.filePath(QStringLiteral("blocker"));
        QVERIFY(fixtures::writeFile(blocker, "a file where a folder should be"));
        // With folderUnusable, the manager's folder is a path beneath that file.
        FontManager manager(folderUnusable ? blocker + QStringLiteral("/scriva") : m_fontFolder);
        FontInstaller installer(Bundle(m_resources), m_defaults.get(), &manager);
        QSignalSpy finished(&installer, &FontInstaller::installFinished);
        StdoutCapture capture;
        installer.installPack(packOf(QStringLiteral("p.bad"), {entry(QStringLiteral("Entry"), files)}));
        QVERIFY(finished.wait(30000));
        const QByteArrayList log = lines(capture.text());
        capture.restore();

        const InstallOutcome outcome = outcomeOf(finished);
        // A row with no expected failures must come out Installed, and any failure makes it
        // NotInstalled.
        QCOMPARE(outcome.status,
                 failures.isEmpty() ? InstallOutcome::Status::Installed : InstallOutcome::Status::NotInstalled);
        QCOMPARE(outcome.failures.size(), failures.size());
        for (qsizetype i = 0; i < failures.size(); ++i) {
            // Rebuilds the "file (reason" form used in the data so each failure can be
            // prefix-matched.
            const QString line = outcome.failures[i].file + QStringLiteral(" (") + outcome.failures[i].reason;
            QVERIFY2(line.startsWith(failures[i]), qPrintable(line));
        }
        QCOMPARE(m_defaults->boolForKey(QStringLiteral("p.bad")), flagAfter);
        QCOMPARE(installedFiles(manager, QStringLiteral("p.bad")), filesAfter);
        // Begin, finished, one line per failure, then the final line. For example, the
        // missing-file row expects 3 + 1 = 4 lines.
        QCOMPARE(log.size(), 3 + failures.size());
        QCOMPARE(log.first(), debugForm(QStringLiteral("begin install Entry")));
        QCOMPARE(log[1], debugForm(QStringLiteral("finished install Entry")));
        for (qsizetype i = 0; i < failures.size(); ++i) {
            // The log's debug form ends in a closing quote. Chopping it lets the expected start
            // match a line that carries more of the reason.
            const QByteArray start = debugForm(QStringLiteral("failed install Entry: ") + failures[i]).chopped(1);
            QVERIFY2(log[2 + i].startsWith(start), log[2 + i].constData());
        }
        QCOMPARE(log.last(), debugForm(QStringLiteral("finished install all fonts")));
    }

    // Two installs of one pack started back to back, then a third after both finish: each
    // completes, and the files end up whole.
    void samePackTwiceAtOnceAndAgainLater()
    {
        FontManager manager;
        FontInstaller installer(Bundle(m_resources), m_defaults.get(), &manager);
        QSignalSpy finished(&installer, &FontInstaller::installFinished);
        const FontsPack pack = packOf(QStringLiteral("p.twice"), {entry(QStringLiteral("Gothic"), {kGothic}),
                                                                  entry(QStringLiteral("Runic"), {kRunic})});
        StdoutCapture capture;
        // No wait between the two calls, so both runs may overlap on the same files.
        installer.installPack(pack);
        installer.installPack(pack);
        // Waits until two outcomes have arrived, polling for up to 30 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, 30000);
        // Already installed: the whole sequence runs again and the flag stays.
        installer.installPack(pack);
        // Checked right after the third call starts: a reinstall must not clear the flag.
        QVERIFY(m_defaults->boolForKey(QStringLiteral("p.twice")));
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 3, 30000);
        const QByteArrayList log = lines(capture.text());
        capture.restore();

        for (qsizetype i = 0; i < finished.size(); ++i)
            QCOMPARE(outcomeOf(finished, i).status, InstallOutcome::Status::Installed);
        QVERIFY(m_defaults->boolForKey(QStringLiteral("p.twice")));
        // Three runs give three begin lines for an entry and three of the final line.
        QCOMPARE(log.count(debugForm(QStringLiteral("begin install Gothic"))), 3);
        QCOMPARE(log.count(debugForm(QStringLiteral("finished install Runic"))), 3);
        QCOMPARE(log.count(debugForm(QStringLiteral("finished install all fonts"))), 3);
        QCOMPARE(installedFiles(manager, pack.productId),
                 (QStringList{kGothic + QStringLiteral(".ttf"), kRunic + QStringLiteral(".ttf")}));
        // The Runic file has the resource's exact bytes, so the overlapping installs did not leave
        // a mixed or partial copy.
        QCOMPARE(fixtures::readAll(manager.groupFolder(pack.productId) + u'/' + kRunic + QStringLiteral(".ttf")),
                 fixtures::readAll(fixtures::resourceFont(kRunic + QStringLiteral(".ttf"))));
    }

    // However often a font manager calls back, each entry registers once, finishes
    // once and the pack's final action runs once.
    void handlersCalledMoreThanOnce_data()
    {
        // The register script. Each column of the row names one scripted case, and succeeded is
        // the outcome expected.
        QTest::addColumn<QList<Report>>("registerReports");
        QTest::addColumn<bool>("succeeded");
        // An error with no file name and index 0, so the installer has to take the file from the
        // entry's own list.
        const FontManagerError error{std::nullopt, QStringLiteral("broken"), 0};
        const QList<Report> unregistered{{{error}, false}, {{}, true}};
        // Two done calls for one registration must still finish the entry once.
        QTest::newRow("done twice") << QList<Report>{{{}, true}, {{}, true}} << true;
        // An error, then done twice: one failure line, no flag.
        QTest::newRow("error, then done twice") << QList<Report>{{{error}, false}, {{}, true}, {{}, true}} << false;
        // A repeated error must produce one failure line, not two.
        QTest::newRow("the same error twice, then done") << QList<Report>{{{error}, false}, {{error}, false}, {{}, true}}
                                                        << false;
    }

    void handlersCalledMoreThanOnce()
    {
        QFETCH(QList<Report>, registerReports);
        QFETCH(bool, succeeded);
        // The unregister script is there to show up in the log if an unregister call happens; the
        // test expects none.
        const FontManagerError notRegistered{std::nullopt, QStringLiteral("not registered"), 0};
        // Every register call replays the row's script, so entries A and B both get it and both
        // fail when it holds an error.
        ScriptedFontManager manager({{{notRegistered}, false}, {{}, true}, {{}, true}}, registerReports);
        FontInstaller installer(Bundle(m_resources), m_defaults.get(), &manager);
        QSignalSpy finished(&installer, &FontInstaller::installFinished);
        StdoutCapture capture;
        installer.installPack(packOf(QStringLiteral("p.noisy"), {entry(QStringLiteral("A"), {kGothic}),
                                                                 entry(QStringLiteral("B"), {kRunic})}));
        // Waits up to 10 seconds for the first outcome.
        QVERIFY(finished.wait(10000));
        QTest::qWait(100); // room for a wrong second final action
        // Drains replays still on the pool, so handler calls that come late have logged before the
        // capture is read.
        QThreadPool::globalInstance()->waitForDone();
        const QByteArrayList log = lines(capture.text());
        capture.restore();

        // One outcome despite the repeated done calls.
        QCOMPARE(finished.size(), 1);
        QCOMPARE(outcomeOf(finished).status == InstallOutcome::Status::Installed, succeeded);
        // Registered over the installed copies: nothing is taken away first.
        QCOMPARE(manager.unregisterCalls.load(), 0);
        // Two register calls: one per entry.
        QCOMPARE(manager.registerCalls.load(), 2);
        QCOMPARE(log.count(debugForm(QStringLiteral("finished install A"))), 1);
        QCOMPARE(log.count(debugForm(QStringLiteral("finished install B"))), 1);
        // The file in the line is Gothic's, the file at index 0 of entry A. B fails the same way,
        // but only A's line is counted.
        QCOMPARE(log.count(debugForm(QStringLiteral("failed install A: ") + kGothic + QStringLiteral(".ttf (broken)"))),
                 succeeded ? 0 : 1);
        QCOMPARE(log.count(debugForm(QStringLiteral("finished install all fonts"))), 1);
        // The flag follows the outcome: set only if no error came.
        QCOMPARE(m_defaults->boolForKey(QStringLiteral("p.noisy")), succeeded);
    }

    // A pack with no entries calls no manager method and still logs its final line and stores its
    // flag.
    void emptyPackStillRunsTheFinalAction()
    {
        // Empty scripts: any call would reach no handler at all, and the count below shows none
        // happened.
        ScriptedFontManager manager({}, {});
        FontInstaller installer(Bundle(m_resources), m_defaults.get(), &manager);
        QSignalSpy finished(&installer, &FontInstaller::installFinished);
        StdoutCapture capture;
        installer.installPack(packOf(QStringLiteral("p.empty"), {}));
        QVERIFY(!m_defaults->boolForKey(QStringLiteral("p.empty"))); // on a later turn of the main queue
        QVERIFY(finished.wait(10000));
        const QByteArrayList log = lines(capture.text());
        capture.restore();
        QCOMPARE(manager.unregisterCalls.load() + manager.registerCalls.load(), 0);
        // The final line is the only line logged.
        QCOMPARE(log, logged({QStringLiteral("finished install all fonts")}));
        QVERIFY(m_defaults->boolForKey(QStringLiteral("p.empty")));
    }

    // The files are in place but the flag cannot be written: the outcome says so with
    // the reason, the log says so, and this process reads what the next start reads.
    void flagThatCannotBeStored()
    {
        // A plain file, so the settings path beneath it cannot be created and the store fails.
        QVERIFY(fixtures::writeFile(m_dir.filePath(QStringLiteral("not-a-folder")), "x"));
        UserDefaults defaults(m_dir.filePath(QStringLiteral("not-a-folder/settings.ini")));
        FontManager manager;
        FontInstaller installer(Bundle(m_resources), &defaults, &manager);
        QSignalSpy finished(&installer, &FontInstaller::installFinished);
        StdoutCapture capture;
        installer.installPack(packOf(QStringLiteral("p.lost"), {entry(QStringLiteral("Gothic"), {kGothic})}));
        QVERIFY(finished.wait(30000));
        const QByteArrayList log = lines(capture.text());
        capture.restore();

        const InstallOutcome outcome = outcomeOf(finished);
        // The files are in place but the flag is not, so the status is NotRemembered rather than
        // Installed.
        QCOMPARE(outcome.status, InstallOutcome::Status::NotRemembered);
        QVERIFY(outcome.failures.isEmpty());
        // The store's error names the path it could not write.
        QVERIFY2(outcome.storeError.contains(QStringLiteral("not-a-folder")), qPrintable(outcome.storeError));
        QVERIFY(!defaults.boolForKey(QStringLiteral("p.lost")));
        // The font was still installed although the flag could not be stored.
        QCOMPARE(installedFiles(manager, QStringLiteral("p.lost")), QStringList{kGothic + QStringLiteral(".ttf")});
        // The last line once the store has answered.
        QCOMPARE(log.mid(0, 2), logged({QStringLiteral("begin install Gothic"), QStringLiteral("finished install Gothic")}));
        // Four lines: begin, finished, the store failure, then the final line.
        QCOMPARE(log.size(), 4);
        QVERIFY2(log[2].startsWith(debugForm(QStringLiteral("failed to store p.lost: ")).chopped(1)), log[2].constData());
        QCOMPARE(log[3], debugForm(QStringLiteral("finished install all fonts")));
    }

    // A name is logged as written: U+FEFF is a character, not a mark to drop.
    void namesLoggedAsWritten()
    {
        // One done report per registration is enough to finish the entry.
        ScriptedFontManager manager({}, {{{}, true}});
        FontInstaller installer(Bundle(m_resources), m_defaults.get(), &manager);
        QSignalSpy finished(&installer, &FontInstaller::installFinished);
        StdoutCapture capture;
        // The name starts with QChar 0xFEFF followed by "A".
        installer.installPack(packOf(QStringLiteral("p.mark"), {entry(QString(QChar(0xFEFF)) + QStringLiteral("A"), {kGothic})}));
        QVERIFY(finished.wait(10000));
        const QByteArrayList log = lines(capture.text());
        capture.restore();
        // value(0) returns an empty array when a line is missing, so a short log fails the
        // comparison instead of reading past the end. The literal is split before "A" because a
        // hex escape takes every hex digit after it, and "A" is a hex digit.
        QCOMPARE(log.value(0), QByteArray("\"begin install \xEF\xBB\xBF" "A\""));
        QCOMPARE(log.value(1), QByteArray("\"finished install \xEF\xBB\xBF" "A\""));
    }

    // Remove, from whatever state a pack is in: every file of the pack goes, from its
    // subfolder or from where the earlier layout kept it, a new fc-list process
    // lists none of them, the flag is cleared, and nothing outside the pack's files
    // is touched, whatever its id says.
    void removeAPack_data()
    {
        // before names the setup, stateBefore and inPlaceBefore what packState reports for it, and
        // failures the expected prefixes.
        QTest::addColumn<QString>("productId");
        QTest::addColumn<QString>("before");
        QTest::addColumn<FontInstaller::PackState>("stateBefore");
        QTest::addColumn<qsizetype>("inPlaceBefore");
        QTest::addColumn<QStringList>("failures"); // "file (reason" starts
        using State = FontInstaller::PackState;
        // Three files installed by installPack.
        QTest::newRow("installed") << QStringLiteral("p.rm") << QStringLiteral("installed") << State::Installed
                                   << qsizetype(3) << QStringList();
        // Installed, then Runic deleted outside the installer: two files are left.
        QTest::newRow("a file removed by hand") << QStringLiteral("p.rm") << QStringLiteral("one removed by hand")
                                                << State::PartlyInstalled << qsizetype(2) << QStringList();
        // Only Phoenician in the subfolder and no flag: one file is found.
        QTest::newRow("a file left by a failed install") << QStringLiteral("p.rm") << QStringLiteral("one left")
                                                         << State::PartlyInstalled << qsizetype(1) << QStringList();
        // Nothing on disk and no flag: removal has nothing to take away.
        QTest::newRow("not installed") << QStringLiteral("p.rm") << QStringLiteral("nothing") << State::NotInstalled
                                       << qsizetype(0) << QStringList();
        // Three files in the font folder itself with the flag set, which counts as Installed.
        QTest::newRow("installed by the earlier layout") << QStringLiteral("p.rm") << QStringLiteral("earlier layout")
                                                         << State::Installed << qsizetype(3) << QStringList();
        // An id with ".." segments; the setup also places files where a path built from it would
        // lead.
        QTest::newRow("an id that climbs out of the folder") << QStringLiteral("../../victim")
                                                             << QStringLiteral("installed") << State::Installed
                                                             << qsizetype(3) << QStringList();
        // Runic's file is replaced by a folder of the same name, which removal cannot take away.
        QTest::newRow("a file that cannot be removed")
            << QStringLiteral("p.rm") << QStringLiteral("a folder in the way") << State::PartlyInstalled << qsizetype(2)
            << QStringList{kRunic + QStringLiteral(".ttf (cannot remove the font")};
    }

    void removeAPack()
    {
        QFETCH(QString, productId);
        QFETCH(QString, before);
        QFETCH(FontInstaller::PackState, stateBefore);
        QFETCH(qsizetype, inPlaceBefore);
        QFETCH(QStringList, failures);

        // Default folder, the same one m_fontFolder names.
        FontManager manager;
        FontInstaller installer(Bundle(m_resources), m_defaults.get(), &manager);
        const FontsPack pack = packOf(productId, {entry(QStringLiteral("Gothic"), {kGothic}),
                                                  entry(QStringLiteral("Phoenician"), {kPhoenician}),
                                                  entry(QStringLiteral("Runic"), {kRunic})});
        // The pack's own folder, computed even for the ".." id.
        const QString subfolder = manager.groupFolder(productId);
        const auto font = [](const QString &name) { return fixtures::resourceFont(name + QStringLiteral(".ttf")); };
        // Writes bytes rather than copying, so an existing file at the target is overwritten.
        const auto placeIn = [&](const QString &folder, const QStringList &names) {
            for (const QString &name : names)
                QVERIFY(fixtures::writeFile(folder + u'/' + name + QStringLiteral(".ttf"), fixtures::readAll(font(name))));
        };
        // These three setups begin from a real, complete install.
        if (before == u"installed" || before == u"one removed by hand" || before == u"a folder in the way") {
            QSignalSpy installed(&installer, &FontInstaller::installFinished);
            installer.installPack(pack);
            QVERIFY(installed.wait(30000));
            QCOMPARE(outcomeOf(installed).status, InstallOutcome::Status::Installed);
        }
        if (before == u"one removed by hand")
            QVERIFY(QFile::remove(subfolder + u'/' + kRunic + QStringLiteral(".ttf")));
        // Deletes the file and creates a non-empty folder with its name (mkpath makes a child
        // "x"), so a plain removal of that path fails.
        if (before == u"a folder in the way") {
            QVERIFY(QFile::remove(subfolder + u'/' + kRunic + QStringLiteral(".ttf")));
            QVERIFY(QDir().mkpath(subfolder + u'/' + kRunic + QStringLiteral(".ttf/x")));
        }
        // A single file and no flag, as an install that broke off would leave it.
        if (before == u"one left")
            placeIn(subfolder, {kPhoenician});
        // The earlier layout: files directly in the font folder, with the flag set.
        if (before == u"earlier layout") {
            placeIn(m_fontFolder, {kGothic, kPhoenician, kRunic});
            m_defaults->setBool(true, productId);
        }
        // The user's own copy beside our folder, and what a path made of the id would reach.
        const QString fontsFolder = QFileInfo(m_fontFolder).path();
        placeIn(fontsFolder, {kGothic});
        // Three fonts two levels above the font folder, under "victim", the place the ".." id's
        // components lead to.
        placeIn(QFileInfo(fontsFolder).path() + QStringLiteral("/victim"), {kGothic, kPhoenician, kRunic});
        const auto filesOutside = [&] {
            QStringList files = fixtures::filesUnder(QFileInfo(fontsFolder).path());
            // Drops paths under the manager's own folder, which removal is expected to empty, so
            // only files the pack must not touch remain.
            files.removeIf([](const QString &path) { return path.startsWith(QStringLiteral("fonts/scriva/")); });
            return files;
        };
        const QStringList outside = filesOutside();
        // At least the user's copy and the three victim files.
        QVERIFY(outside.size() >= 4);

        installer.refreshPackState(pack); // files taken away by hand
        // Set to -1 first, so the comparison proves packState wrote the count.
        qsizetype inPlace = -1;
        QCOMPARE(installer.packState(pack, &inPlace), stateBefore);
        QCOMPARE(inPlace, inPlaceBefore);

        QSignalSpy finished(&installer, &FontInstaller::removeFinished);
        QSignalSpy stateChanged(&installer, &FontInstaller::packStateChanged);
        StdoutCapture capture;
        // Removal is asynchronous; the check below runs before any callback.
        installer.removePack(pack);
        QVERIFY(installer.isRemoving(productId));
        QVERIFY(finished.wait(30000));
        const QByteArrayList log = lines(capture.text());
        capture.restore();

        QCOMPARE(finished.size(), 1);
        // RemoveOutcome comes as the first argument of the single emission.
        const auto outcome = finished.first().at(0).value<RemoveOutcome>();
        QCOMPARE(outcome.productId, productId);
        // Removed only when no file failed; any failure gives NotRemoved.
        QCOMPARE(outcome.status, failures.isEmpty() ? RemoveOutcome::Status::Removed : RemoveOutcome::Status::NotRemoved);
        QCOMPARE(outcome.failures.size(), failures.size());
        for (qsizetype i = 0; i < failures.size(); ++i) {
            const QString line = outcome.failures[i].file + QStringLiteral(" (") + outcome.failures[i].reason;
            QVERIFY2(line.startsWith(failures[i]), qPrintable(line));
        }
        // Told once, and only when there was something to take away.
        QCOMPARE(stateChanged.size(), stateBefore == FontInstaller::PackState::NotInstalled ? 0 : 1);
        // The signal carries the pack's id as its first argument.
        if (!stateChanged.isEmpty())
            QCOMPARE(stateChanged.first().at(0).toString(), productId);
        QVERIFY(!installer.isRemoving(productId));
        // The flag is cleared in every case, including the one with a failure.
        QVERIFY(!m_defaults->boolForKey(productId));
        QCOMPARE(installer.packState(pack), FontInstaller::PackState::NotInstalled);

        // Log lines in the install's form.
        QCOMPARE(log.mid(0, 3), logged({QStringLiteral("begin remove Gothic"), QStringLiteral("begin remove Phoenician"),
                                        QStringLiteral("begin remove Runic")}));
        // Three begin, three finished, the failure lines, then the final line. The failures sit
        // between the finished lines and the final line.
        QCOMPARE(log.size(), 7 + failures.size());
        QByteArrayList finishedLines = log.mid(3, 3);
        std::sort(finishedLines.begin(), finishedLines.end());
        QCOMPARE(finishedLines, logged({QStringLiteral("finished remove Gothic"), QStringLiteral("finished remove Phoenician"),
                                        QStringLiteral("finished remove Runic")}));
        // Only Runic's entry can fail in this data, hence the fixed "failed remove Runic" prefix.
        for (qsizetype i = 0; i < failures.size(); ++i)
            QVERIFY2(log[6 + i].startsWith(debugForm(QStringLiteral("failed remove Runic: ") + failures[i]).chopped(1)),
                     log[6 + i].constData());
        QCOMPARE(log.last(), debugForm(QStringLiteral("finished remove all fonts")));

        // Gone for every new process; only what could not go is left, and nothing outside.
        QCOMPARE(fixtures::fcListedUnder(m_fontFolder), QStringList());
        // Only the folder left in Runic's place remains, and it holds no files.
        QCOMPARE(fixtures::filesUnder(m_fontFolder), QStringList());
        // The subfolder stays only when a file in it could not be removed.
        QCOMPARE(QFileInfo::exists(subfolder), !failures.isEmpty());
        // Everything outside the manager's folder is as it was, the victim files included.
        QCOMPARE(filesOutside(), outside);
    }

    // Fonts in the folder itself, as earlier versions installed them, go into their
    // packs' folders once, each listed by fontconfig and in place all the while;
    // whatever no pack names stays as it was, and a folder that cannot change is
    // left as it was and logged.
    void moveEarlierLayout_data()
    {
        // situation picks special setup; flagged lists the ids marked installed beforehand.
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QStringList>("flagged");
        QTest::addColumn<QStringList>("filesAfter"); // beside the files of no pack, which stay
        QTest::addColumn<QStringList>("log");        // line starts
        const QString gothic = kGothic + QStringLiteral(".ttf");
        const QString phoenician = kPhoenician + QStringLiteral(".ttf");
        const QString runic = kRunic + QStringLiteral(".ttf");
        // pack-a's one entry names Gothic and Phoenician, and pack-b names Runic.
        const QStringList ab{QStringLiteral("pack-a"), QStringLiteral("pack-b")};
        // The result when every font goes to one pack's folder.
        const QStringList moved{QStringLiteral("pack-a/") + gothic, QStringLiteral("pack-a/") + phoenician,
                                QStringLiteral("pack-b/") + runic};
        QTest::newRow("installed packs") << QString() << ab << moved
                                         << QStringList{QStringLiteral("moved fonts into their packs' folders: 3")};
        // pack-c also names Phoenician, so both pack-a and pack-c get a copy. Four pack files
        // result, yet the logged count stays 3, the files taken from the folder.
        QTest::newRow("a font of two installed packs")
            << QString() << QStringList{QStringLiteral("pack-a"), QStringLiteral("pack-b"), QStringLiteral("pack-c")}
            << QStringList{QStringLiteral("pack-a/") + gothic, QStringLiteral("pack-a/") + phoenician,
                           QStringLiteral("pack-b/") + runic, QStringLiteral("pack-c/") + phoenician}
            << QStringList{QStringLiteral("moved fonts into their packs' folders: 3")};
        // No flags at all, and the files still move into the folders of the packs that name them.
        QTest::newRow("no pack marked installed") << QString() << QStringList() << moved
                                                  << QStringList{QStringLiteral("moved fonts into their packs' folders: 3")};
        // pack-a's folder already holds its own, padded Gothic, which must survive the move.
        QTest::newRow("a pack's own copy in place already") << QStringLiteral("own copy") << ab << moved
                                                            << QStringList{QStringLiteral("moved fonts into their packs' folders: 3")};
        // The whole font folder is unchangeable: all three files stay, and each pack logs a
        // failure with its count of files left.
        QTest::newRow("a read-only font folder")
            << QStringLiteral("read-only") << ab << QStringList{gothic, phoenician, runic}
            << QStringList{QStringLiteral("failed move pack-a: 2 of its fonts left in the font folder (cannot make the folder pack-a: "),
                           QStringLiteral("failed move pack-b: 1 of its fonts left in the font folder (cannot make the folder pack-b: ")};
        // Only pack-b's folder is locked: pack-a moves its two files, while Runic stays in the
        // font folder.
        QTest::newRow("one pack's folder cannot take files")
            << QStringLiteral("one folder read-only") << ab
            << QStringList{QStringLiteral("pack-a/") + gothic, QStringLiteral("pack-a/") + phoenician, runic}
            << QStringList{QStringLiteral("moved fonts into their packs' folders: 2"),
                           QStringLiteral("failed move pack-b: 1 of its fonts left in the font folder (cannot move the file: ")};
        // An install of pack-a and a removal of pack-b start while the move runs; Runic ends up
        // gone, and no log lines are checked for this row.
        QTest::newRow("an install and a removal at once")
            << QStringLiteral("install and remove") << ab
            << QStringList{QStringLiteral("pack-a/") + gothic, QStringLiteral("pack-a/") + phoenician} << QStringList();
    }

    void moveEarlierLayout()
    {
        QFETCH(QString, situation);
        QFETCH(QStringList, flagged);
        QFETCH(QStringList, filesAfter);
        QFETCH(QStringList, log);

        // Reads a fixture font by file name.
        const auto bytesOf = [](const QString &name) { return fixtures::readAll(fixtures::resourceFont(name)); };
        // Packs are listed in id order, so an id's last letter minus 'a' gives its index, as used
        // below.
        const QList<FontsPack> packs{
            packOf(QStringLiteral("pack-a"), {entry(QStringLiteral("Gothic"), {kGothic, kPhoenician})}),
            packOf(QStringLiteral("pack-b"), {entry(QStringLiteral("Runic"), {kRunic})}),
            packOf(QStringLiteral("pack-c"), {entry(QStringLiteral("Phoenician"), {kPhoenician})})};
        for (const QString &productId : flagged)
            m_defaults->setBool(true, productId);
        // As an earlier version left the folder, with what belongs to no pack beside it.
        for (const QString &name : {kGothic, kPhoenician, kRunic})
            QVERIFY(fixtures::writeFile(m_fontFolder + u'/' + name + QStringLiteral(".ttf"), bytesOf(name + QStringLiteral(".ttf"))));
        const QString outside = m_dir.filePath(QStringLiteral("Outside.ttf"));
        // Runic's bytes under a name no pack uses.
        QVERIFY(fixtures::writeFile(m_fontFolder + QStringLiteral("/Mine.ttf"), bytesOf(kRunic + QStringLiteral(".ttf"))));
        // Not a font; a dot-prefixed name that has to stay.
        QVERIFY(fixtures::writeFile(m_fontFolder + QStringLiteral("/.hidden.ttf"), "hidden"));
        // A link with an extension no pack uses, pointing to Outside.ttf, which holds Gothic's
        // bytes.
        QVERIFY(QFile::link(outside, m_fontFolder + QStringLiteral("/") + kRunic + QStringLiteral(".otf")));
        const QStringList ofNoPack{QStringLiteral(".hidden.ttf"), QStringLiteral("Mine.ttf"), kRunic + QStringLiteral(".otf")};
        const QByteArray outsideBytes = fixtures::readAll(outside);
        // The group's copy differs from the folder's (by padding after the font's
        // tables), to tell which one stays.
        const QByteArray ownCopy = bytesOf(kGothic + QStringLiteral(".ttf")) + QByteArray(4, '\0');
        if (situation == u"own copy")
            QVERIFY(fixtures::writeFile(m_fontFolder + QStringLiteral("/pack-a/") + kGothic + QStringLiteral(".ttf"), ownCopy));
        fixtures::fcList(); // the caches as a finished session leaves them

        FontManager manager;
        FontInstaller installer(Bundle(m_resources), m_defaults.get(), &manager);
        // The folder to lock for this row, if any.
        QString unchangeable;
        if (situation == u"read-only") {
            unchangeable = m_fontFolder;
        } else if (situation == u"one folder read-only") {
            unchangeable = manager.groupFolder(QStringLiteral("pack-b"));
            // pack-b's folder has to exist before it can be locked.
            QVERIFY(QDir().mkpath(unchangeable));
        }
        // Set before locking, so the folder is unlocked on skip, failure or return, and
        // QTemporaryDir can delete it.
        const auto release = qScopeGuard([&] {
            if (!unchangeable.isEmpty())
                makeChangeable(unchangeable);
        });
        // A row that needs a locked folder is skipped when none can be made here.
        if (!unchangeable.isEmpty() && !makeUnchangeable(unchangeable))
            QSKIP("no folder can be made read-only here");
        // Snapshot used to show a locked font folder was left exactly as it was.
        const QStringList before = fixtures::filesUnder(m_fontFolder);

        QSignalSpy moved(&installer, &FontInstaller::earlierLayoutMoved);
        QSignalSpy installed(&installer, &FontInstaller::installFinished);
        QSignalSpy removed(&installer, &FontInstaller::removeFinished);
        StdoutCapture capture;
        // The move is asynchronous; the states are checked while it runs.
        installer.moveEarlierLayout(packs);
        // Installed packs stay whole while the files move.
        for (const FontsPack &pack : packs)
            if (flagged.contains(pack.productId))
                QCOMPARE(installer.packState(pack), FontInstaller::PackState::Installed);
        // Started while the move is still under way.
        if (situation == u"install and remove") {
            installer.installPack(packs[0]);
            installer.removePack(packs[1]);
        }
        QVERIFY(moved.wait(30000));
        // Both outcomes must arrive too; QTRY_VERIFY polls with its default limit.
        if (situation == u"install and remove")
            QTRY_VERIFY(installed.size() == 1 && removed.size() == 1);
        // The local name lines is already in scope inside its own initializer, so the helper is
        // reached through the global namespace.
        const QByteArrayList lines = ::lines(capture.text());
        capture.restore();

        // Files are compared as relative paths under the font folder.
        QStringList expected = filesAfter + ofNoPack;
        expected.sort();
        QCOMPARE(fixtures::filesUnder(m_fontFolder), expected);
        // For a locked font folder, the tree is unchanged path for path.
        if (!unchangeable.isEmpty() && unchangeable == m_fontFolder)
            QCOMPARE(fixtures::filesUnder(m_fontFolder), before);
        // Each pack's files whole, the group's own copy kept; what no pack names untouched.
        for (const QString &path : filesAfter) {
            const QString name = QFileInfo(path).fileName();
            // Only pack-a's Gothic in the own-copy row keeps the padded bytes; every other file
            // must equal its resource.
            const bool kept = situation == u"own copy" && path.startsWith(QStringLiteral("pack-a/")) && name.startsWith(kGothic);
            QCOMPARE(fixtures::readAll(m_fontFolder + u'/' + path), kept ? ownCopy : bytesOf(name));
        }
        QCOMPARE(fixtures::readAll(m_fontFolder + QStringLiteral("/Mine.ttf")), bytesOf(kRunic + QStringLiteral(".ttf")));
        // The link still points at Outside.ttf, and the file it targets was neither moved nor
        // changed.
        QCOMPARE(QFileInfo(m_fontFolder + QStringLiteral("/") + kRunic + QStringLiteral(".otf")).symLinkTarget(), outside);
        QCOMPARE(fixtures::readAll(outside), outsideBytes);

        // Listed by every new process: each file once, from folders whose caches are current.
        QStringList listed;
        // Builds the names fc-list should report, one per file. Mine.ttf holds Runic, and the link
        // leads to Gothic.
        for (const QString &path : expected) {
            if (path == u"Mine.ttf")
                listed.append(kRunic);
            else if (path.endsWith(QStringLiteral(".otf"))) // the link, to a copy of Gothic
                listed.append(kGothic);
            else if (!path.startsWith(u'.'))
                listed.append(QFileInfo(path).completeBaseName());
        }
        listed.sort();
        QCOMPARE(fixtures::fcListedUnder(m_fontFolder), listed);
        // Caches are checked only when no folder was locked, since a locked folder's cache cannot
        // be rewritten.
        if (unchangeable.isEmpty()) {
            QVERIFY(fixtures::cacheIsCurrent(m_fontFolder));
            for (const FontsPack &pack : packs)
                if (QFileInfo::exists(manager.groupFolder(pack.productId)))
                    QVERIFY(fixtures::cacheIsCurrent(manager.groupFolder(pack.productId)));
        }

        // The install and removal decide these packs' states, so the remaining checks do not apply
        // to this row.
        if (situation == u"install and remove") {
            QCOMPARE(installer.packState(packs[0]), FontInstaller::PackState::Installed);
            QCOMPARE(installer.packState(packs[1]), FontInstaller::PackState::NotInstalled);
            return;
        }
        for (const QString &productId : flagged)
            QCOMPARE(installer.packState(packs[productId.back().unicode() - u'a']), FontInstaller::PackState::Installed);
        // Each expected start must match one captured line, in order.
        QCOMPARE(lines.size(), log.size());
        for (qsizetype i = 0; i < log.size(); ++i)
            QVERIFY2(lines[i].startsWith(debugForm(log[i]).chopped(2)), lines[i].constData());
        // The second argument is the number of files left in the folder itself, counted as the
        // expected paths with no "/". For example, one locked pack folder leaves Runic, so 1.
        QCOMPARE(moved.first().at(1).value<qsizetype>(), filesAfter.size() - filesAfter.filter(QStringLiteral("/")).size());

        // Once moved, nothing is left to move; what could not move is tried again.
        StdoutCapture second;
        // A second pass over the same folder.
        installer.moveEarlierLayout(packs);
        QVERIFY(moved.wait(30000));
        const QByteArrayList again = ::lines(second.text());
        second.restore();
        // Nothing new is moved on the second pass.
        QCOMPARE(moved.last().at(0).value<qsizetype>(), 0);
        // Only failures are logged again: one line per failed pack from the first pass, and none
        // for a row that fully succeeded.
        QCOMPARE(again.size(), log.filter(QStringLiteral("failed")).size());
    }

    // Every file stays until the cleared flag is on disk: a removal cut short
    // never leaves the flag true with a file gone.
    void removalClearsTheFlagOnDiskFirst()
    {
        // Two entries, so removal makes two unregister calls.
        const QString productId = QStringLiteral("p.order");
        const FontsPack pack = packOf(productId, {entry(QStringLiteral("Gothic"), {kGothic}),
                                                  entry(QStringLiteral("Runic"), {kRunic})});
        // Watches this pack's key in the same file the UserDefaults writes.
        FlagWatchingFontManager manager(m_defaults->fileName(), productId);
        FontInstaller installer(Bundle(m_resources), m_defaults.get(), &manager);
        QSignalSpy installed(&installer, &FontInstaller::installFinished);
        installer.installPack(pack);
        QVERIFY(installed.wait(30000));
        // The flag is on disk after the install, so the false readings below come from the removal
        // itself.
        QVERIFY(QSettings(m_defaults->fileName(), QSettings::IniFormat).value(productId).toBool());

        QSignalSpy removed(&installer, &FontInstaller::removeFinished);
        installer.removePack(pack);
        // Checked right after removePack returns: both files are still there.
        QCOMPARE(installedFiles(manager, productId).size(), 2); // nothing goes before the store answers
        QVERIFY(removed.wait(30000));
        QCOMPARE(removed.first().at(0).value<RemoveOutcome>().status, RemoveOutcome::Status::Removed);
        // Both unregister calls saw the flag already false on disk.
        QCOMPARE(manager.flagOnDisk, (QList<bool>{false, false}));
        QCOMPARE(installedFiles(manager, productId), QStringList());
    }

    // A flag that cannot be cleared keeps every file: the outcome says why.
    void removalKeepsTheFilesWhenTheFlagCannotBeCleared()
    {
        // Its own store folder, so it can be locked without touching m_dir.
        const QString productId = QStringLiteral("p.kept");
        const QString store = m_dir.filePath(QStringLiteral("store"));
        QVERIFY(QDir().mkpath(store));
        UserDefaults defaults(store + QStringLiteral("/settings.ini"));
        FontManager manager;
        FontInstaller installer(Bundle(m_resources), &defaults, &manager);
        const FontsPack pack = packOf(productId, {entry(QStringLiteral("Gothic"), {kGothic})});
        QSignalSpy installed(&installer, &FontInstaller::installFinished);
        installer.installPack(pack);
        QVERIFY(installed.wait(30000));
        QCOMPARE(outcomeOf(installed).status, InstallOutcome::Status::Installed);
        // The flag must be on disk before the folder is locked, or a pending write would fail
        // instead of the removal's clear.
        defaults.waitForWrites();
        // The settings folder as a read-only disk has it: the flag stays stored.
        const auto release = qScopeGuard([&] { makeChangeable(store); });
        // The guard is set before locking, so the folder is unlocked even when the slot skips or
        // fails.
        if (!makeUnchangeable(store))
            QSKIP("no folder can be made read-only here");

        QSignalSpy removed(&installer, &FontInstaller::removeFinished);
        StdoutCapture capture;
        installer.removePack(pack);
        QVERIFY(removed.wait(30000));
        const QByteArrayList log = lines(capture.text());
        capture.restore();
        const auto outcome = removed.first().at(0).value<RemoveOutcome>();
        // The flag cannot be cleared, so nothing is removed and the status is NotRemembered.
        QCOMPARE(outcome.status, RemoveOutcome::Status::NotRemembered);
        // The store error names the folder.
        QVERIFY2(outcome.storeError.contains(QStringLiteral("store")), qPrintable(outcome.storeError));
        QCOMPARE(installedFiles(manager, productId), QStringList{kGothic + QStringLiteral(".ttf")});
        QVERIFY(defaults.boolForKey(productId));
        QCOMPARE(installer.packState(pack), FontInstaller::PackState::Installed);
        // Only two lines: no entry begins its removal once the store has failed.
        QCOMPARE(log.size(), 2);
        QVERIFY2(log[0].startsWith(debugForm(QStringLiteral("failed to store p.kept: ")).chopped(1)), log[0].constData());
        QCOMPARE(log[1], debugForm(QStringLiteral("finished remove all fonts")));
    }

    // Any text is an id of its own, the empty one too: its pack's files go into a
    // folder of their own, whatever another pack names, and it is logged as
    // written. What an earlier version installed for it in the font folder itself
    // is still read as its own, and moved into its folder.
    void idsOfAnyText_data()
    {
        // Ids that could break path building or string formatting: the empty one and ones with
        // QString::arg style placeholders.
        QTest::addColumn<QString>("productId");
        QTest::newRow("empty") << QString();
        QTest::newRow("a percent sign before a digit") << QStringLiteral("100%2 sure");
        QTest::newRow("placeholders") << QStringLiteral("%1%2%3");
    }

    void idsOfAnyText()
    {
        QFETCH(QString, productId);
        // other names Gothic too, which tests that ids keep the packs apart.
        const FontsPack pack = packOf(productId, {entry(QStringLiteral("Gothic"), {kGothic})});
        const FontsPack other = packOf(QStringLiteral("other"), {entry(QStringLiteral("Both"), {kGothic, kRunic})});
        const QString gothic = kGothic + QStringLiteral(".ttf");
        {
            // As an earlier version left it: the file in the folder itself, flagged.
            QVERIFY(fixtures::writeFile(m_fontFolder + u'/' + gothic,
                                        fixtures::readAll(fixtures::resourceFont(gothic))));
            m_defaults->setBool(true, productId);
            // The flag is written to disk before the installer reads it.
            m_defaults->waitForWrites();
        }
        FontManager manager;
        FontInstaller installer(Bundle(m_resources), m_defaults.get(), &manager);
        // The flag plus the file in the folder itself count as Installed, even for these ids.
        QCOMPARE(installer.packState(pack), FontInstaller::PackState::Installed);
        QSignalSpy moved(&installer, &FontInstaller::earlierLayoutMoved);
        StdoutCapture capture;
        // Both packs name Gothic, but only one file is expected to move, into the flagged pack's
        // folder.
        installer.moveEarlierLayout({pack, other});
        QVERIFY(moved.wait(30000));
        QCOMPARE(lines(capture.text()), logged({QStringLiteral("moved fonts into their packs' folders: 1")}));
        capture.restore();
        // Even the empty id has a folder of its own, not the font folder itself.
        QVERIFY(manager.groupFolder(productId) != manager.folder());
        QCOMPARE(fixtures::filesIn(manager.groupFolder(productId)), QStringList{gothic});
        QCOMPARE(fixtures::filesIn(manager.folder()), QStringList());

        // Another pack naming the same file installs and goes beside it.
        installer.refreshPackState(other);
        QCOMPARE(installer.packState(other), FontInstaller::PackState::NotInstalled);
        QSignalSpy installed(&installer, &FontInstaller::installFinished);
        // Installing and then removing other must leave the first pack's copy as it was.
        installer.installPack(other);
        QVERIFY(installed.wait(30000));
        QSignalSpy removed(&installer, &FontInstaller::removeFinished);
        installer.removePack(other);
        QVERIFY(removed.wait(30000));
        installer.refreshPackState(pack);
        QCOMPARE(installer.packState(pack), FontInstaller::PackState::Installed);
        QCOMPARE(fixtures::filesIn(manager.groupFolder(productId)), QStringList{gothic});

        // A move that fails names the id as it is.
        QVERIFY(fixtures::writeFile(m_fontFolder + u'/' + gothic, fixtures::readAll(fixtures::resourceFont(gothic))));
        // Works in the default folder and reports every move as refused.
        RefusingMoveFontManager refusing(m_fontFolder);
        FontInstaller refused(Bundle(m_resources), m_defaults.get(), &refusing);
        QSignalSpy notMoved(&refused, &FontInstaller::earlierLayoutMoved);
        StdoutCapture failure;
        refused.moveEarlierLayout({pack});
        QVERIFY(notMoved.wait(10000));
        const QByteArrayList failed = lines(failure.text());
        failure.restore();
        // The id appears verbatim, with no placeholder expanded; the count and reason come from
        // the refusing manager.
        QCOMPARE(failed, logged({QStringLiteral("failed move ") + productId
                                 + QStringLiteral(": 1 of its fonts left in the font folder (no room)")}));
    }

    void installedFontNamesInCatalogueOrder()
    {
        // The real catalogue from the project's resources folder.
        const Bundle bundle(QStringLiteral(SCRIVA_RESOURCES_DIR));
        const QList<FontsPack> packs = loadPacks(bundle);
        // Three packs are needed to show that order comes from the catalogue.
        QVERIFY(packs.size() >= 3);
        // No font manager: names are worked out from flags and the catalogue alone.
        FontInstaller installer(bundle, m_defaults.get(), nullptr);
        QCOMPARE(installer.installedFontNames(), QList<QString>());
        // Flags are set in the order 2, 0, 1, with 1 set false.
        m_defaults->setBool(true, packs[2].productId);
        m_defaults->setBool(true, packs[0].productId);
        m_defaults->setBool(false, packs[1].productId);
        // The result follows catalogue order, not the order the flags were set in, and skips the
        // pack whose flag is false.
        QCOMPARE(installer.installedFontNames(), packs[0].fileNames() + packs[2].fileNames());
        QVERIFY(installer.isInstalled(packs[2].productId));
        QVERIFY(!installer.isInstalled(packs[1].productId));

        // A bundle with no catalogue: the result is empty, and the capture keeps any line printed
        // out of the test output.
        FontInstaller withoutCatalogue(Bundle(m_dir.filePath(QStringLiteral("nowhere"))), m_defaults.get(), nullptr);
        StdoutCapture capture;
        QCOMPARE(withoutCatalogue.installedFontNames(), QList<QString>());
    }
};

// A Qt test main with a QCoreApplication, which gives the spies' waits an event loop without a
// GUI.
QTEST_GUILESS_MAIN(FontInstallerTest)
#include "fontinstallertest.moc"
