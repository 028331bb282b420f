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
    <message id="remove">
        <source>Remove</source>
        <translation>Remove</translation>
    </message>
    <message id="remove.cancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="remove.confirm.title">
        <source>Remove “%1”?</source>
        <translation>Remove “%1”?</translation>
    </message>
    <message id="remove.confirm.text" numerus="yes">
        <source>Its %n fonts will be removed from this device, and apps will no longer find them.</source>
        <translation>
            <numerusform>Its %n font will be removed from this device, and apps will no longer find it.</numerusform>
            <numerusform>Its %n fonts will be removed from this device, and apps will no longer find them.</numerusform>
        </translation>
    </message>
    <message id="remove.status.removing">
        <source>Removing…</source>
        <translation>Removing…</translation>
    </message>
    <message id="remove.status.removed">
        <source>Removed</source>
        <translation>Removed</translation>
    </message>
    <message id="remove.status.notRemoved">
        <source>Not removed</source>
        <translation>Not removed</translation>
    </message>
    <message id="remove.status.notRemembered">
        <source>Nothing removed</source>
        <translation>Nothing removed</translation>
    </message>
    <message id="remove.failure.notRemembered">
        <source>The settings could not be saved (%1), so no font was removed.</source>
        <translation>The settings could not be saved (%1), so no font was removed.</translation>
    </message>
    <message id="pack.partlyInstalled">
        <source>Partly installed</source>
        <translation>Partly installed</translation>
    </message>
    <message id="pack.partial.text" numerus="yes">
        <source>Partly installed: %1 of %n fonts in place. Install puts back the missing ones.</source>
        <translation>
            <numerusform>Partly installed: %1 of %n font in place. Install puts back the missing ones.</numerusform>
            <numerusform>Partly installed: %1 of %n fonts in place. Install puts back the missing ones.</numerusform>
        </translation>
    </message>
    <message id="pack.installed.text" numerus="yes">
        <source>All %n fonts are installed on this device.</source>
        <translation>
            <numerusform>Its %n font is installed on this device.</numerusform>
            <numerusform>All %n fonts are installed on this device.</numerusform>
        </translation>
    </message>
</context>
</TS>
