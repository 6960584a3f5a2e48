// The work schedule printout on a fixture month: the governing schedule of
// each position and its mark, the cells, the blank days before the hire and
// after the dismissal, the breaks, the totals, the user's rule set, the
// export lines and the PDF read back.
#include "../report/tools.h"
#include "hr/schedules/graf_spv.h"
#include "hr/schedules/schedule.h"
#include "report/export.h"
#include "report/output.h"
#include "schedules_fixture.h"
#include "tables/workfiles.h"

#include <QTemporaryDir>

using namespace sched_test;

namespace {

std::string u8(const QString& s) { return s.toStdString(); }

// Takes the place of the user's side of a report: it drives the batches to the end, keeps each
// previewed document and prints nothing.
struct RecordingHost : rpt::Host {
    std::vector<rpt::Document> previews;
    bool cancel = false;
    bool progress(rpt::Batches& b) override {
        // Refusing before the first cycle is how a test plays a user who cancels.
        if (cancel) return false;
        // `cycle()` does one portion of the work and returns true when none is left.
        while (!b.cycle()) {}
        return true;
    }
    int preview(const rpt::Document& d, rpt::PrintOptions&, const QString&) override {
        // The document is stored as a copy, so a test can still write it to a PDF after the run
        // has returned.
        previews.push_back(d);
        return 2;
    }
    void print(const rpt::Document&, const std::vector<int>&) override {}
};

// July 2024: 1 July a Monday, 6 July Valstybės diena (a Saturday).
class Printout : public Schedules {
protected:
    // Builds July 2024 so that each kind of schedule governs at least one position. The base may
    // have stopped early, which is why the check is repeated before any table is touched.
    void SetUp() override {
        Schedules::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        make<db::GRUPES>();
        // 2 is hired on the 10th; 3 has a second position; 4 works at
        // object 1 only and leaves on the 20th; 5 has nothing but the
        // company's schedule.
        edit(2, [](db::ZM01D_Rec& r) { r.DPDAT = day(2024, 7, 10); });
        // The second unit and hire date give employee 3 a second row in the listing, with position
        // number 2.
        edit(3, [](db::ZM01D_Rec& r) {
            r.ST2 = 1;
            r.DPDAT2 = day(2015, 1, 1);
        });
        employee(4, "Daukantas Tomas", 9, 9);
        edit(4, [](db::ZM01D_Rec& r) {
            r.OBJEKTAS = 1;
            r.ATDAT = day(2024, 7, 20);
        });
        employee(5, "Eidukas Rokas", 8, 8);
        // Unit 7 is the one missing from the rule sets used below, so this employee drops out of
        // those runs.
        employee(6, "Fominas Ivanas", 7, 7);
        // 1's own schedule: the letters, the times, the hours, two breaks.
        own = sched(11, 2, 1, 1, "1", [](db::DTGRAF_Rec& g) {
            // The hours are stored, not worked out from the times: 8.00 to 16.45 less the
            // half-hour lunch would be 8 h 15 min, yet the cells and the export count the 7.45
            // given here.
            day_(g, 1, 3, "7.45");
            times(g, 1, "8.00", "16.45", "12.00", "12.30");
            // Day 2 has hours but no first period or lunch, only a second period from 18.00 to
            // 19.00. It covers the case where the hours are printed in place of the times.
            day_(g, 2, 3, "8.30");
            g.DV[1][2] = dec("18.00");
            g.DV[1][3] = dec("19.00");
            // These days carry a code and zero hours, so they print a letter and add nothing to
            // the totals: 16 prints A, 13 L, 37 S, 36 P and 1 DN. Day 5 and the days from 9 on
            // keep no code and stay blank.
            day_(g, 3, 16, "0");
            day_(g, 4, 13, "0");
            day_(g, 6, 37, "0");
            day_(g, 7, 36, "0");
            day_(g, 8, 1, "0");
            // The two texts are packed into the record here and come out again as the working-day
            // and lunch-time sentences on the printout.
            joinTexts(g, "nuo 8:00 iki 16:45", "12:00 - 12:30");
            g.KOM = QStringLiteral("Vasaros grafikas");
        });
        // Two breaks on one day and one on the next make the break lines uneven, which `breakRows`
        // has to fill up with zeros.
        pause(11, 1, "10.00", "10.15");
        pause(11, 1, "15.00", "15.10");
        pause(11, 2, "10.00", "10.15");
        // The second argument is the kind and the third its owner: kind 0 is the company, 1 a
        // unit, 2 an employee, 3 a collective and 4 an object. This one belongs to unit 6 and so
        // reaches employee 2.
        sched(12, 1, 6, 0, "0", [](db::DTGRAF_Rec& g) {
            for (int d = 1; d <= 31; ++d) day_(g, d, 3, "8.00");
        });
        // Collective 1 includes employee 1 as well as 3, so the month also shows that an own
        // schedule goes before the collective's.
        sched(13, 3, 1, 0, "0", [](db::DTGRAF_Rec& g) {
            for (int d = 1; d <= 31; ++d) day_(g, d, 3, "6.00");
        });
        // An own schedule for position 2 only; the first position of employee 3 still falls to the
        // collective.
        sched(14, 2, 3, 2, "0.5", [](db::DTGRAF_Rec& g) { day_(g, 5, 3, "4.00"); });
        sched(15, 4, 1, 0, "0", [](db::DTGRAF_Rec& g) {
            for (int d = 1; d <= 31; ++d) day_(g, d, 3, "5.00");
        });
        sched(16, 0, 0, 1, "0", [](db::DTGRAF_Rec& g) { day_(g, 10, 3, "8.00"); });
        // Employees 4's collective (9) and unit (9) have no schedule; 5's neither.
        ref(37, 1, "Direktorius");
        ref(38, 1, "Jonaitis Jonas");
        ref(37, 2, "Vadybininkė");
        ref(38, 2, "Petraitė Eglė");
        // Both signatures take their post and name from lists 37 and 38, by code 1 and code 2.
        opts.par1 = 1, opts.pav1 = 1, opts.par2 = 2, opts.pav2 = 2;
        opts.comment = true;
    }
    // The export settings and sinks are global, and the sinks in the tests capture local variables
    // by reference. They have to be replaced before another test exports, and an export still open
    // is dropped first.
    void TearDown() override {
        rpt::X_ABANDON();
        rpt::setExportSettings({});
        rpt::setExportSinks({});
        Schedules::TearDown();
    }
    // Days count from 1 and the arrays from 0. The underscore keeps this member from hiding the
    // `day()` function that SetUp needs.
    static void day_(db::DTGRAF_Rec& g, int d, int code, const char* hours) {
        g.ROD[size_t(d - 1)] = int16_t(code);
        g.VAL[size_t(d - 1)] = dec(hours);
    }
    // Fills the first period and the lunch; the second period, at indexes 2 and 3 of `DV`, is left
    // as it was.
    static void times(db::DTGRAF_Rec& g, int d, const char* a, const char* b, const char* p1, const char* p2) {
        g.DV[size_t(d - 1)][0] = dec(a);
        g.DV[size_t(d - 1)][1] = dec(b);
        g.DP[size_t(d - 1)][0] = dec(p1);
        g.DP[size_t(d - 1)][1] = dec(p2);
    }
    static void joinTexts(db::DTGRAF_Rec& g, const char* a, const char* b) {
        // The qualifier is needed, since the member of the same name hides the function in `hr`.
        hr::joinTexts(g, QString::fromUtf8(a), QString::fromUtf8(b));
    }
    // Reads the row by staff number, lets the callback change it and writes it back, so fields the
    // callback does not touch keep their stored values.
    void edit(int tn, std::function<void(db::ZM01D_Rec&)> f) {
        auto& z = ctx->table<db::ZM01D>();
        z.clear();
        z.rec.TN = int16_t(tn);
        ASSERT_TRUE(z.get(db::ZM01D::TN_KEY));
        f(z.rec);
        ASSERT_TRUE(z.put());
    }
    // Adds the bare schedule for July 2024 first, then reads it back by number and stores it again
    // with the days the callback fills in.
    int32_t sched(int32_t nr, int kind, int owner, int position, const char* size, std::function<void(db::DTGRAF_Rec&)> f) {
        schedule(nr, kind, 2024, 7, owner, position, size);
        auto& g = ctx->table<db::DTGRAF>();
        g.clear();
        g.rec.NR = nr;
        EXPECT_TRUE(g.get(db::DTGRAF::NE_KEY));
        f(g.rec);
        EXPECT_TRUE(g.put());
        return nr;
    }
    // Staff number alone is not enough, since employee 3 has two rows. The pointer leads into
    // `rows`, which must stay alive and unchanged while it is used; null means there is no such
    // row.
    const hr::WorkRow* rowOf(const std::vector<hr::WorkRow>& rows, int tn, int position) {
        for (const auto& r : rows)
            if (r.tn == tn && r.position == position) return &r;
        return nullptr;
    }
    int32_t own = 0;
    hr::GrafOptions opts;
    rpt::ReportSession session{{QStringLiteral("UAB Bandymas"), QStringLiteral("Vilnius"), QString()}};
    QTemporaryDir dir;
};

TEST_P(Printout, EachPositionFindsItsSchedule) {
    const auto rows = hr::SURINKIMAS(*ctx, 2024, 7, opts);
    ASSERT_EQ(rows.size(), 7u);  // 1 to 6, and 3's second position
    const hr::WorkRow* second = rowOf(rows, 3, 2);
    ASSERT_TRUE(second);
    EXPECT_EQ(u8(second->name), "Celiešius Petras [2]");
    auto markOf = [&](int tn, int position) {
        // The row must exist, as the lookup is dereferenced; a position without a schedule gives
        // "-" instead of a mark.
        auto g = hr::governingSchedule(*ctx, *rowOf(rows, tn, position), 2024, 7);
        return g ? u8(hr::scheduleMark(*g)) : std::string("-");
    };
    // The letter tells the kind and the number is the schedule's own. Employee 1 could also take
    // 13 through collective 1, but 11 comes first; employee 5 matches nothing closer and ends at
    // the company's 16.
    EXPECT_EQ(markOf(1, 1), "D - 11");
    EXPECT_EQ(markOf(2, 1), "P - 12");
    EXPECT_EQ(markOf(3, 1), "K - 13");
    EXPECT_EQ(markOf(3, 2), "D - 14");
    EXPECT_EQ(markOf(4, 1), "O - 15");
    EXPECT_EQ(markOf(5, 1), "Į - 16");
    // Before 2011 the own schedule is found under position number 0 only.
    schedule(20, 2, 2010, 5, 1, 0, "1");
    // Rows for that month carry position number 0 instead of 1, so both the lookup and the stored
    // schedule use 0.
    const auto old = hr::SURINKIMAS(*ctx, 2010, 5, opts);
    auto g = hr::governingSchedule(*ctx, *rowOf(old, 1, 0), 2010, 5);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->NR, 20);
    // The order by name, and a collective filter.
    opts.order = 1;
    const auto byName = hr::SURINKIMAS(*ctx, 2024, 7, opts);
    EXPECT_EQ(u8(byName[0].name), "Adomaitis Jonas");
    // Employee 3's first position takes index 2, directly before this one.
    EXPECT_EQ(u8(byName[3].name), "Celiešius Petras [2]");
    opts.order = 0;
    // Only employee 2 belongs to collective 2.
    opts.collective = 2;
    EXPECT_EQ(hr::SURINKIMAS(*ctx, 2024, 7, opts).size(), 1u);
}

TEST_P(Printout, CellsLettersBlankDaysAndTotals) {
    const auto rows = hr::SURINKIMAS(*ctx, 2024, 7, opts);
    // Goes the same way as a printed row: find the listing row, then its governing schedule, then
    // the cells, which also depend on the row's hire and dismissal dates.
    auto cellsOf = [&](int tn, int position) {
        const hr::WorkRow& w = *rowOf(rows, tn, position);
        return hr::rowCells(*ctx, *hr::governingSchedule(*ctx, w, 2024, 7), w);
    };
    const hr::RowCells a = cellsOf(1, 1);
    // The first index is the day less one. In the second, 0 and 1 are the first period, 2 and 3
    // the second period, 4 and 5 the lunch; starting times end in a dash, and hours below ten are
    // padded with a blank.
    EXPECT_EQ(u8(a.cell[0][0]), " 8.00-");
    EXPECT_EQ(u8(a.cell[0][1]), "16.45");
    EXPECT_EQ(u8(a.cell[0][4]), "12.00-");
    EXPECT_EQ(u8(a.cell[1][0]), " 8.30");  // hours when no times are set
    // A working day without a lunch still prints zeros there, rather than blanks.
    EXPECT_EQ(u8(a.cell[1][4]), " 0.00-");
    EXPECT_EQ(u8(a.cell[1][5]), " 0.00");
    EXPECT_EQ(u8(a.cell[1][2]), "18.00-");
    EXPECT_TRUE(a.secondPeriod);
    EXPECT_EQ(u8(a.cell[2][0]), "A");
    EXPECT_EQ(u8(a.cell[3][0]), "L");
    EXPECT_EQ(u8(a.cell[5][0]), "S");
    EXPECT_EQ(u8(a.cell[6][0]), "P");
    EXPECT_EQ(u8(a.cell[7][0]), "DN");
    EXPECT_EQ(u8(a.cell[8][0]), "");
    // Only days 1 and 2 have hours; the lettered days are not counted.
    EXPECT_EQ(a.days, 2);
    // Minutes carry at 60: 7.45 plus 8.30 is 15 hours and 75 minutes, so 16.15 and not 15.75.
    EXPECT_EQ(u8(a.hours.toString(2)), "16.15");
    // Hired on the 10th: days 1 to 9 blank.
    const hr::RowCells b = cellsOf(2, 1);
    for (int d = 1; d <= 9; ++d) EXPECT_EQ(u8(b.cell[size_t(d - 1)][0]), "") << d;
    EXPECT_EQ(u8(b.cell[9][0]), " 8.00");
    // The schedule has hours on all 31 days; the 9 before the hire are left out of the count too,
    // which gives 22.
    EXPECT_EQ(b.days, 22);
    // Dismissed on the 20th: day 20 printed, 21 on blank.
    const hr::RowCells c = cellsOf(4, 1);
    // Index 19 is day 20, the dismissal day itself, which still counts as worked.
    EXPECT_EQ(u8(c.cell[19][0]), " 5.00");
    for (int d = 21; d <= 31; ++d) EXPECT_EQ(u8(c.cell[size_t(d - 1)][0]), "") << d;
    // The breaks of the own schedule: two on day 1, one on day 2.
    const auto br = hr::breakRows(*ctx, own);
    // Each row holds the n-th break of every day, so the row count is the largest number of breaks
    // on one day. Day 2 has a single break, and its place in the second row is zero.
    ASSERT_EQ(br.size(), 2u);
    EXPECT_EQ(br[0].start[0], dec("10"));
    EXPECT_EQ(br[1].start[0], dec("15"));
    EXPECT_EQ(br[0].start[1], dec("10"));
    EXPECT_TRUE(br[1].start[1].isZero());
}

TEST_P(Printout, TheRuleSetLeavesOutOtherUnits) {
    app::mem().GLO_TAISRINK = 4;
    // Set 4 lists every unit the fixture's employees work in except 7, so only employee 6 goes and
    // six of the seven rows stay.
    for (const char* u : {"5", "6", "1", "9", "8"}) rule(4, 4, u);
    const auto rows = hr::SURINKIMAS(*ctx, 2024, 7, opts);
    EXPECT_FALSE(rowOf(rows, 6, 1));
    EXPECT_TRUE(rowOf(rows, 5, 1));
    EXPECT_EQ(rows.size(), 6u);
}

TEST_P(Printout, ASelectionGroupOrOneEmployee) {
    // With no rows in this table, as in the tests above, everybody is listed; once a group exists
    // for the program, only its staff numbers are.
    auto& g = ctx->table<db::GRUPES>();
    for (const char* tn : {"1", "3"}) {
        g.clear();
        g.rec.PROG_ID = app::state().PROGID;
        g.rec.ID = 1, g.rec.FAILAS = 6, g.rec.GRUPE = 1;
        g.rec.REIKSME = QString::fromLatin1(tn);
        ASSERT_TRUE(g.add());
    }
    auto rows = hr::SURINKIMAS(*ctx, 2024, 7, opts);
    EXPECT_EQ(rows.size(), 3u);  // 1, and both positions of 3
    opts.staffNumber = 2;        // one employee: the group is ignored
    rows = hr::SURINKIMAS(*ctx, 2024, 7, opts);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].tn, 2);
}

TEST_P(Printout, PrintsExportsAndReadsBack) {
    // Declared before the sinks because the clipboard sink writes into it by reference; the notice
    // sink swallows messages.
    QString clip;
    rpt::ExportSinks sinks;
    sinks.clipboard = [&clip](const QString& t) { clip = t; };
    sinks.notice = [](const QString&, const QString&) {};
    sinks.workDir = dir.path();
    rpt::setExportSinks(sinks);
    // The tab set here is the separator the field counts below split on.
    rpt::setExportSettings({1, QLatin1Char('\t'), 1, QString()});
    // The same rule set as in the test above, to show that it also reaches the printed pages and
    // the export: "Fominas" must not appear.
    app::mem().GLO_TAISRINK = 4;
    for (const char* u : {"5", "6", "1", "9", "8"}) rule(4, 4, u);
    RecordingHost h;
    const rpt::RunResult r = hr::GRAF_SPV(*ctx, h, session, 2024, 7, opts);
    EXPECT_EQ(r.response, 1);
    ASSERT_EQ(h.previews.size(), 1u);
    const QString file = dir.filePath(QStringLiteral("grafikas.pdf"));
    QString error;
    // Writing the captured preview to a file and extracting its text checks what a reader would
    // see, not just the document in memory.
    ASSERT_TRUE(rpt::writePdf(h.previews[0], file, {}, &error)) << u8(error);
    const QString info = report_test::pdfInfo(file);
    EXPECT_NE(info.indexOf(QStringLiteral("842 x 595 pts")), -1) << u8(info);  // A4 landscape
    const QString text = report_test::pdfText(file);
    for (const char* want :
         {"DARBO GRAFIKAS", "2024 m. liepos mėn.", "D - 11", "P - 12", "Į - 16", "K - 13", "O - 15", "Adomaitis Jonas", "16.15",
          "Pietų pertrauka:", "Pertrauka:", "Suderinta:", "Tvirtinu:", "Jonaitis Jonas", "Petraitė Eglė", "Vasaros grafikas",
          "Darbo dienos trukmė: nuo 8:00 iki 16:45,", "nustatytas pietų laikas: 12:00 - 12:30"})
        EXPECT_NE(text.indexOf(QString::fromUtf8(want)), -1) << want << "\n" << u8(text);
    EXPECT_EQ(text.indexOf(QStringLiteral("Fominas")), -1);
    // The row of employee 1: its letters and its total on one line.
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Without this flag the test would pass even if no line held the name.
    bool found = false;
    for (const QString& l : lines) {
        if (!l.contains(QStringLiteral("Adomaitis"))) continue;
        found = true;
        // Collapsing runs of blanks makes the word check independent of the column spacing in the
        // extracted text.
        const QStringList words = l.simplified().split(QLatin1Char(' '));
        for (const char* w : {"A", "L", "S", "P", "DN", "16.15"})
            EXPECT_TRUE(words.contains(QString::fromLatin1(w))) << w << u8(l);
    }
    EXPECT_TRUE(found);
    // The export: the field counts of each line.
    // The clipboard text starts with an empty line; the spacer's blank is
    // dropped as every field's trailing blanks are.
    QStringList out = clip.split(QLatin1Char('\r'));
    // A fatal check, because the lines below are read by fixed index.
    ASSERT_GE(out.size(), 7);
    out.removeFirst();
    auto fields = [](const QString& l) { return int(l.split(QLatin1Char('\t')).size()); };
    EXPECT_EQ(u8(out[0]), "DARBO GRAFIKAS");
    EXPECT_EQ(u8(out[1]), "2024 m. liepos mėn.");
    EXPECT_EQ(u8(out[2]), "");
    EXPECT_EQ(fields(out[3]), 98);
    EXPECT_EQ(fields(out[4]), 99);
    // Rows: 1 (lunch, two break lines), 2, 3, 3 [2], 4, 5; 6 left out.
    int schedules = 0, lunches = 0, breaks = 0;
    // The first five lines are the title, the month, the spacer and two heading lines; the rows
    // start at index 5.
    for (int i = 5; i < out.size(); ++i) {
        if (out[i].isEmpty()) continue;
        const QStringList f = out[i].split(QLatin1Char('\t'));
        if (f[2] == QStringLiteral("Pietų pertrauka:")) {
            ++lunches;
            EXPECT_EQ(fields(out[i]), 97);
        } else if (f[2] == QStringLiteral("Pertrauka:")) {
            ++breaks;
            EXPECT_EQ(fields(out[i]), 97);
        } else {
            ++schedules;
            // Four leading fields, three for each of 31 days (from, to, hours) and two totals: 4 +
            // 93 + 2 = 99. Lunch and break lines have no totals and so stop at 97.
            EXPECT_EQ(fields(out[i]), 99) << u8(out[i]);
        }
        if (f[1] == QStringLiteral("1") && f[2] == QStringLiteral("Adomaitis Jonas")) {
            // The export writes times as 08:00, where the page prints 8.00, while the total hours
            // keep the point.
            EXPECT_EQ(f[4], QStringLiteral("08:00"));
            EXPECT_EQ(f[5], QStringLiteral("16:45"));
            EXPECT_EQ(f[6], QStringLiteral("07:45"));
            EXPECT_EQ(f[97], QStringLiteral("2"));
            EXPECT_EQ(f[98], QStringLiteral("16.15"));
        }
    }
    // Five employees and one second position make six rows, each with a lunch line; only schedule
    // 11 has breaks, and its two break rows make two lines.
    EXPECT_EQ(schedules, 6);
    EXPECT_EQ(lunches, 6);
    EXPECT_EQ(breaks, 2);
}

TEST_P(Printout, ACancelledOrEmptyRunLeavesNoExport) {
    bool clipped = false;
    rpt::ExportSinks sinks;
    sinks.clipboard = [&clipped](const QString&) { clipped = true; };
    sinks.notice = [](const QString&, const QString&) {};
    sinks.workDir = dir.path();
    rpt::setExportSinks(sinks);
    rpt::setExportSettings({1, QLatin1Char('\t'), 1, QString()});
    RecordingHost h;
    h.cancel = true;
    // The host refuses at the first progress call, so the run ends before anything reaches the
    // clipboard.
    EXPECT_TRUE(hr::GRAF_SPV(*ctx, h, session, 2024, 7, opts).cancelled);
    EXPECT_FALSE(clipped);
    h.cancel = false;
    // The same host is used again, now willing to run, so the empty result comes from the month
    // and not from a cancel.
    const rpt::RunResult r = hr::GRAF_SPV(*ctx, h, session, 2030, 1, opts);  // no schedule that month
    EXPECT_TRUE(r.empty);
    EXPECT_TRUE(h.previews.empty());
    EXPECT_FALSE(clipped);
    // An empty run must also close its export, or a later report would find one still open.
    EXPECT_FALSE(rpt::exportOpen());
}

INSTANTIATE_TEST_SUITE_P(Backends, Printout, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

}  // namespace
