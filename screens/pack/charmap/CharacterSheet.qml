// Qt 6.4's Loader cannot build components of a bound file, so this file is not
// bound and its inline component reaches the file's ids unqualified
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Scriva

// One character of the grid in detail, under a bar named after it: the character
// large, its code point, block, UTF-8 and UTF-16 forms, and Copy. Open while
// `character` is set.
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
    sourceComponent: Page {
        id: page
        // Copy has the keyboard when the sheet opens.
        focus: true
        background: Rectangle { color: Appearance.sheet }

        header: ToolBar {
            implicitHeight: Math.max(56, title.implicitHeight + 16)
            Material.background: Appearance.sheet
            Material.foreground: Appearance.primaryText
            Material.elevation: 0

            Label {
                id: title
                objectName: "characterSheetName"
                anchors.left: parent.left
                anchors.right: close.left
                anchors.leftMargin: close.width + 4
                anchors.verticalCenter: parent.verticalCenter
                horizontalAlignment: Text.AlignHCenter
                text: details.name
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pixelSize: 17
                font.weight: Font.DemiBold
                color: Appearance.title
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }

            CloseButton {
                id: close
                objectName: "characterSheetClose"
                anchors.right: parent.right
                anchors.rightMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                onClicked: root.closeRequested()
            }
        }

        Flickable {
            id: flick
            anchors.fill: parent
            clip: true
            contentWidth: width
            contentHeight: column.height + 32
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ListScrollBar { Accessible.name: root.title }

            ColumnLayout {
                id: column
                x: 16
                y: 8
                width: flick.width - 32
                // The character takes what the fields and Copy leave of the sheet.
                height: Math.max(implicitHeight, flick.height - 32)
                spacing: 16

                Rectangle {
                    id: tile
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.minimumHeight: glyph.implicitHeight + 32
                    radius: 12
                    color: Appearance.tile
                    LargeCharacter {
                        id: glyph
                        objectName: "characterSheetGlyph"
                        anchors.centerIn: parent
                        width: parent.width - 32
                        // A line of the font's height, centred in the tile.
                        height: Math.min(implicitHeight, parent.height - 32)
                        text: root.character
                        font: root.characterFont
                        // Half the sheet's width, or a quarter of its height, between the grid's size and 240.
                        pixelSize: Math.max(100, Math.min(240, Math.round(Math.min(tile.width, flick.height / 2) / 2)))
                        color: Appearance.ink
                        invisibleLabel: details.invisibleLabel
                        labelColor: Appearance.secondaryText
                        Accessible.role: Accessible.Graphic
                        Accessible.name: qsTrId("a11y.character").arg(details.name).arg(details.codePoint)
                    }
                }

                // Each field is read as one line: "Block: Gothic".
                Repeater {
                    model: [
                        {key: "characterSheetCodePoint", label: qsTrId("grid.detail.codePoint"), value: details.codePoint},
                        {key: "characterSheetBlock", label: qsTrId("grid.detail.block"), value: details.block},
                        {key: "characterSheetUtf8", label: qsTrId("grid.detail.utf8"), value: details.utf8},
                        {key: "characterSheetUtf16", label: qsTrId("grid.detail.utf16"), value: details.utf16}
                    ]
                    delegate: RowLayout {
                        id: field
                        required property var modelData
                        Layout.fillWidth: true
                        spacing: 16
                        Accessible.role: Accessible.StaticText
                        Accessible.name: qsTrId("grid.detail.field").arg(field.modelData.label).arg(field.modelData.value)
                        Label {
                            Layout.preferredWidth: 96
                            Layout.alignment: Qt.AlignTop
                            text: field.modelData.label
                            color: Appearance.secondaryText
                            font.pixelSize: 15
                            Accessible.ignored: true
                        }
                        Label {
                            objectName: field.modelData.key
                            Layout.fillWidth: true
                            text: field.modelData.value
                            wrapMode: Text.Wrap
                            color: Appearance.primaryText
                            font.pixelSize: 15
                            // Code points and code units in figures of one width; the block in words.
                            font.family: field.modelData.key === "characterSheetBlock" ? title.font.family : "monospace"
                            Accessible.ignored: true
                        }
                    }
                }

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    Button {
                        id: copyButton
                        objectName: "characterSheetCopy"
                        flat: true
                        focus: true
                        text: qsTrId("grid.detail.copy")
                        font.capitalization: Font.MixedCase
                        Material.foreground: Appearance.accent
                        Accessible.name: text
                        Accessible.description: details.name
                        onClicked: details.copy()
                        Keys.onReturnPressed: clicked()
                        Keys.onEnterPressed: clicked()
                    }
                    // Made when the character is copied, so that a screen reader, told of
                    // a new alert, says it.
                    Loader {
                        Layout.fillWidth: true
                        active: details.copied
                        // An item around the text: a text item takes the role of text back
                        // when a screen reader starts.
                        sourceComponent: Item {
                            objectName: "characterSheetCopied"
                            implicitWidth: copiedText.implicitWidth
                            implicitHeight: copiedText.implicitHeight
                            Accessible.role: Accessible.AlertMessage
                            Accessible.name: copiedText.text
                            Label {
                                id: copiedText
                                text: qsTrId("grid.detail.copied")
                                color: Appearance.secondaryText
                                font.pixelSize: 15
                                Accessible.ignored: true
                            }
                        }
                    }
                }
            }
        }
    }
    // qmllint enable unqualified
}
