pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Scriva

ApplicationWindow {
    id: root
    required property Services services
    required property AppDelegate appDelegate

    width: 1180
    height: 820
    visible: true
    title: "Scriva"

    menuBar: MenuBar {
        id: menuBar
        Instantiator {
            model: root.appDelegate.menus
            delegate: Menu {
                required property string modelData
                objectName: "menu." + modelData
                title: qsTrId("menu." + modelData)
            }
            onObjectAdded: (index, object) => menuBar.insertMenu(index, object)
            onObjectRemoved: (index, object) => menuBar.removeMenu(object)
        }
    }

    ContentView {
        id: content
        services: root.services
        anchors.fill: parent
        // Lifts the content above an on-screen keyboard.
        anchors.bottomMargin: root.services.keyboardAvoidance.enabled && Qt.inputMethod.visible
                              ? Qt.inputMethod.keyboardRectangle.height : 0
    }
}
