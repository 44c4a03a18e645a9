#pragma once

#include <array>
#include <string_view>

namespace velorin {

// The language whose alphabet orders a headword table, told by the letters that it orders
// otherwise than ICU's root order: a rule string of ICU's collation tailoring.
struct Alphabet {
    std::u16string_view letters;

    static const Alphabet Zazaki;
    static const Alphabet Turkish;

    friend constexpr bool operator==(const Alphabet&, const Alphabet&) = default;
};

// Each letter of the alphabet that ICU's root order treats as an accented form of another letter
// becomes a letter of its own, after the one it is written with. I is the capital of ı, İ of i.
inline constexpr Alphabet Alphabet::Zazaki{
    u"&c<ç<<<Ç &e<ê<<<Ê &g<ğ<<<Ğ &[before 1]i<ı<<<I &i<<<İ &i<î<<<Î &o<ö<<<Ö &s<ş<<<Ş &u<û<<<Û<ü<<<Ü"};
inline constexpr Alphabet Alphabet::Turkish{
    u"&c<ç<<<Ç &g<ğ<<<Ğ &[before 1]i<ı<<<I &i<<<İ &o<ö<<<Ö &s<ş<<<Ş &u<ü<<<Ü &î<<<Î"};

// One lookup direction: which tables it reads, how its word list is filtered and ordered, and
// what it is called wherever the program names it. The constants below are the only source of
// these facts in the program. Texts are UTF-8.
struct DictionaryDirection {
    std::string_view headwordTable;
    std::string_view meaningsTable;
    bool hidesMarkedHeadwords;
    Alphabet headwordAlphabet;
    std::string_view commandLineName;  // DIRECTION of the command-line tools
    std::string_view label;            // the launcher's button; the exported dictionary's title
    std::string_view windowCaption;    // of the direction's dictionary window
    std::string_view description;      // in English, for the exported dictionary's description

    friend constexpr bool operator==(const DictionaryDirection&, const DictionaryDirection&) = default;
};

// The text that makes a headword a marked one wherever it stands in it, matched exactly (case
// and all); a direction that hides marked headwords never lists them.
inline constexpr std::string_view headwordMarker = "(nia)";

inline constexpr DictionaryDirection ZazakiToTurkish{.headwordTable = "zazaki_words",
                                                     .meaningsTable = "Turkish_Meanings",
                                                     .hidesMarkedHeadwords = false,
                                                     .headwordAlphabet = Alphabet::Zazaki,
                                                     .commandLineName = "zazaki-turkish",
                                                     .label = "Zazaki-Tırki",
                                                     .windowCaption = "Velorin  -  Zazaki-Tırki",
                                                     .description = "Zazaki to Turkish"};
inline constexpr DictionaryDirection TurkishToZazaki{.headwordTable = "turkish_words",
                                                     .meaningsTable = "zazaki_Meanings",
                                                     .hidesMarkedHeadwords = true,
                                                     .headwordAlphabet = Alphabet::Turkish,
                                                     .commandLineName = "turkish-zazaki",
                                                     .label = "Tırki-Zazaki",
                                                     .windowCaption = "Velorin - Tırki-Zazaki",
                                                     .description = "Turkish to Zazaki"};

// Every direction, in the order in which the program offers them.
inline constexpr std::array directions{ZazakiToTurkish, TurkishToZazaki};

}  // namespace velorin
