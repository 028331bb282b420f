pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Scriva

// The window's menu bar: the delegate's menus with their standard commands, each
// showing its shortcut. A command acts on the window that holds the bar; the Edit
// commands that cannot act on its text input show disabled. Alt and a title's
// underlined letter open its menu; F10 or Alt alone open the first; Left and
// Right go from menu to menu.
MenuBar {
    id: root
    required property AppDelegate appDelegate

    // The one chrome grey of the window's bars, in place of the style's menu colour.
    Material.background: Appearance.menuBar

    Component.onCompleted: root.appDelegate.watchFocus(root.Window.window)

    // The open menu's index, -1 for none.
    function openIndex(): int {
        for (let i = 0; i < root.count; ++i) {
            if (root.menuAt(i)?.visible)
                return i;
        }
        return -1;
    }
    // Opens the menu at index (wrapping round), with its first command chosen,
    // as the bar opens a menu that is clicked.
    function openMenu(index: int) {
        if (root.count === 0)
            return;
        const item = root.itemAt((index + root.count) % root.count) as MenuBarItem;
        item.triggered();
        item.menu.currentIndex = 0;
    }

    MenuBarKeys {
        window: root.Window.window
        onActivated: {
            const open = root.openIndex();
            if (open >= 0)
                root.menuAt(open).dismiss();
            else
                root.openMenu(0);
        }
    }

    component CommandAction: Action {
        property string shortcutText
    }

    // Each title is a menu to a screen reader. The item itself always reports the
    // menu bar's role, so it stays out of the tree and an item over it speaks for it.
    delegate: MenuBarItem {
        id: barItem
        Accessible.ignored: true
        Item {
            anchors.fill: parent
            Accessible.role: Accessible.MenuItem
            Accessible.name: barItem.menu?.title.replace("&", "") ?? ""
            Accessible.focusable: true
            Accessible.focused: barItem.highlighted
            Accessible.onPressAction: barItem.triggered()
        }
    }

    Instantiator {
        model: root.appDelegate ? root.appDelegate.menus : []
        delegate: Menu {
            id: menu
            required property string modelData
            objectName: "menu." + modelData
            // The title carries its mnemonic: "&File" opens with Alt+F.
            title: qsTrId("menu." + modelData)
            // The open menu is read by its title.
            Binding {
                target: menu.contentItem.parent
                property: "Accessible.name"
                value: menu.title.replace("&", "")
            }
            FocusReturn {
                popup: menu
            }

            delegate: MenuItem {
                id: menuItem
                objectName: menuItem.action ? menuItem.action.objectName + ".item" : ""
                readonly property string shortcutText: (menuItem.action as CommandAction)?.shortcutText ?? ""
                Accessible.name: menuItem.text
                Accessible.description: menuItem.shortcutText
                Accessible.onPressAction: {
                    if (!menuItem.enabled)
                        return
                    menu.dismiss()
                    menuItem.action?.trigger()
                }
                // From menu to menu, as along the bar.
                Keys.onLeftPressed: root.openMenu(root.openIndex() - 1)
                Keys.onRightPressed: root.openMenu(root.openIndex() + 1)
                contentItem: RowLayout {
                    spacing: 24
                    Label {
                        Layout.fillWidth: true
                        Accessible.ignored: true
                        text: menuItem.text
                        font: menuItem.font
                        color: menuItem.enabled ? Appearance.foreground : Appearance.disabledInk
                        elide: Text.ElideRight
                    }
                    Label {
                        visible: text !== ""
                        Accessible.ignored: true
                        text: menuItem.shortcutText
                        font: menuItem.font
                        color: Appearance.secondaryText
                    }
                }
            }

            Instantiator {
                model: root.appDelegate ? root.appDelegate.menuCommands(menu.modelData) : []
                delegate: CommandAction {
                    required property var modelData
                    objectName: "menu." + menu.modelData + "." + modelData.command
                    text: qsTrId(modelData.title)
                    shortcut: modelData.shortcut
                    shortcutText: modelData.shortcutText
                    // Asked each time the menu opens; a shortcut is always on and
                    // its command checks again.
                    enabled: !menu.visible || (root.appDelegate?.canPerform(modelData.command, root.Window.window) ?? false)
                    onTriggered: root.appDelegate?.perform(modelData.command, root.Window.window)
                }
                onObjectAdded: (index, object) => menu.insertAction(index, object)
                onObjectRemoved: (index, object) => menu.removeAction(object)
            }
        }
        onObjectAdded: (index, object) => root.insertMenu(index, object)
        onObjectRemoved: (index, object) => root.removeMenu(object)
    }
}
