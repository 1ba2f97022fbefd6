#pragma once

#include "DataTablePanel.h"
#include "FrmMain.h"
#include "ktFileData.h"

#include <QString>
#include <memory>

// Helpers of the tests and benchmarks that put a data file into the window without the
// data file list.

// Gives a written data file's channel a unit, as the graph settings do: the header
// rewritten by the data-file object.
inline void SetChannelUnit(const QString& path, const QString& unit)
{
    ktFileData file;
    file.OpenFile(path);
    file.setLineUnit(0, unit);
    file.SaveConfig();
    file.CloseFile();
}

// Opens a data file into the window as the data file list does: the window's data-file
// object, its own reading of the records, the data tabs, then the table's ShowFileInfo.
inline void OpenInWindow(FrmMain& window, const QString& path)
{
    auto file = std::make_shared<ktFileData>();
    file->OpenFile(path);
    window.FileData() = file;
    window.ReadOpenedFile();
    window.EnableDataTabs(true);
    window.DataTable().ShowFileInfo();
}
