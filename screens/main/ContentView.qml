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

    // The settings and the feedback mail open in sheets, each made the first
    // time its flag is set and kept from then on.
    property QtObject settingsSheet: null
    property QtObject mailSheet: null

    function makeSheet(file: string): QtObject {
        return Qt.createComponent("qrc:/Scriva/screens/main/" + file)
                 .createObject(root, { viewModel: viewModel, services: root.services });
    }

    Connections {
        target: viewModel
        function onShowSettingsViewChanged() {
            if (viewModel.showSettingsView && !root.settingsSheet)
                root.settingsSheet = root.makeSheet("SettingsSheet.qml");
        }
        function onIsShowingMailViewChanged() {
            if (viewModel.isShowingMailView && !root.mailSheet)
                root.mailSheet = root.makeSheet("MailSheet.qml");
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
