/*
 * Holds the expected ordering and matching of words as plain data, with no collation or matching
 * code of its own. An order case gives a whole ascending list; a match case gives a find text, a
 * headword and whether the one should list the other. directionOf links a case's alphabet to the
 * direction whose headwords use it. Letters beyond ASCII are written as escapes, so that composed
 * and decomposed spellings, which look the same on screen, stay distinct.
 */
#include "tests/support/TextRuleCases.h"

namespace velorin::testing {

// The second letters are chosen to work against the first. In "cz", "ça", "da" a ç taken for an
// accented c would put "ça" before "cz", so the list holds only if ç is a letter of its own.
// Accented forms are shown the opposite way: "ía" and "ìb" stand between "ia" and "iz", because
// there the following letter decides before the accent does. Neighbours must differ in order, so a
// list cannot hold two words that compare equal.
const std::vector<OrderCase>& orderCases() {
    static const std::vector<OrderCase> cases{
        // The Zazaki alphabet is the Turkish one with ê, î and û after e, i and u; û before ü.
        {"ZazakiCedilla", Alphabet::Zazaki, {"cz", "\u00E7a", "da"}},
        {"ZazakiCircumflexE", Alphabet::Zazaki, {"ez", "\u00EAa", "fa"}},
        {"ZazakiIs", Alphabet::Zazaki, {"hz", "\u0131z", "ia", "iz", "\u00EEa", "ja"}},
        {"ZazakiCircumflexU", Alphabet::Zazaki, {"uz", "\u00FBa", "va"}},
        {"ZazakiBreveAndCedilla", Alphabet::Zazaki, {"gz", "\u011Fa", "ha", "sz", "\u015Fa", "ta"}},
        {"ZazakiTurkishOAndU", Alphabet::Zazaki, {"oz", "ozb", "\u00F6a", "ub", "uz", "\u00FBa", "\u00FBb", "\u00FCa"}},
        {"ZazakiTurkishCapitals",
         Alphabet::Zazaki,
         {"oz", "\u00F6a", "\u00D6a", "pa", "uz", "\u00FBa", "\u00DBa", "\u00FCa", "\u00DCa", "va"}},
        {"ZazakiQWX", Alphabet::Zazaki, {"pa", "qa", "ra", "wa", "xa", "ya", "za"}},
        {"ZazakiCapitals", Alphabet::Zazaki, {"\u00C7a", "d", "I", "i", "\u0130b", "\u00CE"}},
        // í, ì and ï are no letters of Zazaki: they are i with an accent, and so are their capitals.
        {"ZazakiAccentedIs",
         Alphabet::Zazaki,
         {"Iz", "ia", "\u00EDa", "\u00CDa", "\u00ECb", "\u00CCb", "\u00EFc", "\u00CFc", "iz", "\u00EEa", "\u00CEa"}},
        {"ZazakiDecomposedCapitalIs", Alphabet::Zazaki, {"\u0131z", "ia", "I\u0301b", "iz", "I\u0302a", "\u00EEb"}},
        {"TurkishLetters",
         Alphabet::Turkish,
         {"cz", "\u00E7a", "da", "gz", "\u011Fa", "ha", "\u0131z", "ia", "oz", "\u00F6a", "pa", "sz", "\u015Fa", "uz",
          "\u00FCa", "va"}},
        {"TurkishCapitalIs", Alphabet::Turkish, {"I", "Iz", "i", "\u0130z"}},
        {"TurkishCircumflexIsAnAccent", Alphabet::Turkish, {"i", "\u00EE", "ia"}},
        {"TurkishCapitalCircumflexIIsAnAccentedI",
         Alphabet::Turkish,
         {"\u0131l\u0131k", "\u0131rmak", "\u0131s", "iman", "\u00EEman", "\u00CEman", "izin", "\u0130zmir"}},
        {"TurkishAccentedCapitalIs",
         Alphabet::Turkish,
         {"Iz", "ia", "\u00CDa", "ib", "\u00CEb", "ic", "\u00CCc", "id", "\u00CFd", "iz"}},
        {"TurkishDecomposedCapitalIs", Alphabet::Turkish, {"\u0131z", "ia", "I\u0302b", "ic", "\u0130\u0302d", "ie"}},
        // Case separates two words only when they are otherwise equal, lower case first.
        {"CaseOnlyBreaksTies", Alphabet::Zazaki, {"ab", "Ab", "ac", "AC"}},
        {"LowerCaseFirst", Alphabet::Turkish, {"\u00E7", "\u00C7", "\u015Fey", "\u015Eey"}},
        {"ShorterFirst", Alphabet::Zazaki, {"a", "ab", "abc"}},
        {"DecomposedCollatesAsComposed", Alphabet::Zazaki, {"ez", "e\u0302a", "fa"}},
    };
    return cases;
}

// One comparison is enough for two alphabets: whatever is not the headword alphabet of
// ZazakiToTurkish gets TurkishToZazaki.
const DictionaryDirection& directionOf(Alphabet alphabet) {
    return alphabet == ZazakiToTurkish.headwordAlphabet ? ZazakiToTurkish : TurkishToZazaki;
}

const std::vector<MatchCase>& matchCases() {
    // The cases that expect false guard against matching by base letter, which would let "oz" list
    // "özgür".
    static const std::vector<MatchCase> cases{
        // Equal after Turkish case folding and NFC, however either side is composed.
        {"CapitalICircumflexFindsICircumflex", "\u00CEm", "\u00EEman", true},
        {"ICircumflexFindsCapitalICircumflex", "\u00EEm", "\u00CEman", true},
        {"DecomposedCapitalICircumflexFindsICircumflex", "I\u0302m", "\u00EEman", true},
        {"ICircumflexFindsDecomposedCapitalICircumflex", "\u00EEm", "I\u0302man", true},
        {"DottedCapitalIAndCircumflexFindsICircumflex", "\u0130\u0302m", "\u00EEman", true},
        {"ICircumflexFindsDottedCapitalIAndCircumflex", "\u00EEm", "\u0130\u0302man", true},
        {"DottedCapitalIAndCircumflexFindsDecomposedICircumflex", "\u0130\u0302m", "i\u0302man", true},
        {"CapitalIAcuteFindsIAcute", "\u00CDm", "\u00EDman", true},
        {"DecomposedCapitalUDiaeresisFindsUDiaeresis", "U\u0308z", "\u00FCz\u00FCm", true},
        {"UDiaeresisFindsCapitals", "\u00FCz", "\u00DCZ\u00DCM", true},
        {"CapitalOUmlautFindsOUmlaut", "\u00D6z", "\u00F6zg\u00FCr", true},
        {"CapitalUCircumflexFindsUCircumflex", "\u00DBR", "\u00FBr", true},
        // The same after a wildcard and inside the headword.
        {"ICircumflexAnywhere", "%\u00EE", "k\u0130\u0302r", true},
        {"DottedCapitalIAndCircumflexAnywhere", "%\u0130\u0302", "k\u00EEr", true},
        {"ICircumflexAfterOneCharacter", "_\u00EE", "K\u0130\u0302r", true},
        {"ICircumflexBetweenWildcards", "k%\u00EE_", "KA\u0130\u0302R", true},
        // An accent keeps the letter apart, and I stays the capital of ı.
        {"IDoesNotFindICircumflex", "im", "\u00EEman", false},
        {"ICircumflexDoesNotFindI", "\u00EEm", "iman", false},
        {"DotlessIDoesNotFindCapitalICircumflex", "\u0131m", "\u00CEman", false},
        {"CapitalIDoesNotFindICircumflex", "Im", "\u00EEman", false},
        {"UCircumflexDoesNotFindUDiaeresis", "\u00FBz", "\u00FCz\u00FCm", false},
        {"ODoesNotFindOUmlaut", "oz", "\u00F6zg\u00FCr", false},
    };
    return cases;
}

// GoogleTest finds PrintTo by the argument's namespace and uses it to show a parameter in its
// reports.
void PrintTo(const OrderCase& c, std::ostream* out) {
    *out << (c.alphabet == Alphabet::Zazaki ? "Zazaki:" : "Turkish:");
    for (const std::string& text : c.ascending) *out << " '" << text << "'";
}

void PrintTo(const MatchCase& c, std::ostream* out) {
    *out << "'" << c.findText << "' " << (c.listed ? "lists" : "does not list") << " '" << c.headword << "'";
}

}  // namespace velorin::testing
