// The floor for the cards of a large catalogue: a process that reads the file and
// parses it with simdjson on demand, reaching every field the catalogue defines
// (strings unescaped, the licences included), then leaves. Timed cold, as a whole
// process, by catalogue.sh.
#include <cstdio>
#include <cstdlib>
#include "bareparse.h"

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
    const size_t total = bareParse(parser, json);
    std::printf("%zu\n", total);
    std::fflush(nullptr);
    std::_Exit(0);
}
