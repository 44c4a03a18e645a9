// RC4 against the published test vectors, and undone by a second application.

#include "jet/Rc4.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace velorin::jet {
namespace {

std::vector<std::uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

struct Rc4Case {
    std::string_view key;
    std::string_view plain;
    // As long as the plain text, since RC4 replaces each byte by one byte.
    std::vector<std::uint8_t> cipher;
};

TEST(Rc4, EncryptsThePublishedVectorsAndDecryptsThemAgain) {
    const Rc4Case cases[] = {
        {"Key", "Plaintext", {0xbb, 0xf3, 0x16, 0xe8, 0xd9, 0x40, 0xaf, 0x0a, 0xd3}},
        {"Wiki", "pedia", {0x10, 0x21, 0xbf, 0x04, 0x20}},
        {"Secret",
         "Attack at dawn",
         {0x45, 0xa0, 0x1f, 0x64, 0x5f, 0xc3, 0x5b, 0x38, 0x35, 0x52, 0x54, 0x4b, 0x9b, 0xf5}},
    };
    for (const Rc4Case& c : cases) {
        std::vector<std::uint8_t> bytes = bytesOf(c.plain);
        // rc4 changes the bytes in place. The key is passed afresh for the second call, which has
        // to start the same keystream again: the cipher text XORed with it gives the plain text
        // back.
        rc4(bytesOf(c.key), bytes);
        EXPECT_EQ(bytes, c.cipher) << c.key;
        rc4(bytesOf(c.key), bytes);
        EXPECT_EQ(bytes, bytesOf(c.plain)) << c.key;
    }
}

}  // namespace
}  // namespace velorin::jet
