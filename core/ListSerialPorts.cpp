/*
 * Lists the serial ports in two steps: it collects the value names below the Serialcomm key, then
 * reads the data of each value, which is the port name.
 */
#include "ListSerialPorts.h"

#include "cRegistry.h"

namespace mdlMain {

QStringList ListSerialPorts()
{
    cRegistry registry;
    registry.setClassKey(Registry::HKEY_LOCAL_MACHINE);
    registry.setSectionKey(QStringLiteral("HARDWARE\\Devicemap\\Serialcomm"));
    QStringList names;
    qint32 count = 0;
    registry.EnumerateValues(names, count);
    registry.setValueType(Registry::REG_SZ);
    QStringList ports;
    for (const QString& name : names) {
        registry.setValueKey(name);
        ports.append(registry.Value().toString());
    }
    return ports;
}

}  // namespace mdlMain
