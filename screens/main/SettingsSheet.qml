import QtQuick
import Scriva

// The settings, in a sheet that is open while the screen's flag says so.
ModalSheet {
    id: root
    required property ContentViewModel viewModel
    required property Services services

    objectName: "settingsSheet"
    shown: viewModel.showSettingsView
    onDismissed: viewModel.showSettingsView = false
    source: "qrc:/Scriva/screens/settings/SettingsView.qml"
    initialProperties: ({ services: root.services })

    Connections {
        target: root.item
        ignoreUnknownSignals: true
        function onCloseRequested() { root.viewModel.showSettingsView = false; }
    }
}
