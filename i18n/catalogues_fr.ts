<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Scriva</name>
    <message id="catalogues.title">
        <source>Catalogues</source>
        <translation>Catalogues</translation>
    </message>
    <message id="catalogues.bundled.name">
        <source>Scriva’s catalogue</source>
        <translation>Catalogue de Scriva</translation>
    </message>
    <message id="catalogues.status.bundled">
        <source>Included with Scriva</source>
        <translation>Fourni avec Scriva</translation>
    </message>
    <message id="catalogues.status.waiting">
        <source>Checking…</source>
        <translation>Vérification…</translation>
    </message>
    <message id="catalogues.status.loaded" numerus="yes">
        <source>%n packs</source>
        <translation>
            <numerusform>%n pack</numerusform>
            <numerusform>%n packs</numerusform>
        </translation>
    </message>
    <message id="catalogues.status.offline">
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message id="catalogues.status.refused">
        <source>Refused: %1</source>
        <translation>Refusé : %1</translation>
    </message>
    <message id="catalogues.refresh">
        <source>Refresh</source>
        <translation>Actualiser</translation>
    </message>
    <message id="catalogues.rename">
        <source>Rename</source>
        <translation>Renommer</translation>
    </message>
    <message id="catalogues.remove">
        <source>Remove</source>
        <translation>Supprimer</translation>
    </message>
    <message id="a11y.catalogues.refresh">
        <source>Refresh %1</source>
        <translation>Actualiser %1</translation>
    </message>
    <message id="a11y.catalogues.rename">
        <source>Rename %1</source>
        <translation>Renommer %1</translation>
    </message>
    <message id="a11y.catalogues.remove">
        <source>Remove %1</source>
        <translation>Supprimer %1</translation>
    </message>
    <message id="catalogues.rename.title">
        <source>Catalogue name</source>
        <translation>Nom du catalogue</translation>
    </message>
    <message id="catalogues.remove.title">
        <source>Remove “%1”?</source>
        <translation>Supprimer « %1 » ?</translation>
    </message>
    <message id="catalogues.remove.text">
        <source>Its packs are no longer shown. Fonts installed from it stay installed.</source>
        <translation>Ses packs ne sont plus affichés. Les polices installées depuis ce catalogue restent installées.</translation>
    </message>
    <message id="catalogues.add.header">
        <source>Add a catalogue</source>
        <translation>Ajouter un catalogue</translation>
    </message>
    <message id="catalogues.add.name">
        <source>Name (optional)</source>
        <translation>Nom (facultatif)</translation>
    </message>
    <message id="catalogues.add.address">
        <source>Address of fonts.json</source>
        <translation>Adresse de fonts.json</translation>
    </message>
    <message id="catalogues.add.key">
        <source>Publisher’s public key</source>
        <translation>Clé publique de l’éditeur</translation>
    </message>
    <message id="catalogues.add">
        <source>Add catalogue</source>
        <translation>Ajouter le catalogue</translation>
    </message>
    <message id="catalogues.add.link">
        <source>Open Link File…</source>
        <translation>Ouvrir un fichier de lien…</translation>
    </message>
    <message id="catalogues.add.link.title">
        <source>Catalogue Link File</source>
        <translation>Fichier de lien de catalogue</translation>
    </message>
    <message id="catalogues.add.link.filter">
        <source>Catalogue links</source>
        <translation>Liens de catalogue</translation>
    </message>
    <message id="catalogues.add.footer">
        <source>A catalogue’s publisher gives its address and public key, or a link file that holds both. Scriva shows a catalogue only when its signature matches the key.</source>
        <translation>L’éditeur d’un catalogue donne son adresse et sa clé publique, ou un fichier de lien qui contient les deux. Scriva n’affiche un catalogue que si sa signature correspond à la clé.</translation>
    </message>
    <message id="catalogues.add.refused">
        <source>Not added: %1</source>
        <translation>Non ajouté : %1</translation>
    </message>
    <message id="catalogues.add.unreadable">
        <source>Not added: %1 could not be read (%2)</source>
        <translation>Non ajouté : %1 n’a pas pu être lu (%2)</translation>
    </message>
</context>
</TS>
