import QtQuick
import QtQuick.Controls

// A navigation stack whose pages show a back button from rootDepth on: pages
// below it have nothing to go back to.
StackView {
    property int rootDepth: 1
}
