#pragma once

#include "DateValue.h"
#include "TableRange.h"

#include <QWidget>
#include <array>
#include <memory>
#include <vector>

class FrmMain;
class QCheckBox;
class QDateTimeEdit;
class QKeyEvent;
class QLineEdit;
class QListWidget;
class RecordTableModel;
class ktFileData;

namespace Ui {
class DataTablePanel;
}

// The "Data Table" tab: the file's information with the range editors, the record table
// of one range of the window's record arrays and the side panel with the range's maximum
// and minimum and the records that hold them.
class DataTablePanel : public QWidget {
    Q_OBJECT

public:
    DataTablePanel(FrmMain& window, QWidget* parent);
    ~DataTablePanel() override;

    // The file box, the tab set and the view frame while the tab is current.
    void ShowTab(bool show);

    // Load step of the window: the columns of the record table and the pickers' format.
    void SetupTableView();
    // Shows the facts and all records of the file just opened (the window's record
    // arrays and data file), with every column and "by Record".
    void ShowFileInfo();
    // Fills the table and the side panel with the records lFrom to lTo and writes the
    // range actually shown (normalised) back into them.
    void ShowTableRange(long& lFrom, long& lTo);
    // Sets the range editors (boxes, pickers and their tags) from the rows on show.
    void SyncRangeEditors();

    // The range on show (empty before the first file) with its maximum, minimum and
    // their counts; printing writes the values with TableRange::ValueText.
    TableRange::Shown ShownTable() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlaceRangeEditors();
    void SetupRecordTable();
    void InstallFilters();
    void InstallRecordBoxFilters(long records);
    void ConnectControls();

    void ShowFileFacts(const ktFileData& file, long records);
    void SetInfoValue(int row, const QString& value);
    void SetPickerBounds(DateValue startTime, DateValue stopTime);
    void ShowStatistics(TableRange::Range range, const QString& name, const QString& unit);
    void FillHitList(QListWidget* list, const std::vector<long>& rows, long count, TableRange::Range range);

    // Handlers of the controls.
    void ChooseView();
    void ApplyRange();
    void ShowColumn(int index);
    // Scrolls to and selects the row of a listed maximum (or minimum) hit.
    void ShowHit(bool maxima, int item);
    bool OnRecordBoxKey(QLineEdit* box, const QKeyEvent& key);
    bool OnPickerKey(QDateTimeEdit* picker, const QKeyEvent& key);

    bool ByTime() const;
    QCheckBox* ColumnBox(int index) const { return columnBoxes_[size_t(index - 1)]; }

    FrmMain& window_;  // the shared state of the window
    std::unique_ptr<Ui::DataTablePanel> ui_;
    RecordTableModel* model_ = nullptr;
    std::array<QCheckBox*, 6> columnBoxes_{};
};
