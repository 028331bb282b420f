/*
 * Tests the UserDefaults settings store over an INI file. It covers reading flags and strings by
 * id, how every id round-trips through the file, and how writes behave around leftover QLockFile
 * files, a lock held by a live process, a failing write and writers killed mid-write. The test
 * executable doubles as its own helper. When main sees "--hold-lock" or "--write" it runs
 * helperMain instead of QTest, so tests start applicationFilePath() with those arguments as a
 * second process. Every test takes a fresh file name from newFile() inside one QTemporaryDir, so
 * no test reads another's settings.
 */
#include "platform/debuglog.h"
#include "platform/userdefaults.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <random>

#include <utime.h>

namespace {

// Helper processes: "--hold-lock <lock>" holds a settings lock until its input
// closes; "--write <file>" writes flags one after another until it is killed.
int helperMain(int argc, char **argv)
{
    // The helper also needs an application object. argv[2] is the lock or settings path; it always
    // exists here, because main calls helperMain only when argc > 2.
    QCoreApplication app(argc, argv);
    const QString path = QString::fromLocal8Bit(argv[2]);
    if (qstrcmp(argv[1], "--hold-lock") == 0) {
        // tryLock(0) does not wait. If the lock is already held, the helper exits with 1 and never
        // prints "locked", so the parent's check on that line fails.
        QLockFile lock(path);
        if (!lock.tryLock(0))
            return 1;
        // The parent waits for this exact line before it makes its store, so the lock is taken
        // first. The flush is needed because stdout to a pipe is buffered.
        std::puts("locked");
        std::fflush(stdout);
        char c;
        // Reads stdin until the parent closes its write channel. Until then the QLockFile, and
        // with it the lock, stays alive; end of input lets the helper return and release it.
        while (std::fread(&c, 1, 1, stdin) == 1) {
        }
        return 0;
    }
    // Any other first argument means "--write", since main lets only these two through.
    UserDefaults defaults(path);
    // The loop has no exit and ends only when the parent kills the process. Keys kill/0, kill/1
    // and so on are written in order, and each write is awaited. A kill therefore leaves a run of
    // leading flags on disk that killedWriters counts.
    for (int i = 0;; ++i) {
        defaults.setBool(true, QStringLiteral("kill/%1").arg(i));
        defaults.waitForWrites();
    }
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QVERIFY and QCOMPARE return only from this helper. The caller carries on, and the failure still
// shows in the test's result.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

} // namespace

class UserDefaultsTest : public QObject
{
    Q_OBJECT

private:
    // Owns every settings file of the run; the directory and its files go when the test object is
    // destroyed.
    QTemporaryDir m_dir;
    int m_files = 0;
    // Pre-increments, so the first name is settings1.ini and no two calls in one run share a file.
    QString newFile() { return m_dir.filePath(QStringLiteral("settings%1.ini").arg(++m_files)); }

    // Writes one flag and waits for it to be on disk; a leftover of a kill must not
    // hold it up anywhere near QLockFile's 30 s stale time.
    void writeOnceWithin(UserDefaults &defaults, const QString &key, int milliseconds)
    {
        // The completion callback sets written and keeps the error text, which is empty on
        // success. QTRY_VERIFY_WITH_TIMEOUT spins the event loop, so the callback can run while
        // this waits.
        bool written = false;
        QString error;
        defaults.setBool(true, key, [&](const QString &e) {
            written = true;
            error = e;
        });
        QTRY_VERIFY_WITH_TIMEOUT(written, milliseconds);
        QCOMPARE(error, QString());
        // Reads the file back with a separate QSettings, under the key storedKey gives for the id.
        // This proves the flag is on disk, not only in the store's memory.
        QVERIFY(QSettings(defaults.fileName(), QSettings::IniFormat).value(UserDefaults::storedKey(key)).toBool());
    }

private Q_SLOTS:
    // Flags in the file as the current version wrote them, read by id.
    void storedFlags_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("installed");

        // QSettings reads keys under [General] as top-level keys, so plain holds a and p.one. In
        // grouped, b sits in group a, which QSettings reads as the key a/b.
        const QByteArray plain = "[General]\na=true\np.one=true\n";
        const QByteArray grouped = "[a]\nb=true\n";
        QTest::newRow("plain id") << plain << "p.one" << true;
        QTest::newRow("id with a slash, as the file format stored it") << grouped << "a/b" << true;
        // Near-miss spellings of a stored key must not match it; each row expects false.
        QTest::newRow("a trailing slash is not the id without it") << plain << "a/" << false;
        QTest::newRow("a leading slash is not the id without it") << plain << "/a" << false;
        QTest::newRow("a double slash is not a single one") << grouped << "a//b" << false;
        QTest::newRow("a group is not a flag") << grouped << "a" << false;
        QTest::newRow("a backslash is not a slash") << grouped << "a\\b" << false;
        QTest::newRow("the empty id") << plain << "" << false;
        // A leading U+FEFF stays part of the id, so it does not read the flag stored as a.
        QTest::newRow("U+FEFF is part of the id") << plain << QString(QChar(0xFEFF)) + "a" << false;
    }

    void storedFlags()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, id);
        QFETCH(bool, installed);
        const QString path = newFile();
        writeFile(path, file);
        // A const store opened straight on the written bytes, so only reading is exercised.
        const UserDefaults defaults(path);
        QCOMPARE(defaults.boolForKey(id), installed);
    }

    void everyIdKeepsItsOwnFlag()
    {
        // Ids with slashes, backslashes, spaces, "=", ";", "%", the empty string, a lone surrogate
        // and names like General. Each must keep a separate slot.
        const QStringList ids{QStringLiteral("a"), QStringLiteral("a/"), QStringLiteral("/a"), QStringLiteral("a//b"),
                              QStringLiteral("a/b"), QStringLiteral("a\\b"), QStringLiteral("a\\"), QString(),
                              QStringLiteral("/"), QString(QChar(0xFEFF)) + QStringLiteral("a"),
                              QStringLiteral("spelled/a_002F"), QStringLiteral("spelled"), QStringLiteral("General"),
                              QStringLiteral("general/x"), QStringLiteral("a_002F"), QStringLiteral("%x"),
                              QStringLiteral(" a "), QStringLiteral("x=y;z"), QString::fromUtf8("\u00e9/\U0001F600"),
                              QString(QChar(0xD800)) + QStringLiteral("/")};
        // Each id gets its own index as its value. Two ids that collapse onto one stored key would
        // show up as a wrong number on read-back.
        const QString path = newFile();
        {
            UserDefaults defaults(path);
            for (qsizetype i = 0; i < ids.size(); ++i)
                defaults.setString(QString::number(i), ids[i]);
            // Seen at once, before the disk has it.
            for (qsizetype i = 0; i < ids.size(); ++i)
                QCOMPARE(defaults.stringForKey(ids[i]), QString::number(i));
            // Waits for the disk before the store goes out of scope, so the reopened store reads a
            // finished file.
            defaults.waitForWrites();
        }
        UserDefaults reopened(path);
        // QVERIFY2 puts the failing index in the message, pointing back into ids.
        for (qsizetype i = 0; i < ids.size(); ++i)
            QVERIFY2(reopened.stringForKey(ids[i]) == QString::number(i), qPrintable(QString::number(i)));
        // Ids that the file can hold as they are are stored under exactly themselves.
        QSettings file(path, QSettings::IniFormat);
        // Index 0 is "a" and index 5 is "a\\b". Both must be readable by plain QSettings under the
        // id itself.
        QCOMPARE(file.value(QStringLiteral("a")).toString(), QStringLiteral("0"));
        QCOMPARE(file.value(QStringLiteral("a\\b")).toString(), QStringLiteral("5"));

        // The removal shows in memory at once. After the write, every other id must still be
        // present.
        reopened.remove(QStringLiteral("a/b"));
        QVERIFY(!reopened.contains(QStringLiteral("a/b")));
        reopened.waitForWrites();
        for (qsizetype i = 0; i < ids.size(); ++i)
            QCOMPARE(reopened.contains(ids[i]), ids[i] != QStringLiteral("a/b"));

        // A flag with a slash written by the current version goes with its removal.
        writeFile(path, "[a]\nb=true\n");
        // The file now holds the flag the way QSettings itself stores a/b, as key b in group a.
        // Removing a/b through the store must clear that entry too.
        UserDefaults earlier(path);
        earlier.remove(QStringLiteral("a/b"));
        earlier.waitForWrites();
        // A fresh store reads the file after the removal, so the check is on disk.
        QVERIFY(!UserDefaults(path).contains(QStringLiteral("a/b")));
    }

    // Whatever a killed writer left beside the file, the next write takes as long
    // as any other.
    void leftoverLocks_data()
    {
        // lock is the leftover's content; ownId replaces it with this process's own lock record;
        // old back-dates the leftover.
        QTest::addColumn<QByteArray>("lock");
        QTest::addColumn<bool>("ownId");
        QTest::addColumn<bool>("old");
        QTest::newRow("empty, just made") << QByteArray() << false << false;
        QTest::newRow("empty, seconds old") << QByteArray() << false << true;
        QTest::newRow("cut short") << QByteArray("12") << false << false;
        // Three lines in the form QLockFile writes: process id, application name, host name.
        QTest::newRow("of a dead process") << QByteArray("999999999\nscriva\n\n") << false << false;
        QTest::newRow("of an earlier process with this process id") << QByteArray() << true << true;
    }

    void leftoverLocks()
    {
        QFETCH(QByteArray, lock);
        QFETCH(bool, ownId);
        QFETCH(bool, old);
        const QString path = newFile();
        if (ownId)
            lock = QByteArray::number(QCoreApplication::applicationPid()) + '\n'
                   + QCoreApplication::applicationName().toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8() + '\n';
        writeFile(path + QStringLiteral(".lock"), lock);
        UserDefaults defaults(path);
        // The leftover's modification time is set to 10 s in the past. That is old enough to be
        // past any short grace but far from the 30 s stale time.
        if (old) {
            // Younger than QLockFile's 30 s stale time.
            const utimbuf times{::time(nullptr) - 10, ::time(nullptr) - 10};
            QCOMPARE(::utime(QFile::encodeName(path + QStringLiteral(".lock")).constData(), &times), 0);
        }
        // 5 s is well under 30 s, so any write that waits out the stale time fails here.
        writeOnceWithin(defaults, QStringLiteral("p.one"), 5000);
    }

    // A lock held by another live writer holds up only the store's own thread.
    void liveLockNeverHoldsTheCaller()
    {
        const QString path = newFile();
        QProcess holder;
        holder.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold-lock"), path + ".lock"});
        // Waits for the helper's "locked" line, so the lock exists before the store tries to
        // write.
        QVERIFY(holder.waitForReadyRead(10000));
        QCOMPARE(holder.readAll(), QByteArray("locked\n"));

        UserDefaults defaults(path);
        bool written = false;
        QString error;
        defaults.setBool(true, QStringLiteral("p.one"), [&](const QString &e) {
            written = true;
            error = e;
        });
        // The value is readable from memory at once, even though the file's lock is held
        // elsewhere.
        QVERIFY(defaults.boolForKey(QStringLiteral("p.one")));
        // After 300 ms with the lock still held, the callback must not have run, so the write is
        // still pending.
        QTest::qWait(300);
        QVERIFY(!written);
        // Closing stdin ends the helper's read loop. The helper returns and the lock goes with it.
        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished(10000));
        QTRY_VERIFY_WITH_TIMEOUT(written, 10000);
        QCOMPARE(error, QString());
        QVERIFY(QSettings(path, QSettings::IniFormat).value(QStringLiteral("p.one")).toBool());
    }

    // A write that cannot reach the disk is reported with its reason and logged, and
    // is undone in memory: this process reads what the next start will read.
    void failedWriteIsReportedAndUndone()
    {
        // A plain file named "file" means file/settings.ini can never be created, so every write
        // to it fails.
        writeFile(m_dir.filePath(QStringLiteral("file")), "x");
        UserDefaults defaults(m_dir.filePath(QStringLiteral("file/settings.ini")));
        QSignalSpy failed(&defaults, &UserDefaults::writeFailed);
        QSignalSpy changed(&defaults, &UserDefaults::changed);
        QString error;
        // Redirects stdout so the log line can be compared. It is restored before the checks, so
        // QTest's own output is not captured.
        StdoutCapture capture;
        defaults.setBool(true, QStringLiteral("p.one"), [&](const QString &e) { error = e; });
        QVERIFY(defaults.boolForKey(QStringLiteral("p.one")));
        QVERIFY(failed.wait(10000));
        const QByteArray log = capture.text();
        capture.restore();

        QVERIFY2(error.contains(m_dir.filePath(QStringLiteral("file"))), qPrintable(error));
        // writeFailed carries the id and the same error text the callback got.
        QCOMPARE(failed.first(), (QVariantList{QStringLiteral("p.one"), error}));
        QVERIFY(!defaults.boolForKey(QStringLiteral("p.one")));
        // One changed for the in-memory set and one for the rollback after the failure.
        QCOMPARE(changed.size(), 2); // written, then undone
        QCOMPARE(log, debugForm(QStringLiteral("failed to store p.one: ") + error) + '\n');
    }

    // Writers killed at random moments: no leftover holds up the next write, and
    // every flag written before a kill is still read.
    void killedWriters()
    {
        // A new seed each run. It goes into the failure message, so a failing sequence of delays
        // can be replayed.
        const auto seed = std::random_device{}();
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> delay(0, 200);
        constexpr int kKills = 20;
        for (int run = 0; run < kKills; ++run) {
            const QString path = newFile();
            QProcess writer;
            writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            writer.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--write"), path});
            QVERIFY(writer.waitForStarted());
            // Each kill lands 50 to 250 ms after start, at a random point in the write loop.
            QThread::msleep(50 + delay(random));
            writer.kill();
            QVERIFY(writer.waitForFinished());

            UserDefaults defaults(path);
            int stored = 0;
            // Counts the unbroken leading run of kill/i flags, kill/0 first. Gaps after the first
            // missing flag are not counted.
            while (defaults.boolForKey(QStringLiteral("kill/%1").arg(stored)))
                ++stored;
            // The write after a kill must finish within 5 s, whatever the killed writer left.
            writeOnceWithin(defaults, QStringLiteral("after"), 5000);
            // A failure inside writeOnceWithin returns only from it. This check stops the loop and
            // names the run and the seed.
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(QStringLiteral("run %1 (seed %2)").arg(run).arg(seed)));
            // Every flag up to the last one written is there.
            const UserDefaults reopened(path);
            for (int i = 0; i < stored; ++i)
                QVERIFY(reopened.boolForKey(QStringLiteral("kill/%1").arg(i)));
        }
    }
};

// Helper mode is chosen before any test setup, with its own QCoreApplication inside helperMain.
int main(int argc, char **argv)
{
    if (argc > 2 && (qstrcmp(argv[1], "--hold-lock") == 0 || qstrcmp(argv[1], "--write") == 0))
        return helperMain(argc, argv);
    QCoreApplication app(argc, argv);
    UserDefaultsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "userdefaultstest.moc"
