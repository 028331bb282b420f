pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Scriva

// The window: the menu bar over the main screen.
ApplicationWindow {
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

    menuBar: AppMenuBar {
        appDelegate: root.appDelegate
    }
    KeyActivation {
        window: root
    }

    ContentView {
        id: content
        anchors.fill: parent
        // Lifts the content above an on-screen keyboard.
        anchors.bottomMargin: KeyboardAvoidance.keyboardHeight
    }
}
