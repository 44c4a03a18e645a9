#include "windows/OneRowHighListView.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <algorithm>

namespace velorin {

OneRowHighListView::OneRowHighListView(QWidget* parent) : QListView(parent) {
    setVerticalScrollMode(ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Qt's own palettes give the inactive highlight the active one's colour; there a light grey
    // with the text in black sets the selection of a list without the focus apart.
    QPalette colours = palette();
    if (colours.color(QPalette::Inactive, QPalette::Highlight) ==
        colours.color(QPalette::Active, QPalette::Highlight)) {
        colours.setColor(QPalette::Inactive, QPalette::Highlight, colours.color(QPalette::Active, QPalette::Midlight));
        colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                         colours.color(QPalette::Active, QPalette::Text));
        setPalette(colours);
    }
}

void OneRowHighListView::selectItem(const QModelIndex& index) {
    if (hasFocus())
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    else
        selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
}

void OneRowHighListView::selectItemLater(const QPersistentModelIndex& index) {
    QMetaObject::invokeMethod(this, "selectItemIfThere", Qt::QueuedConnection, Q_ARG(QPersistentModelIndex, index));
}

void OneRowHighListView::selectItemIfThere(const QPersistentModelIndex& index) {
    if (index.isValid()) selectItem(index);
}

int OneRowHighListView::rowCount() const { return model() == nullptr ? 0 : model()->rowCount(rootIndex()); }

// Needs a model; callers first make sure that rowCount() is above the row, which also rules out a
// null model.
QModelIndex OneRowHighListView::indexOfRow(int row) const { return model()->index(row, modelColumn(), rootIndex()); }

int OneRowHighListView::topRow() const { return verticalScrollBar()->value(); }

// A viewport 100 pixels high with rows of 16 shows 6 whole rows; the 4 pixels left over don't
// count. The minimum of 1 keeps page steps and scrolling working when not even one row fits.
int OneRowHighListView::wholeRowsShown() const { return std::max(1, viewport()->height() / rowHeight_); }

int OneRowHighListView::rowAtY(int y) const {
    // Rounded down for heights above the viewport too.
    return topRow() + (y >= 0 ? y / rowHeight_ : (y - rowHeight_ + 1) / rowHeight_);
}

QRect OneRowHighListView::rowRect(int row) const {
    return {0, (row - topRow()) * rowHeight_, viewport()->width(), rowHeight_};
}

// The const queries need this call, which Qt declares non-const. It does nothing when no layout is
// pending; otherwise it brings the row height and the bar's range up to date with the model.
void OneRowHighListView::layOutIfDue() const { const_cast<OneRowHighListView*>(this)->executeDelayedItemsLayout(); }

QRect OneRowHighListView::visualRect(const QModelIndex& index) const {
    layOutIfDue();
    if (!index.isValid() || index.parent() != rootIndex() || index.column() != modelColumn()) return {};
    return rowRect(index.row());
}

QModelIndex OneRowHighListView::indexAt(const QPoint& point) const {
    layOutIfDue();
    if (point.x() < 0 || point.x() >= viewport()->width() || point.y() < 0) return {};
    const int row = rowAtY(point.y());
    // The blank area below the last row gives an invalid index.
    return row < rowCount() ? indexOfRow(row) : QModelIndex();
}

void OneRowHighListView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid() || index.parent() != rootIndex()) return;
    layOutIfDue();
    const int row = index.row();
    const int shown = wholeRowsShown();
    int top = topRow();
    switch (hint) {
    case EnsureVisible:
        // A row that is only partly shown at the bottom counts as hidden. With 6 whole rows from
        // row 0, row 6 moves the top to 6 - 6 + 1 = 1.
        if (row < top)
            top = row;
        else if (row >= top + shown)
            top = row - shown + 1;
        break;
    case PositionAtTop:
        top = row;
        break;
    case PositionAtBottom:
        top = row - shown + 1;
        break;
    case PositionAtCenter:
        top = row - shown / 2;
        break;
    }
    // The bar limits the value to its range, so a negative top, as from centring row 1, becomes 0.
    verticalScrollBar()->setValue(top);
}

// QListView's own layout, which visits every item, is left out; what is left of a layout is
// updating the scroll bars and repainting.
void OneRowHighListView::doItemsLayout() {
    QAbstractItemView::doItemsLayout();  // NOLINT(bugprone-parent-virtual-call): past QListView's
}

void OneRowHighListView::updateGeometries() {
    const int rows = rowCount();
    // Row 0 stands for all rows, so a delegate with differing heights would not fit this view. An
    // empty list keeps the height it had, and the minimum of 1 protects the divisions by it.
    if (rows > 0) {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        rowHeight_ = std::max(1, itemDelegateForIndex(indexOfRow(0))->sizeHint(option, indexOfRow(0)).height());
    }
    QScrollBar* bar = verticalScrollBar();
    bar->setSingleStep(1);
    bar->setPageStep(wholeRowsShown());
    // With 100 rows and 6 shown the last top row is 94, which puts rows 94 to 99 on the last page.
    // A list that fits gets the range 0 to 0.
    bar->setRange(0, std::max(0, rows - wholeRowsShown()));
    horizontalScrollBar()->setRange(0, 0);
    QAbstractItemView::updateGeometries();  // NOLINT(bugprone-parent-virtual-call): past QListView's
}

void OneRowHighListView::paintEvent(QPaintEvent* event) {
    layOutIfDue();
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QStyle::State state = option.state;
    const QModelIndex current = currentIndex();
    const bool listHasFocus = hasFocus() || viewport()->hasFocus();
    const bool focus = listHasFocus && current.isValid();
    const int first = std::max(0, rowAtY(event->rect().top()));
    const int last = std::min(rowCount() - 1, rowAtY(event->rect().bottom()));

    QPainter painter(viewport());
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = indexOfRow(row);
        option.rect = rowRect(row);
        option.state = state;
        if (!listHasFocus) option.state.setFlag(QStyle::State_Active, false);
        if (selectionModel() != nullptr && selectionModel()->isSelected(index)) option.state |= QStyle::State_Selected;
        if (state.testFlag(QStyle::State_Enabled)) {
            const bool itemEnabled = model()->flags(index).testFlag(Qt::ItemIsEnabled);
            option.state.setFlag(QStyle::State_Enabled, itemEnabled);
            option.palette.setCurrentColorGroup(itemEnabled ? QPalette::Normal : QPalette::Disabled);
        }
        option.state.setFlag(QStyle::State_HasFocus, focus && index == current);
        option.state.setFlag(QStyle::State_MouseOver, row == hoveredRow_);
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

// Styles that draw the item under the mouse get hover events; the view keeps that item's row.
bool OneRowHighListView::viewportEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove: {
        const QModelIndex hovered = indexAt(static_cast<QHoverEvent*>(event)->position().toPoint());
        hoveredRow_ = hovered.isValid() ? hovered.row() : -1;
        break;
    }
    case QEvent::HoverLeave:
        hoveredRow_ = -1;
        break;
    default:
        break;
    }
    return QListView::viewportEvent(event);
}

// The distances passed in are changes of the bar, thus rows and not pixels, so the viewport is
// repainted instead of shifted by them.
void OneRowHighListView::scrollContentsBy(int, int) { viewport()->update(); }

int OneRowHighListView::horizontalOffset() const { return 0; }

int OneRowHighListView::verticalOffset() const {
    layOutIfDue();
    return topRow() * rowHeight_;
}

QModelIndex OneRowHighListView::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
    layOutIfDue();
    const int rows = rowCount();
    if (rows == 0) return {};
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return indexOfRow(0);
    // One row less than a page stays in view as a link between pages: with 6 whole rows shown, the
    // cursor moves by 5.
    const int page = std::max(1, wholeRowsShown() - 1);
    int row = current.row();
    switch (action) {
    case MoveUp:
    case MovePrevious:
        --row;
        break;
    case MoveDown:
    case MoveNext:
        ++row;
        break;
    case MovePageUp:
        row -= page;
        break;
    case MovePageDown:
        row += page;
        break;
    case MoveHome:
        row = 0;
        break;
    case MoveEnd:
        row = rows - 1;
        break;
    case MoveLeft:
    case MoveRight:
        break;
    }
    // Moves past either end stop at the first or last row.
    return indexOfRow(std::clamp(row, 0, rows - 1));
}

void OneRowHighListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    if (selectionModel() == nullptr) return;
    layOutIfDue();
    // A drag upwards or to the left gives a rectangle with negative sizes; normalizing puts its
    // top above its bottom.
    const QRect area = rect.normalized();
    QItemSelection selection;
    if (area.right() >= 0 && area.left() < viewport()->width()) {
        const int first = std::max(0, rowAtY(area.top()));
        const int last = std::min(rowCount() - 1, rowAtY(area.bottom()));
        if (first <= last) selection.select(indexOfRow(first), indexOfRow(last));
    }
    // Runs for an empty selection too, since a command with the Clear flag must still take effect
    // when no row is hit.
    selectionModel()->select(selection, command);
}

QRegion OneRowHighListView::visualRegionForSelection(const QItemSelection& selection) const {
    layOutIfDue();
    const int top = topRow();
    const int bottom = top + wholeRowsShown();  // the row partly shown below the whole ones
    QRegion region;
    for (const QItemSelectionRange& range : selection) {
        if (range.parent() != rootIndex()) continue;
        const int first = std::max(range.top(), top);
        const int last = std::min(range.bottom(), bottom);
        // The rows of a range lie directly below one another, so the rectangle around its first
        // and last shown rows covers it, whatever its length.
        if (first <= last) region += rowRect(first).united(rowRect(last));
    }
    return region;
}

// QListView names the item of these events by its place in its own layout, which this view does
// not make; the row is that place here.
void OneRowHighListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    if (current.isValid() && hasFocus() && !restoringCurrentRow_) announce(current, QAccessible::Focus);
    QAbstractItemView::currentChanged(current, previous);  // NOLINT(bugprone-parent-virtual-call): past QListView's
}

// Qt tells assistive technology that the list has the focus only after this handling, and names
// the list alone; the focus then moves on to its current row, so that a screen reader says which
// item is selected, not only how many there are.
void OneRowHighListView::focusInEvent(QFocusEvent* event) {
    restoreCurrentRow();
    QListView::focusInEvent(event);
    QMetaObject::invokeMethod(this, "announceFocusedRow", Qt::QueuedConnection);
}

void OneRowHighListView::restoreCurrentRow() {
    if (selectionModel() == nullptr || currentIndex().isValid()) return;
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.isEmpty()) return;
    // Not told here: the focus on the row is told after the list's own (announceFocusedRow).
    const QScopedValueRollback restoring(restoringCurrentRow_, true);
    selectionModel()->setCurrentIndex(selected.front(), QItemSelectionModel::NoUpdate);
}

void OneRowHighListView::focusOutEvent(QFocusEvent* event) {
    if (selectionModel() != nullptr) selectionModel()->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
    QListView::focusOutEvent(event);
}

void OneRowHighListView::announceFocusedRow() {
    // The call was queued, so the focus or the current row may be gone by now; both are checked
    // again.
    if (hasFocus() && currentIndex().isValid()) announce(currentIndex(), QAccessible::Focus);
}

void OneRowHighListView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    if (hasFocus()) {
        if (!selected.isEmpty()) announce(selected.front().topLeft(), QAccessible::SelectionAdd);
        if (!deselected.isEmpty()) announce(deselected.front().topLeft(), QAccessible::SelectionRemove);
    }
    // NOLINTNEXTLINE(bugprone-parent-virtual-call): past QListView's
    QAbstractItemView::selectionChanged(selected, deselected);
}

void OneRowHighListView::announce(const QModelIndex& index, QAccessible::Event event) {
    if (!QAccessible::isActive()) return;
    QAccessibleEvent accessibleEvent(this, event);
    // The row serves as the child number by which assistive technology finds the item.
    accessibleEvent.setChild(index.row());
    QAccessible::updateAccessibility(&accessibleEvent);
}

}  // namespace velorin
