// Not bound: the content is built by a Loader, which Qt 6.4 refuses for bound
// components.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Scriva

// The store's small rating prompt, shown in its window while the store asks.
Popup {
    id: root
    required property StoreReview storeReview
    property int stars: 0

    parent: Overlay.overlay
    // A popup has no window of its own: the overlay it lies on has.
    readonly property bool wanted: root.storeReview !== null && root.storeReview.promptVisible
                                   && root.parent !== null && root.storeReview.promptWindow === root.parent.Window.window
    onWantedChanged: {
        if (wanted) {
            root.stars = 0;
            open();
        } else {
            close();
        }
    }
    // Built when the store first asks: that request opens it.
    Component.onCompleted: if (wanted) open()
    onClosed: if (root.storeReview) root.storeReview.dismissPrompt()

    Appearance {
        id: appearance
        dark: root.Material.theme === Material.Dark
    }
    Material.accent: appearance.accent

    modal: true
    closePolicy: Popup.CloseOnEscape
    anchors.centerIn: parent
    width: Math.min(300, parent ? parent.width - 48 : 300)
    padding: 20

    background: Rectangle {
        radius: 14
        color: appearance.dark ? "#2C2C2E" : "#F7F7F9"
    }

    // Built only while the prompt shows.
    contentItem: Loader {
        active: root.visible
        sourceComponent: promptContent
    }

    Component {
        id: promptContent

        ColumnLayout {
            spacing: 10

            Label {
                Layout.fillWidth: true
                text: qsTrId("review.title")
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font.pixelSize: 17
                font.weight: Font.DemiBold
            }
            Label {
                Layout.fillWidth: true
                text: qsTrId("review.message")
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font.pixelSize: 14
                color: appearance.secondaryText
            }
            Row {
                Layout.alignment: Qt.AlignHCenter
                Repeater {
                    model: 5
                    ToolButton {
                        required property int index
                        objectName: "star" + (index + 1)
                        text: index < root.stars ? "★" : "☆"
                        font.pixelSize: 26
                        Material.foreground: root.Material.accentColor
                        onClicked: root.stars = index + 1
                    }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Button {
                    objectName: "notNowButton"
                    Layout.fillWidth: true
                    flat: true
                    text: qsTrId("review.notNow")
                    font.capitalization: Font.MixedCase
                    font.pixelSize: 16
                    onClicked: root.close()
                }
                Button {
                    objectName: "submitButton"
                    Layout.fillWidth: true
                    flat: true
                    enabled: root.stars > 0
                    text: qsTrId("review.submit")
                    font.capitalization: Font.MixedCase
                    font.pixelSize: 16
                    onClicked: root.close()
                }
            }
        }
    }
}
