// Scrolls the whole character grid of one font from its first row to its last, one
// screenful per frame, and reports frame times and resident memory. Beside it, the
// floor: a bare GridView of the same cells (the character large in the font over
// the same character in the default font, plain text, no tile) in the same window.
// Run by gridscroll.sh, one process per variant and font, so that each starts from
// the same memory state.
//
//   gridscrollbench screen|minimal FONTFILE [WIDTH HEIGHT]
//   gridscrollbench --open screen|minimal FONTFILE [WIDTH HEIGHT]
//
// Prints one line of JSON: frames, median, 95th percentile and longest frame (ms),
// the time from making the grid to its first frame (ms),
// the time from End to the frame that shows the last row (ms), resident memory
// when the grid has shown its first frame, its peak while scrolling and at the end
// (MB), and whether the scroll reached the last row (SCRIVA_SCROLL_LIMIT seconds,
// when set, stops it earlier). The *_cpu_ms figures are the CPU time of the thread
// that draws, for the scroll per frame: on a busy machine they move far less than
// the times on the clock.
//
// With --open, only the opening, as a tap on a font opens it: a window is already
// on screen with the controls of a pack screen, and the grid's screen is made over
// it from a component compiled beforehand (as the pack screen holds it); the
// host imports the modules the pack screen imports. Reports the time from making it to its first
// frame the first time (open_ms; make_ms of it making the screen's items, the rest
// laying out and drawing) and the median of five more openings after closing it
// (reopen_ms, remake_ms); then the time from End to the frame that shows the last
// row (jump_ms). gridopen.sh runs it for several builds in alternation.
//
// With SCRIVA_PERF_CTL naming the control FIFO of `perf record|stat -D -1 --control
// fifo:FIFO`, perf counts only the jump to the end (or, with --open, only the
// first opening, or the jump with SCRIVA_PERF_PHASE=jump).
#include "app/qmlservices.h"
#include "app/translations.h"
#include "platform/bundle.h"
#include "fonts/fontfile.h"
#include "fonts/fontresolver.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <unistd.h>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(ScrivaPlugin)

namespace {

double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The CPU time this thread has used, in ms: on a machine shared with other work
// it moves far less from run to run than the time on the clock. The window is
// drawn on this thread (QSG_RENDER_LOOP=basic, as the scripts set).
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

QQuickItem *findGrid(QQuickItem *item)
{
    if (item->objectName() == QLatin1String("characterGrid"))
        return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = findGrid(child))
            return found;
    return nullptr;
}

constexpr auto kScreen = R"(
import QtQuick
import QtQuick.Controls
import Scriva
ApplicationWindow {
    id: win
    required property string fontName
    CharsListView { anchors.fill: parent; fontName: win.fontName }
})";

// The same cells with nothing but their two texts, in a grid laid out alike: a
// page declared once, shown in a window of its own or opened over the host below.
constexpr auto kMinimalPage = R"(
    component MinimalPage: Item {
        id: page
        required property string fontName
        CharacterGridModel { id: characters; fontResolver: FontResolver; fontName: page.fontName }
        FontMetrics { id: large; font: characters.font }
        FontMetrics { id: small }
        AdaptiveGridColumns { id: columns; availableWidth: page.width - 32 }
        GridView {
            objectName: "characterGrid"
            anchors.top: parent.top; anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            width: columns.count * cellWidth
            cellWidth: columns.columnWidth + columns.spacing
            cellHeight: Math.ceil(24 + large.height + 8 + small.height) + columns.spacing
            model: characters
            delegate: Column {
                required property string character
                Text { text: parent.character; font: characters.font }
                Text { text: parent.character }
            }
        }
    }
)";

const QByteArray kMinimal = QByteArray(R"(
import QtQuick
import QtQuick.Controls
import Scriva
ApplicationWindow {
    id: win
    required property string fontName
)") + kMinimalPage + R"(
    MinimalPage { anchors.fill: parent; fontName: win.fontName }
})";

// The opening alone: the window is up before the screen is made.
const QByteArray kOpenHost = QByteArray(R"(
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Scriva
ApplicationWindow {
    id: win
    property Item page
    // What the pack screen has on screen when one of its rows is tapped: the
    // controls it is made of are already in use.
    Page {
        anchors.fill: parent
        header: NavigationBar { title: "Pack" }
        ColumnLayout {
            width: parent.width
            TextField { Layout.fillWidth: true; text: "Preview" }
            Label { text: "Font" }
            Button { text: "Install" }
        }
        ScrollBar { anchors.right: parent.right; height: parent.height }
        ModalSheet { sourceComponent: Item {} }
        // As the pack screen readies the memory the grid's cells paint into.
        CharacterCellBuffers { minimumColumnWidth: 100; maximumColumnWidth: 150 }
        // The tab bar's symbols, always on screen.
        Row {
            anchors.bottom: parent.bottom
            SymbolImage { name: "textformat" }
            SymbolImage { name: "keyboard" }
        }
    }
    function open(variant: string, fontName: string) {
        const component = variant === "screen" ? screen : minimal;
        win.page = component.createObject(win.contentItem, {fontName: fontName, width: win.contentItem.width,
                                                            height: win.contentItem.height, z: 1});
    }
    function close() {
        win.page.destroy();
        win.page = null;
    }
    Component { id: screen; CharsListView {} }
)") + kMinimalPage + R"(
    Component { id: minimal; MinimalPage {} }
})";

// Tells perf, through the control FIFO named by SCRIVA_PERF_CTL (`perf
// record|stat -D -1 --control fifo:FIFO`), when to count ("enable\n") and when
// to stop ("disable\n"); does nothing without it.
void tellPerf(const char *command)
{
    static FILE *control = qEnvironmentVariableIsSet("SCRIVA_PERF_CTL")
        ? std::fopen(qgetenv("SCRIVA_PERF_CTL").constData(), "w") : nullptr;
    if (control) {
        std::fputs(command, control);
        std::fflush(control);
    }
}

double median(std::vector<double> xs)
{
    std::sort(xs.begin(), xs.end());
    return xs.empty() ? 0 : xs[xs.size() / 2];
}

int measureOpening(QGuiApplication &app, QQmlEngine &engine, const QString &variant, const QString &fontName,
                   int width, int height)
{
    QQmlComponent component(&engine);
    component.setData(kOpenHost, QUrl());
    std::unique_ptr<QObject> root(component.create());
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    if (!window) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    window->resize(width, height);
    window->show();

    // Waits for the empty window's first frames to settle, then opens the screen,
    // closes it, and opens it again, timing each opening to its first frame.
    constexpr int kReopenings = 5;
    enum class Stage { Settling, Opening, Closing, Jumping } stage = Stage::Settling;
    QQuickItem *grid = nullptr;
    QElapsedTimer clock;
    std::vector<double> openings;
    std::vector<double> makings; // of which spent making the screen's items
    double cpuAtStart = 0;
    double openCpuMs = 0;

    double rssBefore = 0;
    double rssOpen = 0;
    // Perf counts the first opening only, or with SCRIVA_PERF_PHASE=jump the jump
    // to the end only.
    const bool perfJump = qgetenv("SCRIVA_PERF_PHASE") == "jump";
    const auto open = [&] {
        if (openings.empty() && !perfJump)
            tellPerf("enable\n");
        stage = Stage::Opening;
        cpuAtStart = threadCpuMs();
        clock.start();
        QMetaObject::invokeMethod(window, "open", Q_ARG(QString, variant), Q_ARG(QString, fontName));
        makings.push_back(double(clock.nsecsElapsed()) / 1e6);
        window->update();
    };
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, [&] {
        switch (stage) {
        case Stage::Settling:
            if (rssBefore == 0) {
                rssBefore = residentMegabytes();
                QTimer::singleShot(300, &app, open);
            }
            return;
        case Stage::Opening:
            openings.push_back(double(clock.nsecsElapsed()) / 1e6);
            if (openings.size() == 1) {
                openCpuMs = threadCpuMs() - cpuAtStart;
                if (!perfJump)
                    tellPerf("disable\n");
                rssOpen = residentMegabytes();
            }
            if (openings.size() > kReopenings) {
                // Then End, as the keyboard's End or the scroll bar dragged to the bottom.
                auto *page = qobject_cast<QQuickItem *>(window->property("page").value<QObject *>());
                grid = page ? findGrid(page) : nullptr;
                if (!grid || grid->property("count").toInt() == 0) {
                    std::fprintf(stderr, "gridscrollbench: no characters for %s\n", qPrintable(fontName));
                    QCoreApplication::exit(1);
                    return;
                }
                stage = Stage::Jumping;
                if (perfJump)
                    tellPerf("enable\n");
                cpuAtStart = threadCpuMs();
                clock.start();
                QMetaObject::invokeMethod(grid, "positionViewAtEnd");
                window->update();
                return;
            }
            stage = Stage::Closing;
            QMetaObject::invokeMethod(window, "close");
            window->update();
            return;
        case Stage::Closing:
            // One frame without the screen, then the next opening.
            QTimer::singleShot(50, &app, open);
            return;
        case Stage::Jumping:
            if (perfJump)
                tellPerf("disable\n");
            std::printf("{\"variant\": \"%s\", \"font\": \"%s\", \"characters\": %d, \"open_ms\": %.2f, "
                        "\"make_ms\": %.2f, \"reopen_ms\": %.2f, \"remake_ms\": %.2f, \"jump_ms\": %.2f, "
                        "\"open_cpu_ms\": %.2f, \"jump_cpu_ms\": %.2f, \"rss_before_mb\": %.1f, \"rss_open_mb\": %.1f}\n",
                        qPrintable(variant), qPrintable(fontName), grid->property("count").toInt(), openings.front(),
                        makings.front(), median({openings.begin() + 1, openings.end()}),
                        median({makings.begin() + 1, makings.end()}), double(clock.nsecsElapsed()) / 1e6, openCpuMs,
                        threadCpuMs() - cpuAtStart, rssBefore, rssOpen);
            std::fflush(stdout);
            QCoreApplication::exit(0);
            return;
        }
    });
    return QGuiApplication::exec();
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments();
    const bool openOnly = args.value(1) == QLatin1String("--open");
    if (openOnly)
        args.removeAt(1);
    if (args.size() < 3 || (args[1] != QLatin1String("screen") && args[1] != QLatin1String("minimal"))) {
        std::fprintf(stderr, "usage: gridscrollbench [--open] screen|minimal FONTFILE [WIDTH HEIGHT]\n");
        return 2;
    }
    const bool minimal = args[1] == QLatin1String("minimal");
    installTranslations(app, QLocale());
    const FontFile::Inspection inspection = FontFile::inspectFile(args[2], true);
    if (!inspection.error.isEmpty() || inspection.faces.empty()) {
        std::fprintf(stderr, "gridscrollbench: %s is not a font\n", qPrintable(args[2]));
        return 2;
    }
    const QString fontName = inspection.faces.front().postScriptName;
    const int width = args.value(3, QStringLiteral("390")).toInt();
    const int height = args.value(4, QStringLiteral("844")).toInt();

    // No catalogue: the font is found through fontconfig, which gridscroll.sh points at it.
    QElapsedTimer opening;
    opening.start();
    QTemporaryDir resources;
    FontResolver resolver{Bundle(resources.path())};
    QQmlEngine engine;
    provideService(engine, &resolver);
    engine.addImportPath(QStringLiteral("qrc:/"));
    if (openOnly)
        return measureOpening(app, engine, args[1], fontName, width, height);
    QQmlComponent component(&engine);
    component.setData(minimal ? kMinimal : QByteArray(kScreen), QUrl());
    if (!component.isReady()) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    std::unique_ptr<QObject> root(component.createWithInitialProperties({{QStringLiteral("fontName"), fontName}}));
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    if (!window) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    QQuickItem *grid = findGrid(window->contentItem());
    if (!grid || grid->property("count").toInt() == 0) {
        std::fprintf(stderr, "gridscrollbench: no characters for %s\n", qPrintable(fontName));
        return 1;
    }
    window->resize(width, height);
    window->show();

    enum class Stage { Opening, Settling, Jumping, Returning, Scrolling } stage = Stage::Opening;
    QElapsedTimer clock;
    QElapsedTimer sinceFrame;
    // SCRIVA_SCROLL_LIMIT seconds, when set, ends a scroll that has not reached the
    // last row by then, reporting the frames drawn so far.
    QElapsedTimer scrolling;
    const qint64 limitMs = qEnvironmentVariableIntValue("SCRIVA_SCROLL_LIMIT") * 1000LL;
    std::vector<double> frames;
    double openMb = 0;
    double peakMb = 0;
    double jumpMs = 0;
    double openMs = 0;
    double cpuAtStart = 0;
    double jumpCpuMs = 0;
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, [&] {
        switch (stage) {
        case Stage::Opening:
            openMs = double(opening.nsecsElapsed()) / 1e6;
            openMb = residentMegabytes();
            peakMb = openMb;
            // Then, once the window has settled, jump to the last row as the End
            // key does. An X server exposes a new window right after its first
            // frame, and the frame that answers builds the rest of its drawing
            // (tens of milliseconds of shader compiling under a software OpenGL);
            // that belongs to the window's start, not to End.
            stage = Stage::Settling;
            QTimer::singleShot(300, &app, [&] {
                stage = Stage::Jumping;
                tellPerf("enable\n");
                cpuAtStart = threadCpuMs();
                clock.start();
                QMetaObject::invokeMethod(grid, "positionViewAtEnd");
                window->update();
            });
            return;
        case Stage::Settling:
            return;
        case Stage::Jumping:
            jumpMs = double(clock.nsecsElapsed()) / 1e6;
            jumpCpuMs = threadCpuMs() - cpuAtStart;
            tellPerf("disable\n");
            stage = Stage::Returning;
            QMetaObject::invokeMethod(grid, "positionViewAtBeginning");
            window->update();
            return;
        case Stage::Returning:
            stage = Stage::Scrolling;
            sinceFrame.start();
            scrolling.start();
            cpuAtStart = threadCpuMs();
            break;
        case Stage::Scrolling:
            frames.push_back(double(sinceFrame.nsecsElapsed()) / 1e6);
            sinceFrame.start();
            peakMb = std::max(peakMb, residentMegabytes());
            const bool reachedEnd = grid->property("atYEnd").toBool();
            if (reachedEnd || (limitMs > 0 && scrolling.elapsed() > limitMs)) {
                const size_t longest = size_t(std::max_element(frames.begin(), frames.end()) - frames.begin());
                const auto over50 = std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > 50; });
                std::vector<double> sorted = frames;
                std::sort(sorted.begin(), sorted.end());
                const auto at = [&](double q) { return sorted[std::min(sorted.size() - 1, size_t(q * double(sorted.size())))]; };
                std::printf("{\"variant\": \"%s\", \"font\": \"%s\", \"frames\": %zu, \"median_ms\": %.2f, "
                            "\"p95_ms\": %.2f, \"max_ms\": %.2f, \"max_at_frame\": %zu, \"frames_over_50ms\": %td, "
                            "\"cpu_per_frame_ms\": %.3f, \"open_ms\": %.2f, \"jump_ms\": %.2f, \"jump_cpu_ms\": %.2f, "
                            "\"rss_open_mb\": %.1f, "
                            "\"rss_peak_mb\": %.1f, \"rss_end_mb\": %.1f, \"reached_end\": %s}\n",
                            minimal ? "minimal" : "screen", qPrintable(fontName), frames.size(), at(0.5), at(0.95),
                            sorted.back(), longest, over50, (threadCpuMs() - cpuAtStart) / double(frames.size()), openMs,
                            jumpMs, jumpCpuMs, openMb, peakMb, residentMegabytes(),
                            reachedEnd ? "true" : "false");
                std::fflush(stdout);
                QCoreApplication::exit(0);
                return;
            }
            break;
        }
        const qreal contentY = grid->property("contentY").toReal();
        const qreal last = grid->property("originY").toReal() + grid->property("contentHeight").toReal()
            + grid->property("bottomMargin").toReal() - grid->height();
        grid->setProperty("contentY", std::min(contentY + grid->height(), last));
        window->update();
    });
    return QGuiApplication::exec();
}
