/*
 * Writes text as a quoted JSON string one byte at a time, so the bytes of a multi-byte UTF-8
 * character pass through unchanged.
 */
#include "tools/cli/JsonText.h"

namespace velorin {

void writeJsonString(std::ostream& out, std::string_view text) {
    out << '"';
    for (const char c : text) {
        switch (c) {
        case '"':
            out << "\\\"";
            break;
        case '\\':
            out << "\\\\";
            break;
        case '\n':
            out << "\\n";
            break;
        case '\r':
            out << "\\r";
            break;
        case '\t':
            out << "\\t";
            break;
        default:
            // Without the cast, a UTF-8 byte such as 0xC3 would be negative where char is signed
            // and be escaped as a control character.
            if (const auto byte = static_cast<unsigned char>(c); byte < 0x20) {
                constexpr std::string_view hexDigits = "0123456789abcdef";
                out << "\\u00" << hexDigits[byte >> 4] << hexDigits[byte & 0xf];
            } else {
                out << c;
            }
        }
    }
    out << '"';
}

}  // namespace velorin
