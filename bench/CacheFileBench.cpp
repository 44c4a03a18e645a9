// velorin-cache-bench: the cost of keeping a snapshot in the cache and of mapping it again, at
// the sizes a million headwords' cache takes. Prints one table: for each size and each number of
// threads, the saves and the load (the mapping, every check and the checksums of the sections
// checked at the open) on an executor whose threads run already, and on one made for the load as
// an open makes it; medians of repeated runs, with the cache file in the page cache as a later
// open finds it.
//
// usage: velorin-cache-bench [MEGABYTES...]   (default: 64 100)

#include "bench/TextTable.h"
#include "bench/Timing.h"
#include "store/Executor.h"
#include "store/cache/CacheIdentity.h"
#include "store/cache/SnapshotCache.h"
#include "tools/jetwriter/Description.h"
#include "tools/jetwriter/JetWriter.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace velorin;
namespace fs = std::filesystem;

constexpr std::string_view database = R"(table zazaki_words
column wordID long
column word text
rows
1	sere
\.
)";

std::string milliseconds(bench::Duration duration) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(2) << duration.count() * 1000;
    return text.str();
}

// Sections as a snapshot has them: the meaning rows, checked on use and four fifths of the bytes,
// then arrays checked at the open, a few large ones and some small ones.
std::vector<std::vector<std::byte>> sectionsOf(std::size_t bytes) {
    std::vector<std::vector<std::byte>> sections;
    std::mt19937_64 random(1);
    for (const double share : {0.8, 0.08, 0.06, 0.04, 0.02}) {
        std::vector<std::byte>& section =
            sections.emplace_back(static_cast<std::size_t>(share * static_cast<double>(bytes)) + 13);
        for (std::byte& b : section) b = static_cast<std::byte>(random());
    }
    return sections;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::size_t> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::stoul(argv[i]));
    if (sizes.empty()) sizes = {64, 100};

    std::string folderName = (fs::temp_directory_path() / "velorin-cache-bench-XXXXXX").string();
    if (::mkdtemp(folderName.data()) == nullptr) return 1;
    const fs::path folder(folderName);
    const fs::path file = folder / "Zozizaro.mdb";
    jetwriter::writeDatabase(jetwriter::parseDescription(database, "bench"), file);
    const CacheIdentity identity = CacheIdentity::of(file, ZazakiToTurkish).value();
    const SnapshotCache cache(folder / "cache");

    std::vector<unsigned> threadCounts{1, 2, 4, 8};
    const unsigned all = Executor().threads();
    if (all > 8) threadCounts.push_back(all);

    bench::TextTable table({{"cache MB", true}, {"what", false}, {"threads", true}, {"ms (median)", true}});
    const bench::SamplingPlan plan{.minRuns = 5, .maxRuns = 40, .budget = std::chrono::seconds(2), .warmUp = true};
    for (const std::size_t megabytes : sizes) {
        const std::vector<std::vector<std::byte>> contents = sectionsOf(megabytes << 20U);
        std::vector<SnapshotSection> sections;
        for (std::size_t i = 0; i < contents.size(); ++i) sections.push_back({contents[i], i == 0});
        for (const unsigned threads : threadCounts) {
            const Executor executor(threads);
            // A first save, and one that replaces a cache of the same name (whose pages the kernel
            // then frees in the rename).
            const auto firstSaves = bench::sampleMeasured(plan, [&] {
                fs::remove(cache.fileOf(identity));
                return bench::timeOnce([&] { cache.save(identity, sections, executor); });
            });
            table.addRow({std::to_string(megabytes), "first save", std::to_string(threads),
                          milliseconds(bench::median(firstSaves))});
            const auto replacingSaves = bench::sampleMeasured(
                plan, [&] { return bench::timeOnce([&] { cache.save(identity, sections, executor); }); });
            table.addRow({std::to_string(megabytes), "save replacing one", std::to_string(threads),
                          milliseconds(bench::median(replacingSaves))});
            const auto loads = bench::sampleMeasured(plan, [&] {
                std::optional<MappedSnapshot> snapshot;
                const bench::Duration time = bench::timeOnce([&] { snapshot = cache.load(identity, executor); });
                if (!snapshot) std::abort();
                return time;
            });
            table.addRow(
                {std::to_string(megabytes), "load", std::to_string(threads), milliseconds(bench::median(loads))});
        }
        // As an open does it: its executor is made for it and starts its threads on the way.
        const auto openLoads = bench::sampleMeasured(plan, [&] {
            std::optional<MappedSnapshot> snapshot;
            const bench::Duration time = bench::timeOnce([&] { snapshot = cache.load(identity, Executor()); });
            if (!snapshot) std::abort();
            return time;
        });
        table.addRow({std::to_string(megabytes), "load, new executor", std::to_string(all),
                      milliseconds(bench::median(openLoads))});
    }
    table.print(std::cout);
    fs::remove_all(folder);
    return 0;
}
