/*
 * Keeps the texts stored apart from the rows published: append only stores, and publishAppended
 * turns the surplus into rows in one insertion. Views see a new text only after that call.
 */
#include "windows/TextListModel.h"

#include <QString>

namespace velorin {

void TextListModel::clear() {
    beginResetModel();
    texts_.clear();
    publishedRows_ = 0;
    endResetModel();
}

void TextListModel::append(std::string_view text) { append(std::span(&text, 1)); }

void TextListModel::append(std::span<const std::string_view> texts) { texts_.append(texts); }

void TextListModel::publishAppended() {
    const int rows = static_cast<int>(texts_.size());
    if (rows == publishedRows_) return;
    // The last row is inclusive: with 3 rows published and 5 texts stored, rows 3 to 4 are
    // inserted.
    beginInsertRows(QModelIndex(), publishedRows_, rows - 1);
    publishedRows_ = rows;
    endInsertRows();
}

std::string_view TextListModel::text(int row) const { return texts_[static_cast<std::size_t>(row)]; }

// Items of a flat list have no children, so a valid parent has no rows.
int TextListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : publishedRows_; }

QVariant TextListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= publishedRows_ ||
        (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return {};
    const std::string_view item = text(index.row());
    return QString::fromUtf8(item.data(), static_cast<qsizetype>(item.size()));
}

}  // namespace velorin
