pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Scriva

// The mail composer: the recipients, the subject and the body, all editable, with
// Cancel, Save draft and Send. A failed send or save is said above the mail, which
// stays as it was; Cancel and Escape ask before a written mail is thrown away.
Page {
    id: root
    required property MailComposition controller

    objectName: "mailComposeSheet"

    // Escape is Cancel, with its question, rather than the sheet's own close.
    Keys.onShortcutOverride: event => event.accepted = event.key === Qt.Key_Escape
    Keys.onEscapePressed: root.controller.cancel()

    Material.accent: Appearance.accent
    Material.foreground: Appearance.primaryText
    background: Rectangle { color: Appearance.sheet }

    header: ToolBar {
        id: bar
        // Where the buttons leave the title too little room, it has a line of its
        // own below them.
        readonly property real titleRoom: width - 2 * Math.max(actions.width + 8, cancel.width + 4) - 16
        readonly property bool titleBelow: titleLabel.implicitWidth > titleRoom
        implicitHeight: titleBelow ? 56 + 36 : 56
        Material.background: Appearance.sheet
        Material.foreground: Appearance.primaryText
        Material.elevation: 0
        ToolButton {
            id: cancel
            objectName: "mailCancel"
            anchors.left: parent.left
            anchors.leftMargin: 4
            y: (56 - height) / 2
            Material.foreground: Appearance.accent
            font.capitalization: Font.MixedCase
            font.pixelSize: 16
            text: qsTrId("mail.cancel")
            enabled: !root.controller.finished
            onClicked: root.controller.cancel()
        }
        Label {
            id: titleLabel
            objectName: "mailTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            y: bar.titleBelow ? 56 + (36 - height) / 2 - 4 : (56 - height) / 2
            width: Math.min(implicitWidth, bar.titleBelow ? parent.width - 32 : bar.titleRoom)
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            text: qsTrId("mail.title")
            font.pixelSize: 17
            font.weight: Font.DemiBold
            elide: Text.ElideRight
        }
        Row {
            id: actions
            anchors.right: parent.right
            anchors.rightMargin: 8
            y: (56 - height) / 2
            spacing: 4
            ToolButton {
                objectName: "mailSave"
                anchors.verticalCenter: parent.verticalCenter
                Material.foreground: Appearance.accent
                font.capitalization: Font.MixedCase
                font.pixelSize: 16
                text: qsTrId("mail.save")
                enabled: !root.controller.finished
                onClicked: root.controller.save()
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: qsTrId("mail.save.hint")
            }
            Button {
                id: send
                objectName: "mailSend"
                anchors.verticalCenter: parent.verticalCenter
                text: qsTrId("mail.send")
                highlighted: true
                contentItem: Label {
                    text: send.text
                    font: send.font
                    color: Appearance.accentText
                    opacity: send.enabled ? 1 : 0.5
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                font.capitalization: Font.MixedCase
                font.pixelSize: 16
                font.weight: Font.DemiBold
                enabled: root.controller.canSend && !root.controller.finished
                onClicked: root.controller.send()
            }
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Appearance.cellSeparator
        }
    }

    component FieldRow: RowLayout {
        id: row
        property alias label: caption.text
        property alias text: field.text
        property alias inputMethodHints: field.inputMethodHints
        // The user changed the text (not a binding).
        signal edited(string text)
        spacing: 8
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        Label {
            id: caption
            Layout.alignment: Qt.AlignBaseline
            color: Appearance.secondaryText
            font.pixelSize: 15
        }
        TextField {
            id: field
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignBaseline
            font.pixelSize: 15
            background: null
            leftPadding: 0
            rightPadding: 0
            selectByMouse: true
            Accessible.name: caption.text
            onTextEdited: row.edited(field.text)
        }
    }

    component Separator: Rectangle {
        Layout.fillWidth: true
        Layout.leftMargin: 16
        implicitHeight: 1
        color: Appearance.cellSeparator
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            objectName: "mailFailure"
            Layout.fillWidth: true
            implicitHeight: failureText.implicitHeight + 20
            visible: root.controller.failure !== ""
            color: Appearance.failureBanner
            Accessible.role: Accessible.AlertMessage
            Accessible.name: root.controller.failure
            Label {
                id: failureText
                objectName: "mailFailureText"
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                verticalAlignment: Text.AlignVCenter
                text: root.controller.failure
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Appearance.failureText
                font.pixelSize: 15
            }
        }

        FieldRow {
            objectName: "mailTo"
            label: qsTrId("mail.to")
            text: root.controller.recipients
            inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
            onEdited: value => root.controller.recipients = value
        }
        Separator {}
        FieldRow {
            objectName: "mailSubject"
            label: qsTrId("mail.subject")
            text: root.controller.subject
            onEdited: value => root.controller.subject = value
        }
        Separator {}

        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            clip: true
            TextArea {
                id: body
                objectName: "mailBody"
                Accessible.name: qsTrId("mail.title")
                textFormat: root.controller.bodyIsHtml ? TextEdit.RichText : TextEdit.PlainText
                wrapMode: TextEdit.Wrap
                selectByMouse: true
                font.pixelSize: 15
                padding: 16
                background: null
                // Filled once: the body is written back only as the user edits it, so
                // the prepared HTML stays as it was unless the user changes it.
                Component.onCompleted: {
                    text = root.controller.body;
                    cursorPosition = 0;
                    forceActiveFocus();
                }
                onTextChanged: if (activeFocus) root.controller.body = text
                // Tab and Shift+Tab move on, as in the fields above: a mail's body
                // has no use for a tab character.
                Keys.onTabPressed: event => {
                    body.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason);
                    event.accepted = true;
                }
                Keys.onBacktabPressed: event => {
                    body.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason);
                    event.accepted = true;
                }
            }
        }
    }

    // Asked by Cancel when the mail was written in: the safe answer has the focus,
    // and Escape or a tap beside the question keeps the mail.
    Dialog {
        id: discardQuestion
        objectName: "discardQuestion"
        readonly property bool asking: root.controller.askingToDiscard
        // The three answers side by side where they fit, else one above the other;
        // in both, the safe one comes last, where the keyboard starts. Each names
        // itself to a screen reader whether or not one was running when it was made.
        readonly property bool stacked: discard.implicitWidth + saveDraft.implicitWidth + keep.implicitWidth + 2 * 8
                                        > availableWidth

        parent: Overlay.overlay
        modal: true
        Overlay.modal: Rectangle { color: Appearance.scrim }
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        header: null
        footer: null
        width: parent ? Math.min(parent.width - 32, 440) : 0
        x: parent ? (parent.width - width) / 2 : 0
        y: parent ? (parent.height - height) / 2 : 0
        padding: 20
        Material.background: Appearance.sheet
        Material.foreground: Appearance.primaryText
        Material.accent: Appearance.accent
        background: Rectangle {
            radius: 12
            color: Appearance.sheet
        }

        onAskingChanged: asking ? open() : close()
        onOpened: keep.forceActiveFocus(Qt.TabFocusReason)
        // "Keep Editing" gives the keyboard back to Cancel, not to the window's top.
        FocusReturn { popup: discardQuestion }
        onClosed: if (root.controller) root.controller.keepEditing()

        ColumnLayout {
            objectName: "discardQuestionContent"
            width: discardQuestion.availableWidth
            spacing: 12
            Accessible.role: Accessible.Dialog
            Accessible.name: question.text
            Accessible.description: detail.text
            Label {
                id: question
                objectName: "discardTitle"
                Layout.fillWidth: true
                text: qsTrId("mail.discard.title")
                font.pixelSize: 18
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
            }
            Label {
                id: detail
                Layout.fillWidth: true
                text: qsTrId("mail.discard.message")
                color: Appearance.secondaryText
                font.pixelSize: 15
                wrapMode: Text.Wrap
            }
            GridLayout {
                Layout.fillWidth: discardQuestion.stacked
                Layout.alignment: Qt.AlignRight
                Layout.topMargin: 4
                columns: discardQuestion.stacked ? 1 : 3
                columnSpacing: 8
                rowSpacing: 0
                Button {
                    id: discard
                    objectName: "discardConfirm"
                    Layout.fillWidth: discardQuestion.stacked
                    flat: true
                    font.capitalization: Font.MixedCase
                    Material.foreground: Appearance.failureText
                    text: qsTrId("mail.discard")
                    Accessible.role: Accessible.Button
                    Accessible.name: text
                    onClicked: root.controller.discard()
                }
                Button {
                    id: saveDraft
                    objectName: "discardSave"
                    Layout.fillWidth: discardQuestion.stacked
                    flat: true
                    Material.foreground: Appearance.accent
                    font.capitalization: Font.MixedCase
                    text: qsTrId("mail.save")
                    onClicked: root.controller.save()
                    Accessible.role: Accessible.Button
                    Accessible.name: text
                }
                Button {
                    id: keep
                    objectName: "discardKeep"
                    Layout.fillWidth: discardQuestion.stacked
                    flat: true
                    Material.foreground: Appearance.accent
                    font.capitalization: Font.MixedCase
                    font.weight: Font.DemiBold
                    text: qsTrId("mail.keepEditing")
                    Accessible.role: Accessible.Button
                    Accessible.name: text
                    onClicked: discardQuestion.close()
                }
            }
        }
    }
}
