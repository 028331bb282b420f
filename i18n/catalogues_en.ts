<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Scriva</name>
    <message id="catalogues.title">
        <source>Catalogues</source>
        <translation>Catalogues</translation>
    </message>
    <message id="catalogues.bundled.name">
        <source>Scriva’s catalogue</source>
        <translation>Scriva’s catalogue</translation>
    </message>
    <message id="catalogues.status.bundled">
        <source>Included with Scriva</source>
        <translation>Included with Scriva</translation>
    </message>
    <message id="catalogues.status.waiting">
        <source>Checking…</source>
        <translation>Checking…</translation>
    </message>
    <message id="catalogues.status.loaded" numerus="yes">
        <source>%n packs</source>
        <translation>
            <numerusform>%n pack</numerusform>
            <numerusform>%n packs</numerusform>
        </translation>
    </message>
    <message id="catalogues.status.offline">
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message id="catalogues.status.refused">
        <source>Refused: %1</source>
        <translation>Refused: %1</translation>
    </message>
    <message id="catalogues.refresh">
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message id="catalogues.rename">
        <source>Rename</source>
        <translation>Rename</translation>
    </message>
    <message id="catalogues.remove">
        <source>Remove</source>
        <translation>Remove</translation>
    </message>
    <message id="a11y.catalogues.refresh">
        <source>Refresh %1</source>
        <translation>Refresh %1</translation>
    </message>
    <message id="a11y.catalogues.rename">
        <source>Rename %1</source>
        <translation>Rename %1</translation>
    </message>
    <message id="a11y.catalogues.remove">
        <source>Remove %1</source>
        <translation>Remove %1</translation>
    </message>
    <message id="catalogues.rename.title">
        <source>Catalogue name</source>
        <translation>Catalogue name</translation>
    </message>
    <message id="catalogues.remove.title">
        <source>Remove “%1”?</source>
        <translation>Remove “%1”?</translation>
    </message>
    <message id="catalogues.remove.text">
        <source>Its packs are no longer shown. Fonts installed from it stay installed.</source>
        <translation>Its packs are no longer shown. Fonts installed from it stay installed.</translation>
    </message>
    <message id="catalogues.add.header">
        <source>Add a catalogue</source>
        <translation>Add a catalogue</translation>
    </message>
    <message id="catalogues.add.name">
        <source>Name (optional)</source>
        <translation>Name (optional)</translation>
    </message>
    <message id="catalogues.add.address">
        <source>Address of fonts.json</source>
        <translation>Address of fonts.json</translation>
    </message>
    <message id="catalogues.add.key">
        <source>Publisher’s public key</source>
        <translation>Publisher’s public key</translation>
    </message>
    <message id="catalogues.add">
        <source>Add catalogue</source>
        <translation>Add catalogue</translation>
    </message>
    <message id="catalogues.add.link">
        <source>Open Link File…</source>
        <translation>Open Link File…</translation>
    </message>
    <message id="catalogues.add.link.title">
        <source>Catalogue Link File</source>
        <translation>Catalogue Link File</translation>
    </message>
    <message id="catalogues.add.link.filter">
        <source>Catalogue links</source>
        <translation>Catalogue links</translation>
    </message>
    <message id="catalogues.add.footer">
        <source>A catalogue’s publisher gives its address and public key, or a link file that holds both. Scriva shows a catalogue only when its signature matches the key.</source>
        <translation>A catalogue’s publisher gives its address and public key, or a link file that holds both. Scriva shows a catalogue only when its signature matches the key.</translation>
    </message>
    <message id="catalogues.add.refused">
        <source>Not added: %1</source>
        <translation>Not added: %1</translation>
    </message>
    <message id="catalogues.add.unreadable">
        <source>Not added: %1 could not be read (%2)</source>
        <translation>Not added: %1 could not be read (%2)</translation>
    </message>
</context>
</TS>
