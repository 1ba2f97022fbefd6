#pragma once

#include "DateValue.h"

#include <QCalendar>
#include <QLocale>
#include <QString>
#include <functional>

// The program's shared state and procedures: folders, locale separators, the fixed
// date-time text, the busy wait and the error box of a failed logger command.
namespace mdlMain {

// ---- global state, filled by start-up ----
extern QString AppPath;          // the program's folder (or its per-user fallback), with "/"
extern QString ConfigFolder;     // AppPath + "PQ71 Config/"
extern QString DataFolder;       // the folder the data file list shows; "" = list is stale
extern QString ConfigFileLabel;  // shown after " | Config = " in the main caption
extern QString DataFileLabel;    // shown after " | Data = " in the main caption
extern double OneSecond;         // one second as a date value
extern QString DateSeparator;    // the system locale's date separator ("" when it has none)
extern QString TimeSeparator;    // the system locale's time separator ("" when it has none)

// ---- start-up and exit ----
enum class LocaleItem { DateSeparator, TimeSeparator };
// One item of a locale; "" when the locale does not give it.
QString GetLocaleString(const QLocale& locale, LocaleItem item);
// Reads the separators of the system locale and sets OneSecond.
void ReadLocaleSettings();
// Sets AppPath from the program's folder (or the per-user data folder when that one is
// not writable), ConfigFolder and DataFolder, and creates both folders; failures to
// create them are ignored.
void CreateWorkFolders(const QString& programFolder);
void CreateWorkFolders();
// What ExitProgram runs before it ends the process: unloading the long-lived dialogs.
void SetExitSteps(std::function<void()> unloadForms);
// Releases the global state, runs the exit steps and ends the process with code 0.
// Nothing runs after it, even when it is reached from inside a wait.
[[noreturn]] void ExitProgram();

// Replaces every occurrence of a separator; an empty separator changes nothing.
QString ReplaceSeparator(QString text, const QString& separator, const QString& by);

// ---- date-time texts ----
// "dd/MM/yyyy", gap blanks, "HH:mm:ss", in Latin digits whatever the locale, so that
// ParseDateTimeText reads it back. A value of exactly 0 becomes 1 January 2000 in the
// caller's variable.
QString FormatDateTimeText(DateValue& value, int gap);
// Reads a day-first date and an optional time ("5/3/2008 14:07:09"); 0 on failure.
DateValue ParseDateTimeText(const QString& text);
// The calendar the user's locale counts years in.
QCalendar UserCalendar();
// The Gregorian year of d minus its year in the calendar (UserCalendar when not given):
// 0 for the Gregorian calendar whatever digits the locale writes.
int GetYearOffset(DateValue d, const QCalendar& calendar);
int GetYearOffset(DateValue d);
// The decimal text of v read as an unsigned 32-bit number.
QString FormatUnsigned32(qint32 v);

// ---- busy wait and error box ----
// Waits while window events, timers and clicks keep running; 0 or less returns at once.
void Delay(float seconds);
// Scales every Delay: 1 in the program. The fuzzers run with 0, so that the logger's
// pacing waits cost nothing there.
void SetDelayFactor(double factor);
double DelayFactor();
// The critical box of a failed logger command; an empty message becomes
// "No response from module ." (in the caller's variable too).
void ShowModuleError(QString& message, const QString& title);

}  // namespace mdlMain
