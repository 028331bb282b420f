#pragma once

// The floor of the catalogue's benchmarks: an on-demand parse that touches every
// field the catalogue reads (strings unescaped, the licences included) and keeps
// nothing. Returns a sum of the lengths, so that nothing is optimised away.

#include <simdjson.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

inline size_t bareParse(simdjson::ondemand::parser &parser, simdjson::padded_string_view json)
{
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
    return total;
}
