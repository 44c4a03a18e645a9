#include "tests/support/StoreSnapshot.h"

namespace velorin::testing {

std::string snapshotOf(const DictionaryStore& store, const DictionaryDirection& direction) {
    std::string snapshot;
    for (std::string_view word : store.listHeadwords(direction, "%")) {
        snapshot.append("word ").append(word).append("\n");
        const auto wordId = store.findHeadwordId(direction, word);
        if (!wordId) continue;
        snapshot.append(" id ").append(toString(*wordId)).append("\n");
        for (std::string_view meaning : store.listMeanings(direction, *wordId)) {
            snapshot.append(" meaning ").append(meaning).append("\n");
            if (const auto sample = store.findSampleStatement(direction, meaning)) snapshot.append(" sample ").append(*sample).append("\n");
        }
    }
    return snapshot;
}

std::string storeSnapshot(const DictionaryDirection& direction, const std::filesystem::path& file,
                          const std::string& credential) {
    DictionaryStore store(direction, credential, file);
    store.open();
    return snapshotOf(store, direction);
}

}  // namespace velorin::testing
