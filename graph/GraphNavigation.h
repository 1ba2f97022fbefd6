#pragma once

#include <Qt>
#include <optional>

// How the keys and a drag move the view of the graph. Plain numbers: the engine applies
// the result.
namespace GraphNavigation {

struct View {
    long from = 0;
    long to = 0;
    friend bool operator==(const View&, const View&) = default;
};

// The view after a key on the back box, or nothing for a key that does not step. Space
// and Backspace step like keypad plus and minus, with Shift like Right and Left, with
// Ctrl like Page Up and Page Down; with other modifiers they do nothing. records is the
// file's record count, step the time axis's configured major step (0: Left and Right do
// nothing). The view keeps its record count and stays within 1..records.
std::optional<View> KeyStep(int key, Qt::KeyboardModifiers modifiers, long records, long step, View view);

struct DragInput {
    double paneLeft = 0;    // the left the pane would take to follow the pointer
    double paneWidth = 0;
    double plotWidth = 0;
    double pitch = 0;       // pixels a record
    long drawFrom = 1;
    long drawTo = 1;
    long plotFrom = 1;
    long viewCount = 1;
};

// The view's first record during a drag: the pane follows the pointer in whole records
// and the view never leaves the drawn records.
long DragFrom(const DragInput& in);

// The record under pane x, or nothing when no record is drawn there.
std::optional<long> RecordUnder(double x, double pitch, long drawFrom, long drawTo);

}  // namespace GraphNavigation
