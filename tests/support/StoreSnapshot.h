#pragma once

#include "store/DictionaryDirection.h"
#include "store/DictionaryStore.h"

#include <filesystem>
#include <string>

namespace velorin::testing {

// Everything an open store answers in its direction, as one text: every headword (pattern "%")
// (each item, a headword written twice twice) with its wordID, its meanings and each meaning's
// sample. Two stores that read the same give the
// same text.
std::string snapshotOf(const DictionaryStore& store);

// The snapshot of a store opened over the file. Store errors pass to the caller.
std::string storeSnapshot(const DictionaryDirection& direction, const std::filesystem::path& file,
                          const std::string& credential = "");

}  // namespace velorin::testing
