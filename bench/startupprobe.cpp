// Starts Scriva exactly as main() does and quits as soon as the window is
// complete: the first frame swapped that shows the menu bar with all its menus,
// the tab bar with both tabs and at least one card of the catalogue, each as the
// control it is (nothing drawn in place of one). Timed as a whole process by
// startup.sh and catalogue.sh.
#include "app/commandline.h"
#include "app/scrivaapp.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(ScrivaPlugin)

namespace {

bool shows(const QQuickItem *item, QLatin1String name)
{
    if (!item->isVisible())
        return false;
    if (item->objectName() == name)
        return true;
    const QList<QQuickItem *> children = item->childItems();
    return std::any_of(children.cbegin(), children.cend(), [name](const QQuickItem *child) { return shows(child, name); });
}

// Read while the scene is synchronised for a frame: the main thread is held
// then, and what is read is what that frame shows.
bool isComplete(const QQuickWindow *window, qsizetype menuCount)
{
    const auto *menuBar = window->property("menuBar").value<QQuickItem *>();
    if (!menuBar || !menuBar->inherits("QQuickMenuBar") || menuBar->property("count").toInt() != menuCount)
        return false;
    const QQuickItem *content = window->contentItem();
    return shows(content, QLatin1String("tabBar")) && shows(content, QLatin1String("tabButton0"))
        && shows(content, QLatin1String("tabButton1")) && shows(content, QLatin1String("packCard"));
}

} // namespace

int main(int argc, char *argv[])
{
    if (const auto status = CommandLine::answer(argc, argv))
        return *status;
    QGuiApplication app(argc, argv);
    if (const auto status = CommandLine::read(app).exitStatus)
        return *status;
    ScrivaApp scriva(app);
    if (!scriva.launch())
        return 1;
    QQuickWindow *window = scriva.window();
    const qsizetype menuCount = AppDelegate(nullptr, nullptr).menus().size();
    // Both on the thread that renders (the render thread, where there is one),
    // one frame after the other: the frame found complete is the one swapped.
    static std::atomic_bool complete = false;
    QObject::connect(window, &QQuickWindow::beforeSynchronizing, window, [window, menuCount] {
        if (!complete)
            complete = isComplete(window, menuCount);
    }, Qt::DirectConnection);
    // Leave at once, as the frame is shown, without tearing down.
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [] {
        if (!complete)
            return;
        std::fflush(nullptr);
        std::_Exit(0);
    }, Qt::DirectConnection);
    return QGuiApplication::exec();
}
