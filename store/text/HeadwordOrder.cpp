#include "store/text/HeadwordOrder.h"

#include <unicode/coll.h>
#include <unicode/tblcoll.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace velorin {
namespace {

// A capital I with a mark is the capital of i with that mark, as case folding has it (Î of î
// in the Turkish alphabet, where î is no letter of its own): without these rules, I's being the
// capital of ı would file Í, which is I and an acute, among the ı.
constexpr char16_t accentedCapitalIs[] =
    u" &ì<<<Ì &í<<<Í &ï<<<Ï &ĩ<<<Ĩ &ī<<<Ī &ĭ<<<Ĭ &į<<<Į &ǐ<<<Ǐ &ȉ<<<Ȉ &ȋ<<<Ȋ &ḭ<<<Ḭ &ḯ<<<Ḯ &ỉ<<<Ỉ &ị<<<Ị";

// The alphabet's collation, built from its rules once in the process. A build parses the rules
// and closes them over every canonically equivalent spelling, milliseconds of work that would
// otherwise come back with every index built; a clone shares the built tailoring.
const icu::Collator& tailoredCollation(Alphabet alphabet) {
    static std::mutex mutex;
    static std::vector<std::pair<std::u16string, std::unique_ptr<icu::Collator>>> built;
    const std::lock_guard lock(mutex);
    const auto found =
        std::find_if(built.begin(), built.end(), [&](const auto& entry) { return entry.first == alphabet.letters; });
    if (found != built.end()) return *found->second;
    const icu::UnicodeString rules =
        icu::UnicodeString(alphabet.letters.data(), static_cast<int32_t>(alphabet.letters.size())) + accentedCapitalIs;
    UErrorCode status = U_ZERO_ERROR;
    auto collator = std::make_unique<icu::RuleBasedCollator>(rules, status);
    if (U_FAILURE(status)) throw std::runtime_error("the headword collation rules are invalid");
    return *built.emplace_back(std::u16string(alphabet.letters), std::move(collator)).second;
}

std::unique_ptr<icu::Collator> makeCollator(Alphabet alphabet, UColAttributeValue normalization) {
    std::unique_ptr<icu::Collator> collator(tailoredCollation(alphabet).clone());
    if (!collator) throw std::bad_alloc();
    UErrorCode status = U_ZERO_ERROR;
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

icu::UnicodeString fromUtf8(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

}  // namespace

// Sort keys in blocks, each key whole in one of them: a key stays where it was written as more
// are added, so that none is copied again and each can be viewed as soon as it is written.
class HeadwordOrder::SortKeys::Blocks {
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

// Stored texts need not be in NFC; canonically equivalent spellings must collate alike.
HeadwordOrder::HeadwordOrder(Alphabet alphabet)
    : collator_(makeCollator(alphabet, UCOL_ON)), fcdCollator_(makeCollator(alphabet, UCOL_OFF)) {}

HeadwordOrder::~HeadwordOrder() = default;

HeadwordOrder::SortKeys::SortKeys(const HeadwordOrder& order)
    : normalizing_(order.collator_->clone()), fcd_(order.fcdCollator_->clone()), blocks_(std::make_unique<Blocks>()) {}

HeadwordOrder::SortKeys::~SortKeys() = default;

std::string_view HeadwordOrder::SortKeys::of(std::string_view text) {
    if (toUtf16BelowU0300(text, utf16_)) {
        return blocks_->add([&](std::uint8_t* key, std::size_t room) {
            return fcd_->getSortKey(utf16_.data(), static_cast<int32_t>(utf16_.size()), key,
                                    static_cast<int32_t>(room));
        });
    }
    const icu::UnicodeString unicode = fromUtf8(text);
    return blocks_->add([&](std::uint8_t* key, std::size_t room) {
        return normalizing_->getSortKey(unicode, key, static_cast<int32_t>(room));
    });
}

bool HeadwordOrder::less(std::string_view a, std::string_view b) const {
    UErrorCode status = U_ZERO_ERROR;
    return collator_->compare(fromUtf8(a), fromUtf8(b), status) == UCOL_LESS;
}

}  // namespace velorin
