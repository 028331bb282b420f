#include "app/appdelegate.h"
#include "app/whatsnewpresenter.h"
#include "platform/keyboardavoidance.h"
#include "platform/userdefaults.h"
#include "ui/screentestsupport.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(ScrivaPlugin)

namespace {

// Records when the welcome task runs.
class RecordingPresenter : public WhatsNewPresenter
{
public:
    using WhatsNewPresenter::WhatsNewPresenter;
    void presentIfDue() override { ++calls; }
    int calls = 0;
};

} // namespace

class LaunchTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void launchOrder();
    void windowHasMenusWithoutHelp();
    void emptyCatalogStillOpensWindow();

private:
    QTemporaryDir m_dir;
};

void LaunchTest::launchOrder()
{
    KeyboardAvoidance keyboardAvoidance;
    RecordingPresenter presenter;
    AppDelegate delegate(&keyboardAvoidance, &presenter);
    RecordingPresenter *const whatsNew = &presenter;

    QVERIFY(!keyboardAvoidance.isEnabled());
    QVERIFY(delegate.finishLaunching());
    QVERIFY(keyboardAvoidance.isEnabled());
    // Queued, never run inside the launch call.
    QCOMPARE(whatsNew->calls, 0);
    QTRY_COMPARE(whatsNew->calls, 1);
    QTest::qWait(20);
    QCOMPARE(whatsNew->calls, 1);
}

void LaunchTest::windowHasMenusWithoutHelp()
{
    screens::AppWindow app(QStringLiteral(SCRIVA_RESOURCES_DIR), m_dir.filePath("defaults.ini"), {1180, 820});
    QCOMPARE(app.delegate.menus(), (QStringList{"file", "edit", "view", "window"}));
    QQuickWindow *window = app.window;
    QVERIFY(window);
    // The menus come once the window is on screen, under the titles it showed.
    const auto *titles = window->property("menuBar").value<QQuickItem *>();
    QVERIFY(titles && titles->height() > 0);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTRY_VERIFY(window->findChild<QObject *>("menu.file"));
    QVERIFY(window->findChild<QObject *>("menu.window"));
    QVERIFY(!window->findChild<QObject *>("menu.help"));
    for (const char *command : {"menu.file.quit", "menu.edit.copy", "menu.edit.paste", "menu.view.fullScreen"})
        QVERIFY2(window->findChild<QObject *>(command), command);
    const auto *menuBar = window->property("menuBar").value<QQuickItem *>();
    QVERIFY(menuBar != titles);
    QCOMPARE(menuBar->height(), titles->height());

    // Menu commands reach the focused text input.
    QQmlComponent component(&app.engine);
    component.setData("import QtQuick\nTextInput { text: \"abc\" }", QUrl());
    auto *input = qobject_cast<QQuickItem *>(component.create());
    QVERIFY(input);
    input->setParentItem(window->contentItem());
    input->forceActiveFocus();
    QTRY_COMPARE(window->activeFocusItem(), input);
    app.delegate.perform("selectAll", window);
    QCOMPARE(input->property("selectedText").toString(), input->property("text").toString());
}

void LaunchTest::emptyCatalogStillOpensWindow()
{
    screens::AppWindow app(m_dir.filePath("no-such-folder"), m_dir.filePath("defaults.ini"), {390, 844});
    QVERIFY(app.delegate.finishLaunching());
    QVERIFY(app.window && app.window->isVisible());
}

QTEST_MAIN(LaunchTest)
#include "launchtest.moc"
