/*
 * Tests the Linux registry at three levels: the raw key interface, the cRegistry reader and writer
 * above it, and the serial-port list that draws on it. The fixture joins them over a fake device
 * tree and a store file in a temporary directory. Read tests plant raw bytes through the key
 * interface and fetch them through cRegistry, while write tests go the other way, so neither
 * direction is checked only against itself. Further tests cover enumeration, key handling, error
 * texts, machine names and file associations.
 */
#include "FakeDevices.h"
#include "ListSerialPorts.h"
#include "ModuleError.h"
#include "QtPrinters.h"
#include "LinuxRegistry.h"
#include "cRegistry.h"

#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Registry;

namespace {

const QString TestKey = QStringLiteral("Software\\Tovak\\PQ71");
// Under HKEY_LOCAL_MACHINE this key holds values named by device path, with the COM name as their
// data.
const QString SerialKey = QStringLiteral("HARDWARE\\Devicemap\\Serialcomm");

// Takes ints so that a byte such as 0xff can stand in the braces, where a list of char would
// reject it as narrowing.
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values) b.append(static_cast<char>(v));
    return b;
}

// The length comes from the array and not from a search for a NUL, so embedded NULs survive. Only
// the literal's own closing NUL is dropped: Raw("COM1\0") is an array of six and gives five bytes,
// the last one a stored NUL.
template <std::size_t N>
QByteArray Raw(const char (&text)[N])
{
    return QByteArray(text, N - 1);
}

// The Linux registry over a fake device tree and a store file of its own; every test
// ends with every key closed.
class RegistryTest : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(linuxRegistry.OpenKeyCount(), 0) << "a key was left open"; }

    // Writes a value as it is stored, past the reader.
    void Store(Key root, const QString& path, const QString& name, qint32 type,
               const QByteArray& data)
    {
        Key key = 0;
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_EQ(linuxRegistry.CreateKey(root, path, key), ERROR_SUCCESS);
        ASSERT_EQ(linuxRegistry.SetValue(key, name, type, data), ERROR_SUCCESS);
        linuxRegistry.CloseKey(key);
    }
    // A value as it is stored: its type and bytes; type -1 when it is missing.
    std::pair<qint32, QByteArray> Stored(LinuxRegistry& registry, Key root,
                                         const QString& path, const QString& name)
    {
        Key key = 0;
        // Opening, unlike creating, leaves a missing key missing, so a lookup cannot make the key
        // it is looking for.
        if (registry.OpenKey(root, path, KEY_QUERY_VALUE, key) != ERROR_SUCCESS) return {-1, {}};
        qint32 type = -1;
        QByteArray data;
        quint32 size = 4096;
        if (registry.QueryValue(key, name, type, data, size) != ERROR_SUCCESS) type = -1;
        registry.CloseKey(key);
        return {type, data};
    }
    // Looks in the fixture's registry. The longer overload exists for tests that open a second
    // registry on the same store file.
    std::pair<qint32, QByteArray> Stored(Key root, const QString& path, const QString& name)
    {
        return Stored(linuxRegistry, root, path, name);
    }
    // Reads a value through a fresh reader.
    QVariant Read(Key root, const QString& path, const QString& name)
    {
        // A reader of its own leaves the key, type and default that the test has set on reg
        // untouched.
        cRegistry r(linuxRegistry);
        // The marker text tells a missing value apart from a stored empty text.
        return r.ValueEx(root, path, name, REG_SZ, QStringLiteral("<default>"));
    }
    // Runs f and hands back the ModuleError it throws, so that the caller can check number and
    // text. Without an error it records a failure and returns number 0, which lets the caller's
    // checks run on; other exception types pass through.
    template <typename F>
    ModuleError Raised(F&& f)
    {
        try {
            f();
        } catch (const ModuleError& e) {
            return e;
        }
        ADD_FAILURE() << "no error raised";
        return ModuleError(0, QString(), QString());
    }

    // Declaration order matters from here on: the registry is built from dir and devices, and reg
    // from the registry, so each must come after what it uses. Destruction then runs in reverse.
    QTemporaryDir dir;
    FakeDevices devices;
    LinuxRegistry linuxRegistry{devices.Map(), dir.filePath("registry.ini")};
    cRegistry reg{linuxRegistry};
};

// ---- reading values of every type ----

struct StoredValue {
    // Becomes part of the test's name, so it must be unique within the table and hold no spaces or
    // punctuation.
    const char* name;
    qint32 type;
    QByteArray data;
    QVariant expected;
};

// GoogleTest finds this by argument type and prints the row's name in place of the raw bytes of
// the struct.
void PrintTo(const StoredValue& v, std::ostream* os)
{
    *os << v.name;
}

class ValueReadTable : public RegistryTest, public ::testing::WithParamInterface<StoredValue> {};

// Text reads the same with or without its stored NUL. The bytes 02 01 00 00 give 0x0102 = 258, as
// do 00 00 01 02 in big-endian form, and four ff bytes give -1 because the number is signed.
// Multi-text loses just its last NUL, so nine stored bytes become eight characters. An undefined
// variable and a lone percent sign stay as written, and type 11 comes back as plain bytes.
const StoredValue StoredValues[] = {
    {"Text", REG_SZ, Raw("COM1\0"), QStringLiteral("COM1")},
    {"TextWithoutItsNul", REG_SZ, Raw("COM12"), QStringLiteral("COM12")},
    {"EmptyText", REG_SZ, QByteArray(), QString()},
    {"LatinOneText", REG_SZ, Raw("M\xfcller\0"), QString::fromLatin1("M\xfcller")},
    {"ExpandableText", REG_EXPAND_SZ, Raw("%SystemRoot%/system32\0"),
     QStringLiteral("/opt/pq71-root/system32")},
    {"ExpandableTwoVariables", REG_EXPAND_SZ, Raw("%PQ71_DRIVE%%SystemRoot%\0"),
     QStringLiteral("D:/opt/pq71-root")},
    {"UndefinedVariableStays", REG_EXPAND_SZ, Raw("%PQ71_NOT_SET%/x %\0"),
     QStringLiteral("%PQ71_NOT_SET%/x %")},
    {"Dword", REG_DWORD, Bytes({0x02, 0x01, 0x00, 0x00}), 258},
    {"NegativeDword", REG_DWORD, Bytes({0xff, 0xff, 0xff, 0xff}), -1},
    {"BigEndianDword", REG_DWORD_BIG_ENDIAN, Bytes({0x00, 0x00, 0x01, 0x02}), 258},
    {"BigEndianByteOrder", REG_DWORD_BIG_ENDIAN, Bytes({0x12, 0x34, 0x56, 0x78}), 0x12345678},
    {"MultiTextKeepsItsNuls", REG_MULTI_SZ, Raw("one\0two\0\0"),
     QString::fromLatin1("one\0two\0", 8)},
    {"Binary", REG_BINARY, Bytes({0x00, 0xff, 0x10}), Bytes({0x00, 0xff, 0x10})},
    {"OtherTypeAsBytes", 11, Bytes({1, 2, 3, 4, 5, 6, 7, 8}), Bytes({1, 2, 3, 4, 5, 6, 7, 8})},
};

}  // namespace

TEST_P(ValueReadTable, ReadsAsItsType)
{
    const StoredValue& v = GetParam();
    // The expansion rows depend on these three settings, which stay in force for the whole process
    // after the test.
    qputenv("SystemRoot", "/opt/pq71-root");
    qputenv("PQ71_DRIVE", "D:");
    qunsetenv("PQ71_NOT_SET");
    Store(HKEY_CURRENT_USER, TestKey, "Item", v.type, v.data);

    reg.setClassKey(HKEY_CURRENT_USER);
    reg.setSectionKey(TestKey);
    reg.setValueKey("Item");
    // Starts with a type that differs from the stored one, so the read has to take the type from
    // the store and the last check cannot pass by accident.
    reg.setValueType(v.type == REG_SZ ? REG_BINARY : REG_SZ);
    const QVariant value = reg.Value();
    // QVariant equality can convert between numeric types, so the type is compared separately.
    EXPECT_EQ(value.typeId(), v.expected.typeId());
    EXPECT_EQ(value, v.expected);
    EXPECT_EQ(reg.ValueType(), v.type) << "the stored type";
}

INSTANTIATE_TEST_SUITE_P(Types, ValueReadTable, ::testing::ValuesIn(StoredValues),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegistryTest, MissingValueOrKeyGivesTheDefault)
{
    Store(HKEY_CURRENT_USER, TestKey, "Present", REG_SZ, Raw("x\0"));
    reg.setClassKey(HKEY_CURRENT_USER);
    // Differs from the stored REG_SZ so that the check after the failed reads can show the type
    // was left alone.
    reg.setValueType(REG_DWORD);

    reg.setSectionKey(TestKey);
    reg.setValueKey("Absent");
    EXPECT_FALSE(reg.Value().isValid()) << "the default is empty at first";
    reg.setDefault(QStringLiteral("none"));
    EXPECT_EQ(reg.Value(), QStringLiteral("none"));

    // The value does exist one level up, in TestKey, so getting the default shows that a missing
    // key does not fall back to its parent.
    reg.setSectionKey(TestKey + "\\Missing");
    reg.setValueKey("Present");
    EXPECT_EQ(reg.Value(), QStringLiteral("none"));
    EXPECT_EQ(reg.ValueType(), REG_DWORD) << "a failed read keeps the type";

    reg.setClassKey(0x12345678);  // no root key
    reg.setSectionKey(TestKey);
    EXPECT_EQ(reg.Value(), QStringLiteral("none"));
}

TEST_F(RegistryTest, NamesIgnoreCase)
{
    Store(HKEY_CURRENT_USER, TestKey, "PortName", REG_SZ, Raw("COM4\0"));
    EXPECT_EQ(Read(HKEY_CURRENT_USER, "SOFTWARE\\tovak\\pq71", "PORTNAME"), "COM4");
    EXPECT_EQ(Read(HKEY_LOCAL_MACHINE, TestKey, "PortName"), "<default>") << "another root";
}

TEST_F(RegistryTest, EnumeratesValueNamesAndSections)
{
    Store(HKEY_CURRENT_USER, TestKey, "Beta", REG_SZ, Raw("2\0"));
    Store(HKEY_CURRENT_USER, TestKey, "alpha", REG_DWORD, Bytes({1, 0, 0, 0}));
    // The name is full of characters that act as separators in key paths or settings files; it
    // must come back unchanged and still find its value.
    Store(HKEY_CURRENT_USER, TestKey, "Name with \\ / , ; = % and [brackets]", REG_SZ, Raw("3\0"));
    Store(HKEY_CURRENT_USER, TestKey + "\\Graph", "x", REG_SZ, Raw("\0"));
    // Only the deeper key gets a value, yet its parent must be listed as a section, and Entries
    // must not, since just the direct children count.
    Store(HKEY_CURRENT_USER, TestKey + "\\Phone Book\\Entries", "x", REG_SZ, Raw("\0"));

    reg.setClassKey(HKEY_CURRENT_USER);
    reg.setSectionKey(TestKey);
    // The old entry must vanish: enumeration replaces the list and does not append to it.
    QStringList names{"stale"};
    qint32 count = -1;
    EXPECT_TRUE(reg.EnumerateValues(names, count));
    // The order ignores case and does not follow the writes: Beta was stored first, and by
    // character code its capital B would also sort before the a of alpha.
    EXPECT_EQ(names, QStringList({"alpha", "Beta", "Name with \\ / , ; = % and [brackets]"}));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(Read(HKEY_CURRENT_USER, TestKey, names[2]), "3");

    QStringList sections;
    EXPECT_TRUE(reg.EnumerateSections(sections, count));
    EXPECT_EQ(sections, QStringList({"Graph", "Phone Book"}));
    EXPECT_EQ(count, 2);
}

TEST_F(RegistryTest, EnumeratingAMissingKeyGivesNothing)
{
    reg.setClassKey(HKEY_CURRENT_USER);
    reg.setSectionKey("Software\\Nobody");
    QStringList names{"stale"};
    qint32 count = 7;
    // A missing key still returns true, so a caller must go by the count and cannot tell a missing
    // key from an empty one by the result.
    EXPECT_TRUE(reg.EnumerateValues(names, count));
    EXPECT_TRUE(names.isEmpty());
    EXPECT_EQ(count, 0);
    count = 7;
    EXPECT_TRUE(reg.EnumerateSections(names, count));
    EXPECT_EQ(count, 0);
}

// ---- writing values ----

namespace {

struct WrittenValue {
    const char* name;
    // The type asked for. For text it need not be the type stored, because the content decides
    // between plain and expandable.
    qint32 valueType;
    QVariant value;
    qint32 storedType;
    QByteArray storedData;
};

void PrintTo(const WrittenValue& w, std::ostream* os)
{
    *os << w.name;
}

class ValueWriteTable : public RegistryTest,
                        public ::testing::WithParamInterface<WrittenValue> {};

// Two percent signs with something between them make text expandable: %a% qualifies, 50%% does
// not, and "plain" is stored as REG_SZ even when REG_EXPAND_SZ was asked for. Text gains a closing
// NUL, so empty text is stored as one byte. The 16-bit -2 is widened with its sign to fe ff ff ff.
const WrittenValue WrittenValues[] = {
    {"Text", REG_SZ, QStringLiteral("COM9"), REG_SZ, Raw("COM9\0")},
    {"EmptyText", REG_SZ, QString(), REG_SZ, Raw("\0")},
    {"TextWithAReference", REG_SZ, QStringLiteral("%HOME%/PQ71"), REG_EXPAND_SZ,
     Raw("%HOME%/PQ71\0")},
    {"PercentsTwoApart", REG_SZ, QStringLiteral("%a%"), REG_EXPAND_SZ, Raw("%a%\0")},
    {"AdjacentPercents", REG_SZ, QStringLiteral("50%%"), REG_SZ, Raw("50%%\0")},
    {"ExpandableWithoutReference", REG_EXPAND_SZ, QStringLiteral("plain"), REG_SZ,
     Raw("plain\0")},
    {"NumberAsText", REG_SZ, 57600, REG_SZ, Raw("57600\0")},
    {"Binary", REG_BINARY, Bytes({0, 1, 2, 0xfe}), REG_BINARY, Bytes({0, 1, 2, 0xfe})},
    {"Long", REG_DWORD, 258, REG_DWORD, Bytes({0x02, 0x01, 0, 0})},
    {"Integer", REG_DWORD, QVariant::fromValue<qint16>(-2), REG_DWORD,
     Bytes({0xfe, 0xff, 0xff, 0xff})},
};

}  // namespace

TEST_P(ValueWriteTable, StoresInTheFormOfTheValueType)
{
    const WrittenValue& w = GetParam();
    reg.setClassKey(HKEY_CURRENT_USER);
    reg.setSectionKey(TestKey);  // created by the write
    reg.setValueKey("Item");
    reg.setValueType(w.valueType);
    reg.setValue(w.value);
    // Looks past cRegistry at the stored bytes, since reading back through it could hide a
    // matching mistake in both directions.
    EXPECT_EQ(Stored(HKEY_CURRENT_USER, TestKey, "Item"), std::make_pair(w.storedType, w.storedData));

    // The store is a file: another registry on it reads the same.
    LinuxRegistry again(devices.Map(), dir.filePath("registry.ini"));
    EXPECT_EQ(Stored(again, HKEY_CURRENT_USER, TestKey, "Item"),
              std::make_pair(w.storedType, w.storedData));
}

INSTANTIATE_TEST_SUITE_P(Forms, ValueWriteTable, ::testing::ValuesIn(WrittenValues),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegistryTest, ValueThatDoesNotFitItsTypeIsNotWritten)
{
    reg.setClassKey(HKEY_CURRENT_USER);
    reg.setSectionKey(TestKey);
    reg.setValueKey("Count");
    reg.setValueType(REG_DWORD);
    // This write succeeds and sets the mark for what follows: the error texts must quote its 5,
    // and the value must outlast each refused write.
    reg.setValue(5);

    const struct {
        qint32 type;
        // Holds a number that is not text digits, one too large for 32 bits (2 to the power 40),
        // text offered as binary, and two types for which the write is refused.
        QVariant value;
    } misfits[] = {{REG_DWORD, QStringLiteral("five")},
                   {REG_DWORD, QVariant::fromValue<qint64>(qint64(1) << 40)},
                   {REG_BINARY, QStringLiteral("text")},
                   {REG_MULTI_SZ, QStringLiteral("a")},
                   {REG_NONE, 1}};
    for (const auto& m : misfits) {
        reg.setValueType(m.type);
        const ModuleError e = Raised([&] { reg.setValue(m.value); });
        EXPECT_EQ(e.Number(), 26001);
        // The class key is printed as a signed 32-bit number, so 0x80000001 appears as
        // -2147483647.
        EXPECT_EQ(e.Description(), "Failed to set registry value Key: '-2147483647',Section: "
                                   "'Software\\Tovak\\PQ71',Key: 'Count' to value: '5'")
            << "the last value written is quoted";
        EXPECT_EQ(e.Source(), "test_registry.cRegistry");
    }
    // Type and bytes are both compared, so a refused write may not even change the type of the old
    // value.
    EXPECT_EQ(Stored(HKEY_CURRENT_USER, TestKey, "Count"),
              std::make_pair(qint32(REG_DWORD), Bytes({5, 0, 0, 0})));
}

TEST_F(RegistryTest, EmptyTextThroughValueExWritesTheDefault)
{
    // The last argument is the value and the one before it the default; as the value is empty,
    // 9600 is stored.
    reg.setValueEx(HKEY_CURRENT_USER, TestKey, "Baud", REG_SZ, QStringLiteral("9600"), QString());
    EXPECT_EQ(Read(HKEY_CURRENT_USER, TestKey, "Baud"), "9600");
    reg.setValueEx(HKEY_CURRENT_USER, TestKey, "Baud", REG_SZ, QStringLiteral("9600"), "2400");
    // Asks for REG_DWORD but gets text, because the stored type wins. The call also leaves its
    // key, section, name and the type it found in reg, as the next checks show.
    EXPECT_EQ(reg.ValueEx(HKEY_CURRENT_USER, TestKey, "Baud", REG_DWORD, QVariant()), "2400");
    EXPECT_EQ(reg.ClassKey(), HKEY_CURRENT_USER);
    EXPECT_EQ(reg.SectionKey(), TestKey);
    EXPECT_EQ(reg.ValueKey(), "Baud");
    EXPECT_EQ(reg.ValueType(), REG_SZ);
}

// ---- keys ----

TEST_F(RegistryTest, CreatesAndDeletesKeysAndValues)
{
    reg.setClassKey(HKEY_CURRENT_USER);
    reg.setSectionKey(TestKey + "\\Graph");
    EXPECT_FALSE(reg.KeyExists());
    // Creates the whole path, TestKey included, which the check on the parent below relies on.
    EXPECT_TRUE(reg.CreateKey());
    EXPECT_TRUE(reg.KeyExists());
    EXPECT_TRUE(reg.CreateKey()) << "an existing key opens";

    reg.setSectionKey(TestKey);
    EXPECT_TRUE(reg.KeyExists()) << "its parents were made too";
    const ModuleError busy = Raised([&] { reg.DeleteKey(); });
    EXPECT_EQ(busy.Number(), 26001);
    EXPECT_EQ(busy.Description(),
              "Failed to delete registry Key: '-2147483647',Section: 'Software\\Tovak\\PQ71")
        << "a key with sub-keys stays";

    reg.setValueKey("Pen");
    reg.setValueType(REG_SZ);
    reg.setValue(QStringLiteral("Red"));
    EXPECT_TRUE(reg.DeleteValue());
    EXPECT_EQ(Read(HKEY_CURRENT_USER, TestKey, "Pen"), "<default>");
    // The key is still there but the value is not, so the failure comes at the delete step. Once
    // the key itself is gone, the same call fails at opening and gives a different text.
    const ModuleError gone = Raised([&] { reg.DeleteValue(); });
    EXPECT_EQ(gone.Description(), "Failed to delete registry Key: '-2147483647',Section: "
                                  "'Software\\Tovak\\PQ71',Key: 'Pen");

    reg.setSectionKey(TestKey + "\\Graph");
    EXPECT_TRUE(reg.DeleteKey());
    EXPECT_FALSE(reg.KeyExists());
    const ModuleError unopened = Raised([&] { reg.DeleteValue(); });
    EXPECT_EQ(unopened.Description(), "Failed to open key '-2147483647',Section: "
                                      "'Software\\Tovak\\PQ71\\Graph' for delete access");
    // Deleting a key that is already gone raises an error too, so a caller has to check KeyExists
    // first if that may happen.
    EXPECT_EQ(Raised([&] { reg.DeleteKey(); }).Number(), 26001);
}

TEST_F(RegistryTest, SerialPortKeyIsReadOnly)
{
    devices.AddDevice("ttyS0");
    reg.setClassKey(HKEY_LOCAL_MACHINE);
    reg.setSectionKey(SerialKey);
    EXPECT_TRUE(reg.KeyExists());
    // Names a value that exists, so the refusals below come from the key and not from a missing
    // value.
    reg.setValueKey(devices.DevicePath("ttyS0"));
    reg.setValueType(REG_SZ);

    EXPECT_EQ(Raised([&] { reg.setValue(QStringLiteral("COM9")); }).Number(), 26001);
    EXPECT_EQ(Raised([&] { reg.DeleteValue(); }).Description(),
              "Failed to open key '-2147483646',Section: 'HARDWARE\\Devicemap\\Serialcomm' for "
              "delete access");
    EXPECT_EQ(Raised([&] { reg.DeleteKey(); }).Number(), 26001);
    // Creating a key that exists elsewhere just opens it, as the previous test shows; here even
    // that is refused, and so is making a sub-key.
    EXPECT_EQ(Raised([&] { reg.CreateKey(); }).Description(),
              "Failed to create registry Key: 'HARDWARE\\Devicemap\\Serialcomm");
    reg.setSectionKey(SerialKey + "\\Below");
    EXPECT_EQ(Raised([&] { reg.CreateKey(); }).Number(), 26001);

    reg.setSectionKey(SerialKey);
    // Proves that the refused write, with its COM9, and the refused deletes left the entry alone.
    EXPECT_EQ(reg.Value(), "COM1") << "still there";
}

// ---- remote computer ----

namespace {

struct MachineName {
    const char* given;
    const char* kept;
};

void PrintTo(const MachineName& m, std::ostream* os)
{
    *os << '"' << m.given << '"';
}

class MachineTable : public ::testing::TestWithParam<MachineName> {};

}  // namespace

TEST_P(MachineTable, KeepsTheName)
{
    cRegistry r;
    r.setMachine(GetParam().given);
    EXPECT_EQ(r.Machine(), GetParam().kept);
}

// A bare name gains two leading backslashes and a name that has them is kept as it is. The
// two-character inputs, ab and the backslash pair alone, come out empty.
INSTANTIATE_TEST_SUITE_P(Names, MachineTable,
                         ::testing::Values(MachineName{"", ""}, MachineName{"ab", ""},
                                           MachineName{"abc", "\\\\abc"},
                                           MachineName{"\\\\server", "\\\\server"},
                                           MachineName{"\\\\", ""}));

TEST_F(RegistryTest, OtherComputersCannotBeReached)
{
    // The value exists on this computer, so getting the default under another machine name proves
    // that local data is not passed off as remote.
    Store(HKEY_CURRENT_USER, TestKey, "Item", REG_SZ, Raw("here\0"));
    reg.setClassKey(HKEY_CURRENT_USER);
    reg.setSectionKey(TestKey);
    reg.setValueKey("Item");
    reg.setDefault(QStringLiteral("none"));

    reg.setMachine("elsewhere");
    EXPECT_FALSE(reg.KeyExists());
    EXPECT_EQ(reg.Value(), "none");
    EXPECT_EQ(Raised([&] { reg.CreateKey(); }).Number(), 26001);

    // The host name is looked up at run time, as it differs between the machines that run the
    // test.
    reg.setMachine(QSysInfo::machineHostName());
    EXPECT_TRUE(reg.KeyExists()) << "this computer by its name";
    EXPECT_EQ(reg.Value(), "here");
}

// ---- file associations ----

TEST_F(RegistryTest, RegistersAFileTypeUnderBothClassRoots)
{
    // Each true switches on a further command, in the order print, add and new, and the empty text
    // after it selects the standard caption, as the empty text after csv does for open. The final
    // 0 is the icon index.
    reg.CreateEXEAssociation("/opt/pq71/pq71", "PQ71.Data", "PQ71 Data File", "csv", "",
                             true, "", true, "", true, "", 0);
    // The last root written stays selected, so code that goes on using reg must set its class key
    // again.
    EXPECT_EQ(reg.ClassKey(), HKEY_LOCAL_MACHINE);

    const std::pair<const char*, const char*> written[] = {
        {".csv", "PQ71.Data"},
        {"PQ71.Data", "PQ71 Data File"},
        {"PQ71.Data\\shell\\open", "&Open"},
        {"PQ71.Data\\shell\\open\\command", "\"/opt/pq71/pq71\" \"%1\""},
        {"PQ71.Data\\shell\\print", "&Print"},
        {"PQ71.Data\\shell\\print\\command", "\"/opt/pq71/pq71\" /p \"%1\""},
        {"PQ71.Data\\shell\\add", "&Install csv"},
        {"PQ71.Data\\shell\\add\\command", "\"/opt/pq71/pq71\" /a \"%1\""},
        {"PQ71.Data\\shell\\new", "&New"},
        {"PQ71.Data\\shell\\new\\command", "\"/opt/pq71/pq71\" /n \"%1\""},
        {"PQ71.Data\\DefaultIcon", "\"/opt/pq71/pq71\",0"},
    };
    for (const auto& [path, text] : written) {
        // An empty value name reads the key's default value, where captions, commands and the icon
        // are kept.
        EXPECT_EQ(Read(HKEY_CLASSES_ROOT, path, ""), text) << path;
        EXPECT_EQ(Read(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Classes\\") + path, ""), text)
            << path;
    }
}

TEST_F(RegistryTest, OptionalCommandsAndTextsOfAFileType)
{
    // With the later arguments left out, only the open command is written, here with its own
    // caption in place of "&Open".
    reg.CreateEXEAssociation("/opt/pq71/pq71", "PQ71.Config", "PQ71 Configuration", "pq71",
                             "&View");
    EXPECT_EQ(Read(HKEY_CLASSES_ROOT, "PQ71.Config\\shell\\open", ""), "&View");
    reg.setClassKey(HKEY_CLASSES_ROOT);
    QStringList verbs;
    qint32 count = 0;
    reg.setSectionKey("PQ71.Config\\shell");
    // Serves to list the verbs that were really written, which shows absent ones that reading
    // single values would miss.
    reg.EnumerateSections(verbs, count);
    EXPECT_EQ(verbs, QStringList{"open"});
    reg.setSectionKey("PQ71.Config");
    reg.EnumerateSections(verbs, count);
    EXPECT_EQ(verbs, QStringList{"shell"}) << "no icon for a negative index";
}

TEST_F(RegistryTest, AdditionalCommandsOfARegisteredClass)
{
    // Entries come in threes, so a list of two is refused. The class does not exist yet either,
    // which shows that the list is checked before the class.
    const ModuleError badList =
        Raised([&] { reg.CreateAdditionalEXEAssociations("PQ71.Data", {"Edit", "&Edit"}); });
    EXPECT_EQ(badList.Number(), ErrorNumber::ObjectBase + 27052);
    EXPECT_EQ(badList.Description(), "Invalid parameter list passed to "
                                     "CreateAdditionalEXEAssociations - expected "
                                     "Name/Text/Command");
    const ModuleError undefined = Raised(
        [&] { reg.CreateAdditionalEXEAssociations("PQ71.Data", {"Edit", "&Edit", "ed %1"}); });
    EXPECT_EQ(undefined.Number(), ErrorNumber::ObjectBase + 27053);
    EXPECT_EQ(undefined.Description(),
              "Error - attempt to create additional associations before class defined.");

    // Defines the class first, after which the same kind of call succeeds; the six entries make
    // two commands, Edit and Split.
    reg.CreateEXEAssociation("/opt/pq71/pq71", "PQ71.Data", "PQ71 Data File", "csv");
    reg.CreateAdditionalEXEAssociations(
        "PQ71.Data", {"Edit", "&Edit", "ed \"%1\"", "Split", "&Split", "pq71 /s \"%1\""});
    EXPECT_EQ(Read(HKEY_CLASSES_ROOT, "PQ71.Data\\shell\\Edit", ""), "&Edit");
    EXPECT_EQ(Read(HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes\\PQ71.Data\\shell\\Split\\command", ""),
              "pq71 /s \"%1\"");
}

// ---- the serial-port list ----

namespace {

class SerialPortListTest : public RegistryTest {
protected:
    // Install returns the registry that was in place, which has to be kept for TearDown to put
    // back.
    void SetUp() override { previous = Install(&linuxRegistry); }
    void TearDown() override
    {
        // Goes first so that the program-wide pointer no longer refers to the fixture's registry
        // when that member is destroyed. The base TearDown must be called by hand, as this
        // override replaces it and the open-key check would be skipped.
        Install(previous);
        RegistryTest::TearDown();
    }
    Api* previous = nullptr;
};

}  // namespace

TEST_F(SerialPortListTest, ListsTheRegisteredPortsInTheRegistrysOrder)
{
    devices.AddDevice("ttyS0");
    // The false keeps this device out of the list, but its number is not handed on: ttyS2 remains
    // COM3 and does not move up to COM2.
    devices.AddDevice("ttyS1", false);
    devices.AddDevice("ttyS2");
    EXPECT_EQ(mdlMain::ListSerialPorts(), QStringList({"COM1", "COM3"}));

    QStringList names;
    qint32 count = 0;
    reg.setClassKey(HKEY_LOCAL_MACHINE);
    reg.setSectionKey(SerialKey);
    reg.EnumerateValues(names, count);
    EXPECT_EQ(names, QStringList({devices.DevicePath("ttyS0"), devices.DevicePath("ttyS2")}))
        << "each value named by its device";
}

TEST_F(SerialPortListTest, NoPortGivesAnEmptyList)
{
    // Here a device is known but none is listed, which must give an empty list and no error.
    devices.AddDevice("ttyS0", false);
    EXPECT_EQ(mdlMain::ListSerialPorts(), QStringList());
}

TEST(SerialPortList, NoRegistryGivesAnEmptyList)
{
    // With no registry installed the list must still come back empty. The check that follows is an
    // EXPECT, so the earlier registry is put back even if it fails.
    Api* previous = Install(nullptr);
    EXPECT_EQ(mdlMain::ListSerialPorts(), QStringList());
    Install(previous);
}
