#include "store/file/Jet4Text.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace velorin {
namespace {

// The UTF-8 bytes of U+0000..U+00FF: one for ASCII (the second byte then unused), two above.
constexpr auto latin1Utf8 = [] {
    std::array<std::array<char, 2>, 256> bytes{};
    for (unsigned c = 0; c < 0x80; ++c) bytes[c] = {static_cast<char>(c), 0};
    for (unsigned c = 0x80; c < 0x100; ++c)
        bytes[c] = {static_cast<char>(0xC0 | c >> 6), static_cast<char>(0x80 | (c & 0x3F))};
    return bytes;
}();

// UTF-16 code units in, UTF-8 out, one unit at a time: the units come from runs of one-byte and
// of two-byte characters, and a surrogate pair may straddle two runs.
// Writes into a buffer that the caller has made large enough: three bytes for each unit.
class Utf8Writer {
public:
    explicit Utf8Writer(char* out) : at_(out) {}

    void put(std::uint32_t unit) {
        if (unit < 0x80 && high_ == 0) {  // most characters of most texts
            *at_++ = static_cast<char>(unit);
            return;
        }
        if (unit >= 0xDC00 && unit <= 0xDFFF && high_ != 0) {
            code(0x10000 + ((high_ - 0xD800) << 10) + (unit - 0xDC00));
            high_ = 0;
            return;
        }
        flushHigh();
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            high_ = unit;
        } else {
            code(unit >= 0xDC00 && unit <= 0xDFFF ? replacement : unit);
        }
    }

    // The characters of a compressed text's run of one byte each, from `from` up to its 00 byte
    // or `end`; returns where the run ends. Each is below 0x100 and so no surrogate: only a high
    // surrogate left from before needs a look, once. Each character's UTF-8 bytes come from a
    // table, both written and the second kept only where it belongs: the texts mix ASCII with
    // other letters every few characters, where a branch on each would be mispredicted again and
    // again.
    const unsigned char* putOneByteRun(const unsigned char* from, const unsigned char* end) {
        if (from == end || *from == 0) return from;
        flushHigh();
        for (; from != end && *from != 0; ++from) {
            const unsigned c = *from;
            std::memcpy(at_, latin1Utf8[c].data(), 2);
            at_ += 1 + (c >> 7);
        }
        return from;
    }

    // After the last unit: a high surrogate still waiting has no low half. Returns the end of
    // what was written.
    char* finish() {
        flushHigh();
        return at_;
    }

    // Whether every character written lies below U+0300.
    bool belowU0300() const { return !aboveU02FF_; }

private:
    static constexpr std::uint32_t replacement = 0xFFFD;

    void flushHigh() {
        if (high_ != 0) code(replacement);
        high_ = 0;
    }

    void code(std::uint32_t c) {
        aboveU02FF_ |= c >= 0x300;
        const auto byte = [&](std::uint32_t b) { *at_++ = static_cast<char>(b); };
        if (c < 0x80) {
            byte(c);
        } else if (c < 0x800) {
            byte(0xC0 | c >> 6);
            byte(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            byte(0xE0 | c >> 12);
            byte(0x80 | (c >> 6 & 0x3F));
            byte(0x80 | (c & 0x3F));
        } else {
            byte(0xF0 | c >> 18);
            byte(0x80 | (c >> 12 & 0x3F));
            byte(0x80 | (c >> 6 & 0x3F));
            byte(0x80 | (c & 0x3F));
        }
    }

    char* at_;
    std::uint32_t high_ = 0;  // a high surrogate waiting for its low half
    bool aboveU02FF_ = false;
};

}  // namespace

DecodedText decodeJet4Text(std::string_view bytes, std::string& buffer) {
    // At most three UTF-8 bytes for each byte of compressed text, and for each two bytes of
    // UTF-16; a pair of four bytes becomes four. The buffer only grows, so that a buffer kept
    // from text to text is not cleared each time.
    if (buffer.size() < 3 * bytes.size()) buffer.resize(3 * bytes.size());
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    Utf8Writer writer(buffer.data());
    const std::size_t size = bytes.size();
    if (size >= 2 && byteAt(0) == 0xFF && byteAt(1) == 0xFE) {
        // Runs of one-byte and of two-byte characters, each run ended by a 00 byte.
        const auto* const begin = reinterpret_cast<const unsigned char*>(bytes.data());
        const unsigned char* const end = begin + size;
        const unsigned char* at = begin + 2;
        while (at != end) {
            at = writer.putOneByteRun(at, end);
            if (at == end) break;
            for (++at; end - at >= 2 && *at != 0; at += 2) writer.put(at[0] | std::uint32_t{at[1]} << 8);
            if (at == end || (end - at == 1 && *at != 0)) break;  // the end, or half a character
            ++at;
        }
    } else {
        for (std::size_t i = 0; i + 1 < size; i += 2) writer.put(byteAt(i) | std::uint32_t{byteAt(i + 1)} << 8);
    }
    const char* const end = writer.finish();
    return {{buffer.data(), static_cast<std::size_t>(end - buffer.data())}, writer.belowU0300()};
}

}  // namespace velorin
