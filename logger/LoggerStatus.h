#pragma once

#include "DateValue.h"

#include <QString>
#include <optional>

class pq71Logger;

// What the status area of the Logger tab shows for a logger: its state, the memory use
// as counts and as a bar, the start and latest record times and the battery. Computed
// from the logger's facts without widgets; the panel only draws it.
struct LoggerStatus {
    enum class State { ReadyToStart = 0, Recording = 1, RecordStop = 2 };

    // An RGB colour of the bar or its box.
    struct Rgb {
        int red = 0, green = 0, blue = 0;
        bool operator==(const Rgb&) const = default;
    };

    // The logger's answers and properties the status is made of.
    struct Facts {
        bool recording = false;  // "#RC"
        bool ready = false;      // "#RD"
        bool dataValid = false;
        bool rolled = false;
        int recordMode = 0;  // 0 Full Stop, 1 Roll Over
        double fullRecord = 0;
        double recordCount = 0;
        double lastRecord = 0;
        DateValue startTime = 0;
        double storeTime = 0;  // seconds
        float percentBatt = 0;
    };

    // Asks the logger, in the order the status has always read it ("#RC", then "#RD").
    static Facts Read(pq71Logger& logger);
    // The status of the facts. The record scale of a logger whose capacity is not known
    // stays the one shown before.
    static LoggerStatus Of(const Facts& facts, double previousScale);

    State state = State::ReadyToStart;
    QString caption;                 // "Ready to Start", "Recording (Fulled)", "Unknown", ...
    QString startText;               // recording start time
    QString latestText;              // time of the latest record, "--" or "Unknown"
    QString countText;               // records held, "--" while unknown
    QString totalText;               // capacity
    QString memoryUsedTip;           // "Memory used  " and the share
    QString batteryText;
    double records = 0;              // n: records held (the bar's length when known)
    double capacity = 0;             // full: capacity, one less while a rolled memory records
    double scale = 0;                // records that the bar's box stands for
    double barRecords = 0;           // the bar's length in records, before its insets
    bool barAtHalf = false;          // unknown data: the bar stands at half the scale
    double statusMargin = 0;         // the status text's distance from the bar, in records
    bool statusInsideBar = false;    // a long bar: the text at the left, inside it
    std::optional<Rgb> barColor;     // none: the bar keeps the colour it had
    Rgb boxColor;

    // The status code of the label's tag: "0", "1", "2".
    QString Tag() const { return QString::number(static_cast<int>(state)); }
    // The commands that the status allows.
    bool CanStartRecord() const { return state == State::ReadyToStart; }
    bool CanClearData() const { return state == State::RecordStop; }

    // The colours of the bar and its box.
    static constexpr Rgb RecordingBar{192, 255, 192};
    static constexpr Rgb StoppedBar{255, 192, 192};
    static constexpr Rgb ClearedBar{224, 224, 224};
    static constexpr Rgb ReadyBox{255, 255, 255};
    static constexpr Rgb RecordingBox{224, 255, 224};
    static constexpr Rgb StoppedBox{255, 224, 224};
};
