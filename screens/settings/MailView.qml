import QtQuick
import Scriva

// The feedback mail, for the content of a sheet: a composer filled in with the
// makers' address, the subject and the application's details. Each showing starts a
// freshly filled mail. When the user sends, saves or cancels, the outcome is written
// to result, then closeRequested() asks the presenter to close its sheet. A sheet
// closed from outside (Escape) cancels the mail.
Item {
    id: root
    required property Services services
    property mailOutcome result
    signal closeRequested()

    implicitWidth: 640
    implicitHeight: 560

    onVisibleChanged: {
        if (!visible && loader.item)
            loader.item.cancel();
        loader.active = visible;
    }
    Component.onCompleted: loader.active = visible

    Loader {
        id: loader
        anchors.fill: parent
        active: false
        sourceComponent: mail
    }

    Component {
        id: mail
        Item {
            function cancel() {
                contact.cancel();
            }

            ContactViewController {
                id: contact
                objectName: "contactViewController"
                services: root.services
            }
            MailViewCoordinator {
                controller: contact
                onResultChanged: root.result = result
                onDismissRequested: root.closeRequested()
            }
            MailComposeSheet {
                anchors.fill: parent
                controller: contact
            }
        }
    }
}
