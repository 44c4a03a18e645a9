#pragma once

#include "bench/ComparisonTable.h"

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace velorin::bench {

// The benchmark's rows as one JSON array, one object per row, for a script that checks a run:
// `headwords`, `direction`, `measure`, `against`, `velorin` and `baseline` (in seconds or
// bytes), `ratio`, `target` (null where there is none) and `met` (null where there is no target).
class ComparisonJson {
public:
    void add(std::size_t headwords, const std::string& direction, const Comparison& comparison);
    void print(std::ostream& out) const;

private:
    std::vector<std::string> objects_;
};

// The text as a JSON string literal, quotes included.
std::string jsonString(std::string_view text);
// The number as JSON: the shortest form that reads back as the same double (e.g. 2.77e+08); null
// when it is not finite, which JSON cannot express.
std::string jsonNumber(double value);

}  // namespace velorin::bench
