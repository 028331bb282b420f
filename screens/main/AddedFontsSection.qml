pragma ComponentBehavior: Bound
import QtQuick
import Scriva

// "Added by you", above the packs while the user has added fonts: one entry per
// family, which opens the family's screen, with a button that asks and removes it.
Column {
    id: root
    required property AddedFamilyListModel families
    // The folder of the family the detail column shows, empty for none.
    property string chosenFolder
    signal familyRequested(string name, string folder, var files, var fileStyles)
    signal removeRequested(string folder)

    visible: root.families.count > 0
    spacing: 8

    Text {
        objectName: "addedHeading"
        x: 16
        width: root.width - 32
        topPadding: 8
        text: qsTrId("added.title")
        font.pixelSize: 20
        font.weight: Font.Bold
        color: Appearance.title
        elide: Text.ElideRight
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    Text {
        objectName: "addedRemoveError"
        visible: text.length > 0
        x: 16
        width: root.width - 32
        text: root.families.removeError
        wrapMode: Text.Wrap
        font.pixelSize: 15
        color: Appearance.failureText
        Accessible.role: Accessible.AlertMessage
        Accessible.name: text
    }

    Repeater {
        model: root.families
        delegate: Rectangle {
            id: entry
            required property string name
            required property string folder
            required property var files
            required property var fileStyles
            required property string styles
            required property string countLabel
            required property string accessibleDescription
            function open() {
                root.familyRequested(entry.name, entry.folder, entry.files, entry.fileStyles);
            }

            objectName: "addedFamilyEntry"
            x: 16
            width: root.width - 32
            height: 56
            radius: 12
            color: Appearance.fill
            border.width: activeFocus ? 2 : (root.chosenFolder === entry.folder ? 1 : 0)
            border.color: Appearance.focusRing
            activeFocusOnTab: true
            Accessible.role: Accessible.Button
            Accessible.name: entry.name
            Accessible.description: entry.accessibleDescription
            Accessible.onPressAction: entry.open()
            Keys.onReturnPressed: entry.open()
            Keys.onEnterPressed: entry.open()
            Keys.onSpacePressed: entry.open()
            Keys.onDeletePressed: root.removeRequested(entry.folder)
            TapHandler {
                onTapped: entry.open()
            }
            Column {
                anchors.left: parent.left
                anchors.leftMargin: 14
                anchors.right: removeButton.left
                anchors.verticalCenter: parent.verticalCenter
                Text {
                    width: parent.width
                    text: entry.name
                    elide: Text.ElideRight
                    font.pixelSize: 17
                    font.weight: Font.DemiBold
                    color: Appearance.ink
                    Accessible.ignored: true
                }
                Text {
                    width: parent.width
                    text: entry.countLabel + " · " + entry.styles
                    elide: Text.ElideRight
                    font.pixelSize: 13
                    color: Appearance.secondaryText
                    Accessible.ignored: true
                }
            }
            BarButton {
                id: removeButton
                objectName: "removeAddedButton"
                anchors.right: parent.right
                anchors.rightMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: removeLabel.implicitWidth + 24
                ink: Appearance.ink
                Accessible.name: qsTrId("a11y.added.remove").arg(entry.name)
                onClicked: root.removeRequested(entry.folder)
                Text {
                    id: removeLabel
                    anchors.centerIn: parent
                    text: qsTrId("remove")
                    font.pixelSize: 15
                    color: Appearance.failureText
                    Accessible.ignored: true
                }
            }
        }
    }

    Item {
        width: 1
        height: 4
    }

    Text {
        objectName: "packsHeading"
        x: 16
        width: root.width - 32
        text: qsTrId("added.packs")
        font.pixelSize: 20
        font.weight: Font.Bold
        color: Appearance.title
        elide: Text.ElideRight
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
}
