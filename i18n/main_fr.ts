<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Scriva</name>
    <message id="tabbar.item0">
        <source>Fonts</source>
        <translation>Polices</translation>
    </message>
    <message id="tabbar.item1">
        <source>Compose</source>
        <translation>Composer</translation>
    </message>
    <message id="tab0.title">
        <source>Font Packs</source>
        <translation>Packs de polices</translation>
    </message>
    <message id="%lld fonts.label" numerus="yes">
        <source>%n fonts</source>
        <translation>
            <numerusform>%n police</numerusform>
            <numerusform>%n polices</numerusform>
        </translation>
    </message>
    <message id="😢">
        <source>😢</source>
        <translation>😢</translation>
    </message>
    <message id="font.not.found">
        <source>Can’t find the font you need? Tell us!</source>
        <translation>Vous ne trouvez pas la police qu’il vous faut ? Dites-le-nous !</translation>
    </message>
    <message id="No pack selected">
        <source>No pack selected</source>
        <translation>Aucun pack sélectionné</translation>
    </message>
    <message id="navigation.back">
        <source>Back</source>
        <translation>Retour</translation>
    </message>
    <message id="review.title">
        <source>Enjoying Scriva?</source>
        <translation>Vous aimez Scriva ?</translation>
    </message>
    <message id="review.notNow">
        <source>Not Now</source>
        <translation>Plus tard</translation>
    </message>
    <message id="review.submit">
        <source>Submit</source>
        <translation>Envoyer</translation>
    </message>
    <message id="card.installed">
        <source>Installed</source>
        <translation>Installé</translation>
    </message>
    <message id="card.partlyInstalled">
        <source>Partly installed</source>
        <translation>Partiellement installé</translation>
    </message>
    <message id="a11y.partlyInstalledCount">
        <source>%1, partly installed: %2 of them in place</source>
        <translation>%1, partiellement installé : %2 en place</translation>
    </message>
    <message id="search.placeholder">
        <source>Find a pack</source>
        <translation>Chercher un pack</translation>
    </message>
    <message id="search.noMatch">
        <source>No packs match</source>
        <translation>Aucun pack ne correspond</translation>
    </message>
</context>
</TS>
