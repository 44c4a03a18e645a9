#include "store/index/CollatedPositions.h"

#include "store/index/TextSort.h"
#include "store/threads/ItemRuns.h"
#include "store/threads/UnfilledArray.h"

#include <functional>
#include <optional>

namespace velorin {

std::vector<std::uint32_t> collatedPositions(std::span<const std::string_view> texts, const HeadwordOrder& order,
                                             const Executor& executor) {
    // One sort key per text, then the positions sorted by their keys. The runs are keyed at once,
    // each with keys, and so collators, of its own.
    constexpr std::size_t minimumRun = 1024;
    const ItemRuns runs(texts.size(), executor.threads(), minimumRun);
    std::vector<std::optional<HeadwordOrder::SortKeys>> keysOfRuns(runs.count());
    UnfilledArray<std::string_view> keys(texts.size());
    executor.run(runs.count(), [&](std::size_t run) {
        HeadwordOrder::SortKeys& keysOfRun = keysOfRuns[run].emplace(order);
        for (std::size_t i = runs.first(run); i < runs.end(run); ++i) keys[i] = keysOfRun.of(texts[i]);
    });
    return sortedByText(
        static_cast<std::uint32_t>(texts.size()), [&](std::uint32_t i) { return keys[i]; }, std::less<>(), executor);
}

}  // namespace velorin
