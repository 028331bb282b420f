pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Scriva

// The window: the menu bar over the main screen.
ApplicationWindow {
    id: root
    required property AppDelegate appDelegate

    // The tablet size where the screen has room for it; a smaller screen (a
    // phone) is filled.
    readonly property bool fillsScreen: Screen.desktopAvailableWidth < 1180 || Screen.desktopAvailableHeight < 820
    width: fillsScreen ? Screen.desktopAvailableWidth : 1180
    height: fillsScreen ? Screen.desktopAvailableHeight : 820
    // Every control stays usable down to a small phone's width.
    minimumWidth: 320
    minimumHeight: 480
    visible: true
    title: "Scriva"
    color: Appearance.background

    menuBar: AppMenuBar {
        appDelegate: root.appDelegate
    }
    KeyActivation {
        window: root
    }

    ContentView {
        id: content
        anchors.fill: parent
        // Lifts the content above an on-screen keyboard.
        anchors.bottomMargin: KeyboardAvoidance.keyboardHeight
    }

    // View > Compare Fonts: the comparison in a sheet, made on first use.
    Loader {
        id: compareSheet
        active: false
        source: "../screens/compare/CompareSheet.qml"
        onLoaded: (item as ModalSheet).shown = true
    }
    Connections {
        target: root.appDelegate
        function onCompareRequested(window: Window) {
            if (window !== root)
                return;
            if (compareSheet.item)
                (compareSheet.item as ModalSheet).shown = true;
            else
                compareSheet.active = true;
        }
    }

    // Font files, folders and archives come in from File > Open... and from drops.
    OpenFilesController {
        id: opener
        appDelegate: root.appDelegate
    }
    // The dialogs, and the dialog module with them, are loaded on first use: not
    // part of the window's start.
    Loader {
        id: openDialogs
        property bool folder
        // Named by address, not by type, so that nothing loads it with the window.
        // The loaded item's type is not known here.
        // qmllint disable
        function show(folder: bool) {
            openDialogs.folder = folder;
            if (openDialogs.item)
                openDialogs.item.show(folder);
            else
                openDialogs.setSource("OpenFilesDialogs.qml", { controller: opener });
        }
        onLoaded: openDialogs.item.show(openDialogs.folder)
        // qmllint enable
    }
    Connections {
        target: root.appDelegate
        function onOpenRequested(window: Window, folder: bool) {
            if (window === root)
                openDialogs.show(folder);
        }
    }
    DropArea {
        id: dropArea
        objectName: "fileDropArea"
        anchors.fill: parent
        keys: ["text/uri-list"]
        onEntered: drag => drag.accepted = opener.canTake(drag.urls)
        onDropped: drop => {
            opener.open(drop.urls);
            drop.accept(Qt.CopyAction);
        }
        Rectangle {
            anchors.fill: parent
            visible: dropArea.containsDrag
            color: Qt.rgba(Appearance.background.r, Appearance.background.g, Appearance.background.b, 0.9)
            border.color: Appearance.accent
            border.width: 3
            Label {
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width - 48)
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                text: qsTrId("open.drop.hint")
                font.pixelSize: 20
                color: Appearance.foreground
            }
        }
    }
    // What a drop or a choice left out, and why, until dismissed.
    Pane {
        objectName: "openMessage"
        visible: opener.message !== ""
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24 + KeyboardAvoidance.keyboardHeight
        width: Math.min(parent.width - 32, 560)
        Material.elevation: 6
        Material.background: Appearance.menuBar
        RowLayout {
            anchors.fill: parent
            spacing: 12
            Label {
                Layout.fillWidth: true
                text: opener.message
                wrapMode: Text.Wrap
                color: Appearance.foreground
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
            }
            Button {
                objectName: "openMessageDismiss"
                flat: true
                text: qsTrId("open.message.dismiss")
                Accessible.name: text
                onClicked: opener.dismissMessage()
            }
        }
    }
}
