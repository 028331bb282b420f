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
    readonly property alias viewModel: viewModel
    readonly property alias feedbackMail: feedbackMail
    readonly property alias catalogue: catalogue

    ContentViewModel {
        id: viewModel
        catalogue: Catalogue
        fontResolver: FontResolver
        installer: FontInstaller
    }

    // The mail button's feedback mail: whether a mail client is there is asked
    // again each time the catalogue shows.
    FeedbackMail {
        id: feedbackMail
        composer: MailComposer
    }

    // The chosen tab's content above the tab bar; each tab keeps its state while
    // the other is shown.
    Item {
        id: tabContent
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: tabBar.top

        // Each page is a grouping named by its tab, not a tab of its own.
        CatalogueView {
            id: catalogue
            objectName: "catalogueTab"
            Accessible.role: Accessible.Grouping
            Accessible.name: qsTrId("tabbar.item0")
            anchors.fill: parent
            visible: viewModel.selection === ContentViewModel.CatalogueTab
            viewModel: viewModel
            feedbackMail: feedbackMail
            onVisibleChanged: if (visible) feedbackMail.refresh()
        }

        // The composer is built in the background once the window is on screen
        // and kept with its state from then on: built on demand, its tab's first
        // showing took 224 ms against 14 ms for the next ones. Chosen before it
        // is ready, it is finished at once.
        Loader {
            id: composer
            objectName: "composerTab"
            anchors.fill: parent
            Accessible.role: Accessible.Grouping
            Accessible.name: qsTrId("tabbar.item1")
            visible: viewModel.selection === ContentViewModel.ComposerTab
            active: false
            asynchronous: !visible
            source: "../composer/EditView.qml"
            onVisibleChanged: if (visible) active = true
        }
        Connections {
            target: root.Window.window
            enabled: !composer.active
            function onFrameSwapped() {
                composer.active = true;
            }
        }
    }

    // The tab bar at the foot of the window, across its width; the tabs stand
    // together in its middle, as wide as on a tablet held upright, not stretched
    // apart on a wide window.
    Rectangle {
        id: tabBarBackground
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: tabBar.height
        color: Appearance.bar

        Rectangle {
            width: parent.width
            height: 1
            color: Appearance.separator
        }
    }
    TabBar {
        id: tabBar
        objectName: "tabBar"
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 2 * 240)
        position: TabBar.Footer
        background: null
        Material.accent: Appearance.accent
        // The tab bar sets its own index on a tap; the view model stays the source.
        Binding on currentIndex {
            value: viewModel.selection
        }

        Repeater {
            model: [
                { title: QT_TRID_NOOP("tabbar.item0"), symbol: "textformat" },
                { title: QT_TRID_NOOP("tabbar.item1"), symbol: "keyboard" },
            ]
            delegate: TabButton {
                id: tabButton
                required property int index
                required property var modelData

                objectName: "tabButton" + index
                text: qsTrId(tabButton.modelData.title)
                icon.source: Symbol.url(tabButton.modelData.symbol)
                display: AbstractButton.TextUnderIcon
                font.pixelSize: 12
                font.capitalization: Font.MixedCase
                onClicked: viewModel.selection = tabButton.index
            }
        }
    }

    // The settings and the feedback mail open in sheets, each made the first
    // time its flag is set and kept from then on. Both are popups of the
    // controls: loaded by file name so that the first screen does without them.
    Loader {
        id: settingsSheet
        readonly property bool wanted: viewModel.showSettingsView
        active: false
        source: "SettingsSheet.qml"
        onWantedChanged: if (wanted) active = true
    }
    Binding {
        target: settingsSheet.item
        property: "viewModel"
        value: viewModel
        when: settingsSheet.item !== null
    }
    Loader {
        id: mailSheet
        readonly property bool wanted: feedbackMail.isShowingMailView
        active: false
        source: "MailSheet.qml"
        onWantedChanged: if (wanted) active = true
    }
    Binding {
        target: mailSheet.item
        property: "feedbackMail"
        value: feedbackMail
        when: mailSheet.item !== null
    }
    // Opened files show on the catalogue's tab.
    Connections {
        target: OpenedFonts
        function onOpenRequested() {
            viewModel.selection = ContentViewModel.CatalogueTab;
        }
    }
    // The catalogue shows again when the settings close.
    Connections {
        target: viewModel
        function onShowSettingsViewChanged() {
            if (!viewModel.showSettingsView)
                feedbackMail.refresh();
        }
    }
    // A mail client set up while the application was in the background counts.
    Connections {
        target: Scenes
        function onForegroundActiveChanged() {
            if (Scenes.foregroundActive)
                feedbackMail.refresh();
        }
    }

    // The store's rating prompt, built the first time the store shows it.
    Loader {
        readonly property bool wanted: StoreReview.promptVisible
        active: false
        source: "../../platform/quick/StoreReviewPrompt.qml"
        onWantedChanged: if (wanted) active = true
    }
}
