<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Scriva</name>
    <message id="grid.search">
        <source>Find a character</source>
        <translation>Find a character</translation>
    </message>
    <message id="grid.search.placeholder">
        <source>Code point, character or name</source>
        <translation>Code point, character or name</translation>
    </message>
    <message id="grid.search.noMatch">
        <source>No character of this font matches “%1”.</source>
        <translation>No character of this font matches “%1”.</translation>
    </message>
    <message id="grid.detail.codePoint">
        <source>Code point</source>
        <translation>Code point</translation>
    </message>
    <message id="grid.detail.block">
        <source>Block</source>
        <translation>Block</translation>
    </message>
    <message id="grid.detail.utf8">
        <source>UTF-8</source>
        <translation>UTF-8</translation>
    </message>
    <message id="grid.detail.control">
        <source>Control character %1</source>
        <translation>Control character %1</translation>
    </message>
    <message id="grid.detail.utf16">
        <source>UTF-16</source>
        <translation>UTF-16</translation>
    </message>
    <message id="grid.detail.field">
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message id="grid.detail.copy">
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message id="grid.detail.copied">
        <source>Copied</source>
        <translation>Copied</translation>
    </message>
</context>
</TS>
