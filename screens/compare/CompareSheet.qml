// Qt 6.4's Loader (and a list's footer) cannot build components of a bound file,
// so this file is not bound and its inline components reach the file's ids unqualified
import QtQuick
import Scriva

// The comparison, in a sheet as wide as the window allows.
ModalSheet {
    id: root
    objectName: "compareSheet"
    title: qsTrId("compare.title")
    width: parent ? parent.width : 0
    // qmllint disable unqualified
    sourceComponent: CompareView {
        onCloseRequested: root.shown = false
    }
    // qmllint enable unqualified
    onDismissed: root.shown = false
}
