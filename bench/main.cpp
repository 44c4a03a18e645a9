// velorin-bench: Velorin against SQLite and mdbtools on synthetic dictionaries, as one table.

#include "bench/ComparisonJson.h"
#include "bench/ComparisonTable.h"
#include "bench/DirectionBench.h"
#include "bench/SyntheticDictionaryCache.h"
#include "bench/WindowBench.h"
#include "tools/synth/SyntheticDictionary.h"
#include "windows/DictionaryWindowKind.h"

#include <QApplication>

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Part of the cached file's name, as in synthetic-10000-seed1.mdb, so another seed generates new
// files beside the old ones.
constexpr std::uint32_t dictionarySeed = 1;
// The synthetic dictionaries have no database password, so any credential opens them.
const std::string syntheticCredential = "velorin-bench";

// The cache calls this only for a dictionary it does not hold, so the message appears only when
// one is really generated. It goes to stderr to keep stdout for the results.
void generateSynthetic(std::size_t headwords, std::uint32_t seed, const std::filesystem::path& out) {
    std::cerr << "velorin-bench: generating a dictionary of " << headwords << " headwords per direction\n";
    velorin::synth::writeSyntheticDictionary({headwords, seed}, out);
}

// What holds when an option is not given. The usage text repeats these defaults and has to change
// with them.
struct Arguments {
    std::filesystem::path dataDirectory = "bench-data";
    std::vector<std::size_t> sizes{10'000, 100'000, 1'000'000};
    bool json = false;
};

const char* const usage =
    "usage: velorin-bench [--data DIR] [--sizes N,N,...] [--json]\n"
    "  --data DIR     where the synthetic dictionaries are generated once and kept (bench-data)\n"
    "  --sizes N,...  headwords per direction of each dictionary (10000,100000,1000000)\n"
    "  --json         print the rows as one JSON array of objects instead of the table\n";

// Splits at commas: "10,200" gives 10 and 200. An empty item, as in "10,,200", makes stoul throw;
// an empty list gives no sizes, and so no measurements.
std::vector<std::size_t> parseSizes(const std::string& list) {
    std::vector<std::size_t> sizes;
    std::istringstream in(list);
    for (std::string item; std::getline(in, item, ',');) {
        // stoul stops quietly at the first character that is no digit: for "20x" it returns 20
        // with `used` 2 of 3 characters, which the check turns into an error.
        std::size_t used = 0;
        const unsigned long size = std::stoul(item, &used);
        if (used != item.size() || size == 0) throw std::invalid_argument("not a size: " + item);
        sizes.push_back(size);
    }
    return sizes;
}

// Handles --json first, as it alone takes no value. The other options consume the next argument,
// and a repeated one replaces the earlier value; --sizes likewise replaces the default list
// instead of adding to it.
Arguments parseArguments(int argc, char* argv[]) {
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--json") {
            arguments.json = true;
            continue;
        }
        if (i + 1 >= argc) throw std::invalid_argument("missing value after " + option);
        const std::string value = argv[++i];
        if (option == "--data")
            arguments.dataDirectory = value;
        else if (option == "--sizes")
            arguments.sizes = parseSizes(value);
        else
            throw std::invalid_argument("unknown option " + option);
    }
    return arguments;
}

}  // namespace

// Runs every size in both directions, first the direction's own benchmark and then the window's,
// which needs the keystroke medians of the first. Rows gather in both output forms, and one of
// them is printed at the end. Returns 64 for wrong arguments, 1 for a failed run and 0 otherwise.
int main(int argc, char* argv[]) {
    // The windows are measured on Qt's offscreen platform unless the caller chose another.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Arguments arguments;
    try {
        // Sees the arguments before Qt does, so Qt's own command-line options are rejected as
        // unknown.
        arguments = parseArguments(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "velorin-bench: " << error.what() << '\n' << usage;
        return 64;
    }

    try {
        // Before the QApplication, so that Qt starts with the benchmark's configuration directory.
        velorin::bench::useBenchSettings(arguments.dataDirectory / "config", syntheticCredential);
        QApplication application(argc, argv);
        const velorin::bench::SyntheticDictionaryCache cache(arguments.dataDirectory, generateSynthetic);
        velorin::bench::ComparisonTable table;
        velorin::bench::ComparisonJson json;
        for (const std::size_t size : arguments.sizes) {
            // Both directions are measured on this one file.
            const auto file = cache.dictionary(size, dictionarySeed);
            for (const auto* kind : {&velorin::zazakiTirki, &velorin::tirkiZazaki}) {
                const std::string direction = velorin::bench::directionName(kind->direction);
                std::cerr << "velorin-bench: " << size << " headwords, " << direction << '\n';
                const auto add = [&](const velorin::bench::Comparison& comparison) {
                    table.add(std::to_string(size), direction, comparison);
                    json.add(size, direction, comparison);
                };
                const auto result = velorin::bench::benchDirection(file, kind->direction, syntheticCredential);
                for (const auto& comparison : result.comparisons) add(comparison);
                for (const auto& comparison : velorin::bench::benchWindow(file, size, *kind, result.keystrokes))
                    add(comparison);
                table.addGap();
            }
        }
        // Printed only after all measurements, so a run that fails midway leaves stdout empty.
        if (arguments.json)
            json.print(std::cout);
        else
            table.print(std::cout);
    } catch (const std::exception& error) {
        std::cerr << "velorin-bench: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
