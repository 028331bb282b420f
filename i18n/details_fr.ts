<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Scriva</name>
    <message id="details.title">
        <source>Font Details</source>
        <translation>Détails de la police</translation>
    </message>
    <message id="details.reading">
        <source>Reading %1…</source>
        <translation>Lecture de %1…</translation>
    </message>
    <message id="details.error.noFace">
        <source>No font could be read in this file.</source>
        <translation>Aucune police n’a pu être lue dans ce fichier.</translation>
    </message>
    <message id="details.error.faceIndex">
        <source>This file has no face %1: it holds %2.</source>
        <translation>Ce fichier n’a pas de face %1 : il en contient %2.</translation>
    </message>
    <message id="details.section.names">
        <source>Names</source>
        <translation>Noms</translation>
    </message>
    <message id="details.section.makers">
        <source>Makers</source>
        <translation>Auteurs</translation>
    </message>
    <message id="details.section.licence">
        <source>Licence</source>
        <translation>Licence</translation>
    </message>
    <message id="details.section.file">
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message id="details.section.coverage">
        <source>Coverage</source>
        <translation>Couverture</translation>
    </message>
    <message id="details.section.variations">
        <source>Variable axes and instances</source>
        <translation>Axes variables et instances</translation>
    </message>
    <message id="details.section.features">
        <source>OpenType features</source>
        <translation>Fonctionnalités OpenType</translation>
    </message>
    <message id="details.section.check">
        <source>Check</source>
        <translation>Vérification</translation>
    </message>
    <message id="details.family">
        <source>Family</source>
        <translation>Famille</translation>
    </message>
    <message id="details.style">
        <source>Style</source>
        <translation>Style</translation>
    </message>
    <message id="details.fullName">
        <source>Full name</source>
        <translation>Nom complet</translation>
    </message>
    <message id="details.postScriptName">
        <source>PostScript name</source>
        <translation>Nom PostScript</translation>
    </message>
    <message id="details.version">
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message id="details.designer">
        <source>Designer</source>
        <translation>Dessinateur</translation>
    </message>
    <message id="details.designerUrl">
        <source>Designer’s site</source>
        <translation>Site du dessinateur</translation>
    </message>
    <message id="details.manufacturer">
        <source>Manufacturer</source>
        <translation>Fabricant</translation>
    </message>
    <message id="details.vendor">
        <source>Vendor code</source>
        <translation>Code du fournisseur</translation>
    </message>
    <message id="details.vendorUrl">
        <source>Vendor’s site</source>
        <translation>Site du fournisseur</translation>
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
        <translation>Adresse de la licence</translation>
    </message>
    <message id="details.licence.none">
        <source>The font states no licence.</source>
        <translation>La police n’indique aucune licence.</translation>
    </message>
    <message id="details.format">
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message id="details.outlines">
        <source>Outlines</source>
        <translation>Contours</translation>
    </message>
    <message id="details.fileName">
        <source>File name</source>
        <translation>Nom du fichier</translation>
    </message>
    <message id="details.fileSize">
        <source>File size</source>
        <translation>Taille du fichier</translation>
    </message>
    <message id="details.face">
        <source>Face</source>
        <translation>Face</translation>
    </message>
    <message id="details.face.of">
        <source>%1 of %2</source>
        <translation>%1 sur %2</translation>
    </message>
    <message id="details.glyphs">
        <source>Glyphs</source>
        <translation>Glyphes</translation>
    </message>
    <message id="details.languages">
        <source>Languages</source>
        <translation>Langues</translation>
    </message>
    <message id="details.axis.range">
        <source>%1 to %3, default %2</source>
        <translation>de %1 à %3, par défaut %2</translation>
    </message>
    <message id="details.feature.unnamed">
        <source>(no common name)</source>
        <translation>(sans nom courant)</translation>
    </message>
    <message id="details.verdict">
        <source>Verdict</source>
        <translation>Verdict</translation>
    </message>
    <message id="details.verdict.new">
        <source>A sound font, not installed yet.</source>
        <translation>Une police saine, pas encore installée.</translation>
    </message>
    <message id="details.verdict.installed">
        <source>This font is installed already, in this version.</source>
        <translation>Cette police est déjà installée, dans cette version.</translation>
    </message>
    <message id="details.verdict.older">
        <source>An older version (%1) is installed; this one (%2) would replace it.</source>
        <translation>Une version plus ancienne (%1) est installée ; celle-ci (%2) la remplacerait.</translation>
    </message>
    <message id="details.verdict.newer">
        <source>A newer version (%1) is installed; this one (%2) is older.</source>
        <translation>Une version plus récente (%1) est installée ; celle-ci (%2) est plus ancienne.</translation>
    </message>
    <message id="details.verdict.notAFont">
        <source>This file is not a font.</source>
        <translation>Ce fichier n’est pas une police.</translation>
    </message>
    <message id="details.verdict.damaged">
        <source>This font is damaged and cannot be installed: %1.</source>
        <translation>Cette police est endommagée et ne peut pas être installée : %1.</translation>
    </message>
    <message id="details.verdict.unsupported">
        <source>A font of a kind that is not installed: %1.</source>
        <translation>Une police d’un type qui n’est pas installé : %1.</translation>
    </message>
    <message id="details.copy">
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message id="details.copyAll">
        <source>Copy All</source>
        <translation>Tout copier</translation>
    </message>
    <message id="details.back">
        <source>Back</source>
        <translation>Retour</translation>
    </message>
</context>
</TS>
