<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Scriva</name>
    <message id="install">
        <source>Install</source>
        <translation>Install</translation>
    </message>
    <message id="installed">
        <source>Installed</source>
        <translation>Installed</translation>
    </message>
    <message id="placeholder.text">
        <source>Type your own text</source>
        <translation>Type your own text</translation>
    </message>
</context>
</TS>
