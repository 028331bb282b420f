pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Dialogs
import Scriva

// Chooses a catalogue's link file (catalogue-link.json), which adds it.
FileDialog {
    id: root
    required property CatalogueSourcesModel model

    objectName: "catalogueLinkDialog"
    title: qsTrId("catalogues.add.link.title")
    fileMode: FileDialog.OpenFile
    nameFilters: [qsTrId("catalogues.add.link.filter") + " (*.json)", qsTrId("open.dialog.all") + " (*)"]
    onAccepted: root.model.addFromLinkFile(root.selectedFile)
}
