pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Scriva

// The feedback mail, for the content of a sheet: a composer filled in with the
// makers' address, the subject and the application's details. Each showing starts a
// freshly filled mail. Each outcome goes to the screen's feedback mail: sending and
// cancelling close the sheet; a saved draft is then shown here, its file and a way
// to its folder, until Done. A sheet closed from outside cancels the mail.
Item {
    id: root
    required property FeedbackMail feedbackMail

    implicitWidth: 640
    implicitHeight: 560

    ContactViewController {
        id: contact
        objectName: "contactViewController"
        composer: MailComposer
        onCompleted: (result, error) => root.feedbackMail.finish(result, error, contact.savedPath)
    }
    Component.onDestruction: contact.discard()
    // Closing the window asks about a written mail as Cancel does, and stays open.
    Connections {
        target: root.Window.window
        function onClosing(close: CloseEvent) {
            if (!contact.cancel())
                close.accepted = false
        }
    }

    MailComposeSheet {
        anchors.fill: parent
        visible: !saved.visible
        controller: contact
    }

    Page {
        id: saved
        objectName: "draftSaved"
        anchors.fill: parent
        visible: root.feedbackMail.status === FeedbackMail.Saved
        onVisibleChanged: if (visible) done.forceActiveFocus(Qt.TabFocusReason)
        Material.accent: Appearance.accent
        Material.foreground: Appearance.primaryText
        background: Rectangle { color: Appearance.sheet }
        Accessible.role: Accessible.AlertMessage
        Accessible.name: savedTitle.text

        header: ToolBar {
            implicitHeight: 56
            Material.background: Appearance.sheet
            Material.foreground: Appearance.primaryText
            Material.elevation: 0
            Label {
                id: savedTitle
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width - 2 * done.width - 32)
                text: qsTrId("mail.saved.title")
                font.pixelSize: 17
                font.weight: Font.DemiBold
                elide: Text.ElideRight
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            ToolButton {
                id: done
                objectName: "draftDone"
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                Material.foreground: Appearance.accent
                font.capitalization: Font.MixedCase
                font.pixelSize: 16
                font.weight: Font.DemiBold
                text: qsTrId("mail.done")
                Accessible.role: Accessible.Button
                Accessible.name: text
                onClicked: root.feedbackMail.isShowingMailView = false
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: Appearance.cellSeparator
            }
        }

        ColumnLayout {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 16
            spacing: 12
            Label {
                Layout.fillWidth: true
                text: qsTrId("mail.saved.message")
                font.pixelSize: 15
                wrapMode: Text.Wrap
            }
            // The whole path, selectable; a long one breaks, within a name if it
            // must, rather than running out of the sheet.
            TextEdit {
                objectName: "draftPath"
                Layout.fillWidth: true
                text: root.feedbackMail.draftPath
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                color: Appearance.primaryText
                selectionColor: Appearance.accent
                selectedTextColor: Appearance.accentText
                font.pixelSize: 15
                font.weight: Font.DemiBold
                activeFocusOnTab: true
                Accessible.role: Accessible.StaticText
                Accessible.name: qsTrId("a11y.draftFile")
                Accessible.description: text
            }
            Label {
                Layout.fillWidth: true
                text: qsTrId("mail.saved.hint")
                color: Appearance.secondaryText
                font.pixelSize: 15
                wrapMode: Text.Wrap
            }
            Button {
                objectName: "draftShowFolder"
                Layout.maximumWidth: parent.width
                font.capitalization: Font.MixedCase
                flat: true
                Material.foreground: Appearance.accent
                text: qsTrId("mail.showFolder")
                Accessible.role: Accessible.Button
                Accessible.name: text
                onClicked: root.feedbackMail.showDraftFolder()
            }
            Label {
                objectName: "draftFolderError"
                Layout.fillWidth: true
                visible: text !== ""
                text: root.feedbackMail.folderError
                color: Appearance.failureText
                font.pixelSize: 15
                wrapMode: Text.Wrap
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
            }
        }
    }
}
