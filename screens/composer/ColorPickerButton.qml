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
    focusPolicy: Qt.NoFocus

    background: Rectangle {
        radius: 10
        color: root.palette.button
        opacity: root.down || popup.visible ? 0.9 : root.hovered ? 0.5 : 0
    }

    contentItem: RowLayout {
        spacing: 6
        Item {
            Layout.preferredWidth: 30
            Layout.minimumWidth: 0
        }
        SymbolImage {
            name: root.symbol
            color: root.palette.buttonText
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

    Popup {
        id: popup
        objectName: "colorPopup"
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
        // Kept inside the window on a narrow screen.
        margins: 8
        Material.accent: root.Material.accent
        background: Rectangle {
            radius: 14
            color: "#FFFFFF"
            border.width: 1
            border.color: "#DCDCE0"
        }
        onAboutToShow: take(root.color)

        contentItem: ColumnLayout {
            spacing: 6

            GridLayout {
                columns: 8
                rowSpacing: 8
                columnSpacing: 8
                Repeater {
                    model: ["#FFFFFF", "#D1D1D6", "#8E8E93", "#48484A", "#000000", "#A2845E", "#FFCC00", "#FF9500",
                            "#FF3B30", "#FF2D55", "#AF52DE", "#5856D6", "#007AFF", "#32ADE6", "#00C7BE", "#34C759"]
                    delegate: AbstractButton {
                        id: swatch
                        required property string modelData
                        readonly property color swatchColor: modelData
                        objectName: "palette." + modelData
                        implicitWidth: 28
                        implicitHeight: 28
                        focusPolicy: Qt.NoFocus
                        background: Rectangle {
                            radius: 14
                            color: swatch.swatchColor
                            border.width: Qt.colorEqual(swatch.swatchColor, root.color) ? 3 : 1
                            border.color: Qt.colorEqual(swatch.swatchColor, root.color) ? root.palette.highlight
                                                                                       : root.palette.mid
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
                value: popup.hue
                colorAt: t => Qt.hsva(t, 1, 1, 1)
                onMoved: {
                    popup.hue = value
                    popup.mix()
                }
            }
            GradientSlider {
                objectName: "saturationSlider"
                value: popup.saturation
                colorAt: t => Qt.hsva(popup.hue, t, popup.brightness, 1)
                onMoved: {
                    popup.saturation = value
                    popup.mix()
                }
            }
            GradientSlider {
                objectName: "brightnessSlider"
                value: popup.brightness
                colorAt: t => Qt.hsva(popup.hue, popup.saturation, t, 1)
                onMoved: {
                    popup.brightness = value
                    popup.mix()
                }
            }
        }
    }
}
