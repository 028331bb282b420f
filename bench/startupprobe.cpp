// Starts Scriva as main() does (services, launch, Main.qml) and quits as soon as
// the window has shown its first frame. Timed as a whole process by startup.sh.
#include "app/appdelegate.h"
#include "app/services.h"
#include "app/translations.h"
#include "platform/userdefaults.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <cstdio>
#include <cstdlib>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(ScrivaPlugin)

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("scriva"));
    QGuiApplication::setApplicationName(QStringLiteral("scriva"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Scriva"));
    QGuiApplication::setApplicationVersion(QStringLiteral(SCRIVA_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("scriva"));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    installTranslations(app);

    UserDefaults userDefaults;
    Services services(Bundle::main(), &userDefaults);
    AppDelegate delegate(&services);
    delegate.didFinishLaunching();

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.setInitialProperties({
        {QStringLiteral("services"), QVariant::fromValue(&services)},
        {QStringLiteral("appDelegate"), QVariant::fromValue(&delegate)},
    });
    engine.load(QUrl(QStringLiteral("qrc:/Scriva/app/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    if (!window)
        return 1;
    // The first frame is where start-up ends: leave at once, without tearing down.
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, [] {
        std::fflush(nullptr);
        std::_Exit(0);
    });
    return QGuiApplication::exec();
}
