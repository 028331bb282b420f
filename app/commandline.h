#pragma once

#include <QStringList>

#include <optional>

class QCoreApplication;
class QTextStream;

// Scriva's command line: scriva [FILE...]. Each argument is a font file, a folder or
// a .zip archive to open (a file: URL is read as its path). --help and --version
// answer on standard output and end the program; an unknown option, or a file that
// does not exist, is refused on standard error. Qt's own options (-platform,
// -qwindowgeometry, -reverse, ...) pass through to Qt.
namespace CommandLine {

// Exit status for a command line that is refused.
inline constexpr int usageError = 2;

// Before the application object is made: answers --help and --version there, so
// that they work where no display can be opened. The exit status once answered.
[[nodiscard]] std::optional<int> answer(int argc, char **argv);

// What a command line asks for: an exit status when the program is to end at
// once, else the files to open (absolute and cleaned, in the order given).
struct Request
{
    std::optional<int> exitStatus;
    QStringList files;
};

// Once Qt has taken its own options from the arguments: the files to open, or the
// exit status of a command line refused.
[[nodiscard]] Request read(const QCoreApplication &app);

// Both steps on a list of arguments, the program first, relative paths taken from
// the current folder. Before Qt has taken its options (qtOptionsTaken false) only
// --help and --version are acted on.
[[nodiscard]] Request process(const QStringList &arguments, bool qtOptionsTaken, QTextStream &out, QTextStream &err);

} // namespace CommandLine
