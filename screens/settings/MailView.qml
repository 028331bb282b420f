import QtQuick
import Scriva

// The feedback mail, for the content of a sheet: a composer filled in with the
// makers' address, the subject and the application's details. Each showing starts a
// freshly filled mail. When the user sends, saves or cancels, the outcome goes to
// the screen's feedback mail, which closes the sheet. A sheet closed from outside
// (Escape) cancels the mail.
Item {
    id: root
    required property FeedbackMail feedbackMail

    implicitWidth: 640
    implicitHeight: 560

    ContactViewController {
        id: contact
        objectName: "contactViewController"
        composer: MailComposer
        onCompleted: (result, error) => root.feedbackMail.finish(result, error)
    }
    Component.onDestruction: contact.cancel()

    MailComposeSheet {
        anchors.fill: parent
        controller: contact
    }
}
