<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Scriva</name>
    <message id="menu.file">
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message id="menu.edit">
        <source>&amp;Edit</source>
        <translation>É&amp;dition</translation>
    </message>
    <message id="menu.view">
        <source>&amp;View</source>
        <translation>&amp;Présentation</translation>
    </message>
    <message id="menu.window">
        <source>&amp;Window</source>
        <translation>Fe&amp;nêtre</translation>
    </message>
    <message id="menu.file.close">
        <source>Close Window</source>
        <translation>Fermer la fenêtre</translation>
    </message>
    <message id="menu.file.quit">
        <source>Quit Scriva</source>
        <translation>Quitter Scriva</translation>
    </message>
    <message id="menu.edit.undo">
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message id="menu.edit.redo">
        <source>Redo</source>
        <translation>Rétablir</translation>
    </message>
    <message id="menu.edit.cut">
        <source>Cut</source>
        <translation>Couper</translation>
    </message>
    <message id="menu.edit.copy">
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message id="menu.edit.paste">
        <source>Paste</source>
        <translation>Coller</translation>
    </message>
    <message id="menu.edit.selectAll">
        <source>Select All</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message id="menu.view.fullScreen">
        <source>Full Screen</source>
        <translation>Plein écran</translation>
    </message>
    <message id="menu.window.minimize">
        <source>Minimize</source>
        <translation>Réduire</translation>
    </message>
    <message id="menu.window.zoom">
        <source>Maximize</source>
        <translation>Agrandir</translation>
    </message>
</context>
</TS>
