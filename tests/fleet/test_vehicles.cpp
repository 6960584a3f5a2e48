// The vehicle register, its pick list, the vehicle form and the fuel-norm
// type, on both backends.
#include "../refs/refs_fixture.h"
#include "../report/tools.h"
#include "fleet/core/integrity_rules.h"
#include "fleet/vehicles/knt_f.h"
#include "fleet/vehicles/mat_aut.h"
#include "fleet/vehicles/norm_history.h"
#include "fleet/vehicles/norm_type.h"
#include "fleet/vehicles/vehicle_lists.h"
#include "fleet/vehicles/vehicles.h"
#include "forms/browse.h"
#include "forms/card_list.h"
#include "forms/form.h"
#include "forms/modal.h"
#include "report/output.h"
#include "support/recording_host.h"
#include "support/rights.h"
#include "support/window_lookup.h"
#include "tables/fleet.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cstring>
#include <optional>

using namespace fleet;
using fm::BrowseWindow;
using fm::FormWindow;
using forms_test::onModal;

namespace {

using window_test::editLabelled;

// Tabs that are switched off still count in count(), so each index is asked for its visibility.
// Titles come out in tab order, which lets a test compare the whole list at once.
QStringList visibleTabs(FormWindow* w) {
    QStringList out;
    for (int i = 0; i < w->tabs()->count(); ++i)
        if (w->tabs()->isTabVisible(i)) out << w->tabs()->tabText(i);
    return out;
}
// The caption must match exactly. No match gives nullptr, and the callers use the result
// unchecked, so a reworded button on the form has to be reworded in the tests too.
QRadioButton* radio(FormWindow* w, const QString& text) {
    for (auto* r : w->findChildren<QRadioButton*>())
        if (r->text() == text) return r;
    return nullptr;
}

class Vehicles : public refs_test::RefsTest {
protected:
    void SetUp() override {
        RefsTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it is
        // looked up here before ctx and the tables are used.
        if (IsSkipped() || HasFatalFailure()) return;
        app::state().PROGID = 12;
        registerIntegrityProcedures();
        // Each table is closed again after create(), so a test starts with all three closed and
        // open() below decides which ones it holds.
        for (st::Table* t :
             {static_cast<st::Table*>(&ctx->table<db::AUT>()), static_cast<st::Table*>(&ctx->table<db::AUT_NORM>()),
              static_cast<st::Table*>(&ctx->table<db::MAT_AUT>())}) {
            ASSERT_TRUE(t->create());
            t->close();
        }
    }
    // A table held open for the test the way a window holds it: the windows
    // opened meanwhile only count their use and leave it open.
    template <typename D>
    st::Tbl<D>& open() {
        // The returned table is the one shared through ctx, so a test, the helpers and the windows
        // work on the same record buffer. That is why tests clear it or read a record into it
        // right before they run a form. A table that is already open gets no second TableUse.
        auto& t = ctx->table<D>();
        if (!t.isOpen()) {
            uses.push_back(std::make_unique<ui::TableUse>(t, 1));
            EXPECT_TRUE(uses.back()->ok());
        }
        return t;
    }
    // Keeps every use made by open() alive until the fixture goes. Dropping one in the middle of a
    // test would end the hold on a table whose reference the test still uses.
    std::vector<std::unique_ptr<ui::TableUse>> uses;
    void vehicle(int inv, const char* make, const char* group = "1") {
        auto& a = open<db::AUT>();
        a.clear();
        a.rec.INV = inv;
        a.rec.MAR = QString::fromUtf8(make);
        a.rec.GR = QString::fromLatin1(group);
        // A failed assertion here leaves only this helper; the test goes on. The buffer still
        // holds the added vehicle afterwards, so a test that then inserts through the form clears
        // it first.
        ASSERT_TRUE(a.add());
    }
    // The type text is the same for each account, so the group and the detail text are what tells
    // the accounts of a test apart for the write-off check.
    void account(const char* nr, int group, const char* detail = "") {
        auto& sp = open<db::SP>();
        sp.clear();
        sp.rec.SSAD = QString::fromLatin1(nr);
        sp.rec.STIP = QStringLiteral("Detali");
        sp.rec.GRUPE = uint8_t(group);
        sp.rec.DETAL = QString::fromLatin1(detail);
        ASSERT_TRUE(sp.add());
    }
    // A row of the vehicle's norm history: its 100 km summer norm and its
    // vessels' full-run winter gas norm.
    bool normRow(int inv, int32_t from, int km) {
        auto& n = open<db::AUT_NORM>();
        n.clear();
        n.rec.INV = inv;
        n.rec.GAL_PRAD = from;
        // One number goes into both norms, so either field of the vehicle tells which row it was
        // taken from. Decimal(km, 0) is a whole number, while Decimal(850, 2) elsewhere in these
        // tests means 8.50.
        n.rec.KNR = st::Decimal(km, 0);
        n.rec.PIL_DIZ = st::Decimal(km, 0);
        return n.add();
    }
    // Reads through the shared AUT buffer and so replaces whatever stood there. Some tests call it
    // just for that, to put a vehicle on the buffer before a form. When the vehicle is missing the
    // test is marked failed but still gets the buffer's content back.
    db::AUT_Rec storedVehicle(int inv) {
        auto& a = open<db::AUT>();
        a.clear();
        a.rec.INV = inv;
        EXPECT_TRUE(a.get(db::AUT::INV_KEY)) << inv;
        return a.rec;
    }
    // Counts the timed messages with this error number since the list was last cleared. The counts
    // add up over a test, so a later expectation includes the earlier messages.
    int messages(int nr) const {
        int n = 0;
        for (const auto& t : windows.timers) n += t.heading == QStringLiteral("Klaida # %1").arg(nr);
        return n;
    }
    // The vehicle form with a request on the AUT buffer; `body` acts in it.
    void form(int request, std::function<void(FormWindow*)> body) {
        int seen = 0;
        // The handler is armed before aut_f, because the call comes back only after the modal form
        // has closed. The body must therefore end the form itself by OK or Cancel, and the count
        // of 1 proves that it ran.
        onModal<FormWindow>(body, &seen);
        fm::GLOBALREQUEST(*ctx) = request;
        aut_f(*ctx);
        EXPECT_EQ(seen, 1);
    }
    int list(int (*l)(st::Context&, QWidget*), int request, std::function<void(BrowseWindow*)> body) {
        int seen = 0;
        onModal<BrowseWindow>(
            [&](BrowseWindow* b) {
                body(b);
                // A body that picked a row has already closed the list. Otherwise the close button
                // ends it, which the register test expects as RS_CANCELLED in select mode and as
                // RS_COMPLETED outside it.
                if (b->isVisible()) b->closeButton()->click();
            },
            &seen);
        fm::GLOBALREQUEST(*ctx) = request;
        const int r = l(*ctx, nullptr);
        EXPECT_EQ(seen, 1);
        return r;
    }
};

TEST(NormType, SettingTextAndTheSeasonOfFirstUse) {
    NormType n{QStringLiteral("Ž"), st::dayNumber(2025, 11, 1)};
    const QString stored = composedName(normTypeText(n), 1);
    // The letter, a space and the ten characters of the date make 12. With 21 spaces of padding
    // that is 33, and the number 1 stands last at index 33, which gives 34 characters.
    EXPECT_EQ(stored.size(), 34);
    EXPECT_EQ(stored.left(12), QStringLiteral("Ž 2025.11.01"));
    EXPECT_EQ(stored.mid(12, 21), QString(21, QLatin1Char(' ')));
    EXPECT_EQ(stored.mid(33), QStringLiteral("1"));
    // With nothing stored the season comes from the day given: January proposes winter and June
    // summer, each valid from that day. A stored setting wins over the season, so the November
    // winter setting is still proposed in June.
    const NormType january = proposedNormType({}, st::dayNumber(2026, 1, 15));
    EXPECT_EQ(january.KNT, QStringLiteral("Ž"));
    EXPECT_EQ(january.LAIK_PR, st::dayNumber(2026, 1, 15));
    EXPECT_EQ(proposedNormType({}, st::dayNumber(2026, 6, 15)).KNT, QStringLiteral("V"));
    EXPECT_EQ(proposedNormType(n, st::dayNumber(2026, 6, 15)).KNT, QStringLiteral("Ž"));
}

TEST_P(Vehicles, NormTypeIsStoredOnOkAndKeptOnCancel) {
    int seen = 0;
    onModal<FormWindow>(
        [](FormWindow* w) {
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Kuro normos tipas"));
            radio(w, QStringLiteral("Žieminė"))->click();
            editLabelled(w, QStringLiteral("Galioja nuo:"))->setText(QStringLiteral("2025.11.01"));
            w->ok();
        },
        &seen);
    EXPECT_EQ(KNT_F_M(*ctx), fm::RS_COMPLETED);
    // The whole composed text is compared, so the padding and the number at its end are checked
    // along with the letter and the date.
    EXPECT_EQ(stored(129, 1), composedName(QStringLiteral("Ž 2025.11.01"), 1));
    onModal<FormWindow>(
        [](FormWindow* w) {
            // The second opening starts from the stored winter setting. Summer is then clicked and
            // cancelled, so the stored text checked below would begin with another letter if the
            // click alone had written it.
            EXPECT_TRUE(radio(w, QStringLiteral("Žieminė"))->isChecked());
            radio(w, QStringLiteral("Vasarinė"))->click();
            w->cancel();
        },
        &seen);
    EXPECT_EQ(KNT_F_M(*ctx), fm::RS_CANCELLED);
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(stored(129, 1).left(12), QStringLiteral("Ž 2025.11.01"));
    // Insert and delete are refused before any window.
    for (int request : {int(fm::R_INSERT), int(fm::R_DELETE)}) {
        fm::GLOBALREQUEST(*ctx) = request;
        EXPECT_EQ(knt_f(*ctx), fm::RS_CANCELLED);
    }
    // The count runs from the start of the test, so it also covers the OK and Cancel runs above,
    // not just the two refused requests.
    EXPECT_EQ(seam.shown.size(), 2u);
}

TEST_P(Vehicles, GroupSevenShowsTheVesselPageAndHiddenValuesStay) {
    auto& a = open<db::AUT>();
    // An insert form starts from what is on the AUT buffer, so leftovers there would show up in
    // the new vehicle.
    a.clear();
    form(fm::R_INSERT, [&](FormWindow* w) {
        EXPECT_TRUE(radio(w, QStringLiteral("Sunkvežimiai"))->isChecked());  // a new vehicle starts in group 1
        EXPECT_EQ(visibleTabs(w), (QStringList{"Informacija apie automobilį", "Papildoma informacija", "Kuro normų istorija"}));
        // The vehicle's page as the form words it.
        EXPECT_NE(editLabelled(w, QStringLiteral("Valandinis įkainis vairuotojui:")), nullptr);
        bool startNorm = false;
        for (QLabel* l : w->findChildren<QLabel*>())
            startNorm =
                startNorm || l->text() == QStringLiteral("Skysto kuro norma sunaudojama užkuriant ir važiuojant dujomis:");
        EXPECT_TRUE(startNorm);
        editLabelled(w, QStringLiteral("Inventorinis numeris:"))->setText(QStringLiteral("7"));
        // setText changes only the text shown. accept() takes the value from the field and runs
        // the field's checks, as leaving the field would.
        w->accept(editLabelled(w, QStringLiteral("Inventorinis numeris:")));
        auto* km = qobject_cast<QLineEdit*>(w->control(&db::AUT_Rec::KNR));
        ASSERT_NE(km, nullptr);
        km->setText(QStringLiteral("8.50"));
        w->accept(km);
        radio(w, QStringLiteral("Laivai"))->click();
        QCoreApplication::processEvents();
        // The tab titles are the same for a lorry and a vessel; only the contents of the pages
        // differ. The checks that follow therefore look at single controls.
        EXPECT_EQ(visibleTabs(w), (QStringList{"Informacija apie automobilį", "Papildoma informacija", "Kuro normų istorija"}));
        // Its page is the vessel's now.
        EXPECT_TRUE(km->isHidden());
        EXPECT_FALSE(w->control(&db::AUT_Rec::PIL_DIZ)->isHidden());
        // The history tab shows the vessels' norms of its rows too.
        EXPECT_TRUE(w->findChild<QLineEdit*>(QStringLiteral("AU0_KNR"))->isHidden());
        EXPECT_FALSE(w->findChild<QLineEdit*>(QStringLiteral("AU0_PIL_DIZ"))->isHidden());
        w->ok();
    });
    a.clear();
    a.rec.INV = 7;
    ASSERT_TRUE(a.get(db::AUT::INV_KEY));
    EXPECT_EQ(a.rec.GR.str(), QStringLiteral("7"));
    // 8.50 was typed while the group was still 1. Moving to group 7 hides the field but must not
    // empty it, so the value is saved with the vessel.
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
    // The card is put on the buffer before the insert, so the form opens with a fuel card already
    // chosen. The check of the empty write-off account further down depends on it.
    a.rec.KMS_MA = 3;  // a liquid card of employee 3
    a.rec.KMS_NN = 1;
    form(fm::R_INSERT, [&](FormWindow* w) {
        QLineEdit* inv = editLabelled(w, QStringLiteral("Inventorinis numeris:"));
        inv->setText(QStringLiteral("0"));
        // accept() returns true although the number 0 brings message 1006: the checks of this form
        // inform and do not hold the user in the field.
        EXPECT_TRUE(w->accept(inv));
        EXPECT_EQ(messages(1006), 1);
        inv->setText(QStringLiteral("10"));
        EXPECT_TRUE(w->accept(inv));
        EXPECT_EQ(messages(2004), 0);
        QLineEdit* writeOff = editLabelled(w, QStringLiteral("Išlaidų sąskaita nurašymui:"));
        EXPECT_TRUE(w->accept(writeOff));
        EXPECT_EQ(messages(1002), 1);  // a card without a write-off account
        // 6101 and 7001 are in the account table and 9999 is not. Together they bring two messages
        // 5010 and one 2003, and each value is still accepted.
        for (const char* informs : {"6101", "7001", "9999"}) {
            writeOff->setText(QString::fromLatin1(informs));
            EXPECT_TRUE(w->accept(writeOff)) << informs;
        }
        EXPECT_EQ(messages(5010), 2);
        EXPECT_EQ(messages(2003), 1);
        // 7001 is typed again so that the record saved has a known account. The messages are
        // counted before this, because another check of the same account may add to them.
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
    // Vehicle 125 is in the table already, so the first OK below runs into the unique inventory
    // number.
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
        // Only the second card is cleared. The first keeps its number 1 on the form and, as the
        // end of the test shows, in the saved record too.
        w->findChild<QToolButton*>(QStringLiteral("KMD_clear"))->click();
        EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("KMD_name"))->text(), QStringLiteral("*** Nepasirinkta ***"));
        EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("KMS_nn"))->text(), QStringLiteral("1"));
        // The refused save leaves the form open with VOLVO still typed. Changing the number to 126
        // is then enough for the second OK to store the vehicle.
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
    // Clearing a card empties its account together with its number, so no half of the reference is
    // left in the record.
    EXPECT_TRUE(a.rec.KMD_SSAD.isBlank());
}

// A fuel card picked or cleared shows the form again from the record: what
// was ticked and typed before it, not yet taken, stays and is saved.
TEST_P(Vehicles, AFuelCardPickedOrClearedKeepsWhatWasTickedAndTyped) {
    ASSERT_TRUE(add(1, 4, QStringLiteral("Petraitis Petras")));
    auto& m = open<db::MEDKOR>();
    // Both cards have the same employee and account and differ in number and kind. A pick can
    // therefore only land on the right one, 501 for KMS or 502 for KMD, if the list goes by kind.
    for (auto [nr, kind] : {std::pair{501, "KURAS_S"}, std::pair{502, "KURAS_D"}}) {
        m.clear();
        m.rec.MA = 4;
        m.rec.NN = nr;
        m.rec.PAV = QStringLiteral("Kortelė");
        m.rec.VK = QString::fromLatin1(kind);
        m.rec.SSAD = QStringLiteral("2011");
        ASSERT_TRUE(m.add());
    }
    struct Case {
        const char* button;
        int liquid, gas;  // the cards saved
    };
    // Each button may change its own side only. Both sides start at 9, which is neither card's
    // number, so KMS_pick must end with 501 and 9, and KMS_clear with 0 and 9.
    const Case cases[] = {{"KMS_pick", 501, 9}, {"KMS_clear", 0, 9}, {"KMD_pick", 9, 502}, {"KMD_clear", 9, 0}};
    int inv = 200;
    for (const Case& k : cases) {
        // Each case saves a new vehicle, 201 to 204, since a number used twice would be refused by
        // the unique key.
        ++inv;
        auto& a = open<db::AUT>();
        a.clear();
        a.rec.KMS_NN = a.rec.KMD_NN = 9;
        a.rec.KMS_MA = a.rec.KMD_MA = 4;
        form(fm::R_INSERT, [&](FormWindow* w) {
            QLineEdit* nr = editLabelled(w, QStringLiteral("Inventorinis numeris:"));
            nr->setText(QString::number(inv));
            w->accept(nr);
            // No accept() follows the tick, so it is in the control but not yet taken into the
            // record when the card button refills the form.
            w->control<QCheckBox>(&db::AUT_Rec::DIZEL)->setChecked(true);
            // Typed, and still in the field when F5 or the button picks.
            editLabelled(w, QStringLiteral("Automobilio markė:"))->setFocus();
            editLabelled(w, QStringLiteral("Automobilio markė:"))->setText(QStringLiteral("VOLVO"));
            const bool picks = QString::fromLatin1(k.button).endsWith(QStringLiteral("pick"));
            int chosen = 0;
            // The pick list opens from inside the button's click, so its handler has to be armed
            // first. The clear buttons open no list; arming it for them would leave a handler
            // waiting for a later window.
            if (picks)
                onModal<QDialog>(
                    [](QDialog* d) {
                        for (QPushButton* b : d->findChildren<QPushButton*>())
                            if (b->text() == QStringLiteral("&Išrinkti")) b->click();
                    },
                    &chosen, QStringLiteral("MKO_QUE"));
            w->findChild<QAbstractButton*>(QString::fromLatin1(k.button))->click();
            EXPECT_EQ(chosen, picks ? 1 : 0) << k.button;
            EXPECT_TRUE(w->control<QCheckBox>(&db::AUT_Rec::DIZEL)->isChecked()) << k.button;
            EXPECT_EQ(editLabelled(w, QStringLiteral("Automobilio markė:"))->text(), QStringLiteral("VOLVO")) << k.button;
            w->ok();
        });
        // The vehicle is read back from the table, because the form could show the right values
        // and still save the old ones.
        const db::AUT_Rec v = storedVehicle(inv);
        EXPECT_EQ(v.DIZEL, 1) << k.button;
        EXPECT_EQ(v.MAR.str(), QStringLiteral("VOLVO")) << k.button;
        EXPECT_EQ(v.KMS_NN, k.liquid) << k.button;
        EXPECT_EQ(v.KMD_NN, k.gas) << k.button;
    }
}

TEST_P(Vehicles, Flag93RefusesTheFormInEveryMode) {
    vehicle(1, "MAN");
    testing_support::logInWithout(*ctx, 93);
    int seen = 0;
    // No form is expected, but the handler is armed all the same: if one did open, it would be
    // cancelled and counted instead of leaving the test waiting in a modal window.
    QTimer* none = onModal<FormWindow>([](FormWindow* w) { w->cancel(); }, &seen);
    for (int request : {1, 2, 3, 6}) {
        fm::GLOBALREQUEST(*ctx) = request;
        aut_f(*ctx);
        EXPECT_EQ(fm::GLOBALRESPONSE(*ctx), fm::RS_CANCELLED);
    }
    // A handler that never fired is still waiting and would act on the next form, so it is removed
    // here.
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
        // The rows come by make without regard to case: Mercedes, Scania, Volvo, VW. In plain
        // character order VW would stand before Volvo, as a capital W sorts before a small o.
        // Group 9 has no text, hence the empty third entry.
        EXPECT_EQ(groups, (QStringList{"Lengvieji automobiliai", "Sunkvežimiai", "", "Laivai"}));
        QTest::keyClicks(b->list(), QStringLiteral("vo"));
        EXPECT_EQ(b->view().page()[size_t(b->view().current())].cells.value(0), QStringLiteral("Volvo"));
        // From here typing locates by inventory number. There is no 126, so the list goes to the
        // next higher number, 130, and that is the vehicle left on the buffer after the selection.
        b->setSort(1);
        QTest::keyClicks(b->list(), QStringLiteral("126"));
        b->selectButton()->click();
    });
    EXPECT_EQ(r, fm::RS_COMPLETED);
    EXPECT_EQ(ctx->table<db::AUT>().rec.INV, 130);
    // Closing the list without a pick is a cancel in select mode. The second register procedure is
    // run the same way as the first.
    EXPECT_EQ(list(aut_t1, fm::R_SELECT, [](BrowseWindow*) {}), fm::RS_CANCELLED);
    // Outside select mode a double click changes.
    EXPECT_EQ(list(aut_t, 0,
                   [](BrowseWindow* b) { EXPECT_FALSE(b->selectButton()->isEnabled() && b->selectButton()->isVisibleTo(b)); }),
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
    // Links one employee to one vehicle through the insert form. OK must stay disabled while only
    // the employee is filled in. The helper does not judge the outcome, so the caller looks at the
    // messages or at the table afterwards.
    auto link = [&](int employee, int inv) {
        m.clear();
        int seen = 0;
        onModal<FormWindow>(
            [&](FormWindow* w) {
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
                // A refused link leaves the form open, and leaving it with typed values asks
                // first; the answer is queued for that question. After a successful save the form
                // is gone and no cancel is needed.
                seam.answers = {ui::B_YES};
                if (w->isVisible()) w->cancel();
            },
            &seen);
        fm::GLOBALREQUEST(*ctx) = fm::R_INSERT;
        mat_aut_f(*ctx);
        EXPECT_EQ(seen, 1);
    };
    seam.shown.clear();
    // Employee 1 is already linked to vehicle 10, so a second vehicle runs into the employee's
    // key. The next call gives vehicle 10 a second employee and runs into the vehicle's key. Only
    // the pair 2 and 11 is free on both sides.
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
    // No vehicle 99 exists; its text is empty and not an error.
    EXPECT_EQ(vehicleText(*ctx, 99), QString());
}

TEST_P(Vehicles, CurrentNormsFollowTheLatestRowAndAFailedHoldIsTold) {
    vehicle(10, "MAN");
    const int32_t today = st::dayNumber(QDate::currentDate());
    // The rows are added out of date order, so the latest has to be found by its date and not by
    // its place in the table. A date still ahead counts too, which makes 45 the current norm and
    // not today's 40.
    ASSERT_TRUE(normRow(10, st::dayNumber(2000, 1, 1), 30));
    ASSERT_TRUE(normRow(10, today + 40, 45));  // dated ahead, and the latest
    ASSERT_TRUE(normRow(10, today, 40));
    ASSERT_TRUE(normRow(11, today, 50));  // another vehicle's, not stored
    EXPECT_EQ(setCurrentNorms(*ctx, 10).outcome, NormsUpdate::Written);
    db::AUT_Rec a = storedVehicle(10);
    EXPECT_EQ(a.KNR.value(), st::Decimal(45, 0));
    EXPECT_EQ(a.PIL_DIZ.value(), st::Decimal(45, 0));
    // Only the norms are written over; the make shows that the other fields of the vehicle survive
    // the update.
    EXPECT_EQ(a.MAR.str(), QStringLiteral("MAN"));
    // The row ahead goes while another station holds the vehicle: the
    // failure is told and the vehicle keeps its norms until a later step.
    auto& n = open<db::AUT_NORM>();
    n.clear();
    n.rec.INV = 10;
    n.rec.GAL_PRAD = today + 40;
    ASSERT_TRUE(n.get(db::AUT_NORM::INV_KEY));
    ASSERT_TRUE(n.del());
    {
        // A second context on the same store plays the other station. Its record lock must be
        // released, and its table closed by the end of this block, before the update is tried
        // again below.
        st::Context other(inst.store());
        auto& oa = other.table<db::AUT>();
        ui::TableUse use(oa, 1);
        oa.clear();
        oa.rec.INV = 10;
        oa.hold(1);
        ASSERT_TRUE(oa.get(db::AUT::INV_KEY));
        seam.shown.clear();
        EXPECT_EQ(setCurrentNorms(*ctx, 10).outcome, NormsUpdate::Failed);
        EXPECT_EQ(seam.shown.size(), 1u);
        oa.release();
    }
    // The row with 45 is gone, but the vehicle could not be written and still carries 45. Once the
    // lock is released, the same call finds today's row and writes 40.
    EXPECT_EQ(storedVehicle(10).KNR.value(), st::Decimal(45, 0));
    EXPECT_EQ(setCurrentNorms(*ctx, 10).outcome, NormsUpdate::Written);
    EXPECT_EQ(storedVehicle(10).KNR.value(), st::Decimal(40, 0));
    // A vehicle not stored yet only gets the row back; one without rows
    // keeps its norms.
    const NormsUpdate adding = setCurrentNorms(*ctx, 11);
    EXPECT_EQ(adding.outcome, NormsUpdate::NotStored);
    EXPECT_EQ(adding.row.KNR.value(), st::Decimal(50, 0));
    // With both remaining rows deleted there is nothing to copy from. The outcome is NoRow and the
    // vehicle stays at 40; it is not set to zero.
    for (int32_t from : {st::dayNumber(2000, 1, 1), today}) {
        n.clear();
        n.rec.INV = 10;
        n.rec.GAL_PRAD = from;
        ASSERT_TRUE(n.get(db::AUT_NORM::INV_KEY));
        ASSERT_TRUE(n.del());
    }
    EXPECT_EQ(setCurrentNorms(*ctx, 10).outcome, NormsUpdate::NoRow);
    EXPECT_EQ(storedVehicle(10).KNR.value(), st::Decimal(40, 0));
}

TEST_P(Vehicles, HistoryTabWritesRowsTheVehicleFollowsAndAnotherStationsChangeIsKept) {
    vehicle(10, "MAN");
    ASSERT_TRUE(normRow(10, st::dayNumber(2000, 1, 1), 30));
    ASSERT_EQ(setCurrentNorms(*ctx, 10).outcome, NormsUpdate::Written);
    const int32_t ahead = st::dayNumber(QDate::currentDate()) + 30;
    const QString aheadText = fm::dateText(ahead);
    auto& a = open<db::AUT>();
    a.clear();
    a.rec.INV = 10;
    ASSERT_TRUE(a.get(db::AUT::INV_KEY));
    a.watch();  // as the register hands it over
    // The history form from a button of the list; `body` acts in it.
    auto history = [&](QPushButton* button, std::function<void(FormWindow*)> body) {
        int seen = 0;
        onModal<FormWindow>(body, &seen);
        button->click();
        EXPECT_EQ(seen, 1);
    };
    // The summer norm per 100 km: the vehicle's, and its history row's.
    auto normEdit = [](FormWindow* w) { return qobject_cast<QLineEdit*>(w->control(&db::AUT_Rec::KNR)); };
    auto rowNormEdit = [](FormWindow* h) { return qobject_cast<QLineEdit*>(h->control(&db::AUT_NORM_Rec::KNR)); };
    form(fm::R_CHANGE, [&](FormWindow* w) {
        auto* list = w->findChild<fm::CardList*>();
        ASSERT_NE(list, nullptr);
        fm::BrowseWindow& b = list->browse();
        ASSERT_EQ(b.view().page().size(), 1u);
        EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("AU0_KNR"))->text().trimmed(), QStringLiteral("30.00"));
        // A row dated ahead is the current norm at once.
        history(b.insertButton(), [&](FormWindow* h) {
            EXPECT_EQ(h->windowTitle(), QStringLiteral("Kuro norma - MAN  "));
            // The history form's own words for its rows.
            EXPECT_NE(editLabelled(h, QStringLiteral("Pervežtom tonoms:")), nullptr);
            bool startNorm = false;
            for (QLabel* l : h->findChildren<QLabel*>())
                startNorm = startNorm || l->text() == QStringLiteral("Skysto kuro norma užkūrimui");
            EXPECT_TRUE(startNorm);
            editLabelled(h, QStringLiteral("Galiojimo pradžia:"))->setText(aheadText);
            rowNormEdit(h)->setText(QStringLiteral("40"));
            h->ok();
        });
        EXPECT_EQ(b.view().page().size(), 2u);
        // The vehicle is stored with 40 as soon as the history row is saved, before OK on the
        // vehicle form. The open form must show it too, or its own save could put the old 30 back.
        EXPECT_EQ(storedVehicle(10).KNR.value(), st::Decimal(40, 0));
        EXPECT_EQ(normEdit(w)->text().trimmed(), QStringLiteral("40.00"));
        // A second row of the vehicle and day is refused and kept typed.
        history(b.extraButton(0), [&](FormWindow* h) {
            EXPECT_EQ(rowNormEdit(h)->text().trimmed(), QStringLiteral("40.00"));  // the copy
            // The copied row gets the date of the row just added. Vehicle and start date together
            // are unique, so the save is refused and the typed row stays on the form.
            editLabelled(h, QStringLiteral("Galiojimo pradžia:"))->setText(aheadText);
            seam.shown.clear();
            h->ok();
            ASSERT_FALSE(seam.shown.empty());
            EXPECT_TRUE(seam.shown.back().text.contains(QStringLiteral("AU0:INV_KEY")));
            EXPECT_TRUE(h->isVisible());
            seam.answers = {ui::B_YES};
            h->cancel();
        });
        EXPECT_EQ(b.view().page().size(), 2u);
        // Deleting the latest row brings back the one before.
        b.view().last();
        b.redisplay();
        seam.answers = {ui::B_OK};
        b.deleteButton()->click();
        EXPECT_EQ(b.view().page().size(), 1u);
        EXPECT_EQ(storedVehicle(10).KNR.value(), st::Decimal(30, 0));
        EXPECT_EQ(normEdit(w)->text().trimmed(), QStringLiteral("30.00"));
        // Another station changes the row while it is open here: the
        // change is told and shown, not overwritten.
        history(b.changeButton(), [&](FormWindow* h) {
            // The other station writes 33 after this form has read the row with 30. The 35 typed
            // here must then not be stored; the form tells of the change and shows 33.
            st::Context other(inst.store());
            auto& on = other.table<db::AUT_NORM>();
            ui::TableUse use(on, 1);
            on.clear();
            on.rec.INV = 10;
            on.rec.GAL_PRAD = st::dayNumber(2000, 1, 1);
            ASSERT_TRUE(on.get(db::AUT_NORM::INV_KEY));
            on.rec.KNR = st::Decimal(33, 0);
            ASSERT_TRUE(on.put());
            rowNormEdit(h)->setText(QStringLiteral("35"));
            seam.shown.clear();
            h->ok();
            ASSERT_FALSE(seam.shown.empty());
            EXPECT_EQ(seam.shown.front().caption, QStringLiteral("Įrašas nebuvo pakeistas"));
            EXPECT_TRUE(h->isVisible());
            EXPECT_EQ(rowNormEdit(h)->text().trimmed(), QStringLiteral("33.00"));
            seam.answers = {ui::B_YES};
            h->cancel();
        });
        // The vehicle form saves over the vehicle as its history left it.
        editLabelled(w, QStringLiteral("Automobilio markė:"))->setText(QStringLiteral("MAN TGX"));
        w->accept(editLabelled(w, QStringLiteral("Automobilio markė:")));
        seam.shown.clear();
        w->ok();
        // The vehicle was put under watch before the form and has since been rewritten by its own
        // history rows. The save must not take those writes for another station's change, so no
        // message at all may appear.
        EXPECT_TRUE(seam.shown.empty()) << (seam.shown.empty() ? std::string() : seam.shown.front().text.toStdString());
    });
    EXPECT_EQ(fm::GLOBALRESPONSE(*ctx), fm::RS_COMPLETED);
    const db::AUT_Rec saved = storedVehicle(10);
    EXPECT_EQ(saved.MAR.str(), QStringLiteral("MAN TGX"));
    // The vehicle stays at 30 although its row now says 33. The other context wrote only the row,
    // and cancelling the history form here copies nothing to the vehicle.
    EXPECT_EQ(saved.KNR.value(), st::Decimal(30, 0));
    auto& n = open<db::AUT_NORM>();
    n.clear();
    n.rec.INV = 10;
    n.rec.GAL_PRAD = st::dayNumber(2000, 1, 1);
    ASSERT_TRUE(n.get(db::AUT_NORM::INV_KEY));
    EXPECT_EQ(n.rec.KNR.value(), st::Decimal(33, 0));
}

TEST_P(Vehicles, FleetLevelRefusesInsertAndDeleteOfTheForms) {
    vehicle(10, "MAN");
    ASSERT_TRUE(add(1, 1, QStringLiteral("Petraitis Petras")));
    ASSERT_TRUE(normRow(10, st::dayNumber(2000, 1, 1), 30));
    auto& m = open<db::MAT_AUT>();
    m.clear();
    m.rec.MAT = 1;
    m.rec.AUT = 10;
    ASSERT_TRUE(m.add());
    // Each form on its record, as its list hands it over.
    struct Form {
        const char* name;
        void (*run)(st::Context&, QWidget*);
    };
    const Form forms[] = {{"aut_f", aut_f}, {"normu_ist_f", normu_ist_f}, {"mat_aut_f", mat_aut_f}};
    struct Case {
        uint8_t level;
        int request;
        bool refused;
    };
    // Level 0 refuses insert and delete but lets a change through; level 1 refuses only the
    // delete.
    const Case cases[] = {{0, fm::R_INSERT, true},
                          {0, fm::R_DELETE, true},
                          {0, fm::R_CHANGE, false},
                          {1, fm::R_DELETE, true},
                          {1, fm::R_INSERT, false}};
    for (const Form& f : forms)
        for (const Case& c : cases) {
            (void)storedVehicle(10);
            auto& n = open<db::AUT_NORM>();
            n.clear();
            n.rec.INV = 10;
            n.rec.GAL_PRAD = st::dayNumber(2000, 1, 1);
            ASSERT_TRUE(n.get(db::AUT_NORM::INV_KEY));
            m.clear();
            m.rec.MAT = 1;
            ASSERT_TRUE(m.get(db::MAT_AUT::MAT_KEY));
            app::mem().MPOZ = c.level;
            windows.timers.clear();
            seam.answers = {ui::B_YES};  // leaving a new record asks first
            int seen = 0;
            QTimer* t = onModal<FormWindow>([](FormWindow* w) { w->cancel(); }, &seen);
            fm::GLOBALREQUEST(*ctx) = c.request;
            f.run(*ctx, nullptr);
            // When the form did open, the handler has done its work. When it was refused, the
            // handler is still waiting and would answer the next case's form.
            if (c.refused) delete t;
            EXPECT_EQ(messages(6167), c.refused ? 1 : 0) << f.name << " " << int(c.level) << " " << c.request;
            EXPECT_EQ(seen, c.refused ? 0 : 1) << f.name << " " << int(c.level) << " " << c.request;
            // The response is the same for a refusal and for a form cancelled by the handler, so
            // the message and the count above are what tells them apart.
            EXPECT_EQ(fm::GLOBALRESPONSE(*ctx), fm::RS_CANCELLED) << f.name;
        }
    // The level is kept in the application's memory and not in the fixture, so the low one is not
    // left behind for the tests that follow.
    app::mem().MPOZ = 3;
}

TEST(VehicleLines, TheFamilyOfTheFirstNonZeroNormsAndTheVesselsModes) {
    auto vehicleWith = [](const char* group, std::function<void(db::AUT_Rec&)> set) {
        db::AUT_Rec a{};
        a.GR = QString::fromLatin1(group);
        set(a);
        return a;
    };
    const st::Decimal z;
    struct Case {
        const char* what;
        db::AUT_Rec vehicle;
        std::vector<std::tuple<QString, st::Decimal, st::Decimal, st::Decimal, bool>>
            lines;  // type, summer, winter, gas summer, two-line
    };
    const Case cases[] = {
        {"liquid 100 km",
         vehicleWith("1",
                     [](db::AUT_Rec& a) {
                         a.KNR = st::Decimal(30, 0);
                         a.KNRZ = st::Decimal(35, 0);
                     }),
         {{QStringLiteral("100 km"), st::Decimal(30, 0), st::Decimal(35, 0), z, false}}},
        {"gas as well",
         vehicleWith("1",
                     [](db::AUT_Rec& a) {
                         a.KNR = st::Decimal(30, 0);
                         a.KNR_D = st::Decimal(12, 0);
                     }),
         {{QStringLiteral("100 km"), st::Decimal(30, 0), z, st::Decimal(12, 0), true}}},
        {"per tonne",
         vehicleWith("2", [](db::AUT_Rec& a) { a.KNT = st::Decimal(250, 2); }),
         {{QStringLiteral("Pervežtoms ton."), st::Decimal(250, 2), z, z, false}}},
        {"gas per machine hour",
         vehicleWith("5",
                     [](db::AUT_Rec& a) {
                         a.KHA = st::Decimal(4, 0);
                         a.KNAVZD = st::Decimal(1, 0);
                     }),
         {{QStringLiteral("Hektariui"), st::Decimal(4, 0), z, z, true}}},
        {"no norm", vehicleWith("9", [](db::AUT_Rec&) {}), {{QString(), z, z, z, false}}},
        {"vessel",
         vehicleWith("7",
                     [](db::AUT_Rec& a) {
                         // KNR is set to show that a vessel ignores it. Group 7 gives its three
                         // modes in fixed order, even the middle one that has no norm.
                         a.KNR = st::Decimal(9, 0);
                         a.PIL_SV = st::Decimal(850, 2);
                         a.MAN_DIV = st::Decimal(2, 0);
                     }),
         {{QStringLiteral("Pilna eiga"), st::Decimal(850, 2), z, z, false},
          {QStringLiteral("Laisva eiga"), z, z, z, false},
          {QStringLiteral("Manevravimas"), z, z, st::Decimal(2, 0), true}}},
    };
    for (const Case& c : cases) {
        const std::vector<VehicleLine> got = vehicleLines(c.vehicle);
        // Stops here on a wrong number of lines, since the loop below indexes both vectors by the
        // same position.
        ASSERT_EQ(got.size(), c.lines.size()) << c.what;
        for (size_t i = 0; i < got.size(); ++i) {
            const auto& [type, v, w, dv, two] = c.lines[i];
            EXPECT_EQ(got[i].TIPAS, type) << c.what;
            EXPECT_EQ(got[i].NORM_V, v) << c.what;
            EXPECT_EQ(got[i].NORM_Z, w) << c.what;
            EXPECT_EQ(got[i].NORM_DV, dv) << c.what;
            EXPECT_EQ(got[i].gas, two) << c.what;
        }
    }
    // The printed group is worded in the singular, unlike the plural in the register. A group
    // without a text prints as an empty string.
    EXPECT_EQ(printedGroupText(QStringLiteral("4")), QStringLiteral("Lengvasis automobilis"));
    EXPECT_EQ(printedGroupText(QStringLiteral("8")), QString());
}

TEST_P(Vehicles, BothListsPrintAndReadBackFromThePdf) {
    rpt::ReportSession s;
    s.company[0] = QStringLiteral("UAB \"Vežėjas\"");
    RecordingHost none;
    EXPECT_EQ(aut_r(*ctx, none, s).response, fm::RS_CANCELLED);
    EXPECT_EQ(mat_aut_r(*ctx, none, s).response, fm::RS_CANCELLED);
    EXPECT_TRUE(none.previews.empty());  // empty tables show nothing at all

    // The makes run against the numbers: by number MAN would come first, by make the vessel does.
    // The order checks at the end can therefore tell the two apart.
    vehicle(20, "Laivas", "7");
    vehicle(10, "MAN", "1");
    vehicle(30, "Zil", "9");
    auto& a = open<db::AUT>();
    a.clear();
    a.rec.INV = 10;
    ASSERT_TRUE(a.get(db::AUT::INV_KEY));
    a.rec.KNR = st::Decimal(850, 2);
    a.rec.K_SSAD = QStringLiteral("6101");
    ASSERT_TRUE(a.put());
    ASSERT_TRUE(add(1, 1, QStringLiteral("Petraitis Petras")));
    auto& m = open<db::MAT_AUT>();
    // The second link names an employee and a vehicle that were never stored, so the list has to
    // print a row whose codes find no text.
    for (auto [employee, inv] : {std::pair{1, 10}, std::pair{2, 99}}) {
        m.clear();
        m.rec.MAT = employee;
        m.rec.AUT = inv;
        ASSERT_TRUE(m.add());
    }
    QTemporaryDir dir;
    auto pdf = [&](const rpt::Document& d) {
        // The file is named after the document's title, so the two lists go to separate files as
        // long as their titles differ.
        const QString file = dir.filePath(d.title + QStringLiteral(".pdf"));
        QString error;
        EXPECT_TRUE(rpt::writePdf(d, file, {}, &error)) << error.toStdString();
        return report_test::pdfText(file);
    };
    RecordingHost h;
    EXPECT_EQ(aut_r(*ctx, h, s).response, fm::RS_COMPLETED);
    EXPECT_EQ(mat_aut_r(*ctx, h, s).response, fm::RS_COMPLETED);
    ASSERT_EQ(h.previews.size(), 2u);
    EXPECT_EQ(h.previews[0].title, kVehiclesTitle);
    EXPECT_EQ(h.previews[1].title, kResponsibleTitle);
    const QString vehicles = pdf(h.previews[0]);
    for (const char* want : {"UAB \"Vežėjas\"", "Automobiliai", "Puslapio Nr.", "100 km", "8.50", "6101", "Sunkvežimis", "Laivai",
                             "Pilna eiga", "Laisva eiga", "Manevravimas", "Kuro tipas", "Užved. norma"})
        EXPECT_TRUE(vehicles.contains(QString::fromUtf8(want))) << want << "\n" << vehicles.toStdString();
    // By make: the vessel's three lines, then the lorry, then the rest.
    EXPECT_LT(vehicles.indexOf(QStringLiteral("Manevravimas")), vehicles.indexOf(QStringLiteral("MAN ")));
    EXPECT_LT(vehicles.indexOf(QStringLiteral("MAN ")), vehicles.indexOf(QStringLiteral("Zil")));
    const QString responsible = pdf(h.previews[1]);
    for (const char* want :
         {"Žinynas materialiai atsakingi - automobiliai", "Mat. atsakingas", "Automobilis", "Petraitis Petras", "MAN"})
        EXPECT_TRUE(responsible.contains(QString::fromUtf8(want))) << want << "\n" << responsible.toStdString();
    EXPECT_TRUE(responsible.contains(QStringLiteral("99")));  // a vehicle gone prints its number without a text
}

// Runs each TEST_P of the fixture once per backend. The two plain TESTs work on values only and
// run once.
INSTANTIATE_TEST_SUITE_P(Backends, Vehicles, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

}  // namespace
