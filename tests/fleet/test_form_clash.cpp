// Two stations changing one record in the fleet's forms, on both backends:
// the station that saves second is told, with the field both changed named
// with what the other stored; the field shows that value, and the next
// "Tęsti" stores what the clerk then typed with the other station's other
// changes, nothing lost.  What a form keeps beside its record follows the
// stored record (the fuel "Faktas" shows, the holder whose card a line
// holds), and a form's own write of its record (the vehicle's norms after
// its history changed) hides no other station's change.  One table of
// cases over the waybill line form, the vehicle form and the fuel purchase
// detail form.
#include "../refs/refs_fixture.h"
#include "fleet/core/integrity_rules.h"
#include "fleet/fuel/fuel_windows.h"
#include "fleet/vehicles/vehicles.h"
#include "fleet/waybills/waybills.h"
#include "forms/browse.h"
#include "forms/card_list.h"
#include "forms/form.h"
#include "forms/modal.h"
#include "support/window_lookup.h"
#include "tables/accounting.h"
#include "tables/fleet.h"
#include "tables/fleet_suite.h"
#include "tables/payroll.h"

#include <QDate>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

using fm::FormWindow;
using forms_test::onModal;

namespace {

using B = db::F44B_Rec;

class FormClash : public refs_test::RefsTest {
protected:
    void SetUp() override {
        RefsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        app::state().PROGID = 12;
        fleet::registerIntegrityProcedures();
        for (const st::TableDecl* d :
             {&db::F44A::decl(), &db::F44B::decl(), &db::AUT::decl(), &db::AUT_NORM::decl(), &db::KLAPAI::decl(),
              &db::SUMDRK::decl(), &db::DRKM::decl(), &db::MARS_AUT::decl(), &db::MRM1::decl(), &db::KUR_A::decl(),
              &db::KUR_B::decl(), &db::KUR_D::decl(), &db::KORTMA::decl(), &db::ZM15M::decl()}) {
            st::Table& t = *ctx->table(*d);
            ASSERT_TRUE(t.create());
            uses.push_back(std::make_unique<ui::TableUse>(t, 1));
        }
        ASSERT_TRUE(add(129, 1, QStringLiteral("V 2026.04.01")));
        ASSERT_TRUE(add(2, 5, QStringLiteral("Transporto skyrius")));
        auto& a = ctx->table<db::AUT>();
        a.clear();
        a.rec.INV = 101;
        a.rec.MAR = QStringLiteral("MAN");
        a.rec.GR = QStringLiteral("1");
        a.rec.KNR = st::Decimal(850, 2);
        ASSERT_TRUE(a.add());
        auto& m = ctx->table<db::F44A>();
        m.clear();
        m.rec.MT = 2026, m.rec.M = 3, m.rec.TN = 7, m.rec.ST = 5, m.rec.PVT = QStringLiteral("Darbuotojas 7");
        ASSERT_TRUE(m.add());
        auto& b = ctx->table<db::F44B>();
        b.clear();
        b.rec.MT = 2026, b.rec.M = 3, b.rec.TN = 7, b.rec.ST = 5, b.rec.INV = 101, b.rec.D = 3, b.rec.NR = 1;
        b.rec.AR = 120, b.rec.RS = 1, b.rec.DN = 1;
        b.rec.KNT = QStringLiteral("V"), b.rec.KURO_TIPAS = QStringLiteral("S"), b.rec.SSAK2 = QStringLiteral("KLA");
        b.rec.KURAS = st::Decimal(50000, 3);
        ASSERT_TRUE(b.add());
        auto& k = ctx->table<db::KUR_A>();
        k.clear();
        k.rec.DAT = st::dayNumber(2024, 12, 5), k.rec.SER = QStringLiteral("AA"), k.rec.DN = 10, k.rec.EIL_NR = 1, k.rec.NN = 1;
        k.rec.K = st::Decimal(100000, 3);
        k.rec.K_PASK = st::Decimal(50000, 3);
        ASSERT_TRUE(k.add());
        auto& d = ctx->table<db::KUR_B>();
        d.clear();
        d.rec.DAT = k.rec.DAT, d.rec.SER = k.rec.SER, d.rec.DN = 10, d.rec.EIL_NRA = 1, d.rec.NN = 1, d.rec.EIL_NR = 1;
        d.rec.MA = 5, d.rec.KORT_NR = QStringLiteral("C-1"), d.rec.CEK_NR = QStringLiteral("R-1");
        d.rec.K = st::Decimal(50000, 3);
        ASSERT_TRUE(d.add());
        auto& h = ctx->table<db::KORTMA>();
        for (const auto& [ma, card] : {std::pair{5, "C-1"}, std::pair{6, "D-1"}, std::pair{6, "D-2"}}) {
            h.clear();
            h.rec.MA = int16_t(ma), h.rec.KORT_NR = QString::fromLatin1(card);
            ASSERT_TRUE(h.add());
        }
        ASSERT_TRUE(add(1, 5, QStringLiteral("Petraitis Petras")));
        ASSERT_TRUE(add(1, 6, QStringLiteral("Jonaitis Jonas")));
        // The vehicle's norm history, its current norms from it.
        auto& n = ctx->table<db::AUT_NORM>();
        n.clear();
        n.rec.INV = 101;
        n.rec.GAL_PRAD = st::dayNumber(2000, 1, 1);
        n.rec.KNR = st::Decimal(850, 2);
        ASSERT_TRUE(n.add());
    }
    void TearDown() override {
        uses.clear();
        RefsTest::TearDown();
    }
    std::vector<std::unique_ptr<ui::TableUse>> uses;
};

// The record of each case by its key (the form's buffer holds the parents
// the form reads: the driver's month, the purchase line).
bool waybillLine(st::Table& t) {
    auto& r = fm::recordOf<B>(t);
    t.clear();
    r.MT = 2026, r.M = 3, r.TN = 7, r.ST = 5, r.INV = 101, r.D = 3, r.NR = 1;
    return t.get(db::F44B::INV_KEY);
}
bool vehicle(st::Table& t) {
    t.clear();
    fm::recordOf<db::AUT_Rec>(t).INV = 101;
    return t.get(db::AUT::INV_KEY);
}
bool detailLine(st::Table& t) {
    auto& r = fm::recordOf<db::KUR_B_Rec>(t);
    t.clear();
    r.DAT = st::dayNumber(2024, 12, 5), r.SER = QStringLiteral("AA"), r.DN = 10, r.EIL_NRA = 1, r.EIL_NR = 1;
    return t.get(db::KUR_B::INV_KEY);
}

// The history form of the vehicle, from its list's insert button: a row
// dated ahead, so the vehicle's current norms become its norms at once.
void aheadNormRow(FormWindow* f) {
    auto* list = f->findChild<fm::CardList*>();
    ASSERT_NE(list, nullptr);
    int seen = 0;
    onModal<FormWindow>(
        [](FormWindow* h) {
            window_test::editLabelled(h, QStringLiteral("Galiojimo pradžia:"))
                ->setText(fm::dateText(st::dayNumber(QDate::currentDate()) + 30));
            window_test::named<QLineEdit>(h, QStringLiteral("KNR"))->setText(QStringLiteral("40"));
            h->ok();
        },
        &seen);
    list->browse().insertButton()->click();
    EXPECT_EQ(seen, 1);
}

TEST_P(FormClash, TheOtherStationsValueIsShownNamedAndTypedOverWithoutLoss) {
    using A = db::AUT_Rec;
    using D = db::KUR_B_Rec;
    struct Case {
        const char* form;
        void (*window)(st::Context&, QWidget*);
        const st::TableDecl* table;
        bool (*find)(st::Table&);
        std::function<void(st::Table&)> elsewhere;  // what the other station stores meanwhile
        std::function<void(FormWindow*)> first;     // what the clerk does before typing
        const char* control;                        // where the clerk types
        QString typed;
        QString named;                           // how the message names the field both changed, with the other's value
        QString shown;                           // the other's value in the field
        std::function<bool(st::Table&)> stored;  // the clerk's value and the other's other changes
    } cases[] = {
        {"waybill line",
         fleet::f44bf,
         &db::F44B::decl(),
         waybillLine,
         [](st::Table& t) {
             fm::recordOf<B>(t).KURAS = st::Decimal(60000, 3);
             fm::recordOf<B>(t).AR = 130;
         },
         {},
         "MIN_FAK",
         QStringLiteral("62"),
         QStringLiteral("Faktas: 60.000"),
         QStringLiteral("60.000"),
         [](st::Table& t) { return fm::recordOf<B>(t).KURAS.value() == st::Decimal(62000, 3) && fm::recordOf<B>(t).AR == 130; }},
        // The history's norms written while the form is open are the form's
        // own write, not the other station's change.
        {"vehicle", fleet::aut_f, &db::AUT::decl(), vehicle,
         [](st::Table& t) {
             fm::recordOf<A>(t).MAR = QStringLiteral("Scania");
             fm::recordOf<A>(t).VALN = QStringLiteral("XYZ789");
         },
         aheadNormRow, "MAR", QStringLiteral("Volvo"), QStringLiteral("Automobilio markė: Scania"), QStringLiteral("Scania"),
         [](st::Table& t) {
             const A& r = fm::recordOf<A>(t);
             return r.MAR.str() == QLatin1String("Volvo") && r.VALN.str() == QLatin1String("XYZ789") &&
                    r.KNR.value() == st::Decimal(40);
         }},
        // The other station's holder and card stay: the holder the form
        // compares with is the stored one.
        {"fuel purchase",
         fleet::kuras_b_f,
         &db::KUR_B::decl(),
         detailLine,
         [](st::Table& t) {
             fm::recordOf<D>(t).K = st::Decimal(60000, 3);
             fm::recordOf<D>(t).MA = 6;
             fm::recordOf<D>(t).KORT_NR = QStringLiteral("D-2");
         },
         {},
         "K",
         QStringLiteral("62"),
         QStringLiteral("Kiekis: 60.000"),
         QStringLiteral("60.000"),
         [](st::Table& t) {
             const D& r = fm::recordOf<D>(t);
             return r.K.value() == st::Decimal(62000, 3) && r.MA == 6 && r.KORT_NR.str() == QLatin1String("D-2");
         }},
    };
    // The parents the forms read from their buffers.
    auto& month = ctx->table<db::F44A>();
    month.clear();
    month.rec.MT = 2026, month.rec.M = 3, month.rec.PVT = QStringLiteral("Darbuotojas 7"), month.rec.ST = 5;
    ASSERT_TRUE(month.get(db::F44A::PVT_KEY));
    auto& purchase = ctx->table<db::KUR_A>();
    purchase.set(db::KUR_A::INV_KEY);
    ASSERT_TRUE(purchase.next());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        st::Table& t = *ctx->table(*c.table);
        ASSERT_TRUE(c.find(t));
        t.watch();  // as a list hands a record over
        seam.shown.clear();
        QString message, shownAfter;
        bool closed = false;
        int seen = 0;
        onModal<FormWindow>(
            [&](FormWindow* f) {
                {
                    auto store = inst.secondStore();
                    st::Context other(*store);
                    st::Table& o = *other.table(*c.table);
                    ASSERT_TRUE(o.open());
                    ASSERT_TRUE(c.find(o));
                    c.elsewhere(o);
                    ASSERT_TRUE(o.put());
                }
                if (c.first) c.first(f);
                auto* e = window_test::named<QLineEdit>(f, QString::fromLatin1(c.control));
                ASSERT_NE(e, nullptr);
                e->setText(c.typed);
                f->ok();
                for (const auto& m : seam.shown)
                    if (m.text.contains(QStringLiteral("Įrašas pakeistas kitoje darbo vietoje"))) message = m.text;
                shownAfter = e->text().trimmed();
                // Typed again over what the other station stored.
                if (f->isVisible()) {
                    e->setText(c.typed);
                    f->ok();
                }
                closed = !f->isVisible();
                if (!closed) f->done(0);
            },
            &seen);
        fm::GLOBALREQUEST(*ctx) = fm::R_CHANGE;
        c.window(*ctx, nullptr);
        ASSERT_EQ(seen, 1);
        EXPECT_TRUE(message.contains(c.named)) << message.toStdString();
        EXPECT_EQ(shownAfter, c.shown);
        EXPECT_TRUE(closed);
        st::Context check(inst.store());
        st::Table& s = *check.table(*c.table);
        ASSERT_TRUE(s.open());
        ASSERT_TRUE(c.find(s));
        EXPECT_TRUE(c.stored(s));
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, FormClash, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

}  // namespace
