pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Scriva

// The catalogue tab: the pack cards and, where the width allows, the chosen
// pack's screens in a detail column beside them; on a narrow window a card pushes
// its pack over the list.
Item {
    id: root
    required property Services services
    required property ContentViewModel viewModel

    readonly property bool wide: width >= 720
    readonly property alias detailStack: detailStack
    // The card whose pack the detail column shows, -1 for none.
    property int chosenIndex: -1

    function showPack(pack, index: int) {
        root.chosenIndex = index;
        detailStack.pop(null, StackView.Immediate);
        detailStack.push(detailView, { pack: pack }, root.wide ? StackView.Immediate : StackView.PushTransition);
    }

    Component {
        id: detailView
        DetailView {
            services: root.services
        }
    }

    Page {
        id: listPage
        objectName: "catalogueList"
        width: root.wide ? Math.min(420, Math.round(root.width * 0.4)) : root.width
        height: root.height

        header: NavigationBar {
            title: qsTrId("tab0.title")
            largeTitle: true

            ToolButton {
                objectName: "settingsButton"
                icon.source: Symbol.url("gear")
                icon.width: 26
                icon.height: 26
                icon.color: Material.accentColor
                onClicked: root.viewModel.toggleSettingsView()
            }
        }

        ScrollView {
            id: scrollView
            anchors.fill: parent
            contentWidth: availableWidth
            ScrollBar.vertical.policy: ScrollBar.AsNeeded

            Column {
                width: scrollView.availableWidth
                topPadding: 4
                bottomPadding: 12

                Repeater {
                    model: root.viewModel.packs
                    delegate: PackCard {
                        objectName: "packCard"
                        width: parent ? parent.width : 0
                        chosen: root.wide && root.chosenIndex === index && detailStack.depth > 1
                        onClicked: root.showPack(pack, index)
                    }
                }

                Button {
                    id: mailButton
                    objectName: "mailButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(implicitWidth, parent.width - 32)
                    flat: true
                    enabled: root.viewModel.canSendMail
                    padding: 16
                    onClicked: root.viewModel.toggleMailView()
                    contentItem: Row {
                        spacing: 8
                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTrId("😢")
                            font.pixelSize: 34
                            opacity: mailButton.enabled ? 1 : 0.5
                        }
                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(implicitWidth, mailButton.width - mailButton.leftPadding
                                            - mailButton.rightPadding - 42 - parent.spacing)
                            text: qsTrId("font.not.found")
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            font.pixelSize: 15
                            color: mailButton.enabled ? mailButton.Material.accentColor : mailButton.Material.hintTextColor
                        }
                    }
                }
            }
        }
    }

    Rectangle {
        visible: root.wide
        x: listPage.width
        width: 1
        height: root.height
        color: "#DCDCE0"
    }

    // The detail column. Narrow, it lies over the list and shows only while a
    // pack is pushed; its bottom page is then never seen.
    Item {
        id: detailColumn
        x: root.wide ? listPage.width + 1 : 0
        width: root.width - x
        height: root.height
        visible: root.wide || detailStack.depth > 1 || detailStack.busy

        NavigationStack {
            id: detailStack
            objectName: "detailStack"
            anchors.fill: parent
            rootDepth: root.wide ? 2 : 1
            initialItem: Page {
                objectName: "noPackSelected"
                background: null
                Label {
                    objectName: "noPackSelectedLabel"
                    visible: root.wide
                    anchors.centerIn: parent
                    text: qsTrId("No pack selected")
                    font.pixelSize: 17
                    color: Material.hintTextColor
                }
            }
        }
    }
}
