#pragma once

#include <string>
#include <string_view>

namespace velorin {

// A text decoded to UTF-8.
struct DecodedText {
    std::string_view utf8;
    // Every character lies below U+0300, as in most Turkish and Zazaki texts: such a text is in
    // NFC without a look at it, whatever its characters are.
    bool belowU0300 = false;
};

// Jet 4 stores text as UTF-16LE, or "compressed" when it begins with FF FE: then a 00 byte toggles
// between one byte per character (U+0000..U+00FF) and two. libmdb's own conversion goes through
// iconv's UCS-2 and turns every character outside the BMP into "??", so the store decodes Jet 4
// text itself. Returns the text as UTF-8, written into `buffer` (which grows as needed): a
// surrogate pair becomes its character, even when a toggle lies between its halves; an unpaired
// surrogate becomes U+FFFD; a last odd byte where two were due is dropped.
DecodedText decodeJet4Text(std::string_view bytes, std::string& buffer);

}  // namespace velorin
