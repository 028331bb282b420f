#include "app/appdelegate.h"
#include "app/appinfo.h"
#include "app/services.h"
#include "app/translations.h"
#include "platform/userdefaults.h"

#include <QGuiApplication>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(ScrivaPlugin)

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("scriva"));
    QGuiApplication::setApplicationName(QStringLiteral("scriva"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Scriva"));
    QGuiApplication::setApplicationVersion(QStringLiteral(SCRIVA_VERSION));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(AppInfo::applicationId));
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/data/app.scriva.Scriva.svg")));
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
    return QGuiApplication::exec();
}
