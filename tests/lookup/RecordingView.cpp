/*
 * Logs each overridden call in the shared list of calls and then passes it on to MemoryLookupView,
 * so the view still behaves as usual while a test can compare the exact sequence. The entry is
 * written before the base method runs; the two calls that select a first item also write a closing
 * entry after it.
 */
#include "RecordingView.h"

namespace velorin::testing {

namespace {

// An empty argument still gets its parentheses, so clearing the headword reads "setHeadword()".
std::string call(std::string_view name, std::string_view argument) {
    return std::string(name) + "(" + std::string(argument) + ")";
}

}  // namespace

std::string RecordingView::findText() const {
    calls.emplace_back("findText");
    return MemoryLookupView::findText();
}

void RecordingView::clearWords() {
    calls.emplace_back("clearWords");
    MemoryLookupView::clearWords();
}

void RecordingView::appendWords(std::span<const std::string_view> words) {
    std::string list;
    // The words are joined into one entry, so a single call with av and ava reads "appendWords(av,
    // ava)".
    for (const std::string_view word : words) list += (list.empty() ? "" : ", ") + std::string(word);
    calls.push_back(call("appendWords", list));
    MemoryLookupView::appendWords(words);
}

std::string RecordingView::selectedWord() const {
    calls.emplace_back("selectedWord");
    return MemoryLookupView::selectedWord();
}

void RecordingView::selectFirstWord() {
    // The base call runs the selection handling before it returns, so the entries of that handling
    // land between this one and the closing one.
    calls.emplace_back("selectFirstWord{");
    MemoryLookupView::selectFirstWord();
    calls.emplace_back("}selectFirstWord");
}

void RecordingView::clearMeanings() {
    calls.emplace_back("clearMeanings");
    MemoryLookupView::clearMeanings();
}

void RecordingView::appendMeaning(std::string_view item) {
    calls.push_back(call("appendMeaning", item));
    MemoryLookupView::appendMeaning(item);
}

std::string RecordingView::selectedMeaning() const {
    calls.emplace_back("selectedMeaning");
    return MemoryLookupView::selectedMeaning();
}

void RecordingView::selectFirstMeaning() {
    calls.emplace_back("selectFirstMeaning{");
    MemoryLookupView::selectFirstMeaning();
    calls.emplace_back("}selectFirstMeaning");
}

void RecordingView::setHeadword(std::string_view text) {
    calls.push_back(call("setHeadword", text));
    MemoryLookupView::setHeadword(text);
}

void RecordingView::setMeaning(std::string_view text) {
    calls.push_back(call("setMeaning", text));
    MemoryLookupView::setMeaning(text);
}

void RecordingView::setSample(std::string_view text) {
    calls.push_back(call("setSample", text));
    MemoryLookupView::setSample(text);
}

}  // namespace velorin::testing
