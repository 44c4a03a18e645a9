// Writes more of the cache fuzzer's seeds into the folder it is given: the caches that the store
// writes for both directions of each dictionary file given, whose sections hold real snapshots,
// so that mutations reach the checks of the snapshot's structures and the queries over them.

#include "store/DictionaryDirection.h"
#include "store/DictionaryStore.h"

#include <filesystem>

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const std::filesystem::path folder = argv[1];
    for (int file = 2; file < argc; ++file) {
        for (const velorin::DictionaryDirection& direction : velorin::directions) {
            velorin::DictionaryStore store(direction, "", argv[file], folder);
            store.open(1);
        }
    }
    return 0;
}
