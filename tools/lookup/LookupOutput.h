#pragma once

#include "lookup/DictionaryEntry.h"
#include "lookup/MemoryLookupView.h"

#include <ostream>
#include <string_view>
#include <vector>

namespace velorin {

// The find text and the other six display elements for a person: each list with its selected
// item marked by "> ", then the three boxes.
void writeLookupText(std::ostream& out, std::string_view findText, const MemoryLookupView& view);

// The same as one line of JSON (UTF-8, only what JSON requires escaped), with the keys find,
// words, selectedWord, headword, meanings, selectedMeaning, meaning, sample.
void writeLookupJson(std::ostream& out, std::string_view findText, const MemoryLookupView& view);

// The find text, then each entry: its headword on a line, then its meaning items, each followed
// by its sample sentence, indented.
void writeEntriesText(std::ostream& out, std::string_view findText, const std::vector<DictionaryEntry>& entries);

// {"find": ..., "entries": [...]} on one line, each entry as the JSON Lines export writes it.
void writeEntriesJson(std::ostream& out, std::string_view findText, const std::vector<DictionaryEntry>& entries);

}  // namespace velorin
