#pragma once

#include <QAccessible>
#include <QString>

namespace velorin {

// A stretch of a text: its characters from `start` up to `end`, both -1 when there is none.
struct TextItem {
    int start = -1;
    int end = -1;

    bool operator==(const TextItem&) const = default;
};

// The items of a one-line text that assistive technology asks for by offset: characters,
// words (a run of blanks or of punctuation between words is an item too), sentences, and the
// whole text as its one line and paragraph. Every offset from 0 to the length gets an answer:
// at the length, itemAt is the empty item there and itemBefore the last item; outside it and
// where no item lies before or after, the answer is the empty TextItem.
//
// Qt 6.4's own answers for line edits never return for a word or sentence at the end of the
// text (its search for the next boundary runs on past the last one), which froze the program
// under a screen reader.
TextItem itemAt(const QString& text, int offset, QAccessible::TextBoundaryType boundary);
TextItem itemBefore(const QString& text, int offset, QAccessible::TextBoundaryType boundary);
TextItem itemAfter(const QString& text, int offset, QAccessible::TextBoundaryType boundary);

}  // namespace velorin
