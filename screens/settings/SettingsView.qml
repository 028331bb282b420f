// Qt 6.4's Loader (and a list's footer) cannot build components of a bound file,
// so this file is not bound and its inline components reach the file's ids unqualified
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import QtQuick.Shapes
import Scriva

// The settings sheet's content: rating and contact, the catalogues, the terms and the
// font licences. It has its own navigation: the catalogues and the licences are pushed
// inside the sheet. The presenter makes it anew for each showing of its sheet, and
// closes the sheet on closeRequested(). The contact row opens the feedback mail in a
// sheet of its own over this one.
Page {
    id: root
    signal closeRequested()
    // On the first level: Escape closes the sheet. Deeper, it goes back one level.
    readonly property bool atTop: stack.depth === 1

    objectName: "settingsView"
    Accessible.name: qsTrId("settings.title")
    implicitWidth: 540
    implicitHeight: 680

    background: Rectangle { color: Appearance.groupedBackground }

    SettingsViewModel {
        id: model
        urlOpener: UrlOpener
    }

    // The contact row's feedback mail: whether a mail client is there is asked
    // each time the settings are shown.
    FeedbackMail {
        id: contactMail
        objectName: "settingsFeedbackMail"
        composer: MailComposer
    }

    header: ToolBar {
        implicitHeight: 56
        Material.background: Appearance.groupedBackground
        Material.foreground: Appearance.primaryText
        Material.elevation: 0

        ToolButton {
            id: back
            objectName: "settingsBack"
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            visible: stack.depth > 1
            Accessible.name: qsTrId("navigation.back")
            onClicked: stack.goBack()
            contentItem: RowLayout {
                spacing: 6
                Shape {
                    Layout.preferredWidth: 10
                    Layout.preferredHeight: 18
                    ShapePath {
                        strokeColor: Appearance.accent
                        strokeWidth: 2.6
                        fillColor: "transparent"
                        capStyle: ShapePath.RoundCap
                        joinStyle: ShapePath.RoundJoin
                        startX: 8.5; startY: 1.5
                        PathLine { x: 1.5; y: 9 }
                        PathLine { x: 8.5; y: 16.5 }
                    }
                }
                Label {
                    text: qsTrId("settings.title")
                    color: Appearance.accent
                    font.pixelSize: 17
                }
            }
        }

        Label {
            objectName: "settingsTitle"
            anchors.centerIn: parent
            visible: stack.depth === 1
            text: qsTrId("settings.title")
            font.pixelSize: 17
            font.weight: Font.DemiBold
        }

        CloseButton {
            objectName: "settingsClose"
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            visible: stack.depth === 1
            onClicked: root.closeRequested()
        }
    }

    NavigationStack {
        id: stack
        objectName: "settingsStack"
        anchors.fill: parent
        focus: true
        initialItem: settingsList
    }

    // qmllint disable unqualified
    Component {
        id: settingsList

        Flickable {
            id: list
            objectName: "settingsList"
            contentHeight: sections.implicitHeight + 32
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollIndicator.vertical: ScrollIndicator {}

            // The row with the keyboard is scrolled into view on a short window.
            Connections {
                target: list.Window.window
                function onActiveFocusItemChanged() {
                    const item = list.Window.activeFocusItem;
                    let inside = item;
                    while (inside && inside !== list.contentItem)
                        inside = inside.parent;
                    if (!inside)
                        return;
                    const y = item.mapToItem(list.contentItem, 0, 0).y;
                    if (y < list.contentY)
                        list.contentY = Math.max(0, y - 16);
                    else if (y + item.height > list.contentY + list.height)
                        list.contentY = Math.min(list.contentHeight - list.height, y + item.height - list.height + 16);
                }
            }

            ColumnLayout {
                id: sections
                x: 16
                y: 8
                width: parent.width - 32
                spacing: 0

                SectionHeader { text: qsTrId("settings.section0.header") }
                Group {
                    SettingsRow {
                        objectName: "rateRow"
                        symbol: "heart.fill"
                        symbolColor: Appearance.heart
                        text: qsTrId("rate.label")
                        onClicked: model.rate()
                    }
                    Separator {}
                    SettingsRow {
                        objectName: "contactRow"
                        symbol: "envelope.open.fill"
                        symbolColor: Appearance.mail
                        text: qsTrId("contact.label")
                        enabled: contactMail.canSendMail
                        // Qt Quick does not report a disabled state to a screen
                        // reader: the row says it is unavailable, and why.
                        Accessible.description: enabled ? "" : qsTrId("a11y.noMailApp")
                        onClicked: contactMail.toggleMailView()
                    }
                }
                SectionFooter { text: qsTrId("settings.section0.footer") }

                Group {
                    Layout.topMargin: 18
                    SettingsRow {
                        objectName: "cataloguesRow"
                        text: qsTrId("catalogues.title")
                        disclosure: true
                        onClicked: stack.push(catalogues)
                    }
                }

                SectionHeader { text: qsTrId("settings.section2.header") }
                Group {
                    Label {
                        objectName: "termsRow"
                        Layout.fillWidth: true
                        leftPadding: 16
                        rightPadding: 16
                        topPadding: 8 + 6
                        bottomPadding: 8 + 6
                        text: qsTrId("cgu.label")
                        textFormat: Text.PlainText
                        color: Appearance.primaryText
                        font.pixelSize: 15
                        lineHeight: 1.15
                        wrapMode: Text.Wrap
                    }
                    Separator {}
                    SettingsRow {
                        objectName: "licencesRow"
                        text: qsTrId("licences.label")
                        disclosure: true
                        onClicked: stack.push(licences)
                    }
                }
            }
        }
    }
    // qmllint enable unqualified

    Component {
        id: licences
        LicencesView {}
    }

    Component {
        id: catalogues
        CataloguesView {}
    }

    component SectionHeader: Label {
        Layout.fillWidth: true
        Layout.topMargin: 18
        leftPadding: 16
        rightPadding: 16
        bottomPadding: 7
        color: Appearance.secondaryText
        font.pixelSize: 13
        font.capitalization: Font.AllUppercase
        wrapMode: Text.Wrap
    }

    component SectionFooter: Label {
        Layout.fillWidth: true
        leftPadding: 16
        rightPadding: 16
        topPadding: 7
        color: Appearance.secondaryText
        font.pixelSize: 13
        wrapMode: Text.Wrap
    }

    component Group: Rectangle {
        default property alias rows: column.data
        Layout.fillWidth: true
        implicitHeight: column.implicitHeight
        radius: 10
        color: Appearance.cell
        clip: true
        ColumnLayout {
            id: column
            width: parent.width
            spacing: 0
        }
    }

    component Separator: Rectangle {
        Layout.fillWidth: true
        Layout.leftMargin: 16
        implicitHeight: 1
        color: Appearance.cellSeparator
    }

    // A button that stands alone, not an item of a list: a screen reader hears a
    // button.
    component SettingsRow: AbstractButton {
        id: row
        property string symbol
        property color symbolColor
        property bool disclosure: false

        Layout.fillWidth: true
        implicitHeight: 48
        leftPadding: 16
        rightPadding: 16
        opacity: enabled ? 1 : 0.4
        focusPolicy: Qt.StrongFocus
        hoverEnabled: true
        Accessible.name: row.text
        // A screen reader's activate action presses the row.
        Accessible.onPressAction: row.clicked()

        background: Rectangle {
            color: "transparent"
            Rectangle {
                anchors.fill: parent
                color: Appearance.pressOverlay
                opacity: row.down ? 0.08 : row.hovered ? 0.03 : 0
            }
            Rectangle {
                anchors.fill: parent
                anchors.margins: 2
                visible: row.visualFocus
                radius: 8
                color: "transparent"
                border.width: 2
                border.color: Appearance.focusRing
            }
        }

        contentItem: RowLayout {
            spacing: 12
            SymbolImage {
                visible: row.symbol !== ""
                name: row.symbol
                size: 22
                color: row.symbolColor
            }
            Label {
                Layout.fillWidth: true
                text: row.text
                color: Appearance.primaryText
                font.pixelSize: 17
                elide: Text.ElideRight
            }
            Shape {
                visible: row.disclosure
                Layout.preferredWidth: 8
                Layout.preferredHeight: 14
                ShapePath {
                    strokeColor: Appearance.secondaryText
                    strokeWidth: 2
                    fillColor: "transparent"
                    capStyle: ShapePath.RoundCap
                    joinStyle: ShapePath.RoundJoin
                    startX: 1.5; startY: 1.5
                    PathLine { x: 6.5; y: 7 }
                    PathLine { x: 1.5; y: 12.5 }
                }
            }
        }
    }

    MailSheet {
        objectName: "settingsMailSheet"
        feedbackMail: contactMail
    }
}
