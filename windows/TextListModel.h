#pragma once

#include "lookup/TextList.h"

#include <QAbstractListModel>

#include <span>
#include <string_view>

namespace velorin {

// The items of a list box: UTF-8 texts that are only ever appended or all cleared.
//
// A lookup may append a million items in one go, so appends are cheap (a TextList: the texts lie
// back to back in one buffer) and are announced to the view in one batch by publishAppended, not
// row by row.
class TextListModel : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    void clear();
    void append(std::string_view text);
    void append(std::span<const std::string_view> texts);
    // Makes the items appended since the last call rows of the model.
    void publishAppended();

    std::string_view text(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    TextList texts_;
    int publishedRows_ = 0;
};

}  // namespace velorin
