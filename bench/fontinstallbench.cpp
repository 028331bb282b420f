// installPack of a 50-file pack until its final action has run, beside the plain
// baseline of copying the same files into a fresh folder and caching that folder
// with fontconfig; the same install with 0, 100 and 1,000 fonts installed already,
// beside its floor; and a new fc-list process after an install beside one on an
// unchanged cache. Runs in its own HOME, XDG folders and fonts.conf, like the tests.
//
// BM_InstallWithFontsInstalled is the one to read for how an install scales: each
// round times the install, the same install into a folder that holds nothing else,
// and the floor (a copy that flushes every file, then fc-cache of that folder), in
// rotating order, and the counters give the medians and the spread (lowest and
// highest round) of each, and the ratios of the medians.
// The fonts installed beforehand are put in place by a separate process, as an
// earlier session of the application would have: in packs of 50, each in its own
// subfolder, or (the "earlier layout" rows) all in the font folder itself, as
// installs placed them before packs had subfolders. In the "earlierLayout=1" row
// those files belong to no pack of the catalogue, so they stay where they are; in
// the "earlierLayout=2" row they are the files of 20 packs, and a start of the
// application (another process) has moved them into their packs' folders before
// the rounds begin.
//
// BM_MoveEarlierLayout times that move itself, once per round over 1,000 fonts
// laid anew in the font folder, beside its floor: fontconfig reading the same
// 1,000 files into the cache of one folder (in rotating order, on a copy); and the
// part of it that runs on the main thread (finding each file's packs), with the 20
// packs alone and within a catalogue of 10,000 packs.
//
// The fc-cache baseline runs with a preloaded sleep() that returns at once: fc-cache
// pauses two seconds after writing a cache (for file systems with coarse times),
// which would dwarf the work being compared.

#include "catalog/fontspack.h"
#include "install/fontinstaller.h"
#include "fonts/fontmanager.h"
#include "platform/userdefaults.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

QTemporaryDir *g_root = nullptr;

// HOME, the XDG folders and fontconfig's configuration and caches in a temporary folder.
void isolate()
{
    g_root = new QTemporaryDir;
    const QString root = g_root->path();
    for (const char *dir : {"home", "data", "config", "cache", "runtime"})
        QDir().mkpath(root + u'/' + QLatin1String(dir));
    QFile conf(root + QStringLiteral("/fonts.conf"));
    conf.open(QIODevice::WriteOnly);
    conf.write(R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <dir prefix="xdg">fonts</dir>
  <cachedir prefix="xdg">fontconfig</cachedir>
</fontconfig>
)");
    conf.close();
    qputenv("HOME", QFile::encodeName(root + QStringLiteral("/home")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(root + QStringLiteral("/data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + QStringLiteral("/config")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(root + QStringLiteral("/cache")));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(root + QStringLiteral("/runtime")));
    qputenv("FONTCONFIG_FILE", QFile::encodeName(conf.fileName()));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

const Bundle &bundle()
{
    static const Bundle b(QStringLiteral(SCRIVA_RESOURCES_DIR));
    return b;
}

// 50 shipped font files, as entries of up to `perEntry` files sharing an extension.
FontsPack benchPack(int perEntry)
{
    const QDir fonts(QStringLiteral(SCRIVA_RESOURCES_DIR "/fonts"));
    const QStringList files =
        fonts.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files, QDir::Name).mid(0, 50);
    FontsPack pack;
    pack.productId = QStringLiteral("bench.fifty");
    for (const QString &file : files) {
        const QFileInfo info(file);
        if (pack.fonts.isEmpty() || pack.fonts.last().extension != info.suffix()
            || pack.fonts.last().files.size() == perEntry)
            pack.fonts.append(CustomFont{QStringLiteral("Entry %1").arg(pack.fonts.size()), QString(), info.suffix(), {}});
        pack.fonts.last().files.append(info.completeBaseName());
    }
    return pack;
}

QStringList packFiles(const FontsPack &pack)
{
    QStringList paths;
    for (const CustomFont &font : pack.fonts)
        for (const auto &url : font.fontURLs(bundle()))
            paths.append(*url);
    return paths;
}

// Milliseconds of the rounds of one side of a comparison.
struct Rounds
{
    std::vector<double> ms;

    [[nodiscard]] double median() const
    {
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        const size_t n = sorted.size();
        return n == 0 ? 0 : n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    }
    [[nodiscard]] double lowest() const { return ms.empty() ? 0 : *std::min_element(ms.begin(), ms.end()); }
    [[nodiscard]] double highest() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
};

struct Services
{
    Services() = default;
    // Installs into the given folder instead of the user's.
    explicit Services(const QString &folder)
        : manager(folder)
    {
    }

    UserDefaults defaults{g_root->filePath(QStringLiteral("settings.ini"))};
    FontManager manager;
    FontInstaller installer{bundle(), &defaults, &manager};

    void install(const FontsPack &pack)
    {
        QEventLoop loop;
        const auto connection =
            QObject::connect(&installer, &FontInstaller::installFinished, &loop, [&] { loop.quit(); });
        installer.installPack(pack);
        loop.exec();
        QObject::disconnect(connection);
    }

    // Takes the pack's fonts away again, and lets Qt rebuild its font list outside
    // the timed part.
    void uninstall(const FontsPack &pack)
    {
        for (const CustomFont &font : pack.fonts)
            manager.unregisterFontURLs(
                font.fontURLs(bundle()), FontManager::Scope::Persistent,
                [](const QList<FontManagerError> &, bool) { return true; }, pack.productId);
        manager.waitForDone();
        benchmark::DoNotOptimize(QFontDatabase::families());
    }
};

std::unique_ptr<Services> g_services;

Services &services()
{
    if (!g_services)
        g_services = std::make_unique<Services>();
    return *g_services;
}

void runProcess(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment = {})
{
    QProcess process;
    if (!environment.isEmpty())
        process.setProcessEnvironment(environment);
    process.start(program, arguments);
    process.waitForFinished(-1);
}

// Deleted files are still being released (and trimmed) for a while: let that end
// before the timed part, so that neither side pays for the previous round.
void settle()
{
    ::sync();
}

// A copy as cp makes it (QFile::copy flushes every file to the disk).
void plainCopy(const QString &file, const QString &folder)
{
    std::error_code error;
    std::filesystem::copy_file(QFile::encodeName(file).toStdString(),
                               QFile::encodeName(folder + u'/' + QFileInfo(file).fileName()).toStdString(),
                               std::filesystem::copy_options::overwrite_existing, error);
}

void fcList()
{
    runProcess(QStringLiteral("fc-list"), {});
}

// The ways of putting the same files in place that the install is compared with,
// each into a fresh folder: copy, then cache the folder with the fc-cache tool or
// with the same library call in this process; or, like the install, flush every
// copy to the disk before caching.
class Baselines
{
public:
    enum Kind { FcCacheTool, InProcess, Durable, DurableFcCacheTool };

    explicit Baselines(QStringList files)
        : m_files(std::move(files))
        , m_folder(g_root->filePath(QStringLiteral("baseline")))
        , m_config(FcInitLoadConfig())
    {
        m_environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(SCRIVA_NOSLEEP_LIBRARY));
    }
    ~Baselines() { FcConfigDestroy(m_config); }

    // Milliseconds taken.
    double run(Kind kind)
    {
        QDir(m_folder).removeRecursively();
        settle();
        QElapsedTimer timer;
        timer.start();
        QDir().mkpath(m_folder);
        if (kind == Durable || kind == DurableFcCacheTool) {
            durableCopy();
        } else {
            for (const QString &file : m_files)
                plainCopy(file, m_folder);
        }
        if (kind == FcCacheTool || kind == DurableFcCacheTool) {
            runProcess(QStringLiteral("fc-cache"), {m_folder}, m_environment);
        } else if (FcCache *cache = FcDirCacheRead(
                       reinterpret_cast<const FcChar8 *>(QFile::encodeName(m_folder).constData()), FcTrue, m_config)) {
            FcDirCacheUnload(cache);
        }
        return double(timer.nsecsElapsed()) / 1e6;
    }

private:
    void durableCopy()
    {
        std::vector<int> fds;
        for (const QString &file : m_files) {
            QFile in(file);
            in.open(QIODevice::ReadOnly);
            const QByteArray data = in.readAll();
            const QByteArray target = QFile::encodeName(m_folder + u'/' + QFileInfo(file).fileName());
            const int fd = ::open(target.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            benchmark::DoNotOptimize(::write(fd, data.constData(), size_t(data.size())));
            fds.push_back(fd);
        }
        std::vector<std::thread> threads;
        std::atomic<size_t> next{0};
        for (int t = 0; t < 8; ++t) {
            threads.emplace_back([&] {
                for (size_t k; (k = next++) < fds.size();)
                    ::fdatasync(fds[k]);
            });
        }
        for (std::thread &t : threads)
            t.join();
        for (const int fd : fds)
            ::close(fd);
        const int dir = ::open(QFile::encodeName(m_folder).constData(), O_RDONLY | O_DIRECTORY);
        ::fsync(dir);
        ::close(dir);
    }

    QStringList m_files;
    QString m_folder;
    FcConfig *m_config;
    QProcessEnvironment m_environment = QProcessEnvironment::systemEnvironment();
};

// installPack until its final action has run; each round also times the baselines,
// right after, so that both meet the same load on this shared machine.
void BM_InstallPack(benchmark::State &state)
{
    const FontsPack pack = benchPack(int(state.range(0)));
    Services &s = services();
    Baselines baselines(packFiles(pack));
    double tool = 0;
    double inProcess = 0;
    double durable = 0;
    double install = 0;
    double flagWrite = 0;
    for (auto _ : state) {
        s.uninstall(pack);
        settle();
        QElapsedTimer timer;
        timer.start();
        s.install(pack);
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1e3);
        install += ms;
        // The final action's own share: one synced write of the user defaults.
        timer.restart();
        s.defaults.setBool(true, QStringLiteral("bench.flag"));
        flagWrite += double(timer.nsecsElapsed()) / 1e6;
        tool += baselines.run(Baselines::FcCacheTool);
        inProcess += baselines.run(Baselines::InProcess);
        durable += baselines.run(Baselines::Durable);
    }
    const double rounds = double(state.iterations());
    state.counters["entries"] = double(pack.fonts.size());
    state.counters["copy+fc-cache_ms"] = tool / rounds;
    state.counters["copy+cache_in_process_ms"] = inProcess / rounds;
    state.counters["flushed_copy+cache_ms"] = durable / rounds;
    state.counters["flag_write_ms"] = flagWrite / rounds;
    state.counters["vs_fc-cache"] = install / tool;
}
BENCHMARK(BM_InstallPack)
    ->Arg(5)
    ->Arg(50)
    ->ArgName("filesPerEntry")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(15);

// A new fc-list process right after an install, beside one on a cache that nothing
// has changed since (timed right after, in the same round) and, for contrast, one
// after a plain copy of the files that left the folder's cache stale.
void BM_FcListAfterInstall(benchmark::State &state)
{
    const FontsPack pack = benchPack(5);
    Services &s = services();
    const auto timedFcList = [] {
        QElapsedTimer timer;
        timer.start();
        fcList();
        return double(timer.nsecsElapsed()) / 1e6;
    };
    double afterInstall = 0;
    double unchanged = 0;
    double afterPlainCopy = 0;
    for (auto _ : state) {
        s.uninstall(pack);
        fcList();
        s.install(pack);
        settle();
        const double ms = timedFcList();
        state.SetIterationTime(ms / 1e3);
        afterInstall += ms;
        unchanged += timedFcList();

        s.uninstall(pack);
        fcList();
        QDir().mkpath(s.manager.groupFolder(pack.productId));
        for (const QString &file : packFiles(pack))
            plainCopy(file, s.manager.groupFolder(pack.productId));
        settle();
        afterPlainCopy += timedFcList();
    }
    const double rounds = double(state.iterations());
    state.counters["unchanged_ms"] = unchanged / rounds;
    state.counters["after_plain_copy_ms"] = afterPlainCopy / rounds;
    state.counters["vs_unchanged"] = afterInstall / unchanged;
}
BENCHMARK(BM_FcListAfterInstall)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

// The packs that the preinstalled fonts belong to: the 50 bench files under new
// names, "<name>-<k>", in packs of 50.
QList<FontsPack> preinstalledPacks(int count)
{
    const FontsPack fifty = benchPack(50);
    QList<FontsPack> packs;
    for (int k = 0; k * 50 < count; ++k) {
        FontsPack pack;
        pack.productId = QStringLiteral("bench.installed.%1").arg(k);
        int files = 0;
        for (const CustomFont &font : fifty.fonts) {
            CustomFont renamed = font;
            renamed.files.clear();
            for (const QString &file : font.files)
                if (k * 50 + files++ < count)
                    renamed.files.append(QStringLiteral("%1-%2").arg(file).arg(k));
            if (!renamed.files.isEmpty())
                pack.fonts.append(renamed);
        }
        packs.append(pack);
    }
    return packs;
}

// The font folder as an earlier version left it: `count` fonts of the preinstalled
// packs in the folder itself, with current caches.
void layEarlierLayout(int count)
{
    const QString folder = FontManager::defaultFolder();
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const QStringList files = packFiles(benchPack(50));
    for (int k = 0; k * int(files.size()) < count; ++k) {
        for (qsizetype i = 0; i < files.size() && k * files.size() + i < count; ++i) {
            const QFileInfo info(files[i]);
            QFile::copy(files[i], folder + QStringLiteral("/%1-%2.%3").arg(info.completeBaseName()).arg(k).arg(info.suffix()));
        }
    }
    ::sync();
    fcList();
}

enum class Layout { Packs = 0, EarlierOfNoPack = 1, EarlierMovedAtStart = 2 };

// Runs this executable again as the process that installed `count` fonts before:
// in packs of 50 (each its own group), or all in the font folder itself as the
// earlier layout had them, moved into their packs' folders by a start.
void preinstall(int count, Layout layout)
{
    QDir(FontManager::defaultFolder()).removeRecursively();
    if (count == 0)
        return;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    if (layout == Layout::Packs) {
        process.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--preinstall"), QString::number(count), QStringLiteral("packs")});
        process.waitForFinished(-1);
        return;
    }
    layEarlierLayout(count);
    if (layout == Layout::EarlierOfNoPack)
        return;
    process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--start"), QString::number(count)});
    process.waitForFinished(-1);
}

// What a start of the application does to the font folder: the fonts of the
// folder itself moved into their packs' folders.
int startAndExit(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int count = QString::fromLocal8Bit(argv[2]).toInt();
    const QTemporaryDir settings;
    UserDefaults defaults(settings.filePath(QStringLiteral("settings.ini")));
    FontManager manager;
    FontInstaller installer(bundle(), &defaults, &manager);
    QObject::connect(&installer, &FontInstaller::earlierLayoutMoved, &app,
                     [&](qsizetype moved, qsizetype left) { app.exit(moved == count && left == 0 ? 0 : 1); });
    installer.moveEarlierLayout(preinstalledPacks(count));
    return app.exec();
}

int preinstallAndExit(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int count = QString::fromLocal8Bit(argv[2]).toInt();
    const QStringList files = packFiles(benchPack(50));
    QTemporaryDir sources;
    FontManager manager;
    for (int pack = 0; pack * int(files.size()) < count; ++pack) {
        QList<std::optional<QString>> urls;
        for (qsizetype i = 0; i < files.size() && pack * files.size() + i < count; ++i) {
            const QFileInfo info(files[i]);
            const QString renamed = sources.filePath(QStringLiteral("%1-%2.%3").arg(info.completeBaseName()).arg(pack).arg(info.suffix()));
            QFile::copy(files[i], renamed);
            urls.append(renamed);
        }
        manager.registerFontURLs(urls, FontManager::Scope::Persistent, true,
                                 [](const QList<FontManagerError> &, bool) { return true; },
                                 QStringLiteral("bench.installed.%1").arg(pack));
        manager.waitForDone();
    }
    // The fontconfig caches as a finished session leaves them: current.
    runProcess(QStringLiteral("fc-list"), {});
    return 0;
}

// A 50-file pack installed with `installed` fonts already in place, beside the same
// install into a font folder of its own that holds nothing else (also one that
// fontconfig reads), and beside its floor: a copy of the same files that flushes
// each one, plus fc-cache of that folder. Each round times all three, rotating
// which goes first, so that all meet the same load on this shared machine.
void BM_InstallWithFontsInstalled(benchmark::State &state)
{
    const int installed = int(state.range(0));
    const auto layout = Layout(state.range(1));
    const FontsPack pack = benchPack(5);
    g_services.reset();
    preinstall(installed, layout);
    if (layout == Layout::EarlierMovedAtStart && !FontManager().earlierCopies().isEmpty()) {
        state.SkipWithError("the start left fonts in the font folder itself");
        return;
    }
    Services &s = services();
    const QString emptyFolder = QFileInfo(FontManager::defaultFolder()).path() + QStringLiteral("/empty/scriva");
    QDir(emptyFolder).removeRecursively();
    Services empty(emptyFolder);
    Baselines baselines(packFiles(pack));
    Rounds install;
    Rounds intoEmpty;
    Rounds floor;
    const auto timedInstall = [&pack](Services &services) {
        services.uninstall(pack);
        settle();
        QElapsedTimer timer;
        timer.start();
        services.install(pack);
        return double(timer.nsecsElapsed()) / 1e6;
    };
    int round = 0;
    for (auto _ : state) {
        double ms = 0;
        for (int k = 0; k < 3; ++k) {
            switch ((round + k) % 3) {
            case 0: ms = timedInstall(s); break;
            case 1: intoEmpty.ms.push_back(timedInstall(empty)); break;
            case 2: floor.ms.push_back(baselines.run(Baselines::DurableFcCacheTool)); break;
            }
        }
        ++round;
        install.ms.push_back(ms);
        state.SetIterationTime(ms / 1e3);
    }
    s.uninstall(pack);
    empty.uninstall(pack);
    state.counters["install_median_ms"] = install.median();
    state.counters["install_lowest_ms"] = install.lowest();
    state.counters["install_highest_ms"] = install.highest();
    state.counters["empty_median_ms"] = intoEmpty.median();
    state.counters["empty_lowest_ms"] = intoEmpty.lowest();
    state.counters["empty_highest_ms"] = intoEmpty.highest();
    state.counters["floor_median_ms"] = floor.median();
    state.counters["floor_lowest_ms"] = floor.lowest();
    state.counters["floor_highest_ms"] = floor.highest();
    state.counters["vs_empty_folder"] = install.median() / intoEmpty.median();
    state.counters["vs_floor"] = install.median() / floor.median();
}
BENCHMARK(BM_InstallWithFontsInstalled)
    ->ArgNames({"installed", "earlierLayout"})
    ->Args({0, 0})
    ->Args({100, 0})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({1000, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(21);

// The one-time move of 1,000 fonts from the font folder itself into their 20 packs'
// folders, caches rebuilt, beside fontconfig reading the same files into one
// folder's cache.
void BM_MoveEarlierLayout(benchmark::State &state)
{
    const int count = int(state.range(0));
    QList<FontsPack> packs = preinstalledPacks(count);
    // The shipped packs repeated under new ids, as make-catalogue.py does.
    const QList<FontsPack> shipped = loadPacks(bundle());
    for (int k = 0; !shipped.isEmpty() && packs.size() < state.range(1); ++k) {
        FontsPack pack = shipped[k % shipped.size()];
        pack.productId += QStringLiteral(".%1").arg(k);
        packs.append(pack);
    }
    g_services.reset();
    const QString copy = g_root->filePath(QStringLiteral("flat-copy"));
    FcConfig *config = FcInitLoadConfig();
    Rounds move;
    Rounds floor;
    Rounds mainThread;
    int round = 0;
    for (auto _ : state) {
        layEarlierLayout(count);
        QDir(copy).removeRecursively();
        QDir().mkpath(copy);
        for (const QString &name : QDir(FontManager::defaultFolder()).entryList(QDir::Files))
            QFile::copy(FontManager::defaultFolder() + u'/' + name, copy + u'/' + name);
        settle();
        auto services = std::make_unique<Services>();
        double ms = 0;
        for (int k = 0; k < 2; ++k) {
            QElapsedTimer timer;
            if ((round + k) % 2 == 0) {
                QEventLoop loop;
                QObject::connect(&services->installer, &FontInstaller::earlierLayoutMoved, &loop, &QEventLoop::quit);
                timer.start();
                services->installer.moveEarlierLayout(packs);
                mainThread.ms.push_back(double(timer.nsecsElapsed()) / 1e6);
                loop.exec();
                ms = double(timer.nsecsElapsed()) / 1e6;
                move.ms.push_back(ms);
            } else {
                timer.start();
                if (FcCache *cache = FcDirCacheRead(
                        reinterpret_cast<const FcChar8 *>(QFile::encodeName(copy).constData()), FcTrue, config))
                    FcDirCacheUnload(cache);
                floor.ms.push_back(double(timer.nsecsElapsed()) / 1e6);
            }
        }
        ++round;
        state.SetIterationTime(ms / 1e3);
        if (!services->manager.earlierCopies().isEmpty())
            state.SkipWithError("fonts left in the font folder itself");
    }
    FcConfigDestroy(config);
    state.counters["move_median_ms"] = move.median();
    state.counters["move_lowest_ms"] = move.lowest();
    state.counters["move_highest_ms"] = move.highest();
    state.counters["floor_median_ms"] = floor.median();
    state.counters["floor_lowest_ms"] = floor.lowest();
    state.counters["floor_highest_ms"] = floor.highest();
    state.counters["vs_floor"] = move.median() / floor.median();
    state.counters["main_thread_median_ms"] = mainThread.median();
    state.counters["main_thread_highest_ms"] = mainThread.highest();
}
BENCHMARK(BM_MoveEarlierLayout)
    ->ArgNames({"fonts", "packs"})
    ->Args({1000, 20})
    ->Args({1000, 10000})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(7);

} // namespace

int main(int argc, char **argv)
{
    if (argc > 3 && qstrcmp(argv[1], "--preinstall") == 0)
        return preinstallAndExit(argc, argv);
    if (argc > 2 && qstrcmp(argv[1], "--start") == 0)
        return startAndExit(argc, argv);
    isolate();
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_services.reset();
    return 0;
}
