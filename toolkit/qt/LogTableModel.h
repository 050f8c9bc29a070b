// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/LogView.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <span>
#include <string_view>
#include <vector>

namespace keldra {

// The rows of the Log's table as the program gave them: a text per column, struck through when
// void, and the whole row as one sentence for a screen reader on every cell of it.
class LogTableModel final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setRows(std::span<const std::string_view> columns, std::span<const LogRowView>);
    void appendRow(const LogRowView&);
    void replaceRow(std::size_t row, const LogRowView&);
    bool isVoided(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex&, int role) const override;
    QVariant headerData(int section, Qt::Orientation, int role) const override;

private:
    QStringList m_columns;
    std::vector<LogRowView> m_rows;
};

} // namespace keldra
