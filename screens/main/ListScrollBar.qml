import QtQuick
import QtQuick.Controls

// A list's vertical scroll bar, made once the list first needs one.
ScrollBar {
    id: root
    required property Flickable view
    Component.onCompleted: root.view.ScrollBar.vertical = root
}
