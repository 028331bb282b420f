#include "app/fontsbeforetypes.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <atomic>
#include <thread>

Q_IMPORT_QML_PLUGIN(ScrivaPlugin)

class FontsBeforeTypesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs first, before anything in this process imports Scriva: loading the
    // main screen, the type loader stops at its import of Scriva while the gate
    // is closed, and goes on once it opens.
    void mainScreenLoadWaitsWhileClosed()
    {
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        {
            const FontsBeforeTypes::Closed gate;
            component.loadUrl(QUrl(QStringLiteral("qrc:/Scriva/app/Main.qml")), QQmlComponent::Asynchronous);
            QTest::qWait(300);
            QVERIFY(component.isLoading());
        }
        QTRY_VERIFY2(component.isReady(), qPrintable(component.errorString()));
    }

    void waitReturnsOnceOpen()
    {
        FontsBeforeTypes::wait(); // open from the start
        std::atomic<bool> passed = false;
        std::thread waiter;
        {
            const FontsBeforeTypes::Closed gate;
            waiter = std::thread([&passed] {
                FontsBeforeTypes::wait();
                passed = true;
            });
            QThread::msleep(100);
            QVERIFY(!passed);
        }
        waiter.join();
        QVERIFY(passed);
    }
};

QTEST_MAIN(FontsBeforeTypesTest)
#include "fontsbeforetypestest.moc"
