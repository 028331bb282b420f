// Qt 6.4's Loader cannot build components of a bound file, so this file is not
// bound and its inline component reaches the file's ids unqualified
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Scriva

// One character of the grid in detail: large, with its code point, Unicode name
// and block, its UTF-8 and UTF-16 forms, and Copy. Open while `character` is set.
ModalSheet {
    id: root
    // One scalar as text; empty while closed.
    property string character
    property font characterFont
    signal closeRequested()

    objectName: "characterSheet"
    title: details.name
    shown: root.character.length > 0
    onDismissed: root.closeRequested()

    CharacterDetails {
        id: details
        character: root.character
    }

    // qmllint disable unqualified
    sourceComponent: Flickable {
        id: page
        clip: true
        contentWidth: width
        contentHeight: column.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { Accessible.name: root.title }

        ColumnLayout {
            id: column
            x: 16
            y: 8
            width: page.width - 32
            spacing: 12

            CloseButton {
                objectName: "characterSheetClose"
                Layout.alignment: Qt.AlignRight
                onClicked: root.closeRequested()
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: glyph.implicitHeight + 32
                radius: 12
                color: Appearance.tile
                CharacterGlyph {
                    id: glyph
                    objectName: "characterSheetGlyph"
                    anchors.centerIn: parent
                    width: parent.width - 32
                    height: implicitHeight
                    text: root.character
                    font: root.characterFont
                    color: Appearance.ink
                    invisibleLabel: details.invisibleLabel
                    labelColor: Appearance.secondaryText
                    Accessible.role: Accessible.StaticText
                    Accessible.name: qsTrId("a11y.character").arg(details.invisibleLabel.length > 0 ? details.invisibleLabel : root.character).arg(details.codePoint)
                }
            }

            Text {
                id: nameLabel
                objectName: "characterSheetName"
                Layout.fillWidth: true
                text: details.name
                wrapMode: Text.Wrap
                font.pixelSize: 20
                font.weight: Font.DemiBold
                color: Appearance.title
                horizontalAlignment: Text.AlignHCenter
            }

            GridLayout {
                Layout.fillWidth: true
                columns: 2
                columnSpacing: 16
                rowSpacing: 8
                Repeater {
                    model: [qsTrId("grid.detail.codePoint"), qsTrId("grid.detail.block"),
                            qsTrId("grid.detail.utf8"), qsTrId("grid.detail.utf16")]
                    delegate: Text {
                        required property string modelData
                        required property int index
                        Layout.row: index
                        Layout.column: 0
                        text: modelData
                        color: Appearance.secondaryText
                        font.pixelSize: 15
                    }
                }
                Repeater {
                    model: [details.codePoint, details.block, details.utf8, details.utf16]
                    delegate: Text {
                        required property string modelData
                        required property int index
                        objectName: ["characterSheetCodePoint", "characterSheetBlock", "characterSheetUtf8", "characterSheetUtf16"][index]
                        Layout.row: index
                        Layout.column: 1
                        Layout.fillWidth: true
                        text: modelData
                        wrapMode: Text.Wrap
                        color: Appearance.primaryText
                        font.pixelSize: 15
                        // Code points and code units in figures of one width; the block in words.
                        font.family: index === 1 ? nameLabel.font.family : "monospace"
                    }
                }
            }

            Button {
                id: copyButton
                objectName: "characterSheetCopy"
                property bool copied: false
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 8
                focus: true
                text: copied ? qsTrId("grid.detail.copied") : qsTrId("grid.detail.copy")
                Accessible.name: qsTrId("grid.detail.copy")
                Accessible.description: details.name
                onClicked: {
                    details.copy();
                    copied = true;
                }
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
            }
        }
    }
    // qmllint enable unqualified
}
