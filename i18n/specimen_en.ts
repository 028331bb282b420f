<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Scriva</name>
    <message id="specimen.axis.weight">
        <source>Weight</source>
        <translation>Weight</translation>
    </message>
    <message id="specimen.axis.width">
        <source>Width</source>
        <translation>Width</translation>
    </message>
    <message id="specimen.axis.opticalSize">
        <source>Optical size</source>
        <translation>Optical size</translation>
    </message>
    <message id="specimen.axis.slant">
        <source>Slant</source>
        <translation>Slant</translation>
    </message>
    <message id="specimen.axis.italic">
        <source>Italic</source>
        <translation>Italic</translation>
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
        <translation>Letter case</translation>
    </message>
    <message id="specimen.features.figures">
        <source>Figures</source>
        <translation>Figures</translation>
    </message>
    <message id="specimen.features.alternates">
        <source>Alternates</source>
        <translation>Alternates</translation>
    </message>
    <message id="specimen.features.stylisticSets">
        <source>Stylistic sets</source>
        <translation>Stylistic sets</translation>
    </message>
    <message id="specimen.features.characterVariants">
        <source>Character variants</source>
        <translation>Character variants</translation>
    </message>
    <message id="specimen.features.spacing">
        <source>Spacing</source>
        <translation>Spacing</translation>
    </message>
    <message id="specimen.error.noFont">
        <source>No font named %1 was found.</source>
        <translation>No font named %1 was found.</translation>
    </message>
    <message id="specimen.waterfall">
        <source>Waterfall</source>
        <translation>Waterfall</translation>
    </message>
    <message id="specimen.waterfall.of">
        <source>Waterfall of %1</source>
        <translation>Waterfall of %1</translation>
    </message>
    <message id="specimen.waterfall.title">
        <source>Waterfall: %1</source>
        <translation>Waterfall: %1</translation>
    </message>
    <message id="specimen.text">
        <source>Specimen text</source>
        <translation>Specimen text</translation>
    </message>
    <message id="specimen.sizes">
        <source>Sizes in points</source>
        <translation>Sizes in points</translation>
    </message>
    <message id="specimen.sizes.description">
        <source>Sizes apart by commas; Enter applies them</source>
        <translation>Sizes apart by commas; Enter applies them</translation>
    </message>
    <message id="specimen.wrap">
        <source>Wrap long lines</source>
        <translation>Wrap long lines</translation>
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
        <translation>Features</translation>
    </message>
    <message id="specimen.instance">
        <source>Named instance</source>
        <translation>Named instance</translation>
    </message>
    <message id="specimen.instance.custom">
        <source>Custom</source>
        <translation>Custom</translation>
    </message>
    <message id="specimen.reset">
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message id="specimen.resetAxes">
        <source>Reset axes to their defaults</source>
        <translation>Reset axes to their defaults</translation>
    </message>
    <message id="specimen.resetFeatures">
        <source>Reset features to their defaults</source>
        <translation>Reset features to their defaults</translation>
    </message>
    <message id="specimen.noFeatures">
        <source>This font offers no features to switch.</source>
        <translation>This font offers no features to switch.</translation>
    </message>
    <message id="specimen.axis.range">
        <source>From %1 to %2</source>
        <translation>From %1 to %2</translation>
    </message>
    <message id="specimen.settings">
        <source>Axes and features</source>
        <translation>Axes and features</translation>
    </message>
    <message id="specimen.lines">
        <source>Text at every size</source>
        <translation>Text at every size</translation>
    </message>
</context>
</TS>
