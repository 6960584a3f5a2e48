// The group sheets' forming, line editing and clash checks on fixture
// tables, on both backends.
#include "group_fixture.h"
#include "hr/timesheets/group_check.h"
#include "hr/timesheets/group_forming.h"

#include <set>

using namespace group_test;

namespace {

// Runs something (another station's write) when the first question comes,
// then answers as the fixture's seam does.
class ActingSeam final : public ui::MessageSeam {
public:
    // Puts itself in place of the fixture's seam once its members are ready. The inner seam must
    // outlive it, because the destructor puts that one back for the rest of the test.
    ActingSeam(testing_support::ScriptedSeam& inner, std::function<void()> act) : inner_(inner), act_(std::move(act)) {
        ui::setMessageSeam(this);
    }
    ~ActingSeam() override { ui::setMessageSeam(&inner_); }
    int ask(const ui::MessageRequest& m) override {
        // The action is taken out of the member before it runs, so it happens once, even if it
        // raises a question itself. Calling act_ directly would repeat the write at each question.
        if (act_) std::exchange(act_, {})();
        return inner_.ask(m);
    }
    [[noreturn]] void endProgram(int code) override { inner_.endProgram(code); }

private:
    testing_support::ScriptedSeam& inner_;
    std::function<void()> act_;
};

}  // namespace

class Forming : public Groups {
protected:
    // A base set-up that skipped the test leaves no tables to fill, so this one stops as well. The
    // company schedule covers all the employees below, since none of them has one of his own.
    void SetUp() override {
        Groups::SetUp();
        if (IsSkipped()) return;
        // June 2026.
        schedule(1, 0, 2026, 6, 0, "8.00");
        employee(1, "Adomaitis Jonas", 10, 20);
        employee(2, "Baranauskas Ona", 20, 10);
        // All five cards from here on belong to unit 10 and differ in one field. Card 3 is left
        // out by NAUD_POZ, 4 left the day before June and 6 starts the day after it. Cards 5 and 7
        // are employed for part of June, 7 for its last day alone, and that is enough for
        // membership.
        card(3, "Celiešius Petras", [](db::ZM01D_Rec& z) { z.NAUD_POZ = 1; });
        card(4, "Dambrauskas Rokas", [](db::ZM01D_Rec& z) { z.ATDAT = day(2026, 5, 31); });
        card(5, "Eidukas Tomas", [](db::ZM01D_Rec& z) { z.ATDAT = day(2026, 6, 15); });
        card(6, "Fominas Ilja", [](db::ZM01D_Rec& z) { z.DPDAT = day(2026, 7, 1); });
        card(7, "Gaidys Linas", [](db::ZM01D_Rec& z) { z.DPDAT = day(2026, 6, 30); });
    }
    void card(int tn, const char* name, std::function<void(db::ZM01D_Rec&)> edit) {
        db::ZM01D_Rec r = employee(tn, name, 10, 20);
        edit(r);
        rewriteCard(r);
    }
    // Walks the whole table and keeps the June 2026 rows of the group. A member with several posts
    // counts once, because the numbers go into a set.
    std::set<int> members(int32_t group) {
        std::set<int> out;
        auto& t = ctx->table<db::DGTABEL>();
        t.set(db::DGTABEL::UNI_KEY);
        while (t.next())
            if (t.rec.GRUPE == group && t.rec.METAI == 2026 && t.rec.MENUO == 6) out.insert(t.rec.TN);
        return out;
    }
    // Returns a copy, so a later read of the table does not change what a test holds. A missing
    // row is reported with EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    db::DGTABEL_Rec row(int32_t group, int tn, int position = 1) {
        EXPECT_TRUE(readRow(group, 2026, 6, tn, position)) << tn << "/" << position;
        return ctx->table<db::DGTABEL>().rec;
    }
    // Counts just the messages with four buttons, which is the overwrite question. Error messages
    // come through the same seam and must not be counted.
    int questions() const {
        int n = 0;
        for (const auto& m : seam.shown) n += m.labels.size() == 4 ? 1 : 0;
        return n;
    }
};

TEST_P(Forming, MembersByOption29) {
    const hr::FormingResult units = hr::formGroup(*ctx, 10, 2026, 6, 0, 0);
    EXPECT_EQ(members(10), (std::set<int>{1, 5, 7}));
    EXPECT_EQ(units.added, 3);
    // Whole month, within the member's employment.
    EXPECT_EQ(row(10, 5).ROD[14][0], 3);
    // Employee 5 leaves on the 15th, a Monday. The 16th is an ordinary working day, so its zero
    // comes from the dismissal date.
    EXPECT_EQ(row(10, 5).ROD[15][0], 0);
    EXPECT_EQ(row(10, 1).DGRNN, 1);
    EXPECT_EQ(row(10, 1).PVT.str(), QStringLiteral("Adomaitis Jonas"));
    option(db::opt::ScheduleGroupOption, '1');
    // Group 10 is now read as collective 10, to which employee 2 alone belongs. The rows formed
    // before stay in the table but are not visited.
    hr::formGroup(*ctx, 10, 2026, 6, 0, 0);
    EXPECT_EQ(members(10), (std::set<int>{1, 2, 5, 7}));  // 2 by collective
    EXPECT_EQ(questions(), 0);                            // the rows of 1, 5 and 7 are no longer the group's members'
}

// July has no schedule at all: the members' rows cannot be formed, which
// is said once (not twice for each member) and nothing is written.
TEST_P(Forming, AMonthWithoutSchedulesSaysSoOnceAndFormsNothing) {
    presenter.timers.clear();
    // The result is marked as stopped, so the caller can tell a month that could not be formed
    // from a group that had nothing to add.
    const hr::FormingResult r = hr::formGroup(*ctx, 10, 2026, 7, 0, 0);
    EXPECT_TRUE(r.stopped);
    EXPECT_EQ(r.added, 0);
    ASSERT_EQ(presenter.timers.size(), 1u);
    EXPECT_EQ(presenter.timers[0].text,
              QStringLiteral("Pasirinktam duomenų pildymo laikotarpiui nėra įvestas įmonės darbo laiko apskaitos "
                             "grafikas.\r\nĮrašas nerastas (35)"));
    auto& t = ctx->table<db::DGTABEL>();
    t.set(db::DGTABEL::UNI_KEY);
    EXPECT_FALSE(t.next());
    ctx->error().clear();
}

TEST_P(Forming, TheFourAnswers) {
    sheet(10, 2026, 6, 1, 1, {12}, "1.00");
    sheet(10, 2026, 6, 5, 1, {12}, "1.00");
    // Leave all: one question, existing rows untouched, the new row added.
    seam.answers = {hr::A_LEAVE_ALL};
    hr::FormingResult r = hr::formGroup(*ctx, 10, 2026, 6, 0, 0);
    EXPECT_EQ(questions(), 1);
    EXPECT_EQ(r.added, 1);
    EXPECT_EQ(r.left, 2);
    EXPECT_EQ(row(10, 1).VAL[11][0], dec("1.00"));
    EXPECT_EQ(row(10, 5).VAL[11][0], dec("1.00"));
    // Rewrite this one, then the default (leave) for the next.
    seam.shown.clear();
    seam.answers = {hr::A_REWRITE};
    r = hr::formGroup(*ctx, 10, 2026, 6, 0, 0);
    // Employee 7 got a row in the first run, so there are now three questions. One scripted answer
    // is used for employee 1, and the default, to leave, applies to the other two.
    EXPECT_EQ(questions(), 3);
    EXPECT_EQ(r.rewritten, 1);
    EXPECT_EQ(row(10, 1).VAL[11][0], dec("8.00"));
    EXPECT_EQ(row(10, 5).VAL[11][0], dec("1.00"));
    ASSERT_FALSE(seam.shown.empty());
    // This is a reference into the list of shown messages, so it must not be used after the list
    // is cleared below.
    const ui::MessageRequest& q = seam.shown.front();
    EXPECT_EQ(q.caption, QStringLiteral("Dėmesio !"));
    EXPECT_EQ(q.defaultButton, hr::A_LEAVE);
    EXPECT_EQ(q.text, QStringLiteral("Šiam darbuotojui Adomaitis Jonas jau sukurtas darbo laiko apskaitos "
                                     "žurnalas!||              Ar perašyti žurnalą iš naujo ar palikti?"));
    // Rewrite all: one question, every row rebuilt.
    seam.shown.clear();
    seam.answers = {hr::A_REWRITE_ALL};
    r = hr::formGroup(*ctx, 10, 2026, 6, 0, 0);
    EXPECT_EQ(questions(), 1);
    // All three rows are rebuilt on the first answer. The 12th of employee 5 goes back from 1.00
    // to the schedule's 8.00, as it lies before his dismissal.
    EXPECT_EQ(r.rewritten, 3);
    EXPECT_EQ(row(10, 5).VAL[11][0], dec("8.00"));
}

TEST_P(Forming, RangeAndTwoPosts) {
    sheet(10, 2026, 6, 1, 1, {9, 12}, "1.00");
    sheet(10, 2026, 6, 1, 2, {12}, "1.00");
    seam.answers = {hr::A_REWRITE_ALL};
    hr::formGroup(*ctx, 10, 2026, 6, 10, 15);
    EXPECT_EQ(questions(), 1);  // one question for the member, about his lowest post
    // The post asked about is the one rewritten, and inside the range alone: the 12th becomes 8.00
    // while the 9th keeps its 1.00.
    const db::DGTABEL_Rec first = row(10, 1, 1);
    EXPECT_EQ(first.VAL[8][0], dec("1.00"));  // the 9th is outside the range
    EXPECT_EQ(first.VAL[11][0], dec("8.00"));
    EXPECT_EQ(first.ROD[15][0], 0);  // nor the 16th
    // The answer "rewrite all" does not reach the member's second post; its 12th keeps the old
    // hours.
    EXPECT_EQ(row(10, 1, 2).VAL[11][0], dec("1.00"));
    // A new member's row gets the range only.
    const db::DGTABEL_Rec fresh = row(10, 5);
    // The 9th is a working day within his employment, so a whole-month fill would have put code 3
    // here.
    EXPECT_EQ(fresh.ROD[8][0], 0);
    EXPECT_EQ(fresh.ROD[9][0], 3);
}

TEST_P(Forming, RowChangedElsewhereDuringTheQuestionIsKept) {
    sheet(10, 2026, 6, 1, 1, {12}, "1.00");
    // A second store with a context of its own plays the other station. It has its own record
    // buffer, so its write is not seen in the row the forming has already read.
    auto store2 = inst->secondStore();
    st::Context other(*store2);
    auto& t2 = other.table<db::DGTABEL>();
    ASSERT_TRUE(t2.open());
    // The write comes while the question is open, after the row was read and before it is saved.
    // The guard is declared after the second context, so it is gone before the objects its action
    // uses.
    ActingSeam acting(seam, [&] {
        t2.clear();
        t2.rec.GRUPE = 10;
        t2.rec.METAI = 2026;
        t2.rec.MENUO = 6;
        t2.rec.TN = 1;
        t2.rec.ETAT_NR = 1;
        ASSERT_TRUE(t2.get(db::DGTABEL::UNI_KEY));
        t2.rec.VAL[11][0] = dec("2.00");
        ASSERT_TRUE(t2.put());
    });
    seam.answers = {hr::A_REWRITE_ALL};
    const hr::FormingResult r = hr::formGroup(*ctx, 10, 2026, 6, 0, 0);
    // The answer was to rewrite, yet the other station's 2.00 must survive. The row is counted
    // apart from the rewritten ones and the user is told of it.
    EXPECT_EQ(r.changedElsewhere, 1);
    EXPECT_EQ(row(10, 1).VAL[11][0], dec("2.00"));
    bool reported = false;
    for (const auto& m : seam.shown)
        reported = reported || m.text.startsWith(QStringLiteral("Įvyko klaida įrašant pakeitimus į bylą:DGTABELA"));
    EXPECT_TRUE(reported);
}

TEST_P(Forming, LineEditing) {
    sheet(10, 2026, 6, 1, 1, {5, 6, 7, 8});
    sheet(20, 2026, 6, 1, 2, {5});
    sheet(10, 2026, 7, 1, 1, {5});
    {
        auto& t = ctx->table<db::DGTABEL>();
        ASSERT_TRUE(readRow(10, 2026, 6, 1));
        // Slots 2 to 5 of the 6th get codes 41 to 44, so the checks below can tell the cleared
        // slots from the kept ones.
        for (size_t k = 1; k < 5; ++k) {
            t.rec.ROD[5][k] = int16_t(40 + k);
            t.rec.VAL[5][k] = dec("1.00");
        }
        ASSERT_TRUE(t.put());
    }
    hr::LineEdit e;
    e.position = 1;
    e.from = 5;
    e.to = 7;
    e.code = 16;
    e.hours = dec("8.00");
    int changed = 0;
    ASSERT_TRUE(hr::editGroupLines(*ctx, 2026, 6, e, &changed));
    // The count is of rows, not days: three days were edited in one row. The edit clears slots 2
    // and 3 and leaves 4 and 5.
    EXPECT_EQ(changed, 1);
    db::DGTABEL_Rec r = row(10, 1);
    EXPECT_EQ(r.ROD[5][0], 16);
    EXPECT_EQ(r.ROD[5][1], 0);
    EXPECT_EQ(r.ROD[5][2], 0);
    EXPECT_EQ(r.ROD[5][3], 43);
    EXPECT_EQ(r.ROD[5][4], 44);
    EXPECT_EQ(r.ROD[7][0], 3);              // the 8th is outside the days
    EXPECT_EQ(row(20, 1, 2).ROD[4][0], 3);  // post 2 not matched
    // Position 0 matches every post, so the row of group 20 with post 2 is edited as well. The
    // edit takes no group and goes over the month's rows of both.
    e.position = 0;
    e.code = 37;
    e.hours = st::Decimal(0);
    ASSERT_TRUE(hr::editGroupLines(*ctx, 2026, 6, e, &changed));
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(row(20, 1, 2).ROD[4][0], 37);
    // A range whose start is after its end is accepted and has no days, so the call succeeds and
    // the 8th keeps its code.
    e.from = 8;
    e.to = 7;
    ASSERT_TRUE(hr::editGroupLines(*ctx, 2026, 6, e, &changed));
    EXPECT_EQ(row(10, 1).ROD[7][0], 3);
    // What the window refuses writes nothing; code 0 the window takes.
    const db::DGTABEL_Rec before = row(10, 1);
    // Hours are hours.minutes, so 8.75 is refused for its 75 minutes. A row with no text is an
    // unknown code, which is reported through the timed message and not the question window.
    const struct {
        const char* what;
        int from, to, code;
        const char* hours;
        const char* text;
    } refused[] = {
        {"day 31 of June", 29, 31, 16, "8.00", "Mėnesyje nėra 31 dienos!"},
        {"day 0", 0, 2, 16, "8.00", "Mėnesyje nėra 0 dienos!"},
        {"hours 8.75", 1, 2, 16, "8.75", "Valanda turi tik 60 minučių!"},
        {"negative hours", 1, 2, 16, "-1.00", "Darbo laikas negali būti neigiamas!"},
        {"code 999", 1, 2, 999, "8.00", nullptr},
    };
    for (const auto& c : refused) {
        e.from = c.from, e.to = c.to, e.code = c.code, e.hours = dec(c.hours);
        seam.shown.clear();
        presenter.timers.clear();
        EXPECT_FALSE(hr::editGroupLines(*ctx, 2026, 6, e, &changed)) << c.what;
        EXPECT_EQ(changed, 0) << c.what;
        const db::DGTABEL_Rec after = row(10, 1);
        // The whole record is compared byte by byte, so a refused edit that touched any field
        // would show. It also proves that the checks come before the first write.
        EXPECT_EQ(std::memcmp(&after, &before, sizeof after), 0) << c.what;
        if (c.text) {
            ASSERT_EQ(seam.shown.size(), 1u) << c.what;
            EXPECT_EQ(seam.shown[0].text, QString::fromUtf8(c.text)) << c.what;
        } else {
            ASSERT_EQ(presenter.timers.size(), 1u) << c.what;
        }
    }
    e.from = 1, e.to = 1, e.code = 0, e.hours = dec("8.00");
    EXPECT_TRUE(hr::editGroupLines(*ctx, 2026, 6, e, &changed));
}

TEST_P(Forming, LineEditingIsAllOrNothing) {
    sheet(10, 2026, 6, 1, 1, {5});
    sheet(10, 2026, 6, 2, 1, {5});
    auto store2 = inst->secondStore();
    st::Context other(*store2);
    auto& t2 = other.table<db::DGTABEL>();
    ASSERT_TRUE(t2.open());
    t2.clear();
    t2.rec.GRUPE = 10;
    t2.rec.METAI = 2026;
    t2.rec.MENUO = 6;
    t2.rec.TN = 2;
    t2.rec.ETAT_NR = 1;
    // The other station holds the row of employee 2, which makes that one write fail while the row
    // of employee 1 is free.
    t2.hold(1);
    ASSERT_TRUE(t2.get(db::DGTABEL::UNI_KEY));
    hr::LineEdit e;
    e.from = 5;
    e.to = 5;
    e.code = 16;
    e.hours = dec("8.00");
    EXPECT_FALSE(hr::editGroupLines(*ctx, 2026, 6, e));
    t2.release();
    // Both rows match the edit, and the free one must still have its old code 3. Keeping the edit
    // of one row without the other would break the all-or-nothing rule.
    EXPECT_EQ(row(10, 1).ROD[4][0], 3);
    ASSERT_FALSE(seam.shown.empty());
    EXPECT_TRUE(seam.shown.back().text.startsWith(QStringLiteral("Įvyko klaida įrašant pakeitimus į bylą:DGTABELA")));
}

TEST_P(Forming, ClashesFromBothSides) {
    employee(8, "Hansas Karolis", 10, 20);
    // Employee 7 is in groups 10 and 20 on the 3rd, the one shared day. The 4th stands in one
    // group alone and is no clash.
    sheet(10, 2026, 6, 7, 1, {3, 4});
    sheet(20, 2026, 6, 7, 1, {3});
    sheet(10, 2026, 6, 8, 1, {5});
    sheet(10, 2026, 6, 8, 2, {5});  // a second post in the same group never clashes
    sheet(10, 2026, 6, 1, 1, {3});  // only in one group
    const std::vector<hr::CheckRow> own = hr::groupCheckRows(*ctx, 10, 2026, 6);
    ASSERT_EQ(own.size(), 1u);
    // Seen from group 10, the row names the other group, with that group's own leader and unit.
    EXPECT_EQ(own[0].GRUPE, 20);
    EXPECT_EQ(own[0].GRPAV, QStringLiteral("Sandėlis"));
    EXPECT_EQ(own[0].TN, 7);
    EXPECT_EQ(own[0].TNPAV, QStringLiteral("Gaidys Linas"));
    EXPECT_EQ(own[0].DIENA, 3);
    EXPECT_EQ(own[0].VADOVAS, QStringLiteral("Jonaitienė"));
    EXPECT_EQ(own[0].PADALINYS, QStringLiteral("Sandėlis"));
    const hr::ErrorList month = hr::monthErrorRows(*ctx, 2026, 6);
    // The month's list holds the same clash twice, once from each group, so either leader finds
    // it. The set compares the two rows without regard to their order.
    ASSERT_EQ(month.errors.size(), 2u);
    std::set<std::pair<int, QString>> seen;
    for (const auto& r : month.errors) {
        EXPECT_EQ(r.DIENA, 3);
        seen.insert({r.GRUPE, r.GRPAV + '|' + r.VADOVAS + '|' + r.PADALINYS});
    }
    EXPECT_EQ(seen, (std::set<std::pair<int, QString>>{{20, QStringLiteral("Sandėlis|Petraitis|Gamyba")},
                                                       {10, QStringLiteral("Gamyba|Jonaitienė|Sandėlis")}}));
    // Collectives are named from their own list.
    option(db::opt::ScheduleGroupOption, '1');
    const std::vector<hr::CheckRow> coll = hr::groupCheckRows(*ctx, 10, 2026, 6);
    ASSERT_EQ(coll.size(), 1u);
    EXPECT_EQ(coll[0].GRPAV, QStringLiteral("Pamaina B"));
    EXPECT_EQ(coll[0].VADOVAS, QStringLiteral("Žukauskas"));
    // Two posts in different groups do clash; sorted by day, then number.
    sheet(20, 2026, 6, 8, 3, {5});
    const hr::ErrorList more = hr::monthErrorRows(*ctx, 2026, 6);
    // Post 3 in group 20 meets posts 1 and 2 in group 10 on the 5th. That makes two pairs, each
    // listed from both sides, so four rows join the two of the 3rd.
    ASSERT_EQ(more.errors.size(), 6u);
    EXPECT_EQ(more.errors.front().DIENA, 3);
    EXPECT_EQ(more.errors.back().DIENA, 5);
    EXPECT_EQ(more.errors.back().TN, 8);
    // A month with no group sheets, and one with a single group.
    EXPECT_EQ(hr::monthErrorRows(*ctx, 2026, 8).rows, 0);
    const hr::ErrorList july = [&] {
        sheet(10, 2026, 7, 7, 1, {3});
        return hr::monthErrorRows(*ctx, 2026, 7);
    }();
    EXPECT_GT(july.rows, 0);
    EXPECT_TRUE(july.errors.empty());
}

// A zero year or month in the filter means any, and each part is tested on its own: 0 and 5 passes
// for May 2024, while 0 and 6 fails on the month.
TEST(GroupSheetPeriod, TABGRUP_F1) {
    db::DGTABEL_Rec r{};
    r.METAI = 2024;
    r.MENUO = 5;
    const struct {
        int year, month, pass;
    } cases[] = {
        {0, 0, 1}, {2024, 0, 1}, {2023, 0, 0}, {0, 5, 1}, {0, 6, 0}, {2024, 5, 1}, {2025, 5, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(hr::TABGRUP_F1(r, c.year, c.month), c.pass) << c.year << "/" << c.month;
}

INSTANTIATE_TEST_SUITE_P(Backends, Forming, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);
