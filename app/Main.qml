pragma ComponentBehavior: Bound
import QtQuick
import Scriva

// The window. Its first frame is drawn without controls: the menu titles and the
// main screen are plain items in the style's colours, and the controls (the menu
// bar, the pushed screens, the sheets) are loaded once the window is on screen
// or when first needed.
Window {
    id: root
    required property AppDelegate appDelegate

    // The tablet size where the screen has room for it; a smaller screen (a
    // phone) is filled.
    readonly property bool fillsScreen: Screen.desktopAvailableWidth < 1180 || Screen.desktopAvailableHeight < 820
    width: fillsScreen ? Screen.desktopAvailableWidth : 1180
    height: fillsScreen ? Screen.desktopAvailableHeight : 820
    // Every control stays usable down to a small phone's width.
    minimumWidth: 320
    minimumHeight: 480
    visible: true
    title: "Scriva"
    color: Appearance.background

    // The first frame shows the menu titles only, drawn exactly as the menu bar
    // draws them; the menus behind them, which cost more than the rest of the
    // bar, are built as soon as the window is on screen.
    FirstFrame {
        id: firstFrame
        window: root
    }
    KeyActivation {
        window: root
    }
    // Loaded by file name, not as a typed component, so that the controls it is
    // made of load after the first frame rather than with this file.
    Loader {
        id: fullMenuBar
        active: firstFrame.shown
        width: root.width
        source: "AppMenuBar.qml"
    }
    Binding {
        target: fullMenuBar.item
        property: "appDelegate"
        value: root.appDelegate
        when: fullMenuBar.item !== null
    }
    readonly property Item menuBar: fullMenuBar.item ? fullMenuBar : menuTitles

    Rectangle {
        id: menuTitles
        visible: fullMenuBar.item === null
        width: root.width
        height: Math.max(40, titles.implicitHeight)
        color: Appearance.menuBar
        Row {
            id: titles
            Repeater {
                model: root.appDelegate.menus
                // Laid out and drawn as a menu bar item at rest: the title in 16 px
                // type, 16 px in from either side and 12 px from top and bottom.
                Item {
                    id: titleItem
                    required property string modelData
                    implicitWidth: title.implicitWidth + 32
                    implicitHeight: Math.max(40, title.implicitHeight + 24)
                    Text {
                        id: title
                        x: 16
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTrId("menu." + titleItem.modelData)
                        font.pixelSize: 16
                        color: Appearance.foreground
                    }
                }
            }
        }
    }

    ContentView {
        id: content
        anchors.fill: parent
        anchors.topMargin: root.menuBar.height
        // Lifts the content above an on-screen keyboard.
        anchors.bottomMargin: KeyboardAvoidance.keyboardHeight
    }
}
