#pragma once

#include "store/DictionaryDirection.h"
#include "windows/toolkit/Twips.h"

namespace velorin {

// What differs between the two dictionary windows; everything else they share.
struct DictionaryWindowKind {
    const char* objectName;
    const char* caption;  // UTF-8
    TwipPoint position;   // of the client area on the screen
    const char* headwordBoxName;
    const DictionaryDirection& direction;
};

inline constexpr DictionaryWindowKind zazakiTirki{
    "Zazaki_Tirki", "Velorin  -  Zazaki-Tırki", {4725, 4380}, "txtZazaki", ZazakiToTurkish};
inline constexpr DictionaryWindowKind tirkiZazaki{
    "Tirki_Zazaki", "Velorin - Tırki-Zazaki", {4725, 4725}, "txtTirki", TurkishToZazaki};

}  // namespace velorin
