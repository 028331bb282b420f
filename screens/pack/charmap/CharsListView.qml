pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Scriva

// Every character of one font, each large in that font above the same character
// in the default font and its code point, under the font's name and a search field
// that narrows the grid. Choosing a character opens its detail. Empty when the font
// cannot be found.
Page {
    id: root
    objectName: "charsListView"
    // Named for a screen reader by the font it shows.
    Accessible.name: characters.title
    required property string fontName
    property real minimumColumnWidth: 100
    property real maximumColumnWidth: 150
    readonly property alias characters: characters
    readonly property alias columns: columns
    // The character whose detail is open; empty while none is.
    property string detailCharacter

    readonly property real cellPadding: 12

    function showDetail(row: int) {
        grid.currentIndex = row;
        sheet.active = true;
        root.detailCharacter = characters.character(row);
    }

    header: NavigationBar {
        title: characters.title
        backVisible: root.StackView.index >= ((root.StackView.view as NavigationStack)?.rootDepth ?? 1)
        onBackClicked: (root.StackView.view as NavigationStack)?.goBack()
    }

    CharacterGridModel {
        id: characters
        fontResolver: FontResolver
        fontName: root.fontName
        searchText: search.text
    }

    AdaptiveGridColumns {
        id: columns
        minimum: root.minimumColumnWidth
        maximum: root.maximumColumnWidth
        spacing: 8
        availableWidth: root.width - 2 * 16
    }

    FontMetrics {
        id: largeMetrics
        font: characters.font
    }
    FontMetrics {
        id: smallMetrics
    }
    FontMetrics {
        id: codeMetrics
        font.pixelSize: 11
    }

    TextField {
        id: search
        objectName: "characterSearch"
        visible: characters.fontFound
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 12
        placeholderText: qsTrId("grid.search.placeholder")
        placeholderTextColor: Appearance.placeholderText
        inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
        selectByMouse: true
        activeFocusOnTab: true
        Accessible.name: qsTrId("grid.search")
        // The name index is built while the user starts typing, not when the grid opens.
        onActiveFocusChanged: if (activeFocus) characters.prepareSearch()
        Keys.onDownPressed: grid.forceActiveFocus()
        Keys.onReturnPressed: grid.forceActiveFocus()
        Keys.onEscapePressed: event => {
            if (text.length > 0) {
                clear();
                event.accepted = true;
            } else {
                event.accepted = false;
            }
        }
    }

    Label {
        objectName: "noMatch"
        visible: characters.fontFound && characters.count === 0 && search.text.length > 0 && !characters.searching
        anchors.top: search.bottom
        anchors.topMargin: 24
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 32
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: qsTrId("grid.search.noMatch").arg(search.text)
        color: Appearance.secondaryText
    }

    GridView {
        id: grid
        objectName: "characterGrid"
        visible: characters.fontFound
        anchors.top: search.bottom
        anchors.topMargin: 4
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: columns.count * cellWidth
        clip: true
        topMargin: 4
        bottomMargin: 8
        cellWidth: columns.columnWidth + columns.spacing
        cellHeight: Math.ceil(2 * root.cellPadding + largeMetrics.height + 8 + smallMetrics.height + 4
                              + codeMetrics.height) + columns.spacing
        model: characters
        // Cells that scroll out are filled with the next characters instead of
        // being made anew.
        reuseItems: true
        ScrollBar.vertical: scrollBar

        // Has the keyboard when the screen opens: the arrows, Page Up and Down,
        // Home and End move through the characters and scroll to them; Enter or
        // Space opens the current one; typing goes to the search field.
        focus: true
        activeFocusOnTab: true
        keyNavigationEnabled: true
        highlightMoveDuration: 0
        Accessible.role: Accessible.Table
        // Rows that come after the list was made start on the first.
        onCountChanged: if ((currentIndex < 0 || currentIndex >= count) && count > 0) currentIndex = 0
        Accessible.name: qsTrId("a11y.characters")
        Keys.onPressed: event => {
            const page = columns.count * Math.max(1, Math.floor(height / cellHeight));
            if (event.key === Qt.Key_PageDown)
                currentIndex = Math.min(count - 1, currentIndex + page);
            else if (event.key === Qt.Key_PageUp)
                currentIndex = Math.max(0, currentIndex - page);
            else if (event.key === Qt.Key_Home)
                currentIndex = 0;
            else if (event.key === Qt.Key_End)
                currentIndex = count - 1;
            else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space)
                root.showDetail(currentIndex);
            else if (event.text.length > 0 && event.text.codePointAt(0) > 0x20 && event.text !== "\u007f"
                     && !(event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier))) {
                search.forceActiveFocus();
                search.insert(search.cursorPosition, event.text);
            } else
                return;
            event.accepted = true;
        }

        delegate: Cell {}

        // One handler for every cell: the cell under the tap opens.
        TapHandler {
            onTapped: eventPoint => {
                const point = grid.contentItem.mapFromItem(null, eventPoint.scenePosition);
                const row = grid.indexAt(point.x, point.y);
                if (row >= 0)
                    root.showDetail(row);
            }
        }
    }

    component Cell: CharacterCell {
        id: cell
        required property int index
        // The character's Unicode name: a screen reader says it, where a combining
        // mark or a space read as themselves are heard as nothing.
        required property string name
        width: grid.cellWidth
        height: grid.cellHeight
        focus: GridView.isCurrentItem
        Accessible.role: Accessible.Cell
        Accessible.name: qsTrId("a11y.character").arg(cell.name).arg(cell.codePoint)
        Accessible.focusable: true
        Accessible.focused: cell.activeFocus

        // The tile, the character large in the font over the same character in the
        // default font, and the code point, drawn into the cell's one image: the
        // glyph caches of text would keep a glyph of every character scrolled
        // past, tens of thousands in a large font. Opaque ink: a translucent
        // colour makes every large glyph a blended fill.
        inset: columns.spacing / 2
        padding: root.cellPadding
        font: characters.font
        smallFont: smallMetrics.font
        codeFont: codeMetrics.font
        color: Appearance.ink
        secondaryColor: Appearance.secondaryText
        tileColor: Appearance.tile
        focusRingColor: Appearance.focusRing
        focusRingShown: cell.activeFocus
    }

    // Opens ahead the fonts that draw the characters the grid's fonts lack.
    StandInFonts {
        characters: characters
        font: characters.font
        smallFont: smallMetrics.font
    }

    ListScrollBar {
        id: scrollBar
        Accessible.name: qsTrId("a11y.characters")
        visible: characters.fontFound
        anchors.top: grid.top
        anchors.bottom: parent.bottom
        anchors.right: parent.right
    }

    // Made when a character is first chosen, not with the grid; by its file, as a
    // Loader of Qt 6.4 cannot build an inline component of a bound file. Nothing
    // here names the sheet's type: that would load its file, and the modules it
    // imports, with the grid.
    Loader {
        id: sheet
        active: false
        source: "CharacterSheet.qml"
    }
    Binding {
        target: sheet.item
        property: "character"
        value: root.detailCharacter
    }
    Binding {
        target: sheet.item
        property: "characterFont"
        value: characters.font
    }
    Connections {
        target: sheet.item
        ignoreUnknownSignals: true
        function onCloseRequested() {
            root.detailCharacter = "";
            grid.forceActiveFocus();
        }
    }
}
