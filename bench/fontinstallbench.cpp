// installPack of a 50-file pack until its final action has run, beside the plain
// baseline of copying the same files into a fresh folder and caching that folder
// with fontconfig; and a new fc-list process after an install beside one on an
// unchanged cache. Runs in its own HOME, XDG folders and fonts.conf, like the tests.
//
// The fc-cache baseline runs with a preloaded sleep() that returns at once: fc-cache
// pauses two seconds after writing a cache (for file systems with coarse times),
// which would dwarf the work being compared.

#include "catalog/fontspack.h"
#include "install/fontinstaller.h"
#include "platform/fontmanager.h"
#include "platform/userdefaults.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <memory>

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

struct Services
{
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
            manager.unregisterFontURLs(font.fontURLs(bundle()), FontManager::Scope::Persistent,
                                       [](const QList<FontManagerError> &, bool) { return true; });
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

void BM_InstallPack(benchmark::State &state)
{
    const FontsPack pack = benchPack(int(state.range(0)));
    Services &s = services();
    for (auto _ : state) {
        state.PauseTiming();
        s.uninstall(pack);
        settle();
        state.ResumeTiming();
        s.install(pack);
    }
    state.counters["entries"] = double(pack.fonts.size());
    state.counters["files"] = double(packFiles(pack).size());
}
BENCHMARK(BM_InstallPack)->Arg(5)->Arg(50)->ArgName("filesPerEntry")->Unit(benchmark::kMillisecond)->UseRealTime();

// The baseline: copy the files into a fresh folder, then cache that folder, either
// with the fc-cache tool or with the same library call in this process.
void BM_CopyAndCache(benchmark::State &state)
{
    const bool withTool = state.range(0) == 1;
    const QStringList files = packFiles(benchPack(5));
    const QString folder = g_root->filePath(QStringLiteral("baseline"));
    const QByteArray nativeFolder = QFile::encodeName(folder);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(SCRIVA_NOSLEEP_LIBRARY));
    FcConfig *config = FcInitLoadConfig();
    for (auto _ : state) {
        state.PauseTiming();
        QDir(folder).removeRecursively();
        settle();
        state.ResumeTiming();
        QDir().mkpath(folder);
        for (const QString &file : files)
            plainCopy(file, folder);
        if (withTool) {
            runProcess(QStringLiteral("fc-cache"), {folder}, environment);
        } else if (FcCache *cache = FcDirCacheRead(reinterpret_cast<const FcChar8 *>(nativeFolder.constData()), FcTrue,
                                                   config)) {
            FcDirCacheUnload(cache);
        }
    }
    FcConfigDestroy(config);
}
BENCHMARK(BM_CopyAndCache)->Arg(1)->Arg(0)->ArgName("fcCacheTool")->Unit(benchmark::kMillisecond)->UseRealTime();

// A new fc-list process: after the install, after a plain copy of the files without
// a cache rebuild (for contrast), and on a cache that nothing has changed since.
void BM_FcList(benchmark::State &state)
{
    const int after = int(state.range(0)); // 0 unchanged, 1 install, 2 plain copy
    const FontsPack pack = benchPack(5);
    Services &s = services();
    s.install(pack);
    fcList();
    for (auto _ : state) {
        state.PauseTiming();
        if (after != 0) {
            s.uninstall(pack);
            fcList();
            if (after == 1) {
                s.install(pack);
            } else {
                for (const QString &file : packFiles(pack))
                    plainCopy(file, s.manager.folder());
            }
        }
        state.ResumeTiming();
        fcList();
    }
}
BENCHMARK(BM_FcList)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("after")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    isolate();
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_services.reset();
    return 0;
}
