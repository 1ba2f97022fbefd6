/*
 * Gives googletest readable text for QString, QVariant and serial-port values; inline, so several
 * test sources can include it.
 */
#pragma once

#include "SerialPortMap.h"

#include <QDebug>
#include <QString>
#include <QVariant>
#include <ostream>

// Readable values in the messages of failed checks.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QVariant& v, std::ostream* os)
{
    QString text;
    // The text is complete only when this temporary is destroyed, at the end of the statement.
    QDebug(&text) << v;
    *os << text.toStdString();
}

inline void PrintTo(const SerialPortMap::Port& p, std::ostream* os)
{
    *os << "COM" << p.number << " " << p.device.toStdString() << (p.present ? "" : " (missing)");
}
