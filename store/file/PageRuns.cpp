/*
 * Hands out listed pages from a block that one positioned read fills with neighbours. The block
 * and its three run fields are replaced together, and a request they cannot answer reads anew.
 */
#include "store/file/PageRuns.h"

#include "jet/JetPageEncoding.h"

#include <unistd.h>

#include <algorithm>

namespace velorin {

PageRuns::PageRuns(int descriptor, std::size_t pageSize, std::uint32_t databaseKey)
    : descriptor_(descriptor), pageSize_(pageSize), databaseKey_(databaseKey) {}

std::span<const std::uint8_t> PageRuns::read(std::span<const std::uint32_t> pages, std::size_t place) {
    // The page number is compared too, since a caller may switch lists: with runStart_ 40 and
    // runFirst_ 8, place 10 hits only if pages[10] is 42.
    const bool held = place >= runFirst_ && place < runEnd_ && pages[place] == runStart_ + (place - runFirst_);
    if (!held) {
        std::size_t run = 1;
        while (run < blockPages && place + run < pages.size() &&
               std::uint64_t{pages[place + run]} == std::uint64_t{pages[place]} + run)
            ++run;
        block_.resize(blockPages * pageSize_);
        const ssize_t got = ::pread(descriptor_, block_.data(), run * pageSize_,
                                    static_cast<off_t>(std::uint64_t{pages[place]} * pageSize_));
        // Only whole pages count: 10000 bytes of 4096-byte pages leave 2.
        run = got < 0 ? 0 : std::min(run, static_cast<std::size_t>(got) / pageSize_);
        for (std::size_t i = 0; i < run; ++i)
            jet::togglePageEncoding({block_.data() + i * pageSize_, pageSize_}, pages[place + i], databaseKey_);
        runStart_ = pages[place];
        runFirst_ = place;
        runEnd_ = place + run;
        if (run == 0) return {};
    }
    return {block_.data() + (place - runFirst_) * pageSize_, pageSize_};
}

}  // namespace velorin
