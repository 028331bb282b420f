/*
 * Turns a MailMessage into a mailto: address for the user's mail client or into a MIME draft file,
 * passing every edited header field through headerValue so it stays on one line. canSendMail asks
 * a probe, by default MimeApps::defaultApplication, which follows the XDG MIME applications rules:
 * it reads each folder's mimeapps.list groups, then mimeinfo.cache or the desktop files
 * themselves, and checks that a chosen desktop file exists and is not hidden. readLists is the one
 * reader of all these desktop-entry style files.
 */
#include "platform/mailcomposer.h"

#include "platform/urlopener.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>
#include <QTextDocument>
#include <array>
#include <span>

namespace {

// A header value on one line: any line break or other control character becomes a
// space, so that an edited field can never start a header of its own.
QString headerValue(const QString &text)
{
    QString value = text;
    for (QChar &c : value) {
        // Other_Control covers CR, LF, tab and the other C0 and C1 controls; the Unicode line and
        // paragraph separators have categories of their own.
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    // Trimming drops the spaces that breaks at either end turned into.
    return value.trimmed();
}

QStringList cleanRecipients(const QStringList &recipients)
{
    QStringList clean;
    for (const QString &recipient : recipients) {
        const QString value = headerValue(recipient);
        // A recipient that is empty after cleaning is dropped, so no empty address sits between
        // commas.
        if (!value.isEmpty())
            clean.append(value);
    }
    return clean;
}

bool isAscii(const QString &text)
{
    for (const QChar c : text) {
        // Printable ASCII is 0x20 to 0x7e; anything else sends the subject through encodedWords.
        if (c.unicode() > 0x7e || c.unicode() < 0x20)
            return false;
    }
    return true;
}

// RFC 2047 encoded words of at most 64 characters each, split between characters.
QByteArray encodedWords(const QString &text)
{
    // 52 base64 characters: the first word still fits the line after "Subject: ".
    constexpr qsizetype maxBytesPerWord = 39;
    QList<QByteArray> words;
    QByteArray chunk;
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is taken whole, so a word never ends in the middle of a character.
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray bytes = text.mid(i, length).toUtf8();
        // With 39 bytes, a word encodes to 52 base64 characters plus 12 of "=?UTF-8?B?" and "?=",
        // 64 in all. A subject of 20 "é" (2 bytes each) gives a word of 19 characters (38 bytes),
        // since a 20th would make 40, then a word of the last one.
        if (chunk.size() + bytes.size() > maxBytesPerWord) {
            words.append(chunk);
            chunk.clear();
        }
        chunk += bytes;
        i += length;
    }
    if (!chunk.isEmpty())
        words.append(chunk);
    QByteArray encoded;
    for (const QByteArray &word : words) {
        // Words are folded onto continuation lines; decoders drop the white space between adjacent
        // encoded words, so the subject reads unbroken.
        if (!encoded.isEmpty())
            encoded += "\r\n ";
        encoded += "=?UTF-8?B?" + word.toBase64() + "?=";
    }
    return encoded;
}

QByteArray base64Lines(const QByteArray &data)
{
    const QByteArray encoded = data.toBase64();
    QByteArray lines;
    // 76 characters per line is the MIME limit for base64 bodies.
    for (qsizetype i = 0; i < encoded.size(); i += 76)
        lines += encoded.mid(i, 76) + "\r\n";
    return lines;
}

// A file name made of the subject: no path separators, no control characters, not hidden.
QString draftBaseName(const QString &subject)
{
    QString name;
    for (const QChar c : headerValue(subject)) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.category() == QChar::Other_Control)
            name += QLatin1Char('_');
        else
            name += c;
    }
    // Leading dots are removed so that the draft is not a hidden file.
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    // An empty result, such as for the subject "...", becomes "Mail".
    name = name.left(80).trimmed();
    return name.isEmpty() ? QStringLiteral("Mail") : name;
}

} // namespace

MailComposer::MailComposer(UrlOpener *opener, QObject *parent)
    : QObject(parent)
    , m_opener(opener)
    , m_probe(&MailComposer::queryMailtoHandler)
    , m_draftsFolder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
{
}

bool MailComposer::canSendMail() const
{
    // A probe set to nothing means no client; an answer of only white space also counts as none.
    return m_probe && !m_probe().trimmed().isEmpty();
}

void MailComposer::setHandlerProbe(HandlerProbe probe)
{
    m_probe = std::move(probe);
}

MailComposer::Finish MailComposer::send(const MailMessage &message) const
{
    // Sent means only that the opener took the address; whether the user sends the mail is not
    // known here.
    if (m_opener && m_opener->open(mailtoUrl(message)))
        return {Sent, std::nullopt};
    return {Failed, std::nullopt};
}

MailComposer::Finish MailComposer::saveDraft(const MailMessage &message, const QDateTime &date,
                                             QString *savedPath) const
{
    if (m_draftsFolder.isEmpty())
        return {Failed, qtTrId("mail.error.noDocumentsFolder")};
    QDir folder(m_draftsFolder);
    if (!folder.mkpath(QStringLiteral(".")))
        return {Failed, qtTrId("mail.error.folderNotCreated") + QLatin1Char(' ') + QDir::toNativeSeparators(m_draftsFolder)};

    const QString base = draftBaseName(message.subject);
    QString path = folder.filePath(base + QStringLiteral(".eml"));
    // "Hello.eml" taken gives "Hello (2).eml", then "Hello (3).eml", and so on.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder.filePath(QStringLiteral("%1 (%2).eml").arg(base).arg(n));

    // QSaveFile writes to a temporary file and renames it on commit, so a failed save leaves no
    // partial .eml; a failed write makes commit fail.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {Failed, file.errorString()};
    file.write(mimeDraft(message, date));
    if (!file.commit())
        return {Failed, file.errorString()};
    if (savedPath)
        *savedPath = path;
    return {Saved, std::nullopt};
}

QUrl MailComposer::mailtoUrl(const MailMessage &message)
{
    // Built as encoded bytes and parsed in strict mode so that the percent-encoding stays exactly
    // as written.
    QByteArray encoded = "mailto:";
    const QStringList recipients = cleanRecipients(message.toRecipients);
    for (qsizetype i = 0; i < recipients.size(); ++i) {
        if (i > 0)
            encoded += ',';
        // Only "@" is left as is; a comma inside one recipient is percent-encoded and cannot split
        // it.
        encoded += QUrl::toPercentEncoding(recipients.at(i), "@");
    }
    // An HTML body is turned into its text, since the address carries plain text.
    QString body = message.bodyIsHtml ? plainText(message.body) : message.body;
    // CRLF first becomes LF so that the next step does not make CR CR LF: "a\r\nb\nc" becomes
    // "a\nb\nc", then "a\r\nb\r\nc".
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    body.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    encoded += "?subject=" + QUrl::toPercentEncoding(headerValue(message.subject));
    encoded += "&body=" + QUrl::toPercentEncoding(body);
    return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}

QByteArray MailComposer::mimeDraft(const MailMessage &message, const QDateTime &date)
{
    const QString subject = headerValue(message.subject);
    QByteArray mime;
    // Recipients go in as UTF-8 without encoded words, unlike the subject.
    mime += "To: " + cleanRecipients(message.toRecipients).join(QStringLiteral(", ")).toUtf8() + "\r\n";
    mime += "Subject: " + (isAscii(subject) ? subject.toLatin1() : encodedWords(subject)) + "\r\n";
    mime += "Date: " + date.toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    mime += "MIME-Version: 1.0\r\n";
    mime += message.bodyIsHtml ? "Content-Type: text/html; charset=utf-8\r\n" : "Content-Type: text/plain; charset=utf-8\r\n";
    mime += "Content-Transfer-Encoding: base64\r\n";
    // Mail clients open a message marked unsent as a draft to edit and send.
    mime += "X-Unsent: 1\r\n";
    mime += "\r\n";
    // The body is encoded as given, so an HTML body stays HTML, matching its Content-Type.
    mime += base64Lines(message.body.toUtf8());
    return mime;
}

QString MailComposer::plainText(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

QString MailComposer::queryMailtoHandler()
{
    return MimeApps::defaultApplication(QStringLiteral("x-scheme-handler/mailto"), MimeApps::Folders::fromEnvironment());
}

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The values of one key in each group of a desktop-entry style file that the
// caller asks for, split at ";". Keys match case-insensitively, as MIME types do.
struct KeyValues
{
    QByteArrayView group;
    QStringList values;
};

// Calls f with each piece of text between separators.
template<typename F>
void forEachPiece(QByteArrayView text, char separator, F f)
{
    // Empty pieces between two separators are passed on, but a trailing separator adds no empty
    // piece: "a;;b;" gives "a", "", "b".
    while (!text.isEmpty()) {
        const qsizetype end = text.indexOf(separator);
        f(text.first(end < 0 ? text.size() : end));
        text = end < 0 ? QByteArrayView() : text.sliced(end + 1);
    }
}

void readLists(const QByteArray &data, QByteArrayView key, std::span<KeyValues> wanted)
{
    // The wanted entry whose group is being read; null in any other group, whose keys are then
    // ignored.
    KeyValues *current = nullptr;
    forEachPiece(data, '\n', [&](QByteArrayView line) {
        line = line.trimmed();
        if (line.isEmpty() || line.front() == '#')
            return;
        if (line.front() == '[') {
            current = nullptr;
            for (KeyValues &entry : wanted) {
                // Only a header of exactly "[" plus the group name plus "]" selects an entry.
                if (line.size() == entry.group.size() + 2 && line.back() == ']' && line.sliced(1, entry.group.size()) == entry.group)
                    current = &entry;
            }
            return;
        }
        const qsizetype equals = line.indexOf('=');
        // Values of a matching key are split at ";", empty ones dropped, and appended, so a
        // repeated key adds to the list.
        if (!current || equals < 0 || line.first(equals).trimmed().compare(key, Qt::CaseInsensitive) != 0)
            return;
        forEachPiece(line.sliced(equals + 1), ';', [&](QByteArrayView value) {
            value = value.trimmed();
            if (!value.isEmpty())
                current->values.append(QString::fromUtf8(value));
        });
    });
}

// The mimeapps.list files of one folder, the current desktops' own first.
QStringList mimeAppsLists(const QString &folder, const QStringList &desktops)
{
    QStringList lists;
    for (const QString &desktop : desktops)
        lists.append(folder + QLatin1Char('/') + desktop + QStringLiteral("-mimeapps.list"));
    lists.append(folder + QStringLiteral("/mimeapps.list"));
    return lists;
}

// A desktop file id names a file in an applications folder, its "-" standing for
// any "/" of a subfolder ("kde-foo.desktop" may be kde/foo.desktop).
QString findInFolder(const QString &folder, const QString &id)
{
    const QString path = folder + QLatin1Char('/') + id;
    if (QFileInfo::exists(path))
        return path;
    // Each dash is tried as a folder separator in turn, recursively, so "a-b-c.desktop" may be
    // found as a/b-c.desktop, a/b/c.desktop or a-b/c.desktop; a leading dash is never one.
    for (qsizetype dash = id.indexOf(QLatin1Char('-')); dash > 0; dash = id.indexOf(QLatin1Char('-'), dash + 1)) {
        const QString sub = folder + QLatin1Char('/') + id.first(dash);
        if (QFileInfo(sub).isDir()) {
            const QString found = findInFolder(sub, id.sliced(dash + 1));
            if (!found.isEmpty())
                return found;
        }
    }
    return {};
}

// Installed: the first file of that id in the applications folders exists and is
// not hidden (a user's copy with Hidden=true removes a system one).
bool isInstalled(const QString &id, const QStringList &applications)
{
    // An id must be a bare .desktop name, so it can only name files inside the applications
    // folders.
    if (!id.endsWith(QStringLiteral(".desktop")) || id.contains(QLatin1Char('/')))
        return false;
    for (const QString &folder : applications) {
        // Only the first folder where the id is found decides; later folders are not consulted,
        // even when that first file is hidden.
        const QString path = findInFolder(folder, id);
        if (path.isEmpty())
            continue;
        KeyValues entry{"Desktop Entry", {}};
        readLists(readFile(path), "Hidden", std::span(&entry, 1));
        // "Hidden" is read through the same list reader, so its value arrives as a one-item list.
        return !entry.values.contains(QStringLiteral("true"));
    }
    return false;
}

// The desktop files of one applications folder that list the MIME type, from the
// folder's mimeinfo.cache, or from the files themselves where it has none.
QStringList associatedInFolder(const QString &folder, const QString &mimeType)
{
    const QByteArray key = mimeType.toUtf8();
    const QByteArray cache = readFile(folder + QStringLiteral("/mimeinfo.cache"));
    // A present cache alone answers for its folder; an empty or missing one makes the folder's
    // desktop files be read.
    if (!cache.isEmpty()) {
        KeyValues entry{"MIME Cache", {}};
        readLists(cache, key, std::span(&entry, 1));
        return entry.values;
    }
    if (!QFileInfo(folder).isDir())
        return {};
    QStringList ids;
    QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        KeyValues entry{"Desktop Entry", {}};
        readLists(readFile(path), "MimeType", std::span(&entry, 1));
        for (const QString &type : std::as_const(entry.values)) {
            if (type.compare(mimeType, Qt::CaseInsensitive) == 0) {
                // The id is the relative path with "/" turned into "-" (kde/foo.desktop gives
                // kde-foo.desktop), the form findInFolder resolves.
                ids.append(QDir(folder).relativeFilePath(path).replace(QLatin1Char('/'), QLatin1Char('-')));
                break;
            }
        }
    }
    // Sorted because the iterator's order is not defined, so the same files give the same choice.
    ids.sort();
    return ids;
}

} // namespace

MimeApps::Folders MimeApps::Folders::fromEnvironment()
{
    Folders folders;
    folders.config = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    folders.applications = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    folders.desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP").toLower().split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return folders;
}

QString MimeApps::defaultApplication(const QString &mimeType, const Folders &folders)
{
    const QByteArray key = mimeType.toUtf8();
    struct Lists
    {
        QStringList defaults;
        QStringList added;
        QStringList removed;
    };
    // Every folder's lists, most important first; the applications folders also
    // hold the desktop files themselves.
    struct Folder
    {
        QList<Lists> lists;
        QString applications;
    };
    QList<Folder> all;
    // Every folder gets an entry even without list files, so an applications folder's own desktop
    // files are still searched later.
    const auto readFolder = [&](const QString &path, bool isApplications) {
        Folder folder;
        if (isApplications)
            folder.applications = path;
        for (const QString &list : mimeAppsLists(path, folders.desktops)) {
            const QByteArray data = readFile(list);
            if (data.isEmpty())
                continue;
            std::array<KeyValues, 3> groups{KeyValues{"Default Applications", {}}, KeyValues{"Added Associations", {}},
                                            KeyValues{"Removed Associations", {}}};
            readLists(data, key, groups);
            // One entry per list file that has content, the desktop-specific files before
            // mimeapps.list.
            folder.lists.append({groups[0].values, groups[1].values, groups[2].values});
        }
        all.append(folder);
    };
    for (const QString &path : folders.config)
        readFolder(path, false);
    for (const QString &path : folders.applications)
        readFolder(path, true);

    // The first installed default wins, in the order of the files.
    for (const Folder &folder : std::as_const(all)) {
        for (const Lists &lists : folder.lists) {
            for (const QString &id : lists.defaults) {
                if (isInstalled(id, folders.applications))
                    return id;
            }
        }
    }
    // Else the most preferred association: each folder's added ones, then its own
    // desktop files, leaving out what it or a more important folder removed.
    QSet<QString> removed;
    // Removals gather as the folders are walked, so a folder's removals hide associations of the
    // same and less important folders, never of more important ones; within a folder, every list's
    // removals apply before its additions.
    for (const Folder &folder : std::as_const(all)) {
        for (const Lists &lists : folder.lists) {
            for (const QString &id : lists.removed)
                removed.insert(id);
        }
        for (const Lists &lists : folder.lists) {
            for (const QString &id : lists.added) {
                if (!removed.contains(id) && isInstalled(id, folders.applications))
                    return id;
            }
        }
        if (folder.applications.isEmpty())
            continue;
        // The folder's own desktop files come after the additions of its lists and of every more
        // important folder.
        for (const QString &id : associatedInFolder(folder.applications, mimeType)) {
            if (!removed.contains(id) && isInstalled(id, folders.applications))
                return id;
        }
    }
    return {};
}
