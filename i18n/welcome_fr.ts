<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Scriva</name>
    <message id="WhatsNew.title">
        <source>What’s New in Scriva</source>
        <translation>Les nouveautés de Scriva</translation>
    </message>
    <message id="WhatsNew.item1.title">
        <source>Every Character</source>
        <translation>Chaque caractère</translation>
    </message>
    <message id="WhatsNew.item1.subtitle">
        <source>Open a font to browse every character it covers.</source>
        <translation>Ouvrez une police pour parcourir tous les caractères qu’elle couvre.</translation>
    </message>
    <message id="WhatsNew.item2.title">
        <source>Compose a Card</source>
        <translation>Composez une carte</translation>
    </message>
    <message id="WhatsNew.item2.subtitle">
        <source>Write a short text in an installed font, pick its colours and share it as an image.</source>
        <translation>Écrivez un court texte dans une police installée, choisissez ses couleurs et partagez-le en image.</translation>
    </message>
    <message id="WhatsNew.item3.title">
        <source>For All Your Apps</source>
        <translation>Pour toutes vos applications</translation>
    </message>
    <message id="WhatsNew.item3.subtitle">
        <source>One tap installs a whole pack, ready in every application.</source>
        <translation>Un geste installe tout un pack, prêt dans chacune de vos applications.</translation>
    </message>
    <message id="WhatsNew.item4.title">
        <source>Missing a Font?</source>
        <translation>Une police vous manque ?</translation>
    </message>
    <message id="WhatsNew.item4.subtitle">
        <source>Tell us from the catalogue or from Settings: we read every message.</source>
        <translation>Dites-le-nous depuis le catalogue ou les réglages : nous lisons chaque message.</translation>
    </message>
    <message id="WhatsNew.completion">
        <source>Continue</source>
        <translation>Continuer</translation>
    </message>
</context>
</TS>
