<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Scriva</name>
    <message id="specimen.axis.weight">
        <source>Weight</source>
        <translation>Graisse</translation>
    </message>
    <message id="specimen.axis.width">
        <source>Width</source>
        <translation>Chasse</translation>
    </message>
    <message id="specimen.axis.opticalSize">
        <source>Optical size</source>
        <translation>Taille optique</translation>
    </message>
    <message id="specimen.axis.slant">
        <source>Slant</source>
        <translation>Inclinaison</translation>
    </message>
    <message id="specimen.axis.italic">
        <source>Italic</source>
        <translation>Italique</translation>
    </message>
    <message id="specimen.unit.points">
        <source>%1 pt</source>
        <translation>%1 pt</translation>
    </message>
    <message id="specimen.unit.degrees">
        <source>%1°</source>
        <translation>%1°</translation>
    </message>
    <message id="specimen.unit.percent">
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message id="specimen.features.ligatures">
        <source>Ligatures</source>
        <translation>Ligatures</translation>
    </message>
    <message id="specimen.features.letterCase">
        <source>Letter case</source>
        <translation>Casse</translation>
    </message>
    <message id="specimen.features.figures">
        <source>Figures</source>
        <translation>Chiffres</translation>
    </message>
    <message id="specimen.features.alternates">
        <source>Alternates</source>
        <translation>Variantes</translation>
    </message>
    <message id="specimen.features.stylisticSets">
        <source>Stylistic sets</source>
        <translation>Jeux stylistiques</translation>
    </message>
    <message id="specimen.features.characterVariants">
        <source>Character variants</source>
        <translation>Variantes de caractères</translation>
    </message>
    <message id="specimen.features.spacing">
        <source>Spacing</source>
        <translation>Espacement</translation>
    </message>
    <message id="specimen.error.noFont">
        <source>No font named %1 was found.</source>
        <translation>Aucune police nommée %1 n’a été trouvée.</translation>
    </message>
    <message id="specimen.waterfall">
        <source>Waterfall</source>
        <translation>Cascade</translation>
    </message>
    <message id="specimen.waterfall.of">
        <source>Waterfall of %1</source>
        <translation>Cascade de %1</translation>
    </message>
    <message id="specimen.waterfall.title">
        <source>Waterfall: %1</source>
        <translation>Cascade : %1</translation>
    </message>
    <message id="specimen.text">
        <source>Specimen text</source>
        <translation>Texte de l’échantillon</translation>
    </message>
    <message id="specimen.sizes">
        <source>Sizes in points</source>
        <translation>Tailles en points</translation>
    </message>
    <message id="specimen.sizes.description">
        <source>Sizes apart by commas; Enter applies them</source>
        <translation>Tailles séparées par des virgules ; Entrée les applique</translation>
    </message>
    <message id="specimen.wrap">
        <source>Wrap long lines</source>
        <translation>Renvoyer les longues lignes à la ligne</translation>
    </message>
    <message id="specimen.size">
        <source>%1 pt</source>
        <translation>%1 pt</translation>
    </message>
    <message id="specimen.axes">
        <source>Axes</source>
        <translation>Axes</translation>
    </message>
    <message id="specimen.features">
        <source>Features</source>
        <translation>Fonctionnalités</translation>
    </message>
    <message id="specimen.instance">
        <source>Named instance</source>
        <translation>Instance nommée</translation>
    </message>
    <message id="specimen.instance.custom">
        <source>Custom</source>
        <translation>Personnalisée</translation>
    </message>
    <message id="specimen.reset">
        <source>Reset</source>
        <translation>Réinitialiser</translation>
    </message>
    <message id="specimen.resetAxes">
        <source>Reset axes to their defaults</source>
        <translation>Remettre les axes à leurs valeurs par défaut</translation>
    </message>
    <message id="specimen.resetFeatures">
        <source>Reset features to their defaults</source>
        <translation>Remettre les fonctionnalités à leurs valeurs par défaut</translation>
    </message>
    <message id="specimen.noFeatures">
        <source>This font offers no features to switch.</source>
        <translation>Cette police n’offre aucune fonctionnalité à activer.</translation>
    </message>
    <message id="specimen.axis.range">
        <source>From %1 to %2</source>
        <translation>De %1 à %2</translation>
    </message>
    <message id="specimen.settings">
        <source>Axes and features</source>
        <translation>Axes et fonctionnalités</translation>
    </message>
    <message id="specimen.lines">
        <source>Text at every size</source>
        <translation>Texte à chaque taille</translation>
    </message>
</context>
</TS>
