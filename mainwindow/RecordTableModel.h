#pragma once

#include "RecordArrays.h"
#include "TableRange.h"

#include <QAbstractTableModel>
#include <QString>

// The record table's rows: one range of the window's record arrays, read in place (no
// row is copied). Column 4's cells of the maximum and the minimum are coloured when the
// two differ.
class RecordTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { ColNumber, ColDate, ColTime, ColValue, Columns };

    explicit RecordTableModel(const RecordArrays& records, QObject* parent = nullptr);

    // Shows a normalised range whose statistics the arrays hold; the value column is
    // headed with the channel's name.
    void ShowRange(TableRange::Range range, const QString& channelName);
    TableRange::Range ShownRange() const { return range_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QVariant Text(int column, long record) const;
    QVariant Background(long record) const;

    const RecordArrays& records_;
    TableRange::Range range_;
    QString channelName_;
    // The statistics of the range shown, as the fill found them.
    bool coloured_ = false;
    float maximum_ = 0;
    float minimum_ = 0;
};
