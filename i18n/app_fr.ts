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
    <message id="menu.file.open">
        <source>Open…</source>
        <translation>Ouvrir…</translation>
    </message>
    <message id="menu.file.openFolder">
        <source>Open Folder…</source>
        <translation>Ouvrir un dossier…</translation>
    </message>
    <message id="open.refused.missing">
        <source>it is no longer there</source>
        <translation>il n’existe plus</translation>
    </message>
    <message id="open.refused.unreadable">
        <source>it cannot be read (%1)</source>
        <translation>il ne peut pas être lu (%1)</translation>
    </message>
    <message id="open.refused.notAFont">
        <source>not a font, a folder or a .zip archive</source>
        <translation>ni une police, ni un dossier, ni une archive .zip</translation>
    </message>
    <message id="open.refused.remote">
        <source>not a file on this computer</source>
        <translation>pas un fichier de cet ordinateur</translation>
    </message>
    <message id="open.refused.item">
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message id="open.refused.all">
        <source>Nothing to open:
%1</source>
        <translation>Rien à ouvrir :
%1</translation>
    </message>
    <message id="open.refused.some">
        <source>Left out:
%1</source>
        <translation>Laissés de côté :
%1</translation>
    </message>
    <message id="open.drop.hint">
        <source>Drop fonts, folders or .zip archives to open them</source>
        <translation>Déposez des polices, des dossiers ou des archives .zip pour les ouvrir</translation>
    </message>
    <message id="open.dialog.title">
        <source>Open Fonts</source>
        <translation>Ouvrir des polices</translation>
    </message>
    <message id="open.dialog.folderTitle">
        <source>Open a Folder of Fonts</source>
        <translation>Ouvrir un dossier de polices</translation>
    </message>
    <message id="open.dialog.fonts">
        <source>Fonts and archives</source>
        <translation>Polices et archives</translation>
    </message>
    <message id="open.dialog.all">
        <source>All files</source>
        <translation>Tous les fichiers</translation>
    </message>
    <message id="open.message.dismiss">
        <source>Dismiss</source>
        <translation>Fermer</translation>
    </message>
</context>
</TS>
