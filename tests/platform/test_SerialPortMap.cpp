/*
 * Lays out a made-up device tree and checks which COM numbers the port map gives to its devices.
 * The table test fills the tree from a scenario in the order devices, by-id names, user ports,
 * then compares both the whole port list and the lookup by number. The single tests cover what the
 * table cannot express: user ports written as files, a link that leads through another link, a
 * device that vanishes while the map exists, and numbers without a device.
 */
#include "FakeDevices.h"
#include "QtPrinters.h"
#include "SerialPortMap.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct UserPort {
    QString entry;   // name in the ports folder
    QString device;  // device of the tree it links to
};

// With present false the number stays listed with its device path although no such device exists,
// as for COM1 linked to ttyUSB9.
struct Expected {
    int number;
    QString device;
    bool present = true;
};

struct Scenario {
    const char* name;
    QStringList realDevices;
    QStringList emptyDevices;  // nodes without hardware behind them
    std::vector<std::pair<QString, QString>> byId;
    std::vector<UserPort> userPorts;
    std::vector<Expected> expected;
};

QStringList Numbered(const QString& stem, int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i) names << stem + QString::number(i);
    return names;
}

// Numbers start at 1 but device names at 0, so stem + "0" is number 1 and stem + "15" is number
// 16; the devices 16 to 19 of the twenty get none.
std::vector<Expected> FirstSixteen(const QString& stem)
{
    std::vector<Expected> e;
    for (int i = 0; i < 16; ++i) e.push_back({i + 1, stem + QString::number(i)});
    return e;
}

// In UserPortsComeFirstAndNoDeviceTwice the user entries fix 1 for ttyUSB0 and 5 for ttyACM0.
// ttyS0 would be 1 by its own name, finds that taken and moves to 2, and ttyUSB1 gets 3. In
// ByIdNamesOrderTheAdapters the sort is by link name, "usb-1a86" before "usb-Arduino" before
// "usb-FTDI", and ttyUSB2, which has no link, comes last.
const Scenario Scenarios[] = {
    {"NoSerialDevice", {}, {"tty0", "tty1", "console", "ttyS0", "ttyS1"}, {}, {}, {}},
    {"BuiltInPortsKeepTheirNumbers",
     {"ttyS0", "ttyS2"}, {"ttyS1", "ttyS3"}, {}, {},
     {{1, "ttyS0"}, {3, "ttyS2"}}},
    {"AdaptersTakeTheLowestFreeNumbers",
     {"ttyS1", "ttyUSB0", "ttyACM0"}, {"ttyS0", "ttyS2", "ttyS3"}, {}, {},
     {{1, "ttyACM0"}, {2, "ttyS1"}, {3, "ttyUSB0"}}},
    {"ByIdNamesOrderTheAdapters",
     {"ttyUSB0", "ttyUSB1", "ttyACM0", "ttyUSB2"}, {},
     {{"usb-FTDI_FT232R_A1-if00-port0", "ttyUSB0"},
      {"usb-1a86_USB_Serial-if00-port0", "ttyUSB1"},
      {"usb-Arduino_Uno_75-if00", "ttyACM0"}},
     {},
     {{1, "ttyUSB1"}, {2, "ttyACM0"}, {3, "ttyUSB0"}, {4, "ttyUSB2"}}},
    {"DeviceNumbersOrderNumerically",
     {"ttyUSB10", "ttyUSB2", "ttyUSB1"}, {}, {}, {},
     {{1, "ttyUSB1"}, {2, "ttyUSB2"}, {3, "ttyUSB10"}}},
    {"UserPortsComeFirstAndNoDeviceTwice",
     {"ttyS0", "ttyUSB0", "ttyACM0", "ttyUSB1"}, {}, {},
     {{"COM1", "ttyUSB0"}, {"COM5", "ttyACM0"}},
     {{1, "ttyUSB0"}, {2, "ttyS0"}, {3, "ttyUSB1"}, {5, "ttyACM0"}}},
    {"MissingUserDeviceKeepsItsNumber",
     {"ttyUSB0"}, {}, {}, {{"COM1", "ttyUSB9"}},
     {{1, "ttyUSB9", false}, {2, "ttyUSB0"}}},
    {"FirstUserEntryOfADeviceWins",
     {"ttyUSB0"}, {}, {}, {{"COM3", "ttyUSB0"}, {"COM4", "ttyUSB0"}},
     {{3, "ttyUSB0"}}},
    {"OtherEntryNamesAreIgnored",
     {"ttyUSB0", "ttyUSB1"}, {}, {},
     {{"COM0", "ttyUSB1"}, {"COM17", "ttyUSB1"}, {"COM07", "ttyUSB1"}, {"LPT1", "ttyUSB1"},
      {"COMX", "ttyUSB1"}, {"com4", "ttyUSB1"}},
     {{1, "ttyUSB0"}, {4, "ttyUSB1"}}},
    {"SixteenNumbersAtMost", Numbered("ttyUSB", 20), {}, {}, {}, FirstSixteen("ttyUSB")},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Scenario; without it a failure would show the parameter as raw bytes.
void PrintTo(const Scenario& s, std::ostream* os)
{
    *os << s.name;
}

class PortMapTable : public ::testing::TestWithParam<Scenario> {};

}  // namespace

TEST_P(PortMapTable, NumbersTheDevices)
{
    const Scenario& s = GetParam();
    FakeDevices tree;
    for (const QString& name : s.realDevices) tree.AddDevice(name, true);
    for (const QString& name : s.emptyDevices) tree.AddDevice(name, false);
    for (const auto& [link, device] : s.byId) tree.AddById(link, device);
    // The device need not have been added: for ttyUSB9 the entry points at a path where nothing
    // exists.
    for (const UserPort& p : s.userPorts) tree.LinkPort(p.entry, tree.DevicePath(p.device));

    QList<SerialPortMap::Port> expected;
    for (const Expected& e : s.expected)
        expected.append({e.number, tree.DevicePath(e.device), e.present});
    const SerialPortMap map = tree.Map();
    // The lists are compared whole, so a surplus port or another order fails too; expected rows
    // must stand in ascending number.
    EXPECT_EQ(map.Ports(), expected);
    for (const Expected& e : s.expected)
        EXPECT_EQ(map.DeviceOf(e.number), tree.DevicePath(e.device)) << "COM" << e.number;
}

// The scenario name becomes part of the test name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Scenarios, PortMapTable, ::testing::ValuesIn(Scenarios),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PortMap, UserPortMayBeAFileNamingTheDevice)
{
    FakeDevices tree;
    tree.AddDevice("ttyACM0");
    tree.AddDevice("ttyUSB0");
    // The text after the first line break must not end up in the device path.
    tree.WritePort("COM3", tree.DevicePath("ttyACM0").toUtf8() + "\n# the logger\n");
    tree.WritePort("COM4", "../../dev/ttyUSB0");  // relative to the ports folder
    tree.WritePort("COM5", "\n");                 // names nothing
    const QList<SerialPortMap::Port> expected{{3, tree.DevicePath("ttyACM0"), true},
                                              {4, tree.DevicePath("ttyUSB0"), true}};
    EXPECT_EQ(tree.Map().Ports(), expected);
}

TEST(PortMap, LinkThroughByIdOpensTheDeviceBehindIt)
{
    FakeDevices tree;
    tree.AddDevice("ttyUSB3");
    tree.AddById("usb-FTDI_FT232R_A1-if00-port0", "ttyUSB3");
    // Two hops: COM9 leads to the by-id link and that to ttyUSB3. The port must report the final
    // device, not the link.
    tree.LinkPort("COM9", tree.Path("dev/serial/by-id/usb-FTDI_FT232R_A1-if00-port0"));
    const QList<SerialPortMap::Port> expected{{9, tree.DevicePath("ttyUSB3"), true}};
    EXPECT_EQ(tree.Map().Ports(), expected);
}

TEST(PortMap, MappingFollowsTheDevicesAtEveryCall)
{
    FakeDevices tree;
    tree.AddDevice("ttyUSB0");
    // One map object serves the calls before and after the removal, so a result kept from the
    // first call would show up as a failure.
    const SerialPortMap map = tree.Map();
    EXPECT_EQ(map.DeviceOf(1), tree.DevicePath("ttyUSB0"));
    QFile::remove(tree.DevicePath("ttyUSB0"));
    EXPECT_EQ(map.DeviceOf(1), QString());
    EXPECT_TRUE(map.Ports().isEmpty());
}

TEST(PortMap, NumbersOutsideTheRangeHaveNoDevice)
{
    FakeDevices tree;
    tree.AddDevice("ttyUSB0");
    const SerialPortMap map = tree.Map();
    EXPECT_EQ(map.DeviceOf(0), QString());
    // 2 is a valid number that no device holds, while 0 and 17 lie outside 1 to 16; the answer is
    // the same empty string.
    EXPECT_EQ(map.DeviceOf(2), QString());
    EXPECT_EQ(map.DeviceOf(17), QString());
}
