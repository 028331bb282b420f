<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Scriva</name>
    <message id="a11y.close">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="a11y.textSize">
        <source>Text size</source>
        <translation>Text size</translation>
    </message>
    <message id="a11y.previewText">
        <source>Preview text</source>
        <translation>Preview text</translation>
    </message>
    <message id="a11y.previewRows">
        <source>Fonts of the pack</source>
        <translation>Fonts of the pack</translation>
    </message>
    <message id="a11y.characters">
        <source>Characters</source>
        <translation>Characters</translation>
    </message>
    <message id="a11y.character">
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message id="a11y.share">
        <source>Share</source>
        <translation>Share</translation>
    </message>
    <message id="a11y.font">
        <source>Font</source>
        <translation>Font</translation>
    </message>
    <message id="a11y.textColor">
        <source>Text colour</source>
        <translation>Text colour</translation>
    </message>
    <message id="a11y.cardColor">
        <source>Card colour</source>
        <translation>Card colour</translation>
    </message>
    <message id="a11y.cardText">
        <source>Card text</source>
        <translation>Card text</translation>
    </message>
    <message id="a11y.cardTextSize">
        <source>Card text size</source>
        <translation>Card text size</translation>
    </message>
    <message id="a11y.palette">
        <source>Colours</source>
        <translation>Colours</translation>
    </message>
    <message id="a11y.hue">
        <source>Hue</source>
        <translation>Hue</translation>
    </message>
    <message id="a11y.saturation">
        <source>Saturation</source>
        <translation>Saturation</translation>
    </message>
    <message id="a11y.brightness">
        <source>Brightness</source>
        <translation>Brightness</translation>
    </message>
    <message id="a11y.fontPicker">
        <source>Choose a font</source>
        <translation>Choose a font</translation>
    </message>
    <message id="a11y.savePath">
        <source>File to save</source>
        <translation>File to save</translation>
    </message>
    <message id="a11y.draftFile">
        <source>Draft file</source>
        <translation>Draft file</translation>
    </message>
    <message id="a11y.installedCount">
        <source>%1, installed</source>
        <translation>%1, installed</translation>
    </message>
    <message id="a11y.stars" numerus="yes">
        <source>%n stars</source>
        <translation>
            <numerusform>%n star</numerusform>
            <numerusform>%n stars</numerusform>
        </translation>
    </message>
    <message id="a11y.remove.description">
        <source>Removes this pack’s fonts from this device</source>
        <translation>Removes this pack’s fonts from this device</translation>
    </message>
    <message id="a11y.searchPacks">
        <source>Find a pack by its name or a font’s name</source>
        <translation>Find a pack by its name or a font’s name</translation>
    </message>
    <message id="a11y.clearSearch">
        <source>Clear the search</source>
        <translation>Clear the search</translation>
    </message>
    <message id="colour.white">
        <source>White</source>
        <translation>White</translation>
    </message>
    <message id="colour.lightGrey">
        <source>Light grey</source>
        <translation>Light grey</translation>
    </message>
    <message id="colour.grey">
        <source>Grey</source>
        <translation>Grey</translation>
    </message>
    <message id="colour.darkGrey">
        <source>Dark grey</source>
        <translation>Dark grey</translation>
    </message>
    <message id="colour.black">
        <source>Black</source>
        <translation>Black</translation>
    </message>
    <message id="colour.brown">
        <source>Brown</source>
        <translation>Brown</translation>
    </message>
    <message id="colour.yellow">
        <source>Yellow</source>
        <translation>Yellow</translation>
    </message>
    <message id="colour.orange">
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message id="colour.red">
        <source>Red</source>
        <translation>Red</translation>
    </message>
    <message id="colour.pink">
        <source>Pink</source>
        <translation>Pink</translation>
    </message>
    <message id="colour.purple">
        <source>Purple</source>
        <translation>Purple</translation>
    </message>
    <message id="colour.indigo">
        <source>Indigo</source>
        <translation>Indigo</translation>
    </message>
    <message id="colour.blue">
        <source>Blue</source>
        <translation>Blue</translation>
    </message>
    <message id="colour.cyan">
        <source>Cyan</source>
        <translation>Cyan</translation>
    </message>
    <message id="colour.teal">
        <source>Teal</source>
        <translation>Teal</translation>
    </message>
    <message id="colour.green">
        <source>Green</source>
        <translation>Green</translation>
    </message>
    <message id="colour.near">
        <source>Close to %1</source>
        <translation>Close to %1</translation>
    </message>
    <message id="a11y.defaultFont">
        <source>Default font</source>
        <translation>Default font</translation>
    </message>
    <message id="a11y.noMailApp">
        <source>Unavailable: no mail application is set up on this device</source>
        <translation>Unavailable: no mail application is set up on this device</translation>
    </message>
    <message id="a11y.chooseStarFirst">
        <source>Unavailable until a star is chosen</source>
        <translation>Unavailable until a star is chosen</translation>
    </message>
</context>
</TS>
