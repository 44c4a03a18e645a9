#include "windows/TextListModel.h"

#include <QString>

namespace velorin {

void TextListModel::clear()
{
    beginResetModel();
    texts_.clear();
    ends_.clear();
    publishedRows_ = 0;
    endResetModel();
}

void TextListModel::append(std::string_view text)
{
    append(std::span(&text, 1));
}

void TextListModel::append(std::span<const std::string_view> texts)
{
    for (const std::string_view text : texts) {
        texts_.append(text);
        ends_.push_back(texts_.size());
    }
}

void TextListModel::publishAppended()
{
    const int rows = static_cast<int>(ends_.size());
    if (rows == publishedRows_)
        return;
    beginInsertRows(QModelIndex(), publishedRows_, rows - 1);
    publishedRows_ = rows;
    endInsertRows();
}

std::string_view TextListModel::text(int row) const
{
    const auto index = static_cast<std::size_t>(row);
    const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(texts_).substr(begin, ends_[index] - begin);
}

int TextListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : publishedRows_;
}

QVariant TextListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= publishedRows_
        || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return {};
    const std::string_view item = text(index.row());
    return QString::fromUtf8(item.data(), static_cast<qsizetype>(item.size()));
}

}  // namespace velorin
