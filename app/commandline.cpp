#include "app/commandline.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <QUrl>

#include <cstdio>

namespace CommandLine {

namespace {

struct Parsed
{
    bool help = false;
    bool version = false;
    QString helpText;
    QString error;
    QStringList files;
};

// The argument as an absolute path: a file: URL is read as its path.
QString absolutePath(const QString &argument)
{
    const QString path = argument.startsWith(QLatin1String("file:")) ? QUrl(argument).toLocalFile() : argument;
    return path.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

Parsed parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Preview font packs and install them for all your applications."));
    // Single-dash words are whole options, as Qt's own are: -reverse is not -r -e -v ...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("A font file, a folder of fonts or a .zip archive to open."),
                                 QStringLiteral("[FILE...]"));

    Parsed parsed;
    // Unknown options are not fatal to parse(): the known ones are still read.
    const bool clean = parser.parse(arguments);
    parsed.help = parser.isSet(help);
    parsed.version = parser.isSet(version);
    if (parsed.help)
        parsed.helpText = parser.helpText();
    if (!clean) {
        parsed.error = parser.errorText();
        return parsed;
    }
    for (const QString &argument : parser.positionalArguments()) {
        const QString path = absolutePath(argument);
        if (path.isEmpty() || !QFileInfo::exists(path)) {
            parsed.error = QStringLiteral("Cannot open '%1': no such file or folder.").arg(argument);
            return parsed;
        }
        if (!parsed.files.contains(path))
            parsed.files.append(path);
    }
    return parsed;
}

} // namespace

Request process(const QStringList &arguments, bool qtOptionsTaken, QTextStream &out, QTextStream &err)
{
    if (arguments.size() <= 1)
        return {};
    const Parsed parsed = parse(arguments);
    if (parsed.help) {
        out << parsed.helpText;
        out.flush();
        return {0, {}};
    }
    if (parsed.version) {
        out << QStringLiteral("Scriva %1\n").arg(QStringLiteral(SCRIVA_VERSION));
        out.flush();
        return {0, {}};
    }
    // Before Qt has taken its options, an unknown one may still be Qt's.
    if (!qtOptionsTaken)
        return {};
    if (parsed.error.isEmpty())
        return {std::nullopt, parsed.files};
    const QString program = QFileInfo(arguments.constFirst()).fileName();
    err << program << QStringLiteral(": ") << parsed.error << u'\n'
        << QStringLiteral("Try '%1 --help' for more information.\n").arg(program);
    err.flush();
    return {usageError, {}};
}

std::optional<int> answer(int argc, char **argv)
{
    // A plain start costs nothing here.
    if (argc <= 1)
        return std::nullopt;
    QStringList arguments;
    arguments.reserve(argc);
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const Parsed parsed = parse(arguments);
    if (!parsed.help && !parsed.version)
        return std::nullopt;
    // The help's usage line names the program as the application object reads it.
    QCoreApplication core(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return process(QCoreApplication::arguments(), false, out, err).exitStatus;
}

Request read(const QCoreApplication &app)
{
    const QStringList arguments = app.arguments();
    if (arguments.size() <= 1)
        return {};
    QTextStream out(stdout);
    QTextStream err(stderr);
    return process(arguments, true, out, err);
}

} // namespace CommandLine
