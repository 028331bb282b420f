<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Scriva</name>
    <message id="opened.title">
        <source>Opened files</source>
        <translation>Fichiers ouverts</translation>
    </message>
    <message id="opened.verdict.new">
        <source>Not installed</source>
        <translation>Non installée</translation>
    </message>
    <message id="opened.verdict.alreadyInstalled">
        <source>Already installed</source>
        <translation>Déjà installée</translation>
    </message>
    <message id="opened.verdict.olderInstalled">
        <source>An older version is installed: installing updates it</source>
        <translation>Une version plus ancienne est installée : l’installer la met à jour</translation>
    </message>
    <message id="opened.verdict.newerInstalled">
        <source>A newer version is installed</source>
        <translation>Une version plus récente est installée</translation>
    </message>
    <message id="opened.verdict.notAFont">
        <source>Not a font (%1). It cannot be installed.</source>
        <translation>Pas une police (%1). Elle ne peut pas être installée.</translation>
    </message>
    <message id="opened.verdict.damaged">
        <source>Damaged (%1). It cannot be installed.</source>
        <translation>Endommagée (%1). Elle ne peut pas être installée.</translation>
    </message>
    <message id="opened.verdict.unsupported">
        <source>Cannot be installed: %1</source>
        <translation>Ne peut pas être installée : %1</translation>
    </message>
    <message id="opened.row.accessibleName">
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message id="opened.section.refused">
        <source>Files that could not be opened</source>
        <translation>Fichiers qui n’ont pas pu être ouverts</translation>
    </message>
    <message id="opened.install.copyInPlace">
        <source>a copy is installed already; nothing was replaced</source>
        <translation>une copie est déjà installée ; rien n’a été remplacé</translation>
    </message>
    <message id="opened.nothing">
        <source>No fonts were found in what you opened.</source>
        <translation>Aucune police n’a été trouvée dans ce que vous avez ouvert.</translation>
    </message>
    <message id="opened.cancel">
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message id="opened.close">
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message id="a11y.opened.close.description">
        <source>Forgets the opened files</source>
        <translation>Oublie les fichiers ouverts</translation>
    </message>
    <message id="opened.installFamily">
        <source>Install family</source>
        <translation>Installer la famille</translation>
    </message>
    <message id="a11y.opened.installFamily">
        <source>Install the family %1</source>
        <translation>Installer la famille %1</translation>
    </message>
    <message id="a11y.opened.installFace">
        <source>Install %1</source>
        <translation>Installer %1</translation>
    </message>
    <message id="opened.details">
        <source>Details</source>
        <translation>Détails</translation>
    </message>
    <message id="a11y.opened.details">
        <source>Details of %1</source>
        <translation>Détails de %1</translation>
    </message>
    <message id="a11y.opened.forget">
        <source>Close the opened files</source>
        <translation>Fermer les fichiers ouverts</translation>
    </message>
    <message id="opened.reading" numerus="yes">
        <source>Reading: %1 of %n files</source>
        <translation>
            <numerusform>Lecture : %1 fichier sur %n</numerusform>
            <numerusform>Lecture : %1 fichiers sur %n</numerusform>
        </translation>
    </message>
    <message id="opened.count" numerus="yes">
        <source>%n fonts</source>
        <translation>
            <numerusform>%n police</numerusform>
            <numerusform>%n polices</numerusform>
        </translation>
    </message>
</context>
</TS>
