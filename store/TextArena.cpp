/*
 * Appends texts to one buffer, naming each by offset and length.
 */
#include "store/TextArena.h"

#include <limits>
#include <stdexcept>

namespace velorin {

TextRef TextArena::add(std::string_view text) {
    // Checked before appending, so offsets and lengths fit 32 bits.
    if (text.size() > std::numeric_limits<std::uint32_t>::max() - bytes_.size())
        throw std::length_error("the texts of one table exceed 4 GiB");
    const TextRef ref{static_cast<std::uint32_t>(bytes_.size()), static_cast<std::uint32_t>(text.size())};
    bytes_.append(text);
    return ref;
}

}  // namespace velorin
