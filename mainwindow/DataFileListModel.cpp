/*
 * Finds the data files of a folder and serves them to a view as a sortable table. ListFolder works
 * without a model: it tests the files and returns entries, which SetEntries then takes over. The
 * view reads them through data and headerData, which share one table of headings, widths and
 * alignments. Sorting reorders the entries themselves, so a row number means the same file in the
 * view and in FileName. The list holds at least one entry at all times; one without a file name
 * stands for an empty list.
 */
#include "DataFileListModel.h"

#include "ktFileData.h"
#include "mdlMain.h"

#include <QDir>

#include <algorithm>
#include <exception>

namespace {

struct ColumnSpec {
    const char* heading;
    int width;
    Qt::Alignment cells;
};

// Indexed by the Column values, so the order must follow that enumeration. A new column needs its
// row here at the same position.
const std::array<ColumnSpec, DataFileListModel::Columns> Specs = {{
    {"File Name", 176, Qt::AlignLeft},
    {"Begin Time", 118, Qt::AlignRight},
    {"End Time", 118, Qt::AlignRight},
    {"Data Type", 62, Qt::AlignLeft},
    {"Record", 48, Qt::AlignRight},
    {"Begin Time", 0, Qt::AlignLeft},
    {"End Time", 0, Qt::AlignLeft},
}};

QString TimeText(DateValue value)
{
    return mdlMain::FormatDateTimeText(value, 2);
}

}  // namespace

// The flags tell apart three kinds of empty result: no readable folder, a folder without files,
// and a folder whose files include no data file.
DataFileListModel::Listing DataFileListModel::ListFolder(const QString& folder)
{
    Listing listing;
    const QDir dir(folder);
    listing.folderFound = !folder.isEmpty() && dir.exists() && dir.isReadable();
    if (!listing.folderFound) return listing;
    // Hidden and system files count here, subfolders do not. A folder holding only subfolders
    // therefore reports no files.
    listing.holdsFiles = !dir.entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty();
    if (!listing.holdsFiles) return listing;

    // Name filters match in any letter case.
    const QStringList names = dir.entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    ktFileData tester;  // one object for the whole listing
    for (const QString& name : names) {
        try {
            if (!tester.TestFile(dir.filePath(name))) continue;
        } catch (const std::exception&) {
            continue;  // a file that cannot be read is no entry
        }
        // The tester describes the file it tested last, so its values must be taken before the
        // next pass of the loop.
        listing.entries.push_back({name, tester.StartTime(), tester.StopTime(), tester.Recovery(),
                                   tester.RecordCount()});
    }
    return listing;
}

QString DataFileListModel::Heading(int column)
{
    return column >= 0 && column < Columns ? QString::fromLatin1(Specs[size_t(column)].heading) : QString();
}

int DataFileListModel::Width(int column)
{
    return column >= 0 && column < Columns ? Specs[size_t(column)].width : 0;
}

QString DataFileListModel::WidestText(int column)
{
    // The samples stand for the longest cell text: a full date and time, the longer of the two
    // type words, and six digits. Other columns are measured by their heading.
    switch (column) {
    case ColBegin:
    case ColEnd:
        return QStringLiteral("00/00/0000  00:00:00");
    case ColType:
        return QStringLiteral("Recovery");
    case ColRecords:
        return QStringLiteral("000000");
    default:
        return Heading(column);
    }
}

int DataFileListModel::SortColumnFor(int column)
{
    // The visible time columns map to their hidden number columns. Sort compares the same times
    // for either one, so the order does not depend on which is passed.
    if (column == ColBegin) return ColBeginValue;
    if (column == ColEnd) return ColEndValue;
    return column;
}

DataFileListModel::DataFileListModel(QObject* parent) : QAbstractTableModel(parent)
{
    entries_.resize(1);
}

void DataFileListModel::SetEntries(std::vector<Entry> entries)
{
    beginResetModel();
    entries_ = std::move(entries);
    // An empty result becomes one blank row, as in the constructor. IsEmpty relies on this.
    if (entries_.empty()) entries_.resize(1);
    endResetModel();
}

QString DataFileListModel::FileName(int row) const
{
    return row >= 0 && row < int(entries_.size()) ? entries_[size_t(row)].fileName : QString();
}

bool DataFileListModel::IsEmpty() const
{
    // A single row is not enough: a folder with one data file also has one row, but that row has a
    // name.
    return entries_.size() == 1 && entries_.front().fileName.isEmpty();
}

int DataFileListModel::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows, so a valid parent gets 0.
    return parent.isValid() ? 0 : int(entries_.size());
}

int DataFileListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Columns;
}

QString DataFileListModel::CellText(const Entry& entry, int column) const
{
    // The blank row shows nothing in any column; without this its default values would appear as a
    // time, "Load" and 0.
    if (entry.fileName.isEmpty()) return QString();
    switch (column) {
    case ColFile:
        return entry.fileName;
    case ColBegin:
        return TimeText(entry.begin);
    case ColEnd:
        return TimeText(entry.end);
    case ColType:
        return entry.recovery ? QStringLiteral("Recovery") : QStringLiteral("Load");
    case ColRecords:
        return QString::number(entry.records);
    case ColBeginValue:
        return QString::number(entry.begin, 'f', 8);
    case ColEndValue:
        return QString::number(entry.end, 'f', 8);
    default:
        return QString();
    }
}

QVariant DataFileListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(entries_.size()) || index.column() >= Columns) return {};
    if (role == Qt::DisplayRole) return CellText(entries_[size_t(index.row())], index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Specs[size_t(index.column())].cells | Qt::AlignVCenter);
    return {};
}

QVariant DataFileListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= Columns) return {};
    if (role == Qt::DisplayRole) return Heading(section);
    if (role == Qt::TextAlignmentRole) {
        const Qt::Alignment cells = Specs[size_t(section)].cells;
        // The record count's heading is centred over its right-aligned cells.
        return QVariant::fromValue((section == ColRecords ? Qt::AlignHCenter : cells) | Qt::AlignVCenter);
    }
    return {};
}

void DataFileListModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= Columns) return;
    // The type column sorts by its displayed words, so "Load" comes before "Recovery" in ascending
    // order.
    const bool byText = column == ColFile || column == ColType;
    auto number = [column](const Entry& e) -> double {
        if (column == ColRecords) return e.records;
        return column == ColBegin || column == ColBeginValue ? e.begin : e.end;
    };
    auto less = [&](const Entry& a, const Entry& b) {
        if (byText) return QString::compare(CellText(a, column), CellText(b, column), Qt::CaseInsensitive) < 0;
        return number(a) < number(b);
    };

    // Row numbers are sorted, not the entries, because the old position of each row is needed
    // below to move the view's indexes.
    std::vector<int> rows(entries_.size());
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = int(i);
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        const Entry& x = entries_[size_t(a)];
        const Entry& y = entries_[size_t(b)];
        // Descending order swaps the arguments instead of negating the result. Equal keys then
        // still compare as equal and keep their order, and the comparison stays valid for the
        // sort.
        return order == Qt::AscendingOrder ? less(x, y) : less(y, x);
    });

    // Must come before the persistent indexes are read: a selection model may create some in
    // answer to this signal.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<Entry> sorted;
    sorted.reserve(entries_.size());
    std::vector<int> newRowOf(rows.size());
    // If the sorted order is 2, 0, 1, old row 2 moves to row 0, old row 0 to row 1 and old row 1
    // to row 2, so newRowOf becomes 1, 2, 0. The entries are moved out, and entries_ is replaced
    // straight after.
    for (size_t i = 0; i < rows.size(); ++i) {
        sorted.push_back(std::move(entries_[size_t(rows[i])]));
        newRowOf[size_t(rows[i])] = int(i);
    }
    entries_ = std::move(sorted);
    // The selection and the current row follow their files.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& i : before) after.append(index(newRowOf[size_t(i.row())], i.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
