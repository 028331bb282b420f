<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Scriva</name>
    <message id="compare.title">
        <source>Compare</source>
        <translation>Comparer</translation>
    </message>
    <message id="compare.defaultText">
        <source>Sphinx of black quartz, judge my vow</source>
        <translation>Portez ce vieux whisky au juge blond qui fume</translation>
    </message>
    <message id="compare.fileMissing">
        <source>File not found: %1</source>
        <translation>Fichier introuvable : %1</translation>
    </message>
    <message id="compare.error.notFound">
        <source>No font named “%1” was found.</source>
        <translation>Aucune police nommée « %1 » n’a été trouvée.</translation>
    </message>
    <message id="compare.error.full">
        <source>A comparison holds up to %1 fonts. Remove one to add another.</source>
        <translation>Une comparaison contient au plus %1 polices. Retirez-en une pour en ajouter une autre.</translation>
    </message>
    <message id="compare.error.already">
        <source>%1 is in the comparison already.</source>
        <translation>%1 est déjà dans la comparaison.</translation>
    </message>
    <message id="compare.featureOff">
        <source>%1 off</source>
        <translation>%1 désactivé</translation>
    </message>
    <message id="compare.export.title">
        <source>Font comparison</source>
        <translation>Comparaison de polices</translation>
    </message>
    <message id="compare.export">
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message id="compare.copyImage">
        <source>Copy as image</source>
        <translation>Copier comme image</translation>
    </message>
    <message id="compare.add">
        <source>Add font</source>
        <translation>Ajouter une police</translation>
    </message>
    <message id="compare.mode">
        <source>Display</source>
        <translation>Affichage</translation>
    </message>
    <message id="compare.rows">
        <source>Rows</source>
        <translation>Lignes</translation>
    </message>
    <message id="compare.overlay">
        <source>Overlay</source>
        <translation>Superposition</translation>
    </message>
    <message id="compare.overlayNamed">
        <source>%1 over %2</source>
        <translation>%1 sur %2</translation>
    </message>
    <message id="compare.overlayNeedsTwo">
        <source>Overlay draws the first two fonts over each other: add a second font, or remove a font whose file is missing.</source>
        <translation>La superposition dessine les deux premières polices l’une sur l’autre : ajoutez une deuxième police, ou retirez une police dont le fichier manque.</translation>
    </message>
    <message id="compare.empty">
        <source>No fonts to compare yet. Add up to %1 fonts from the packs or the installed fonts.</source>
        <translation>Aucune police à comparer pour l’instant. Ajoutez jusqu’à %1 polices des packs, des polices installées ou des fichiers ouverts.</translation>
    </message>
    <message id="compare.textPlaceholder">
        <source>Text to compare</source>
        <translation>Texte à comparer</translation>
    </message>
    <message id="compare.size">
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message id="compare.points">
        <source>%1 pt</source>
        <translation>%1 pt</translation>
    </message>
    <message id="compare.rowsNamed">
        <source>Compared fonts</source>
        <translation>Polices comparées</translation>
    </message>
    <message id="compare.moveUp">
        <source>Move %1 up</source>
        <translation>Monter %1</translation>
    </message>
    <message id="compare.moveDown">
        <source>Move %1 down</source>
        <translation>Descendre %1</translation>
    </message>
    <message id="compare.remove">
        <source>Remove %1</source>
        <translation>Retirer %1</translation>
    </message>
    <message id="compare.picker.title">
        <source>Add a font</source>
        <translation>Ajouter une police</translation>
    </message>
    <message id="compare.picker.search">
        <source>Search fonts</source>
        <translation>Rechercher une police</translation>
    </message>
    <message id="compare.picker.installed">
        <source>Installed fonts</source>
        <translation>Polices installées</translation>
    </message>
    <message id="compare.picker.opened">
        <source>Opened files</source>
        <translation>Fichiers ouverts</translation>
    </message>
    <message id="compare.picker.added">
        <source>In the comparison</source>
        <translation>Dans la comparaison</translation>
    </message>
    <message id="compare.picker.none">
        <source>No font matches.</source>
        <translation>Aucune police ne correspond.</translation>
    </message>
    <message id="compare.export.scale">
        <source>Scale</source>
        <translation>Échelle</translation>
    </message>
    <message id="compare.export.screen">
        <source>Screen (%1×)</source>
        <translation>Écran (%1×)</translation>
    </message>
    <message id="compare.export.double">
        <source>2×</source>
        <translation>2×</translation>
    </message>
    <message id="compare.addToComparison">
        <source>Add to comparison</source>
        <translation>Ajouter à la comparaison</translation>
    </message>
    <message id="compare.addedToComparison">
        <source>%1 added to the comparison</source>
        <translation>%1 ajoutée à la comparaison</translation>
    </message>
    <message id="share.format">
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message id="share.formatNamed">
        <source>Save as %1</source>
        <translation>Enregistrer en %1</translation>
    </message>
    <message id="menu.view.compare">
        <source>Compare Fonts</source>
        <translation>Comparer des polices</translation>
    </message>
</context>
</TS>
