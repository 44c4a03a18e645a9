/*
 * Picks the texts that the benchmark types and turns a find text into its LIKE pattern.
 * pickFindTexts first filters the headwords, then draws from them with one seeded generator, so
 * the order of the draws is part of the result. The texts it returns are raw; callers pass them
 * through headwordPattern where an engine needs a pattern.
 */
#include "bench/FindTexts.h"

#include "bench/Utf8.h"
#include "store/text/UnicodeText.h"

#include <random>
#include <stdexcept>

namespace velorin::bench {
namespace {

bool isUsable(std::string_view headword) { return headword.find_first_of("%_'[") == std::string_view::npos; }

}  // namespace

// For example, "a" stays "a", "ab" becomes "ab%" and "%ab" becomes "%ab%", while "%" alone stays
// as it is and matches every headword.
std::string headwordPattern(std::string_view findText) {
    switch (characterCount(findText)) {
    case 0:
        return {};
    case 1:
        return std::string(findText);
    default:
        return std::string(findText) + '%';
    }
}

std::vector<FindTextKind> pickFindTexts(const std::vector<std::string>& headwords, std::size_t prefixesPerKind,
                                        std::uint32_t seed, const std::string& noMatch) {
    std::vector<const std::string*> usable;
    for (const std::string& headword : headwords)
        if (isUsable(headword) && codePointCount(headword) >= 4) usable.push_back(&headword);
    // Without this check, size() - 1 below would wrap around for an empty list.
    if (usable.empty())
        throw std::invalid_argument("no headword of four or more plain characters to pick find texts from");

    std::mt19937 random(seed);
    std::uniform_int_distribution<std::size_t> anyHeadword(0, usable.size() - 1);
    const auto pick = [&](std::size_t count, auto&& textOf) {
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < count; ++i) texts.push_back(textOf(*usable[anyHeadword(random)]));
        return texts;
    };
    const auto prefixOf = [](std::size_t length) {
        return [length](const std::string& headword) { return std::string(utf8Prefix(headword, length)); };
    };
    // Skips the first character and takes the next two: "abcd" gives "%bc".
    const auto infix = [](const std::string& headword) {
        const std::string_view afterFirst = std::string_view(headword).substr(utf8Prefix(headword, 1).size());
        std::string text = "%";
        text += utf8Prefix(afterFirst, 2);
        return text;
    };

    // benchDirection looks for the name "2-char prefix" to choose the texts for its single
    // queries.
    return {
        {"1 character", pick(prefixesPerKind, prefixOf(1)), false},
        {"2-char prefix", pick(prefixesPerKind, prefixOf(2)), true},
        {"3-char prefix", pick(prefixesPerKind, prefixOf(3)), true},
        {"no match", {noMatch}, false},
        {"\"%\"", {"%"}, false},
        {"\"%\" + 2 chars", pick(prefixesPerKind, infix), false},
    };
}

}  // namespace velorin::bench
