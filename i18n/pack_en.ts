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
    <message id="pack.otherCopy">
        <source>Also installed on this device (%1, %2).</source>
        <translation>Also installed on this device (%1, %2).</translation>
    </message>
    <message id="pack.otherCopy.appCopyUsed">
        <source>Also installed on this device (%1, %2). With this pack installed, applications use the pack’s copy.</source>
        <translation>Also installed on this device (%1, %2). With this pack installed, applications use the pack’s copy.</translation>
    </message>
    <message id="pack.otherCopy.used">
        <source>Also installed on this device (%1, %2). Applications use that copy, even with this pack installed.</source>
        <translation>Also installed on this device (%1, %2). Applications use that copy, even with this pack installed.</translation>
    </message>
    <message id="pack.otherCopy.newerUsed">
        <source>Also installed on this device, in a newer version (%1, %2). Applications use that copy, even with this pack installed.</source>
        <translation>Also installed on this device, in a newer version (%1, %2). Applications use that copy, even with this pack installed.</translation>
    </message>
    <message id="pack.row.withNote">
        <source>%1. %2</source>
        <translation>%1. %2</translation>
    </message>
    <message id="install.status.installing">
        <source>Installing…</source>
        <translation>Installing…</translation>
    </message>
    <message id="install.status.notInstalled">
        <source>Not installed</source>
        <translation>Not installed</translation>
    </message>
    <message id="install.status.notRemembered">
        <source>Installed, but not remembered</source>
        <translation>Installed, but not remembered</translation>
    </message>
    <message id="install.failure.file">
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message id="install.failure.unknown">
        <source>The install did not finish.</source>
        <translation>The install did not finish.</translation>
    </message>
    <message id="install.failure.notRemembered">
        <source>The fonts are in place, but the settings could not be saved (%1), so the next start will show the pack as not installed.</source>
        <translation>The fonts are in place, but the settings could not be saved (%1), so the next start will show the pack as not installed.</translation>
    </message>
    <message id="install.tryAgain">
        <source>Try again</source>
        <translation>Try again</translation>
    </message>
</context>
</TS>
