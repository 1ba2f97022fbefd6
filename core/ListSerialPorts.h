#pragma once

#include <QStringList>

namespace mdlMain {

// The serial ports that the system registers ("COM1", "COM3"...), in the registry's
// order; empty when none is registered.
QStringList ListSerialPorts();

}  // namespace mdlMain
