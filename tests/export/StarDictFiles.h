#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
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
    std::string dict;

    // The text of the record's entry in the .dict file.
    std::string text(const IndexRecord& record) const { return dict.substr(record.offset, record.size); }
};

// NAME.ifo, NAME.idx and NAME.dict in the folder.
StarDictFiles readStarDict(const std::filesystem::path& folder, const std::string& name);

std::string readBytes(const std::filesystem::path& file);

}  // namespace velorin::testing
