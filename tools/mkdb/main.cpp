// velorin-mkdb [--encoded] [--jet3 CODEPAGE] DESCRIPTION OUTPUT.mdb: writes the Jet database that a
// text description describes. --encoded writes an encoded database, --jet3 an Access 97 (Jet 3)
// file with its texts in the Windows code page given (1254: Turkish), as the description's
// "encoded" and "jet3 CODEPAGE" lines do.

#include "tools/jetwriter/Description.h"
#include "tools/jetwriter/JetWriter.h"

#include <charconv>
#include <cstdint>
#include <exception>
#include <iostream>
#include <optional>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view usage = "usage: velorin-mkdb [--encoded] [--jet3 CODEPAGE] DESCRIPTION OUTPUT.mdb\n";

std::optional<std::uint16_t> codePageNumber(std::string_view text) {
    std::uint16_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || number == 0) return std::nullopt;
    return number;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    bool encoded = false;
    std::optional<std::uint16_t> jet3CodePage;
    std::size_t at = 0;
    for (; at + 2 < arguments.size(); ++at) {
        if (arguments[at] == "--encoded") {
            encoded = true;
        } else if (arguments[at] == "--jet3" && at + 3 < arguments.size() && codePageNumber(arguments[at + 1])) {
            jet3CodePage = codePageNumber(arguments[++at]);
        } else {
            break;
        }
    }
    if (arguments.size() - at != 2) {
        std::cerr << usage;
        return 2;
    }
    try {
        velorin::jetwriter::DatabaseDef database = velorin::jetwriter::readDescription(argv[at + 1]);
        database.encoded = database.encoded || encoded;
        if (jet3CodePage) database.jet3CodePage = jet3CodePage;
        velorin::jetwriter::writeDatabase(database, argv[at + 2]);
    } catch (const std::exception& error) {
        std::cerr << "velorin-mkdb: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
