// What asking "can mail be sent?" costs: the mailto: handler read from the
// desktop's MIME-apps configuration, in a tree laid out as on a desktop with a
// few hundred applications (the answer from the user's default, from a desktop's
// own list, and from the system's mimeinfo.cache), and on this machine as it is.
// Beside it, the helper program the probe used to run, for scale.

#include "platform/mailcomposer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void write(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(text);
}

// config/ (XDG_CONFIG_HOME), etc/ (XDG_CONFIG_DIRS), data/ (XDG_DATA_HOME), usr/
// (XDG_DATA_DIRS) with 300 applications, a system cache naming them and a user's
// mimeapps.list of 60 choices; how the mailto: handler is chosen varies.
struct Desktop
{
    enum Choice { UserDefault, DesktopList, SystemCache };

    explicit Desktop(Choice choice)
    {
        QByteArray cache = "[MIME Cache]\n";
        for (int i = 0; i < 300; ++i) {
            const QByteArray id = "app" + QByteArray::number(i) + ".desktop";
            write(dir.filePath(QStringLiteral("usr/applications/") + QString::fromLatin1(id)),
                  "[Desktop Entry]\nType=Application\nName=App\nExec=app %u\nMimeType=text/x-" + QByteArray::number(i) + ";\n");
            cache += "text/x-" + QByteArray::number(i) + '=' + id + ";\n";
        }
        write(dir.filePath(QStringLiteral("usr/applications/mail.desktop")),
              "[Desktop Entry]\nType=Application\nName=Mail\nExec=mail %u\nMimeType=x-scheme-handler/mailto;\n");
        cache += "x-scheme-handler/mailto=mail.desktop;\n";
        write(dir.filePath(QStringLiteral("usr/applications/mimeinfo.cache")), cache);

        QByteArray list = "[Default Applications]\n";
        for (int i = 0; i < 60; ++i)
            list += "text/x-" + QByteArray::number(i) + "=app" + QByteArray::number(i) + ".desktop\n";
        if (choice == UserDefault)
            list += "x-scheme-handler/mailto=mail.desktop\n";
        list += "[Added Associations]\ntext/plain=app1.desktop;app2.desktop;\n";
        write(dir.filePath(QStringLiteral("config/mimeapps.list")), list);
        if (choice == DesktopList)
            write(dir.filePath(QStringLiteral("config/gnome-mimeapps.list")),
                  "[Default Applications]\nx-scheme-handler/mailto=mail.desktop\n");

        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_CONFIG_DIRS", dir.filePath(QStringLiteral("etc")).toUtf8());
        qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_DATA_DIRS", dir.filePath(QStringLiteral("usr")).toUtf8());
        qputenv("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
    }
    ~Desktop()
    {
        for (const char *name : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CURRENT_DESKTOP"})
            qunsetenv(name);
    }
    QTemporaryDir dir;
};

void BM_MailtoProbe(benchmark::State &state)
{
    const Desktop desktop(Desktop::Choice(state.range(0)));
    for (auto _ : state) {
        const QString handler = MailComposer::queryMailtoHandler();
        if (handler != QStringLiteral("mail.desktop"))
            state.SkipWithError("handler not found");
        benchmark::DoNotOptimize(handler);
    }
}
BENCHMARK(BM_MailtoProbe)->ArgName("user_default0_desktop_list1_cache2")->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// This process's own environment, whatever the machine has.
void BM_MailtoProbeThisMachine(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(MailComposer::queryMailtoHandler());
}
BENCHMARK(BM_MailtoProbeThisMachine)->Unit(benchmark::kMicrosecond);

// The helper program, for scale: the shell script and the programs it starts.
void BM_XdgMimeProgram(benchmark::State &state)
{
    const Desktop desktop(Desktop::UserDefault);
    for (auto _ : state) {
        QProcess process;
        process.start(QStringLiteral("xdg-mime"),
                      {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/mailto")});
        if (!process.waitForFinished(10000)) {
            state.SkipWithError("xdg-mime did not finish");
            break;
        }
        benchmark::DoNotOptimize(process.readAllStandardOutput());
    }
}
BENCHMARK(BM_XdgMimeProgram)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
