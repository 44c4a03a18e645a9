#include "tests/support/StoreSnapshot.h"

#include <map>

namespace velorin::testing {

std::string snapshotOf(const DictionaryStore& store) {
    std::string snapshot;
    std::map<std::string_view, std::size_t> seen;  // items of each text so far
    for (std::string_view word : store.listHeadwords("%")) {
        snapshot.append("word ").append(word).append("\n");
        const auto wordId = store.findHeadwordId(word, seen[word]++);
        if (!wordId) continue;
        snapshot.append(" id ").append(toString(*wordId)).append("\n");
        for (std::string_view meaning : store.listMeanings(*wordId)) {
            snapshot.append(" meaning ").append(meaning).append("\n");
            if (const auto sample = store.findSampleStatement(*wordId, meaning))
                snapshot.append(" sample ").append(*sample).append("\n");
        }
    }
    return snapshot;
}

std::string storeSnapshot(const DictionaryDirection& direction, const std::filesystem::path& file,
                          const std::string& credential) {
    DictionaryStore store(direction, credential, file);
    store.open();
    return snapshotOf(store);
}

}  // namespace velorin::testing
