// One keystroke of the character search (a query over every character of a font)
// beside a plain scan of the same names: each character's ICU name, already built
// and upper-cased, tested word by word. Also the one-off cost of building the
// search's name index, which the grid pays on a worker thread at the first search.
// Target: a keystroke within 20 ms on GNU Unifont (about 57,000 characters).
//
// Fonts: the files named in SCRIVA_BENCH_FONTS (colon-separated, see
// bench/fetch-bench-fonts.sh), else the largest shipped font.
#include "fonts/characterinfo.h"
#include "fonts/charactersearch.h"
#include "fonts/characterset.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

// What users type, from a word's first letter to a full name and code points.
const char *const kQueries[] = {"a", "arrow", "latin small a", "cjk unified ideograph-4e", "hangul syllable g",
                                "U+1F600", "4E00", "zwj"};

std::vector<char32_t> scalarsOf(const QString &path)
{
    const std::optional<CharacterSet> set = CharacterSet::fromFontFile(path);
    const CharacterList list = CharacterList::build(set.value_or(CharacterSet()));
    std::vector<char32_t> scalars;
    for (qsizetype i = 0; i < list.size(); ++i)
        scalars.push_back(list.scalar(i));
    return scalars;
}

void BM_SearchIndexBuild(benchmark::State &state, const std::vector<char32_t> &scalars)
{
    for (auto _ : state) {
        CharacterSearch search(scalars);
        benchmark::DoNotOptimize(search);
    }
    state.counters["characters"] = double(scalars.size());
}

void BM_SearchKeystroke(benchmark::State &state, const std::vector<char32_t> &scalars, QString query)
{
    const CharacterSearch search(scalars);
    size_t found = 0;
    for (auto _ : state) {
        found = search.find(query).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["matches"] = double(found);
}

// The floor: every name, already made, scanned for the words of the query, each
// the start of one of the name's words.
void BM_PlainScan(benchmark::State &state, const std::vector<char32_t> &scalars, QString query)
{
    std::vector<QByteArray> names;
    names.reserve(scalars.size());
    for (const char32_t c : scalars)
        names.push_back(' ' + CharacterInfo::name(c).toLatin1().replace('-', ' '));
    std::vector<QByteArray> words;
    for (const QByteArray &word : CharacterSearch::words(query))
        words.push_back(' ' + word);
    size_t found = 0;
    for (auto _ : state) {
        std::vector<int> matches;
        for (size_t i = 0; i < names.size(); ++i)
            if (std::all_of(words.begin(), words.end(), [&](const QByteArray &w) { return names[i].contains(w); }))
                matches.push_back(int(i));
        found = matches.size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["matches"] = double(found);
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    QStringList fonts = qEnvironmentVariable("SCRIVA_BENCH_FONTS").split(u':', Qt::SkipEmptyParts);
    if (fonts.isEmpty()) {
        QFileInfo largest;
        for (const QFileInfo &file : QDir(QStringLiteral(SCRIVA_RESOURCES_DIR "/fonts")).entryInfoList(QDir::Files))
            if (file.size() > largest.size())
                largest = file;
        fonts << largest.filePath();
    }
    // Kept alive for the whole run: the benchmarks refer to them.
    static std::vector<std::vector<char32_t>> lists;
    lists.reserve(size_t(fonts.size()));
    for (const QString &font : fonts) {
        lists.push_back(scalarsOf(font));
        const std::string name = QFileInfo(font).fileName().toStdString();
        benchmark::RegisterBenchmark(("SearchIndexBuild/" + name).c_str(), BM_SearchIndexBuild, lists.back())
            ->Unit(benchmark::kMillisecond);
        // Each query's search and its plain scan side by side.
        for (const char *query : kQueries) {
            const std::string label = name + "/\"" + query + "\"";
            benchmark::RegisterBenchmark(("SearchKeystroke/" + label).c_str(), BM_SearchKeystroke, lists.back(),
                                         QString::fromUtf8(query))
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("PlainScan/" + label).c_str(), BM_PlainScan, lists.back(),
                                         QString::fromUtf8(query))
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
