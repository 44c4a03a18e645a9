// Numbers as Jet stores them, and the wordID values that they become.

#include "jet/ColumnTypes.h"
#include "store/WordId.h"
#include "store/file/JetNumber.h"
#include "store/file/ScaledDecimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace velorin {
namespace {

// Checks three steps in turning a stored number into a wordID, each tested apart from the others.
// A decimal made of four 32-bit words, a sign and a scale must become the nearest double; the raw
// bytes of a Jet column must become a double or nothing, depending on the column type and byte
// count; and a double must become a wordID that compares and prints by value. The first two run
// from tables of named cases, the third from direct assertions. Doubles are compared exactly,
// without a tolerance, so an error in the last bit fails.
struct DecimalCase {
    const char* name;
    // The words run from most to least significant: {0, 1, 0, 0} is 2^64. The sign and the scale
    // follow, the scale counting decimal places, so 15 with true and 1 is -1.5.
    ScaledDecimal number;
    double nearest;
};

class ScaledDecimalTest : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(ScaledDecimalTest, IsTheNearestDouble) { EXPECT_EQ(nearestDouble(GetParam().number), GetParam().nearest); }

INSTANTIATE_TEST_SUITE_P(
    Values, ScaledDecimalTest,
    ::testing::Values(DecimalCase{"Zero", {{0, 0, 0, 0}, false, 0}, 0.0},
                      DecimalCase{"One", {{0, 0, 0, 1}, false, 0}, 1.0},
                      DecimalCase{"OneWithScale", {{0, 0, 0, 100}, false, 2}, 1.0},
                      DecimalCase{"Negative", {{0, 0, 0, 15}, true, 1}, -1.5},
                      // 1.1 is no double: the nearest is the literal's, as a Double column holds it.
                      DecimalCase{"ElevenTenths", {{0, 0, 0, 11}, false, 1}, 1.1},
                      DecimalCase{"EveryWord", {{0, 1, 0, 0}, false, 0}, 18446744073709551616.0},
                      DecimalCase{"MostSignificantWord", {{1, 0, 0, 0}, false, 0}, 79228162514264337593543950336.0},
                      // 2^53 + 1 lies halfway between two doubles and rounds to the even one; 2^53 + 3 rounds up.
                      DecimalCase{"HalfwayToEven", {{0, 0, 0x200000, 1}, false, 0}, 9007199254740992.0},
                      DecimalCase{"HalfwayUp", {{0, 0, 0x200000, 3}, false, 0}, 9007199254740996.0},
                      // 28 nines: the largest Decimal of Access, and its smallest step.
                      DecimalCase{"LargestDecimal",
                                  {{0, 0x204FCE5E, 0x3E250261, 0x0FFFFFFF}, false, 0},
                                  9.999999999999999999999999999e27},
                      DecimalCase{"SmallestStep", {{0, 0, 0, 1}, true, 28}, -1e-28}),
    [](const ::testing::TestParamInfo<DecimalCase>& info) { return std::string(info.param.name); });

struct StoredNumberCase {
    const char* name;
    std::uint8_t type;
    // In the order they lie in the file, least significant first within a number: {0xFE, 0xFF} is
    // 0xFFFE, an Integer of -2.
    std::vector<unsigned char> bytes;
    // Matters to the Decimal cases, whose bytes hold no scale of their own; the other types pass
    // 0.
    unsigned scale;
    double value;
};

class JetNumberTest : public ::testing::TestWithParam<StoredNumberCase> {};

// Each size is read from its own bytes, as many as the type's row gives, and none from fewer.
TEST_P(JetNumberTest, ReadsTheStoredValue) {
    const StoredNumberCase& c = GetParam();
    const jet::ColumnType& type = *jet::columnType(c.type);
    EXPECT_EQ(type.kind, jet::ValueKind::Number);
    EXPECT_EQ(type.fixedSize, c.bytes.size());
    EXPECT_EQ(jetNumber(type, c.bytes, c.scale), c.value);
    EXPECT_EQ(jetNumber(type, std::span(c.bytes).first(c.bytes.size() - 1), c.scale), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, JetNumberTest,
    ::testing::Values(
        StoredNumberCase{"Byte", jet::byteType, {0xFF}, 0, 255},
        StoredNumberCase{"Integer", jet::integerType, {0xFE, 0xFF}, 0, -2},
        StoredNumberCase{"Long", jet::longType, {0x00, 0x00, 0x00, 0x80}, 0, -2147483648.0},
        StoredNumberCase{"Single", jet::singleType, {0x00, 0x00, 0xC0, 0x3F}, 0, 1.5},
        StoredNumberCase{
            "SingleTenthIsNoDoubleTenth", jet::singleType, {0xCD, 0xCC, 0xCC, 0x3D}, 0, 0.100000001490116119384765625},
        StoredNumberCase{"Double", jet::doubleType, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0xBF}, 0, -1.5},
        StoredNumberCase{"Currency", jet::currencyType, {0xB8, 0x88, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, 0, 3.5},
        StoredNumberCase{
            "NegativeCurrency", jet::currencyType, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0, -0.0001},
        StoredNumberCase{"SmallestCurrency",
                         jet::currencyType,
                         {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80},
                         0,
                         -922337203685477.5808},
        StoredNumberCase{"Decimal", jet::decimalType, {0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x04, 0, 0, 0}, 0, 4},
        StoredNumberCase{
            "NegativeDecimal", jet::decimalType, {0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01, 0, 0, 0}, 0, -1},
        StoredNumberCase{
            "ScaledDecimal", jet::decimalType, {0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x0F, 0, 0, 0}, 1, 1.5},
        StoredNumberCase{"DecimalWords",
                         jet::decimalType,
                         {0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0x02, 0, 0, 0, 0x01, 0, 0, 0},
                         0,
                         8589934593.0}),
    [](const ::testing::TestParamInfo<StoredNumberCase>& info) { return std::string(info.param.name); });

TEST(JetNumberTypes, OtherTypesAreNoNumbers) {
    for (const jet::ColumnType& type : jet::columnTypes) {
        if (type.kind != jet::ValueKind::Number) {
            EXPECT_EQ(jetNumber(type, std::vector<unsigned char>(17), 0), std::nullopt) << type.name;
        }
    }
}

TEST(WordIdTest, EqualsAcrossSizesByValue) {
    EXPECT_EQ(WordId(1), WordId::ofNumber(1.0));
    EXPECT_EQ(WordId(std::int64_t{-7}), WordId::ofNumber(-7.0));
    EXPECT_EQ(WordId::ofNumber(-0.0), WordId(0));
    EXPECT_EQ(WordId::ofNumber(1.5), WordId::ofNumber(1.5));
    // A fraction is neither cut down to 1 nor rounded up to 2, but sorts between them.
    EXPECT_NE(WordId::ofNumber(1.5), WordId(1));
    EXPECT_NE(WordId::ofNumber(1.5), WordId(2));
    EXPECT_LT(WordId::ofNumber(1.5), WordId(2));
    // NaN is unequal even to itself, so it could never be found again as an id.
    EXPECT_EQ(WordId::ofNumber(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
    EXPECT_EQ(WordId::ofNumber(std::numeric_limits<double>::infinity()), WordId::ofNumber(HUGE_VAL));
}

TEST(WordIdTest, PrintsTheShortestTextThatReadsBack) {
    for (const auto& [value, text] : std::vector<std::pair<double, std::string>>{
             {1, "1"}, {-2147483648.0, "-2147483648"}, {1.5, "1.5"}, {0.1, "0.1"}, {1e300, "1e+300"}}) {
        std::ostringstream out;
        // Dereferencing needs a number that has a wordID, so NaN can't join this list.
        out << *WordId::ofNumber(value);
        EXPECT_EQ(out.str(), text);
        EXPECT_EQ(toString(*WordId::ofNumber(value)), text);
    }
}

}  // namespace
}  // namespace velorin
