// Writes more of the cache fuzzer's seeds into the folder it is given: the caches that the store
// writes for both directions of each dictionary file given, whose sections hold real snapshots,
// so that mutations reach the checks of the snapshot's structures and the queries over them.

#include "store/DictionaryDirection.h"
#include "store/DictionaryStore.h"

#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    namespace fs = std::filesystem;
    const fs::path folder = argv[1];
    // Each cache is written into a folder of its own and then moved into the seeds under a name of
    // its file and direction, as the store keeps only the newest few caches of a folder.
    const fs::path written = folder / "written";
    for (int file = 2; file < argc; ++file) {
        for (const velorin::DictionaryDirection& direction : velorin::directions) {
            fs::remove_all(written);
            velorin::DictionaryStore store(direction, "", argv[file], written);
            store.open(1);
            for (const fs::directory_entry& cache : fs::directory_iterator(written))
                fs::rename(cache.path(), folder / (fs::path(argv[file]).stem().string() + "-" +
                                                   std::string(direction.commandLineName) + ".snapshot"));
        }
    }
    fs::remove_all(written);
    return 0;
}
