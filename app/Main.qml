pragma ComponentBehavior: Bound
import QtQuick
// Before the controls: the type loader waits at Scriva for the catalogue fonts,
// which must be known before the controls' style reads fonts.
import Scriva
import QtQuick.Controls
import QtQuick.Controls.Material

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

    // The first frame shows the menu titles only, drawn exactly as the menu bar
    // draws them; the menus behind them, which cost more than the rest of the
    // bar, are built as soon as the window is on screen.
    FirstFrame {
        id: firstFrame
        window: root
        onShownChanged: {
            if (shown && !root.fullMenuBar)
                root.fullMenuBar = Qt.createComponent("qrc:/Scriva/app/AppMenuBar.qml")
                                     .createObject(root, { appDelegate: root.appDelegate });
        }
    }
    property Item fullMenuBar: null
    menuBar: root.fullMenuBar ? root.fullMenuBar : root.menuTitles

    property Item menuTitles: Rectangle {
        implicitWidth: titles.implicitWidth
        implicitHeight: Math.max(40, titles.implicitHeight)
        color: Material.dialogColor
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
                        color: root.Material.foreground
                    }
                }
            }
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
