pragma ComponentBehavior: Bound
import QtQuick
import Scriva

// The window's root view: the catalogue and the composer as two tabs, and the
// sheets that the catalogue opens.
Item {
    id: root
    objectName: "contentView"
    required property Services services
    readonly property alias viewModel: viewModel
    readonly property alias catalogue: catalogue

    Appearance {
        id: appearance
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
        color: appearance.bar

        Rectangle {
            width: parent.width
            height: 1
            color: appearance.separator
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
                    readonly property color ink: checked ? appearance.accent : appearance.foreground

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
                        color: appearance.foreground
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
            color: appearance.accent
            Behavior on x {
                NumberAnimation { duration: 150; easing.type: Easing.OutCubic }
            }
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
