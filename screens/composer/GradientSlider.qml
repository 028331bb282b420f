pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A 0 to 1 slider whose track shows the colour that each position selects.
Slider {
    id: root
    // The colour at a position between 0 and 1.
    required property var colorAt

    Layout.fillWidth: true
    implicitHeight: 32
    from: 0
    to: 1
    focusPolicy: Qt.NoFocus

    handle: Rectangle {
        x: root.leftPadding + root.visualPosition * (root.availableWidth - width)
        y: root.topPadding + (root.availableHeight - height) / 2
        width: 22
        height: 22
        radius: 11
        color: "#FFFFFF"
        border.width: 1
        border.color: "#B8B8C0"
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
