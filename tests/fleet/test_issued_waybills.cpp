// The issued waybills on both backends: the numbers taken from the blank
// register, the start values and odometers of the issue form, the issue
// form's flow, the delete of an issued waybill, and the search.
#include "../forms/modal.h"
#include "../refs/refs_fixture.h"
#include "fleet/core/integrity_rules.h"
#include "fleet/core/process.h"
#include "fleet/waybills/issue_flow.h"
#include "fleet/waybills/issued_waybills.h"
#include "fleet/waybills/waybills.h"
#include "forms/browse.h"
#include "forms/form.h"
#include "lists/blnk_t.h"
#include "report/output.h"
#include "series/series.h"
#include "support/window_lookup.h"
#include "tables/fleet.h"
#include "tables/fleet_suite.h"

#include <QCheckBox>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

using namespace fleet;
using fm::BrowseWindow;
using fm::FormWindow;
using forms_test::onModal;
using window_test::column;

namespace {

constexpr int kYear = 2026;

class IssuedWaybills : public refs_test::RefsTest {
protected:
    void SetUp() override {
        RefsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        app::state().PROGID = 12;
        registerIntegrityProcedures();
        fleetState() = FleetState();
        printJob(*ctx) = WaybillPrintJob();
        series::memoryOf(*ctx) = series::SeriesMemory();
        for (st::Table* t : {static_cast<st::Table*>(&ctx->table<db::F44A>()), static_cast<st::Table*>(&ctx->table<db::F44B>()),
                             static_cast<st::Table*>(&ctx->table<db::AUT>()), static_cast<st::Table*>(&ctx->table<db::KLAPAI>()),
                             static_cast<st::Table*>(&ctx->table<db::SPIDOM>()), static_cast<st::Table*>(&ctx->table<db::BLNK>()),
                             static_cast<st::Table*>(&ctx->table<db::MEDDOK>())}) {
            ASSERT_TRUE(t->create());
            uses.push_back(std::make_unique<ui::TableUse>(*t, 1));
        }
        for (int inv : {101, 102}) {
            auto& a = ctx->table<db::AUT>();
            a.clear();
            a.rec.INV = inv;
            a.rec.MAR = inv == 101 ? QStringLiteral("MAN") : QStringLiteral("VW");
            a.rec.VALN = QStringLiteral("ABC%1").arg(inv);
            a.rec.KMS_SSAD = QStringLiteral("2011");
            a.rec.KMS_NN = inv;
            a.rec.KMS_MA = 3;
            ASSERT_TRUE(a.add());
        }
        employee(7, 5, 0);
        ASSERT_TRUE(add(2, 5, QStringLiteral("Transporto skyrius")));
        ASSERT_TRUE(add(33, 1, QStringLiteral("Dispečeris")));
        ASSERT_TRUE(add(33, 2, QStringLiteral("Vyr. mechanikas")));
        iniFile = ctx->store().path(QStringLiteral(".\\vodum.ini"));
        QFile::remove(iniFile);
    }
    void TearDown() override {
        uses.clear();
        QFile::remove(iniFile);
        RefsTest::TearDown();
    }
    std::vector<std::unique_ptr<ui::TableUse>> uses;
    QString iniFile;

    // Series "KLA", numbers 1..n in the register of blanks, free unless in `taken`.
    void series(int n, std::initializer_list<int> taken = {}) {
        auto& p = pavad();
        p.clear();
        refs_test::rec(p).ZNR = 141;
        refs_test::rec(p).KOD = 7;
        refs_test::rec(p).PAV = QStringLiteral("KLA");
        refs_test::rec(p).STR3 = QStringLiteral("7");
        refs_test::rec(p).PAP1 = 1;
        refs_test::rec(p).PAP2 = n;
        refs_test::rec(p).PAP3 = 7;
        ASSERT_TRUE(p.add());
        auto& b = ctx->table<db::BLNK>();
        for (int nr = 1; nr <= n; ++nr) {
            b.clear();
            b.rec.TIP = 7;
            b.rec.SER = QStringLiteral("KLA");
            b.rec.NR = nr;
            for (int t : taken)
                if (t == nr) b.rec.POZ = series::Issued, b.rec.DOKNR = 44;
            ASSERT_TRUE(b.add());
        }
    }
    // The states of the blanks of "KLA" by number.
    std::map<int, int> states() {
        std::map<int, int> out;
        st::Context c(inst.store());
        auto& b = c.table<db::BLNK>();
        EXPECT_TRUE(b.open());
        b.set(db::BLNK::SER_KEY);
        while (b.next()) out[b.rec.NR] = b.rec.POZ;
        return out;
    }
    void driverMonth(int tn, int m) {
        auto& a = ctx->table<db::F44A>();
        a.clear();
        a.rec.MT = kYear;
        a.rec.M = uint8_t(m);
        a.rec.TN = int16_t(tn);
        a.rec.ST = 5;
        a.rec.PVT = QStringLiteral("Darbuotojas %1").arg(tn);
        ASSERT_TRUE(a.add());
    }
    void line(int m, int inv, int day, int km, const char* ser, int dn) {
        auto& b = ctx->table<db::F44B>();
        b.clear();
        b.rec.MT = kYear;
        b.rec.M = uint8_t(m);
        b.rec.TN = 7;
        b.rec.ST = 5;
        b.rec.INV = inv;
        b.rec.D = uint8_t(day);
        b.rec.NR = day;
        b.rec.AR = km;
        b.rec.SSAK2 = QString::fromLatin1(ser);
        b.rec.DN = dn;
        ASSERT_TRUE(b.add());
    }
    void odometer(int inv, int m, int value) { ASSERT_TRUE(SPIDOM_IRASYTI(*ctx, inv, kYear, uint8_t(m), value)); }
    void card(int inv, const char* lk) {
        auto& k = ctx->table<db::MEDKOR>();
        ui::TableUse u(k, 1);
        k.clear();
        k.rec.SSAD = QStringLiteral("2011");
        k.rec.NN = inv;
        k.rec.MA = 3;
        k.rec.LK = *st::Decimal::parse(QString::fromLatin1(lk));
        ASSERT_TRUE(k.add());
    }
    void movement(int inv, int day, int m, const char* qty, int pi) {
        auto& d = ctx->table<db::MEDDOK>();
        d.clear();
        d.rec.MA = 3;
        d.rec.SSAD = QStringLiteral("2011");
        d.rec.NN = inv;
        d.rec.DATA = st::dayNumber(kYear, m, day);
        d.rec.DN = day * 10 + pi;
        d.rec.K = *st::Decimal::parse(QString::fromLatin1(qty));
        d.rec.PI = uint8_t(pi);
        ASSERT_TRUE(d.add());
    }
    std::vector<db::KEL_DUOM_Rec> rows(const WaybillPrintJob& job) {
        std::vector<db::KEL_DUOM_Rec> out;
        auto& t = startValues(*ctx, job);
        ui::TableUse u(t, 0);
        t.set(db::KEL_DUOM::RAKT_KEY);
        while (t.next()) out.push_back(t.rec);
        ctx->error().clear();
        return out;
    }
    int issued() {
        auto& k = ctx->table<db::KLAPAI>();
        int n = 0;
        k.set(db::KLAPAI::SER_KEY);
        while (k.next()) ++n;
        ctx->error().clear();
        return n;
    }
    void issue(int m, const char* ser, int nr, const char* name = "Darbuotojas 7", int tn = 7) {
        auto& k = ctx->table<db::KLAPAI>();
        k.clear();
        k.rec.MT = kYear;
        k.rec.M = uint8_t(m);
        k.rec.TN = int16_t(tn);
        k.rec.PVT = QString::fromUtf8(name);
        k.rec.ST = 5;
        k.rec.INV = 101;
        k.rec.SER = QString::fromLatin1(ser);
        k.rec.NR = nr;
        ASSERT_TRUE(k.add());
    }
    // The driver's month read into the F44A buffer.
    void current(int m) {
        auto& a = ctx->table<db::F44A>();
        a.clear();
        a.rec.MT = kYear;
        a.rec.M = uint8_t(m);
        a.rec.PVT = QStringLiteral("Darbuotojas 7");
        a.rec.ST = 5;
        ASSERT_TRUE(a.get(db::F44A::PVT_KEY));
    }
    // The program's print job, started for driver 7's April.
    WaybillPrintJob& aprilJobOfDriver7() {
        WaybillPrintJob& job = printJob(*ctx);
        job.KL_METAI = kYear;
        job.KL_MENUO = 4;
        job.TN = 7;
        return job;
    }
    series::SeriesCall waybillCall() {
        series::SeriesCall c;
        c.BLNK_TIP = kWaybillBlankType;
        c.DOKNR = kWaybillDocKind;
        return c;
    }
    // The print flow on the job, the issue form's body run in it; the job
    // the printout was handed (LAP 255 when none printed).
    WaybillPrintJob flow(std::function<void(FormWindow*)> body) {
        WaybillPrintJob printed;
        printed.LAP = 255;
        auto take = [&printed](const ui::Launch& l) { printed = printJob(*l.ctx); };
        testing_support::ProcedureStandIn r2(QStringLiteral("kel_lapas_r2"), take), r3(QStringLiteral("kel_lapas_r3"), take);
        int seen = 0;
        onModal<FormWindow>(body, &seen);
        KL_SPAUSDINIMAS(*ctx);
        EXPECT_EQ(seen, 1);
        return printed;
    }
    // The print job's values are the form's own: found by their names.
    static QLineEdit* edit(FormWindow* w, const char* name) {
        return window_test::named<QLineEdit>(w, QString::fromLatin1(name));
    }
    static void type(FormWindow* w, const char* name, const QString& text) {
        QLineEdit* e = edit(w, name);
        ASSERT_NE(e, nullptr) << name;
        e->setText(text);
        w->accept(e);
    }
    static void choose(FormWindow* w, int kind) {
        auto* r = w->findChild<QRadioButton*>(QStringLiteral("LAP_%1").arg(kind));
        ASSERT_NE(r, nullptr);
        r->click();
    }
};

// Two windows on two connections take numbers from one series: each its
// own, both marked issued, the rest free.
TEST_P(IssuedWaybills, TwoConnectionsTakeDistinctNumbersOfOneSeries) {
    series(5);
    st::Context other(inst.store());
    QString ser1 = QStringLiteral("KLA"), dn1, ser2 = QStringLiteral("KLA"), dn2;
    const int32_t day = st::dayNumber(kYear, 4, 1);
    EXPECT_EQ(lists::SER_E(*ctx, waybillCall(), 0, day, ser1, dn1), series::Outcome::Issued);
    EXPECT_EQ(lists::SER_E(other, waybillCall(), 0, day, ser2, dn2), series::Outcome::Issued);
    EXPECT_FALSE(dn1.isEmpty());
    EXPECT_NE(dn1, dn2);
    const auto s = states();
    EXPECT_EQ(s.at(dn1.toInt()), series::Issued);
    EXPECT_EQ(s.at(dn2.toInt()), series::Issued);
    int free = 0;
    for (const auto& [nr, state] : s) free += state == series::Free;
    EXPECT_EQ(free, 3);
}

// A series whose blanks are all taken is refused with the series service's
// message, and nothing changes.
TEST_P(IssuedWaybills, ASeriesWithoutAFreeBlankIsRefusedAndNothingTaken) {
    series(2, {1, 2});
    const auto before = states();
    QString ser = QStringLiteral("KLA"), dn;
    EXPECT_EQ(lists::SER_E(*ctx, waybillCall(), 0, st::dayNumber(kYear, 4, 1), ser, dn), series::Outcome::NoFreeNumber);
    ASSERT_EQ(windows.timers.size(), 1u);
    EXPECT_TRUE(windows.timers[0].text.contains(QStringLiteral("laisvų numerių nėra"))) << windows.timers[0].text.toStdString();
    EXPECT_TRUE(dn.isEmpty());
    EXPECT_EQ(states(), before);
    EXPECT_TRUE(series::memoryOf(*ctx).SER.isEmpty());
}

// Deleting an issued waybill releases its blank (2 to 3); one a waybill
// line carries stays, and so does its blank.
TEST_P(IssuedWaybills, DeleteReleasesTheBlankUnlessALineCarriesIt) {
    series(3, {1, 2});
    issue(4, "KLA", 1);
    issue(4, "KLA", 2);
    line(4, 101, 3, 50, "KLA", 2);
    auto& k = ctx->table<db::KLAPAI>();
    auto pick = [&](int nr) {
        k.clear();
        k.rec.MT = kYear;
        k.rec.M = 4;
        k.rec.SER = QStringLiteral("KLA");
        k.rec.NR = nr;
        ASSERT_TRUE(k.get(db::KLAPAI::SER_KEY));
    };
    pick(2);
    fm::GLOBALREQUEST(*ctx) = fm::R_DELETE;
    KL_ATNAUJINIMAS(*ctx);
    EXPECT_EQ(fm::GLOBALRESPONSE(*ctx), fm::RS_CANCELLED);
    EXPECT_TRUE(seam.shown.empty());
    EXPECT_EQ(issued(), 2);
    pick(1);
    seam.answers = {ui::B_OK};
    fm::GLOBALREQUEST(*ctx) = fm::R_DELETE;
    KL_ATNAUJINIMAS(*ctx);
    EXPECT_EQ(fm::GLOBALRESPONSE(*ctx), fm::RS_COMPLETED);
    EXPECT_EQ(issued(), 1);
    const auto s = states();
    EXPECT_EQ(s.at(1), series::Spoiled);
    EXPECT_EQ(s.at(2), series::Issued);
    EXPECT_EQ(s.at(3), series::Free);
    // The insert of the search adds nothing.
    fm::GLOBALREQUEST(*ctx) = fm::R_INSERT;
    KL_ATNAUJINIMAS(*ctx);
    EXPECT_EQ(fm::GLOBALRESPONSE(*ctx), fm::RS_CANCELLED);
    EXPECT_EQ(issued(), 1);
}

// The odometer at a month's start: stored; else the previous month's plus
// its run, then stored; else 0 and nothing stored.  January looks at
// December of the year before.
TEST_P(IssuedWaybills, StartOdometerChainsFromThePreviousMonth) {
    EXPECT_EQ(SPIDOM_PRADZIA(*ctx, 101, kYear, 4), 0);
    auto& s = ctx->table<db::SPIDOM>();
    s.set(db::SPIDOM::INV_KEY);
    EXPECT_FALSE(s.next());
    odometer(101, 3, 1000);
    line(3, 101, 2, 120, "KLA", 1);
    line(3, 101, 20, 80, "KLA", 2);
    line(3, 102, 5, 999, "KLA", 3);
    EXPECT_EQ(SPIDOM_PRADZIA(*ctx, 101, kYear, 4), 1200);
    s.clear();
    s.rec.INV = 101;
    s.rec.METAI = kYear;
    s.rec.MENUO = 4;
    ASSERT_TRUE(s.get(db::SPIDOM::INV_KEY));
    EXPECT_EQ(s.rec.SPIDOM, 1200);
    // Stored now: later lines of March no longer count.
    line(3, 101, 25, 10, "KLA", 4);
    EXPECT_EQ(SPIDOM_PRADZIA(*ctx, 101, kYear, 4), 1200);
    ASSERT_TRUE(SPIDOM_IRASYTI(*ctx, 102, kYear - 1, 12, 500));
    EXPECT_EQ(SPIDOM_PRADZIA(*ctx, 102, kYear, 1), 500);
}

// The start values: one row per waybill, only the first carrying the
// odometer, the fuel left and the run; an empty template starting on the
// 5th carries the odometer and no fuel.
TEST_P(IssuedWaybills, StartValuesOneRowPerWaybill) {
    card(101, "100");
    movement(101, 1, 4, "30", 1);    // issued in the month: added back
    movement(101, 3, 4, "12.5", 0);  // received in the month: taken off
    movement(101, 20, 3, "7", 1);    // before the month: stays
    const FuelLeft left = fuelLeftAtMonthStart(*ctx, 101, kYear, 4);
    EXPECT_EQ(left.liquid, *st::Decimal::parse(QStringLiteral("117.5")));
    EXPECT_TRUE(left.gas.isZero());
    odometer(101, 4, 5000);
    line(4, 101, 2, 120, "KLA", 1);
    line(4, 101, 3, 30, "KLA", 1);
    line(4, 102, 4, 70, "KLA", 2);
    line(4, 101, 9, 60, "KLA", 3);
    WaybillPrintJob job;
    job.startValues = QStringLiteral("kel_duom_test.dat");
    job.KL_METAI = kYear;
    job.KL_MENUO = 4;
    job.TN = 7;
    job.INV = 101;
    ASSERT_TRUE(rebuildStartValues(*ctx, job, left));
    auto r = rows(job);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].RAKTAS.str(), startValuesKey(*ctx, 101, 1, QStringLiteral("KLA")));
    EXPECT_EQ(r[0].RAKTAS.str().left(8), QStringLiteral("     101"));
    EXPECT_EQ(r[0].SPIDOM, 5000);
    EXPECT_EQ(r[0].KM, 120);
    EXPECT_EQ(r[0].KURAS_S.value(), left.liquid);
    EXPECT_EQ(r[1].SPIDOM, 0);
    EXPECT_EQ(r[1].KM, 0);
    EXPECT_TRUE(r[1].KURAS_S.value().isZero());
    struct Case {
        int firstDay;
        bool fuel;
    };
    for (const Case c : {Case{1, true}, Case{5, false}}) {
        job.LAP = 1;
        job.SER = QStringLiteral("KLA");
        job.NR = 42;
        job.DT = st::dayNumber(kYear, 4, c.firstDay);
        job.DT2 = st::dayNumber(kYear, 4, 30);
        ASSERT_TRUE(rebuildStartValues(*ctx, job, left));
        r = rows(job);
        ASSERT_EQ(r.size(), 1u) << c.firstDay;
        EXPECT_EQ(r[0].SPIDOM, 5000) << c.firstDay;
        EXPECT_EQ(r[0].KURAS_S.value().isZero(), !c.fuel) << c.firstDay;
    }
    startValues(*ctx, job).remove();
}

// The plain flow: the filled kind with nothing chosen; the empty template
// in a 30-day month gives its days and lines and no vehicle; back to the
// filled kind, the driver's first vehicle and one row per waybill.
TEST_P(IssuedWaybills, PlainFlowAndTheKindSwitch) {
    driverMonth(7, 4);
    line(4, 102, 2, 50, "KLA", 1);
    line(4, 102, 3, 20, "KLA", 1);
    line(4, 102, 6, 40, "KLA", 2);
    current(4);
    WaybillPrintJob& job = aprilJobOfDriver7();
    const WaybillPrintJob printed = flow([&](FormWindow* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Kelionės lapai"));
        EXPECT_TRUE(w->findChild<QRadioButton*>(QStringLiteral("LAP_0"))->isChecked());
        auto* list = w->findChild<BrowseWindow*>();
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(list->view().empty());
        EXPECT_EQ(edit(w, "INV")->text(), QString());
        EXPECT_FALSE(edit(w, "DT")->isEnabled());
        choose(w, 1);
        EXPECT_EQ(job.DT, st::dayNumber(kYear, 4, 1));
        EXPECT_EQ(job.DT2, st::dayNumber(kYear, 4, 30));
        EXPECT_EQ(job.SK, 30);
        EXPECT_EQ(job.INV, 0);
        EXPECT_TRUE(edit(w, "DT")->isEnabled());
        choose(w, 0);
        EXPECT_EQ(job.INV, 102);
        EXPECT_EQ(job.DT, 0);
        EXPECT_EQ(column(list, 0).size(), 2);
        w->cancelButton()->click();
    });
    EXPECT_EQ(printed.LAP, 255);
    EXPECT_EQ(issued(), 0);
}

// An empty template issued: a number taken from the series, the issue
// written with the odometer and the signatures, the layout noted, the job
// handed to the printout; a reprint from the search takes no number and
// adds no issue.
TEST_P(IssuedWaybills, AnEmptyTemplateIsIssuedAndAReprintTakesNothing) {
    series(5);
    driverMonth(7, 4);
    current(4);
    odometer(101, 4, 7000);
    WaybillPrintJob& job = aprilJobOfDriver7();
    job.ST = 5;
    WaybillPrintJob printed = flow([&](FormWindow* w) {
        choose(w, 1);
        type(w, "INV", QStringLiteral("101"));
        type(w, "SER", QStringLiteral("KLA"));
        EXPECT_EQ(job.NR, 1);
        auto* list = w->findChild<BrowseWindow*>();
        EXPECT_EQ(column(list, 1), QStringList{QStringLiteral("7000")});
        // The signers' names: blank until a code is taken, then the
        // position's name, or the signer's own word for no code.
        auto name = [w](const char* field) {
            auto* l = w->findChild<QLabel*>(QString::fromLatin1(field) + QStringLiteral("_name"));
            return l ? l->text() : QStringLiteral("(none)");
        };
        EXPECT_EQ(name("DISP_PAR"), QString());
        EXPECT_EQ(name("MECH_PAR"), QString());
        type(w, "MECH_PAR", QStringLiteral("2"));
        EXPECT_EQ(name("MECH_PAR"), QStringLiteral("Vyr. mechanikas"));
        type(w, "DISP_PAR", QString());
        EXPECT_EQ(name("DISP_PAR"), QStringLiteral("Dispečeris"));
        type(w, "MECH_PAR", QStringLiteral("0"));
        EXPECT_EQ(name("MECH_PAR"), QStringLiteral("Mechanikas"));
        type(w, "MECH_PAR", QStringLiteral("2"));
        w->findChild<QCheckBox*>(QStringLiteral("KEL_LAP_POZ"))->setChecked(true);
        w->okButton()->click();
    });
    EXPECT_EQ(printed.LAP, 1);
    EXPECT_EQ(printed.INV, 101);
    EXPECT_EQ(printed.NR, 1);
    EXPECT_EQ(printed.SER, QStringLiteral("KLA"));
    EXPECT_EQ(printed.KEL_LAP_POZ, 1);
    EXPECT_EQ(printed.SK, 30);
    EXPECT_EQ(issued(), 1);
    EXPECT_EQ(states().at(1), series::Issued);
    EXPECT_EQ(readWaybillIni(*ctx, kIniLayout), 1);
    auto& p = pavad();
    p.clear();
    refs_test::rec(p).ZNR = 61;
    refs_test::rec(p).KOD = 1;
    ASSERT_TRUE(p.get(db::PAVAD::NR_KEY));
    EXPECT_EQ(refs_test::rec(p).PAV.str(), QStringLiteral("Kelionės lapo parašai"));
    EXPECT_EQ(refs_test::rec(p).PAP1, 0);
    EXPECT_EQ(refs_test::rec(p).PAP2, 2);
    // The job's start values went with it.
    EXPECT_FALSE(startValues(*ctx, printed).open());
    ctx->error().clear();

    // The reprint of the issued waybill: fixed to the template, no number.
    const auto before = states();
    job = WaybillPrintJob();
    job.KL_PAIESKA = 1;
    job.KL_METAI = kYear;
    job.KL_MENUO = 4;
    job.TN = 7;
    job.INV = 101;
    job.SER = QStringLiteral("KLA");
    job.NR = 1;
    job.DT = st::dayNumber(kYear, 4, 1);
    job.DT2 = st::dayNumber(kYear, 4, 30);
    printed = flow([&](FormWindow* w) {
        EXPECT_TRUE(w->findChild<QRadioButton*>(QStringLiteral("LAP_1"))->isChecked());
        EXPECT_FALSE(w->findChild<QRadioButton*>(QStringLiteral("LAP_1"))->isEnabled());
        type(w, "SER", QStringLiteral("KLA"));
        w->okButton()->click();
    });
    EXPECT_EQ(printed.NR, 1);
    EXPECT_EQ(printed.LAP, 1);
    EXPECT_EQ(issued(), 1);
    EXPECT_EQ(states(), before);
}

// A start-values row added in the form is keyed by the vehicle and the
// waybill text typed, a second one of that text is refused; cancelling the
// form keeps the number it took and issues nothing.
TEST_P(IssuedWaybills, StartValueRowsAndACancelledIssue) {
    series(5);
    driverMonth(7, 4);
    current(4);
    WaybillPrintJob& job = aprilJobOfDriver7();
    const WaybillPrintJob printed = flow([&](FormWindow* w) {
        choose(w, 1);
        type(w, "INV", QStringLiteral("101"));
        type(w, "SER", QStringLiteral("KLA"));
        auto* list = w->findChild<BrowseWindow*>();
        ASSERT_EQ(list->view().page().size(), 1u);
        for (int attempt = 0; attempt < 2; ++attempt) {
            int seen = 0;
            onModal<FormWindow>(
                [&](FormWindow* row) {
                    type(row, "RAKTAS", QStringLiteral("KLB  0000099"));
                    type(row, "SPIDOM", QStringLiteral("123"));
                    row->okButton()->click();
                    if (row->isVisible()) row->cancelButton()->click();
                },
                &seen);
            list->insertButton()->click();
            EXPECT_EQ(seen, 1);
        }
        EXPECT_EQ(list->view().page().size(), 2u);
        const auto r = rows(job);
        ASSERT_EQ(r.size(), 2u);
        EXPECT_EQ(r[1].RAKTAS.str(), QStringLiteral("     101KLB  0000099"));
        EXPECT_EQ(r[1].SPIDOM, 123);
        w->cancelButton()->click();
    });
    EXPECT_EQ(printed.LAP, 255);
    int duplicate = 0;
    for (const auto& m : seam.shown) duplicate += m.text.contains(QStringLiteral("KEL:rakt_key"));
    EXPECT_EQ(duplicate, 1);
    EXPECT_EQ(issued(), 0);
    EXPECT_EQ(states().at(1), series::Issued);
}

// A write of the completion that fails is reported and nothing prints:
// the issue, the odometer and the signatures go together or not at all.
TEST_P(IssuedWaybills, AFailedCompletionWritesNothingAndPrintsNothing) {
    series(5);
    driverMonth(7, 4);
    current(4);
    aprilJobOfDriver7();
    const WaybillPrintJob printed = flow([&](FormWindow* w) {
        choose(w, 1);
        type(w, "INV", QStringLiteral("101"));
        type(w, "SER", QStringLiteral("KLA"));
        type(w, "DISP_PAR", QStringLiteral("1"));
        st::Context other(inst.store());
        auto& p = other.table<db::PAVAD>();
        ASSERT_TRUE(p.open());
        ASSERT_TRUE(other.begin(2, {&p}));
        // The list-61 row is locked by another station for the moment.
        p.clear();
        refs_test::rec(p).ZNR = 61;
        refs_test::rec(p).KOD = 1;
        refs_test::rec(p).PAV = QStringLiteral("Kelionės lapo parašai");
        ASSERT_TRUE(p.add());
        w->okButton()->click();
        other.rollback();
        EXPECT_TRUE(w->isVisible());
        w->cancelButton()->click();
    });
    EXPECT_EQ(printed.LAP, 255);
    EXPECT_EQ(issued(), 0);
    int warnings = 0;
    for (const auto& m : seam.shown) warnings += m.text.contains(QStringLiteral("klaida"), Qt::CaseInsensitive);
    EXPECT_GE(warnings, 1);
    auto& s = ctx->table<db::SPIDOM>();
    s.set(db::SPIDOM::INV_KEY);
    EXPECT_FALSE(s.next());
}

// A flow broken in its middle by a refused write leaves no start values
// of its own; those a program gone mid-flow left are swept by the next
// flow, a running program's are left alone.
TEST_P(IssuedWaybills, NoFlowLeavesStartValuesBehindItsProgram) {
    fleetState().KEL_DUOM_ = QStringLiteral("c:\\temp\\kel_duom.dat");  // the work directory's, as the program names it
    QFile pidMax(QStringLiteral("/proc/sys/kernel/pid_max"));
    ASSERT_TRUE(pidMax.open(QIODevice::ReadOnly));
    const QString gone = pidMax.readAll().trimmed();  // no process has this id
    auto left = [&](const QString& pid) {
        WaybillPrintJob j;
        j.startValues = QStringLiteral("c:\\temp\\kel_duom_%1_1.dat").arg(pid);
        return j;
    };
    for (const QString& pid : {gone, QStringLiteral("1")}) {
        auto& t = startValues(*ctx, left(pid));
        ASSERT_TRUE(t.create() && t.open());
        t.clear();
        t.rec.RAKTAS = QStringLiteral("     101KLA  0000004");
        ASSERT_TRUE(t.add());
        t.close();
        EXPECT_EQ(t.state().loc.kind, st::StoreKind::Work);
    }
    series(5);
    driverMonth(7, 4);
    current(4);
    WaybillPrintJob& job = aprilJobOfDriver7();
    const std::string issues = ctx->table<db::KLAPAI>().state().loc.table;
    ASSERT_NO_FATAL_FAILURE(testing_support::refuseInserts(inst.store(), issues, "refuse_issue"));
    size_t ownRows = 0;
    const WaybillPrintJob printed = flow([&](FormWindow* w) {
        choose(w, 1);
        type(w, "INV", QStringLiteral("101"));
        type(w, "SER", QStringLiteral("KLA"));
        ownRows = rows(job).size();
        w->okButton()->click();
        EXPECT_TRUE(w->isVisible());
        w->cancelButton()->click();
    });
    EXPECT_EQ(printed.LAP, 255);
    EXPECT_EQ(issued(), 0);
    EXPECT_EQ(ownRows, 1u);
    EXPECT_FALSE(startValues(*ctx, job).open()) << "the flow's own";
    EXPECT_FALSE(startValues(*ctx, left(gone)).open()) << "a program gone";
    auto& kept = startValues(*ctx, left(QStringLiteral("1")));
    ASSERT_TRUE(kept.open()) << "a running program's";
    kept.set(db::KEL_DUOM::RAKT_KEY);
    EXPECT_TRUE(kept.next());
    EXPECT_TRUE(kept.remove());
    ctx->error().clear();
}

// The search: the period of the driver's month, the name locator, the
// month spun down from January to December of the year before.
TEST_P(IssuedWaybills, SearchLocatesByNameAndSpinsIntoTheYearBefore) {
    for (auto [name, nr] : {std::pair{"Adomaitis", 1}, std::pair{"Petraitis", 2}, std::pair{"Zinkus", 3}})
        issue(1, "KLA", nr, name);
    issue(12, "KLB", 9, "Gruodis");
    auto& k = ctx->table<db::KLAPAI>();
    k.clear();
    k.rec.MT = kYear - 1;
    k.rec.M = 12;
    k.rec.PVT = QStringLiteral("Gruodis");
    k.rec.SER = QStringLiteral("KLC");
    k.rec.NR = 4;
    k.rec.TN = 7;
    ASSERT_TRUE(k.add());
    driverMonth(7, 1);
    current(1);
    int seen = 0;
    onModal<BrowseWindow>(
        [&](BrowseWindow* b) {
            EXPECT_EQ(b->windowTitle(), QStringLiteral("Kelionės  lapų paieška"));
            EXPECT_EQ(column(b, 0), (QStringList{"Adomaitis", "Petraitis", "Zinkus"}));
            QLineEdit* locator = b->locatorEntry(0);
            ASSERT_NE(locator, nullptr);
            locator->setText(QStringLiteral("Pet"));
            QTest::keyClick(locator, Qt::Key_Return);
            EXPECT_EQ(b->view().page()[size_t(b->view().current())].cells.value(0).trimmed(), QStringLiteral("Petraitis"));
            auto* month = b->findChild<QSpinBox*>(QStringLiteral("MENUO"));
            ASSERT_NE(month, nullptr);
            month->stepDown();
            EXPECT_EQ(month->value(), 12);
            EXPECT_EQ(b->findChild<QSpinBox*>(QStringLiteral("METAI"))->value(), kYear - 1);
            EXPECT_EQ(column(b, 0), QStringList{QStringLiteral("Gruodis")});
            b->closeButton()->click();
        },
        &seen);
    fm::GLOBALREQUEST(*ctx) = 0;
    kel_lapai_t2(*ctx);
    EXPECT_EQ(seen, 1);
}

// The pick list: the driver's issued waybills of the month being edited,
// nothing to insert, change or delete; a choice leaves the record.
TEST_P(IssuedWaybills, PickListOfTheDriversMonth) {
    issue(4, "KLA", 1);
    issue(4, "KLA", 2, "Kitas", 8);
    issue(5, "KLA", 3);
    driverMonth(7, 4);
    current(4);
    int seen = 0;
    onModal<BrowseWindow>(
        [&](BrowseWindow* b) {
            EXPECT_EQ(b->windowTitle(), QStringLiteral("Kelionės lapai"));
            EXPECT_EQ(b->view().page().size(), 1u);
            EXPECT_EQ(b->insertButton(), nullptr);
            ASSERT_NE(b->selectButton(), nullptr);
            EXPECT_TRUE(b->selectButton()->isDefault());
            b->selectButton()->click();
        },
        &seen);
    EXPECT_EQ(fm::callWith(*ctx, fm::R_SELECT, [&] { kel_lapai_t(*ctx, kYear, 4); }), fm::RS_COMPLETED);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(ctx->table<db::KLAPAI>().rec.NR, 1);
}

INSTANTIATE_TEST_SUITE_P(Backends, IssuedWaybills, ::testing::ValuesIn(testing_support::backends()),
                         testing_support::backendName);

}  // namespace
