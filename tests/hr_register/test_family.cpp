// The family member's saved payroll rows, the employee's payroll flags and
// the settings flag kept in step (months compared with their years); the
// latest education carried into the card; the military-service entry.
#include "fixture.h"
#include "forms/form.h"
#include "hr/register/education.h"
#include "hr/register/family.h"
#include "hr/register/reports.h"
#include "report/output.h"
#include "ui/checkopen.h"

#include <QLineEdit>
#include <QTemporaryDir>

using namespace reg_test;
using forms_test::onModal;

namespace {

// Checks what edits of an employee's family, education, military service and previous workplaces
// leave in the store. The payroll tests start from son, call run with a period, and read the
// months and the settings flag back through contexts of their own, so they see stored rows and not
// the buffers of ctx. SetUp provides another member's rows for two months and sets both month
// flags of employee 1. Tests with forms register an onModal handler before the call that opens the
// form, since the handler has to act while that call is still running.
class Family : public Register {
protected:
    void SetUp() override {
        Register::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Saved rows of another member in 2024-05 and 2024-06; 2024-07 has none.
        for (int month : {5, 6})
            addRow<db::SAUGSEIM>([month](auto& r) {
                r.MT = 2024;
                r.MN = uint8_t(month);
                r.TN = 7;
                r.NR = 1;
            });
        auto& z = open<db::ZM01D>();
        z.clear();
        z.rec.TN = 1;
        ASSERT_TRUE(z.get(db::ZM01D::TN_KEY));
        // Both flags start at 1, so a test can tell a flag that was cleared to 0 from one that was
        // left alone.
        z.rec.MEN_PZ1 = 1;
        z.rec.MEN_PZ2 = 1;
        ASSERT_TRUE(z.put());
        z.close();
        son.TN = 1;
        son.NR = 10;
        son.SN = QStringLiteral("Adomaitis Petras");
        son.GR = "3";
        son.GM = day(2010, 1, 1);
    }
    // The argument saved is the relation code from before the edit and son.GR the one after it.
    // With the default, a test that sets son.GR to 1 presents a change from 3 to 1. The three
    // tables are open only for the length of the call.
    void run(hr::reg::FamilyChange op, const hr::reg::FamilyPeriod& p, const QString& saved = QStringLiteral("3")) {
        std::vector<std::unique_ptr<ui::TableUse>> uses;
        for (st::Table* t :
             std::initializer_list<st::Table*>{&ctx->table<db::SAUGSEIM>(), &ctx->table<db::ZM01A>(), &ctx->table<db::PAVAD>()})
            uses.push_back(std::make_unique<ui::TableUse>(*t));
        hr::reg::TVSAUGSEIM(*ctx, son, saved, op, p);
    }
    hr::reg::FamilyPeriod period() {
        ui::TableUse use(ctx->table<db::PAVAD>());
        hr::reg::FamilyPeriod p;
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that returns one.
        EXPECT_TRUE(hr::reg::payrollPeriod(*ctx, &p));
        return p;
    }
    // Months of the rows with member number 10, in key order, each as year times 100 plus month:
    // 2024 and 5 give 202405. The employee is not compared, so no other test row may use number
    // 10.
    std::vector<int> sonMonths() {
        st::Context c(inst->store());
        auto& s = c.table<db::SAUGSEIM>();
        EXPECT_TRUE(s.open());
        std::vector<int> m;
        s.set(db::SAUGSEIM::TN_KEY);
        while (s.next())
            if (s.rec.NR == 10) m.push_back(s.rec.MT * 100 + s.rec.MN);
        return m;
    }
    QString settingsFlag() {
        st::Context c(inst->store());
        auto& p = c.table<db::PAVAD>();
        EXPECT_TRUE(p.open());
        p.clear();
        p.rec.ZNR = 13;
        p.rec.KOD = 1;
        EXPECT_TRUE(p.get(db::PAVAD::NR_KEY));
        // The flag is the character at index 8 of the settings text: in "2024 05 1" the year takes
        // 0 to 3, the month 5 and 6, and the flag comes after the second space.
        return p.rec.PAV.str().mid(8, 1);
    }
    // GoogleTest makes a new fixture object for each test, so what a test changes in son does not
    // reach the next one.
    db::SEIMA_Rec son{};
};

}  // namespace

TEST_P(Family, TheSettingsRowGivesThePeriodAndTheNextMonth) {
    const hr::reg::FamilyPeriod p = period();
    EXPECT_EQ(p.mt, 2024);
    EXPECT_EQ(p.mn, 5);
    EXPECT_EQ(p.metpb * 100 + p.menpb, 202406);
}

TEST_P(Family, ANewSonGetsRowsInTheMonthsThatHaveThem) {
    run(hr::reg::FamilyChange::Insert, period());
    // There is no row for 2024-07, because nobody has saved rows in that month.
    EXPECT_EQ(sonMonths(), (std::vector<int>{202405, 202406}));
    EXPECT_EQ(employee(1).MEN_PZ1, 0);
    EXPECT_EQ(employee(1).MEN_PZ2, 0);
    EXPECT_EQ(settingsFlag(), QStringLiteral("0"));
}

TEST_P(Family, FromTheNextMonthOnlyThatMonthAndItsFlag) {
    hr::reg::FamilyPeriod p = period();
    p.metpr = 2024;
    p.menpr = 6;
    run(hr::reg::FamilyChange::Insert, p);
    EXPECT_EQ(sonMonths(), std::vector<int>{202406});
    // The first flag and the settings flag go with the current month, May, which this change
    // leaves out, so both keep their 1. The second goes with the next month and is cleared.
    EXPECT_EQ(employee(1).MEN_PZ1, 1);
    EXPECT_EQ(employee(1).MEN_PZ2, 0);
    EXPECT_EQ(settingsFlag(), QStringLiteral("1"));
}

TEST_P(Family, TheSameMonthOfAnotherYearIsNotTheCurrentPeriod) {
    hr::reg::FamilyPeriod p = period();
    p.metpr = 2025;  // May 2025, not the payroll's May 2024
    p.metpb = 2025;
    p.menpb = 6;
    run(hr::reg::FamilyChange::Insert, p);
    // Nobody has saved rows in 2025, so none are written for the son. The second flag is cleared
    // all the same: it does not depend on a row being written.
    EXPECT_TRUE(sonMonths().empty());
    EXPECT_EQ(employee(1).MEN_PZ1, 1);
    EXPECT_EQ(employee(1).MEN_PZ2, 0);
}

TEST_P(Family, ASonChangedIntoAHusbandLosesHisRowsAndAChangedOneIsRewritten) {
    run(hr::reg::FamilyChange::Insert, period());
    son.VK_SK = st::Decimal(1);
    run(hr::reg::FamilyChange::Change, period());
    {
        st::Context c(inst->store());
        auto& s = c.table<db::SAUGSEIM>();
        ASSERT_TRUE(s.open());
        s.clear();
        // Year, month, employee and member number are all set before the get, which fetches the
        // one row of the son for May 2024.
        s.rec.MT = 2024;
        s.rec.MN = 5;
        s.rec.TN = 1;
        s.rec.NR = 10;
        ASSERT_TRUE(s.get(db::SAUGSEIM::TN_KEY));
        EXPECT_EQ(s.rec.VK_SK.value(), st::Decimal(1));
    }
    // Only the relation changes; run still passes 3 as the saved one. The rows written for
    // relation 3 have to go, although the operation is a change and not a delete.
    son.GR = "1";
    run(hr::reg::FamilyChange::Change, period());
    EXPECT_TRUE(sonMonths().empty());
}

TEST_P(Family, ADeletedChildsRowsGo) {
    run(hr::reg::FamilyChange::Insert, period());
    run(hr::reg::FamilyChange::Delete, period());
    EXPECT_TRUE(sonMonths().empty());
}

TEST_P(Family, TheLatestEducationGoesIntoTheCardWhateverRowWasEdited) {
    ref(36, 3, "Vilniaus universitetas");
    ctx->table<db::PAVAD>().close();
    // The later education is stored first, so the last row added is not the latest one by date.
    addRow<db::ZMIHI>([](auto& r) {
        r.TN = 1;
        r.PBDATA = day(2015, 6, 1);
        r.MIST = 3;
        r.MLAV = 1;
        r.MDNR = "U-1";
        r.MSPEC = 2;
    });
    addRow<db::ZMIHI>([](auto& r) {
        r.TN = 1;
        r.PBDATA = day(2005, 6, 1);
        r.MLAV = 7;
        r.MDNR = "P-1";
    });
    // The card's employee, watched as the card holds it (the card keeps its
    // tables open through their use counters).
    ui::TableUse cardUse(ctx->table<db::ZM01D>());
    auto& z = ctx->table<db::ZM01D>();
    z.clear();
    z.rec.TN = 1;
    ASSERT_TRUE(z.get(db::ZM01D::TN_KEY));
    // From here on a put compares the stored row with the one read now; the refused put at the end
    // of the test rests on this.
    z.watch();
    // Meanwhile another station renames the employee: that stays.
    {
        st::Context other(inst->store());
        auto& o = other.table<db::ZM01D>();
        ASSERT_TRUE(o.open());
        o.clear();
        o.rec.TN = 1;
        ASSERT_TRUE(o.get(db::ZM01D::TN_KEY));
        o.rec.GV = QStringLiteral("Kaunas");
        ASSERT_TRUE(o.put());
    }
    auto& h = open<db::ZMIHI>();
    h.clear();
    h.rec.TN = 1;
    // Only the employee number is filled in, so reading starts at the first of that employee's
    // rows in key order.
    h.setFrom(db::ZMIHI::TN_KEY);
    ASSERT_TRUE(h.next());  // the older row is edited (first by date)
    ASSERT_EQ(h.rec.MDNR.str(), QStringLiteral("P-1"));
    onModal<fm::FormWindow>([](fm::FormWindow* f) {
        auto* e = f->findChild<QLineEdit*>(QStringLiteral("MDNR"));
        e->setText(QStringLiteral("P-2"));
        f->accept(e);
        f->ok();
    });
    fm::GLOBALREQUEST(*ctx) = fm::R_CHANGE;
    hr::reg::ZMIHI_T(*ctx);
    EXPECT_EQ(fm::GLOBALRESPONSE(*ctx), fm::RS_COMPLETED);
    const db::ZM01D_Rec e = employee(1);
    // U-1 comes from the 2015 row, although the form changed the 2005 row to P-2. The name of the
    // town stays Kaunas because the other columns are not written back from the card's older copy.
    EXPECT_EQ(e.DIP_NR.str(), QStringLiteral("U-1"));
    EXPECT_EQ(e.MOK_IST, 3);
    EXPECT_EQ(e.ISM.str(), QStringLiteral("1"));
    EXPECT_EQ(e.GV.str(), QStringLiteral("Kaunas"));
    // The open card took the education, and the other station's change is
    // still one for the card's own later write.
    EXPECT_EQ(z.rec.DIP_NR.str(), QStringLiteral("U-1"));
    z.rec.ADR = QStringLiteral("Gedimino 1");
    // The card's buffer still lacks the other station's change, so writing it whole would undo
    // that change. Carrying the education over must therefore not renew the watched copy.
    EXPECT_FALSE(z.put());
    EXPECT_EQ(ctx->errorCode(), st::E_CHANGED);
}

TEST_P(Family, TheMilitaryEntryOpensTheFirstRowOrANewOne) {
    ref(60, 2, "Eilinis");
    ctx->table<db::PAVAD>().close();
    auto& z = open<db::ZM01D>();
    z.clear();
    z.rec.TN = 3;
    ASSERT_TRUE(z.get(db::ZM01D::TN_KEY));
    int seen = 0;
    onModal<fm::FormWindow>(
        [](fm::FormWindow* f) {
            EXPECT_EQ(f->windowTitle(), QStringLiteral("Karinė tarnyba"));
            EXPECT_EQ(f->request(), fm::R_INSERT);
            f->ok();
        },
        &seen);
    hr::reg::ARM_TARP(*ctx);
    // The counter shows that the handler ran; without it, checks inside a handler that was never
    // called would go unnoticed.
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(rowsOf<db::ARMIJA>(3), 1);
    onModal<fm::FormWindow>(
        [](fm::FormWindow* f) {
            EXPECT_EQ(f->request(), fm::R_CHANGE);
            auto* e = f->findChild<QLineEdit*>(QStringLiteral("KL"));
            e->setText(QStringLiteral("2"));
            f->accept(e);
            f->ok();
        },
        &seen);
    hr::reg::ARM_TARP(*ctx);
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(rowsOf<db::ARMIJA>(3), 1);
    // A user who may only look at these data cannot add a row.
    app::mem().MVAR = QStringLiteral("PETRAS");
    app::mem().MPOZ = 0;
    z.clear();
    // Another employee is needed: number 3 has a row by now, so the call would not have to add
    // one.
    z.rec.TN = 5;
    ASSERT_TRUE(z.get(db::ZM01D::TN_KEY));
    hr::reg::ARM_TARP(*ctx);
    EXPECT_EQ(rowsOf<db::ARMIJA>(5), 0);
    EXPECT_EQ(seen, 2);
}

// GoogleTest expands the suite when it starts up, so the tests of this suite defined further down
// are run for each backend too.
INSTANTIATE_TEST_SUITE_P(Backends, Family, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

#include "forms/browse.h"
#include "hr/register/card_lists.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

TEST_P(Family, TheMemberFormNeedsARelationAndKeepsTheSavedRowsOfANewSon) {
    auto& z = open<db::ZM01D>();
    z.clear();
    z.rec.TN = 1;
    ASSERT_TRUE(z.get(db::ZM01D::TN_KEY));
    // This local hides the fixture's card, the one TearDown deletes. The test therefore deletes
    // its own at the end, while the context of the list is still there.
    auto* card = new QWidget;
    hr::reg::CardList* l = hr::reg::familyList(*ctx, card, 1);
    int seen = 0;
    onModal<fm::FormWindow>(
        [&](fm::FormWindow* f) {
            EXPECT_EQ(f->windowTitle(), QStringLiteral("Šeimos narys"));
            auto* sn = f->findChild<QLineEdit*>(QStringLiteral("SN"));
            sn->setText(QStringLiteral("Adomaitis Petras"));
            f->accept(sn);
            // No relation: the message, and the form stays.
            f->ok();
            ASSERT_FALSE(seam.shown.empty());
            EXPECT_EQ(seam.shown.back().text, QStringLiteral("Prašome nurodyti šeimos narį."));
            EXPECT_TRUE(f->isVisible());
            // The period fields appear only after a relation that needs them is chosen, here with
            // the third button.
            EXPECT_FALSE(f->findChild<QWidget*>(QStringLiteral("period"))->isVisibleTo(f));
            auto buttons = f->findChild<QGroupBox*>(QStringLiteral("GR"))->findChildren<QRadioButton*>();
            buttons[2]->click();  // "Sūnus"
            EXPECT_TRUE(f->findChild<QWidget*>(QStringLiteral("period"))->isVisibleTo(f));
            f->ok();
        },
        &seen);
    l->browse().doInsert();
    EXPECT_EQ(seen, 1);
    ASSERT_EQ(l->browse().view().page().size(), 1u);
    EXPECT_EQ(l->browse().list()->item(0, 1)->text(), QStringLiteral("Sūnus"));
    {
        st::Context c(inst->store());
        auto& s = c.table<db::SEIMA>();
        ASSERT_TRUE(s.open());
        s.set(db::SEIMA::NR_KEY);
        ASSERT_TRUE(s.next());
        EXPECT_EQ(s.rec.PVT.str(), QStringLiteral("Adomaitis Jonas"));
        // Nobody typed this value: the form itself gives a new son 0.5.
        EXPECT_EQ(s.rec.VK_SK.value(), *st::Decimal::parse(QStringLiteral("0.5")));
        auto& g = c.table<db::SAUGSEIM>();
        ASSERT_TRUE(g.open());
        int rows = 0;
        g.set(db::SAUGSEIM::TN_KEY);
        while (g.next()) rows += g.rec.TN == 1 ? 1 : 0;
        EXPECT_EQ(rows, 2);
    }
    // A user of level 1 may not delete: message 6167, nothing deleted.
    app::mem().MVAR = QStringLiteral("PETRAS");
    app::mem().MPOZ = 1;
    l->browse().doDelete();
    EXPECT_EQ(l->browse().view().page().size(), 1u);
    delete card;
}

TEST_P(Family, WithoutThePayrollSettingsTheFormDoesNotOpen) {
    {
        auto& p = open<db::PAVAD>();
        p.clear();
        p.rec.ZNR = 13;
        p.rec.KOD = 1;
        ASSERT_TRUE(p.get(db::PAVAD::NR_KEY));
        ASSERT_TRUE(p.del());
        p.close();
    }
    // The form routine takes the employee from the table's record buffer and the operation from
    // the global request, so both are set before the call.
    ctx->table<db::SEIMA>().clear();
    ctx->table<db::SEIMA>().rec.TN = 1;
    fm::GLOBALREQUEST(*ctx) = fm::R_INSERT;
    hr::reg::SEIMA_F_S(*ctx);
    EXPECT_EQ(fm::GLOBALRESPONSE(*ctx), fm::RS_CANCELLED);
    ASSERT_FALSE(seam.shown.empty());
    EXPECT_EQ(seam.shown.back().text, QStringLiteral("Neužpildytos atlyginimų programos nuostatos"));
    EXPECT_EQ(rowsOf<db::SEIMA>(1), 0);
}

// The card's previous workplaces: a row entered, changed and deleted
// through the list's buttons, as the form writes it.
TEST_P(Family, APreviousWorkplaceIsEnteredChangedAndDeletedFromTheCardsList) {
    auto* card = new QWidget;
    hr::reg::CardList* l = hr::reg::BRW46(*ctx, card, 1);
    // Setting the text alone does not hand it to the form; accept does. The ASSERT leaves only
    // this lambda, so the handler that called it goes on.
    auto typed = [](fm::FormWindow* f, const char* name, const QString& text) {
        auto* e = f->findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_TRUE(e) << name;
        e->setText(text);
        f->accept(e);
    };
    int seen = 0;
    onModal<fm::FormWindow>(
        [&](fm::FormWindow* f) {
            EXPECT_EQ(f->objectName(), QStringLiteral("ZMDHI"));
            EXPECT_EQ(f->request(), fm::R_INSERT);
            typed(f, "PRDATA", QStringLiteral("2010.09.01"));
            typed(f, "PBDATA", QStringLiteral("2019.12.31"));
            typed(f, "IMPAV", QStringLiteral("UAB Senoji"));
            typed(f, "IMPAR", QStringLiteral("Vadybininkas"));
            f->ok();
        },
        &seen);
    l->browse().doInsert();
    EXPECT_EQ(seen, 1);
    // The lambda keeps the fixture's rows function within reach: the vector declared next has the
    // same name and hides it for the rest of the test.
    auto stored = [&] { return rows<db::ZMDHI>(); };
    std::vector<db::ZMDHI_Rec> rows = stored();
    ASSERT_EQ(rows.size(), 1u);
    // The employee number was not typed in the form; it is the one the list was made for.
    EXPECT_EQ(rows[0].TN, 1);
    EXPECT_EQ(rows[0].PRDATA, day(2010, 9, 1));
    EXPECT_EQ(rows[0].PBDATA, day(2019, 12, 31));
    EXPECT_EQ(rows[0].IMPAV.str(), QStringLiteral("UAB Senoji"));
    ASSERT_EQ(l->browse().view().page().size(), 1u);
    EXPECT_EQ(l->browse().list()->item(0, 2)->text(), QStringLiteral("UAB Senoji"));

    onModal<fm::FormWindow>(
        [&](fm::FormWindow* f) {
            EXPECT_EQ(f->request(), fm::R_CHANGE);
            // The form opens with the stored value, which is checked before it is overwritten.
            EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("IMPAR"))->text(), QStringLiteral("Vadybininkas"));
            typed(f, "IMPAR", QStringLiteral("Direktorius"));
            f->ok();
        },
        &seen);
    l->browse().doChange();
    EXPECT_EQ(seen, 2);
    rows = stored();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].IMPAR.str(), QStringLiteral("Direktorius"));

    // The delete asks first, and this answer confirms it.
    seam.answers = {ui::B_OK};
    l->browse().doDelete();
    EXPECT_EQ(seen, 2);  // deleted without opening the form
    EXPECT_TRUE(stored().empty());
    EXPECT_TRUE(l->browse().view().page().empty());
    delete card;
}
