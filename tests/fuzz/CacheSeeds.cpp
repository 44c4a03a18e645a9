// Writes the cache fuzzer's seeds into the folder it is given: sound cache files of a few
// shapes (no sections, empty ones, ones of sizes that need padding, every second one checked on
// use), with an identity of zeros.

#include "store/Executor.h"
#include "store/cache/CacheFileFormat.h"

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    const std::vector<std::vector<std::size_t>> shapes{{}, {16}, {0, 3, 100, 0, 65}, {640, 8, 4096}};
    for (std::size_t shape = 0; shape < shapes.size(); ++shape) {
        std::vector<std::vector<std::byte>> contents;
        for (const std::size_t bytes : shapes[shape]) {
            std::vector<std::byte>& section = contents.emplace_back(bytes);
            for (std::size_t i = 0; i < bytes; ++i) section[i] = static_cast<std::byte>(i * 7 + shape);
        }
        std::vector<velorin::SnapshotSection> sections;
        for (std::size_t i = 0; i < contents.size(); ++i) sections.push_back({contents[i], i % 2 == 1});
        const velorin::cachefile::CacheFileLayout layout(velorin::CacheIdentity::Record{}, sections,
                                                         velorin::Executor(1));
        std::ofstream out(folder / ("shape" + std::to_string(shape) + ".snapshot"), std::ios::binary | std::ios::trunc);
        for (const std::span<const std::byte> piece : layout.pieces())
            out.write(reinterpret_cast<const char*>(piece.data()), static_cast<std::streamsize>(piece.size()));
        if (!out) return 1;
    }
    return 0;
}
