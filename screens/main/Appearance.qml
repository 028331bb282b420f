import QtQuick
import Scriva

// The colours of the main and pack screens in the light and the dark appearance
// (the Material theme in effect): the window and its menu bar as the style draws
// them, bars, separators and filled controls.
QtObject {
    property bool dark: ColorScheme.dark

    readonly property color accent: dark ? "#0A84FF" : "#007AFF"
    // The style's window background, menu bar and text.
    readonly property color background: dark ? "#303030" : "#FAFAFA"
    readonly property color menuBar: dark ? "#424242" : "#FFFFFF"
    readonly property color foreground: dark ? "#FFFFFF" : "#DD000000"
    readonly property color bar: dark ? "#1C1C1E" : "#F9F9FB"
    readonly property color separator: dark ? "#38383A" : "#DCDCE0"
    readonly property color title: dark ? "#FFFFFF" : "#111114"
    readonly property color secondaryText: dark ? "#98989F" : "#6D6D72"
    // Filled controls (the stepper) and tiles (the character grid).
    readonly property color fill: dark ? "#2C2C2E" : "#EEEEF1"
    readonly property color tile: dark ? "#242426" : "#F1F1F4"
    readonly property color ink: dark ? "#FFFFFF" : "#111114"
    readonly property color disabledInk: dark ? "#5A5A5E" : "#B0B0B5"
    readonly property color installedLabel: dark ? "#3A3A3C" : "#D1D1D6"
    readonly property color installedText: dark ? "#EBEBF5" : "#3C3C43"
}
