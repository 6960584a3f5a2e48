// What the timesheet windows share around their lists: the year and month
// spin boxes whose month wraps into the neighbouring years, the start of a
// procedure by name on the window's context, and the schedule form run from
// a window's schedule list.
#pragma once

#include "forms/browse_view.h"

#include <QString>

#include <functional>

class QHBoxLayout;
class QSpinBox;
class QTableWidget;
class QWidget;

namespace hr {

struct MonthSpinsDecl {
    QString yearName, monthName;  // the boxes' object names
    int firstYear = 2000, lastYear = 3000;
    QString monthWord;  // the label after the boxes
    QString monthTip;
};

// Adds "Metai:", the year and month boxes and the month's word to `row`.
// The boxes keep `year` and `month`; going below 1 gives 12 of the year
// before, above 12 gives 1 of the year after.  `changed` runs after every
// change of either.
class MonthSpins {
public:
    MonthSpins(QWidget* parent, QHBoxLayout* row, const MonthSpinsDecl& d, int& year, int& month, std::function<void()> changed);
    QSpinBox* year() const { return year_; }
    QSpinBox* month() const { return month_; }

private:
    void monthChanged(int m);
    QSpinBox* year_ = nullptr;
    QSpinBox* month_ = nullptr;
    int& y_;
    int& m_;
    std::function<void()> changed_;
};

// Starts a procedure of the program's registry on the window's context.
void startProcedure(st::Context& ctx, const QString& name, const QString& argument);

// The schedule form (DARB_GRAF) behind a window's schedule list.
class ScheduleFormCall {
public:
    // The list's update procedure: the form for the month on the window's
    // context, with the list's request.
    void form(st::Context& ctx, int year, int month);
    // One update from the list (insert, or the highlighted row changed or
    // deleted); an abandoned insert and a deleted schedule leave no break
    // rows behind.  The form's response.
    int update(fm::PagedView& v, QTableWidget* list, int request);
    // The highlighted schedule copied for the form to start a new one from,
    // then the insert.
    void copy(fm::PagedView& v, QTableWidget* list);

private:
    int32_t before_ = 0, after_ = 0;  // the schedule in the buffer as the form opened and closed
};

}  // namespace hr
