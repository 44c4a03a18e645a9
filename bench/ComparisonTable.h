#pragma once

#include "bench/TextTable.h"

#include <optional>
#include <ostream>
#include <string>

namespace velorin::bench {

// One line of the result: a Velorin median set against a baseline, their ratio, and the
// target for that ratio where there is one.
struct Comparison {
    enum class Unit { Seconds, Bytes };

    std::string measure;
    double velorin = 0;
    std::string against;
    double baseline = 0;
    Unit unit = Unit::Seconds;
    std::optional<double> ratioLimit;  // the ratio velorin / baseline must not exceed it

    double ratio() const { return baseline > 0 ? velorin / baseline : 0; }
    bool meetsTarget() const { return !ratioLimit || ratio() <= *ratioLimit; }
};

// The benchmark's one table: dictionary size, direction, what is measured, Velorin, the
// baseline, the ratio and whether the target is met. Groups are set apart by a blank line.
class ComparisonTable {
public:
    ComparisonTable();

    void add(const std::string& headwords, const std::string& direction, const Comparison& comparison);
    void addGap();
    void print(std::ostream& out) const;

private:
    TextTable table_;
};

std::string formatSeconds(double seconds);
std::string formatBytes(double bytes);
std::string formatRatio(double ratio);

}  // namespace velorin::bench
