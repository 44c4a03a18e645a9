#pragma once

#include "tools/jetwriter/JetDatabase.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace velorin::synth {

// A made-up Zazaki–Turkish dictionary of any size, for benchmarks and load tests. The same options
// give the same dictionary, byte for byte.
//
// Each direction has `headwords` headwords (wordID 1..N) made of its own letters, now and then
// capitalized; about 2% of the Turkish headwords carry the marker "(nia)". Every headword has two
// or three meanings in the other language, some of them texts that other headwords share, and
// every meaning a sample sentence that uses the headword.
struct SyntheticOptions {
    std::size_t headwords = 1000;
    std::uint64_t seed = 1;
};

// The four tables (zazaki_words, turkish_words, Turkish_Meanings, zazaki_Meanings), whose rows
// are made while they are written, so that any size fits in memory.
jetwriter::DatabaseDef syntheticDictionary(const SyntheticOptions& options);

// Writes the synthetic dictionary to `file`. Throws jetwriter::WriteError.
void writeSyntheticDictionary(const SyntheticOptions& options, const std::filesystem::path& file);

}  // namespace velorin::synth
