/*
 * Ties a year and a month spin box to the caller's variables, and runs the requests of a schedule
 * list. ScheduleFormCall notes the DTGRAF number before and after the DARB_GRAF procedure, and
 * update uses these to remove the breaks of a schedule that was not kept.
 */
#include "hr/timesheets/month_controls.h"

#include "forms/request.h"
#include "hr/schedules/schedule.h"
#include "tables/worktime.h"
#include "ui/procedures.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QTableWidget>

namespace hr {

// Holds references to year and month, so both must outlive this object. The signals are connected
// after the starting values are set, so setting up does not call changed.
MonthSpins::MonthSpins(QWidget* parent, QHBoxLayout* row, const MonthSpinsDecl& d, int& year, int& month,
                       std::function<void()> changed)
    : y_(year), m_(month), changed_(std::move(changed)) {
    row->addWidget(new QLabel(QStringLiteral("Metai:"), parent));
    year_ = new QSpinBox(parent);
    year_->setObjectName(d.yearName);
    year_->setRange(d.firstYear, d.lastYear);
    year_->setValue(year);
    month_ = new QSpinBox(parent);
    month_->setObjectName(d.monthName);
    // One step past either end is allowed so that monthChanged can see it and turn the year.
    month_->setRange(0, 13);
    month_->setValue(month);
    if (!d.monthTip.isEmpty()) month_->setToolTip(d.monthTip);
    row->addWidget(year_);
    row->addWidget(month_);
    row->addWidget(new QLabel(d.monthWord, parent));
    QObject::connect(year_, &QSpinBox::valueChanged, parent, [this](int y) {
        y_ = y;
        changed_();
    });
    QObject::connect(month_, &QSpinBox::valueChanged, parent, [this](int m) { monthChanged(m); });
}

// From December 2024 a step up gives 13, which becomes month 1 of 2025; a step down from January
// gives 0, month 12 of the year before. The blockers keep the corrections from signalling again,
// so changed_ runs once.
void MonthSpins::monthChanged(int m) {
    if (m == 0) {
        m_ = 12;
        const QSignalBlocker b(year_);
        year_->setValue(--y_);
    } else if (m == 13) {
        m_ = 1;
        const QSignalBlocker b(year_);
        year_->setValue(++y_);
    } else {
        m_ = m;
    }
    const QSignalBlocker b(month_);
    month_->setValue(m_);
    changed_();
}

void startProcedure(st::Context& ctx, const QString& name, const QString& argument) {
    ui::Launch l;
    l.procedure = name;
    l.argument = argument;
    l.ctx = &ctx;
    ui::procedures().start(l);
}

void ScheduleFormCall::form(st::Context& ctx, int year, int month) {
    before_ = ctx.table<db::DTGRAF>().rec.NR;
    startProcedure(ctx, QStringLiteral("DARB_GRAF"), QString::number(year) + QLatin1Char(' ') + QString::number(month));
    after_ = ctx.table<db::DTGRAF>().rec.NR;
}

int ScheduleFormCall::update(fm::PagedView& v, QTableWidget* list, int request) {
    if (request != fm::R_INSERT) {
        if (v.empty()) return fm::RS_CANCELLED;
        v.setCurrent(std::max(0, list->currentRow()));
    }
    // Reset so that numbers from an earlier request cannot cause breaks to be removed.
    before_ = after_ = 0;
    const int r = v.update(request);
    // An abandoned insert is known by the number after the form, a deleted schedule by the number
    // before it.
    const int32_t nr = request == fm::R_DELETE ? before_ : after_;
    if ((request == fm::R_INSERT && r != fm::RS_COMPLETED) || (request == fm::R_DELETE && r == fm::RS_COMPLETED))
        if (nr != 0) removeBreaks(v.context(), nr);
    return r;
}

void ScheduleFormCall::copy(fm::PagedView& v, QTableWidget* list) {
    if (v.empty()) return;
    v.setCurrent(std::max(0, list->currentRow()));
    // Brings the chosen row into the DTGRAF buffer before it is copied.
    v.sync();
    COP_DTGRAF() = v.context().table<db::DTGRAF>().rec;
    update(v, list, fm::R_INSERT);
}

}  // namespace hr
