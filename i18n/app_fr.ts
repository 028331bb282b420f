<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Scriva</name>
    <message id="menu.file">
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message id="menu.edit">
        <source>Edit</source>
        <translation>Édition</translation>
    </message>
    <message id="menu.view">
        <source>View</source>
        <translation>Présentation</translation>
    </message>
    <message id="menu.window">
        <source>Window</source>
        <translation>Fenêtre</translation>
    </message>
</context>
</TS>
