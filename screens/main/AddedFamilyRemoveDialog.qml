pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Scriva

// Asks before an added family goes: names it and how many files it takes away.
Dialog {
    id: root
    property AddedFamilyListModel families
    // The family asked about.
    property string folder

    function ask(folder: string) {
        root.folder = folder;
        root.open();
    }

    FocusReturn { popup: root }
    objectName: "addedRemoveConfirmation"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 340, 400)
    modal: true
    Overlay.modal: Rectangle { color: Appearance.scrim }
    focus: true
    title: root.families?.removeTitle(root.folder) ?? ""
    background: Rectangle {
        radius: 14
        color: Appearance.popup
        border.width: 1
        border.color: Appearance.popupBorder
    }
    // Cancel has the keyboard first: Enter right after Remove never removes.
    onOpened: cancelButton.forceActiveFocus(Qt.TabFocusReason)
    onAccepted: root.families?.remove(root.folder)

    header: Label {
        text: root.title
        wrapMode: Text.Wrap
        topPadding: 22
        leftPadding: 24
        rightPadding: 24
        font.pixelSize: 17
        font.weight: Font.DemiBold
        color: Appearance.primaryText
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    contentItem: Label {
        text: root.families?.removeText(root.folder) ?? ""
        wrapMode: Text.Wrap
        font.pixelSize: 15
        color: Appearance.primaryText
    }

    footer: RowLayout {
        spacing: 8
        Item { Layout.fillWidth: true }
        Button {
            id: cancelButton
            objectName: "cancelAddedRemoveButton"
            Layout.bottomMargin: 8
            flat: true
            text: qsTrId("remove.cancel")
            font.capitalization: Font.MixedCase
            Material.foreground: Appearance.accent
            Accessible.name: text
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: root.reject()
        }
        Button {
            objectName: "confirmAddedRemoveButton"
            Layout.rightMargin: 12
            Layout.bottomMargin: 8
            flat: true
            text: qsTrId("remove")
            font.capitalization: Font.MixedCase
            Material.foreground: Appearance.failureText
            Accessible.name: text
            Accessible.description: root.title
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: root.accept()
        }
    }
}
