#include "store/LikePattern.h"

#include "store/text/KeyCharacters.h"

#include <algorithm>

namespace velorin {
namespace {

constexpr std::size_t noMatch = std::string_view::npos;

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The byte offset `characters` characters before the end of the key, or npos when it is shorter.
std::size_t startOfLast(std::string_view key, std::size_t characters) {
    std::size_t at = key.size();
    for (; characters > 0; --characters) {
        if (at == 0) return noMatch;
        do --at;
        while (at > 0 && isContinuation(static_cast<unsigned char>(key[at])));
    }
    return at;
}

}  // namespace

LikePattern::LikePattern(std::string_view pattern, MatchRule rule) : rule_(rule) {
    // '%' and '_' are ASCII: NFC, case folding and the accent fold neither create nor remove them.
    const std::string key = matchKey(pattern, rule_);
    segments_.reserve(static_cast<std::size_t>(std::count(key.begin(), key.end(), '%')) + 1);
    segments_.emplace_back();
    for (std::size_t at = 0; at < key.size();) {
        const std::size_t length = keyCharacterLength(static_cast<unsigned char>(key[at]));
        const std::string_view character(key.data() + at, std::min(length, key.size() - at));
        at += character.size();
        Segment& segment = segments_.back();
        if (character == "%") {
            segments_.emplace_back();
            continue;
        }
        ++segment.characters;
        if (character == "_") {
            segment.tokens.push_back(Token{});
        } else if (!segment.tokens.empty() && !segment.tokens.back().literal.empty()) {
            segment.tokens.back().literal += character;
        } else {
            segment.tokens.push_back(Token{std::string(character)});
        }
    }
}

std::size_t LikePattern::matchAt(const Segment& segment, std::string_view key, std::size_t at) {
    for (const Token& token : segment.tokens) {
        if (token.literal.empty()) {
            if (at >= key.size()) return noMatch;
            at += keyCharacterLength(static_cast<unsigned char>(key[at]));
        } else {
            if (key.substr(at, token.literal.size()) != token.literal) return noMatch;
            at += token.literal.size();
        }
    }
    return at;
}

bool LikePattern::matchesKey(std::string_view key) const {
    const Segment& first = segments_.front();
    std::size_t at = matchAt(first, key, 0);
    if (at == noMatch) return false;
    if (segments_.size() == 1) return at == key.size();

    // Between the anchored ends, the leftmost place for each segment leaves the most room for the
    // ones after it, so a greedy search is exact.
    for (std::size_t i = 1; i + 1 < segments_.size(); ++i) {
        const Segment& segment = segments_[i];
        std::size_t end = noMatch;
        while (at <= key.size()) {
            // A segment that begins with a literal can only start where that literal occurs; a
            // literal's lead byte is never found inside another character.
            if (!segment.tokens.empty() && !segment.tokens.front().literal.empty()) {
                at = key.find(segment.tokens.front().literal, at);
                if (at == noMatch) return false;
            }
            end = matchAt(segment, key, at);
            if (end != noMatch) break;
            at += at < key.size() ? keyCharacterLength(static_cast<unsigned char>(key[at])) : 1;
        }
        if (end == noMatch) return false;
        at = end;
    }

    const Segment& last = segments_.back();
    const std::size_t lastStart = startOfLast(key, last.characters);
    return lastStart != noMatch && lastStart >= at && matchAt(last, key, lastStart) == key.size();
}

bool LikePattern::matches(std::string_view text) const { return matchesKey(matchKey(text, rule_)); }

std::string_view LikePattern::keyPrefix() const {
    const Segment& first = segments_.front();
    if (first.tokens.empty()) return {};
    return first.tokens.front().literal;
}

bool LikePattern::isExact() const {
    return segments_.size() == 1 && std::none_of(segments_.front().tokens.begin(), segments_.front().tokens.end(),
                                                 [](const Token& token) { return token.literal.empty(); });
}

bool LikePattern::matchesEveryText() const {
    return segments_.size() > 1 &&
           std::all_of(segments_.begin(), segments_.end(), [](const Segment& s) { return s.tokens.empty(); });
}

}  // namespace velorin
