#pragma once

#include "tools/jetwriter/JetDatabase.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace velorin::jetwriter {

// A description that cannot be read; what() is "FILE:LINE: message".
class DescriptionError : public std::runtime_error {
public:
    DescriptionError(const std::string& file, std::size_t line, const std::string& message);

    const std::string& file() const { return file_; }
    std::size_t line() const { return line_; }
    const std::string& message() const { return message_; }

private:
    std::string file_;
    std::size_t line_;
    std::string message_;
};

// Reads a database description (UTF-8, line based):
//     # comment                  ignored, as are blank lines, outside a rows block
//     password SECRET            at most once, before the first table
//     encoded                    at most once, before the first table: an encoded database
//     jet3 CODEPAGE              at most once, before the first table: an Access 97 (Jet 3) file
//                                whose texts are in that Windows code page (1254: Turkish)
//     table NAME
//     column NAME TYPE [LENGTH]  byte | integer | long | single | double | currency | text | memo;
//                                LENGTH for text only, 1..255
//     column NAME decimal [PRECISION [SCALE]]   1..28 digits in all (18), of them 0..PRECISION
//                                after the point (0)
//     rows                       the table's rows follow, one per line, fields separated by TAB
//     \.                         ends the rows block
// A field that is exactly \N is NULL; \t \n \r \\ stand for TAB, newline, carriage return and
// backslash; any other backslash is an error. Lines may end in CR LF. Every value is checked
// against its column. `fileName` names the text in errors. Throws DescriptionError.
DatabaseDef parseDescription(std::string_view text, const std::string& fileName);

// Reads the description in a file. Throws DescriptionError (line 0 when the file cannot be read).
DatabaseDef readDescription(const std::filesystem::path& file);

}  // namespace velorin::jetwriter
