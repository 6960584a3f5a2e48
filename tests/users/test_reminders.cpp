// Reminders: which are due, their next dates and when they close, on a
// clock of the test's own.
#include "../dialogs/recorder.h"
#include "dialogs/mem.h"
#include "support/fixture.h"
#include "tables/suite.h"
#include "users/reminders.h"

#include <QDate>
#include <QTime>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

int32_t day(int y, int m, int d) { return st::dayNumber(y, m, d); }
int32_t at(int h, int m) { return st::timeNumber(QTime(h, m)); }

class Reminders : public ::testing::TestWithParam<st::Backend> {
protected:
    void SetUp() override {
        inst = std::make_unique<Installation>(GetParam());
        if (!inst->ready()) GTEST_SKIP() << "no PostgreSQL server";
        ctx = std::make_unique<st::Context>(inst->store());
        app::resetState();
        app::mem().MVAR = QStringLiteral("Jonas");
        createOpen<db::SENPRI>(*ctx);
    }
    void TearDown() override {
        ctx.reset();
        inst.reset();
    }
    int32_t add(int kind, int rep, const char* mask, int32_t next, int h = 9, int32_t until = 0, const char* owner = "Jonas") {
        auto& t = ctx->table<db::SENPRI>();
        t.clear();
        t.rec.ID = ++ids;
        t.rec.PR_TIPAS = uint8_t(kind);
        t.rec.PR_REP = uint8_t(rep);
        t.rec.PR_KART = QString::fromLatin1(mask);
        t.rec.PR_SEKANTIS = next;
        t.rec.PR_LAIKAS = st::Time4::from(QTime(h, 0));
        if (until) t.rec.PR_VYKIKI = st::Date4::from(st::dateOfDay(until));
        t.rec.V_ID = QString::fromLatin1(owner);
        t.rec.PR_TEKSTAS = QStringLiteral("Priminimas %1").arg(ids);
        EXPECT_TRUE(t.add());
        return ids;
    }
    db::SENPRI_Rec row(int32_t id) {
        auto& t = ctx->table<db::SENPRI>();
        t.clear();
        t.rec.ID = id;
        EXPECT_TRUE(t.get(db::SENPRI::ID_KEY));
        return t.rec;
    }
    // Runs a check at that moment; the texts shown, in order.
    QStringList check(int32_t today, int32_t now) {
        QStringList shownTexts;
        usr::ReminderClock c{[today] { return today; }, [now] { return now; }};
        usr::RECEIVE_PRI(*ctx, c, [&](const QString& caption, const QString& text) { shownTexts << caption + '|' + text; });
        return shownTexts;
    }

    std::unique_ptr<Installation> inst;
    std::unique_ptr<st::Context> ctx;
    ScriptedSeam seam;
    int32_t ids = 0;
};

const int32_t kMon = day(2026, 12, 14), kThu = day(2026, 12, 17);

TEST_P(Reminders, DailyFromItsTimeOnceAndThenTomorrow) {
    EXPECT_EQ(usr::weekdayOf(kMon), 1);
    EXPECT_EQ(usr::weekdayOf(kMon + 6), 7);
    const int32_t a = add(1, 1, "1111111", kThu);
    const int32_t b = add(1, 1, "1111111", kThu - 3);
    EXPECT_EQ(check(kThu, at(8, 59)), QStringList{QStringLiteral("Jums primename kas dieną|Priminimas 2")});
    EXPECT_EQ(row(b).PR_SEKANTIS, kThu + 1);  // three days late: shown once
    EXPECT_EQ(row(a).PR_SEKANTIS, kThu);
    EXPECT_EQ(row(a).PR_RDATA.toQDate(), st::dateOfDay(kThu));  // walked, not due
    EXPECT_EQ(check(kThu, at(9, 1)), QStringList{QStringLiteral("Jums primename kas dieną|Priminimas 1")});
    EXPECT_EQ(row(a).PR_SEKANTIS, kThu + 1);
    EXPECT_TRUE(check(kThu, at(23, 0)).isEmpty());
    // Nobody logged in: no check.
    app::mem().MVAR.clear();
    EXPECT_TRUE(check(kThu + 5, at(12, 0)).isEmpty());
    EXPECT_EQ(row(a).PR_SEKANTIS, kThu + 1);
}

TEST_P(Reminders, WeeklyMovesToTheNextMarkedDay) {
    const int32_t a = add(2, 1, "1001000", kMon);
    EXPECT_EQ(check(kMon, at(10, 0)).size(), 1);
    EXPECT_EQ(row(a).PR_SEKANTIS, kThu);
    EXPECT_EQ(check(kThu, at(10, 0)).size(), 1);
    EXPECT_EQ(row(a).PR_SEKANTIS, kMon + 7);
    // Overdue from an earlier week and due today: shown once, not again today.
    const int32_t b = add(2, 1, "1001000", kMon - 7);
    EXPECT_EQ(check(kThu, at(10, 0)), QStringList{QStringLiteral("Jums primename kas savaitę|Priminimas 2")});
    EXPECT_EQ(row(b).PR_SEKANTIS, kMon + 7);
    EXPECT_TRUE(check(kThu, at(11, 0)).isEmpty());
    // One-time for Monday only: shown, then closed.
    const int32_t c = add(2, 0, "1000000", kMon + 7);
    EXPECT_EQ(check(kMon + 7, at(10, 0)).size(), 3);
    EXPECT_EQ(row(c).PR_KART.str(), QStringLiteral("0000000"));
    EXPECT_EQ(row(c).PR_BUKLE, 1);
    EXPECT_EQ(row(a).PR_BUKLE, 0);
}

TEST_P(Reminders, MonthlyKeepsItsDayOrTheMonthsLast) {
    const int32_t a = add(0, 1, "1111111", day(2026, 12, 15));
    EXPECT_EQ(check(day(2026, 12, 15), at(10, 0)).front(), QStringLiteral("Jums primename kas mėnesį|Priminimas 1"));
    EXPECT_EQ(row(a).PR_SEKANTIS, day(2027, 1, 15));
    // The 31st shown on 31 January: the last day of February, then that day.
    const int32_t b = add(0, 1, "1111111", day(2027, 1, 31));
    check(day(2027, 1, 31), at(10, 0));
    EXPECT_EQ(row(b).PR_SEKANTIS, day(2027, 2, 28));
    check(day(2027, 2, 28), at(10, 0));
    EXPECT_EQ(row(b).PR_SEKANTIS, day(2027, 3, 28));
}

TEST_P(Reminders, ClosingRules) {
    // Valid until today: shown, then closed.
    const int32_t a = add(1, 1, "1111111", kThu, 9, kThu);
    // One-time daily not yet due stays open until it was shown.
    const int32_t b = add(1, 0, "1111111", kThu, 12);
    // A daily one with an empty mask closes at once, unshown.
    const int32_t c = add(1, 1, "0000000", kThu, 12);
    // Another user's reminder is never walked.
    const int32_t d = add(1, 1, "1111111", kThu - 1, 1, 0, "Ona");
    EXPECT_EQ(check(kThu, at(10, 0)).size(), 1);
    EXPECT_EQ(row(a).PR_BUKLE, 1);
    EXPECT_EQ(row(b).PR_BUKLE, 0);
    EXPECT_EQ(row(c).PR_BUKLE, 1);
    EXPECT_EQ(row(d).PR_SEKANTIS, kThu - 1);
    EXPECT_EQ(check(kThu, at(13, 0)), QStringList{QStringLiteral("Jums primename kas dieną|Priminimas 2")});
    EXPECT_EQ(row(b).PR_BUKLE, 1);
    // Closed ones are never walked again.
    EXPECT_TRUE(check(kThu + 3, at(13, 0)).isEmpty());
}

TEST_P(Reminders, AnUnknownKindIsReportedOncePerRun) {
    const int32_t a = add(7, 1, "1111111", kThu - 1);
    const size_t before = seam.shown.size();
    EXPECT_TRUE(check(kThu, at(10, 0)).isEmpty());
    EXPECT_TRUE(check(kThu + 1, at(10, 0)).isEmpty());
    // Once for the whole run (another case may have shown it first).
    EXPECT_LE(seam.shown.size() - before, 1u);
    for (size_t i = before; i < seam.shown.size(); ++i)
        EXPECT_EQ(seam.shown[i].text, QStringLiteral("NENUMATYTA LOGIKOS KLAIDA"));
    EXPECT_EQ(row(a).PR_SEKANTIS, kThu - 1);  // neither shown nor moved
    EXPECT_EQ(row(a).PR_RDATA.toQDate(), st::dateOfDay(kThu + 1));
}

INSTANTIATE_TEST_SUITE_P(Backends, Reminders, ::testing::ValuesIn(backends()), backendName);

}  // namespace
