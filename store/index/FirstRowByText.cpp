/*
 * Places, on one thread, the rows that the parallel fill left waiting.
 */
#include "store/index/FirstRowByText.h"

namespace velorin {

void FirstRowByText::hold(std::uint64_t hash, std::uint32_t row) {
    // The probe ends because slots always outnumber texts.
    std::size_t slot = homeOf(hash);
    while (slots_[slot] != 0) slot = nextOf(slot);
    slots_[slot] = slotValue(hash, row);
}

}  // namespace velorin
