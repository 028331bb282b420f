// Starts Scriva exactly as main() does and quits as soon as the window has shown
// its first frame, at the swap itself, or with SCRIVA_PROBE_UNTIL_CARDS=1 the first
// frame that shows the catalogue's cards. Timed as a whole process by startup.sh and catalogue.sh.
#include "app/commandline.h"
#include "app/scrivaapp.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(ScrivaPlugin)

namespace {
// Whether the window shows a card of the catalogue (its catalogue read): looked
// for through the items, where the list's delegates are.
bool cardsShown(const QQuickItem *item)
{
    if (!item->isVisible())
        return false;
    if (item->objectName() == QLatin1String("packCard"))
        return true;
    const QList<QQuickItem *> children = item->childItems();
    return std::any_of(children.cbegin(), children.cend(), [](const QQuickItem *child) { return cardsShown(child); });
}
} // namespace

int main(int argc, char *argv[])
{
    if (const auto status = CommandLine::answer(argc, argv))
        return *status;
    QGuiApplication app(argc, argv);
    if (const auto status = CommandLine::refuseUnknown(app))
        return *status;
    ScrivaApp scriva(app);
    if (!scriva.launch())
        return 1;
    // The first frame is where start-up ends: leave at once, without tearing down.
    QQuickWindow *window = scriva.window();
    if (qEnvironmentVariableIntValue("SCRIVA_PROBE_UNTIL_CARDS") == 1) {
        // The items are looked at on the main thread, once it hears of the frame.
        QObject::connect(window, &QQuickWindow::frameSwapped, &app, [window] {
            if (!cardsShown(window->contentItem()))
                return;
            std::fflush(nullptr);
            std::_Exit(0);
        });
    } else {
        // Left from the thread that swapped the frame (the render thread, where
        // there is one), as the frame is shown: queued to the main thread, the
        // exit would wait behind whatever the first frame sets off there.
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [] {
            std::fflush(nullptr);
            std::_Exit(0);
        }, Qt::DirectConnection);
    }
    return QGuiApplication::exec();
}
