#pragma once

#include <string_view>

namespace velorin {

// The language whose alphabet orders a headword table.
enum class Alphabet { Zazaki, Turkish };

// One lookup direction: which tables it reads and how its word list is filtered.
// The two constants below are the only source of table names in the program.
struct DictionaryDirection {
    std::string_view headwordTable;
    std::string_view meaningsTable;
    bool hidesMarkedHeadwords;
    Alphabet headwordAlphabet;

    friend constexpr bool operator==(const DictionaryDirection&, const DictionaryDirection&) = default;
};

// The text that makes a headword a marked one wherever it stands in it, matched exactly (case
// and all); a direction that hides marked headwords never lists them.
inline constexpr std::string_view headwordMarker = "(nia)";

inline constexpr DictionaryDirection ZazakiToTurkish{"zazaki_words", "Turkish_Meanings", false, Alphabet::Zazaki};
inline constexpr DictionaryDirection TurkishToZazaki{"turkish_words", "zazaki_Meanings", true, Alphabet::Turkish};

}  // namespace velorin
