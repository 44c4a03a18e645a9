#include "store/text/HeadwordOrder.h"

#include "store/text/TextSort.h"
#include "store/threads/ItemRuns.h"
#include "store/threads/ParallelTasks.h"
#include "store/threads/UnfilledArray.h"

#include <unicode/coll.h>
#include <unicode/tblcoll.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>

namespace velorin {
namespace {

// A capital I with a mark is the capital of i with that mark, as case folding has it (Î of î
// in the Turkish alphabet, where î is no letter of its own): without these rules, I's being the
// capital of ı would file Í, which is I and an acute, among the ı.
constexpr char16_t accentedCapitalIs[] =
    u" &ì<<<Ì &í<<<Í &ï<<<Ï &ĩ<<<Ĩ &ī<<<Ī &ĭ<<<Ĭ &į<<<Į &ǐ<<<Ǐ &ȉ<<<Ȉ &ȋ<<<Ȋ &ḭ<<<Ḭ &ḯ<<<Ḯ &ỉ<<<Ỉ &ị<<<Ị";

std::unique_ptr<icu::Collator> makeCollator(Alphabet alphabet, UColAttributeValue normalization) {
    const icu::UnicodeString rules =
        icu::UnicodeString(alphabet.letters.data(), static_cast<int32_t>(alphabet.letters.size())) + accentedCapitalIs;
    UErrorCode status = U_ZERO_ERROR;
    auto collator = std::make_unique<icu::RuleBasedCollator>(rules, status);
    if (U_FAILURE(status)) throw std::runtime_error("the headword collation rules are invalid");
    collator->setAttribute(UCOL_NORMALIZATION_MODE, normalization, status);
    if (U_FAILURE(status)) throw std::runtime_error("the headword collation cannot normalize");
    return collator;
}

// The text in UTF-16, when it is well-formed UTF-8 of characters below U+0300 alone; false
// otherwise. Such characters combine with nothing before them (ICU's FCD data starts at U+0300),
// so that the text is in FCD form, for which ICU's collation gives the same sort key without
// normalizing.
bool toUtf16BelowU0300(std::string_view utf8, std::u16string& utf16) {
    utf16.resize(utf8.size());
    std::size_t length = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            utf16[length++] = lead;
            continue;
        }
        // U+0080 .. U+02FF: a lead byte 0xC2 .. 0xCB and one continuation byte.
        if (lead < 0xC2 || lead > 0xCB || i + 1 == utf8.size()) return false;
        const auto trail = static_cast<unsigned char>(utf8[++i]);
        if ((trail & 0xC0) != 0x80) return false;
        utf16[length++] = static_cast<char16_t>((lead & 0x1F) << 6 | (trail & 0x3F));
    }
    utf16.resize(length);
    return true;
}

// Sort keys in blocks, each key whole in one of them: a key stays where it was written as more
// are added, so that none is copied again and each can be viewed as soon as it is written.
class SortKeyBlocks {
public:
    // Writes the sort key that write(bytes, room) makes, which returns the key's length, written
    // only when it is not more than room.
    template <class Write>
    std::string_view add(Write write) {
        auto length = static_cast<std::size_t>(write(free_, room_));
        if (length > room_) {
            blocks_.push_back(std::make_unique_for_overwrite<std::uint8_t[]>(std::max(length, blockBytes)));
            free_ = blocks_.back().get();
            room_ = std::max(length, blockBytes);
            length = static_cast<std::size_t>(write(free_, room_));
        }
        const std::string_view key(reinterpret_cast<const char*>(free_), length);
        free_ += length;
        room_ -= length;
        return key;
    }

private:
    static constexpr std::size_t blockBytes = std::size_t{64} * 1024;
    std::vector<std::unique_ptr<std::uint8_t[]>> blocks_;
    std::uint8_t* free_ = nullptr;
    std::size_t room_ = 0;
};

icu::UnicodeString fromUtf8(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

}  // namespace

// Stored texts need not be in NFC; canonically equivalent spellings must collate alike.
HeadwordOrder::HeadwordOrder(Alphabet alphabet)
    : collator_(makeCollator(alphabet, UCOL_ON)), fcdCollator_(makeCollator(alphabet, UCOL_OFF)) {}

HeadwordOrder::~HeadwordOrder() = default;

std::vector<std::uint32_t> HeadwordOrder::sortedPositions(std::span<const std::string_view> texts,
                                                          unsigned threads) const {
    // One sort key per text: comparing keys is a memcmp, far cheaper than collating the texts
    // again at every comparison. The runs are keyed at once, each with collators of its own.
    constexpr std::size_t minimumRun = 1024;
    const ItemRuns runs(texts.size(), threads, minimumRun);
    std::vector<SortKeyBlocks> blocks(runs.count());
    UnfilledArray<std::string_view> keys(texts.size());
    runInParallel(runs.count(), threads, [&](std::size_t run) {
        const std::unique_ptr<icu::Collator> normalizing(collator_->clone());
        const std::unique_ptr<icu::Collator> fcd(fcdCollator_->clone());
        std::u16string utf16;
        for (std::size_t i = runs.first(run); i < runs.end(run); ++i) {
            if (toUtf16BelowU0300(texts[i], utf16)) {
                keys[i] = blocks[run].add([&](std::uint8_t* key, std::size_t room) {
                    return fcd->getSortKey(utf16.data(), static_cast<int32_t>(utf16.size()), key,
                                           static_cast<int32_t>(room));
                });
            } else {
                const icu::UnicodeString text = fromUtf8(texts[i]);
                keys[i] = blocks[run].add([&](std::uint8_t* key, std::size_t room) {
                    return normalizing->getSortKey(text, key, static_cast<int32_t>(room));
                });
            }
        }
    });
    return sortedByText(
        static_cast<std::uint32_t>(texts.size()), [&](std::uint32_t i) { return keys[i]; }, std::less<>(), threads);
}

bool HeadwordOrder::less(std::string_view a, std::string_view b) const {
    UErrorCode status = U_ZERO_ERROR;
    return collator_->compare(fromUtf8(a), fromUtf8(b), status) == UCOL_LESS;
}

}  // namespace velorin
