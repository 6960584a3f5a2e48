// The employee lists over 30,000 employees (BENCH_ROWS to change), each
// with a hiring order, a contract, a mobile phone and two certificates of
// one year, one in ten with a second position and a military row: the
// configurable list's selection with positions, order, contract and
// sick-leave filters over a year, the full register list of those working
// at a date and the files list of mode 1, each beside its limit (the tables
// it reads read once, bench_limit.h), medians of alternating rounds; then
// every list run to its pages and its PDF, timed a 1,000 printed rows.
// The reports of the family, education and vacation rows (45,000, 60,000
// and 90,000 over the same employees) follow the same way: the average
// headcount, the children lists, the birthdays, the education report and
// the three expiry reports.
// BENCH_PG (or SUITE_TEST_PG) selects the server; without it the embedded
// store is measured.
#include "bench_employees.h"
#include "bench_folder.h"
#include "bench_limit.h"
#include "bench_report_host.h"
#include "dialogs/mem.h"
#include "hr/calendar/atost.h"
#include "hr/reports/ata05.h"
#include "hr/reports/ata06_r.h"
#include "hr/reports/ata15_r.h"
#include "hr/reports/dabs_r.h"
#include "hr/reports/darb_sk_r.h"
#include "hr/reports/employee_lists.h"
#include "hr/reports/expiry_r.h"
#include "hr/reports/gimtadien.h"
#include "hr/reports/mas20_r.h"
#include "hr/reports/vaikai_r.h"
#include "hr/reports/zmihi_r.h"
#include "report/output.h"
#include "tables/absence.h"
#include "tables/employees.h"
#include "tables/payroll.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "tables/workfiles.h"
#include "ui/checkopen.h"

#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <malloc.h>

namespace {

// Gives a date as the day number the tables keep, so that plain arithmetic on the result moves it
// by days, as PR_DATA + 5 does below.
int32_t D(int y, int m, int d) { return st::dayNumber(y, m, d); }

// Works on the cards addEmployees has already made, numbered from 1 to rows, and adds the other
// staff rows beside them. What an employee gets follows from the remainder of its number, so every
// run loads the same data. Most TN fields take the number as int16_t, which ends at 32,767; the
// default 30,000 fits.
void addStaffRows(st::Context& ctx, int rows) {
    auto& z = ctx.table<db::ZM01D>();
    auto& o = ctx.table<db::PASKYR>();
    auto& c = ctx.table<db::ZMSUT>();
    auto& b = ctx.table<db::BIULDAT>();
    auto& a = ctx.table<db::ARMIJA>();
    auto& p = ctx.table<db::PAPILD>();
    // The outer loop has no step of its own: the inner one advances tn, and each pass is one
    // transaction of up to 2,000 employees. 30,000 employees make 15 transactions, and a last
    // shorter slice is committed the same way.
    for (int tn = 1; tn <= rows;) {
        ctx.begin(30, {&z, &o, &c, &b, &a, &p});
        for (int n = 0; n < 2000 && tn <= rows; ++n, ++tn) {
            // The second position goes on the existing card, so the card is read by its key,
            // changed and put back; a card that is not found is left out, while the ARMIJA row is
            // added either way. As only multiples of ten come here, ST2 is 10 or 0: employee 10
            // gets 10, employee 20 gets 0.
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
            // The record is not cleared before this second order: TN, ST and PAR are meant to stay
            // as the first add left them, and only the dates and PR_POZ change. A clear here would
            // have to be followed by setting all three again.
            if (tn % 5 == 0) {
                o.rec.PD = D(2020, 6, 20);
                o.rec.PR_POZ = "2";
                o.rec.SUTDATA = D(2020, 6, 30);
                o.rec.ATDAT = D(2020, 6, 30);
                o.add();
            }
            // One contract row an employee. Every third has type 1 and ends on 31 December 2025,
            // inside the period main later gives to contractLines; the others have type 0 and no
            // end date. Every fourth has a probation end in December 2024, inside main's december
            // period: employee 8 gets "2024.12.09".
            c.clear();
            c.rec.TN = int16_t(tn);
            c.rec.SUTNR = tn;
            c.rec.SUTDATA = D(2015, 1, 1);
            c.rec.DPDAT = D(2015, 1, 1);
            c.rec.SUT_TIPAS = uint8_t(tn % 3 == 0 ? 1 : 0);
            c.rec.TIPAS_DAT = tn % 3 == 0 ? D(2025, 12, 31) : 0;
            // A probation's end as the contracts before July 2017 kept it.
            c.rec.ISBAND_DAT = tn % 4 == 0 ? QStringLiteral("2024.12.%1").arg(1 + tn % 28, 2, 10, QLatin1Char('0')) : QString();
            c.add();
            // The two certificates start in February and June 2024, on day 1 to 20, and end five
            // days later, so they stay within their month and within the year the sick-leave
            // filter asks for. NR is tn * 2 + k and therefore unique: employee 7 has 14 and 15,
            // employee 8 starts at 16.
            for (int k = 0; k < 2; ++k) {
                b.clear();
                b.rec.TN = int16_t(tn);
                b.rec.SER = "AB";
                b.rec.NR = tn * 2 + k;
                b.rec.PR_DATA = D(2024, 2 + 4 * k, 1 + tn % 20);
                b.rec.PAB_DATA = b.rec.PR_DATA + 5;
                b.add();
            }
            // The number is padded to seven digits, so employee 42 gets "860000042" and all
            // numbers have nine digits up to employee 9,999,999.
            p.clear();
            p.rec.TN = tn;
            p.rec.MBTEL = QStringLiteral("86%1").arg(tn, 7, 10, QLatin1Char('0'));
            p.add();
        }
        ctx.commit();
    }
}

// The cards' birth dates, identity codes and working-capacity levels, and
// per employee one or two children (45,000 for 30,000), two education
// records and three vacations, one in twenty a childcare leave over 2024.
void addReportRows(st::Context& ctx, int rows) {
    auto& z = ctx.table<db::ZM01D>();
    auto& f = ctx.table<db::SEIMA>();
    auto& e = ctx.table<db::ZMIHI>();
    auto& a = ctx.table<db::ATOST>();
    // Numbers the children through all employees and all transactions; starting it again for each
    // slice would repeat NR values.
    int nr = 0;
    for (int tn = 1; tn <= rows;) {
        ctx.begin(30, {&z, &f, &e, &a});
        for (int n = 0; n < 2000 && tn <= rows; ++n, ++tn) {
            z.clear();
            z.rec.TN = int16_t(tn);
            if (z.get(db::ZM01D::TN_KEY)) {
                // Days stop at 28, so the date exists in every month. Employee 30 is born on 3
                // July 1990: 1960 + 30, month 1 + 6, day 1 + 2.
                const QDate born(1960 + tn % 40, 1 + tn % 12, 1 + tn % 28);
                z.rec.GMD = st::dayNumber(born);
                if (tn % 2 == 0)
                    z.rec.ASM_KOD = st::Decimal::fromInt(QStringLiteral("3%1%2%30000")
                                                             .arg(born.year() % 100, 2, 10, QLatin1Char('0'))
                                                             .arg(born.month(), 2, 10, QLatin1Char('0'))
                                                             .arg(born.day(), 2, 10, QLatin1Char('0'))
                                                             .toLongLong());
                // The terms fall on 1 to 28 December 2024, which the december period in main
                // covers, so capacityLines has dated cards to look at. Employee 30 gets level "0"
                // and the 3rd.
                if (tn % 10 == 0) {
                    z.rec.INV_GR = QString::number(tn % 3);
                    z.rec.INV_TERM = D(2024, 12, 1 + tn % 28);
                }
                z.put();
            }
            for (int k = 0; k < (tn % 2 == 0 ? 2 : 1); ++k) {
                f.clear();
                f.rec.TN = int16_t(tn);
                f.rec.SN = QStringLiteral("Vaikas %1 %2").arg(tn, 5, 10, QLatin1Char('0')).arg(k);
                f.rec.GR = k == 0 ? "3" : "4";
                // Birth years run from 2008 to 2024, so the age limits of the children reports
                // have children on both sides. The first child of employee 30 is born in 2021 (30
                // % 17 is 13), the second in 2009 (35 % 17 is 1).
                f.rec.GM = D(2008 + (tn + k * 5) % 17, 1 + tn % 12, 1 + tn % 28);
                // One child in ten is kept under the next employee too.
                const int parent = tn % 10 == 2 && k == 0 ? tn - 1 : tn;
                // The last digit is the child's place and the digits before it the parent's
                // number, so codes differ except where one is shared on purpose: the first child
                // of employee 12 takes parent 11 and gets 50000000110, the code of employee 11's
                // own child.
                f.rec.ASM_KOD = QStringLiteral("5%1").arg(parent * 10 + k, 10, 10, QLatin1Char('0'));
                f.rec.NR = ++nr;
                f.add();
            }
            // Two records an employee, five years apart and with neighbouring levels, 7 being
            // followed by 1. Employee 30 finishes on 30 June of 1990 and of 1995, each document
            // dated the day after.
            for (int k = 0; k < 2; ++k) {
                e.clear();
                e.rec.TN = int16_t(tn);
                e.rec.PBDATA = D(1990 + k * 5 + tn % 10, 6, 30);
                e.rec.MLAV = uint8_t(1 + (tn + k) % 7);
                e.rec.MIST = int16_t(tn % 5);
                e.rec.MDNR = QStringLiteral("D%1").arg(tn * 2 + k);
                e.rec.MDATA = e.rec.PBDATA + 1;
                e.add();
            }
            // The vacations begin in July of 2023, 2024 and 2025 and end 13 days after they begin.
            // For every twentieth employee the third one is replaced by the childcare leave, so
            // the count stays at three rows an employee.
            for (int k = 0; k < 3; ++k) {
                a.clear();
                a.rec.TN = int16_t(tn);
                const bool childcare = k == 2 && tn % 20 == 0;
                a.rec.TIPAS = int16_t(childcare ? hr::kChildcareLeave : 1);
                a.rec.APR = childcare ? D(2024, 1, 1) : D(2023 + k, 7, 1 + tn % 20);
                a.rec.APB = childcare ? D(2025, 6, 30) : a.rec.APR + 13;
                a.add();
            }
        }
        ctx.commit();
    }
}

// A /proc/self/status figure in kB.
long statusKb(const char* field) {
    // A line looks like "VmRSS:   1234 kB": the field's name is cut off, the blanks trimmed and
    // the first word read as the number. The caller passes the name with its colon. The result is
    // -1 when the file cannot be opened, as on systems without /proc, or has no such line.
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field)) return line.mid(qsizetype(std::strlen(field))).trimmed().split(' ').value(0).toLong();
    return -1;
}

// How far the resident set rose above where it stood while `run` ran: the
// memory the preparation freed goes back to the system and the peak is set
// back to the present first (Linux), so what the preparation took does not
// hide it.
template <typename Run>
long peakGrowthKb(Run run) {
    // Must come before the first reading: free memory still held by the allocator would count in
    // VmRSS, and the run could reuse it without any rise showing.
    malloc_trim(0);
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    // Writing 5 to clear_refs sets the peak, VmHWM, back to the present resident size. Where that
    // cannot be done the result is -1, since the old peak would be measured instead.
    if (!refs.open(QIODevice::WriteOnly) || refs.write("5") != 1) return -1;
    // QFile buffers the write, so closing is what hands it to the kernel. Left open, the peak
    // would be reset only after the last reading.
    refs.close();
    const long before = statusKb("VmRSS:");
    run();
    // The peak is used and not the present size, so memory that the run has already freed again is
    // still counted.
    return statusKb("VmHWM:") - before;
}

// A run's pages and their PDF, a 1,000 printed rows.
template <typename Run>
bool pagesAndPdf(const char* name, BenchFolder& dir, size_t printed, Run run) {
    // The host receives the pages that run lays out, and the PDF is then written from the same
    // document, so the two times do not overlap. The count in printed comes from the caller and
    // serves only as the divisor; it is not checked against the pages.
    RenderingHost h;
    const double t0 = benchNow();
    run(h);
    const double ran = benchNow() - t0;
    QString error;
    const double t1 = benchNow();
    const bool ok = rpt::writePdf(h.doc, dir.filePath(QString::fromLatin1(name) + QStringLiteral(".pdf")), {}, &error);
    const double pdf = benchNow() - t1;
    // Turns seconds into seconds a 1,000 rows: 500 rows give a factor of 2, so 0.2 s is shown as
    // 0.400. A report without rows counts as one row, which avoids a division by zero.
    const double per = 1000.0 / double(std::max<size_t>(1, printed));
    std::printf(
        "    %-14s %6zu rows, %5d pages, read and laid out in %7.1f ms (%.3f s a 1,000 rows); PDF %s in %7.1f ms "
        "(%.3f s a 1,000 rows)\n",
        name, printed, h.doc.count(), 1000 * ran, ran * per, ok ? "written" : "FAILED", 1000 * pdf, pdf * per);
    return ok;
}

}  // namespace

// Loads the data once, times each selection beside its limit, then runs the reports to pages and
// PDF. The row counts found by the selections are kept, because the second half divides its times
// by them; the order of the two halves therefore matters.
int main(int argc, char** argv) {
    // Has to be set before the application object is made, since Qt picks its platform plugin
    // there; offscreen lets the bench run without a display.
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
                                         &ctx.table<db::GRUPES>(), &ctx.table<db::PAVAD>(),    &ctx.table<db::ZIM14>(),
                                         &ctx.table<db::SEIMA>(),  &ctx.table<db::ZMIHI>()};
    // The vector lives to the end of main and is declared after the store, so these objects are
    // destroyed before the store whose tables they were built on.
    for (st::Table* t : tables) uses.push_back(std::make_unique<ui::TableUse>(*t, 1));
    addStaffRows(ctx, rows);
    addReportRows(ctx, rows);
    s.settle();
    // Fixes the program's current date to the day also used for run.today and end, so the results
    // do not change with the day the bench is run.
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
    // Set anew in every round and read after the last; it is printed here and later passed to
    // pagesAndPdf as the row count of ATA05_R.
    size_t selected = 0;
    const Pairing list05 = limit::beside("ATA05_R selection", BenchStore::reps(5), l05, [&] {
        // Reading the rows and building the reference names are inside the timed part, so each
        // round pays for them again, just as each round of the limit reads its tables again.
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
        // listCards takes the address of a flag; the bench has no use for what it holds
        // afterwards.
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

    // The reports of the family, education, vacation and contract rows,
    // each beside the tables it reads read once.
    namespace rp = hr::reports;
    const int32_t end = D(2024, 12, 31);
    const rp::ChildrenChoice childrenChoice{D(2010, 1, 1), D(2020, 12, 31)};
    const rp::YoungChildrenChoice under12{end, 12, 2}, under14{end, 14, 0};
    const rp::BirthdayChoice birthdays{2024, 11, 2025, 2};
    const rp::ExpiryPeriod december{D(2024, 12, 1), D(2024, 12, 31)};
    // One report's selection as the loop below needs it. The tables in reads have to be those that
    // needs makes readStaff load; otherwise the limit would measure different work from the
    // selection.
    struct Selection {
        const char* name;
        // The mask for readStaff; 0 is used where the cards alone are enough.
        unsigned needs;
        std::vector<st::Table*> reads;
        std::function<size_t(const rp::StaffRows&)> select;
        // The result of the last round, looked up later by printed.
        size_t rows = 0;
    };
    st::Table* cards = &ctx.table<db::ZM01D>();
    // The lambdas hold references to the choices above and to ctx, so those must outlive the
    // vector. Each name starts with the report's own name, which printed relies on.
    std::vector<Selection> selections{
        {"DARB_SK_R selection",
         rp::kHeadcountNeeds,
         {cards, &ctx.table<db::ATOST>(), &ctx.table<db::BIULDAT>()},
         [&](const rp::StaffRows& r) { return size_t(rp::headcount(r, end)); }},
        {"MAS20_R selection",
         rp::N_FAMILY,
         {cards, &ctx.table<db::SEIMA>()},
         [&](const rp::StaffRows& r) { return rp::childLines(ctx, r, childrenChoice, end).size(); }},
        {"VAIKAI12_R selection",
         rp::N_FAMILY,
         {cards, &ctx.table<db::SEIMA>()},
         [&](const rp::StaffRows& r) { return rp::childrenUnder12(ctx, r, under12).size(); }},
        {"VAIKAI14_R selection",
         rp::N_FAMILY,
         {cards, &ctx.table<db::SEIMA>()},
         [&](const rp::StaffRows& r) { return rp::childrenUnderAge(ctx, r, under14).size(); }},
        {"GIMTADIEN selection",
         0,
         {cards},
         [&](const rp::StaffRows& r) { return rp::birthdayLines(ctx, r, birthdays, end).size(); }},
        {"ZMIHI_R selection",
         rp::N_EDUCATION,
         {cards, &ctx.table<db::ZMIHI>()},
         [&](const rp::StaffRows& r) { return rp::educationLines(ctx, r, 0).size(); }},
        {"BAND_LAIK_R selection",
         rp::kExpiryNeeds,
         {cards, &ctx.table<db::ZMSUTA>()},
         [&](const rp::StaffRows& r) { return rp::probationLines(ctx, r, december).size(); }},
        {"SUT_TERM_R selection",
         rp::kExpiryNeeds,
         {cards, &ctx.table<db::ZMSUTA>()},
         [&](const rp::StaffRows& r) {
             // A year later than the december period, because addStaffRows ends its fixed-term
             // contracts on 31 December 2025.
             return rp::contractLines(ctx, r, {D(2025, 12, 1), D(2025, 12, 31)}).size();
         }},
        {"DARBING_R selection", 0, {cards}, [&](const rp::StaffRows& r) { return rp::capacityLines(ctx, r, december).size(); }},
    };
    // Taken by reference: on a copy, the row counts would be lost before the PDF part reads them.
    for (Selection& sel : selections) {
        limit::Limit l(s);
        for (st::Table* t : sel.reads) l.reads(*t);
        const Pairing pr = limit::beside(sel.name, BenchStore::reps(5), l, [&] {
            const double t0 = benchNow();
            sel.rows = sel.select(rp::readStaff(ctx, sel.needs));
            return benchNow() - t0;
        });
        printPairing(s, pr);
        std::printf("    %zu rows\n", sel.rows);
    }

    // Every list to its pages and PDF.
    BenchFolder dir;
    const rpt::ReportSession session{{QStringLiteral("UAB Bandymas")}};
    bool ok = true;
    // January 2015 takes in the first order of every employee, whose SUTDATA is 1 January 2015.
    const hr::reports::HiredChoice hired{1, D(2015, 1, 1), D(2015, 1, 31), 1};
    const hr::reports::ArmyChoice army{true, D(2015, 1, 1), D(2015, 1, 31), 0};
    // Counts events and not entries, as one entry can hold several. This count and the two after
    // it are taken outside any timing.
    size_t events = 0;
    for (const hr::reports::HiredEntry& e :
         hr::reports::hiredEntries(ctx, hr::reports::readStaff(ctx, hr::reports::N_ORDERS), hired))
        events += e.events.size();
    const size_t phones = hr::reports::phoneLines(ctx, 0, D(2024, 12, 31)).size();
    const size_t soldiers = hr::reports::armyLines(ctx, hr::reports::readStaff(ctx, hr::reports::N_ARMY), army).size();
    // With &= the call on the right is always made, so one PDF that fails does not keep the later
    // reports from running.
    ok &= pagesAndPdf("ATA05_R", dir, selected, [&](RenderingHost& h) { hr::reports::ATA05_R(ctx, h, session, p); });
    ok &= pagesAndPdf("DARB_R", dir, listed,
                      [&](RenderingHost& h) { hr::reports::DARB_R(ctx, h, session, working, hr::reports::ListOrder{}); });
    {
        // The host is made inside the measured run, so its pages count towards the rise. It is
        // gone again before the peak is read, which does no harm because the peak does not fall.
        const long grew = peakGrowthKb([&] {
            RenderingHost h;
            hr::reports::DARB_R(ctx, h, session, working, hr::reports::ListOrder{});
        });
        std::printf("    DARB_R over %d employees: the resident set rose %.1f MB at its peak while it read and laid out\n", rows,
                    double(grew) / 1024.0);
    }
    ok &= pagesAndPdf("DARB_R_SIMPLE", dir, listed,
                      [&](RenderingHost& h) { hr::reports::DARB_R_SIMPLE(ctx, h, session, working, false); });
    ok &= pagesAndPdf("DARB_TEL_R", dir, phones, [&](RenderingHost& h) { hr::reports::DARB_TEL_R(ctx, h, session, 0); });
    ok &= pagesAndPdf("DABS_R", dir, lines, [&](RenderingHost& h) { hr::reports::DABS_R(ctx, h, session, files); });
    ok &= pagesAndPdf("ATA06_R", dir, events, [&](RenderingHost& h) { hr::reports::ATA06_R(ctx, h, session, hired); });
    ok &= pagesAndPdf("ATA15_R", dir, soldiers, [&](RenderingHost& h) { hr::reports::ATA15_R(ctx, h, session, army); });
    // rfind with position 0 matches only at the start, so "MAS20_R" finds "MAS20_R selection". An
    // unknown name gives 0, which pagesAndPdf treats as one row.
    auto printed = [&](const char* name) {
        for (const Selection& sel : selections)
            if (std::string(sel.name).rfind(name, 0) == 0) return sel.rows;
        return size_t(0);
    };
    // The count is given as 1 because this selection's rows field holds the headcount itself, not
    // a number of printed lines.
    ok &= pagesAndPdf("DARB_SK_R", dir, 1, [&](RenderingHost& h) { rp::DARB_SK_R(ctx, h, session, end); });
    ok &=
        pagesAndPdf("MAS20_R", dir, printed("MAS20_R"), [&](RenderingHost& h) { rp::MAS20_R(ctx, h, session, childrenChoice); });
    ok &= pagesAndPdf("VAIKAI12_R", dir, printed("VAIKAI12_R"),
                      [&](RenderingHost& h) { rp::VAIKAI12_R(ctx, h, session, under12); });
    ok &= pagesAndPdf("VAIKAI14_R", dir, printed("VAIKAI14_R"),
                      [&](RenderingHost& h) { rp::VAIKAI14_R(ctx, h, session, under14); });
    ok &=
        pagesAndPdf("GIMTADIEN", dir, printed("GIMTADIEN"), [&](RenderingHost& h) { rp::GIMTADIEN(ctx, h, session, birthdays); });
    ok &= pagesAndPdf("ZMIHI_R", dir, printed("ZMIHI_R"), [&](RenderingHost& h) { rp::ZMIHI_R(ctx, h, session, 0); });
    ok &= pagesAndPdf("BAND_LAIK_R", dir, printed("BAND_LAIK_R"),
                      [&](RenderingHost& h) { rp::BAND_LAIK_R(ctx, h, session, december); });
    // The period has to equal the one in the SUT_TERM_R selection, or the time would be divided by
    // the rows of another period.
    ok &= pagesAndPdf("SUT_TERM_R", dir, printed("SUT_TERM_R"), [&](RenderingHost& h) {
        rp::SUT_TERM_R(ctx, h, session, {D(2025, 12, 1), D(2025, 12, 31)});
    });
    ok &=
        pagesAndPdf("DARBING_R", dir, printed("DARBING_R"), [&](RenderingHost& h) { rp::DARBING_R(ctx, h, session, december); });
    // The exit code tells only whether every PDF was written; times and row counts do not affect
    // it.
    return ok ? 0 : 1;
}
