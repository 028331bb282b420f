// Qt 6.4's Loader (and a list's footer) cannot build components of a bound file,
// so this file is not bound and its inline components reach the file's ids unqualified
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Scriva

// The composer tab: a short text on a coloured square card, in a font of an
// installed pack, shared as an image of the card.
Page {
    id: root
    Accessible.name: qsTrId("tab1.title")

    // The accent of the screens around it, which are drawn without controls.
    Material.accent: Appearance.accent
    // Too narrow for the four controls in one row: the slider goes below them.
    readonly property bool narrow: width < 440
    // The room below the controls. The card is 300 points square, smaller where the
    // room is less high; where the room is more than 800 both ways (a large screen)
    // it grows with the room, up to 600.
    readonly property real cardRoomHeight: availableHeight - controlRow.implicitHeight - 4 - 8 - column.anchors.bottomMargin
    readonly property real cardSide: {
        const room = Math.min(availableWidth, cardRoomHeight);
        return Math.max(0, Math.min(room, Math.max(300, Math.min(600, room - 500))));
    }
    // On a window higher than that, the controls and the card come down towards the
    // middle rather than stand at the top of an empty window.
    readonly property real topGap: Math.round(Math.max(0, Math.min(cardRoomHeight - 800, (cardRoomHeight - cardSide) / 2)))

    EditViewModel {
        id: viewModel
        objectName: "editViewModel"
        fontResolver: FontResolver
        scenes: Scenes
        window: root.Window.window
    }

    header: NavigationBar {
        title: qsTrId("tab1.title")
        // The chosen font's sizes, axes and features, over the composer.
        ToolButton {
            objectName: "waterfallButton"
            visible: viewModel.hasFont
            anchors.verticalCenter: parent.verticalCenter
            text: qsTrId("specimen.waterfall")
            font.capitalization: Font.MixedCase
            Material.foreground: Material.accentColor
            Accessible.name: qsTrId("specimen.waterfall.of").arg(viewModel.font)
            onClicked: waterfallSheet.open()
        }
        ToolButton {
            objectName: "shareButton"
            Accessible.name: qsTrId("a11y.share")
            icon.source: Symbol.url("square.and.arrow.up")
            icon.width: 26
            icon.height: 26
            icon.color: Material.accentColor
            onClicked: viewModel.share()
        }
    }

    Popup {
        id: waterfallSheet
        objectName: "composerWaterfall"
        parent: Overlay.overlay
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0
        padding: 0
        modal: true
        focus: true
        contentItem: Loader {
            active: waterfallSheet.visible
            focus: true
            sourceComponent: WaterfallView {
                closable: true
                focus: true
                // qmllint disable unqualified
                fontName: viewModel.font
                text: viewModel.text
                onCloseRequested: waterfallSheet.close()
                // qmllint enable unqualified
            }
        }
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        // Clear of the tab bar below.
        anchors.bottomMargin: 16
        anchors.topMargin: root.topGap
        spacing: 8

        GridLayout {
            id: controlRow
            objectName: "controlRow"
            Layout.fillWidth: true
            Layout.bottomMargin: 4
            rowSpacing: 4
            columnSpacing: 8

            Item {
                Layout.row: 0
                Layout.column: 0
                Layout.fillWidth: true
                Layout.minimumWidth: 16
            }
            ToolButton {
                objectName: "fontButton"
                Layout.row: 0
                Layout.column: 1
                Layout.preferredHeight: 44
                Accessible.name: qsTrId("a11y.font")
                Accessible.description: viewModel.hasFont ? viewModel.font : qsTrId("a11y.defaultFont")
                icon.source: Symbol.url("textformat")
                icon.width: 26
                icon.height: 26
                icon.color: Material.accentColor
                onClicked: viewModel.isFontPickerShown = true
            }
            ColorPickerButton {
                objectName: "textColorPicker"
                Layout.row: 0
                Layout.column: 2
                Layout.fillWidth: true
                Accessible.name: qsTrId("a11y.textColor")
                // Room for the symbol and the swatch side by side on a narrow screen.
                Layout.minimumWidth: 76
                Layout.maximumWidth: 140
                Layout.maximumHeight: 44
                symbol: "paintbrush.pointed"
                composer: viewModel
                preview: card
                color: viewModel.textColor
                onPicked: color => viewModel.textColor = color
            }
            ColorPickerButton {
                objectName: "backgroundColorPicker"
                Layout.row: 0
                Layout.column: 3
                Layout.fillWidth: true
                Accessible.name: qsTrId("a11y.cardColor")
                // Room for the symbol and the swatch side by side on a narrow screen.
                Layout.minimumWidth: 76
                Layout.maximumWidth: 140
                Layout.maximumHeight: 44
                symbol: "paintbrush"
                composer: viewModel
                preview: card
                color: viewModel.backgroundColor
                onPicked: color => viewModel.backgroundColor = color
            }
            Slider {
                objectName: "sizeSlider"
                Layout.row: root.narrow ? 1 : 0
                Layout.column: root.narrow ? 0 : 4
                Layout.columnSpan: root.narrow ? 6 : 1
                Layout.leftMargin: root.narrow ? 16 : 0
                Layout.rightMargin: root.narrow ? 16 : 0
                Layout.fillWidth: true
                Layout.preferredWidth: 240
                Layout.minimumWidth: 120
                Layout.maximumWidth: root.narrow ? root.width : 360
                Accessible.name: qsTrId("a11y.cardTextSize")
                // What a screen reader reads as the range (it asks for these names).
                readonly property real minimumValue: from
                readonly property real maximumValue: to
                from: 0
                to: 100
                stepSize: 1
                snapMode: Slider.SnapAlways
                value: viewModel.fontSize
                onMoved: viewModel.fontSize = value
                // The arrows move by a point; Page Up and Page Down by ten, Home and
                // End to either end.
                Keys.onPressed: event => {
                    const step = {[Qt.Key_PageUp]: 10, [Qt.Key_PageDown]: -10, [Qt.Key_Home]: -to, [Qt.Key_End]: to}[event.key];
                    if (step === undefined)
                        return;
                    viewModel.fontSize = Math.max(from, Math.min(to, value + step));
                    event.accepted = true;
                }
            }
            Item {
                Layout.row: 0
                Layout.column: 5
                Layout.fillWidth: true
                Layout.minimumWidth: 16
            }
        }

        // The card stands at the top of the rest of the screen, centred across it.
        Item {
            id: cardArea
            Layout.fillWidth: true
            Layout.fillHeight: true

            Rectangle {
                id: card
                objectName: "card"
                readonly property real side: Math.max(0, Math.min(root.cardSide, cardArea.width, cardArea.height))
                x: Math.round((cardArea.width - side) / 2)
                width: side
                height: side
                radius: 20
                color: viewModel.backgroundColor

                RectGetter {
                    anchors.fill: parent
                    onRectChanged: viewModel.cardRect = rect
                }

                ScrollView {
                    anchors.fill: parent
                    clip: true
                    ScrollBar.vertical: ListScrollBar { Accessible.name: qsTrId("a11y.cardText") }
                    ScrollBar.horizontal: ListScrollBar { Accessible.name: qsTrId("a11y.cardText") }

                    TextArea {
                        id: editor
                        objectName: "editor"
                        text: viewModel.text
                        onTextChanged: {
                            if (text === viewModel.text)
                                return;
                            const caret = cursorPosition;
                            viewModel.text = text;
                            // The model turns a pasted tab into a space; the
                            // binding above brings that back, and the caret stays.
                            if (cursorPosition !== caret)
                                cursorPosition = Math.min(caret, length);
                        }
                        color: viewModel.textColor
                        font: viewModel.cardFont
                        horizontalAlignment: TextEdit.AlignHCenter
                        wrapMode: TextEdit.Wrap
                        padding: 8
                        topPadding: 8
                        bottomPadding: 8
                        leftPadding: 8
                        rightPadding: 8
                        background: null
                        selectByMouse: true
                        Accessible.name: qsTrId("a11y.cardText")
                        // A tab has no place on a card: Tab and Shift+Tab move on,
                        // as in any other field.
                        Keys.onTabPressed: event => {
                            editor.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason);
                            event.accepted = true;
                        }
                        Keys.onBacktabPressed: event => {
                            editor.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason);
                            event.accepted = true;
                        }
                        // No autocorrection; sentences start upper-case wherever the
                        // input method does that by itself (no ImhNoAutoUppercase).
                        inputMethodHints: Qt.ImhNoPredictiveText
                    }
                }
            }
        }
    }

    ModalSheet {
        objectName: "fontPickerSheet"
        title: qsTrId("a11y.fontPicker")
        Material.accent: root.Material.accent
        shown: viewModel.isFontPickerShown
        onDismissed: viewModel.isFontPickerShown = false
        // qmllint disable unqualified
        sourceComponent: NewFontPicker {
            composer: viewModel
            onCloseRequested: viewModel.isFontPickerShown = false
        }
        // qmllint enable unqualified
    }

    ModalSheet {
        objectName: "shareSheet"
        title: qsTrId("share.title")
        Material.accent: root.Material.accent
        shown: viewModel.isShareSheetShown
        onDismissed: viewModel.isShareSheetShown = false
        height: parent ? Math.min(parent.height - 40, 500) : 0
        // qmllint disable unqualified
        sourceComponent: ShareSheet {
            image: viewModel.shareImage
            onCloseRequested: viewModel.isShareSheetShown = false
        }
        // qmllint enable unqualified
    }
}
