#pragma once

#include <QAccessibleWidget>

#include <unordered_map>

namespace velorin {

class OneRowHighListView;

// What assistive technology is told of a list view: a list whose children are its rows, each a
// list item with its text, its selected and focused states and a press action that selects it.
//
// The focus is where GTK's lists and Orca have it: while the list has the keyboard focus, its
// current row is focused and the list only focusable (Qt's own list interface marks both); a
// list without the focus has no focused row; an empty list with the focus is focused itself. A
// row keeps its interface while its item stays in the model, also when rows are added before
// it; once the item is gone the interface is invalid, and it is deleted when its row number is
// asked for again, or with the list's.
class AccessibleListView : public QAccessibleWidget {
public:
    explicit AccessibleListView(OneRowHighListView* view);
    ~AccessibleListView() override;
    AccessibleListView(const AccessibleListView&) = delete;
    AccessibleListView& operator=(const AccessibleListView&) = delete;

    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

private:
    OneRowHighListView* view() const;
    // Deletes the rows whose item is gone and files the others under the row they are in now.
    void forgetGoneRows() const;

    // The interface of each row asked about, by its row number, in Qt's accessibility cache.
    mutable std::unordered_map<int, QAccessible::Id> rows_;
};

}  // namespace velorin
