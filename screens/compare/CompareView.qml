// Qt 6.4's Loader (and a list's footer) cannot build components of a bound file,
// so this file is not bound and its inline components reach the file's ids unqualified
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Scriva

// The comparison: one text at one size in up to eight fonts, as rows each named
// under its sample, or the first two drawn over each other in two colours. Fonts
// are added from a picker, moved with Alt+Up and Alt+Down or the rows' buttons,
// and removed; the whole is exported as PNG or PDF, or copied as an image.
Page {
    id: root
    objectName: "compareView"
    Accessible.name: qsTrId("compare.title")
    signal closeRequested()

    // The screens' accent, as the sheets around take it.
    Material.accent: Appearance.accent
    readonly property bool narrow: width < 560

    background: Rectangle {
        color: Appearance.background
    }

    Component.onCompleted: Comparison.refresh()

    SpecimenExporter {
        id: exporter
        comparison: Comparison
        screenScale: root.Screen.devicePixelRatio
        onScaleChanged: if (exportSheet.shown) exporter.render()
    }
    ShareActions {
        id: copier
        targets: ShareTargets
        urlOpener: UrlOpener
    }

    header: NavigationBar {
        title: qsTrId("compare.title")
        ToolButton {
            objectName: "copyImageButton"
            enabled: Comparison.count > 0
            icon.source: Symbol.url("doc.append")
            icon.width: 24
            icon.height: 24
            icon.color: Material.accentColor
            Accessible.name: qsTrId("compare.copyImage")
            ToolTip.visible: hovered
            ToolTip.text: Accessible.name
            onClicked: {
                exporter.render();
                copier.image = exporter.image;
                copier.copy();
            }
        }
        ToolButton {
            objectName: "exportButton"
            enabled: Comparison.count > 0
            icon.source: Symbol.url("square.and.arrow.up")
            icon.width: 24
            icon.height: 24
            icon.color: Material.accentColor
            Accessible.name: qsTrId("compare.export")
            ToolTip.visible: hovered
            ToolTip.text: Accessible.name
            onClicked: {
                exporter.render();
                exportSheet.shown = true;
            }
        }
        CloseButton {
            objectName: "compareCloseButton"
            onClicked: root.closeRequested()
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8

        // The shared text, size and mode; on a narrow window in two lines.
        GridLayout {
            Layout.fillWidth: true
            columns: root.narrow ? 2 : 4
            columnSpacing: 8
            rowSpacing: 4

            TextField {
                objectName: "compareText"
                Layout.fillWidth: true
                Layout.columnSpan: root.narrow ? 2 : 1
                Layout.minimumWidth: 120
                text: Comparison.text
                placeholderText: qsTrId("compare.textPlaceholder")
                placeholderTextColor: Appearance.placeholderText
                selectByMouse: true
                onTextEdited: Comparison.text = text
                Accessible.name: qsTrId("compare.textPlaceholder")
            }
            RowLayout {
                spacing: 4
                Layout.fillWidth: root.narrow
                Slider {
                    id: sizeSlider
                    objectName: "compareSize"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 160
                    Layout.minimumWidth: 100
                    from: 8
                    to: 200
                    stepSize: 1
                    value: Comparison.pointSize
                    onMoved: Comparison.pointSize = value
                    // What a screen reader reads as the range.
                    readonly property real minimumValue: from
                    readonly property real maximumValue: to
                    Accessible.name: qsTrId("compare.size")
                    Keys.onPressed: event => {
                        if (event.key === Qt.Key_PageUp)
                            Comparison.pointSize += 10;
                        else if (event.key === Qt.Key_PageDown)
                            Comparison.pointSize -= 10;
                        else
                            return;
                        event.accepted = true;
                    }
                }
                Label {
                    text: qsTrId("compare.points").arg(Math.round(Comparison.pointSize))
                    color: Appearance.secondaryText
                    Layout.minimumWidth: 44
                    Accessible.ignored: true
                }
            }
            RowLayout {
                objectName: "compareMode"
                spacing: 0
                Accessible.role: Accessible.Grouping
                Accessible.name: qsTrId("compare.mode")
                RadioButton {
                    objectName: "rowsMode"
                    text: qsTrId("compare.rows")
                    checked: Comparison.mode === Comparison.Rows
                    onToggled: Comparison.mode = Comparison.Rows
                    Accessible.name: text
                }
                RadioButton {
                    objectName: "overlayMode"
                    text: qsTrId("compare.overlay")
                    checked: Comparison.mode === Comparison.Overlay
                    onToggled: Comparison.mode = Comparison.Overlay
                    Accessible.name: text
                }
            }
            Button {
                objectName: "addFontButton"
                Layout.alignment: Qt.AlignRight
                text: qsTrId("compare.add")
                font.capitalization: Font.MixedCase
                highlighted: true
                enabled: Comparison.canAdd
                Accessible.name: text
                Accessible.description: Comparison.canAdd ? "" : qsTrId("compare.error.full").arg(Comparison.maxFonts)
                onClicked: pickerSheet.shown = true
            }
        }

        // Why the last add did nothing; how the copy went.
        Label {
            objectName: "compareMessage"
            Layout.fillWidth: true
            visible: text !== ""
            text: Comparison.addError !== "" ? Comparison.addError : copier.outcomeText
            color: Comparison.addError !== "" ? Appearance.failureText : Appearance.secondaryText
            wrapMode: Text.Wrap
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        Label {
            objectName: "compareEmpty"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: Comparison.count === 0
            text: qsTrId("compare.empty").arg(Comparison.maxFonts)
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            color: Appearance.secondaryText
        }

        // Overlay: the first two fonts on one baseline, each in its colour, with
        // their names below in the same colours.
        Flickable {
            id: overlay
            objectName: "overlayView"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: Comparison.count > 0 && Comparison.mode === Comparison.Overlay
            clip: true
            contentWidth: Math.max(width, overlayColumn.implicitWidth)
            contentHeight: overlayColumn.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            activeFocusOnTab: true
            Accessible.role: Accessible.Graphic
            Accessible.name: qsTrId("compare.overlayNamed").arg(first.name).arg(second.name)
            ScrollBar.horizontal: ScrollBar {}

            Column {
                id: overlayColumn
                spacing: 6
                Label {
                    visible: !Comparison.canOverlay
                    width: overlay.width
                    text: qsTrId("compare.overlayNeedsTwo")
                    wrapMode: Text.Wrap
                    color: Appearance.secondaryText
                }
                Item {
                    visible: Comparison.canOverlay
                    width: Math.max(firstText.implicitWidth, secondText.implicitWidth)
                    height: Math.max(firstText.baselineOffset, secondText.baselineOffset)
                            + Math.max(firstText.implicitHeight - firstText.baselineOffset,
                                       secondText.implicitHeight - secondText.baselineOffset)
                    SpecimenSettings {
                        id: firstFont
                        fontResolver: FontResolver
                        filePath: first.entry?.filePath ?? ""
                        faceIndex: first.entry?.faceIndex ?? 0
                        text: Comparison.shownText
                    }
                    SpecimenSettings {
                        id: secondFont
                        fontResolver: FontResolver
                        filePath: second.entry?.filePath ?? ""
                        faceIndex: second.entry?.faceIndex ?? 0
                        text: Comparison.shownText
                    }
                    // Both on one baseline, the lower of the two first lines' ascents.
                    ShapedTextItem {
                        id: firstText
                        objectName: "overlayFirst"
                        y: Math.max(0, secondText.baselineOffset - baselineOffset)
                        specimen: firstFont
                        pixelSize: Comparison.pointSize
                        fit: ShapedTextItem.None
                        color: Qt.rgba(0, 0.4, 0.867, 0.75)
                    }
                    ShapedTextItem {
                        id: secondText
                        objectName: "overlaySecond"
                        y: Math.max(0, firstText.baselineOffset - baselineOffset)
                        specimen: secondFont
                        pixelSize: Comparison.pointSize
                        fit: ShapedTextItem.None
                        color: Qt.rgba(0.867, 0.133, 0.267, 0.67)
                    }
                }
                Label {
                    visible: Comparison.canOverlay
                    text: first.name
                    color: Appearance.dark ? "#5AA0FF" : "#0066DD"
                }
                Label {
                    visible: Comparison.canOverlay
                    text: second.name
                    color: Appearance.dark ? "#FF6680" : "#DD2244"
                }
            }
            // The overlaid pair: the comparison's first two rows.
            QtObject {
                id: first
                readonly property var entry: Comparison.overlayPair[0] ?? null
                readonly property string name: first.entry?.displayName ?? ""
            }
            QtObject {
                id: second
                readonly property var entry: Comparison.overlayPair[1] ?? null
                readonly property string name: second.entry?.displayName ?? ""
            }
        }

        ListView {
            id: rows
            objectName: "compareRows"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: Comparison.count > 0 && !overlay.visible
            clip: true
            spacing: 0
            model: Comparison
            activeFocusOnTab: true
            keyNavigationEnabled: true
            highlightMoveDuration: 0
            Accessible.role: Accessible.List
            Accessible.name: qsTrId("compare.rowsNamed")
            ScrollBar.vertical: ListScrollBar {
                view: rows
            }
            onCountChanged: if (currentIndex < 0 && count > 0) currentIndex = 0
            // Alt+Up and Alt+Down move the current font; Delete removes it.
            Keys.onPressed: event => {
                const row = rows.currentIndex;
                if ((event.modifiers & Qt.AltModifier) && event.key === Qt.Key_Up && row > 0) {
                    Comparison.move(row, row - 1);
                    rows.currentIndex = row - 1;
                } else if ((event.modifiers & Qt.AltModifier) && event.key === Qt.Key_Down && row >= 0
                           && row < rows.count - 1) {
                    Comparison.move(row, row + 1);
                    rows.currentIndex = row + 1;
                } else if (event.key === Qt.Key_Delete && row >= 0) {
                    Comparison.remove(row);
                } else {
                    return;
                }
                event.accepted = true;
            }

            // Not a bound file (see the top): the rows and sheets reach its ids unqualified.
            // qmllint disable unqualified
            delegate: FocusScope {
                id: row
                required property int index
                required property string displayName
                required property bool available
                required property string statusText
                required property string note
                required property string filePath
                required property int faceIndex
                width: ListView.view.width
                height: rowLayout.implicitHeight + 13
                focus: ListView.isCurrentItem
                Accessible.role: Accessible.ListItem
                Accessible.name: row.displayName
                Accessible.description: row.available ? row.note : row.statusText

                Rectangle {
                    anchors.fill: parent
                    anchors.margins: 2
                    visible: rows.activeFocus && row.ListView.isCurrentItem
                    color: "transparent"
                    radius: 4
                    border.width: 2
                    border.color: Appearance.focusRing
                }

                RowLayout {
                    id: rowLayout
                    x: 8
                    y: 6
                    width: parent.width - 16
                    spacing: 4
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        // Made only for a file that is there: a missing one is named, not drawn.
                        Loader {
                            Layout.fillWidth: true
                            active: row.available
                            visible: row.available
                            sourceComponent: ShapedTextItem {
                                objectName: "compareSample"
                                specimen: SpecimenSettings {
                                    fontResolver: FontResolver
                                    filePath: row.filePath
                                    faceIndex: row.faceIndex
                                    text: Comparison.shownText
                                }
                                pixelSize: Comparison.pointSize
                                fit: ShapedTextItem.Elide
                                color: Appearance.ink
                            }
                        }
                        Label {
                            objectName: "compareName"
                            Layout.fillWidth: true
                            text: row.note === "" ? row.displayName : row.displayName + " — " + row.note
                            font.pixelSize: 13
                            color: Appearance.secondaryText
                            elide: Text.ElideRight
                        }
                        Label {
                            objectName: "compareMissing"
                            Layout.fillWidth: true
                            visible: !row.available
                            text: row.statusText
                            font.pixelSize: 13
                            color: Appearance.failureText
                            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                        }
                    }
                    ToolButton {
                        objectName: "moveUpButton"
                        enabled: row.index > 0
                        text: "↑"
                        focusPolicy: Qt.TabFocus
                        Accessible.name: qsTrId("compare.moveUp").arg(row.displayName)
                        onClicked: Comparison.move(row.index, row.index - 1)
                    }
                    ToolButton {
                        objectName: "moveDownButton"
                        enabled: row.index < rows.count - 1
                        text: "↓"
                        focusPolicy: Qt.TabFocus
                        Accessible.name: qsTrId("compare.moveDown").arg(row.displayName)
                        onClicked: Comparison.move(row.index, row.index + 1)
                    }
                    ToolButton {
                        objectName: "removeButton"
                        icon.source: Symbol.url("xmark")
                        icon.width: 16
                        icon.height: 16
                        icon.color: Appearance.secondaryText
                        focusPolicy: Qt.TabFocus
                        Accessible.name: qsTrId("compare.remove").arg(row.displayName)
                        onClicked: Comparison.remove(row.index)
                    }
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: Appearance.separator
                }
                MouseArea {
                    anchors.fill: rowLayout
                    z: -1
                    onClicked: rows.currentIndex = row.index
                }
            }
        }
    }

    ModalSheet {
        id: pickerSheet
        objectName: "comparePickerSheet"
        title: qsTrId("compare.picker.title")
        Material.accent: root.Material.accent
        onDismissed: shown = false
        sourceComponent: ComparePicker {
            onCloseRequested: pickerSheet.shown = false
        }
    }

    ModalSheet {
        id: exportSheet
        objectName: "compareExportSheet"
        title: qsTrId("compare.export")
        Material.accent: root.Material.accent
        onDismissed: shown = false
        height: parent ? Math.min(parent.height - 40, 560) : 0
        sourceComponent: ShareSheet {
            title: qsTrId("compare.export")
            image: exporter.image
            document: exporter.pdf
            fileBaseName: "scriva-comparison"
            onCloseRequested: exportSheet.shown = false
            options: RowLayout {
                Layout.fillWidth: true
                spacing: 0
                Accessible.role: Accessible.Grouping
                Accessible.name: qsTrId("compare.export.scale")
                Label {
                    text: qsTrId("compare.export.scale")
                    Accessible.ignored: true
                }
                RadioButton {
                    objectName: "screenScale"
                    text: qsTrId("compare.export.screen").arg(exporter.screenScale)
                    checked: exporter.scale === SpecimenExporter.Screen
                    onToggled: exporter.scale = SpecimenExporter.Screen
                    Accessible.name: text
                }
                RadioButton {
                    objectName: "doubleScale"
                    text: qsTrId("compare.export.double")
                    checked: exporter.scale === SpecimenExporter.Double
                    onToggled: exporter.scale = SpecimenExporter.Double
                    Accessible.name: text
                }
            }
        }
    }
}
