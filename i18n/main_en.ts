<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Scriva</name>
    <message id="tabbar.item0">
        <source>Fonts</source>
        <translation>Fonts</translation>
    </message>
    <message id="tabbar.item1">
        <source>Compose</source>
        <translation>Compose</translation>
    </message>
    <message id="tab0.title">
        <source>Font Packs</source>
        <translation>Font Packs</translation>
    </message>
    <message id="%lld fonts.label" numerus="yes">
        <source>%n fonts</source>
        <translation>
            <numerusform>%n font</numerusform>
            <numerusform>%n fonts</numerusform>
        </translation>
    </message>
    <message id="😢">
        <source>😢</source>
        <translation>😢</translation>
    </message>
    <message id="font.not.found">
        <source>Can’t find the font you need? Tell us!</source>
        <translation>Can’t find the font you need? Tell us!</translation>
    </message>
    <message id="No pack selected">
        <source>No pack selected</source>
        <translation>No pack selected</translation>
    </message>
    <message id="navigation.back">
        <source>Back</source>
        <translation>Back</translation>
    </message>
    <message id="review.title">
        <source>Enjoying Scriva?</source>
        <translation>Enjoying Scriva?</translation>
    </message>
    <message id="review.notNow">
        <source>Not Now</source>
        <translation>Not Now</translation>
    </message>
    <message id="review.submit">
        <source>Submit</source>
        <translation>Submit</translation>
    </message>
    <message id="card.installed">
        <source>Installed</source>
        <translation>Installed</translation>
    </message>
    <message id="card.partlyInstalled">
        <source>Partly installed</source>
        <translation>Partly installed</translation>
    </message>
    <message id="a11y.partlyInstalledCount">
        <source>%1, partly installed: %2 of them in place</source>
        <translation>%1, partly installed: %2 of them in place</translation>
    </message>
    <message id="search.placeholder">
        <source>Find a pack</source>
        <translation>Find a pack</translation>
    </message>
    <message id="search.noMatch">
        <source>No packs match</source>
        <translation>No packs match</translation>
    </message>
</context>
</TS>
