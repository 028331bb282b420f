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
    implicitHeight: root.Window.width < 440 ? 28 : 32
    from: 0
    to: 1
    focusPolicy: Qt.StrongFocus
    stepSize: 0.01
    // What a screen reader reads as the range (it asks for these names).
    readonly property real minimumValue: from
    readonly property real maximumValue: to

    // The arrows move by a hundredth; Page Up and Page Down by a tenth, Home and
    // End to either end. The value stays bound to the owner's: it is moved by
    // steps, as the arrows move it, and moved() hands it on.
    Keys.onPressed: event => {
        const step = {[Qt.Key_PageUp]: 0.1, [Qt.Key_PageDown]: -0.1, [Qt.Key_Home]: -1, [Qt.Key_End]: 1}[event.key];
        if (step === undefined)
            return;
        const fine = root.stepSize;
        root.stepSize = Math.abs(step);
        if (step > 0)
            root.increase();
        else
            root.decrease();
        root.stepSize = fine;
        root.moved();
        event.accepted = true;
    }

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
