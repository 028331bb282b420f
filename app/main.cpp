#include "app/commandline.h"
#include "app/scrivaapp.h"

#include <QGuiApplication>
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
    return QGuiApplication::exec();
}
