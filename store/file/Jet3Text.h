#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct UConverter;

namespace velorin {

// Jet 3 stores text in the code page that its header names. The store decodes it with ICU rather
// than through libmdb, whose iconv conversion a MDB_JET3_CHARSET setting in the environment would
// change. A code page that ICU does not know is read as Western (1252), the code page of every
// Access 97 file at hand and libmdb's own default.
class Jet3Text {
public:
    explicit Jet3Text(std::uint16_t codePage);
    ~Jet3Text();
    Jet3Text(const Jet3Text&) = delete;
    Jet3Text& operator=(const Jet3Text&) = delete;

    // Returns the text as UTF-8, written into `buffer`; a byte the code page leaves unmapped
    // becomes U+FFFD.
    std::string_view decode(std::string_view bytes, std::string& buffer) const;

private:
    UConverter* converter_ = nullptr;
};

}  // namespace velorin
