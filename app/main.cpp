#include "app/scrivaapp.h"

#include <QGuiApplication>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(ScrivaPlugin)

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    ScrivaApp scriva(app);
    if (!scriva.launch())
        return 1;
    return QGuiApplication::exec();
}
