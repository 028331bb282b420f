import QtQuick
import QtQuick.Controls
import Scriva

// The one close button of the sheets: a cross in the accent colour, named Close.
ToolButton {
    icon.source: Symbol.url("xmark")
    icon.width: 22
    icon.height: 22
    icon.color: Appearance.accent
    Accessible.name: qsTrId("a11y.close")
}
