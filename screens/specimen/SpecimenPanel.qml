pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Scriva

// The axes and features of a specimen's font: for a variable font, its named
// instances in a menu and a slider and a number field per axis; then a switch per
// feature under its group's heading.
ScrollView {
    id: root
    objectName: "specimenPanel"
    required property SpecimenSettings specimen
    contentWidth: availableWidth
    Accessible.role: Accessible.Pane
    Accessible.name: qsTrId("specimen.settings")

    ColumnLayout {
        width: root.availableWidth
        spacing: 6

        Label {
            visible: root.specimen.variable
            Layout.topMargin: 12
            Layout.leftMargin: 16
            text: qsTrId("specimen.axes")
            font.pixelSize: 15
            font.weight: Font.DemiBold
            color: Appearance.primaryText
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        ComboBox {
            id: instances
            objectName: "instanceMenu"
            visible: root.specimen.variable && count > 0
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            model: root.specimen.axes.instanceNames
            currentIndex: root.specimen.axes.currentInstance
            displayText: currentIndex < 0 ? qsTrId("specimen.instance.custom") : currentText
            onActivated: index => root.specimen.axes.applyInstance(index)
            Accessible.name: qsTrId("specimen.instance")
            Accessible.description: displayText
        }
        Repeater {
            model: root.specimen.axes
            delegate: ColumnLayout {
                id: axis
                required property int index
                required property string tag
                required property string name
                required property real minimum
                required property real maximum
                required property real value
                required property string valueText
                required property real step
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                spacing: 0

                RowLayout {
                    Layout.fillWidth: true
                    Label {
                        Layout.fillWidth: true
                        text: axis.name
                        elide: Text.ElideRight
                        color: Appearance.primaryText
                        Accessible.ignored: true
                    }
                    TextField {
                        objectName: "axisValue_" + axis.tag
                        Layout.preferredWidth: 84
                        horizontalAlignment: TextInput.AlignRight
                        text: axis.valueText
                        selectByMouse: true
                        inputMethodHints: Qt.ImhFormattedNumbersOnly
                        Accessible.name: axis.name
                        Accessible.description: qsTrId("specimen.axis.range").arg(axis.minimum).arg(axis.maximum)
                        onEditingFinished: root.specimen.axes.setValueText(axis.index, text.replace(/[^0-9.,\-]/g, ""))
                    }
                }
                Slider {
                    objectName: "axisSlider_" + axis.tag
                    Layout.fillWidth: true
                    from: axis.minimum
                    to: axis.maximum
                    stepSize: axis.step
                    value: axis.value
                    Accessible.name: axis.name
                    Accessible.description: axis.valueText
                    onMoved: root.specimen.axes.setValue(axis.index, value)
                    // Ends and tenths of the range from the keyboard, beside the arrows' steps.
                    Keys.onPressed: event => {
                        const tenth = (axis.maximum - axis.minimum) / 10;
                        if (event.key === Qt.Key_Home)
                            root.specimen.axes.setValue(axis.index, axis.minimum);
                        else if (event.key === Qt.Key_End)
                            root.specimen.axes.setValue(axis.index, axis.maximum);
                        else if (event.key === Qt.Key_PageUp)
                            root.specimen.axes.setValue(axis.index, axis.value + tenth);
                        else if (event.key === Qt.Key_PageDown)
                            root.specimen.axes.setValue(axis.index, axis.value - tenth);
                        else
                            return;
                        event.accepted = true;
                    }
                }
            }
        }
        Button {
            objectName: "resetAxesButton"
            visible: root.specimen.variable
            Layout.leftMargin: 8
            flat: true
            text: qsTrId("specimen.reset")
            font.capitalization: Font.MixedCase
            Accessible.name: qsTrId("specimen.resetAxes")
            onClicked: root.specimen.axes.reset()
        }

        Label {
            Layout.topMargin: 12
            Layout.leftMargin: 16
            text: qsTrId("specimen.features")
            font.pixelSize: 15
            font.weight: Font.DemiBold
            color: Appearance.primaryText
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Label {
            visible: root.specimen.features.count === 0
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            text: qsTrId("specimen.noFeatures")
            wrapMode: Text.Wrap
            color: Appearance.secondaryText
        }
        Repeater {
            model: root.specimen.features
            delegate: ColumnLayout {
                id: feature
                required property int index
                required property string tag
                required property string name
                required property string groupName
                required property bool on
                required property bool firstInGroup
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 8
                spacing: 0

                Label {
                    visible: feature.firstInGroup
                    Layout.topMargin: 6
                    text: feature.groupName
                    font.pixelSize: 13
                    color: Appearance.secondaryText
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Switch {
                    objectName: "featureSwitch_" + feature.tag
                    Layout.fillWidth: true
                    text: feature.name
                    checked: feature.on
                    Accessible.name: text
                    Accessible.description: feature.groupName
                    onToggled: root.specimen.features.setOn(feature.index, checked)
                }
            }
        }
        Button {
            objectName: "resetFeaturesButton"
            visible: root.specimen.features.count > 0
            Layout.leftMargin: 8
            Layout.bottomMargin: 12
            flat: true
            text: qsTrId("specimen.reset")
            font.capitalization: Font.MixedCase
            Accessible.name: qsTrId("specimen.resetFeatures")
            onClicked: root.specimen.features.reset()
        }
    }
}
