// The simple waybills window, its driver form and its line form as widgets
// on both backends: the line's dates, vehicle, card and norm; the checks
// that stop a save; a driver row refused twice in a month, its lines moved
// or deleted with it, all or nothing; the vehicle filter, the dates shown,
// the copy request and the rights on the write-off.
#include "../refs/refs_fixture.h"
#include "dialogs/mem.h"
#include "fleet/core/integrity_rules.h"
#include "fleet/core/process.h"
#include "fleet/waybills/f44ap_t.h"
#include "fleet/waybills/procedures.h"
#include "forms/browse.h"
#include "forms/form.h"
#include "forms/modal.h"
#include "support/window_lookup.h"
#include "tables/fleet.h"
#include "tables/fleet_suite.h"
#include "ui/warnings.h"
#include "users/login.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>

using namespace fleet;
using fm::BrowseWindow;
using fm::FormWindow;
using forms_test::onModal;

namespace {

// The month the helpers use by default. March 2024 is over, so the tests built on it do not depend
// on the day they run.
constexpr int kYear = 2024, kMonth = 3;

// The parse result is dereferenced unchecked, so pass well-formed numbers with a decimal point.
st::Decimal dec(const char* s) { return *st::Decimal::parse(QString::fromLatin1(s)); }

// A control by its object name: its field's, or the form's own value's.
QLineEdit* edit(FormWindow* w, const char* name) { return window_test::named<QLineEdit>(w, QString::fromLatin1(name)); }
QString shown(FormWindow* w, const char* name) {
    QWidget* c = window_test::named(w, QString::fromLatin1(name));
    if (auto* l = qobject_cast<QLabel*>(c)) return l->text().trimmed();
    if (auto* e = qobject_cast<QLineEdit*>(c)) return e->text().trimmed();
    return QStringLiteral("<none>");
}
// Enters a value as a user who leaves the field would: setText alone changes just the text, and
// accept makes the form take it and update what depends on it. False means that the field is
// missing or the form refused the value.
bool type(FormWindow* w, const char* name, const QString& text) {
    QLineEdit* e = edit(w, name);
    if (!e) return false;
    e->setText(text);
    return w->accept(e);
}
// Null when no button has exactly this text; the callers pass texts they know to be on the form.
QRadioButton* radio(FormWindow* w, const QString& text) {
    for (auto* r : w->findChildren<QRadioButton*>())
        if (r->text() == text) return r;
    return nullptr;
}
// One column of the rows on the loaded page, top to bottom; a column the row does not have gives
// an empty string.
QStringList cells(BrowseWindow& b, int column) {
    QStringList out;
    for (const auto& row : b.view().page()) out << row.cells.value(column);
    return out;
}

// Fixture for the waybill forms and window. SetUp builds the vehicles, accounts and codes the
// forms look up; driverRow and line store rows directly, select loads them into the buffers of
// ctx, and form runs a procedure on those buffers. lines and rows read the result through a
// context of their own, so checking does not disturb the buffers under test.
class SimpleWaybills : public refs_test::RefsTest {
protected:
    void SetUp() override {
        RefsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        app::state().PROGID = 12;
        app::mem().GLO_VID = 0;
        registerIntegrityProcedures();
        // This record lives outside ctx and hands a copied line to the line form, so one left by
        // an earlier test would fill in a new line here.
        clearRecord(db::F44B::decl(), &fleetState().F44B);
        for (st::Table* t :
             {static_cast<st::Table*>(&ctx->table<db::AUT>()), static_cast<st::Table*>(&ctx->table<db::F44A>()),
              static_cast<st::Table*>(&ctx->table<db::F44B>()), static_cast<st::Table*>(&ctx->table<db::WEMARS>()),
              static_cast<st::Table*>(&ctx->table<db::F18B>()), static_cast<st::Table*>(&ctx->table<db::FPAGRA>())}) {
            ASSERT_TRUE(t->create());
            // Closed again after creation: the tables a test works with are opened by the uses
            // below, and the rest are left for the code under test to open.
            t->close();
        }
        for (st::Table* t :
             {static_cast<st::Table*>(&ctx->table<db::AUT>()), static_cast<st::Table*>(&ctx->table<db::F44A>()),
              static_cast<st::Table*>(&ctx->table<db::F44B>()), static_cast<st::Table*>(&ctx->table<db::SP>()),
              static_cast<st::Table*>(&ctx->table<db::MEDKOR>()), static_cast<st::Table*>(&ctx->table<db::ZM01D>())}) {
            // The uses keep these tables open for the whole test, since the forms and the helpers
            // share their buffers.
            uses.push_back(std::make_unique<ui::TableUse>(*t, 1));
            ASSERT_TRUE(uses.back()->ok());
        }
        // Vehicle 101: liquid fuel 7.45 in summer, gas 10.00, a liquid-fuel
        // card and no gas card; its accounts of group 12.
        auto& a = ctx->table<db::AUT>();
        a.clear();
        a.rec.INV = 101;
        a.rec.MAR = QStringLiteral("MAN");
        a.rec.VALN = QStringLiteral("ABC123");
        a.rec.KNR = dec("7.45");
        a.rec.KNR_D = dec("10.00");
        // Department 4 and code 5 both exist in the lists added below; a new line for this vehicle
        // ends up with the same two numbers.
        a.rec.K_ST = 4;
        a.rec.K_STR = 5;
        a.rec.K_SSAD = QStringLiteral("6120");
        a.rec.VIR_SSAD = QStringLiteral("6121");
        a.rec.VIR_STR = 6;
        // These three fields together are the key of the fuel card added at the end of SetUp, and
        // must match it for the form to show "Dyzelinas". The gas card's fields stay empty from
        // clear.
        a.rec.KMS_SSAD = QStringLiteral("2011");
        a.rec.KMS_NN = 500;
        a.rec.KMS_MA = 3;
        ASSERT_TRUE(a.add());
        a.clear();
        // Vehicle 102 has no norm, card or accounts; it is there as a second vehicle for the
        // filter and the moved lines.
        a.rec.INV = 102;
        a.rec.MAR = QStringLiteral("VW");
        ASSERT_TRUE(a.add());
        ASSERT_TRUE(add(129, 1, QStringLiteral("V 2024.05.01")));  // the summer norms are in force
        for (int st : {1, 2, 4}) ASSERT_TRUE(add(2, st, QStringLiteral("Padalinys %1").arg(st)));
        ASSERT_TRUE(add(14, 5, QStringLiteral("Kuras")));
        // One account for each outcome of the account check: 6120 passes, 6121 is divided further,
        // and 7010 is in group 7 instead of 12.
        account("6120", 12, "Nėra");
        account("6121", 12, "Yra");
        account("7010", 7, "Nėra");
        auto& m = ctx->table<db::MEDKOR>();
        m.clear();
        m.rec.SSAD = QStringLiteral("2011");
        m.rec.NN = 500;
        m.rec.MA = 3;
        m.rec.PAV = QStringLiteral("Dyzelinas");
        ASSERT_TRUE(m.add());
    }
    void TearDown() override {
        clearRecord(db::F44B::decl(), &fleetState().F44B);
        // The uses refer to tables of ctx, so they go before the base class takes the rest down.
        uses.clear();
        RefsTest::TearDown();
    }
    void account(const char* nr, int group, const char* detail) {
        auto& sp = ctx->table<db::SP>();
        sp.clear();
        sp.rec.SSAD = QString::fromLatin1(nr);
        sp.rec.STIP = QStringLiteral("Detali");
        sp.rec.GRUPE = uint8_t(group);
        sp.rec.DETAL = QString::fromUtf8(detail);
        ASSERT_TRUE(sp.add());
    }
    // An employee card, separate from the driver rows: a test may give a driver row a number
    // without a card, or a name that differs from the card's.
    void person(int16_t tn, const char* name) {
        auto& z = ctx->table<db::ZM01D>();
        z.clear();
        z.rec.TN = tn;
        z.rec.PVT = QString::fromUtf8(name);
        ASSERT_TRUE(z.add());
    }
    // Stores a driver's month without the form and its checks. The name is given here and not
    // looked up, so it can disagree with the employee's card.
    void driverRow(int16_t tn, const char* name, int year = kYear, int month = kMonth) {
        auto& r = ctx->table<db::F44A>();
        r.clear();
        r.rec.MT = int16_t(year);
        r.rec.M = uint8_t(month);
        r.rec.TN = tn;
        r.rec.PVT = QString::fromUtf8(name);
        ASSERT_TRUE(r.add());
    }
    // Stores a line without the form, on the fuel card of vehicle 101. Its 8.000 of fuel is
    // deliberately not the norm: 123 km at 7.45 per 100 km make 9.164, so a test can tell a kept
    // amount from a computed one.
    void line(int16_t tn, int16_t st, int32_t inv, int from, int to, int32_t nr = 0, int year = kYear, int month = kMonth) {
        auto& b = ctx->table<db::F44B>();
        b.clear();
        b.rec.MT = int16_t(year);
        b.rec.M = uint8_t(month);
        b.rec.TN = tn;
        b.rec.ST = st;
        b.rec.INV = inv;
        b.rec.D = uint8_t(from);
        b.rec.D1 = uint8_t(to);
        b.rec.NR = nr;
        b.rec.AR = 123;
        b.rec.KNT = QStringLiteral("V");
        b.rec.KURO_TIPAS = QStringLiteral("S");
        b.rec.KURAS = dec("8.000");
        b.rec.SSAK1 = QStringLiteral("6120");
        b.rec.SSAD1 = QStringLiteral("2011");
        b.rec.KURO_NN = 500;
        b.rec.OK1 = 3;
        ASSERT_TRUE(b.add());
    }
    // The driver row and the line of (tn, nr) into their buffers, as the
    // window leaves them before a form.
    void select(int16_t tn, int32_t nr) {
        auto& r = ctx->table<db::F44A>();
        r.set(db::F44A::PVT_KEY);
        // The empty body is intended: the loop stops with the wanted driver in the buffer. Numbers
        // are compared because the walk goes by another key.
        while (r.next() && r.rec.TN != tn) {}
        auto& b = ctx->table<db::F44B>();
        b.set(db::F44B::INV_KEY);
        while (b.next() && !(b.rec.TN == tn && b.rec.NR == nr)) {}
        // Confirms that the walk stopped at a line with this number and did not run out of lines.
        ASSERT_EQ(b.rec.NR, nr);
    }
    // What is stored, in INV_KEY order, read through a fresh context. Reading through ctx would
    // move the record that the forms and the window are working on.
    std::vector<db::F44B_Rec> lines() {
        std::vector<db::F44B_Rec> v;
        st::Context c(inst.store());
        auto& b = c.table<db::F44B>();
        b.open();
        b.set(db::F44B::INV_KEY);
        while (b.next()) v.push_back(b.rec);
        return v;
    }
    int linesOf(int16_t tn) {
        int n = 0;
        for (const auto& l : lines()) n += l.TN == tn;
        return n;
    }
    // The stored driver rows in the order of PVT_KEY, that is by name, which the tests rely on
    // when they index the result.
    std::vector<db::F44A_Rec> rows() {
        std::vector<db::F44A_Rec> v;
        st::Context c(inst.store());
        auto& r = c.table<db::F44A>();
        r.open();
        r.set(db::F44A::PVT_KEY);
        while (r.next()) v.push_back(r.rec);
        return v;
    }
    // Runs a form procedure with a request and returns its response. The record must be in the
    // buffers first, from select or filled by hand. The handler is set up before the call, since f
    // returns only once the form is closed, so body has to close it by saving or leaving.
    template <typename F>
    int form(void (*f)(st::Context&, QWidget*), int request, F body) {
        int seen = 0;
        onModal<FormWindow>(std::function<void(FormWindow*)>(body), &seen);
        fm::GLOBALREQUEST(*ctx) = request;
        f(*ctx, nullptr);
        EXPECT_EQ(seen, 1);
        return fm::GLOBALRESPONSE(*ctx);
    }
    // Leaves a form whose record changed without saving it.
    void leave(FormWindow* w) {
        // Answers the question about dropping the changes. Assigning replaces any answers still
        // waiting, so the cancel gets this one.
        seam.answers = {ui::B_YES};
        w->cancel();
    }
    // Looks for a self-closing message by its exact text among those recorded so far. The record
    // is not emptied here, so a test with several cases clears it before each.
    bool timerShown(const QString& text) const {
        for (const auto& t : windows.timers)
            if (t.text == text) return true;
        return false;
    }
    std::vector<std::unique_ptr<ui::TableUse>> uses;
};

// ---- the line form

TEST_P(SimpleWaybills, ANewLineTakesItsDaysTheVehicleAndTheNorm) {
    const QDate today = QDate::currentDate();
    // A line of the current month starts on today's day, one of any other month on the 1st; two
    // months back is sure to be another month.
    const QDate other = today.addMonths(-2);
    struct Case {
        int year, month, day;
    } cases[] = {{today.year(), today.month(), today.day()}, {other.year(), other.month(), 1}};
    for (const Case& c : cases) {
        driverRow(7, "Jonaitis Jonas", c.year, c.month);
        auto& b = ctx->table<db::F44B>();
        // A new line's period and driver come from the buffer, so they are put there before the
        // form opens.
        b.clear();
        b.rec.MT = int16_t(c.year);
        b.rec.M = uint8_t(c.month);
        b.rec.TN = 7;
        app::mem().GLO_VID = 4;
        const int r = form(F44BP_T_AF, fm::R_INSERT, [&](FormWindow* w) {
            // Accepting the vehicle is what brings in its account and fuel card, so both can be
            // checked before anything else is entered.
            EXPECT_TRUE(type(w, "INV", QStringLiteral("101")));
            EXPECT_EQ(shown(w, "SSAK1"), QStringLiteral("6120"));
            EXPECT_EQ(shown(w, "card"), QStringLiteral("Dyzelinas"));
            EXPECT_TRUE(type(w, "AR", QStringLiteral("123")));
            // 123 km at 7.45 per 100 km.
            EXPECT_EQ(shown(w, "K_NORMA"), QStringLiteral("9.164"));  // 9.1635 rounded half up
            // On a new line the fuel used starts out equal to the norm.
            EXPECT_EQ(shown(w, "MIN_FAK"), QStringLiteral("9.164"));
            w->ok();
        });
        EXPECT_EQ(r, fm::RS_COMPLETED);
        const db::F44B_Rec& l = ctx->table<db::F44B>().rec;
        EXPECT_EQ(l.D, c.day);
        EXPECT_EQ(l.D1, c.day);
        EXPECT_EQ(l.KURAS.value(), dec("9.164"));
        // The vehicle runs on liquid fuel here, so the whole amount is in KURAS and the gas amount
        // stays zero.
        EXPECT_TRUE(l.KURAS_D.value().isZero());
        EXPECT_EQ(l.ST, 4);
        EXPECT_EQ(l.STR1, 5);
        EXPECT_EQ(l.VIR_SSAD.str(), QStringLiteral("6121"));
        EXPECT_EQ(l.KURO_NN, 500);
        EXPECT_EQ(l.OK1, 3);
        EXPECT_EQ(l.VID, 4);
    }
    EXPECT_EQ(lines().size(), 2u);
}

TEST_P(SimpleWaybills, TheFuelUsedFollowsTheKilometresOnly) {
    driverRow(7, "Jonaitis Jonas");
    line(7, 1, 101, 2, 2, 1);  // 123 km, 8.000 used
    select(7, 1);
    form(F44BP_T_AF, fm::R_CHANGE, [&](FormWindow* w) {
        // Opening computes the norm and keeps what was used.
        EXPECT_EQ(shown(w, "K_NORMA"), QStringLiteral("9.164"));
        EXPECT_EQ(shown(w, "MIN_FAK"), QStringLiteral("8.000"));
        // A decimal comma is accepted, and the value is shown with a point and three decimals.
        EXPECT_TRUE(type(w, "MIN_FAK", QStringLiteral("12,5")));
        // Switching to gas changes the norm to 123 km at 10.00 per 100 km, 12.300, and empties the
        // card, but the typed 12.500 stays.
        radio(w, QStringLiteral("Dujinis"))->click();  // no gas card on the vehicle
        EXPECT_EQ(shown(w, "card"), QStringLiteral("*** Nepasirinkta ***"));
        EXPECT_EQ(ctx->table<db::F44B>().rec.KURO_NN, 0);
        EXPECT_EQ(shown(w, "MIN_FAK"), QStringLiteral("12.500"));
        EXPECT_EQ(shown(w, "K_NORMA"), QStringLiteral("12.300"));
        // New kilometres do replace the fuel used, typed or not: 100 km at 10.00 per 100 km make
        // 10.000.
        EXPECT_TRUE(type(w, "AR", QStringLiteral("100")));
        EXPECT_EQ(shown(w, "MIN_FAK"), QStringLiteral("10.000"));
        leave(w);
    });
}

TEST_P(SimpleWaybills, ChecksThatStopTheSave) {
    struct Case {
        const char* field;
        const char* value;
        const char* refusal;  // a self-closing message's text or heading; empty: saved
    } cases[] = {
        {"AR", "0", "Nuvažiuotus kilometrus įvesti būtina!"},
        {"MIN_FAK", "0", "Būtina nurodyti sunaudoto kuro kiekį."},
        {"SSAK1", "6121", "Klaida # 5010"},  // divided further
        {"SSAK1", "7010", "Klaida # 5010"},  // group 7
        {"SSAK1", "6120", ""},               // group 12, not divided
    };
    driverRow(7, "Jonaitis Jonas");
    line(7, 1, 101, 2, 2, 1);
    for (const Case& c : cases) {
        // Loaded anew for each case, because the form before it left its own edits in the buffer.
        // The refused cases store nothing, so the last one still starts from the original line.
        select(7, 1);
        windows.timers.clear();
        const int r = form(F44BP_T_AF, fm::R_CHANGE, [&](FormWindow* w) {
            // The text is set without being accepted, so the refusal has to come from the checks
            // that run on saving.
            edit(w, c.field)->setText(QString::fromLatin1(c.value));
            w->ok();
            // A refused save leaves the form open, and it must be closed for the procedure to
            // return; that gives the cancelled response expected below.
            if (w->isVisible()) leave(w);
        });
        const QString refusal = QString::fromUtf8(c.refusal);
        EXPECT_EQ(r, refusal.isEmpty() ? fm::RS_COMPLETED : fm::RS_CANCELLED) << c.field << c.value;
        if (!refusal.isEmpty()) {
            // Some refusals are self-closing messages and others are windows with a heading, so
            // either one counts.
            EXPECT_TRUE(timerShown(refusal) || windows.headings().contains(refusal)) << c.field << c.value;
        }
    }
}

TEST_P(SimpleWaybills, ALineNeedsADriver) {
    // A driver row without a number or a name; the line's own driver number is 0 as well after
    // clear.
    driverRow(0, "");
    auto& b = ctx->table<db::F44B>();
    b.clear();
    b.rec.MT = kYear;
    b.rec.M = kMonth;
    int seen = 0;
    // The refusal must come before the form opens. The handler counts and cancels one that opens
    // anyway, so the test cannot hang.
    QTimer* wait = onModal<FormWindow>([](FormWindow* w) { w->cancel(); }, &seen);
    fm::GLOBALREQUEST(*ctx) = fm::R_INSERT;
    F44BP_T_AF(*ctx, nullptr);
    // Removes the handler that had nothing to catch.
    delete wait;
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(fm::GLOBALRESPONSE(*ctx), fm::RS_CANCELLED);
    EXPECT_TRUE(timerShown(QStringLiteral("Prašome nurodyti vairuotoją ir tik tada pildyti!")));
    EXPECT_TRUE(lines().empty());
}

// ---- the driver form

TEST_P(SimpleWaybills, ADriverOnceAMonth) {
    const QString twice = QStringLiteral("Įvedami duomenys dubliuoja jau esančią informaciją! Toks įrašas jau yra apskaitoje.");
    driverRow(7, "Jonaitis Jonas");
    person(7, "Jonaitis J.");     // his card renamed since ...
    person(8, "Jonaitis Jonas");  // ... and another employee has the name now
    person(9, "Petraitis Petras");
    struct Case {
        const char* tn;
        // Employee 8 is refused because his name is already in the month, although his number is
        // not. Employee 9 is saved once, and the last case is refused because of the row the
        // second one stored, so the order matters.
        bool saved;
    } cases[] = {{"8", false}, {"9", true}, {"9", false}};
    for (const Case& c : cases) {
        windows.timers.clear();
        auto& a = ctx->table<db::F44A>();
        // A new driver row takes its year and month from the buffer, and clear removes what the
        // previous case left there.
        a.clear();
        a.rec.MT = kYear;
        a.rec.M = kMonth;
        const int r = form(F44AP_T_AF, fm::R_INSERT, [&](FormWindow* w) {
            type(w, "TN", QString::fromLatin1(c.tn));
            w->ok();
            if (w->isVisible()) leave(w);
        });
        EXPECT_EQ(r, c.saved ? fm::RS_COMPLETED : fm::RS_CANCELLED) << c.tn;
        // The message has to appear for a refused row and stay away for a saved one.
        EXPECT_EQ(timerShown(twice), !c.saved) << c.tn;
    }
    ASSERT_EQ(rows().size(), 2u);
    // The rows come by name, so the new one follows "Jonaitis Jonas".
    EXPECT_EQ(rows()[1].PVT.str(), QStringLiteral("Petraitis Petras"));
}

TEST_P(SimpleWaybills, TheDriversLinesGoWithHisRow) {
    driverRow(7, "Jonaitis Jonas");
    driverRow(9, "Petraitis Petras");
    person(8, "Antanaitis Antanas");
    line(7, 1, 101, 2, 2, 1);
    line(7, 2, 101, 3, 3, 2);  // another department
    line(7, 1, 102, 4, 4, 3);
    // Same line number and vehicle as the first line but another driver: it must stay where it is
    // through both the move and the deletion.
    line(9, 1, 101, 5, 5, 1);
    select(7, 1);
    EXPECT_EQ(form(F44AP_T_AF, fm::R_CHANGE,
                   [&](FormWindow* w) {
                       EXPECT_EQ(shown(w, "TN_name"), QString());  // no card 7: the name is cleared
                       type(w, "TN", QStringLiteral("8"));
                       EXPECT_EQ(shown(w, "TN_name"), QStringLiteral("Antanaitis Antanas"));
                       w->ok();
                       // Closes a form whose save was refused, so that the test fails on the
                       // response and does not wait forever.
                       if (w->isVisible()) w->done(0);
                   }),
              fm::RS_COMPLETED);
    EXPECT_EQ(linesOf(7), 0);
    // All three lines moved, whatever their department or vehicle.
    EXPECT_EQ(linesOf(8), 3);
    EXPECT_EQ(linesOf(9), 1);
    // "Antanaitis Antanas" sorts before "Petraitis Petras", so the changed row is now the first.
    EXPECT_EQ(rows()[0].TN, 8);
    // The deletion starts from the row under its new number, so the buffers are loaded again.
    select(8, 1);
    EXPECT_EQ(form(F44AP_T_AF, fm::R_DELETE,
                   [&](FormWindow* w) {
                       w->ok();
                       if (w->isVisible()) w->done(0);
                   }),
              fm::RS_COMPLETED);
    EXPECT_EQ(linesOf(8), 0);
    EXPECT_EQ(linesOf(9), 1);
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0].TN, 9);
}

TEST_P(SimpleWaybills, AFailedWalkLeavesEveryLineWhereItWas) {
    driverRow(7, "Jonaitis Jonas");
    person(8, "Antanaitis Antanas");
    for (int nr : {1, 2, 3}) line(7, 1, 101, nr, nr, nr);
    // Another workstation holds the second line.
    auto other = inst.secondStore();
    st::Context otherCtx(*other);
    auto& held = otherCtx.table<db::F44B>();
    ASSERT_TRUE(held.open());
    held.set(db::F44B::INV_KEY);
    // Two steps in INV_KEY order reach the second line; all three are of vehicle 101.
    ASSERT_TRUE(held.next() && held.next());
    ASSERT_TRUE(held.holdCurrent(1));
    struct Case {
        int request;
        const char* place;
    } cases[] = {{fm::R_CHANGE, "Pakeičiant F44B"}, {fm::R_DELETE, "Šalinant F44B"}};
    for (const Case& c : cases) {
        // Emptied for each case, because the first message shown is the one checked below.
        seam.shown.clear();
        select(7, 1);
        form(F44AP_T_AF, c.request, [&](FormWindow* w) {
            // A change moves the lines only when the driver's number changes; a deletion needs no
            // input.
            if (c.request == fm::R_CHANGE) type(w, "TN", QStringLiteral("8"));
            w->ok();
            EXPECT_TRUE(w->isVisible());  // the row is not written either
            if (w->isVisible()) leave(w);
        });
        // The walk gets past the first line before it meets the held one, so a count of 3 shows
        // that the first line's move or deletion was undone too.
        EXPECT_EQ(linesOf(7), 3) << c.place;
        ASSERT_EQ(rows().size(), 1u);
        EXPECT_EQ(rows()[0].TN, 7);
        ASSERT_FALSE(seam.shown.empty());
        EXPECT_TRUE(seam.shown[0].text.startsWith(QStringLiteral("Įvyko klaida įrašant pakeitimus į bylą: ") +
                                                  QString::fromUtf8(c.place)))
            << seam.shown[0].text.toStdString();
    }
    // The hold is given up before the stores are taken down.
    held.release();
}

// ---- the window

TEST(SimpleWaybillsWindow, OpensOnThePreviousMonthAndShowsTheTripDays) {
    struct P {
        QDate today;
        // The month before today's, whatever the day: 15 January 2025 goes back over the year's
        // end to December 2024, and 1 March 2025 to February.
        int year, month;
    } periods[] = {{QDate(2025, 1, 15), 2024, 12}, {QDate(2025, 3, 1), 2025, 2}};
    for (const P& p : periods) {
        int y = 0, m = 0;
        openingPeriod(st::dayNumber(p.today), y, m);
        EXPECT_EQ(y, p.year);
        EXPECT_EQ(m, p.month);
    }
    // A trip of one day shows the full date, a longer one just its first and last day.
    EXPECT_EQ(tripDays(2019, 3, 7, 7), QStringLiteral("2019.3.7"));
    EXPECT_EQ(tripDays(2019, 3, 3, 7), QStringLiteral("3 - 7"));
}

TEST_P(SimpleWaybills, TheVehicleFilterListsDriversWithAllTheirLines) {
    // Driver 7 has lines with both vehicles, driver 9 with 102 alone, and driver 5 has a line with
    // 101 but in December, so the vehicle and the month can each be seen to filter.
    driverRow(7, "Jonaitis Jonas");
    driverRow(9, "Petraitis Petras");
    driverRow(5, "Antanaitis Antanas", 2024, 12);
    line(7, 1, 101, 7, 7, 1);
    line(7, 1, 102, 3, 7, 2);
    line(9, 1, 102, 4, 4, 1);
    line(5, 1, 101, 1, 1, 1, 2024, 12);
    F44_AP_T w(*ctx);
    w.setPeriod(kYear, kMonth);
    EXPECT_EQ(cells(w.drivers(), 0), (QStringList{"Jonaitis Jonas", "Petraitis Petras"}));
    // The lines shown belong to the driver under the cursor, the first by name.
    EXPECT_EQ(cells(w.lines(), 0), (QStringList{"2024.3.7", "3 - 7"}));
    w.setVehicle(101);
    EXPECT_EQ(w.vehicleName()->text(), QStringLiteral("MAN         ABC123"));
    EXPECT_EQ(cells(w.drivers(), 0), (QStringList{"Jonaitis Jonas"}));
    // The filter picks drivers who used vehicle 101, but the chosen driver's lines with 102 are
    // still listed.
    EXPECT_EQ(cells(w.lines(), 1), (QStringList{"101", "102"}));
    EXPECT_EQ(cells(w.lines(), 3), (QStringList{"MAN", "VW"}));
    // Spinning down from January shows December of the year before.
    w.setVehicle(0);
    w.setPeriod(2025, 1);
    // 0 is a value the spin box accepts so that the window can turn it into month 12 of the year
    // before; the box then shows 12.
    w.monthSpin()->setValue(0);
    EXPECT_EQ(w.year(), 2024);
    EXPECT_EQ(w.month(), 12);
    EXPECT_EQ(w.monthSpin()->value(), 12);
    EXPECT_EQ(w.monthName()->text(), QStringLiteral("(gruodžio)"));
    EXPECT_EQ(cells(w.drivers(), 0), (QStringList{"Antanaitis Antanas"}));
    EXPECT_EQ(cells(w.lines(), 0), (QStringList{"2024.12.1"}));
    // The waybill printout of the driver's month asks for its approver
    // first; cancelled, nothing prints.
    ui::Procedures registered;
    registerWaybillProcedures(registered);
    // The procedure is taken from a local registry and put under its own name, so the print button
    // reaches the waybill printout and its form.
    testing_support::ProcedureStandIn printout(QStringLiteral("kel_lapas_r"), registered.find(QStringLiteral("kel_lapas_r")));
    seam.shown.clear();
    int asked = 0;
    onModal<FormWindow>(
        [](FormWindow* f) {
            EXPECT_EQ(f->windowTitle(), QStringLiteral("Kelionės lapai"));
            f->cancelButton()->click();
        },
        &asked);
    w.printButton()->click();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(seam.shown.empty());
}

TEST_P(SimpleWaybills, ACopyServesOneCallOfTheLineForm) {
    driverRow(7, "Jonaitis Jonas");
    line(7, 1, 101, 7, 7, 1);
    F44_AP_T w(*ctx);
    w.setPeriod(kYear, kMonth);
    int seen = 0;
    onModal<FormWindow>(
        [&](FormWindow* f) {
            EXPECT_EQ(shown(f, "INV"), QStringLiteral("101"));
            // While the form is open the line being copied is still in the shared record.
            EXPECT_EQ(fleetState().F44B.INV, 101);
            leave(f);
        },
        &seen);
    w.lines().extraButton(0)->click();
    EXPECT_EQ(seen, 1);
    // The copy is used up once the form has closed, even though nothing was saved; the insert that
    // follows therefore opens with an empty vehicle.
    EXPECT_EQ(fleetState().F44B.MT, 0);
    onModal<FormWindow>(
        [&](FormWindow* f) {
            EXPECT_EQ(shown(f, "INV"), QString());
            leave(f);
        },
        &seen);
    w.lines().insertButton()->click();
    // Both handlers add to the same counter.
    EXPECT_EQ(seen, 2);
    // Both forms were left without saving, so the original line is the only one.
    EXPECT_EQ(cells(w.lines(), 0).size(), 1);
}

TEST_P(SimpleWaybills, TheWriteOffNeedsPosition40AtZero) {
    struct Case {
        char flag;
        // '0' at the position grants the write-off and the question is asked; '1' and '2' both
        // withhold it.
        bool asked;
    } cases[] = {{'1', false}, {'2', false}, {'0', true}};
    for (const Case& c : cases) {
        db::VTEK_Rec u;
        u.VA = QStringLiteral("Vartotojas%1").arg(c.flag);
        u.VID = 5;
        QByteArray rights(100, '0');
        // Positions count from 1 and the array from 0, so position 40 is index 39. The other 99
        // stay '0'.
        rights[39] = c.flag;
        u.MTEIS = QString::fromLatin1(rights);
        const int32_t id = usr::addUser(*ctx, u, QStringLiteral("slaptas"));
        // An id of 0 means that the user was not added.
        ASSERT_NE(id, 0);
        app::mem().GLO_VID = 5;
        // The user is set before the window is built, and each case gets a window of its own.
        app::mem().userId = id;
        F44_AP_T w(*ctx);
        seam.shown.clear();
        // Answering No ends the allowed case at the question, before anything is written off.
        seam.answers = {ui::B_NO};
        w.writeOffButton()->click();
        EXPECT_EQ(seam.shown.size(), c.asked ? 1u : 0u) << c.flag;
        // A user without the right gets no message either: the button simply does nothing.
        EXPECT_TRUE(windows.timers.empty()) << c.flag;
    }
}

}  // namespace

// Runs the TEST_P cases once on each backend; the period and trip day checks are a plain TEST, as
// they need no store.
INSTANTIATE_TEST_SUITE_P(Backends, SimpleWaybills, ::testing::ValuesIn(testing_support::backends()),
                         testing_support::backendName);
