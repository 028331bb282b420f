<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Scriva</name>
    <message id="tab1.title">
        <source>Compose</source>
        <translation>Compose</translation>
    </message>
    <message id="default.text">
        <source>Write your text here</source>
        <translation>Write your text here</translation>
    </message>
    <message id="fontpicker.noFontsInstalled">
        <source>No fonts installed yet. Install a pack from the catalogue to write in its fonts.</source>
        <translation>No fonts installed yet. Install a pack from the catalogue to write in its fonts.</translation>
    </message>
    <message id="share.title">
        <source>Share card</source>
        <translation>Share card</translation>
    </message>
    <message id="share.copy">
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message id="share.open">
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message id="share.save">
        <source>Save as PNG</source>
        <translation>Save as PNG</translation>
    </message>
    <message id="share.copied">
        <source>Copied to the clipboard.</source>
        <translation>Copied to the clipboard.</translation>
    </message>
    <message id="share.saved">
        <source>Saved.</source>
        <translation>Saved.</translation>
    </message>
    <message id="share.opened">
        <source>Opened in your image viewer.</source>
        <translation>Opened in your image viewer.</translation>
    </message>
    <message id="share.failed">
        <source>That did not work.</source>
        <translation>That did not work.</translation>
    </message>
</context>
</TS>
