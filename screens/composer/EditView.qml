import QtQuick
import QtQuick.Controls
import Scriva

// The composer tab.
Item {
    id: root
    required property Services services
}
