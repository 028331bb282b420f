pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Scriva

// The share sheet's content: a preview of its one image, and Copy, Open and Save
// as PNG, or as PDF where a document of the same content is given (with a choice
// of the two). A caller's own choices (options) stand above the buttons. A null
// image gives a sheet without content. The content scrolls where the
// sheet is shorter than it, and a control that takes the keyboard is scrolled into
// view.
Page {
    id: root
    objectName: "shareSheetContent"
    required property var image
    // A PDF's bytes, offered beside the PNG; none by default.
    property var document: undefined
    property string fileBaseName: "scriva-card"
    title: qsTrId("share.title")
    // Controls of the caller's, above Copy and Open.
    property alias options: callerOptions.data
    signal closeRequested()

    header: NavigationBar {
        title: root.title
        CloseButton {
            objectName: "shareCloseButton"
            onClicked: root.closeRequested()
        }
    }

    ShareActions {
        id: actions
        targets: ShareTargets
        urlOpener: UrlOpener
        image: root.image
        document: root.document ?? new ArrayBuffer(0)
        fileBaseName: root.fileBaseName
    }

    Flickable {
        id: scroller
        objectName: "shareScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 24 + 16
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ListScrollBar {
            Accessible.name: qsTrId("share.title")
        }

        // Brings an item of the content, with a margin, into view.
        function reveal(item: Item) {
            const r = item.mapToItem(column, 0, 0, item.width, item.height);
            const top = r.y + column.y - 12;
            const bottom = r.y + r.height + column.y + 12;
            if (top < contentY)
                contentY = Math.max(0, top);
            else if (bottom > contentY + height)
                contentY = Math.min(Math.max(0, contentHeight - height), bottom - height);
        }

        ColumnLayout {
            id: column
            visible: actions.hasImage
            x: Math.round((scroller.width - width) / 2)
            y: 24
            width: Math.min(scroller.width - 40, 420)
            spacing: 12

            ImagePreview {
                objectName: "sharePreview"
                image: actions.image
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Math.min(implicitWidth, 220)
                Layout.preferredHeight: Math.min(implicitHeight, 220)
                Layout.bottomMargin: 8
            }

            ColumnLayout {
                id: callerOptions
                Layout.fillWidth: true
                visible: children.length > 0
                spacing: 8
            }

            // PNG or PDF, where there is a document to choose.
            RowLayout {
                objectName: "formatChoice"
                Layout.fillWidth: true
                visible: actions.hasDocument
                spacing: 8
                Accessible.role: Accessible.Grouping
                Accessible.name: qsTrId("share.format")
                Label {
                    text: qsTrId("share.format")
                    Accessible.ignored: true
                }
                Repeater {
                    model: [
                        { text: "PNG", format: ShareActions.Png },
                        { text: "PDF", format: ShareActions.Pdf },
                    ]
                    delegate: RadioButton {
                        required property var modelData
                        objectName: "format" + modelData.text
                        text: modelData.text
                        checked: actions.format === modelData.format
                        onToggled: actions.format = modelData.format
                        onActiveFocusChanged: if (activeFocus) scroller.reveal(this)
                        Accessible.name: qsTrId("share.formatNamed").arg(modelData.text)
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Button {
                    objectName: "copyButton"
                    Layout.fillWidth: true
                    flat: true
                    font.capitalization: Font.MixedCase
                    Material.background: Appearance.tonalButton
                    Material.foreground: Material.accentColor
                    text: qsTrId("share.copy")
                    onClicked: actions.copy()
                    onActiveFocusChanged: if (activeFocus) scroller.reveal(this)
                }
                Button {
                    objectName: "openButton"
                    Layout.fillWidth: true
                    flat: true
                    font.capitalization: Font.MixedCase
                    Material.background: Appearance.tonalButton
                    Material.foreground: Material.accentColor
                    text: qsTrId("share.open")
                    onClicked: actions.open()
                    onActiveFocusChanged: if (activeFocus) scroller.reveal(this)
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                TextField {
                    objectName: "savePathField"
                    Layout.fillWidth: true
                    text: actions.savePath
                    selectByMouse: true
                    inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase | Qt.ImhUrlCharactersOnly
                    onTextEdited: actions.savePath = text
                    onAccepted: actions.save()
                    onActiveFocusChanged: if (activeFocus) scroller.reveal(this)
                    Accessible.name: qsTrId("a11y.savePath")
                }
                Button {
                    id: saveButton
                    objectName: "saveButton"
                    font.capitalization: Font.MixedCase
                    text: qsTrId("share.save")
                    highlighted: true
                    onClicked: actions.save()
                    onActiveFocusChanged: if (activeFocus) scroller.reveal(this)
                    contentItem: Label {
                        text: saveButton.text
                        font: saveButton.font
                        color: Appearance.accentText
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                    }
                }
            }

            Label {
                id: outcome
                objectName: "shareOutcome"
                Layout.fillWidth: true
                Layout.minimumHeight: 20
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                opacity: 0.7
                text: actions.outcomeText
                onTextChanged: if (text !== "") scroller.reveal(outcome)
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }

    // Save found a file of that name: a question over the sheet, in the middle of
    // the window whatever its size. The keyboard starts on Cancel, so that Return
    // keeps the file; Escape and a tap beside the question keep it too.
    Dialog {
        id: replaceQuestion
        objectName: "replaceQuestion"
        title: qsTrId("share.replace.title")
        readonly property bool asking: actions.replacePending
        // Side by side where they fit, else one above the other; the safe answer
        // last in either, where the keyboard starts.
        readonly property bool stacked: replace.implicitWidth + cancel.implicitWidth + 8 > availableWidth

        parent: Overlay.overlay
        modal: true
        Overlay.modal: Rectangle { color: Appearance.scrim }
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        header: null
        footer: null
        width: parent ? Math.min(parent.width - 32, 440) : 0
        x: parent ? Math.round((parent.width - width) / 2) : 0
        y: parent ? Math.max(16, Math.round((parent.height - height) / 2)) : 0
        // A long path makes the message long: it scrolls inside a question no
        // taller than the window.
        height: parent ? Math.min(implicitHeight, parent.height - 32) : implicitHeight
        padding: 20
        Material.background: Appearance.sheet
        Material.foreground: Appearance.primaryText
        Material.accent: Appearance.accent
        background: Rectangle {
            radius: 12
            color: Appearance.sheet
        }

        onAskingChanged: asking ? open() : close()
        onOpened: cancel.forceActiveFocus(Qt.TabFocusReason)
        // However it closed, nothing was replaced unless Replace said so; the
        // keyboard goes back to Save.
        onClosed: {
            actions.keepExisting();
            saveButton.forceActiveFocus(Qt.TabFocusReason);
        }

        ColumnLayout {
            anchors.fill: parent
            spacing: 12
            Accessible.role: Accessible.Dialog
            Accessible.name: replaceQuestion.title
            Accessible.description: message.text
            Flickable {
                id: messageScroller
                Layout.fillWidth: true
                Layout.fillHeight: true
                implicitHeight: texts.implicitHeight
                contentHeight: texts.implicitHeight
                contentWidth: width
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                ColumnLayout {
                    id: texts
                    width: messageScroller.width
                    spacing: 12
                    Label {
                        Layout.fillWidth: true
                        text: replaceQuestion.title
                        font.pixelSize: 18
                        font.weight: Font.DemiBold
                        wrapMode: Text.Wrap
                    }
                    Label {
                        id: message
                        objectName: "replaceMessage"
                        Layout.fillWidth: true
                        text: qsTrId("share.replace.message").arg(actions.savePath)
                        textFormat: Text.PlainText
                        color: Appearance.secondaryText
                        font.pixelSize: 15
                        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }
            GridLayout {
                Layout.fillWidth: replaceQuestion.stacked
                Layout.alignment: Qt.AlignRight
                columns: replaceQuestion.stacked ? 1 : 2
                columnSpacing: 8
                rowSpacing: 0
                Button {
                    id: replace
                    objectName: "replaceButton"
                    Layout.fillWidth: replaceQuestion.stacked
                    flat: true
                    font.capitalization: Font.MixedCase
                    Material.foreground: Appearance.failureText
                    text: qsTrId("share.replace")
                    Accessible.name: text
                    Accessible.description: message.text
                    onClicked: actions.replace()
                }
                Button {
                    id: cancel
                    objectName: "keepButton"
                    Layout.fillWidth: replaceQuestion.stacked
                    flat: true
                    font.capitalization: Font.MixedCase
                    font.weight: Font.DemiBold
                    Material.foreground: Appearance.accent
                    text: qsTrId("share.keep")
                    Accessible.name: text
                    onClicked: replaceQuestion.close()
                }
            }
        }
    }
}
