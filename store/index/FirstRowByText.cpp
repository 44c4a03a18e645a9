#include "store/index/FirstRowByText.h"

namespace velorin {

void FirstRowByText::holdDistinct(std::uint64_t hash, std::uint32_t row) {
    const auto value = static_cast<std::uint32_t>(tagOf(hash) << rowBits_ | (std::uint64_t{row} + 1));
    for (std::size_t slot = homeOf(hash);; slot = nextOf(slot)) {
        std::atomic_ref<std::uint32_t> cell(slots_[slot]);
        std::uint32_t empty = 0;
        if (cell.load(std::memory_order_relaxed) == 0 &&
            cell.compare_exchange_strong(empty, value, std::memory_order_relaxed))
            return;
    }
}

}  // namespace velorin
