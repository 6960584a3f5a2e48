// Every HR report that rules a table, printed from the demo company and a
// few rows it lacks, saved as a PDF and read back: each word of its
// headings is in the file's text and stands inside its column's rules, and
// no word of any page crosses a rule, runs into another text or stands
// outside what a printer prints.
#include "dialogs/values.h"
#include "hr/contracts/change_register.h"
#include "hr/contracts/contract_print.h"
#include "hr/contracts/contract_registers.h"
#include "hr/register/reports.h"
#include "hr/reports/ata05.h"
#include "hr/reports/ata06_r.h"
#include "hr/reports/ata15_r.h"
#include "hr/reports/dabs_r.h"
#include "hr/reports/employee_lists.h"
#include "hr/reports/expiry_r.h"
#include "hr/reports/gimtadien.h"
#include "hr/reports/vaikai_r.h"
#include "hr/reports/zmihi_r.h"
#include "hr/sick/ata_serga_r.h"
#include "hr/sick/nedarb_r.h"
#include "hr/staff/hygiene_prints.h"
#include "hr/staff/incentive_prints.h"
#include "hr/staff/inventory_prints.h"
#include "hr/staff/kval_r.h"
#include "hr/staff/training_prints.h"
#include "hr/timesheets/period_reports.h"
#include "hr/timesheets/tab_spv.h"
#include "hr/trips/komand_r.h"
#include "hr/vacations/detail_report.h"
#include "hr/vacations/entitlement_report.h"
#include "hr/vacations/reserve_report.h"
#include "hr/vacations/schedule_report.h"
#include "hr/vacations/usage_report.h"
#include "hr/vacations/vacation_lists.h"
#include "hr/vacations/vacation_register.h"
#include "hr/vacations/vacation_usage.h"
#include "support/demo.h"
#include "support/recording_host.h"
#include "support/ruled_words.h"
#include "tables/employees.h"
#include "tables/staff.h"
#include "ui/checkopen.h"
#include "users/status.h"

#include <QDate>

#include <functional>

namespace {

using Print = std::function<void(st::Context&, RecordingHost&, const rpt::ReportSession&)>;

// The tests read, add and change rows through the tables of one context, ctx, and the reports are
// then run on that same context, so rows have to be added or changed before the first report runs.
// The records handed to reports as parameters are copies taken by first() and card().
class RuledHeadings : public testing_support::OnDemo {
protected:
    // The first row of a table the demo filled.
    template <typename T>
    typename T::Rec first() {
        // This is a reference to the context's own table object, not a private one; its rec is the
        // buffer that other code using the same table reads into as well.
        auto& t = ctx->table<T>();
        ui::TableUse use(t, 1);
        // The order matters: the buffer is emptied, set(0) starts a read from the beginning, and
        // the first next() then brings the first row.
        t.clear();
        t.set(0);
        // A method that returns a value can't use ASSERT, so a table with no rows is recorded as a
        // failure here and the method still returns what the buffer holds.
        EXPECT_TRUE(t.next()) << T::decl().label;
        // The read may leave its result in the context's error; it is cleared so that the reports
        // run later don't start with it.
        ctx->error().clear();
        // Returned by value, so the caller's row stays as it was read when the table's buffer is
        // filled again.
        return t.rec;
    }
    db::ZM01D_Rec card(int tn) {
        auto& z = ctx->table<db::ZM01D>();
        ui::TableUse use(z, 1);
        z.clear();
        // get() looks the row up by what the buffer holds, so TN has to be set after clear() and
        // before get(). The cast narrows the number to the 16 bits of the field.
        z.rec.TN = int16_t(tn);
        EXPECT_TRUE(z.get(db::ZM01D::TN_KEY)) << tn;
        return z.rec;
    }
    // The rows the demo has none of: a child and an education record of
    // the first employee, a military record and a probation of the second.
    void addMissingRows(int32_t today) {
        // ASSERT works in this method because it returns void. A failed add() ends the method at
        // that point, so the rows after it are not added, while the test that called it goes on.
        auto& f = ctx->table<db::SEIMA>();
        ui::TableUse useFamily(f, 1);
        f.clear();
        f.rec.TN = 1;
        f.rec.SN = QStringLiteral("Jonaitytė Ugnė");
        f.rec.GR = "3";
        // Dates are stored as day numbers, so plain subtraction works. Five times 365 is 1825
        // days, which leaves out the leap days; the child is about five, well under the 12 and the
        // 14 that the two children's lists are run with.
        f.rec.GM = today - 365 * 5;
        f.rec.NR = 900001;
        ASSERT_TRUE(f.add());
        auto& e = ctx->table<db::ZMIHI>();
        ui::TableUse useEducation(e, 1);
        e.clear();
        e.rec.TN = 1;
        e.rec.MLAV = 3;
        e.rec.PBDATA = st::dayNumber(2001, 6, 30);
        e.rec.MDNR = QStringLiteral("AB 123456");
        ASSERT_TRUE(e.add());
        auto& a = ctx->table<db::ARMIJA>();
        ui::TableUse useArmy(a, 1);
        a.clear();
        a.rec.TN = 2;
        a.rec.DOKNR = 4242;
        ASSERT_TRUE(a.add());
        auto& k = ctx->table<db::ZMSUT>();
        ui::TableUse useContracts(k, 1);
        k.clear();
        k.rec.TN = 2;
        k.rec.SUTNR = 990001;
        k.rec.SUTDATA = today;
        // Ten days ahead lies inside the period from 1990 to five years from now that BAND_LAIK_R
        // is run with, so the list has a row to print.
        k.rec.ISB_PB_DAT = today + 10;
        ASSERT_TRUE(k.add());
    }
    // The second employee's name, address, post and unit as long as they
    // are stored, in words: every column they stand in has to hold them.
    void addLongValues() {
        auto& p = ctx->table<db::PAVAD>();
        ui::TableUse usePavad(p, 1);
        // The code 901 is added twice, once under 33 for the post and once under 2 for the unit.
        // The number in front keeps the two names apart, so the card below can hold 901 in both of
        // its fields.
        testing_support::addRef(p, 33, 901, QStringLiteral("Vyresnioji kokybės vadybos vadovė"));
        testing_support::addRef(p, 2, 901, QStringLiteral("Kokybės ir aplinkosaugos skyrius"));
        auto& z = ctx->table<db::ZM01D>();
        ui::TableUse useCards(z, 1);
        z.clear();
        z.rec.TN = 2;
        // The whole row is read before anything is changed, so put() writes back the other fields
        // as the demo filled them, with only these four replaced.
        ASSERT_TRUE(z.get(db::ZM01D::TN_KEY));
        z.rec.PVT = QStringLiteral("Kazlauskaitė-Petrauskienė Ona Rūta");
        z.rec.ADR = QStringLiteral("Vytauto Didžiojo g. 123-45, Kauno r. savivaldybė");
        z.rec.PAR = 901;
        z.rec.ST = 901;
        ASSERT_TRUE(z.put());
    }
};

}  // namespace

// The rows are prepared first, then the parameters, then a table of reports that is run in one
// loop. The checks in the loop don't stop it, so one run tells about all the reports that are
// wrong, on the backend the test was started with.
TEST_P(RuledHeadings, EveryWordOfEveryRuledReportStandsWholeInItsColumn) {
    using namespace hr::reports;
    // The day is read once and the relative dates below are worked out from it, so they agree with
    // each other whenever the test is run.
    const int32_t today = app::today();
    const QDate date = st::dateOfDay(today);
    const int32_t longAgo = st::dayNumber(1990, 1, 1), later = st::dayNumber(date.addYears(5));
    addMissingRows(today);
    addLongValues();
    // The cards are copied after addLongValues(), so if the item issued belongs to the second
    // employee, the holder's card already carries the long name and address.
    const db::ZM01D_Rec director = card(1);
    const db::INVENTORIUS_Rec issued = first<db::INVENTORIUS>();
    // The card is looked up by the number in the issued row, because INVENTOR_R_AKTAS is given
    // both and they have to belong to the same employee.
    const db::ZM01D_Rec holder = card(issued.TN);
    const db::DSSMOK_Rec training = first<db::DSSMOK>();
    const QString company = QStringLiteral("UAB \"Demonstracinė įmonė\"");
    const QDate monthStart(date.year(), date.month(), 1);
    // From the first day of last month to the last day of this one. On 15 June that is 1 May to 30
    // June: the first of July less one day, which needs no table of month lengths.
    const int32_t monthFrom = st::dayNumber(monthStart.addMonths(-1)), monthTo = st::dayNumber(monthStart.addMonths(1)) - 1;

    A05Params a05;
    a05.workedFrom = a05.workedTo = today;
    hr::sick::SickReportParams sick;
    sick.from = longAgo;
    sick.to = later;
    hr::vac::reports::DetailParams detail;
    detail.tn = 1;
    detail.date = detail.ordersUntil = today;
    hr::vac::reserve::ReserveParams reserve;
    reserve.date = today;
    // The months go in oldest first, each as its first day: in June m runs 2, 1, 0 and gives 1
    // April, 1 May and 1 June.
    for (int m = 2; m >= 0; --m) reserve.months.push_back(st::dayNumber(monthStart.addMonths(-m)));
    hr::vac::usage::UsageChoice usage;
    usage.date = usage.ordersUntil = today;
    hr::vac::lists::ListParams lists;
    lists.from = longAgo;
    lists.to = later;
    hr::vac::ScheduleReportParams schedules;
    schedules.from = st::dayNumber(date.year(), 1, 1);
    schedules.to = st::dayNumber(date.year(), 12, 31);
    hr::AnalysisChoice analysis;
    analysis.from = monthFrom;
    analysis.to = monthTo;
    hr::DetailChoice sheets;
    sheets.from = monthFrom;
    sheets.to = monthTo;
    hr::SheetPrint sheet;
    sheet.year = date.year();
    sheet.month = date.month();
    sheet.group = 3;
    sheet.sort = 2;
    sheet.position1 = QStringLiteral("Direktorius");
    sheet.name1 = QStringLiteral("Jonaitis Jonas");

    // The lambdas with [&] refer to the parameters above and don't copy them, so those have to
    // stay unchanged and in scope until the loop has run. Parameters used by one report only are
    // written in place in braces, by position, and depend on the order of the fields in their
    // structs.
    const struct {
        const char* name;
        Print run;
        bool form = false;  // a form's lines, with no heading in a ruled head
    } reports[] = {
        {"DARB_SUT_R", [](auto& c, auto& h, auto&) { hr::contracts::DARB_SUT_R(c, h, 1); }},
        {"DARB_SUT3",
         [](auto& c, auto& h, auto& s) { hr::contracts::printContract(c, h, s, hr::contracts::ContractPrintout::DARB_SUT3, 1); },
         true},
        {"TAB_SPV2", [&](auto& c, auto& h, auto&) { hr::TAB_SPV2(c, h, sheet); }},
        {"TAB_SPV3", [&](auto& c, auto& h, auto&) { hr::TAB_SPV3(c, h, sheet); }},
        {"TAB_SPV4", [&](auto& c, auto& h, auto&) { hr::TAB_SPV4(c, h, sheet); }},
        {"TAB_SPV2G", [&](auto& c, auto& h, auto&) { hr::TAB_SPV2G(c, h, sheet); }},
        {"TAB_SPV3G", [&](auto& c, auto& h, auto&) { hr::TAB_SPV3G(c, h, sheet); }},
        {"TAB_SPV4G", [&](auto& c, auto& h, auto&) { hr::TAB_SPV4G(c, h, sheet); }},
        {"PAS_ZIN_R",
         [&](auto& c, auto& h, auto& s) {
             hr::contracts::PAS_ZIN_R(c, h, s, {longAgo, later});
         }},
        {"TDS_ZIN_R",
         [&](auto& c, auto& h, auto& s) {
             hr::contracts::TDS_ZIN_R(c, h, s, {0, longAgo, later});
         }},
        {"ZUR_R", [](auto& c, auto& h, auto& s) { hr::contracts::ZUR_R(c, h, s); }},
        {"SEIMA_R", [](auto& c, auto& h, auto& s) { hr::reg::SEIMA_R(c, h, s, 1); }},
        {"KORT_R", [&](auto& c, auto& h, auto& s) { hr::reg::KORT_R(c, h, s, director); }},
        {"ATA05_R", [&](auto& c, auto& h, auto& s) { ATA05_R(c, h, s, a05); }},
        {"ATA06_R",
         [&](auto& c, auto& h, auto& s) {
             ATA06_R(c, h, s, {1, longAgo, today, 0});
         }},
        {"ATA06_R dismissed",
         [&](auto& c, auto& h, auto& s) {
             // The same report as the one before with 2 in place of 1 as its first parameter. It
             // has a name of its own so that a failure tells which of the two runs it came from.
             ATA06_R(c, h, s, {2, longAgo, today, 0});
         }},
        {"ATA15_R",
         [&](auto& c, auto& h, auto& s) {
             ATA15_R(c, h, s, {true, st::dayNumber(1900, 1, 1), today, 0});
         }},
        {"DABS_R",
         [&](auto& c, auto& h, auto& s) {
             DABS_R(c, h, s, {2, longAgo, today});
         }},
        {"DARB_TEL_R", [](auto& c, auto& h, auto& s) { DARB_TEL_R(c, h, s, 0); }},
        {"DARB_R",
         [&](auto& c, auto& h, auto& s) {
             // The empty ListOrder stands where the order chosen in the DARB_R_ORDER window would
             // be passed.
             DARB_R(c, h, s, {1, 0, today}, ListOrder{});
         }},
        {"BAND_LAIK_R",
         [&](auto& c, auto& h, auto& s) {
             BAND_LAIK_R(c, h, s, {longAgo, later});
         }},
        {"SUT_TERM_R",
         [&](auto& c, auto& h, auto& s) {
             SUT_TERM_R(c, h, s, {longAgo, later});
         }},
        {"GIMTADIEN",
         [&](auto& c, auto& h, auto& s) {
             // January to December of this year, so a birthday falls in the period whatever its
             // month.
             GIMTADIEN(c, h, s, {date.year(), 1, date.year(), 12, 2});
         }},
        {"VAIKAI12_R",
         [&](auto& c, auto& h, auto& s) {
             VAIKAI12_R(c, h, s, {today, 12, 2});
         }},
        {"VAIKAI14_R",
         [&](auto& c, auto& h, auto& s) {
             VAIKAI14_R(c, h, s, {today, 14, 2});
         }},
        {"ZMIHI_R", [](auto& c, auto& h, auto& s) { ZMIHI_R(c, h, s, 0); }},
        {"ATA_SERGA_R", [&](auto& c, auto& h, auto& s) { hr::sick::ATA_SERGA_R(c, h, s, sick); }},
        {"NEDARB_R", [&](auto& c, auto& h, auto& s) { hr::sick::NEDARB_R(c, h, s, longAgo, later); }},
        {"ZMHIG_R",
         [&](auto& c, auto& h, auto& s) {
             hr::staff::ZMHIG_R(c, h, s, {2, 2, later});
         }},
        {"PASKNUOB_R",
         [&](auto& c, auto& h, auto& s) {
             hr::staff::PASKNUOB_R(c, h, s, {2, 0, longAgo, later});
         }},
        {"INVENTOR_R", [&](auto& c, auto& h, auto& s) { hr::staff::INVENTOR_R(c, h, s, holder); }},
        {"INVENTOR_R_AKTAS", [&](auto& c, auto& h, auto& s) { hr::staff::INVENTOR_R_AKTAS(c, h, s, holder, issued); }},
        {"INVENTOR_R2", [](auto& c, auto& h, auto& s) { hr::staff::INVENTOR_R2(c, h, s, {}); }},
        {"INVENTOR_R3", [](auto& c, auto& h, auto& s) { hr::staff::INVENTOR_R3(c, h, s, {}); }},
        {"KVAL_R",
         [&](auto& c, auto& h, auto& s) {
             hr::staff::KVAL_R(c, h, s, {longAgo, later, 0, 2, {}, {}});
         }},
        {"DSSMOK_R", [&](auto& c, auto& h, auto&) { hr::staff::DSSMOK_R(c, h, company, training); }},
        {"DSS_MOKYMAI_R", [&](auto& c, auto& h, auto&) { hr::staff::DSS_MOKYMAI_R(c, h, company); }},
        {"DSSASM_R", [](auto& c, auto& h, auto&) { hr::staff::DSSASM_R(c, h); }},
        {"KOMAND_R",
         [&](auto& c, auto& h, auto& s) {
             hr::trips::KOMAND_R(c, h, s, {longAgo, later, 0, {}});
         }},
        {"printAnalysis", [&](auto& c, auto& h, auto&) { hr::printAnalysis(c, h, analysis); }},
        {"printDetail", [&](auto& c, auto& h, auto&) { hr::printDetail(c, h, sheets); }},
        {"ATA52_R3D", [&](auto& c, auto& h, auto& s) { hr::vac::reports::ATA52_R3D(c, h, s, detail); }},
        {"ATA52_R3", [&](auto& c, auto& h, auto& s) { hr::vac::reports::ATA52_R3(c, h, s, detail); }},
        {"ATA53_R", [&](auto& c, auto& h, auto& s) { hr::vac::ATA53_R(c, h, s, today); }},
        {"ATA52_R5", [&](auto& c, auto& h, auto& s) { hr::vac::reserve::ATA52_R5(c, h, s, reserve); }},
        {"ATOST_GRAF_R", [&](auto& c, auto& h, auto& s) { hr::vac::ATOST_GRAF_R(c, h, s, schedules); }},
        {"ATOST_PAN_R",
         [&](auto& c, auto& h, auto& s) {
             // This report's parameters depend on the employee, so they are built from the
             // director's card and today's date by the defaults of their own type.
             hr::vac::ATOST_PAN_R(c, h, s, director, hr::vac::UsageParams::defaults(director, date));
         }},
        {"ATA52_R", [&](auto& c, auto& h, auto& s) { hr::vac::lists::ATA52_R(c, h, s, lists); }},
        {"ATA52_R2", [&](auto& c, auto& h, auto& s) { hr::vac::lists::ATA52_R2(c, h, s, lists); }},
        {"ATOST_ZIN_R",
         [&](auto& c, auto& h, auto& s) {
             hr::vac::ATOST_ZIN_R(c, h, s, {longAgo, later});
         }},
        {"ATA52_R4", [&](auto& c, auto& h, auto& s) { hr::vac::usage::ATA52_R4(c, h, s, usage); }},
    };
    const rpt::ReportSession session{{company}};
    for (const auto& r : reports) {
        // A new host for each report, so that its previews are those of this run alone.
        RecordingHost host;
        r.run(*ctx, host, session);
        // An error left by one report would otherwise be there when the next one starts.
        ctx->error().clear();
        const QString name = QString::fromLatin1(r.name);
        // front() on an empty vector is undefined, so a report that printed nothing is recorded as
        // a failure and passed over before its preview is touched.
        if (host.previews.empty()) {
            ADD_FAILURE() << r.name << ": nothing printed";
            continue;
        }
        // Both checks return a list of complaints, and the lists are joined, so one failure shows
        // them all. A form skips the check of headings but its words are still checked against the
        // rules and the page.
        const QStringList wrong =
            (r.form ? QStringList() : testing_support::headingWordsOutOfPlace(host.previews.front(), name)) +
            testing_support::wordsOutOfPlace(host.previews.front(), name);
        EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QLatin1Char('\n')).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, RuledHeadings, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);
