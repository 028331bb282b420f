<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Scriva</name>
    <message id="tab1.title">
        <source>Compose</source>
        <translation>Composer</translation>
    </message>
    <message id="default.text">
        <source>Write your text here</source>
        <translation>Écrivez votre texte ici</translation>
    </message>
    <message id="fontpicker.noFontsInstalled">
        <source>No fonts installed yet. Install a pack from the catalogue to write in its fonts.</source>
        <translation>Aucune police installée pour l’instant. Installez un pack du catalogue pour écrire avec ses polices.</translation>
    </message>
    <message id="share.title">
        <source>Share card</source>
        <translation>Partager la carte</translation>
    </message>
    <message id="share.copy">
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message id="share.open">
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message id="share.save">
        <source>Save as PNG</source>
        <translation>Enregistrer en PNG</translation>
    </message>
    <message id="share.copied">
        <source>Copied to the clipboard.</source>
        <translation>Copiée dans le presse-papiers.</translation>
    </message>
    <message id="share.saved">
        <source>Saved.</source>
        <translation>Enregistrée.</translation>
    </message>
    <message id="share.opened">
        <source>Opened in your image viewer.</source>
        <translation>Ouverte dans votre visionneuse d’images.</translation>
    </message>
    <message id="share.failed">
        <source>That did not work.</source>
        <translation>Cela n’a pas fonctionné.</translation>
    </message>
</context>
</TS>
