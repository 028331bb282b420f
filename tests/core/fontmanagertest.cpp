/*
 * Tests FontManager's persistent registration: font files are copied into its folder, or into a
 * subfolder per group, the fontconfig caches are kept current so a new process's fc-list sees
 * them, and unregistering removes them again. init wipes the default folder before each test. The
 * tests drive the manager through registerNow and unregisterNow, which block on waitForDone and
 * return every handler call in order. Each call is recorded with its errors, whether it marked
 * completion and whether it ran on the application's thread. The tests expect any errors to come
 * in one report before a separate completing call.
 */
#include "fontfixtures.h"
#include "fonts/fontmanager.h"

#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <mutex>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fontconfig/fontconfig.h>

namespace {

using Urls = QList<std::optional<QString>>;

// Every call of one handler, in order.
struct Calls
{
    // One handler invocation: the errors it was given, whether it was the completing call, and
    // whether it ran on the application's thread rather than a worker.
    struct Call
    {
        QList<FontManagerError> errors;
        bool done = false;
        bool onMainThread = false;
    };
    // Guards calls, because the tests expect the handler to run on worker threads, and several
    // operations may report at once.
    std::mutex mutex;
    QList<Call> calls;
    bool answer = true; // what the handler returns on an error report

    FontManager::Handler handler()
    {
        // Captures this, so the Calls object must stay at one address and outlive every callback
        // of the operation it was handed to.
        return [this](const QList<FontManagerError> &errors, bool done) {
            std::lock_guard lock(mutex);
            calls.append({errors, done, QThread::currentThread() == qApp->thread()});
            // The completing call always answers true; an error report answers with answer, so a
            // test can set answer to false to ask the manager to stop.
            return done || answer;
        };
    }
};

// Calls lives on this stack frame, so this relies on waitForDone returning only after the last
// handler call; the result is a copy taken after that.
QList<Calls::Call> registerNow(FontManager &manager, const Urls &urls, const std::optional<QString> &group = {})
{
    Calls calls;
    manager.registerFontURLs(urls, FontManager::Scope::Persistent, true, calls.handler(), group);
    manager.waitForDone();
    return calls.calls;
}

// Same as registerNow, for removal; the tests expect one completing call, preceded by one error
// report when any element fails.
QList<Calls::Call> unregisterNow(FontManager &manager, const Urls &urls, const std::optional<QString> &group = {})
{
    Calls calls;
    manager.unregisterFontURLs(urls, FontManager::Scope::Persistent, calls.handler(), group);
    manager.waitForDone();
    return calls.calls;
}

// Two single-face fonts from the test resources; fc-list reports them by PostScript name, as
// NotoSansGothic-Regular and NotoSansPhoenician-Regular.
const QString kGothic = QStringLiteral("NotoSansGothic-Regular.ttf");
const QString kPhoenician = QStringLiteral("NotoSansPhoenician-Regular.ttf");

using fixtures::cacheIsCurrent;

// The cache file that fontconfig keeps for the folder, as bytes.
QByteArray cacheFileOf(const QString &folder)
{
    // A configuration loaded here and destroyed below, used only to find and load the folder's
    // cache file.
    FcConfig *config = FcInitLoadConfig();
    FcChar8 *cacheFile = nullptr;
    // On success cacheFile receives the path of the cache file that was loaded; when no cache is
    // loaded the result is null and the bytes stay empty.
    FcCache *cache = FcDirCacheLoad(reinterpret_cast<const FcChar8 *>(QFile::encodeName(folder).constData()), config,
                                    &cacheFile);
    QByteArray bytes;
    if (cache) {
        // The whole file is read, so two reads compare equal only when the cache is byte for byte
        // the same.
        bytes = fixtures::readAll(QFile::decodeName(reinterpret_cast<const char *>(cacheFile)));
        FcDirCacheUnload(cache);
    }
    FcStrFree(cacheFile);
    FcConfigDestroy(config);
    return bytes;
}

} // namespace

// Each slot works in the default folder under XDG_DATA_HOME, which init empties first.
class FontManagerTest : public QObject
{
    Q_OBJECT

private:
    // The default folder, set again in init before each test.
    QString m_folder;
    // Holds the source files that the tests write; it lives as long as the test object, so paths
    // made in one slot stay valid for the rest of it.
    QTemporaryDir m_sources;

    // Writes bytes under name in m_sources and returns the path; the same name written twice is
    // overwritten.
    QString source(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_sources.filePath(name);
        fixtures::writeFile(path, bytes);
        return path;
    }

private Q_SLOTS:
    // Runs before every test slot, so each starts with no folder and no registered files.
    void init()
    {
        m_folder = FontManager::defaultFolder();
        QDir(m_folder).removeRecursively();
    }

    void registersForEveryNewProcess()
    {
        FontManager manager;
        QCOMPARE(manager.folder(), qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/fonts/scriva"));
        const auto calls = registerNow(manager, {fixtures::resourceFont(kGothic), fixtures::resourceFont(kPhoenician)});

        // A run with no failing element gives exactly one call, which is the completing one.
        QCOMPARE(calls.size(), 1);
        QVERIFY(calls[0].done);
        QVERIFY(calls[0].errors.isEmpty());
        QVERIFY(!calls[0].onMainThread);
        QCOMPARE(fixtures::filesIn(m_folder), (QStringList{kGothic, kPhoenician}));
        QCOMPARE(fixtures::readAll(m_folder + u'/' + kGothic), fixtures::readAll(fixtures::resourceFont(kGothic)));
        // Both the folder's cache and its parent's are current, so no new process rescans.
        QVERIFY(cacheIsCurrent(m_folder));
        // The parent is the fonts folder under XDG_DATA_HOME, which holds the scriva folder.
        QVERIFY(cacheIsCurrent(QFileInfo(m_folder).path()));
        QCOMPARE(fixtures::fcListedIn(m_folder),
                 (QStringList{QStringLiteral("NotoSansGothic-Regular"), QStringLiteral("NotoSansPhoenician-Regular")}));

        // Removal is by source URL: only the copy with the same file name goes, and Phoenician
        // stays.
        const auto removal = unregisterNow(manager, {fixtures::resourceFont(kGothic)});
        QCOMPARE(removal.size(), 1);
        QVERIFY(removal[0].errors.isEmpty());
        QCOMPARE(fixtures::filesIn(m_folder), QStringList{kPhoenician});
        QVERIFY(cacheIsCurrent(m_folder));
        QCOMPARE(fixtures::fcListedIn(m_folder), QStringList{QStringLiteral("NotoSansPhoenician-Regular")});
    }

    // Whatever a group's text, its files go to one subfolder right inside the folder,
    // listed by fontconfig, and go away with the subfolder when unregistered; nothing
    // beside the folder is touched.
    void groupsKeepTheirFilesInsideTheFolder_data()
    {
        // Groups chosen to climb out, nest, hide, collide with a font's name, carry a NUL,
        // overflow a file name or be empty.
        QTest::addColumn<QString>("group");
        QTest::newRow("a product id") << QStringLiteral("pack.world.noto");
        QTest::newRow("climbing out") << QStringLiteral("../../outside");
        QTest::newRow("a path") << QStringLiteral("a/b");
        QTest::newRow("hidden") << QStringLiteral(".hidden");
        QTest::newRow("dots only") << QStringLiteral("..");
        QTest::newRow("a font's name") << kGothic;
        QTest::newRow("non-ASCII and NUL") << QStringLiteral("é") + QChar(0) + QStringLiteral("/x");
        // 300 é characters take 600 bytes in UTF-8, above the common 255-byte limit for a file
        // name.
        QTest::newRow("too long for a file name") << QString(300, u'é');
        QTest::newRow("empty") << QString();
        QTest::newRow("a percent sign") << QStringLiteral("%");
    }

    void groupsKeepTheirFilesInsideTheFolder()
    {
        QFETCH(QString, group);
        FontManager manager;
        const QString sub = manager.groupFolder(group);
        // The subfolder must be a direct child of the folder, whatever separators or dots the
        // group holds.
        QCOMPARE(QFileInfo(sub).path(), m_folder);
        QVERIFY(!QFileInfo(sub).fileName().startsWith(u'.'));
        QVERIFY(!QFileInfo(sub).fileName().contains(u'.'));
        QVERIFY(sub != manager.groupFolder(group + u'x'));
        // An empty group and "%" must map to different subfolders, and no group may share the
        // empty group's subfolder.
        QVERIFY(sub != manager.groupFolder(group.isEmpty() ? QStringLiteral("%") : QString()));

        // Snapshot of everything beside and under the folder, compared again after removal.
        const QStringList besideBefore = fixtures::filesUnder(QFileInfo(m_folder).path());
        const auto calls = registerNow(manager, {fixtures::resourceFont(kGothic)}, group);
        QCOMPARE(calls.size(), 1);
        QVERIFY(calls[0].errors.isEmpty());
        QCOMPARE(fixtures::filesIn(sub), QStringList{kGothic});
        // Registration is checked per group: the same file under another group does not count.
        QVERIFY(manager.isRegistered(fixtures::resourceFont(kGothic), group));
        QVERIFY(!manager.isRegistered(fixtures::resourceFont(kGothic), group + u'x'));
        QVERIFY(cacheIsCurrent(sub));
        QVERIFY(cacheIsCurrent(m_folder));
        QCOMPARE(fixtures::fcListedUnder(m_folder), QStringList{QStringLiteral("NotoSansGothic-Regular")});

        const auto removal = unregisterNow(manager, {fixtures::resourceFont(kGothic)}, group);
        QCOMPARE(removal.size(), 1);
        QVERIFY(removal[0].errors.isEmpty());
        QVERIFY(!QFileInfo::exists(sub));
        QVERIFY(cacheIsCurrent(m_folder));
        QCOMPARE(fixtures::fcListedUnder(m_folder), QStringList());
        // After removal, the tree around the folder holds exactly what it held before the
        // registration.
        QCOMPARE(fixtures::filesUnder(QFileInfo(m_folder).path()), besideBefore);
    }

    // Groups apart: registering into one reads only its own subfolder again, and the
    // others' caches stay as they were.
    void aGroupsRegistrationLeavesOtherGroupsAlone()
    {
        FontManager manager;
        registerNow(manager, {fixtures::resourceFont(kGothic)}, QStringLiteral("one"));
        const QString other = manager.groupFolder(QStringLiteral("other"));
        registerNow(manager, {fixtures::resourceFont(kPhoenician)}, QStringLiteral("other"));
        // Taken once "other" is registered, so any later change to its cache can only come from
        // the work on "one".
        const QByteArray cacheBefore = cacheFileOf(other);
        QVERIFY(!cacheBefore.isEmpty());
        registerNow(manager, {fixtures::resourceFont(kGothic)}, QStringLiteral("one"));
        unregisterNow(manager, {fixtures::resourceFont(kGothic)}, QStringLiteral("one"));
        QCOMPARE(cacheFileOf(other), cacheBefore);
        QVERIFY(cacheIsCurrent(m_folder));
        QCOMPARE(fixtures::fcListedUnder(m_folder), QStringList{QStringLiteral("NotoSansPhoenician-Regular")});
    }

    // Files that the folder itself holds from before groups: found and unregistered
    // through their group, and replaced by the group's copy when registered again,
    // so that fontconfig lists each font once.
    void filesOfTheEarlierLayout()
    {
        FontManager manager;
        // Registered with no group, so both files sit directly in the folder, which is the earlier
        // layout.
        registerNow(manager, {fixtures::resourceFont(kGothic), fixtures::resourceFont(kPhoenician)});
        const QString gothic = fixtures::resourceFont(kGothic);
        const QString phoenician = fixtures::resourceFont(kPhoenician);
        // A loose file is still found as registered when asked through a group.
        QVERIFY(manager.isRegistered(gothic, QStringLiteral("pack")));

        QVERIFY(registerNow(manager, {gothic}, QStringLiteral("pack")).first().errors.isEmpty());
        // The loose Gothic is gone and the group's copy replaces it, while Phoenician stays loose.
        QCOMPARE(fixtures::filesUnder(m_folder), (QStringList{kPhoenician, QStringLiteral("pack/") + kGothic}));
        QCOMPARE(fixtures::fcListedUnder(m_folder),
                 (QStringList{QStringLiteral("NotoSansGothic-Regular"), QStringLiteral("NotoSansPhoenician-Regular")}));
        QVERIFY(cacheIsCurrent(m_folder));

        // Removal through the group takes both the group's copy and the remaining loose file.
        const auto removal = unregisterNow(manager, {gothic, phoenician}, QStringLiteral("pack"));
        QCOMPARE(removal.size(), 1);
        QVERIFY(removal[0].errors.isEmpty());
        QCOMPARE(fixtures::filesUnder(m_folder), QStringList());
        QCOMPARE(fixtures::fcListedUnder(m_folder), QStringList());
        QVERIFY(cacheIsCurrent(m_folder));
    }

    void eachFailingElementGivesOneError_data()
    {
        // kind picks the bad element built in the test, and message is a substring its error must
        // contain.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        const QByteArray font = fixtures::readAll(fixtures::resourceFont(kGothic));
        // Kind 0 has no case in the switch, so the element stays std::nullopt.
        QTest::newRow("absent location") << 0 << QStringLiteral("no font file");
        QTest::newRow("missing file") << 1 << QStringLiteral("cannot read");
        QTest::newRow("a folder") << 2 << QStringLiteral("cannot read");
        QTest::newRow("text named .ttf") << 3 << QStringLiteral("not a usable font");
        // Half of the file keeps its table directory, but the tables it points to lie beyond the
        // end of the data.
        QTest::newRow("cut to half its size") << 4 << QStringLiteral("beyond the end");
        QTest::newRow("first 12 bytes") << 5 << QStringLiteral("not a usable font");
        QTest::newRow("empty file") << 6 << QStringLiteral("not a usable font");
        // Cutting 100 bytes from the end of a two-face collection removes part of the last face
        // only.
        QTest::newRow("collection with a face cut off") << 7 << QStringLiteral("beyond the end");
    }

    // A bad element between two good ones: one error naming it, in one report
    // before completion; the good ones are registered.
    void eachFailingElementGivesOneError()
    {
        QFETCH(int, kind);
        QFETCH(QString, message);
        const QByteArray font = fixtures::readAll(fixtures::resourceFont(kGothic));
        const QByteArray collection =
            fixtures::makeCollection({fixtures::readAll(fixtures::resourceFont(kPhoenician)), font});
        std::optional<QString> bad;
        switch (kind) {
        case 1: bad = m_sources.filePath(QStringLiteral("Absent.ttf")); break;
        case 2: bad = m_sources.path(); break;
        case 3: bad = source(QStringLiteral("Text.ttf"), "Not a font at all.\n"); break;
        case 4: bad = source(QStringLiteral("Half.ttf"), font.left(font.size() / 2)); break;
        case 5: bad = source(QStringLiteral("Head.ttf"), font.left(12)); break;
        case 6: bad = source(QStringLiteral("Empty.ttf"), QByteArray()); break;
        case 7: bad = source(QStringLiteral("Pair.ttc"), collection.left(collection.size() - 100)); break;
        }

        FontManager manager;
        const auto calls =
            registerNow(manager, {fixtures::resourceFont(kGothic), bad, fixtures::resourceFont(kPhoenician)});
        // An error report that is not the completing call, then the completion.
        QCOMPARE(calls.size(), 2);
        QVERIFY(!calls[0].done);
        QCOMPARE(calls[0].errors.size(), 1);
        const FontManagerError &error = calls[0].errors[0];
        // The index is the element's position in the URL list, here the middle one.
        QCOMPARE(error.index, 1);
        QCOMPARE(error.url, bad);
        QVERIFY2(error.message.contains(message), qPrintable(error.message));
        QVERIFY(calls[1].done);
        QVERIFY(calls[1].errors.isEmpty());
        // Both good elements are copied, despite the failure between them.
        QCOMPARE(fixtures::filesIn(m_folder), (QStringList{kGothic, kPhoenician}));
    }

    void acceptsACollection()
    {
        const QString path = source(QStringLiteral("Pair.ttc"),
                                    fixtures::makeCollection({fixtures::readAll(fixtures::resourceFont(kPhoenician)),
                                                              fixtures::readAll(fixtures::resourceFont(kGothic))}));
        FontManager manager;
        // One file holding two faces; the test expects fc-list to list both faces.
        const auto calls = registerNow(manager, {path});
        QCOMPARE(calls.size(), 1);
        QVERIFY(calls[0].errors.isEmpty());
        QCOMPARE(fixtures::fcListedIn(m_folder),
                 (QStringList{QStringLiteral("NotoSansGothic-Regular"), QStringLiteral("NotoSansPhoenician-Regular")}));
    }

    void handlerThatSaysStopIsNotCalledAgain()
    {
        FontManager manager;
        Calls calls;
        // The first error report answers false, and the test then expects no further call at all,
        // not even a completing one.
        calls.answer = false;
        manager.registerFontURLs({std::nullopt}, FontManager::Scope::Persistent, true, calls.handler());
        manager.waitForDone();
        QCOMPARE(calls.calls.size(), 1);
        QVERIFY(!calls.calls[0].done);
    }

    // Root writes anywhere, so the folder is made impossible instead: its parent is a file.
    void folderThatCannotBeMade()
    {
        QTemporaryDir dir;
        QVERIFY(fixtures::writeFile(dir.filePath(QStringLiteral("fonts")), "a file, not a folder"));
        // An explicit folder whose parent path is a file, so the folder cannot be created.
        FontManager manager(dir.filePath(QStringLiteral("fonts/scriva")));
        const auto calls = registerNow(manager, {fixtures::resourceFont(kGothic), std::nullopt});
        QCOMPARE(calls.size(), 2);
        const QList<FontManagerError> errors = calls[0].errors;
        // The folder error is reported for the good element, together with the missing location,
        // in one report.
        QCOMPARE(errors.size(), 2);
        QVERIFY2(errors[0].message.contains(QStringLiteral("not writable")), qPrintable(errors[0].message));
        QVERIFY(errors[1].message.contains(QStringLiteral("no font file")));
        QVERIFY(calls[1].done);
    }

    // A write that fails half-way (here the file size limit, as a full disk would)
    // leaves neither the font nor its temporary file.
    void writeFailingHalfWay()
    {
        FontManager manager;
        QCOMPARE(registerNow(manager, {}).size(), 1); // makes the folder before the limit
        const QByteArray font = fixtures::readAll(fixtures::resourceFont(kGothic));
        // The limit is lowered only around the registration, and both the limit and the signal
        // handler are restored before any check can end the test.
        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
        // process.
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved;
        // Half the font's size: a 20,000-byte font, for example, can write only 10,000 bytes.
        limited.rlim_cur = rlim_t(font.size() / 2);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
        const auto calls = registerNow(manager, {fixtures::resourceFont(kGothic)});
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);

        QCOMPARE(calls.size(), 2);
        QCOMPARE(calls[0].errors.size(), 1);
        QVERIFY2(calls[0].errors[0].message.contains(QStringLiteral("cannot write")),
                 qPrintable(calls[0].errors[0].message));
        // The folder listing includes hidden names, so this also shows that no temporary file is
        // left behind.
        QCOMPARE(fixtures::filesIn(m_folder), QStringList());
    }

    void unregisterReportsWhatIsNotThere()
    {
        FontManager manager;
        registerNow(manager, {fixtures::resourceFont(kGothic)});
        // Phoenician was never registered, the middle element has no location, and Gothic is
        // registered, so only the first two fail.
        const auto calls = unregisterNow(manager, {fixtures::resourceFont(kPhoenician), std::nullopt,
                                                    fixtures::resourceFont(kGothic)});
        QCOMPARE(calls.size(), 2);
        const QList<FontManagerError> errors = calls[0].errors;
        QCOMPARE(errors.size(), 2);
        QCOMPARE(errors[0].index, 0);
        QVERIFY(errors[0].message.contains(QStringLiteral("not registered")));
        QCOMPARE(errors[0].code, FontManagerError::Code::NotRegistered);
        QCOMPARE(errors[1].index, 1);
        // A missing location is a plain failure, not a NotRegistered error.
        QCOMPARE(errors[1].code, FontManagerError::Code::Failed);
        QCOMPARE(fixtures::filesIn(m_folder), QStringList());
        QCOMPARE(fixtures::fcListedIn(m_folder), QStringList());
    }

    void removesTemporaryFilesLeftBehind()
    {
        // A process that has ended: its temporary file is a leftover.
        const pid_t ended = fork();
        // The child leaves at once; _exit skips the exit handlers it shares with this process.
        if (ended == 0)
            _exit(0);
        QVERIFY(ended > 0);
        // Reaped, so this pid belongs to a process that has ended.
        QCOMPARE(waitpid(ended, nullptr, 0), ended);
        QVERIFY(QDir().mkpath(m_folder));
        // Temporary files are named with a process id and a counter: one from the ended child, one
        // from this process with a counter not in use, and one from the parent, which is still
        // running.
        const QString leftover = QStringLiteral(".scriva-%1-1.tmp").arg(ended);
        const QString ownLeftover = QStringLiteral(".scriva-%1-999999.tmp").arg(getpid());
        const QString living = QStringLiteral(".scriva-%1-1.tmp").arg(getppid());
        const QString notOurs = QStringLiteral(".hidden-by-someone-else");
        for (const QString &name : {leftover, ownLeftover, living, notOurs})
            QVERIFY(fixtures::writeFile(m_folder + u'/' + name, "half a font"));
        // And in a group's subfolder, cleared when the manager is made.
        QVERIFY(fixtures::writeFile(m_folder + QStringLiteral("/g/") + leftover, "half a font"));

        FontManager manager;
        registerNow(manager, {fixtures::resourceFont(kGothic)});
        // Only the leftover from the ended process and this process's own leftover are expected to
        // be removed.
        QStringList expected{kGothic, living, notOurs};
        expected.sort();
        QCOMPARE(fixtures::filesIn(m_folder), expected);
        // QTRY because the group's subfolder may be cleared after construction, while the test is
        // already checking.
        QTRY_COMPARE(fixtures::filesIn(m_folder + QStringLiteral("/g")), QStringList());
    }

    // Many calls for the same files at once: each completes once, on worker threads,
    // and the files end whole.
    void concurrentCallsForTheSameFiles()
    {
        FontManager manager;
        const Urls urls{fixtures::resourceFont(kGothic), fixtures::resourceFont(kPhoenician)};
        // Held by pointer so that each Calls stays at one address while the vector grows, as its
        // handler captures this.
        std::vector<std::unique_ptr<Calls>> all;
        for (int i = 0; i < 12; ++i) {
            all.push_back(std::make_unique<Calls>());
            // Every third call removes (i = 2, 5, 8, 11, four of twelve), and the others register,
            // so removals race with registrations.
            if (i % 3 == 2)
                manager.unregisterFontURLs(urls, FontManager::Scope::Persistent, all.back()->handler());
            else
                manager.registerFontURLs(urls, FontManager::Scope::Persistent, true, all.back()->handler());
        }
        manager.waitForDone();
        for (const auto &calls : all) {
            QCOMPARE(calls->calls.last().done, true);
            // Either one completing call with no errors, or an error report followed by
            // completion.
            QCOMPARE(calls->calls.size(), calls->calls.first().errors.isEmpty() ? 1 : 2);
            QVERIFY(!calls->calls.last().onMainThread);
        }
        // One more registration after the race fixes the end state, so the files can be checked to
        // be whole.
        registerNow(manager, urls);
        QCOMPARE(fixtures::filesIn(m_folder), (QStringList{kGothic, kPhoenician}));
        QCOMPARE(fixtures::readAll(m_folder + u'/' + kPhoenician),
                 fixtures::readAll(fixtures::resourceFont(kPhoenician)));
        QVERIFY(cacheIsCurrent(m_folder));
    }
};

// A QCoreApplication is enough, and qApp's thread is the main thread that the handler compares
// against.
QTEST_GUILESS_MAIN(FontManagerTest)
#include "fontmanagertest.moc"
