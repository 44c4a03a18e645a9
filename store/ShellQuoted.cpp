#include "store/ShellQuoted.h"

#include <unicode/utf8.h>

#include <cstdint>

namespace velorin {

namespace {

bool printable(UChar32 c) { return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0); }

// The word as it is built: which kind of quoting its last part is in.
class ShellWord {
public:
    void quoted(std::string_view text) {
        enter(Part::Quoted);
        word_ += text;
    }
    void quote() {
        enter(Part::Bare);
        word_ += "\\'";
    }
    void escaped(std::string_view bytes) {
        enter(Part::Escaped);
        for (const char c : bytes) {
            const auto byte = static_cast<unsigned char>(c);
            word_ += '\\';
            word_ += static_cast<char>('0' + (byte >> 6));
            word_ += static_cast<char>('0' + ((byte >> 3) & 7));
            word_ += static_cast<char>('0' + (byte & 7));
        }
    }
    std::string finished() {
        enter(Part::Quoted);
        enter(Part::Bare);
        return std::move(word_);
    }

private:
    enum class Part { Bare, Quoted, Escaped };

    void enter(Part part) {
        if (part == part_) return;
        if (part_ != Part::Bare) word_ += '\'';
        if (part == Part::Quoted) word_ += '\'';
        if (part == Part::Escaped) word_ += "$'";
        part_ = part;
    }

    std::string word_;
    Part part_ = Part::Bare;
};

}  // namespace

std::string shellQuoted(std::string_view bytes) {
    ShellWord word;
    word.quoted({});
    const auto length = static_cast<int32_t>(bytes.size());
    for (int32_t at = 0; at < length;) {
        const int32_t start = at;
        UChar32 c = 0;
        U8_NEXT(bytes.data(), at, length, c);
        const std::string_view character =
            bytes.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(at - start));
        if (c == '\'')
            word.quote();
        else if (printable(c))
            word.quoted(character);
        else
            word.escaped(character);
    }
    return word.finished();
}

std::string betweenQuotes(std::string_view bytes) {
    const std::string word = shellQuoted(bytes);
    return word.substr(1, word.size() - 2);
}

}  // namespace velorin
