<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Scriva</name>
    <message id="compare.title">
        <source>Compare</source>
        <translation>Compare</translation>
    </message>
    <message id="compare.defaultText">
        <source>Sphinx of black quartz, judge my vow</source>
        <translation>Sphinx of black quartz, judge my vow</translation>
    </message>
    <message id="compare.fileMissing">
        <source>File not found: %1</source>
        <translation>File not found: %1</translation>
    </message>
    <message id="compare.error.notFound">
        <source>No font named “%1” was found.</source>
        <translation>No font named “%1” was found.</translation>
    </message>
    <message id="compare.error.full">
        <source>A comparison holds up to %1 fonts. Remove one to add another.</source>
        <translation>A comparison holds up to %1 fonts. Remove one to add another.</translation>
    </message>
    <message id="compare.error.already">
        <source>%1 is in the comparison already.</source>
        <translation>%1 is in the comparison already.</translation>
    </message>
    <message id="compare.featureOff">
        <source>%1 off</source>
        <translation>%1 off</translation>
    </message>
    <message id="compare.export.title">
        <source>Font comparison</source>
        <translation>Font comparison</translation>
    </message>
    <message id="compare.export">
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message id="compare.copyImage">
        <source>Copy as image</source>
        <translation>Copy as image</translation>
    </message>
    <message id="compare.add">
        <source>Add font</source>
        <translation>Add font</translation>
    </message>
    <message id="compare.mode">
        <source>Display</source>
        <translation>Display</translation>
    </message>
    <message id="compare.rows">
        <source>Rows</source>
        <translation>Rows</translation>
    </message>
    <message id="compare.overlay">
        <source>Overlay</source>
        <translation>Overlay</translation>
    </message>
    <message id="compare.overlayNamed">
        <source>%1 over %2</source>
        <translation>%1 over %2</translation>
    </message>
    <message id="compare.overlayNeedsTwo">
        <source>Overlay draws the first two fonts over each other: add a second font, or remove a font whose file is missing.</source>
        <translation>Overlay draws the first two fonts over each other: add a second font, or remove a font whose file is missing.</translation>
    </message>
    <message id="compare.empty">
        <source>No fonts to compare yet. Add up to %1 fonts from the packs, the installed fonts or the files you opened.</source>
        <translation>No fonts to compare yet. Add up to %1 fonts from the packs, the installed fonts or the files you opened.</translation>
    </message>
    <message id="compare.textPlaceholder">
        <source>Text to compare</source>
        <translation>Text to compare</translation>
    </message>
    <message id="compare.size">
        <source>Size</source>
        <translation>Size</translation>
    </message>
    <message id="compare.points">
        <source>%1 pt</source>
        <translation>%1 pt</translation>
    </message>
    <message id="compare.rowsNamed">
        <source>Compared fonts</source>
        <translation>Compared fonts</translation>
    </message>
    <message id="compare.moveUp">
        <source>Move %1 up</source>
        <translation>Move %1 up</translation>
    </message>
    <message id="compare.moveDown">
        <source>Move %1 down</source>
        <translation>Move %1 down</translation>
    </message>
    <message id="compare.remove">
        <source>Remove %1</source>
        <translation>Remove %1</translation>
    </message>
    <message id="compare.picker.title">
        <source>Add a font</source>
        <translation>Add a font</translation>
    </message>
    <message id="compare.picker.search">
        <source>Search fonts</source>
        <translation>Search fonts</translation>
    </message>
    <message id="compare.picker.installed">
        <source>Installed fonts</source>
        <translation>Installed fonts</translation>
    </message>
    <message id="compare.picker.opened">
        <source>Opened files</source>
        <translation>Opened files</translation>
    </message>
    <message id="compare.picker.added">
        <source>In the comparison</source>
        <translation>In the comparison</translation>
    </message>
    <message id="compare.picker.none">
        <source>No font matches.</source>
        <translation>No font matches.</translation>
    </message>
    <message id="compare.export.scale">
        <source>Scale</source>
        <translation>Scale</translation>
    </message>
    <message id="compare.export.screen">
        <source>Screen (%1×)</source>
        <translation>Screen (%1×)</translation>
    </message>
    <message id="compare.export.double">
        <source>2×</source>
        <translation>2×</translation>
    </message>
    <message id="compare.addToComparison">
        <source>Add to comparison</source>
        <translation>Add to comparison</translation>
    </message>
    <message id="compare.addedToComparison">
        <source>%1 added to the comparison</source>
        <translation>%1 added to the comparison</translation>
    </message>
    <message id="share.format">
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message id="share.formatNamed">
        <source>Save as %1</source>
        <translation>Save as %1</translation>
    </message>
    <message id="menu.view.compare">
        <source>Compare Fonts</source>
        <translation>Compare Fonts</translation>
    </message>
</context>
</TS>
