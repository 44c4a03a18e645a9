#pragma once

#include "bench/ComparisonTable.h"
#include "bench/FindTexts.h"
#include "store/DictionaryDirection.h"

#include <filesystem>
#include <string>
#include <vector>

namespace velorin::bench {

// What the benchmark measures in one lookup direction of one dictionary file, without windows:
// `open` against libmdb's bare read of the same two tables, the memory the open store holds
// against the UTF-8 bytes of its texts, the four queries against SQLite's as it comes and tuned,
// and one whole keystroke over an in-memory view against both SQLites' four queries and
// mdbtools' one query.
struct KeystrokeMedian {
    FindTextKind kind;
    double seconds = 0;  // over the in-memory view
};

struct DirectionBenchResult {
    std::vector<Comparison> comparisons;
    std::vector<KeystrokeMedian> keystrokes;  // for the same keystrokes in the window
};

DirectionBenchResult benchDirection(const std::filesystem::path& file, const DictionaryDirection& direction,
                                    const std::string& credential);

// "zza→tr" or "tr→zza", as the table shows a direction.
std::string directionName(const DictionaryDirection& direction);

}  // namespace velorin::bench
