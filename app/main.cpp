/*
 * Starts the program. It answers --help and --version before any display is needed, then reads the
 * command line once Qt has taken its options. If a running instance takes the files it exits;
 * otherwise it becomes the listening instance, launches the window and opens the files given.
 */
#include "app/commandline.h"
#include "app/scrivaapp.h"
#include "app/singleinstance.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(ScrivaPlugin)

int main(int argc, char *argv[])
{
    if (const auto status = CommandLine::answer(argc, argv))
        return *status;
    QGuiApplication app(argc, argv);
    const CommandLine::Request request = CommandLine::read(app);
    if (request.exitStatus)
        return *request.exitStatus;
    // A Scriva already running takes the files into its window.
    SingleInstance instance;
    if (instance.handOver(request.files))
        return 0;
    instance.listen();
    ScrivaApp scriva(app);
    if (!scriva.launch())
        return 1;
    // A later start's files come here: a minimized window is restored, then raised and activated
    // before the files open.
    QObject::connect(&instance, &SingleInstance::activated, &app, [&scriva](const QStringList &files) {
        if (QQuickWindow *window = scriva.window()) {
            if (window->visibility() == QWindow::Minimized)
                window->showNormal();
            window->raise();
            window->requestActivate();
        }
        scriva.appDelegate().openFiles(files);
    });
    scriva.appDelegate().openFiles(request.files);
    return QGuiApplication::exec();
}
