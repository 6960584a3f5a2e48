// The one-time hours conversion of timesheets and schedules on both
// backends: decimal hours become hours.minutes once, with its marker; a
// second run, a run that fails half-way and a folder this system made
// convert nothing twice.
#include "conv_fixture.h"
#include "hr/conversions/conversions.h"
#include "hr/core/new_data.h"
#include "tables/suite.h"
#include "tables/worktime.h"

using namespace conv_test;
using hr::conv::Migr;

namespace {

st::Decimal dec(const char* s) { return *st::Decimal::parse(QString::fromLatin1(s)); }
QString text(st::Decimal v) { return v.toString(2); }

class HoursConversion : public Folder {
protected:
    bool marked() {
        auto& p = made<db::PAVAD>();
        p.clear();
        p.rec.ZNR = hr::conv::kHoursMarkList;
        p.rec.KOD = hr::conv::kHoursMarkCode;
        return p.get(db::PAVAD::NR_KEY) && p.rec.PAV.str() == QStringLiteral("Darbo l. apskaita konvertuota");
    }
    // Sheet of employee tn with `v` as hours of day 1 event 1, day 31
    // event 20 and day 15 event 3 (0 elsewhere).
    void addSheet(int tn, const char* v) {
        auto& t = made<db::DTABEL>();
        t.clear();
        t.rec.TN = int16_t(tn);
        t.rec.METAI = 2010;
        t.rec.MENUO = 3;
        t.rec.PVT = QStringLiteral("Darbuotojas %1").arg(tn);
        for (auto [d, e] : {std::pair{0, 0}, {30, 19}, {14, 2}}) {
            t.rec.VAL[size_t(d)][size_t(e)] = dec(v);
            t.rec.ROD[size_t(d)][size_t(e)] = 3;
        }
        ASSERT_TRUE(t.add());
    }
    std::vector<QString> sheetHours() {
        std::vector<QString> out;
        auto& t = made<db::DTABEL>();
        t.set(-1);
        while (t.next())
            for (auto [d, e] : {std::pair{0, 0}, {30, 19}, {14, 2}, {1, 0}}) out.push_back(text(t.rec.VAL[size_t(d)][size_t(e)]));
        return out;
    }
    void addSchedule(int nr, const char* day, const char* weekday) {
        auto& g = made<db::DTGRAF>();
        g.clear();
        g.rec.NR = nr;
        g.rec.NN = int16_t(nr);  // an owner of its own: one schedule per owner and month
        g.rec.METAI = 2010;
        g.rec.MENUO = 3;
        g.rec.VAL[0] = dec(day);
        g.rec.VAL[30] = dec(day);
        g.rec.DDT[0] = dec(weekday);
        g.rec.DDT[6] = dec(weekday);
        g.rec.DV[0][0] = dec("8.50");
        g.rec.DP[0][1] = dec("12.50");
        ASSERT_TRUE(g.add());
    }
    std::vector<QString> scheduleHours() {
        std::vector<QString> out;
        auto& g = made<db::DTGRAF>();
        g.set(-1);
        while (g.next())
            for (st::Decimal v : {g.rec.VAL[0].value(), g.rec.VAL[30].value(), g.rec.VAL[1].value(), g.rec.DDT[0].value(),
                                  g.rec.DDT[6].value(), g.rec.DV[0][0].value(), g.rec.DP[0][1].value()})
                out.push_back(text(v));
        return out;
    }
};

TEST_P(HoursConversion, DecimalHoursBecomeHoursAndMinutesOnce) {
    const struct {
        const char* before;
        const char* after;
    } cases[] = {{"7.50", "7.30"}, {"7.25", "7.15"}, {"8.00", "8.00"}, {"0.01", "0.01"}, {"0.99", "0.59"}, {"12.75", "12.45"}};
    made<db::PAVAD>();
    int tn = 0;
    for (const auto& c : cases) addSheet(++tn, c.before);
    addSchedule(1, "7.50", "8.25");
    addSchedule(2, "0.00", "0.00");

    EXPECT_EQ(hr::conv::LAIK_PERSK(*ctx), Migr::Done);
    EXPECT_TRUE(marked());
    std::vector<QString> want;
    for (const auto& c : cases)
        for (const char* v : {c.after, c.after, c.after, "0.00"}) want.push_back(QString::fromLatin1(v));
    EXPECT_EQ(sheetHours(), want);
    // Day values and weekday lengths convert; zero stays zero; the clock
    // times of the intervals and breaks are not durations and stay.
    const std::vector<QString> schedules{"7.30", "7.30", "0.00", "8.15", "8.15", "8.50", "12.50",
                                         "0.00", "0.00", "0.00", "0.00", "0.00", "8.50", "12.50"};
    EXPECT_EQ(scheduleHours(), schedules);

    // The marker is there: a second window converts nothing.
    EXPECT_EQ(hr::conv::LAIK_PERSK(*ctx), Migr::NotNeeded);
    EXPECT_EQ(sheetHours(), want);
    EXPECT_EQ(scheduleHours(), schedules);
}

// A sheet held by another workstation cannot be written: the run changes no
// sheet, no schedule and writes no marker, so the next start converts each
// value exactly once.
TEST_P(HoursConversion, AFailedRunConvertsNothing) {
    made<db::PAVAD>();
    for (int tn = 1; tn <= 3; ++tn) addSheet(tn, "7.50");
    addSchedule(1, "7.50", "7.50");
    made<db::DTABEL>().close();
    auto other = inst->secondStore();
    st::Context otherCtx(*other);
    auto& held = otherCtx.table<db::DTABEL>();
    ASSERT_TRUE(held.open());
    held.set(-1);
    ASSERT_TRUE(held.next());
    ASSERT_TRUE(held.next());  // the second sheet: the first is already converted when the write fails
    ASSERT_TRUE(held.holdCurrent(1));

    EXPECT_EQ(hr::conv::LAIK_PERSK(*ctx), Migr::Failed);
    EXPECT_FALSE(marked());
    for (const QString& v : sheetHours())
        EXPECT_TRUE(v == QStringLiteral("7.50") || v == QStringLiteral("0.00")) << v.toStdString();
    EXPECT_EQ(scheduleHours().front(), QStringLiteral("7.50"));

    held.release();
    EXPECT_EQ(hr::conv::LAIK_PERSK(*ctx), Migr::Done);
    for (const QString& v : sheetHours())
        EXPECT_TRUE(v == QStringLiteral("7.30") || v == QStringLiteral("0.00")) << v.toStdString();
    EXPECT_EQ(scheduleHours().front(), QStringLiteral("7.30"));
    EXPECT_EQ(hr::conv::LAIK_PERSK(*ctx), Migr::NotNeeded);
    EXPECT_EQ(scheduleHours().front(), QStringLiteral("7.30"));
}

// A data folder this system makes has its hours in hours.minutes from the
// start: a schedule of 7.30 made there stays 7.30.
TEST_P(HoursConversion, ANewDataFolderIsNeverConverted) {
    ASSERT_GT(hr::createTables(*ctx), 0);
    EXPECT_TRUE(marked());
    addSchedule(1, "7.30", "7.30");
    EXPECT_EQ(hr::conv::LAIK_PERSK(*ctx), Migr::NotNeeded);
    EXPECT_EQ(scheduleHours().front(), QStringLiteral("7.30"));
}

INSTANTIATE_TEST_SUITE_P(Backends, HoursConversion, ::testing::ValuesIn(testing_support::backends()), label);

}  // namespace
