// Reading the catalogue, warm (the file in the page cache): loadPacks, and the
// catalogue's own read for the cards (the licences skipped), beside a bare simdjson
// on-demand parse of the same file that reaches the same fields and keeps nothing;
// on the shipped catalogue and on generated ones of 2,000 and 10,000 packs (the
// shipped packs repeated, bench/make-catalogue.py). Target: the cards of 2,000
// packs within 1.5x the bare parse.
//
// Every benchmark runs in repetitions interleaved at random with the others, so
// that a change in the machine's load weighs on all sides alike; medians, spread
// and the fastest repetition are reported. The heap is glibc's as the app has it:
// a block over 32 MB (a generated catalogue's text, the parser's buffers) is
// mapped afresh at every reading, as at the app's first.
#include "catalog/fontspack.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include "bareparse.h"
#include "interleaved.h"
#include <vector>

namespace {

// The folder of the catalogue of `packs` packs, 0 for the shipped one. Generated
// ones are made for this run, or taken from SCRIVA_BENCH_CATALOGUES/<packs> when
// that folder exists (bench/make-catalogue.py DIR/<packs> <packs>).
QString catalogDir(int packs)
{
    if (packs == 0)
        return QStringLiteral(SCRIVA_RESOURCES_DIR);
    static QTemporaryDir temporary;
    static std::map<int, QString> made;
    if (const auto found = made.find(packs); found != made.end())
        return found->second;
    const QString given = qEnvironmentVariable("SCRIVA_BENCH_CATALOGUES") + u'/' + QString::number(packs);
    QString dir = given;
    if (qEnvironmentVariableIsEmpty("SCRIVA_BENCH_CATALOGUES") || !QFileInfo::exists(given + "/fonts.json")) {
        dir = temporary.filePath(QString::number(packs));
        const int status = QProcess::execute(QStringLiteral("python3"),
                                             {QStringLiteral(SCRIVA_SOURCE_DIR "/bench/make-catalogue.py"), dir,
                                              QString::number(packs)});
        if (status != 0)
            qFatal("make-catalogue.py failed");
    }
    made[packs] = dir;
    return dir;
}

void setLabel(benchmark::State &state, const QString &dir)
{
    const qint64 size = QFileInfo(dir + "/fonts.json").size();
    state.SetBytesProcessed(int64_t(state.iterations()) * size);
    state.SetLabel(state.range(0) == 0 ? "shipped" : std::to_string(state.range(0)) + " packs");
}

// The floor: the file read into a padded buffer, parsed on demand, every field the
// catalogue defines reached (strings unescaped, the licences included), nothing
// converted or kept.
size_t bareParseFile(const QString &dir)
{
    simdjson::padded_string json;
    if (simdjson::padded_string::load(QFile::encodeName(dir + "/fonts.json").toStdString()).get(json))
        qFatal("cannot read %s", qPrintable(dir));
    simdjson::ondemand::parser parser;
    return bareParse(parser, json);
}

void BM_BareParse(benchmark::State &state)
{
    const QString dir = catalogDir(int(state.range(0)));
    for (auto _ : state) {
        const size_t total = bareParseFile(dir);
        benchmark::DoNotOptimize(total);
    }
    setLabel(state, dir);
}

void BM_LoadPacks(benchmark::State &state)
{
    const QString dir = catalogDir(int(state.range(0)));
    const Bundle bundle(dir);
    for (auto _ : state) {
        QList<FontsPack> packs = loadPacks(bundle);
        benchmark::DoNotOptimize(packs.data());
    }
    setLabel(state, dir);
}

// What the catalogue service reads for the cards: every pack checked whole, the
// licences not kept.
void BM_Cards(benchmark::State &state)
{
    const QString dir = catalogDir(int(state.range(0)));
    const Bundle bundle(dir);
    for (auto _ : state) {
        QList<FontsPack> packs = loadPacks(bundle, PackFields::WithoutLicences);
        benchmark::DoNotOptimize(packs.data());
    }
    setLabel(state, dir);
}

double fastest(const std::vector<double> &values)
{
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

void configure(benchmark::internal::Benchmark *b)
{
    b->Arg(0)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Repetitions(12)->ComputeStatistics("min", fastest);
}

} // namespace

BENCHMARK(BM_BareParse)->Apply(configure);
BENCHMARK(BM_LoadPacks)->Apply(configure);
BENCHMARK(BM_Cards)->Apply(configure);

int main(int argc, char **argv)
{
    // Every side runs once on each catalogue asked for before any is timed. The
    // catalogues are picked by the benchmark filter's size (--benchmark_filter=/2000/).
    return runInterleaved(argc, argv, [] {
        const QString filter = QString::fromStdString(benchmark::GetBenchmarkFilter());
        for (const int packs : {0, 2000, 10000}) {
            if (!filter.isEmpty() && filter != u"." && filter != u"all"
                && !filter.contains(u'/' + QString::number(packs) + u'/'))
                continue;
            const QString dir = catalogDir(packs);
            (void)bareParseFile(dir);
            (void)loadPacks(Bundle(dir));
            (void)loadPacks(Bundle(dir), PackFields::WithoutLicences);
        }
    });
}
