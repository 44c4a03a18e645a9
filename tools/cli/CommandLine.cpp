#include "tools/cli/CommandLine.h"

#include "store/ShellQuoted.h"
#include "tools/cli/UsageError.h"

namespace velorin {

namespace {

// A single "-" is no option and counts as positional.
bool isOption(std::string_view argument) { return argument.size() > 1 && argument.front() == '-'; }

}  // namespace

std::optional<std::string> CommandLine::nextOption() {
    if (attachedValue_) throw UsageError("option " + shellQuoted(lastOption_) + " takes no value");
    for (; next_ != end_; ++next_) {
        const std::string& argument = *next_;
        if (argument == "--") {
            positional_.insert(positional_.end(), next_ + 1, end_);
            next_ = end_;
            break;
        }
        if (!isOption(argument)) {
            positional_.push_back(argument);
            continue;
        }
        ++next_;
        const std::size_t equals = argument.find('=');
        if (argument.starts_with("--") && equals != std::string::npos) {
            lastOption_ = argument.substr(0, equals);
            attachedValue_ = argument.substr(equals + 1);
        } else {
            lastOption_ = argument;
        }
        return lastOption_;
    }
    return std::nullopt;
}

std::string CommandLine::valueOf(std::string_view option) {
    if (attachedValue_) {
        std::string value = std::move(*attachedValue_);
        attachedValue_.reset();
        return value;
    }
    if (next_ == end_) throw UsageError(std::string(option) + " needs a value");
    // Taken as it stands, even if it begins with a dash.
    return *next_++;
}

std::vector<std::string> CommandLine::positional(std::size_t count, std::string_view what,
                                                 std::string_view whyNoMore) const {
    if (positional_.size() < count) throw UsageError("expected " + std::string(what));
    if (positional_.size() > count)
        throw UsageError("unexpected argument " + shellQuoted(positional_[count]) + std::string(whyNoMore));
    return positional_;
}

}  // namespace velorin
