pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Scriva

// The window's root view: the catalogue and the composer as two tabs, and the
// sheets that the catalogue opens.
Item {
    id: root
    objectName: "contentView"
    required property Services services
    readonly property alias viewModel: viewModel
    readonly property alias catalogue: catalogue

    Material.accent: appearance.accent

    Appearance {
        id: appearance
        dark: root.Material.theme === Material.Dark
    }

    ContentViewModel {
        id: viewModel
        services: root.services
    }

    // The chosen tab's content above the tab bar; each tab keeps its state while
    // the other is shown.
    Item {
        id: tabContent
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: tabBar.top

        CatalogueView {
            id: catalogue
            objectName: "catalogueTab"
            anchors.fill: parent
            visible: viewModel.selection === ContentViewModel.CatalogueTab
            services: root.services
            viewModel: viewModel
        }

        // The composer is built the first time its tab is chosen, and kept with
        // its state from then on.
        Loader {
            id: composer
            objectName: "composerTab"
            anchors.fill: parent
            readonly property bool wanted: viewModel.selection === ContentViewModel.ComposerTab
            visible: wanted
            onWantedChanged: {
                if (wanted && !item)
                    setSource("qrc:/Scriva/screens/composer/EditView.qml", { services: root.services });
            }
        }
    }

    TabBar {
        id: tabBar
        objectName: "tabBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        position: TabBar.Footer
        currentIndex: viewModel.selection
        onCurrentIndexChanged: viewModel.selection = currentIndex
        background: Rectangle {
            color: appearance.bar
            Rectangle {
                width: parent.width
                height: 1
                color: appearance.separator
            }
        }

        TabButton {
            objectName: "tabButton0"
            text: qsTrId("tabbar.item0")
            icon.source: Symbol.url("textformat")
            display: AbstractButton.TextUnderIcon
            font.pixelSize: 12
            font.capitalization: Font.MixedCase
            padding: 8
        }
        TabButton {
            objectName: "tabButton1"
            text: qsTrId("tabbar.item1")
            icon.source: Symbol.url("keyboard")
            display: AbstractButton.TextUnderIcon
            font.pixelSize: 12
            font.capitalization: Font.MixedCase
            padding: 8
        }
    }

    ModalSheet {
        id: settingsSheet
        objectName: "settingsSheet"
        shown: viewModel.showSettingsView
        onDismissed: viewModel.showSettingsView = false
        source: "qrc:/Scriva/screens/settings/SettingsView.qml"
        initialProperties: ({ services: root.services })

        Connections {
            target: settingsSheet.item
            ignoreUnknownSignals: true
            function onCloseRequested() { viewModel.showSettingsView = false; }
        }
    }

    // The feedback mail, from the settings area; built from its file when it opens,
    // so that the catalogue never waits for it.
    ModalSheet {
        id: mailSheet
        objectName: "mailSheet"
        // A tap beside the sheet must not throw a written mail away.
        closePolicy: Popup.CloseOnEscape
        shown: viewModel.isShowingMailView
        onDismissed: viewModel.isShowingMailView = false
        source: "qrc:/Scriva/screens/settings/MailView.qml"
        initialProperties: ({ services: root.services })

        Connections {
            target: mailSheet.item
            ignoreUnknownSignals: true
            function onResultChanged() { viewModel.result = mailSheet.item.result; }
            function onCloseRequested() { viewModel.isShowingMailView = false; }
        }
    }

    // The store's rating prompt, built the first time the store shows it.
    Loader {
        readonly property bool wanted: root.services.storeReview !== null && root.services.storeReview.promptVisible
        onWantedChanged: {
            if (wanted && !item)
                setSource("qrc:/Scriva/platform/quick/StoreReviewPrompt.qml",
                          { objectName: "storeReviewPrompt", storeReview: root.services.storeReview });
        }
    }
}
