// Qt 6.4's Loader (and a list's footer) cannot build components of a bound file,
// so this file is not bound and its inline components reach the file's ids unqualified
import QtQuick
import Scriva

// The catalogue tab: the pack cards and, where the width allows, the chosen
// pack's screens in a detail column beside them; on a narrow window a card pushes
// its pack over the list. What the first screen shows is made of plain items;
// the controls (the navigation stack, the scroll bar) come when first needed.
Item {
    id: root
    required property ContentViewModel viewModel
    required property FeedbackMail feedbackMail

    readonly property bool wide: width >= 720

    // The chosen pack's navigation stack, made with the first pack shown; it
    // keeps the two properties below up to date.
    readonly property alias detailStack: detailStackLoader.item
    property int detailDepth: 1
    property bool detailBusy: false
    // The card whose pack the detail column shows, -1 for none.
    property int chosenIndex: -1
    // Asks the detail stack to show a pack in place of what it shows.
    signal packRequested(var pack)

    // Gives the keyboard back to the list of cards, on the chosen card.
    function focusList() {
        cardList.forceActiveFocus(Qt.OtherFocusReason);
    }

    function showPack(pack, index: int) {
        detailStackLoader.active = true;
        root.chosenIndex = index;
        root.packRequested(pack);
    }

    Item {
        id: listPage
        objectName: "catalogueList"
        readonly property alias header: header
        width: root.wide ? Math.min(420, Math.round(root.width * 0.4)) : root.width
        height: root.height
        // Narrow, hidden while a pack covers it: the keyboard and a screen reader
        // never reach the cards behind the pack.
        visible: root.wide || root.detailDepth <= 1 || root.detailBusy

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
                ink: Appearance.ink
                Accessible.name: qsTrId("settings.title")
                onClicked: root.viewModel.toggleSettingsView()
                SymbolImage {
                    anchors.centerIn: parent
                    name: "gear"
                    size: 26
                    color: Appearance.accent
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

            // One stop in the Tab order: the arrows, Page Up and Down, Home and End
            // move between the cards, and the list scrolls to the card they reach.
            activeFocusOnTab: true
            keyNavigationEnabled: true
            highlightMoveDuration: 0
            Accessible.role: Accessible.List
            Accessible.name: root.viewModel.packs ? header.title : ""
            Keys.onPressed: event => {
                const page = Math.max(1, Math.floor(height / Math.max(1, currentItem ? currentItem.height : height)));
                if (event.key === Qt.Key_PageDown)
                    currentIndex = Math.min(count - 1, currentIndex + page);
                else if (event.key === Qt.Key_PageUp)
                    currentIndex = Math.max(0, currentIndex - page);
                else if (event.key === Qt.Key_Home)
                    currentIndex = 0;
                else if (event.key === Qt.Key_End)
                    currentIndex = count - 1;
                else
                    return;
                event.accepted = true;
            }

            // The scroll bar shows only while the list moves or the pointer is
            // over it: it is made the first time either happens, by file name
            // so that the first screen does without the controls.
            function needScrollBar() {
                scrollBar.active = true;
            }
            onMovingChanged: needScrollBar()
            Loader {
                id: scrollBar
                active: false
                source: "../../components/ListScrollBar.qml"
            }
            Binding {
                target: scrollBar.item
                property: "view"
                value: cardList
                when: scrollBar.item !== null
            }

            // qmllint disable unqualified
            delegate: PackCard {
                objectName: "packCard"
                focus: ListView.isCurrentItem
                width: ListView.view.width
                chosen: root.wide && root.chosenIndex === index && root.detailDepth > 1
                onClicked: {
                    ListView.view.currentIndex = index;
                    root.showPack(pack, index);
                }
            }
            // qmllint enable unqualified

            // qmllint disable unqualified
            footer: Item {
                id: footer
                width: ListView.view.width
                height: mailLoader.item ? mailLoader.height : 80

                // Built once it scrolls into view: its emoji needs a fallback font.
                // Until the cards are laid out the footer sits at the top, where
                // it does not stay.
                Loader {
                    id: mailLoader
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: cardList.width - 32
                    readonly property bool inView: (cardList.count === 0 || footer.y > 0)
                                                   && footer.y < cardList.contentY + cardList.height
                    active: false
                    onInViewChanged: if (inView) active = true
                    Component.onCompleted: if (inView) active = true
                    source: "MailButton.qml"
                    // The button's state is asked anew each time the list builds it.
                    onLoaded: root.feedbackMail.refresh()
                }
                Binding {
                    target: mailLoader.item
                    property: "feedbackMail"
                    value: root.feedbackMail
                    when: mailLoader.item !== null
                }
            }
            // qmllint enable unqualified
        }
    }

    Rectangle {
        visible: root.wide
        x: listPage.width
        width: 1
        height: root.height
        color: Appearance.separator
    }

    // The detail column. Narrow, it lies over the list and shows only while a
    // pack is pushed; wide, it shows a placeholder until a pack is chosen.
    Item {
        id: detailColumn
        x: root.wide ? listPage.width + 1 : 0
        width: root.width - x
        height: root.height
        visible: root.wide || root.detailDepth > 1 || root.detailBusy

        // Made with the first pack shown, by file name: it is a stack of the
        // controls, which the first screen does without.
        Loader {
            id: detailStackLoader
            anchors.fill: parent
            active: false
            source: "DetailStack.qml"
        }
        Binding {
            target: detailStackLoader.item
            property: "catalogue"
            value: root
            when: detailStackLoader.item !== null
        }

        Text {
            objectName: "noPackSelectedLabel"
            visible: root.wide && root.detailDepth <= 1
            anchors.centerIn: parent
            text: root.wide ? qsTrId("No pack selected") : ""
            font.pixelSize: 17
            color: Appearance.secondaryText
        }
    }
}
