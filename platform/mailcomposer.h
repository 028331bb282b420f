#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>

class UrlOpener;

// The desktop's choice of application for a MIME type, read from the files the XDG
// MIME applications rules name (mimeapps.list, mimeinfo.cache, the desktop files),
// without running a helper.
namespace MimeApps {

// Where those files are looked for, most important first.
struct Folders
{
    // $XDG_CONFIG_HOME, then each of $XDG_CONFIG_DIRS.
    QStringList config;
    // The applications folder of $XDG_DATA_HOME, then of each of $XDG_DATA_DIRS.
    QStringList applications;
    // $XDG_CURRENT_DESKTOP's names, lower case, in its order.
    QStringList desktops;

    // The folders of this process's environment.
    [[nodiscard]] static Folders fromEnvironment();
};

// The desktop file id of the default application for mimeType ("thunderbird.desktop"),
// or empty when no installed application is associated with it.
[[nodiscard]] QString defaultApplication(const QString &mimeType, const Folders &folders);

} // namespace MimeApps

// A prepared e-mail: what the composer shows and the user may edit.
struct MailMessage
{
    QStringList toRecipients;
    QString subject;
    QString body;
    bool bodyIsHtml = false;

    friend bool operator==(const MailMessage &, const MailMessage &) = default;
};

// The desktop's mail composer. There is no mail transport of our own: Send hands the
// mail to the user's mail client through a mailto: address, Save writes it as a
// MIME draft (.eml) that any mail client opens.
class MailComposer : public QObject
{
    Q_OBJECT
public:
    enum Result { Cancelled, Saved, Sent, Failed };
    Q_ENUM(Result)

    // How one composing session ended; error holds the reason when one is known.
    struct Finish
    {
        Result result = Cancelled;
        std::optional<QString> error;

        friend bool operator==(const Finish &, const Finish &) = default;
    };

    // Answers the desktop's default handler of mailto: addresses, empty when none.
    using HandlerProbe = std::function<QString()>;

    explicit MailComposer(UrlOpener *opener, QObject *parent = nullptr);

    // True when the desktop has a mail client registered for mailto: addresses. Runs
    // the probe in the calling thread, which may be any thread; the default probe
    // reads a few small files and starts no program.
    [[nodiscard]] bool canSendMail() const;
    void setHandlerProbe(HandlerProbe probe);

    void setUrlOpener(UrlOpener *opener) { m_opener = opener; }
    [[nodiscard]] UrlOpener *urlOpener() const { return m_opener; }

    // Where drafts are saved; the user's documents folder unless set.
    [[nodiscard]] QString draftsFolder() const { return m_draftsFolder; }
    void setDraftsFolder(const QString &folder) { m_draftsFolder = folder; }

    // Hands the mail to the mail client: Sent once a handler took it, else Failed.
    [[nodiscard]] Finish send(const MailMessage &message) const;
    // Writes the mail as a new .eml file in the drafts folder: Saved, or Failed with
    // the reason. An existing file is never replaced. savedPath receives the file.
    [[nodiscard]] Finish saveDraft(const MailMessage &message, const QDateTime &date = QDateTime::currentDateTime(),
                                   QString *savedPath = nullptr) const;

    // The mailto: address for the mail, its body as plain text.
    [[nodiscard]] static QUrl mailtoUrl(const MailMessage &message);
    // The mail as a MIME message (CRLF line ends): the body base64-encoded, a
    // non-ASCII subject encoded as RFC 2047 words, no line breaks in any header.
    [[nodiscard]] static QByteArray mimeDraft(const MailMessage &message, const QDateTime &date);
    // The text of an HTML body, line breaks kept, markup dropped.
    [[nodiscard]] static QString plainText(const QString &html);
    // The probe used unless another is set: the default handler of
    // x-scheme-handler/mailto in the desktop's MIME-apps configuration.
    [[nodiscard]] static QString queryMailtoHandler();

private:
    UrlOpener *m_opener = nullptr;
    HandlerProbe m_probe;
    QString m_draftsFolder;
};
