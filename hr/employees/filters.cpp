/*
 * Decides which employees the lists and pickers show, and answers related questions on rights and
 * insurance. The list filter exists in two forms: listPasses tests one record in memory, while
 * listCond builds a condition from the same ListVars for the storage layer. Both choose by the
 * same order values, so a rule changed in one has to be changed in the other. ZM01DT_F1 and
 * ZM01D_F3 are separate record tests, the latter driven by the shared settings in hr::state().
 * Lookups clear the context's error before returning, because finding nothing is an ordinary
 * result.
 */
#include "hr/employees/filters.h"

#include "dialogs/helpers.h"
#include "dialogs/mem.h"
#include "hr/core/state.h"
#include "tables/payroll.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "users/login.h"
#include "users/rights.h"
#include "users/status.h"

namespace hr::emp {

// Takes the first record of ZIM14 in file order, in upper case; the result is empty when there is
// no record.
QString companyCode(st::Context& ctx) {
    auto& z = ctx.table<db::ZIM14>();
    ui::TableUse use(z);
    z.set(-1);
    QString firm;
    if (z.next()) firm = z.rec.FIRMA.str().toUpper();
    ctx.error().clear();
    return firm;
}

bool isKornVstl(const QString& firm) { return firm.trimmed().toUpper() == QLatin1String("KORN_VSTL"); }

namespace {

// The conditions shared by most orders. O_UNUSED and O_OTHERS cannot use it, since each asks for
// the very NAUD_POZ or SD10 value that it rejects, so they repeat the remaining tests.
bool base(st::Context& ctx, const db::ZM01D_Rec& r) {
    return r.NAUD_POZ == 0 && r.SD10.str() != QLatin1String("1") && r.POBUDIS.str() != QLatin1String("8") &&
           usr::TAIS_RINK(ctx, r) == 1;
}

// A dismissal date equal to today already counts as dismissed; only a later date or none keeps the
// employee working.
bool working(const db::ZM01D_Rec& r, int32_t today) {
    const int32_t d = usr::DARB_ATLEISTAS(r);
    return d == 0 || d > today;
}

}  // namespace

bool listPasses(st::Context& ctx, int order, const db::ZM01D_Rec& r, const ListVars& v) {
    switch (order) {
        case O_WORKING: return working(r, v.today) && FILTRAS2(v.firm, r) == 1 && base(ctx, r);
        case O_DISMISSED: return !working(r, v.today) && base(ctx, r);
        case O_NUMBER: return base(ctx, r);
        case O_UNIT: return r.ST == v.kuri && working(r, v.today) && base(ctx, r);
        case O_UNUSED: return r.NAUD_POZ == 1 && r.POBUDIS.str() != QLatin1String("8") && usr::TAIS_RINK(ctx, r) == 1;
        case O_OTHERS:
            return r.SD10.str() == QLatin1String("1") && r.POBUDIS.str() != QLatin1String("8") && usr::TAIS_RINK(ctx, r) == 1;
        default: {
            QString frag = v.fragment;
            while (frag.endsWith(QLatin1Char(' '))) frag.chop(1);
            const bool name = frag.isEmpty() || dlg::MZFILTR(frag, r.PVT.str()) == QLatin1String("1");
            return name && base(ctx, r);
        }
    }
}

// Looks at the first position's date alone, so an employee dismissed there but still holding
// another position is not counted, although working() may accept them.
bool countsWorking(const db::ZM01D_Rec& r, int32_t today) { return r.ATDAT == 0 || r.ATDAT > today; }

namespace {

const st::TableDecl& zm0() { return db::ZM01D::decl(); }

// The values of one kind in the logged-in user's rule set that a code can
// equal (a code is looked up as its number written out).
std::vector<int64_t> ruleValues(st::Context& ctx, int kind) {
    std::vector<int64_t> out;
    auto& t = ctx.table<db::TAISEIL>();
    const int set = app::mem().GLO_TAISRINK;
    t.clear();
    t.rec.ID = uint8_t(set);
    t.rec.TIPAS = uint8_t(kind);
    t.setFrom(db::TAISEIL::ID_KEY);
    // The key keeps one set and kind together, so the first row of another set or kind ends the
    // walk.
    while (t.next() && t.rec.ID == set && t.rec.TIPAS == kind) {
        const QString v = t.rec.REIKSME.str();
        bool ok = false;
        const int n = v.toInt(&ok);
        // Only the plain spelling of a number can match: "7" is kept, while "007" reads as 7, is
        // written back as "7" and is dropped.
        if (ok && QString::number(n) == v) out.push_back(n);
    }
    ctx.error().clear();
    return out;
}

// TAIS_RINK
st::Cond rulesCond(st::Context& ctx) {
    // Without a rule set there is nothing to restrict. Otherwise a match on either ST (kind 4) or
    // KKL (kind 5) is enough.
    if (app::mem().GLO_TAISRINK == 0) return st::Cond();
    return st::Cond::in(zm0(), "ST", ruleValues(ctx, 4)) || st::Cond::in(zm0(), "KKL", ruleValues(ctx, 5));
}

st::Cond notText(const char* field, const char* value) { return st::Cond::cmp(zm0(), field, "<>", QString::fromLatin1(value)); }

// Not dismissed by today by DARB_ATLEISTAS: the first position has no
// dismissal date, or a position in use has none, or one ends after today.
st::Cond workingCond(int32_t today) {
    using C = st::Cond;
    const auto& d = zm0();
    C c = C::cmp(d, "ATDAT", "=", 0) || C::cmp(d, "ATDAT", ">", today);
    // The hire date must be tested as well, because a position never used also has a dismissal
    // date of 0 and would otherwise make everyone look employed.
    for (auto [hire, out] : {std::pair{"DPDAT2", "ATDAT2"}, {"DPDAT3", "ATDAT3"}, {"DPDAT4", "ATDAT4"}})
        c = c || (C::cmp(d, hire, "<>", 0) && (C::cmp(d, out, "=", 0) || C::cmp(d, out, ">", today)));
    return c;
}

}  // namespace

st::Cond countsWorkingCond(int32_t today) {
    return st::Cond::cmp(zm0(), "ATDAT", "=", 0) || st::Cond::cmp(zm0(), "ATDAT", ">", today);
}

// Built from shared parts: notDropped holds what every order needs, and base adds the two tests
// that O_UNUSED and O_OTHERS replace with their own.
st::Cond listCond(st::Context& ctx, int order, const ListVars& v) {
    using C = st::Cond;
    const auto& d = zm0();
    const C rules = rulesCond(ctx);
    const C notDropped = notText("POBUDIS", "8") && rules;
    const C base = C::cmp(d, "NAUD_POZ", "=", 0) && notText("SD10", "1") && notDropped;
    switch (order) {
        case O_WORKING: {
            C c = workingCond(v.today) && base;
            if (isKornVstl(v.firm)) c = c && notText("POBUDIS", "5");
            return c;
        }
        case O_DISMISSED: return !workingCond(v.today) && base;
        case O_NUMBER: return base;
        case O_UNIT: return C::cmp(d, "ST", "=", v.kuri) && workingCond(v.today) && base;
        case O_UNUSED: return C::cmp(d, "NAUD_POZ", "=", 1) && notDropped;
        case O_OTHERS: return C::cmp(d, "SD10", "=", QStringLiteral("1")) && notDropped;
        default: return C::contains(d, "PVT", v.fragment) && base;
    }
}

// Mode 1 takes employees dismissed after 31 December 2002, mode 2 those with no dismissal date,
// and other modes take everyone.
int32_t ZM01DT_F1(const db::ZM01D_Rec& r, int32_t mode) {
    const int32_t d = usr::DARB_ATLEISTAS(r);
    switch (mode) {
        case 1: return (d != 0 && d > st::dayNumber(2002, 12, 31)) ? 1 : 0;
        case 2: return d == 0 ? 1 : 0;
        default: return 1;
    }
}

int32_t ZM01D_F2(const db::ZM01D_Rec& r) { return r.POBUDIS.str().trimmed().toInt() != 5 ? 1 : 0; }

// Gives 0 when MVAR is blank. loadUser has to come first, as the flag is read from the VTEK
// buffer.
int userFlag(st::Context& ctx, int position) {
    if (app::mem().MVAR.trimmed().isEmpty()) return 0;
    usr::loadUser(ctx, app::mem().userId);
    const int f = usr::rightsFlag(ctx.table<db::VTEK>().rec, position);
    ctx.error().clear();
    return f;
}

// Each setting can only reject, so a record must get past all of them. The identity search matches
// anywhere within the digits, and a blank search matches everyone.
int32_t ZM01D_F3(const QString& firm, const db::ZM01D_Rec& r) {
    const hr::HrState& s = hr::state();
    QString search = s.ASMENS_KOD;
    while (search.endsWith(QLatin1Char(' '))) search.chop(1);
    if (!search.isEmpty() && !identityDigits(r).contains(search)) return 0;
    const int32_t d = usr::DARB_ATLEISTAS(r);
    if (s.ZM0_VISI == 1 && d != 0) return 0;
    if (s.ZM0_VISI == 2 && d == 0) return 0;
    if (s.ZM0_DARB == 0 && r.SD10.str() != QLatin1String("0")) return 0;
    if (s.ZM0_DARB == 1 && r.SD10.str() != QLatin1String("1")) return 0;
    // The value 4 turns this test off. The first character of PAP4 is read as a digit, anything
    // else as 0; a 0 with POBUDIS "6" then counts as 3, so such a record passes when the setting
    // is 3.
    if (s.ZM0_13SD != 4) {
        const char c = r.PAP4.data()[0];
        int n = (c >= '0' && c <= '9') ? c - '0' : 0;
        if (n == 0 && r.POBUDIS.str() == QLatin1String("6")) n = 3;
        if (n != s.ZM0_13SD) return 0;
    }
    if (!isKornVstl(firm)) return 1;
    if (s.RUSIS.trimmed() == QLatin1String("2")) return ZM01D_F2(r);
    return 1;
}

// Both end days are included: a period from day 100 to day 200 covers 100 and 200 but not 201.
// With no end date, only the start matters.
bool insuredOn(const db::SODRA2_Rec& s, int32_t date) {
    // A period counts from its start (when known) to its end (0 = open).
    const bool started = s.PRI_DATA == 0 || s.PRI_DATA <= date;
    return s.ATL_DATA == 0 ? s.PRI_DATA <= date : started && s.ATL_DATA >= date;
}

// Walks the employee's periods from the lowest end date and stops at the first that covers the
// date. If the table cannot be used, the answer is false, the same as for not insured.
bool insuredAt(st::Context& ctx, int tn, int32_t date) {
    auto& s = ctx.table<db::SODRA2>();
    ui::TableUse use(s, 0);
    if (!use.ok()) return false;
    s.clear();
    s.rec.TN = int16_t(tn);
    s.rec.ATL_DATA = INT32_MIN;
    s.setFrom(db::SODRA2::TN_KEY);
    while (s.next() && s.rec.TN == tn) {
        if (insuredOn(s.rec, date)) {
            ctx.error().clear();
            return true;
        }
    }
    ctx.error().clear();
    return false;
}

}  // namespace hr::emp
