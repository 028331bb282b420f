// The Scriva module's plugin, as generated for a QML module, except that it is
// made only once the catalogue's preview fonts are known to fontconfig (see
// FontsBeforeTypes).
#include "app/fontsbeforetypes.h"

#include <QtQml/qqmlextensionplugin.h>

extern void qml_register_types_Scriva();

class ScrivaPlugin : public QQmlEngineExtensionPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QQmlEngineExtensionInterface_iid)

public:
    explicit ScrivaPlugin(QObject *parent = nullptr)
        : QQmlEngineExtensionPlugin(parent)
    {
        FontsBeforeTypes::wait();
        volatile auto registration = &qml_register_types_Scriva;
        Q_UNUSED(registration)
    }
};

#include "scrivaplugin.moc"
