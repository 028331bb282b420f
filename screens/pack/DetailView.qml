pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Scriva

// One pack: every font of it as a preview row in the chosen text and size, a row
// opening the font's characters, the pack's install control in the bar, and, while
// any of its fonts is in place, a line saying what is and a Remove action that
// asks first.
Page {
    id: root
    objectName: "detailView"
    required property var pack
    // The files the user opened, shown in place of a pack (pack is then null).
    property OpenedFonts openedFonts: null
    // Named for a screen reader by the pack it shows.
    Accessible.name: viewModel.title
    readonly property alias viewModel: viewModel
    // The content's measure: the whole width on a phone, a readable line centred
    // on a wide window.
    readonly property real measure: Math.min(width, Appearance.readableWidth)
    readonly property real measureX: Math.round((width - measure) / 2)
    background: Rectangle {
        color: Appearance.background
    }

    DetailViewModel {
        id: viewModel
        pack: root.pack
        installer: FontInstaller
        preferences: UserDefaults
        fontResolver: FontResolver
        storeReview: StoreReview
        scenes: Scenes
        openedFonts: root.openedFonts
        addedFonts: AddedFonts
    }
    Component {
        id: fontDetailsView
        FontDetailsView {}
    }
    // A pack's rows are drawn in its own colours; opened files in the window's.
    readonly property color rowInk: viewModel.showsOpenedFonts ? Appearance.primaryText : viewModel.textColor
    readonly property color rowPaper: viewModel.showsOpenedFonts ? Appearance.background : viewModel.backgroundColor

    // Each time the page comes into view, the first time and on every return.
    StackView.onActivating: viewModel.appear()

    // While the page itself has the keyboard (as it has once opened), Tab and
    // Shift+Tab go on from the page, not from either end of the window.
    Keys.onTabPressed: event => root.tabFromPage(event, true)
    Keys.onBacktabPressed: event => root.tabFromPage(event, false)
    function tabFromPage(event: KeyEvent, forward: bool) {
        const next = root.Window.activeFocusItem === root ? root.nextItemInFocusChain(forward) : null;
        event.accepted = next !== null;
        if (next)
            next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason);
    }

    Component {
        id: charsListView
        CharsListView {
            minimumColumnWidth: cellBuffers.minimumColumnWidth
            maximumColumnWidth: cellBuffers.maximumColumnWidth
        }
    }
    // Readies, while this screen is up, the memory that the cells of a character
    // grid opened from it paint into.
    CharacterCellBuffers {
        id: cellBuffers
        minimumColumnWidth: 100
        maximumColumnWidth: 150
    }

    header: NavigationBar {
        title: viewModel.title
        backVisible: root.StackView.index >= ((root.StackView.view as NavigationStack)?.rootDepth ?? 1)
        onBackClicked: (root.StackView.view as NavigationStack)?.goBack()

        Button {
            id: installButton
            objectName: "installButton"
            visible: viewModel.trailingItem === DetailViewModel.TrailingItem.InstallButton
            Accessible.name: text
            Accessible.description: viewModel.statusText
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: 12
            rightPadding: 12
            topPadding: 6
            bottomPadding: 6
            topInset: 0
            bottomInset: 0
            text: qsTrId("install")
            font.pixelSize: Appearance.bodyPixelSize
            font.capitalization: Font.MixedCase
            onClicked: viewModel.install()
            contentItem: Label {
                text: installButton.text
                font: installButton.font
                color: Appearance.installText
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            background: Rectangle {
                radius: height / 2
                color: installButton.down ? Appearance.installPressed : Appearance.install
                border.width: installButton.visualFocus ? 2 : 0
                border.color: Appearance.installText
            }
        }

        Label {
            objectName: "installedLabel"
            visible: viewModel.trailingItem === DetailViewModel.TrailingItem.InstalledLabel
            Accessible.role: Accessible.StaticText
            Accessible.name: viewModel.statusText || text
            Accessible.description: viewModel.failureText
            anchors.verticalCenter: parent.verticalCenter
            padding: 6
            text: qsTrId("installed")
            font.pixelSize: Appearance.bodyPixelSize
            color: Appearance.installedText
            background: Rectangle {
                radius: height / 2
                color: Appearance.installedLabel
            }
        }
        // Keeps the trailing item over the right edge of the content.
        Item {
            visible: root.measureX > 0
            width: root.measureX
            height: 1
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 8

        // What went wrong with the last install or removal started here, and a way to retry.
        Rectangle {
            objectName: "installFailure"
            Layout.fillWidth: true
            Layout.preferredHeight: failureColumn.implicitHeight + 20
            visible: viewModel.installStatus === DetailViewModel.InstallStatus.NotInstalled
                     || viewModel.installStatus === DetailViewModel.InstallStatus.NotRemembered
                     || viewModel.installStatus === DetailViewModel.InstallStatus.NotRemoved
                     || viewModel.installStatus === DetailViewModel.InstallStatus.RemoveNotRemembered
            color: Appearance.failureBanner
            Accessible.role: Accessible.AlertMessage
            Accessible.name: viewModel.statusText
            Accessible.description: viewModel.failureText

            ColumnLayout {
                id: failureColumn
                anchors.fill: parent
                anchors.margins: 10
                anchors.leftMargin: root.measureX + 16
                anchors.rightMargin: root.measureX + 16
                spacing: 4

                Label {
                    objectName: "installFailureTitle"
                    Layout.fillWidth: true
                    text: viewModel.statusText
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    color: Appearance.failureText
                }
                Label {
                    objectName: "installFailureText"
                    Layout.fillWidth: true
                    text: viewModel.failureText
                    wrapMode: Text.Wrap
                    font.pixelSize: 13
                    color: Appearance.primaryText
                }
                Button {
                    objectName: "tryAgainButton"
                    flat: true
                    text: qsTrId("install.tryAgain")
                    font.capitalization: Font.MixedCase
                    Material.foreground: Appearance.accent
                    Accessible.name: text
                    onClicked: viewModel.tryAgain()
                }
            }
        }

        // Opened files: how far the reading is, a way to stop it, and a way to
        // close the opened files altogether.
        Rectangle {
            objectName: "openedBar"
            Layout.fillWidth: true
            Layout.preferredHeight: Math.max(44, openedRow.implicitHeight + 8)
            visible: viewModel.showsOpenedFonts
            color: Appearance.bar

            RowLayout {
                id: openedRow
                anchors.fill: parent
                anchors.leftMargin: root.measureX + 16
                anchors.rightMargin: root.measureX + 8
                spacing: 8

                BusyIndicator {
                    Layout.preferredWidth: 24
                    Layout.preferredHeight: 24
                    visible: viewModel.readingText.length > 0
                    running: visible
                    padding: 0
                    Accessible.ignored: true
                }
                Label {
                    objectName: "openedStatus"
                    Layout.fillWidth: true
                    text: viewModel.readingText.length > 0 ? viewModel.readingText
                          : viewModel.nothingOpened ? qsTrId("opened.nothing")
                          : qsTrId("opened.count", previewList.count)
                    wrapMode: Text.Wrap
                    font.pixelSize: 13
                    color: Appearance.secondaryText
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                }
                Button {
                    objectName: "cancelReadingButton"
                    visible: viewModel.readingText.length > 0
                    flat: true
                    text: qsTrId("opened.cancel")
                    font.pixelSize: 15
                    font.capitalization: Font.MixedCase
                    Material.foreground: Appearance.accent
                    Accessible.name: text
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    onClicked: root.openedFonts.cancel()
                }
                Button {
                    objectName: "closeOpenedButton"
                    flat: true
                    text: qsTrId("opened.close")
                    font.pixelSize: 15
                    font.capitalization: Font.MixedCase
                    Material.foreground: Appearance.accent
                    Accessible.name: text
                    Accessible.description: qsTrId("a11y.opened.close.description")
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    // The detail column takes the opened files' screens away.
                    onClicked: root.openedFonts.clear()
                }
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: Appearance.separator
            }
        }

        // What of the pack is in place, and the way to take it away again.
        Rectangle {
            objectName: "packStateBar"
            Layout.fillWidth: true
            Layout.preferredHeight: Math.max(44, stateRow.implicitHeight + 8)
            visible: viewModel.canRemove
            color: Appearance.bar

            RowLayout {
                id: stateRow
                anchors.fill: parent
                anchors.leftMargin: root.measureX + 16
                anchors.rightMargin: root.measureX + 8
                spacing: 8

                Label {
                    objectName: "packStateText"
                    Layout.fillWidth: true
                    text: viewModel.stateText
                    wrapMode: Text.Wrap
                    font.pixelSize: 13
                    color: Appearance.secondaryText
                    Accessible.role: Accessible.StaticText
                    Accessible.name: viewModel.packState === FontInstaller.PartlyInstalled
                                     ? viewModel.statusText : text
                    Accessible.description: viewModel.packState === FontInstaller.PartlyInstalled
                                            ? text : ""
                }
                Button {
                    id: removeButton
                    objectName: "removeButton"
                    flat: true
                    text: qsTrId("remove")
                    font.pixelSize: 15
                    font.capitalization: Font.MixedCase
                    Material.foreground: Appearance.failureText
                    Accessible.name: text
                    Accessible.description: qsTrId("a11y.remove.description")
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    onClicked: removeDialog.open()
                }
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: Appearance.separator
            }
        }

        RowLayout {
            Layout.topMargin: 10
            Layout.leftMargin: root.measureX + 16
            Layout.rightMargin: root.measureX + 16
            Layout.preferredHeight: 40
            spacing: 12

            // A plain stepper: minus and plus, no visible value.
            SpinBox {
                id: stepper
                objectName: "fontSizeStepper"
                Layout.preferredWidth: 100
                Layout.preferredHeight: 36
                from: 0
                to: 100
                // Read by a screen reader as the stepper's range.
                readonly property real minimumValue: from
                readonly property real maximumValue: to
                stepSize: 1
                value: Math.round(viewModel.fontSize)
                onValueModified: viewModel.fontSize = value
                Accessible.name: qsTrId("a11y.textSize")
                Accessible.description: String(value)
                padding: 0
                contentItem: Item {}
                background: Rectangle {
                    radius: 8
                    color: Appearance.fill
                    border.width: stepper.visualFocus ? 2 : 0
                    border.color: Appearance.focusRing
                    Rectangle {
                        anchors.centerIn: parent
                        width: 1
                        height: parent.height - 14
                        color: Appearance.separator
                    }
                }
                down.indicator: Item {
                    x: 0
                    width: stepper.width / 2
                    height: stepper.height
                    Rectangle {
                        anchors.centerIn: parent
                        width: 14
                        height: 2
                        color: stepper.value > stepper.from ? Appearance.ink : Appearance.disabledInk
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: 8
                        color: Appearance.pressOverlay
                        opacity: stepper.down.pressed ? 0.08 : 0
                    }
                }
                up.indicator: Item {
                    x: stepper.width / 2
                    width: stepper.width / 2
                    height: stepper.height
                    readonly property color ink: stepper.value < stepper.to ? Appearance.ink : Appearance.disabledInk
                    Rectangle {
                        anchors.centerIn: parent
                        width: 14
                        height: 2
                        color: parent.ink
                    }
                    Rectangle {
                        anchors.centerIn: parent
                        width: 2
                        height: 14
                        color: parent.ink
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: 8
                        color: Appearance.pressOverlay
                        opacity: stepper.up.pressed ? 0.08 : 0
                    }
                }
            }

            TextField {
                id: textField
                objectName: "previewTextField"
                Layout.fillWidth: true
                placeholderText: qsTrId("placeholder.text")
                placeholderTextColor: Appearance.placeholderText
                Accessible.name: qsTrId("a11y.previewText")
                text: viewModel.fontTextExample
                onTextEdited: viewModel.fontTextExample = text
                font.pixelSize: 16
            }
        }

        ListView {
            id: previewList
            objectName: "previewList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            topMargin: 20
            model: viewModel.rows
            ScrollBar.vertical: ListScrollBar {
                objectName: "previewScrollBar"
                view: previewList
            }
            // One stop in the Tab order: the arrows, Page Up and Down, Home and End
            // move between the rows; Enter or Space opens the row's characters.
            activeFocusOnTab: true
            keyNavigationEnabled: true
            highlightMoveDuration: 0
            Accessible.role: Accessible.List
            // Rows that come after the list was made start on the first.
            onCountChanged: if (currentIndex < 0 && count > 0) currentIndex = 0
            Accessible.name: qsTrId("a11y.previewRows")
            Keys.onPressed: event => {
                const page = Math.max(1, Math.floor(height / Math.max(1, currentItem ? currentItem.height : height)));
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

            Rectangle {
                z: -1
                parent: previewList
                anchors.fill: parent
                color: root.rowPaper
            }

            delegate: FocusScope {
                id: row
                required property int index
                required property string fontName
                required property string previewText
                required property font previewFont
                required property string caption
                required property string note
                required property string accessibleName
                required property string verdict
                required property bool usable
                required property string filePath
                required property int faceIndex
                required property string section
                required property bool firstInSection
                width: ListView.view.width
                height: rowColumn.implicitHeight + rowColumn.y
                focus: ListView.isCurrentItem

                // Opened files come by family: the first row of each carries its
                // heading, with a way to install the family. (The list's own
                // section headings are not made in a file of bound components.)
                RowLayout {
                    id: headingRow
                    visible: row.firstInSection && row.section.length > 0
                    x: root.measureX + 16
                    y: 8
                    width: root.measure - 24
                    Label {
                        objectName: "sectionHeading"
                        Layout.fillWidth: true
                        text: row.section
                        elide: Text.ElideRight
                        font.pixelSize: 15
                        font.weight: Font.DemiBold
                        color: Appearance.secondaryText
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                    Button {
                        objectName: "installFamilyButton"
                        visible: viewModel.addedFonts !== null && row.section !== qsTrId("opened.section.refused")
                        flat: true
                        text: qsTrId("opened.installFamily")
                        font.pixelSize: 13
                        font.capitalization: Font.MixedCase
                        Material.foreground: Appearance.accent
                        Accessible.name: qsTrId("a11y.opened.installFamily").arg(row.section)
                        onClicked: viewModel.installOpenedFamily(row.section)
                    }
                }

                // The row's text laid out in full at the preview's width, to see
                // whether every word fits on a line.
                Text {
                    id: wordsFit
                    visible: false
                    width: rowColumn.width - 20
                    text: row.previewText
                    font: row.previewFont
                    wrapMode: Text.WordWrap
                }

                Column {
                    id: rowColumn
                    y: headingRow.visible ? headingRow.height + 12 : 0
                    x: root.measureX
                    width: root.measure

                    ItemDelegate {
                        id: previewRow
                        objectName: "previewRow"
                        width: rowColumn.width
                        padding: 0
                        // Focused through the list, never on its own in the Tab order.
                        focus: true
                        focusPolicy: Qt.NoFocus
                        Accessible.name: row.accessibleName
                        Accessible.description: row.previewText
                        onClicked: {
                            previewList.currentIndex = row.index;
                            // A file that is no font has no characters to show.
                            if (!row.usable)
                                return;
                            root.StackView.view.push(charsListView, { fontName: row.fontName });
                            root.StackView.view.currentItem.forceActiveFocus(Qt.OtherFocusReason);
                        }
                        // The preview, then the font's name and any note in the
                        // interface font, which has their letters.
                        contentItem: Column {
                            spacing: 2
                            bottomPadding: row.caption.length > 0 || row.note.length > 0 ? 6 : 0

                            // Lines break between words only; a word wider than
                            // the row ends the text there, elided.
                            Text {
                                objectName: "previewText"
                                width: parent.width
                                leftPadding: 10
                                rightPadding: 10
                                text: row.previewText
                                font: row.previewFont
                                color: root.rowInk
                                wrapMode: Text.WordWrap
                                elide: Text.ElideRight
                                maximumLineCount: wordsFit.contentWidth > wordsFit.width + 0.5 ? 1 : undefined
                            }
                            Label {
                                objectName: "previewCaption"
                                width: parent.width
                                visible: text.length > 0
                                leftPadding: 10
                                rightPadding: 10
                                text: row.caption
                                font.pixelSize: 13
                                color: root.rowInk
                                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                                // Part of the row's name.
                                Accessible.ignored: true
                            }
                            Label {
                                objectName: "otherCopyNote"
                                width: parent.width
                                visible: text.length > 0
                                leftPadding: 10
                                rightPadding: 10
                                text: row.note
                                font.pixelSize: 12
                                font.italic: true
                                color: root.rowInk
                                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                                Accessible.ignored: true
                            }
                            // An opened face: what the validator says of it.
                            Label {
                                objectName: "verdict"
                                width: parent.width
                                visible: text.length > 0
                                leftPadding: 10
                                rightPadding: 10
                                text: row.verdict
                                font.pixelSize: 13
                                color: row.usable ? Appearance.secondaryText : Appearance.failureText
                                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                                Accessible.ignored: true
                            }
                            // The row's actions on one line.
                            Row {
                                leftPadding: 4
                                spacing: 4
                                ToolButton {
                                    objectName: "installFaceButton"
                                    visible: viewModel.showsOpenedFonts && row.usable && viewModel.addedFonts !== null
                                    focusPolicy: Qt.TabFocus
                                    font.pixelSize: 13
                                    font.capitalization: Font.MixedCase
                                    text: qsTrId("install")
                                    Material.foreground: Appearance.accent
                                    Accessible.name: qsTrId("a11y.opened.installFace").arg(row.caption || row.previewText)
                                    onClicked: viewModel.installOpenedFace(row.filePath, row.faceIndex)
                                }
                                ToolButton {
                                    objectName: "faceDetailsButton"
                                    visible: viewModel.showsOpenedFonts && row.filePath.length > 0
                                    focusPolicy: Qt.TabFocus
                                    font.pixelSize: 13
                                    font.capitalization: Font.MixedCase
                                    text: qsTrId("opened.details")
                                    Material.foreground: Appearance.accent
                                    Accessible.name: qsTrId("a11y.opened.details").arg(row.caption || row.previewText)
                                    onClicked: root.StackView.view.push(fontDetailsView,
                                                                        { filePath: row.filePath, faceIndex: row.faceIndex })
                                }
                                // Adds the row's font to the comparison (View > Compare Fonts).
                                ToolButton {
                                    objectName: "addToComparisonButton"
                                    readonly property bool compared: Comparison.count >= 0 && Comparison.contains(row.fontName)
                                    enabled: !compared && Comparison.canAdd
                                    focusPolicy: Qt.TabFocus
                                    font.pixelSize: 13
                                    font.capitalization: Font.MixedCase
                                    text: compared ? qsTrId("compare.picker.added") : qsTrId("compare.addToComparison")
                                    Material.foreground: root.rowInk
                                    Accessible.name: qsTrId("compare.addToComparison")
                                    Accessible.description: compared ? qsTrId("compare.picker.added") : row.fontName
                                    onClicked: Comparison.addFont(row.fontName)
                                }
                                // Opens the row's font as a waterfall of sizes, with its axes and features.
                                ToolButton {
                                    objectName: "waterfallButton"
                                    focusPolicy: Qt.TabFocus
                                    font.pixelSize: 13
                                    font.capitalization: Font.MixedCase
                                    text: qsTrId("specimen.waterfall")
                                    Material.foreground: root.rowInk
                                    Accessible.name: qsTrId("specimen.waterfall.of").arg(row.caption || row.fontName)
                                    onClicked: root.StackView.view.push(Qt.resolvedUrl("../specimen/WaterfallView.qml"),
                                                                        row.filePath.length > 0
                                                                        ? { filePath: row.filePath, faceIndex: row.faceIndex, text: viewModel.fontTextExample }
                                                                        : { fontName: row.fontName, text: viewModel.fontTextExample })
                                }
                            }
                        }
                        background: Item {
                            Rectangle {
                                anchors.fill: parent
                                color: Appearance.pressOverlay
                                opacity: previewRow.down ? 0.06 : 0
                            }
                            Rectangle {
                                anchors.fill: parent
                                anchors.margins: 2
                                visible: previewRow.activeFocus
                                color: "transparent"
                                radius: 4
                                border.width: 2
                                border.color: Appearance.focusRing
                            }
                        }
                    }
                    Rectangle {
                        width: rowColumn.width
                        height: 1
                        color: Appearance.rowSeparator
                    }
                    Item {
                        width: 1
                        height: 8
                    }
                }
            }
        }
    }
    // Asks before anything goes: names the pack and how many fonts it takes away.
    Dialog {
        id: removeDialog
        FocusReturn { popup: removeDialog }
        objectName: "removeConfirmation"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(parent ? parent.width - 32 : 340, 400)
        modal: true
        Overlay.modal: Rectangle { color: Appearance.scrim }
        focus: true
        title: viewModel.removeTitle
        background: Rectangle {
            radius: 14
            color: Appearance.popup
            border.width: 1
            border.color: Appearance.popupBorder
        }
        // Cancel has the keyboard first: Enter right after Remove never removes.
        onOpened: cancelRemove.forceActiveFocus(Qt.TabFocusReason)
        onAccepted: viewModel.remove()

        // The style's own header has a shade of its own in the dark appearance.
        header: Label {
            objectName: "removeConfirmationTitle"
            text: removeDialog.title
            wrapMode: Text.Wrap
            topPadding: 22
            leftPadding: 24
            rightPadding: 24
            font.pixelSize: 17
            font.weight: Font.DemiBold
            color: Appearance.primaryText
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }

        contentItem: Label {
            objectName: "removeConfirmationText"
            text: viewModel.removeText
            wrapMode: Text.Wrap
            font.pixelSize: 15
            color: Appearance.primaryText
        }

        footer: RowLayout {
            spacing: 8
            Item { Layout.fillWidth: true }
            Button {
                id: cancelRemove
                objectName: "cancelRemoveButton"
                Layout.bottomMargin: 8
                flat: true
                text: qsTrId("remove.cancel")
                font.capitalization: Font.MixedCase
                Material.foreground: Appearance.accent
                Accessible.name: text
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: removeDialog.reject()
            }
            Button {
                objectName: "confirmRemoveButton"
                Layout.rightMargin: 12
                Layout.bottomMargin: 8
                flat: true
                text: qsTrId("remove")
                font.capitalization: Font.MixedCase
                Material.foreground: Appearance.failureText
                Accessible.name: text
                Accessible.description: viewModel.removeTitle
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: removeDialog.accept()
            }
        }
    }
}
