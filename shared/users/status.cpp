/*
 * Judges employment by day numbers, where 0 stands for no date. The card predicates work from the
 * record alone, while the term tests first try the hire and dismissal dates they are given and
 * read the PASKYR orders only when those do not decide. Both order scans turn one employee's
 * orders into terms, clear the context's error and then look for a closed term that covers the
 * day.
 */
#include "users/status.h"

#include "dialogs/helpers.h"
#include "dialogs/mem.h"
#include "tables/staff.h"
#include "ui/warnings.h"

#include <vector>

namespace usr {

int32_t DIRBA(const db::ZM01D_Rec& r) { return DARB_ATLEISTAS(r) == 0 ? 1 : 0; }

// A dismissed employee passes only for the month of the dismissal: dismissed on 10 March 2024, he
// is listed for "2024" and "3" or "03", but not for "2". One without a dismissal date passes this
// test for whatever month is asked.
int32_t DARB_T_F1(const db::ZM01D_Rec& r, const QString& year, const QString& month) {
    const int32_t d = DARB_ATLEISTAS(r);
    if (d != 0) {
        const QDate q = st::dateOfDay(d);
        if (q.year() != year.trimmed().toInt() || q.month() != month.trimmed().toInt()) return 0;
    }
    if (r.NAUD_POZ != 0) return 0;
    return NE_PERS_F1(r) == 0 ? 1 : 0;
}

// The order of the tests matters. The dismissal day itself no longer counts, and without a hire
// date only position 1 is held. The orders are read only when both hire and dismissal lie after
// the date, and then for the first of its month: 17 March is asked as 1 March.
uint8_t DARB_DIRB3(st::Context& ctx, int tn, int32_t date, int32_t hire, int32_t dismissal, int position) {
    if (dismissal != 0 && dismissal <= date) return 0;
    if (hire != 0 && hire <= date) return 1;
    if (hire == 0) return position == 1 ? 1 : 0;
    if (dismissal == 0) return 0;
    const QDate q = st::dateOfDay(date);
    const int32_t m = q.isValid() ? st::dayNumber(q.year(), q.month(), 1) : 0;
    return DARB_DIRB2(ctx, tn, m, hire, dismissal, position);
}

uint8_t DARB_DIRB2(st::Context& ctx, int tn, int32_t m, int32_t hire, int32_t dismissal, int position) {
    if (m == 0) return position == 1 ? 1 : 0;
    if (dismissal != 0 && dismissal < m) return 0;
    if (hire <= m) return position == 1 ? 1 : 0;
    struct Term {
        int32_t start, end;
    };
    std::vector<Term> terms;
    auto& p = ctx.table<db::PASKYR>();
    p.clear();
    p.rec.TN = int16_t(tn);
    // The lowest possible PD places the start before the employee's first order; the loop ends at
    // the next TN.
    p.rec.PD = INT32_MIN;
    p.rec.ET_NR = 0;
    p.rec.PR_POZ = QString();
    p.setFrom(db::PASKYR::TN_KEY);
    while (p.next() && p.rec.TN == tn) {
        // ET_NR counts positions from 0 while the argument counts from 1, so position 2 takes the
        // orders with ET_NR 1.
        if (p.rec.ET_NR + 1 != position || p.rec.PR_POZ.str() == QLatin1String("1")) continue;
        if (p.rec.ATDAT == 0) {
            if (terms.empty() || terms.back().end != 0) terms.push_back({p.rec.SUTDATA, 0});
        } else if (!terms.empty() && terms.back().end == 0) {
            terms.back().end = p.rec.ATDAT;
        }
    }
    ctx.error().clear();  // the end of the orders (or a failed read) is no fault of the caller's
    // The start belongs to the term and the end does not: with a term from day 100 to 200, day 199
    // is held and day 200 is not.
    for (const Term& t : terms)
        if (t.end != 0 && t.start <= m && m < t.end) return 1;
    return 0;
}

namespace {

// Tells an order that does not pair up; the answer sets or clears the run's
// "Ignoruoti visus" (any other way out leaves it as it was).
void tellUnpaired(const QString& name, const char* text, bool* ignoreAll) {
    ui::MessageRequest m;
    m.caption = name;
    m.text = QString::fromUtf8(text);
    m.icon = ui::Icon::Exclamation;
    m.labels = {QStringLiteral("Tęsti"), QStringLiteral("Ignoruoti visus")};
    m.defaultButton = 1;
    const int answer = ui::messageSeam().ask(m);
    if (answer == 1) *ignoreAll = false;
    else if (answer == 2) *ignoreAll = true;
}

}  // namespace

uint8_t DARB_DIRB(st::Context& ctx, int tn, int32_t date, int32_t hire, int32_t dismissal, const QString& name, bool* ignoreAll) {
    if (date == 0) return 1;
    if (dismissal != 0 && date >= dismissal) return 0;
    if (date >= hire) return 1;
    struct Term {
        int32_t start, end;
    };
    std::vector<Term> terms;
    auto& p = ctx.table<db::PASKYR>();
    p.clear();
    p.rec.TN = int16_t(tn);
    p.rec.PD = INT32_MIN;
    p.rec.ET_NR = 0;
    p.rec.PR_POZ = QString();
    p.setFrom(db::PASKYR::TN_KEY);
    while (p.next() && p.rec.TN == tn) {
        if (p.rec.PR_POZ.str() == QLatin1String("1")) continue;
        if (p.rec.ATDAT == 0) {
            // An order that brings up the message is itself left out; the answer affects only the
            // orders after it. Take hirings on days 100 and 150 and a dismissal on 200. Normally
            // the second hiring is dropped and the term is 100 to 200; with *ignoreAll set
            // beforehand, only 150 to 200 is closed, so day 120 does not count.
            if (terms.empty() || terms.back().end != 0 || *ignoreAll) terms.push_back({p.rec.SUTDATA, 0});
            else tellUnpaired(name, "Šiam darbuotojui įvesti du išeilės priemimo įsakymai", ignoreAll);
        } else if (terms.empty() && !*ignoreAll) {
            tellUnpaired(name, "Netvarkingi darbuotojo duomenys. Nėra priėmimo įsakymo o jis jau atleistas", ignoreAll);
        } else if (!terms.empty() && (terms.back().end == 0 || *ignoreAll)) {
            terms.back().end = p.rec.ATDAT;
        } else if (!terms.empty()) {
            tellUnpaired(name, "Šiam darbuotojui įvesti du išeilės atleidimo įsakymai", ignoreAll);
        }
    }
    ctx.error().clear();  // the end of the orders (or a failed read) ends the scan
    for (const Term& t : terms)
        if (t.end != 0 && t.start <= date && date < t.end) return 1;
    return 0;
}

// The collective is looked up only when the unit is not allowed, since either one is enough.
int32_t TAIS_RINK(st::Context& ctx, int unitCode, int collectiveCode) {
    if (app::mem().GLO_TAISRINK == 0) return 1;
    const bool unit = dlg::TAISRIN_F1(ctx, QStringLiteral("4"), QString::number(unitCode)) == QLatin1String("1");
    const bool collective =
        unit || dlg::TAISRIN_F1(ctx, QStringLiteral("5"), QString::number(collectiveCode)) == QLatin1String("1");
    // A value the set does not list is an answer, not a fault of the walk
    // that asked.
    ctx.error().clear();
    return (unit || collective) ? 1 : 0;
}

}  // namespace usr
