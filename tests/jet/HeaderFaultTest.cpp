// The header check that the reader and the file check share: which starts and sizes of a file are
// a Jet database that libmdb reads, and why the others are not.

#include "jet/JetFormat.h"
#include "jet/JetHeader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

namespace velorin::jet {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The first bytes of a file: the magic number, the format name and the version.
Bytes start(std::uint8_t version, std::string_view formatName = jetFormatName) {
    // The vector starts out as zeros and has just the length the check needs, one byte less being
    // refused below. std::copy checks no bounds, so a format name must fit between
    // formatNameOffset and the end.
    Bytes bytes(headerCheckBytes);
    std::copy(headerMagic.begin(), headerMagic.end(), bytes.begin());
    std::copy(formatName.begin(), formatName.end(), bytes.begin() + formatNameOffset);
    bytes[versionOffset] = version;
    return bytes;
}

struct HeaderCase {
    const char* name;
    Bytes start;
    std::uint64_t fileSize;
    // std::nullopt where the header is accepted, otherwise the exact text of the fault.
    std::optional<std::string_view> fault;
};

void PrintTo(const HeaderCase& c, std::ostream* out) { *out << c.name; }

// The bytes come by value, so the caller's start stays as it was; at() throws for an index past
// the end.
Bytes changed(Bytes bytes, std::size_t at, std::uint8_t value) {
    bytes.at(at) = value;
    return bytes;
}

Bytes withoutLastByte(Bytes bytes) {
    bytes.pop_back();
    return bytes;
}

// The sizes follow the format's own page size. Three Jet 3 pages are not a whole number of Jet 4
// pages, which the case Jet4InJet3Pages rests on.
constexpr std::uint64_t jet4Pages(std::uint64_t count) { return count * jet4Format.pageSize; }
constexpr std::uint64_t jet3Pages(std::uint64_t count) { return count * jet3Format.pageSize; }

constexpr std::string_view noSignature = "page 0 carries no Jet signature";
constexpr std::string_view notWholePages = "the file is not a whole number of pages";

// Three pages are accepted and two are too few, for both page sizes. "Standard XYZ DB" is given
// with its length, 16, because a view made from the bare literal would end before the NUL;
// "Standard Jet DBX" has 16 characters as well, with an X where the NUL belongs.
const HeaderCase headerCases[] = {
    {"Jet4", start(jet4Version), jet4Pages(3), std::nullopt},
    {"Jet3", start(jet3Version), jet3Pages(3), std::nullopt},
    {"AceOfTheNewestVersion", start(newestVersion, aceFormatName), jet4Pages(3), std::nullopt},
    {"VersionNewerThanLibmdbKnows", start(newestVersion + 1), jet4Pages(3), "unknown Jet version"},
    {"OtherFormatName", start(jet4Version, std::string_view("Standard XYZ DB\0", 16)), jet4Pages(3), noSignature},
    {"FormatNameWithoutItsNul", start(jet4Version, "Standard Jet DBX"), jet4Pages(3), noSignature},
    {"FirstByteNoDatabasePage", changed(start(jet4Version), 0, dataPageType), jet4Pages(3), noSignature},
    {"MagicNumberChanged", changed(start(jet4Version), 1, 0x00), jet4Pages(3), noSignature},
    {"StartShorterThanTheVersion", withoutLastByte(start(jet4Version)), headerCheckBytes - 1,
     "the file is too short for a header"},
    {"EmptyFile", {}, 0, "the file is too short for a header"},
    {"Jet4InJet3Pages", start(jet4Version), jet3Pages(3), notWholePages},
    {"Jet3WithAPartialPage", start(jet3Version), jet3Pages(3) + 1, notWholePages},
    {"Jet4EndingBeforeTheCatalog", start(jet4Version), jet4Pages(2), "the file ends before the catalog"},
    {"Jet3EndingBeforeTheCatalog", start(jet3Version), jet3Pages(2), "the file ends before the catalog"},
};

class HeaderFaultTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderFaultTest, NamesTheFaultOrNone) {
    const HeaderCase& c = GetParam();
    EXPECT_EQ(headerFault(c.start, c.fileSize), c.fault);
}

// GoogleTest allows no blanks or punctuation in these names, hence the run-together case names.
INSTANTIATE_TEST_SUITE_P(Starts, HeaderFaultTest, ::testing::ValuesIn(headerCases),
                         [](const ::testing::TestParamInfo<HeaderCase>& info) { return info.param.name; });

// Addresses are compared, so formatOf has to return the shared format objects and not equal
// copies. int{version} prints a number where a std::uint8_t would print as a character.
TEST(FormatOf, TakesJet3PagesForVersion0AndJet4PagesForEveryLaterVersion) {
    EXPECT_EQ(&formatOf(start(jet3Version)), &jet3Format);
    for (std::uint8_t version = jet4Version; version <= newestVersion; ++version) {
        EXPECT_EQ(&formatOf(start(version)), &jet4Format) << int{version};
    }
}

}  // namespace
}  // namespace velorin::jet
