#include "lookup/EntryText.h"

namespace velorin {

std::string entryText(const DictionaryEntry& entry) {
    std::string text;
    for (const EntryMeaning& meaning : entry.meanings) {
        if (!text.empty()) text += '\n';
        text += meaning.item;
        if (!meaning.sample.empty()) {
            text += '\n';
            text += meaning.sample;
        }
    }
    return text;
}

}  // namespace velorin
