/*
 * Prints one row for each education record of the employees chosen, and gathers the same rows,
 * with more fields, for export. educationLines picks and sorts the rows first, as pointers into
 * the staff data read at the start, so that data must live until the run ends. The walk then puts
 * one row at a time into shared locals, prints the detail band, whose cells read those locals, and
 * adds the export line. The export is committed once the walk is over.
 */
#include "hr/reports/zmihi_r.h"

#include "hr/reports/layout.h"
#include "report/export.h"
#include "report/ruled_table.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "users/status.h"

#include <algorithm>

namespace hr::reports {

using namespace rpt;

QString educationLevel(int code) {
    // The place in the array is the code less one, and the codes do not follow rank: code 6 takes
    // names[5], non-university higher education, which stands after primary at code 5.
    static const char* const names[] = {"Aukštasis universitetinis",    "Aukštesnysis", "Vidurinis", "Pagrindinis", "Pradinis",
                                        "Aukštasis ne universitetinis", "Profesinis"};
    return code >= 1 && code <= 7 ? QString::fromUtf8(names[code - 1]) : QString();
}

bool ZMIHI_F1(st::Context& ctx, const StaffRows& rows, const StaffCard& z, int level) {
    if (usr::DARB_ATLEISTAS(z) != 0 || usr::NE_PERS_F1(z) != 0 || usr::TAIS_RINK(ctx, z) != 1) return false;
    const std::vector<db::ZMIHI_Rec>& records = rows.educationOf(z.TN);
    // Level 0 accepts any record, but an employee with no records still fails, because any_of over
    // an empty list is false.
    return std::any_of(records.begin(), records.end(), [level](const db::ZMIHI_Rec& r) { return level == 0 || r.MLAV == level; });
}

std::vector<EducationLine> educationLines(st::Context& ctx, const StaffRows& rows, int level) {
    // Held for the whole function, so the table stays in use while ZMIHI_F1 tests card after card.
    ui::TableUse use(ctx.table<db::TAISEIL>());
    // The sort key is made once per card and kept beside it, so comparisons need not build it
    // again.
    std::vector<std::pair<CardNameOrder, const StaffCard*>> cards;
    for (const StaffCard& z : rows.cards)
        if (ZMIHI_F1(ctx, rows, z, level)) cards.emplace_back(nameOrder(z.PVT), &z);
    // Stable, so employees whose name keys are equal keep the order they have in rows.cards.
    std::stable_sort(cards.begin(), cards.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<EducationLine> out;
    // The level is tested again because ZMIHI_F1 only tells that some record matches. With records
    // of levels 1, 3 and 3 and level 3 asked for, the employee passes once and gives two lines.
    for (const auto& [key, z] : cards)
        for (const db::ZMIHI_Rec& r : rows.educationOf(z->TN))
            if (level == 0 || r.MLAV == level) out.push_back({z, &r});
    return out;
}

RunResult ZMIHI_R(st::Context& ctx, Host& host, const ReportSession& s, int level) {
    const StaffRows rows = readStaff(ctx, N_EDUCATION);
    RefNames names(ctx);
    ExportRun out;
    out.line({QStringLiteral("Išsilavinimas")});
    out.line({QStringLiteral(" ")});
    out.line({QStringLiteral("Vardas, pavardė"), QStringLiteral("Tab.Nr."), QStringLiteral("Baigimo data"),
              QStringLiteral("Mokymosi įstaiga"), QStringLiteral("Specialybė"), QStringLiteral("Kvalifikacija"),
              QStringLiteral("Profesija"), QStringLiteral("Mokslinis laipsnis"), QStringLiteral("Dokumento Nr."),
              QStringLiteral("Išdavimo data"), QStringLiteral("Išsilavinimas")});
    // The layout's cells hold references to these locals, so they must outlive runReport.
    EducationLine cur;
    QString school, speciality;
    ListWalk<EducationLine> walk(educationLines(ctx, rows, level), [&](Engine& e, const EducationLine& x) {
        // The row and its looked-up names must be set before e.detail(0), or the band would print
        // the previous row's values.
        cur = x;
        const db::ZMIHI_Rec& r = *x.record;
        school = names.name(36, r.MIST);
        speciality = names.name(31, r.MSPEC);
        e.detail(0);
        out.line({x.card->PVT.str(), QString::number(x.card->TN), dashed(r.PBDATA), school, speciality, names.name(35, r.MKVAL),
                  names.name(32, r.MPROF), r.MLAIPSNIS.str(), r.MDNR.str(), dashed(r.MDATA), QString::number(int(r.MLAV)),
                  educationLevel(r.MLAV)});
    });
    Layout l;
    l.title = kEducationTitle;
    const RuledTable t({0, 2100, 2600, 3400, 4300, 5800, 7268}, {20, 15, 300, kBold, Qt::AlignHCenter}, {30, 15, 160, kBody}, 5);
    Band h = pageHead(s, QStringLiteral("Išsilavinimas"), 7268);
    // The band takes the 1000 units above the table head, what t.head returns for the head itself,
    // and 20 more below it.
    h.height = 1000 +
               t.head(h, 1000, 360,
                      {QStringLiteral("Darbuotojas"), QStringLiteral("Tab. Nr."), QStringLiteral("Diplomo išdav. data"),
                       QStringLiteral("Diplomo Nr."), QStringLiteral("Mokymosi įstaiga"), QStringLiteral("Specialybė")}) +
               20;
    l.pageHeader = h;
    Band d = t.row(220);
    t.cell(d, 0, [&cur](const RunInfo&) { return Value(cur.card->PVT.str()); });
    t.cell(
        d, 1, [&cur](const RunInfo&) { return Value(int64_t(cur.card->TN)); }, Qt::AlignRight, QStringLiteral("@n_5b"));
    t.cell(
        d, 2, [&cur](const RunInfo&) { return Value(int64_t(cur.record->MDATA)); }, Qt::AlignLeft, QStringLiteral("@d10.b"));
    t.cell(d, 3, [&cur](const RunInfo&) { return Value(cur.record->MDNR.str()); });
    t.cell(d, 4, [&school](const RunInfo&) { return Value(school); });
    t.cell(d, 5, [&speciality](const RunInfo&) { return Value(speciality); });
    l.details[0] = d;
    RunOptions ro;
    ro.perCycle = 25;
    // The export lines are added by the walk's callback, so committing any earlier would leave
    // rows out.
    ro.afterWalk = [&out] { out.commit(); };
    return runReport(host, walk, std::move(l), ro);
}

}  // namespace hr::reports
