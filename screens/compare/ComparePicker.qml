pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Scriva

// The content of the sheet from which fonts are added to the comparison: the
// opened files, the installed fonts, then each pack's fonts under its name, narrowed by a search
// field. A row adds its font and closes the sheet; a font already compared shows
// checked and is not added twice.
Page {
    id: root
    signal closeRequested()

    Accessible.name: qsTrId("compare.picker.title")
    focus: true

    header: NavigationBar {
        title: qsTrId("compare.picker.title")
        CloseButton {
            objectName: "comparePickerCloseButton"
            onClicked: root.closeRequested()
        }
    }

    // Read each time the sheet is shown.
    FontChoiceModel {
        id: choices
        catalogue: Catalogue
        installer: FontInstaller
        openedFonts: OpenedFonts
        filter: search.text
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TextField {
            id: search
            objectName: "comparePickerSearch"
            Layout.fillWidth: true
            Layout.margins: 12
            focus: true
            placeholderText: qsTrId("compare.picker.search")
            placeholderTextColor: Appearance.placeholderText
            selectByMouse: true
            inputMethodHints: Qt.ImhNoPredictiveText
            Accessible.name: qsTrId("compare.picker.search")
            // Down goes into the list.
            Keys.onDownPressed: list.forceActiveFocus(Qt.TabFocusReason)
            onAccepted: if (list.count > 0) list.itemAtIndex(Math.max(0, list.currentIndex))?.clicked()
        }

        Label {
            objectName: "comparePickerNone"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: list.count === 0
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            text: qsTrId("compare.picker.none")
            color: Appearance.secondaryText
        }

        ListView {
            id: list
            objectName: "comparePickerList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: count > 0
            clip: true
            model: choices
            activeFocusOnTab: true
            keyNavigationEnabled: true
            highlightMoveDuration: 0
            Accessible.role: Accessible.List
            Accessible.name: qsTrId("compare.picker.title")
            ScrollBar.vertical: ListScrollBar {
                view: list
            }
            onCountChanged: if (currentIndex < 0 && count > 0) currentIndex = 0
            section.property: "section"
            section.delegate: Label {
                id: header
                required property string section
                width: ListView.view.width
                leftPadding: 20
                topPadding: 12
                bottomPadding: 4
                text: header.section
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: Appearance.secondaryText
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }

            delegate: ItemDelegate {
                id: row
                required property string name
                required property string section
                required property int index
                width: ListView.view.width
                focus: ListView.isCurrentItem
                focusPolicy: Qt.NoFocus
                leftPadding: 20
                rightPadding: 20
                implicitHeight: 44
                text: row.name
                checkable: false
                // Asked again whenever the comparison's count changes.
                readonly property bool added: Comparison.count >= 0 && Comparison.contains(row.name)
                Accessible.name: row.name
                Accessible.description: row.added ? qsTrId("compare.picker.added") : row.section
                contentItem: RowLayout {
                    spacing: 8
                    Label {
                        Layout.fillWidth: true
                        text: row.text
                        elide: Text.ElideRight
                    }
                    Label {
                        visible: row.added
                        text: qsTrId("compare.picker.added")
                        color: Appearance.secondaryText
                        font.pixelSize: 13
                    }
                }
                // A font that cannot be added says why on the comparison's screen.
                onClicked: {
                    if (!row.added)
                        choices.addTo(Comparison, row.index);
                    root.closeRequested();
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
}
