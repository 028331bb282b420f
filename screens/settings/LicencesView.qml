pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Scriva

// The licence of every font of the catalogue, one after another, as plain text:
// one block per font, read off the main thread when the screen is made and laid
// out only as it scrolls into view. The keys scroll it: arrows by a line, Page Up
// and Page Down (and Space) by a screen, Home and End to either end.
ListView {
    id: root

    objectName: "licencesView"
    clip: true
    focus: true
    activeFocusOnTab: true
    Accessible.role: Accessible.List
    Accessible.name: qsTrId("licences.label")
    // A plain text item has the window's default font, not the controls' interface
    // font: the texts take the controls' family, at the size a text area has.
    readonly property font textFont: Qt.font({family: scrollBar.font.family, pixelSize: 16})
    ScrollBar.vertical: ListScrollBar {
        id: scrollBar
        objectName: "licencesScrollBar"
        Accessible.name: qsTrId("licences.label")
    }

    model: LicencesViewModel {
        objectName: "licencesModel"
        catalogue: Catalogue
    }

    // The padding of the text as a whole, above the first block and below the last.
    topMargin: 16
    bottomMargin: 16

    // A plain text item, not a text field: a screen reader hears text to read.
    delegate: TextEdit {
        required property string name
        required property string block

        objectName: "licenceText"
        width: root.width
        // Text to read and select, not to edit.
        Accessible.role: Accessible.StaticText
        Accessible.readOnly: true
        Accessible.name: name
        text: block
        textFormat: TextEdit.PlainText
        readOnly: true
        selectByMouse: true
        wrapMode: TextEdit.Wrap
        leftPadding: 16
        rightPadding: 16
        topPadding: 0
        bottomPadding: 0
        color: Appearance.primaryText
        selectionColor: Appearance.accent
        selectedTextColor: Appearance.accentText
        font: root.textFont
        activeFocusOnTab: false
    }

    function scrollBy(delta: real) {
        const top = root.originY - root.topMargin;
        const bottom = Math.max(top, root.originY + root.contentHeight + root.bottomMargin - root.height);
        root.contentY = Math.max(top, Math.min(bottom, root.contentY + delta));
    }

    Keys.onPressed: event => {
        const line = 40;
        switch (event.key) {
        case Qt.Key_Down: root.scrollBy(line); break;
        case Qt.Key_Up: root.scrollBy(-line); break;
        case Qt.Key_PageDown:
        case Qt.Key_Space: root.scrollBy(root.height * 0.9); break;
        case Qt.Key_PageUp: root.scrollBy(-root.height * 0.9); break;
        // The blocks at either end are laid out first, then the margin is shown.
        case Qt.Key_Home:
            root.positionViewAtBeginning();
            root.forceLayout();
            root.scrollBy(-root.contentHeight);
            break;
        case Qt.Key_End:
            root.positionViewAtEnd();
            root.forceLayout();
            root.scrollBy(root.contentHeight);
            break;
        default: return; // Escape and Back go on to the navigation
        }
        event.accepted = true;
    }
}
