#pragma once

#include "lookup/DictionaryEntries.h"

#include <functional>
#include <ostream>
#include <string_view>

namespace velorin {

// One entry as a JSON object: {"headword": ..., "meanings": [{"meaning": ..., "sample": ...}]},
// the meaning and the sample as the meaning box and the sample box show them.
void writeJsonEntry(std::ostream& out, const DictionaryEntry& entry);
// The same object as a line of its own.
void writeJsonLine(std::ostream& out, const DictionaryEntry& entry);

// Every entry as a JSON line, each handed to `write` (newline included).
void exportJsonLines(DictionaryEntries& entries, const std::function<void(std::string_view)>& write);

}  // namespace velorin
