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
</context>
</TS>
