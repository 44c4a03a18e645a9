// velorin-export-bench: what velorin-export spends on the synthetic dictionaries, Zazaki to
// Turkish: the store's open (which a window spends too), the walk over every entry through the
// window's lookup, and the whole StarDict and JSON Lines exports after the open.
//
//     velorin-export-bench [--data DIR] [Google Benchmark's options]

#include "bench/SyntheticDictionaryCache.h"
#include "lookup/DictionaryEntries.h"
#include "lookup/EntryText.h"
#include "store/DictionaryStore.h"
#include "tools/cli/JsonLinesExport.h"
#include "tools/export/OutputFile.h"
#include "tools/export/StarDictExport.h"
#include "tools/synth/SyntheticDictionary.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// Read at each call of dictionary, so main has to set it before it runs the benchmarks.
fs::path dataDirectory = "bench-data";

// The seed is fixed at 1, so benchmarks of the same size ask the cache for the same dictionary.
fs::path dictionary(std::size_t headwords) {
    const velorin::bench::SyntheticDictionaryCache cache(
        dataDirectory, [](std::size_t size, std::uint32_t seed, const fs::path& out) {
            velorin::synth::writeSyntheticDictionary({size, seed}, out);
        });
    return cache.dictionary(headwords, 1);
}

// One open store for each size, shared by the benchmarks after the open's own.
const velorin::DictionaryStore& openStore(std::size_t headwords) {
    static std::map<std::size_t, std::unique_ptr<velorin::DictionaryStore>> stores;
    // The first request for a size inserts a null pointer here, which the test below takes as the
    // sign to open the store. Stores stay in the map until the process ends, so the sizes add up
    // in memory.
    auto& store = stores[headwords];
    if (!store) {
        store = std::make_unique<velorin::DictionaryStore>(velorin::ZazakiToTurkish, "", dictionary(headwords));
        store->open();
    }
    return *store;
}

fs::path scratchFolder() {
    // mkdtemp replaces the six X characters in place, so it needs a writable string, and that
    // string then holds the name of the new folder.
    std::string folder = (fs::temp_directory_path() / "velorin-export-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder");
    return folder;
}

void open(benchmark::State& state) {
    // Fetched before the loop, so that writing a dictionary is not timed. The store's release at
    // the end of each turn is timed along with its open.
    const fs::path file = dictionary(static_cast<std::size_t>(state.range(0)));
    while (state.KeepRunning()) {
        velorin::DictionaryStore store(velorin::ZazakiToTurkish, "", file);
        store.open();
    }
}

void entries(benchmark::State& state) {
    const velorin::DictionaryStore& store = openStore(static_cast<std::size_t>(state.range(0)));
    std::size_t count = 0;
    while (state.KeepRunning()) {
        // A walk is used up once next returns null, so each turn starts a new one over the shared
        // store.
        velorin::DictionaryEntries walk(store);
        // Reset each turn, so the counter reports the entries of one walk and not a sum over
        // turns.
        count = 0;
        while (const velorin::DictionaryEntry* entry = walk.next()) {
            // Keeps the compiler from dropping the text, which nothing else reads.
            benchmark::DoNotOptimize(velorin::entryText(*entry));
            ++count;
        }
    }
    state.counters["entries"] = static_cast<double>(count);
}

void starDict(benchmark::State& state) {
    const velorin::DictionaryStore& store = openStore(static_cast<std::size_t>(state.range(0)));
    // The folder is made and removed outside the loop, which leaves both out of the timing.
    const fs::path folder = scratchFolder();
    while (state.KeepRunning()) {
        velorin::DictionaryEntries walk(store);
        velorin::exportStarDict(walk, folder, "zazaki-turkish",
                                velorin::DictionaryInfo{"Zazaki-Tırki (bench)", "", "", "", ""});
    }
    fs::remove_all(folder);
}

void jsonLines(benchmark::State& state) {
    const velorin::DictionaryStore& store = openStore(static_cast<std::size_t>(state.range(0)));
    const fs::path folder = scratchFolder();
    while (state.KeepRunning()) {
        velorin::DictionaryEntries walk(store);
        velorin::OutputFile file(folder / "zazaki-turkish.jsonl");
        velorin::exportJsonLines(walk, [&file](std::string_view line) { file.write(line); });
        // Closed inside the loop, so that finishing the file counts as part of the export.
        file.close();
    }
    fs::remove_all(folder);
}

// The argument becomes state.range(0), the number of headwords. Wall-clock time is used because
// the open spreads over several threads, whose work the main thread's CPU time would miss.
void sizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(open)->Apply(sizes);
BENCHMARK(entries)->Apply(sizes);
// With dictzip when it is installed, as velorin-export runs: `PATH= velorin-export-bench` leaves it out.
BENCHMARK(starDict)->Apply(sizes);
BENCHMARK(jsonLines)->Apply(sizes);

}  // namespace

int main(int argc, char* argv[]) {
    // Initialize takes the library's own options out of argv and lowers argc, so the loop below
    // sees what remains.
    benchmark::Initialize(&argc, argv);
    for (int index = 1; index + 1 < argc; ++index)
        if (std::strcmp(argv[index], "--data") == 0) dataDirectory = argv[index + 1];
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
