<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Scriva</name>
    <message id="added.title">
        <source>Added by you</source>
        <translation>Added by you</translation>
    </message>
    <message id="added.packs">
        <source>Packs</source>
        <translation>Packs</translation>
    </message>
    <message id="added.remove.title">
        <source>Remove “%1”?</source>
        <translation>Remove “%1”?</translation>
    </message>
    <message id="added.remove.text" numerus="yes">
        <source>%n font files are deleted from this computer, and apps no longer find them.</source>
        <translation>
            <numerusform>%n font file is deleted from this computer, and apps no longer find it.</numerusform>
            <numerusform>%n font files are deleted from this computer, and apps no longer find them.</numerusform>
        </translation>
    </message>
    <message id="added.remove.failed">
        <source>“%1” was not removed completely: %2</source>
        <translation>“%1” was not removed completely: %2</translation>
    </message>
    <message id="a11y.added.remove">
        <source>Remove %1</source>
        <translation>Remove %1</translation>
    </message>
</context>
</TS>
