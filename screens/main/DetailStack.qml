import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Scriva

// The catalogue's detail column: the chosen pack's screens over an empty bottom
// page. Wide, the pack's own screen has nothing to go back to.
NavigationStack {
    id: root
    required property Item catalogue

    objectName: "detailStack"
    // The accent of the screens around it, which are drawn without controls.
    Material.accent: appearance.accent
    anchors.fill: parent
    rootDepth: root.catalogue.wide ? 2 : 1
    initialItem: Item {}

    Appearance {
        id: appearance
    }

    // Shows the pack's screen in place of whatever the column showed.
    function showPack(pack) {
        root.pop(null, StackView.Immediate);
        root.push("qrc:/Scriva/screens/pack/DetailView.qml", { services: root.catalogue.services, pack: pack },
                  root.catalogue.wide ? StackView.Immediate : StackView.PushTransition);
    }
}
