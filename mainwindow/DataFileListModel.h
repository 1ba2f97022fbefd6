#pragma once

#include "DateValue.h"

#include <QAbstractTableModel>
#include <QString>

#include <array>
#include <vector>

// The rows of the data file list: the data files of one folder with their first and last
// record time, their kind and their record count, and two hidden columns with the times
// as numbers that the time columns sort by. An empty list is one empty row.
class DataFileListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { ColFile, ColBegin, ColEnd, ColType, ColRecords, ColBeginValue, ColEndValue, Columns };

    struct Entry {
        QString fileName;  // with its extension; "" in the empty row
        DateValue begin = 0.0;
        DateValue end = 0.0;
        bool recovery = false;
        qint32 records = 0;
    };

    // What listing a folder found.
    struct Listing {
        bool folderFound = false;  // the folder exists and can be read
        bool holdsFiles = false;   // it holds at least one file of any kind
        std::vector<Entry> entries;
    };

    // The data files of a folder (with a trailing "/"): every "*.csv" file, in any letter
    // case and read-only ones included, that is a data file of this program. A file that
    // cannot be read is left out.
    static Listing ListFolder(const QString& folder);

    // Heading and width in pixels of each column (0: the view's default), and the widest
    // text its cells or its heading hold, for a font wider than the list's own.
    static QString Heading(int column);
    static int Width(int column);
    static QString WidestText(int column);
    // The column whose values a click on a heading sorts by.
    static int SortColumnFor(int column);

    explicit DataFileListModel(QObject* parent = nullptr);

    void SetEntries(std::vector<Entry> entries);
    // The file name of a row; "" for the empty row or a row outside the list.
    QString FileName(int row) const;
    // The list holds no file (one empty row).
    bool IsEmpty() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Text columns sort by their text, the others by number; stable, so equal keys keep
    // their order.
    void sort(int column, Qt::SortOrder order) override;

private:
    QString CellText(const Entry& entry, int column) const;

    std::vector<Entry> entries_;
};
