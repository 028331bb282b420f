pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Scriva

Item {
    id: root
    required property Services services

    ContentViewModel {
        id: model
        services: root.services
    }

    ListView {
        anchors.fill: parent
        model: model.packs
        delegate: ItemDelegate {
            required property string name
            required property int fileCount
            width: ListView.view.width
            text: name + " (" + fileCount + ")"
        }
    }
}
