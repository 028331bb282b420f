import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Scriva

// A modal sheet over the window, shown while `shown` is true: the one sheet of the
// application, as wide as the window up to 640 and as tall as the window leaves
// room for, its content scrolling inside it. A screen reader hears it as a dialog
// named by its title. Closing it from outside (Escape, a tap beside it) reports
// dismissed() so that the owner's flag follows. Its content, sourceComponent, is
// built each time it opens and dropped when it has closed; it has the keyboard,
// and gives it back to the control that opened the sheet when it closes.
Dialog {
    id: root
    property bool shown: false
    property Component sourceComponent
    // The content while the sheet is open.
    readonly property alias item: content.item
    signal dismissed()

    parent: Overlay.overlay
    modal: true
    // The window behind dims towards black in either appearance (the style's
    // own dimmer lightens it in the dark one).
    Overlay.modal: Rectangle { color: Appearance.scrim }
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    // The title is the content's own; the sheet draws none of its own.
    header: null
    footer: null
    width: parent ? Math.min(parent.width, 640) : 0
    height: parent ? parent.height - Math.min(40, parent.height * 0.05) : 0
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height : 0
    padding: 0
    topPadding: 0
    bottomPadding: 0

    onShownChanged: shown ? open() : close()
    // Made while already asked for: open at once.
    Component.onCompleted: if (shown) open()
    onClosed: if (root.shown) root.dismissed()

    FocusReturn {
        popup: root
    }

    Loader {
        id: content
        anchors.fill: parent
        focus: true
        active: root.visible
        sourceComponent: root.sourceComponent
    }

    background: Rectangle {
        radius: 12
        color: root.Material.backgroundColor
        // Square off the bottom corners.
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: parent.radius
            color: parent.color
        }
    }
}
