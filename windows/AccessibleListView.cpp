#include "windows/AccessibleListView.h"

#include "windows/OneRowHighListView.h"

#include <QPersistentModelIndex>
#include <QPointer>

namespace velorin {
namespace {

// One row of a list view. It follows its item while rows are added or moved before it, and is
// invalid once its item is gone.
class AccessibleListRow : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    AccessibleListRow(OneRowHighListView* view, const QModelIndex& index) : view_(view), index_(index) {}

    int row() const { return index_.row(); }
    const OneRowHighListView* view() const { return view_; }

    bool isValid() const override { return view_ != nullptr && index_.isValid(); }
    // No object of its own: the cache would take the view's for it.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_->window()->windowHandle(); }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? index_.data(Qt::DisplayRole).toString() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        const QRect place = view_->visualRect(index_);
        return place.translated(view_->viewport()->mapToGlobal(QPoint(0, 0)));
    }

    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QAccessible::State state() const override {
        QAccessible::State state;
        state.selectable = true;
        state.focusable = true;
        state.selected = view_->selectionModel()->isSelected(index_);
        state.focused = view_->hasFocus() && view_->currentIndex() == index_;
        state.offscreen = !view_->viewport()->rect().intersects(view_->visualRect(index_));
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // Selects the row once control is back in the event loop, as a click would, so that what the
    // selection runs does not run inside the request.
    void doAction(const QString& actionName) override {
        if (actionName == pressAction() && isValid()) view_->selectItemLater(index_);
    }

private:
    QPointer<OneRowHighListView> view_;
    QPersistentModelIndex index_;
};

}  // namespace

AccessibleListView::AccessibleListView(OneRowHighListView* view) : QAccessibleWidget(view, QAccessible::List) {}

AccessibleListView::~AccessibleListView() {
    for (const auto& [row, id] : rows_) QAccessible::deleteAccessibleInterface(id);
}

OneRowHighListView* AccessibleListView::view() const { return static_cast<OneRowHighListView*>(widget()); }

QAccessible::State AccessibleListView::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    if (view()->currentIndex().isValid()) state.focused = false;  // its current row has the focus
    return state;
}

int AccessibleListView::childCount() const {
    return view()->model() == nullptr ? 0 : view()->model()->rowCount(view()->rootIndex());
}

QAccessibleInterface* AccessibleListView::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    auto filed = rows_.find(index);
    if (filed != rows_.end()) {
        const auto* row = static_cast<const AccessibleListRow*>(QAccessible::accessibleInterface(filed->second));
        if (row->isValid() && row->row() == index) return QAccessible::accessibleInterface(filed->second);
        forgetGoneRows();
        filed = rows_.find(index);
        if (filed != rows_.end()) return QAccessible::accessibleInterface(filed->second);
    }
    auto* row =
        new AccessibleListRow(view(), view()->model()->index(index, view()->modelColumn(), view()->rootIndex()));
    rows_.emplace(index, QAccessible::registerAccessibleInterface(row));
    return row;
}

void AccessibleListView::forgetGoneRows() const {
    std::unordered_map<int, QAccessible::Id> kept;
    for (const auto& [row, id] : rows_) {
        const auto* filed = static_cast<const AccessibleListRow*>(QAccessible::accessibleInterface(id));
        if (filed->isValid())
            kept.emplace(filed->row(), id);
        else
            QAccessible::deleteAccessibleInterface(id);
    }
    rows_ = std::move(kept);
}

int AccessibleListView::indexOfChild(const QAccessibleInterface* child) const {
    const auto* row = dynamic_cast<const AccessibleListRow*>(child);
    return row != nullptr && row->isValid() && row->view() == view() ? row->row() : -1;
}

QAccessibleInterface* AccessibleListView::childAt(int x, int y) const {
    const QModelIndex index = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
    return index.isValid() ? child(index.row()) : nullptr;
}

QAccessibleInterface* AccessibleListView::focusChild() const {
    return view()->hasFocus() && view()->currentIndex().isValid() ? child(view()->currentIndex().row()) : nullptr;
}

}  // namespace velorin
