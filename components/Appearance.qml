pragma Singleton
import QtQuick
import Scriva

// Every colour of the application's own chrome, light and dark, and the body
// text size and reading width that screens share. Whether the window is dark
// comes from one place, ColorScheme: the theme the controls' Material style takes
// at start, read without loading the style, so that screens drawn with and
// without controls match.
QtObject {
    readonly property bool dark: ColorScheme.dark

    // Text and icons of the chrome read at 4.5:1 at least on every surface they
    // are drawn on, in either appearance (the contrast test lists the pairs).
    readonly property color accent: dark ? "#409CFF" : "#0062CC"
    // Text on a button filled with the accent.
    readonly property color accentText: dark ? "#000000" : "#FFFFFF"
    // The one grey of the chrome: the window behind the screens, the menu bar,
    // the navigation, search and tab bars. Screens lay their own surfaces on it.
    readonly property color chrome: dark ? "#1C1C1E" : "#F9F9FB"
    readonly property color background: chrome
    readonly property color menuBar: chrome
    readonly property color bar: chrome
    readonly property color foreground: dark ? "#FFFFFF" : "#DD000000"
    readonly property color separator: dark ? "#38383A" : "#DCDCE0"
    readonly property color title: dark ? "#FFFFFF" : "#111114"
    readonly property color secondaryText: dark ? "#AEAEB4" : "#616166"
    // The hint in an empty text field, on the field's fill or on the chrome.
    readonly property color placeholderText: secondaryText
    // Filled controls (the stepper) and tiles (the character grid).
    readonly property color fill: dark ? "#2C2C2E" : "#EEEEF1"
    readonly property color tile: dark ? "#242426" : "#F1F1F4"
    readonly property color ink: dark ? "#FFFFFF" : "#111114"
    readonly property color disabledInk: dark ? "#5A5A5E" : "#B0B0B5"
    // Laid over a pressed or hovered surface at a low opacity.
    readonly property color pressOverlay: dark ? "#FFFFFF" : "#000000"
    // The ring around whatever has the keyboard focus.
    readonly property color focusRing: dark ? "#409CFF" : "#0062CC"
    // A card's edge, visible on a background of the card's own colour.
    readonly property color cardEdge: dark ? Qt.rgba(1, 1, 1, 0.28) : Qt.rgba(0, 0, 0, 0.16)
    // Between preview rows, over the pack's own background in either appearance.
    readonly property color rowSeparator: Qt.rgba(0, 0, 0, 0.12)
    // The longest line a screen's content takes on a wide window, centred in it.
    readonly property real readableWidth: 960
    // The body text style: the size of running text and of the pack's install
    // control and installed label.
    readonly property int bodyPixelSize: 17
    readonly property color installedLabel: dark ? "#3A3A3C" : "#D1D1D6"
    readonly property color installedText: dark ? "#EBEBF5" : "#3C3C43"
    // White on it reads at 4.5:1 at least.
    readonly property color install: "#1F7A36"
    readonly property color installPressed: "#175E29"
    readonly property color installText: "#FFFFFF"
    // An install that failed, or whose pack is not remembered.
    readonly property color failureBanner: dark ? "#3A1D1B" : "#FDECEA"
    readonly property color failureText: dark ? "#FFB4AB" : "#B3261E"

    // Grouped lists and sheets (settings, mail, prompts).
    readonly property color groupedBackground: dark ? "#1C1C1E" : "#F2F2F7"
    readonly property color cell: dark ? "#2C2C2E" : "#FFFFFF"
    readonly property color cellSeparator: dark ? "#3D3D41" : "#D1D1D6"
    readonly property color primaryText: dark ? "#FFFFFF" : "#000000"
    readonly property color sheet: dark ? "#1C1C1E" : "#FFFFFF"
    readonly property color prompt: dark ? "#2C2C2E" : "#F7F7F9"
    readonly property color tonalButton: dark ? "#2C2C2E" : "#ECEEF3"
    readonly property color popup: dark ? "#2C2C2E" : "#FFFFFF"
    readonly property color popupBorder: dark ? "#48484A" : "#DCDCE0"
    readonly property color sliderHandle: "#FFFFFF"
    readonly property color sliderHandleBorder: "#B8B8C0"
    readonly property color heart: "#FF3B30"
    readonly property color mail: "#34C759"

    // The welcome page, and the window behind it, dimmed towards black.
    readonly property color welcomeBackground: dark ? "#141D26" : "#FFFFFF"
    readonly property color welcomeText: dark ? "#FFFFFF" : "#000000"
    // The welcome page's blue, in both appearances: the application's accent
    // blue, darker than the page's first #007AFF so that its white title reads
    // at 5.8:1 (4.0:1 before).
    readonly property color welcomeButton: "#0062CC"
    readonly property color welcomeButtonText: "#FFFFFF"
    readonly property color scrim: Qt.rgba(0, 0, 0, 0.4)
}
