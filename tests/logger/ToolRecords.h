#pragma once

#include <QByteArray>
#include <QtGlobal>

// Shared by the tests that run pq71_download as its own process.

// The counts of the records the modelled logger holds: 0 bar, 10 bar and about 1.88 bar
// at records 1 to 3, mid-scale everywhere else.
inline quint16 ToolRecordCount(qint64 record)
{
    return quint16(record == 1 ? 0x0199 : record == 2 ? 0x0E66 : record == 3 ? 0x0400 : 0x0800);
}

// The data file the tool writes of records 2 to 4 at a store time of one minute.
inline const QByteArray ToolFileOfRecords2To4 =
    "Tovak,PQ71 Data\r\n"
    "Version,1\r\n"
    "Logger Name,Logger 1,,,Plot Color,15\r\n"
    "Channel,1,,,Record in Graph,3\r\n"
    "Store Time,00:01:00,,,Axis,Grid,Major,Minor,Top,Bottom\r\n"
    "Record Count,3,,,Time,0,5,4,,\r\n"
    "Begin Time,15/3/2008,12:01:00,,Left,0,2,2,10,0\r\n"
    "End Time,15/3/2008,12:03:00,,Right,0,10,2,100,0\r\n"
    "\r\n"
    "Data Name,Unit,Axis,Color,Max,Max Count,Min,Min Count\r\n"
    "Pi1,,1,9,10,1,0,1\r\n"
    "\r\n"
    "Date,Time,Pi1\r\n"
    "15/3/2008,12:01:00,0\r\n"
    "15/3/2008,12:02:00,10\r\n"
    "15/3/2008,12:03:00,1.88";
