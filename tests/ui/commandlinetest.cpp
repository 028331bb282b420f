#include "app/commandline.h"

#include <QTest>
#include <QTextStream>

class CommandLineTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void process_data();
    void process();
};

void CommandLineTest::process_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("qtOptionsTaken");
    // -1: the application starts.
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    const QString version = QStringLiteral("Scriva " SCRIVA_VERSION "\n");
    const int usage = CommandLine::usageError;
    QTest::newRow("no arguments") << QStringList{"scriva"} << true << -1 << "" << "";
    QTest::newRow("--version") << QStringList{"scriva", "--version"} << false << 0 << version << "";
    QTest::newRow("-v") << QStringList{"scriva", "-v"} << false << 0 << version << "";
    QTest::newRow("-version, a single-dash word") << QStringList{"scriva", "-version"} << false << 0 << version << "";
    QTest::newRow("--help") << QStringList{"scriva", "--help"} << false << 0
                            << "applications.\n\nOptions:\n  -h, --help     Show this help and exit.\n" << "";
    QTest::newRow("-h beside an option still unknown")
        << QStringList{"scriva", "-platform", "offscreen", "-h"} << false << 0 << "-v, --version" << "";
    // Qt's -reverse must not read as -r -e -v (version) -e ...
    QTest::newRow("Qt's option before Qt takes it") << QStringList{"scriva", "-reverse"} << false << -1 << "" << "";
    QTest::newRow("unknown option before Qt takes its own")
        << QStringList{"scriva", "--bogus"} << false << -1 << "" << "";
    QTest::newRow("unknown option") << QStringList{"/usr/bin/scriva", "--bogus"} << true << usage << ""
                                    << "scriva: Unknown option 'bogus'.\nTry 'scriva --help' for more information.\n";
    QTest::newRow("unknown options") << QStringList{"scriva", "-x", "--y"} << true << usage << ""
                                     << "Unknown options: x, y.";
    QTest::newRow("stray argument") << QStringList{"scriva", "file.ttf"} << true << usage << ""
                                    << "scriva: Unexpected argument 'file.ttf'.";
    QTest::newRow("help wins over unknown") << QStringList{"scriva", "--bogus", "--help"} << true << 0
                                            << "Show the version and exit." << "";
}

void CommandLineTest::process()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, qtOptionsTaken);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);

    QString written;
    QString errors;
    QTextStream outStream(&written);
    QTextStream errStream(&errors);
    const std::optional<int> result = CommandLine::process(arguments, qtOptionsTaken, outStream, errStream);
    QCOMPARE(result.value_or(-1), status);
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
