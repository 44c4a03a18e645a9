#pragma once

#include <QAccessible>
#include <QListView>

namespace velorin {

// A list view whose items are one row high each, the height of the first item, placed from
// their row number alone.
//
// QListView lays out every item of its model whenever the model changes, even when told that
// the items are all one size, which made up most of a keystroke that lists a million headwords.
// Here an item's place follows from its row and the scroll bar from the
// row count, so the work of a change is in proportion to the rows on screen. The items are
// drawn by the view's delegate as QListView draws them, and it scrolls an item at a time.
// Its items are as wide as the view: it has no horizontal scrolling. Assistive technology
// sees it through AccessibleListView.
//
// Only a list with the focus has a current row and tells assistive technology of its changes:
// the rows of a list that the program refills while the focus is elsewhere are gone before a
// screen reader could ask about them. The selection of a list without the focus is drawn in
// the palette's inactive colours, so that the focused list shows apart.
class OneRowHighListView : public QListView {
    Q_OBJECT

public:
    explicit OneRowHighListView(QWidget* parent = nullptr);

    // Selects the item alone; it becomes the current row only when the list has the focus.
    void selectItem(const QModelIndex& index);
    // The same once control is back in the event loop, if the item is still there.
    void selectItemLater(const QPersistentModelIndex& index);

    QRect visualRect(const QModelIndex& index) const override;
    QModelIndex indexAt(const QPoint& point) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void doItemsLayout() override;

protected:
    void updateGeometries() override;
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private slots:
    // Moves assistive technology's focus on from the list to its current row.
    void announceFocusedRow();
    void selectItemIfThere(const QPersistentModelIndex& index);

private:
    // Runs a layout that a change of the model has asked for, as QListView does before it
    // answers where an item is: here that is only updating the scroll bars.
    void layOutIfDue() const;
    int rowCount() const;
    QModelIndex indexOfRow(int row) const;
    int topRow() const;
    // The rows that fit in the view whole, at least one.
    int wholeRowsShown() const;
    // The row at a height in the viewport, which may be past either end of the list.
    int rowAtY(int y) const;
    QRect rowRect(int row) const;
    // Tells assistive technology of a change of the item at the index, by its row.
    void announce(const QModelIndex& index, QAccessible::Event event);

    // Makes the selected row the current one again, as the list takes the focus.
    void restoreCurrentRow();

    int rowHeight_ = 1;
    int hoveredRow_ = -1;
    bool restoringCurrentRow_ = false;
};

}  // namespace velorin
