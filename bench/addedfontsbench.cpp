// Installing 50 opened font files with AddedFonts, until its outcome is out, beside
// the durable floor: the same 50 files copied into one folder, each flushed to the
// disk, then fc-cache of that folder (run with a preloaded sleep() that returns at
// once: fc-cache pauses two seconds after writing a cache). Each round times both,
// in rotating order, after the previous round's files are gone and synced.
// Runs in its own HOME, XDG folders and fonts.conf. Prints the medians, the lowest
// and highest round of each side, and the ratio of the medians.
//
//   addedfontsbench [rounds]

#include "install/addedfonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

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
    [[nodiscard]] double lowest() const { return *std::min_element(ms.begin(), ms.end()); }
    [[nodiscard]] double highest() const { return *std::max_element(ms.begin(), ms.end()); }
};

void isolate(const QString &root)
{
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
}

// The floor: every file copied and flushed, then the folder cached by fc-cache.
double durableFloor(const QStringList &files, const QString &folder, const QProcessEnvironment &environment)
{
    QElapsedTimer timer;
    timer.start();
    QDir().mkpath(folder);
    std::vector<int> fds;
    for (const QString &file : files) {
        QFile in(file);
        in.open(QIODevice::ReadOnly);
        const QByteArray data = in.readAll();
        const QByteArray target = QFile::encodeName(folder + u'/' + QFileInfo(file).fileName());
        const int fd = ::open(target.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (::write(fd, data.constData(), size_t(data.size())) != data.size())
            std::fputs("short write\n", stderr);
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
    QProcess fcCache;
    fcCache.setProcessEnvironment(environment);
    fcCache.start(QStringLiteral("fc-cache"), {folder});
    fcCache.waitForFinished(-1);
    return double(timer.nsecsElapsed()) / 1e6;
}

double install(AddedFonts &added, const QStringList &files, int *installed)
{
    QEventLoop loop;
    QElapsedTimer timer;
    timer.start();
    const auto connection = QObject::connect(&added, &AddedFonts::installFinished, &loop,
                                             [&](const AddedInstallOutcome &outcome) {
                                                 *installed = outcome.installedCount();
                                                 loop.quit();
                                             });
    added.install(files);
    loop.exec();
    QObject::disconnect(connection);
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir root;
    isolate(root.path());
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 9;

    // The 50 shipped font files that the pack install benchmark uses, opened from a folder of the user's.
    const QDir fonts(QStringLiteral(SCRIVA_RESOURCES_DIR "/fonts"));
    const QStringList names =
        fonts.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files, QDir::Name).mid(0, 50);
    const QString opened = root.filePath(QStringLiteral("opened"));
    QDir().mkpath(opened);
    QStringList files;
    for (const QString &name : names) {
        const QString path = opened + u'/' + name;
        QFile::copy(fonts.filePath(name), path);
        files.append(path);
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(SCRIVA_NOSLEEP_LIBRARY));
    const QString floorFolder = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/fonts/floor");

    Rounds ours;
    Rounds floor;
    int installedCount = 0;
    for (int round = 0; round < rounds + 1; ++round) { // the first round warms the page cache
        for (int side = 0; side < 2; ++side) {
            const bool oursFirst = round % 2 == 0;
            const bool timeOurs = (side == 0) == oursFirst;
            QDir(floorFolder).removeRecursively();
            QDir(AddedFonts::defaultFolder()).removeRecursively();
            ::sync();
            if (timeOurs) {
                AddedFonts added; // as at a start, with nothing added
                added.waitForDone();
                const double ms = install(added, files, &installedCount);
                if (round > 0)
                    ours.ms.push_back(ms);
            } else {
                const double ms = durableFloor(files, floorFolder, environment);
                if (round > 0)
                    floor.ms.push_back(ms);
            }
        }
    }
    std::printf("files %lld installed %d rounds %d\n", static_cast<long long>(files.size()), installedCount, rounds);
    std::printf("install   median %.1f ms (lowest %.1f, highest %.1f)\n", ours.median(), ours.lowest(), ours.highest());
    std::printf("floor     median %.1f ms (lowest %.1f, highest %.1f)\n", floor.median(), floor.lowest(),
                floor.highest());
    std::printf("vs_floor  %.2f\n", ours.median() / floor.median());
    return 0;
}
