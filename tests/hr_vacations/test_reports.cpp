// The vacation printouts and reports on the band engine, on both backends:
// the slip and the order of the latest order, the register, the schedules
// report, the usage and the entitlement reports; their values on the pages,
// in the saved PDF and in the export file, and the order sent by e-mail.
#include "../report/smtp_helper.h"
#include "company.h"
#include "forms/form.h"
#include "hr/calendar/atost.h"
#include "hr/core/state.h"
#include "hr/vacations/entitlement_report.h"
#include "hr/vacations/order_print.h"
#include "hr/vacations/report_windows.h"
#include "hr/vacations/schedule_report.h"
#include "hr/vacations/usage_report.h"
#include "hr/vacations/vacation_register.h"
#include "report/email_window.h"
#include "report/export.h"
#include "report/output.h"
#include "report/preview.h"
#include "support/recording_host.h"
#include "tables/absence.h"
#include "tables/worktime.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

using emp_test::day;

namespace {

// Fixture for the report tests, built anew for each test on the backend given as its parameter. It
// puts vacation types and holidays on top of the company data and offers helpers that write rows,
// fetch a person and read a document back as text. The day counts expected in the tests depend on
// the holidays seeded here, so a date added or removed there shifts them.
class Reports : public emp_test::Company {
protected:
    // The base goes first, since the tables opened here belong to the context it prepares. A skip
    // or a fatal failure in it only returns from the base method, so both are asked about before
    // going on.
    void SetUp() override {
        emp_test::Company::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The tuple is the code, the name, the order wording, then TIPAS and RUSIS. Code 1 has an
        // empty wording on purpose of the order test, where the name is printed instead; code 42
        // is left out, and the usage test relies on that.
        for (auto [id, name, wording, cls, kind] :
             {std::tuple{0, "Kasmetinės atostogos", "kasmetinių", 0, 0}, std::tuple{1, "Papildomos atostogos", "", 0, 0},
              std::tuple{3, "Vaiko priežiūros atostogos", "vaiko priežiūros", 1, 1},
              std::tuple{5, "Nemokamos atostogos", "nemokamų", 1, 1}, std::tuple{7, "Mokymosi atostogos", "mokymosi", 0, 1}}) {
            auto& t = open<db::ATOIST>();
            t.clear();
            t.rec.ID = id;
            t.rec.PAV = QString::fromUtf8(name);
            t.rec.PAV2 = QString::fromUtf8(wording);
            t.rec.TIPAS = uint8_t(cls);
            t.rec.RUSIS = uint8_t(kind);
            ASSERT_TRUE(t.add());
        }
        // The holidays that the counts lean on: 11 March 2016 falls in the usage test's vacation,
        // the four from 24 December 2016 to 1 January 2017 in the order K5, and the four of the
        // winter of 2023 in the register's first row.
        for (auto [y, m, d] : {std::tuple{2016, 3, 11},
                               {2016, 12, 24},
                               {2016, 12, 25},
                               {2016, 12, 26},
                               {2017, 1, 1},
                               {2023, 12, 24},
                               {2023, 12, 25},
                               {2023, 12, 26},
                               {2024, 1, 1}}) {
            auto& s = open<db::SVENTINES>();
            s.clear();
            s.rec.DATA = day(y, m, d);
            s.rec.PAV = QStringLiteral("Šventė");
            ASSERT_TRUE(s.add());
        }
    }
    // Adds one vacation of the first position (ET_NR 0) and returns a copy of what was written.
    // The working days are taken as passed, not counted from the dates, so a test must give a
    // number that fits its period. A failed add is reported with EXPECT because ASSERT cannot be
    // used in a function that returns a value.
    db::ATOST_Rec vacation(int tn, int32_t from, int32_t to, int type = 0, const char* number = "1", int32_t ordered = 0,
                           int pag = 0) {
        db::ATOST_Rec r{};
        r.TN = int16_t(tn);
        r.APR = from;
        r.APB = to;
        r.TIPAS = int16_t(type);
        r.AN = QString::fromUtf8(number);
        // Zero stands for "no date given" and puts the order ten days before the first day of the
        // vacation.
        r.AD = ordered ? ordered : from - 10;
        r.PAG = int16_t(pag);
        r.ET_NR = 0;
        // The counter makes each added row's ID differ from the earlier ones of the same test; the
        // first is 1.
        r.ID = ++id_;
        auto& a = open<db::ATOST>();
        a.rec = r;
        EXPECT_TRUE(a.add());
        return r;
    }
    // Changes an employee's card, or adds one when the number is not found. The callback gets the
    // record just before the write, so it can override the default name of a new card, but it must
    // leave TN alone or the write goes to another employee.
    void card(int tn, const std::function<void(db::ZM01D_Rec&)>& change) {
        auto& z = open<db::ZM01D>();
        z.clear();
        z.rec.TN = int16_t(tn);
        if (!z.get(db::ZM01D::TN_KEY)) {
            // Cleared and keyed a second time so that the new card starts from blank fields
            // whatever the failed read left in the record.
            z.clear();
            z.rec.TN = int16_t(tn);
            z.rec.PVT = QStringLiteral("Naujas %1").arg(tn);
            change(z.rec);
            ASSERT_TRUE(z.add());
            return;
        }
        change(z.rec);
        ASSERT_TRUE(z.put());
    }
    // Fetches the card by staff number and pairs it with its name, as the slip and the order take
    // it. A missing number fails the test but still returns, with whatever the record then holds.
    hr::vac::OrderPerson person(int tn) {
        auto& z = open<db::ZM01D>();
        z.clear();
        z.rec.TN = int16_t(tn);
        EXPECT_TRUE(z.get(db::ZM01D::TN_KEY));
        return {z.rec, z.rec.PVT.str()};
    }
    // Saves the document under its title in the temporary folder and reads the text back from the
    // file, so the check covers the PDF writer and not only the laid out pages. Two documents of
    // one title in the same test share the file, and the later one replaces the earlier.
    QString pdfOf(const rpt::Document& d) {
        const QString file = dir.filePath(d.title + QStringLiteral(".pdf"));
        QString error;
        EXPECT_TRUE(rpt::writePdf(d, file, {}, &error)) << error.toStdString();
        return report_test::pdfText(file);
    }
    // Texts are joined by line breaks, so a phrase is found only when the report places it as one
    // text, not when it is split over neighbouring ones.
    static QString all(const rpt::Document& d) {
        QStringList t;
        for (int p = 0; p < d.count(); ++p) t << d.texts(p);
        return t.join(QLatin1Char('\n'));
    }
    rpt::ReportSession session{{QStringLiteral("UAB Bandymas"), QStringLiteral("Vilnius"), QStringLiteral("Įm. k. 123")}};
    QTemporaryDir dir;
    int id_ = 0;
};

TEST_P(Reports, TheSlipPrintsTheLatestOrderWithItsTotalsOverThePrintedRows) {
    // An older order, then the latest with three records; a1 and A1 are one
    // order for the slip.
    vacation(1, day(2024, 3, 4), day(2024, 3, 8), 0, "A1", day(2024, 2, 1), 5);
    vacation(1, day(2024, 7, 1), day(2024, 7, 14), 0, "a1", day(2024, 6, 1), 10);
    vacation(1, day(2024, 8, 5), day(2024, 8, 9), 1, "A1", day(2024, 6, 1), 5);
    vacation(1, day(2024, 8, 12), day(2024, 8, 16), 0, "A1", day(2024, 6, 1), 5);
    RecordingHost h;
    rpt::RunResult r = hr::vac::T6_R(*ctx, h, session, person(1));
    // In these runs 1 is the answer of a report that came to its preview and 2 that of a report
    // with nothing to print.
    EXPECT_EQ(r.response, 1);
    ASSERT_EQ(h.previews.size(), 1u);
    const QString t = all(h.previews[0]);
    EXPECT_TRUE(t.contains(QStringLiteral("ATOSTOGŲ SUTEIKIMO LAPELIS Nr.A1")));
    EXPECT_TRUE(t.contains(QStringLiteral("2024m. birželio mėn. 1 d.")));
    // March is the month of the older order's vacation. That order has the number A1 too, so this
    // shows that the order date, not the number alone, picks the rows.
    EXPECT_FALSE(t.contains(QStringLiteral("kovo")));
    // Three rows: 14 + 5 + 5 calendar days; the working days of all three.
    EXPECT_TRUE(t.contains(QStringLiteral("Pradedant nuo: 2024 m. liepos mėn. 1 d.  iki 2024 m. rugpjūčio mėn. 16 d.,")))
        << t.toStdString();
    // The sum of the stored working days, 10 + 5 + 5; the older order's 5 would make it 25.
    EXPECT_TRUE(t.contains(QStringLiteral("viso 20 darbo dienų.")));
    const QString pdf = pdfOf(h.previews[0]);
    for (const char* s : {"Iš viso:", "24", "Papildomos atostogos", "Adomaitis Jonas", "Tabelinis numeris"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(s))) << s;
    // The register's window offers the order's exact-number totals next.
    EXPECT_EQ(hr::state().MIN_D1, day(2024, 8, 5));

    // An employee with the highest staff number has his slip too.
    card(32767, [](db::ZM01D_Rec& z) { z.DPDAT = day(2020, 1, 1); });
    // 32767 is the largest int16_t, so a search that goes on to "the next staff number" would
    // overflow at this employee.
    vacation(32767, day(2024, 5, 6), day(2024, 5, 10), 0, "K9", 0, 5);
    RecordingHost last;
    EXPECT_EQ(hr::vac::T6_R(*ctx, last, session, person(32767)).response, 1);
    ASSERT_EQ(last.previews.size(), 1u);
    EXPECT_TRUE(all(last.previews[0]).contains(QStringLiteral("Nr.K9")));

    // None: the message, no preview.
    RecordingHost none;
    // The earlier runs may have left messages, and the count below must be of this run alone.
    // Employee 3 has no vacation in this test.
    seam.shown.clear();
    EXPECT_EQ(hr::vac::T6_R(*ctx, none, session, person(3)).response, 2);
    EXPECT_TRUE(none.previews.empty());
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.shown[0].text, QStringLiteral("Neįvestas atostogų įsakymas"));
}

TEST_P(Reports, TheOrderLinesCountDaysLessHolidaysWordTheTypeAndFollowTheFirstDay) {
    // February's row is entered before December's, so printing in the order of entry would fail
    // the check on the sequence below.
    vacation(1, day(2017, 2, 6), day(2017, 2, 10), 7, "K5", day(2016, 12, 1), 5);
    vacation(1, day(2016, 12, 22), day(2017, 1, 5), 0, "K5", day(2016, 12, 1), 8);
    // The same number in other letters is another order for the print.
    vacation(1, day(2016, 12, 27), day(2016, 12, 28), 1, "k5", day(2016, 12, 1), 2);
    RecordingHost h;
    int asked = 0;
    // Stands in for the window that asks for the closing texts and counts its calls: the order has
    // two rows, yet the texts are asked for once.
    auto texts = [&asked] {
        ++asked;
        return hr::vac::OrderTexts{QStringLiteral("Priedas: prašymas."), QStringLiteral("Direktorius"),
                                   QStringLiteral("Petras Petraitis")};
    };
    // Set in the table's current record without a write, and the report words the order by what it
    // finds there. The same field is changed further down to get the short wording.
    ctx->table<db::ZIM14>().rec.FIRMA = QStringLiteral("UAB");
    EXPECT_EQ(hr::vac::T6_R2(*ctx, h, session, person(1), texts).response, 1);
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(h.previews.size(), 1u);
    const QStringList t = h.previews[0].texts(0);
    const QString joined = t.join(QLatin1Char('\n'));
    EXPECT_TRUE(joined.contains(QStringLiteral("DĖL ADOMAITIS JONAS ATOSTOGŲ")));
    // By first day: December's annual vacation before February's.
    const int first = int(t.indexOf(QStringLiteral("ADOMAITIS JONAS direktorius išleidžiamas(a) kasmetinių atostogų")));
    // The two rows differ in the type's wording, which is what tells their positions on the page
    // apart.
    const int second = int(t.indexOf(QStringLiteral("ADOMAITIS JONAS direktorius išleidžiamas(a) mokymosi atostogų")));
    ASSERT_GE(first, 0) << joined.toStdString();
    // This also catches a missing second row: its index would be -1, which is below any found
    // first one.
    EXPECT_LT(first, second);
    // The lines of one row are consecutive texts on the page, so they are reached by their
    // distance from the row's first line.
    EXPECT_EQ(t.value(first + 1), QStringLiteral("nuo 2016 m. gruodžio mėn. 22d. iki 2017 m. sausio mėn. 5 d."));
    // 22 December to 5 January is 15 days; less the 24th, 25th, 26th and 1 January that leaves 11.
    // The 8 working days are those stored with the vacation.
    EXPECT_EQ(t.value(first + 2), QStringLiteral("viso 11 kalendorinių dienų (8 darbo dienų)."));
    // No holiday falls between 6 and 10 February, so all 5 days stay, and the footer gets 11 + 5 =
    // 16 calendar and 8 + 5 = 13 working days. Had the k5 row been taken, its 2 working days would
    // make that 15.
    EXPECT_EQ(t.value(second + 2), QStringLiteral("viso 5 kalendorinių dienų (5 darbo dienų)."));
    // The footer: both rows' calendar days, the order's working days.
    EXPECT_TRUE(t.contains(QStringLiteral("Atostogų trukmė 16 kalendorinių dienų, iš jų 13 darbo dienų.")));
    EXPECT_TRUE(t.contains(QStringLiteral("Priedas: prašymas.")));
    const QString pdf = pdfOf(h.previews[0]);
    // The k5 row is the one with the type of this name, so its absence shows that letter case
    // matters here, unlike on the slip.
    EXPECT_FALSE(joined.contains(QStringLiteral("Papildomos")));
    for (const char* s : {"ĮSAKYMAS", "Petras Petraitis", "Susipažinau:", "Nr.K5"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(s))) << s;

    // A type without order wording prints its name; a working year prints.
    db::ATOST_Rec r{};
    r.APR = day(2024, 7, 1);
    r.APB = day(2024, 7, 5);
    r.LT0 = day(2024, 3, 1);
    r.LT = day(2025, 2, 28);
    r.PAG = 5;
    // The lines are built straight from a record that was never stored, which lets the type's
    // wording and the working year be tested without a run of the whole report.
    hr::vac::OrderLines l = hr::vac::orderLines(r, QStringLiteral("Ona"), QStringLiteral("Vedėja"),
                                                hr::vac::T6_R_F2(hr::vac::readTypes(*ctx), QStringLiteral("1")), {}, 0, 5, false);
    // The position was passed as "Vedėja"; it is put in lower case inside the sentence.
    EXPECT_TRUE(l.l1.endsWith(QStringLiteral("vedėja išleidžiamas(a) Papildomos atostogos atostogų ")));
    EXPECT_TRUE(l.l2.startsWith(QStringLiteral("laikotarpiui 2024-03-01 - 2025-02-28 nuo 2024 m. liepos")));
    // The customer's short wording, whatever the letter case of its code.
    ctx->table<db::ZIM14>().rec.FIRMA = QStringLiteral("tirvas");
    RecordingHost shortOne;
    // The same order as above, so the differences come from the customer's code alone: the
    // bracketed working days and the footer with the totals are gone.
    hr::vac::T6_R2(*ctx, shortOne, session, person(1), texts);
    ASSERT_EQ(shortOne.previews.size(), 1u);
    const QStringList s = shortOne.previews[0].texts(0);
    EXPECT_TRUE(s.contains(QStringLiteral("viso 11 kalendorinių dienų.")));
    EXPECT_FALSE(s.join(QLatin1Char('|')).contains(QStringLiteral("Atostogų trukmė")));
}

TEST_P(Reports, TheRegisterListsWhatOverlapsThePeriodWithItsDaysAndPageSums) {
    vacation(1, day(2023, 12, 20), day(2024, 1, 10), 0, "1", 0, 13);
    vacation(3, day(2023, 12, 20), day(2024, 1, 10), 3, "2", 0, 0);  // childcare keeps its holidays
    vacation(7, day(2022, 6, 1), day(2024, 5, 31), 3, "3");          // began more than a year before
    vacation(7, day(2024, 2, 1), day(2024, 2, 5), 0, "4");           // after the period
    {
        // Written by hand because the helper fixes the position at 0, while this row must hold for
        // all positions; it prints as "V" below.
        auto& a = open<db::ATOST>();
        a.clear();
        a.rec.TN = 2;
        a.rec.APR = day(2024, 1, 15);
        a.rec.APB = day(2024, 1, 19);
        a.rec.ET_NR = hr::kAllPositions;
        // Well above the helper's counter, which reaches 34 in this test, so the IDs do not meet.
        a.rec.ID = 99;
        ASSERT_TRUE(a.add());
    }
    hr::vac::RegisterParams p;
    p.from = day(2024, 1, 1);
    p.to = day(2024, 1, 31);
    std::vector<hr::vac::RegisterRow> rows = hr::vac::SURINKIMAS(*ctx, p);
    // Five vacations were entered and only February's lies outside January.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].name, QStringLiteral("Adomaitis Jonas"));
    // The whole vacation is counted, not just its part inside the period: 20 December to 10
    // January is 22 days, less four holidays is 18. Cut to January it would be 10 less one, 9.
    EXPECT_EQ(rows[0].calendarDays, 22 - 4);
    EXPECT_EQ(rows[0].workingDays, 13);
    EXPECT_EQ(rows[1].position, QStringLiteral("V"));
    EXPECT_EQ(rows[2].calendarDays, 22);
    EXPECT_EQ(rows[3].tn, 7);
    EXPECT_EQ(rows[3].from, day(2022, 6, 1));
    // A unit keeps the first position's employees of it.
    p.unit = 2;
    EXPECT_EQ(hr::vac::SURINKIMAS(*ctx, p).size(), 2u);
    // Zero means no restriction by unit; the run below needs the rows of all units again.
    p.unit = 0;

    // The run: export lines in the file, per-page sums on two pages.
    for (int i = 0; i < 30; ++i) vacation(1, day(2024, 1, 2) + i % 20, day(2024, 1, 2) + i % 20, 0, "9", 0, 1);
    // The thirty one-day vacations begin on 2 to 21 January, the remainder keeping them inside the
    // period and off the holiday on the 1st. With the four earlier ones they make 34 rows, enough
    // to reach a second page.
    rpt::setExportSinks({[](const QString&) {}, [](const QString&, const QString&) {}, dir.path()});
    rpt::setExportSettings({3, QLatin1Char(';'), 1, dir.filePath(QStringLiteral("zin.csv"))});
    RecordingHost h;
    EXPECT_EQ(hr::vac::ATOST_ZIN_R(*ctx, h, session, p).response, 1);
    // The export settings and sinks are global and would make later reports export too. They are
    // put back before the assertions, since a failed ASSERT leaves the test at once.
    rpt::setExportSettings({});
    rpt::setExportSinks({});
    ASSERT_EQ(h.previews.size(), 1u);
    const rpt::Document& d = h.previews[0];
    ASSERT_EQ(d.count(), 2);
    EXPECT_TRUE(d.texts(0).contains(QStringLiteral("Atostogų žiniaraštis")));
    EXPECT_TRUE(d.texts(0).contains(QStringLiteral("2024.01.01 - 2024.01.31")));
    QFile f(dir.filePath(QStringLiteral("zin.csv")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The export is in code page 1257 with CR LF line ends. Empty lines are dropped, so the line
    // numbers below count only lines with text.
    const QStringList lines = st::fromCp1257(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Three heading lines and 34 rows.
    ASSERT_EQ(lines.size(), 3 + 34);
    EXPECT_EQ(lines[0], QStringLiteral("\"Atostogų žiniaraštis\""));
    // Numbers and dates are quoted like the texts. The 18 and 13 are the same calendar and working
    // days that the collected row showed above.
    EXPECT_EQ(
        lines[3],
        QStringLiteral("\"1\";\"Adomaitis Jonas\";\"1\";\"Kasmetinės atostogos\";\"2023.12.20\";\"2024.01.10\";\"18\";\"13\""));
    // The page sums: every page's own rows.
    int calendarSum = 0;
    // The sum is the text right after its label. If the second page carried on from the first
    // one's sum, the first page's days would be counted twice and the total would come out too
    // high.
    for (int page = 0; page < 2; ++page) {
        const QStringList t = d.texts(page);
        const int at = int(t.indexOf(QStringLiteral("Iš viso:")));
        ASSERT_GE(at, 0);
        calendarSum += t.value(at + 1).trimmed().toInt();
    }
    int expected = 0;
    for (const hr::vac::RegisterRow& row : hr::vac::SURINKIMAS(*ctx, p)) expected += row.calendarDays;
    EXPECT_EQ(calendarSum, expected);
}

TEST_P(Reports, TheRegistersWindowNamesTheStoredUnitAndTypeBesideTheirCodes) {
    // Starts from the current choices so that storing changes just the unit and the type.
    hr::vac::RegisterParams p = hr::vac::RegisterParams::current();
    p.unit = 2;
    p.type = 3;
    p.store();
    QString unit, type;
    int seen = 0;
    // The handler must be set up before the window is opened, because the call that opens it
    // returns only after the window is closed. The label texts are copied out while the window
    // still exists.
    forms_test::onModal<fm::FormWindow>(
        [&](fm::FormWindow* w) {
            unit = w->findChild<QLabel*>(QStringLiteral("P_ST_name"))->text();
            type = w->findChild<QLabel*>(QStringLiteral("AT_TIP_name"))->text();
            w->cancel();
        },
        &seen);
    EXPECT_EQ(hr::vac::ATOST_ZIN_F(*ctx), fm::RS_CANCELLED);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(unit, QStringLiteral("Gamyba"));
    EXPECT_EQ(type, QStringLiteral("Vaiko priežiūros atostogos"));
}

TEST_P(Reports, TheSchedulesReportCountsCalendarAndWorkingDaysByThePositionsWeek) {
    // Plans a vacation for one position, counted from 0. The ASSERT inside leaves only the lambda,
    // so a failed add is reported while the test goes on.
    auto plan = [&](int tn, int32_t from, int32_t to, int position) {
        auto& g = open<db::ATGRAF>();
        g.clear();
        g.rec.TN = int16_t(tn);
        g.rec.ATPRAD = from;
        g.rec.ATPAB = to;
        g.rec.ET_NR = uint8_t(position);
        ASSERT_TRUE(g.add());
    };
    card(1, [](db::ZM01D_Rec& z) { z.SAV = "5"; });
    // The second position has its own week and unit fields, and employee 3's plan is for that
    // position. Its six-day week is what sets his row apart from the others.
    card(3, [](db::ZM01D_Rec& z) {
        z.SAV_2 = "6";
        z.ST2 = 1;
    });
    plan(1, day(2024, 7, 1), day(2024, 7, 14), 0);
    plan(3, day(2024, 7, 1), day(2024, 7, 14), 1);
    plan(7, day(2024, 7, 1), day(2024, 7, 14), 0);   // a blank week
    plan(7, day(2024, 6, 25), day(2024, 7, 10), 1);  // begins before the period
    plan(7, day(2024, 7, 31), day(2024, 8, 15), 2);
    hr::vac::ScheduleReportParams p = hr::vac::ScheduleReportParams::defaults(QDate(2024, 7, 20));
    EXPECT_EQ(p.from, day(2024, 7, 1));
    EXPECT_EQ(p.to, day(2024, 7, 31));
    std::vector<hr::vac::ScheduleReportRow> rows = hr::vac::scheduleRows(*ctx, p);
    // Four of the five plans: the one begun on 25 June is left out though it runs into July, and
    // the one from 31 July stays though it ends in August. The first day decides here, unlike in
    // the register, where an overlap is enough.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].calendarDays, 14);
    // 1 July 2024 is a Monday, so the two weeks have 10 days from Monday to Friday and 12 from
    // Monday to Saturday.
    EXPECT_EQ(rows[0].workingDays, 10);
    EXPECT_EQ(rows[1].workingDays, 12);  // "6"
    EXPECT_EQ(rows[2].workingDays, 10);  // blank counts five
    EXPECT_EQ(rows[3].from, day(2024, 7, 31));
    // A Saturday holiday: one calendar day less; a five-day week keeps 10.
    {
        auto& s = open<db::SVENTINES>();
        s.clear();
        s.rec.DATA = day(2024, 7, 6);
        s.rec.PAV = QStringLiteral("Karaliaus Mindaugo karūnavimo diena");
        ASSERT_TRUE(s.add());
    }
    rows = hr::vac::scheduleRows(*ctx, p);
    EXPECT_EQ(rows[0].calendarDays, 13);
    EXPECT_EQ(rows[0].workingDays, 10);
    // 6 July is a working day in the six-day week, so this row goes from 12 to 11 while the
    // five-day rows stay at 10.
    EXPECT_EQ(rows[1].workingDays, 11);
    // Position 2 with unit 1: the second position's unit; all positions: any.
    p.position = 1;
    p.unit = 1;
    rows = hr::vac::scheduleRows(*ctx, p);
    // Employee 7's plan for the second position begins in June, so it would not be listed whatever
    // his unit.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].tn, 3);
    p.position = 9;
    // The unit is still 1 here, so the row has to fit both the unit and the staff number.
    p.tn = 1;
    EXPECT_EQ(hr::vac::scheduleRows(*ctx, p).size(), 1u);
    // Back to the defaults, since the filters set above would leave the printed report with a
    // single row.
    p = hr::vac::ScheduleReportParams::defaults(QDate(2024, 7, 20));
    RecordingHost h;
    EXPECT_EQ(hr::vac::ATOST_GRAF_R(*ctx, h, session, p).response, 1);
    ASSERT_EQ(h.previews.size(), 1u);
    EXPECT_EQ(h.previews[0].title, QStringLiteral("VIS_atostogu_grafikai"));
    const QString pdf = pdfOf(h.previews[0]);
    for (const char* s : {"Atostogų grafikai", "Tvirtinu:", "Celiešius Petras", "2024.07.31", "Parašas"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(s))) << s;
}

TEST_P(Reports, TheUsageReportSpreadsTheDaysOverTheWorkingYears) {
    // The working years run from the hire day, 15 March, to 14 March of the next year.
    const int32_t hire = day(2015, 3, 15);
    hr::vac::UsageParams p{2015, day(2017, 3, 14)};
    std::vector<db::ATOST_Rec> v;
    // The vacations go straight into a vector, so the spreading is tested without the table, and
    // doubtful entries such as duplicates are easy to make.
    auto add = [&v](int32_t a, int32_t b, int type) {
        db::ATOST_Rec r{};
        r.APR = a;
        r.APB = b;
        r.TIPAS = int16_t(type);
        v.push_back(r);
    };
    add(day(2016, 3, 10), day(2016, 3, 20), 0);
    add(day(2016, 3, 10), day(2016, 3, 20), 0);  // entered twice
    add(day(2016, 6, 1), day(2016, 6, 10), 5);
    add(day(2016, 6, 5), day(2016, 6, 12), 5);  // overlaps the one before
    const hr::vac::TypeRows types = hr::vac::readTypes(*ctx);
    // The range covers the working years under test; a holiday outside what is read here could not
    // be taken off.
    const hr::vac::Holidays h = hr::vac::readHolidays(*ctx, day(2015, 1, 1), day(2018, 1, 1));
    std::vector<hr::vac::UsageYear> y = hr::vac::usageYears(hire, v, types, h, p);
    ASSERT_EQ(y.size(), 2u);
    EXPECT_EQ(y[0].text(), QStringLiteral("2015.03.15 / 2016.03.14"));
    // 10 to 14 March is 5 days, less the holiday on the 11th is 4; the 6 days from the 15th go to
    // the next year. Days entered twice count once, otherwise these would be 8 and 12.
    EXPECT_EQ(y[0].annual, 4);
    EXPECT_EQ(y[1].annual, 6);
    // The two vacations cover 1 to 12 June together, 12 different days; added separately they
    // would give 10 + 8 = 18.
    EXPECT_EQ(y[1].special, 12);
    EXPECT_EQ(y[1].unpaid, 12);
    // Annual and special make the total, 6 + 12. The unpaid days are a part of the special ones
    // and are not added again.
    EXPECT_EQ(y[1].total(), 18);
    // One day later a third working year has begun, and it is listed.
    p.until = day(2017, 3, 15);
    EXPECT_EQ(hr::vac::usageYears(hire, v, types, h, p).size(), 3u);
    // A vacation begun before the first listed year counts inside it; a
    // type the list lacks counts as annual.
    v = {};
    add(day(2015, 12, 28), day(2016, 1, 8), 42);
    p = {2016, day(2017, 3, 14)};
    y = hr::vac::usageYears(hire, v, types, h, p);
    ASSERT_EQ(y.size(), 1u);
    // The year given is the calendar year in which the first listed working year begins, so 2016
    // starts at 15 March 2016 and the winter vacation lies before it.
    EXPECT_EQ(y[0].from, day(2016, 3, 15));
    EXPECT_EQ(y[0].annual, 0);
    p = {2015, day(2016, 1, 1)};
    y = hr::vac::usageYears(hire, v, types, h, p);
    ASSERT_EQ(y.size(), 1u);
    // 28 December to 8 January is 12 days with no seeded holiday among them. The closing date of 1
    // January decides which years are listed but does not cut the vacation off.
    EXPECT_EQ(y[0].annual, 12);

    // The report on the card; a card without a hire date is told so.
    vacation(1, day(2021, 6, 1), day(2021, 6, 10), 5);
    // A copy of the card: the hire date is cleared in it further down without touching the table,
    // and the report goes by the card it is handed.
    db::ZM01D_Rec c = person(1).card;
    RecordingHost rh;
    EXPECT_EQ(hr::vac::ATOST_PAN_R(*ctx, rh, session, c, {2020, day(2022, 3, 1)}).response, 1);
    ASSERT_EQ(rh.previews.size(), 1u);
    const QString pdf = pdfOf(rh.previews[0]);
    for (const char* s :
         {"Atostogų panaudojimo informacija", "2021.03.01 / 2022.02.28", "(iš jų neapmokamos)", "Adomaitis Jonas"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(s))) << s;
    c.DPDAT = 0;
    seam.shown.clear();
    RecordingHost none;
    EXPECT_EQ(hr::vac::ATOST_PAN_R(*ctx, none, session, c, {2020, day(2022, 3, 1)}).response, 2);
    EXPECT_TRUE(none.previews.empty());
    ASSERT_EQ(seam.shown.size(), 1u);
}

TEST_P(Reports, TheEntitlementReportShowsTheColumnsOfTheRulesOfTheDate) {
    // One row per rule: what is expected in the calendar and working day columns and in their
    // totals. From 1 July 2017 the 28 calendar days turn into working days of the employee's week,
    // 28 / 7 × 5 = 20 or 28 / 7 × 6 = 24, unless the card keeps calendar days.
    struct Case {
        const char* what;
        int32_t date;
        const char* week;
        bool calendarCard;
        int dn, ddn, total, totalWorking;
    } cases[] = {
        {"before the new rules", day(2017, 6, 30), "5", false, 28, 0, 28, 0},
        {"five-day week", day(2017, 7, 1), "5", false, 0, 20, 0, 20},
        {"six-day week", day(2017, 7, 1), "6", false, 0, 24, 0, 24},
        {"calendar-days card", day(2017, 7, 1), "5", true, 28, 0, 28, 0},
    };
    for (const Case& c : cases) {
        // A new employee for each case, so that the calendar-days mark of one cannot reach
        // another.
        hr::vac::Employee e;
        e.card.TN = 1;
        e.card.DPDAT = day(2016, 1, 1);
        e.card.SAV = QString::fromLatin1(c.week);
        if (c.calendarCard) {
            // The card's marks are read by their place in the string. The blanks make it long
            // enough for index 25, which is the calendar-days mark.
            QString pap(40, QLatin1Char(' '));
            pap[25] = QLatin1Char('1');
            e.card.PAP4 = pap;
        }
        const hr::vac::EntitlementLine l = hr::vac::entitlementLine(e, c.date);
        EXPECT_EQ(l.calendarDays, c.dn) << c.what;
        EXPECT_EQ(l.workingDays, c.ddn) << c.what;
        EXPECT_EQ(l.total, c.total) << c.what;
        EXPECT_EQ(l.totalWorking, c.totalWorking) << c.what;
    }
    // A change row of 30 calendar days: 30 / 7 × 5 = 21.43, shown as 21; a
    // later row is not taken; a row of position 0 is.
    hr::vac::Employee e;
    e.card.DPDAT = day(2016, 1, 1);
    e.card.SAV = "5";
    db::PRATOST_Rec r{};
    r.METAI = day(2018, 1, 1);
    r.DNSK = 30;
    r.ETAT_NR = 0;
    e.changes.push_back(r);
    r.METAI = day(2019, 1, 1);
    r.DNSK = 35;
    r.ETAT_NR = 1;
    e.changes.push_back(r);
    // The date lies between the two change rows, so the one from 2018 applies. Taking the 2019 row
    // would give 35 / 7 × 5 = 25.
    EXPECT_EQ(hr::vac::entitlementLine(e, day(2018, 6, 1)).workingDays, 21);

    // The run: the dismissed and the flagged are absent; the export file.
    rpt::setExportSinks({[](const QString&) {}, [](const QString&, const QString&) {}, dir.path()});
    rpt::setExportSettings({3, QLatin1Char(';'), 1, dir.filePath(QStringLiteral("pr.csv"))});
    RecordingHost h;
    EXPECT_EQ(hr::vac::ATA53_R(*ctx, h, session, day(2024, 6, 1)).response, 1);
    // Global settings, put back before the first ASSERT for the same reason as in the register's
    // test.
    rpt::setExportSettings({});
    rpt::setExportSinks({});
    ASSERT_EQ(h.previews.size(), 1u);
    const QString t = all(h.previews[0]);
    EXPECT_TRUE(t.contains(QStringLiteral("Adomaitis Jonas")));
    EXPECT_FALSE(t.contains(QStringLiteral("Baranauskienė Ona")));  // dismissed
    EXPECT_FALSE(t.contains(QStringLiteral("Eidukas Rokas")));      // flagged
    QFile f(dir.filePath(QStringLiteral("pr.csv")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = st::fromCp1257(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines[0], QStringLiteral("\"ATOSTAGŲ PRIKLAUSYMAS\""));
    EXPECT_EQ(lines[1], QStringLiteral("\"2024-06-01\""));
    // Five heading lines come before the first employee. His 20 is the five-day week's share of 28
    // days under the rules in force in 2024.
    EXPECT_EQ(lines[5], QStringLiteral("\"Adomaitis Jonas\";\"1\";\"0\";\"20\";\"0\";\"0\";\"20\""));
}

// The order, sent from the preview to the SMTP server on 127.0.0.1, arrives
// with its PDF attached.
TEST_P(Reports, TheOrderSentFromThePreviewArrivesWithItsPdf) {
    report_test::SmtpServer srv(QStringLiteral("plain"));
    // Without a listening port the send below could not succeed, so the test stops here.
    ASSERT_GT(srv.port, 0);
    vacation(1, day(2024, 7, 1), day(2024, 7, 14), 0, "7", day(2024, 6, 1), 10);
    rpt::PreviewEnvironment pe;
    pe.store = &inst->store();
    pe.station = rpt::Station{QStringLiteral("PC1"), QStringLiteral("ona"), 13};
    // The 81 blanks put the 1 at index 81.
    pe.options = QString(81, QLatin1Char(' ')) + QLatin1Char('1');
    QString sent;
    // Takes the place of the e-mail window a user would fill in: it gets the PDF's path from the
    // preview, sets the fields and sends without showing the window. It holds references to this
    // test's locals, so it must not outlive the test.
    pe.email = [&](const QString& address, const QString& file) {
        // Kept so that the text of the very file that was sent can be read after the run.
        sent = file;
        rpt::EmailWindow w(address, file);
        w.server->setCurrentText(QStringLiteral("127.0.0.1"));
        w.port->setValue(srv.port);
        w.from->setText(QStringLiteral("ona@example.lt"));
        w.to->setCurrentText(QStringLiteral("gavejas@example.lt"));
        EXPECT_TRUE(w.send().ok);
    };
    rpt::setPreviewEnvironment(pe);
    // Opens a real preview window instead of recording the document, and its send leads to the
    // callback above. The base's preview is not called, so nothing is added to its list.
    struct SendingHost : RecordingHost {
        int preview(const rpt::Document& d, rpt::PrintOptions& o, const QString& email) override {
            rpt::PreviewWindow w(d, o, d.title, email);
            EXPECT_TRUE(w.send());
            return 2;
        }
    } host;
    // The order can be printed with no source of closing texts at all.
    EXPECT_EQ(hr::vac::T6_R2(*ctx, host, session, person(1), nullptr).response, 1);
    // The environment is global and holds the callback with its references to locals, so it is
    // emptied before the test can leave through an ASSERT.
    rpt::setPreviewEnvironment({});
    ASSERT_EQ(srv.received(), 1);
    // The server numbers its messages from 1.
    const QJsonArray att = srv.message(1)[QStringLiteral("attachments")].toArray();
    ASSERT_EQ(att.size(), 1);
    EXPECT_EQ(att[0].toObject()[QStringLiteral("name")].toString(), QStringLiteral("VIS_isakymas_del_atostogu.pdf"));
    EXPECT_TRUE(report_test::pdfText(sent).contains(QStringLiteral("ADOMAITIS JONAS")));
}

}  // namespace

// The entitlement and usage reports' windows as a clerk fills them: a date
// that is none keeps the window open; what is confirmed is the next
// report's.
TEST_P(Reports, TheEntitlementAndUsageWindowsKeepWhatWasConfirmed) {
    // Fills a field by its object name. The ASSERT leaves only the lambda, so a missing field is
    // reported and the handler goes on.
    auto typed = [](fm::FormWindow* w, const char* name, const QString& text) {
        auto* e = w->findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_TRUE(e) << name;
        e->setText(text);
    };
    // The window opens on the date kept in the shared state, which is checked first in the
    // handler.
    hr::state().MIN_DATA = day(2024, 1, 1);
    forms_test::onModal<fm::FormWindow>([&](fm::FormWindow* w) {
        EXPECT_EQ(w->objectName(), QStringLiteral("ATA53_F"));
        EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("MIN_DATA"))->text(), QStringLiteral("2024.01.01"));
        // There is no month 13, so the first confirmation is refused and the window stays; only
        // the second, with a real date, closes it.
        typed(w, "MIN_DATA", QStringLiteral("2024.13.45"));
        w->ok();
        EXPECT_TRUE(w->isVisible());
        typed(w, "MIN_DATA", QStringLiteral("2024.06.30"));
        w->ok();
    });
    EXPECT_EQ(hr::vac::ATA53_F(*ctx), fm::RS_COMPLETED);
    EXPECT_EQ(hr::state().MIN_DATA, day(2024, 6, 30));

    // Stored first, so that the year shown by the window is known to come from the kept choices.
    hr::vac::UsageParams{2019, day(2024, 1, 1)}.store();
    forms_test::onModal<fm::FormWindow>([&](fm::FormWindow* w) {
        EXPECT_EQ(w->objectName(), QStringLiteral("ATOST_PAN_F"));
        auto* year = w->findChild<QSpinBox*>(QStringLiteral("MET"));
        ASSERT_TRUE(year);
        EXPECT_EQ(year->value(), 2019);
        year->setValue(2021);
        typed(w, "LAIK_DAT", QStringLiteral("2024.05.31"));
        w->ok();
    });
    EXPECT_EQ(hr::vac::ATOST_PAN_F(*ctx), fm::RS_COMPLETED);
    EXPECT_EQ(hr::vac::UsageParams::current().firstYear, 2021);
    EXPECT_EQ(hr::vac::UsageParams::current().until, day(2024, 5, 31));
    // Cancelled, nothing changes.
    forms_test::onModal<fm::FormWindow>([&](fm::FormWindow* w) {
        w->findChild<QSpinBox*>(QStringLiteral("MET"))->setValue(2000);
        w->cancel();
    });
    EXPECT_EQ(hr::vac::ATOST_PAN_F(*ctx), fm::RS_CANCELLED);
    // The 2000 set in the window is dropped and the year confirmed before stays.
    EXPECT_EQ(hr::vac::UsageParams::current().firstYear, 2021);
}

// The register's and the schedules report's windows as a clerk fills
// them: a period that is no date keeps the window open, the choices
// confirmed are the report's and its preview comes up (only a report with
// rows to print has one); "Atšaukti" shows no preview and keeps the
// choices as they were.
TEST_P(Reports, TheRegisterAndSchedulesWindowsPrintWhatWasConfirmed) {
    // Employee, type and dates fit the choices made in the window below. Without a matching row
    // the report would have no preview and the count would stay at 0.
    vacation(3, day(2024, 1, 8), day(2024, 1, 12), 3, "1");  // of unit 2
    {
        auto& g = open<db::ATGRAF>();
        g.clear();
        g.rec.TN = 1;
        g.rec.ATPRAD = day(2024, 1, 8);
        g.rec.ATPAB = day(2024, 1, 19);
        // The second position, counted from 0, to match the "2" chosen in the schedules window.
        g.rec.ET_NR = 1;
        ASSERT_TRUE(g.add());
    }
    auto typed = [](fm::FormWindow* w, const char* name, const QString& text) {
        auto* e = w->findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_TRUE(e) << name;
        e->setText(text);
        // Setting the text from code does not emit this signal in Qt, so whatever the window does
        // when a field is left would not happen without it.
        emit e->editingFinished();  // as a clerk leaves the field
    };
    int previews = 0;
    // Sets up the closing of a preview and counts it. It is called from inside the window's
    // handler, right before the confirmation, so that it is already waiting when the report opens
    // its preview.
    auto preview = [&] { forms_test::onModal<rpt::PreviewWindow>([](rpt::PreviewWindow* p) { p->exitPreview(); }, &previews); };
    forms_test::onModal<fm::FormWindow>([&](fm::FormWindow* w) {
        EXPECT_EQ(w->objectName(), QStringLiteral("ATOST_ZIN_F"));
        auto* all = w->findChild<QCheckBox*>(QStringLiteral("VISI_TIPAI"));
        auto* type = w->findChild<QLineEdit*>(QStringLiteral("AT_TIP"));
        ASSERT_TRUE(all && type);
        // With all types chosen the type field is disabled; the box has to be cleared before a
        // type can be entered.
        EXPECT_TRUE(all->isChecked());
        EXPECT_FALSE(type->isEnabled());
        typed(w, "MIN_D2", QStringLiteral("2024.01.31"));
        // Set without the signal of leaving the field, so it is the confirmation that meets the
        // impossible date.
        w->findChild<QLineEdit*>(QStringLiteral("MIN_D1"))->setText(QStringLiteral("2024.13.45"));
        w->ok();
        EXPECT_TRUE(w->isVisible());
        typed(w, "MIN_D1", QStringLiteral("2024.01.01"));
        typed(w, "P_ST", QStringLiteral("2"));
        all->setChecked(false);
        EXPECT_TRUE(type->isEnabled());
        typed(w, "AT_TIP", QStringLiteral("3"));
        preview();
        w->ok();
    });
    hr::vac::startRegister(*ctx);
    EXPECT_EQ(previews, 1);
    const hr::vac::RegisterParams r = hr::vac::RegisterParams::current();
    EXPECT_EQ(r.from, day(2024, 1, 1));
    EXPECT_EQ(r.to, day(2024, 1, 31));
    EXPECT_EQ(r.unit, 2);
    EXPECT_EQ(r.tn, 0);
    EXPECT_FALSE(r.allTypes);
    // The window's choices have reached the stored parameters, where the report and the next
    // opening of the window find them.
    EXPECT_EQ(r.type, 3);
    // Cancelled: no preview, the choices as they were.
    QTimer* unmet = forms_test::onModal<rpt::PreviewWindow>([](rpt::PreviewWindow* p) { p->exitPreview(); }, &previews);
    forms_test::onModal<fm::FormWindow>([&](fm::FormWindow* w) {
        typed(w, "P_ST", QStringLiteral("1"));
        w->cancel();
    });
    hr::vac::startRegister(*ctx);
    // No preview came up, so this timer is still waiting. Left alive it could close and count the
    // preview of the schedules report below.
    delete unmet;
    EXPECT_EQ(previews, 1);
    // The 1 typed before cancelling is not kept.
    EXPECT_EQ(hr::vac::RegisterParams::current().unit, 2);

    // The window's default period follows the clock, so the expected first day of the month is
    // worked out from today's date.
    const QDate today = QDate::currentDate();
    forms_test::onModal<fm::FormWindow>([&](fm::FormWindow* w) {
        EXPECT_EQ(w->objectName(), QStringLiteral("LAIK_F2"));
        auto* start = w->findChild<QLineEdit*>(QStringLiteral("LAIK_PR"));
        auto* position = w->findChild<QComboBox*>(QStringLiteral("A05_ET_NR"));
        ASSERT_TRUE(start && position);
        // Each run opens on the current month and every position.
        EXPECT_EQ(start->text(), fm::dateText(st::dayNumber(QDate(today.year(), today.month(), 1))));
        EXPECT_EQ(position->currentText(), QStringLiteral("Visi"));
        typed(w, "LAIK_PR", QStringLiteral("2024.01.01"));
        typed(w, "LAIK_PAB", QStringLiteral("2024.01.31"));
        typed(w, "TNA", QStringLiteral("1"));
        // The list shows positions counted from 1 while the parameter counts from 0, so "2" is
        // stored as 1.
        position->setCurrentIndex(position->findText(QStringLiteral("2")));
        preview();
        w->ok();
    });
    hr::vac::startSchedulesReport(*ctx);
    // One preview from the register and one from this report; the cancelled run added none.
    EXPECT_EQ(previews, 2);
    const hr::vac::ScheduleReportParams s = hr::vac::ScheduleReportParams::current();
    EXPECT_EQ(s.from, day(2024, 1, 1));
    EXPECT_EQ(s.to, day(2024, 1, 31));
    // Fields not touched in the window stay at zero, which sets no restriction.
    EXPECT_EQ(s.collective, 0);
    EXPECT_EQ(s.unit, 0);
    EXPECT_EQ(s.tn, 1);
    EXPECT_EQ(s.position, 1);
}

// Runs the whole suite once for each backend in the list, with the backend's name in the test's
// name.
INSTANTIATE_TEST_SUITE_P(Backends, Reports, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);
