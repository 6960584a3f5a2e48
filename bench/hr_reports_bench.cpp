// The employee lists over 30,000 employees (BENCH_ROWS to change), each
// with a hiring order, a contract, a mobile phone and two certificates of
// one year, one in ten with a second position and a military row: the
// configurable list's selection with positions, order, contract and
// sick-leave filters over a year, the full register list of those working
// at a date and the files list of mode 1, each beside its limit (the tables
// it reads read once, bench_limit.h), medians of alternating rounds; then
// every list run to its pages and its PDF, timed a 1,000 printed rows.
// BENCH_PG (or SUITE_TEST_PG) selects the server; without it the embedded
// store is measured.
#include "bench_employees.h"
#include "bench_folder.h"
#include "bench_limit.h"
#include "bench_report_host.h"
#include "dialogs/mem.h"
#include "hr/reports/ata05.h"
#include "hr/reports/ata06_r.h"
#include "hr/reports/ata15_r.h"
#include "hr/reports/dabs_r.h"
#include "hr/reports/employee_lists.h"
#include "report/output.h"
#include "tables/absence.h"
#include "tables/employees.h"
#include "tables/payroll.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "tables/workfiles.h"
#include "ui/checkopen.h"

#include <QGuiApplication>

#include <cstdio>

namespace {

int32_t D(int y, int m, int d) { return st::dayNumber(y, m, d); }

void addStaffRows(st::Context& ctx, int rows) {
    auto& z = ctx.table<db::ZM01D>();
    auto& o = ctx.table<db::PASKYR>();
    auto& c = ctx.table<db::ZMSUT>();
    auto& b = ctx.table<db::BIULDAT>();
    auto& a = ctx.table<db::ARMIJA>();
    auto& p = ctx.table<db::PAPILD>();
    for (int tn = 1; tn <= rows;) {
        ctx.begin(30, {&z, &o, &c, &b, &a, &p});
        for (int n = 0; n < 2000 && tn <= rows; ++n, ++tn) {
            if (tn % 10 == 0) {
                z.clear();
                z.rec.TN = int16_t(tn);
                if (z.get(db::ZM01D::TN_KEY)) {
                    z.rec.DPDAT2 = D(2019, 1, 1);
                    z.rec.PAR2 = 3;
                    z.rec.ST2 = int16_t(tn % 20);
                    z.put();
                }
                a.clear();
                a.rec.TN = int16_t(tn);
                a.rec.DOKNR = tn;
                a.rec.KL = 1;
                a.rec.RIK = "T";
                a.add();
            }
            o.clear();
            o.rec.TN = int16_t(tn);
            o.rec.PD = D(2014, 12, 20);
            o.rec.PR_POZ = "0";
            o.rec.SUTDATA = D(2015, 1, 1);
            o.rec.ST = int16_t(tn % 20);
            o.rec.PAR = int16_t(tn % 7);
            o.add();
            if (tn % 5 == 0) {
                o.rec.PD = D(2020, 6, 20);
                o.rec.PR_POZ = "2";
                o.rec.SUTDATA = D(2020, 6, 30);
                o.rec.ATDAT = D(2020, 6, 30);
                o.add();
            }
            c.clear();
            c.rec.TN = int16_t(tn);
            c.rec.SUTNR = tn;
            c.rec.SUTDATA = D(2015, 1, 1);
            c.rec.DPDAT = D(2015, 1, 1);
            c.rec.SUT_TIPAS = uint8_t(tn % 3 == 0 ? 1 : 0);
            c.rec.TIPAS_DAT = tn % 3 == 0 ? D(2025, 12, 31) : 0;
            c.add();
            for (int k = 0; k < 2; ++k) {
                b.clear();
                b.rec.TN = int16_t(tn);
                b.rec.SER = "AB";
                b.rec.NR = tn * 2 + k;
                b.rec.PR_DATA = D(2024, 2 + 4 * k, 1 + tn % 20);
                b.rec.PAB_DATA = b.rec.PR_DATA + 5;
                b.add();
            }
            p.clear();
            p.rec.TN = tn;
            p.rec.MBTEL = QStringLiteral("86%1").arg(tn, 7, 10, QLatin1Char('0'));
            p.add();
        }
        ctx.commit();
    }
}

// A run's pages and their PDF, a 1,000 printed rows.
template <typename Run>
bool pagesAndPdf(const char* name, BenchFolder& dir, size_t printed, Run run) {
    RenderingHost h;
    const double t0 = benchNow();
    run(h);
    const double ran = benchNow() - t0;
    QString error;
    const double t1 = benchNow();
    const bool ok = rpt::writePdf(h.doc, dir.filePath(QString::fromLatin1(name) + QStringLiteral(".pdf")), {}, &error);
    const double pdf = benchNow() - t1;
    const double per = 1000.0 / double(std::max<size_t>(1, printed));
    std::printf(
        "    %-14s %6zu rows, %5d pages, read and laid out in %7.1f ms (%.3f s a 1,000 rows); PDF %s in %7.1f ms "
        "(%.3f s a 1,000 rows)\n",
        name, printed, h.doc.count(), 1000 * ran, ran * per, ok ? "written" : "FAILED", 1000 * pdf, pdf * per);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    BenchStore s;
    const int rows = BenchStore::rows(30000);
    std::fprintf(stderr, "preparing %d employees on %s...\n", rows, s.backendName());
    st::Context& ctx = *s.ctx;
    createAllTables(ctx);
    addEmployees(ctx, rows);
    std::vector<std::unique_ptr<ui::TableUse>> uses;
    const std::vector<st::Table*> tables{&ctx.table<db::ZM01D>(),  &ctx.table<db::PASKYR>(),   &ctx.table<db::ZMSUT>(),
                                         &ctx.table<db::ZMSUTA>(), &ctx.table<db::BIULDAT>(),  &ctx.table<db::ARMIJA>(),
                                         &ctx.table<db::PAPILD>(), &ctx.table<db::ISK>(),      &ctx.table<db::PASKNUOB>(),
                                         &ctx.table<db::ATOST>(),  &ctx.table<db::ZM01_COM>(), &ctx.table<db::TAISEIL>(),
                                         &ctx.table<db::GRUPES>(), &ctx.table<db::PAVAD>(),    &ctx.table<db::ZIM14>()};
    for (st::Table* t : tables) uses.push_back(std::make_unique<ui::TableUse>(*t, 1));
    addStaffRows(ctx, rows);
    s.settle();
    app::state().SIANDIEN = D(2024, 12, 31);

    // The configurable list: every position, by unit, open-ended contracts,
    // sick at some time of 2024, employed in 2024.
    hr::reports::A05Params p;
    p.position = 9;
    p.order = 1;
    p.contract = 2;
    p.sickFrom = D(2024, 1, 1);
    p.sickTo = D(2024, 12, 31);
    p.workedFrom = D(2024, 1, 1);
    p.workedTo = D(2024, 12, 31);
    hr::reports::A05Run run;
    run.p = p;
    run.today = D(2024, 12, 31);
    limit::Limit l05(s);
    for (st::Table* t :
         std::initializer_list<st::Table*>{&ctx.table<db::ZM01D>(), &ctx.table<db::PASKYR>(), &ctx.table<db::ZMSUTA>(),
                                           &ctx.table<db::BIULDAT>(), &ctx.table<db::ARMIJA>(), &ctx.table<db::PAPILD>(),
                                           &ctx.table<db::ISK>(), &ctx.table<db::PASKNUOB>(), &ctx.table<db::ATOST>()})
        l05.reads(*t);
    size_t selected = 0;
    const Pairing list05 = limit::beside("ATA05_R selection", BenchStore::reps(5), l05, [&] {
        const double t0 = benchNow();
        const hr::reports::StaffRows r = hr::reports::readStaff(ctx, hr::reports::kAta05Needs);
        hr::reports::RefNames names(ctx);
        selected = hr::reports::A05_rows(ctx, run, names, r).size();
        return benchNow() - t0;
    });
    printHeader();
    printPairing(s, list05);
    std::printf("    %zu rows selected\n", selected);

    // The full register list of those working at a date.
    hr::reports::ListChoice working{1, 0, D(2024, 6, 1)};
    limit::Limit lr(s);
    lr.reads(ctx.table<db::ZM01D>());
    lr.reads(ctx.table<db::PAPILD>());
    size_t listed = 0;
    const Pairing darbR = limit::beside("DARB_R selection", BenchStore::reps(5), lr, [&] {
        const double t0 = benchNow();
        bool ignore = false;
        const hr::reports::StaffRows r = hr::reports::readStaff(ctx, hr::reports::N_EXTRA);
        listed = hr::reports::listCards(ctx, r, working, hr::reports::ListOrder{}, &ignore).size();
        return benchNow() - t0;
    });
    printPairing(s, darbR);
    std::printf("    %zu employees listed\n", listed);

    // The files list of those working at a date.
    hr::reports::FilesChoice files{1, 0, D(2024, 6, 1)};
    limit::Limit lf(s);
    for (st::Table* t : std::initializer_list<st::Table*>{&ctx.table<db::ZM01D>(), &ctx.table<db::PASKYR>(),
                                                          &ctx.table<db::ZMSUTA>(), &ctx.table<db::ZM01_COM>()})
        lf.reads(*t);
    size_t lines = 0;
    const Pairing dabs = limit::beside("DABS_R mode 1 selection", BenchStore::reps(5), lf, [&] {
        const double t0 = benchNow();
        const hr::reports::StaffRows r = hr::reports::readStaff(ctx, hr::reports::kFilesNeeds);
        hr::reports::RefNames names(ctx);
        lines = hr::reports::fileLines(ctx, r, files).size();
        return benchNow() - t0;
    });
    printPairing(s, dabs);
    std::printf("    %zu lines\n", lines);

    // Every list to its pages and PDF.
    BenchFolder dir;
    const rpt::ReportSession session{{QStringLiteral("UAB Bandymas")}};
    bool ok = true;
    const hr::reports::HiredChoice hired{1, D(2015, 1, 1), D(2015, 1, 31), 1};
    const hr::reports::ArmyChoice army{true, D(2015, 1, 1), D(2015, 1, 31), 0};
    size_t events = 0;
    for (const hr::reports::HiredEntry& e :
         hr::reports::hiredEntries(ctx, hr::reports::readStaff(ctx, hr::reports::N_ORDERS), hired))
        events += e.events.size();
    const size_t phones = hr::reports::phoneLines(ctx, 0, D(2024, 12, 31)).size();
    const size_t soldiers = hr::reports::armyLines(ctx, hr::reports::readStaff(ctx, hr::reports::N_ARMY), army).size();
    ok &= pagesAndPdf("ATA05_R", dir, selected, [&](RenderingHost& h) { hr::reports::ATA05_R(ctx, h, session, p); });
    ok &= pagesAndPdf("DARB_R", dir, listed,
                      [&](RenderingHost& h) { hr::reports::DARB_R(ctx, h, session, working, hr::reports::ListOrder{}); });
    ok &= pagesAndPdf("DARB_R_SIMPLE", dir, listed,
                      [&](RenderingHost& h) { hr::reports::DARB_R_SIMPLE(ctx, h, session, working, false); });
    ok &= pagesAndPdf("DARB_TEL_R", dir, phones, [&](RenderingHost& h) { hr::reports::DARB_TEL_R(ctx, h, session, 0); });
    ok &= pagesAndPdf("DABS_R", dir, lines, [&](RenderingHost& h) { hr::reports::DABS_R(ctx, h, session, files); });
    ok &= pagesAndPdf("ATA06_R", dir, events, [&](RenderingHost& h) { hr::reports::ATA06_R(ctx, h, session, hired); });
    ok &= pagesAndPdf("ATA15_R", dir, soldiers, [&](RenderingHost& h) { hr::reports::ATA15_R(ctx, h, session, army); });
    return ok ? 0 : 1;
}
