// The absence predicates on fixture rows, on both backends.
#include "../dialogs/recorder.h"
#include "hr/timesheets/absence.h"
#include "support/fixture.h"
#include "tables/absence.h"
#include "tables/staff.h"

#include <gtest/gtest.h>
#include <optional>
#include <tuple>

namespace {

// Checks the predicates that tell whether an employee is on sick leave, vacation, a trip or a
// course on a given day. Tests store rows for March 2026 through the fixture, then compare answers
// from tables of cases, with position as a further condition for all but sick leave. One test
// repeats the questions while an hr::AbsenceRun is alive and requires equal answers with nothing
// sent to the store inside the run's period. The last test covers a plain hours calculation and
// needs no store.
int32_t day(int d) { return st::dayNumber(2026, 3, d); }
st::Decimal dec(const char* s) { return *st::Decimal::parse(QString::fromLatin1(s)); }

class Absence : public testing_support::OnBackend {
protected:
    void SetUp() override {
        OnBackend::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (st::Table* t : std::initializer_list<st::Table*>{
                 &testing_support::createOpen<db::BIULDAT>(*ctx), &testing_support::createOpen<db::ATOST>(*ctx),
                 &testing_support::createOpen<db::ATOIST>(*ctx), &testing_support::createOpen<db::KOM_DIRB>(*ctx),
                 &testing_support::createOpen<db::KVALIF>(*ctx)})
            ASSERT_TRUE(t->isOpen()) << t->label();
    }
    void sick(int tn, int from, int to, int kind, int nr) {
        auto& b = ctx->table<db::BIULDAT>();
        b.clear();
        b.rec.TN = int16_t(tn);
        b.rec.NR = nr;
        b.rec.PR_DATA = day(from);
        b.rec.PAB_DATA = day(to);
        b.rec.TIPAS = uint8_t(kind);
        ASSERT_TRUE(b.add());
    }
    // `planned` goes to APB and `cut` to ND; a cut of 0 stores no earlier end. `position` is
    // stored as given and counts from 0, while the predicates are asked with positions from 1.
    void vacation(int tn, int from, int planned, int cut, int type, int position) {
        auto& a = ctx->table<db::ATOST>();
        a.clear();
        a.rec.TN = int16_t(tn);
        a.rec.APR = day(from);
        a.rec.APB = day(planned);
        a.rec.ND = cut ? day(cut) : 0;
        a.rec.TIPAS = int16_t(type);
        a.rec.ET_NR = uint8_t(position);
        ASSERT_TRUE(a.add());
    }
};

TEST_P(Absence, SickLeave) {
    sick(5, 3, 7, 0, 1);
    sick(5, 10, 12, 7, 2);  // a kind with no answer is passed over
    sick(5, 11, 11, 2, 3);
    sick(6, 1, 31, 1, 4);
    // Both end days count: the leave of 3 to 7 answers on the 3rd and the 7th but not on the 2nd
    // or 8th. The answers here are the kind plus one, so kind 2 gives 3. On the 11th two rows
    // apply, and the kind 7 row must not hide the other.
    const struct {
        int tn, d, answer;
    } cases[] = {
        {5, 2, 0}, {5, 3, 1}, {5, 7, 1}, {5, 8, 0}, {5, 10, 0}, {5, 11, 3}, {6, 15, 2}, {7, 15, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(hr::TAB_LIGOS(*ctx, c.tn, day(c.d)), c.answer) << c.tn << "/" << c.d;
}

TEST_P(Absence, VacationByPositionAndItsActualEnd) {
    // This is the same buffer that TAB_ATOST fills through ctx, which is why the checks at the end
    // can read the type's row from it.
    auto& type = ctx->table<db::ATOIST>();
    type.clear();
    type.rec.ID = 4;
    type.rec.TAB_ROD = 17;
    ASSERT_TRUE(type.add());
    vacation(5, 1, 14, 10, 0, 0);  // cut short on the 10th, position 1
    vacation(5, 20, 25, 0, 4, 9);  // every position
    vacation(5, 27, 28, 0, 2, 1);  // position 2 only
    // The answer is the vacation type plus 10, so type 4 gives 14. A stored position of 1 answers
    // when asked for 2, a stored 9 answers for whichever position is asked, and asking with 0
    // accepts any row: day 27 gives 12 for positions 2 and 0 but 0 for position 1.
    const struct {
        int d, position, answer;
    } cases[] = {
        {1, 1, 10},  {10, 1, 10}, {11, 1, 0},  {11, 0, 0}, {5, 2, 0},   {20, 1, 14},
        {22, 4, 14}, {22, 0, 14}, {27, 2, 12}, {27, 1, 0}, {27, 0, 12},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hr::TAB_ATOST(*ctx, 5, day(c.d), uint8_t(c.position)), c.answer) << c.d << "/" << c.position;
    // The type's row is left in its buffer for the caller.
    ASSERT_EQ(hr::TAB_ATOST(*ctx, 5, day(21), 1), 14);
    EXPECT_EQ(int(type.rec.TAB_ROD), 17);
    // Type 0 has no row of its own, so the 17 read by the previous call must be gone from the
    // buffer.
    ASSERT_EQ(hr::TAB_ATOST(*ctx, 5, day(2), 1), 10);
    EXPECT_EQ(int(type.rec.TAB_ROD), 0);
}

TEST_P(Absence, TripsAndCourses) {
    auto& k = ctx->table<db::KOM_DIRB>();
    k.clear();
    k.rec.ID = 1;
    k.rec.TN = 5;
    k.rec.NUO = day(4);
    k.rec.IKI = day(6);
    // Stored 1 means position 2, so below the trip answers for 2, and for 0 which accepts any, but
    // not for 1.
    k.rec.ET_NR = 1;
    ASSERT_TRUE(k.add());
    auto& q = ctx->table<db::KVALIF>();
    q.clear();
    q.rec.TN = 5;
    q.rec.LD = day(1);
    // A course of a single day, so its first and last day are the same date.
    q.rec.KUR_PR = day(9);
    q.rec.KUR_PB = day(9);
    q.rec.ET_NR = 0;
    ASSERT_TRUE(q.add());
    EXPECT_EQ(hr::TAB_KOMA(*ctx, 5, day(4), 2), 1);
    EXPECT_EQ(hr::TAB_KOMA(*ctx, 5, day(6), 0), 1);
    EXPECT_EQ(hr::TAB_KOMA(*ctx, 5, day(6), 1), 0);
    EXPECT_EQ(hr::TAB_KOMA(*ctx, 5, day(7), 2), 0);
    EXPECT_EQ(hr::TAB_KVAL(*ctx, 5, day(9), 1), 1);
    // Unlike trips and vacations, asking about a course with position 0 does not match any
    // position: the stored 0 answers only for position 1.
    EXPECT_EQ(hr::TAB_KVAL(*ctx, 5, day(9), 0), 0);
    EXPECT_EQ(hr::TAB_KVAL(*ctx, 5, day(10), 1), 0);
}

// The rules over rows a run read once give the keyed reads' answers: rows
// that begin before the run's period or end after it, a vacation cut short
// before it, days outside it and employees a one-employee run did not read
// (those two read from the tables).  Inside the period nothing is sent.
TEST_P(Absence, ARunAnswersAsTheKeyedReads) {
    auto& type = ctx->table<db::ATOIST>();
    type.clear();
    type.rec.ID = 4;
    type.rec.TAB_ROD = 17;
    ASSERT_TRUE(type.add());
    // Both dates fall before March, which day() cannot express, so the rows using them are written
    // out by hand. They begin before the run's period and reach into it.
    const int32_t feb20 = st::dayNumber(2026, 2, 20), feb25 = st::dayNumber(2026, 2, 25);
    sick(5, 1, 6, 0, 1);
    sick(5, 10, 12, 7, 2);
    sick(5, 11, 11, 2, 3);
    auto& b = ctx->table<db::BIULDAT>();
    b.clear();
    b.rec.TN = 6;
    b.rec.NR = 4;
    b.rec.PR_DATA = feb20;
    b.rec.PAB_DATA = day(31);
    b.rec.TIPAS = 1;
    ASSERT_TRUE(b.add());
    vacation(5, 1, 14, 10, 0, 0);
    vacation(5, 20, 25, 0, 4, 9);
    vacation(5, 27, 28, 0, 2, 1);
    // Planned to the 14th but ended on the 4th, one day before the period opens. A run that went
    // by the planned end would wrongly answer 10 on the 5th instead of 0.
    vacation(7, 1, 14, 4, 0, 0);  // cut short before the period
    auto& a = ctx->table<db::ATOST>();
    a.clear();
    a.rec.TN = 6;
    a.rec.APR = feb25;
    a.rec.APB = day(6);
    a.rec.TIPAS = 4;
    a.rec.ET_NR = 9;
    ASSERT_TRUE(a.add());
    auto& k = ctx->table<db::KOM_DIRB>();
    // The second trip, 18 to 22, goes past the period's end on the 20th, so the run has to pick up
    // rows that only partly overlap it.
    for (const auto& [id, from, to, position] : {std::tuple{1, 4, 6, 1}, std::tuple{2, 18, 22, 9}}) {
        k.clear();
        k.rec.ID = id;
        k.rec.TN = 5;
        k.rec.NUO = day(from);
        k.rec.IKI = day(to);
        k.rec.ET_NR = uint8_t(position);
        ASSERT_TRUE(k.add());
    }
    auto& q = ctx->table<db::KVALIF>();
    for (const auto& [issued, from, to, position] : {std::tuple{1, 9, 9, 0}, std::tuple{2, 19, 21, 1}}) {
        q.clear();
        q.rec.TN = 5;
        q.rec.LD = day(issued);
        q.rec.KUR_PR = day(from);
        q.rec.KUR_PB = day(to);
        q.rec.ET_NR = uint8_t(position);
        ASSERT_TRUE(q.add());
    }
    enum Rule { Sick, Leave, Trip, Course };
    const struct {
        Rule rule;
        // ownCode is what TAB_ROD should hold after a vacation question: 17 for type 4, 0 for a
        // type without a row, and -1 when no vacation was found. The other rules do not use it.
        int tn, d, position, answer, ownCode;
    } cases[] = {
        {Sick, 5, 2, 0, 1, 0},    {Sick, 5, 5, 0, 1, 0},    {Sick, 5, 7, 0, 0, 0},     {Sick, 5, 10, 0, 0, 0},
        {Sick, 5, 11, 0, 3, 0},   {Sick, 6, 5, 0, 2, 0},    {Sick, 6, 15, 0, 2, 0},    {Sick, 7, 15, 0, 0, 0},
        {Sick, 5, 21, 0, 0, 0},   {Leave, 5, 5, 1, 10, 0},  {Leave, 5, 5, 0, 10, 0},   {Leave, 5, 10, 1, 10, 0},
        {Leave, 5, 11, 1, 0, -1}, {Leave, 5, 5, 2, 0, -1},  {Leave, 5, 20, 1, 14, 17}, {Leave, 5, 20, 0, 14, 17},
        {Leave, 6, 5, 1, 14, 17}, {Leave, 7, 5, 1, 0, -1},  {Leave, 7, 3, 1, 10, 0},   {Leave, 5, 27, 2, 12, 0},
        {Trip, 5, 5, 2, 1, 0},    {Trip, 5, 6, 0, 1, 0},    {Trip, 5, 6, 1, 0, 0},     {Trip, 5, 7, 2, 0, 0},
        {Trip, 5, 18, 1, 1, 0},   {Trip, 5, 20, 3, 1, 0},   {Trip, 6, 18, 1, 0, 0},    {Course, 5, 9, 1, 1, 0},
        {Course, 5, 9, 0, 0, 0},  {Course, 5, 10, 1, 0, 0}, {Course, 5, 20, 2, 1, 0},  {Course, 5, 20, 1, 0, 0},
        {Course, 5, 21, 2, 1, 0},
    };
    const int first = 5, last = 20;
    auto ask = [&](const auto& c) -> int {
        const int32_t date = day(c.d);
        switch (c.rule) {
            case Sick: return hr::TAB_LIGOS(*ctx, c.tn, date);
            case Leave: return hr::TAB_ATOST(*ctx, c.tn, date, uint8_t(c.position));
            case Trip: return hr::TAB_KOMA(*ctx, c.tn, date, uint8_t(c.position));
            case Course: return hr::TAB_KVAL(*ctx, c.tn, date, uint8_t(c.position));
        }
        return -1;
    };
    // 0: no run; -1: a run over every employee; else the one employee read.
    for (const int run : {0, -1, 5}) {
        // The predicates take no run argument; a run has its effect just by being alive. The
        // optional ends it at the close of each pass, so two runs never overlap.
        std::optional<hr::AbsenceRun> book;
        // The constructor takes employee 0 as everyone, but 0 already means no run in this loop,
        // so -1 stands in and is turned back to 0.
        if (run != 0) book.emplace(*ctx, day(first), day(last), run < 0 ? 0 : run);
        for (const auto& c : cases) {
            // With the run for employee 5, a question about employee 6 on the 15th or about day 21
            // may go to the tables; with the run over everyone, the first of these must come from
            // memory.
            const bool fromMemory = run != 0 && c.d >= first && c.d <= last && (run < 0 || c.tn == run);
            type.clear();
            // No stored type has -1, so finding it afterwards shows that the predicate left the
            // buffer alone.
            type.rec.TAB_ROD = -1;
            // Taken right before the question, so the difference belongs to that one call.
            const uint64_t before = st::Connection::totalSent();
            EXPECT_EQ(ask(c), c.answer) << "run " << run << " rule " << c.rule << " " << c.tn << "/" << c.d << "/" << c.position;
            if (fromMemory) {
                EXPECT_EQ(st::Connection::totalSent(), before) << "run " << run << " " << c.tn << "/" << c.d;
            }
            // The type's row is left in its buffer (cleared when the type has none).
            if (c.rule == Leave) {
                EXPECT_EQ(int(type.rec.TAB_ROD), c.answer ? c.ownCode : -1) << run << " " << c.d;
            }
        }
    }
}

TEST(AbsenceSpan, HoursLessThePause) {
    const struct {
        const char *a, *b, *p, *r;
    } cases[] = {
        {"17.00", "8.00", "1.00", "8.00"},
        {"8.00", "17.00", "0", "9.00"},
        {"26.00", "22.00", "0.30", "3.30"},
        {"8.45", "8.00", "0", "0.45"},
    };
    for (const auto& c : cases) EXPECT_EQ(hr::LAIK_SKIRT(dec(c.a), dec(c.b), dec(c.p)), dec(c.r)) << c.a;
}

INSTANTIATE_TEST_SUITE_P(Backends, Absence, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

}  // namespace
