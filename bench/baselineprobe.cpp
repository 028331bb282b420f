// The yardstick for startupprobe: a minimal Qt Quick Controls window in the same
// style, showing one label, quitting after its first frame.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QQmlApplicationEngine engine;
    engine.loadData(R"(
        import QtQuick
        import QtQuick.Controls
        ApplicationWindow {
            width: 1180
            height: 820
            visible: true
            Label { anchors.centerIn: parent; text: "Scriva" }
        })");
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (!window)
        return 1;
    // The first frame is where start-up ends: leave at once, without tearing down,
    // from the thread that swapped it, as startupprobe does.
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [] {
        std::fflush(nullptr);
        std::_Exit(0);
    }, Qt::DirectConnection);
    return QGuiApplication::exec();
}
