// SPDX-License-Identifier: MIT
#include "toolkit/qt/LogTableModel.h"

#include <QFont>

namespace keldra {

namespace {

// The length is passed along because a string_view need not end in a null character.
QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

// Runs inside a model reset, which makes attached views drop their selection and current index;
// LogWindow::setRows picks a current row again afterwards.
void LogTableModel::setRows(std::span<const std::string_view> columns, std::span<const LogRowView> rows)
{
    beginResetModel();
    m_columns.clear();
    for (const std::string_view column : columns)
        m_columns.push_back(toQString(column));
    m_rows.assign(rows.begin(), rows.end());
    endResetModel();
}

// The view must hear of the insertion before the vector grows. With 3 rows held, the new one is
// announced and stored as row 3.
void LogTableModel::appendRow(const LogRowView& row)
{
    const int at = static_cast<int>(m_rows.size());
    beginInsertRows({}, at, at);
    m_rows.push_back(row);
    endInsertRows();
}

// A row past the end is ignored. dataChanged names no roles, which Qt reads as all of them, so
// strike-out and spoken sentence are refreshed along with the text.
void LogTableModel::replaceRow(std::size_t row, const LogRowView& view)
{
    if (row >= m_rows.size())
        return;
    m_rows[row] = view;
    const int at = static_cast<int>(row);
    emit dataChanged(index(at, 0), index(at, columnCount() - 1));
}

bool LogTableModel::isVoided(int row) const
{
    return row >= 0 && static_cast<std::size_t>(row) < m_rows.size()
        && m_rows[static_cast<std::size_t>(row)].voided;
}

// Qt asks this for cells as parents too; 0 there keeps the table flat.
int LogTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int LogTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant LogTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const LogRowView& row = m_rows[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole: {
        const auto column = static_cast<std::size_t>(index.column());
        // A row may carry fewer cells than there are columns; the rest show as blank.
        return column < row.cells.size() ? toQString(row.cells[column]) : QString();
    }
    case Qt::AccessibleTextRole:
        return toQString(row.sentence);
    case Qt::FontRole:
        if (row.voided) {
            // Only strike-out is set on this font, so the view fills in family and size from its
            // own.
            QFont font;
            font.setStrikeOut(true);
            return font;
        }
        return {};
    case Qt::TextAlignmentRole:
        // The numbers line up on the right, the words on the left.
        return index.column() == 2 || index.column() == 5 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                                          : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant LogTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= m_columns.size())
        return {};
    return m_columns[section];
}

} // namespace keldra
