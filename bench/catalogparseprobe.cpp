// The floor for the cards of a large catalogue: a process that reads the file and
// parses it with simdjson on demand, reaching every field the catalogue defines
// (strings unescaped, the licences included), then leaves. Timed cold, as a whole
// process, by catalogue.sh.
#include <cstdio>
#include <cstdlib>
#include <simdjson.h>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: catalogparseprobe fonts.json\n");
        return 2;
    }
    simdjson::padded_string json;
    if (simdjson::padded_string::load(argv[1]).get(json))
        return 1;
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
    std::printf("%zu\n", total);
    std::fflush(nullptr);
    std::_Exit(0);
}
