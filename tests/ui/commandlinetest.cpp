/*
 * Drives CommandLine::process with lists of arguments and checks what it returns and what it
 * writes. Each row gives the arguments, whether Qt has already removed its own options, the
 * expected exit status (-1 when none is set and the application starts), text expected on the
 * output and error streams, and the files to open. initTestCase creates a font, a folder, a file
 * whose name looks like an option and an archive in a temporary folder, then makes that folder
 * current so relative names in the rows resolve there.
 */
#include "app/commandline.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUrl>
#include <QTest>
#include <QTextStream>

class CommandLineTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void process_data();
    void process();

private:
    // The current folder while the tests run: a font, a folder and an archive.
    QTemporaryDir m_dir;
};

void CommandLineTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("My Fonts")));
    // Each file is created empty by opening it for writing; the folder was made just above.
    for (const QString name : {QStringLiteral("Lato-Regular.ttf"), QStringLiteral("-dash.otf"),
                               QStringLiteral("family.zip")}) {
        QFile file(m_dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // Relative arguments such as 'Lato-Regular.ttf' resolve against the current folder, so it must
    // be the temporary one before any row runs.
    QVERIFY(QDir::setCurrent(m_dir.path()));
}

void CommandLineTest::process_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("qtOptionsTaken");
    // -1: the application starts.
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    // The files to open, relative to the test's folder.
    QTest::addColumn<QStringList>("files");

    const QString version = QStringLiteral("Scriva " SCRIVA_VERSION "\n");
    // Rows that reject their arguments expect this status; help and version expect zero.
    const int usage = CommandLine::usageError;
    QTest::newRow("no arguments") << QStringList{"scriva"} << true << -1 << "" << "" << QStringList{};
    QTest::newRow("--version") << QStringList{"scriva", "--version"} << false << 0 << version << "" << QStringList{};
    QTest::newRow("-v") << QStringList{"scriva", "-v"} << false << 0 << version << "" << QStringList{};
    QTest::newRow("-version, a single-dash word") << QStringList{"scriva", "-version"} << false << 0 << version << "" << QStringList{};
    QTest::newRow("--help") << QStringList{"scriva", "--help"} << false << 0
                            << "applications.\n\nOptions:\n  -h, --help     Show this help and exit.\n" << "" << QStringList{};
    QTest::newRow("-h beside an option still unknown")
        << QStringList{"scriva", "-platform", "offscreen", "-h"} << false << 0 << "-v, --version" << "" << QStringList{};
    // Qt's -reverse must not read as -r -e -v (version) -e ...
    QTest::newRow("Qt's option before Qt takes it") << QStringList{"scriva", "-reverse"} << false << -1 << "" << "" << QStringList{};
    // Before Qt has taken its options, an unknown option is let through because it may belong to
    // Qt; the same word is rejected in the next row, where qtOptionsTaken is true.
    QTest::newRow("unknown option before Qt takes its own")
        << QStringList{"scriva", "--bogus"} << false << -1 << "" << "" << QStringList{};
    QTest::newRow("unknown option") << QStringList{"/usr/bin/scriva", "--bogus"} << true << usage << ""
                                    << "scriva: Unknown option 'bogus'.\nTry 'scriva --help' for more information.\n" << QStringList{};
    QTest::newRow("unknown options") << QStringList{"scriva", "-x", "--y"} << true << usage << ""
                                     << "Unknown options: x, y." << QStringList{};
    QTest::newRow("missing file") << QStringList{"scriva", "Lato-Regular.ttf", "gone.ttf"} << true << usage << ""
                                  << "scriva: Cannot open 'gone.ttf': no such file or folder.\nTry 'scriva --help'" << QStringList{};
    // The relative, trailing-slash, absolute and './' forms each resolve to one absolute path, and
    // the second mention of the font is dropped, keeping the order in which files first appear.
    QTest::newRow("files, folder and archive, relative and absolute, a duplicate dropped")
        << QStringList{"scriva", "Lato-Regular.ttf", "My Fonts/", QDir::current().filePath("family.zip"),
                       "./Lato-Regular.ttf"}
        << true << -1 << "" << "" << QStringList{"Lato-Regular.ttf", "My Fonts", "family.zip"};
    QTest::newRow("file: URL") << QStringList{"scriva", QUrl::fromLocalFile(QDir::current().filePath("family.zip")).toString()}
                               << true << -1 << "" << "" << QStringList{"family.zip"};
    // Before Qt takes its options, no files are collected, not even one that exists.
    QTest::newRow("files among Qt's options, before Qt takes them")
        << QStringList{"scriva", "-reverse", "Lato-Regular.ttf"} << false << -1 << "" << "" << QStringList{};
    QTest::newRow("a file named like an option, after --")
        << QStringList{"scriva", "--", "-dash.otf", "My Fonts"} << true << -1 << "" << ""
        << QStringList{"-dash.otf", "My Fonts"};
    QTest::newRow("unknown option beside a file")
        << QStringList{"scriva", "Lato-Regular.ttf", "--bogus"} << true << usage << "" << "Unknown option 'bogus'." << QStringList{};
    QTest::newRow("help lists the files") << QStringList{"scriva", "--help"} << false << 0 << "[FILE...]" << "" << QStringList{};
    QTest::newRow("help wins over unknown") << QStringList{"scriva", "--bogus", "--help"} << true << 0
                                            << "Show the version and exit." << "" << QStringList{};
}

// Both streams write into strings so their text can be checked: an empty expected text requires
// that nothing was written, otherwise the expected text need only appear somewhere in the output.
void CommandLineTest::process()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, qtOptionsTaken);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(QStringList, files);

    QString written;
    QString errors;
    QTextStream outStream(&written);
    QTextStream errStream(&errors);
    const CommandLine::Request request = CommandLine::process(arguments, qtOptionsTaken, outStream, errStream);
    // value_or(-1) turns the absent status of a starting application into the -1 the rows use.
    QCOMPARE(request.exitStatus.value_or(-1), status);
    QStringList expected;
    // The rows name files relative to the test folder; they are made absolute here to match what
    // process returns.
    for (const QString &file : std::as_const(files))
        expected.append(QDir::current().absoluteFilePath(file));
    QCOMPARE(request.files, expected);
    if (out.isEmpty())
        QCOMPARE(written, QString());
    else
        QVERIFY2(written.contains(out), qPrintable(written));
    if (err.isEmpty())
        QCOMPARE(errors, QString());
    else
        QVERIFY2(errors.contains(err), qPrintable(errors));
}

QTEST_GUILESS_MAIN(CommandLineTest)
#include "commandlinetest.moc"
