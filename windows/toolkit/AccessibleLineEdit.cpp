/*
 * Presents a QLineEdit to assistive technology as editable text. Text and character offsets are
 * answered from shownText, so they refer to what the field displays, while changes go through the
 * line edit itself, with deletion and insertion reduced to replaceText. Nothing is stored here:
 * each answer is taken from the line edit at the time of the call. Ranges run from a start offset
 * to an end offset one past the last character.
 */
#include "windows/toolkit/AccessibleLineEdit.h"

#include "windows/toolkit/TextItems.h"

#include <QLineEdit>

#include <algorithm>

namespace velorin {
namespace {

// Hands out an item's bounds through the pointers and returns its text. A negative start means
// that there is no item, and the text is then empty. An item from 4 to 9 is cut with mid(4, 5).
QString answer(const QString& text, TextItem item, int* startOffset, int* endOffset) {
    *startOffset = item.start;
    *endOffset = item.end;
    return item.start < 0 ? QString() : text.mid(item.start, item.end - item.start);
}

}  // namespace

AccessibleLineEdit::AccessibleLineEdit(QLineEdit* lineEdit) : QAccessibleWidget(lineEdit, QAccessible::EditableText) {}

// The constructor accepts only a QLineEdit, which is what makes this cast valid.
QLineEdit* AccessibleLineEdit::lineEdit() const { return static_cast<QLineEdit*>(widget()); }

QString AccessibleLineEdit::shownText() const {
    // In the other echo modes displayText gives what the field shows, such as mask characters, in
    // place of the content.
    return lineEdit()->echoMode() == QLineEdit::Normal ? lineEdit()->text() : lineEdit()->displayText();
}

// An offset of -2 stands for the cursor's position; other offsets pass through unchanged.
int AccessibleLineEdit::offsetOrCursor(int offset) const { return offset == -2 ? cursorPosition() : offset; }

QAccessible::State AccessibleLineEdit::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    const bool readOnly = lineEdit()->isReadOnly();
    state.readOnly = readOnly;
    state.editable = !readOnly;
    state.selectableText = true;
    state.passwordEdit = lineEdit()->echoMode() != QLineEdit::Normal;
    return state;
}

QString AccessibleLineEdit::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) return shownText();
    QString text = QAccessibleWidget::text(t);
    // The placeholder stands in only where the base class has no description to give.
    if (text.isEmpty() && t == QAccessible::Description) text = lineEdit()->placeholderText();
    return text;
}

void AccessibleLineEdit::setText(QAccessible::Text t, const QString& text) {
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
    } else if (!lineEdit()->isReadOnly()) {
        // QLineEdit::setText also works on a read-only field, so the condition above is what
        // protects the value.
        lineEdit()->setText(text);
    }
}

void* AccessibleLineEdit::interface_cast(QAccessible::InterfaceType type) {
    // The result is an untyped pointer, so the cast must come first: each inherited interface has
    // its own address within the object.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

void AccessibleLineEdit::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    // A line edit has one selection at most, with index 0. Another index, or no selection, leaves
    // both offsets at 0.
    if (selectionIndex != 0 || !lineEdit()->hasSelectedText()) return;
    *startOffset = lineEdit()->selectionStart();
    *endOffset = *startOffset + lineEdit()->selectionLength();
}

int AccessibleLineEdit::selectionCount() const { return lineEdit()->hasSelectedText() ? 1 : 0; }

// With room for a single selection, adding one replaces the one there is.
void AccessibleLineEdit::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void AccessibleLineEdit::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) lineEdit()->deselect();
}

void AccessibleLineEdit::setSelection(int selectionIndex, int startOffset, int endOffset) {
    // QLineEdit wants a start and a length: offsets 3 to 7 become start 3, length 4.
    if (selectionIndex == 0) lineEdit()->setSelection(startOffset, endOffset - startOffset);
}

int AccessibleLineEdit::cursorPosition() const { return lineEdit()->cursorPosition(); }

void AccessibleLineEdit::setCursorPosition(int position) { lineEdit()->setCursorPosition(position); }

QString AccessibleLineEdit::text(int startOffset, int endOffset) const {
    // Reversed offsets must be turned away here, since mid reads a length of -1 as "up to the
    // end": 5 to 4 would return the whole rest.
    if (startOffset > endOffset) return {};
    return shownText().mid(startOffset, endOffset - startOffset);
}

QString AccessibleLineEdit::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                             int* endOffset) const {
    // The text is fetched once, so that the item's bounds and the text cut out by them belong
    // together.
    const QString text = shownText();
    return answer(text, itemBefore(text, offsetOrCursor(offset), boundaryType), startOffset, endOffset);
}

QString AccessibleLineEdit::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                            int* endOffset) const {
    const QString text = shownText();
    return answer(text, itemAfter(text, offsetOrCursor(offset), boundaryType), startOffset, endOffset);
}

QString AccessibleLineEdit::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                         int* endOffset) const {
    const QString text = shownText();
    return answer(text, itemAt(text, offsetOrCursor(offset), boundaryType), startOffset, endOffset);
}

int AccessibleLineEdit::characterCount() const { return static_cast<int>(shownText().size()); }

// The line edit tells where its cursor is drawn; another offset lies as far from it as the text
// between them is wide.
QRect AccessibleLineEdit::characterRect(int offset) const {
    const QString text = shownText();
    // The offset just behind the last character is a cursor position but has no character, hence
    // no rectangle.
    if (offset < 0 || offset >= text.size()) return {};
    const QFontMetrics metrics = lineEdit()->fontMetrics();
    const QRect cursor = lineEdit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int cursorAt = lineEdit()->cursorPosition();
    // With the cursor's centre at 50, the cursor at offset 5 and letters 8 pixels wide, offset 2
    // lies at 50 + 16 - 40 = 26.
    const int left = cursor.center().x() + metrics.horizontalAdvance(text.left(offset)) -
                     metrics.horizontalAdvance(text.left(cursorAt));
    const QRect character(left, cursor.top(), metrics.horizontalAdvance(text.mid(offset, 1)), cursor.height());
    // Callers expect screen coordinates, whereas the cursor's rectangle is relative to the line
    // edit.
    return QRect(lineEdit()->mapToGlobal(character.topLeft()), character.size());
}

int AccessibleLineEdit::offsetAtPoint(const QPoint& point) const {
    const QPoint local = lineEdit()->mapFromGlobal(point);
    // cursorPositionAt also answers for points beyond the text, so points outside the field are
    // sorted out first.
    return lineEdit()->rect().contains(local) ? lineEdit()->cursorPositionAt(local) : -1;
}

// Moving the cursor to the end and then to the start of the stretch scrolls it into view.
void AccessibleLineEdit::scrollToSubstring(int startIndex, int endIndex) {
    // The start comes last, so it is in view even if the stretch is wider than the field. The
    // cursor stays there afterwards.
    lineEdit()->setCursorPosition(endIndex);
    lineEdit()->setCursorPosition(startIndex);
}

// The text has no formatting: one run without attributes.
QString AccessibleLineEdit::attributes(int offset, int* startOffset, int* endOffset) const {
    const int length = characterCount();
    // The end of the text counts as inside, as the cursor can stand there; further out, both
    // bounds are -1.
    const bool inside = offsetOrCursor(offset) >= 0 && offsetOrCursor(offset) <= length;
    *startOffset = inside ? 0 : -1;
    *endOffset = inside ? length : -1;
    return {};
}

void AccessibleLineEdit::deleteText(int startOffset, int endOffset) { replaceText(startOffset, endOffset, QString()); }

void AccessibleLineEdit::insertText(int offset, const QString& text) { replaceText(offset, offset, text); }

void AccessibleLineEdit::replaceText(int startOffset, int endOffset, const QString& text) {
    // Read-only stops the user's typing but not insert(), so deleteText and insertText rely on
    // this check too.
    if (lineEdit()->isReadOnly()) return;
    const int length = characterCount();
    const int start = std::clamp(startOffset, 0, length);
    // The end is clamped against the clamped start, so the length is never negative: in a text of
    // 10, 8 to 20 becomes 8 to 10, and 7 to 3 becomes an insertion at 7.
    const int end = std::clamp(endOffset, start, length);
    lineEdit()->setSelection(start, end - start);
    // insert() first deletes the selection, so an empty text makes this a deletion; with nothing
    // selected it inserts at the cursor, which setSelection has moved to the start.
    lineEdit()->insert(text);
}

}  // namespace velorin
