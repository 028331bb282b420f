// Not bound: on Qt 6.4 a ListView cannot build a bound footer component.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Scriva

// The catalogue tab: the pack cards and, where the width allows, the chosen
// pack's screens in a detail column beside them; on a narrow window a card pushes
// its pack over the list.
Item {
    id: root
    required property Services services
    required property ContentViewModel viewModel

    readonly property bool wide: width >= 720

    Appearance {
        id: appearance
        dark: root.Material.theme === Material.Dark
    }
    readonly property alias detailStack: detailStack
    // The card whose pack the detail column shows, -1 for none.
    property int chosenIndex: -1

    function showPack(pack, index: int) {
        root.chosenIndex = index;
        detailStack.pop(null, StackView.Immediate);
        detailStack.push("qrc:/Scriva/screens/pack/DetailView.qml", { services: root.services, pack: pack },
                         root.wide ? StackView.Immediate : StackView.PushTransition);
    }

    Page {
        id: listPage
        objectName: "catalogueList"
        width: root.wide ? Math.min(420, Math.round(root.width * 0.4)) : root.width
        height: root.height

        header: NavigationBar {
            title: qsTrId("tab0.title")
            largeTitle: true

            ToolButton {
                objectName: "settingsButton"
                icon.source: Symbol.url("gear")
                icon.width: 26
                icon.height: 26
                icon.color: Material.accentColor
                onClicked: root.viewModel.toggleSettingsView()
            }
        }

        // Cards are made as they scroll into view, so that a long catalogue costs
        // nothing at start beyond the cards on screen.
        ListView {
            id: cardList
            objectName: "cardList"
            anchors.fill: parent
            topMargin: 4
            bottomMargin: 12
            model: root.viewModel.packs
            cacheBuffer: 0
            ScrollBar.vertical: ScrollBar {}

            delegate: PackCard {
                objectName: "packCard"
                width: ListView.view.width
                chosen: root.wide && root.chosenIndex === index && detailStack.depth > 1
                onClicked: root.showPack(pack, index)
            }

            footer: Item {
                id: footer
                width: ListView.view.width
                height: mailLoader.item ? mailLoader.item.height : 80

                // Built once it scrolls into view: its emoji needs a fallback font.
                // Until the cards are laid out the footer sits at the top, where
                // it does not stay.
                Loader {
                    id: mailLoader
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: cardList.width - 32
                    active: (cardList.count === 0 || footer.y > 0) && footer.y < cardList.contentY + cardList.height
                            || item !== null
                    source: "qrc:/Scriva/screens/main/MailButton.qml"
                    onLoaded: item.viewModel = root.viewModel
                }
            }
        }
    }

    Rectangle {
        visible: root.wide
        x: listPage.width
        width: 1
        height: root.height
        color: appearance.separator
    }

    // The detail column. Narrow, it lies over the list and shows only while a
    // pack is pushed; its bottom page is then never seen.
    Item {
        id: detailColumn
        x: root.wide ? listPage.width + 1 : 0
        width: root.width - x
        height: root.height
        visible: root.wide || detailStack.depth > 1 || detailStack.busy

        NavigationStack {
            id: detailStack
            objectName: "detailStack"
            anchors.fill: parent
            rootDepth: root.wide ? 2 : 1
            initialItem: Page {
                objectName: "noPackSelected"
                background: null
                Label {
                    objectName: "noPackSelectedLabel"
                    visible: root.wide
                    anchors.centerIn: parent
                    text: root.wide ? qsTrId("No pack selected") : ""
                    font.pixelSize: 17
                    color: appearance.secondaryText
                }
            }
        }
    }
}
