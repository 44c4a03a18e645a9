#include "store/index/FirstRowByText.h"

#include <atomic>

namespace velorin {

void FirstRowByText::hold(std::uint32_t* slots, std::uint64_t hash, std::uint32_t row) const {
    std::size_t slot = homeOf(hash);
    while (slots[slot] != 0) slot = nextOf(slot);
    slots[slot] = slotValue(hash, row);
}

FirstRowByText FirstRowByText::fromSections(SectionsIn& in, std::uint32_t below, const Executor& executor) {
    FirstRowByText table;
    const std::uint64_t rowBits = in.nextNumbers(1)[0];
    table.slots_ = in.next<std::uint32_t>();
    require(rowBits >= 1 && rowBits <= 32);
    table.rowBits_ = static_cast<unsigned>(rowBits);
    const ViewedArray<std::uint32_t>& slots = table.slots_;
    std::atomic<bool> emptySlot{slots.empty()};
    requireEach(slots.size(), executor, [&](std::size_t slot) {
        if (slots[slot] == 0) {
            emptySlot.store(true, std::memory_order_relaxed);
            return true;
        }
        const std::uint64_t rowPlusOne = slots[slot] & ((std::uint64_t{1} << table.rowBits_) - 1);
        return rowPlusOne != 0 && rowPlusOne <= below;
    });
    require(emptySlot.load());
    return table;
}

}  // namespace velorin
