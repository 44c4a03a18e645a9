// velorin-synth --headwords N [--seed S] OUTPUT.mdb: writes a synthetic Zazaki–Turkish dictionary.

#include "tools/synth/SyntheticDictionary.h"

#include <charconv>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr const char* usage = "usage: velorin-synth --headwords N [--seed S] OUTPUT.mdb\n";

// Accepts only text that is a decimal number from beginning to end. from_chars takes neither
// spaces nor, for an unsigned type, a minus sign, so "-1" fails at once; "12x" parses as 12 but
// leaves `end` at the x and is refused too, as is a value beyond 64 bits.
std::optional<std::uint64_t> number(std::string_view text) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

// Exits with 2 for a bad command line, 1 when the writing throws and 0 on success. An option given
// twice keeps its last value.
int main(int argc, char** argv) {
    // Held apart from `options`, whose default of 1000 headwords would hide that --headwords was
    // left out.
    std::optional<std::uint64_t> headwords;
    velorin::synth::SyntheticOptions options;
    std::optional<std::string> output;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // An option that comes last, without a value, fails this test and ends in the usage
        // message.
        if ((argument == "--headwords" || argument == "--seed") && i + 1 < argc) {
            const std::optional<std::uint64_t> value = number(argv[++i]);
            if (!value) {
                std::cerr << "velorin-synth: " << argument << " needs a whole number, not '" << argv[i] << "'\n";
                return 2;
            }
            if (argument == "--headwords") {
                headwords = *value;
            } else {
                options.seed = *value;
            }
        } else if (!argument.starts_with("--") && !output) {
            output = argument;
        } else {
            std::cerr << usage;
            return 2;
        }
    }
    if (!headwords || !output) {
        std::cerr << usage;
        return 2;
    }
    options.headwords = *headwords;
    try {
        velorin::synth::writeSyntheticDictionary(options, *output);
    } catch (const std::exception& error) {
        std::cerr << "velorin-synth: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
