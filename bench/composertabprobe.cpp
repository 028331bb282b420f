// The composer tab shown the first time beside the same tab shown again: starts
// Scriva as main() does, waits for its cards, then chooses the composer tab and
// the catalogue tab in turn. Prints, in milliseconds, the time from choosing the
// composer to the frame that shows it: "first <ms>" once, then "again <ms>" for
// each later showing. Run by composertab.sh as a whole process several times,
// since a process shows the tab for the first time only once.
#include "app/commandline.h"
#include "app/scrivaapp.h"
#include "bench/framesupport.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>
#include <cstdio>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(ScrivaPlugin)

using probe::findItem;
using probe::settle;
using probe::timeToFrame;

int main(int argc, char *argv[])
{
    if (const auto status = CommandLine::answer(argc, argv))
        return *status;
    QGuiApplication app(argc, argv);
    ScrivaApp scriva(app);
    if (!scriva.launch())
        return 1;
    QQuickWindow *window = scriva.window();
    QQuickItem *content = nullptr;
    while (!(content = findItem(window->contentItem(), QLatin1String("contentView")))
           || !findItem(window->contentItem(), QLatin1String("packCard")))
        timeToFrame(window, [] {});
    settle(window, 5);
    QObject *viewModel = content->property("viewModel").value<QObject *>();
    const int rounds = qEnvironmentVariableIsSet("ROUNDS") ? qEnvironmentVariableIntValue("ROUNDS") : 5;
    for (int round = 0; round <= rounds; ++round) {
        const double ms = timeToFrame(window, [viewModel] { viewModel->setProperty("selection", 1); });
        std::printf("%s %.2f\n", round == 0 ? "first" : "again", ms);
        settle(window, 5);
        timeToFrame(window, [viewModel] { viewModel->setProperty("selection", 0); });
        settle(window, 5);
    }
    std::fflush(nullptr);
    return 0;
}
