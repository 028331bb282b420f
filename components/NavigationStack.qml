import QtQuick
import QtQuick.Controls

// A navigation stack whose pages show a back button from rootDepth on: pages
// below it have nothing to go back to. Escape and Back (Alt+Left) go back one
// level, as the back button does; the keyboard follows to the page shown.
StackView {
    id: root
    property int rootDepth: 1
    // After goBack(), with the page now shown (none below the root depth).
    signal wentBack()

    function goBack(): bool {
        if (root.depth <= root.rootDepth)
            return false;
        root.pop();
        if (root.currentItem)
            root.currentItem.forceActiveFocus(Qt.OtherFocusReason);
        root.wentBack();
        return true;
    }

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Escape || event.matches(StandardKey.Back))
            event.accepted = root.goBack();
    }
}
