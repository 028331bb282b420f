<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Scriva</name>
    <message id="install">
        <source>Install</source>
        <translation>Installer</translation>
    </message>
    <message id="installed">
        <source>Installed</source>
        <translation>Installé</translation>
    </message>
    <message id="placeholder.text">
        <source>Type your own text</source>
        <translation>Saisissez votre texte</translation>
    </message>
    <message id="pack.otherCopy">
        <source>Also installed on this device (%1, %2).</source>
        <translation>Également installée sur cet appareil (%1, %2).</translation>
    </message>
    <message id="pack.otherCopy.appCopyUsed">
        <source>Also installed on this device (%1, %2). With this pack installed, applications use the pack’s copy.</source>
        <translation>Également installée sur cet appareil (%1, %2). Avec ce pack installé, les applications utilisent la copie du pack.</translation>
    </message>
    <message id="pack.otherCopy.used">
        <source>Also installed on this device (%1, %2). Applications use that copy, even with this pack installed.</source>
        <translation>Également installée sur cet appareil (%1, %2). Les applications utilisent cette copie-là, même avec ce pack installé.</translation>
    </message>
    <message id="pack.otherCopy.newerUsed">
        <source>Also installed on this device, in a newer version (%1, %2). Applications use that copy, even with this pack installed.</source>
        <translation>Également installée sur cet appareil, dans une version plus récente (%1, %2). Les applications utilisent cette copie-là, même avec ce pack installé.</translation>
    </message>
    <message id="pack.row.withNote">
        <source>%1. %2</source>
        <translation>%1. %2</translation>
    </message>
    <message id="install.status.installing">
        <source>Installing…</source>
        <translation>Installation…</translation>
    </message>
    <message id="install.status.notInstalled">
        <source>Not installed</source>
        <translation>Non installé</translation>
    </message>
    <message id="install.status.notRemembered">
        <source>Installed, but not remembered</source>
        <translation>Installé, mais non mémorisé</translation>
    </message>
    <message id="install.failure.file">
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message id="install.failure.unknown">
        <source>The install did not finish.</source>
        <translation>L’installation n’a pas abouti.</translation>
    </message>
    <message id="install.failure.notRemembered">
        <source>The fonts are in place, but the settings could not be saved (%1), so the next start will show the pack as not installed.</source>
        <translation>Les polices sont en place, mais les réglages n’ont pas pu être enregistrés (%1) : au prochain démarrage, le pack apparaîtra comme non installé.</translation>
    </message>
    <message id="install.tryAgain">
        <source>Try again</source>
        <translation>Réessayer</translation>
    </message>
    <message id="remove">
        <source>Remove</source>
        <translation>Supprimer</translation>
    </message>
    <message id="remove.cancel">
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message id="remove.confirm.title">
        <source>Remove “%1”?</source>
        <translation>Supprimer « %1 » ?</translation>
    </message>
    <message id="remove.confirm.text" numerus="yes">
        <source>Its %n fonts will be removed from this device, and apps will no longer find them.</source>
        <translation>
            <numerusform>Sa police (%n) sera supprimée de cet appareil, et les applications ne la trouveront plus.</numerusform>
            <numerusform>Ses %n polices seront supprimées de cet appareil, et les applications ne les trouveront plus.</numerusform>
        </translation>
    </message>
    <message id="remove.status.removing">
        <source>Removing…</source>
        <translation>Suppression…</translation>
    </message>
    <message id="remove.status.removed">
        <source>Removed</source>
        <translation>Supprimé</translation>
    </message>
    <message id="remove.status.notRemoved">
        <source>Not removed</source>
        <translation>Non supprimé</translation>
    </message>
    <message id="remove.status.notRemembered">
        <source>Nothing removed</source>
        <translation>Rien n’a été supprimé</translation>
    </message>
    <message id="remove.failure.notRemembered">
        <source>The settings could not be saved (%1), so no font was removed.</source>
        <translation>Les réglages n’ont pas pu être enregistrés (%1) : aucune police n’a été supprimée.</translation>
    </message>
    <message id="pack.partlyInstalled">
        <source>Partly installed</source>
        <translation>Partiellement installé</translation>
    </message>
    <message id="pack.partial.text" numerus="yes">
        <source>Partly installed: %1 of %n fonts in place. Install puts back the missing ones.</source>
        <translation>
            <numerusform>Partiellement installé : %1 police en place sur %n. Installer remet celles qui manquent.</numerusform>
            <numerusform>Partiellement installé : %1 polices en place sur %n. Installer remet celles qui manquent.</numerusform>
        </translation>
    </message>
    <message id="pack.installed.text" numerus="yes">
        <source>All %n fonts are installed on this device.</source>
        <translation>
            <numerusform>Sa police (%n) est installée sur cet appareil.</numerusform>
            <numerusform>Ses %n polices sont installées sur cet appareil.</numerusform>
        </translation>
    </message>
</context>
</TS>
