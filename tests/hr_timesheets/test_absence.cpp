// The absence predicates on fixture rows, on both backends.
#include "../dialogs/recorder.h"
#include "hr/timesheets/absence.h"
#include "support/fixture.h"
#include "tables/absence.h"
#include "tables/staff.h"

#include <gtest/gtest.h>

namespace {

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
    const struct { int tn, d, answer; } cases[] = {
        {5, 2, 0}, {5, 3, 1}, {5, 7, 1}, {5, 8, 0}, {5, 10, 0}, {5, 11, 3}, {6, 15, 2}, {7, 15, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(hr::TAB_LIGOS(*ctx, c.tn, day(c.d)), c.answer) << c.tn << "/" << c.d;
}

TEST_P(Absence, VacationByPositionAndItsActualEnd) {
    auto& type = ctx->table<db::ATOIST>();
    type.clear();
    type.rec.ID = 4;
    type.rec.TAB_ROD = 17;
    ASSERT_TRUE(type.add());
    vacation(5, 1, 14, 10, 0, 0);   // cut short on the 10th, position 1
    vacation(5, 20, 25, 0, 4, 9);   // every position
    vacation(5, 27, 28, 0, 2, 1);   // position 2 only
    const struct { int d, position, answer; } cases[] = {
        {1, 1, 10}, {10, 1, 10}, {11, 1, 0}, {11, 0, 0}, {5, 2, 0},
        {20, 1, 14}, {22, 4, 14}, {22, 0, 14},
        {27, 2, 12}, {27, 1, 0}, {27, 0, 12},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hr::TAB_ATOST(*ctx, 5, day(c.d), uint8_t(c.position)), c.answer) << c.d << "/" << c.position;
    // The type's row is left in its buffer for the caller.
    ASSERT_EQ(hr::TAB_ATOST(*ctx, 5, day(21), 1), 14);
    EXPECT_EQ(int(type.rec.TAB_ROD), 17);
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
    k.rec.ET_NR = 1;
    ASSERT_TRUE(k.add());
    auto& q = ctx->table<db::KVALIF>();
    q.clear();
    q.rec.TN = 5;
    q.rec.LD = day(1);
    q.rec.KUR_PR = day(9);
    q.rec.KUR_PB = day(9);
    q.rec.ET_NR = 0;
    ASSERT_TRUE(q.add());
    EXPECT_EQ(hr::TAB_KOMA(*ctx, 5, day(4), 2), 1);
    EXPECT_EQ(hr::TAB_KOMA(*ctx, 5, day(6), 0), 1);
    EXPECT_EQ(hr::TAB_KOMA(*ctx, 5, day(6), 1), 0);
    EXPECT_EQ(hr::TAB_KOMA(*ctx, 5, day(7), 2), 0);
    EXPECT_EQ(hr::TAB_KVAL(*ctx, 5, day(9), 1), 1);
    EXPECT_EQ(hr::TAB_KVAL(*ctx, 5, day(9), 0), 0);
    EXPECT_EQ(hr::TAB_KVAL(*ctx, 5, day(10), 1), 0);
}

TEST(AbsenceSpan, HoursLessThePause) {
    const struct { const char *a, *b, *p, *r; } cases[] = {
        {"17.00", "8.00", "1.00", "8.00"}, {"8.00", "17.00", "0", "9.00"},
        {"26.00", "22.00", "0.30", "3.30"}, {"8.45", "8.00", "0", "0.45"},
    };
    for (const auto& c : cases) EXPECT_EQ(hr::LAIK_SKIRT(dec(c.a), dec(c.b), dec(c.p)), dec(c.r)) << c.a;
}

INSTANTIATE_TEST_SUITE_P(Backends, Absence, ::testing::ValuesIn(testing_support::backends()),
                         testing_support::backendName);

}  // namespace
