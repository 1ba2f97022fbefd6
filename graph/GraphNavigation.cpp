/*
 * Turns keys, pane drags and pointer positions into record numbers, counted from 1, without
 * keeping state. KeyStep looks its key up in MoveOfKey and shifts the view with its length kept,
 * while DragFrom and RecordUnder convert lengths to records through the pitch.
 */
#include "GraphNavigation.h"

#include <algorithm>
#include <cmath>

namespace GraphNavigation {
namespace {

enum class Move { RecordForward, RecordBack, StepForward, StepBack, PageForward, PageBack, Home, End };

std::optional<Move> MoveOfKey(int key, Qt::KeyboardModifiers modifiers)
{
    // Leaves the keypad flag out, so it does not count as a held modifier. Space and Backspace
    // need an exact match, so Ctrl+Shift+Space does nothing.
    const Qt::KeyboardModifiers held = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (key == Qt::Key_Space || key == Qt::Key_Backspace) {
        const bool forward = key == Qt::Key_Space;
        if (held == Qt::NoModifier) return forward ? Move::RecordForward : Move::RecordBack;
        if (held == Qt::ShiftModifier) return forward ? Move::StepForward : Move::StepBack;
        if (held == Qt::ControlModifier) return forward ? Move::PageForward : Move::PageBack;
        return std::nullopt;
    }
    switch (key) {
    case Qt::Key_Plus:
        if (modifiers & Qt::KeypadModifier) return Move::RecordForward;
        return std::nullopt;
    case Qt::Key_Minus:
        if (modifiers & Qt::KeypadModifier) return Move::RecordBack;
        return std::nullopt;
    case Qt::Key_Right: return Move::StepForward;
    case Qt::Key_Left: return Move::StepBack;
    case Qt::Key_PageUp: return Move::PageForward;
    case Qt::Key_PageDown: return Move::PageBack;
    case Qt::Key_Home: return Move::Home;
    case Qt::Key_End: return Move::End;
    default: return std::nullopt;
    }
}

}  // namespace

std::optional<View> KeyStep(int key, Qt::KeyboardModifiers modifiers, long records, long step, View view)
{
    const std::optional<Move> move = MoveOfKey(key, modifiers);
    if (!move || records < 1) return std::nullopt;
    const long count = std::clamp(view.to - view.from + 1, 1L, records);
    // `ending` fixes the last record and `starting` the first, both with count records kept: in a
    // file of 100, view 41..60 stepped forward by 50 stops at 81..100.
    const auto ending = [&](long to) {
        to = std::clamp(to, count, records);
        return View{to - count + 1, to};
    };
    const auto starting = [&](long from) {
        from = std::clamp(from, 1L, records - count + 1);
        return View{from, from + count - 1};
    };
    switch (*move) {
    case Move::RecordForward: return ending(view.to + 1);
    case Move::RecordBack: return starting(view.from - 1);
    case Move::StepForward: return ending(view.to + step);
    case Move::StepBack: return starting(view.from - step);
    // One record stays in view across pages: 41..60 goes to 60..79.
    case Move::PageForward: return ending(view.to + count - 1);
    case Move::PageBack: return starting(view.from - count + 1);
    case Move::Home: return starting(1);
    case Move::End: return ending(records);
    }
    return std::nullopt;
}

long DragFrom(const DragInput& in)
{
    const long lowest = in.drawFrom;
    const long highest = std::max(in.drawFrom, in.drawTo - in.viewCount + 1);
    long from;
    if (in.paneLeft >= 0) {
        from = lowest;
    } else if (in.paneLeft + in.paneWidth > in.plotWidth && in.pitch > 0) {
        // Floor counts a partly hidden record as passed: paneLeft -25 at pitch 10 gives 3.
        const double records = std::abs(std::floor(in.paneLeft / in.pitch));
        // Compared as doubles before the cast, so a huge count cannot overflow long.
        from = records >= static_cast<double>(highest - lowest) ? highest : lowest + static_cast<long>(records);
    } else {
        from = highest;
    }
    return std::clamp(from, lowest, highest);
}

std::optional<long> RecordUnder(double x, double pitch, long drawFrom, long drawTo)
{
    if (drawTo < drawFrom || drawFrom < 1) return std::nullopt;
    // Without a pitch only a single drawn record can be hit, less than 1 from its position.
    if (!(pitch > 0)) {
        if (drawTo == drawFrom && std::abs(x) < 1) return drawFrom;
        return std::nullopt;
    }
    // Picks the nearest record: x 24 at pitch 10 gives offset 2, and x -4 still gives the first.
    const double offset = std::nearbyint(x / pitch);
    if (offset < 0 || offset > static_cast<double>(drawTo - drawFrom)) return std::nullopt;
    return drawFrom + static_cast<long>(offset);
}

}  // namespace GraphNavigation
