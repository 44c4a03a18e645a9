#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velorin {

// An item of the meaning list: the meaning's number (1 for the first), ". " and the meaning
// exactly as stored, e.g. "12. ev".
std::string meaningItem(std::size_t number, std::string_view meaning);

// The meaning an item was made from: the item without its leading digits, the full stop after
// them and the one blank after that. A text without such a prefix is returned unchanged.
std::string_view meaningOfItem(std::string_view item);

}  // namespace velorin
