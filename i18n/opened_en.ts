<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Scriva</name>
    <message id="opened.title">
        <source>Opened files</source>
        <translation>Opened files</translation>
    </message>
    <message id="opened.verdict.new">
        <source>Not installed</source>
        <translation>Not installed</translation>
    </message>
    <message id="opened.verdict.alreadyInstalled">
        <source>Already installed</source>
        <translation>Already installed</translation>
    </message>
    <message id="opened.verdict.olderInstalled">
        <source>An older version is installed: installing updates it</source>
        <translation>An older version is installed: installing updates it</translation>
    </message>
    <message id="opened.verdict.newerInstalled">
        <source>A newer version is installed</source>
        <translation>A newer version is installed</translation>
    </message>
    <message id="opened.verdict.notAFont">
        <source>Not a font (%1). It cannot be installed.</source>
        <translation>Not a font (%1). It cannot be installed.</translation>
    </message>
    <message id="opened.verdict.damaged">
        <source>Damaged (%1). It cannot be installed.</source>
        <translation>Damaged (%1). It cannot be installed.</translation>
    </message>
    <message id="opened.verdict.unsupported">
        <source>Cannot be installed: %1</source>
        <translation>Cannot be installed: %1</translation>
    </message>
    <message id="opened.row.accessibleName">
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message id="opened.section.refused">
        <source>Files that could not be opened</source>
        <translation>Files that could not be opened</translation>
    </message>
    <message id="opened.install.copyInPlace">
        <source>a copy is installed already; nothing was replaced</source>
        <translation>a copy is installed already; nothing was replaced</translation>
    </message>
    <message id="opened.nothing">
        <source>No fonts were found in what you opened.</source>
        <translation>No fonts were found in what you opened.</translation>
    </message>
    <message id="opened.cancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="opened.close">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="a11y.opened.close.description">
        <source>Forgets the opened files</source>
        <translation>Forgets the opened files</translation>
    </message>
    <message id="opened.installFamily">
        <source>Install family</source>
        <translation>Install family</translation>
    </message>
    <message id="a11y.opened.installFamily">
        <source>Install the family %1</source>
        <translation>Install the family %1</translation>
    </message>
    <message id="a11y.opened.installFace">
        <source>Install %1</source>
        <translation>Install %1</translation>
    </message>
    <message id="opened.details">
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message id="a11y.opened.details">
        <source>Details of %1</source>
        <translation>Details of %1</translation>
    </message>
    <message id="a11y.opened.forget">
        <source>Close the opened files</source>
        <translation>Close the opened files</translation>
    </message>
    <message id="opened.reading" numerus="yes">
        <source>Reading: %1 of %n files</source>
        <translation>
            <numerusform>Reading: %1 of %n file</numerusform>
            <numerusform>Reading: %1 of %n files</numerusform>
        </translation>
    </message>
    <message id="opened.count" numerus="yes">
        <source>%n fonts</source>
        <translation>
            <numerusform>%n font</numerusform>
            <numerusform>%n fonts</numerusform>
        </translation>
    </message>
</context>
</TS>
