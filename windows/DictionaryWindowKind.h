#pragma once

#include "store/DictionaryDirection.h"
#include "windows/toolkit/Twips.h"

#include <array>
#include <cstddef>

namespace velorin {

// What differs between the two dictionary windows besides their direction's own facts (its
// caption among them); everything else they share.
struct DictionaryWindowKind {
    const char* objectName;
    TwipPoint position;  // of the client area on the screen
    const char* headwordBoxName;
    const DictionaryDirection& direction;
};

inline constexpr DictionaryWindowKind zazakiTirki{"Zazaki_Tirki", {4725, 4380}, "txtZazaki", ZazakiToTurkish};
inline constexpr DictionaryWindowKind tirkiZazaki{"Tirki_Zazaki", {4725, 4725}, "txtTirki", TurkishToZazaki};

// The window of each direction, in the order of `directions`.
inline constexpr std::array dictionaryWindowKinds{&zazakiTirki, &tirkiZazaki};

static_assert([] {
    for (std::size_t i = 0; i < directions.size(); ++i)
        if (dictionaryWindowKinds.at(i)->direction != directions.at(i)) return false;
    return dictionaryWindowKinds.size() == directions.size();
}());

}  // namespace velorin
