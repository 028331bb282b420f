<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Scriva</name>
    <message id="grid.search">
        <source>Find a character</source>
        <translation>Rechercher un caractère</translation>
    </message>
    <message id="grid.search.placeholder">
        <source>Code point, character or name</source>
        <translation>Point de code, caractère ou nom</translation>
    </message>
    <message id="grid.search.noMatch">
        <source>No character of this font matches “%1”.</source>
        <translation>Aucun caractère de cette police ne correspond à « %1 ».</translation>
    </message>
    <message id="grid.detail.codePoint">
        <source>Code point</source>
        <translation>Point de code</translation>
    </message>
    <message id="grid.detail.block">
        <source>Block</source>
        <translation>Bloc</translation>
    </message>
    <message id="grid.detail.utf8">
        <source>UTF-8</source>
        <translation>UTF-8</translation>
    </message>
    <message id="grid.detail.control">
        <source>Control character %1</source>
        <translation>Caractère de commande %1</translation>
    </message>
    <message id="grid.detail.utf16">
        <source>UTF-16</source>
        <translation>UTF-16</translation>
    </message>
    <message id="grid.detail.field">
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message id="grid.detail.copy">
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message id="grid.detail.copied">
        <source>Copied</source>
        <translation>Copié</translation>
    </message>
</context>
</TS>
