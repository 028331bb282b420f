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
    <message id="share.opened">
        <source>Opened in your image viewer.</source>
        <translation>Ouverte dans votre visionneuse d’images.</translation>
    </message>
    <message id="share.failed">
        <source>That did not work.</source>
        <translation>Cela n’a pas fonctionné.</translation>
    </message>
    <message id="share.savedTo">
        <source>Saved to %1.</source>
        <translation>Enregistré dans %1.</translation>
    </message>
    <message id="share.failedBecause">
        <source>That did not work: %1</source>
        <translation>Cela n’a pas fonctionné : %1</translation>
    </message>
    <message id="share.error.noImage">
        <source>there is no image to share</source>
        <translation>il n’y a pas d’image à partager</translation>
    </message>
    <message id="share.error.noName">
        <source>no file name was given</source>
        <translation>aucun nom de fichier n’a été donné</translation>
    </message>
    <message id="share.error.noFolder">
        <source>the folder %1 does not exist</source>
        <translation>le dossier %1 n’existe pas</translation>
    </message>
    <message id="share.error.isFolder">
        <source>%1 is a folder</source>
        <translation>%1 est un dossier</translation>
    </message>
    <message id="share.error.encode">
        <source>the image could not be encoded as PNG</source>
        <translation>l’image n’a pas pu être encodée en PNG</translation>
    </message>
    <message id="share.error.noViewer">
        <source>no application could open the image</source>
        <translation>aucune application n’a pu ouvrir l’image</translation>
    </message>
    <message id="share.replace.title">
        <source>Replace the existing file?</source>
        <translation>Remplacer le fichier existant ?</translation>
    </message>
    <message id="share.replace.message">
        <source>%1 already exists. Replacing it overwrites its contents.</source>
        <translation>%1 existe déjà. Le remplacer écrase son contenu.</translation>
    </message>
    <message id="share.replace">
        <source>Replace</source>
        <translation>Remplacer</translation>
    </message>
    <message id="share.keep">
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
</TS>
