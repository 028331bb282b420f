pragma ComponentBehavior: Bound
import QtQuick
import Scriva

// One pack's preview card: its font count and its preview text in its own font
// and colours, on a rounded card with a soft shadow, and along its foot the pack's
// name and, once something of it is installed, a small mark saying what. A tap
// opens the pack. Made of plain items, as it is on the first screen.
Item {
    id: root
    required property int index
    required property string name
    required property string productId
    required property int fileCount
    required property string previewText
    required property font previewFont
    required property color previewTextColor
    required property color previewBackgroundColor
    required property var pack
    // The installer's state of the pack, and what the card says of it.
    required property int packState
    required property string stateLabel
    required property string accessibleDescription
    property bool chosen: false
    signal clicked()

    readonly property real padding: 20
    // Less above and below: the cards of a column sit closer than the columns.
    readonly property real verticalPadding: 12
    readonly property alias pressed: area.pressed
    readonly property alias hovered: area.containsMouse

    implicitWidth: 320
    implicitHeight: 200
    // Reached through the list: Tab enters the list, the arrows move between cards.
    Accessible.role: Accessible.Button
    Accessible.name: root.name
    Accessible.description: root.accessibleDescription
    Accessible.focusable: true
    Accessible.focused: root.activeFocus
    Accessible.onPressAction: root.clicked()
    Keys.onSpacePressed: root.clicked()
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()


    // A grey shadow (white level 0.4, opacity 0.2) blurred over 10 points and
    // dropped by 6: five rounded layers that fade out towards the edge, drawn
    // once into a nine-patch image that stretches with the card.
    BorderImage {
        x: root.padding - 10
        y: root.verticalPadding - 4
        width: card.width + 20
        height: card.height + 20
        source: Symbol.cardShadowUrl()
        border { left: 18; top: 18; right: 18; bottom: 18 }
    }

    Rectangle {
        id: card
        x: root.padding
        y: root.verticalPadding
        width: root.width - 2 * root.padding
        height: root.height - 2 * root.verticalPadding
        radius: 8
        color: root.previewBackgroundColor
        border.width: root.activeFocus ? 3 : root.chosen ? 2 : 1
        border.color: root.activeFocus ? Appearance.focusRing : root.chosen ? Appearance.accent : Appearance.cardEdge

        Text {
            id: countText
            objectName: "countText"
            padding: 10
            width: parent.width
            text: qsTrId("%lld fonts.label", root.fileCount)
            color: root.previewTextColor
            font.pixelSize: 15
            elide: Text.ElideRight
        }
        // The sample at its own size, centred between the count and the foot;
        // one that does not fit there is drawn smaller, never cut.
        Text {
            objectName: "previewText"
            anchors.top: countText.bottom
            anchors.bottom: foot.top
            width: parent.width
            leftPadding: 8
            rightPadding: 8
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WordWrap
            fontSizeMode: Text.Fit
            minimumPixelSize: 10
            minimumPointSize: 8
            text: root.previewText
            font: root.previewFont
            color: root.previewTextColor
        }

        // The foot: the pack's name and the installed mark, small, in the space
        // under the preview and in the pack's own text colour, which its
        // background is chosen to carry.
        Item {
            id: foot
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.leftMargin: 10
            anchors.rightMargin: 10
            height: 28

            Text {
                objectName: "packName"
                anchors.left: parent.left
                anchors.right: installedMark.visible ? installedMark.left : parent.right
                anchors.rightMargin: installedMark.visible ? 8 : 0
                anchors.verticalCenter: parent.verticalCenter
                text: root.name
                color: root.previewTextColor
                font.pixelSize: 12
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                Accessible.ignored: true
            }

            Rectangle {
                id: installedMark
                objectName: "installedMark"
                visible: root.stateLabel.length > 0
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: markRow.implicitWidth + 12
                height: 18
                radius: 9
                color: "transparent"
                border.width: 1
                border.color: root.previewTextColor
                Accessible.ignored: true

                Row {
                    id: markRow
                    anchors.centerIn: parent
                    spacing: 4
                    // A check mark drawn in two strokes: no font needed. Only a
                    // pack whose every font is in place has it.
                    Item {
                        visible: root.packState === FontInstaller.Installed
                        width: 9
                        height: 9
                        anchors.verticalCenter: parent.verticalCenter
                        // Both strokes turn about their foot, the check's lowest point.
                        Rectangle {
                            x: 2.7; y: 4.6
                            width: 1.6; height: 3.8; radius: 0.8
                            rotation: -45
                            transformOrigin: Item.Bottom
                            color: root.previewTextColor
                        }
                        Rectangle {
                            x: 2.7; y: 0.2
                            width: 1.6; height: 8.2; radius: 0.8
                            rotation: 35
                            transformOrigin: Item.Bottom
                            color: root.previewTextColor
                        }
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.stateLabel
                        color: root.previewTextColor
                        font.pixelSize: 11
                        font.weight: Font.DemiBold
                    }
                }
            }
        }

        Rectangle {
            anchors.fill: parent
            radius: 8
            color: "black"
            opacity: root.pressed ? 0.08 : root.hovered ? 0.03 : 0
        }
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.clicked()
    }
}
