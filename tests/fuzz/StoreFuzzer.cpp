// libFuzzer target: the input becomes Zozizaro.mdb; a store opens it in both directions and runs
// every query with a few patterns. The store may refuse the file with a StoreError; anything
// else (a crash, a hang, a sanitizer report, another exception, unbounded memory) is a finding.
//
// Most of libFuzzer's own mutations insert or erase bytes, which leaves no whole pages and so
// tests only the first check of the store. The mutator below mostly changes a few bytes in place
// within one page, keeping the file's pages where they are, so that mutations reach the
// structures within them.

#include "store/DictionaryStore.h"
#include "store/StoreError.h"

#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

constexpr std::size_t pageSize = 4096;
constexpr std::size_t windowSize = 64;  // bytes changed at once within a page

// A folder of this process's own, removed when the process ends.
class FuzzFolder {
public:
    FuzzFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "velorin-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) ::abort();
        folder_ = pattern;
    }
    ~FuzzFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    std::filesystem::path file() const { return folder_ / "Zozizaro.mdb"; }

private:
    std::filesystem::path folder_;
};

void runEveryQuery(const velorin::DictionaryDirection& direction, const std::filesystem::path& file) {
    velorin::DictionaryStore store(direction, "", file);
    store.open();
    for (std::string_view pattern : {"%", "_", "s%", "%e%", "ç_%", "%_%_"}) {
        std::size_t looked = 0;
        for (std::string_view word : store.listHeadwords(pattern)) {
            if (++looked > 16) break;
            const auto wordId = store.findHeadwordId(word, looked % 2);
            if (!wordId) continue;
            for (std::string_view meaning : store.listMeanings(*wordId)) store.findSampleStatement(*wordId, meaning);
        }
    }
    store.listMeanings(-1);
    store.findSampleStatement(-1, "");
}

}  // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed) {
    std::minstd_rand random(seed);
    if (size < pageSize || random() % 8 == 0) return LLVMFuzzerMutate(data, size, maxSize);
    const std::size_t page = random() % (size / pageSize);
    const std::size_t at = page * pageSize + random() % (pageSize - windowSize);
    std::vector<std::uint8_t> window(data + at, data + at + windowSize);
    const std::size_t changed = LLVMFuzzerMutate(window.data(), window.size(), window.size());
    std::copy(window.begin(), window.begin() + static_cast<std::ptrdiff_t>(changed), data + at);
    return size;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzFolder folder;
    const std::filesystem::path file = folder.file();
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    for (const velorin::DictionaryDirection& direction : {velorin::ZazakiToTurkish, velorin::TurkishToZazaki}) {
        try {
            runEveryQuery(direction, file);
        } catch (const velorin::StoreError&) {
            // A refused file is the store's answer to a damaged one.
        }
    }
    return 0;
}
