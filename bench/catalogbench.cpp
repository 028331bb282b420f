// Reading the catalogue, warm (the file in the page cache, the process's memory
// already touched): loadPacks and the catalogue's own read for the cards (the
// licences skipped) beside a bare simdjson on-demand parse that extracts the same
// fields, on the shipped catalogue and on a generated one of 10,000 packs (the
// shipped packs repeated, bench/make-catalogue.py).
//
// Every benchmark runs in repetitions interleaved at random with the others, so
// that a change in the machine's load weighs on all sides alike; medians, spread
// and the fastest repetition are reported. The heap keeps what it was given
// (no trimming, no fresh mappings for large blocks) so that every side works in the
// same memory state: otherwise a large block comes back as fresh pages at some
// repetitions and not at others, and the figures are bimodal.
#include "catalog/fontspack.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <map>
#include <unistd.h>
#include "bareparse.h"
#include "interleaved.h"
#include <vector>

namespace {

// SCRIVA_BENCH_CATALOGUE names a folder made by bench/make-catalogue.py to reuse;
// otherwise one is made for this run.
QString generatedCatalogDir()
{
    static QTemporaryDir temporary;
    static const QString dir = [] {
        const QString given = qEnvironmentVariable("SCRIVA_BENCH_CATALOGUE");
        if (!given.isEmpty())
            return given;
        const int status = QProcess::execute(QStringLiteral("python3"),
                                             {QStringLiteral(SCRIVA_SOURCE_DIR "/bench/make-catalogue.py"),
                                              temporary.path(), QStringLiteral("10000")});
        if (status != 0)
            qFatal("make-catalogue.py failed");
        return temporary.path();
    }();
    return dir;
}

QString catalogDir(int which)
{
    return which == 0 ? QStringLiteral(SCRIVA_RESOURCES_DIR) : generatedCatalogDir();
}

void setLabel(benchmark::State &state, const QString &dir)
{
    const qint64 size = QFileInfo(dir + "/fonts.json").size();
    state.SetBytesProcessed(int64_t(state.iterations()) * size);
    state.SetLabel(state.range(0) == 0 ? "shipped" : "10000 packs");
}

// The floor: the file read into a buffer kept from one repetition to the next (as
// the catalogue's own reading keeps its buffers), parsed on demand by a parser also
// kept, every field the catalogue defines reached (strings unescaped, the licences
// included), nothing converted or kept.
size_t bareParseFile(const QString &dir)
{
    const std::string path = (dir + "/fonts.json").toStdString();
    static std::map<std::string, simdjson::padded_string> buffers;
    static simdjson::ondemand::parser parser;
    const size_t size = size_t(QFileInfo(dir + "/fonts.json").size());
    simdjson::padded_string &json = buffers[path];
    if (json.size() != size)
        json = simdjson::padded_string(size);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    size_t done = 0;
    while (fd >= 0 && done < size) {
        const ssize_t n = ::read(fd, json.data() + done, size - done);
        if (n <= 0)
            break;
        done += size_t(n);
    }
    if (fd >= 0)
        ::close(fd);
    if (done != size)
        qFatal("cannot read %s", path.c_str());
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
void BM_LoadPacksWithoutLicences(benchmark::State &state)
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
    b->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(12)->ComputeStatistics("min", fastest);
}

} // namespace

BENCHMARK(BM_BareParse)->Apply(configure);
BENCHMARK(BM_LoadPacks)->Apply(configure);
BENCHMARK(BM_LoadPacksWithoutLicences)->Apply(configure);

int main(int argc, char **argv)
{
    // The same memory state for every side (see the top of this file): no block
    // of the heap is mapped on its own, which glibc does for any block over its
    // largest threshold (32 MB) unless mapping is off, and nothing is handed back.
    if (mallopt(M_MMAP_MAX, 0) != 1 || mallopt(M_TRIM_THRESHOLD, 1 << 30) != 1)
        qFatal("mallopt refused");
    // Every side runs once on each catalogue before any is timed, so that no
    // repetition pays for first touching the memory a side keeps.
    return runInterleaved(argc, argv, [] {
        for (const int which : {0, 1}) {
            const QString dir = catalogDir(which);
            (void)bareParseFile(dir);
            (void)loadPacks(Bundle(dir));
            (void)loadPacks(Bundle(dir), PackFields::WithoutLicences);
        }
    });
}
