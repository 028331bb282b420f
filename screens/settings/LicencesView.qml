pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Scriva

// The licence of every font of the catalogue, one after another, as plain text. The
// catalogue is read each time the screen is made.
ScrollView {
    id: root
    required property Services services

    objectName: "licencesView"
    contentWidth: availableWidth
    clip: true

    LicencesViewModel {
        id: model
        services: root.services
    }

    TextArea {
        objectName: "licencesText"
        text: model.text
        textFormat: TextEdit.PlainText
        readOnly: true
        selectByMouse: true
        wrapMode: TextEdit.Wrap
        padding: 16
        background: null
    }
}
