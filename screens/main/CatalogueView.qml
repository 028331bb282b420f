// Not bound: on Qt 6.4 a ListView cannot build a bound footer component.
import QtQuick
import Scriva

// The catalogue tab: the pack cards and, where the width allows, the chosen
// pack's screens in a detail column beside them; on a narrow window a card pushes
// its pack over the list. What the first screen shows is made of plain items;
// the controls (the navigation stack, the scroll bar) come when first needed.
Item {
    id: root
    required property Services services
    required property ContentViewModel viewModel

    readonly property bool wide: width >= 720

    Appearance {
        id: appearance
    }
    // The chosen pack's navigation stack, made with the first pack shown.
    property Item detailStack: null
    readonly property int detailDepth: detailStack ? detailStack.depth : 1
    // The card whose pack the detail column shows, -1 for none.
    property int chosenIndex: -1

    function showPack(pack, index: int) {
        if (!root.detailStack)
            root.detailStack = Qt.createComponent("qrc:/Scriva/screens/main/DetailStack.qml")
                                 .createObject(detailColumn, { catalogue: root });
        root.chosenIndex = index;
        root.detailStack.showPack(pack);
    }

    Item {
        id: listPage
        objectName: "catalogueList"
        readonly property alias header: header
        width: root.wide ? Math.min(420, Math.round(root.width * 0.4)) : root.width
        height: root.height

        HoverHandler {
            onHoveredChanged: cardList.needScrollBar()
        }

        NavigationBar {
            id: header
            width: parent.width
            title: qsTrId("tab0.title")
            largeTitle: true

            BarButton {
                objectName: "settingsButton"
                anchors.verticalCenter: parent.verticalCenter
                ink: appearance.ink
                Accessible.name: qsTrId("settings.title")
                onClicked: root.viewModel.toggleSettingsView()
                SymbolImage {
                    anchors.centerIn: parent
                    name: "gear"
                    size: 26
                    color: appearance.accent
                }
            }
        }

        // Cards are made as they scroll into view, so that a long catalogue costs
        // nothing at start beyond the cards on screen.
        ListView {
            id: cardList
            objectName: "cardList"
            anchors.fill: parent
            anchors.topMargin: header.height
            clip: true
            topMargin: 4
            bottomMargin: 12
            model: root.viewModel.packs
            cacheBuffer: 0

            // The scroll bar shows only while the list moves or the pointer is
            // over it: it is made the first time either happens.
            property Item scrollBar: null
            function needScrollBar() {
                if (!scrollBar)
                    scrollBar = Qt.createComponent("qrc:/Scriva/screens/main/ListScrollBar.qml")
                                  .createObject(cardList, { view: cardList });
            }
            onMovingChanged: needScrollBar()

            delegate: PackCard {
                objectName: "packCard"
                width: ListView.view.width
                chosen: root.wide && root.chosenIndex === index && root.detailDepth > 1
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
    // pack is pushed; wide, it shows a placeholder until a pack is chosen.
    Item {
        id: detailColumn
        x: root.wide ? listPage.width + 1 : 0
        width: root.width - x
        height: root.height
        visible: root.wide || root.detailDepth > 1 || (root.detailStack !== null && root.detailStack.busy)

        Text {
            objectName: "noPackSelectedLabel"
            visible: root.wide && root.detailDepth <= 1
            anchors.centerIn: parent
            text: root.wide ? qsTrId("No pack selected") : ""
            font.pixelSize: 17
            color: appearance.secondaryText
        }
    }
}
