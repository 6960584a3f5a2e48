/*
 * Answers small questions for the fleet windows: what the user may do, whether a waybill matches a
 * vehicle, whether a month is in a period. The rights test and the vehicle filter read tables
 * through the context and clear its error afterwards, so their lookups leave no failure behind.
 * The month functions work on their arguments alone.
 */
#include "fleet/core/helpers.h"

#include "dialogs/mem.h"
#include "dialogs/messages.h"
#include "dialogs/presenter.h"
#include "forms/request.h"
#include "refs/pavad.h"
#include "tables/fleet.h"
#include "users/login.h"
#include "users/rights.h"

namespace fleet {

uint8_t TIKRIN_KITU_DOK(st::Context& ctx, int16_t author) {
    const app::Mem& m = app::mem();
    if (m.GLO_VID == 0) return 0;
    usr::loadUser(ctx, m.userId);
    const int flag = usr::rightsFlag(ctx.table<db::VTEK>().rec, 40);
    ctx.error().clear();
    const bool own = author == m.GLO_VID;
    if (flag == 2) {
        if (own) return 0;
        dlg::KLAIDA_TIMER(ctx, QStringLiteral("Draudžiama"),
                          QStringLiteral("Naudojami vartotojo nustatymai neleidžia peržiūrėti kitų vartotojų įvestų dokumentų ir "
                                         "dirbti su jais!"),
                          QStringLiteral("Dėmesio"));
        return 1;
    }
    // With flag 1 another user's document can still be opened: insert and delete are refused,
    // every other request gets 2.
    if (flag == 1 && !own) {
        const int request = fm::GLOBALREQUEST(ctx);
        if (request == fm::R_INSERT || request == fm::R_DELETE) {
            dlg::KLAIDA_TIMER(
                ctx, QStringLiteral("Draudžiama"),
                QStringLiteral("Naudojami vartotojo nustatymai neleidžia koreguoti kitų vartotojų įvestų dokumentų!"),
                QStringLiteral("Dėmesio"));
            return 1;
        }
        return 2;
    }
    return 0;
}

int32_t F44AT_F1(st::Context& ctx, const QString& vehicle) {
    const int64_t inv = vehicle.trimmed().toLongLong();
    if (inv == 0) return 1;
    const auto& a = ctx.table<db::F44A>().rec;
    auto& b = ctx.table<db::F44B>();
    b.clear();
    b.rec.MT = a.MT;
    b.rec.M = a.M;
    b.rec.TN = a.TN;
    // One header's lines lie together in this key, so the loop can stop at the first line of
    // another header. The search moves the context's F44B buffer and position.
    b.setFrom(db::F44B::INV_KEY);
    int32_t keep = 0;
    while (b.next() && b.rec.MT == a.MT && b.rec.M == a.M && b.rec.TN == a.TN) {
        if (b.rec.INV == inv) {
            keep = 1;
            break;
        }
    }
    // Running past the last line is a normal end of the search, not an error for the caller.
    ctx.error().clear();
    return keep;
}

// Moves by one year at most: 2024/0 becomes 2023/12, and 2024/13 becomes 2025/1.
void wrapMonth(int& year, int& month) {
    if (month < 1) {
        month = 12;
        --year;
    } else if (month > 12) {
        month = 1;
        ++year;
    }
}

int32_t monthInPeriod(int year, int month, int fromYear, int fromMonth, int toYear, int toMonth) {
    // A period within one year needs both limits at once, so it is tested before either end alone.
    // For 2023/11 to 2024/2, 2023/10 gives 0 and 2024/2 gives 1.
    if (year == fromYear && year == toYear) return month >= fromMonth && month <= toMonth ? 1 : 0;
    if (year == fromYear) return month >= fromMonth ? 1 : 0;
    if (year == toYear) return month <= toMonth ? 1 : 0;
    return 1;
}

void laisk(st::Context& ctx) {
    dlg::presenter().laisk({QStringLiteral("Sąskaitų plane neįvesta priskaityto darbo užmokesčio arba"),
                            QStringLiteral("atsiskaitymo pagal socialinį draudimą sąskaita arba "),
                            QStringLiteral("debitorių/kreditorių žinyne neįvesta socialinio draudimo įstaiga !")});
    fm::GLOBALRESPONSE(ctx) = fm::RS_CANCELLED;
}

// The fleet's name for the reference lists' price picture: one rule for both.
QString SKAIC_PIC() { return refs::KAINA_FORMA(); }

}  // namespace fleet
