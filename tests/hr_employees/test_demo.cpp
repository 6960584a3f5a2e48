// The demo company as a new user finds it: the employee list on it with
// its counts, a holiday list that needs no filling, identity codes that
// pass their check digit, the reference lists the card names codes from,
// and a delete that asks first.
#include "../dialogs/recorder.h"
#include "dialogs/mem.h"
#include "forms/browse.h"
#include "hr/calendar/sventes.h"
#include "hr/contracts/card_sync.h"
#include "hr/core/new_data.h"
#include "hr/employees/card_rules.h"
#include "hr/employees/employees.h"
#include "hr/reports/employee_lists.h"
#include "hr/staff/hygiene_prints.h"
#include "hr/staff/inventory_prints.h"
#include "modal.h"
#include "refs/pavad.h"
#include "series/series.h"
#include "support/demo.h"
#include "support/recording_host.h"
#include "tables/employees.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "tables/worktime.h"

#include <QDate>
#include <QLabel>

#include <gtest/gtest.h>
#include <map>
#include <set>

using forms_test::onModal;

namespace {

// The check digit of a Lithuanian identity code, as the population
// register computes it.
bool checkDigitHolds(const QString& code) {
    if (code.size() != 11) return false;
    auto sum = [&](const int* w) {
        int s = 0;
        for (int i = 0; i < 10; ++i) s += (code.at(i).unicode() - '0') * w[i];
        return s % 11;
    };
    static const int first[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 1}, second[] = {3, 4, 5, 6, 7, 8, 9, 1, 2, 3};
    int k = sum(first);
    if (k == 10) k = sum(second);
    if (k == 10) k = 0;
    return code.at(10).unicode() - '0' == k;
}

class Demo : public testing_support::OnDemo {
protected:
    testing_support::ScriptedSeam seam;
    testing_support::RecordingPresenter presenter;
};

}  // namespace

TEST(IdentityCode, CheckDigitOfTheRegistersOwnExample) { EXPECT_TRUE(checkDigitHolds(QStringLiteral("33309240064"))); }

TEST_P(Demo, ItsStaffHaveValidCodesAndNamedReferences) {
    st::Context c(inst->store());
    auto& z = c.table<db::ZM01D>();
    ASSERT_TRUE(z.open());
    auto& k = c.table<db::PROF_KLA>();
    ASSERT_TRUE(k.open());
    ASSERT_TRUE(c.table<db::PAVAD>().open());
    int staff = 0, men = 0, left = 0;
    z.set(db::ZM01D::TN_KEY);
    while (z.next()) {
        ++staff;
        const db::ZM01D_Rec e = z.rec;
        const QString code = QString::number(e.ASM_KOD.value().toInt());
        EXPECT_TRUE(checkDigitHolds(code)) << code.toStdString();
        // What the card derives from the code is what is stored.
        const hr::emp::IdentityFacts f = hr::emp::identityFacts(code);
        ASSERT_TRUE(f.complete && f.sex && f.birth) << code.toStdString();
        EXPECT_EQ(*f.sex, e.L.str()) << code.toStdString();
        EXPECT_EQ(*f.birth, int32_t(e.GMD)) << code.toStdString();
        men += e.L.str() == QLatin1String("V");
        left += e.ATDAT != 0;
        EXPECT_FALSE(e.ADR.isBlank());
        for (auto [list, value] : {std::pair{2, int(e.ST)}, std::pair{33, int(e.PAR)}, std::pair{31, int(e.SPEC)},
                                   std::pair{35, int(e.KVAL)}, std::pair{34, int(e.TA)}, std::pair{32, int(e.PRF)}})
            EXPECT_FALSE(refs::PAVADIN2(c, list, value).isEmpty()) << list << " " << value;
        k.clear();
        k.rec.KODAS = e.PROF_LPK.str();
        EXPECT_TRUE(k.get(db::PROF_KLA::KODAS_KEY)) << e.PROF_LPK.str().toStdString();
    }
    EXPECT_EQ(staff, 202);
    EXPECT_GT(men, 80);
    EXPECT_LT(men, 120);
    EXPECT_EQ(left, 11);
}

TEST_P(Demo, TheListOpensOnItsCountsAndHolidaysAndADeleteAsksFirst) {
    bool ran = false;
    onModal<fm::BrowseWindow>([&](fm::BrowseWindow* w) {
        ran = true;
        auto* totals = w->findChild<QLabel*>(QStringLiteral("totals"));
        ASSERT_TRUE(totals);
        EXPECT_EQ(totals->text(), QStringLiteral("Viso darbuotojų: 202    Dirbančių: 191    Atleistų: 11"));
        // The holidays are there from 1995 to next year.
        const int next = QDate::currentDate().year() + 1;
        EXPECT_FALSE(hr::SVENTES(w->view().context(), st::dayNumber(1995, 1, 1)).isEmpty());
        EXPECT_FALSE(hr::SVENTES(w->view().context(), st::dayNumber(next, 12, 25)).isEmpty());
        EXPECT_TRUE(hr::SVENTES(w->view().context(), st::dayNumber(next + 1, 1, 1)).isEmpty());
        // Deleting an employee asks first; "Ne" keeps him.  Number 20 left
        // years ago: the payroll has no lines of his, which would refuse it.
        w->setSort(3);
        w->view().locateEntry(QStringLiteral("20"));
        w->doDelete();
        ASSERT_EQ(presenter.pats.size(), 1u);
        EXPECT_TRUE(
            presenter.pats[0].lines.join(QLatin1Char(' ')).contains(QStringLiteral("Ar tikrai norite išmesti darbuotoją")));
        EXPECT_EQ(presenter.pats[0].answer, QStringLiteral("Ne"));
        w->doClose();
    });
    hr::emp::ZM01D_T(*ctx);
    EXPECT_TRUE(ran);
    for (const auto& m : seam.shown) EXPECT_FALSE(m.text.contains(QStringLiteral("šventinių dienų"))) << m.text.toStdString();
    st::Context c(inst->store());
    auto& z = c.table<db::ZM01D>();
    ASSERT_TRUE(z.open());
    EXPECT_EQ(z.records(), 202);
}

// The reports a new user tries first have rows of the demo to show: the
// telephone list its mobile phones, every card at work its contract (on
// the card too), the handover act the company's currency.
TEST_P(Demo, ItsReportsHaveTheRowsTheyShow) {
    const rpt::ReportSession session{{QStringLiteral("UAB \"Demonstracinė įmonė\"")}};
    RecordingHost phones;
    EXPECT_EQ(hr::reports::DARB_TEL_R(*ctx, phones, session, 0).response, 1);
    ASSERT_EQ(phones.previews.size(), 1u);
    const QStringList texts = phones.previews[0].texts(0);
    EXPECT_EQ(texts.filter(QStringLiteral("+370 6")).size(), 5) << texts.join(QLatin1Char('|')).toStdString();
    // The hygiene booklets valid today: an employee at work holds one.
    RecordingHost hygiene;
    EXPECT_EQ(hr::staff::ZMHIG_R(*ctx, hygiene, session, {1, 0, st::dayNumber(QDate::currentDate())}).response, 1);
    ASSERT_EQ(hygiene.previews.size(), 1u);
    EXPECT_GE(hygiene.previews[0].records, 1);

    st::Context c(inst->store());
    std::set<int> contracted;
    auto& k = c.table<db::ZMSUT>();
    ASSERT_TRUE(k.open());
    k.set(db::ZMSUT::TN_KEY);
    while (k.next()) contracted.insert(k.rec.TN);
    auto& z = c.table<db::ZM01D>();
    ASSERT_TRUE(z.open());
    z.set(db::ZM01D::TN_KEY);
    int atWork = 0;
    while (z.next()) {
        if (z.rec.ATDAT != 0) continue;
        ++atWork;
        EXPECT_TRUE(contracted.count(z.rec.TN)) << z.rec.TN;
        EXPECT_NE(hr::contracts::positionsOf(z.rec).SUTNR[0], 0) << z.rec.TN;
    }
    EXPECT_GT(atWork, 150);

    auto& items = c.table<db::INVENTORIUS>();
    ASSERT_TRUE(items.open());
    items.set(0);
    ASSERT_TRUE(items.next());
    const db::INVENTORIUS_Rec issued = items.rec;
    z.clear();
    z.rec.TN = int16_t(issued.TN);
    ASSERT_TRUE(z.get(db::ZM01D::TN_KEY));
    RecordingHost act;
    EXPECT_EQ(hr::staff::INVENTOR_R_AKTAS(*ctx, act, session, z.rec, issued).response, 1);
    ASSERT_EQ(act.previews.size(), 1u);
    const QString statement = act.previews[0].texts(0).filter(QStringLiteral("Turto vertė")).join(QString());
    EXPECT_TRUE(statement.trimmed().endsWith(QStringLiteral(" EUR."))) << statement.toStdString();
}

// Every series whose blanks the demo issues keeps room for a clerk's day
// of trying: some hundreds of numbers still free.
TEST_P(Demo, EverySeriesItUsesHasNumbersToSpare) {
    st::Context c(inst->store());
    auto& b = c.table<db::BLNK>();
    ASSERT_TRUE(b.open());
    std::map<std::pair<int, QString>, std::pair<int, int>> counted;  // issued, free
    b.set(-1);
    while (b.next()) {
        auto& [issued, free] = counted[{int(b.rec.TIP), b.rec.SER.str()}];
        (b.rec.POZ == series::Free ? free : issued) += 1;
    }
    b.close();
    ASSERT_GE(counted.size(), 3u);
    for (const auto& [which, counts] : counted) {
        EXPECT_GT(counts.first, 0) << which.first << ' ' << which.second.toStdString();
        EXPECT_GE(counts.second, 300) << which.first << ' ' << which.second.toStdString() << ": " << counts.first << " issued";
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, Demo, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);
