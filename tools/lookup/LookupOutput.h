#pragma once

#include "lookup/MemoryLookupView.h"

#include <ostream>

namespace velorin {

// The six display elements for a person: each list with its selected item marked by "> ",
// then the three boxes.
void writeLookupText(std::ostream& out, const MemoryLookupView& view);

// The six display elements as one JSON object (UTF-8, only what JSON requires escaped), with
// the keys find, words, selectedWord, headword, meanings, selectedMeaning, meaning, sample.
void writeLookupJson(std::ostream& out, const MemoryLookupView& view);

}  // namespace velorin
