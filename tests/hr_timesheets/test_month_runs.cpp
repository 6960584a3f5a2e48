// The automatic filling's runs on fixture tables, on both backends: who a
// company, unit or collective run takes, the overwrite answers, the day
// range, the one-employee fill, and the splits at change orders.
#include "hr/timesheets/month_runs.h"
#include "month_fixture.h"

#include <utility>

using namespace month_test;

class MonthRuns : public Months {
protected:
    static constexpr int Y = 2024, M = 5;  // May 2024: 31 days
    void SetUp() override {
        Months::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        schedule(1, 0, Y, M, 0, "8.00");   // the company's
        schedule(2, 1, Y, M, 10, "7.00");  // unit 10's
    }
    hr::FillRun runOf(int scope, int unit = 0, int collective = 0, hr::DayRange range = {}) {
        hr::FillRun r;
        r.scope = scope;
        r.range = range;
        r.sheet.METAI = Y;
        r.sheet.MENUO = M;
        r.sheet.ETAT_NR = 1;
        r.sheet.ST = int16_t(unit);
        r.sheet.KL = int16_t(collective);
        r.sheet.DGRNN = 1;
        return r;
    }
    hr::FillCount fill(const hr::FillRun& r) {
        const hr::MonthFill f = hr::prepareMonthFill(*ctx, Y, M);
        return hr::TAB_NEW_F_RUN(*ctx, f, r);
    }
    // The month's sheets as "tn/unit/position" in key order.
    QStringList made() {
        QStringList out;
        auto& t = ctx->table<db::DTABEL>();
        t.clear();
        t.set(db::DTABEL::TN_UNI_KEY);
        while (t.next())
            if (t.rec.METAI == Y && t.rec.MENUO == M)
                out << QStringLiteral("%1/%2/%3").arg(int(t.rec.TN)).arg(int(t.rec.ST)).arg(int(t.rec.ETAT_NR));
        ctx->error().clear();
        return out;
    }
    // Employee 2's sheet of the month in unit 10 and collective 10, full
    // time, as a station other than the fill's reads or adds it.
    static void secondSheet(db::DTABEL_Rec& r) {
        r.TN = 2;
        r.ST = 10;
        r.KL = 10;
        r.ETAT_NR = 1;
        r.ETATAS = dec("1");
        r.METAI = Y;
        r.MENUO = M;
    }
    void clearSheets() {
        auto& t = ctx->table<db::DTABEL>();
        t.clear();
        t.set(db::DTABEL::TN_UNI_KEY);
        std::vector<int64_t> rows;
        while (t.next()) rows.push_back(t.position());
        for (int64_t r : rows) ASSERT_TRUE(t.getPosition(r) && t.del());
        ctx->error().clear();
    }
    // A stored sheet with code 99 on every day.
    void marked(int tn, int unit, int collective, int position = 1, const char* size = "1") {
        auto& t = ctx->table<db::DTABEL>();
        t.clear();
        t.rec.TN = int16_t(tn);
        t.rec.PVT = QStringLiteral("Darbuotojas %1").arg(tn);
        t.rec.ST = int16_t(unit);
        t.rec.KL = int16_t(collective);
        t.rec.ETAT_NR = uint8_t(position);
        t.rec.ETATAS = dec(size);
        t.rec.METAI = Y;
        t.rec.MENUO = M;
        for (auto& d : t.rec.ROD) d[0] = 99;
        ASSERT_TRUE(t.add());
    }
    // Days of a stored sheet: k the marked code kept, . empty, w written.
    QString days(int tn, int unit, int collective = 10, int position = 1, const char* size = "1") {
        const auto s = stored(tn, unit, collective, Y, M, position, size);
        if (!s) return QStringLiteral("none");
        QString out;
        for (int d = 1; d <= 31; ++d)
            out += code(*s, d) == 99 ? QLatin1Char('k') : code(*s, d) == 0 ? QLatin1Char('.') : QLatin1Char('w');
        return out;
    }
    static QString span(const QString& before, int n, const QString& after = {}) {
        return before + QString(n, QLatin1Char('w')) + after;
    }
    static QString all(int n, char c) { return QString(n, QLatin1Char(c)); }
    db::ZM01D_Rec staff(int tn, int unit, int collective, std::function<void(db::ZM01D_Rec&)> edit = {}) {
        db::ZM01D_Rec e = employee(tn, QStringLiteral("Darbuotojas %1").arg(tn).toUtf8().constData(), unit, collective);
        if (edit) {
            edit(e);
            rewriteCard(e);
        }
        return e;
    }
};

TEST_P(MonthRuns, WhoEachScopeTakes) {
    staff(1, 10, 10);
    staff(2, 20, 10);
    staff(3, 10, 10, [](db::ZM01D_Rec& e) { e.NAUD_POZ = 1; });
    staff(4, 10, 10, [](db::ZM01D_Rec& e) { e.SD10 = QStringLiteral("1"); });
    staff(5, 10, 10, [](db::ZM01D_Rec& e) { e.POBUDIS = QStringLiteral("8"); });
    staff(6, 10, 10, [](db::ZM01D_Rec& e) { e.ATDAT = day(Y, M - 1, 30); });
    staff(7, 10, 10, [](db::ZM01D_Rec& e) { e.ATDAT = day(Y, M, 10); });
    staff(8, 10, 10, [](db::ZM01D_Rec& e) { e.DPDAT = day(Y, M + 1, 1); });
    staff(9, 20, 20);
    staff(11, 10, 10, [](db::ZM01D_Rec& e) {
        e.ST2 = 10;
        e.DPDAT2 = day(2020, 1, 1);
    });
    struct Case {
        int scope, unit, collective;
        const char* sheets;
    };
    const Case cases[] = {
        {0, 0, 0, "1/10/1 2/20/1 7/10/1 9/20/1 11/10/1"},
        {0, 10, 0, "1/10/1 7/10/1 11/10/1"},
        {1, 10, 0, "1/10/1 7/10/1 11/10/1"},
        {1, 20, 0, "2/20/1 9/20/1"},
        {3, 0, 20, "9/20/1"},
    };
    for (const Case& c : cases) {
        clearSheets();
        const hr::FillCount n = fill(runOf(c.scope, c.unit, c.collective));
        EXPECT_EQ(made().join(QLatin1Char(' ')), QString::fromLatin1(c.sheets)) << c.scope << " " << c.unit;
        EXPECT_EQ(n.added, int(made().size()));
    }
    // Each sheet is filled from the schedule it found: the unit's, else
    // the one chosen; the one dismissed on the 10th works up to that day.
    fill(runOf(0));
    EXPECT_EQ(stored(1, 10, 10, Y, M)->DGRNN, 2);
    EXPECT_EQ(stored(2, 20, 10, Y, M)->DGRNN, 1);
    EXPECT_EQ(hours(*stored(1, 10, 10, Y, M), 2), dec("7.00"));
    EXPECT_EQ(days(7, 10), span({}, 10, all(21, '.')));

    // No schedule found and none chosen: the message, and days with no code
    // but the absences; the sheet keeps the window's number.
    clearSheets();
    vacation(9, Y, M, 6, 6, 0);
    seam.shown.clear();
    auto r = runOf(3, 0, 20);
    r.sheet.DGRNN = 0;
    fill(r);
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_TRUE(seam.shown.front().text.startsWith(QStringLiteral("Baisi klaida, nerastas nurodytas įmonės grafikas")));
    const auto lone = stored(9, 20, 20, Y, M);
    ASSERT_TRUE(lone);
    EXPECT_EQ(lone->DGRNN, 0);
    EXPECT_EQ(days(9, 20, 20), all(5, '.') + QLatin1Char('w') + all(25, '.'));
    EXPECT_EQ(code(*lone, 6), 16);
}

// A month with no schedule at all: every sheet of a run over many would
// miss its schedule, so the run says it once, its own text and the read's
// error on lines of their own, and stops with nothing written.  A month
// with one of them still fills, telling each sheet that finds none.
TEST_P(MonthRuns, AMonthWithoutSchedulesSaysSoOnceAndWritesNothing) {
    for (int tn : {1, 2, 3}) staff(tn, 10, 10);
    for (const int scope : {0, 1, 3}) {
        clearSheets();
        seam.shown.clear();
        auto r = runOf(scope, scope == 1 ? 10 : 0, scope == 3 ? 10 : 0);
        r.sheet.MENUO = M + 1;
        const hr::MonthFill f = hr::prepareMonthFill(*ctx, Y, M + 1);
        const hr::FillCount n = hr::TAB_NEW_F_RUN(*ctx, f, r);
        ASSERT_EQ(seam.shown.size(), 1u) << scope;
        EXPECT_EQ(seam.shown.front().text,
                  QStringLiteral("Baisi klaida, nerastas nurodytas įmonės grafikas|Įrašas nerastas (35)"))
            << scope;
        EXPECT_TRUE(n.stopped) << scope;
        EXPECT_EQ(n.added + n.rewritten, 0) << scope;
        auto& t = ctx->table<db::DTABEL>();
        t.clear();
        t.set(db::DTABEL::TN_UNI_KEY);
        EXPECT_FALSE(t.next()) << scope;
        ctx->error().clear();
    }
}

TEST_P(MonthRuns, TheOverwriteAnswers) {
    for (int tn : {1, 2, 3}) staff(tn, 10, 10);
    struct Case {
        std::vector<int> answers;
        const char* kept;  // per employee: k kept, w formed again
        size_t questions;
    };
    const Case cases[] = {
        {{3, 3, 3}, "kkk", 3},
        {{4}, "kkk", 1},
        {{1}, "www", 1},
        {{2, 3, 1}, "wkw", 3},
    };
    for (const Case& c : cases) {
        clearSheets();
        for (int tn : {1, 2, 3}) marked(tn, 10, 10);
        seam.answers = c.answers;
        seam.shown.clear();
        fill(runOf(0));
        QString got;
        for (int tn : {1, 2, 3}) got += days(tn, 10).at(1);
        EXPECT_EQ(got, QString::fromLatin1(c.kept)) << c.answers.front();
        EXPECT_EQ(seam.shown.size(), c.questions) << c.answers.front();
    }
    ASSERT_FALSE(seam.shown.empty());
    EXPECT_TRUE(seam.shown.front().text.contains(QStringLiteral("||                Ar perašyti")));
    // A unit run asks with its own wording.
    clearSheets();
    marked(1, 10, 10);
    seam.answers = {3};
    seam.shown.clear();
    fill(runOf(1, 10));
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_TRUE(seam.shown.front().text.contains(QStringLiteral("||              Ar perašyti")));
}

// The sheets formed again go to the database together; one that another
// station holds is told, naming the sheets' table, and counted failed, and
// the sheets before and after it are formed again all the same.
TEST_P(MonthRuns, ASheetHeldElsewhereFailsAloneAmongThoseFormedAgain) {
    for (int tn : {1, 2, 3}) {
        staff(tn, 10, 10);
        marked(tn, 10, 10);
    }
    const std::unique_ptr<st::Store> other = inst->secondStore();
    st::Context away(*other);
    auto& h = away.table<db::DTABEL>();
    ASSERT_TRUE(h.open());
    h.clear();
    secondSheet(h.rec);
    h.hold(1);
    ASSERT_TRUE(h.get(db::DTABEL::TN_UNI_KEY));
    seam.answers = {1};
    const hr::FillCount n = fill(runOf(0));
    h.release();
    EXPECT_EQ(n.rewritten, 2);
    EXPECT_EQ(n.failed, 1);
    EXPECT_EQ(days(1, 10), span({}, 31));
    EXPECT_EQ(days(2, 10), all(31, 'k'));
    EXPECT_EQ(days(3, 10), span({}, 31));
    ASSERT_EQ(seam.shown.size(), 2u);
    EXPECT_TRUE(seam.shown.back().text.contains(QStringLiteral("bylą:DTALIAS"))) << qPrintable(seam.shown.back().text);
}

// The sheets added go to the database together; one that another station
// added meanwhile is told, naming the sheets' table, and counted failed,
// and the sheets before and after it are added all the same.
TEST_P(MonthRuns, ASheetAddedElsewhereMeanwhileFailsAloneAmongThoseAdded) {
    for (int tn : {1, 2, 3}) staff(tn, 10, 10);
    const std::unique_ptr<st::Store> other = inst->secondStore();
    st::Context away(*other);
    auto& h = away.table<db::DTABEL>();
    ASSERT_TRUE(h.open());
    bool added = false;
    const auto addElsewhere = [&] {
        if (std::exchange(added, true)) return;
        h.clear();
        secondSheet(h.rec);
        for (auto& d : h.rec.ROD) d[0] = 99;
        EXPECT_TRUE(h.add()) << away.errorCode();
    };
    const hr::MonthFill f = hr::prepareMonthFill(*ctx, Y, M);
    const hr::FillCount n = hr::TAB_NEW_F_RUN(*ctx, f, runOf(0), addElsewhere);
    EXPECT_EQ(n.added, 2);
    EXPECT_EQ(n.failed, 1);
    EXPECT_EQ(days(1, 10), span({}, 31));
    EXPECT_EQ(days(2, 10), all(31, 'k'));
    EXPECT_EQ(days(3, 10), span({}, 31));
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_TRUE(seam.shown.back().text.contains(QStringLiteral("bylą:DTALIAS"))) << qPrintable(seam.shown.back().text);
}

TEST_P(MonthRuns, TheDayRangeFormedAgain) {
    staff(1, 10, 10);
    struct Case {
        hr::DayRange range;
        QString days;
    };
    const Case cases[] = {
        {{5, 0}, span(all(4, 'k'), 1, all(26, 'k'))},
        {{5, 9}, span(all(4, 'k'), 5, all(22, 'k'))},
        {{}, span({}, 31)},
    };
    for (const Case& c : cases) {
        clearSheets();
        marked(1, 10, 10);
        seam.answers = {2};
        fill(runOf(0, 0, 0, c.range));
        EXPECT_EQ(days(1, 10), c.days) << c.range.from << ".." << c.range.to;
    }
}

TEST_P(MonthRuns, OneEmployeeFill) {
    staff(1, 10, 10, [](db::ZM01D_Rec& e) {
        e.ST2 = 20;
        e.DPDAT2 = day(Y, M, 6);
    });
    hr::FillRun r = runOf(2, 20, 10);
    r.sheet.TN = 1;
    r.sheet.PVT = QStringLiteral("Darbuotojas 1");
    r.sheet.ETAT_NR = 2;
    r.sheet.ETATAS = dec("0.5");
    r.sheet.PAR = 7;
    r.sheet.DGRNN = 2;
    auto& g = ctx->table<db::DTGRAF>();
    g.clear();
    g.rec.NR = 2;
    ASSERT_TRUE(g.get(db::DTGRAF::NE_KEY));
    r.schedule = g.rec;
    EXPECT_EQ(fill(r).added, 1);
    EXPECT_EQ(made(), QStringList{QStringLiteral("1/20/2")});
    // The second position's own hire date: nothing before the 6th.
    EXPECT_EQ(days(1, 20, 10, 2, "0.5"), span(all(5, '.'), 26));
    EXPECT_EQ(hours(*stored(1, 20, 10, Y, M, 2, "0.5"), 6), dec("7.00"));
    // Formed again only after "&Perrašyti", over the range asked.
    clearSheets();
    marked(1, 20, 10, 2, "0.5");
    seam.answers = {2};
    r.range = {10, 12};
    fill(r);
    EXPECT_EQ(days(1, 20, 10, 2, "0.5"), QString(31, QLatin1Char('k')));
    seam.answers = {1};
    fill(r);
    EXPECT_EQ(days(1, 20, 10, 2, "0.5"), QString(9, QLatin1Char('k')) + span({}, 3) + QString(19, QLatin1Char('k')));
    EXPECT_EQ(seam.shown.back().labels.join(QLatin1Char('|')), QStringLiteral("&Perrašyti|P&alikti"));
}

TEST_P(MonthRuns, UnitsFromTheOrdersSplitTheMonth) {
    // 1: moved 3 -> 5 on the 15th, an earlier change put him in 3.
    staff(1, 9, 10);
    order(1, day(Y, 1, 10), 3, 7);
    order(1, day(Y, M, 15), 5, 7);
    // 2: 3 -> 5 on the 10th, 5 -> 7 on the 20th.
    staff(2, 9, 10);
    order(2, day(Y, 1, 10), 3, 7);
    order(2, day(Y, M, 10), 5, 7);
    order(2, day(Y, M, 20), 7, 7);
    // 3: no change in the month; 4: no earlier change, hired into 4.
    staff(3, 9, 10);
    order(3, day(Y, 2, 1), 6, 7);
    staff(4, 9, 10);
    order(4, day(2020, 1, 1), 4, 7, "0");
    order(4, day(Y, M, 15), 5, 7);
    fill([&] {
        auto r = runOf(0);
        r.fromOrders = true;
        return r;
    }());
    EXPECT_EQ(made().join(QLatin1Char(' ')), QStringLiteral("1/3/1 1/5/1 2/3/1 2/5/1 2/7/1 3/6/1 4/4/1 4/5/1"));
    const QString before14 = span({}, 14, all(17, '.'));
    const QString from15 = QString(14, QLatin1Char('.')) + span({}, 17);
    EXPECT_EQ(days(1, 3), before14);
    EXPECT_EQ(days(1, 5), from15);
    EXPECT_EQ(days(2, 3), span({}, 9, all(22, '.')));
    EXPECT_EQ(days(2, 5), QString(9, QLatin1Char('.')) + span({}, 10) + QString(12, QLatin1Char('.')));
    EXPECT_EQ(days(2, 7), QString(19, QLatin1Char('.')) + span({}, 12));
    EXPECT_EQ(days(3, 6), span({}, 31));
    EXPECT_EQ(days(4, 4), before14);
    EXPECT_EQ(days(4, 5), from15);

    // A company run for unit 5 takes those with an order into it and adds
    // only unit 5's sheets.
    clearSheets();
    auto unit5 = runOf(0, 5);
    unit5.fromOrders = true;
    fill(unit5);
    EXPECT_EQ(made().join(QLatin1Char(' ')), QStringLiteral("1/5/1 2/5/1 4/5/1"));
    EXPECT_EQ(days(2, 5), QString(9, QLatin1Char('.')) + span({}, 10) + QString(12, QLatin1Char('.')));

    // The month-end sheet that exists is not formed again; a unit run adds
    // only its unit's sheets, to those whose month ends in it.
    clearSheets();
    marked(3, 6, 10);
    auto r = runOf(0);
    r.fromOrders = true;
    fill(r);
    EXPECT_EQ(days(3, 6), all(31, 'k'));
    clearSheets();
    r = runOf(1, 5);
    r.fromOrders = true;
    fill(r);
    EXPECT_EQ(made().join(QLatin1Char(' ')), QStringLiteral("1/5/1 4/5/1"));
}

// Back in a unit later in the month, a company run fills the days of both
// stays into that unit's one sheet: the second stay finds the sheet the
// first one added in the same run.
TEST_P(MonthRuns, BackInAUnitTheCompanyRunFillsItsOneSheetTwice) {
    staff(1, 9, 10);
    order(1, day(Y, 1, 10), 3, 7);
    order(1, day(Y, M, 10), 5, 7);
    order(1, day(Y, M, 20), 3, 7);
    staff(2, 9, 10);
    order(2, day(Y, 1, 10), 6, 7);
    auto r = runOf(0);
    r.fromOrders = true;
    const hr::FillCount n = fill(r);
    EXPECT_EQ(n.added, 3);
    EXPECT_EQ(n.rewritten, 1);
    EXPECT_EQ(made().join(QLatin1Char(' ')), QStringLiteral("1/3/1 1/5/1 2/6/1"));
    EXPECT_EQ(days(1, 3), span({}, 9, all(10, '.') + span({}, 12)));
    EXPECT_EQ(days(1, 5), QString(9, QLatin1Char('.')) + span({}, 10) + QString(12, QLatin1Char('.')));
    EXPECT_EQ(days(2, 6), span({}, 31));
}

TEST_P(MonthRuns, PartialMonthSplit) {
    staff(1, 9, 10);
    order(1, day(Y, 1, 10), 3, 7);
    order(1, day(Y, M, 7), 5, 7);
    staff(2, 9, 10);
    order(2, day(Y, 1, 10), 3, 7);
    order(2, day(Y, M, 12), 5, 7);
    auto r = runOf(0, 0, 0, {5, 9});
    r.fromOrders = true;
    fill(r);
    EXPECT_EQ(made().join(QLatin1Char(' ')), QStringLiteral("1/3/1 1/5/1 2/3/1"));
    EXPECT_EQ(days(1, 3), QStringLiteral("....ww") + QString(25, QLatin1Char('.')));
    EXPECT_EQ(days(1, 5), QStringLiteral("......www") + QString(22, QLatin1Char('.')));
    EXPECT_EQ(days(2, 3), QStringLiteral("....wwwww") + QString(22, QLatin1Char('.')));
}

TEST_P(MonthRuns, OneEmployeeSplit) {
    staff(1, 9, 10);
    order(1, day(Y, M, 2), 5, 7, "1", 1, day(Y, M, 15));
    hr::FillRun r = runOf(2, 9, 10);
    r.fromOrders = true;
    r.sheet.TN = 1;
    r.sheet.PVT = QStringLiteral("Darbuotojas 1");
    r.sheet.ETATAS = dec("1");
    r.schedule = ctx->table<db::DTGRAF>().rec;  // a schedule row read last
    fill(r);
    EXPECT_EQ(made(), QStringList{QStringLiteral("1/5/1")});
    EXPECT_EQ(days(1, 5), span({}, 31));
    clearSheets();
    marked(1, 5, 10);
    fill(r);
    EXPECT_EQ(days(1, 5), QString(14, QLatin1Char('k')) + span({}, 17));

    // Two changes, no range: "&Perrašyti" deletes this position's sheets
    // of the month only, then writes the segment again.
    staff(2, 9, 10);
    order(2, day(Y, M, 1), 5, 7, "1", 1, day(Y, M, 10));
    order(2, day(Y, M, 2), 7, 7, "1", 1, day(Y, M, 20));
    clearSheets();
    marked(2, 5, 10);
    marked(2, 9, 10);
    marked(2, 9, 10, 2, "0.5");
    r.sheet.TN = 2;
    r.sheet.PVT = QStringLiteral("Darbuotojas 2");
    seam.answers = {1};
    fill(r);
    EXPECT_EQ(made().join(QLatin1Char(' ')), QStringLiteral("2/5/1 2/7/1 2/9/2"));
    EXPECT_EQ(days(2, 5), QString(9, QLatin1Char('.')) + span({}, 10) + QString(12, QLatin1Char('.')));
    EXPECT_EQ(days(2, 9, 10, 2, "0.5"), QString(31, QLatin1Char('k')));
}

INSTANTIATE_TEST_SUITE_P(Backends, MonthRuns, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);
