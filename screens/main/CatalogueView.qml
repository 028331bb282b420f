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
    // Columns of cards: one beside the detail column, more where the window is
    // wide enough for the cards and a pack's preview rows at reading width.
    readonly property int cardColumns: wide ? Math.max(1, Math.min(3, Math.floor(width / 1000))) : 1

    // The chosen pack's navigation stack, made with the first pack shown; it
    // keeps the two properties below up to date.
    readonly property alias detailStack: detailStackLoader.item
    property int detailDepth: 1
    property bool detailBusy: false
    // The product id of the pack the detail column shows, empty for none (a
    // search moves the cards, so not their position).
    property string chosenProductId: ""
    // Asks the detail stack to show a pack in place of what it shows.
    signal packRequested(var pack)
    // Asks it to show a family the user added.
    signal addedFamilyRequested(string name, string folder, var files, var fileStyles)
    // Asks it to show the opened files.
    signal openedRequested()

    // Gives the keyboard back to the list of cards, on the chosen card.
    function focusList() {
        cardList.forceActiveFocus(Qt.OtherFocusReason);
    }

    function showOpened() {
        detailStackLoader.active = true;
        root.chosenProductId = "";
        root.openedRequested();
    }
    // Files opened (command line, File > Open, a drop) show at once, those opened
    // before the window too.
    Connections {
        target: OpenedFonts
        function onOpenRequested() {
            root.showOpened();
        }
    }
    Component.onCompleted: if (OpenedFonts.count > 0 || OpenedFonts.reading) root.showOpened()

    // An added family is chosen by its folder, an absolute path that no product id is.
    function showAddedFamily(name: string, folder: string, files: var, fileStyles: var) {
        detailStackLoader.active = true;
        root.chosenProductId = folder;
        root.addedFamilyRequested(name, folder, files, fileStyles);
    }

    readonly property alias addedFamilies: addedFamilies
    function askRemoveAdded(folder: string) {
        addedRemoveDialog.ask(folder);
    }
    AddedFamilyListModel {
        id: addedFamilies
        addedFonts: AddedFonts
    }
    // Made on the first removal asked: the first screen does without the controls.
    Loader {
        id: addedRemoveDialog
        active: false
        source: "AddedFamilyRemoveDialog.qml"
        property string folder
        function ask(folder: string) {
            addedRemoveDialog.folder = folder;
            addedRemoveDialog.active = true;
            (addedRemoveDialog.item as AddedFamilyRemoveDialog).ask(folder);
        }
        onLoaded: (addedRemoveDialog.item as AddedFamilyRemoveDialog).families = addedFamilies
    }

    function showPack(pack, productId: string) {
        detailStackLoader.active = true;
        root.chosenProductId = productId;
        root.packRequested(pack);
    }

    // Ctrl+F: to the search field, while the cards show.
    Shortcut {
        sequence: "Ctrl+F"
        enabled: listPage.visible && root.visible
        onActivated: searchInput.forceActiveFocus(Qt.ShortcutFocusReason)
    }

    Item {
        id: listPage
        objectName: "catalogueList"
        readonly property alias header: header
        width: !root.wide ? root.width : root.cardColumns > 1 ? 400 * root.cardColumns
                                                              : Math.min(420, Math.round(root.width * 0.4))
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

        // The search over the cards, under the title: narrows them by the pack's
        // name and its fonts' names as the user types. Plain items, as the rest
        // of the first screen.
        Rectangle {
            id: searchBar
            anchors.top: header.bottom
            width: parent.width
            height: 52
            color: Appearance.bar

            Rectangle {
                id: searchBox
                objectName: "searchBox"
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                anchors.topMargin: 8
                anchors.bottomMargin: 8
                radius: 10
                color: Appearance.fill
                border.width: searchInput.activeFocus ? 2 : 0
                border.color: Appearance.focusRing

                SymbolImage {
                    id: magnifier
                    anchors.left: parent.left
                    anchors.leftMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    name: "text.magnifyingglass"
                    size: 18
                    color: Appearance.secondaryText
                }

                TextInput {
                    id: searchInput
                    objectName: "searchField"
                    anchors.left: magnifier.right
                    anchors.leftMargin: 4
                    anchors.right: clearButton.visible ? clearButton.left : parent.right
                    anchors.rightMargin: 4
                    anchors.verticalCenter: parent.verticalCenter
                    // Inside the clip, so that a letter reaching left of its
                    // origin (an italic, a j) is drawn whole.
                    leftPadding: 2
                    rightPadding: 2
                    font.pixelSize: 16
                    color: Appearance.ink
                    selectionColor: Appearance.accent
                    selectedTextColor: Appearance.accentText
                    clip: true
                    activeFocusOnTab: true
                    selectByMouse: true
                    Accessible.role: Accessible.EditableText
                    Accessible.name: qsTrId("a11y.searchPacks")
                    Accessible.editable: true
                    Accessible.focusable: true
                    onTextChanged: if (root.viewModel.packs) root.viewModel.packs.filterText = text
                    // Escape clears the search; with nothing to clear it goes on to
                    // whatever handles it further up.
                    Keys.onEscapePressed: event => {
                        event.accepted = text.length > 0;
                        if (event.accepted)
                            clear();
                    }
                    // Down and Enter go on to the cards found.
                    Keys.onDownPressed: event => { event.accepted = cardList.count > 0; if (event.accepted) root.focusList(); }
                    Keys.onReturnPressed: event => { event.accepted = cardList.count > 0; if (event.accepted) root.focusList(); }
                    Keys.onEnterPressed: event => { event.accepted = cardList.count > 0; if (event.accepted) root.focusList(); }

                    Text {
                        objectName: "searchPlaceholder"
                        anchors.fill: parent
                        leftPadding: searchInput.leftPadding
                        rightPadding: searchInput.rightPadding
                        verticalAlignment: Text.AlignVCenter
                        visible: searchInput.text.length === 0
                        text: qsTrId("search.placeholder")
                        font.pixelSize: 16
                        color: Appearance.placeholderText
                        elide: Text.ElideRight
                        Accessible.ignored: true
                    }
                }

                BarButton {
                    id: clearButton
                    objectName: "clearSearchButton"
                    visible: searchInput.text.length > 0
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: 36
                    height: 36
                    activeFocusOnTab: false
                    ink: Appearance.ink
                    Accessible.name: qsTrId("a11y.clearSearch")
                    onClicked: {
                        searchInput.clear();
                        searchInput.forceActiveFocus(Qt.MouseFocusReason);
                    }
                    SymbolImage {
                        anchors.centerIn: parent
                        name: "xmark"
                        size: 14
                        color: Appearance.secondaryText
                    }
                }
            }
        }

        // Cards are made as they scroll into view, so that a long catalogue costs
        // nothing at start beyond the cards on screen. All cards are as tall, so
        // that they line up in rows where there is more than one column.
        GridView {
            id: cardList
            objectName: "cardList"
            anchors.fill: parent
            anchors.topMargin: header.height + searchBar.height
            clip: true
            topMargin: 4
            bottomMargin: 12
            model: root.viewModel.packs
            cacheBuffer: 0
            cellWidth: Math.floor(width / root.cardColumns)
            // Room for the count, two lines of the largest sample, and the name.
            cellHeight: 200

            // One stop in the Tab order: the arrows, Page Up and Down, Home and End
            // move between the cards, and the list scrolls to the card they reach.
            activeFocusOnTab: true
            keyNavigationEnabled: true
            highlightMoveDuration: 0
            Accessible.role: Accessible.List
            Accessible.name: root.viewModel.packs ? header.title : ""
            Keys.onPressed: event => {
                const page = root.cardColumns * Math.max(1, Math.floor(height / cellHeight));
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
                focus: GridView.isCurrentItem
                width: cardList.cellWidth
                height: cardList.cellHeight
                chosen: root.wide && root.chosenProductId === productId && root.detailDepth > 1
                onClicked: {
                    GridView.view.currentIndex = index;
                    root.showPack(pack, productId);
                }
            }
            // qmllint enable unqualified

            // A search that finds nothing says so, above the mail button.
            // qmllint disable unqualified
            header: Item {
                readonly property bool noMatch: root.viewModel.packs !== null && root.viewModel.packs.count === 0
                                                && root.viewModel.packs.filterText.trim().length > 0
                readonly property bool hasOpened: OpenedFonts.count > 0 || OpenedFonts.reading
                width: GridView.view.width
                height: (addedSection.visible ? addedSection.height + 8 : 0) + (hasOpened ? openedEntry.height + 8 : 0) + (noMatch ? noMatchLabel.implicitHeight + 48 : 0)

                // The families the user added, above the packs while there are any.
                AddedFontsSection {
                    id: addedSection
                    y: parent.hasOpened ? openedEntry.height + 8 : 0
                    width: parent.width
                    families: addedFamilies
                    chosenFolder: root.wide && root.detailDepth > 1 ? root.chosenProductId : ""
                    onFamilyRequested: (name, folder, files, fileStyles) => root.showAddedFamily(name, folder, files, fileStyles)
                    onRemoveRequested: folder => addedRemoveDialog.ask(folder)
                }
                // Grown while the list shows its top (as the families read at start
                // come in), the header stays in view: the list keeps its offset otherwise.
                property real shownHeight: 0
                onHeightChanged: {
                    const view = GridView.view;
                    if (view && view.contentY <= -shownHeight - view.topMargin + 1)
                        Qt.callLater(view.positionViewAtBeginning);
                    shownHeight = height;
                }

                // The opened files, first while there are any: opens them as a pack,
                // and a button closes them (forgets them).
                Rectangle {
                    id: openedEntry
                    objectName: "openedEntry"
                    visible: parent.hasOpened
                    x: 16
                    y: 4
                    width: parent.width - 32
                    height: 56
                    radius: 12
                    color: Appearance.fill
                    border.width: activeFocus ? 2 : (root.wide && root.chosenProductId === "" && root.detailDepth > 1 ? 1 : 0)
                    border.color: Appearance.focusRing
                    activeFocusOnTab: visible
                    Accessible.role: Accessible.Button
                    Accessible.name: qsTrId("opened.title")
                    Accessible.description: openedCount.text
                    Accessible.onPressAction: root.showOpened()
                    Keys.onReturnPressed: root.showOpened()
                    Keys.onEnterPressed: root.showOpened()
                    Keys.onSpacePressed: root.showOpened()
                    TapHandler {
                        onTapped: root.showOpened()
                    }
                    Column {
                        anchors.left: parent.left
                        anchors.leftMargin: 14
                        anchors.right: forgetButton.left
                        anchors.verticalCenter: parent.verticalCenter
                        Text {
                            width: parent.width
                            text: qsTrId("opened.title")
                            elide: Text.ElideRight
                            font.pixelSize: 17
                            font.weight: Font.DemiBold
                            color: Appearance.ink
                            Accessible.ignored: true
                        }
                        Text {
                            id: openedCount
                            objectName: "openedEntryCount"
                            width: parent.width
                            text: OpenedFonts.reading ? qsTrId("opened.reading", OpenedFonts.filesFound).arg(OpenedFonts.filesRead)
                                                      : qsTrId("opened.count", OpenedFonts.count)
                            elide: Text.ElideRight
                            font.pixelSize: 13
                            color: Appearance.secondaryText
                            Accessible.ignored: true
                        }
                    }
                    BarButton {
                        id: forgetButton
                        objectName: "forgetOpenedButton"
                        anchors.right: parent.right
                        anchors.rightMargin: 4
                        anchors.verticalCenter: parent.verticalCenter
                        ink: Appearance.ink
                        Accessible.name: qsTrId("a11y.opened.forget")
                        onClicked: OpenedFonts.clear()
                        SymbolImage {
                            anchors.centerIn: parent
                            name: "xmark"
                            size: 14
                            color: Appearance.secondaryText
                        }
                    }
                }
                Text {
                    id: noMatchLabel
                    objectName: "noMatchLabel"
                    visible: parent.noMatch
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 24
                    width: parent.width - 32
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: qsTrId("search.noMatch")
                    font.pixelSize: 17
                    color: Appearance.secondaryText
                }
            }
            // qmllint enable unqualified

            // qmllint disable unqualified
            footer: Item {
                id: footer
                width: GridView.view.width
                height: mailLoader.item ? mailLoader.height : 80

                // Built once it scrolls into view: its emoji needs a fallback font.
                // Until the cards are laid out the footer sits at the top, where
                // it does not stay; while a large catalogue is still being read
                // there are no cards yet, and the footer will move down too.
                Loader {
                    id: mailLoader
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: cardList.width - 32
                    readonly property bool inView: !root.viewModel.loading && (cardList.count === 0 || footer.y > 0)
                                                   && footer.y < cardList.contentY + cardList.height
                    // Made too once the keyboard is on the cards, so that Tab goes on to it.
                    readonly property bool needed: inView || (cardList.activeFocus && !root.viewModel.loading)
                    active: false
                    onNeededChanged: if (needed) active = true
                    Component.onCompleted: if (needed) active = true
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
