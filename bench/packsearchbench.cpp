// A keystroke in the catalogue's search over 10,000 packs (bench/make-catalogue.py):
// the list model narrowed to the matching packs (the folded index built at the
// first search, then one pass over it per keystroke, and the model reset), beside
// a plain scan that compares each pack's name and fonts' names case-insensitively
// without folding accents. Each iteration types the next character of a few
// queries, from one letter to the whole query, as a user does. Repetitions are
// interleaved at random; medians, spread and the fastest are reported.
#include "interleaved.h"
#include "catalog/fontspack.h"
#include "screens/main/packlistmodel.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

const QList<FontsPack> &catalogue()
{
    static QTemporaryDir temporary;
    static const QList<FontsPack> packs = [] {
        QString dir = qEnvironmentVariable("SCRIVA_BENCH_CATALOGUE");
        if (dir.isEmpty()) {
            dir = temporary.path();
            if (QProcess::execute(QStringLiteral("python3"), {QStringLiteral(SCRIVA_SOURCE_DIR "/bench/make-catalogue.py"),
                                                             dir, QStringLiteral("10000")}) != 0)
                qFatal("make-catalogue.py failed");
        }
        return loadPacks(Bundle(dir), PackFields::WithoutLicences);
    }();
    return packs;
}

// Every prefix of each query, in the order typed.
const QStringList &keystrokes()
{
    static const QStringList typed = [] {
        QStringList prefixes;
        for (const QString &query : {QStringLiteral("lato sans 12"), QStringLiteral("gothic"), QStringLiteral("ÉCOLE"),
                                    QStringLiteral("bebas 905")})
            for (qsizetype n = 1; n <= query.size(); ++n)
                prefixes.append(query.left(n));
        return prefixes;
    }();
    return typed;
}

void BM_SearchKeystroke(benchmark::State &state)
{
    PackListModel model(catalogue(), nullptr);
    model.setFilterText(QStringLiteral("x")); // the index, built at the first search
    model.setFilterText(QString());
    qsizetype next = 0;
    for (auto _ : state) {
        model.setFilterText(keystrokes().at(next));
        next = (next + 1) % keystrokes().size();
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.SetLabel(std::to_string(catalogue().size()) + " packs");
}

// The first keystroke, which folds every pack's names.
void BM_FirstKeystroke(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto model = std::make_unique<PackListModel>(catalogue(), nullptr);
        state.ResumeTiming();
        model->setFilterText(QStringLiteral("l"));
        benchmark::DoNotOptimize(model->rowCount());
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
    state.SetLabel(std::to_string(catalogue().size()) + " packs");
}

void BM_PlainScan(benchmark::State &state)
{
    const QList<FontsPack> &packs = catalogue();
    qsizetype next = 0;
    for (auto _ : state) {
        const QString &query = keystrokes().at(next);
        next = (next + 1) % keystrokes().size();
        std::vector<int> rows;
        for (qsizetype row = 0; row < packs.size(); ++row) {
            const FontsPack &pack = packs.at(row);
            bool found = pack.name.contains(query, Qt::CaseInsensitive);
            for (qsizetype f = 0; !found && f < pack.fonts.size(); ++f)
                found = pack.fonts.at(f).name.contains(query, Qt::CaseInsensitive);
            if (found)
                rows.push_back(int(row));
        }
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetLabel(std::to_string(packs.size()) + " packs");
}

double fastest(const std::vector<double> &values)
{
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

void configure(benchmark::internal::Benchmark *b)
{
    b->Unit(benchmark::kMicrosecond)->Repetitions(12)->ComputeStatistics("min", fastest);
}

} // namespace

BENCHMARK(BM_SearchKeystroke)->Apply(configure);
BENCHMARK(BM_FirstKeystroke)->Apply(configure);
BENCHMARK(BM_PlainScan)->Apply(configure);

int main(int argc, char **argv)
{
    return runInterleaved(argc, argv, [] { catalogue(); });
}
