#include "tools/cli/JsonLinesExport.h"

#include "tools/cli/JsonText.h"

#include <sstream>

namespace velorin {

void writeJsonEntry(std::ostream& out, const DictionaryEntry& entry) {
    out << "{\"headword\": ";
    writeJsonString(out, entry.headword);
    out << ", \"meanings\": [";
    for (std::size_t index = 0; index < entry.meanings.size(); ++index) {
        out << (index == 0 ? "{\"meaning\": " : ", {\"meaning\": ");
        writeJsonString(out, entry.meanings[index].meaning);
        out << ", \"sample\": ";
        writeJsonString(out, entry.meanings[index].sample);
        out << '}';
    }
    out << "]}";
}

void writeJsonLine(std::ostream& out, const DictionaryEntry& entry) {
    writeJsonEntry(out, entry);
    out << '\n';
}

void exportJsonLines(DictionaryEntries& entries, const std::function<void(std::string_view)>& write) {
    std::ostringstream line;
    while (const DictionaryEntry* entry = entries.next()) {
        line.str({});
        writeJsonLine(line, *entry);
        write(line.view());
    }
}

}  // namespace velorin
