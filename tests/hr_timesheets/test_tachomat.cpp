// The tachograph workbook into the import table, on both backends, from
// workbooks the spreadsheet libraries write.
#include "tachomat_fixture.h"

#include <atomic>
#include <thread>

using namespace tacho_test;

namespace {

// The tests write small workbooks, import them with hr::IMPORTAS into the TACHOMAT table and read
// the rows back with lines(). The loading tests go on to hr::SUKURTI, which turns those rows into
// a schedule and a timesheet per employee for a given month, so an import has to come first. A
// successful import replaces the earlier rows, while a failed one leaves them as they were and
// gives a message. Rows that load leave the table; refused or unmatched ones stay in it. Times are
// kept as hours.minutes, so 7.45 is 7 h 45 min.
TEST_P(Tachograph, WorkbookLinesAndTotals) {
    // Both formats go into the same table, so the second pass also shows that an import replaces:
    // 3 lines, not 6.
    for (const QString& format : {QStringLiteral("xlsx"), QStringLiteral("xls")}) {
        SCOPED_TRACE(format.toStdString());
        QList<Cell> cells = block(25, 1, 7, "Petraitis P. (tachografe)",
                                  {{1, timeOf("07:45")},
                                   {2, timeOf("00:00")},
                                   {3, QStringLiteral("07:45:00")},
                                   {4, QStringLiteral("8:30")},
                                   {29, timeOf("06:00")},
                                   {31, timeOf("01:00")}},
                                  {{1, timeOf("00:30")}, {2, timeOf("02:15")}});
        cells += block(29, 2, 99, "Nežinomas Vairuotojas", {{5, timeOf("07:45")}, {6, QStringLiteral("00:30")}});
        cells += block(33, 3, 7, "Petraitis Petras", {{10, timeOf("04:00")}});
        cells.push_back({37, 2, QStringLiteral("eilutė be numerio")});  // A37 blank: the table ends here
        // A complete block below the blank row. Reading on past row 37 would make it a fourth
        // line.
        cells += block(41, 5, 12, "Kazlauskas Tomas", {{1, timeOf("08:00")}});
        const auto r = hr::IMPORTAS(*ctx, workbook(QStringLiteral("tacho.") + format, cells, format));
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(r.lines, 3);
        const auto l = lines();
        ASSERT_EQ(l.size(), 3u);

        // A known number takes the card's name; 00:00 counts a day; seconds
        // are dropped; one digit of hours reads as two; days 29-31 count.
        EXPECT_EQ(int(l[0].TAB), 7);
        EXPECT_EQ(l[0].PVT.str(), QStringLiteral("Petraitis Petras"));
        // Day 5 has no cell and day 2 has 00:00, yet both hold 0. Only the day count tells them
        // apart.
        const struct {
            int day;
            const char* h;
        } days[] = {{1, "7.45"}, {2, "0"}, {3, "7.45"}, {4, "8.30"}, {29, "6"}, {31, "1"}, {5, "0"}};
        for (const auto& d : days) EXPECT_EQ(l[0].DN[size_t(d.day - 1)][0].value(), dec(d.h)) << d.day;
        EXPECT_EQ(l[0].DN[0][1].value(), dec("0.30"));
        // Days 1, 2, 3, 4, 29 and 31 have a cell, which makes 6.
        EXPECT_EQ(l[0].VDN.value(), dec("6"));
        // Minutes carry at 60; adding the values as plain decimals would give 30.20.
        EXPECT_EQ(l[0].VVL.value(), dec("31"));  // 7.45+0+7.45+8.30+6+1 in hours.minutes
        EXPECT_EQ(l[0].VNVL.value(), dec("2.45"));

        // An unknown number stays a line of its own with the workbook's name;
        // 7.45 + 0.30 is 8.15.
        EXPECT_EQ(int(l[1].TAB), 0);
        EXPECT_EQ(l[1].PVT.str(), QStringLiteral("Nežinomas Vairuotojas"));
        // A plain decimal sum would be 7.75; the 75 minutes carry into 8.15.
        EXPECT_EQ(l[1].VVL.value(), dec("8.15"));
        EXPECT_EQ(l[1].VDN.value(), dec("2"));

        // Two blocks with one number give two lines.
        EXPECT_EQ(int(l[2].TAB), 7);
        EXPECT_EQ(int32_t(l[2].EIL_NR), 3);
    }
}

TEST_P(Tachograph, AWorkbookOfAnotherLayoutSaysSoAndChangesNothing) {
    // Leaves one line with number 7, which the failing imports below must not touch.
    ASSERT_TRUE(hr::IMPORTAS(*ctx, workbook(QStringLiteral("pirma.xlsx"), block(25, 1, 7, "A", {{1, timeOf("08:00")}}))).ok);
    ASSERT_EQ(lines().size(), 1u);
    for (const char* format : {"xlsx", "xls"}) {
        // A blank first line, and a table that starts higher up.
        const QString f = workbook(QStringLiteral("kitoks.") + format, {{26, 1, 4}, {25, 5, QStringLiteral("x")}, {3, 1, 1}},
                                   QString::fromLatin1(format));
        // Column A of row 25 is blank, so the table ends before its first line, although rows 26
        // and 3 have numbers there. An import that finds no lines is a failure and does not empty
        // the table.
        const auto r = hr::IMPORTAS(*ctx, f);
        EXPECT_FALSE(r.ok) << format;
        EXPECT_TRUE(r.message.startsWith(QStringLiteral("Byloje ") + f + QStringLiteral(" nerasta nė vienos eilutės")))
            << r.message.toStdString();
        ASSERT_EQ(lines().size(), 1u) << format;
        EXPECT_EQ(lines()[0].TAB, 7);
    }
}

TEST_P(Tachograph, UnreadableWorkbookKeepsTheEarlierLines) {
    ASSERT_TRUE(hr::IMPORTAS(*ctx, workbook(QStringLiteral("pirma.xlsx"), block(25, 1, 7, "A", {{1, timeOf("08:00")}}))).ok);
    // Number 12 differs from the 7 already stored, so a workbook read by mistake would show in
    // TAB.
    const QList<Cell> other = block(25, 1, 12, "B", {{1, timeOf("06:00")}});
    const QString corrupt = dir.filePath(QStringLiteral("sugadinta.xlsx"));
    {
        // The file closes at the end of this block, so its bytes are on disk before the import
        // opens it.
        QFile f(corrupt);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // It starts with the ZIP signature that an xlsx file has, but no archive follows, so a
        // check of the first bytes alone would accept it.
        f.write("PK\x03\x04 ne knyga");
    }
    // The last workbook is readable, but its data is on a sheet named otherwise than
    // hr::kTachoSheet.
    const QString files[] = {
        corrupt,
        workbook(QStringLiteral("uzsifruota.xlsx"), other, QStringLiteral("xlsx"), hr::kTachoSheet, true),
        workbook(QStringLiteral("uzsifruota.xls"), other, QStringLiteral("xls"), hr::kTachoSheet, true),
        workbook(QStringLiteral("kitas_lapas.xlsx"), other, QStringLiteral("xlsx"), QStringLiteral("Lapas1")),
    };
    for (const QString& f : files) {
        const auto r = hr::IMPORTAS(*ctx, f);
        EXPECT_FALSE(r.ok) << f.toStdString();
        EXPECT_TRUE(r.message.contains(f)) << r.message.toStdString();
        const auto l = lines();
        ASSERT_EQ(l.size(), 1u) << f.toStdString();
        EXPECT_EQ(int(l[0].TAB), 7);
    }
}

TEST_P(Tachograph, BusyTableChangesNothing) {
    ASSERT_TRUE(hr::IMPORTAS(*ctx, workbook(QStringLiteral("pirma.xlsx"), block(25, 1, 7, "A", {{1, timeOf("08:00")}}))).ok);
    const QString next = workbook(QStringLiteral("antra.xlsx"), block(25, 1, 12, "B", {{1, timeOf("06:00")}}));
    // Another station writing the table meanwhile.
    st::Context other(inst->store());
    auto& t = other.table<db::TACHOMAT>();
    ASSERT_TRUE(t.open());
    // The transaction with its changed row stays open while the import runs, which is what makes
    // the table busy.
    ASSERT_TRUE(other.begin(5, {&t}));
    t.clear();
    t.set(db::TACHOMAT::EILNR_KEY);
    ASSERT_TRUE(t.next());
    t.rec.VDN = st::Decimal(9);
    ASSERT_TRUE(t.put());
    const auto r = hr::IMPORTAS(*ctx, next);
    // Only after the import has returned: an earlier rollback would free the table and the import
    // would meet no conflict. It also undoes the change to VDN before the lines are read.
    other.rollback();
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.message.isEmpty());
    const auto l = lines();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(int(l[0].TAB), 7);
}

// VALANDOS answers whether a cell counts as a day and gives its time as hours.minutes. "00:00" is
// a day with value 0, while an empty or blank cell is no day; "10" without a colon is ten hours.
TEST(TachographCell, Texts) {
    const struct {
        const char* text;
        bool day;
        const char* hm;
    } cases[] = {
        {"08:30", true, "8.30"}, {"8:30", true, "8.30"}, {"07:45:00", true, "7.45"}, {"00:00", true, "0"},
        {"  ", false, "0"},      {"", false, "0"},       {"10", true, "10"},         {"24:00", true, "24"},
    };
    for (const auto& c : cases) {
        st::Decimal v;
        EXPECT_EQ(hr::VALANDOS(QString::fromLatin1(c.text), &v), c.day) << c.text;
        // The value is compared only where the cell counts as a day.
        if (c.day) {
            EXPECT_EQ(v, dec(c.hm)) << c.text;
        }
    }
}

// April 2026: the 1st is a Wednesday, the 4th and 5th a weekend, the 6th
// Easter Monday, 30 days.
class TachoLoading : public Tachograph {
protected:
    void SetUp() override {
        Tachograph::SetUp();
        // A failed ASSERT in the base SetUp returns only from there, like a skip, so both are
        // tested before the tables are used.
        if (IsSkipped() || HasFatalFailure()) return;
        // Employee 7 is on vacation from the 1st to the 10th and on sick leave on the 20th and
        // 21st; the day table in the first loading test rests on these dates.
        auto& a = ctx->table<db::ATOST>();
        a.clear();
        a.rec.TN = 7;
        a.rec.APR = st::dayNumber(2026, 4, 1);
        a.rec.APB = st::dayNumber(2026, 4, 10);
        a.rec.TIPAS = 0;
        ASSERT_TRUE(a.add());
        auto& b = ctx->table<db::BIULDAT>();
        b.clear();
        b.rec.TN = 7;
        b.rec.NR = 1;
        b.rec.PR_DATA = st::dayNumber(2026, 4, 20);
        b.rec.PAB_DATA = st::dayNumber(2026, 4, 21);
        ASSERT_TRUE(b.add());
    }
    // Three blocks: 7 and 12 have cards, 99 has none. Number 7 has a night time without driving on
    // the 14th and a cell for day 31, which the import keeps because it is not told the month. The
    // parameter changes only day 1, so that a second import can differ from the first.
    QString april(const char* firstDay = "08:00") {
        QList<Cell> cells = block(25, 1, 7, "Petraitis", {{1, timeOf(firstDay)}, {15, timeOf("06:30")}, {31, timeOf("05:00")}},
                                  {{14, timeOf("01:30")}, {15, timeOf("00:45")}});
        cells += block(29, 2, 12, "Kazlauskas", {{2, timeOf("07:00")}});
        cells += block(33, 3, 99, "Be kortelės", {{2, timeOf("07:00")}});
        return workbook(QStringLiteral("balandis.xlsx"), cells);
    }
    // Reads through a context of its own, so the answer comes from the store and not from a record
    // buffer the tests have used. It returns the first sheet of that number in key order; if there
    // is none, the test is marked failed and goes on with an empty record.
    db::DTABEL_Rec sheetOf(int tn) {
        st::Context c(inst->store());
        auto& s = c.table<db::DTABEL>();
        EXPECT_TRUE(s.open());
        s.clear();
        s.set(db::DTABEL::TN_UNI_KEY);
        while (s.next())
            if (s.rec.TN == tn) return s.rec;
        ADD_FAILURE() << "no timesheet of " << tn;
        return {};
    }
    db::DTGRAF_Rec scheduleOf(int32_t nr) {
        st::Context c(inst->store());
        auto& g = c.table<db::DTGRAF>();
        EXPECT_TRUE(g.open());
        g.clear();
        g.rec.NR = nr;
        // EXPECT and not ASSERT, because the fatal form cannot be used in a function that returns
        // a value.
        EXPECT_TRUE(g.get(db::DTGRAF::NE_KEY)) << nr;
        return g.rec;
    }
};

TEST_P(TachoLoading, LinesBecomeSchedulesAndTimesheets) {
    ASSERT_TRUE(hr::IMPORTAS(*ctx, april()).ok);
    const auto r = hr::SUKURTI(*ctx, 2026, 4);
    // Numbers 7 and 12.
    EXPECT_EQ(r.loaded, 2);
    // The number without a card and the unmatched line stay, named.
    ASSERT_EQ(r.notLoaded.size(), 0);  // the unmatched line has number 0 and is not tried
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(int(lines()[0].TAB), 0);

    const db::DTABEL_Rec s = sheetOf(7);
    EXPECT_EQ(s.PVT.str(), QStringLiteral("Petraitis Petras"));
    EXPECT_EQ(int(s.ETAT_NR), 1);
    // DGRNN in the timesheet holds the number of the schedule made with it.
    const db::DTGRAF_Rec g = scheduleOf(s.DGRNN);
    EXPECT_EQ(int(g.POZ), 2);
    EXPECT_EQ(int(g.NN), 7);
    // In each row: the day, the timesheet's code and hours, then the schedule's code. On the 15th
    // a cell of 06:30 gives code 23 with 6.30 hours in the timesheet and code 3 in the schedule.
    const struct {
        int day;
        int rod;
        const char* val;
        int grafRod;
    } days[] = {
        {1, 23, "8", 3},                         // driving inside the vacation: a business trip with its hours
        {2, 16, "8", 36},                        // a vacation weekday counts 8.00
        {4, 16, "0", 36},                        // a vacation Saturday counts nothing
        {6, 16, "0", 36},                        // nor a vacation on a holiday
        {13, 36, "0", 36},                       // a weekday without driving or absence: P with no hours
        {15, 23, "6.30", 3}, {20, 13, "8", 36},  // sick leave
        {30, 36, "0", 36},
    };
    for (const auto& d : days) {
        EXPECT_EQ(int(s.ROD[size_t(d.day - 1)][0]), d.rod) << d.day;
        EXPECT_EQ(s.VAL[size_t(d.day - 1)][0].value(), dec(d.val)) << d.day;
        EXPECT_EQ(int(g.ROD[size_t(d.day - 1)]), d.grafRod) << d.day;
    }
    // Night hours without driving still give their entry.
    EXPECT_EQ(int(s.ROD[13][1]), 1);
    EXPECT_EQ(s.VAL[13][1].value(), dec("1.30"));
    EXPECT_EQ(int(s.ROD[14][1]), 1);
    // Day 31 of a 30-day month is not used.
    EXPECT_EQ(int(s.ROD[30][0]), 0);
    EXPECT_TRUE(g.VAL[30].value().isZero());
    EXPECT_EQ(int(g.ROD[30]), 0);

    const db::DTABEL_Rec other = sheetOf(12);
    // Each timesheet gets a schedule of its own.
    EXPECT_NE(other.DGRNN, s.DGRNN);
}

TEST_P(TachoLoading, LoadingTwiceKeepsTheLineAndTheFirstSheet) {
    ASSERT_TRUE(hr::IMPORTAS(*ctx, april()).ok);
    ASSERT_EQ(hr::SUKURTI(*ctx, 2026, 4).loaded, 2);
    const db::DTABEL_Rec first = sheetOf(7);
    // Day 1 is now 09:15 instead of 08:00, so an overwritten sheet or schedule would show.
    ASSERT_TRUE(hr::IMPORTAS(*ctx, april("09:15")).ok);
    const auto again = hr::SUKURTI(*ctx, 2026, 4);
    EXPECT_EQ(again.loaded, 0);
    // Both numbers are refused because their sheets for April exist. With the unmatched line,
    // which is not tried, all three lines stay.
    EXPECT_EQ(again.notLoaded.size(), 2);
    EXPECT_TRUE(again.notLoaded.join(u'|').contains(QStringLiteral("žiniaraštis jau yra")));
    EXPECT_EQ(lines().size(), 3u);
    const db::DTABEL_Rec now = sheetOf(7);
    // Compares the whole records byte by byte, so a change in any field fails, not only in the
    // ones checked elsewhere.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&now), sizeof now),
              QByteArray(reinterpret_cast<const char*>(&first), sizeof first));
    EXPECT_EQ(scheduleOf(first.DGRNN).VAL[0].value(), dec("8"));
}

TEST_P(TachoLoading, ANumberWithoutACardStays) {
    ASSERT_TRUE(hr::IMPORTAS(*ctx, april()).ok);
    auto& t = ctx->table<db::TACHOMAT>();
    t.clear();
    t.rec.EIL_NR = 2;
    ASSERT_TRUE(t.get(db::TACHOMAT::EILNR_KEY));
    t.rec.TAB = 55;  // changed by hand to a number no card has
    ASSERT_TRUE(t.put());
    const auto r = hr::SUKURTI(*ctx, 2026, 4);
    EXPECT_EQ(r.loaded, 1);
    ASSERT_EQ(r.notLoaded.size(), 1);
    EXPECT_TRUE(r.notLoaded[0].contains(QStringLiteral("nėra darbuotojo kortelės")));
    // The line with 55 and the unmatched one remain; the line of employee 7 was loaded and is
    // gone.
    EXPECT_EQ(lines().size(), 2u);
}

TEST_P(TachoLoading, TheNextScheduleNumberIsTakenAtOnce) {
    // Another station took the number the loading would hand out next.
    auto& g = ctx->table<db::DTGRAF>();
    g.clear();
    g.rec.NR = 41;
    g.rec.POZ = 0;
    g.rec.METAI = 2026;
    g.rec.MENUO = 3;
    ASSERT_TRUE(g.add());
    ASSERT_TRUE(hr::IMPORTAS(*ctx, april()).ok);
    std::atomic<int> loaded{0};
    std::vector<std::thread> stations;
    std::vector<std::unique_ptr<st::Store>> stores;
    // Each station gets a store of its own, so the two meet only in the data, as separate programs
    // would.
    for (int i = 0; i < 2; ++i) stores.push_back(inst->secondStore());
    for (int i = 0; i < 2; ++i)
        stations.emplace_back([&, i] {
            st::Context c(*stores[size_t(i)]);
            for (st::Table* t : std::initializer_list<st::Table*>{
                     &c.table<db::ZM01D>(), &c.table<db::TACHOMAT>(), &c.table<db::DTGRAF>(), &c.table<db::DTABEL>(),
                     &c.table<db::SVENTINES>(), &c.table<db::ATOST>(), &c.table<db::ATOIST>(), &c.table<db::BIULDAT>()})
                t->open();
            // The sum is atomic because both threads add to it. Which station loads which line is
            // left open.
            loaded += hr::SUKURTI(c, 2026, 4).loaded;
        });
    for (auto& s : stations) s.join();
    // A total of 2 means that no line was lost and none was loaded by both stations.
    EXPECT_EQ(loaded.load(), 2);
    const db::DTABEL_Rec a = sheetOf(7), b = sheetOf(12);
    EXPECT_GT(a.DGRNN, 41);
    EXPECT_GT(b.DGRNN, 41);
    // Equal numbers would mean that both timesheets point to one schedule.
    EXPECT_NE(a.DGRNN, b.DGRNN);
}

// The derived suite needs its own instantiation; the one for Tachograph does not cover its tests.
// TachographCell needs none, as it uses no store.
INSTANTIATE_TEST_SUITE_P(Backends, TachoLoading, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

INSTANTIATE_TEST_SUITE_P(Backends, Tachograph, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

}  // namespace
