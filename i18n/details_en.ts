<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Scriva</name>
    <message id="details.title">
        <source>Font Details</source>
        <translation>Font Details</translation>
    </message>
    <message id="details.reading">
        <source>Reading %1…</source>
        <translation>Reading %1…</translation>
    </message>
    <message id="details.error.noFace">
        <source>No font could be read in this file.</source>
        <translation>No font could be read in this file.</translation>
    </message>
    <message id="details.error.faceIndex">
        <source>This file has no face %1: it holds %2.</source>
        <translation>This file has no face %1: it holds %2.</translation>
    </message>
    <message id="details.section.names">
        <source>Names</source>
        <translation>Names</translation>
    </message>
    <message id="details.section.makers">
        <source>Makers</source>
        <translation>Makers</translation>
    </message>
    <message id="details.section.licence">
        <source>Licence</source>
        <translation>Licence</translation>
    </message>
    <message id="details.section.file">
        <source>File</source>
        <translation>File</translation>
    </message>
    <message id="details.section.coverage">
        <source>Coverage</source>
        <translation>Coverage</translation>
    </message>
    <message id="details.section.variations">
        <source>Variable axes and instances</source>
        <translation>Variable axes and instances</translation>
    </message>
    <message id="details.section.features">
        <source>OpenType features</source>
        <translation>OpenType features</translation>
    </message>
    <message id="details.section.check">
        <source>Check</source>
        <translation>Check</translation>
    </message>
    <message id="details.family">
        <source>Family</source>
        <translation>Family</translation>
    </message>
    <message id="details.style">
        <source>Style</source>
        <translation>Style</translation>
    </message>
    <message id="details.fullName">
        <source>Full name</source>
        <translation>Full name</translation>
    </message>
    <message id="details.postScriptName">
        <source>PostScript name</source>
        <translation>PostScript name</translation>
    </message>
    <message id="details.version">
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message id="details.designer">
        <source>Designer</source>
        <translation>Designer</translation>
    </message>
    <message id="details.designerUrl">
        <source>Designer’s site</source>
        <translation>Designer’s site</translation>
    </message>
    <message id="details.manufacturer">
        <source>Manufacturer</source>
        <translation>Manufacturer</translation>
    </message>
    <message id="details.vendor">
        <source>Vendor code</source>
        <translation>Vendor code</translation>
    </message>
    <message id="details.vendorUrl">
        <source>Vendor’s site</source>
        <translation>Vendor’s site</translation>
    </message>
    <message id="details.copyright">
        <source>Copyright</source>
        <translation>Copyright</translation>
    </message>
    <message id="details.licence">
        <source>Licence</source>
        <translation>Licence</translation>
    </message>
    <message id="details.licenceUrl">
        <source>Licence address</source>
        <translation>Licence address</translation>
    </message>
    <message id="details.licence.none">
        <source>The font states no licence.</source>
        <translation>The font states no licence.</translation>
    </message>
    <message id="details.format">
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message id="details.outlines">
        <source>Outlines</source>
        <translation>Outlines</translation>
    </message>
    <message id="details.fileName">
        <source>File name</source>
        <translation>File name</translation>
    </message>
    <message id="details.fileSize">
        <source>File size</source>
        <translation>File size</translation>
    </message>
    <message id="details.face">
        <source>Face</source>
        <translation>Face</translation>
    </message>
    <message id="details.face.of">
        <source>%1 of %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message id="details.glyphs">
        <source>Glyphs</source>
        <translation>Glyphs</translation>
    </message>
    <message id="details.languages">
        <source>Languages</source>
        <translation>Languages</translation>
    </message>
    <message id="details.axis.range">
        <source>%1 to %3, default %2</source>
        <translation>%1 to %3, default %2</translation>
    </message>
    <message id="details.feature.unnamed">
        <source>(no common name)</source>
        <translation>(no common name)</translation>
    </message>
    <message id="details.verdict">
        <source>Verdict</source>
        <translation>Verdict</translation>
    </message>
    <message id="details.verdict.new">
        <source>A sound font, not installed yet.</source>
        <translation>A sound font, not installed yet.</translation>
    </message>
    <message id="details.verdict.installed">
        <source>This font is installed already, in this version.</source>
        <translation>This font is installed already, in this version.</translation>
    </message>
    <message id="details.verdict.older">
        <source>An older version (%1) is installed; this one (%2) would replace it.</source>
        <translation>An older version (%1) is installed; this one (%2) would replace it.</translation>
    </message>
    <message id="details.verdict.newer">
        <source>A newer version (%1) is installed; this one (%2) is older.</source>
        <translation>A newer version (%1) is installed; this one (%2) is older.</translation>
    </message>
    <message id="details.verdict.notAFont">
        <source>This file is not a font.</source>
        <translation>This file is not a font.</translation>
    </message>
    <message id="details.verdict.damaged">
        <source>This font is damaged and cannot be installed: %1.</source>
        <translation>This font is damaged and cannot be installed: %1.</translation>
    </message>
    <message id="details.verdict.unsupported">
        <source>A font of a kind that is not installed: %1.</source>
        <translation>A font of a kind that is not installed: %1.</translation>
    </message>
    <message id="details.copy">
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message id="details.copyAll">
        <source>Copy All</source>
        <translation>Copy All</translation>
    </message>
    <message id="details.back">
        <source>Back</source>
        <translation>Back</translation>
    </message>
</context>
</TS>
