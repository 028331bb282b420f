/*
 * Exercises DispatchGroup as a shared counter of outstanding work: enter() raises it, leave()
 * lowers it without passing zero and reports whether it did, and notifyOnMain() queues one action
 * to the main thread for when the count is zero. Every check runs on the main thread, so queued
 * actions run only when QTRY or qWait spin the event loop.
 */
#include "platform/dispatchgroup.h"

#include <QTest>
#include <QThread>

#include <atomic>
#include <thread>
#include <vector>

class DispatchGroupTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Entered and left from many threads at once: the action runs once, on the main
    // thread, only after the last leave.
    void notifiesOnceOnMainAfterTheLastLeave()
    {
        const auto group = DispatchGroup::create();
        constexpr int kThreads = 8;
        constexpr int kEntries = 500;
        // Entering 4000 times up front means each thread's enter, leave, leave nets one leave per
        // turn, so the count reaches zero only with the very last of the 8000 leaves.
        for (int i = 0; i < kThreads * kEntries; ++i)
            group->enter();
        std::atomic_int runs = 0;
        std::atomic_bool onMain = false;
        std::atomic_int outstandingWhenRun = -1;
        group->notifyOnMain([&] {
            ++runs;
            onMain = QThread::currentThread() == qApp->thread();
            outstandingWhenRun = group->outstanding();
        });

        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&] {
                for (int i = 0; i < kEntries; ++i) {
                    group->enter();
                    group->leave();
                    group->leave();
                }
            });
        }
        for (std::thread &t : threads)
            t.join();
        QCOMPARE(group->outstanding(), 0);
        QCOMPARE(runs.load(), 0); // queued, not run on the thread of the last leave
        QTRY_COMPARE(runs.load(), 1);
        QVERIFY(onMain);
        QCOMPARE(outstandingWhenRun.load(), 0);

        // A later zero crossing must not run the action again, because it fires once.
        group->enter();
        group->leave();
        QTest::qWait(20);
        QCOMPARE(runs.load(), 1);
    }

    void leaveNeverGoesBelowZero()
    {
        const auto group = DispatchGroup::create();
        QVERIFY(!group->leave());
        group->enter();
        QVERIFY(group->leave());
        QVERIFY(!group->leave());
        QCOMPARE(group->outstanding(), 0);

        // A surplus leave does not fire the action early for a later entry.
        int runs = 0;
        group->enter();
        group->enter();
        group->notifyOnMain([&] { ++runs; });
        // Only the leaves that return true count: the surplus leave earlier returned false and
        // changed nothing, so one more leave is still owed here.
        QVERIFY(group->leave());
        QTest::qWait(20);
        QCOMPARE(runs, 0);
        QVERIFY(group->leave());
        QTRY_COMPARE(runs, 1);
    }

    void emptyGroupNotifiesOnALaterTurn()
    {
        const auto group = DispatchGroup::create();
        bool ran = false;
        group->notifyOnMain([&] { ran = true; });
        // The count is already zero, yet the action must not run inside notifyOnMain; it waits for
        // the event loop.
        QVERIFY(!ran);
        QTRY_VERIFY(ran);
    }
};

QTEST_GUILESS_MAIN(DispatchGroupTest)
#include "dispatchgrouptest.moc"
