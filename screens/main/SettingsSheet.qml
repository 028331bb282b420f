// Qt 6.4's Loader (and a list's footer) cannot build components of a bound file,
// so this file is not bound and its inline components reach the file's ids unqualified
import QtQuick
import QtQuick.Controls
import Scriva

// The settings, in a sheet that is open while the screen's flag says so.
ModalSheet {
    id: root
    // Set by the main screen once the sheet is loaded.
    property ContentViewModel viewModel

    objectName: "settingsSheet"
    title: qsTrId("settings.title")
    // Escape closes the sheet from its first level only; deeper it goes back.
    closePolicy: ((root.item as SettingsView)?.atTop ?? true) ? Popup.CloseOnEscape | Popup.CloseOnPressOutside
                                                             : Popup.CloseOnPressOutside
    shown: root.viewModel !== null && root.viewModel.showSettingsView
    onDismissed: if (root.viewModel) root.viewModel.showSettingsView = false
    // qmllint disable unqualified
    sourceComponent: SettingsView {
        onCloseRequested: if (root.viewModel) root.viewModel.showSettingsView = false
    }
    // qmllint enable unqualified
}
