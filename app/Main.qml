pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Scriva

ApplicationWindow {
    id: root
    required property Services services
    required property AppDelegate appDelegate

    // The tablet size where the screen has room for it; a smaller screen (a
    // phone) is filled.
    readonly property bool fillsScreen: Screen.desktopAvailableWidth < 1180 || Screen.desktopAvailableHeight < 820
    width: fillsScreen ? Screen.desktopAvailableWidth : 1180
    height: fillsScreen ? Screen.desktopAvailableHeight : 820
    visible: true
    title: "Scriva"

    // The menus' commands are built once the window is on screen: the first
    // frame shows only the menu titles.
    FirstFrame {
        id: firstFrame
        window: root
    }

    menuBar: MenuBar {
        id: menuBar
        Instantiator {
            model: root.appDelegate.menus
            delegate: Menu {
                id: menu
                required property string modelData
                objectName: "menu." + modelData
                title: qsTrId("menu." + modelData)

                Instantiator {
                    active: firstFrame.shown
                    model: root.appDelegate.menuCommands(menu.modelData)
                    delegate: Action {
                        required property var modelData
                        objectName: "menu." + menu.modelData + "." + modelData.command
                        text: qsTrId(modelData.title)
                        shortcut: modelData.shortcut
                        onTriggered: root.appDelegate.perform(modelData.command, root)
                    }
                    onObjectAdded: (index, object) => menu.insertAction(index, object)
                    onObjectRemoved: (index, object) => menu.removeAction(object)
                }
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
