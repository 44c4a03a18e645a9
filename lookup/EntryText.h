#pragma once

#include "lookup/DictionaryEntries.h"

#include <string>

namespace velorin {

// The text of an entry in a dictionary program: the meaning list's items, "1. ...", "2. ...",
// one a line, each followed on a line of its own by its sample sentence when it has one. No
// newline ends the text.
std::string entryText(const DictionaryEntry& entry);

}  // namespace velorin
