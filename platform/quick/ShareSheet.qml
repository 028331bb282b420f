pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Scriva

// The share sheet's content: a preview of its one image, and Copy, Open and Save
// as PNG. A null image gives a sheet without content.
Page {
    id: root
    objectName: "shareSheetContent"
    required property var image
    signal closeRequested()

    header: NavigationBar {
        title: qsTrId("share.title")
        CloseButton {
            objectName: "shareCloseButton"
            onClicked: root.closeRequested()
        }
    }

    ShareActions {
        id: actions
        targets: ShareTargets
        urlOpener: UrlOpener
        image: root.image
    }

    ColumnLayout {
        visible: actions.hasImage
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: 24
        width: Math.min(parent.width - 40, 420)
        spacing: 12

        ImagePreview {
            objectName: "sharePreview"
            image: actions.image
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: Math.min(implicitWidth, 220)
            Layout.preferredHeight: Math.min(implicitHeight, 220)
            Layout.bottomMargin: 8
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Button {
                objectName: "copyButton"
                Layout.fillWidth: true
                flat: true
                font.capitalization: Font.MixedCase
                Material.background: Appearance.tonalButton
                Material.foreground: Material.accentColor
                text: qsTrId("share.copy")
                onClicked: actions.copy()
            }
            Button {
                objectName: "openButton"
                Layout.fillWidth: true
                flat: true
                font.capitalization: Font.MixedCase
                Material.background: Appearance.tonalButton
                Material.foreground: Material.accentColor
                text: qsTrId("share.open")
                onClicked: actions.open()
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            TextField {
                objectName: "savePathField"
                Layout.fillWidth: true
                text: actions.savePath
                selectByMouse: true
                inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase | Qt.ImhUrlCharactersOnly
                onTextEdited: actions.savePath = text
                onAccepted: actions.save()
                Accessible.name: qsTrId("a11y.savePath")
            }
            Button {
                id: saveButton
                objectName: "saveButton"
                font.capitalization: Font.MixedCase
                text: qsTrId("share.save")
                highlighted: true
                onClicked: actions.save()
                contentItem: Label {
                    text: saveButton.text
                    font: saveButton.font
                    color: Appearance.accentText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                }
            }
        }

        // Save found a file of that name: replace it only when the user says so.
        Frame {
            objectName: "replaceQuestion"
            Layout.fillWidth: true
            visible: actions.replacePending
            Accessible.role: Accessible.AlertMessage
            Accessible.name: qsTrId("share.replace.title")
            ColumnLayout {
                anchors.fill: parent
                Label {
                    Layout.fillWidth: true
                    text: qsTrId("share.replace.title")
                    font.weight: Font.DemiBold
                    wrapMode: Text.Wrap
                }
                Label {
                    Layout.fillWidth: true
                    text: qsTrId("share.replace.message").arg(actions.savePath)
                    wrapMode: Text.Wrap
                }
                RowLayout {
                    Layout.alignment: Qt.AlignRight
                    Button {
                        objectName: "keepButton"
                        flat: true
                        font.capitalization: Font.MixedCase
                        text: qsTrId("share.keep")
                        onClicked: actions.keepExisting()
                    }
                    Button {
                        objectName: "replaceButton"
                        flat: true
                        font.capitalization: Font.MixedCase
                        Material.foreground: Appearance.failureText
                        text: qsTrId("share.replace")
                        onClicked: actions.replace()
                    }
                }
            }
        }

        Label {
            objectName: "shareOutcome"
            Layout.fillWidth: true
            Layout.minimumHeight: 20
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            opacity: 0.7
            text: actions.outcomeText
        }
    }
}
