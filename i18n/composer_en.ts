<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Scriva</name>
    <message id="tab1.title">
        <source>Compose</source>
        <translation>Compose</translation>
    </message>
    <message id="default.text">
        <source>Write your text here</source>
        <translation>Write your text here</translation>
    </message>
    <message id="fontpicker.noFontsInstalled">
        <source>No fonts installed yet. Install a pack from the catalogue to write in its fonts.</source>
        <translation>No fonts installed yet. Install a pack from the catalogue to write in its fonts.</translation>
    </message>
    <message id="share.title">
        <source>Share card</source>
        <translation>Share card</translation>
    </message>
    <message id="share.copy">
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message id="share.open">
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message id="share.save">
        <source>Save as PNG</source>
        <translation>Save as PNG</translation>
    </message>
    <message id="share.copied">
        <source>Copied to the clipboard.</source>
        <translation>Copied to the clipboard.</translation>
    </message>
    <message id="share.opened">
        <source>Opened in your image viewer.</source>
        <translation>Opened in your image viewer.</translation>
    </message>
    <message id="share.failed">
        <source>That did not work.</source>
        <translation>That did not work.</translation>
    </message>
    <message id="share.savedTo">
        <source>Saved to %1.</source>
        <translation>Saved to %1.</translation>
    </message>
    <message id="share.failedBecause">
        <source>That did not work: %1</source>
        <translation>That did not work: %1</translation>
    </message>
    <message id="share.error.noImage">
        <source>there is no image to share</source>
        <translation>there is no image to share</translation>
    </message>
    <message id="share.error.noName">
        <source>no file name was given</source>
        <translation>no file name was given</translation>
    </message>
    <message id="share.error.noFolder">
        <source>the folder %1 does not exist</source>
        <translation>the folder %1 does not exist</translation>
    </message>
    <message id="share.error.isFolder">
        <source>%1 is a folder</source>
        <translation>%1 is a folder</translation>
    </message>
    <message id="share.error.encode">
        <source>the image could not be encoded as PNG</source>
        <translation>the image could not be encoded as PNG</translation>
    </message>
    <message id="share.error.noViewer">
        <source>no application could open the image</source>
        <translation>no application could open the image</translation>
    </message>
    <message id="share.replace.title">
        <source>Replace the existing file?</source>
        <translation>Replace the existing file?</translation>
    </message>
    <message id="share.replace.message">
        <source>%1 already exists. Replacing it overwrites its contents.</source>
        <translation>%1 already exists. Replacing it overwrites its contents.</translation>
    </message>
    <message id="share.replace">
        <source>Replace</source>
        <translation>Replace</translation>
    </message>
    <message id="share.keep">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
