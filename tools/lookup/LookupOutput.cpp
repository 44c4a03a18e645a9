#include "tools/lookup/LookupOutput.h"

#include "lookup/EntryText.h"
#include "tools/cli/JsonLinesExport.h"
#include "tools/cli/JsonText.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace velorin {

namespace {

void writeList(std::ostream& out, std::string_view name, const std::vector<std::string>& items,
               std::optional<std::size_t> selected) {
    out << name << ":\n";
    // With nothing selected, the empty optional compares unequal to every index, so no item is
    // marked. Both prefixes are two characters wide, which keeps the items aligned.
    for (std::size_t index = 0; index < items.size(); ++index)
        out << (index == selected ? "> " : "  ") << items[index] << '\n';
}

void writeJsonArray(std::ostream& out, const std::vector<std::string>& items) {
    out << '[';
    for (std::size_t index = 0; index < items.size(); ++index) {
        if (index > 0) out << ", ";
        writeJsonString(out, items[index]);
    }
    out << ']';
}

// Position 0 is a real selection, the first item, so an absent one is written as null to keep the
// two apart.
void writeJsonIndex(std::ostream& out, std::optional<std::size_t> index) {
    if (index)
        out << *index;
    else
        out << "null";
}

}  // namespace

void writeLookupText(std::ostream& out, std::string_view findText, const MemoryLookupView& view) {
    out << "find: " << findText << '\n';
    writeList(out, "words", view.words(), view.selectedWordIndex());
    out << "headword: " << view.headword() << '\n';
    writeList(out, "meanings", view.meanings(), view.selectedMeaningIndex());
    out << "meaning: " << view.meaning() << '\n';
    out << "sample: " << view.sample() << '\n';
}

void writeLookupJson(std::ostream& out, std::string_view findText, const MemoryLookupView& view) {
    out << "{\"find\": ";
    writeJsonString(out, findText);
    out << ", \"words\": ";
    writeJsonArray(out, view.words());
    out << ", \"selectedWord\": ";
    writeJsonIndex(out, view.selectedWordIndex());
    out << ", \"headword\": ";
    writeJsonString(out, view.headword());
    out << ", \"meanings\": ";
    writeJsonArray(out, view.meanings());
    out << ", \"selectedMeaning\": ";
    writeJsonIndex(out, view.selectedMeaningIndex());
    out << ", \"meaning\": ";
    writeJsonString(out, view.meaning());
    out << ", \"sample\": ";
    writeJsonString(out, view.sample());
    out << "}\n";
}

void writeEntriesText(std::ostream& out, std::string_view findText, const std::vector<DictionaryEntry>& entries) {
    out << "find: " << findText << '\n';
    for (const DictionaryEntry& entry : entries) {
        out << entry.headword << '\n';
        const std::string text = entryText(entry);
        for (std::size_t start = 0; start < text.size();) {
            // Without min, the npos of a last line would wrap to 0 in end + 1 and the loop would
            // start over. For "ab\ncd" the pieces are [0, 2) and [3, 5), then start is 6 and the
            // loop ends. A final newline adds no blank line, and an empty text prints none.
            const std::size_t end = std::min(text.find('\n', start), text.size());
            out << "  " << std::string_view(text).substr(start, end - start) << '\n';
            start = end + 1;
        }
    }
}

void writeEntriesJson(std::ostream& out, std::string_view findText, const std::vector<DictionaryEntry>& entries) {
    out << "{\"find\": ";
    writeJsonString(out, findText);
    out << ", \"entries\": [";
    for (std::size_t index = 0; index < entries.size(); ++index) {
        if (index > 0) out << ", ";
        writeJsonEntry(out, entries[index]);
    }
    out << "]}\n";
}

}  // namespace velorin
