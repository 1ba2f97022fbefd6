/*
 * Holds the program's start-up state and the helpers that use it. CreateWorkFolders and
 * ReadLocaleSettings fill the global variables, and FormatDateTimeText then relies on
 * TimeSeparator to put ":" in its time. Dates travel as day-first text: ParseDateTimeText turns it
 * into a DateValue with 0 for failure, which FormatDateTimeText in turn shows as 1 January 2000.
 * Delay runs a nested event loop, so other handlers can run before it returns, and ExitProgram
 * ends the process from any depth of such loops.
 */
#include "mdlMain.h"

#include "LeadingNumber.h"
#include "MessageBoxService.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>
#include <unistd.h>

namespace mdlMain {

QString AppPath;
QString ConfigFolder;
QString DataFolder;
QString ConfigFileLabel;
QString DataFileLabel;
double OneSecond = 0.0;
QString DateSeparator;
QString TimeSeparator;

namespace {

std::function<void()> exitSteps;
double delayFactor = 1.0;

// The separator between the first two fields of a locale's date or time format.
QString separatorOf(const QString& format, const QString& fieldLetters)
{
    // The first loop skips text ahead of the fields, such as an AM/PM marker; the second passes
    // the first field. "dd.MM.yy" thus stops after "dd" and gives ".".
    qsizetype i = 0;
    while (i < format.size() && !fieldLetters.contains(format[i])) ++i;
    while (i < format.size() && fieldLetters.contains(format[i])) ++i;
    QString separator;
    // A letter ends the separator even inside quotes, so a quoted word between the fields never
    // becomes part of it.
    while (i < format.size() && !format[i].isLetter()) {
        if (format[i] != u'\'') separator += format[i];
        ++i;
    }
    return separator.trimmed();
}

QString withTrailingSlash(QString path)
{
    if (!path.endsWith(u'/')) path += u'/';
    return path;
}

bool isWritableFolder(const QString& path)
{
    const QFileInfo info(path);
    return info.isDir() && info.isWritable();
}

}  // namespace

QString GetLocaleString(const QLocale& locale, LocaleItem item)
{
    switch (item) {
    case LocaleItem::DateSeparator:
        return separatorOf(locale.dateFormat(QLocale::ShortFormat), QStringLiteral("dMy"));
    case LocaleItem::TimeSeparator:
        return separatorOf(locale.timeFormat(QLocale::ShortFormat), QStringLiteral("Hh"));
    }
    return QString();
}

void ReadLocaleSettings()
{
    const QLocale system = QLocale::system();
    DateSeparator = GetLocaleString(system, LocaleItem::DateSeparator);
    TimeSeparator = GetLocaleString(system, LocaleItem::TimeSeparator);
    OneSecond = 1.0 / DateValues::SecondsPerDay;
}

void CreateWorkFolders(const QString& programFolder)
{
    QString folder = programFolder;
    if (!isWritableFolder(folder)) {
        folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QDir().mkpath(folder);
    }
    AppPath = withTrailingSlash(folder);
    ConfigFolder = AppPath + QStringLiteral("PQ71 Config/");
    DataFolder = AppPath + QStringLiteral("PQ71 Data/");
    // QDir::mkdir makes one level only, so AppPath has to exist by now; it merely returns false
    // when the folder is already there.
    QDir().mkdir(ConfigFolder);
    QDir().mkdir(DataFolder);
}

void CreateWorkFolders()
{
    CreateWorkFolders(QCoreApplication::applicationDirPath());
}

void SetExitSteps(std::function<void()> unloadForms)
{
    exitSteps = std::move(unloadForms);
}

void ExitProgram()
{
    if (exitSteps) {
        // Emptied before the call, so that a step that reaches ExitProgram again does not start
        // the steps a second time.
        auto steps = std::move(exitSteps);
        exitSteps = nullptr;
        steps();
    }
    std::fflush(nullptr);
    // End at once: no handler of a released object may run after this point, so the
    // event loops still on the stack must not unwind.
    ::_exit(0);
}

QString ReplaceSeparator(QString text, const QString& separator, const QString& by)
{
    if (separator.isEmpty() || separator == by) return text;
    return text.replace(separator, by);
}

// ParseDateTimeText needs at least one blank from gap to find the time; extra ones are trimmed
// there.
QString FormatDateTimeText(DateValue& value, int gap)
{
    if (value == 0.0) value = ParseDateTimeText(QStringLiteral("1/1/2000"));
    const QDateTime dt = DateValues::ToDateTime(value);
    const QDate d = dt.date();
    const QString time = ReplaceSeparator(dt.time().toString(QStringLiteral("HH:mm:ss")),
                                          TimeSeparator, QStringLiteral(":"));
    return QStringLiteral("%1/%2/%3")
               .arg(d.day(), 2, 10, QLatin1Char('0'))
               .arg(d.month(), 2, 10, QLatin1Char('0'))
               .arg(d.year(), 4, 10, QLatin1Char('0'))
           + QString(qMax(gap, 0), u' ') + time;
}

namespace {

int nearestWhole(double v)
{
    // The negated test also catches NaN, and the bound keeps the cast within int. The -1 is no
    // valid day, month or year, so the caller's checks reject it.
    if (!(std::fabs(v) < 1e9)) return -1;
    return static_cast<int>(std::nearbyint(v));
}

// Reads "H:mm:ss" (minutes and seconds optional) into seconds; -1 when unreadable.
int readTimeOfDay(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return 0;
    const QStringList parts = t.split(u':');
    if (parts.size() > 3) return -1;
    int fields[3] = {0, 0, 0};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        bool ok = false;
        const int v = parts[i].trimmed().toInt(&ok);
        if (!ok || v < 0) return -1;
        fields[i] = v;
    }
    if (fields[0] > 23 || fields[1] > 59 || fields[2] > 59) return -1;
    // 14:07:09 gives 14 * 3600 + 7 * 60 + 9 = 50829.
    return fields[0] * 3600 + fields[1] * 60 + fields[2];
}

}  // namespace

DateValue ParseDateTimeText(const QString& text)
{
    // The first blank splits date from time, so a text that begins with one has an empty date part
    // and gives 0.
    const qsizetype blank = text.indexOf(u' ');
    const QString datePart = blank < 0 ? text : text.left(blank);
    const QString timePart = blank < 0 ? QString() : text.mid(blank + 1);

    const QStringList fields = datePart.split(u'/');
    if (fields.size() < 3) return 0.0;
    const int day = nearestWhole(LeadingNumber(fields[0]));
    const int month = nearestWhole(LeadingNumber(fields[1]));
    const int year = nearestWhole(LeadingNumber(fields[2]));
    // Two-digit years are refused, not completed: 5/3/08 gives 0.
    if (year < 100 || year > 9999) return 0.0;
    const QDate date(year, month, day);
    if (!date.isValid()) return 0.0;

    const int seconds = readTimeOfDay(timePart);
    if (seconds < 0) return 0.0;
    return DateValues::FromDateTime(date, QTime(0, 0).addSecs(seconds));
}

QCalendar UserCalendar()
{
    // Qt's locales all number their days in the Gregorian calendar.
    return QCalendar(QCalendar::System::Gregorian);
}

// The offset depends on the date as well as the calendar: in the Jalali calendar June 2024 lies in
// 1403 (offset 621), January 2024 in 1402 (offset 622). A date the calendar cannot express gives
// 0.
int GetYearOffset(DateValue d, const QCalendar& calendar)
{
    const QDate date = DateValues::ToDateTime(d).date();
    const QCalendar::YearMonthDay parts = calendar.partsFromDate(date);
    return parts.isValid() ? date.year() - parts.year : 0;
}

int GetYearOffset(DateValue d)
{
    return GetYearOffset(d, UserCalendar());
}

// -1 gives 4294967295.
QString FormatUnsigned32(qint32 v)
{
    return QString::number(static_cast<quint32>(v));
}

void SetDelayFactor(double factor)
{
    delayFactor = factor;
}

double DelayFactor()
{
    return delayFactor;
}

void Delay(float seconds)
{
    const double wait = double(seconds) * delayFactor;
    // Written as a negation so that NaN returns too.
    if (!(wait > 0.0)) return;
    const auto total = std::chrono::nanoseconds(static_cast<qint64>(wait * 1e9));
    // Without an application object there is no event loop to run, so the thread just sleeps.
    if (!QCoreApplication::instance()) {
        std::this_thread::sleep_for(total);
        return;
    }
    QElapsedTimer clock;  // monotonic: a wait across midnight ends on time
    clock.start();
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    for (;;) {
        // The time left is measured afresh each round, since the timer may fire a little early.
        const qint64 leftNs = total.count() - clock.nsecsElapsed();
        if (leftNs <= 0) break;
        // Rounded up to whole milliseconds: 1.5 ms left starts a 2 ms timer, while rounding down
        // could give 0 and spin.
        timer.start(static_cast<int>((leftNs + 999999) / 1000000));
        loop.exec();
    }
}

void ShowModuleError(QString& message, const QString& title)
{
    if (message.isEmpty()) message = QStringLiteral("No response from module .");
    MessageBox::Show(message + QStringLiteral("\r\n\r\nPlease try again ."),
                     MessageBox::Icon::Critical, MessageBox::Buttons::Ok,
                     MessageBox::ProgramTitle() + QStringLiteral(", ") + title);
}

}  // namespace mdlMain
