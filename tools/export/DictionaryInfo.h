#pragma once

#include <string>

namespace velorin {

// What an exported dictionary tells about itself, in the fields of StarDict's .ifo file and of
// dictd's 00-database entries. Empty fields are left out.
struct DictionaryInfo {
    std::string bookname;     // the name a dictionary program lists it under
    std::string description;  // the direction and the file it was exported from
    std::string date;         // the export's day, "2026.12.24"
    std::string website;
    std::string email;
};

}  // namespace velorin
