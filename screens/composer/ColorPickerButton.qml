pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Scriva

// A colour well: a symbol and a swatch of the colour. A tap opens a palette with
// hue, saturation and brightness sliders; every change is handed on at once. There
// is no opacity control: a picked colour is opaque. A screen reader hears the
// colour by its name.
AbstractButton {
    id: root
    required property string symbol
    required property color color
    // The composer: its palette's colours, and their names in words.
    required property EditViewModel composer
    // What the colour is for: the palette keeps out of its way where the window
    // leaves room.
    property Item preview
    signal picked(color color)

    implicitWidth: 140
    implicitHeight: 44
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.description: root.composer.colorName(root.color)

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
        FocusReturn { popup: popup }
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

        // Beside the preview where the window is wide enough, else below it, else
        // above it, else at the window's foot: the colour is seen as it changes.
        function place() {
            const overlay = root.Overlay.overlay;
            if (!overlay)
                return;
            const well = root.mapToItem(overlay, 0, 0);
            let left = well.x + (root.width - width) / 2;
            let top = well.y + root.height + 4;
            if (root.preview) {
                const p = root.preview.mapToItem(overlay, 0, 0, root.preview.width, root.preview.height);
                if (p.x + p.width + 16 + width + 8 <= overlay.width) {
                    left = p.x + p.width + 16;
                    top = p.y;
                } else if (p.y + p.height + 8 + height + 8 <= overlay.height) {
                    top = p.y + p.height + 8;
                } else if (p.y - 8 - height >= 8) {
                    top = p.y - 8 - height;
                } else {
                    top = overlay.height - height - 8;
                }
            }
            left = Math.max(8, Math.min(overlay.width - width - 8, left));
            x = Math.round(left - well.x);
            y = Math.round(top - well.y);
        }
        padding: root.Window.width < 440 ? 10 : 14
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
        onAboutToShow: {
            take(root.color);
            place();
        }

        ColumnLayout {
            anchors.fill: parent
            spacing: 6

            GridLayout {
                id: swatchGrid
                // Smaller swatches on a small screen, so that the palette leaves the
                // card in sight.
                readonly property int side: root.Window.width < 440 ? 24 : 28
                columns: 8
                rowSpacing: side / 4 + 1
                columnSpacing: side / 4 + 1
                Repeater {
                    id: swatchRepeater
                    model: root.composer.palette
                    // The arrows move between the swatches, as in a radio group;
                    // Space or Enter picks the one with the keyboard.
                    delegate: RadioButton {
                        id: swatch
                        required property int index
                        required property string modelData
                        readonly property color swatchColor: modelData
                        objectName: "palette." + modelData
                        implicitWidth: swatchGrid.side
                        implicitHeight: swatchGrid.side
                        focusPolicy: Qt.StrongFocus
                        focus: index === 0
                        // Checked while it is the well's colour: picking a colour
                        // another way unchecks them all.
                        autoExclusive: false
                        checked: Qt.colorEqual(swatch.swatchColor, root.color)
                        indicator: null
                        contentItem: null
                        padding: 0
                        Accessible.name: root.composer.colorName(swatch.swatchColor)
                        function moveBy(step: int) {
                            const next = swatchRepeater.itemAt(swatch.index + step);
                            if (next)
                                next.forceActiveFocus(Qt.TabFocusReason);
                        }
                        Keys.onLeftPressed: moveBy(-1)
                        Keys.onRightPressed: moveBy(1)
                        Keys.onUpPressed: moveBy(-swatchGrid.columns)
                        Keys.onDownPressed: moveBy(swatchGrid.columns)
                        background: Rectangle {
                            radius: 14
                            color: swatch.swatchColor
                            border.width: swatch.checked ? 3 : 1
                            border.color: swatch.checked ? root.palette.highlight : root.palette.mid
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
