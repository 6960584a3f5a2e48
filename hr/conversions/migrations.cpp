// One-time data migrations of the HR program, each guarded by a marker row
// of the reference lists and run by the shared one-time mechanism.
#include "dialogs/messages.h"
#include "hr/conversions/busy.h"
#include "hr/conversions/conversions.h"
#include "hr/schedules/hours.h"
#include "program/migration.h"
#include "tables/absence.h"
#include "tables/employees.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "tables/worktime.h"
#include "ui/checkopen.h"

#include <algorithm>

namespace hr::conv {

namespace {

using prog::addMarker;
using prog::MigrationPlan;
using prog::walk;

// Months are counted as year * 12 + month, so January 2011 is 24133 and December 2010 is 24132,
// the last month below the limit.
constexpr int32_t kFrom2011 = 2011 * 12 + 1;

bool from2011(int year, int month) { return year * 12 + month >= kFrom2011; }

// "reads as the number 0": blank, or a number whose value is zero.
bool readsAsZero(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return true;
    // Text that is neither blank nor a number does not parse and gives false, so a row holding it
    // is not taken for zero.
    auto v = st::Decimal::parse(t);
    return v && v->isZero();
}

}  // namespace

// Sets ETAT_NR to 1 where it is 0, from January 2011 on, in three tables in turn. The walks are
// joined by &&, so a failure in one keeps the later ones from starting. Rows already numbered are
// passed over, which lets the step be repeated when an old marker asks for it.
Migr ETAT_NR2011(st::Context& ctx) {
    auto& grp = ctx.table<db::DGTABEL>();
    auto& tab = ctx.table<db::DTABEL>();
    auto& graf = ctx.table<db::DTGRAF>();
    MigrationPlan plan{{84, 562, "Nuo 2011 ETAT_NR = 1 pagal nutylėjimą"}, {&grp, &tab, &graf}, {}, {}, {}};
    // A marker of an earlier run of this step (2 or less) asks for it again.
    plan.again = [](const db::PAVAD_Rec& r) { return int32_t(r.PAP1) <= 2; };
    // The marker ends with 3 in PAP1, above the limit of 2 tested in `again`; a smaller value
    // would make the step run again at the next start. A marker already there is updated in place
    // instead of being added twice. The lambda holds `plan` by reference, so `plan` must outlive
    // the runOnce call.
    plan.writeMarker = [&plan](st::Tbl<db::PAVAD>& p, bool found) {
        if (!found) return addMarker(p, plan.marker, 3);
        p.rec.PAP1 = 3;
        return p.put();
    };
    return prog::runOnce(ctx, plan, [&] {
        Busy window(QStringLiteral("Tvarkomi duomenys. Laukite..."));
        return walk(grp,
                    [&] {
                        window.step();
                        if (!from2011(grp.rec.METAI, grp.rec.MENUO) || grp.rec.ETAT_NR != 0) return true;
                        grp.rec.ETAT_NR = 1;
                        return grp.put();
                    }) &&
               walk(tab,
                    [&] {
                        window.step();
                        if (!from2011(tab.rec.METAI, tab.rec.MENUO) || tab.rec.ETAT_NR != 0) return true;
                        tab.rec.ETAT_NR = 1;
                        return tab.put();
                    }) &&
               walk(graf, [&] {
                   window.step();
                   if (!from2011(graf.rec.METAI, graf.rec.MENUO) || graf.rec.ETAT_NR != 0) return true;
                   graf.rec.ETAT_NR = 1;
                   return graf.put();
               });
    });
}

// METAI changes its meaning here: it holds a year before the step and the day number of 1 January
// of that year after it. For example, 2010 becomes the day number of 2010-01-01.
Migr PRATOST_METAI(st::Context& ctx) {
    auto& p = ctx.table<db::PRATOST>();
    return prog::runOnce(ctx, {{83, 130, "PRATOST - metu konvertavimas i data"}, {&p}, {}, {}, {}}, [&] {
        return walk(p, [&] {
            const int32_t year = p.rec.METAI;
            // Years outside 1801 to 9999 give 0 and are skipped below, so an empty METAI stays 0.
            const int32_t day = (year >= 1801 && year <= 9999) ? st::dayNumber(year, 1, 1) : 0;
            if (day == 0) return true;  // no year to turn into a date: left as it is
            p.rec.METAI = day;
            return p.put();
        });
    });
}

// A row gets type "2" when PR_POZ is blank or zero and ATDAT is filled. Rows with another PR_POZ,
// or with no ATDAT, keep what they have.
Migr PASKYR_TIPAS(st::Context& ctx) {
    auto& p = ctx.table<db::PASKYR>();
    return prog::runOnce(ctx, {{85, 2, "Paskyrimo naujo tipo ivedimas"}, {&p}, {}, {}, {}}, [&] {
        return walk(p, [&] {
            if (!readsAsZero(p.rec.PR_POZ.str()) || int32_t(p.rec.ATDAT) == 0) return true;
            p.rec.PR_POZ = "2";
            return p.put();
        });
    });
}

// Fills a blank PVT in the group rows with the employee's PVT, found by TN. Rows that already have
// one are not touched, even if the employee's card now says something else.
Migr DGTAB_PVT(st::Context& ctx) {
    auto& grp = ctx.table<db::DGTABEL>();
    auto& emp = ctx.table<db::ZM01D>();
    return prog::runOnce(ctx, {{83, 220, "Pavardžių įrašymas į darbo grupes"}, {&grp}, {&emp}, {}, {}}, [&] {
        Busy window(QStringLiteral("Tvarkomi duomenys..."));
        int blanks = 0;
        return walk(grp, [&] {
            if (!grp.rec.PVT.isBlank()) return true;
            // The window moves on the 5th, 10th, 15th blank row and so on; rows with PVT filled do
            // not count.
            if (++blanks % 5 == 0) window.step();
            // Without the employee table there is nothing to look up: the rows stay blank and the
            // walk still succeeds.
            if (!emp.isOpen()) return true;
            emp.clear();
            emp.rec.TN = grp.rec.TN;
            // A number with no employee card leaves the row blank and the walk goes on; any other
            // read error ends the migration as failed.
            if (!emp.get(db::ZM01D::TN_KEY)) return emp.context().errorCode() == st::E_NOT_FOUND;
            grp.rec.PVT = emp.rec.PVT;
            return grp.put();
        });
    });
}

namespace {

// One row of the list: `code` goes to KOD, `name` to PAV and `kind` to PAP1. Codes are unique
// while kinds repeat: 2, 17 and 3 are all of kind 5.
struct TemplateKind {
    int code;
    const char* name;
    int kind;
};

// Reference list 179: the kinds of document templates.
constexpr TemplateKind kTemplateKinds[] = {
    {1, "Priėmimas", 1},
    {2, "Perkėlimas I", 5},
    {17, "Perkėlimas II", 5},
    {3, "Atlyginimo pakeitimas", 5},
    {22, "Darbo laiko pakeitimas", 5},
    {23, "Pareigų pakeitimas", 5},
    {4, "Atleidimas", 2},
    {5, "Darbo sutartis I", 3},
    {25, "Darbo sutartis II", 3},
    {6, "Atostogų įsak. I", 4},
    {7, "Atostogų įsak. II", 4},
    {8, "Atostogų įsak. III", 4},
    {14, "Atostogų įsak. IV", 4},
    {15, "Atostogų įsak. V", 4},
    {16, "Atostogų įsak. VI", 4},
    {18, "Atostogų įsak. VII", 4},
    {19, "Atostogų įsak. VIII", 4},
    {20, "Atostogų įsak. IX", 4},
    {21, "Atostogų įsak. X", 4},
    {9, "Variantas I", 5},
    {10, "Variantas II", 5},
    {11, "Variantas III", 5},
    {12, "Komandiruotė", 6},
    {13, "Kvalifikacijos kėlimas", 7},
    {24, "Grupinis atostogų įsak.", 8},
    {26, "Atostogų prašymas I", 9},
    {27, "Atostogų prašymas II", 9},
    {28, "Atostogų prašymas III", 9},
    {29, "Atostogų prašymas IV", 9},
    {30, "Atostogų prašymas V", 9},
    {31, "Atostogų prašymas VI", 9},
    {32, "Atostogų prašymas VII", 9},
    {33, "Atostogų prašymas VIII", 9},
    {34, "Atostogų prašymas IX", 9},
    {35, "Atostogų prašymas X", 9},
};

}  // namespace

// The plan names no tables of its own, because the rows go into PAVAD, the reference table that
// also holds the markers. As duplicates are tolerated, a repeated run adds just the rows that are
// still lacking.
Migr SABLONAI(st::Context& ctx) {
    auto& pav = ctx.table<db::PAVAD>();
    return prog::runOnce(ctx, {{83, 260, "Šablonų žinyno inicializavimas"}, {}, {}, {}, {}}, [&] {
        Busy window(QStringLiteral("Tvarkomi duomenys..."));
        for (const TemplateKind& k : kTemplateKinds) {
            pav.clear();
            pav.rec.ZNR = 179;
            pav.rec.KOD = int16_t(k.code);
            pav.rec.PAV = QString::fromUtf8(k.name);
            pav.rec.PAP1 = k.kind;
            // A code (or name) the list already has is kept as it is.
            if (!pav.add() && ctx.errorCode() != st::E_DUPLICATE) return false;
            window.step();
        }
        return true;
    });
}

// Both tables are taken into use before runOnce, so if either cannot be had the result is Failed
// and neither the marker nor any row is touched. A changed row holds 9 and no longer matches the
// test for 2.
Migr ABU_ETATAI(st::Context& ctx) {
    auto& ato = ctx.table<db::ATOST>();
    auto& kom = ctx.table<db::KOM_DIRB>();
    ui::TableUse useAto(ato, 1), useKom(kom, 1);
    if (!useAto.ok() || !useKom.ok()) return Migr::Failed;
    return prog::runOnce(ctx, {{85, 19, "Abu etatai. is 2 -> 9"}, {&ato, &kom}, {}, {}, {}}, [&] {
        Busy window(QStringLiteral("Formuojama..."));
        int read = 0;
        // The row count is shared by both walks and runs on from ATOST into KOM_DIRB; the window
        // moves on every fourth row read, changed or not.
        auto tick = [&] {
            if (++read % 4 == 0) window.step();
        };
        return walk(ato,
                    [&] {
                        tick();
                        if (ato.rec.ET_NR != 2) return true;
                        ato.rec.ET_NR = 9;
                        return ato.put();
                    }) &&
               walk(kom, [&] {
                   tick();
                   if (kom.rec.ET_NR != 2) return true;
                   kom.rec.ET_NR = 9;
                   return kom.put();
               });
    });
}

Migr ATOST_TIPAI(st::Context& ctx) {
    auto& t = ctx.table<db::ATOIST>();
    return prog::runOnce(ctx, {{83, 150, "Atostogų tipų požymių perskirstymas"}, {&t}, {}, {}, {}}, [&] {
        return walk(t, [&] {
            // The old type must be copied before TIPAS is cut down to 0 or 1. Type 3 becomes
            // SD_POZ 3 and TIPAS 1; type 0 gives 0 in both. A second pass would copy the 1 over
            // the 3 and lose the type, so this step depends on its marker.
            t.rec.SD_POZ = t.rec.TIPAS;
            if (t.rec.TIPAS != 0) t.rec.TIPAS = 1;
            return t.put();
        });
    });
}

namespace {

// The shared progress window of the hours conversion, closed however the
// conversion ends.
class Progress {
public:
    Progress() { dlg::LANGAS_P(1, 0); }
    ~Progress() { dlg::LANGAS_P(0); }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    // Row n of `total`: the second line "<what>: 12.34%", drawn every 50th row.
    void row(const QString& what, int64_t n, int64_t total) {
        // A total of 0 shows 0.00% instead of dividing by zero; row 50 of 400 shows 12.50%.
        const double pct = total > 0 ? double(n) * 100.0 / double(total) : 0.0;
        dlg::progressState().SPAUSDINAMASPRANESIMAS2 =
            what + QStringLiteral(": ") + QString::number(pct, 'f', 2) + QLatin1Char('%');
        dlg::LANGAS_P(3, 0, int32_t(n), int32_t(total), 50);
    }
};

// Turns one cell from decimal hours into hours.minutes; zero cells are not assigned at all. The
// result cannot be told from the input: 7.30 put through it again becomes 7.18, since 0.30 of an
// hour is 18 minutes.
template <typename Cell>
void toHoursMinutes(Cell& c) {
    const st::Decimal v = c.value();
    if (!v.isZero()) c = hr::VAL_KONV60(v);
}

}  // namespace

// Must run once per folder, because converted hours look like unconverted ones. The marker is
// built from the same constants that createTables uses to mark a new folder, which keeps the step
// from running there. Neither of the two run functions below calls it.
Migr LAIK_PERSK(st::Context& ctx) {
    auto& tab = ctx.table<db::DTABEL>();
    auto& graf = ctx.table<db::DTGRAF>();
    return prog::runOnce(ctx, {{kHoursMarkList, kHoursMarkCode, kHoursMarkName}, {&tab, &graf}, {}, {}, {}}, [&] {
        Progress window;
        int64_t n = 0;
        const int64_t sheets = tab.isOpen() ? tab.records() : 0;
        const bool sheetsDone = walk(tab, [&] {
            window.row(QStringLiteral("Darbo l. apskaita"), ++n, sheets);
            for (auto& day : tab.rec.VAL)
                for (auto& v : day) toHoursMinutes(v);
            return tab.put();
        });
        // The schedules are not started when the sheets failed.
        if (!sheetsDone) return false;
        // The count starts afresh so that the percentage fits the number of schedules.
        n = 0;
        const int64_t schedules = graf.isOpen() ? graf.records() : 0;
        return walk(graf, [&] {
            window.row(QStringLiteral("Darbo grafikai"), ++n, schedules);
            for (auto& v : graf.rec.DDT) toHoursMinutes(v);
            for (auto& v : graf.rec.VAL) toHoursMinutes(v);
            return graf.put();
        });
    });
}

// Runs five migrations inside one Stage and returns their results in the order of the calls. A
// failed one does not stop those after it.
std::vector<Migr> runMigrationsAfterOpen(st::Context& ctx) {
    std::vector<Migr> out;
    prog::Stage stage(ctx);
    out.push_back(ETAT_NR2011(ctx));
    out.push_back(PRATOST_METAI(ctx));
    out.push_back(PASKYR_TIPAS(ctx));
    out.push_back(DGTAB_PVT(ctx));
    out.push_back(SABLONAI(ctx));
    // Done holds only once the stage is committed. If the commit fails, each Done turns into
    // Failed, which is what convertNewFolder looks for; other results stay.
    if (!stage.commit()) std::replace(out.begin(), out.end(), Migr::Done, Migr::Failed);
    return out;
}

// Works like the run after opening, with a Stage of its own, so a failed commit here does not
// alter the results returned there.
std::vector<Migr> runMigrationsAfterLogin(st::Context& ctx) {
    std::vector<Migr> out;
    prog::Stage stage(ctx);
    out.push_back(ABU_ETATAI(ctx));
    out.push_back(ATOST_TIPAI(ctx));
    if (!stage.commit()) std::replace(out.begin(), out.end(), Migr::Done, Migr::Failed);
    return out;
}

}  // namespace hr::conv
