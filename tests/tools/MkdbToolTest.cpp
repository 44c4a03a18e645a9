// velorin-mkdb as a user runs it: errors on standard error with the line, a non-zero exit
// status, and no output file left behind.

#include "jet/JetFormat.h"
#include "tests/support/FileBytes.h"
#include "tests/support/RunProcess.h"
#include "tests/support/TestDatabase.h"
#include "tests/tools/MdbtoolsOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

namespace velorin::testing {
namespace {

// Hands the path back so that a test can create a file and name it in one expression.
std::filesystem::path writeText(const std::filesystem::path& file, const std::string& text) {
    writeBytes(file, text);
    return file;
}

// Counts the direct entries by walking from the iterator to the default-constructed one, which
// marks the end. The tests use it to notice stray files next to the output.
std::size_t entriesIn(const std::filesystem::path& directory) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(directory), {}));
}

TEST(MkdbTool, WritesTheDescribedDatabase) {
    const auto directory = makeTemporaryDirectory();
    const auto description = writeText(directory / "d.tables", "table T\ncolumn w text\nrows\nçêk\n\\.\n");
    // VELORIN_MKDB is the path of the program under test, set by the build.
    const ProcessResult result = runProcess({VELORIN_MKDB, description.string(), (directory / "out.mdb").string()});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(exportRows(directory / "out.mdb", "T"), std::vector<std::string>{"çêk"});
}

struct FormatOption {
    const char* name;
    // Command line options, placed before the two file arguments.
    std::vector<std::string> options;
    std::uint8_t version;  // the byte at the header's version offset
};

// GoogleTest finds this overload through the argument's namespace and prints the name in place of
// the raw bytes of the struct.
void PrintTo(const FormatOption& option, std::ostream* out) { *out << option.name; }

class MkdbToolFormats : public ::testing::TestWithParam<FormatOption> {};

// mdbtools reads what the options make, every Turkish and Zazaki letter intact; an encoded file
// holds none of its text in the clear.
TEST_P(MkdbToolFormats, WriteWhatMdbtoolsReads) {
    const std::string letters = "çÇğĞıIiİöÖşŞüÜêÊîÎûÛ";
    // At two bytes a letter this takes 6000 bytes, more than a 4096-byte page, so the memo also
    // exercises storage beyond a single page. It is long enough, too, for a search to find an
    // unbroken run of it.
    const std::string longText(3000, 'x');
    const auto directory = makeTemporaryDirectory();
    const auto description = writeText(directory / "d.tables", "table T\ncolumn w text\ncolumn m memo\nrows\n" +
                                                                   letters + "\t" + letters + longText + "\n\\.\n");
    std::vector<std::string> arguments{VELORIN_MKDB};
    arguments.insert(arguments.end(), GetParam().options.begin(), GetParam().options.end());
    arguments.insert(arguments.end(), {description.string(), (directory / "out.mdb").string()});
    const ProcessResult result = runProcess(arguments);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(exportRows(directory / "out.mdb", "T"), std::vector<std::string>{letters + "\t" + letters + longText});
    const std::string bytes = readBytes(directory / "out.mdb");
    // at() throws if the file is too short to hold the version byte, where indexing would read
    // past the end.
    EXPECT_EQ(static_cast<std::uint8_t>(bytes.at(jet::versionOffset)), GetParam().version);
    // The file must be a whole number of pages, and the page size depends on the format.
    EXPECT_EQ(bytes.size() % (GetParam().version == jet::jet3Version ? jet::jet3Format : jet::jet4Format).pageSize, 0U);
    const bool encoded =
        std::find(GetParam().options.begin(), GetParam().options.end(), "--encoded") != GetParam().options.end();
    // The long text as Jet 3 (one byte a letter) and as Jet 4 (UCS-2) stores it.
    std::string wide;
    // The length 2 keeps the zero byte, which the plain literal would lose. The result is 200
    // bytes, 'x' and zero in turn.
    for (int i = 0; i < 100; ++i) wide += std::string("x\0", 2);
    // Both forms are searched for in both formats, since Jet 4 may also store such text compressed
    // to one byte a letter.
    const bool inTheClear =
        bytes.find(longText.substr(0, 100)) != std::string::npos || bytes.find(wide) != std::string::npos;
    // The two flags must be opposite: a plain file has to show the text, which proves that the
    // search works, and an encoded one must not.
    EXPECT_NE(inTheClear, encoded);
}

INSTANTIATE_TEST_SUITE_P(
    Options, MkdbToolFormats,
    ::testing::Values(FormatOption{"Jet4", {}, jet::jet4Version},
                      FormatOption{"Jet4Encoded", {"--encoded"}, jet::jet4Version},
                      FormatOption{"Jet3Turkish", {"--jet3", "1254"}, jet::jet3Version},
                      FormatOption{"Jet3TurkishEncoded", {"--encoded", "--jet3", "1254"}, jet::jet3Version}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadInput {
    const char* name;
    std::string description;
    // Begins with the line number, because the test puts the path and a colon in front of it.
    std::string error;  // a part of standard error, after the file name
};

void PrintTo(const BadInput& test, std::ostream* out) { *out << test.name; }

class MkdbToolErrors : public ::testing::TestWithParam<BadInput> {};

TEST_P(MkdbToolErrors, ReportTheLineAndLeaveNoOutput) {
    const auto directory = makeTemporaryDirectory();
    const auto description = writeText(directory / "bad.tables", GetParam().description);
    const auto output = directory / "out.mdb";
    const ProcessResult result = runProcess({VELORIN_MKDB, description.string(), output.string()});
    EXPECT_NE(result.status, 0);
    // The expected text is path, colon, line, then message, so a right message on the wrong line
    // fails as well.
    EXPECT_NE(result.err.find(description.string() + ":" + GetParam().error), std::string::npos) << result.err;
    EXPECT_FALSE(std::filesystem::exists(output));
    // Counting the entries also catches a temporary file under some other name, which the check on
    // the output path would miss.
    EXPECT_EQ(entriesIn(directory), 1U) << "only the description is left";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MkdbToolErrors,
    ::testing::Values(BadInput{"Malformed", "table\n", "1: expected: table NAME"},
                      BadInput{"UnknownType", "table T\ncolumn a date\n", "2: unknown type 'date'"},
                      BadInput{"ValueTooLong", "table T\ncolumn a text 2\nrows\nab\nabc\n\\.\n", "5: column a:"},
                      BadInput{"WrongFieldCount", "table T\ncolumn a long\ncolumn b long\nrows\n1\n\\.\n",
                               "5: the row has 1"},
                      BadInput{"BadEscape", "table T\ncolumn a text\nrows\n\\q\n\\.\n", "4: column a: unknown escape"},
                      BadInput{"IntegerOutOfRange", "table T\ncolumn a integer\nrows\n-32769\n\\.\n", "4: column a:"}),
    [](const auto& info) { return std::string(info.param.name); });

// 300 does not fit a byte, so the run fails only once it reaches the row. The earlier output must
// keep its content, and the two entries are that file and the description.
TEST(MkdbTool, FailureLeavesAnEarlierFileAsItWas) {
    const auto directory = makeTemporaryDirectory();
    const auto output = writeText(directory / "out.mdb", "earlier");
    const auto description = writeText(directory / "bad.tables", "table T\ncolumn a byte\nrows\n300\n\\.\n");
    EXPECT_NE(runProcess({VELORIN_MKDB, description.string(), output.string()}).status, 0);
    EXPECT_EQ(readBytes(output), "earlier");
    EXPECT_EQ(entriesIn(directory), 2U);
}

TEST(MkdbTool, MissingDescriptionAndWrongArgumentsFail) {
    const auto directory = makeTemporaryDirectory();
    // The directory is empty here, so none.tables does not exist.
    const ProcessResult missing =
        runProcess({VELORIN_MKDB, (directory / "none.tables").string(), (directory / "out.mdb").string()});
    EXPECT_NE(missing.status, 0);
    EXPECT_NE(missing.err.find("none.tables: cannot read"), std::string::npos) << missing.err;
    const ProcessResult usage = runProcess({VELORIN_MKDB, "only-one"});
    EXPECT_NE(usage.status, 0);
    EXPECT_NE(usage.err.find("usage: velorin-mkdb [--encoded] [--jet3 CODEPAGE] DESCRIPTION OUTPUT.mdb"),
              std::string::npos);
    for (const char* codePage : {"0", "x", "70000"}) {
        EXPECT_NE(runProcess({VELORIN_MKDB, "--jet3", codePage, "d.tables", (directory / "out.mdb").string()}).status,
                  0);
    }
    // This test writes nothing into the directory itself, so a single entry would be something the
    // program left behind.
    EXPECT_EQ(entriesIn(directory), 0U);
}

}  // namespace
}  // namespace velorin::testing
