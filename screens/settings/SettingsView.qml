import QtQuick
import QtQuick.Controls
import Scriva

// The settings sheet's content.
Item {
    id: root
    required property Services services
    signal closeRequested()
}
