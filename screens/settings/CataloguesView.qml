pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Scriva

// Settings > Catalogues: the bundled catalogue and every remote one, each with its
// address and state in words; a remote one can be refreshed, renamed and removed
// (after asking). Below, a catalogue is added by its address and its publisher's
// key, or from the link file the publisher gives.
Flickable {
    id: root

    objectName: "cataloguesView"
    contentHeight: column.implicitHeight + 32
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    focus: true
    Accessible.role: Accessible.Pane
    Accessible.name: qsTrId("catalogues.title")
    ScrollIndicator.vertical: ScrollIndicator {}

    CatalogueSourcesModel {
        id: sources
        objectName: "catalogueSourcesModel"
        catalogues: RemoteCatalogues
    }

    // The item with the keyboard is scrolled into view.
    Connections {
        target: root.Window.window
        function onActiveFocusItemChanged() {
            const item = root.Window.activeFocusItem;
            let inside = item;
            while (inside && inside !== root.contentItem)
                inside = inside.parent;
            if (!inside)
                return;
            const y = item.mapToItem(root.contentItem, 0, 0).y;
            if (y < root.contentY)
                root.contentY = Math.max(0, y - 16);
            else if (y + item.height > root.contentY + root.height)
                root.contentY = Math.min(root.contentHeight - root.height, y + item.height - root.height + 16);
        }
    }

    ColumnLayout {
        id: column
        x: 16
        y: 8
        width: root.width - 32
        spacing: 0

        Header { text: qsTrId("catalogues.title") }
        Repeater {
            model: sources
            delegate: Rectangle {
                id: cell
                required property int index
                required property string sourceId
                required property string name
                required property string address
                required property int status
                required property string statusText
                required property bool removable
                required property bool refreshing

                objectName: "catalogueRow"
                Layout.fillWidth: true
                Layout.bottomMargin: 10
                implicitHeight: cellColumn.implicitHeight + 24
                radius: 10
                color: Appearance.cell

                ColumnLayout {
                    id: cellColumn
                    x: 16
                    y: 12
                    width: parent.width - 32
                    spacing: 4
                    Label {
                        objectName: "catalogueName"
                        Layout.fillWidth: true
                        text: cell.name
                        font.pixelSize: 17
                        font.weight: Font.DemiBold
                        color: Appearance.primaryText
                        wrapMode: Text.Wrap
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                    Label {
                        Layout.fillWidth: true
                        visible: cell.address !== ""
                        text: cell.address
                        font.pixelSize: 13
                        color: Appearance.secondaryText
                        wrapMode: Text.WrapAnywhere
                    }
                    Label {
                        objectName: "catalogueStatus"
                        Layout.fillWidth: true
                        text: cell.statusText
                        font.pixelSize: 15
                        wrapMode: Text.Wrap
                        color: cell.status === CatalogueSourcesModel.Refused
                               || cell.status === CatalogueSourcesModel.Offline ? Appearance.failureText
                                                                                : Appearance.primaryText
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                    RowLayout {
                        visible: cell.removable
                        spacing: 4
                        Layout.topMargin: 4
                        TextButton {
                            objectName: "catalogueRefresh"
                            text: qsTrId("catalogues.refresh")
                            enabled: !cell.refreshing
                            Accessible.name: qsTrId("a11y.catalogues.refresh").arg(cell.name)
                            onClicked: sources.refresh(cell.sourceId)
                        }
                        TextButton {
                            objectName: "catalogueRename"
                            text: qsTrId("catalogues.rename")
                            Accessible.name: qsTrId("a11y.catalogues.rename").arg(cell.name)
                            onClicked: renameDialog.ask(cell.sourceId, cell.name)
                        }
                        TextButton {
                            objectName: "catalogueRemove"
                            text: qsTrId("catalogues.remove")
                            Material.foreground: Appearance.failureText
                            Accessible.name: qsTrId("a11y.catalogues.remove").arg(cell.name)
                            onClicked: removeDialog.ask(cell.sourceId, cell.name)
                        }
                    }
                }
            }
        }

        Header { text: qsTrId("catalogues.add.header") }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: addColumn.implicitHeight + 24
            radius: 10
            color: Appearance.cell
            ColumnLayout {
                id: addColumn
                x: 16
                y: 12
                width: parent.width - 32
                spacing: 8
                EntryField {
                    id: nameField
                    objectName: "catalogueNameField"
                    placeholderText: qsTrId("catalogues.add.name")
                }
                EntryField {
                    id: addressField
                    objectName: "catalogueAddressField"
                    placeholderText: qsTrId("catalogues.add.address")
                    inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
                }
                EntryField {
                    id: keyField
                    objectName: "catalogueKeyField"
                    placeholderText: qsTrId("catalogues.add.key")
                    inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                    onAccepted: addButton.clicked()
                }
                Label {
                    objectName: "catalogueAddError"
                    Layout.fillWidth: true
                    visible: sources.addError !== ""
                    text: sources.addError
                    color: Appearance.failureText
                    font.pixelSize: 15
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.AlertMessage
                    Accessible.name: text
                }
                RowLayout {
                    spacing: 4
                    TextButton {
                        id: addButton
                        objectName: "catalogueAdd"
                        text: qsTrId("catalogues.add")
                        enabled: addressField.text.trim() !== "" && keyField.text.trim() !== ""
                        onClicked: {
                            if (sources.add(nameField.text, addressField.text, keyField.text)) {
                                nameField.clear();
                                addressField.clear();
                                keyField.clear();
                            }
                        }
                    }
                    TextButton {
                        objectName: "catalogueAddLink"
                        text: qsTrId("catalogues.add.link")
                        onClicked: {
                            if (linkDialog.item)
                                (linkDialog.item as CatalogueLinkDialog).open();
                            else
                                linkDialog.setSource("CatalogueLinkDialog.qml", { model: sources });
                        }
                    }
                }
            }
        }
        Label {
            Layout.fillWidth: true
            leftPadding: 16
            rightPadding: 16
            topPadding: 7
            text: qsTrId("catalogues.add.footer")
            color: Appearance.secondaryText
            font.pixelSize: 13
            wrapMode: Text.Wrap
        }
    }

    // The file dialog's module is loaded when a link file is first asked for.
    Loader {
        id: linkDialog
        onLoaded: (linkDialog.item as CatalogueLinkDialog).open()
    }

    Dialog {
        id: renameDialog
        property string sourceId

        function ask(id: string, name: string) {
            renameDialog.sourceId = id;
            renameField.text = name;
            renameDialog.open();
        }

        FocusReturn { popup: renameDialog }
        objectName: "catalogueRenameDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(parent ? parent.width - 32 : 340, 400)
        modal: true
        Overlay.modal: Rectangle { color: Appearance.scrim }
        title: qsTrId("catalogues.rename.title")
        onOpened: renameField.forceActiveFocus(Qt.TabFocusReason)
        onAccepted: sources.rename(renameDialog.sourceId, renameField.text)
        EntryField {
            id: renameField
            objectName: "catalogueRenameField"
            width: parent.width
            Accessible.name: qsTrId("catalogues.rename.title")
            onAccepted: renameDialog.accept()
        }
        footer: RowLayout {
            spacing: 8
            Item { Layout.fillWidth: true }
            DialogButton {
                objectName: "catalogueRenameCancel"
                text: qsTrId("remove.cancel")
                onClicked: renameDialog.reject()
            }
            DialogButton {
                objectName: "catalogueRenameConfirm"
                Layout.rightMargin: 12
                text: qsTrId("catalogues.rename")
                onClicked: renameDialog.accept()
            }
        }
    }

    Dialog {
        id: removeDialog
        property string sourceId
        property string name

        function ask(id: string, name: string) {
            removeDialog.sourceId = id;
            removeDialog.name = name;
            removeDialog.open();
        }

        FocusReturn { popup: removeDialog }
        objectName: "catalogueRemoveDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(parent ? parent.width - 32 : 340, 400)
        modal: true
        Overlay.modal: Rectangle { color: Appearance.scrim }
        title: qsTrId("catalogues.remove.title").arg(removeDialog.name)
        // Cancel has the keyboard first: Enter right after Remove never removes.
        onOpened: removeCancel.forceActiveFocus(Qt.TabFocusReason)
        onAccepted: sources.remove(removeDialog.sourceId)
        Label {
            width: parent.width
            text: qsTrId("catalogues.remove.text")
            wrapMode: Text.Wrap
            font.pixelSize: 15
            color: Appearance.primaryText
        }
        footer: RowLayout {
            spacing: 8
            Item { Layout.fillWidth: true }
            DialogButton {
                id: removeCancel
                objectName: "catalogueRemoveCancel"
                text: qsTrId("remove.cancel")
                onClicked: removeDialog.reject()
            }
            DialogButton {
                objectName: "catalogueRemoveConfirm"
                Layout.rightMargin: 12
                text: qsTrId("catalogues.remove")
                Material.foreground: Appearance.failureText
                onClicked: removeDialog.accept()
            }
        }
    }

    component Header: Label {
        Layout.fillWidth: true
        Layout.topMargin: 18
        leftPadding: 16
        rightPadding: 16
        bottomPadding: 7
        color: Appearance.secondaryText
        font.pixelSize: 13
        font.capitalization: Font.AllUppercase
        wrapMode: Text.Wrap
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    // A flat button that a screen reader hears as a button, pressed by Enter too.
    component TextButton: Button {
        flat: true
        focusPolicy: Qt.StrongFocus
        font.capitalization: Font.MixedCase
        Material.foreground: Appearance.accent
        Accessible.role: Accessible.Button
        Accessible.name: text
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
    }

    component DialogButton: Button {
        Layout.bottomMargin: 8
        flat: true
        font.capitalization: Font.MixedCase
        Material.foreground: Appearance.accent
        Accessible.name: text
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
    }

    component EntryField: TextField {
        Layout.fillWidth: true
        selectByMouse: true
        color: Appearance.primaryText
        Accessible.role: Accessible.EditableText
        Accessible.name: placeholderText
    }
}
