#pragma once

#include "store/DictionaryDirection.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velorin {

// What a result of desktop search names: a headword of one direction, exactly as that direction's
// word list lists it. Its text, which the desktop hands back when it asks about the result or
// activates it, is "DIRECTION:HEADWORD" with the direction's command-line name. Identical
// headwords of one direction show the same meanings (the lookup reads the first of them), so one
// result stands for all of them and the id needs no position.
struct ResultId {
    const DictionaryDirection* direction;
    std::string headword;

    // The longest headword an id holds, in bytes: far more than any dictionary's, and a bound on
    // what a caller's id may make the service type.
    static constexpr std::size_t maxHeadwordBytes = 1000;

    std::string text() const;
    // The id that the text is, or nothing for any text that desktop search never gives out.
    static std::optional<ResultId> parse(std::string_view text);
    // Whether a headword can be named by an id. An id is checked by typing its headword into the
    // lookup and finding it in the list, so a headword holding the find box's wildcards "%" and
    // "_", which would stand for other characters there, is not offered.
    static bool canName(std::string_view headword);
};

}  // namespace velorin
