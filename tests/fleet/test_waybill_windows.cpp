// The full waybills' windows on both backends: the drivers of a period, a
// driver's month with its lines, the line form and its drivers' variant.
#include "../refs/refs_fixture.h"
#include "fleet/core/process.h"
#include "fleet/postings/postings.h"
#include "fleet/waybills/waybill_numbers.h"
#include "fleet/waybills/waybill_print_job.h"
#include "fleet/waybills/waybill_state.h"
#include "fleet/waybills/waybills.h"
#include "forms/browse.h"
#include "forms/form.h"
#include "forms/modal.h"
#include "support/window_lookup.h"
#include "tables/accounting.h"
#include "tables/fleet.h"
#include "tables/fleet_suite.h"
#include "tables/payroll.h"
#include "users/login.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <string>

using namespace fleet;
using fm::BrowseWindow;
using fm::FormWindow;
using forms_test::onModal;

namespace {

using window_test::column;
using window_test::editLabelled;

using A = db::F44A_Rec;
using B = db::F44B_Rec;

// What a display or value of the form's own shows, by its name.
QString shown(FormWindow* w, const QString& name) {
    QWidget* c = window_test::named(w, name);
    if (auto* l = qobject_cast<QLabel*>(c)) return l->text().trimmed();
    if (auto* e = qobject_cast<QLineEdit*>(c)) return e->text().trimmed();
    return QStringLiteral("<none>");
}
// Fixture of the waybill windows' tests. The helpers month(), line(), vehicle() and logIn() put
// rows straight into the tables without opening a form, while drivers() and form() run the real
// modal windows over those rows. The record buffers of F44A and F44B are shared between the
// helpers and the windows, so which row was read or written last matters to what a form opens on.
class WaybillWindows : public refs_test::RefsTest {
protected:
    void SetUp() override {
        RefsTest::SetUp();
        // A skip or a failed ASSERT inside the base SetUp() returns only from that function, so it
        // has to be asked about here before ctx is used.
        if (IsSkipped() || HasFatalFailure()) return;
        app::state().PROGID = 12;
        // The fleet state outlives a single test, so it starts from its defaults here and nothing
        // set by an earlier test is carried over.
        fleetState() = FleetState();
        clearCopyRequest();
        // Each table is created before it is taken into use, and the uses are held in a member so
        // that the tables stay in use through the whole test body.
        for (st::Table* t :
             {static_cast<st::Table*>(&ctx->table<db::F44A>()), static_cast<st::Table*>(&ctx->table<db::F44B>()),
              static_cast<st::Table*>(&ctx->table<db::AUT>()), static_cast<st::Table*>(&ctx->table<db::AUT_NORM>()),
              static_cast<st::Table*>(&ctx->table<db::KLAPAI>()), static_cast<st::Table*>(&ctx->table<db::SUMDRK>()),
              static_cast<st::Table*>(&ctx->table<db::DRKM>()), static_cast<st::Table*>(&ctx->table<db::MARS_AUT>()),
              static_cast<st::Table*>(&ctx->table<db::MRM1>())}) {
            ASSERT_TRUE(t->create());
            uses.push_back(std::make_unique<ui::TableUse>(*t, 1));
        }
        ASSERT_TRUE(add(129, 1, QStringLiteral("V 2026.04.01")));
        // The last argument is the norm in hundredths: 850 is 8.50 and 650 is 6.50 per 100 km. The
        // expected norms in the tests below are worked out from these two figures.
        vehicle(101, "MAN", "1", 850);
        vehicle(102, "VW", "4", 650);
        employee(7, 5, 0);
        employee(8, 5, 0);
        ASSERT_TRUE(add(2, 5, QStringLiteral("Transporto skyrius")));
        ASSERT_TRUE(add(2, 6, QStringLiteral("Statybos skyrius")));
        ASSERT_TRUE(add(14, 1, QStringLiteral("Kuro sąnaudos")));
        auto& sp = ctx->table<db::SP>();
        uses.push_back(std::make_unique<ui::TableUse>(sp, 0));
        sp.clear();
        // The account that vehicle() writes into K_SSAD, so both vehicles above point to an
        // account that exists.
        sp.rec.SSAD = QStringLiteral("6001");
        sp.rec.SPAV = QStringLiteral("Kuro sąnaudos");
        sp.rec.STIP = QStringLiteral("Detali");
        sp.rec.GRUPE = 6;
        ASSERT_TRUE(sp.add());
    }
    void TearDown() override {
        // The uses refer to tables that belong to ctx, so they are released before the base
        // fixture is taken down.
        uses.clear();
        RefsTest::TearDown();
    }
    std::vector<std::unique_ptr<ui::TableUse>> uses;
    // Writes the vehicle and its fuel norm together. The norm starts on 1 January 2000, well
    // before the dates of the tests, and per100 goes into both KNR and KNRZ with two decimals.
    void vehicle(int inv, const char* make, const char* group, int64_t per100) {
        auto& a = ctx->table<db::AUT>();
        a.clear();
        a.rec.INV = inv;
        a.rec.MAR = QString::fromLatin1(make);
        a.rec.GR = QString::fromLatin1(group);
        a.rec.K_SSAD = QStringLiteral("6001");
        a.rec.K_STR = 1;
        ASSERT_TRUE(a.add());
        auto& n = ctx->table<db::AUT_NORM>();
        n.clear();
        n.rec.INV = inv;
        n.rec.GAL_PRAD = st::dayNumber(2000, 1, 1);
        n.rec.KNR = st::Decimal(per100, 2);
        n.rec.KNRZ = st::Decimal(per100, 2);
        ASSERT_TRUE(n.add());
    }
    // Adds a driver's month, by default March 2026. The name is built from the personnel number,
    // and current() builds the same name to find the row again, so the two must stay alike.
    void month(int tn, int st, int year = 2026, int m = 3) {
        auto& a = ctx->table<db::F44A>();
        a.clear();
        a.rec.MT = int16_t(year);
        a.rec.M = uint8_t(m);
        a.rec.TN = int16_t(tn);
        a.rec.ST = int16_t(st);
        a.rec.PVT = QStringLiteral("Darbuotojas %1").arg(tn);
        ASSERT_TRUE(a.add());
    }
    // Adds one waybill line, by default in March 2026 with number AA 1. The distance goes into AR
    // alone, and the fuel is the same 10.000 on every line, so a fuel total is simply ten times
    // the number of lines. The line stays in the F44B buffer afterwards, which is what a form
    // opened for change relies on.
    void line(int tn, int st, int inv, int day, int km, int year = 2026, int m = 3, const char* series = "AA", int nr = 1) {
        auto& b = ctx->table<db::F44B>();
        b.clear();
        b.rec.MT = int16_t(year);
        b.rec.M = uint8_t(m);
        b.rec.TN = int16_t(tn);
        b.rec.ST = int16_t(st);
        b.rec.INV = inv;
        b.rec.D = uint8_t(day);
        b.rec.AR = km;
        b.rec.RS = 1;
        b.rec.KNT = QStringLiteral("V");
        b.rec.KURO_TIPAS = QStringLiteral("S");
        b.rec.SSAK2 = QString::fromLatin1(series);
        b.rec.DN = nr;
        b.rec.KURAS = st::Decimal(10000, 3);
        ASSERT_TRUE(b.add());
    }
    // The driver's month read into the F44A buffer.
    void current(int tn, int st, int year = 2026, int m = 3) {
        // The lookup goes by name and department within the month, so TN is not filled in and
        // arrives with the row found. month() must have added the same driver, department and
        // period before, or the ASSERT fails.
        auto& a = ctx->table<db::F44A>();
        a.clear();
        a.rec.MT = int16_t(year);
        a.rec.M = uint8_t(m);
        a.rec.PVT = QStringLiteral("Darbuotojas %1").arg(tn);
        a.rec.ST = int16_t(st);
        ASSERT_TRUE(a.get(db::F44A::PVT_KEY));
    }
    // Adds a user whose rights are all '0' but for one position and makes that user the current
    // one. Resetting app::mem() to a fresh app::Mem undoes the login.
    void logIn(int16_t vid, int pos, char value) {
        auto& v = ctx->table<db::VTEK>();
        ASSERT_TRUE(v.create());
        v.close();
        db::VTEK_Rec r;
        r.VA = QStringLiteral("Jonas");
        r.VID = vid;
        QByteArray f(255, '0');
        // Positions are counted from 1 and the bytes from 0, so position 40 is byte 39.
        f[pos - 1] = value;
        std::memcpy(r.MTEIS.data(), f.constData(), 255);
        const int32_t id = usr::addUser(*ctx, r, QStringLiteral("x"));
        ASSERT_NE(id, 0);
        app::mem().MVAR = QStringLiteral("Jonas");
        app::mem().userId = id;
        app::mem().GLO_VID = vid;
    }
    int drivers(std::function<void(BrowseWindow*)> body) {
        int seen = 0;
        // The handler has to be in place before f44at() is called, because that call returns only
        // when the modal window is closed. The count shows that the window really opened once, as
        // otherwise the checks in the body would pass by never being run.
        onModal<BrowseWindow>(
            [&](BrowseWindow* b) {
                body(b);
                // The body may have closed the window itself. If not, it is closed here so that
                // f44at() can return.
                if (b->isVisible()) b->closeButton()->click();
            },
            &seen);
        const int r = f44at(*ctx, nullptr);
        EXPECT_EQ(seen, 1);
        return r;
    }
    // The line buffer as a list leaves it for a new line of the driver's
    // March 2026.
    void newLine(int tn) {
        auto& b = ctx->table<db::F44B>();
        // Only the period and the driver are filled in. The other fields stay clear, so that what
        // the form shows in them was put there by the form itself.
        b.clear();
        b.rec.MT = 2026;
        b.rec.M = 3;
        b.rec.TN = int16_t(tn);
    }
    // Opens a form for the given request and runs the body in it. Unlike drivers(), it does not
    // close the window, so each body ends with ok() or cancel(); the callers then read the outcome
    // from GLOBALRESPONSE.
    void form(int request, void (*window)(st::Context&, QWidget*), std::function<void(FormWindow*)> body) {
        int seen = 0;
        onModal<FormWindow>(body, &seen);
        fm::GLOBALREQUEST(*ctx) = request;
        window(*ctx, nullptr);
        EXPECT_EQ(seen, 1);
    }
    int messages(int nr) const {
        // Counts the error messages with this number among the recorded ones. The record grows
        // through a test, so a test that counts case by case clears windows.timers first.
        int n = 0;
        for (const auto& t : windows.timers) n += t.heading == QStringLiteral("Klaida # %1").arg(nr);
        return n;
    }
    int asked(const QString& part) const {
        // Counts the shown messages whose text contains the part. The list in seam.shown grows too
        // and is cleared by a test that expects silence.
        int n = 0;
        for (const auto& m : seam.shown) n += m.text.contains(part);
        return n;
    }
    std::vector<B> lines() {
        std::vector<B> out;
        // Reads through F44BA and not F44B, so the line in the F44B buffer survives and a form can
        // be opened on it afterwards. The lines come in the order of INV_KEY.
        auto& b = ctx->table<db::F44BA>();
        ui::TableUse u(b, 1);
        b.clear();
        b.setFrom(db::F44BA::INV_KEY);
        while (b.next()) out.push_back(b.rec);
        return out;
    }
    int blanks() {
        // Counts the registered blanks. The walk moves the KLAPAI buffer, so a row read there
        // before is lost.
        auto& k = ctx->table<db::KLAPAI>();
        int n = 0;
        k.clear();
        k.set(-1);
        while (k.next()) ++n;
        return n;
    }
};

TEST_P(WaybillWindows, DriversOfThePeriodByVehicleAndDepartmentAndTheMonthTurns) {
    // The window is opened without choosing a period, so the rows are put into today's month,
    // which is the one it starts on.
    const QDate today = QDate::currentDate();
    const int y = today.year(), m = today.month();
    month(7, 5, y, m);
    month(7, 6, y, m);
    month(8, 5, y, m);
    line(7, 6, 101, 3, 120, y, m);
    line(8, 5, 102, 4, 80, y, m);
    drivers([&](BrowseWindow* b) {
        EXPECT_EQ(b->windowTitle(), QStringLiteral("Vairuotojai"));
        // A driver with two departments is listed twice.
        EXPECT_EQ(column(b, 0), (QStringList{"Darbuotojas 7", "Darbuotojas 7", "Darbuotojas 8"}));
        EXPECT_EQ(column(b, 1), (QStringList{"Transporto skyrius", "Statybos skyrius", "Transporto skyrius"}));
        // The vehicle: only the drivers who drove it, in any department.
        auto* inv = b->findChild<QLineEdit*>(QStringLiteral("AUT_INV"));
        inv->setText(QStringLiteral("101"));
        // Setting the text from code does not raise editingFinished in Qt, so the signal is sent
        // by hand to make the list filter again.
        emit inv->editingFinished();
        // The only line of vehicle 101 belongs to department 6, yet the row of department 5 stays
        // as well: the filter picks the driver and not the single month row.
        EXPECT_EQ(column(b, 0), (QStringList{"Darbuotojas 7", "Darbuotojas 7"}));
        EXPECT_EQ(b->findChild<QLabel*>(QStringLiteral("AUT_PAV"))->text().trimmed(), QStringLiteral("MAN"));
        // Vehicle 0 lifts the filter, and all three rows are back.
        inv->setText(QStringLiteral("0"));
        emit inv->editingFinished();
        EXPECT_EQ(column(b, 0).size(), 3);
        // A step below January is December of the year before.
        auto* month = b->findChild<QSpinBox*>(QStringLiteral("MENUO_"));
        auto* year = b->findChild<QSpinBox*>(QStringLiteral("METAI_"));
        year->setValue(2025);
        month->setValue(1);
        // The spin box has to accept 0 for this step, since Qt would clamp the value to a minimum
        // of 1 and the turn of the year would never be seen. From January 2025 the result is
        // December 2024.
        month->setValue(0);
        EXPECT_EQ(month->value(), 12);
        EXPECT_EQ(year->value(), 2024);
        // The rows are all in today's month, so December 2024 is empty, and with no row to stand
        // on there is nothing to change.
        EXPECT_TRUE(b->view().empty());
        EXPECT_FALSE(b->changeButton()->isEnabled());
    });
}

TEST_P(WaybillWindows, PeriodLockKeepsInsertAndDeleteOff) {
    // Periods before code 1 and not before code 2 are locked.
    ASSERT_TRUE(add(13, 1, QStringLiteral("2026 05 1")));
    ASSERT_TRUE(add(13, 2, QStringLiteral("2026 02")));
    // March 2026 is before May and not before February, so it is locked. May is not before May and
    // is open; February is not before itself and is locked; January is before both and is open
    // again. The two middle cases check the limits themselves.
    const struct {
        int year, month;
        bool locked;
    } cases[] = {{2026, 3, true}, {2026, 5, false}, {2026, 2, true}, {2026, 1, false}};
    drivers([&](BrowseWindow* b) {
        auto* month = b->findChild<QSpinBox*>(QStringLiteral("MENUO_"));
        auto* year = b->findChild<QSpinBox*>(QStringLiteral("METAI_"));
        for (const auto& c : cases) {
            year->setValue(c.year);
            month->setValue(c.month);
            EXPECT_EQ(!b->insertButton()->isEnabled(), c.locked) << c.month;
            // The lock is also kept in the shared waybill state as 1 or 0, and it has to follow
            // each change of the period together with the button.
            EXPECT_EQ(waybillState().PERIODO_UZRAKTAS, c.locked ? 1 : 0) << c.month;
        }
    });
}

TEST_P(WaybillWindows, WriteOffAndSearchNeedRight40AndNoChangesNothing) {
    drivers([&](BrowseWindow* b) {
        // The question is asked inside click(), so its answer must be waiting before the button is
        // pressed.
        seam.answers = {ui::B_NO};
        window_test::buttonReading(b, QStringLiteral("Formuoti nurašymą"))->click();
        EXPECT_EQ(asked(QStringLiteral("kuro nurašymo dokumentą")), 1);
    });
    // SetUp() does not take FPAGRA into use, so it is created and closed here. No row in it shows
    // that the answer "No" stopped the write-off before anything was written.
    auto& fpagra = ctx->table<db::FPAGRA>();
    ASSERT_TRUE(fpagra.create());
    fpagra.clear();
    fpagra.set(-1);
    EXPECT_FALSE(fpagra.next());
    fpagra.close();
    // Position 40 "1": neither button reacts.
    logIn(5, 40, '1');
    // The question from the first part is still on record and would spoil the check for silence.
    seam.shown.clear();
    drivers([&](BrowseWindow* b) {
        window_test::buttonReading(b, QStringLiteral("Formuoti nurašymą"))->click();
        b->findChild<QPushButton*>(QStringLiteral("search"))->click();
    });
    EXPECT_TRUE(seam.shown.empty());
    // Otherwise the search of the issued waybills opens, for a reprint.
    app::mem() = app::Mem();
    drivers([&](BrowseWindow* b) {
        int seen = 0;
        // The search is a modal window opened from within another one, so its handler is set
        // inside the body, just before the click that opens it.
        onModal<BrowseWindow>(
            [](BrowseWindow* search) {
                EXPECT_EQ(search->objectName(), QStringLiteral("kel_lapai_t2"));
                search->closeButton()->click();
            },
            &seen);
        b->findChild<QPushButton*>(QStringLiteral("search"))->click();
        EXPECT_EQ(seen, 1);
    });
    // The mark of a search stays in the print job after the window is closed, where later steps
    // can read it.
    EXPECT_EQ(printJob(*ctx).KL_PAIESKA, 1);
}

TEST_P(WaybillWindows, DriversMonthTotalsAndASecondHeaderRefused) {
    month(7, 5);
    // Three lines with two vehicles, two series and one distance of 0, so that the totals, the
    // number column and the blank norm can each be told apart.
    line(7, 5, 101, 3, 120);
    line(7, 5, 102, 4, 80, 2026, 3, "AA", 2);
    line(7, 5, 101, 5, 0, 2026, 3, "AB", 3);
    current(7, 5);
    form(fm::R_CHANGE, f44af, [&](FormWindow* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Vairuotojai"));
        // DDT2 adds the distances, 120 + 80 + 0 = 200; YRA_ counts the lines; NK1 adds the fuel, 3
        // times 10.000.
        EXPECT_EQ(shown(w, QStringLiteral("DDT2")), QStringLiteral("200"));
        EXPECT_EQ(shown(w, QStringLiteral("YRA_")), QStringLiteral("3"));
        EXPECT_EQ(shown(w, QStringLiteral("NK1")), QStringLiteral("30.00"));
        // 120 km and 0 km at 8.50, 80 km at 6.50: 10.20 + 5.20.
        EXPECT_EQ(shown(w, QStringLiteral("NK2")), QStringLiteral("15.40"));
        auto* l = w->findChild<BrowseWindow*>(QStringLiteral("lines"));
        ASSERT_TRUE(l);
        EXPECT_EQ(column(l, 0), (QStringList{"AA  0000001", "AA  0000002", "AB  0000003"}));
        // Each line's norm is its distance times the vehicle's norm by 100 km: 120 at 8.50 is
        // 10.200 and 80 at 6.50 is 5.200. The line of 0 km shows an empty cell and not a zero.
        EXPECT_EQ(column(l, 4), (QStringList{"10.200", "5.200", ""}));
        // A month with lines keeps its driver and department.
        EXPECT_FALSE(w->control(&A::TN)->isEnabled());
        w->ok();
    });
    EXPECT_EQ(fm::GLOBALRESPONSE(*ctx), fm::RS_COMPLETED);
    // The same driver and department again.
    auto& a = ctx->table<db::F44A>();
    // For a new month only the period is given; the driver and the department are typed in the
    // form below.
    a.clear();
    a.rec.MT = 2026;
    a.rec.M = 3;
    form(fm::R_INSERT, f44af, [&](FormWindow* w) {
        auto* tn = w->control(&A::TN);
        auto* st = w->control(&A::ST);
        static_cast<QLineEdit*>(tn)->setText(QStringLiteral("7"));
        // The driver alone is accepted, because he may have months in several departments. Only
        // the pair of driver 7 and department 5 repeats an existing row, so the refusal comes at
        // the department.
        EXPECT_TRUE(w->accept(tn));
        static_cast<QLineEdit*>(st)->setText(QStringLiteral("5"));
        EXPECT_FALSE(w->accept(st));
        EXPECT_EQ(messages(3033), 1);
        // The refusal also empties the driver in the record, so the repeated pair cannot be saved
        // by simply going on.
        EXPECT_EQ(ctx->table<db::F44A>().rec.TN, 0);
        // A new month without lines is not written.
        w->ok();
    });
    EXPECT_EQ(fm::GLOBALRESPONSE(*ctx), fm::RS_CANCELLED);
    a.clear();
    // Counts the months left in the table: just the first one, so neither the refused pair nor the
    // month without lines was written.
    int n = 0;
    a.set(-1);
    while (a.next()) ++n;
    EXPECT_EQ(n, 1);
}

TEST_P(WaybillWindows, AddedLineClearsTheWriteOffMarkAndAChangeDoesNot) {
    // The period and, as the ninth character, the write-off mark. The checks compare only the
    // first nine characters of the stored text.
    ASSERT_TRUE(add(13, 1, QStringLiteral("2026 03 1")));
    month(7, 5);
    line(7, 5, 101, 3, 120);
    current(7, 5);
    form(fm::R_CHANGE, f44af, [&](FormWindow* w) {
        auto* l = w->findChild<BrowseWindow*>(QStringLiteral("lines"));
        // A change leaves the mark.
        onModal<FormWindow>([](FormWindow* f) { f->ok(); });
        l->changeButton()->click();
        EXPECT_EQ(stored(13, 1).left(9), QStringLiteral("2026 03 1"));
        // An added line (a copy of the first) clears it.
        onModal<FormWindow>([](FormWindow* f) {
            // The added line gets number 2, so that it differs from the first one, which line()
            // numbered 1.
            editLabelled(f, QStringLiteral("Dokumento numeris:"))->setText(QStringLiteral("2"));
            f->ok();
        });
        l->insertButton()->click();
        EXPECT_EQ(l->view().page().size(), 2u);
        EXPECT_EQ(shown(w, QStringLiteral("YRA_")), QStringLiteral("2"));
        w->ok();
    });
    // Read after the driver's month is saved: the line saved unchanged left the mark at 1, and the
    // added one turned it to 0.
    EXPECT_EQ(stored(13, 1).left(9), QStringLiteral("2026 03 0"));
    EXPECT_EQ(lines().size(), 2u);
}

// Every row of a table as its record image, in one order.
template <typename D>
std::vector<std::string> images(st::Context& ctx) {
    // The walk uses the table's own buffer, so a row the caller had read there is gone afterwards.
    // The images are sorted because the walk names no key, and two snapshots must compare equal
    // whenever the rows are equal. The error state is cleared so that nothing from the end of the
    // walk reaches a later check.
    auto& t = ctx.table<D>();
    std::vector<std::string> out;
    t.clear();
    t.set(-1);
    while (t.next()) out.push_back(t.image().toHex().toStdString());
    ctx.error().clear();
    std::sort(out.begin(), out.end());
    return out;
}

// Deleting a line from a driver's month, and a driver's month from the
// drivers' window, takes their postings back: the payroll, the account and
// partner turnovers and the mileage are as before the deleted lines were
// posted, the month's ledger line nets down and each line's work entry is
// answered by one of mark 1.
TEST_P(WaybillWindows, DeletingALineAndADriversMonthTakesTheirPostingsBack) {
    // The tables that posting reads and writes beyond those of SetUp(). They are created and held
    // in the same way, and released in TearDown().
    for (st::Table* t :
         {static_cast<st::Table*>(&ctx->table<db::DUT01>()), static_cast<st::Table*>(&ctx->table<db::CM01>()),
          static_cast<st::Table*>(&ctx->table<db::SP_APY>()), static_cast<st::Table*>(&ctx->table<db::ISL>()),
          static_cast<st::Table*>(&ctx->table<db::ISL2>()), static_cast<st::Table*>(&ctx->table<db::MRM_DOK>()),
          static_cast<st::Table*>(&ctx->table<db::SURIS>()), static_cast<st::Table*>(&ctx->table<db::VDR>()),
          static_cast<st::Table*>(&ctx->table<db::ZM01DRK>()), static_cast<st::Table*>(&ctx->table<db::ZIM14>())}) {
        ASSERT_TRUE(t->create());
        uses.push_back(std::make_unique<ui::TableUse>(*t, 1));
    }
    auto& z = ctx->table<db::ZIM14>();
    z.clear();
    z.rec.IP = QStringLiteral("UAB Vežėjas");
    z.rec.VAL_KOD = 1;
    ASSERT_TRUE(z.add());
    app::mem().GLO_PERDAT = st::dayNumber(2026, 3, 31);
    ASSERT_TRUE(add(13, 1, QStringLiteral("2026 03 1")));
    // The wages and insurer accounts the drivers' window finds its insurer by.
    auto& sp = ctx->table<db::SP>();
    for (const auto& [account, group] : {std::pair{"4460", 16}, std::pair{"4481", 21}}) {
        sp.clear();
        sp.rec.SSAD = QString::fromLatin1(account);
        sp.rec.STIP = QStringLiteral("Detali");
        sp.rec.GRUPE = uint8_t(group);
        sp.rec.SLYG = 1;
        ASSERT_TRUE(sp.add());
    }
    // Account 6001 exists since SetUp(), so it is read by its key, changed and put back; adding it
    // again would make a second row.
    sp.clear();
    sp.rec.SSAD = QStringLiteral("6001");
    ASSERT_TRUE(sp.get(db::SP::SSAD_KEY));
    sp.rec.SLYG = 1;
    ASSERT_TRUE(sp.put());
    auto& m = ctx->table<db::MRM1>();
    m.clear();
    m.rec.KODAS = 300;
    m.rec.IP = QStringLiteral("Sodra");
    m.rec.SSAD = QStringLiteral("4481");
    m.rec.VAL_KOD = 1;
    ASSERT_TRUE(m.add());
    auto& staff = ctx->table<db::ZM01D>();
    // Employee 7 was added by SetUp() as well. The account set here is the one that appears
    // against 4460 in the ledger entry expected below.
    staff.clear();
    staff.rec.TN = 7;
    ASSERT_TRUE(staff.get(db::ZM01D::TN_KEY));
    staff.rec.SSAD = QStringLiteral("6001");
    ASSERT_TRUE(staff.put());
    month(7, 5);
    line(7, 5, 101, 3, 120, 2026, 3, "AA", 1);
    line(7, 5, 101, 9, 80, 2026, 3, "AA", 2);
    auto& b = ctx->table<db::F44B>();
    // The lines are read back from the table, so that the pay rows and the postings carry the keys
    // as they were stored.
    std::vector<B> posted;
    b.clear();
    b.setFrom(db::F44B::INV_KEY);
    while (b.next()) posted.push_back(b.rec);
    ASSERT_EQ(posted.size(), 2u);
    auto& pay = ctx->table<db::SUMDRK>();
    // The first line has 20.00 of type 150 and 5.00 of type 160 with account 4481, the second only
    // 15.00 of type 150. The sums differ on purpose for the checks: when 15.00 is left, it can
    // only be the second line's.
    const struct {
        size_t line;
        int type;
        int64_t cents;
        const char* account;
    } pays[] = {{0, 150, 2000, ""}, {0, 160, 500, "4481"}, {1, 150, 1500, ""}};
    for (const auto& p : pays) {
        const B& l = posted[p.line];
        pay.clear();
        // These fields tie a pay row to its line, so they are copied from the stored line and not
        // written out again.
        pay.rec.DF = 44, pay.rec.MT = l.MT, pay.rec.M = l.M, pay.rec.D = l.D, pay.rec.NR = l.NR, pay.rec.TN = l.TN;
        pay.rec.DRK = int16_t(p.type);
        pay.rec.S = st::Decimal(p.cents, 2);
        pay.rec.SSAD = QString::fromLatin1(p.account);
        ASSERT_TRUE(pay.add());
    }
    current(7, 5);
    // A copy of the month, since the postings below need it whatever happens to the F44A buffer
    // meanwhile.
    const A driversMonth = ctx->table<db::F44A>().rec;
    ASSERT_TRUE(SASK_TIKRINIMAS(*ctx));
    // The tables that must return to exactly the same rows, image by image. The expense registers,
    // the mileage and the ledger are compared by their own summaries below, because rows may
    // remain there after a deletion.
    const auto snapshot = [&] {
        return std::vector<std::vector<std::string>>{images<db::DUT01>(*ctx), images<db::SP>(*ctx), images<db::SP_APY>(*ctx),
                                                     images<db::MRM1>(*ctx), images<db::MRM_DOK>(*ctx)};
    };
    // The expense registers keep their rows; their turnovers are what counts.
    const auto registers = [&] {
        QStringList out;
        auto& i = ctx->table<db::ISL>();
        i.clear();
        i.set(-1);
        while (i.next())
            out << QStringLiteral("ISL %1 %2 %3")
                       .arg(i.rec.SSAD.str().trimmed(), i.rec.LAIK_D.value().toString(2), i.rec.LAIK_K.value().toString(2));
        auto& j = ctx->table<db::ISL2>();
        j.clear();
        j.set(-1);
        while (j.next())
            out << QStringLiteral("ISL2 %1 %2 %3")
                       .arg(j.rec.SSAD.str().trimmed(), j.rec.LAIK_D.value().toString(2), j.rec.LAIK_K.value().toString(2));
        ctx->error().clear();
        return out;
    };
    // Adds both mileage fields over the whole table, so the result does not depend on how many
    // rows the distance is spread over.
    const auto mileage = [&] {
        auto& v = ctx->table<db::VDR>();
        int64_t km = 0;
        v.clear();
        v.set(-1);
        while (v.next()) km += v.rec.RIDA + v.rec.RIDA_N;
        ctx->error().clear();
        return km;
    };
    const auto ledger = [&] {
        QStringList out;
        auto& c = ctx->table<db::CM01>();
        c.clear();
        c.set(-1);
        while (c.next())
            out << QStringLiteral("%1/%2 %3-%4 %5 %6")
                       .arg(c.rec.DN)
                       .arg(c.rec.EIL_NR)
                       .arg(c.rec.SSAD.str().trimmed(), c.rec.SSAK.str().trimmed(), c.rec.S.value().toString(2), c.rec.SP.str());
        ctx->error().clear();
        out.sort();
        return out;
    };
    const auto before = snapshot();
    // Posts one line in a run of its own: both postings go between begin() and finish(). A failed
    // ASSERT leaves only this lambda, not the test around it.
    const auto post = [&](const B& l) {
        PostingRun run(*ctx, Direction::Post, waybillState().SD_IST_KODAS, 1);
        ASSERT_TRUE(run.begin());
        ASSERT_TRUE(NURASYMO_ANTR(run, driversMonth, l));
        ASSERT_TRUE(KURO_NURASYMAS(run, driversMonth, l));
        ASSERT_TRUE(run.finish());
    };
    // The second line is posted first, so that the state with it alone can be recorded. Deleting
    // the first line later must lead back to exactly this state.
    post(posted[1]);
    const auto secondOnly = snapshot();
    EXPECT_EQ(registers(), (QStringList{"ISL 6001 15.00 0.00", "ISL2 6001 15.00 0.00"}));
    const int64_t secondKm = mileage();
    post(posted[0]);
    // Makes sure that posting the first line changed something, as otherwise the comparison after
    // its deletion would prove nothing. The mileage is now 80 + 120 = 200.
    ASSERT_NE(snapshot(), secondOnly);
    ASSERT_EQ(mileage(), 200);
    // The first line deleted from its month.
    form(fm::R_CHANGE, f44af, [&](FormWindow* w) {
        auto* l = w->findChild<BrowseWindow*>(QStringLiteral("lines"));
        ASSERT_EQ(l->view().page().size(), 2u);
        // The deletion is confirmed inside click(), so the answer is queued before it.
        seam.answers = {ui::B_OK};
        l->deleteButton()->click();
        EXPECT_EQ(l->view().page().size(), 1u);
        EXPECT_EQ(shown(w, QStringLiteral("YRA_")), QStringLiteral("1"));
        w->ok();
    });
    EXPECT_EQ(snapshot(), secondOnly);
    EXPECT_EQ(registers(), (QStringList{"ISL 6001 15.00 0.00", "ISL2 6001 15.00 0.00"}));
    EXPECT_EQ(mileage(), secondKm);
    EXPECT_EQ(secondKm, 80);
    // The month's line of the insurer's pay nets to nothing and goes.
    EXPECT_EQ(ledger(), (QStringList{"1/0 6001-4460 15.00 0", "7/0 - 0.00 0", "7/0 - 0.00 0", "7/0 - 0.00 1"}));
    // Deleting a line clears the write-off mark, just as adding one does.
    EXPECT_EQ(stored(13, 1).left(9), QStringLiteral("2026 03 0"));
    EXPECT_EQ(lines().size(), 1u);
    // The driver's month deleted from the drivers' window.
    drivers([&](BrowseWindow* w) {
        // The window starts on today's month, so it is first led to March 2026, where the driver's
        // month is.
        w->findChild<QSpinBox*>(QStringLiteral("METAI_"))->setValue(2026);
        w->findChild<QSpinBox*>(QStringLiteral("MENUO_"))->setValue(3);
        ASSERT_EQ(column(w, 0), (QStringList{"Darbuotojas 7"}));
        seam.answers = {ui::B_OK};
        w->deleteButton()->click();
        EXPECT_TRUE(w->view().empty());
    });
    // Both lines' postings are now undone, so the tables are as they were before the first post().
    // Deleting the month has to take back the remaining line's postings itself, as nothing else
    // was called for that line.
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(registers(), (QStringList{"ISL 6001 0.00 0.00", "ISL2 6001 0.00 0.00"}));
    EXPECT_EQ(mileage(), 0);
    EXPECT_TRUE(lines().empty());
    EXPECT_TRUE(images<db::F44A>(*ctx).empty());
    EXPECT_TRUE(images<db::SUMDRK>(*ctx).empty());
    // The pay entry is gone too. The two work entries stay, and each now has its answer of mark 1,
    // so the entries are countered and not erased.
    EXPECT_EQ(ledger(), (QStringList{"7/0 - 0.00 0", "7/0 - 0.00 0", "7/0 - 0.00 1", "7/0 - 0.00 1"}));
}

TEST_P(WaybillWindows, NewLineCopiesTheFirstWithItsNormsZeroAndRegistersItsBlankOnce) {
    month(7, 5);
    // The line of vehicle 102 is added first and has the earlier day, so copying vehicle 101 shows
    // that the vehicle decides, and neither the order of entry nor the date.
    line(7, 5, 102, 9, 80);
    line(7, 5, 101, 12, 250, 2026, 3, "AA", 5);
    current(7, 5);
    newLine(7);
    form(fm::R_INSERT, f44bf, [&](FormWindow* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Kelionės lapas"));
        // The lowest vehicle's line: its day and fuel, "Faktas" and
        // "Norma" 0.
        EXPECT_EQ(ctx->table<db::F44B>().rec.INV, 101);
        EXPECT_EQ(ctx->table<db::F44B>().rec.D, 12);
        // The two values are zero in different ways: "Faktas" is shown as an empty text and
        // "Norma" as 0.000.
        EXPECT_EQ(shown(w, QStringLiteral("MIN_FAK")), QString());
        EXPECT_EQ(shown(w, QStringLiteral("K_NORMA")), QStringLiteral("0.000"));
        editLabelled(w, QStringLiteral("Dokumento numeris:"))->setText(QStringLiteral("6"));
        w->ok();
    });
    EXPECT_EQ(fm::GLOBALRESPONSE(*ctx), fm::RS_COMPLETED);
    // lines() leaves the F44B buffer alone, so the form opened for change below still has the new
    // line to work on.
    const std::vector<B> all = lines();
    ASSERT_EQ(all.size(), 3u);
    // One blank for three lines: the two that line() wrote straight into the table registered
    // none, and only the one saved through the form did.
    EXPECT_EQ(blanks(), 1);
    // Saved again: the blank is there already.  Changing a line shows its
    // norm: 250 km at 8.50 per 100 km.
    form(fm::R_CHANGE, f44bf, [&](FormWindow* w) {
        EXPECT_EQ(shown(w, QStringLiteral("K_NORMA")), QStringLiteral("21.250"));
        // The new line took over the copied line's fuel of 10.000, and this is now shown as the
        // actual use.
        EXPECT_EQ(shown(w, QStringLiteral("MIN_FAK")), QStringLiteral("10.000"));
        w->ok();
    });
    EXPECT_EQ(blanks(), 1);
}

// A waybill's number typed after its series in the series field is kept as
// the series and the number it is; a series named with digits of its own,
// or one no blank series knows, stays as typed.
TEST_P(WaybillWindows, ANumberTypedAfterItsSeriesIsKeptApart) {
    // The two blank series the split can recognise, one of them ending in a digit of its own.
    ASSERT_TRUE(add(141, 7, QStringLiteral("KLA")));
    ASSERT_TRUE(add(141, 8, QStringLiteral("KL2")));
    // The number is 5 beforehand, so a 5 afterwards means it was left alone. "KLA100" and "kla7"
    // split, the latter with its series in capitals. "KL2" is a known series as a whole, "XY12"
    // begins with no known one, and "KLA" has no digits to take.
    const struct {
        const char* typed;
        const char* series;
        int32_t number;
    } cases[] = {{"KLA100", "KLA", 100}, {"kla7", "KLA", 7}, {"KL2", "KL2", 5}, {"XY12", "XY12", 5}, {"KLA", "KLA", 5}};
    for (const auto& c : cases) {
        QString series = QString::fromLatin1(c.typed);
        int32_t number = 5;
        splitSeriesAndNumber(*ctx, series, number);
        EXPECT_EQ(series, QString::fromLatin1(c.series)) << c.typed;
        EXPECT_EQ(number, c.number) << c.typed;
    }
    // In the line form, and so on the printed waybill.
    month(7, 5);
    line(7, 5, 101, 12, 250, 2026, 3, "AA", 5);
    current(7, 5);
    newLine(7);
    form(fm::R_INSERT, f44bf, [&](FormWindow* w) {
        QLineEdit* e = editLabelled(w, QStringLiteral("Kelionės lapo numeris:"));
        ASSERT_NE(e, nullptr);
        e->setText(QStringLiteral("KLA100"));
        // Setting the text alone does not run the field's check; accept() does, and it is there
        // that the number moves from this field to the one for the document number.
        w->accept(e);
        EXPECT_EQ(e->text().trimmed(), QStringLiteral("KLA"));
        EXPECT_EQ(editLabelled(w, QStringLiteral("Dokumento numeris:"))->text().trimmed(), QStringLiteral("100"));
        w->ok();
    });
    EXPECT_EQ(fm::GLOBALRESPONSE(*ctx), fm::RS_COMPLETED);
    const std::vector<B> all = lines();
    // The lines come by vehicle and not by time of entry, so the new one is looked up by its
    // series.
    auto typed = std::find_if(all.begin(), all.end(), [](const B& l) { return l.SSAK2.str() == QStringLiteral("KLA"); });
    ASSERT_NE(typed, all.end());
    EXPECT_EQ(typed->DN, 100);
    // On paper the number is filled with zeros to seven digits after the series and two spaces.
    EXPECT_EQ(KL_NUMERIO_TEKSTAS(*ctx, typed->DN, typed->SSAK2.str()), QStringLiteral("KLA  0000100"));
}

// A vessel's line has no mileage: both distances go with their labels, and
// the cargo, unit-hours and hectares are its full run, idle run and
// manoeuvres; a lorry's line shows them as they are.
TEST_P(WaybillWindows, AVesselsLineHasNoMileageAndNamesItsRuns) {
    // Vehicle 103 has the same norm as 101 and differs in its make and its group, 7 in place of 1.
    vehicle(103, "Baltija", "7", 850);
    month(7, 5);
    current(7, 5);
    const struct {
        int inv;
        bool vessel;
    } cases[] = {{101, false}, {103, true}};
    for (const auto& c : cases) {
        // The line just added stays in the F44B buffer and is the one the form opens on. The
        // inventory number serves as the waybill number too, so the two lines do not share one.
        line(7, 5, c.inv, c.vessel ? 4 : 3, c.vessel ? 0 : 120, 2026, 3, "AA", c.inv);
        form(fm::R_CHANGE, f44bf, [&](FormWindow* w) {
            for (QWidget* km : {w->control(&B::AR), w->control(&B::RA)}) {
                // isVisibleTo() asks whether the field would be seen once the form is shown, so
                // the answer depends on the field being hidden and not on the state of the window.
                EXPECT_EQ(km->isVisibleTo(w), !c.vessel) << c.inv;
                EXPECT_EQ(w->labelOf(km)->isVisibleTo(w), !c.vessel) << c.inv;
            }
            EXPECT_EQ(w->labelOf(w->control(&B::T))->text(),
                      c.vessel ? QStringLiteral("Pilna eiga:") : QStringLiteral("Pervežta krovinių (t):"));
            EXPECT_EQ(w->labelOf(w->control(&B::AGV))->text(),
                      c.vessel ? QStringLiteral("Laisva eiga:") : QStringLiteral("Agregato darbo valandos:"));
            EXPECT_EQ(w->labelOf(w->control(&B::HA))->text(),
                      c.vessel ? QStringLiteral("Manevravimas:") : QStringLiteral("Apdorota hektarų:"));
            w->cancel();
        });
    }
}

// A line only looked at shows every field read-only and no "Tęsti".
TEST_P(WaybillWindows, ALineLookedAtShowsItsFieldsReadOnlyWithoutOk) {
    month(7, 5);
    current(7, 5);
    line(7, 5, 101, 3, 120);
    form(fm::R_VIEW, f44bf, [&](FormWindow* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("View Record"));
        EXPECT_FALSE(w->okButton()->isVisibleTo(w));
        // MIN_FAK is a value of the form's own and not a field of the record, so it is found by
        // its name and has to be locked separately from the others.
        for (QWidget* c : {w->control(&B::DN), w->control(&B::INV), w->control(&B::KURO_TIPAS), w->control(&B::DRK),
                           window_test::named(w, QStringLiteral("MIN_FAK"))})
            EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
        w->cancel();
    });
    EXPECT_EQ(fm::GLOBALRESPONSE(*ctx), fm::RS_CANCELLED);
}

TEST_P(WaybillWindows, PayFieldsDaysFromHoursAndDayOutOfTheMonthStillSaves) {
    month(7, 5);
    current(7, 5);
    // The two payment types typed below have to exist in DRKM before the form is opened.
    auto& d = ctx->table<db::DRKM>();
    for (int code : {150, 300}) {
        d.clear();
        d.rec.DRK = int16_t(code);
        d.rec.DAP = QStringLiteral("Rūšis %1").arg(code);
        ASSERT_TRUE(d.add());
    }
    // Days 0 and 32 lie outside March and give message 5009 once, yet the field accepts them and
    // the line is saved; day 15 gives none. The message is a warning and not a refusal.
    const struct {
        const char* day;
        int messages;
    } days[] = {{"0", 1}, {"32", 1}, {"15", 0}};
    int saved = 0;
    for (const auto& c : days) {
        // The messages are counted per day, so those of the previous round are removed first.
        windows.timers.clear();
        auto& b = ctx->table<db::F44B>();
        b.clear();
        b.rec.MT = 2026;
        b.rec.M = 3;
        b.rec.TN = 7;
        form(fm::R_INSERT, f44bf, [&](FormWindow* w) {
            // The lines are numbered 10, 11 and 12, so the three saved in this test differ.
            editLabelled(w, QStringLiteral("Dokumento numeris:"))->setText(QString::number(10 + saved));
            editLabelled(w, QStringLiteral("Automobilio inventorinis nr.:"))->setText(QStringLiteral("101"));
            QLineEdit* day = editLabelled(w, QStringLiteral("Diena:"));
            day->setText(QString::fromLatin1(c.day));
            EXPECT_TRUE(w->accept(day));
            EXPECT_EQ(messages(5009), c.messages) << c.day;
            // 12 hours with payment type 300: 2 days.
            editLabelled(w, QStringLiteral("Darbo apmokėjimo rūšis:"))->setText(QStringLiteral("300"));
            QLineEdit* hours = editLabelled(w, QStringLiteral("Dirbta valandų iš viso:"));
            hours->setText(QStringLiteral("12"));
            EXPECT_TRUE(w->accept(hours));
            EXPECT_EQ(shown(w, QStringLiteral("AD")), QStringLiteral("2.00"));
            // An agreed sum of 500 with type 150: no rate, no sign.
            editLabelled(w, QStringLiteral("Darbo apmokėjimo rūšis:"))->setText(QStringLiteral("150"));
            QLineEdit* sum = editLabelled(w, QStringLiteral("Sutartinė užmokesčio suma:"));
            sum->setText(QStringLiteral("500"));
            EXPECT_TRUE(w->accept(sum));
            // An agreed sum takes the place of the rate, so the rate field is locked while the sum
            // is there.
            EXPECT_FALSE(editLabelled(w, QStringLiteral("Įkainis:"))->isEnabled());
            w->ok();
        });
        ++saved;
        EXPECT_EQ(fm::GLOBALRESPONSE(*ctx), fm::RS_COMPLETED) << c.day;
    }
    const std::vector<B> all = lines();
    ASSERT_EQ(all.size(), 3u);
    // The 2.00 days worked out under type 300 and the 12.00 hours are kept although the type was
    // changed to 150 before saving. All three lines are alike, so the day out of the month had no
    // effect on the pay fields.
    for (const B& l : all) {
        EXPECT_EQ(l.AD.value(), st::Decimal(200, 2));
        EXPECT_EQ(l.AV.value(), st::Decimal(1200, 2));
        EXPECT_EQ(l.DPZ.str(), QStringLiteral("0"));
        EXPECT_TRUE(l.IK.value().isZero());
    }
}

TEST_P(WaybillWindows, DriversVariantLeavesNormTypeAndDepartmentBlank) {
    // With position 95 set to '1', KL_FORMA_PAGAL_TEISES opens the drivers' variant of the line
    // form.
    logIn(5, 95, '1');
    month(7, 5);
    current(7, 5);
    auto& b = ctx->table<db::F44B>();
    b.clear();
    b.rec.MT = 2026;
    b.rec.M = 3;
    b.rec.TN = 7;
    form(fm::R_INSERT, KL_FORMA_PAGAL_TEISES, [&](FormWindow* w) {
        EXPECT_TRUE(editLabelled(w, QStringLiteral("Kalionės lapo numeris:")));
        // The missing account field shows that this is the drivers' variant and not the full form.
        EXPECT_FALSE(editLabelled(w, QStringLiteral("Sąnaudų sąskaita:")));
        editLabelled(w, QStringLiteral("Kalionės lapo numeris:"))->setText(QStringLiteral("VV"));
        editLabelled(w, QStringLiteral("Numeris:"))->setText(QStringLiteral("7"));
        editLabelled(w, QStringLiteral("Automobilio invent. numeris:"))->setText(QStringLiteral("102"));
        editLabelled(w, QStringLiteral("Faktiškai sunaudotas kuras:"))->setText(QStringLiteral("40"));
        w->ok();
    });
    const std::vector<B> all = lines();
    ASSERT_EQ(all.size(), 1u);
    // The driver does not see these fields, so they are stored blank and 0 and not filled with a
    // guess. The 40 he typed is stored as 40.000.
    EXPECT_TRUE(all[0].KNT.isBlank());
    EXPECT_EQ(all[0].ST, 0);
    EXPECT_EQ(all[0].KURAS.value(), st::Decimal(40000, 3));
    auto& k = ctx->table<db::KLAPAI>();
    k.clear();
    // Saving registered a blank here as well. It has department 0 like its line, and it is valid
    // for the whole month, 1 to 31 March, and not only for the day of the waybill.
    k.set(-1);
    ASSERT_TRUE(k.next());
    EXPECT_EQ(k.rec.ST, 0);
    EXPECT_EQ(k.rec.SER.str(), QStringLiteral("VV"));
    EXPECT_EQ(k.rec.NUO, st::dayNumber(2026, 3, 1));
    EXPECT_EQ(k.rec.IKI, st::dayNumber(2026, 3, 31));
}

// The history key of the drivers' form brings back its own last line, and
// only the fields a driver reports; the full form keeps its own.
TEST_P(WaybillWindows, DriversFormKeepsItsOwnHistoryOfTheFieldsADriverReports) {
    logIn(5, 95, '1');
    month(7, 5);
    current(7, 5);
    auto& b = ctx->table<db::F44B>();
    // Saving a form leaves its line in the F44B buffer, so the buffer is made new before each
    // insert.
    auto fresh = [&] {
        b.clear();
        b.rec.MT = 2026;
        b.rec.M = 3;
        b.rec.TN = 7;
    };
    // Types a text, presses Ctrl+' in the field and returns what stands there. The typed text
    // matters: if the history has nothing for the field, it stays as it was, which tells "not
    // recalled" apart from "recalled as empty".
    auto recalled = [](FormWindow* w, const QString& label, const QString& typed) {
        QLineEdit* e = editLabelled(w, label);
        if (!e) return QStringLiteral("<no field>");
        e->setText(typed);
        e->setFocus();
        QTest::keyClick(e, Qt::Key_Apostrophe, Qt::ControlModifier);
        return e->text().trimmed();
    };
    fresh();
    // The full form is saved first with a distance of 300, so that the drivers' form has something
    // foreign it could wrongly bring back.
    form(fm::R_INSERT, f44bf, [&](FormWindow* w) {
        editLabelled(w, QStringLiteral("Dokumento numeris:"))->setText(QStringLiteral("6"));
        editLabelled(w, QStringLiteral("Automobilio inventorinis nr.:"))->setText(QStringLiteral("101"));
        editLabelled(w, QStringLiteral("Bendra automobilio rida:"))->setText(QStringLiteral("300"));
        w->ok();
    });
    const QString number = QStringLiteral("Numeris:"), run = QStringLiteral("Automobilio bendra rida"),
                  fuel = QStringLiteral("Faktiškai sunaudotas kuras:");
    // The first round only fills the history of the drivers' form; the second one, with number 8,
    // asks for it.
    for (const char* nr : {"7", "8"}) {
        fresh();
        form(fm::R_INSERT, KL_FORMA_PAGAL_TEISES, [&](FormWindow* w) {
            if (*nr == '8') {
                // The distance comes back as 120 from the round before and not as the full form's
                // 300. The fuel stays at the typed 5, although 40 was saved, so that field is not
                // recalled.
                EXPECT_EQ(recalled(w, run, QStringLiteral("1")), QStringLiteral("120"));
                EXPECT_EQ(recalled(w, fuel, QStringLiteral("5")), QStringLiteral("5"));
            }
            editLabelled(w, QStringLiteral("Kalionės lapo numeris:"))->setText(QStringLiteral("VV"));
            editLabelled(w, number)->setText(QString::fromLatin1(nr));
            editLabelled(w, QStringLiteral("Automobilio invent. numeris:"))->setText(QStringLiteral("102"));
            editLabelled(w, run)->setText(QStringLiteral("120"));
            editLabelled(w, fuel)->setText(QStringLiteral("40"));
            w->ok();
        });
        EXPECT_EQ(fm::GLOBALRESPONSE(*ctx), fm::RS_COMPLETED) << nr;
    }
    fresh();
    form(fm::R_INSERT, f44bf, [&](FormWindow* w) {
        // Two lines with 120 were saved through the drivers' form since, and the full form still
        // recalls its own 300.
        EXPECT_EQ(recalled(w, QStringLiteral("Bendra automobilio rida:"), QStringLiteral("1")), QStringLiteral("300"));
        editLabelled(w, QStringLiteral("Dokumento numeris:"))->setText(QStringLiteral("9"));
        w->ok();
    });
}

// Runs every test above once for each backend, with the backend's name in the name of the test.
INSTANTIATE_TEST_SUITE_P(Backends, WaybillWindows, ::testing::ValuesIn(testing_support::backends()),
                         testing_support::backendName);

}  // namespace
