pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Dialogs
import Scriva

// File > Open...'s dialogs: several font files or archives at once, or one folder.
// What is chosen goes to the controller, as a drop does.
Item {
    id: root
    required property OpenFilesController controller

    function show(folder: bool) {
        if (folder)
            folderDialog.open();
        else
            fileDialog.open();
    }

    FileDialog {
        id: fileDialog
        objectName: "openFileDialog"
        title: qsTrId("open.dialog.title")
        fileMode: FileDialog.OpenFiles
        nameFilters: [
            qsTrId("open.dialog.fonts") + " (*.ttf *.otf *.ttc *.otc *.woff *.woff2 *.zip *.TTF *.OTF *.TTC *.OTC *.WOFF *.WOFF2 *.ZIP)",
            qsTrId("open.dialog.all") + " (*)"
        ]
        // One file chosen by name (selectedFile) leaves the list empty.
        onAccepted: root.controller.open(fileDialog.selectedFiles.length > 0 ? fileDialog.selectedFiles : [fileDialog.selectedFile])
    }
    FolderDialog {
        id: folderDialog
        objectName: "openFolderDialog"
        title: qsTrId("open.dialog.folderTitle")
        onAccepted: root.controller.open([folderDialog.selectedFolder])
    }
}
