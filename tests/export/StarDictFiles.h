#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace velorin::testing {

// A StarDict dictionary as its files hold it, read back byte by byte for checks.
struct StarDictFiles {
    struct IndexRecord {
        std::string word;
        std::uint32_t offset;
        std::uint32_t size;
    };

    std::string ifoText;
    std::map<std::string, std::string> ifo;  // the options after the first line
    std::string idx;
    std::vector<IndexRecord> records;  // parsed from idx; ADD_FAILURE on a malformed record
    // NAME.syn: each synonym with the place in `records` of the word it points at; empty when
    // there is no such file.
    std::vector<std::pair<std::string, std::uint32_t>> synonyms;
    std::string dict;  // NAME.dict, or NAME.dict.dz uncompressed where only that is there

    // The text of the record's entry in the .dict file.
    std::string text(const IndexRecord& record) const { return dict.substr(record.offset, record.size); }
};

// NAME.ifo, NAME.idx, NAME.syn and NAME.dict (or NAME.dict.dz) in the folder.
StarDictFiles readStarDict(const std::filesystem::path& folder, const std::string& name);

// The uncompressed bytes of a gzip (or dictzip) file.
std::string readGzip(const std::filesystem::path& file);

}  // namespace velorin::testing
