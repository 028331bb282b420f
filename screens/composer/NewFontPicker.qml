pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Scriva

// The content of the sheet in which the composer's font is chosen among the fonts
// of the installed packs, each name drawn in its own font. A row hands its name
// back and closes the sheet; the close button closes it without a choice. The bar
// shows no title; a screen reader hears the sheet's name.
Page {
    id: root
    // The composer: a row's chooseFont() sets its font and closes the picker.
    required property EditViewModel composer
    signal closeRequested()

    Accessible.name: qsTrId("a11y.fontPicker")
    // The keyboard goes into the picker, where the list takes it.
    focus: true

    header: NavigationBar {
        CloseButton {
            objectName: "fontPickerCloseButton"
            onClicked: root.closeRequested()
        }
    }

    // Read when the sheet's content is built, that is each time it is shown.
    InstalledFontListModel {
        id: fonts
        installer: FontInstaller
        fontResolver: FontResolver
    }

    Label {
        objectName: "noFontsLabel"
        visible: fonts.count === 0
        anchors.fill: parent
        anchors.margins: 24
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        font.pixelSize: 17
        text: qsTrId("fontpicker.noFontsInstalled")
    }

    ListView {
        objectName: "fontList"
        visible: fonts.count > 0
        anchors.fill: parent
        clip: true
        model: fonts
        ScrollBar.vertical: ListScrollBar {}
        // One stop in the Tab order, taken when the sheet opens: the arrows move
        // between the fonts, Enter or Space picks one.
        focus: true
        activeFocusOnTab: true
        keyNavigationEnabled: true
        highlightMoveDuration: 0
        Accessible.role: Accessible.List
        // The list starts on the composer's font, else on the first row; rows
        // that come after the list was made start there too.
        currentIndex: Math.max(0, fonts.indexOf(root.composer.font))
        onCountChanged: if (currentIndex < 0 && count > 0) currentIndex = Math.max(0, fonts.indexOf(root.composer.font))
        Accessible.name: qsTrId("a11y.fontPicker")
        Accessible.description: root.composer.hasFont ? root.composer.font : qsTrId("a11y.defaultFont")

        delegate: ItemDelegate {
            id: row
            required property string name
            required property font previewFont

            width: ListView.view.width
            focus: ListView.isCurrentItem
            focusPolicy: Qt.NoFocus
            Accessible.name: name
            // The composer's font is the checked row.
            checkable: true
            checked: root.composer.hasFont && root.composer.font === name
            // Padding 10 inside the list's own inset of 10.
            leftPadding: 20
            rightPadding: 20
            topPadding: 0
            bottomPadding: 0
            implicitHeight: Math.max(52, implicitContentHeight + 16)
            text: name
            font: previewFont
            contentItem: Label {
                text: row.text
                font: row.font
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
            }
            onClicked: root.composer.chooseFont(name)

            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: 20
                anchors.bottom: parent.bottom
                height: 1
                color: Appearance.separator
            }
            Rectangle {
                anchors.fill: parent
                anchors.margins: 2
                visible: row.activeFocus
                radius: 4
                color: "transparent"
                border.width: 2
                border.color: Appearance.focusRing
            }
        }
    }
}
