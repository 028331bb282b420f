pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Scriva

// One face of a font file, told in full: names, makers, licence, file, coverage,
// variable axes and instances, OpenType features and the validator's verdict.
// Every value is text that can be selected and copied, and is reached with Tab.
//
//   FontDetailsView { filePath: "/home/me/Fonts/Lato-Regular.ttf"; faceIndex: 0 }
Page {
    id: root
    objectName: "fontDetailsView"
    property string filePath
    property int faceIndex: 0
    readonly property alias viewModel: viewModel
    Accessible.name: viewModel.title
    readonly property real measure: Math.min(width, Appearance.readableWidth)
    background: Rectangle {
        color: Appearance.background
    }

    FontDetailsViewModel {
        id: viewModel
        filePath: root.filePath
        faceIndex: root.faceIndex
    }

    // Brings the row that takes the keyboard into view.
    function reveal(item: Item) {
        const top = item.mapToItem(flickable.contentItem, 0, 0).y;
        if (top < flickable.contentY)
            flickable.contentY = top;
        else if (top + item.height > flickable.contentY + flickable.height)
            flickable.contentY = Math.min(top, top + item.height - flickable.height);
    }

    header: NavigationBar {
        title: viewModel.title
        backVisible: root.StackView.index >= ((root.StackView.view as NavigationStack)?.rootDepth ?? 1)
        onBackClicked: (root.StackView.view as NavigationStack)?.goBack()
        Button {
            objectName: "copyAllButton"
            flat: true
            enabled: viewModel.status === FontDetailsViewModel.Ready
            text: qsTrId("details.copyAll")
            Accessible.name: text
            onClicked: viewModel.copyAll()
        }
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 480)
        visible: viewModel.status !== FontDetailsViewModel.Ready
        spacing: 12
        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            running: viewModel.status === FontDetailsViewModel.Reading
            visible: running
            Accessible.name: statusText.text
        }
        TextEdit {
            id: statusText
            objectName: "detailsStatus"
            Layout.fillWidth: true
            readOnly: true
            selectByMouse: true
            activeFocusOnTab: true
            wrapMode: TextEdit.Wrap
            horizontalAlignment: TextEdit.AlignHCenter
            color: viewModel.status === FontDetailsViewModel.Failed ? Appearance.primaryText : Appearance.secondaryText
            selectionColor: Appearance.accent
            selectedTextColor: Appearance.accentText
            font.pixelSize: 15
            text: viewModel.status === FontDetailsViewModel.Failed ? viewModel.error
                  : viewModel.status === FontDetailsViewModel.Reading ? qsTrId("details.reading").arg(viewModel.fileName)
                  : ""
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    Flickable {
        id: flickable
        objectName: "detailsList"
        anchors.fill: parent
        visible: viewModel.status === FontDetailsViewModel.Ready
        contentHeight: rows.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ListScrollBar {}

        ColumnLayout {
            id: rows
            x: Math.round((flickable.width - root.measure) / 2) + 16
            y: 8
            width: root.measure - 32
            spacing: 0

            Repeater {
                model: viewModel
                delegate: ColumnLayout {
                    id: row
                    required property int index
                    required property string section
                    required property string label
                    required property string value
                    required property bool firstInSection
                    Layout.fillWidth: true
                    spacing: 2

                    Label {
                        visible: row.firstInSection
                        Layout.topMargin: row.index === 0 ? 8 : 24
                        Layout.bottomMargin: 6
                        text: row.section
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        font.capitalization: Font.AllUppercase
                        color: Appearance.secondaryText
                        Accessible.role: Accessible.Heading
                        Accessible.name: row.section
                    }
                    Label {
                        Layout.topMargin: 6
                        Layout.fillWidth: true
                        text: row.label
                        font.pixelSize: 13
                        color: Appearance.secondaryText
                        elide: Text.ElideRight
                        Accessible.ignored: true
                    }
                    // A long value (a licence) scrolls within its own box.
                    ScrollView {
                        id: valueBox
                        Layout.fillWidth: true
                        Layout.preferredHeight: Math.min(valueText.implicitHeight, 280)
                        contentWidth: availableWidth
                        ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
                        TextArea {
                            id: valueText
                            objectName: "detailsValue"
                            readOnly: true
                            selectByMouse: true
                            selectByKeyboard: true
                            activeFocusOnTab: true
                            wrapMode: TextEdit.Wrap
                            padding: 0
                            topPadding: 0
                            bottomPadding: 4
                            background: Rectangle {
                                color: "transparent"
                                border.width: valueText.activeFocus ? 2 : 0
                                border.color: Appearance.accent
                                radius: 4
                            }
                            font.pixelSize: 16
                            color: Appearance.primaryText
                            selectionColor: Appearance.accent
                            selectedTextColor: Appearance.accentText
                            text: row.value
                            Accessible.role: Accessible.StaticText
                            Accessible.name: row.label
                            Accessible.description: row.value
                            onActiveFocusChanged: if (activeFocus) root.reveal(row)
                        }
                    }
                }
            }
        }
    }
}
