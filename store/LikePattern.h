#pragma once

#include "store/TextMatching.h"

#include <string>
#include <string_view>
#include <vector>

namespace velorin {

// A pattern of the LIKE predicate as the dictionary uses it: "%" matches any run of characters
// (also none), "_" exactly one character, every other character only itself; there is no escape
// character. The pattern and the texts are compared through their match keys under one match
// rule (see TextMatching.h), and a character is a code point of the match key.
class LikePattern {
public:
    explicit LikePattern(std::string_view pattern, MatchRule rule = MatchRule::KeepingAccents);

    // Whether the text whose match key under the pattern's rule is given matches.
    bool matchesKey(std::string_view key) const;
    bool matches(std::string_view text) const;

    // The match-key bytes that begin the key of every matching text: the literal characters before
    // the first wildcard. Empty when the pattern begins with a wildcard.
    std::string_view keyPrefix() const;

    // True when the pattern has no wildcard: it matches exactly the texts whose key is keyPrefix().
    bool isExact() const;

    // True when the pattern holds only "%" signs, so that it matches every text.
    bool matchesEveryText() const;

private:
    // A run of literal characters (as match-key bytes), or one "_" when `literal` is empty.
    struct Token {
        std::string literal;
    };
    // The tokens between two "%" signs: they match a fixed number of characters.
    struct Segment {
        std::vector<Token> tokens;
        std::size_t characters = 0;
    };

    static std::size_t matchAt(const Segment& segment, std::string_view key, std::size_t at);

    MatchRule rule_;
    // Split at every "%": the first segment is anchored at the start of the text and the last at
    // its end; with no "%" the only segment is anchored at both.
    std::vector<Segment> segments_;
};

}  // namespace velorin
