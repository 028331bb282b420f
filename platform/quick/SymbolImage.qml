import QtQuick
import Scriva

// A system symbol drawn in one colour, e.g. SymbolImage { name: "gear" }. A plain
// image, recoloured by the image provider: usable on screens drawn without
// controls.
Item {
    id: root
    property string name
    property real size: 24
    property color color: root.palette.buttonText

    implicitWidth: root.size
    implicitHeight: root.size

    Image {
        anchors.fill: parent
        source: Symbol.tintedUrl(root.name, root.color)
        sourceSize.width: root.size
        sourceSize.height: root.size
        fillMode: Image.PreserveAspectFit
    }
}
