/*
 * Maps a size and a seed to a file name and runs the generator only when no such file exists.
 * Existence is the whole check: the contents of a cached file are not compared with what the
 * generator would write now.
 */
#include "bench/SyntheticDictionaryCache.h"

#include <string>
#include <utility>

namespace velorin::bench {

SyntheticDictionaryCache::SyntheticDictionaryCache(std::filesystem::path directory, Generator generate)
    : directory_(std::move(directory)), generate_(std::move(generate)) {}

std::filesystem::path SyntheticDictionaryCache::dictionary(std::size_t headwords, std::uint32_t seed) const {
    const std::string stem = "synthetic-" + std::to_string(headwords) + "-seed" + std::to_string(seed);
    std::filesystem::path file = directory_ / (stem + ".mdb");
    if (std::filesystem::exists(file)) return file;

    std::filesystem::create_directories(directory_);
    const std::filesystem::path partial = directory_ / (stem + ".mdb.partial");
    try {
        generate_(headwords, seed, partial);
        // Both names lie in one directory, so this is a plain rename, not a copy.
        std::filesystem::rename(partial, file);
    } catch (...) {
        std::filesystem::remove(partial);
        throw;
    }
    return file;
}

}  // namespace velorin::bench
