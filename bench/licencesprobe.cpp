// Opens the licences screen of Scriva as a user does (settings, then licences) and
// reports how long it took from the tap on the licences row to the first frame that
// shows licence text, with the process's resident memory then and its peak. Run it
// with the app's resources pointing at a large catalogue (catalogue.sh does).
#include "app/commandline.h"
#include "app/scrivaapp.h"
#include "bench/framesupport.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(ScrivaPlugin)

namespace {

using probe::findItem;

// A visible item under the licences screen that shows licence text.
bool licenceTextShown(const QQuickItem *item)
{
    if (!item->isVisible())
        return false;
    if (item->objectName().startsWith(QLatin1String("licence")) && !item->property("text").toString().isEmpty())
        return true;
    const QList<QQuickItem *> children = item->childItems();
    return std::any_of(children.cbegin(), children.cend(), [](const QQuickItem *child) { return licenceTextShown(child); });
}

double residentMB()
{
    long pages = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        long size = 0;
        if (std::fscanf(f, "%ld %ld", &size, &pages) != 2)
            pages = 0;
        std::fclose(f);
    }
    return double(pages) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double peakMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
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
    QElapsedTimer sinceTap;
    double before = 0;

    // Once the window has its cards: the settings, then the licences row.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        QQuickItem *root = window->contentItem();
        if (!sinceTap.isValid()) {
            if (!findItem(root, QLatin1String("packCard")))
                return;
            if (QObject *content = findItem(root, QLatin1String("contentView"))) {
                if (auto *model = content->property("viewModel").value<QObject *>())
                    model->setProperty("showSettingsView", true);
            }
            QQuickItem *row = findItem(root, QLatin1String("licencesRow"));
            QQuickItem *sheet = findItem(root, QLatin1String("settingsView"));
            if (!row || !sheet || !sheet->isVisible())
                return;
            before = residentMB();
            sinceTap.start();
            QMetaObject::invokeMethod(row, "clicked");
            return;
        }
        poll.stop();
    });
    poll.start();
    bool shown = false;
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, [&] {
        if (!sinceTap.isValid() || shown)
            return;
        QQuickItem *view = findItem(window->contentItem(), QLatin1String("licencesView"));
        if (!view || !licenceTextShown(view))
            return;
        shown = true;
        std::printf("licences shown after %.1f ms; resident %.1f MB before the tap, %.1f MB now, peak %.1f MB\n",
                    double(sinceTap.nsecsElapsed()) / 1e6, before, residentMB(), peakMB());
        // Then until the whole catalogue is read (a screen that reads it in one
        // piece is done here already).
        auto *done = new QTimer(&app);
        QObject::connect(done, &QTimer::timeout, &app, [&, view] {
            const QVariant model = view->property("model");
            auto *object = model.value<QObject *>();
            if (object && object->property("loading").toBool())
                return;
            std::printf("all read after %.1f ms; resident %.1f MB, peak %.1f MB\n",
                        double(sinceTap.nsecsElapsed()) / 1e6, residentMB(), peakMB());
            std::fflush(nullptr);
            std::_Exit(0);
        });
        done->start(5);
    });
    return QGuiApplication::exec();
}
