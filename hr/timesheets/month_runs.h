// The automatic filling's runs: which employees a company, unit or
// collective run takes, which sheets each gets and with which key, and the
// one-employee fill; with the unit and duties from the orders, an
// employee's month is split at the change orders.  Sheets are read and
// written through DTALIAS; each write stands alone and a failed one is
// reported (naming "DTALIAS").  A run over many employees reads the month's
// sheets once and sends the sheets it adds and forms again in groups: a
// failed one is reported when its group is sent, before the next question
// and at the latest at the run's end.
#pragma once

#include "hr/timesheets/day_fill.h"
#include "hr/timesheets/month_fill.h"
#include "storage/add_group.h"

#include <functional>
#include <optional>
#include <unordered_map>

namespace hr {

// The window's choices for one run.
struct FillRun {
    int scope = 0;            // KAM_: 0 company, 1 unit, 2 employee, 3 collective
    DayRange range;           // DD_, DD2
    bool fromOrders = false;  // ST_PAR_POZ: the unit and duties from the orders
    // DTS:DGRNN, TN, PVT, ETAT_NR, ETATAS, ST, KL, PAR; METAI and MENUO are
    // the period the sheets are made for.
    db::DTABEL_Rec sheet{};
    // The schedule row the one-employee fill uses: the one chosen in the
    // window, else the company's read when it opened (none: cleared).
    db::DTGRAF_Rec schedule{};
};

struct FillCount {
    int added = 0, rewritten = 0, kept = 0, failed = 0;
    // No sheet of the run could have found its schedule: said once, and
    // nothing was written.
    bool stopped = false;
};

// Runs the filling: the one-employee fill when DTS:TN is set, else by scope
// the unit's, the collective's or the company's.  The tables of the cards,
// orders, schedules, sheets (DTALIAS), absences and the company record are
// open.  `step` is called for every card a run looks at.
FillCount TAB_NEW_F_RUN(st::Context& ctx, const MonthFill& f, const FillRun& run, const std::function<void()>& step = {});

// ---- the pieces the runs and the splits share (month_runs.cpp, month_split.cpp)

class MonthFiller {
public:
    MonthFiller(st::Context& ctx, const MonthFill& f, const FillRun& run) : ctx_(ctx), f_(f), run_(run) {}
    FillCount run(const std::function<void()>& step);

private:
    // Whether a sheet of a run over many can find its schedule: the month
    // has one of an employee, a unit or a collective, or the schedule the
    // window or a stored sheet of the month names is one of the month's.
    bool someScheduleFor(const ScheduleRun& schedules) const;
    // Whether the card takes part in a company, unit or collective run.
    bool inScope(const db::ZM01D_Rec& card, PositionPost post);
    bool hasOrderOfUnit(const db::ZM01D_Rec& card, int unit);
    // The key of a position-1 sheet of the card with this unit and duties.
    db::DTABEL_Rec keyOf(const db::ZM01D_Rec& card, PositionPost post) const;
    // The key of a one-employee sheet: the window's, with this unit and duties.
    db::DTABEL_Rec windowKey(int16_t st, int16_t par) const;
    // Reads the sheet of the key into DTALIAS; false (buffer = the key) when
    // there is none.
    bool read(const db::DTABEL_Rec& key);
    bool write(bool add);
    // The month's sheets, read in one walk for a run over many: a sheet of
    // the month is then read from memory, added in a group of adds and
    // formed again in a group of rewrites.  Not armed when the walk failed.
    void readMonthSheets(int year, int month);
    struct MonthSheet;
    // Keeps the sheet in the buffer, added or formed again, to be sent with
    // its group.
    void keep(MonthSheet& sheet, bool add);
    // A sheet added in a group has no position until it is sent: the
    // groups are sent and the sheet is found again by its key.
    void placeAdded(MonthSheet& sheet);
    // Sends the sheets still kept; when a group fails, each of its sheets
    // is written again by itself, as without the group, so that each
    // failure is told as it was.
    void sendKept();
    // The one sheet of a card over the range: added, or formed again after
    // the decision or question.
    void oneSheet(const db::ZM01D_Rec& card, PositionPost post, DayRange range, const OverwriteWording& w);
    void employee();
    void plainEmployee(const db::ZM01D_Rec& card);
    // The splits at change orders (month_split.cpp).
    void splitWholeMonth(const db::ZM01D_Rec& card, PositionPost monthEnd, DayRange range);
    void splitPartialMonth(const db::ZM01D_Rec& card, PositionPost monthEnd);
    void splitEmployee(const db::ZM01D_Rec& card);
    // Deletes the employee's sheets of the month for the window's position.
    void deleteEmployeeSheets(const db::DTABEL_Rec& w);
    // A sheet of a segment: the days lo..hi filled without a question, put
    // when it exists, added when `mayAdd` allows its unit.
    void segmentSheet(const db::ZM01D_Rec& card, const db::DTABEL_Rec& key, int lo, int hi);
    bool mayAdd(int unit) const;

    st::Context& ctx_;
    const MonthFill& f_;
    FillRun run_;
    int decision_ = OD_ASK;
    bool unitFilter_ = false;  // a company run limited to the window's unit
    FillCount count_;
    // A sheet of the month as read (or added, or formed again) by the run.
    struct MonthSheet {
        db::DTABEL_Rec rec;
        st::Position at;    // none while its add waits in the group
        bool gone = false;  // its write failed and it is not stored
    };
    std::optional<std::unordered_multimap<int, MonthSheet>> sheets_;  // by TN; readMonthSheets
    MonthSheet* found_ = nullptr;                                     // the sheet read() took from memory
    st::AddGroup adds_{SIZE_MAX};
    st::PutGroup rewrites_{SIZE_MAX};
    // The writes not sent yet, in the order they were made.
    struct Kept {
        MonthSheet* sheet;
        db::DTABEL_Rec rec;
        bool add;
    };
    std::vector<Kept> kept_;
};

}  // namespace hr
