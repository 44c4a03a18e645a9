#include "windows/toolkit/TextItems.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <optional>
#include <vector>

namespace velorin {
namespace {

std::optional<QTextBoundaryFinder::BoundaryType> finderType(QAccessible::TextBoundaryType boundary) {
    switch (boundary) {
    case QAccessible::CharBoundary:
        return QTextBoundaryFinder::Grapheme;
    case QAccessible::WordBoundary:
        return QTextBoundaryFinder::Word;
    case QAccessible::SentenceBoundary:
        return QTextBoundaryFinder::Sentence;
    case QAccessible::ParagraphBoundary:
    case QAccessible::LineBoundary:
    case QAccessible::NoBoundary:
        break;
    }
    return std::nullopt;  // a one-line text is one line, one paragraph, one whole
}

// The offsets where one item ends and the next begins, from 0 to the length of a non-empty
// text. Each boundary of a word or sentence that starts or ends no item (the one between two
// blanks, say) lies inside an item and is passed over.
std::vector<int> itemBoundaries(const QString& text, QAccessible::TextBoundaryType boundary) {
    const int length = static_cast<int>(text.size());
    std::vector<int> boundaries{0};
    if (const auto type = finderType(boundary)) {
        QTextBoundaryFinder finder(*type, text);
        constexpr auto itemEdge = QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem;
        const bool everyBoundary = *type == QTextBoundaryFinder::Grapheme;
        // toNextBoundary gives -1 after the last boundary, which ends the loop.
        for (qsizetype at = finder.toNextBoundary(); at > 0 && at < length; at = finder.toNextBoundary()) {
            if (everyBoundary || (finder.boundaryReasons() & itemEdge)) boundaries.push_back(static_cast<int>(at));
        }
    }
    boundaries.push_back(length);
    return boundaries;
}

// The index of the item that holds `offset` in `boundaries`: the last boundary at or before it.
// The offset at the length of the text gets the index of the end, past the last item.
std::size_t itemIndex(const std::vector<int>& boundaries, int offset) {
    const auto after = std::upper_bound(boundaries.begin(), boundaries.end(), offset);
    return static_cast<std::size_t>(after - boundaries.begin()) - 1;
}

TextItem item(const std::vector<int>& boundaries, std::size_t index) {
    return {boundaries[index], boundaries[index + 1]};
}

bool outside(const QString& text, int offset) { return offset < 0 || offset > text.size(); }

}  // namespace

TextItem itemAt(const QString& text, int offset, QAccessible::TextBoundaryType boundary) {
    if (outside(text, offset)) return {};
    if (offset == text.size()) return {offset, offset};
    const std::vector<int> boundaries = itemBoundaries(text, boundary);
    return item(boundaries, itemIndex(boundaries, offset));
}

TextItem itemBefore(const QString& text, int offset, QAccessible::TextBoundaryType boundary) {
    if (outside(text, offset) || text.isEmpty()) return {};
    const std::vector<int> boundaries = itemBoundaries(text, boundary);
    const std::size_t index = itemIndex(boundaries, offset);
    return index == 0 ? TextItem{} : item(boundaries, index - 1);
}

TextItem itemAfter(const QString& text, int offset, QAccessible::TextBoundaryType boundary) {
    if (outside(text, offset) || text.isEmpty()) return {};
    const std::vector<int> boundaries = itemBoundaries(text, boundary);
    const std::size_t next = itemIndex(boundaries, offset) + 1;
    return next + 1 < boundaries.size() ? item(boundaries, next) : TextItem{};
}

}  // namespace velorin
