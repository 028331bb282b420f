<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Scriva</name>
    <message id="menu.file">
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message id="menu.edit">
        <source>&amp;Edit</source>
        <translation>&amp;Edit</translation>
    </message>
    <message id="menu.view">
        <source>&amp;View</source>
        <translation>&amp;View</translation>
    </message>
    <message id="menu.window">
        <source>&amp;Window</source>
        <translation>&amp;Window</translation>
    </message>
    <message id="menu.file.close">
        <source>Close Window</source>
        <translation>Close Window</translation>
    </message>
    <message id="menu.file.quit">
        <source>Quit Scriva</source>
        <translation>Quit Scriva</translation>
    </message>
    <message id="menu.edit.undo">
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message id="menu.edit.redo">
        <source>Redo</source>
        <translation>Redo</translation>
    </message>
    <message id="menu.edit.cut">
        <source>Cut</source>
        <translation>Cut</translation>
    </message>
    <message id="menu.edit.copy">
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message id="menu.edit.paste">
        <source>Paste</source>
        <translation>Paste</translation>
    </message>
    <message id="menu.edit.selectAll">
        <source>Select All</source>
        <translation>Select All</translation>
    </message>
    <message id="menu.view.fullScreen">
        <source>Full Screen</source>
        <translation>Full Screen</translation>
    </message>
    <message id="menu.window.minimize">
        <source>Minimize</source>
        <translation>Minimize</translation>
    </message>
    <message id="menu.window.zoom">
        <source>Maximize</source>
        <translation>Maximize</translation>
    </message>
    <message id="menu.file.open">
        <source>Open…</source>
        <translation>Open…</translation>
    </message>
    <message id="menu.file.openFolder">
        <source>Open Folder…</source>
        <translation>Open Folder…</translation>
    </message>
    <message id="open.refused.missing">
        <source>it is no longer there</source>
        <translation>it is no longer there</translation>
    </message>
    <message id="open.refused.unreadable">
        <source>it cannot be read (%1)</source>
        <translation>it cannot be read (%1)</translation>
    </message>
    <message id="open.refused.notAFont">
        <source>not a font, a folder or a .zip archive</source>
        <translation>not a font, a folder or a .zip archive</translation>
    </message>
    <message id="open.refused.remote">
        <source>not a file on this computer</source>
        <translation>not a file on this computer</translation>
    </message>
    <message id="open.refused.item">
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message id="open.refused.all">
        <source>Nothing to open:
%1</source>
        <translation>Nothing to open:
%1</translation>
    </message>
    <message id="open.refused.some">
        <source>Left out:
%1</source>
        <translation>Left out:
%1</translation>
    </message>
    <message id="open.drop.hint">
        <source>Drop fonts, folders or .zip archives to open them</source>
        <translation>Drop fonts, folders or .zip archives to open them</translation>
    </message>
    <message id="open.dialog.title">
        <source>Open Fonts</source>
        <translation>Open Fonts</translation>
    </message>
    <message id="open.dialog.folderTitle">
        <source>Open a Folder of Fonts</source>
        <translation>Open a Folder of Fonts</translation>
    </message>
    <message id="open.dialog.fonts">
        <source>Fonts and archives</source>
        <translation>Fonts and archives</translation>
    </message>
    <message id="open.dialog.all">
        <source>All files</source>
        <translation>All files</translation>
    </message>
    <message id="open.message.dismiss">
        <source>Dismiss</source>
        <translation>Dismiss</translation>
    </message>
</context>
</TS>
