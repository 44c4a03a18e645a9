#include "store/text/UnicodeText.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

namespace velorin {
namespace {

const icu::Normalizer2* loadNfcNormalizer() {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* normalizer = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) throw std::runtime_error("ICU has no NFC data");
    return normalizer;
}

// ICU makes its normalizer once, under a once-initialisation of its own; the open's threads reach
// it through this static instead, whose initialisation the language orders before every use, so
// that no thread reads the normalizer before the one that made it has finished.
const icu::Normalizer2& nfcNormalizer() {
    static const icu::Normalizer2* const normalizer = loadNfcNormalizer();
    return *normalizer;
}

icu::UnicodeString normalized(icu::UnicodeString text) {
    const icu::Normalizer2& normalizer = nfcNormalizer();
    UErrorCode status = U_ZERO_ERROR;
    if (normalizer.isNormalized(text, status) && U_SUCCESS(status)) return text;
    status = U_ZERO_ERROR;
    icu::UnicodeString result = normalizer.normalize(text, status);
    if (U_FAILURE(status)) throw std::runtime_error("NFC normalization failed");
    return result;
}

// fromUTF8 replaces every ill-formed sequence with U+FFFD.
icu::UnicodeString normalized(std::string_view utf8) {
    return normalized(icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size()))));
}

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Below U+0300 every character is in NFC and combines with nothing before it (ICU's own quick
// check starts there): a text of such characters alone, as Turkish and Zazaki words are, is in
// NFC without a look at the normalization data.
constexpr UChar32 firstCharacterThatMayCompose = 0x300;

// Whether the text is well-formed UTF-8 of characters below U+0300 alone: ASCII bytes, and pairs
// of a lead byte C2..CB with a continuation byte. Tested without a branch per byte, since such
// texts mix ASCII with other letters every few characters: a byte continues a character exactly
// where the byte before leads one, and no other byte from C0 on leads.
bool isWellFormedBelowFirstThatMayCompose(std::string_view utf8) {
    bool afterLead = false;
    bool faulty = false;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        const bool continuation = (byte & 0xC0) == 0x80;
        const bool lead = static_cast<unsigned>(byte - 0xC2) <= 0xCB - 0xC2;
        faulty |= (continuation != afterLead) | (byte >= 0xC0 && !lead);
        afterLead = lead;
    }
    return !faulty && !afterLead;
}

// Well-formed UTF-8 that is in NFC already, tested in place: most stored texts are, and for them
// the conversion to UTF-16 and back would cost far more than the test.
bool isWellFormedNfc(std::string_view utf8) {
    if (isWellFormedBelowFirstThatMayCompose(utf8)) return true;
    const auto length = static_cast<int32_t>(utf8.size());
    UChar32 largest = 0;
    for (int32_t i = 0; i < length;) {
        UChar32 c = 0;
        U8_NEXT(utf8.data(), i, length, c);
        if (c < 0) return false;
        largest = std::max(largest, c);
    }
    if (largest < firstCharacterThatMayCompose) return true;
    UErrorCode status = U_ZERO_ERROR;
    const bool isNfc = nfcNormalizer().isNormalizedUTF8(icu::StringPiece(utf8.data(), length), status);
    return U_SUCCESS(status) && isNfc;
}

std::string toUtf8(const icu::UnicodeString& text) {
    std::string result;
    text.toUTF8String(result);
    return result;
}

}  // namespace

void loadNormalizationData() { nfcNormalizer(); }

// ASCII text is in NFC already, and most stored texts are ASCII or nearly: the fast paths below
// spare them the round trip through UTF-16.

std::string nfc(std::string_view utf8) {
    if (isWellFormedNfc(utf8)) return std::string(utf8);
    return toUtf8(normalized(utf8));
}

std::string_view nfc(std::string_view utf8, std::string& storage) {
    if (isWellFormedNfc(utf8)) return utf8;
    storage.clear();
    normalized(utf8).toUTF8String(storage);
    return storage;
}

std::size_t characterCount(std::string_view utf8) {
    if (isAscii(utf8)) return utf8.size();
    // In well-formed UTF-8 every character has exactly one byte that is not a continuation byte.
    if (isWellFormedNfc(utf8))
        return static_cast<std::size_t>(std::count_if(
            utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    return static_cast<std::size_t>(normalized(utf8).countChar32());
}

std::string caseFoldedKey(std::string_view utf8) {
    // In ASCII only I folds out of ASCII (to dotless ı).
    if (isAscii(utf8) && utf8.find('I') == std::string_view::npos) {
        std::string key(utf8);
        std::transform(key.begin(), key.end(), key.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
        return key;
    }
    // Text in NFC whose folding stays in NFC, as nearly every headword and find text, is folded in
    // place without the round trips through UTF-16.
    if (isWellFormedNfc(utf8)) {
        std::string key;
        key.reserve(utf8.size() + 1);
        UChar32 largest = 0;
        const auto length = static_cast<int32_t>(utf8.size());
        for (int32_t i = 0; i < length;) {
            UChar32 c = 0;
            U8_NEXT_UNSAFE(utf8.data(), i, c);
            // ASCII folds without a look at ICU's tables: a capital to its small letter, but I to
            // dotless ı.
            if (c < 0x80 && c != 'I') {
                key.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
                continue;
            }
            const UChar32 folded = u_foldCase(c, U_FOLD_CASE_EXCLUDE_SPECIAL_I);
            largest = std::max(largest, folded);
            std::array<char, U8_MAX_LENGTH> bytes{};
            int32_t size = 0;
            U8_APPEND_UNSAFE(bytes.data(), size, folded);
            key.append(bytes.data(), static_cast<std::size_t>(size));
        }
        // Characters below U+0300 are NFC and compose with nothing, whatever their neighbours.
        if (largest < firstCharacterThatMayCompose || isWellFormedNfc(key)) return key;
    }
    const icu::UnicodeString text = normalized(utf8);
    icu::UnicodeString folded;
    for (int32_t i = 0; i < text.length();) {
        const UChar32 c = text.char32At(i);
        // Simple folding maps one code point to one.
        folded.append(u_foldCase(c, U_FOLD_CASE_EXCLUDE_SPECIAL_I));
        i += U16_LENGTH(c);
    }
    // Folding can leave a text that composes anew: İ and a circumflex fold to i and a circumflex,
    // which is î.
    return toUtf8(normalized(std::move(folded)));
}

}  // namespace velorin
