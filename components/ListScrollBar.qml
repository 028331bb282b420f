import QtQuick
import QtQuick.Controls

// A list's vertical scroll bar, made once the list first needs one.
ScrollBar {
    id: root
    // Set by the list's loader: the bar attaches itself to it.
    property Flickable view
    // Named after its list.
    Accessible.name: root.view?.Accessible.name ?? ""
    onViewChanged: if (root.view) root.view.ScrollBar.vertical = root
}
