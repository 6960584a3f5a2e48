// The vehicle register, its pick list, the vehicle form and the fuel-norm
// type, on both backends.
#include "fleet/vehicles/knt_f.h"
#include "fleet/vehicles/mat_aut.h"
#include "fleet/vehicles/norm_type.h"
#include "fleet/vehicles/vehicles.h"
#include "forms/browse.h"
#include "forms/form.h"
#include "forms/modal.h"
#include "tables/fleet.h"
#include "../refs/refs_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cstring>

using namespace fleet;
using forms_test::onModal;
using fm::BrowseWindow;
using fm::FormWindow;

namespace {

QLineEdit* editLabelled(FormWindow* w, const QString& label) {
    for (auto* e : w->findChildren<QLineEdit*>())
        if (auto* l = w->labelOf(e); l && l->text() == label) return e;
    return nullptr;
}
QStringList visibleTabs(FormWindow* w) {
    QStringList out;
    for (int i = 0; i < w->tabs()->count(); ++i)
        if (w->tabs()->isTabVisible(i)) out << w->tabs()->tabText(i);
    return out;
}
QRadioButton* radio(FormWindow* w, const QString& text) {
    for (auto* r : w->findChildren<QRadioButton*>())
        if (r->text() == text) return r;
    return nullptr;
}

class Vehicles : public refs_test::RefsTest {
protected:
    void SetUp() override {
        RefsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        app::state().PROGID = 12;
        for (st::Table* t : {static_cast<st::Table*>(&ctx->table<db::AUT>()), static_cast<st::Table*>(&ctx->table<db::AUT_NORM>()),
                             static_cast<st::Table*>(&ctx->table<db::MAT_AUT>())}) {
            ASSERT_TRUE(t->create());
            t->close();
        }
    }
    // A table held open for the test the way a window holds it: the windows
    // opened meanwhile only count their use and leave it open.
    template <typename D>
    st::Tbl<D>& open() {
        auto& t = ctx->table<D>();
        if (!t.isOpen()) {
            uses.push_back(std::make_unique<ui::TableUse>(t, 1));
            EXPECT_TRUE(uses.back()->ok());
        }
        return t;
    }
    std::vector<std::unique_ptr<ui::TableUse>> uses;
    void vehicle(int inv, const char* make, const char* group = "1") {
        auto& a = open<db::AUT>();
        a.clear();
        a.rec.INV = inv;
        a.rec.MAR = QString::fromUtf8(make);
        a.rec.GR = QString::fromLatin1(group);
        ASSERT_TRUE(a.add());
    }
    void account(const char* nr, int group, const char* detail = "") {
        auto& sp = open<db::SP>();
        sp.clear();
        sp.rec.SSAD = QString::fromLatin1(nr);
        sp.rec.STIP = QStringLiteral("Detali");
        sp.rec.GRUPE = uint8_t(group);
        sp.rec.DETAL = QString::fromLatin1(detail);
        ASSERT_TRUE(sp.add());
    }
    int messages(int nr) const {
        int n = 0;
        for (const auto& t : windows.timers) n += t.heading == QStringLiteral("Klaida # %1").arg(nr);
        return n;
    }
    // The vehicle form with a request on the AUT buffer; `body` acts in it.
    void form(int request, std::function<void(FormWindow*)> body) {
        int seen = 0;
        onModal<FormWindow>(body, &seen);
        fm::GLOBALREQUEST(*ctx) = request;
        aut_f(*ctx);
        EXPECT_EQ(seen, 1);
    }
    int list(int (*l)(st::Context&, QWidget*), int request, std::function<void(BrowseWindow*)> body) {
        int seen = 0;
        onModal<BrowseWindow>([&](BrowseWindow* b) { body(b); if (b->isVisible()) b->closeButton()->click(); }, &seen);
        fm::GLOBALREQUEST(*ctx) = request;
        const int r = l(*ctx, nullptr);
        EXPECT_EQ(seen, 1);
        return r;
    }
};

TEST(NormType, SettingTextAndTheSeasonOfFirstUse) {
    NormType n{QStringLiteral("Ž"), st::dayNumber(2025, 11, 1)};
    const QString stored = composedName(normTypeText(n), 1);
    EXPECT_EQ(stored.size(), 34);
    EXPECT_EQ(stored.left(12), QStringLiteral("Ž 2025.11.01"));
    EXPECT_EQ(stored.mid(12, 21), QString(21, QLatin1Char(' ')));
    EXPECT_EQ(stored.mid(33), QStringLiteral("1"));
    const NormType january = proposedNormType({}, st::dayNumber(2026, 1, 15));
    EXPECT_EQ(january.KNT, QStringLiteral("Ž"));
    EXPECT_EQ(january.LAIK_PR, st::dayNumber(2026, 1, 15));
    EXPECT_EQ(proposedNormType({}, st::dayNumber(2026, 6, 15)).KNT, QStringLiteral("V"));
    EXPECT_EQ(proposedNormType(n, st::dayNumber(2026, 6, 15)).KNT, QStringLiteral("Ž"));
}

TEST_P(Vehicles, NormTypeIsStoredOnOkAndKeptOnCancel) {
    int seen = 0;
    onModal<FormWindow>([](FormWindow* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Kuro normos tipas"));
        radio(w, QStringLiteral("Žieminė"))->click();
        editLabelled(w, QStringLiteral("Galioja nuo:"))->setText(QStringLiteral("2025.11.01"));
        w->ok();
    }, &seen);
    EXPECT_EQ(KNT_F_M(*ctx), fm::RS_COMPLETED);
    EXPECT_EQ(stored(129, 1), composedName(QStringLiteral("Ž 2025.11.01"), 1));
    onModal<FormWindow>([](FormWindow* w) {
        EXPECT_TRUE(radio(w, QStringLiteral("Žieminė"))->isChecked());
        radio(w, QStringLiteral("Vasarinė"))->click();
        w->cancel();
    }, &seen);
    EXPECT_EQ(KNT_F_M(*ctx), fm::RS_CANCELLED);
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(stored(129, 1).left(12), QStringLiteral("Ž 2025.11.01"));
    // Insert and delete are refused before any window.
    for (int request : {int(fm::R_INSERT), int(fm::R_DELETE)}) {
        fm::GLOBALREQUEST(*ctx) = request;
        EXPECT_EQ(knt_f(*ctx), fm::RS_CANCELLED);
    }
    EXPECT_EQ(seam.shown.size(), 2u);
}

TEST_P(Vehicles, GroupSevenShowsTheVesselPageAndHiddenValuesStay) {
    auto& a = open<db::AUT>();
    a.clear();
    form(fm::R_INSERT, [&](FormWindow* w) {
        EXPECT_TRUE(radio(w, QStringLiteral("Sunkvežimiai"))->isChecked());  // a new vehicle starts in group 1
        EXPECT_EQ(visibleTabs(w), (QStringList{"Automobiliai", "Papildoma informacija"}));
        editLabelled(w, QStringLiteral("Inventorinis numeris:"))->setText(QStringLiteral("7"));
        w->accept(editLabelled(w, QStringLiteral("Inventorinis numeris:")));
        QLineEdit* km = nullptr;
        for (auto* e : w->findChildren<QLineEdit*>())
            if (w->labelOf(e) && w->labelOf(e)->text() == QStringLiteral("100 km ridos:")) {
                km = e;
                break;
            }
        ASSERT_NE(km, nullptr);
        km->setText(QStringLiteral("8.50"));
        w->accept(km);
        radio(w, QStringLiteral("Laivai"))->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(visibleTabs(w), (QStringList{"Laivai", "Papildoma informacija"}));
        w->ok();
    });
    a.clear();
    a.rec.INV = 7;
    ASSERT_TRUE(a.get(db::AUT::INV_KEY));
    EXPECT_EQ(a.rec.GR.str(), QStringLiteral("7"));
    EXPECT_EQ(a.rec.KNR.value(), st::Decimal(850, 2));
    EXPECT_GE(messages(2004), 1);  // no inventory card 7
}

TEST_P(Vehicles, ChecksInformAndTheVehicleIsStillSaved) {
    account("6101", 12, "Yra");
    account("7001", 7);
    account("6001", 6);
    auto& k = open<db::KORTA>();
    k.clear();
    k.rec.INV = 10;
    k.rec.PAV = QStringLiteral("Sunkvežimis");
    ASSERT_TRUE(k.add());
    auto& a = open<db::AUT>();
    a.clear();
    a.rec.KMS_MA = 3;  // a liquid card of employee 3
    a.rec.KMS_NN = 1;
    form(fm::R_INSERT, [&](FormWindow* w) {
        QLineEdit* inv = editLabelled(w, QStringLiteral("Inventorinis numeris:"));
        inv->setText(QStringLiteral("0"));
        EXPECT_TRUE(w->accept(inv));
        EXPECT_EQ(messages(1006), 1);
        inv->setText(QStringLiteral("10"));
        EXPECT_TRUE(w->accept(inv));
        EXPECT_EQ(messages(2004), 0);
        QLineEdit* writeOff = editLabelled(w, QStringLiteral("Išlaidų sąskaita nurašymui:"));
        EXPECT_TRUE(w->accept(writeOff));
        EXPECT_EQ(messages(1002), 1);  // a card without a write-off account
        for (const char* informs : {"6101", "7001", "9999"}) {
            writeOff->setText(QString::fromLatin1(informs));
            EXPECT_TRUE(w->accept(writeOff)) << informs;
        }
        EXPECT_EQ(messages(5010), 2);
        EXPECT_EQ(messages(2003), 1);
        writeOff->setText(QStringLiteral("7001"));
        EXPECT_TRUE(w->accept(writeOff));
        w->ok();
    });
    a.clear();
    a.rec.INV = 10;
    ASSERT_TRUE(a.get(db::AUT::INV_KEY));
    EXPECT_EQ(a.rec.K_SSAD.str(), QStringLiteral("7001"));
}

TEST_P(Vehicles, DuplicateInventoryNumberKeepsTheTypedValuesAndCardsClearApart) {
    vehicle(125, "MAN");
    auto& a = open<db::AUT>();
    a.clear();
    a.rec.KMS_SSAD = QStringLiteral("2011");
    a.rec.KMS_NN = 1;
    a.rec.KMS_MA = 1;
    a.rec.KMD_SSAD = QStringLiteral("2011");
    a.rec.KMD_NN = 2;
    a.rec.KMD_MA = 2;
    form(fm::R_INSERT, [&](FormWindow* w) {
        for (auto [label, typed] : {std::pair{"Inventorinis numeris:", "125"}, std::pair{"Automobilio markė:", "VOLVO"}}) {
            QLineEdit* e = editLabelled(w, QString::fromUtf8(label));
            e->setText(QString::fromLatin1(typed));
            w->accept(e);
        }
        w->findChild<QToolButton*>(QStringLiteral("KMD_clear"))->click();
        EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("KMD_name"))->text(), QStringLiteral("*** Nepasirinkta ***"));
        EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("KMS_nn"))->text(), QStringLiteral("1"));
        w->ok();
        ASSERT_FALSE(seam.shown.empty());
        EXPECT_TRUE(seam.shown.back().text.contains(QStringLiteral("AUT:INV_KEY")));
        EXPECT_EQ(editLabelled(w, QStringLiteral("Automobilio markė:"))->text(), QStringLiteral("VOLVO"));
        editLabelled(w, QStringLiteral("Inventorinis numeris:"))->setText(QStringLiteral("126"));
        w->accept(editLabelled(w, QStringLiteral("Inventorinis numeris:")));
        w->ok();
    });
    a.clear();
    a.rec.INV = 126;
    ASSERT_TRUE(a.get(db::AUT::INV_KEY));
    EXPECT_EQ(a.rec.KMS_NN, 1);
    EXPECT_EQ(a.rec.KMD_NN, 0);
    EXPECT_TRUE(a.rec.KMD_SSAD.isBlank());
}

TEST_P(Vehicles, Flag93RefusesTheFormInEveryMode) {
    vehicle(1, "MAN");
    auto& v = ctx->table<db::VTEK>();
    ASSERT_TRUE(v.create());
    if (!v.isOpen()) {
        ASSERT_TRUE(v.open());
    }
    std::memset(v.rec.MTEIS.data(), '0', 100);
    v.rec.MTEIS.data()[92] = '1';
    app::mem().GLO_VID = 5;
    app::mem().MVAR = QStringLiteral("jonas");
    int seen = 0;
    QTimer* none = onModal<FormWindow>([](FormWindow* w) { w->cancel(); }, &seen);
    for (int request : {1, 2, 3, 6}) {
        fm::GLOBALREQUEST(*ctx) = request;
        aut_f(*ctx);
        EXPECT_EQ(fm::GLOBALRESPONSE(*ctx), fm::RS_CANCELLED);
    }
    delete none;
    EXPECT_EQ(seen, 0);
    EXPECT_TRUE(windows.timers.empty());
}

TEST_P(Vehicles, RegisterLocatesByMakeAndNumberAndShowsTheGroup) {
    vehicle(120, "Scania", "1");
    vehicle(125, "Volvo", "9");
    vehicle(130, "VW", "7");
    vehicle(140, "Mercedes", "4");
    const int r = list(aut_t, fm::R_SELECT, [](BrowseWindow* b) {
        EXPECT_EQ(b->windowTitle(), QStringLiteral("Automobiliai"));
        QStringList groups;
        for (const auto& row : b->view().page()) groups << row.cells.value(3);
        EXPECT_EQ(groups, (QStringList{"Lengvieji automobiliai", "Sunkvežimiai", "", "Laivai"}));
        QTest::keyClicks(b->list(), QStringLiteral("vo"));
        EXPECT_EQ(b->view().page()[size_t(b->view().current())].cells.value(0), QStringLiteral("Volvo"));
        b->setSort(1);
        QTest::keyClicks(b->list(), QStringLiteral("126"));
        b->selectButton()->click();
    });
    EXPECT_EQ(r, fm::RS_COMPLETED);
    EXPECT_EQ(ctx->table<db::AUT>().rec.INV, 130);
    EXPECT_EQ(list(aut_t1, fm::R_SELECT, [](BrowseWindow*) {}), fm::RS_CANCELLED);
    // Outside select mode a double click changes.
    EXPECT_EQ(list(aut_t, 0, [](BrowseWindow* b) { EXPECT_FALSE(b->selectButton()->isEnabled() && b->selectButton()->isVisibleTo(b)); }),
              fm::RS_COMPLETED);
}


TEST_P(Vehicles, ResponsibleEmployeesLinkEachOnceAndWaitForBothCodes) {
    ASSERT_TRUE(add(1, 1, QStringLiteral("Petraitis Petras")));
    ASSERT_TRUE(add(1, 2, QStringLiteral("Jonaitis Jonas")));
    vehicle(10, "MAN");
    vehicle(11, "Volvo");
    auto& m = open<db::MAT_AUT>();
    m.clear();
    m.rec.MAT = 1;
    m.rec.AUT = 10;
    ASSERT_TRUE(m.add());
    auto link = [&](int employee, int inv) {
        m.clear();
        int seen = 0;
        onModal<FormWindow>([&](FormWindow* w) {
            EXPECT_FALSE(w->okButton()->isEnabled());
            editLabelled(w, QStringLiteral("Mat. atsakingas:"))->setText(QString::number(employee));
            w->accept(editLabelled(w, QStringLiteral("Mat. atsakingas:")));
            QCoreApplication::processEvents();
            EXPECT_FALSE(w->okButton()->isEnabled());
            editLabelled(w, QStringLiteral("Automobilis:"))->setText(QString::number(inv));
            w->accept(editLabelled(w, QStringLiteral("Automobilis:")));
            QCoreApplication::processEvents();
            EXPECT_TRUE(w->okButton()->isEnabled());
            w->ok();
            seam.answers = {ui::B_YES};
            if (w->isVisible()) w->cancel();
        }, &seen);
        fm::GLOBALREQUEST(*ctx) = fm::R_INSERT;
        mat_aut_f(*ctx);
        EXPECT_EQ(seen, 1);
    };
    seam.shown.clear();
    link(1, 11);
    ASSERT_FALSE(seam.shown.empty());
    EXPECT_TRUE(seam.shown.front().text.contains(QStringLiteral("MAT:mat_key")));
    seam.shown.clear();
    link(2, 10);
    ASSERT_FALSE(seam.shown.empty());
    EXPECT_TRUE(seam.shown.front().text.contains(QStringLiteral("MAT:aut_key")));
    link(2, 11);
    m.clear();
    m.rec.MAT = 2;
    ASSERT_TRUE(m.get(db::MAT_AUT::MAT_KEY));
    EXPECT_EQ(m.rec.AUT, 11);
    EXPECT_EQ(vehicleText(*ctx, 99), QString());
}

INSTANTIATE_TEST_SUITE_P(Backends, Vehicles, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

}  // namespace
