<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Scriva</name>
    <message id="WhatsNew.title">
        <source>What’s New in Scriva</source>
        <translation>What’s New in Scriva</translation>
    </message>
    <message id="WhatsNew.item1.title">
        <source>Every Character</source>
        <translation>Every Character</translation>
    </message>
    <message id="WhatsNew.item1.subtitle">
        <source>Open a font to browse every character it covers.</source>
        <translation>Open a font to browse every character it covers.</translation>
    </message>
    <message id="WhatsNew.item2.title">
        <source>Compose a Card</source>
        <translation>Compose a Card</translation>
    </message>
    <message id="WhatsNew.item2.subtitle">
        <source>Write a short text in an installed font, pick its colours and share it as an image.</source>
        <translation>Write a short text in an installed font, pick its colours and share it as an image.</translation>
    </message>
    <message id="WhatsNew.item3.title">
        <source>For All Your Apps</source>
        <translation>For All Your Apps</translation>
    </message>
    <message id="WhatsNew.item3.subtitle">
        <source>One tap installs a whole pack, ready in every application.</source>
        <translation>One tap installs a whole pack, ready in every application.</translation>
    </message>
    <message id="WhatsNew.item4.title">
        <source>Missing a Font?</source>
        <translation>Missing a Font?</translation>
    </message>
    <message id="WhatsNew.item4.subtitle">
        <source>Tell us from the catalogue or from Settings: we read every message.</source>
        <translation>Tell us from the catalogue or from Settings: we read every message.</translation>
    </message>
    <message id="WhatsNew.completion">
        <source>Continue</source>
        <translation>Continue</translation>
    </message>
</context>
</TS>
