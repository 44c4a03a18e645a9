#include "store/text/AccentFold.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <stdexcept>

namespace velorin {

namespace {

constexpr UChar32 dotlessI = 0x0131;

const icu::Normalizer2& normalizer(const icu::Normalizer2* (*instance)(UErrorCode&)) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* found = instance(status);
    if (U_FAILURE(status)) throw std::runtime_error("ICU has no normalization data");
    return *found;
}

icu::UnicodeString normalize(const icu::Normalizer2& form, const icu::UnicodeString& text) {
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString result = form.normalize(text, status);
    if (U_FAILURE(status)) throw std::runtime_error("normalization failed");
    return result;
}

}  // namespace

std::string accentFold(std::string_view utf8) {
    // Most headwords are ASCII, for which the fold is lower case alone.
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        std::string folded(utf8);
        std::transform(folded.begin(), folded.end(), folded.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
        return folded;
    }

    icu::UnicodeString text =
        icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    // Folded first, since folding may bring marks of its own (ΐ folds to ι with two marks).
    text.foldCase(U_FOLD_CASE_DEFAULT);
    const icu::UnicodeString decomposed = normalize(normalizer(icu::Normalizer2::getNFDInstance), text);

    icu::UnicodeString bare;
    for (int32_t at = 0; at < decomposed.length();) {
        const UChar32 c = decomposed.char32At(at);
        at += U16_LENGTH(c);
        if ((U_GET_GC_MASK(c) & U_GC_M_MASK) != 0) continue;
        bare.append(c == dotlessI ? UChar32{'i'} : c);
    }
    std::string result;
    normalize(normalizer(icu::Normalizer2::getNFCInstance), bare).toUTF8String(result);
    return result;
}

}  // namespace velorin
