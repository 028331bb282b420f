pragma ComponentBehavior: Bound
import QtQuick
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
        flags: UserDefaults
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

        CatalogueView {
            id: catalogue
            objectName: "catalogueTab"
            anchors.fill: parent
            visible: viewModel.selection === ContentViewModel.CatalogueTab
            viewModel: viewModel
            feedbackMail: feedbackMail
            onVisibleChanged: if (visible) feedbackMail.refresh()
        }

        // The composer is built the first time its tab is chosen, and kept with
        // its state from then on. Loaded by file name so that its controls load
        // then, not with the first screen.
        Loader {
            id: composer
            objectName: "composerTab"
            anchors.fill: parent
            visible: viewModel.selection === ContentViewModel.ComposerTab
            active: false
            source: "../composer/EditView.qml"
            onVisibleChanged: if (visible) active = true
        }
    }

    // The tab bar, drawn as the style draws one at the foot of a window: the
    // chosen tab in the accent colour, marked by a line along its top edge. Made
    // of plain items, as it is on the first screen.
    Rectangle {
        id: tabBar
        objectName: "tabBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 63
        color: Appearance.bar

        Rectangle {
            width: parent.width
            height: 1
            color: Appearance.separator
        }

        Row {
            anchors.fill: parent
            Repeater {
                model: [
                    { title: QT_TRID_NOOP("tabbar.item0"), symbol: "textformat" },
                    { title: QT_TRID_NOOP("tabbar.item1"), symbol: "keyboard" },
                ]
                delegate: Item {
                    id: tabButton
                    required property int index
                    required property var modelData
                    readonly property bool checked: viewModel.selection === index
                    readonly property color ink: checked ? Appearance.accent : Appearance.foreground

                    objectName: "tabButton" + index
                    width: tabBar.width / 2
                    height: tabBar.height
                    activeFocusOnTab: true
                    Accessible.role: Accessible.PageTab
                    Accessible.name: label.text
                    Accessible.checkable: true
                    Accessible.checked: checked
                    Accessible.onPressAction: viewModel.selection = index
                    Keys.onSpacePressed: viewModel.selection = index
                    Keys.onReturnPressed: viewModel.selection = index

                    Rectangle {
                        anchors.fill: parent
                        color: Appearance.foreground
                        opacity: area.pressed ? 0.1 : tabButton.activeFocus ? 0.06 : area.containsMouse ? 0.03 : 0
                    }
                    Column {
                        anchors.centerIn: parent
                        spacing: 6
                        SymbolImage {
                            anchors.horizontalCenter: parent.horizontalCenter
                            name: tabButton.modelData.symbol
                            color: tabButton.ink
                        }
                        Text {
                            id: label
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: qsTrId(tabButton.modelData.title)
                            font.pixelSize: 12
                            color: tabButton.ink
                        }
                    }
                    MouseArea {
                        id: area
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: viewModel.selection = tabButton.index
                    }
                }
            }
        }

        // The chosen tab's mark.
        Rectangle {
            x: viewModel.selection * tabBar.width / 2
            width: tabBar.width / 2
            height: 2
            color: Appearance.accent
            Behavior on x {
                NumberAnimation { duration: 150; easing.type: Easing.OutCubic }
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
