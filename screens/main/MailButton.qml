import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Scriva

// Below the cards: a sad face and the request to be told of a missing font, which
// opens the feedback mail while mail can be sent.
Button {
    id: mailButton
    // Set by the catalogue once the button is loaded.
    property FeedbackMail feedbackMail

    objectName: "mailButton"
    // The accent of the screen around it, which is drawn without controls.
    Material.accent: Appearance.accent
    flat: true
    enabled: mailButton.feedbackMail !== null && mailButton.feedbackMail.canSendMail
    padding: 16
    Accessible.name: qsTrId("font.not.found")

    onClicked: mailButton.feedbackMail.toggleMailView()
    // The face and the message, centred together; the message wraps when the
    // button is narrow.
    contentItem: FaceAndMessage {
        active: mailButton.enabled
        room: mailButton.availableWidth
        ink: mailButton.enabled ? mailButton.Material.accentColor : mailButton.Material.hintTextColor
    }

    component FaceAndMessage: Item {
        id: label
        required property bool active
        required property real room
        required property color ink
        implicitHeight: Math.max(sadFace.implicitHeight, message.implicitHeight)
        Row {
            anchors.centerIn: parent
            spacing: 8
            Label {
                id: sadFace
                anchors.verticalCenter: parent.verticalCenter
                text: qsTrId("😢")
                // In colour where the colour emoji font is installed; the default
                // font's fallback draws it in outline.
                font.family: "Noto Color Emoji"
                font.pixelSize: 34
                opacity: label.active ? 1 : 0.5
            }
            Label {
                id: message
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, label.room - sadFace.implicitWidth - 8)
                text: qsTrId("font.not.found")
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font.pixelSize: 15
                color: label.ink
            }
        }
    }
}
