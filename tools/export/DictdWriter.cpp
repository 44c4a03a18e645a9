/*
 * Builds a dictd dictionary in two steps. Each add appends a text to the .dict file and keeps its
 * key, offset and size in memory; writeIndex then sorts those records and writes them as lines. It
 * therefore has to follow the last add, or later entries are missing from the index.
 */
#include "tools/export/DictdWriter.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>

namespace velorin {

bool DictdWriter::canIndex(std::string_view headword) {
    return !headword.empty() && headword.find_first_of("\t\n\r") == std::string_view::npos;
}

void DictdWriter::add(std::string_view headword, std::string_view text) {
    // The offset is taken before the write, while size() is still the place where this text will
    // begin.
    lines_.push_back({keyOf(headword), std::string(headword), dict_.size(), text.size()});
    dict_.write(text);
}

void DictdWriter::writeIndex(OutputFile& index) const {
    // Pointers are sorted, so lines_ stays as it is; the stable sort keeps headwords with equal
    // keys in the order they were added.
    std::vector<const IndexLine*> sorted;
    sorted.reserve(lines_.size());
    for (const IndexLine& line : lines_) sorted.push_back(&line);
    // std::string compares its bytes as unsigned, as dictd does.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const IndexLine* a, const IndexLine* b) { return a->key < b->key; });

    std::string text;
    for (const IndexLine* line : sorted) {
        text.assign(line->key);
        text.append("\t").append(base64Number(line->offset)).append("\t").append(base64Number(line->size));
        if (line->headword != line->key) text.append("\t").append(line->headword);
        text += '\n';
        index.write(text);
    }
}

std::string DictdWriter::keyOf(std::string_view headword) {
    // Each character's simple lower case, as the C library's towlower gives it to dictd.
    std::string key;
    const auto length = static_cast<int32_t>(headword.size());
    for (int32_t at = 0; at < length;) {
        UChar32 c = 0;
        U8_NEXT(headword.data(), at, length, c);
        // U8_NEXT gives a negative value for malformed UTF-8; U+FFFD takes its place, as the
        // unchecked append below needs a valid code point.
        const UChar32 lower = c < 0 ? 0xFFFD : u_tolower(c);
        char bytes[U8_MAX_LENGTH];
        int32_t size = 0;
        U8_APPEND_UNSAFE(bytes, size, lower);
        key.append(bytes, static_cast<std::size_t>(size));
    }
    return key;
}

std::string DictdWriter::base64Number(std::uint64_t number) {
    constexpr std::string_view digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    // The body runs at least once, so 0 gives "A"; 64 gives "A" and then puts "B" before it, "BA".
    do {
        text.insert(text.begin(), digits[number & 0x3f]);
        number >>= 6;
    } while (number != 0);
    return text;
}

}  // namespace velorin
