#pragma once

#include <unicode/ucnv.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velorin::jetwriter {

// Converts UTF-8 to UTF-16 into `out`. Throws ValueError on ill-formed UTF-8.
void toUtf16(std::string_view utf8, std::u16string& out);

// Appends the text as Jet 4 stores it: UCS-2 little-endian, or, when `mayCompress` and it saves
// space, the compressed form (FF FE, then runs of one-byte characters and of two-byte characters,
// a 0 byte switching between them).
void appendJetText(std::u16string_view text, bool mayCompress, std::vector<std::uint8_t>& out);

// Text as Jet 3 stores it: one byte per character in the database's code page, a Windows
// single-byte code page such as 1254 (Turkish).
class CodePageText {
public:
    // Throws ValueError when ICU knows no single-byte code page of that number.
    explicit CodePageText(std::uint16_t codePage);
    ~CodePageText();
    CodePageText(const CodePageText&) = delete;
    CodePageText& operator=(const CodePageText&) = delete;

    // Appends the text's bytes. Throws ValueError for a character that the code page lacks.
    void append(std::u16string_view text, std::vector<std::uint8_t>& out) const;

    std::uint16_t number() const { return codePage_; }

private:
    UConverter* converter_;
    std::uint16_t codePage_;
};

}  // namespace velorin::jetwriter
