pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Scriva

// The window's menu bar: the delegate's menus with their standard commands. A
// command acts on the window that holds the bar.
MenuBar {
    id: root
    // Set by the window once the bar is loaded.
    property AppDelegate appDelegate

    Instantiator {
        model: root.appDelegate ? root.appDelegate.menus : []
        delegate: Menu {
            id: menu
            required property string modelData
            objectName: "menu." + modelData
            title: qsTrId("menu." + modelData)

            Instantiator {
                model: root.appDelegate ? root.appDelegate.menuCommands(menu.modelData) : []
                delegate: Action {
                    required property var modelData
                    objectName: "menu." + menu.modelData + "." + modelData.command
                    text: qsTrId(modelData.title)
                    shortcut: modelData.shortcut
                    onTriggered: root.appDelegate?.perform(modelData.command, root.Window.window)
                }
                onObjectAdded: (index, object) => menu.insertAction(index, object)
                onObjectRemoved: (index, object) => menu.removeAction(object)
            }
        }
        onObjectAdded: (index, object) => root.insertMenu(index, object)
        onObjectRemoved: (index, object) => root.removeMenu(object)
    }
}
