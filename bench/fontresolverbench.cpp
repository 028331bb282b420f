// What the main screen pays at start-up for its preview fonts: a new resolver finds
// each pack's preview font by name and gives the QFont that draws it (the names from
// fontconfig's cache of the catalogue folder, the file read once and its table
// directory checked, the file added to Qt's font database, the face checked in Qt).
// Also a name that resolves to nothing, which is looked for among every catalogue
// face and then in fontconfig's list.

#include "catalog/fontspack.h"
#include "fonts/fontresolver.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

const Bundle &bundle()
{
    static const Bundle b(QStringLiteral(SCRIVA_RESOURCES_DIR));
    return b;
}

// Each round starts from a font database without the catalogue's fonts, as at start-up.
void forgetApplicationFonts(benchmark::State &state)
{
    state.PauseTiming();
    QFontDatabase::removeAllApplicationFonts();
    benchmark::DoNotOptimize(QFontDatabase::families());
    state.ResumeTiming();
}

void BM_ResolvePreviewFonts(benchmark::State &state)
{
    QStringList names;
    for (const FontsPack &pack : loadPacks(bundle()))
        names.append(pack.previewTextFamilyName);
    for (auto _ : state) {
        forgetApplicationFonts(state);
        FontResolver resolver(bundle());
        for (const QString &name : names)
            benchmark::DoNotOptimize(resolver.font(name, 28));
    }
    state.counters["fonts"] = double(names.size());
}
BENCHMARK(BM_ResolvePreviewFonts)->Unit(benchmark::kMillisecond);

void BM_ResolveUnknownName(benchmark::State &state)
{
    for (auto _ : state) {
        forgetApplicationFonts(state);
        FontResolver resolver(bundle());
        benchmark::DoNotOptimize(resolver.resolve(QStringLiteral("Cherry Bomb-Regular")));
    }
}
BENCHMARK(BM_ResolveUnknownName)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
