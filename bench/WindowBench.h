#pragma once

#include "bench/ComparisonTable.h"
#include "bench/DirectionBench.h"

#include <filesystem>
#include <string>
#include <vector>

namespace velorin {
struct DictionaryWindowKind;
}

namespace velorin::bench {

// Points the program's settings at a configuration of the benchmark's own, holding the
// credential of the synthetic dictionaries, so that the user's settings are neither read nor
// changed. Must run before the QApplication is created.
void useBenchSettings(const std::filesystem::path& directory, const std::string& credential);

// The keystrokes of `measured` typed into the real dictionary window of that kind, loaded on
// `file`: from the change of the find box's text until both lists and all boxes are filled
// (the handling is synchronous, so that is the time of setting the text). A two-character
// prefix is held against one frame, the single "%" against 300 ms (targets from a million
// headwords up), the rest against the same keystroke over the in-memory view.
std::vector<Comparison> benchWindow(const std::filesystem::path& file, std::size_t headwords,
                                    const DictionaryWindowKind& kind, const std::vector<KeystrokeMedian>& measured);

}  // namespace velorin::bench
