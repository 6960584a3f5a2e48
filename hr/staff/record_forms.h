// What the record lists and forms of one employee share: the tab text, the
// form's caption and declaration, its buttons, and the modal list of the
// employee's rows of a table keyed by staff number first.
#pragma once

#include "forms/browse.h"
#include "forms/form.h"
#include "hr/employees/employees.h"
#include "hr/register/education.h"
#include "tables/employees.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

#include <QPushButton>

namespace hr::staff {

// The flag position of the user's rights the employee's records obey.
constexpr int kRecordsFlag = 131;

// The rights test of the employee's records (the levels and flag 131) on
// the context's request: true, with the response left, when refused;
// `readOnly` when the form may only be looked at.
inline bool refusedRecord(st::Context& ctx, bool* readOnly) {
    if (!reg::refusedByRights(ctx, fm::GLOBALREQUEST(ctx), kRecordsFlag, readOnly)) return false;
    fm::Call call(ctx);
    return true;
}

// The name of the employee the list highlighted last, or the key's caption.
QString tabText();
// "Naujo įrašo įvedimas" for an insert, else "Įrašo redagavimas".
QString recordTitle(int request);
// The record form's declaration: the request's title, the delete asked
// before any window.
fm::FormDecl recordDecl(const st::TableDecl& table, const char* name, int request);
// "Tęsti" and "Atšaukti", and every field read-only when only looked at.
void dressButtons(fm::FormWindow& w, bool readOnly);

// The list of one employee's rows of a table keyed by staff number first:
// modal on the caller's context, a new row primed with the employee;
// response 2.  `s` may bring a locator; its order is the staff-number key
// held at the employee.
template <typename D>
int employeeList(st::Context& ctx, fm::BrowseDecl d, const char* name, QWidget* parent, fm::SortDecl s = {}) {
    auto& t = ctx.table<D>();
    ui::TableUse use(t);
    ui::TableUse pavad(ctx.table<db::PAVAD>(), 0);
    const int tn = ctx.table<db::ZM01D>().rec.TN;
    t.clear();
    t.rec.TN = int16_t(tn);
    s.tab = tabText();
    s.key = D::TN_KEY;
    s.range = 1;
    s.thumb = fm::Thumb::KeyStops;
    d.view.sorts = {s};
    fm::editingButtons(d);
    d.closeText = QStringLiteral("&Uždaryti");
    fm::GLOBALREQUEST(ctx) = fm::R_NONE;
    fm::BrowseWindow w(ctx, d, parent ? parent : emp::windowParent());
    w.setObjectName(QString::fromLatin1(name));
    w.selectButton()->hide();
    w.run();
    fm::GLOBALRESPONSE(ctx) = fm::RS_CANCELLED;
    return fm::RS_CANCELLED;
}

}  // namespace hr::staff
