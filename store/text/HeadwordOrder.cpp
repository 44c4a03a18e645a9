#include "store/text/HeadwordOrder.h"

#include "store/text/TextSort.h"
#include "store/threads/ItemRuns.h"
#include "store/threads/ParallelTasks.h"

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

// Each letter of the alphabet that ICU's root order treats as an accented form of another letter
// becomes a letter of its own, after the one it is written with. I is the capital of ı, İ of i.
constexpr char16_t zazakiLetters[] =
    u"&c<ç<<<Ç &e<ê<<<Ê &g<ğ<<<Ğ &[before 1]i<ı<<<I &i<<<İ &i<î<<<Î &o<ö<<<Ö &s<ş<<<Ş &u<û<<<Û<ü<<<Ü";
constexpr char16_t turkishLetters[] = u"&c<ç<<<Ç &g<ğ<<<Ğ &[before 1]i<ı<<<I &i<<<İ &o<ö<<<Ö &s<ş<<<Ş &u<ü<<<Ü &î<<<Î";

// A capital I with a mark is the capital of i with that mark, as case folding has it (Î of î,
// above, where î is no letter of its own): without these rules, I's being the capital of ı would
// file Í, which is I and an acute, among the ı.
constexpr char16_t accentedCapitalIs[] =
    u" &ì<<<Ì &í<<<Í &ï<<<Ï &ĩ<<<Ĩ &ī<<<Ī &ĭ<<<Ĭ &į<<<Į &ǐ<<<Ǐ &ȉ<<<Ȉ &ȋ<<<Ȋ &ḭ<<<Ḭ &ḯ<<<Ḯ &ỉ<<<Ỉ &ị<<<Ị";

std::unique_ptr<icu::Collator> makeCollator(Alphabet alphabet) {
    const icu::UnicodeString rules =
        icu::UnicodeString(alphabet == Alphabet::Zazaki ? zazakiLetters : turkishLetters) + accentedCapitalIs;
    UErrorCode status = U_ZERO_ERROR;
    auto collator = std::make_unique<icu::RuleBasedCollator>(rules, status);
    if (U_FAILURE(status)) throw std::runtime_error("the headword collation rules are invalid");
    // Stored texts need not be in NFC; canonically equivalent spellings must collate alike.
    collator->setAttribute(UCOL_NORMALIZATION_MODE, UCOL_ON, status);
    if (U_FAILURE(status)) throw std::runtime_error("the headword collation cannot normalize");
    return collator;
}

icu::UnicodeString fromUtf8(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

}  // namespace

HeadwordOrder::HeadwordOrder(Alphabet alphabet) : collator_(makeCollator(alphabet)) {}

HeadwordOrder::~HeadwordOrder() = default;

std::vector<std::uint32_t> HeadwordOrder::sortedPositions(const std::vector<std::string_view>& texts,
                                                          unsigned threads) const {
    // One sort key per text, each run of texts' keys in one buffer: comparing keys is a memcmp,
    // far cheaper than collating the texts again at every comparison. The runs are made at
    // once, each with a collator of its own.
    constexpr std::size_t minimumRun = 1024;
    const ItemRuns runs(texts.size(), threads, minimumRun);
    std::vector<std::string> buffers(runs.count());
    std::vector<std::string_view> keys(texts.size());
    runInParallel(runs.count(), threads, [&](std::size_t run) {
        const std::unique_ptr<icu::Collator> collator(collator_->clone());
        std::vector<std::uint8_t> buffer(64);
        std::string& keysOfRun = buffers[run];
        std::vector<std::size_t> ends;
        ends.reserve(runs.end(run) - runs.first(run));
        for (std::size_t i = runs.first(run); i < runs.end(run); ++i) {
            const icu::UnicodeString text = fromUtf8(texts[i]);
            int32_t length = collator->getSortKey(text, buffer.data(), static_cast<int32_t>(buffer.size()));
            if (length > static_cast<int32_t>(buffer.size())) {
                buffer.resize(static_cast<std::size_t>(length));
                length = collator->getSortKey(text, buffer.data(), length);
            }
            keysOfRun.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(length));
            ends.push_back(keysOfRun.size());
        }
        // The buffer has stopped growing: the keys can point into it.
        std::size_t start = 0;
        for (std::size_t i = runs.first(run); i < runs.end(run); ++i) {
            const std::size_t end = ends[i - runs.first(run)];
            keys[i] = std::string_view(keysOfRun).substr(start, end - start);
            start = end;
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
