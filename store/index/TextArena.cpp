#include "store/index/TextArena.h"

#include "store/threads/ItemRuns.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace velorin {

TextRef TextArena::add(std::string_view text) {
    // Braces evaluate left to right, so append has checked the size before the length is narrowed.
    const TextRef ref{append(text), static_cast<std::uint32_t>(text.size())};
    return ref;
}

std::uint32_t TextArena::append(std::string_view bytes) {
    // Subtracting avoids a sum that could wrap; bytes_ grows only here, so it never passes the
    // maximum.
    if (bytes.size() > std::numeric_limits<std::uint32_t>::max() - bytes_.size())
        throw std::length_error("the texts of one table exceed 4 GiB");
    const auto offset = static_cast<std::uint32_t>(bytes_.size());
    bytes_.append(bytes);
    return offset;
}

void runningEnds(std::span<std::uint32_t> ends, const Executor& executor) {
    if (ends.size() < 2) return;
    constexpr std::uint64_t mostBytes = std::numeric_limits<std::uint32_t>::max();
    // Runs of the lengths are summed at once, then each run's ends are written from where the runs
    // before it end. In one run, the one pass that writes them is all.
    constexpr std::size_t minimumRun = std::size_t{1} << 16;
    const ItemRuns runs(ends.size() - 1, executor.threads(), minimumRun);
    std::vector<std::uint64_t> runStarts(runs.count() + 1, 0);
    runStarts[0] = ends[0];
    if (runs.count() > 1) {
        executor.run(runs.count(), [&](std::size_t run) {
            std::uint64_t sum = 0;
            for (std::size_t i = runs.first(run); i < runs.end(run); ++i) sum += ends[i + 1];
            runStarts[run + 1] = sum;
        });
        for (std::size_t run = 0; run < runs.count(); ++run) runStarts[run + 1] += runStarts[run];
        if (runStarts.back() > mostBytes) throw std::length_error("the texts of one table exceed 4 GiB");
    }
    executor.run(runs.count(), [&](std::size_t run) {
        std::uint64_t end = runStarts[run];
        for (std::size_t i = runs.first(run); i < runs.end(run); ++i) {
            end += ends[i + 1];
            if (end > mostBytes) throw std::length_error("the texts of one table exceed 4 GiB");
            ends[i + 1] = static_cast<std::uint32_t>(end);
        }
    });
}

}  // namespace velorin
