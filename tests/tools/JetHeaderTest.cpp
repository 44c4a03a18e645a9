// The header obfuscation and the password field, against the published form of the mask.

#include "jet/JetHeader.h"
#include "tests/support/RunProcess.h"
#include "tests/support/TestDatabase.h"
#include "tests/tools/MdbtoolsOutput.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace velorin::jet {
namespace {

// Sets the fields while the page is in the clear and puts the mask on last, so the caller gets the
// bytes a file would hold. The date is copied as a raw double, and 0 leaves its bytes zero.
std::vector<std::uint8_t> blankPage(bool jet4, double creationDate = 0) {
    std::vector<std::uint8_t> page(4096, 0);
    page[versionOffset] = jet4 ? jet4Version : jet3Version;
    std::memcpy(page.data() + creationDateOffset, &creationDate, sizeof creationDate);
    toggleHeaderMask(page);  // the page as stored
    return page;
}

TEST(JetHeader, MaskIsTheRc4KeyStreamOfTheFixedKey) {
    std::vector<std::uint8_t> clear(4096, 0);
    clear[versionOffset] = jet4Version;
    std::vector<std::uint8_t> page = clear;
    toggleHeaderMask(page);
    const std::vector<std::uint8_t> start(page.begin() + maskedRegionOffset, page.begin() + maskedRegionOffset + 8);
    // The masked bytes start out zero, so XOR with the key stream leaves the stream itself, and
    // its first eight bytes can be compared directly.
    EXPECT_EQ(start, (std::vector<std::uint8_t>{0xb5, 0x6f, 0x03, 0x62, 0x61, 0x08, 0xc2, 0x55}));
    EXPECT_EQ(page[maskedRegionOffset + jet4MaskedRegionLength], 0) << "the Jet 4 region is 128 bytes";
    // Masking is its own inverse: the same stream applied again must restore each byte, including
    // those outside the region.
    toggleHeaderMask(page);
    EXPECT_EQ(page, clear);
}

struct PasswordCase {
    const char* name;
    bool jet4;
    std::string password;
};

class Passwords : public ::testing::TestWithParam<PasswordCase> {};

TEST_P(Passwords, DecodeGivesBackWhatEncodeStored) {
    // A date other than zero matters for the Jet 4 cases, whose password mask is derived from it;
    // with date 0 that mask would change nothing.
    std::vector<std::uint8_t> page = blankPage(GetParam().jet4, 45292.75);
    encodePassword(page, GetParam().password);
    EXPECT_EQ(decodePassword(page), GetParam().password);
}

// Twenty characters is the longest password that fits, and the empty one must come back as empty.
// The names become test name suffixes, so they hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Values, Passwords,
                         ::testing::Values(PasswordCase{"Jet4Ascii", true, "Zozi2024Secret"},
                                           PasswordCase{"Jet4Empty", true, ""},
                                           PasswordCase{"Jet4TurkishLetters", true, "şifreĞİıçö"},
                                           PasswordCase{"Jet4TwentyCharacters", true, "abcdefghijklmnopqrst"},
                                           PasswordCase{"Jet3Latin1", false, "Gizli-Söz"},
                                           PasswordCase{"Jet3Empty", false, ""},
                                           PasswordCase{"Jet3TwentyCharacters", false, "ABCDEFGHIJKLMNOPQRST"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JetHeader, Jet4PasswordIsMaskedWithTheCreationDaysAsWellAsTheHeaderMask) {
    const double date = 45292.75;  // 45292 days = 0x0000b0ec
    std::vector<std::uint8_t> page = blankPage(true, date);
    encodePassword(page, "ab");
    // Takes the header mask off again, which leaves only the mask made from the date.
    toggleHeaderMask(page);
    const std::vector<std::uint8_t> field(page.begin() + 0x42, page.begin() + 0x42 + 8);
    // The password is stored as two-byte little-endian characters, XORed with the whole days as
    // the repeating bytes ec b0 00 00. So 'a' 00 becomes 'a'^ec b0, 'b' 00 stays as it is, and the
    // unused characters after them show the bare mask. The .75 of the date plays no part.
    EXPECT_EQ(field, (std::vector<std::uint8_t>{'a' ^ 0xec, 0xb0, 'b' ^ 0x00, 0x00, 0xec, 0xb0, 0x00, 0x00}));
}

TEST(JetHeader, Jet3PasswordHasNoDateMask) {
    std::vector<std::uint8_t> page = blankPage(false, 45292.75);
    encodePassword(page, "ab");
    toggleHeaderMask(page);
    // Jet 3 keeps one byte per character, so with the header mask off the letters stand next to
    // each other, followed by zero.
    EXPECT_EQ(page[0x42], 'a');
    EXPECT_EQ(page[0x43], 'b');
    EXPECT_EQ(page[0x44], 0);
}

TEST(JetHeader, PasswordsThatDoNotFitAreRefused) {
    std::vector<std::uint8_t> jet4 = blankPage(true, 45292);
    std::vector<std::uint8_t> jet3 = blankPage(false);
    EXPECT_THROW(encodePassword(jet4, "abcdefghijklmnopqrstu"), std::invalid_argument);
    // The explicit length keeps the zero byte; a plain literal would end at it and pass the valid
    // password "a".
    EXPECT_THROW(encodePassword(jet4, std::string("a\0b", 3)), std::invalid_argument);
    EXPECT_THROW(encodePassword(jet4, "\xff"), std::invalid_argument);
    EXPECT_THROW(encodePassword(jet3, "ğ"), std::invalid_argument);
    EXPECT_THROW(decodePassword(std::vector<std::uint8_t>(headerBytes - 1, 0)), std::invalid_argument);
}

// Reads as much of the first 4096 bytes as the file has; the rest of the page stays zero.
std::vector<std::uint8_t> firstPage(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> page(4096);
    in.read(reinterpret_cast<char*>(page.data()), static_cast<std::streamsize>(page.size()));
    return page;
}

TEST(JetHeader, WrittenDatabaseCarriesItsPasswordAndStaysReadable) {
    const auto secret = testing::writeTestDatabase("password Zozizaro2024\ntable T\ncolumn x long\nrows\n1\n\\.\n");
    const auto open = testing::writeTestDatabase("table T\ncolumn x long\nrows\n1\n\\.\n");
    EXPECT_EQ(decodePassword(firstPage(secret)), "Zozizaro2024");
    // A database described without a password line must decode as the empty password.
    EXPECT_EQ(decodePassword(firstPage(open)), "");
    EXPECT_EQ(testing::exportRows(secret, "T"), std::vector<std::string>{"1"});
    const testing::ProcessResult version = testing::runProcess({"mdb-ver", secret.string()});
    EXPECT_EQ(version.out, "JET4\n");
}

}  // namespace
}  // namespace velorin::jet
