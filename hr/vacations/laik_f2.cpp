// The schedules report's parameter window LAIK_F2 "Atostogų rezervai" and
// the run it starts.
#include "forms/code_entry.h"
#include "forms/form.h"
#include "forms/request.h"
#include "hr/employees/employees.h"
#include "hr/vacations/report_windows.h"
#include "hr/vacations/schedule_report.h"
#include "refs/pavad_t1.h"
#include "report/param_window.h"
#include "report/printing.h"
#include "tables/employees.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>

namespace hr::vac {

// The window edits a local copy: p is filled from current() and written back only by the complete
// callback, so without that callback the stored parameters stay as they were.
int LAIK_F2(st::Context& ctx, QWidget* parent) {
    fm::Call call(ctx);
    ui::TableUse uses[] = {ui::TableUse(ctx.table<db::PAVAD>(), 0), ui::TableUse(ctx.table<db::ZM01A>(), 0)};
    (void)uses;
    ScheduleReportParams p = ScheduleReportParams::current();
    rpt::ParameterRows parameters(ctx, QStringLiteral("Atostogų rezervai"), parent);
    fm::FormWindow& w = parameters.window;
    if (!parameters.rows) return call.response;
    QFormLayout* rows = parameters.rows;
    w.setObjectName(QStringLiteral("LAIK_F2"));
    // The two date fields are given the addresses of p.from and p.to, so p must outlive the
    // window; declared before parameters, it is destroyed after it.
    QLineEdit* from = w.placeDate(QStringLiteral("LAIK_PR"), &p.from, QStringLiteral("@d10.b"));
    QLineEdit* to = w.placeDate(QStringLiteral("LAIK_PAB"), &p.to, QStringLiteral("@d10.b"));
    auto* period = new QWidget(&w);
    auto* h = new QHBoxLayout(period);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(from);
    h->addWidget(to);
    h->addStretch();
    auto code = [&](fm::Lookup codes, const char* name, int value) {
        auto* e = new fm::CodeEntry(ctx, std::move(codes), QString::fromLatin1(name), 5, value, &w);
        e->pickUnknown = true;
        e->checked = false;
        return e;
    };
    fm::CodeEntry* collective = code(refs::entryLookup(ctx, 9), "KKL", p.collective);
    fm::CodeEntry* unit = code(refs::entryLookup(ctx, 2), "ST", p.unit);
    fm::CodeEntry* employee = code(emp::staffLookup(ctx), "TNA", p.tn);
    auto* position = new QComboBox(&w);
    position->setObjectName(QStringLiteral("A05_ET_NR"));
    // The number shown is one above the number stored: picking "2" stores 1, and "Visi" stores 9.
    for (auto [text, v] : {std::pair{"Visi", 9}, {"1", 0}, {"2", 1}, {"3", 2}, {"4", 3}})
        position->addItem(QString::fromUtf8(text), v);
    // findData() gives -1 for a stored position that is not in the list, and max() turns that into
    // index 0, "Visi".
    position->setCurrentIndex(std::max(0, position->findData(p.position)));
    rows->addRow(QStringLiteral("Laikotarpis:"), period);
    rows->addRow(QStringLiteral("Kolektyvas:"), collective);
    rows->addRow(QStringLiteral("Padalinys:"), unit);
    rows->addRow(QStringLiteral("Darbuotojas:"), employee);
    rows->addRow(QStringLiteral("Etatas:"), position);
    // The codes and the position reach p only here. The lambda captures the locals by reference,
    // so it may be called only while this function is running.
    parameters.decl.complete = [&](st::Table&) {
        p.collective = collective->value();
        p.unit = unit->value();
        p.tn = employee->value();
        p.position = position->currentData().toInt();
        p.store();
        return true;
    };
    call.response = w.run();
    return call.response;
}

void startSchedulesReport(st::Context& ctx, QWidget* parent) {
    // LAIK_F2 starts from current(), so storing the defaults for today first makes them the
    // window's starting values. They stay stored even when the function returns without a report.
    ScheduleReportParams::defaults(QDate::currentDate()).store();
    if (LAIK_F2(ctx, parent) != fm::RS_COMPLETED) return;
    rpt::WindowHost host(parent);
    // LAIK_F2 hands back only a response, so the chosen parameters are fetched again with
    // current().
    ATOST_GRAF_R(ctx, host, rpt::sessionFromProgram(), ScheduleReportParams::current());
}

}  // namespace hr::vac
