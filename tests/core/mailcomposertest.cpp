/*
 * Tests MailComposer, which finds the desktop's mailto handler, opens mailto URLs through a URL
 * opener and saves drafts as .eml files. Handler lookup is checked by writing a small XDG tree of
 * desktop entries, mimeapps.list files and caches into a temporary folder, then pointing the XDG
 * variables at it for one query. Sending goes through RecordingUrlOpener, which keeps each opened
 * URL in opened and takes or refuses it as accepts says. Saved drafts are read back by Python's
 * email package in a child process, so those checks skip where python3 is absent.
 */
#include "platform/mailcomposer.h"
#include "platform/urlopener.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QUrlQuery>

namespace {


// HTML with <br /> breaks: the send test expects each <br /> to become CRLF in the mailto body,
// while the draft test expects this exact HTML back as a text/html body.
const QString feedbackBody = QStringLiteral(
    "<br /><br /><br /><br /><br />App: app.scriva.Scriva<br />Version : 1.8.1<br />OS : Debian GNU/Linux 12 "
    "(bookworm)<br />Device : Computer<br />Lang : fr-FR");

// Reads a MIME file back with Python's email package, as a mail client would.
QJsonObject parseMime(const QString &path)
{
    // An empty object means "cannot check"; savedDraftReadsBack skips on it rather than failing.
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        return {};
    // The message is parsed twice: the default policy gives decoded subject, date and content,
    // while the legacy parse gives To as plain text instead of parsed address objects. defects
    // counts structural problems the parser met, and headers lists the header names, sorted.
    const QString script = QStringLiteral(R"(
import email, email.policy, json, sys
data = open(sys.argv[1], 'rb').read()
msg = email.message_from_bytes(data, policy=email.policy.default)
raw = email.message_from_bytes(data)
print(json.dumps({
    'to': raw['To'], 'subject': str(msg['Subject']), 'date': str(msg['Date']),
    'mime': str(msg['MIME-Version']), 'type': msg.get_content_type(),
    'charset': msg.get_content_charset(), 'body': msg.get_content(),
    'headers': sorted(msg.keys()), 'defects': len(msg.defects),
}))
)");
    QProcess process;
    process.start(python, {QStringLiteral("-c"), script, path});
    // A timeout after 20 seconds or a nonzero exit gives an object holding only "error" with
    // Python's stderr, which the caller prints. Output that is not JSON gives an empty object, so
    // the test skips.
    if (!process.waitForFinished(20000) || process.exitCode() != 0)
        return {{QStringLiteral("error"), QString::fromUtf8(process.readAllStandardError())}};
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

} // namespace

// Each slot runs as one test; a slot ending in _data supplies the rows for the slot of the same
// name.
class MailComposerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void canSendMailAsksTheProbe_data();
    void canSendMailAsksTheProbe();
    void mailtoHandlerFromMimeApps_data();
    void mailtoHandlerFromMimeApps();
    void sendOpensMailtoWithPlainBody();
    void sendFailsWhenNoClientTakesIt();
    void mailtoEncodesEveryField_data();
    void mailtoEncodesEveryField();
    void savedDraftReadsBack_data();
    void savedDraftReadsBack();
    void draftsNeverOverwrite();
    void saveIntoUnwritableFolderFails();
};

void MailComposerTest::canSendMailAsksTheProbe_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("canSend");
    // Rows pair the probe's raw answer with the expected canSendMail; a whitespace-only answer
    // counts as no handler.
    QTest::newRow("a handler") << "thunderbird.desktop\n" << true;
    QTest::newRow("no handler") << "" << false;
    QTest::newRow("blank answer") << " \n" << false;
}

void MailComposerTest::canSendMailAsksTheProbe()
{
    QFETCH(QString, answer);
    QFETCH(bool, canSend);
    MailComposer composer(nullptr);
    int asked = 0;
    // The probe counts its calls: asked must reach 2 after two canSendMail calls, so the answer is
    // asked for each time, not cached.
    composer.setHandlerProbe([&] {
        ++asked;
        return answer;
    });
    QCOMPARE(composer.canSendMail(), canSend);
    QCOMPARE(composer.canSendMail(), canSend);
    QCOMPARE(asked, 2);
}

// Each file as "path\ncontent", the path relative to a tree whose config/ is
// XDG_CONFIG_HOME, etc/ XDG_CONFIG_DIRS, data/ XDG_DATA_HOME and usr/ XDG_DATA_DIRS.
void MailComposerTest::mailtoHandlerFromMimeApps_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("desktop");
    QTest::addColumn<QString>("handler");

    // Builds a minimal desktop entry at path; extra appends lines such as MimeType or Hidden.
    const auto app = [](const QString &path, const QString &extra = {}) {
        return path + QStringLiteral("\n[Desktop Entry]\nType=Application\nName=Mail\nExec=mail %u\n") + extra;
    };
    // Builds a mimeapps.list-style file with one group holding only the mailto key.
    const auto list = [](const QString &path, const QString &group, const QString &value) {
        return path + QStringLiteral("\n[%1]\nx-scheme-handler/mailto=%2\n").arg(group, value);
    };
    const QString a = app(QStringLiteral("usr/applications/a.desktop"));
    const QString b = app(QStringLiteral("usr/applications/b.desktop"));
    // A system cache whose mailto line comes after another type's, so the lookup must find the
    // mailto key rather than take the first line.
    const QString cacheOfA = QStringLiteral("usr/applications/mimeinfo.cache\n[MIME Cache]\n"
                                            "text/plain=b.desktop;\nx-scheme-handler/mailto=a.desktop;\n");

    QTest::newRow("nothing configured") << QStringList{a, b} << "" << "";
    QTest::newRow("only other types")
        << QStringList{a, QStringLiteral("config/mimeapps.list\n[Default Applications]\nx-scheme-handler/http=a.desktop\n")}
        << "" << "";
    QTest::newRow("default in the user's list")
        << QStringList{a, b, list("config/mimeapps.list", "Default Applications", "a.desktop")} << "" << "a.desktop";
    QTest::newRow("spaces, comments, other groups")
        << QStringList{a, b,
                       QStringLiteral("config/mimeapps.list\n# mine\n[Added Associations]\nx-scheme-handler/mailto=b.desktop\n\n"
                                      "  [Default Applications]  \n  X-Scheme-Handler/Mailto = a.desktop ; \n")}
        << "" << "a.desktop";
    // Files under config/ (XDG_CONFIG_HOME) win over those under etc/ (XDG_CONFIG_DIRS).
    QTest::newRow("user's default over the system's")
        << QStringList{a, b, list("config/mimeapps.list", "Default Applications", "a.desktop"),
                       list("etc/mimeapps.list", "Default Applications", "b.desktop")}
        << "" << "a.desktop";
    // Entries that are not installed are passed over: gone.desktop and gone-too.desktop in the
    // user's list, then gone.desktop in the system's, leaving b.desktop.
    QTest::newRow("default not installed: next entry, next file")
        << QStringList{b, list("config/mimeapps.list", "Default Applications", "gone.desktop;gone-too.desktop"),
                       list("etc/mimeapps.list", "Default Applications", "gone.desktop;b.desktop")}
        << "" << "b.desktop";
    // With XDG_CURRENT_DESKTOP "ubuntu:GNOME", gnome-mimeapps.list is read before mimeapps.list in
    // the same folder.
    QTest::newRow("desktop's own list first")
        << QStringList{a, b, list("config/mimeapps.list", "Default Applications", "a.desktop"),
                       list("config/gnome-mimeapps.list", "Default Applications", "b.desktop")}
        << "ubuntu:GNOME" << "b.desktop";
    QTest::newRow("another desktop's list ignored")
        << QStringList{a, b, list("config/mimeapps.list", "Default Applications", "a.desktop"),
                       list("config/kde-mimeapps.list", "Default Applications", "b.desktop")}
        << "GNOME" << "a.desktop";
    QTest::newRow("default in the deprecated data folder list")
        << QStringList{a, b, list("data/applications/mimeapps.list", "Default Applications", "b.desktop")} << ""
        << "b.desktop";
    // An added association outranks what the cache says when no default is set.
    QTest::newRow("added association without a default")
        << QStringList{a, b, cacheOfA, list("config/mimeapps.list", "Added Associations", "b.desktop")} << ""
        << "b.desktop";
    QTest::newRow("from the cache") << QStringList{a, b, cacheOfA} << "" << "a.desktop";
    // A removed association hides the cache's only entry, leaving no handler at all.
    QTest::newRow("removed association")
        << QStringList{a, b, cacheOfA, list("config/mimeapps.list", "Removed Associations", "a.desktop")} << "" << "";
    // A removal in a lower-priority folder cannot undo an addition made in a higher one.
    QTest::newRow("removed only below the folder that adds it")
        << QStringList{a, b, list("config/mimeapps.list", "Added Associations", "a.desktop"),
                       list("etc/mimeapps.list", "Removed Associations", "a.desktop")}
        << "" << "a.desktop";
    // The desktop-file ID joins subfolders with '-': vendor/mail.desktop becomes
    // vendor-mail.desktop; without a cache the MimeType lines are read.
    QTest::newRow("no cache: the desktop files, in subfolders too")
        << QStringList{app(QStringLiteral("data/applications/vendor/mail.desktop"),
                           QStringLiteral("MimeType=text/plain;x-scheme-handler/mailto;\n"))}
        << "" << "vendor-mail.desktop";
    QTest::newRow("default in a subfolder")
        << QStringList{app(QStringLiteral("usr/applications/vendor/mail.desktop")),
                       list("config/mimeapps.list", "Default Applications", "vendor-mail.desktop")}
        << "" << "vendor-mail.desktop";
    // The user's copy with Hidden=true masks the system's a.desktop, so neither the default nor
    // the cache can name it.
    QTest::newRow("user's hidden copy removes the application")
        << QStringList{a, cacheOfA, app(QStringLiteral("data/applications/a.desktop"), QStringLiteral("Hidden=true\n")),
                       list("config/mimeapps.list", "Default Applications", "a.desktop")}
        << "" << "";
}

void MailComposerTest::mailtoHandlerFromMimeApps()
{
    QFETCH(QStringList, files);
    QFETCH(QString, desktop);
    QFETCH(QString, handler);

    QTemporaryDir root;
    for (const QString &file : std::as_const(files)) {
        // Each entry is split at its first newline: the path before it, the content after.
        const qsizetype split = file.indexOf(u'\n');
        const QString path = root.filePath(file.first(split));
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file.sliced(split + 1).toUtf8());
    }
    // Every variable is set even when empty, so the machine's own desktop never leaks into a row.
    const QList<std::pair<const char *, QString>> environment{
        {"XDG_CONFIG_HOME", root.filePath(QStringLiteral("config"))},
        {"XDG_CONFIG_DIRS", root.filePath(QStringLiteral("etc"))},
        {"XDG_DATA_HOME", root.filePath(QStringLiteral("data"))},
        {"XDG_DATA_DIRS", root.filePath(QStringLiteral("usr"))},
        {"XDG_CURRENT_DESKTOP", desktop}};
    // The old values are restored before any QCOMPARE, because a failing compare returns at once
    // and would leave the fake tree in place for later tests.
    QList<std::pair<const char *, QByteArray>> saved;
    for (const auto &[name, value] : environment) {
        saved.append({name, qgetenv(name)});
        qputenv(name, value.toUtf8());
    }
    const QString found = MailComposer::queryMailtoHandler();
    // The composer asks the same, unless told otherwise.
    const bool canSend = MailComposer(nullptr).canSendMail();
    for (const auto &[name, value] : saved)
        qputenv(name, value);
    QCOMPARE(found, handler);
    // With no probe set, canSendMail must agree with the lookup: true exactly when a handler is
    // found.
    QCOMPARE(canSend, !handler.isEmpty());
}

void MailComposerTest::sendOpensMailtoWithPlainBody()
{
    RecordingUrlOpener opener;
    MailComposer composer(&opener);
    // The fourth field is true, as for the HTML feedback body.
    const MailMessage message{{QStringLiteral("support@scriva.app")}, QStringLiteral("App Feedback"), feedbackBody, true};
    // Finish compares both the result and the optional error; a sent mail carries no error.
    QCOMPARE(composer.send(message), (MailComposer::Finish{MailComposer::Sent, std::nullopt}));
    QCOMPARE(opener.opened.size(), 1);

    const QUrl url = opener.opened.first();
    QCOMPARE(url.scheme(), QStringLiteral("mailto"));
    QCOMPARE(url.path(), QStringLiteral("support@scriva.app"));
    const QUrlQuery query(url);
    QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), QStringLiteral("App Feedback"));
    QCOMPARE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
             QStringLiteral("\r\n\r\n\r\n\r\n\r\nApp: app.scriva.Scriva\r\nVersion : 1.8.1\r\nOS : Debian GNU/Linux 12 "
                            "(bookworm)\r\nDevice : Computer\r\nLang : fr-FR"));
}

// accepts false makes the opener refuse the URL: send still tries exactly once and reports Failed
// with no error text.
void MailComposerTest::sendFailsWhenNoClientTakesIt()
{
    RecordingUrlOpener opener;
    opener.accepts = false;
    MailComposer composer(&opener);
    QCOMPARE(composer.send({{QStringLiteral("a@b.c")}, QStringLiteral("Hi"), QStringLiteral("Hello"), false}),
             (MailComposer::Finish{MailComposer::Failed, std::nullopt}));
    QCOMPARE(opener.opened.size(), 1);
}

void MailComposerTest::mailtoEncodesEveryField_data()
{
    QTest::addColumn<QStringList>("to");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("expectedBody");

    // &, =, +, # and % must be percent-encoded so they stay inside their own query item; "%41"
    // must come back literally, not as "A".
    QTest::newRow("query delimiters in the texts")
        << QStringList{"a@b.c"} << "1+1 = 2 & more?" << "a&body=b #c %41 +" << "a&body=b #c %41 +";
    QTest::newRow("non-ASCII") << QStringList{"a@b.c"} << "Avis sur l'app ✓" << "Très bien 😀" << "Très bien 😀";
    // Recipients are joined with commas in the path, and a bare \n in the body becomes \r\n.
    QTest::newRow("two recipients, line breaks")
        << QStringList{"a@b.c", "d@e.f"} << "Hi" << "one\ntwo" << "one\r\ntwo";
}

void MailComposerTest::mailtoEncodesEveryField()
{
    QFETCH(QStringList, to);
    QFETCH(QString, subject);
    QFETCH(QString, body);
    QFETCH(QString, expectedBody);

    const QUrl url = MailComposer::mailtoUrl({to, subject, body, false});
    QVERIFY(url.isValid());
    // What the mail client receives: the address as text, taken apart again.
    const QUrl received(url.toString(QUrl::FullyEncoded), QUrl::StrictMode);
    QCOMPARE(received.path(QUrl::FullyDecoded), to.join(u','));
    const QUrlQuery query(received);
    // Exactly two items, subject and body, prove that no character in the texts split off a
    // further item.
    QCOMPARE(query.queryItems().size(), 2);
    QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), subject);
    QCOMPARE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), expectedBody);
}

void MailComposerTest::savedDraftReadsBack_data()
{
    QTest::addColumn<QStringList>("to");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("expectedTo");
    QTest::addColumn<QString>("expectedSubject");

    QTest::newRow("feedback mail") << QStringList{"support@scriva.app"} << "App Feedback" << "support@scriva.app"
                                   << "App Feedback";
    // About 150 characters of non-ASCII text, so the encoded Subject header must be folded to keep
    // within the line limit checked below.
    QTest::newRow("non-ASCII subject, long")
        << QStringList{"support@scriva.app"} << QString("Retour sur l'application — très réussie, merci ! ").repeated(3).trimmed()
        << "support@scriva.app" << QString("Retour sur l'application — très réussie, merci ! ").repeated(3).trimmed();
    // An edited field may hold line breaks: they must never start a header of their own.
    QTest::newRow("line breaks in the headers")
        << QStringList{"support@scriva.app\r\nBcc: victim@example.org"} << "Hi\r\nX-Injected: yes\nthere"
        << "support@scriva.app  Bcc: victim@example.org" << "Hi  X-Injected: yes there";
}

void MailComposerTest::savedDraftReadsBack()
{
    QFETCH(QStringList, to);
    QFETCH(QString, subject);
    QFETCH(QString, expectedTo);
    QFETCH(QString, expectedSubject);

    QTemporaryDir dir;
    MailComposer composer(nullptr);
    // The Documents subfolder does not exist yet, so saveDraft has to create it.
    composer.setDraftsFolder(dir.filePath(QStringLiteral("Documents")));
    // A fixed time with a 7200-second offset makes the Date header text exact, ending in +0200.
    const QDateTime date(QDate(2024, 5, 17), QTime(9, 30), QTimeZone(7200));
    QString path;
    QCOMPARE(composer.saveDraft({to, subject, feedbackBody, true}, date, &path),
             (MailComposer::Finish{MailComposer::Saved, std::nullopt}));
    QVERIFY(path.startsWith(dir.filePath(QStringLiteral("Documents/"))));
    QVERIFY(path.endsWith(QStringLiteral(".eml")));

    const QJsonObject mail = parseMime(path);
    // Skips both when python3 is missing and when its output could not be read as JSON.
    if (mail.isEmpty())
        QSKIP("python3 is needed to read the draft back");
    QVERIFY2(!mail.contains(QStringLiteral("error")), qPrintable(mail.value(QStringLiteral("error")).toString()));
    QCOMPARE(mail.value(QStringLiteral("defects")).toInt(), 0);
    QCOMPARE(mail.value(QStringLiteral("to")).toString(), expectedTo);
    QCOMPARE(mail.value(QStringLiteral("subject")).toString(), expectedSubject);
    QCOMPARE(mail.value(QStringLiteral("date")).toString(), QStringLiteral("Fri, 17 May 2024 09:30:00 +0200"));
    QCOMPARE(mail.value(QStringLiteral("mime")).toString(), QStringLiteral("1.0"));
    QCOMPARE(mail.value(QStringLiteral("type")).toString(), QStringLiteral("text/html"));
    QCOMPARE(mail.value(QStringLiteral("charset")).toString(), QStringLiteral("utf-8"));
    QCOMPARE(mail.value(QStringLiteral("body")).toString(), feedbackBody);
    const QVariantList headers = mail.value(QStringLiteral("headers")).toVariant().toList();
    // Neither name may appear as a header of its own, showing the line breaks above were folded
    // into the field.
    QVERIFY(!headers.contains(QStringLiteral("Bcc")));
    QVERIFY(!headers.contains(QStringLiteral("X-Injected")));

    // Plain header lines, none longer than the 78 characters mail allows.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Lines are split on LF only, so each may keep its CR, hence 78 + 1.
    for (const QByteArray &line : file.readAll().split('\n'))
        QVERIFY2(line.size() <= 78 + 1, line.constData());
}

void MailComposerTest::draftsNeverOverwrite()
{
    QTemporaryDir dir;
    MailComposer composer(nullptr);
    composer.setDraftsFolder(dir.path());
    // The subject holds "../" and a colon; since it names the file, the saved path must still land
    // directly in the drafts folder.
    const MailMessage message{{QStringLiteral("a@b.c")}, QStringLiteral("../App: Feedback"), QStringLiteral("x"), false};
    QString first;
    QString second;
    QCOMPARE(composer.saveDraft(message, QDateTime::currentDateTime(), &first).result, MailComposer::Saved);
    // Two saves of the same message within moments must give two distinct files.
    QCOMPARE(composer.saveDraft(message, QDateTime::currentDateTime(), &second).result, MailComposer::Saved);
    QVERIFY(first != second);
    // The subject names the file, inside the drafts folder only.
    QCOMPARE(QFileInfo(first).absolutePath(), QDir(dir.path()).absolutePath());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

void MailComposerTest::saveIntoUnwritableFolderFails()
{
    QTemporaryDir dir;
    // A plain file where a folder should be makes "file/Documents" impossible to create.
    QFile blocker(dir.filePath(QStringLiteral("file")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    MailComposer composer(nullptr);
    // A folder below a plain file can never be made, whoever runs the test.
    composer.setDraftsFolder(dir.filePath(QStringLiteral("file/Documents")));
    // Called without a date or path argument, relying on their defaults.
    const MailComposer::Finish finish = composer.saveDraft({{}, QStringLiteral("S"), QStringLiteral("B"), false});
    QCOMPARE(finish.result, MailComposer::Failed);
    // A failed save, unlike a refused send, carries a non-empty error text.
    QVERIFY(finish.error.has_value());
    QVERIFY(!finish.error->isEmpty());
}

// QTEST_MAIN creates the application object and runs the slots; the moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(MailComposerTest)
#include "mailcomposertest.moc"
