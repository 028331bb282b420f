// loadPacks on the shipped catalogue and on a generated catalogue of 10,000 packs
// (over 100 MB), each beside the raw read of the same file and a bare simdjson
// on-demand parse that extracts the same fields.
#include "catalog/fontspack.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <simdjson.h>

namespace {

QString generatedCatalogDir()
{
    static QTemporaryDir dir;
    static bool made = false;
    if (!made) {
        made = true;
        QByteArray licence;
        while (licence.size() < 4096)
            licence += "Permission is hereby granted, free of charge, to any person obtaining a copy \\\"of this font\\\". ";
        QFile f(dir.filePath("fonts.json"));
        f.open(QIODevice::WriteOnly);
        f.write("{\"packs\":[\n");
        for (int i = 0; i < 10000; ++i) {
            QByteArray pack = "{\"fonts\":[";
            for (int j = 0; j < 3; ++j) {
                // Every licence differs, as in a real catalogue of many makers.
                pack += "{\"name\":\"Family " + QByteArray::number(j) + "\",\"license\":\"Copyright (c) pack "
                        + QByteArray::number(i) + " family " + QByteArray::number(j) + ". " + licence
                        + "\",\"extension\":\"ttf\",\"files\":[\"Family-Regular\",\"Family-Bold\",\"Family-Italic\"]}";
                if (j < 2)
                    pack += ',';
            }
            pack += "],\"name\":\"Pack " + QByteArray::number(i) + "\",\"productId\":\"pack." + QByteArray::number(i)
                    + "\",\"previewText\":\"Sphinx of black quartz, judge my vow\",\"previewBackgroundColor\":\"#F3F4F6\","
                      "\"previewTextColor\":\"#1F2937\",\"previewTextSize\":28,\"previewTextFamilyName\":\"Family-Bold\"}";
            if (i < 9999)
                pack += ",\n";
            f.write(pack);
        }
        f.write("]}\n");
    }
    return dir.path();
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

void BM_RawRead(benchmark::State &state)
{
    const QString dir = catalogDir(int(state.range(0)));
    for (auto _ : state) {
        QFile f(dir + "/fonts.json");
        f.open(QIODevice::ReadOnly);
        QByteArray bytes = f.readAll();
        benchmark::DoNotOptimize(bytes.data());
    }
    setLabel(state, dir);
}

void BM_BareOnDemand(benchmark::State &state)
{
    const QString dir = catalogDir(int(state.range(0)));
    const std::string path = (dir + "/fonts.json").toStdString();
    for (auto _ : state) {
        simdjson::padded_string json = simdjson::padded_string::load(path);
        simdjson::ondemand::parser parser;
        simdjson::ondemand::document doc = parser.iterate(json);
        size_t total = 0;
        for (simdjson::ondemand::object pack : doc["packs"]) {
            for (simdjson::ondemand::object font : pack["fonts"]) {
                total += std::string_view(font["name"]).size();
                total += std::string_view(font["license"]).size();
                total += std::string_view(font["extension"]).size();
                for (std::string_view file : font["files"])
                    total += file.size();
            }
            total += std::string_view(pack["name"]).size();
            total += std::string_view(pack["productId"]).size();
            total += std::string_view(pack["previewText"]).size();
            total += std::string_view(pack["previewBackgroundColor"]).size();
            total += std::string_view(pack["previewTextColor"]).size();
            total += size_t(int64_t(pack["previewTextSize"]));
            total += std::string_view(pack["previewTextFamilyName"]).size();
        }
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

} // namespace

BENCHMARK(BM_RawRead)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareOnDemand)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadPacks)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
