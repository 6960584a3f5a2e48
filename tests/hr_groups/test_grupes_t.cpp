// The selection-group picker as a widget, kind by kind.
#include "../hr_employees/company.h"
#include "hr/groups/grupes_t.h"
#include "tables/accounting.h"
#include "tables/workfiles.h"
#include "ui/checkopen.h"
#include "users/groups.h"

#include <QLineEdit>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

using namespace emp_test;

namespace {

// Drives the group picker without ever showing it. The tests build pickers for a kind and a
// variant, play clicks through pick, call add or remove, and read both lists back as text through
// column. The pickers run on the fixture's context, whose tables are held open from SetUp to
// TearDown by the entries in uses. What was chosen is also read past the widget, through EL_SK_GR
// and GRUPES_S, and messages are read from seam.
class Picker : public Company {
protected:
    void SetUp() override {
        Company::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        app::state().PROGID = 13;
        // The casts give the braced list a single element type, which the range-for needs;
        // pointers to different table classes would not compile here.
        for (st::Table* t :
             {static_cast<st::Table*>(&ctx->table<db::GRUPES>()), static_cast<st::Table*>(&ctx->table<db::KORTA>()),
              static_cast<st::Table*>(&ctx->table<db::MRM1>()), static_cast<st::Table*>(&ctx->table<db::ZM01D>()),
              static_cast<st::Table*>(&ctx->table<db::PAVAD>()), static_cast<st::Table*>(&ctx->table<db::SP>()),
              static_cast<st::Table*>(&ctx->table<db::ZM15M>()), static_cast<st::Table*>(&ctx->table<db::ZIM14>())})
            uses.push_back(std::make_unique<ui::TableUse>(*t, 1));
    }
    void TearDown() override {
        // The uses refer to tables of the context, so they go before the base class takes the
        // fixture down. Left to the member destructors they would go only after TearDown.
        uses.clear();
        Company::TearDown();
    }
    std::unique_ptr<hr::GroupPicker> picker(int kind, int variant, int limit = 0,
                                            std::function<bool(const db::SP_Rec&)> filter = {}) {
        // The leading 1 comes back in the tests' calls to EL_SK_GR and GRUPES_S, followed by the
        // same kind and variant, so these values are to be changed together.
        usr::GroupPickerCall c{1, kind, variant, limit, std::move(filter), nullptr};
        return std::make_unique<hr::GroupPicker>(*ctx, c, nullptr);
    }
    // A null table gives an empty list, and a missing cell gives an empty string, so the result
    // has one entry per row.
    static QStringList column(QTableWidget* t, int c) {
        QStringList out;
        for (int r = 0; t && r < t->rowCount(); ++r) out << (t->item(r, c) ? t->item(r, c)->text() : QString());
        return out;
    }
    // Emits the click signal itself, with column 0 whichever column was searched. A text that is
    // not found is a non-fatal failure: the test runs on with the selection it had before.
    static void pick(QTableWidget* t, const QString& text, int col = 0) {
        for (int r = 0; r < t->rowCount(); ++r)
            if (t->item(r, col) && t->item(r, col)->text() == text) {
                emit t->cellClicked(r, 0);
                return;
            }
        ADD_FAILURE() << "no row " << text.toStdString();
    }
    std::vector<std::unique_ptr<ui::TableUse>> uses;
    testing_support::ScriptedSeam seam;
};

TEST_P(Picker, EmployeesMoveBetweenTheListsAndTheLimitHolds) {
    auto w = picker(6, 1, 2);
    EXPECT_EQ(w->caption(), QStringLiteral("Darbuotojai"));
    // The picker is never shown, so isVisible would be false for all its children; isVisibleTo
    // tells whether the field would appear along with its parent.
    EXPECT_FALSE(w->fragment()->isVisibleTo(w.get()));
    // The card not in use (4) and the one the list settings leave out (5)
    // are not offered.
    EXPECT_EQ(column(w->candidates(), 0), (QStringList{"1", "2", "3", "6", "7"}));
    // A dismissed employee in orange.
    EXPECT_EQ(w->candidates()->item(1, 1)->foreground().color(), QColor(255, 128, 0));
    pick(w->candidates(), QStringLiteral("7"));
    w->add();
    pick(w->candidates(), QStringLiteral("1"));
    w->add();
    // Employee 7 was added first, yet 1 stands above it: the chosen list is sorted and does not
    // keep the order of adding.
    EXPECT_EQ(column(w->chosen(), 0), (QStringList{"1", "7"}));
    EXPECT_EQ(column(w->chosen(), 1), (QStringList{"Adomaitis Jonas", "Gintalas Kazys"}));
    EXPECT_EQ(column(w->candidates(), 0), (QStringList{"2", "3", "6"}));
    // Two chosen of two: the limit message, nothing added.
    pick(w->candidates(), QStringLiteral("2"));
    w->add();
    ASSERT_FALSE(seam.shown.empty());
    EXPECT_EQ(seam.shown.back().caption, QStringLiteral("Dėmesio!"));
    EXPECT_EQ(seam.shown.back().text, QStringLiteral("Sąraše gali būti iki 2 darbuotojų."));
    // The refused third add left the stored count at 2. Removing 7 brings it to 1, below the
    // limit, so the add of 2 further down goes through.
    EXPECT_EQ(usr::EL_SK_GR(*ctx, 1, 6, 1, 0), 2);
    pick(w->chosen(), QStringLiteral("7"));
    w->remove();
    EXPECT_EQ(column(w->chosen(), 0), (QStringList{"1"}));
    EXPECT_EQ(column(w->candidates(), 0), (QStringList{"2", "3", "6", "7"}));
    pick(w->candidates(), QStringLiteral("2"));
    w->add();
    EXPECT_EQ(usr::GRUPES_S(*ctx, 1, 6, 1, 0), QStringLiteral("1, 2"));
}

TEST_P(Picker, ReferenceCodesNarrowedByAnUpperCasedFragment) {
    ref(2, 3, "Apskaita");
    auto w = picker(2, 2);
    EXPECT_TRUE(w->fragment()->isVisibleTo(w.get()));
    EXPECT_EQ(column(w->candidates(), 1), (QStringList{"Administracija", "Apskaita", "Gamyba"}));
    // Typed in lower case, the fragment is upper-cased.
    w->fragment()->setText(QString());
    // Key clicks reach the field as typing does, whereas setText does not emit textEdited.
    QTest::keyClicks(w->fragment(), QStringLiteral("ska"));
    EXPECT_EQ(w->fragment()->text(), QStringLiteral("SKA"));
    w->setFragment(w->fragment()->text());
    // The fragment may match inside a name and in either case: SKA finds Apskaita, and neither of
    // the other two names contains it.
    EXPECT_EQ(column(w->candidates(), 1), (QStringList{"Apskaita"}));
    // No row was clicked: add takes the one candidate that the fragment left.
    w->add();
    EXPECT_EQ(column(w->chosen(), 0), (QStringList{"3"}));
    EXPECT_EQ(column(w->chosen(), 1), (QStringList{"Apskaita"}));
    EXPECT_TRUE(w->candidates()->rowCount() == 0);
    // With no candidate nothing is added for this kind.
    w->add();
    EXPECT_EQ(usr::EL_SK_GR(*ctx, 1, 2, 2, 0), 1);
    w->setFragment(QString());
    // Clearing the fragment brings back the other two names, but not Apskaita, which is already
    // chosen.
    EXPECT_EQ(column(w->candidates(), 1), (QStringList{"Administracija", "Gamyba"}));
}

TEST_P(Picker, PartnersByGroupListEachGroupOnce) {
    auto& m = open<db::MRM1>();
    // B stands between rows of A, so leaving out only neighbouring repeats would list A twice.
    const char* groups[] = {"A", "A", "B", "A", "A", "A"};
    for (int i = 0; i < 6; ++i) {
        m.clear();
        m.rec.KODAS = 10 + i;
        m.rec.IP = QStringLiteral("Įmonė %1").arg(i);
        m.rec.GRUPE = QString::fromLatin1(groups[i]);
        ASSERT_TRUE(m.add());
    }
    auto w = picker(3, 4);
    EXPECT_EQ(w->caption(), QStringLiteral("Debitorių-kreditorių sąskaitos grupės"));
    ASSERT_NE(w->candidateTabs(), nullptr);
    EXPECT_EQ(w->candidateTabs()->tabToolTip(0), QStringLiteral("Duomenis rūšiuoti pagal įmonės pavadinimą"));
    EXPECT_EQ(w->candidateTabs()->tabToolTip(1), QStringLiteral("Duomenis rūšiuoti pagal kodą."));
    EXPECT_EQ(w->candidateTabs()->tabToolTip(2), QStringLiteral("Duomenis rūšiuoti pagal įmonės kodą."));
    EXPECT_EQ(column(w->candidates(), 0), (QStringList{"A", "B"}));
    w->refresh();
    // A refresh rebuilds the list; appending to it would give A, B, A, B.
    EXPECT_EQ(column(w->candidates(), 0), (QStringList{"A", "B"}));
    pick(w->candidates(), QStringLiteral("A"));
    w->add();
    EXPECT_EQ(column(w->candidates(), 0), (QStringList{"B"}));
    EXPECT_EQ(column(w->chosen(), 0), (QStringList{"A"}));
}

TEST_P(Picker, AccountsByTypeAndByTheCallersFilter) {
    auto& s = open<db::SP>();
    // The four accounts cross two types with two groups, so a pick by type (241 and 271) and a
    // pick by group (241 and 2411) give different pairs.
    struct A {
        const char* no;
        const char* type;
        int group;
    } accounts[] = {{"241", "Bendra", 2}, {"2411", "Detali", 2}, {"271", "Bendra", 1}, {"2711", "Detali", 1}};
    for (const A& a : accounts) {
        s.clear();
        s.rec.SSAD = QString::fromLatin1(a.no);
        s.rec.SPAV = QStringLiteral("Sąskaita ") + QString::fromLatin1(a.no);
        s.rec.STIP = QString::fromLatin1(a.type);
        s.rec.GRUPE = uint8_t(a.group);
        ASSERT_TRUE(s.add());
    }
    // The unnamed picker lives until the end of the statement, long enough for column to copy the
    // texts out.
    EXPECT_EQ(column(picker(1, 2)->candidates(), 0), (QStringList{"241", "271"}));
    EXPECT_EQ(column(picker(1, 3)->candidates(), 0), (QStringList{"2411", "2711"}));
    auto w = picker(1, 1, 0, [](const db::SP_Rec& r) { return r.GRUPE == 2; });
    EXPECT_EQ(w->caption(), QStringLiteral("Buhalterinės sąskaitos"));
    EXPECT_EQ(column(w->candidates(), 0), (QStringList{"241", "2411"}));
    // An unknown variant takes every account, the filter not applied.
    EXPECT_EQ(column(picker(1, 7, 0, [](const db::SP_Rec&) { return false; })->candidates(), 0).size(), 4);
    // A kind outside 1-6 has only the chosen list.
    EXPECT_EQ(picker(9, 1)->candidates(), nullptr);
}

TEST_P(Picker, EmptyMaterialValuesAddTheirZero) {
    auto w = picker(4, 1);
    EXPECT_EQ(w->candidates()->rowCount(), 0);
    // Kind 4 differs here from kind 2, where an add without candidates changes nothing: it puts in
    // a row with code 0 and no name.
    w->add();
    EXPECT_EQ(column(w->chosen(), 0), (QStringList{"0"}));
    EXPECT_EQ(column(w->chosen(), 1), (QStringList{""}));
}

// Each test above runs once for each backend in the list, with the backend's name in the test's
// name.
INSTANTIATE_TEST_SUITE_P(Backends, Picker, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

}  // namespace
