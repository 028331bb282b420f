pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Scriva

// The welcome page: this version's features, over the main window, until the user
// closes it.
Dialog {
    id: root
    required property WhatsNewController controller

    // Named for a screen reader by its title, which the page draws itself.
    title: root.controller.title
    header: null
    footer: null
    objectName: "whatsNewPage"
    // The application's one sheet style (components/ModalSheet.qml): as wide as
    // the window up to 640, from just below its top to its bottom, the top
    // corners rounded; the items scroll when the window is short.
    width: parent ? Math.min(parent.width, 640) : 540
    height: parent ? parent.height - Math.min(40, parent.height * 0.05) : 780
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height : 0
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    padding: 0

    Material.theme: Appearance.dark ? Material.Dark : Material.Light

    onAboutToHide: root.controller.dismiss()

    background: Rectangle {
        color: Appearance.welcomeBackground
        radius: 12
        // Square off the bottom corners.
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: parent.radius
            color: parent.color
        }
    }

    // The window behind dims towards black in either Appearance.
    Overlay.modal: Rectangle {
        color: Appearance.scrim
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Label {
            objectName: "whatsNewTitle"
            Layout.fillWidth: true
            Layout.topMargin: 80
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.bottomMargin: 27
            text: root.controller.title
            color: Appearance.welcomeText
            font.pixelSize: 35
            font.weight: Font.DemiBold
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }

        Flickable {
            id: items
            objectName: "whatsNewItems"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: 15
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.bottomMargin: 5
            implicitHeight: rows.implicitHeight
            contentHeight: rows.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollIndicator.vertical: ScrollIndicator {}

            // Fades in once the page is open.
            opacity: root.opened ? 1 : 0
            Behavior on opacity {
                NumberAnimation { duration: 400; easing.type: Easing.InOutQuad }
            }

            Column {
                id: rows
                width: items.width
                spacing: 24

                Repeater {
                    model: root.controller.items
                    delegate: RowLayout {
                        id: item
                        required property string title
                        required property string subtitle
                        required property string symbol

                        width: rows.width
                        spacing: 16

                        SymbolImage {
                            Layout.alignment: Qt.AlignVCenter
                            name: item.symbol
                            size: 50
                            color: Appearance.accent
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Label {
                                Layout.fillWidth: true
                                text: item.title
                                color: Appearance.welcomeText
                                font.pixelSize: 17
                                font.weight: Font.DemiBold
                                wrapMode: Text.Wrap
                            }
                            Label {
                                Layout.fillWidth: true
                                text: item.subtitle
                                color: Appearance.welcomeText
                                font.pixelSize: 17
                                wrapMode: Text.Wrap
                            }
                        }
                    }
                }
            }
        }

        Button {
            id: completion
            objectName: "whatsNewCompletion"
            Layout.fillWidth: true
            Layout.topMargin: 5
            Layout.leftMargin: 23.5
            Layout.rightMargin: 23.5
            Layout.bottomMargin: 53.5
            topPadding: 14
            bottomPadding: 14
            leftPadding: 0
            rightPadding: 0
            topInset: 0
            bottomInset: 0
            leftInset: 0
            rightInset: 0
            text: root.controller.completionTitle
            // Enter or Space closes the page at once.
            focus: true
            onClicked: root.close()

            // Fades in once the page is open.
            opacity: root.opened ? 1 : 0
            Behavior on opacity {
                NumberAnimation { duration: 400; easing.type: Easing.InOutQuad }
            }

            contentItem: Label {
                text: completion.text
                color: Appearance.welcomeButtonText
                font.pixelSize: 17
                font.weight: Font.DemiBold
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }
            background: Rectangle {
                radius: 14
                color: completion.down ? Qt.darker(Appearance.welcomeButton, 1.15) : Appearance.welcomeButton
                border.width: completion.visualFocus ? 3 : 0
                border.color: Appearance.welcomeButtonText
            }
        }
    }
}
