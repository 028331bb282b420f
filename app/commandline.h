#pragma once

#include <QStringList>

#include <optional>

class QCoreApplication;
class QTextStream;

// Scriva's command line: --help and --version answer on standard output and end
// the program; any other option or argument is refused on standard error. Qt's own
// options (-platform, -qwindowgeometry, -reverse, ...) pass through to Qt.
namespace CommandLine {

// Exit status for a command line that is refused.
inline constexpr int usageError = 2;

// Before the application object is made: answers --help and --version there, so
// that they work where no display can be opened. The exit status once answered.
[[nodiscard]] std::optional<int> answer(int argc, char **argv);

// Once Qt has taken its own options from the arguments: whatever is left is
// refused. The exit status then; nothing when the application is to start.
[[nodiscard]] std::optional<int> refuseUnknown(const QCoreApplication &app);

// Both steps on a list of arguments, the program first. Before Qt has taken its
// options (qtOptionsTaken false) only --help and --version are acted on.
[[nodiscard]] std::optional<int> process(const QStringList &arguments, bool qtOptionsTaken, QTextStream &out,
                                         QTextStream &err);

} // namespace CommandLine
