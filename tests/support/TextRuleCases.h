#pragma once

#include "store/DictionaryDirection.h"

#include <ostream>
#include <string>
#include <vector>

// The text rules of the two alphabets as tables of cases, run against the order and the matcher
// alone, against the store over a written dictionary and against velorin-lookup as a process.
namespace velorin::testing {

// Headwords in the order in which a reader of the alphabet expects them listed: each comes
// strictly before the next.
struct OrderCase {
    const char* name;
    Alphabet alphabet;
    std::vector<std::string> ascending;
};

const std::vector<OrderCase>& orderCases();
// The direction whose headwords are in the alphabet.
const DictionaryDirection& directionOf(Alphabet alphabet);
void PrintTo(const OrderCase& c, std::ostream* out);

// Whether typing the find text lists the headword. Every find text is at least two characters
// long, so the lookup asks for the headwords that begin with it: the pattern findText + "%".
struct MatchCase {
    const char* name;
    std::string findText;
    std::string headword;
    bool listed;
};

const std::vector<MatchCase>& matchCases();
void PrintTo(const MatchCase& c, std::ostream* out);

}  // namespace velorin::testing
