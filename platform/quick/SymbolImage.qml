import QtQuick
import QtQuick.Controls.impl
import Scriva

// A system symbol drawn in one colour, e.g. SymbolImage { name: "gear" }.
Item {
    id: root
    property string name
    property real size: 24
    property color color: root.palette.buttonText

    implicitWidth: root.size
    implicitHeight: root.size

    IconImage {
        anchors.fill: parent
        source: Symbol.url(root.name)
        sourceSize: Qt.size(root.size, root.size)
        color: root.color
    }
}
