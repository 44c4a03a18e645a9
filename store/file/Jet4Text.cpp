#include "store/file/Jet4Text.h"

#include <cstdint>
#include <cstring>

namespace velorin {
namespace {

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

    // The units of a run of one-byte characters, each below 0x100 and so no surrogate: only a
    // high surrogate left from before needs a look, once, and each character is one or two bytes.
    void putOneByteRun(const unsigned char* from, const unsigned char* end) {
        if (from == end) return;
        flushHigh();
        for (; from != end; ++from) {
            const unsigned c = *from;
            if (c < 0x80) {
                *at_++ = static_cast<char>(c);
            } else {
                *at_++ = static_cast<char>(0xC0 | c >> 6);
                *at_++ = static_cast<char>(0x80 | (c & 0x3F));
            }
        }
    }

    // After the last unit: a high surrogate still waiting has no low half. Returns the end of
    // what was written.
    char* finish() {
        flushHigh();
        return at_;
    }

private:
    static constexpr std::uint32_t replacement = 0xFFFD;

    void flushHigh() {
        if (high_ != 0) code(replacement);
        high_ = 0;
    }

    void code(std::uint32_t c) {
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
};

}  // namespace

std::string_view decodeJet4Text(std::string_view bytes, std::string& buffer) {
    // At most three UTF-8 bytes for each byte of compressed text, and for each two bytes of
    // UTF-16; a pair of four bytes becomes four. The buffer only grows, so that a buffer kept
    // from text to text is not cleared each time.
    if (buffer.size() < 3 * bytes.size()) buffer.resize(3 * bytes.size());
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    Utf8Writer writer(buffer.data());
    const std::size_t size = bytes.size();
    if (size >= 2 && byteAt(0) == 0xFF && byteAt(1) == 0xFE) {
        // Runs of one-byte and of two-byte characters, each run ended by a 00 byte.
        std::size_t i = 2;
        for (bool oneByte = true; i < size; oneByte = !oneByte, ++i) {
            if (oneByte) {
                const auto* run = reinterpret_cast<const unsigned char*>(bytes.data()) + i;
                const void* zero = std::memchr(run, 0, size - i);
                const std::size_t length =
                    zero ? static_cast<std::size_t>(static_cast<const unsigned char*>(zero) - run) : size - i;
                writer.putOneByteRun(run, run + length);
                i += length;
            } else {
                for (; i + 1 < size && byteAt(i) != 0; i += 2)
                    writer.put(byteAt(i) | std::uint32_t{byteAt(i + 1)} << 8);
                if (i + 1 == size && byteAt(i) != 0) break;  // half a character
            }
        }
    } else {
        for (std::size_t i = 0; i + 1 < size; i += 2) writer.put(byteAt(i) | std::uint32_t{byteAt(i + 1)} << 8);
    }
    return {buffer.data(), static_cast<std::size_t>(writer.finish() - buffer.data())};
}

}  // namespace velorin
