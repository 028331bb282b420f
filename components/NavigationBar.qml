// Qt 6.4's Loader (and a list's footer) cannot build components of a bound file,
// so this file is not bound and its inline components reach the file's ids unqualified
import QtQuick
import Scriva

// The bar on top of a navigation page: a back button, the page's title (inline,
// or large below the bar) and the page's trailing items. Made of plain items, as
// it is on the first screen.
Item {
    id: root
    property string title
    property bool largeTitle: false
    property bool backVisible: false
    // The page's trailing items, right-aligned.
    default property alias trailing: trailingRow.data
    signal backClicked()

    readonly property color tint: Appearance.accent


    implicitWidth: 320
    implicitHeight: 52 + (root.largeTitle ? largeLabel.implicitHeight + 4 : 0)

    Rectangle {
        anchors.fill: parent
        color: Appearance.bar
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Appearance.separator
        }
    }

    Item {
        anchors.fill: parent
        anchors.leftMargin: 4
        anchors.rightMargin: 12

        // Built only while shown: a hidden button still costs its making.
        Loader {
            active: root.backVisible
            anchors.verticalCenter: inlineRow.verticalCenter
            // qmllint disable unqualified
            sourceComponent: BarButton {
                objectName: "backButton"
                ink: Appearance.ink
                Accessible.name: qsTrId("navigation.back")
                onClicked: root.backClicked()
                // A chevron pointing back, drawn in the tint colour.
                Rectangle {
                    x: 11; y: 6
                    width: 2.5; height: 12; radius: 1.25
                    color: root.tint
                    rotation: 45
                    transformOrigin: Item.Bottom
                }
                Rectangle {
                    x: 11; y: 18
                    width: 2.5; height: 12; radius: 1.25
                    color: root.tint
                    rotation: -45
                    transformOrigin: Item.Top
                }
            }
            // qmllint enable unqualified
        }

        Item {
            id: inlineRow
            width: parent.width
            height: 52

            // Only the shown title is built: a hidden text would still load its
            // font to measure itself.
            Loader {
                anchors.centerIn: parent
                active: !root.largeTitle
                // qmllint disable unqualified
                sourceComponent: Text {
                    // As wide as the room between the widest side's items allows
                    // (the back button is 48 wide), so that it stays centred.
                    width: Math.min(implicitWidth, inlineRow.width - 2 * Math.max(48, trailingRow.width) - 16)
                    text: root.title
                    elide: Text.ElideRight
                    font.pixelSize: 17
                    font.weight: Font.DemiBold
                    color: Appearance.title
                }
                // qmllint enable unqualified
            }

            Row {
                id: trailingRow
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
            }
        }

        Text {
            id: largeLabel
            visible: root.largeTitle
            anchors.top: inlineRow.bottom
            anchors.topMargin: -8
            x: 16
            width: parent.width - 32
            text: root.largeTitle ? root.title : ""
            elide: Text.ElideRight
            font.pixelSize: 32
            font.weight: Font.Bold
            color: Appearance.title
        }
    }
}
