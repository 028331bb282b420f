/*
 * Tests the single-instance hand-over by running the app's binary as child processes against
 * SingleInstance listeners created in the test process itself. A listener claims the socket at
 * SingleInstance::defaultSocketPath(). A later process started with arguments reaches that
 * listener: the listener emits activated with absolute paths, and the later process exits with
 * code 0. The temporary folder is both the working folder of every started process and the home of
 * the fixture file and folder, so relative arguments resolve against it.
 */
#include "app/singleinstance.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Starts and hand-overs with real Scriva processes, on the socket of this test's own
// runtime folder.
class SingleInstanceTest : public QObject
{
    Q_OBJECT

private:
    // Shared by all tests: it holds the empty "Family" folder and the empty Lato-Regular.ttf made
    // in initTestCase, and it is the working folder of each started process.
    QTemporaryDir m_dir;

    // Starts Scriva with the arguments, from the test's folder.
    std::unique_ptr<QProcess> start(const QStringList &arguments)
    {
        auto process = std::make_unique<QProcess>();
        process->setWorkingDirectory(m_dir.path());
        // The child's stderr is forwarded to the test's own output, so its warnings show up in the
        // test log.
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // start() does not wait for the process; callers wait on activated or on the socket file
        // instead.
        process->start(QStringLiteral(SCRIVA_BINARY), arguments);
        // Owned by the caller; a QProcess still running when it is destroyed is killed.
        return process;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("Family")));
        // Only created, left empty: the tests check the paths handed over, not that the file is a
        // font.
        QFile font(m_dir.filePath(QStringLiteral("Lato-Regular.ttf")));
        QVERIFY(font.open(QIODevice::WriteOnly));
        // The runtime folder is the test's own (run-isolated.sh): no Scriva of the
        // user's can answer here.
        QVERIFY(SingleInstance::defaultSocketPath().startsWith(qEnvironmentVariable("XDG_RUNTIME_DIR") + u'/'));
    }

    void laterStartHandsItsFilesOver_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("a file and a folder, relative to the later start's folder")
            << QStringList{"Lato-Regular.ttf", "Family"} << QStringList{"Lato-Regular.ttf", "Family"};
        QTest::newRow("no files: the window is only raised") << QStringList{} << QStringList{};
    }
    void laterStartHandsItsFilesOver()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, files);
        SingleInstance first;
        QVERIFY(first.listen());
        QSignalSpy activated(&first, &SingleInstance::activated);

        // The later process finds this listener and hands over instead of staying up.
        const auto second = start(arguments);
        QTRY_COMPARE_WITH_TIMEOUT(activated.count(), 1, 60000);
        QStringList expected;
        // Each relative argument made absolute against the later process's working folder, e.g.
        // "Family" becomes the temp folder path plus "/Family"; with no arguments the expected
        // list stays empty.
        for (const QString &file : std::as_const(files))
            expected.append(m_dir.filePath(file));
        QCOMPARE(activated.constFirst().constFirst().toStringList(), expected);
        // Handing over must end the later process on its own, with a normal exit and code 0.
        QTRY_COMPARE_WITH_TIMEOUT(second->state(), QProcess::NotRunning, 60000);
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);
    }

    void secondListenerIsRefused()
    {
        SingleInstance first;
        QVERIFY(first.listen());
        SingleInstance second;
        QVERIFY(!second.listen());
        // The first still answers.
        QVERIFY(QFileInfo::exists(first.socketPath()));
    }

    // A Scriva killed leaves its socket behind: the next start takes it over.
    void staleSocketAfterKill()
    {
        // With no listener in the test, this process becomes the listener itself; the test waits
        // until its socket file appears.
        const auto killed = start({});
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(SingleInstance::defaultSocketPath()), 60000);
        // kill() gives the process no chance to clean up, so the socket file stays behind, as
        // checked just below.
        killed->kill();
        QVERIFY(killed->waitForFinished());
        QVERIFY(QFileInfo::exists(SingleInstance::defaultSocketPath()));

        SingleInstance next;
        QVERIFY(next.listen());
        QSignalSpy activated(&next, &SingleInstance::activated);
        const auto later = start({QStringLiteral("Lato-Regular.ttf")});
        QTRY_COMPARE_WITH_TIMEOUT(activated.count(), 1, 60000);
        QCOMPARE(activated.constFirst().constFirst().toStringList(),
                 QStringList{m_dir.filePath(QStringLiteral("Lato-Regular.ttf"))});
        QTRY_COMPARE_WITH_TIMEOUT(later->state(), QProcess::NotRunning, 60000);
        QCOMPARE(later->exitCode(), 0);
    }
};

// A GUI-less application object is enough, since this process only listens and starts others.
QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "singleinstancetest.moc"
