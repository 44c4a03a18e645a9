#pragma once

#include "tools/export/OutputFile.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velorin {

// A dictionary in the format of the dictd server, laid out as dictfmt lays out a UTF-8
// dictionary that searches all characters (--utf8 --allchars --index-keep-orig): the entries'
// texts go to the .dict file as they come; the .index file holds one line for each, "KEY TAB
// OFFSET TAB SIZE", with the headword after a fourth TAB where it differs from its key, sorted
// by the key's bytes, which is how dictd searches it. The key is the headword in lower case, as
// dictd folds a word it is asked for. Offsets and sizes are written in dictd's base 64.
class DictdWriter {
public:
    // A headword the index can hold: not empty, without a tab or a line break.
    static bool canIndex(std::string_view headword);

    explicit DictdWriter(OutputFile& dict) : dict_(dict) {}

    // Appends the text to the .dict file under the headword, which canIndex must accept.
    void add(std::string_view headword, std::string_view text);

    void writeIndex(OutputFile& index) const;

    // The key under which dictd finds the headword.
    static std::string keyOf(std::string_view headword);
    // The number in dictd's base 64: most significant digit first, "A" for 0.
    static std::string base64Number(std::uint64_t number);

private:
    struct IndexLine {
        std::string key;
        std::string headword;
        std::uint64_t offset;
        std::uint64_t size;
    };

    OutputFile& dict_;
    std::vector<IndexLine> lines_;
};

}  // namespace velorin
