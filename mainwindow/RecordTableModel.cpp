/*
 * Feeds a table view from the record arrays on demand. ShowRange stores the range and takes its
 * maximum and minimum once; data then turns a row into a record number and fetches the text or
 * colour of that record. The arrays are held by reference, so they must outlive the model, and
 * ShowRange has to run again after they are refilled.
 */
#include "RecordTableModel.h"

#include <QColor>

namespace {

const QColor MaximumCell(255, 192, 192);
const QColor MinimumCell(192, 224, 255);
// The date and the time of a record's text lie either side of these blanks.
const QString DateTimeGap = QStringLiteral("  ");

}  // namespace

RecordTableModel::RecordTableModel(const RecordArrays& records, QObject* parent)
    : QAbstractTableModel(parent), records_(records)
{
}

void RecordTableModel::ShowRange(TableRange::Range range, const QString& channelName)
{
    beginResetModel();
    range_ = range;
    channelName_ = channelName;
    const bool measured = range.Rows() > 0 && !records_.sngMax.empty() && !records_.sngMin.empty();
    maximum_ = measured ? records_.sngMax[0] : 0;
    minimum_ = measured ? records_.sngMin[0] : 0;
    // If every value were 5.0, each cell would equal the maximum, so a constant channel gets no
    // colours. An empty range or missing statistics gets none either.
    coloured_ = measured && maximum_ != minimum_;
    endResetModel();
    emit headerDataChanged(Qt::Horizontal, ColValue, ColValue);
}

int RecordTableModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no child rows.
    return parent.isValid() ? 0 : int(range_.Rows());
}

int RecordTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Columns;
}

QVariant RecordTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    // Qt counts rows from 0, RecordOfRow from 1. The resulting record number indexes the arrays as
    // it stands, so the check below must come before Text or Background reads them.
    const long record = TableRange::RecordOfRow(range_, index.row() + 1);
    // Arrays refilled for another file before this range is replaced show nothing.
    if (record > TableRange::RecordsHeld(records_)) return {};
    switch (role) {
    case Qt::DisplayRole:
        return Text(index.column(), record);
    case Qt::TextAlignmentRole:
        if (index.column() == ColNumber) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        if (index.column() == ColValue) return QVariant(Qt::AlignCenter);
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        return index.column() == ColValue ? Background(record) : QVariant();
    default:
        return {};
    }
}

QVariant RecordTableModel::Text(int column, long record) const
{
    const QString& timeText = records_.stTimeText[size_t(record)];
    switch (column) {
    case ColNumber:
        return QString::number(record);
    case ColDate:
        // "05/03/2010  12:30:00" is split at the two blanks into "05/03/2010" here and "12:30:00"
        // in the time column, which takes everything after the first gap.
        return timeText.section(DateTimeGap, 0, 0);
    case ColTime:
        return timeText.section(DateTimeGap, 1);
    case ColValue:
        return TableRange::ValueText(records_.sValue[0][size_t(record)]);
    default:
        return {};
    }
}

QVariant RecordTableModel::Background(long record) const
{
    if (!coloured_) return {};
    const float v = records_.sValue[0][size_t(record)];
    // The comparison is exact, and each record equal to the maximum is coloured, not just the
    // first.
    if (v == maximum_) return MaximumCell;
    if (v == minimum_) return MinimumCell;
    return {};
}

QVariant RecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The base class numbers rows from 1, so a vertical header shows the place within the range,
    // while the "No." column shows the record number.
    if (orientation != Qt::Horizontal) return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::TextAlignmentRole)
        return QVariant((section == ColValue ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    switch (section) {
    case ColNumber: return QStringLiteral("No.");
    case ColDate: return QStringLiteral("Date");
    case ColTime: return QStringLiteral("Time");
    case ColValue: return channelName_;
    default: return {};
    }
}

Qt::ItemFlags RecordTableModel::flags(const QModelIndex& index) const
{
    // Rows are chosen, never edited.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
