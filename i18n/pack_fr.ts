<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Scriva</name>
    <message id="install">
        <source>Install</source>
        <translation>Installer</translation>
    </message>
    <message id="installed">
        <source>Installed</source>
        <translation>Installé</translation>
    </message>
    <message id="placeholder.text">
        <source>Type your own text</source>
        <translation>Saisissez votre texte</translation>
    </message>
</context>
</TS>
