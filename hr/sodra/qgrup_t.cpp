/*
 * Declares the browse over the work list for both notice kinds and carries out its inserts and
 * deletes. An insert runs the employee picker, copies the chosen card into a new row and saves the
 * card's position in PNT. The browse's card columns later use that position to read the card again
 * through ZM01A, so the two halves depend on the same saved number.
 */
#include "hr/sodra/qgrup_t.h"

#include "dialogs/mem.h"
#include "forms/record.h"
#include "forms/request.h"
#include "hr/core/state.h"
#include "hr/employees/employees.h"
#include "hr/sodra/work_list.h"
#include "tables/employees.h"

namespace hr::sodra {

namespace {

using Q = db::QGRUP_Rec;
using Z = db::ZM01D_Rec;

// The card of a row, read by its saved position into the list's own view
// of the cards (the ZM01D buffer stays the caller's).
std::function<QString(const Q&)> cardText(st::Context& ctx, std::function<QString(const Z&)> text) {
    // The context is captured by reference and must outlive the declaration. A position of 0 or a
    // failed read gives a blank cell, and the error is cleared so that one lost card does not look
    // like a failure of the list.
    return [&ctx, text](const Q& q) {
        auto& a = ctx.table<db::ZM01A>();
        const bool found = q.PNT != 0 && a.getPosition(q.PNT);
        ctx.error().clear();
        return found ? text(a.rec) : QString();
    };
}

// A zero becomes an empty cell, so a card without a number does not show 0.
QString blankZero(int64_t v) { return v ? QString::number(v) : QString(); }

}  // namespace

fm::BrowseDecl workListBrowse(st::Context& ctx, int kind, std::function<void(st::Context&)> update) {
    const bool first = kind == 1;
    fm::BrowseDecl d;
    d.changeText = QStringLiteral("&Change");
    d.popup = QStringLiteral("Įterpti|&Change|Šalinti");
    d.popupActions = {fm::Action::Insert, fm::Action::Change, fm::Action::Delete};
    fm::ViewDecl& v = d.view;
    v.table = &db::QGRUP::decl();
    v.tableName = QStringLiteral("qgrup");
    v.lines = 12;
    fm::SortDecl byName;
    byName.tab = QStringLiteral("Pagal pavardę");
    byName.key = db::QGRUP::PVT_KEY;
    byName.locator = fm::LocatorKind::Text;
    byName.locatorField = fm::fieldIndex(db::QGRUP::decl(), &Q::PVT);
    byName.locatorEntry = true;
    fm::SortDecl byNumber;
    byNumber.tab = first ? QStringLiteral("Pagal tab. Nr.") : QStringLiteral("pagal tab. Nr.");
    byNumber.key = db::QGRUP::TN_KEY;
    byNumber.locator = fm::LocatorKind::Number;
    byNumber.locatorField = fm::fieldIndex(db::QGRUP::decl(), &Q::TN);
    byNumber.locatorEntry = true;
    v.sorts = {byName, byNumber};
    auto identity = fm::col<Q>(first ? QStringLiteral("Asmens kodas") : QStringLiteral("Asm. kodas"), 95, true,
                               cardText(ctx, [](const Z& z) { return blankZero(z.ASM_KOD.value().toInt()); }));
    auto series = fm::col<Q>(QStringLiteral("Ser."), 34, false, cardText(ctx, [](const Z& z) { return z.SOC_SER.str(); }));
    auto number = fm::col<Q>(QStringLiteral("Nr."), 70, true, cardText(ctx, [](const Z& z) { return blankZero(z.SOC_NR); }));
    v.columns = {
        fm::col(&Q::PVT, QStringLiteral("Pavardė"), 230),
        fm::col(&Q::TN, QStringLiteral("Tab."), 44, QStringLiteral("@n_5b"), true),
        fm::col(&Q::DAT, first ? QStringLiteral("Priėmimo data") : QStringLiteral("Atl. data"), 86, QStringLiteral("@d10.b"))};
    // The two sums exist only in 2-SD rows; QGRUP_T leaves them cleared for 1-SD.
    if (!first) {
        v.columns.push_back(fm::col(&Q::SOD_APM, QStringLiteral("Pajamų suma"), 90, QStringLiteral("@n-_14.2b"), true));
        v.columns.push_back(fm::col(&Q::SOD_S, QStringLiteral("Įmokų suma"), 90, QStringLiteral("@n-_14.2b"), true));
    }
    v.columns.push_back(identity);
    v.columns.push_back(series);
    v.columns.push_back(number);
    // The index of the series column, counted back from the end because the sums shift it. 1-SD
    // has 6 columns, so the groups are 0 to 3 and 4 to 5; 2-SD has 8, so they are 0 to 5 and 6 to
    // 7.
    const int certificate = int(v.columns.size()) - 2;
    v.groups = {{QString(), 0, certificate - 1},
                {first ? QStringLiteral("Soc.  draud.  paž.") : QString(), certificate, certificate + 1}};
    v.update = std::move(update);
    return d;
}

void QGRUP_T(st::Context& ctx, int kind, const RowSums& sums, QWidget* parent) {
    fm::Call call(ctx);
    auto& q = workList(ctx);
    switch (call.request) {
        case fm::R_INSERT: {
            // The working employees for 1-SD, those dismissed after 2002
            // for 2-SD.
            const int32_t status = kind == 1 ? 2 : 1;
            // The picker leaves the chosen card in the ZM01D buffer, from which the row is filled
            // below; without a completed choice no row is made.
            if (fm::callWith(ctx, fm::R_SELECT, [&] { emp::ZM01DT(ctx, parent, status); }) != fm::RS_COMPLETED) return;
            auto& z = ctx.table<db::ZM01D>();
            // Taken while the chosen card is still the current record; cardText finds the card
            // again by this number.
            const int64_t at = z.position();
            q.clear();
            q.rec.TN = z.rec.TN;
            q.rec.PVT = z.rec.PVT.str();
            q.rec.ST = z.rec.ST;
            q.rec.PNT = int32_t(at);
            if (kind == 1) {
                q.rec.DAT = z.rec.DPDAT;
                q.rec.PROF = z.rec.PROF_LPK.str().left(4);
            } else {
                q.rec.DAT = z.rec.ATDAT;
                // The state's sums are the starting values; the callback, when set, gets both by
                // reference and may replace them.
                st::Decimal income = hr::state().SOD_APM, paid = hr::state().SOD_S;
                if (sums) sums(ctx, income, paid);
                q.rec.SOD_APM = income;
                q.rec.SOD_S = paid;
            }
            // Completion is reported only once the row is really added, so a failed add is not
            // passed off as done.
            if (q.add()) call.response = fm::RS_COMPLETED;
            return;
        }
        case fm::R_DELETE:
            if (q.del()) call.response = fm::RS_COMPLETED;
            return;
        default: return;  // rows are not edited
    }
}

}  // namespace hr::sodra
