#pragma once

#include "windows/OneRowHighListView.h"

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace velorin {

class TextListModel;

// A list box of a dictionary window: single selection, items in the order appended, and one
// selection handling that runs exactly once for every selection of an item, whether by the mouse,
// by the keyboard or by the program. Clearing, appending and focusing run no handling. Only the
// program empties the selection, by clearing the list: the user can move it but not remove it.
class LookupList : public OneRowHighListView {
    Q_OBJECT

public:
    using Handling = std::function<void()>;

    explicit LookupList(Handling selectionHandling, QWidget* parent = nullptr);

    void clear();
    void append(std::string_view text);
    void append(std::span<const std::string_view> texts);
    // Shows the items appended since the last call; appends are shown in batches for speed.
    void publishAppended();

    // The text of the selected item; empty when nothing is selected.
    std::string selectedText() const;
    // How many items before the selected one have its text; 0 when nothing is selected.
    std::size_t sameTextsBeforeSelected() const;

    // Selects item 0 and runs the selection handling once, nested; its errors pass to the caller.
    void selectFirst();

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    TextListModel* model_;
    Handling selectionHandling_;
    bool selectingByProgram_ = false;
};

}  // namespace velorin
