#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>

namespace velorin::bench {

// The synthetic dictionaries of a benchmark run, generated once and kept in a directory (the
// build directory's bench-data) so that later runs start measuring at once. A file is named for
// its size and seed; it is written under a temporary name and renamed when complete, so an
// interrupted generation never leaves a file that a later run would take for a finished one.
class SyntheticDictionaryCache {
public:
    using Generator = std::function<void(std::size_t headwords, std::uint32_t seed, const std::filesystem::path& out)>;

    SyntheticDictionaryCache(std::filesystem::path directory, Generator generate);

    // The path of the dictionary with this many headwords per direction, generating it first
    // when the cache does not hold it yet.
    std::filesystem::path dictionary(std::size_t headwords, std::uint32_t seed) const;

private:
    std::filesystem::path directory_;
    Generator generate_;
};

}  // namespace velorin::bench
