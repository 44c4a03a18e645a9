#pragma once

#include "store/Executor.h"
#include "store/text/HeadwordOrder.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace velorin {

// The positions of the texts in the order's ascending order, on the executor's threads; texts
// that collate equal keep their order.
std::vector<std::uint32_t> collatedPositions(std::span<const std::string_view> texts, const HeadwordOrder& order,
                                             const Executor& executor);

}  // namespace velorin
