// Reminders: the frame's check RECEIVE_PRI shows the logged-in user's due
// reminders of SENPRI one after another and moves each to its next date.
// The dates come from a clock the caller gives (tests give their own).
#pragma once

#include "storage/context.h"

#include <QString>

#include <functional>

namespace usr {

struct ReminderClock {
    std::function<int32_t()> today;  // day number
    std::function<int32_t()> now;    // LONG time (hundredths since midnight + 1)
};
ReminderClock systemClock();

// The weekday of a day number: 1 Monday ... 7 Sunday.
int weekdayOf(int32_t day);

// Shows a reminder: the kind's caption, the text, the heading "Priminimas".
using ReminderShow = std::function<void(const QString& caption, const QString& text)>;

// The check.  The context keeps SENPRI open.  Each row is held while its
// next date is written, and the hold is released before it is shown.
void RECEIVE_PRI(st::Context& ctx, const ReminderClock& clock, const ReminderShow& show);
// The same, shown in the self-closing message window.
void RECEIVE_PRI(st::Context& ctx, const ReminderClock& clock);

}  // namespace usr
