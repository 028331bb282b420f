// The composer tab shown the first time beside the same tab shown again: starts
// Scriva as main() does, waits for its cards, then chooses the composer tab and
// the catalogue tab in turn. Prints, in milliseconds, the time from choosing the
// composer to the frame that shows it: "first <ms>" once, then "again <ms>" for
// each later showing. Run by composertab.sh as a whole process several times,
// since a process shows the tab for the first time only once.
#include "app/commandline.h"
#include "app/scrivaapp.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(ScrivaPlugin)

namespace {

QQuickItem *findItem(QQuickItem *item, QLatin1String name)
{
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = findItem(child, name))
            return found;
    return nullptr;
}

// Runs change, then waits for the frame that follows it to be swapped; the time
// from the change to that swap, in milliseconds.
double timeToFrame(QQuickWindow *window, const std::function<void()> &change)
{
    QElapsedTimer timer;
    std::atomic<qint64> swappedAt = -1;
    QEventLoop loop;
    const auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        if (swappedAt == -1)
            swappedAt = timer.nsecsElapsed();
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    }, Qt::DirectConnection);
    timer.start();
    change();
    window->update();
    loop.exec();
    QObject::disconnect(connection);
    return double(swappedAt) / 1e6;
}

void settle(QQuickWindow *window)
{
    // A few frames with nothing asked for, so that the tab's transitions end.
    for (int i = 0; i < 5; ++i)
        timeToFrame(window, [] {});
    QEventLoop loop;
    QTimer::singleShot(300, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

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
    settle(window);
    QObject *viewModel = content->property("viewModel").value<QObject *>();
    const int rounds = qEnvironmentVariableIsSet("ROUNDS") ? qEnvironmentVariableIntValue("ROUNDS") : 5;
    for (int round = 0; round <= rounds; ++round) {
        const double ms = timeToFrame(window, [viewModel] { viewModel->setProperty("selection", 1); });
        std::printf("%s %.2f\n", round == 0 ? "first" : "again", ms);
        settle(window);
        timeToFrame(window, [viewModel] { viewModel->setProperty("selection", 0); });
        settle(window);
    }
    std::fflush(nullptr);
    return 0;
}
