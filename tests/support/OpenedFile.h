#pragma once

#include "DataTablePanel.h"
#include "FrmMain.h"
#include "LeadingNumber.h"
#include "RecordArrays.h"
#include "ktFileData.h"
#include "mdlMain.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>

// Helpers of the tests and benchmarks until the data file list opens files.

// Fills record arrays from an opened data file as the opening of a file does: one
// record line of GetData per record, "d/M/yyyy,H:mm:ss,value". The statistics arrays are
// made anew. Throws when the file holds fewer lines than records.
inline void ReadOpenedFile(ktFileData& file, RecordArrays& records)
{
    const long count = file.RecordCount();
    QString text;
    file.GetData(1, qint32(count), text);
    const QStringList lines = text.split(u'\r');
    if (lines.size() < count) throw std::runtime_error("fewer record lines than records");
    records = RecordArrays{};
    records.lRecords = count;
    records.stTimeText.resize(size_t(count) + 1);
    records.dTime.resize(size_t(count) + 1);
    records.sValue.assign(1, std::vector<float>(size_t(count) + 1));
    records.lMaxRows.assign(1, std::vector<long>(size_t(count) + 1));
    records.lMinRows.assign(1, std::vector<long>(size_t(count) + 1));
    for (long i = 1; i <= count; ++i) {
        const QStringList fields = lines[i - 1].split(u',');
        if (fields.size() < 3) throw std::runtime_error("short record line");
        DateValue time = mdlMain::ParseDateTimeText(fields[0] + u' ' + fields[1]);
        records.dTime[size_t(i)] = time;
        records.stTimeText[size_t(i)] = mdlMain::FormatDateTimeText(time, 2);
        records.sValue[0][size_t(i)] = LeadingSingle(fields[2]);
    }
}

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
// object, its record arrays, the data tabs, then the table's ShowFileInfo.
inline void OpenInWindow(FrmMain& window, const QString& path)
{
    auto file = std::make_shared<ktFileData>();
    file->OpenFile(path);
    ReadOpenedFile(*file, window.Records());
    window.FileData() = file;
    window.EnableDataTabs(true);
    window.DataTable().ShowFileInfo();
}
