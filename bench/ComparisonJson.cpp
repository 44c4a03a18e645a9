/*
 * Turns each comparison into a finished JSON object when it is added, so nothing of the Comparison
 * is needed afterwards. Text passes through jsonString and measured values through jsonNumber,
 * which keeps quotes, control characters and infinite ratios from breaking the syntax. print joins
 * the stored objects in the order they were added.
 */
#include "bench/ComparisonJson.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace velorin::bench {

std::string jsonString(std::string_view text) {
    std::string literal = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            literal += "\\\"";
            break;
        case '\\':
            literal += "\\\\";
            break;
        case '\n':
            literal += "\\n";
            break;
        case '\t':
            literal += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                std::array<char, 8> escape{};
                std::snprintf(escape.data(), escape.size(), "\\u%04x", static_cast<unsigned>(c));
                literal += escape.data();
            } else {
                literal += c;  // UTF-8 passes as it is
            }
        }
    }
    return literal + '"';
}

std::string jsonNumber(double value) {
    if (!std::isfinite(value)) return "null";
    std::array<char, 32> text{};
    // The shortest form of a double fits in 32 characters. to_chars writes no terminator, so the
    // string is built up to the returned end.
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    return {text.data(), end};
}

void ComparisonJson::add(std::size_t headwords, const std::string& direction, const Comparison& comparison) {
    const auto& limit = comparison.ratioLimit;
    objects_.push_back(
        "{\"headwords\": " + std::to_string(headwords) + ", \"direction\": " + jsonString(direction) +
        ", \"measure\": " + jsonString(comparison.measure) + ", \"against\": " + jsonString(comparison.against) +
        ", \"velorin\": " + jsonNumber(comparison.velorin) + ", \"baseline\": " + jsonNumber(comparison.baseline) +
        ", \"ratio\": " + jsonNumber(comparison.ratio()) + ", \"target\": " + (limit ? jsonNumber(*limit) : "null") +
        ", \"met\": " + (limit ? (comparison.meetsTarget() ? "true" : "false") : "null") + "}");
}

void ComparisonJson::print(std::ostream& out) const {
    out << '[';
    for (std::size_t i = 0; i < objects_.size(); ++i) out << (i == 0 ? "\n  " : ",\n  ") << objects_[i];
    // Without rows the output is [] on one line; otherwise the closing bracket gets its own line.
    out << (objects_.empty() ? "]\n" : "\n]\n");
}

}  // namespace velorin::bench
