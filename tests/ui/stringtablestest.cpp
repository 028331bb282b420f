/*
 * Checks the translation tables against the code that uses them. keysInCode scans the source
 * folders for literal keys, readTables parses each language's .ts files into messages by id, and
 * every key must exist, be finished and have the right plural forms in each language. initTestCase
 * gathers the keys once into m_keys, including the "menu." keys built at run time from
 * AppDelegate::menus(). tablesLoadAndAnswer installs the app's compiled tables for a locale,
 * checks that qtTrId returns each key's text from the .ts file, and then removes the translators
 * so the next row starts without them.
 */
#include "app/appdelegate.h"
#include "app/translations.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

namespace {

// One message element of a .ts file.
struct Message
{
    QString file;
    QStringList forms; // one text, or the numerus forms
    bool numerus = false;
    // Set when the translation element is marked type="unfinished".
    bool unfinished = false;
};

// Every message of the language's string tables, by key; duplicates reported.
QMap<QString, Message> readTables(const QString &language, QStringList *duplicates)
{
    QMap<QString, Message> messages;
    // Matches the files ending in "_" plus the language, e.g. "*_fr.ts", in the i18n folder.
    QDirIterator files(QStringLiteral(SCRIVA_SOURCE_DIR "/i18n"), {QStringLiteral("*_") + language + QStringLiteral(".ts")},
                       QDir::Files);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        // A file that cannot be opened is skipped without a report.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QXmlStreamReader xml(&file);
        // id and message carry across the XML events of one message element, up to its end tag.
        QString id;
        Message message;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"message") {
                id = xml.attributes().value(QLatin1String("id")).toString();
                // Reset at each message start; numerus comes from numerus="yes".
                message = {QFileInfo(path).fileName(), {}, xml.attributes().value(QLatin1String("numerus")) == u"yes", false};
            } else if (xml.isStartElement() && xml.name() == u"translation") {
                message.unfinished = xml.attributes().value(QLatin1String("type")) == u"unfinished";
                // In a numerus message the translation element holds numerusform children, read
                // one by one below; reading its whole text would hit those child elements.
                if (!message.numerus)
                    message.forms.append(xml.readElementText());
            } else if (xml.isStartElement() && xml.name() == u"numerusform") {
                message.forms.append(xml.readElementText());
            } else if (xml.isEndElement() && xml.name() == u"message") {
                // A second definition replaces the first in the map, but both files are named in
                // the report.
                if (messages.contains(id))
                    duplicates->append(id + QStringLiteral(" in ") + messages.value(id).file + QStringLiteral(" and ")
                                       + message.file);
                messages.insert(id, message);
            }
        }
        // Parse errors join the same list, so the caller's empty-list check fails on them too.
        if (xml.hasError())
            duplicates->append(path + QStringLiteral(": ") + xml.errorString());
    }
    return messages;
}

struct KeyUse
{
    QString where;
    bool withCount = false;
};

// Every key that the code looks up: qsTrId("key") in QML, qtTrId("key") in C++.
// Keys built at run time are returned as their literal prefix in prefixes.
QMap<QString, KeyUse> keysInCode(QMap<QString, QString> *prefixes)
{
    // Captures the literal key, escapes allowed, and the character after it: "," means a count
    // argument, ")" a plain call, and "+" a key built at run time, e.g. qsTrId("menu." + name)
    // yields the prefix "menu.".
    static const QRegularExpression call(
        QStringLiteral(R"re(\b(?:qsTrId|qtTrId|QT_TRID_NOOP)\(\s*"((?:[^"\\]|\\.)*)"\s*([,)+]))re"));
    QMap<QString, KeyUse> keys;
    // Only these folders are scanned, recursively.
    for (const char *folder : {"app", "screens", "platform", "catalog", "install"}) {
        QDirIterator files(QStringLiteral(SCRIVA_SOURCE_DIR "/") + QLatin1String(folder),
                           {QStringLiteral("*.qml"), QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            const QString where = QDir(QStringLiteral(SCRIVA_SOURCE_DIR)).relativeFilePath(path);
            for (const QRegularExpressionMatch &match : call.globalMatch(text)) {
                QString key = match.captured(1);
                key.replace(QStringLiteral("\\\""), QStringLiteral("\"")).replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
                if (match.captured(2) == u"+")
                    prefixes->insert(key, where);
                else
                    keys.insert(key, {where, keys.value(key).withCount || match.captured(2) == u","});
            }
        }
    }
    return keys;
}

} // namespace

class StringTablesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void everyKeyInEveryLanguage_data();
    void everyKeyInEveryLanguage();
    void tablesLoadAndAnswer_data();
    void tablesLoadAndAnswer();

private:
    QMap<QString, KeyUse> m_keys;
};

void StringTablesTest::initTestCase()
{
    QMap<QString, QString> prefixes;
    m_keys = keysInCode(&prefixes);
    // Shows that the scan found keys at all.
    QVERIFY(m_keys.contains(QStringLiteral("settings.title")));
    QVERIFY(m_keys.contains(QStringLiteral("WhatsNew.item4.subtitle")));

    // Keys built at run time: each prefix the code uses must be known here, with the
    // keys it can make.
    const AppDelegate delegate(nullptr, nullptr);
    for (auto it = prefixes.cbegin(); it != prefixes.cend(); ++it) {
        // "menu." is the only accepted prefix; any other fails with the prefix and the file where
        // it was found.
        QVERIFY2(it.key() == u"menu.", qPrintable(QStringLiteral("a key built at run time from \"%1\" in %2: list its keys "
                                                                  "in this test")
                                                     .arg(it.key(), it.value())));
        // Each menu gives the key "menu." plus its name, used without a count.
        for (const QString &menu : delegate.menus())
            m_keys.insert(QStringLiteral("menu.") + menu, {it.value(), false});
    }
}

void StringTablesTest::everyKeyInEveryLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("pluralForms");
    QTest::newRow("English") << "en" << 2;
    QTest::newRow("French") << "fr" << 2;
}

void StringTablesTest::everyKeyInEveryLanguage()
{
    QFETCH(QString, language);
    QFETCH(int, pluralForms);

    QStringList duplicates;
    const QMap<QString, Message> messages = readTables(language, &duplicates);
    QVERIFY2(duplicates.isEmpty(), qPrintable(QStringLiteral("defined twice: ") + duplicates.join(QStringLiteral("; "))));

    QStringList missing;
    for (auto it = m_keys.cbegin(); it != m_keys.cend(); ++it) {
        const QString &key = it.key();
        // value() gives an empty Message for a missing key; contains() decides that case.
        const Message message = messages.value(key);
        QString fault;
        if (!messages.contains(key))
            fault = QStringLiteral("missing");
        else if (message.unfinished || message.forms.isEmpty() || message.forms.contains(QString()))
            fault = QStringLiteral("not translated");
        else if (it->withCount && (!message.numerus || message.forms.size() != pluralForms))
            fault = QStringLiteral("needs %1 plural forms").arg(pluralForms);
        else if (it->withCount && std::any_of(message.forms.cbegin(), message.forms.cend(),
                                              [](const QString &form) { return !form.contains(u"%n"); }))
            fault = QStringLiteral("a plural form without %n");
        if (!fault.isEmpty())
            missing.append(QStringLiteral("\"%1\" (%2): %3").arg(key, it->where, fault));
    }
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("\n") + missing.join(QStringLiteral("\n"))));
}

void StringTablesTest::tablesLoadAndAnswer_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("settingsTitle");
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << "en" << "Settings";
    QTest::newRow("French") << QLocale(QLocale::French, QLocale::France) << "fr" << "Réglages";
    QTest::newRow("French of another country") << QLocale(QLocale::French, QLocale::Canada) << "fr" << "Réglages";
    // No German tables exist, so English answers; French for Canada uses the fr tables.
    QTest::newRow("a language without tables: English") << QLocale(QLocale::German, QLocale::Germany) << "en"
                                                         << "Settings";
}

void StringTablesTest::tablesLoadAndAnswer()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, language);
    QFETCH(QString, settingsTitle);

    QStringList duplicates;
    // Duplicates are reported by everyKeyInEveryLanguage; here they are ignored.
    const QMap<QString, Message> messages = readTables(language, &duplicates);
    // The app's own loading of the compiled tables answers every key with its text.
    installTranslations(*QCoreApplication::instance(), locale);
    QStringList unanswered;
    for (auto it = m_keys.cbegin(); it != m_keys.cend(); ++it) {
        // The first form with %n set to 1, matching qtTrId(key, 1) below; e.g. "%n file" becomes
        // "1 file".
        const QString expected = messages.value(it.key()).forms.value(0).replace(QStringLiteral("%n"), QStringLiteral("1"));
        if (qtTrId(it.key().toUtf8().constData(), 1) != expected)
            unanswered.append(it.key());
    }
    QCOMPARE(qtTrId("settings.title"), settingsTitle);
    // Found as children of the application object; they are removed and deleted before the final
    // check, so a failure there still leaves the next row without them.
    const QList<QTranslator *> translators = QCoreApplication::instance()->findChildren<QTranslator *>();
    for (QTranslator *translator : translators) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    QVERIFY2(unanswered.isEmpty(), qPrintable(unanswered.join(QStringLiteral(", "))));
}

// No GUI is needed: only tables are read and looked up.
QTEST_GUILESS_MAIN(StringTablesTest)
#include "stringtablestest.moc"
