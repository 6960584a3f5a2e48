// The vacation windows: the list of an employee's vacations, the vacation
// entry and its form, and the vacation's day calendar.
#pragma once

#include "storage/context.h"
#include "tables/absence.h"
#include "ui/procedures.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class QWidget;

namespace hr::vac {

// The day list of one vacation's calendar (QATDET): one entry a day, in
// date order, ticked when the day counts as a working day.  It lives in the
// vacation's window and reaches ATOSTD with the vacation's own write.
struct DayTick {
    int32_t date = 0;
    bool tick = false;
};
using DayList = std::vector<DayTick>;

// ATOST_T: the vacations of the employee in the context's ZM01D buffer.
int ATOST_T(st::Context& ctx, QWidget* parent = nullptr);
// ATOST_F_S: the vacation entry on the context's request and ATOST buffer.
void ATOST_F_S(st::Context& ctx, QWidget* parent = nullptr);
// ATOSTD_T: the calendar of the days from `from` to `to` (or to `nd` when
// set) over the day list; the ticks go back to the list after "Tęsti"
// only.  Returns the ticked days of the range (unchanged ones after
// "Atšaukti"); `week` is shown only.
int ATOSTD_T(st::Context& ctx, DayList& days, int32_t from, int32_t to, int32_t nd, int week, QWidget* parent = nullptr);

// ATOST_GRAFIKAI: the planned vacations of the employee in the context's
// ZM01D buffer.
int ATOST_GRAFIKAI(st::Context& ctx, QWidget* parent = nullptr);
// ATOST_GRAF_F: the schedule form on the context's request and ATGRAF
// buffer, for the employee in its ZM01D buffer.
void ATOST_GRAF_F(st::Context& ctx, QWidget* parent = nullptr);
// "Įsakymo sukūrimas": the vacation entry called to insert the planned
// vacation (employee, days, position) ordered three days before `today`.
void createVacationFromSchedule(st::Context& ctx, const db::ATGRAF_Rec& plan, int32_t today, QWidget* parent = nullptr);

// The vacation types for a form's drop list, by name: each name with its
// identifier.  The context's error says how the walk of ATOIST ended.
// ZM0:DPDAT_PA of employee tn's stored card as `change` sets it (false:
// left as it is), that field alone; an open card keeps what was typed
// there and takes this write as its own.  False, after its message, when
// the card could not be written.
bool writeMaternityDate(st::Context& ctx, int tn, const std::function<bool(int32_t& value)>& change);
std::vector<std::pair<QString, QVariant>> typeOptions(st::Context& ctx);

void registerVacationProcedures(ui::Procedures& p);

}  // namespace hr::vac
