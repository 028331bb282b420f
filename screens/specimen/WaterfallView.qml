pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Scriva

// One font's text at a ladder of sizes, a line each with its size beside it, above
// the text, the sizes (editable) and whether long lines wrap or are elided. The
// font's axes and features sit beside the lines on a wide window and in a sheet
// from the bottom on a narrow one; every line follows them.
Page {
    id: root
    objectName: "waterfallView"
    // The font: by name, or as a file and face (an opened file).
    property string fontName
    property string filePath
    property int faceIndex
    // The text the lines start with; empty shows the font's name.
    property string text
    readonly property alias specimen: settings
    // Shown outside a navigation stack (over the composer): the back button asks to close it.
    property bool closable: false
    signal closeRequested()
    readonly property bool wide: width >= 760
    Accessible.name: bar.title
    background: Rectangle {
        color: Appearance.background
    }

    SpecimenSettings {
        id: settings
        fontResolver: FontResolver
        fontName: root.fontName
        filePath: root.filePath
        faceIndex: root.faceIndex
        text: root.text
    }

    header: NavigationBar {
        id: bar
        title: qsTrId("specimen.waterfall.title").arg(settings.title)
        backVisible: root.closable || root.StackView.index >= ((root.StackView.view as NavigationStack)?.rootDepth ?? 1)
        onBackClicked: {
            if (root.closable)
                root.closeRequested();
            else
                (root.StackView.view as NavigationStack)?.goBack();
        }

        Button {
            objectName: "settingsButton"
            visible: !root.wide
            anchors.verticalCenter: parent.verticalCenter
            flat: true
            text: qsTrId("specimen.settings")
            font.capitalization: Font.MixedCase
            Accessible.name: text
            onClicked: sheet.open()
        }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 8

            TextField {
                id: textField
                objectName: "specimenTextField"
                Layout.fillWidth: true
                Layout.topMargin: 10
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                placeholderText: settings.title
                placeholderTextColor: Appearance.placeholderText
                text: settings.text
                font.pixelSize: 16
                Accessible.name: qsTrId("specimen.text")
                onTextEdited: settings.text = text
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 8
                spacing: 12
                TextField {
                    id: sizesField
                    objectName: "sizesField"
                    Layout.fillWidth: true
                    text: settings.sizesText
                    font.pixelSize: 14
                    inputMethodHints: Qt.ImhPreferNumbers
                    Accessible.name: qsTrId("specimen.sizes")
                    Accessible.description: qsTrId("specimen.sizes.description")
                    ToolTip.visible: activeFocus
                    ToolTip.text: qsTrId("specimen.sizes.description")
                    onEditingFinished: {
                        settings.sizesText = text;
                        text = Qt.binding(() => settings.sizesText);
                    }
                }
                Switch {
                    objectName: "wrapSwitch"
                    text: qsTrId("specimen.wrap")
                    checked: settings.wrap
                    Accessible.name: text
                    onToggled: settings.wrap = checked
                }
            }
            Label {
                objectName: "specimenError"
                visible: settings.error.length > 0
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                text: settings.error
                wrapMode: Text.Wrap
                color: Appearance.failureText
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
            }

            ListView {
                id: lines
                objectName: "waterfallList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                model: settings.sizes
                activeFocusOnTab: true
                keyNavigationEnabled: true
                highlightMoveDuration: 0
                bottomMargin: 12
                Accessible.role: Accessible.List
                Accessible.name: qsTrId("specimen.lines")
                ScrollBar.vertical: ListScrollBar {
                    view: lines
                }

                delegate: Item {
                    id: line
                    required property int index
                    required property real modelData
                    readonly property string sizeText: qsTrId("specimen.size").arg(modelData)
                    width: ListView.view.width
                    height: Math.max(sizeLabel.implicitHeight, shaped.height) + 12
                    Accessible.role: Accessible.ListItem
                    Accessible.name: sizeText
                    Accessible.description: settings.displayText

                    Label {
                        id: sizeLabel
                        x: 16
                        // On the first line's baseline.
                        anchors.baseline: shaped.baseline
                        width: 52
                        text: line.sizeText
                        font.pixelSize: 12
                        color: Appearance.secondaryText
                        Accessible.ignored: true
                    }
                    ShapedTextItem {
                        id: shaped
                        objectName: "waterfallLine"
                        x: 76
                        y: 6
                        width: parent.width - x - 16
                        height: implicitHeight
                        specimen: settings
                        pixelSize: line.modelData
                        color: Appearance.ink
                        fit: settings.wrap ? ShapedTextItem.Fit.Wrap : ShapedTextItem.Fit.Elide
                        Accessible.ignored: true
                    }
                    Rectangle {
                        anchors.fill: parent
                        visible: line.ListView.isCurrentItem && lines.activeFocus
                        color: "transparent"
                        radius: 4
                        border.width: 2
                        border.color: Appearance.focusRing
                    }
                }
            }
        }

        Rectangle {
            visible: root.wide
            Layout.fillHeight: true
            Layout.preferredWidth: 1
            color: Appearance.separator
        }
        SpecimenPanel {
            visible: root.wide
            Layout.fillHeight: true
            Layout.preferredWidth: 320
            specimen: settings
        }
    }

    Drawer {
        id: sheet
        objectName: "specimenSheet"
        edge: Qt.BottomEdge
        width: root.width
        height: Math.min(root.height * 0.6, 520)
        modal: false
        background: Rectangle {
            color: Appearance.sheet
            Rectangle {
                width: parent.width
                height: 1
                color: Appearance.separator
            }
        }
        SpecimenPanel {
            anchors.fill: parent
            specimen: settings
        }
    }
}
