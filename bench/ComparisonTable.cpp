/*
 * Turns comparisons into rows of readable text and leaves the layout to the TextTable it holds.
 * add picks the formatter by the comparison's unit, and that formatter scales the value to a
 * fitting prefix before threeDigits rounds it. Rows gather in the table until print writes them.
 */
#include "bench/ComparisonTable.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace velorin::bench {
namespace {

// Three significant digits: enough to compare, few enough to read.
std::string threeDigits(double value, const char* unit) {
    // Decimals shrink as the whole part grows: 1.234 gives 1.23, 12.34 gives 12.3 and 123.4 gives
    // 123.
    const int decimals = value >= 100 ? 0 : value >= 10 ? 1 : 2;
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.*f %s", decimals, value, unit);
    return text.data();
}

}  // namespace

// The largest unit that leaves at least 1 wins: 0.0025 s prints as 2.50 ms. Zero falls through to
// 0.00 ns.
std::string formatSeconds(double seconds) {
    if (seconds >= 1) return threeDigits(seconds, "s");
    if (seconds >= 1e-3) return threeDigits(seconds * 1e3, "ms");
    if (seconds >= 1e-6) return threeDigits(seconds * 1e6, "µs");
    return threeDigits(seconds * 1e9, "ns");
}

// Prefixes are decimal, in steps of 1000 and not 1024, so 277000000 bytes print as 277 MB.
std::string formatBytes(double bytes) {
    if (bytes >= 1e9) return threeDigits(bytes / 1e9, "GB");
    if (bytes >= 1e6) return threeDigits(bytes / 1e6, "MB");
    if (bytes >= 1e3) return threeDigits(bytes / 1e3, "kB");
    return threeDigits(bytes, "B");
}

std::string formatRatio(double ratio) {
    std::array<char, 32> text{};
    // Three decimals would show little or nothing of so small a ratio, so 0.0004 prints as 1/2500.
    // Zero is kept out because it has no reciprocal.
    if (ratio != 0 && ratio < 0.001)
        std::snprintf(text.data(), text.size(), "1/%.0f", 1 / ratio);
    else
        std::snprintf(text.data(), text.size(), "%.3f", ratio);
    return text.data();
}

ComparisonTable::ComparisonTable()
    : table_({{"headwords", true},
              {"direction"},
              {"measure"},
              {"Velorin", true},
              {"against"},
              {"baseline", true},
              {"ratio", true},
              {"target"},
              {"met"}}) {}

void ComparisonTable::add(const std::string& headwords, const std::string& direction, const Comparison& comparison) {
    const auto format = [&](double value) {
        return comparison.unit == Comparison::Unit::Seconds ? formatSeconds(value) : formatBytes(value);
    };
    const std::string target = comparison.ratioLimit ? "≤ " + formatRatio(*comparison.ratioLimit) : "";
    const std::string met = comparison.ratioLimit ? (comparison.meetsTarget() ? "yes" : "NO") : "";
    // The cells must follow the order of the headings in the constructor.
    table_.addRow({headwords, direction, comparison.measure, format(comparison.velorin), comparison.against,
                   format(comparison.baseline), formatRatio(comparison.ratio()), target, met});
}

// Nine empty cells, one for each column of the constructor; a change to the columns must change
// this number too.
void ComparisonTable::addGap() { table_.addRow(std::vector<std::string>(9)); }

void ComparisonTable::print(std::ostream& out) const { table_.print(out); }

}  // namespace velorin::bench
