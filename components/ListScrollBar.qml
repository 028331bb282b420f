import QtQuick
import QtQuick.Controls

// A list's vertical scroll bar. Attached to a list either as its
// ScrollBar.vertical or, for a bar made once the list first needs one, through
// view.
ScrollBar {
    id: root
    // Set by the list's loader: the bar attaches itself to it.
    property Flickable view
    // What a screen reader reads as the bar's value: how far the list is
    // scrolled, in per cent of the way to its end (the bar's own position and
    // size are not values it reads). A list of rows of several heights only
    // estimates its length, so its ends are taken from the list itself.
    readonly property int value: root.size >= 1 || (root.view?.atYBeginning ?? false) ? 0
                                 : (root.view?.atYEnd ?? false) ? 100
                                 : Math.round(100 * root.position / (1 - root.size))
    readonly property int minimumValue: 0
    readonly property int maximumValue: 100
    // Named after its list.
    Accessible.name: root.view?.Accessible.name ?? ""
    onViewChanged: if (root.view) root.view.ScrollBar.vertical = root
}
