#include "store/index/TextArena.h"

#include <limits>
#include <stdexcept>

namespace velorin {

TextRef TextArena::add(std::string_view text) {
    const TextRef ref{append(text), static_cast<std::uint32_t>(text.size())};
    return ref;
}

std::uint32_t TextArena::append(std::string_view bytes) {
    if (bytes.size() > std::numeric_limits<std::uint32_t>::max() - bytes_.size())
        throw std::length_error("the texts of one table exceed 4 GiB");
    const auto offset = static_cast<std::uint32_t>(bytes_.size());
    bytes_.append(bytes);
    return offset;
}

void runningEnds(std::vector<std::uint32_t>& ends) {
    std::uint64_t end = ends.empty() ? 0 : ends.front();
    for (std::size_t i = 1; i < ends.size(); ++i) {
        end += ends[i];
        if (end > std::numeric_limits<std::uint32_t>::max())
            throw std::length_error("the texts of one table exceed 4 GiB");
        ends[i] = static_cast<std::uint32_t>(end);
    }
}

}  // namespace velorin
