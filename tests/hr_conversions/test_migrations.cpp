// The one-time data migrations on both backends: each changes its data and
// writes its marker once; a second start changes nothing; a write that fails
// leaves neither change nor marker; two workstations starting together run
// it once.
#include "conv_fixture.h"
#include "hr/conversions/conversions.h"
#include "tables/absence.h"
#include "tables/employees.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "tables/worktime.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace conv_test;
using hr::conv::Migr;

namespace {

// Runs the one-time migrations of hr::conv on a test folder, once for each storage backend. A test
// adds rows in their unconverted form, calls a migration with the fixture's context and reads back
// the changed rows together with the marker row, which lies in PAVAD under a list number (ZNR) and
// a code (KOD). The call returns Done, NotNeeded or Failed, and the tests compare that with what
// the tables then hold. For the locking tests a second store on the same installation plays
// another workstation; its hold lasts until release(), so the retry comes after that call.
class Migrations : public Folder {
protected:
    void SetUp() override {
        Folder::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so without
        // this check the table would be made on a folder that was not set up.
        if (IsSkipped() || HasFatalFailure()) return;
        made<db::PAVAD>();
    }
    // The marker row of list/code, or nothing.
    std::optional<db::PAVAD_Rec> marker(int list, int code) {
        auto& p = made<db::PAVAD>();
        p.clear();
        p.rec.ZNR = uint8_t(list);
        p.rec.KOD = int16_t(code);
        if (!p.get(db::PAVAD::NR_KEY)) return std::nullopt;
        // A copy goes to the caller, so later moves of the table do not change a marker already
        // read.
        return p.rec;
    }
    // Counts by a scan of the whole table instead of a key lookup, so a marker written twice shows
    // as 2.
    int rowsOfList(int list) {
        auto& p = made<db::PAVAD>();
        p.set(-1);
        int n = 0;
        while (p.next())
            if (p.rec.ZNR == list) ++n;
        return n;
    }
    // ASSERT_TRUE leaves only this helper: a failed add fails the test, but the test body runs on.
    void addPavad(int list, int code, const char* name, int pap1 = 0) {
        auto& p = made<db::PAVAD>();
        p.clear();
        p.rec.ZNR = uint8_t(list);
        p.rec.KOD = int16_t(code);
        p.rec.PAV = QString::fromUtf8(name);
        p.rec.PAP1 = pap1;
        ASSERT_TRUE(p.add());
    }
    void addPratost(int tn, int year) {
        auto& t = made<db::PRATOST>();
        t.clear();
        t.rec.TN = int16_t(tn);
        // A plain year such as 2009, the form the migration has yet to turn into a day number.
        t.rec.METAI = year;
        ASSERT_TRUE(t.add());
    }
    // Dismissed appointments of these staff numbers (kind blank).
    void addDismissed(std::initializer_list<int> tns) {
        auto& p = made<db::PASKYR>();
        for (int tn : tns) {
            p.clear();
            p.rec.TN = int16_t(tn);
            p.rec.ATDAT = 80000;
            ASSERT_TRUE(p.add());
        }
        p.close();
    }
    // The n-th appointment (from 1) held by another workstation until release().
    void holdAppointment(int n) {
        // Store and context are kept in the fixture because the hold has to outlast this helper.
        other = inst->secondStore();
        otherCtx = std::make_unique<st::Context>(*other);
        auto& held = otherCtx->table<db::PASKYR>();
        ASSERT_TRUE(held.open());
        held.set(-1);
        // For n = 2 the loop reads rows 1 and 2, so the second is current when it is held.
        for (int i = 0; i < n; ++i) ASSERT_TRUE(held.next());
        ASSERT_TRUE(held.holdCurrent(1));
    }
    void release() { otherCtx->table<db::PASKYR>().release(); }
    void TearDown() override {
        // The context works on the store it was given, so it goes first, and both go before the
        // base class takes down the folder. In tests that held nothing the pointers are null and
        // reset() does nothing.
        otherCtx.reset();
        other.reset();
        Folder::TearDown();
    }
    std::unique_ptr<st::Store> other;
    std::unique_ptr<st::Context> otherCtx;
    // Gives METAI of the first row with this staff number, a year before the migration and a day
    // number after it, or -1 when no row has the number.
    int32_t pratostYear(int tn) {
        auto& t = made<db::PRATOST>();
        t.set(-1);
        while (t.next())
            if (t.rec.TN == tn) return t.rec.METAI;
        return -1;
    }
};

TEST_P(Migrations, PositionNumbersFrom2011) {
    auto& grp = made<db::DGTABEL>();
    // The limit is January 2011: December 2010 keeps 0, January 2011 and May 2012 get 1, and the
    // row that already holds 2 keeps it.
    for (auto [year, month, tn, etat] :
         std::initializer_list<std::array<int, 4>>{{2010, 12, 1, 0}, {2011, 1, 2, 0}, {2012, 5, 3, 0}, {2011, 3, 4, 2}}) {
        grp.clear();
        grp.rec.GRUPE = 1;
        grp.rec.METAI = int16_t(year);
        grp.rec.MENUO = uint8_t(month);
        grp.rec.TN = int16_t(tn);
        grp.rec.ETAT_NR = uint8_t(etat);
        ASSERT_TRUE(grp.add());
    }
    auto& tab = made<db::DTABEL>();
    for (auto [year, month, tn] : std::initializer_list<std::array<int, 3>>{{2010, 12, 1}, {2011, 1, 2}}) {
        tab.clear();
        tab.rec.METAI = int16_t(year);
        tab.rec.MENUO = uint8_t(month);
        tab.rec.TN = int16_t(tn);
        tab.rec.PVT = QStringLiteral("Vardas %1").arg(tn);
        ASSERT_TRUE(tab.add());
    }
    auto& graf = made<db::DTGRAF>();
    for (auto [nr, year, month] : std::initializer_list<std::array<int, 3>>{{1, 2010, 12}, {2, 2011, 1}}) {
        graf.clear();
        graf.rec.NR = nr;
        graf.rec.METAI = int16_t(year);
        graf.rec.MENUO = uint8_t(month);
        ASSERT_TRUE(graf.add());
    }

    ASSERT_EQ(hr::conv::ETAT_NR2011(*ctx), Migr::Done);
    auto m = marker(84, 562);
    ASSERT_TRUE(m);
    // The name is longer than the column: the list keeps its first 35 characters.
    EXPECT_EQ(m->PAV.str(), QStringLiteral("Nuo 2011 ETAT_NR = 1 pagal nutylėjimą").left(35));
    EXPECT_EQ(int32_t(m->PAP1), 3);
    // insert() keeps the first value of a repeated key, so pick must return a key no two rows
    // share, as TN and NR are here.
    auto etatOf = [](st::Table& t, auto pick) {
        std::map<int, int> out;
        t.set(-1);
        while (t.next()) out.insert(pick());
        return out;
    };
    EXPECT_EQ(etatOf(grp, [&] { return std::pair<int, int>(grp.rec.TN, grp.rec.ETAT_NR); }),
              (std::map<int, int>{{1, 0}, {2, 1}, {3, 1}, {4, 2}}));
    EXPECT_EQ(etatOf(tab, [&] { return std::pair<int, int>(tab.rec.TN, tab.rec.ETAT_NR); }),
              (std::map<int, int>{{1, 0}, {2, 1}}));
    EXPECT_EQ(etatOf(graf, [&] { return std::pair<int, int>(graf.rec.NR, graf.rec.ETAT_NR); }),
              (std::map<int, int>{{1, 0}, {2, 1}}));

    // Marked done (3): a new row of 2011 with 0 stays as it is.
    grp.clear();
    grp.rec.GRUPE = 2;
    grp.rec.METAI = 2011;
    grp.rec.MENUO = 6;
    grp.rec.TN = 9;
    ASSERT_TRUE(grp.add());
    EXPECT_EQ(hr::conv::ETAT_NR2011(*ctx), Migr::NotNeeded);
    grp.clear();
    grp.rec.GRUPE = 2;
    grp.rec.METAI = 2011;
    grp.rec.MENUO = 6;
    grp.rec.TN = 9;
    ASSERT_TRUE(grp.get(db::DGTABEL::UNI_KEY));
    EXPECT_EQ(grp.rec.ETAT_NR, 0);

    // A marker of an earlier run (2) asks for the step again.
    auto& p = made<db::PAVAD>();
    p.clear();
    p.rec.ZNR = 84;
    p.rec.KOD = 562;
    ASSERT_TRUE(p.get(db::PAVAD::NR_KEY));
    p.rec.PAP1 = 2;
    ASSERT_TRUE(p.put());
    EXPECT_EQ(hr::conv::ETAT_NR2011(*ctx), Migr::Done);
    EXPECT_EQ(int32_t(marker(84, 562)->PAP1), 3);
    // Still one row: the repeated run writes 3 into the marker it found and adds no second one.
    EXPECT_EQ(rowsOfList(84), 1);
    grp.clear();
    grp.rec.GRUPE = 2;
    grp.rec.METAI = 2011;
    grp.rec.MENUO = 6;
    grp.rec.TN = 9;
    // The lookup carries ETAT_NR 1, the value the repeated step gives the row that was left at 0
    // above.
    grp.rec.ETAT_NR = 1;
    EXPECT_TRUE(grp.get(db::DGTABEL::UNI_KEY));
}

TEST_P(Migrations, EntitlementYearsBecomeDatesOnce) {
    addPratost(1, 2009);
    addPratost(2, 2016);
    EXPECT_EQ(hr::conv::PRATOST_METAI(*ctx), Migr::Done);
    EXPECT_EQ(pratostYear(1), st::dayNumber(2009, 1, 1));
    EXPECT_EQ(pratostYear(2), st::dayNumber(2016, 1, 1));
    ASSERT_TRUE(marker(83, 130));
    EXPECT_EQ(marker(83, 130)->PAV.str(), QStringLiteral("PRATOST - metu konvertavimas i data"));
    EXPECT_EQ(hr::conv::PRATOST_METAI(*ctx), Migr::NotNeeded);
    // Taken for a year, the day number would be converted again, so the value is compared once
    // more after the second call.
    EXPECT_EQ(pratostYear(1), st::dayNumber(2009, 1, 1));
}

TEST_P(Migrations, DismissedAppointmentsGetTheNewKind) {
    struct Case {
        const char* kind;
        int32_t dismissed;
        const char* after;
    };
    // A dismissal date turns a blank or "0" kind into "2"; kind "1" keeps its value, and without a
    // date nothing changes.
    const Case cases[] = {{"", 0, ""}, {"", 80000, "2"}, {"0", 80000, "2"}, {"1", 80000, "1"}, {"0", 0, "0"}};
    auto& p = made<db::PASKYR>();
    for (size_t i = 0; i < std::size(cases); ++i) {
        p.clear();
        p.rec.TN = int16_t(i + 1);
        p.rec.PR_POZ = cases[i].kind;
        p.rec.ATDAT = cases[i].dismissed;
        ASSERT_TRUE(p.add());
    }
    EXPECT_EQ(hr::conv::PASKYR_TIPAS(*ctx), Migr::Done);
    ASSERT_TRUE(marker(85, 2));
    p.set(-1);
    // Relies on the scan giving the rows in the order they were added, which is also the order of
    // the cases.
    for (const Case& c : cases) {
        ASSERT_TRUE(p.next());
        EXPECT_EQ(p.rec.PR_POZ.str(), QString::fromUtf8(c.after)) << "row " << int(p.rec.TN);
    }
    EXPECT_EQ(hr::conv::PASKYR_TIPAS(*ctx), Migr::NotNeeded);
}

TEST_P(Migrations, GroupTimesheetsTakeTheEmployeesNames) {
    auto& emp = made<db::ZM01D>();
    emp.clear();
    emp.rec.TN = 5;
    emp.rec.PVT = "Šimkus Jonas";
    ASSERT_TRUE(emp.add());
    auto& grp = made<db::DGTABEL>();
    // 5 has an employee and no name, so it takes one; 6 has no employee and stays blank; 7 keeps
    // the name it has.
    for (auto [tn, name] : std::initializer_list<std::pair<int, const char*>>{{5, ""}, {6, ""}, {7, "Kitas"}}) {
        grp.clear();
        grp.rec.GRUPE = 1;
        grp.rec.METAI = 2015;
        grp.rec.MENUO = 1;
        grp.rec.TN = int16_t(tn);
        grp.rec.PVT = name;
        ASSERT_TRUE(grp.add());
    }
    EXPECT_EQ(hr::conv::DGTAB_PVT(*ctx), Migr::Done);
    std::map<int, QString> names;
    grp.set(-1);
    while (grp.next()) names[grp.rec.TN] = grp.rec.PVT.str();
    EXPECT_EQ(names, (std::map<int, QString>{{5, QStringLiteral("Šimkus Jonas")}, {6, QString()}, {7, QStringLiteral("Kitas")}}));
    EXPECT_EQ(marker(83, 220)->PAV.str(), QStringLiteral("Pavardžių įrašymas į darbo grupes"));
}

TEST_P(Migrations, TemplateKindsKeepARowThatExists) {
    addPavad(179, 5, "Mano sutartis", 7);
    EXPECT_EQ(hr::conv::SABLONAI(*ctx), Migr::Done);
    // The row added above counts, so the migration brings 34 of the 35.
    EXPECT_EQ(rowsOfList(179), 35);
    auto five = marker(179, 5);
    ASSERT_TRUE(five);
    EXPECT_EQ(five->PAV.str(), QStringLiteral("Mano sutartis"));
    EXPECT_EQ(int32_t(five->PAP1), 7);
    auto trip = marker(179, 12);
    ASSERT_TRUE(trip);
    EXPECT_EQ(trip->PAV.str(), QStringLiteral("Komandiruotė"));
    EXPECT_EQ(int32_t(trip->PAP1), 6);
    EXPECT_EQ(marker(179, 35)->PAV.str(), QStringLiteral("Atostogų prašymas X"));
    EXPECT_EQ(marker(83, 260)->PAV.str(), QStringLiteral("Šablonų žinyno inicializavimas"));
    EXPECT_EQ(hr::conv::SABLONAI(*ctx), Migr::NotNeeded);
    EXPECT_EQ(rowsOfList(179), 35);
}

TEST_P(Migrations, BothPositionsBecomeNine) {
    auto& ato = made<db::ATOST>();
    for (int et : {2, 1, 2}) {
        ato.clear();
        ato.rec.TN = 1;
        ato.rec.ID = ato.records() + 1;
        ato.rec.ET_NR = uint8_t(et);
        ASSERT_TRUE(ato.add());
    }
    // Both tables are closed before the call, so that a use count of 0 afterwards shows the
    // migration closed what it opened.
    ato.close();
    auto& kom = made<db::KOM_DIRB>();
    kom.clear();
    kom.rec.ID = 1;
    kom.rec.ET_NR = 2;
    ASSERT_TRUE(kom.add());
    kom.close();
    EXPECT_EQ(hr::conv::ABU_ETATAI(*ctx), Migr::Done);
    EXPECT_EQ(ato.used(), 0);  // given back through its use counter
    std::vector<int> ets;
    auto& a2 = made<db::ATOST>();
    a2.set(-1);
    while (a2.next()) ets.push_back(a2.rec.ET_NR);
    EXPECT_EQ(ets, (std::vector<int>{9, 1, 9}));
    auto& k2 = made<db::KOM_DIRB>();
    k2.set(-1);
    ASSERT_TRUE(k2.next());
    EXPECT_EQ(k2.rec.ET_NR, 9);
    EXPECT_EQ(marker(85, 19)->PAV.str(), QStringLiteral("Abu etatai. is 2 -> 9"));
    a2.close();
    k2.close();
    EXPECT_EQ(hr::conv::ABU_ETATAI(*ctx), Migr::NotNeeded);
}

TEST_P(Migrations, AbsenceTypeFlagsAreSplitOnce) {
    auto& t = made<db::ATOIST>();
    for (int tipas : {0, 1, 3}) {
        t.clear();
        t.rec.ID = tipas;
        t.rec.PAV = QStringLiteral("Tipas %1").arg(tipas);
        t.rec.TIPAS = uint8_t(tipas);
        ASSERT_TRUE(t.add());
    }
    EXPECT_EQ(hr::conv::ATOST_TIPAI(*ctx), Migr::Done);
    // The second call comes before the rows are read: another split of the row with 3 would start
    // from TIPAS 1 and could lose the 3 kept in SD_POZ.
    EXPECT_EQ(hr::conv::ATOST_TIPAI(*ctx), Migr::NotNeeded);
    std::vector<std::pair<int, int>> got;
    t.set(-1);
    while (t.next()) got.push_back({t.rec.SD_POZ, t.rec.TIPAS});
    EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {3, 1}}));
    EXPECT_TRUE(marker(83, 150));
}

// The start-up's two calls on a folder that has everything to do, then on
// the same folder again.
TEST_P(Migrations, ASecondStartChangesNothing) {
    addPratost(1, 2010);
    made<db::ATOIST>();
    auto first = hr::conv::runMigrationsAfterOpen(*ctx);
    // Only PRATOST was given a row, yet all five report Done: a migration with nothing to change
    // still counts as done on its first run.
    EXPECT_EQ(first, std::vector<Migr>(5, Migr::Done));
    auto login = hr::conv::runMigrationsAfterLogin(*ctx);
    EXPECT_EQ(login, std::vector<Migr>(2, Migr::Done));
    const int lists = rowsOfList(83) + rowsOfList(84) + rowsOfList(85) + rowsOfList(179);
    EXPECT_EQ(hr::conv::runMigrationsAfterOpen(*ctx), std::vector<Migr>(5, Migr::NotNeeded));
    EXPECT_EQ(hr::conv::runMigrationsAfterLogin(*ctx), std::vector<Migr>(2, Migr::NotNeeded));
    EXPECT_EQ(rowsOfList(83) + rowsOfList(84) + rowsOfList(85) + rowsOfList(179), lists);
    EXPECT_EQ(pratostYear(1), st::dayNumber(2010, 1, 1));
}

// A row another workstation holds cannot be written: the migration leaves
// every row and its marker as they were, and the next start does it whole.
TEST_P(Migrations, AFailedWriteLeavesNeitherChangeNorMarker) {
    addDismissed({1, 2});
    // The second row is the held one, so the first can already be changed when the write fails;
    // its blank kind afterwards shows that the change was taken back.
    holdAppointment(2);

    EXPECT_EQ(hr::conv::PASKYR_TIPAS(*ctx), Migr::Failed);
    EXPECT_FALSE(marker(85, 2));
    auto& mine = made<db::PASKYR>();
    mine.set(-1);
    while (mine.next()) EXPECT_TRUE(mine.rec.PR_POZ.isBlank()) << int(mine.rec.TN);
    mine.close();

    release();
    EXPECT_EQ(hr::conv::PASKYR_TIPAS(*ctx), Migr::Done);
    auto& again = made<db::PASKYR>();
    again.set(-1);
    while (again.next()) EXPECT_EQ(again.rec.PR_POZ.str(), QStringLiteral("2"));
}

// The migrations of one stage of a start go in one transaction: one that
// cannot write takes the others of its stage back with it (no marker, no
// change), those after it do nothing, and the next start runs them all.
TEST_P(Migrations, AFailureInAStageLeavesTheWholeStageUndone) {
    addPratost(1, 2010);
    made<db::PRATOST>().close();
    addDismissed({1});
    // The held row stops PASKYR_TIPAS alone; the plain year 2010 and the empty list 179 checked
    // below belong to other migrations of the stage.
    holdAppointment(1);

    const std::vector<Migr> first = hr::conv::runMigrationsAfterOpen(*ctx);
    EXPECT_EQ(first, (std::vector<Migr>{Migr::Failed, Migr::Failed, Migr::Failed, Migr::Failed, Migr::Failed}));
    for (auto [list, code] : {std::pair{84, 562}, {83, 130}, {85, 2}, {83, 220}, {83, 260}})
        EXPECT_FALSE(marker(list, code)) << list << '/' << code;
    EXPECT_EQ(pratostYear(1), 2010);
    EXPECT_EQ(rowsOfList(179), 0);

    release();
    EXPECT_EQ(hr::conv::runMigrationsAfterOpen(*ctx), std::vector<Migr>(5, Migr::Done));
    EXPECT_EQ(pratostYear(1), st::dayNumber(2010, 1, 1));
    auto& again = made<db::PASKYR>();
    again.set(-1);
    ASSERT_TRUE(again.next());
    EXPECT_EQ(again.rec.PR_POZ.str(), QStringLiteral("2"));
}

// Two workstations both find the marker missing and start at once: one
// runs the migration, the other waits for it and then finds the marker.
TEST_P(Migrations, TwoWorkstationsAtOnceRunItOnce) {
    for (int tn = 1; tn <= 40; ++tn) addPratost(tn, 2000 + tn % 20);
    made<db::PRATOST>().close();
    made<db::PAVAD>().close();

    std::mutex mu;
    std::condition_variable cv;
    int waiting = 0;
    // Called before a migration takes its lock. Each arrival raises the count, wakes the other
    // thread and waits until both are here, so neither can write the marker before the other has
    // looked for it. After 10 seconds the wait ends anyway, so a thread that comes alone does not
    // hang the test; the count then stays at 1.
    prog::detail::setBeforeLock([&] {
        std::unique_lock<std::mutex> l(mu);
        ++waiting;
        cv.notify_all();
        cv.wait_for(l, std::chrono::seconds(10), [&] { return waiting >= 2; });
    });
    auto storeB = inst->secondStore();
    Migr a = Migr::Failed, b = Migr::Failed;
    std::thread ta([&] {
        st::Context c(inst->store());
        a = hr::conv::PRATOST_METAI(c);
    });
    std::thread tb([&] {
        st::Context c(*storeB);
        b = hr::conv::PRATOST_METAI(c);
    });
    ta.join();
    tb.join();
    // The hook refers to locals of this test, so it is removed before they go, and only after both
    // threads have ended.
    prog::detail::setBeforeLock(nullptr);
    EXPECT_EQ(waiting, 2);  // both had found the marker missing

    // Either thread may win, so the results are compared without regard to order.
    std::multiset<Migr> results{a, b};
    EXPECT_EQ(results, (std::multiset<Migr>{Migr::NotNeeded, Migr::Done}));
    EXPECT_EQ(rowsOfList(83), 1);
    // For staff number 40 the year is 2000 + 40 % 20 = 2000, for 39 it is 2019; a second
    // conversion would change the day number.
    for (int tn = 1; tn <= 40; ++tn) EXPECT_EQ(pratostYear(tn), st::dayNumber(2000 + tn % 20, 1, 1)) << tn;
}

INSTANTIATE_TEST_SUITE_P(Backends, Migrations, ::testing::ValuesIn(testing_support::backends()), label);

}  // namespace
