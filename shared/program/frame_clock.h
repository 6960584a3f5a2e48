// The frame's one-second timer without the window: the tick counter of the
// reminder check, the message poll hook, and the administrator lock that
// counts down and closes every running program.
#pragma once

#include "storage/context.h"

#include <QString>

#include <functional>

namespace prog {

class FrameClock {
public:
    struct Tick {
        bool zone2Changed = false;
        QString zone2;       // status zone 2 (the countdown), when changed
        bool close = false;  // the program is to close now
    };
    // Subsystem 4 fills these in: the message poll every tick, the reminders
    // at the 50th tick and every 49th after it while somebody is logged in.
    std::function<void()> SEND_RECEIVE_PRA;
    std::function<void()> RECEIVE_PRI;

    Tick tick(st::Context& ctx);

    int32_t ticks() const { return ticks_; }
    bool closeRequested() const { return closeRequested_; }
    int32_t secondsLeft() const { return secondsLeft_; }

private:
    int32_t ticks_ = 0;
    bool closeRequested_ = false;
    int32_t secondsLeft_ = 0;
};

// The seconds of the lock row's text: its first 3 characters as a number
// (0 when they do not begin with digits).
int32_t lockSeconds(const QString& prn);

// Status zones 3 and 4: "Wednesday, December 16, 2026" and "hh:mm".
QString statusDate(int32_t day);
QString statusTime(const QTime& t);

}  // namespace prog
