// velorin-mkdb as a user runs it: errors on standard error with the line, a non-zero exit
// status, and no output file left behind.

#include "tests/support/TestDatabase.h"
#include "tests/tools/Processes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace velorin::testing {
namespace {

std::filesystem::path writeText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

std::size_t entriesIn(const std::filesystem::path& directory) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(directory), {}));
}

TEST(MkdbTool, WritesTheDescribedDatabase) {
    const auto directory = makeTemporaryDirectory();
    const auto description = writeText(directory / "d.tables", "table T\ncolumn w text\nrows\nçêk\n\\.\n");
    const ProcessResult result = runProcess({VELORIN_MKDB, description.string(), (directory / "out.mdb").string()});
    ASSERT_EQ(result.exitStatus, 0) << result.errors;
    EXPECT_EQ(exportRows(directory / "out.mdb", "T"), std::vector<std::string>{"çêk"});
}

struct BadInput {
    const char* name;
    std::string description;
    std::string error;  // a part of standard error, after the file name
};

void PrintTo(const BadInput& test, std::ostream* out) { *out << test.name; }

class MkdbToolErrors : public ::testing::TestWithParam<BadInput> {};

TEST_P(MkdbToolErrors, ReportTheLineAndLeaveNoOutput) {
    const auto directory = makeTemporaryDirectory();
    const auto description = writeText(directory / "bad.tables", GetParam().description);
    const auto output = directory / "out.mdb";
    const ProcessResult result = runProcess({VELORIN_MKDB, description.string(), output.string()});
    EXPECT_NE(result.exitStatus, 0);
    EXPECT_NE(result.errors.find(description.string() + ":" + GetParam().error), std::string::npos) << result.errors;
    EXPECT_FALSE(std::filesystem::exists(output));
    EXPECT_EQ(entriesIn(directory), 1U) << "only the description is left";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MkdbToolErrors,
    ::testing::Values(BadInput{"Malformed", "table\n", "1: expected: table NAME"},
                      BadInput{"UnknownType", "table T\ncolumn a date\n", "2: unknown type 'date'"},
                      BadInput{"ValueTooLong", "table T\ncolumn a text 2\nrows\nab\nabc\n\\.\n", "5: column a:"},
                      BadInput{"WrongFieldCount", "table T\ncolumn a long\ncolumn b long\nrows\n1\n\\.\n", "5: the row has 1"},
                      BadInput{"BadEscape", "table T\ncolumn a text\nrows\n\\q\n\\.\n", "4: column a: unknown escape"},
                      BadInput{"IntegerOutOfRange", "table T\ncolumn a integer\nrows\n-32769\n\\.\n", "4: column a:"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MkdbTool, FailureLeavesAnEarlierFileAsItWas) {
    const auto directory = makeTemporaryDirectory();
    const auto output = writeText(directory / "out.mdb", "earlier");
    const auto description = writeText(directory / "bad.tables", "table T\ncolumn a byte\nrows\n300\n\\.\n");
    EXPECT_NE(runProcess({VELORIN_MKDB, description.string(), output.string()}).exitStatus, 0);
    std::ifstream in(output);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "earlier");
    EXPECT_EQ(entriesIn(directory), 2U);
}

TEST(MkdbTool, MissingDescriptionAndWrongArgumentsFail) {
    const auto directory = makeTemporaryDirectory();
    const ProcessResult missing =
        runProcess({VELORIN_MKDB, (directory / "none.tables").string(), (directory / "out.mdb").string()});
    EXPECT_NE(missing.exitStatus, 0);
    EXPECT_NE(missing.errors.find("none.tables: cannot read"), std::string::npos) << missing.errors;
    const ProcessResult usage = runProcess({VELORIN_MKDB, "only-one"});
    EXPECT_NE(usage.exitStatus, 0);
    EXPECT_NE(usage.errors.find("usage: velorin-mkdb DESCRIPTION OUTPUT.mdb"), std::string::npos);
    EXPECT_EQ(entriesIn(directory), 0U);
}

}  // namespace
}  // namespace velorin::testing
