#pragma once

#include "search/DesktopSearch.h"
#include "store/DictionaryStore.h"
#include "store/file/FileIdentity.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace velorin {

// The dictionary that desktop search answers from: Zozizaro.mdb of the working folder, where the
// launcher starts the service as it starts the program, read in both directions with the
// deployment's credential. It is read again whenever the file is replaced or rewritten. A file
// that cannot be read gives no search, and its error is one line on standard error, written once
// for as long as the file and its error stay the same.
class OpenDictionary {
public:
    OpenDictionary() = default;
    OpenDictionary(const OpenDictionary&) = delete;
    OpenDictionary& operator=(const OpenDictionary&) = delete;

    // The search over the file as it is now; nullptr when it cannot be read. The first call and
    // every call after the file changed read it, which takes about half a second at a million
    // headwords.
    const DesktopSearch* current();

private:
    void read();
    void report(const std::string& failure);

    bool read_ = false;
    std::optional<FileIdentity> identity_;  // of the file when it was last read
    std::array<std::unique_ptr<DictionaryStore>, 2> stores_;
    std::unique_ptr<DesktopSearch> search_;
    std::string reported_;  // the failure last written
};

}  // namespace velorin
