pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Scriva

// A colour well: a symbol and a swatch of the colour. A tap opens a palette with
// hue, saturation and brightness sliders; every change is handed on at once. There
// is no opacity control: a picked colour is opaque.
AbstractButton {
    id: root
    required property string symbol
    required property color color
    signal picked(color color)

    implicitWidth: 140
    implicitHeight: 44
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button

    background: Item {
        Rectangle {
            anchors.fill: parent
            radius: 10
            color: root.palette.button
            opacity: root.down || popup.visible ? 0.9 : root.hovered ? 0.5 : 0
        }
        Rectangle {
            anchors.fill: parent
            visible: root.visualFocus
            radius: 10
            color: "transparent"
            border.width: 2
            border.color: Appearance.focusRing
        }
    }

    contentItem: RowLayout {
        spacing: 6
        Item {
            Layout.preferredWidth: 30
            Layout.minimumWidth: 0
        }
        SymbolImage {
            name: root.symbol
            color: Appearance.ink
        }
        Item {
            Layout.fillWidth: true
        }
        Rectangle {
            objectName: "swatch"
            Layout.preferredWidth: 28
            Layout.preferredHeight: 28
            Layout.rightMargin: 6
            radius: 14
            color: root.color
            border.width: 3
            border.color: root.palette.base
            Rectangle {
                anchors.fill: parent
                anchors.margins: -2
                radius: width / 2
                color: "transparent"
                border.width: 2
                border.color: root.palette.mid
            }
        }
    }

    onClicked: popup.open()

    Dialog {
        id: popup
        objectName: "colorPopup"
        // Named for a screen reader; the palette draws no title.
        title: qsTrId("a11y.palette")
        header: null
        footer: null
        property real hue: 0
        property real saturation: 0
        property real brightness: 1

        // The sliders start from the colour as it is when the palette opens.
        function take(color: color) {
            hue = Math.max(0, color.hsvHue)
            saturation = color.hsvSaturation
            brightness = color.hsvValue
        }
        function mix() {
            root.picked(Qt.hsva(hue, saturation, brightness, 1))
        }

        x: Math.round((root.width - width) / 2)
        y: root.height + 4
        padding: 14
        // The keyboard goes into the palette, and Escape closes it.
        focus: true
        // Kept inside the window on a narrow screen.
        margins: 8
        Material.accent: root.Material.accent
        background: Rectangle {
            radius: 14
            color: Appearance.popup
            border.width: 1
            border.color: Appearance.popupBorder
        }
        onAboutToShow: take(root.color)

        ColumnLayout {
            anchors.fill: parent
            spacing: 6

            GridLayout {
                columns: 8
                rowSpacing: 8
                columnSpacing: 8
                Repeater {
                    model: Appearance.swatches
                    delegate: AbstractButton {
                        id: swatch
                        required property int index
                        required property string modelData
                        readonly property color swatchColor: modelData
                        objectName: "palette." + modelData
                        implicitWidth: 28
                        implicitHeight: 28
                        focusPolicy: Qt.StrongFocus
                        focus: index === 0
                        Accessible.role: Accessible.RadioButton
                        Accessible.name: modelData
                        Accessible.checkable: true
                        Accessible.checked: Qt.colorEqual(swatch.swatchColor, root.color)
                        background: Rectangle {
                            radius: 14
                            color: swatch.swatchColor
                            border.width: Qt.colorEqual(swatch.swatchColor, root.color) ? 3 : 1
                            border.color: Qt.colorEqual(swatch.swatchColor, root.color) ? root.palette.highlight
                                                                                       : root.palette.mid
                            Rectangle {
                                anchors.fill: parent
                                anchors.margins: -4
                                visible: swatch.visualFocus
                                radius: width / 2
                                color: "transparent"
                                border.width: 2
                                border.color: Appearance.focusRing
                            }
                        }
                        onClicked: {
                            root.picked(swatchColor)
                            popup.take(swatchColor)
                        }
                    }
                }
            }

            GradientSlider {
                objectName: "hueSlider"
                Accessible.name: qsTrId("a11y.hue")
                value: popup.hue
                channel: GradientSlider.Hue
                onMoved: {
                    popup.hue = value
                    popup.mix()
                }
            }
            GradientSlider {
                objectName: "saturationSlider"
                Accessible.name: qsTrId("a11y.saturation")
                value: popup.saturation
                channel: GradientSlider.Saturation
                hue: popup.hue
                brightness: popup.brightness
                onMoved: {
                    popup.saturation = value
                    popup.mix()
                }
            }
            GradientSlider {
                objectName: "brightnessSlider"
                Accessible.name: qsTrId("a11y.brightness")
                value: popup.brightness
                channel: GradientSlider.Brightness
                hue: popup.hue
                saturation: popup.saturation
                onMoved: {
                    popup.brightness = value
                    popup.mix()
                }
            }
        }
    }
}
