import QtQuick

// A borderless button for the bars: its content (an icon, a drawn mark) centred
// on a 48-point target, under a soft round highlight while pressed, hovered or
// focused from the keyboard. Made of plain items: a bar on the first screen costs
// no control and no control style (the first frame without the controls saves
// about a fifth of the start-up work).
Item {
    id: root
    signal clicked()
    // The highlight's colour; it shows faintly.
    property color ink: "black"
    default property alias content: holder.data
    readonly property alias pressed: area.pressed
    readonly property alias hovered: area.containsMouse

    implicitWidth: 48
    implicitHeight: 48
    activeFocusOnTab: true

    Accessible.role: Accessible.Button
    Accessible.focusable: true
    Accessible.onPressAction: root.clicked()
    Keys.onSpacePressed: root.clicked()
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    Rectangle {
        anchors.centerIn: parent
        width: 40
        height: 40
        radius: 20
        color: root.ink
        opacity: area.pressed ? 0.12 : root.activeFocus ? 0.08 : area.containsMouse ? 0.05 : 0
    }

    Item {
        id: holder
        anchors.fill: parent
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.clicked()
    }
}
