#pragma once

#include "lookup/MemoryLookupView.h"

#include <string>
#include <string_view>
#include <vector>

namespace velorin::testing {

// A MemoryLookupView that records every call WordLookup makes on it, in order, e.g.
// "setHeadword(av)", with "selectFirstWord{" ... "}selectFirstWord" around the nested handling.
// Each handling reads its own element exactly once (findText, selectedWord, selectedMeaning),
// so those reads count the handling runs; the meaning's handling reads the selected word besides,
// whose row the sample is of.
class RecordingView : public MemoryLookupView {
public:
    // Mutable since the reads, const in the view's interface, are recorded too.
    mutable std::vector<std::string> calls;

    std::string findText() const override;
    void clearWords() override;
    void appendWords(std::span<const std::string_view> words) override;
    std::string selectedWord() const override;
    void selectFirstWord() override;
    void clearMeanings() override;
    void appendMeaning(std::string_view item) override;
    std::string selectedMeaning() const override;
    void selectFirstMeaning() override;
    void setHeadword(std::string_view text) override;
    void setMeaning(std::string_view text) override;
    void setSample(std::string_view text) override;
};

}  // namespace velorin::testing
