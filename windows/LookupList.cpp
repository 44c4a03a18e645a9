#include "windows/LookupList.h"

#include "windows/TextListModel.h"
#include "windows/toolkit/ErrorBoundary.h"

#include <QScopedValueRollback>

#include <utility>

namespace velorin {

LookupList::LookupList(Handling selectionHandling, QWidget* parent)
    : OneRowHighListView(parent), model_(new TextListModel(this)), selectionHandling_(std::move(selectionHandling)) {
    setModel(model_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void LookupList::clear() { model_->clear(); }

void LookupList::append(std::string_view text) { model_->append(text); }

void LookupList::append(std::span<const std::string_view> texts) { model_->append(texts); }

void LookupList::publishAppended() { model_->publishAppended(); }

std::string LookupList::selectedText() const {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? std::string() : std::string(model_->text(selected.front().row()));
}

std::size_t LookupList::sameTextsBeforeSelected() const {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.isEmpty()) return 0;
    // A pass over the items before it, as a click asks: the texts lie in one buffer.
    const int row = selected.front().row();
    const std::string_view text = model_->text(row);
    std::size_t same = 0;
    for (int before = 0; before < row; ++before)
        if (model_->text(before) == text) ++same;
    return same;
}

void LookupList::selectFirst() {
    publishAppended();
    {
        const QScopedValueRollback byProgram(selectingByProgram_, true);
        selectItem(model_->index(0));
    }
    // Called here rather than from selectionChanged, so that it runs even when item 0 was already
    // selected, and so that its errors reach the handling that selected the item.
    selectionHandling_();
}

// Qt lets the user empty a single selection: a click on the blank area clears it, and Ctrl with a
// click or Space on the selected item deselects it. A list box keeps its selected item instead.
QItemSelectionModel::SelectionFlags LookupList::selectionCommand(const QModelIndex& index, const QEvent* event) const {
    const QItemSelectionModel::SelectionFlags command = OneRowHighListView::selectionCommand(index, event);
    const bool empties = command.testFlag(QItemSelectionModel::Deselect) ||
                         (command.testFlag(QItemSelectionModel::Clear) && !index.isValid());
    return empties ? QItemSelectionModel::NoUpdate : command;
}

// Every selection reaches this, but only one by the user runs the handling here: a selection by
// the program runs it in selectFirst, and clearing a list only deselects.
void LookupList::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    OneRowHighListView::selectionChanged(selected, deselected);
    if (!selectingByProgram_ && !selected.isEmpty()) runGuarded(selectionHandling_);
}

}  // namespace velorin
