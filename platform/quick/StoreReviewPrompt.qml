// Qt 6.4's Loader (and a list's footer) cannot build components of a bound file,
// so this file is not bound and its inline components reach the file's ids unqualified
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Scriva

// The store's small rating prompt, shown in its window while the store asks.
Dialog {
    id: root
    FocusReturn { popup: root }
    objectName: "storeReviewPrompt"
    // Named for a screen reader by its title, which the prompt draws itself.
    title: qsTrId("review.title")
    header: null
    footer: null
    focus: true
    property int stars: 0

    parent: Overlay.overlay
    // A popup has no window of its own: the overlay it lies on has.
    readonly property bool wanted: StoreReview.promptVisible
                                   && root.parent !== null && StoreReview.promptWindow === root.parent.Window.window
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
    onClosed: StoreReview.dismissPrompt()

    Material.accent: Appearance.accent

    modal: true
    Overlay.modal: Rectangle { color: Appearance.scrim }
    closePolicy: Popup.CloseOnEscape
    anchors.centerIn: parent
    width: Math.min(300, parent ? parent.width - 48 : 300)
    padding: 20

    background: Rectangle {
        radius: 14
        color: Appearance.prompt
    }

    // Built only while the prompt shows.
    contentItem: Loader {
        focus: true
        active: root.visible
        sourceComponent: promptContent
    }

    // qmllint disable unqualified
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
                // Said for a pointer: the prompt is shown on a desktop.
                text: qsTrId("review.message.click")
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font.pixelSize: 14
                color: Appearance.secondaryText
            }
            Row {
                Layout.alignment: Qt.AlignHCenter
                Repeater {
                    model: 5
                    ToolButton {
                        required property int index
                        objectName: "star" + (index + 1)
                        focus: index === 0
                        text: index < root.stars ? "★" : "☆"
                        Accessible.name: qsTrId("a11y.stars", index + 1)
                        Accessible.checkable: true
                        Accessible.checked: index < root.stars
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
                    // Qt Quick does not report a disabled state to a screen reader:
                    // the button says it is unavailable, and why.
                    Accessible.description: enabled ? "" : qsTrId("a11y.chooseStarFirst")
                    font.capitalization: Font.MixedCase
                    font.pixelSize: 16
                    onClicked: {
                        StoreReview.submitRating(root.stars);
                        root.close();
                    }
                }
            }
        }
    }
    // qmllint enable unqualified
}
