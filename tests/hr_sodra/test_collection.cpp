// The collection of a notice's individuals into the work list, and the
// dismissals' reported sums it replaces, on both backends.
#include "hr/core/state.h"
#include "hr/sodra/collection.h"
#include "hr/sodra/work_list.h"
#include "notices_fixture.h"
#include "storage/connection.h"
#include "tables/employees.h"
#include "tables/payroll.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <tuple>

using namespace testing_support;
using namespace hr::sodra;

namespace {

// Takes well-formed literals with a decimal point. The parse result is dereferenced at once, with
// no check.
st::Decimal d(const char* s) { return *st::Decimal::parse(QString::fromLatin1(s)); }
int32_t day(int y, int m, int dd) { return st::dayNumber(y, m, dd); }

// Prepares a company, a calendar and a running state for March 2024. The tests then add cards,
// contributions and reported rows, run INIT_DARB, and read the work list and the reported rows
// back.
class Collection : public OnNotices {
protected:
    void SetUp() override {
        OnNotices::SetUp();
        // The base SetUp may have skipped or failed, which does not stop this function by itself.
        if (IsSkipped() || HasFatalFailure()) return;
        auto& z = made<db::ZIM14>(*ctx);
        z.clear();
        z.rec.IP = QStringLiteral("UAB Testas");
        z.rec.SODR_POZ = QStringLiteral("1");
        ASSERT_TRUE(z.add());
        // made() creates and opens a table that is not open yet. They stay open, so the helpers
        // below can add rows straight through ctx.
        made<db::ZM01D>(*ctx);
        made<db::KAL>(*ctx);
        made<db::SODRA>(*ctx);
        made<db::SODRA2>(*ctx);
        made<db::DUT01>(*ctx);
        auto& t = made<db::DRKM>(*ctx);
        t.clear();
        t.rec.DRK = 1;
        t.rec.PZ11 = QStringLiteral("1");
        ASSERT_TRUE(t.add());
        // Twelve equal months, so a sum does not depend on its month. With the rate of 1.77 per
        // cent, a contribution of 17.70 stands for an income of 17.70 / 0.0177 = 1000.00, and
        // 35.40 for 2000.00.
        for (int m = 1; m <= 12; ++m) {
            auto& k = ctx->table<db::KAL>();
            k.clear();
            k.rec.MET = 2024;
            k.rec.M = uint8_t(m);
            k.rec.ASOCDR = d("1.77");
            k.rec.MINATL = d("924");
            ASSERT_TRUE(k.add());
        }
        // INIT_DARB gets the kind of notice and the period from this shared state and not as
        // arguments, so a test changes them here before it collects.
        hr::HrState& hs = hr::state();
        hs.VDARB = QStringLiteral("D");
        hs.LAIK_PR = day(2024, 3, 1);
        hs.LAIK_PAB = day(2024, 3, 31);
    }
    // Here hired comes before dismissed, while stored() takes the two dates the other way round. A
    // dismissal of 0 means still employed.
    void card(int tn, const char* name, int32_t hired, int32_t dismissed) {
        auto& z = ctx->table<db::ZM01D>();
        z.clear();
        z.rec.TN = int16_t(tn);
        z.rec.PVT = QString::fromUtf8(name);
        z.rec.POBUDIS = QStringLiteral("0");
        z.rec.DPDAT = hired;
        z.rec.ATDAT = dismissed;
        z.rec.PROF_LPK = QStringLiteral("241101");
        ASSERT_TRUE(z.add());
    }
    // Writes a reported row as if an earlier collection had left it. It serves both as a past
    // hiring and as a stale dismissal to be replaced.
    void stored(int tn, int32_t dismissed, int32_t hired, const char* income) {
        auto& s = ctx->table<db::SODRA2>();
        s.clear();
        s.rec.TN = int16_t(tn);
        s.rec.ATL_DATA = dismissed;
        s.rec.PRI_DATA = hired;
        s.rec.SOD_APM = d(income);
        ASSERT_TRUE(s.add());
    }
    // The two year fields and the two month fields get the same values, and so do the two sums.
    void contribution(int tn, int month, const char* s) {
        auto& t = ctx->table<db::SODRA>();
        t.clear();
        t.rec.TN = int16_t(tn);
        t.rec.MT = t.rec.MTU = 2024;
        t.rec.M = t.rec.MU = uint8_t(month);
        t.rec.S = d(s);
        t.rec.S_N = d(s);
        ASSERT_TRUE(t.add());
    }
    // Returns the rows in the order of the given key. The work list is read with -1 instead of a
    // key, and the tests expect its rows in the order they were collected.
    template <typename D>
    std::vector<typename D::Rec> all(int key) {
        auto& t = ctx->table<D>();
        ui::TableUse use(t, 0);
        std::vector<typename D::Rec> rows;
        t.clear();
        t.set(key);
        while (t.next()) rows.push_back(t.rec);
        return rows;
    }
};

TEST_P(Collection, HiringsOfThePeriodEarlierFirst) {
    // Employee 1 has two hirings in March, the card's on the 20th and the stored one on the 2nd.
    // Both are expected, the earlier first.
    card(1, "Jonaitis Jonas", day(2024, 3, 20), 0);
    stored(1, day(2024, 3, 10), day(2024, 3, 2), "0");  // an earlier employment of the period
    card(2, "Petraitė Ona", day(2024, 4, 2), 0);        // after the period, a stored hiring of it
    stored(2, day(2024, 3, 12), day(2024, 3, 5), "0");
    card(3, "Kazlauskas Rimas", day(2024, 2, 1), 0);  // before the period
    // Hired on the first day of the period, which still counts as inside it.
    card(4, "Žukas Petras", day(2024, 3, 1), 0);
    const CollectionOutcome out = INIT_DARB(*ctx, 1);
    // Two rows for employee 1, one for 2 from the stored hiring, and one for 4. The hiring of
    // employee 3 on 1 February falls before the period.
    EXPECT_EQ(out.rows, 4);
    const auto rows = all<db::QGRUP>(-1);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(std::make_pair(int(rows[0].TN), rows[0].DAT.value()), std::make_pair(1, day(2024, 3, 2)));
    EXPECT_EQ(std::make_pair(int(rows[1].TN), rows[1].DAT.value()), std::make_pair(1, day(2024, 3, 20)));
    EXPECT_EQ(std::make_pair(int(rows[2].TN), rows[2].DAT.value()), std::make_pair(2, day(2024, 3, 5)));
    EXPECT_EQ(std::make_pair(int(rows[3].TN), rows[3].DAT.value()), std::make_pair(4, day(2024, 3, 1)));
    // The profession code 241101 is cut to four digits.
    EXPECT_EQ(rows[3].PROF.str(), QStringLiteral("2411"));
    EXPECT_NE(rows[3].PNT, 0);
    // The collection also leaves the calendar's rate in the running state.
    EXPECT_EQ(hr::state().MIN_S30, d("1.77"));
}

TEST_P(Collection, DismissalsReplaceTheirReportedRows) {
    card(1, "Jonaitis Jonas", day(2020, 1, 1), day(2024, 3, 15));
    // At 1.77 per cent this gives the income of 1000.00 expected below, in place of the 5 in the
    // stale row.
    contribution(1, 3, "17.70");
    stored(1, day(2024, 3, 15), day(2020, 1, 1), "5");  // a stale row of this dismissal
    // This dismissal has no reported row yet, so it tests the adding of a new one next to the
    // replacing of an old one. Employee 3 is not dismissed and gives no row.
    card(2, "Petraitė Ona", day(2020, 1, 1), day(2024, 3, 20));
    contribution(2, 3, "35.40");
    card(3, "Kazlauskas Rimas", day(2020, 1, 1), 0);
    const CollectionOutcome out = INIT_DARB(*ctx, 2);
    EXPECT_TRUE(out.stored);
    EXPECT_EQ(out.rows, 2);
    const auto rows = all<db::QGRUP>(-1);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].SOD_APM.value(), d("1000.00"));
    EXPECT_EQ(rows[0].SOD_S.value(), d("17.70"));
    EXPECT_EQ(rows[1].SOD_APM.value(), d("2000.00"));
    const auto reported = all<db::SODRA2>(db::SODRA2::TN_KEY);
    // Two rows and not three: the stale row was replaced, not kept beside the new one.
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[0].SOD_APM.value(), d("1000.00"));
    EXPECT_EQ(reported[1].SOD_S.value(), d("35.40"));
    // Collected again, the same rows.
    INIT_DARB(*ctx, 2);
    // Running the notice twice must not pile up rows, either in the reported table or in the work
    // list.
    EXPECT_EQ(all<db::SODRA2>(db::SODRA2::TN_KEY).size(), 2u);
    EXPECT_EQ(all<db::QGRUP>(-1).size(), 2u);
}

TEST_P(Collection, ManyDismissalsAreWrittenInGroupsNotARowAStatement) {
    // Twelve dismissals, half of them with a stale reported row: the list's
    // rows and the new reported rows each go as one insert.
    for (int tn = 1; tn <= 12; ++tn) {
        // The dismissals fall on 2 to 13 March, so all twelve lie within the period.
        card(tn, ("Jonaitis " + std::to_string(tn)).c_str(), day(2020, 1, 1), day(2024, 3, tn + 1));
        contribution(tn, 3, "17.70");
        // The even numbers get a stale row, which makes six replacements and six new rows.
        if (tn % 2 == 0) stored(tn, day(2024, 3, tn + 1), day(2020, 1, 1), "5");
    }
    const std::string reported = ctx->table<db::SODRA2>().state().loc.table;
    std::vector<st::SentStatement> log;
    // The recording covers the collection alone. It is switched off right after, since the log is
    // a local variable and the reads below would add their own statements.
    st::Connection::recordTo(&log);
    const CollectionOutcome out = INIT_DARB(*ctx, 2);
    st::Connection::recordTo(nullptr);
    EXPECT_TRUE(out.stored);
    EXPECT_EQ(out.rows, 12);
    // (The server takes a group's rows as a copy, not an insert.)
    auto inserts = [&log](const std::string& table) {
        // Counts the statements that begin with INSERT or COPY and name the table; rfind() with
        // position 0 tests the beginning of the text. Statements marked meta are left out.
        return std::count_if(log.begin(), log.end(), [&](const st::SentStatement& s) {
            return !s.meta && (s.sql.rfind("INSERT", 0) == 0 || s.sql.rfind("COPY", 0) == 0) &&
                   s.sql.find(table) != std::string::npos;
        });
    };
    // At most one is asked for, so a backend that records no such statement passes too. Whether
    // the rows really arrived is checked below.
    EXPECT_LE(inserts(workList(*ctx).state().loc.table), 1);
    EXPECT_LE(inserts(reported), 1);
    EXPECT_EQ(all<db::QGRUP>(-1).size(), 12u);
    const auto rows = all<db::SODRA2>(db::SODRA2::TN_KEY);
    ASSERT_EQ(rows.size(), 12u);
    // A stale row that was passed over would lack the computed 17.70.
    for (const db::SODRA2_Rec& r : rows) EXPECT_EQ(r.SOD_S.value(), d("17.70")) << r.TN;
}

TEST_P(Collection, AFailedReplacementKeepsTheReportedRowsAndSaysSo) {
    card(1, "Jonaitis Jonas", day(2020, 1, 1), day(2024, 3, 15));
    contribution(1, 3, "17.70");
    // Employee 1 has a reported row to rewrite and employee 2 has none, so the second needs an
    // insert, the step that is made to fail.
    stored(1, day(2024, 3, 15), day(2020, 1, 1), "5");
    card(2, "Petraitė Ona", day(2020, 1, 1), day(2024, 3, 20));
    contribution(2, 3, "35.40");
    // The second dismissal's new row cannot be written: the first one's
    // rewrite, done before it, goes back too.
    auto& s = ctx->table<db::SODRA2>();
    const std::string table = s.state().loc.table;
    // The helper uses fatal checks of its own, which would not end this test without the wrapper.
    ASSERT_NO_FATAL_FAILURE(testing_support::refuseInserts(inst->store(), table, "refuse_new"));
    // The seam has to exist before the collection, because it catches the messages that would be
    // shown to the user.
    ScriptedSeam seam;
    const CollectionOutcome out = INIT_DARB(*ctx, 2);
    EXPECT_FALSE(out.stored);
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_TRUE(seam.shown[0].text.contains(QStringLiteral("SODRA2"))) << seam.shown[0].text.toStdString();
    const auto reported = all<db::SODRA2>(db::SODRA2::TN_KEY);
    // One row with the old 5 shows that the rewrite of employee 1 was undone together with the
    // failed insert.
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].SOD_APM.value(), d("5"));
    // The notice's rows still carry the computed sums.
    EXPECT_EQ(all<db::QGRUP>(-1).size(), 2u);
}

TEST_P(Collection, NothingOfTheKindLeavesTheListEmpty) {
    card(1, "Jonaitis Jonas", day(2024, 3, 20), 0);
    ASSERT_TRUE(recreateWorkList(*ctx));
    auto& q = workList(*ctx);
    // Leaves a row from an earlier notice in the list. It must be gone afterwards even though the
    // new collection finds nobody.
    q.clear();
    q.rec.TN = 9;
    ASSERT_TRUE(q.add());
    // Closed so that the collection starts with the list not open here.
    q.close();
    // The card's hiring lies within March, so it is the kind of notice, P, that leaves it out.
    hr::state().VDARB = QStringLiteral("P");
    EXPECT_EQ(INIT_DARB(*ctx, 1).rows, 0);
    EXPECT_TRUE(all<db::QGRUP>(-1).empty());
}

// The notice's rates of every tariff with the calendar of 2018 and of 2026:
// the reduced tariff takes the calendar's rates; where the rules give a
// negative rate (a foreigner's and public works' insurer rate from 2019),
// the collection stops, names the tariff, the rate and the calendar row,
// and the list stays empty.
TEST_P(Collection, TheRatesOfEachTariffAndNoNegativeOne) {
    // Keeps the calendar rows by year, so the expected message can be worked out from the same row
    // that the collection reads.
    std::map<int, db::KAL_Rec> calendar;
    for (auto [year, insurer, insured, addition] :
         {std::tuple{2018, "31.18", "9.00", "0"}, std::tuple{2026, "1.77", "19.50", "0.72"}}) {
        auto& k = ctx->table<db::KAL>();
        k.clear();
        k.rec.MET = int16_t(year);
        k.rec.M = 3;
        k.rec.ASOCDR = d(insurer);
        k.rec.AISOCDR = d(insured);
        k.rec.ASOCDRT = d(addition);
        ASSERT_TRUE(k.add());
        calendar[year] = k.rec;
    }
    // Hired outside both periods, so the list is empty in either case. What tells the cases apart
    // is the refusal and the message.
    card(1, "Jonaitis Jonas", day(2020, 1, 1), 0);
    // The figures for V and U fit a fixed amount taken off the calendar's insurer rate. For V,
    // 31.18 - 30.80 = 0.38 but 1.77 - 30.80 = -29.03; for U, 31.18 - 3.00 = 28.18 but 1.77 - 3.00
    // = -1.23. These two are refused in 2026. P and R come out the same in both years.
    const struct {
        const char* kind;
        int year;
        const char *insurer, *insured;  // nullptr: refused
        const char* named;              // what the refusal names
    } cases[] = {
        {"D", 2018, "31.18", "9.00", nullptr}, {"D", 2026, "1.77", "19.50", nullptr},  {"P", 2018, "30.98", "9.00", nullptr},
        {"P", 2026, "30.98", "9.00", nullptr}, {"V", 2018, "0.38", "0", nullptr},      {"V", 2026, nullptr, nullptr, "-29,03"},
        {"U", 2018, "28.18", "3.00", nullptr}, {"U", 2026, nullptr, nullptr, "-1,23"}, {"L", 2018, "31.18", "9.00", nullptr},
        {"L", 2026, "1.77", "19.50", nullptr}, {"R", 2018, "0.18", "0", nullptr},      {"R", 2026, "0.18", "0", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.year));
        hr::HrState& hs = hr::state();
        hs.VDARB = QString::fromLatin1(c.kind);
        hs.LAIK_PR = day(c.year, 3, 1);
        hs.LAIK_PAB = day(c.year, 3, 31);
        const db::KAL_Rec& row = calendar[c.year];
        // Comes after the state is set, because noticeChoice() takes no arguments and describes
        // the notice chosen there.
        const NoticeRates rates = noticeRates(noticeChoice(), companyValues(*ctx), row, 0);
        const QString refusal = negativeRateMessage(noticeChoice(), rates, row);
        ScriptedSeam seam;
        const CollectionOutcome out = INIT_DARB(*ctx, 1);
        if (c.insurer) {
            EXPECT_EQ(rates.insurer, d(c.insurer));
            EXPECT_EQ(rates.insured, d(c.insured));
            EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
            EXPECT_FALSE(out.refused);
            continue;
        }
        EXPECT_TRUE(out.refused);
        EXPECT_EQ(out.rows, 0);
        ASSERT_EQ(seam.shown.size(), 1u);
        const QString told = seam.shown[0].text;
        EXPECT_EQ(told, refusal);
        // The message shows numbers with a decimal comma, and it gives the calendar's own rate,
        // 1,77, beside the negative result.
        for (const QString& part :
             {QString::fromLatin1(c.named), QStringLiteral("%1 m. 3 mėn.").arg(c.year), QStringLiteral("1,77")})
            EXPECT_TRUE(told.contains(part)) << told.toStdString();
        EXPECT_TRUE(told.contains(c.kind[0] == 'U' ? QStringLiteral("Užsieniečiai, D viza")
                                                   : QStringLiteral("Viešuosius darbus dirbantiems")))
            << told.toStdString();
        EXPECT_TRUE(all<db::QGRUP>(-1).empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, Collection, ::testing::ValuesIn(backends()), backendName);

}  // namespace
