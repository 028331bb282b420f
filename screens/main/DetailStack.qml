import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Scriva

// The catalogue's detail column: the chosen pack's screens over an empty bottom
// page. Wide, the pack's own screen has nothing to go back to.
NavigationStack {
    id: root
    // Set by the catalogue once the stack is loaded; the stack shows the packs
    // it asks for and tells it how deep it is.
    property CatalogueView catalogue

    objectName: "detailStack"
    // The accent of the screens around it, which are drawn without controls.
    Material.accent: Appearance.accent
    rootDepth: root.catalogue !== null && root.catalogue.wide ? 2 : 1
    initialItem: Item {}

    // Back on the catalogue's list, the keyboard is back on its cards.
    onWentBack: if (root.depth <= 1) root.catalogue?.focusList()

    Component {
        id: detailView
        DetailView {}
    }
    Component {
        id: addedFamilyView
        AddedFamilyView {}
    }

    Connections {
        target: root.catalogue
        // Shows a family the user added, in place of whatever the column showed.
        function onAddedFamilyRequested(name: string, folder: string, files: var, fileStyles: var) {
            root.pop(null, StackView.Immediate);
            root.push(addedFamilyView, { name: name, folder: folder, files: files, fileStyles: fileStyles,
                                         families: root.catalogue.addedFamilies },
                      root.catalogue.wide ? StackView.Immediate : StackView.PushTransition);
            (root.currentItem as AddedFamilyView).removeRequested.connect(root.catalogue.askRemoveAdded);
            root.currentItem.forceActiveFocus(Qt.OtherFocusReason);
        }
        // Shows the pack's screen in place of whatever the column showed.
        function onPackRequested(pack) {
            root.pop(null, StackView.Immediate);
            root.push(detailView, { pack: pack },
                      root.catalogue.wide ? StackView.Immediate : StackView.PushTransition);
            // The keyboard follows to the pack; Tab goes on from the top of its screen.
            root.currentItem.forceActiveFocus(Qt.OtherFocusReason);
        }
        // Shows the opened files as a pack of their own, in place of whatever the column showed.
        function onOpenedRequested() {
            if ((root.currentItem as DetailView)?.openedFonts)
                return;
            root.pop(null, StackView.Immediate);
            root.push(detailView, { pack: null, openedFonts: OpenedFonts },
                      root.catalogue.wide ? StackView.Immediate : StackView.PushTransition);
            root.currentItem.forceActiveFocus(Qt.OtherFocusReason);
        }
    }
    // Closed, the opened files' screens go.
    Connections {
        target: OpenedFonts
        function onCleared() {
            if ((root.get(1) as DetailView)?.openedFonts)
                root.pop(null, StackView.Immediate);
        }
    }
    Binding {
        target: root.catalogue
        property: "detailDepth"
        value: root.depth
        when: root.catalogue !== null
    }
    Binding {
        target: root.catalogue
        property: "detailBusy"
        value: root.busy
        when: root.catalogue !== null
    }
}
