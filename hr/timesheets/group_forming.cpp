/*
 * Writes group sheets in bulk, in two independent ways. formGroup walks the cards, picks the
 * group's members of the month, finds each one's schedule and adds or rewrites his row, one row at
 * a time, so a failure for one member leaves the others' rows written. editGroupLines puts one
 * code and its hours on a range of days in the matching lines, inside a single transaction. The
 * forming relies on the card staying in the ZM01A buffer and the schedule in the DTGRAF buffer
 * between the search and the filling.
 */
#include "hr/timesheets/group_forming.h"

#include "dialogs/messages.h"
#include "hr/schedules/value_checks.h"
#include "hr/timesheets/absence.h"
#include "hr/timesheets/group_days.h"
#include "storage/run.h"
#include "storage/transaction.h"
#include "tables/employees.h"
#include "tables/worktime.h"
#include "ui/warnings.h"

#include <QDate>

namespace hr {

namespace {

// Kept from one member to the next: the question is put for each existing row until an answer for
// all is given. LeaveAll concerns existing rows only; members without a row still get one.
enum class Answer { Ask, RewriteAll, LeaveAll };

// An invalid date is neither before nor after a month. For May 2024, 30 April is before and 1 May
// is not, so a member dismissed on 1 May still gets a May sheet.
bool beforeMonth(int32_t day, int year, int month) {
    const QDate d = st::dateOfDay(day);
    return d.isValid() && (d.year() < year || (d.year() == year && d.month() < month));
}
bool afterMonth(int32_t day, int year, int month) {
    const QDate d = st::dateOfDay(day);
    return d.isValid() && (d.year() > year || (d.year() == year && d.month() > month));
}

void noScheduleFormed(st::Context& ctx, const db::ZM01D_Rec& card) {
    dlg::KLAIDA_TIMER(ctx, QStringLiteral("Duomenų trūkumas"),
                      QStringLiteral("Šiam darbuotojui ") + card.PVT.str() +
                          QStringLiteral(" nebuvo pritaikytas joks darbo grafikas todėl darbo laiko apkaitos "
                                         "žiniaraštis nesuformuotas jam."),
                      QStringLiteral("Dėmesio"));
}

int ask(const db::ZM01D_Rec& card) {
    ui::MessageRequest q;
    q.caption = QStringLiteral("Dėmesio !");
    q.icon = ui::Icon::Information;
    q.text = QStringLiteral("Šiam darbuotojui ") + card.PVT.str() +
             QStringLiteral(
                 " jau sukurtas darbo laiko apskaitos žurnalas!||              Ar perašyti žurnalą iš "
                 "naujo ar palikti?");
    // The order of the labels must match FormingAnswer, since the answer is compared with those
    // numbers: the first button is 1, A_REWRITE_ALL. The default button leaves the row alone.
    q.labels = {QStringLiteral("P&errašyti visus"), QStringLiteral("&Perrašyti"), QStringLiteral("P&alikti"),
                QStringLiteral("Palikti &visus")};
    q.defaultButton = A_LEAVE;
    return ui::messageSeam().ask(q);
}

// A failed add or write: the row named, and the choice to end the program
// or to go on; then the write error itself.
void writeStopped(st::Context& ctx, const QString& mark, const db::DGTABEL_Rec& r) {
    // Saved because the question below may change the context's error; it is put back so that
    // KLAIDAIRASANT reports the failed write.
    const st::ErrorState error = ctx.error();
    ui::MessageRequest s;
    s.caption = QStringLiteral("Dėmesio");
    s.icon = ui::Icon::Exclamation;
    s.text = mark + QString::number(r.GRUPE) + QLatin1Char(' ') + QString::number(r.METAI) + QLatin1Char(' ') +
             QString::number(r.MENUO) + QLatin1Char(' ') + QString::number(r.TN) + QLatin1Char(' ') + QString::number(r.ETAT_NR) +
             QLatin1Char(' ') + st::Decimal(r.ETATAS).toString();
    s.labels = {QStringLiteral("&Baigti programą"), QStringLiteral("&Tęsti")};
    s.defaultButton = 2;
    if (ui::messageSeam().ask(s) == 1) ui::messageSeam().endProgram(1);
    ctx.error() = error;
    dlg::KLAIDAIRASANT(ctx, QStringLiteral("DGTABELA"));
}

}  // namespace

// Each card passes the membership and date tests, then a search for an existing row decides
// between adding and rewriting. Days outside d1..d2 stay empty in a new row and keep their
// contents in a rewritten one.
FormingResult formGroup(st::Context& ctx, int32_t group, int year, int month, int d1, int d2) {
    FormingResult res;
    const st::Run reads(ctx);
    const ScheduleRun schedules(ctx, year, month);
    if (!schedules.has(0) && !schedules.has(1) && !schedules.has(2) && !schedules.has(3)) {
        noMonthSchedule(ctx);
        res.stopped = true;
        return res;
    }
    // Worked out once for the month and shared by all members.
    const CompanySchedule company = IMONES_GRAFIKAS(ctx, year, month);
    const bool collectives = groupsAreCollectives(ctx);
    const AbsenceRun absences(ctx, st::dayNumber(year, month, 1),
                              st::dayNumber(year, month, QDate(year, month, 1).daysInMonth()));
    Answer answer = Answer::Ask;
    auto& cards = ctx.table<db::ZM01A>();
    auto& rows = ctx.table<db::DGTABELA>();
    cards.set(db::ZM01A::TN_KEY);
    while (cards.next()) {
        const db::ZM01D_Rec card = cards.rec;
        if (card.NAUD_POZ == 1) continue;
        if ((collectives ? int32_t(card.KKL) : int32_t(card.ST)) != group) continue;
        // A date of 0 means none is entered, so an open employment passes both tests.
        if (card.ATDAT != 0 && beforeMonth(card.ATDAT, year, month)) continue;
        if (card.DPDAT != 0 && afterMonth(card.DPDAT, year, month)) continue;
        rows.clear();
        rows.rec.GRUPE = group;
        rows.rec.METAI = int16_t(year);
        rows.rec.MENUO = uint8_t(month);
        rows.rec.TN = card.TN;
        // The key is primed without a post number, so the search starts at the member's first row.
        // It may just as well reach another member's row, which is why all four fields are
        // compared afterwards.
        rows.setFrom(db::DGTABELA::UNI_KEY);
        const bool exists =
            rows.next() && rows.rec.GRUPE == group && rows.rec.METAI == year && rows.rec.MENUO == month && rows.rec.TN == card.TN;
        // Finding no row is an ordinary case here, and its error must not show up in later
        // messages.
        ctx.error().clear();
        if (!exists) {
            // The failed search may have loaded a neighbouring row. Without clearing, the fields
            // that PRISKIRIAMEDIENAS does not set would be carried into the new row.
            rows.clear();
            rows.rec.GRUPE = group;
            rows.rec.METAI = int16_t(year);
            rows.rec.MENUO = uint8_t(month);
            rows.rec.TN = card.TN;
            if (RANDAMIMONESGRAFIKA(ctx, year, month) == 0) {
                noScheduleFormed(ctx, card);
                // Such a member appears in none of the counts, whereas one whose existing row
                // finds no schedule is counted as left.
                continue;
            }
            PRISKIRIAMEDIENAS(ctx, rows.rec, company, d1, d2);
            if (rows.add()) {
                ++res.added;
            } else {
                ++res.failed;
                writeStopped(ctx, QStringLiteral("1:"), rows.rec);
            }
            continue;
        }
        // The row as read is what may be overwritten: a change made at
        // another station while the question waits is not overwritten.
        rows.watch();
        bool askedNow = false;
        if (answer == Answer::LeaveAll) {
            ++res.left;
            continue;
        }
        if (answer == Answer::Ask) {
            askedNow = true;
            const int a = ask(card);
            if (a == A_REWRITE_ALL) {
                answer = Answer::RewriteAll;
            } else if (a == A_LEAVE_ALL) {
                answer = Answer::LeaveAll;
                ++res.left;
                // Ends this member only; the loop goes on, as later members may still need a new
                // row.
                continue;
            } else if (a != A_REWRITE) {
                ++res.left;
                continue;
            }
        }
        if (RANDAMIMONESGRAFIKA(ctx, year, month) == 0) {
            noScheduleFormed(ctx, card);
            ++res.left;
            continue;
        }
        PRISKIRIAMEDIENAS(ctx, rows.rec, company, d1, d2);
        if (rows.put()) {
            ++res.rewritten;
        } else if (ctx.errorCode() == st::E_CHANGED) {
            ++res.changedElsewhere;
            dlg::KLAIDAIRASANT(ctx, QStringLiteral("DGTABELA"));
        } else {
            ++res.failed;
            // The mark tells which write failed: 1 the adding of a row, 2 a rewrite the user was
            // just asked about, 3 a rewrite under the answer for all.
            writeStopped(ctx, askedNow ? QStringLiteral("2:") : QStringLiteral("3:"), rows.rec);
        }
    }
    // Running out of cards ends the loop with an error set, which is not a failure for the caller.
    ctx.error().clear();
    return res;
}

// The input is tested before the transaction opens, so a refusal touches no line. The count
// reaches the caller only after the commit; on every other way out it is 0.
bool editGroupLines(st::Context& ctx, int year, int month, const LineEdit& e, int* changed) {
    auto& a = ctx.table<db::DGTABELA>();
    int n = 0;
    if (changed) *changed = 0;
    if (dayRangeRefused(year, month, e.from, e.to) || workCodeRefused(ctx, e.code, true) || hoursRefused(e.hours)) return false;
    bool ok;
    {
        // Held in a block of its own, so the transaction is over before the failure message is
        // shown. If it does not open, the loop is skipped and the failure reported below.
        st::Transaction tx(ctx, 2, {&a});
        ok = bool(tx);
        if (ok) {
            a.clear();
            a.rec.METAI = int16_t(year);
            a.rec.MENUO = uint8_t(month);
            a.setFrom(db::DGTABELA::TN_KEY);
            while (ok && a.next()) {
                // Stopping at the first line of another month relies on TN_KEY keeping the lines
                // of one month together.
                if (a.rec.METAI != year || a.rec.MENUO != month) break;
                // The conditions add up: group 3 with position 2 and the rest 0 picks every line
                // of position 2 in group 3.
                if (e.group != 0 && a.rec.GRUPE != e.group) continue;
                if (e.tn != 0 && a.rec.TN != e.tn) continue;
                if (e.position != 0 && a.rec.ETAT_NR != e.position) continue;
                if (!e.size.isZero() && st::Decimal(a.rec.ETATAS) != e.size) continue;
                if (e.from > e.to) continue;
                for (int d = e.from; d <= e.to; ++d) {
                    const size_t i = size_t(d - 1);
                    for (size_t k = 0; k < 3; ++k) {
                        a.rec.ROD[i][k] = 0;
                        a.rec.VAL[i][k] = st::Decimal(0);
                    }
                    a.rec.ROD[i][0] = int16_t(e.code);
                    a.rec.VAL[i][0] = e.hours;
                }
                ok = a.put();
                if (ok) ++n;
            }
        }
        // Reaching the end of the table is the normal finish and its error is dropped. Another
        // read error stays set and prevents the commit, so a walk cut short saves nothing.
        if (ok && a.eof()) ctx.error().clear();
        ok = ok && ctx.errorCode() == 0 && tx.commit();
    }
    if (ok) {
        if (changed) *changed = n;
        return true;
    }
    dlg::KLAIDAIRASANT(ctx, QStringLiteral("DGTABELA"));
    if (changed) *changed = 0;
    return false;
}

}  // namespace hr
