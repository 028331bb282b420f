import QtQuick
import QtQuick.Controls
import Scriva

// The feedback mail, in a sheet that is open while the screen's flag says so;
// its outcome is handed to the screen.
ModalSheet {
    id: root
    required property ContentViewModel viewModel
    required property Services services

    objectName: "mailSheet"
    // A tap beside the sheet must not throw a written mail away.
    closePolicy: Popup.CloseOnEscape
    shown: viewModel.isShowingMailView
    onDismissed: viewModel.isShowingMailView = false
    source: "qrc:/Scriva/screens/settings/MailView.qml"
    initialProperties: ({ services: root.services })

    Connections {
        target: root.item
        ignoreUnknownSignals: true
        function onResultChanged() { root.viewModel.result = root.item.result; }
        function onCloseRequested() { root.viewModel.isShowingMailView = false; }
    }
}
