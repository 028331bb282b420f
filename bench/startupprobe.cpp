// Starts Scriva exactly as main() does and quits as soon as the window has shown
// its first frame. Timed as a whole process by startup.sh.
#include "app/commandline.h"
#include "app/scrivaapp.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <cstdio>
#include <cstdlib>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(ScrivaPlugin)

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
    QObject::connect(scriva.window(), &QQuickWindow::frameSwapped, &app, [] {
        std::fflush(nullptr);
        std::_Exit(0);
    });
    return QGuiApplication::exec();
}
