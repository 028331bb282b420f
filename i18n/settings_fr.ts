<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Scriva</name>
    <message id="settings.title">
        <source>Settings</source>
        <translation>Réglages</translation>
    </message>
    <message id="settings.section0.header">
        <source>Feedback</source>
        <translation>Votre avis</translation>
    </message>
    <message id="settings.section0.footer">
        <source>Your ratings and your messages help us choose the next fonts to add.</source>
        <translation>Vos notes et vos messages nous aident à choisir les prochaines polices.</translation>
    </message>
    <message id="rate.label">
        <source>Rate Scriva</source>
        <translation>Noter Scriva</translation>
    </message>
    <message id="contact.label">
        <source>Contact Us</source>
        <translation>Nous écrire</translation>
    </message>
    <message id="settings.section2.header">
        <source>Terms and licences</source>
        <translation>Conditions et licences</translation>
    </message>
    <message id="cgu.label">
        <source>Scriva installs the fonts of its catalogue for your user account, so that all your applications can use them. Each font remains under its own licence, shown below. Scriva collects no data: a feedback mail holds only what you see before you send it.</source>
        <translation>Scriva installe les polices de son catalogue pour votre compte, afin que toutes vos applications puissent s’en servir. Chaque police reste soumise à sa propre licence, présentée ci-dessous. Scriva ne collecte aucune donnée : un mail de retour ne contient que ce que vous voyez avant de l’envoyer.</translation>
    </message>
    <message id="licences.label">
        <source>Font Licences</source>
        <translation>Licences des polices</translation>
    </message>
    <message id="mail.title">
        <source>New Message</source>
        <translation>Nouveau message</translation>
    </message>
    <message id="mail.to">
        <source>To:</source>
        <translation>À :</translation>
    </message>
    <message id="mail.subject">
        <source>Subject:</source>
        <translation>Objet :</translation>
    </message>
    <message id="mail.cancel">
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message id="mail.save">
        <source>Save Draft</source>
        <translation>Enregistrer</translation>
    </message>
    <message id="mail.save.hint">
        <source>Saves the message as a draft (.eml) in your Documents folder</source>
        <translation>Enregistre le message comme brouillon (.eml) dans votre dossier Documents</translation>
    </message>
    <message id="mail.send">
        <source>Send</source>
        <translation>Envoyer</translation>
    </message>
    <message id="mail.error.noDocumentsFolder">
        <source>There is no Documents folder to save the draft in.</source>
        <translation>Aucun dossier Documents où enregistrer le brouillon.</translation>
    </message>
    <message id="mail.error.folderNotCreated">
        <source>This folder cannot be created:</source>
        <translation>Impossible de créer ce dossier :</translation>
    </message>
    <message id="mail.failed.send">
        <source>The mail could not be handed to a mail application.</source>
        <translation>Le message n’a pu être confié à aucune application de messagerie.</translation>
    </message>
    <message id="mail.failed.save">
        <source>The draft could not be saved.</source>
        <translation>Le brouillon n’a pas pu être enregistré.</translation>
    </message>
    <message id="mail.discard.title">
        <source>Discard this mail?</source>
        <translation>Abandonner ce message ?</translation>
    </message>
    <message id="mail.discard.message">
        <source>What you wrote will be lost. You can keep editing, or save it as a draft to finish later.</source>
        <translation>Ce que vous avez écrit sera perdu. Vous pouvez continuer à l’écrire, ou l’enregistrer comme brouillon pour le terminer plus tard.</translation>
    </message>
    <message id="mail.discard">
        <source>Discard</source>
        <translation>Abandonner</translation>
    </message>
    <message id="mail.keepEditing">
        <source>Keep Editing</source>
        <translation>Continuer</translation>
    </message>
    <message id="mail.saved.title">
        <source>Draft Saved</source>
        <translation>Brouillon enregistré</translation>
    </message>
    <message id="mail.saved.message">
        <source>Your mail was saved as a draft in this file:</source>
        <translation>Votre message a été enregistré comme brouillon dans ce fichier :</translation>
    </message>
    <message id="mail.saved.hint">
        <source>Open it with your mail application to finish and send it.</source>
        <translation>Ouvrez-le avec votre application de messagerie pour le terminer et l’envoyer.</translation>
    </message>
    <message id="mail.showFolder">
        <source>Show in Folder</source>
        <translation>Afficher dans le dossier</translation>
    </message>
    <message id="mail.done">
        <source>Done</source>
        <translation>OK</translation>
    </message>
    <message id="mail.error.folderNotShown">
        <source>No application could open the folder.</source>
        <translation>Aucune application n’a pu ouvrir le dossier.</translation>
    </message>
    <message id="device.model">
        <source>Computer</source>
        <translation>Ordinateur</translation>
    </message>
    <message id="review.message.click">
        <source>Click a star to rate it.</source>
        <translation>Cliquez sur une étoile pour la noter.</translation>
    </message>
</context>
</TS>
