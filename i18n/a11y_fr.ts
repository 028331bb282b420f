<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Scriva</name>
    <message id="a11y.close">
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message id="a11y.textSize">
        <source>Text size</source>
        <translation>Taille du texte</translation>
    </message>
    <message id="a11y.previewText">
        <source>Preview text</source>
        <translation>Texte d’aperçu</translation>
    </message>
    <message id="a11y.previewRows">
        <source>Fonts of the pack</source>
        <translation>Polices du pack</translation>
    </message>
    <message id="a11y.characters">
        <source>Characters</source>
        <translation>Caractères</translation>
    </message>
    <message id="a11y.character">
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message id="a11y.share">
        <source>Share</source>
        <translation>Partager</translation>
    </message>
    <message id="a11y.font">
        <source>Font</source>
        <translation>Police</translation>
    </message>
    <message id="a11y.textColor">
        <source>Text colour</source>
        <translation>Couleur du texte</translation>
    </message>
    <message id="a11y.cardColor">
        <source>Card colour</source>
        <translation>Couleur de la carte</translation>
    </message>
    <message id="a11y.cardText">
        <source>Card text</source>
        <translation>Texte de la carte</translation>
    </message>
    <message id="a11y.cardTextSize">
        <source>Card text size</source>
        <translation>Taille du texte de la carte</translation>
    </message>
    <message id="a11y.palette">
        <source>Colours</source>
        <translation>Couleurs</translation>
    </message>
    <message id="a11y.hue">
        <source>Hue</source>
        <translation>Teinte</translation>
    </message>
    <message id="a11y.saturation">
        <source>Saturation</source>
        <translation>Saturation</translation>
    </message>
    <message id="a11y.brightness">
        <source>Brightness</source>
        <translation>Luminosité</translation>
    </message>
    <message id="a11y.fontPicker">
        <source>Choose a font</source>
        <translation>Choisir une police</translation>
    </message>
    <message id="a11y.savePath">
        <source>File to save</source>
        <translation>Fichier à enregistrer</translation>
    </message>
    <message id="a11y.draftFile">
        <source>Draft file</source>
        <translation>Fichier du brouillon</translation>
    </message>
    <message id="a11y.installedCount">
        <source>%1, installed</source>
        <translation>%1, installé</translation>
    </message>
    <message id="a11y.stars" numerus="yes">
        <source>%n stars</source>
        <translation>
            <numerusform>%n étoile</numerusform>
            <numerusform>%n étoiles</numerusform>
        </translation>
    </message>
    <message id="a11y.remove.description">
        <source>Removes this pack’s fonts from this device</source>
        <translation>Supprime les polices de ce pack de cet appareil</translation>
    </message>
    <message id="a11y.searchPacks">
        <source>Find a pack by its name or a font’s name</source>
        <translation>Chercher un pack par son nom ou celui d’une police</translation>
    </message>
    <message id="a11y.clearSearch">
        <source>Clear the search</source>
        <translation>Effacer la recherche</translation>
    </message>
    <message id="colour.white">
        <source>White</source>
        <translation>Blanc</translation>
    </message>
    <message id="colour.lightGrey">
        <source>Light grey</source>
        <translation>Gris clair</translation>
    </message>
    <message id="colour.grey">
        <source>Grey</source>
        <translation>Gris</translation>
    </message>
    <message id="colour.darkGrey">
        <source>Dark grey</source>
        <translation>Gris foncé</translation>
    </message>
    <message id="colour.black">
        <source>Black</source>
        <translation>Noir</translation>
    </message>
    <message id="colour.brown">
        <source>Brown</source>
        <translation>Marron</translation>
    </message>
    <message id="colour.yellow">
        <source>Yellow</source>
        <translation>Jaune</translation>
    </message>
    <message id="colour.orange">
        <source>Orange</source>
        <translation>Orange</translation>
    </message>
    <message id="colour.red">
        <source>Red</source>
        <translation>Rouge</translation>
    </message>
    <message id="colour.pink">
        <source>Pink</source>
        <translation>Rose</translation>
    </message>
    <message id="colour.purple">
        <source>Purple</source>
        <translation>Violet</translation>
    </message>
    <message id="colour.indigo">
        <source>Indigo</source>
        <translation>Indigo</translation>
    </message>
    <message id="colour.blue">
        <source>Blue</source>
        <translation>Bleu</translation>
    </message>
    <message id="colour.cyan">
        <source>Cyan</source>
        <translation>Cyan</translation>
    </message>
    <message id="colour.teal">
        <source>Teal</source>
        <translation>Bleu canard</translation>
    </message>
    <message id="colour.green">
        <source>Green</source>
        <translation>Vert</translation>
    </message>
    <message id="colour.near">
        <source>Close to %1</source>
        <translation>Proche de %1</translation>
    </message>
    <message id="a11y.defaultFont">
        <source>Default font</source>
        <translation>Police par défaut</translation>
    </message>
    <message id="a11y.noMailApp">
        <source>Unavailable: no mail application is set up on this device</source>
        <translation>Indisponible : aucune application de messagerie n’est configurée sur cet appareil</translation>
    </message>
    <message id="a11y.chooseStarFirst">
        <source>Unavailable until a star is chosen</source>
        <translation>Indisponible tant qu’aucune étoile n’est choisie</translation>
    </message>
</context>
</TS>
