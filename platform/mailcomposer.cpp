#include "platform/mailcomposer.h"

#include "platform/urlopener.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextDocument>

namespace {

// A header value on one line: any line break or other control character becomes a
// space, so that an edited field can never start a header of its own.
QString headerValue(const QString &text)
{
    QString value = text;
    for (QChar &c : value) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    return value.trimmed();
}

QStringList cleanRecipients(const QStringList &recipients)
{
    QStringList clean;
    for (const QString &recipient : recipients) {
        const QString value = headerValue(recipient);
        if (!value.isEmpty())
            clean.append(value);
    }
    return clean;
}

bool isAscii(const QString &text)
{
    for (const QChar c : text) {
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
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray bytes = text.mid(i, length).toUtf8();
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
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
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
    return m_probe && !m_probe().trimmed().isEmpty();
}

void MailComposer::setHandlerProbe(HandlerProbe probe)
{
    m_probe = std::move(probe);
}

MailComposer::Finish MailComposer::send(const MailMessage &message) const
{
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
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder.filePath(QStringLiteral("%1 (%2).eml").arg(base).arg(n));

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
    QByteArray encoded = "mailto:";
    const QStringList recipients = cleanRecipients(message.toRecipients);
    for (qsizetype i = 0; i < recipients.size(); ++i) {
        if (i > 0)
            encoded += ',';
        encoded += QUrl::toPercentEncoding(recipients.at(i), "@");
    }
    QString body = message.bodyIsHtml ? plainText(message.body) : message.body;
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
    mime += "To: " + cleanRecipients(message.toRecipients).join(QStringLiteral(", ")).toUtf8() + "\r\n";
    mime += "Subject: " + (isAscii(subject) ? subject.toLatin1() : encodedWords(subject)) + "\r\n";
    mime += "Date: " + date.toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    mime += "MIME-Version: 1.0\r\n";
    mime += message.bodyIsHtml ? "Content-Type: text/html; charset=utf-8\r\n" : "Content-Type: text/plain; charset=utf-8\r\n";
    mime += "Content-Transfer-Encoding: base64\r\n";
    // Mail clients open a message marked unsent as a draft to edit and send.
    mime += "X-Unsent: 1\r\n";
    mime += "\r\n";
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
    QProcess process;
    process.start(QStringLiteral("xdg-mime"),
                  {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/mailto")});
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}
