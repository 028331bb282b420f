<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Scriva</name>
    <message id="added.title">
        <source>Added by you</source>
        <translation>Ajoutées par vous</translation>
    </message>
    <message id="added.packs">
        <source>Packs</source>
        <translation>Packs</translation>
    </message>
    <message id="added.remove.title">
        <source>Remove “%1”?</source>
        <translation>Supprimer « %1 » ?</translation>
    </message>
    <message id="added.remove.text" numerus="yes">
        <source>%n font files are deleted from this computer, and apps no longer find them.</source>
        <translation>
            <numerusform>%n fichier de police est supprimé de cet ordinateur, et les applications ne le trouvent plus.</numerusform>
            <numerusform>%n fichiers de police sont supprimés de cet ordinateur, et les applications ne les trouvent plus.</numerusform>
        </translation>
    </message>
    <message id="added.remove.failed">
        <source>“%1” was not removed completely: %2</source>
        <translation>« %1 » n’a pas été supprimée entièrement : %2</translation>
    </message>
    <message id="a11y.added.remove">
        <source>Remove %1</source>
        <translation>Supprimer %1</translation>
    </message>
</context>
</TS>
