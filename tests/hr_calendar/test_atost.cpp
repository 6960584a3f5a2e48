// What a vacation record means to its readers, the type names and classes,
// the built-in types and the identifier counter of the day calendars.
#include "hr/calendar/atost.h"
#include "lists/lists_core.h"
#include "support/fixture.h"
#include "tables/suite.h"

#include <chrono>
#include <gtest/gtest.h>
#include <set>

using namespace st;
using testing_support::Installation;

namespace {

// Turns a QString into UTF-8 std::string, so that gtest compares the Lithuanian texts by content
// and can print both sides when they differ.
std::string u8(const QString& s) { return s.toStdString(); }

// The record starts zeroed, so the fields not passed here stay 0. An interruption date of 0 stands
// for a vacation that was not interrupted.
db::ATOST_Rec vacation(int32_t from, int32_t to, int32_t interrupted, uint8_t etNr) {
    db::ATOST_Rec r{};
    r.APR = from;
    r.APB = to;
    r.ND = interrupted;
    r.ET_NR = etNr;
    return r;
}

// ---------------------------------------------------------------- the record

TEST(VacationRecord, EndsOnItsInterruptionDateWhenSet) {
    // Two vacations with the same planned dates, 1 to 14 July 2024. The first is cut on 5 July and
    // must end there, the second runs to its planned end.
    const int32_t apr = dayNumber(2024, 7, 1), apb = dayNumber(2024, 7, 14), nd = dayNumber(2024, 7, 5);
    const auto cut = vacation(apr, apb, nd, 0), whole = vacation(apr, apb, 0, 0);
    EXPECT_EQ(hr::vacationEnd(cut), nd);
    EXPECT_EQ(hr::vacationEnd(whole), apb);
    struct Case {
        const db::ATOST_Rec* r;
        int32_t date;
        bool covered;
    };
    // Both ends count as covered. The cut vacation covers 1 and 5 July but neither 6 nor 14 July,
    // while the whole one covers 6 and 14 July and stops before the 15th.
    const Case cases[] = {
        {&cut, apr - 1, false}, {&cut, apr, true},      {&cut, nd, true},    {&cut, nd + 1, false},
        {&cut, apb, false},     {&whole, nd + 1, true}, {&whole, apb, true}, {&whole, apb + 1, false},
    };
    for (const auto& c : cases) EXPECT_EQ(hr::coversDate(*c.r, c.date), c.covered) << u8(dateOfDay(c.date).toString(Qt::ISODate));
    // A row without a first day covers nothing.
    EXPECT_FALSE(hr::coversDate(vacation(0, apb, 0, 0), apr));
}

TEST(VacationRecord, BelongsToItsPositionOrToAll) {
    struct Case {
        uint8_t etNr;
        int position;
        bool belongs;
    };
    // The stored number counts from 0 and the position from 1, so 0 belongs to position 1 and 3 to
    // position 4. The value 9 matches each position tried, and 2 fails for position 4 because it
    // means position 3.
    const Case cases[] = {
        {0, 1, true}, {0, 2, false}, {1, 2, true}, {1, 1, false}, {3, 4, true},
        {9, 1, true}, {9, 2, true},  {9, 3, true}, {9, 4, true},  {2, 4, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hr::belongsToPosition(vacation(1, 1, 0, c.etNr), c.position), c.belongs) << int(c.etNr) << " / " << c.position;
    EXPECT_EQ(u8(hr::positionText(0, false)), "1");
    EXPECT_EQ(u8(hr::positionText(3, true)), "4");
    EXPECT_EQ(u8(hr::positionText(9, false)), "V");
    EXPECT_EQ(u8(hr::positionText(9, true)), "visiems");
}

TEST(VacationRecord, TypesWithAFixedMeaning) {
    // The range runs well past 3 to show that higher type numbers fall into neither group.
    for (int t = 0; t < 20; ++t) {
        EXPECT_EQ(hr::isAnnualType(t), t == 0 || t == 1) << t;
        EXPECT_EQ(hr::isMaternityOrChildcare(t), t == 2 || t == 3) << t;
    }
    EXPECT_EQ(u8(hr::accumulationText(0)), "Kaupiasi");
    EXPECT_EQ(u8(hr::accumulationText(1)), "Nesikaupia");
    EXPECT_EQ(u8(hr::kindText(0)), "Kasmetinės");
    EXPECT_EQ(u8(hr::kindText(1)), "Tikslinės");
}

// ---------------------------------------------------------------- on a data folder

class Vacations : public ::testing::TestWithParam<Backend> {
protected:
    // The skip comes before the installation is built, so without a PostgreSQL connection string
    // nothing is created and both pointers stay null. The test body does not run after a skip or a
    // failed assertion here.
    void SetUp() override {
        if (GetParam() == Backend::PostgreSQL && testing_support::pgConninfo().isEmpty()) GTEST_SKIP();
        inst = std::make_unique<Installation>(GetParam());
        ASSERT_TRUE(inst->ready());
        ctx = std::make_unique<Context>(inst->store());
        // The casts give the three different table types one common element type, which the braced
        // list needs. Each table is created before it is opened, because a new installation is not
        // assumed to have it.
        for (Table* t : {static_cast<Table*>(&ctx->table<db::ATOIST>()), static_cast<Table*>(&ctx->table<db::ATOST>()),
                         static_cast<Table*>(&ctx->table<db::PAVAD>())})
            ASSERT_TRUE(t->create() && t->open()) << t->label();
    }
    // A failed assertion leaves only this helper, not the test that called it. Fields not set here
    // keep their cleared values.
    void addType(int32_t id, const QString& name, uint8_t cls) {
        auto& t = ctx->table<db::ATOIST>();
        t.clear();
        t.rec.ID = id;
        t.rec.PAV = name;
        t.rec.TIPAS = cls;
        ASSERT_TRUE(t.add());
    }
    QString counterRow() {
        auto& p = ctx->table<db::PAVAD>();
        p.clear();
        p.rec.ZNR = hr::kCounterList;
        p.rec.KOD = hr::kCounterCode;
        return p.get(db::PAVAD::NR_KEY) ? p.rec.PAV.str() : QStringLiteral("<none>");
    }
    // Adds a row and does not replace one, so a caller that already has a counter must delete it
    // first.
    void setCounterRow(const QString& text) {
        auto& p = ctx->table<db::PAVAD>();
        p.clear();
        p.rec.ZNR = hr::kCounterList;
        p.rec.KOD = hr::kCounterCode;
        p.rec.PAV = text;
        ASSERT_TRUE(p.add());
    }
    // The installation is declared before the context because members are destroyed in reverse
    // order: the context goes first, while the store it was built on still exists.
    std::unique_ptr<Installation> inst;
    std::unique_ptr<Context> ctx;
};

TEST_P(Vacations, TheBuiltInTypesAreWrittenOnceIntoAnEmptyList) {
    ASSERT_TRUE(lists::fillBuiltInTypes(*ctx));
    auto& t = ctx->table<db::ATOIST>();
    EXPECT_EQ(t.records(), 15);
    for (const auto& d : lists::builtInTypes()) {
        t.clear();
        t.rec.ID = d.id;
        ASSERT_TRUE(t.get(db::ATOIST::ID_KEY)) << d.id;
        EXPECT_EQ(u8(t.rec.PAV.str()), d.name);
        EXPECT_EQ(t.rec.TIPAS, d.tipas) << d.id;
        EXPECT_EQ(t.rec.SD_POZ, d.sdPoz) << d.id;
        EXPECT_TRUE(t.rec.PAV2.isBlank());
        EXPECT_EQ(t.rec.RUSIS, 0);
    }
    // The longest name fits its field whole.
    t.clear();
    t.rec.ID = 12;
    ASSERT_TRUE(t.get(db::ATOIST::ID_KEY));
    EXPECT_EQ(u8(t.rec.PAV.str()), "Neatvykimas į darbą kitų teisės aktų nustatytu laikotarpiu");

    // A list that has rows is left as it is: renamed and removed types stay so.
    t.rec.PAV = QStringLiteral("Kitos");
    // Both calls act on type 12, read just above. Deleting it leaves 14 of the 15 rows, and the
    // second fill must return false without putting it back.
    ASSERT_TRUE(t.put());
    ASSERT_TRUE(t.del());
    EXPECT_FALSE(lists::fillBuiltInTypes(*ctx));
    EXPECT_EQ(t.records(), 14);
}

TEST_P(Vacations, BuiltInTypesAreNotWrittenIntoAListThatHasRows) {
    addType(100, QStringLiteral("Mūsų tipas"), 0);
    EXPECT_FALSE(lists::fillBuiltInTypes(*ctx));
    EXPECT_EQ(ctx->table<db::ATOIST>().records(), 1);
    // A closed list gives the same false as a list with rows, so the result alone does not tell a
    // caller which of the two it met.
    ctx->table<db::ATOIST>().close();
    EXPECT_FALSE(lists::fillBuiltInTypes(*ctx));
}

TEST_P(Vacations, TipasNamesTheTypeOfTheVacationInTheBuffer) {
    ASSERT_TRUE(lists::fillBuiltInTypes(*ctx));
    auto& a = ctx->table<db::ATOST>();
    auto& t = ctx->table<db::ATOIST>();
    a.clear();
    // Setting the buffer is enough; no vacation is stored. The field TIPAS has two meanings here:
    // in ATOST it is the number of the type, in ATOIST the class of that type, so type 3 is
    // expected to have class 1.
    a.rec.TIPAS = 3;
    EXPECT_EQ(u8(hr::TIPAS(*ctx)), "Vaiko priežiūros iki 3m.");
    // The type row stays in the buffer for the caller.
    EXPECT_EQ(t.rec.ID.value(), 3);
    EXPECT_EQ(t.rec.TIPAS, 1);

    // A type the list lacks: a blank name and a cleared buffer.
    a.rec.TIPAS = 42;
    EXPECT_EQ(hr::TIPAS(*ctx), QString());
    EXPECT_EQ(t.rec.ID.value(), 0);
    EXPECT_TRUE(t.rec.PAV.isBlank());

    // The name is read every time: a renamed type shows its new name.
    t.clear();
    t.rec.ID = 0;
    ASSERT_TRUE(t.get(db::ATOIST::ID_KEY));
    t.rec.PAV = QStringLiteral("Kasmetinės");
    ASSERT_TRUE(t.put());
    a.rec.TIPAS = 0;
    EXPECT_EQ(u8(hr::TIPAS(*ctx)), "Kasmetinės");
    // A type number passed as an argument takes precedence over the one in the buffer, which still
    // holds 0.
    EXPECT_EQ(u8(hr::TIPAS(*ctx, 5)), "Nemokamos atostogos");
    // The buffer of ATOST is not touched.
    EXPECT_EQ(a.rec.TIPAS.value(), 0);

    ctx->table<db::ATOIST>().close();
    EXPECT_EQ(hr::TIPAS(*ctx), QString());
}

TEST_P(Vacations, WhichTypesReduceTheAccrual) {
    ASSERT_TRUE(lists::fillBuiltInTypes(*ctx));
    addType(20, QStringLiteral("Senas tipas"), 2);
    // A user who marks the annual vacation "Nesikaupia" does not change it.
    auto& t = ctx->table<db::ATOIST>();
    t.clear();
    t.rec.ID = 1;
    ASSERT_TRUE(t.get(db::ATOIST::ID_KEY));
    t.rec.TIPAS = 1;
    ASSERT_TRUE(t.put());
    struct Case {
        int type, cls;
        bool reduces;
    };
    // Type 1 now has class 1 yet does not reduce the accrual, since annual types are exempt
    // whatever their row says. Type 20 is stored with class 2 and reported as 1. Type 77 is not in
    // the list and counts as class 0.
    const Case cases[] = {
        {0, 0, false},  {1, 1, false},  {2, 1, true},  {3, 1, true},   {5, 1, true},
        {13, 0, false}, {14, 0, false}, {20, 1, true}, {77, 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hr::accumulationClass(*ctx, c.type), c.cls) << c.type;
        EXPECT_EQ(hr::reducesAccrual(*ctx, c.type), c.reduces) << c.type;
    }
}

TEST_P(Vacations, OrdersUseTheSecondWordingWhenThereIsOne) {
    db::ATOIST_Rec r{};
    r.PAV = QStringLiteral("Kasmetinės atostogos");
    r.PAV2.clear();
    EXPECT_EQ(u8(hr::orderWording(r)), "Kasmetinės atostogos");
    r.PAV2 = QStringLiteral("Kasmetinių atostogų");
    EXPECT_EQ(u8(hr::orderWording(r)), "Kasmetinių atostogų");
}

TEST_P(Vacations, TwoVacationsMayShareStartAndOrder) {
    auto& a = ctx->table<db::ATOST>();
    // The two rows differ only in their last day, 10 and 11 July, so the second add would fail if
    // a unique key covered just the other fields.
    for (int i = 0; i < 2; ++i) {
        a.clear();
        a.rec.TN = 7;
        a.rec.AN = QStringLiteral("15");
        a.rec.AD = dayNumber(2024, 6, 20);
        a.rec.APR = dayNumber(2024, 7, 1);
        a.rec.APB = dayNumber(2024, 7, 10 + i);
        a.rec.TIPAS = 0;
        ASSERT_TRUE(a.add()) << i;
    }
    a.clear();
    a.rec.TN = 7;
    // The walk starts from a buffer with only TN filled in and ends when no row is left or TN
    // changes.
    a.setFrom(db::ATOST::TN_KEY);
    int n = 0;
    while (a.next() && a.rec.TN == 7) ++n;
    EXPECT_EQ(n, 2);
}

// ---------------------------------------------------------------- the identifier counter

TEST_P(Vacations, TheFirstIdentifierCreatesTheCounter) {
    EXPECT_EQ(hr::issueVacationId(*ctx), 1);
    // The whole text is compared because the layout is part of what is stored: the number, 15
    // blanks, then the code 301. A longer number is not padded and simply moves the code to the
    // right.
    EXPECT_EQ(u8(counterRow()), "1               301");
    EXPECT_EQ(hr::issueVacationId(*ctx), 2);
    EXPECT_EQ(u8(counterRow()), "2               301");
}

TEST_P(Vacations, TheCounterGoesOnFromItsStoredNumber) {
    setCounterRow(QStringLiteral("41               301"));
    EXPECT_EQ(hr::issueVacationId(*ctx), 42);
    EXPECT_EQ(u8(counterRow()), "42               301");
}

TEST_P(Vacations, ACounterThatCannotBeReadIssuesNothing) {
    // Three unusable texts: the largest eight-digit number, whose successor would need nine
    // digits, a text without a number, and an empty one.
    for (const char* text : {"99999999               301", "abc", ""}) {
        auto& p = ctx->table<db::PAVAD>();
        p.clear();
        p.rec.ZNR = hr::kCounterList;
        p.rec.KOD = hr::kCounterCode;
        // From the second pass on, the row of the pass before is still there and has to go before
        // the next one is added.
        if (p.get(db::PAVAD::NR_KEY)) {
            ASSERT_TRUE(p.del());
        }
        setCounterRow(QString::fromUtf8(text));
        EXPECT_EQ(hr::issueVacationId(*ctx), 0) << text;
        EXPECT_NE(ctx->errorCode(), 0) << text;
        // A refusal returns 0 with an error code set and must leave the stored text as it was.
        EXPECT_EQ(u8(counterRow()), text);
    }
}

TEST_P(Vacations, AHeldCounterIsWaitedForABoundedTime) {
    // Creates the counter row, so that the second context has something to hold.
    EXPECT_EQ(hr::issueVacationId(*ctx), 1);
    Context other(inst->store());
    auto& p = other.table<db::PAVAD>();
    ASSERT_TRUE(p.open());
    p.clear();
    p.rec.ZNR = hr::kCounterList;
    p.rec.KOD = hr::kCounterCode;
    // The hold is requested before the read, and the read that follows takes it. The other context
    // must then give up with E_HELD in under five seconds.
    p.hold(5);
    ASSERT_TRUE(p.get(db::PAVAD::NR_KEY));
    const auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(hr::issueVacationId(*ctx), 0);
    EXPECT_EQ(ctx->errorCode(), E_HELD);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(5));
    p.release();
    // The refused attempt used up no number, so the next identifier after 1 is 2.
    EXPECT_EQ(hr::issueVacationId(*ctx), 2);
}

TEST_P(Vacations, TwoWindowsNeverGetOneIdentifier) {
    Context other(inst->store());
    // SetUp opened the tables for the first context only, so this one opens its own.
    ASSERT_TRUE(other.table<db::PAVAD>().open());
    std::set<int32_t> ids;
    for (int i = 0; i < 10; ++i) {
        ids.insert(hr::issueVacationId(*ctx));
        ids.insert(hr::issueVacationId(other));
    }
    // A set drops duplicates, so 20 members from 20 calls, with 1 the smallest and 20 the largest,
    // prove that no number was repeated, skipped or refused with 0.
    EXPECT_EQ(ids.size(), 20u);
    EXPECT_EQ(*ids.begin(), 1);
    EXPECT_EQ(*ids.rbegin(), 20);
}

// Runs each Vacations test once for every backend in the list and puts the backend into the test's
// name.
INSTANTIATE_TEST_SUITE_P(Backends, Vacations, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

}  // namespace
