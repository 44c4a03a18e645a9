#include "lookup/DictionaryEntry.h"

namespace velorin {

void clickEntry(MemoryLookupView& view, std::size_t position, DictionaryEntry& entry) {
    // The click on the headword selects its first meaning, as in the window.
    view.selectWord(position);
    entry.headword = view.words()[position];
    entry.meanings.resize(view.meanings().size());
    for (std::size_t index = 0; index < entry.meanings.size(); ++index) {
        if (index > 0) view.selectMeaning(index);
        entry.meanings[index] = {view.meanings()[index], view.meaning(), view.sample()};
    }
}

}  // namespace velorin
