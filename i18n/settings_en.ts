<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Scriva</name>
    <message id="settings.title">
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message id="settings.section0.header">
        <source>Feedback</source>
        <translation>Feedback</translation>
    </message>
    <message id="settings.section0.footer">
        <source>Your ratings and your messages help us choose the next fonts to add.</source>
        <translation>Your ratings and your messages help us choose the next fonts to add.</translation>
    </message>
    <message id="rate.label">
        <source>Rate Scriva</source>
        <translation>Rate Scriva</translation>
    </message>
    <message id="contact.label">
        <source>Contact Us</source>
        <translation>Contact Us</translation>
    </message>
    <message id="settings.section2.header">
        <source>Terms and licences</source>
        <translation>Terms and licences</translation>
    </message>
    <message id="cgu.label">
        <source>Scriva installs the fonts of its catalogue for your user account, so that all your applications can use them. Each font remains under its own licence, shown below. Scriva collects no data: a feedback mail holds only what you see before you send it.</source>
        <translation>Scriva installs the fonts of its catalogue for your user account, so that all your applications can use them. Each font remains under its own licence, shown below. Scriva collects no data: a feedback mail holds only what you see before you send it.</translation>
    </message>
    <message id="licences.label">
        <source>Font Licences</source>
        <translation>Font Licences</translation>
    </message>
    <message id="mail.title">
        <source>New Message</source>
        <translation>New Message</translation>
    </message>
    <message id="mail.to">
        <source>To:</source>
        <translation>To:</translation>
    </message>
    <message id="mail.subject">
        <source>Subject:</source>
        <translation>Subject:</translation>
    </message>
    <message id="mail.cancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="mail.save">
        <source>Save Draft</source>
        <translation>Save Draft</translation>
    </message>
    <message id="mail.save.hint">
        <source>Saves the message as a draft (.eml) in your Documents folder</source>
        <translation>Saves the message as a draft (.eml) in your Documents folder</translation>
    </message>
    <message id="mail.send">
        <source>Send</source>
        <translation>Send</translation>
    </message>
    <message id="mail.error.noDocumentsFolder">
        <source>There is no Documents folder to save the draft in.</source>
        <translation>There is no Documents folder to save the draft in.</translation>
    </message>
    <message id="mail.error.folderNotCreated">
        <source>This folder cannot be created:</source>
        <translation>This folder cannot be created:</translation>
    </message>
    <message id="mail.failed.send">
        <source>The mail could not be handed to a mail application.</source>
        <translation>The mail could not be handed to a mail application.</translation>
    </message>
    <message id="mail.failed.save">
        <source>The draft could not be saved.</source>
        <translation>The draft could not be saved.</translation>
    </message>
    <message id="mail.discard.title">
        <source>Discard this mail?</source>
        <translation>Discard this mail?</translation>
    </message>
    <message id="mail.discard.message">
        <source>What you wrote will be lost. You can keep editing, or save it as a draft to finish later.</source>
        <translation>What you wrote will be lost. You can keep editing, or save it as a draft to finish later.</translation>
    </message>
    <message id="mail.discard">
        <source>Discard</source>
        <translation>Discard</translation>
    </message>
    <message id="mail.keepEditing">
        <source>Keep Editing</source>
        <translation>Keep Editing</translation>
    </message>
    <message id="mail.saved.title">
        <source>Draft Saved</source>
        <translation>Draft Saved</translation>
    </message>
    <message id="mail.saved.message">
        <source>Your mail was saved as a draft in this file:</source>
        <translation>Your mail was saved as a draft in this file:</translation>
    </message>
    <message id="mail.saved.hint">
        <source>Open it with your mail application to finish and send it.</source>
        <translation>Open it with your mail application to finish and send it.</translation>
    </message>
    <message id="mail.showFolder">
        <source>Show in Folder</source>
        <translation>Show in Folder</translation>
    </message>
    <message id="mail.done">
        <source>Done</source>
        <translation>Done</translation>
    </message>
    <message id="mail.error.folderNotShown">
        <source>No application could open the folder.</source>
        <translation>No application could open the folder.</translation>
    </message>
    <message id="device.model">
        <source>Computer</source>
        <translation>Computer</translation>
    </message>
    <message id="review.message.click">
        <source>Click a star to rate it.</source>
        <translation>Click a star to rate it.</translation>
    </message>
</context>
</TS>
