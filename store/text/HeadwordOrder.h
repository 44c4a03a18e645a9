#pragma once

#include "store/DictionaryDirection.h"

#include <unicode/uversion.h>

#include <cstdint>
#include <memory>
#include <string>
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

    // Sort keys of texts in this order: two keys compare bytewise as their texts collate, so that
    // a sort compares keys rather than collating the texts again at every comparison. The keys
    // have collators of their own, which makes them one thread's at a time; several may be made
    // from one order and used on several threads at once.
    class SortKeys {
    public:
        explicit SortKeys(const HeadwordOrder& order);
        ~SortKeys();
        SortKeys(const SortKeys&) = delete;
        SortKeys& operator=(const SortKeys&) = delete;
        SortKeys(SortKeys&&) = delete;
        SortKeys& operator=(SortKeys&&) = delete;

        // The text's sort key, which stays valid as long as these keys live.
        std::string_view of(std::string_view text);

    private:
        class Blocks;
        std::unique_ptr<icu::Collator> normalizing_;
        std::unique_ptr<icu::Collator> fcd_;
        std::u16string utf16_;
        std::unique_ptr<Blocks> blocks_;
    };

    // True when a comes before b.
    bool less(std::string_view a, std::string_view b) const;

private:
    std::unique_ptr<icu::Collator> collator_;
    // The same order without normalization, for texts in FCD form.
    std::unique_ptr<icu::Collator> fcdCollator_;
};

}  // namespace velorin
