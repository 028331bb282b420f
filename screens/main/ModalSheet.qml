import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// A modal sheet over the window, shown while `shown` is true. Closing it from
// outside (Escape, a tap beside it) reports dismissed() so that the owner's flag
// follows. Its content, sourceComponent or else the QML file at source, is
// built each time it opens and dropped when it has closed.
Popup {
    id: root
    property bool shown: false
    property Component sourceComponent
    property url source
    // Initial (and required) properties of the content.
    property var initialProperties: ({})
    // The content while the sheet is open.
    property Item item: null
    signal dismissed()

    parent: Overlay.overlay
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: parent ? Math.min(parent.width, 640) : 0
    height: parent ? parent.height - Math.min(40, parent.height * 0.05) : 0
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height : 0
    padding: 0

    onShownChanged: shown ? open() : close()
    // Made while already asked for: open at once.
    Component.onCompleted: if (shown) open()
    onAboutToShow: {
        if (root.item)
            return;
        // Created from the component itself (not through a Loader), so that a
        // component declared in a file with bound behaviour can be built too.
        const component = root.sourceComponent
                ? root.sourceComponent
                : (root.source.toString() !== "" ? Qt.createComponent(root.source) : null);
        if (!component)
            return;
        const properties = Object.assign({
            width: Qt.binding(() => holder.width),
            height: Qt.binding(() => holder.height)
        }, root.initialProperties);
        root.item = component.createObject(holder, properties);
    }
    onClosed: {
        if (root.item) {
            root.item.destroy();
            root.item = null;
        }
        if (root.shown)
            root.dismissed();
    }

    contentItem: Item {
        id: holder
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
