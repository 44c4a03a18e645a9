#pragma once

#include <cmath>
#include <compare>
#include <concepts>
#include <iosfwd>
#include <optional>
#include <string>

namespace velorin {

// The value of a `wordID`, whichever Access number size holds it: Byte, Integer, Long, Single,
// Double, Decimal or Currency. Headwords and meanings join by numeric equality across sizes, so
// 1 as a Long is 1.0 as a Double, and 1.5 is 1.5 alone. The value is kept as the double nearest
// to it, the type to which Jet brings numbers of mixed sizes: exact for every Byte, Integer, Long,
// Single and Double; a Decimal or Currency that no double holds is the double nearest to it.
class WordId {
public:
    template <std::integral Integer>
    constexpr WordId(Integer value) : value_(static_cast<double>(value)) {}

    // Nothing for NaN, which equals no number, not even itself. Inline: every row read calls it.
    static std::optional<WordId> ofNumber(double value) {
        if (std::isnan(value)) return std::nullopt;
        return WordId(value);
    }

    double value() const { return value_; }

    friend bool operator==(WordId, WordId) = default;
    // The defaulted comparison compares with a literal 0 inside, which modernize-use-nullptr
    // takes for a null pointer.
    friend std::partial_ordering operator<=>(WordId, WordId) = default;  // NOLINT(modernize-use-nullptr)

private:
    explicit constexpr WordId(double value) : value_(value) {}

    double value_;
};

// The shortest decimal text that reads back as the value: "1", "1.5", "-0.25".
std::string toString(WordId id);
std::ostream& operator<<(std::ostream& out, WordId id);

}  // namespace velorin
