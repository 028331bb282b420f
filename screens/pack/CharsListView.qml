pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Scriva

// Every character of one font, each large in that font above the same character
// in the default font. Empty when the font cannot be found.
Page {
    id: root
    objectName: "charsListView"
    required property string fontName
    property real minimumColumnWidth: 100
    property real maximumColumnWidth: 150
    readonly property alias characters: characters
    readonly property alias columns: columns

    readonly property real cellPadding: 12


    header: NavigationBar {
        backVisible: root.StackView.index >= ((root.StackView.view as NavigationStack)?.rootDepth ?? 1)
        onBackClicked: (root.StackView.view as NavigationStack)?.goBack()
    }

    CharacterGridModel {
        id: characters
        fontResolver: FontResolver
        fontName: root.fontName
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

    GridView {
        id: grid
        objectName: "characterGrid"
        visible: characters.fontFound
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: columns.count * cellWidth
        clip: true
        topMargin: 8
        bottomMargin: 8
        cellWidth: columns.columnWidth + columns.spacing
        cellHeight: Math.ceil(2 * root.cellPadding + largeMetrics.height + 8 + smallMetrics.height) + columns.spacing
        model: characters
        ScrollBar.vertical: scrollBar

        // Has the keyboard when the screen opens: the arrows, Page Up and Down,
        // Home and End move through the characters and scroll to them.
        focus: true
        activeFocusOnTab: true
        keyNavigationEnabled: true
        highlightMoveDuration: 0
        Accessible.role: Accessible.Table
        // Rows that come after the list was made start on the first.
        onCountChanged: if (currentIndex < 0 && count > 0) currentIndex = 0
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
            else
                return;
            event.accepted = true;
        }

        delegate: Item {
            id: cell
            required property int index
            required property string character
            required property string codePoint
            width: grid.cellWidth
            height: grid.cellHeight
            focus: GridView.isCurrentItem
            Accessible.role: Accessible.Cell
            Accessible.name: qsTrId("a11y.character").arg(cell.character).arg(cell.codePoint)
            Accessible.focusable: true
            Accessible.focused: cell.activeFocus

            // A soft tile, so that blank characters (spaces, joiners) still show
            // their place in the grid.
            Rectangle {
                anchors.fill: parent
                anchors.margins: columns.spacing / 2
                radius: 10
                color: Appearance.tile
                border.width: cell.activeFocus ? 2 : 0
                border.color: Appearance.focusRing
            }

            Column {
                anchors.centerIn: parent
                spacing: 8
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: cell.character
                    font: characters.font
                    color: Appearance.foreground
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: cell.character
                    color: Appearance.foreground
                }
            }
        }
    }

    ScrollBar {
        id: scrollBar
        visible: characters.fontFound
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: parent.right
    }
}
