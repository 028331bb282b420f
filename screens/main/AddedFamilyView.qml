pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Scriva

// One family the user added, as a pack's screen shows a pack: each of its files
// drawn in its own font, with its style and where it lies, and Remove, which asks.
Page {
    id: root
    objectName: "addedFamilyView"
    required property string name
    required property string folder
    required property var files
    required property var fileStyles // for each file, its faces' styles
    required property AddedFamilyListModel families
    // Asks the catalogue to ask before the family goes.
    signal removeRequested(string folder)
    Accessible.name: root.name
    readonly property real measure: Math.min(width, Appearance.readableWidth)
    readonly property real measureX: Math.round((width - measure) / 2)
    background: Rectangle {
        color: Appearance.background
    }

    // Once its family is gone, the screen goes too.
    Connections {
        target: root.families
        function onCountChanged() {
            for (let i = 0; i < root.families.count; ++i) {
                if (root.families.data(root.families.index(i, 0), AddedFamilyListModel.FolderRole) === root.folder)
                    return;
            }
            (root.StackView.view as NavigationStack)?.goBack();
        }
    }

    header: NavigationBar {
        title: root.name
        backVisible: root.StackView.index >= ((root.StackView.view as NavigationStack)?.rootDepth ?? 1)
        onBackClicked: (root.StackView.view as NavigationStack)?.goBack()

        BarButton {
            objectName: "removeAddedFamilyButton"
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: removeLabel.implicitWidth + 24
            ink: Appearance.ink
            Accessible.name: qsTrId("a11y.added.remove").arg(root.name)
            onClicked: root.removeRequested(root.folder)
            Text {
                id: removeLabel
                anchors.centerIn: parent
                text: qsTrId("remove")
                font.pixelSize: Appearance.bodyPixelSize
                color: Appearance.failureText
                Accessible.ignored: true
            }
        }
        Item {
            visible: root.measureX > 0
            width: root.measureX
            height: 1
        }
    }

    ListView {
        id: fileList
        objectName: "addedFileList"
        anchors.fill: parent
        anchors.topMargin: 8
        clip: true
        model: root.files
        activeFocusOnTab: true
        keyNavigationEnabled: true
        Accessible.role: Accessible.List
        Accessible.name: root.name
        delegate: Item {
            id: row
            required property string modelData
            required property int index
            x: root.measureX
            width: root.measure
            height: column.implicitHeight + 24
            Accessible.role: Accessible.ListItem
            Accessible.name: root.name + " " + style.text
            Accessible.description: path.text

            FontLoader {
                id: loader
                source: root.families.fileUrl(row.modelData)
            }
            Rectangle {
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                anchors.bottomMargin: 8
                radius: 12
                color: Appearance.cell
                border.width: row.ListView.isCurrentItem && fileList.activeFocus ? 2 : 0
                border.color: Appearance.focusRing
            }
            Column {
                id: column
                x: 30
                y: 10
                width: parent.width - 60
                spacing: 4
                Text {
                    width: parent.width
                    text: qsTrId("placeholder.text")
                    font.family: loader.status === FontLoader.Ready ? loader.name : ""
                    font.pixelSize: 28
                    color: Appearance.ink
                    elide: Text.ElideRight
                    Accessible.ignored: true
                }
                Text {
                    id: style
                    width: parent.width
                    text: root.fileStyles[row.index] ?? ""
                    font.pixelSize: 15
                    color: Appearance.ink
                    elide: Text.ElideRight
                    Accessible.ignored: true
                }
                Text {
                    id: path
                    width: parent.width
                    text: row.modelData
                    font.pixelSize: 13
                    color: Appearance.secondaryText
                    elide: Text.ElideMiddle
                    Accessible.ignored: true
                }
            }
        }
    }
}
