#pragma once

#include "store/DictionaryDirection.h"

#include <unicode/uversion.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

U_NAMESPACE_BEGIN
class Collator;
U_NAMESPACE_END

namespace velorin {

// The order of headwords in the alphabet of their language: ICU collation tailored to the Zazaki
// or the Turkish alphabet. Case separates two words only when they are otherwise equal, lower
// case first; letters outside the alphabet fall where ICU's root order puts them.
class HeadwordOrder {
public:
    explicit HeadwordOrder(Alphabet alphabet);
    ~HeadwordOrder();
    HeadwordOrder(const HeadwordOrder&) = delete;
    HeadwordOrder& operator=(const HeadwordOrder&) = delete;

    // The positions of the texts in ascending order; texts that collate equal keep their order.
    // Uses up to `threads` threads.
    std::vector<std::uint32_t> sortedPositions(std::span<const std::string_view> texts, unsigned threads) const;

    // True when a comes before b.
    bool less(std::string_view a, std::string_view b) const;

private:
    std::unique_ptr<icu::Collator> collator_;
    // The same order without normalization, for texts in FCD form.
    std::unique_ptr<icu::Collator> fcdCollator_;
};

}  // namespace velorin
