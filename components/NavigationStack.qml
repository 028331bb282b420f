import QtQuick
import QtQuick.Controls
import Scriva

// A navigation stack whose pages show a back button from rootDepth on: pages
// below it have nothing to go back to. Escape and Back (Alt+Left) go back one
// level, as the back button does; the keyboard goes back to the control that
// pushed the page, or to the page shown when that control is gone.
StackView {
    id: root
    property int rootDepth: 1
    // After goBack(), with the page now shown (none below the root depth).
    signal wentBack()

    function goBack(): bool {
        if (root.depth <= root.rootDepth)
            return false;
        root.pop();
        if (!focusReturn.restore(root.depth) && root.currentItem)
            root.currentItem.forceActiveFocus(Qt.OtherFocusReason);
        root.wentBack();
        return true;
    }

    // Each page pushed remembers, at the depth below it, who had the keyboard.
    property int rememberedDepth: 1
    onDepthChanged: {
        for (let level = root.rememberedDepth; level < root.depth; ++level)
            focusReturn.remember(root, level);
        root.rememberedDepth = root.depth;
    }
    FocusReturn {
        id: focusReturn
    }

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Escape || event.matches(StandardKey.Back))
            event.accepted = root.goBack();
    }
}
