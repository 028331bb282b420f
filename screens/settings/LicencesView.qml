pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Scriva

// The licence of every font of the catalogue, one after another, as plain text,
// from the catalogue as read once at start.
ScrollView {
    id: root

    objectName: "licencesView"
    contentWidth: availableWidth
    clip: true

    LicencesViewModel {
        id: model
        catalogue: Catalogue
    }

    TextArea {
        objectName: "licencesText"
        Accessible.name: qsTrId("licences.label")
        text: model.readingText
        textFormat: TextEdit.PlainText
        readOnly: true
        selectByMouse: true
        wrapMode: TextEdit.Wrap
        padding: 16
        background: null
    }
}
