// The character list of a font (the file read and its table directory checked, the
// character set read with HarfBuzz, then the list built plane by plane) beside a
// plain walk of the same font's character map with FT_Get_First_Char /
// FT_Get_Next_Char, the font opened in both. Target: within 1.1x the walk.
//
// Fonts: the largest shipped one, plus the files named in SCRIVA_BENCH_FONTS
// (colon-separated) or on the command line; bench/fetch-bench-fonts.sh fetches GNU
// Unifont and Noto Sans CJK for it.

#include "fonts/characterset.h"

#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace {

void BM_CharacterList(benchmark::State &state, const QString &path)
{
    qsizetype size = 0;
    for (auto _ : state) {
        const std::optional<CharacterSet> set = CharacterSet::fromFontFile(path);
        const CharacterList list = CharacterList::build(*set);
        size = list.size();
        benchmark::DoNotOptimize(size);
    }
    state.counters["codePoints"] = double(size);
}

void BM_FreeTypeWalk(benchmark::State &state, const QString &path)
{
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    const QByteArray file = QFileInfo(path).absoluteFilePath().toLocal8Bit();
    size_t count = 0;
    for (auto _ : state) {
        FT_Face face = nullptr;
        FT_New_Face(library, file.constData(), 0, &face);
        FT_Select_Charmap(face, FT_ENCODING_UNICODE);
        count = 0;
        FT_UInt glyph = 0;
        for (FT_ULong code = FT_Get_First_Char(face, &glyph); glyph != 0; code = FT_Get_Next_Char(face, code, &glyph))
            ++count;
        benchmark::DoNotOptimize(count);
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    state.counters["codePoints"] = double(count);
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    QStringList fonts{QStringLiteral(SCRIVA_RESOURCES_DIR "/fonts/DejaVuSans.ttf")};
    fonts += qEnvironmentVariable("SCRIVA_BENCH_FONTS").split(u':', Qt::SkipEmptyParts);
    for (int i = 1; i < argc; ++i)
        fonts.append(QString::fromLocal8Bit(argv[i]));
    for (const QString &font : fonts) {
        if (!QFileInfo::exists(font)) {
            fprintf(stderr, "no such font: %s\n", qPrintable(font));
            return 1;
        }
        const std::string name = QFileInfo(font).fileName().toStdString();
        benchmark::RegisterBenchmark(("BM_CharacterList/" + name).c_str(), BM_CharacterList, font)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_FreeTypeWalk/" + name).c_str(), BM_FreeTypeWalk, font)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
