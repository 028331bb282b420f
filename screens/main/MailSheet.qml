// Qt 6.4's Loader (and a list's footer) cannot build components of a bound file,
// so this file is not bound and its inline components reach the file's ids unqualified
import QtQuick
import QtQuick.Controls
import Scriva

// The feedback mail, in a sheet that is open while the screen's feedback mail is
// being written; the mail view records its outcome there and so closes it. The
// one mail sheet of the screens that offer the mail: the catalogue and the
// settings.
ModalSheet {
    id: root
    // The feedback mail of the screen that shows the sheet.
    property FeedbackMail feedbackMail

    objectName: "mailSheet"
    title: qsTrId("mail.title")
    // A tap beside the sheet must not throw a written mail away.
    closePolicy: Popup.CloseOnEscape
    shown: root.feedbackMail !== null && root.feedbackMail.isShowingMailView
    onDismissed: if (root.feedbackMail) root.feedbackMail.isShowingMailView = false
    // qmllint disable unqualified
    sourceComponent: MailView {
        feedbackMail: root.feedbackMail
    }
    // qmllint enable unqualified
}
