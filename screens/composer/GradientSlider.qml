pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Scriva

// A 0 to 1 slider whose track shows the colour that each position selects.
Slider {
    id: root
    enum Channel { Hue, Saturation, Brightness }
    // Which component of the colour the slider sets; the others stay as given.
    required property int channel
    property real hue: 0
    property real saturation: 1
    property real brightness: 1

    // The colour at a position between 0 and 1.
    function colorAt(t: real): color {
        switch (root.channel) {
        case GradientSlider.Hue:
            return Qt.hsva(t, 1, 1, 1);
        case GradientSlider.Saturation:
            return Qt.hsva(root.hue, t, root.brightness, 1);
        default:
            return Qt.hsva(root.hue, root.saturation, t, 1);
        }
    }

    Layout.fillWidth: true
    implicitHeight: 32
    from: 0
    to: 1
    focusPolicy: Qt.StrongFocus
    stepSize: 0.01

    handle: Rectangle {
        x: root.leftPadding + root.visualPosition * (root.availableWidth - width)
        y: root.topPadding + (root.availableHeight - height) / 2
        width: 22
        height: 22
        radius: 11
        color: Appearance.sliderHandle
        border.width: root.visualFocus ? 3 : 1
        border.color: root.visualFocus ? Appearance.focusRing : Appearance.sliderHandleBorder
    }

    background: Rectangle {
        x: root.leftPadding
        y: root.topPadding + (root.availableHeight - height) / 2
        width: root.availableWidth
        height: 10
        radius: 5
        border.width: 1
        border.color: root.palette.mid
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: root.colorAt(0) }
            GradientStop { position: 1 / 6; color: root.colorAt(1 / 6) }
            GradientStop { position: 2 / 6; color: root.colorAt(2 / 6) }
            GradientStop { position: 3 / 6; color: root.colorAt(3 / 6) }
            GradientStop { position: 4 / 6; color: root.colorAt(4 / 6) }
            GradientStop { position: 5 / 6; color: root.colorAt(5 / 6) }
            GradientStop { position: 1; color: root.colorAt(1) }
        }
    }
}
