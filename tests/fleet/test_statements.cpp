// The indicator statements on both backends: the period of whole months,
// the line computation beside the waybill forms' norms, the department,
// driver and vehicle statements read back from their PDFs (groups once per
// month, the write-off scan, the group titles, the vessel statements), the
// department statement's export to a file and to the clipboard, a failed
// export, and the period window with the rights that close it.
#include "dialogs/mem.h"
#include "fleet/core/process.h"
#include "fleet/reports/statement_reports.h"
#include "fleet/reports/statements.h"
#include "fleet/reports/zin14_f.h"
#include "forms/form.h"
#include "forms/modal.h"
#include "report/export.h"
#include "report/output.h"
#include "report/tools.h"
#include "support/recording_host.h"
#include "support/rights.h"
#include "tables/employees.h"
#include "waybill_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>

using namespace testing_support;
using forms_test::onModal;

namespace {

using st::Decimal;

// Tests fill the waybill tables, run a statement against a host that keeps its previews, and
// compare the text read back from the PDF. Exports end in string lists, so neither the desktop
// nor, save in one check, the real clipboard is touched.
class Statements : public WaybillRows {
protected:
    void SetUp() override {
        WaybillRows::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        app::resetState();
        // The period and other values in the global state would otherwise carry over from the test
        // before.
        fleet::fleetState() = fleet::FleetState();
        // Every table the statements read, as a data folder has them.
        createOpen<db::AUT>(*ctx);
        createOpen<db::AUT_NORM>(*ctx);
        createOpen<db::MAT_AUT>(*ctx);
        createOpen<db::PAVAD>(*ctx);
        createOpen<db::ZM01D>(*ctx);
        createOpen<db::F18B>(*ctx);
        createOpen<db::F44B>(*ctx);
        rpt::setExportSettings({});
        rpt::setExportNotices(rpt::fleetExportNotices());
        // The first sink takes the clipboard text, the second a notice, stored as heading and
        // message with a bar between them. Both capture this fixture, so TearDown removes them.
        rpt::setExportSinks({[this](const QString& t) { clipboard << t; },
                             [this](const QString& h, const QString& m) { notices << h + QLatin1Char('|') + m; }, dir.path()});
    }
    void TearDown() override {
        // The sinks go first: they point into the fixture's lists, which end with the object.
        rpt::setExportSinks({});
        rpt::setExportSettings({});
        rpt::setExportNotices({});
        app::resetState();
        fleet::fleetState() = fleet::FleetState();
        WaybillRows::TearDown();
    }
    void employee(int16_t tn, const char* name) {
        auto& z = createOpen<db::ZM01D>(*ctx);
        z.clear();
        z.rec.TN = tn;
        z.rec.PVT = QString::fromUtf8(name);
        ASSERT_TRUE(z.add()) << tn;
    }
    // Ties a vehicle to the code of the person answering for it. The name comes from the reference
    // list of kind 1, so a test that wants it printed adds that entry too.
    void holder(int32_t inv, int32_t code) {
        auto& m = createOpen<db::MAT_AUT>(*ctx);
        m.clear();
        m.rec.AUT = inv;
        m.rec.MAT = code;
        ASSERT_TRUE(m.add()) << inv;
    }
    // Adds one line to the write-off journal. The defaults make an ordinary write-off: kind 20,
    // with SP empty. Setting opposite puts "1" in SP, and the quantity is then subtracted from the
    // totals, though it is stored here as given.
    void writeOff(int32_t date, const char* series, int32_t dn, int16_t line, int16_t g, int32_t nn, int32_t inv, const char* qty,
                  bool opposite = false, int16_t kind = 20) {
        auto& b = createOpen<db::F18B>(*ctx);
        b.clear();
        b.rec.DOKNR = kind;
        b.rec.DATA = date;
        b.rec.SER = QString::fromLatin1(series);
        b.rec.DN = dn;
        b.rec.EIL_NR = line;
        b.rec.G = g;
        b.rec.NN = nn;
        b.rec.INV = inv;
        b.rec.KIEKIS = dec(qty);
        b.rec.SP = opposite ? QStringLiteral("1") : QString();
        ASSERT_TRUE(b.add()) << dn;
    }
    // Renders a preview and returns its text. Runs of blanks and tabs become one space, so
    // expected rows can be written without the column gaps; line breaks stay. The same file is
    // overwritten on each call, so the text must be taken before the next one.
    QString pdfOf(const rpt::Document& d) {
        const QString file = dir.filePath(QStringLiteral("s.pdf"));
        QString error;
        EXPECT_TRUE(rpt::writePdf(d, file, {}, &error)) << error.toStdString();
        return report_test::pdfText(file).replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
    }
    // Two months of one truck and one driver in one unit, and in March a
    // second driver of another unit on a vehicle without a record.
    void twoMonths() {
        vehicle(10, "1", "MAN", "TRK001");
        // At 30.00 per 100 km the three truck lines have norms of 30.00, 60.00 and 15.00, which
        // make up the 105.00 of the grand total.
        norms(10, QDate(2020, 1, 1), [](db::AUT_NORM_Rec& n) { n.KNR = dec("30.00"); });
        holder(10, 7);
        ref(1, 7, QStringLiteral("Petraitis Petras"));
        ref(2, 5, QStringLiteral("Transportas"));
        employee(1, "Jonaitis Jonas");
        ref(2, 6, QStringLiteral("Remontas"));
        line(2024, 3, 1, 5, 2, 1, [](db::F44B_Rec& b) {
            b.INV = 10;
            b.AR = 100;
            // The third decimal is there to test rounding: with the 59.000 of the next line March
            // has 90.004, shown as 90.00.
            b.KURAS = dec("31.004");
        });
        line(2024, 3, 1, 5, 9, 2, [](db::F44B_Rec& b) {
            b.INV = 10;
            b.AR = 200;
            b.KURAS = dec("59.000");
        });
        // Neither vehicle 99 nor driver 2 is registered, so this line has to print with codes and
        // blanks, have no norm, and still count in the totals.
        line(2024, 3, 2, 6, 4, 4, [](db::F44B_Rec& b) {
            b.INV = 99;
            b.AR = 10;
            b.KURAS = dec("1.000");
        });
        line(2024, 4, 1, 5, 3, 3, [](db::F44B_Rec& b) {
            b.INV = 10;
            b.AR = 50;
            b.KURAS = dec("15.000");
        });
    }
    const fleet::StatementPeriod marchApril{2024, 3, 2024, 4};
    rpt::ReportSession session{{QStringLiteral("UAB Bandymas"), QString(), QString()}};
    QTemporaryDir dir;
    QStringList clipboard, notices;
    ScriptedSeam seam;
};

// One line in each month from October 2024 to March 2025, so the months read back show just where
// the period cuts.
TEST_P(Statements, ThePeriodCoversItsWholeMonthsOnly) {
    vehicle(10);
    for (auto [y, m] : {std::pair{2024, 10}, {2024, 11}, {2024, 12}, {2025, 1}, {2025, 2}, {2025, 3}})
        line(y, m, 1, 1, 1, y * 100 + m, [](db::F44B_Rec& b) { b.INV = 10; });
    struct Case {
        // The first period crosses the year's end, where comparing month numbers alone would find
        // nothing, as 11 is above 2. The second ends before it begins and must read no line. The
        // third is a single month, taken from its first day to its last.
        fleet::StatementPeriod p;
        std::vector<int> months;  // yyyymm of the lines read
        int32_t pab;
    } cases[] = {
        {{2024, 11, 2025, 2}, {202411, 202412, 202501, 202502}, st::dayNumber(2025, 2, 28)},
        {{2025, 3, 2025, 2}, {}, st::dayNumber(2025, 2, 28)},
        {{2024, 12, 2024, 12}, {202412}, st::dayNumber(2024, 12, 31)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.p.PR(), st::dayNumber(c.p.fromYear, c.p.fromMonth, 1));
        EXPECT_EQ(c.p.PAB(), c.pab);
        // Both orders must cut the period alike. Unit and driver are the same in each line, so the
        // months come out rising either way.
        for (fleet::LineOrder order : {fleet::LineOrder::ByUnit, fleet::LineOrder::ByDriver}) {
            std::vector<int> read;
            for (const db::F44B_Rec& b : fleet::readStatementLines(*ctx, c.p, order).lines) read.push_back(b.MT * 100 + b.M);
            EXPECT_EQ(read, c.months) << c.p.fromYear << "." << c.p.fromMonth;
        }
    }
}

// The tonne-kilometres, norms and rounding of a single line are checked here before pages and
// groups come into play.
TEST_P(Statements, TheLineComputationUsesTheWaybillFormsNorms) {
    vehicle(10, "1", "MAN", "TRK001");
    // The liquid rates and the _D gas rates differ, so a norm that mixed the two fuels would give
    // other figures. No gas run rate is set, which is why the 120 km of the gas line add nothing
    // to its norm.
    norms(10, QDate(2020, 1, 1), [](db::AUT_NORM_Rec& n) {
        n.KNR = dec("30.00");
        n.KNT = dec("1.50");
        n.KNTK_D = dec("2.00");
        n.KNT_D = dec("4.00");
        n.KN_UZ_V = dec("0.25");
    });
    ref(2, 5, QStringLiteral("Transportas"));
    employee(1, "Jonaitis Jonas");
    // A gas line of 2.75 t; a liquid line of 0 trips; a line of a vehicle
    // nobody registered, of unit 0 and a driver not in the register.
    line(2024, 3, 1, 5, 2, 1, [](db::F44B_Rec& b) {
        b.INV = 10;
        b.AR = 120;
        b.RA = 100;
        b.T = dec("2.75");
        b.RS = 2;
        b.KURO_TIPAS = QStringLiteral("D");
        b.KURAS_D = dec("12.345");
    });
    line(2024, 3, 1, 5, 3, 2, [](db::F44B_Rec& b) {
        b.INV = 10;
        b.AR = 200;
        b.RA = 50;
        b.T = dec("3.00");
        // With no trips the tonne-kilometres are 0.00 instead of a division by zero, and no
        // starting fuel is added to the norm.
        b.RS = 0;
        b.KURAS = dec("61.5");
    });
    line(2024, 3, 7, 0, 4, 3, [](db::F44B_Rec& b) {
        b.INV = 99;
        b.AR = 10;
    });
    const fleet::StatementLines d = fleet::readStatementLines(*ctx, {2024, 3, 2024, 3}, fleet::LineOrder::ByUnit);
    ASSERT_EQ(d.lines.size(), 3u);
    // Picks a line by its number, so the checks do not depend on the reading order. It returns a
    // copy. The number must be among the lines read, as there is no answer for one that is not.
    const auto byNumber = [&d](int32_t nr) {
        return *std::find_if(d.lines.begin(), d.lines.end(), [nr](const db::F44B_Rec& b) { return b.NR == nr; });
    };
    const fleet::IndicatorLine gas = fleet::indicatorLine(d.book, byNumber(1), false);
    EXPECT_EQ(gas.unitText, QStringLiteral("[5] Transportas"));
    EXPECT_EQ(gas.driverText, QStringLiteral("[1] Jonaitis Jonas"));
    // Laden kilometres × tonnes / trips: 100 × 2.75 / 2 = 137.50.
    EXPECT_EQ(gas.TKM1, dec("137.50"));
    // Two whole tonnes × 4.00 + 137.5 tkm × 2.00 / 100; the liquid its
    // starting fuel, 2 trips × 0.25.
    EXPECT_EQ(gas.NOR_D, dec("10.75"));
    EXPECT_EQ(gas.NOR1, dec("0.50"));
    // 12.345 goes to 12.35, half away from zero.
    EXPECT_EQ(gas.KURAS2, dec("12.35"));
    const fleet::IndicatorLine liquid = fleet::indicatorLine(d.book, byNumber(2), false);
    EXPECT_EQ(liquid.TKM1, dec("0.00"));
    EXPECT_EQ(liquid.NOR_D, dec("0.00"));
    EXPECT_EQ(liquid.NOR1, dec("64.50"));  // 200 km × 30 / 100 + 3 t × 1.50
    const fleet::IndicatorLine missing = fleet::indicatorLine(d.book, byNumber(3), false);
    // An unknown code is still shown in its brackets, with the space that would come before the
    // name.
    EXPECT_EQ(missing.unitText, QStringLiteral("[0] "));
    EXPECT_EQ(missing.driverText, QStringLiteral("[7] "));
    EXPECT_TRUE(missing.make.isEmpty() && missing.plate.isEmpty());
    // The line names vehicle 99, but the number shown is that of the vehicle record found, and
    // there is none.
    EXPECT_EQ(missing.inv, 0);

    // The norms equal those the lines' own forms show (their tables open,
    // as the forms have them).
    createOpen<db::AUT>(*ctx);
    createOpen<db::AUT_NORM>(*ctx);
    for (size_t i = 0; i < d.lines.size(); ++i) {
        const db::F44B_Rec& b = d.lines[i];
        // Ties the statements to the forms: KURO_SANAUDOS is rounded to the two places the
        // statement keeps. Only the norm of the line's own fuel is compared, so the starting fuel
        // beside a gas line is left out.
        const fleet::IndicatorLine l = fleet::indicatorLine(d.book, b, false);
        const Decimal form = fleet::KURO_SANAUDOS(*ctx, b).rounded(2);
        EXPECT_EQ(b.KURO_TIPAS.str() == QLatin1String("D") ? l.NOR_D : l.NOR1, form) << i;
    }
}

// Checks that lines of one month are summed into a row, while the same unit or driver in another
// month starts a new group.
TEST_P(Statements, TheDepartmentAndDriverStatementsGroupOncePerMonth) {
    twoMonths();
    RecordingHost host;
    fleet::departmentStatement(*ctx, host, session, marchApril, fleet::ata20_r_kind());
    ASSERT_EQ(host.previews.size(), 1u);
    EXPECT_EQ(host.previews[0].title, QStringLiteral("VOD_padaliniu_rodikliai_zin"));
    // Expected row for March: the truck's lines of 100 and 200 km become one of 300, with 90.00 by
    // the norm and 90.00 used. April's 50 km stay apart. The grand total of 106.00 is 90.00 + 1.00
    // + 15.00.
    QString text = pdfOf(host.previews[0]);
    for (const char* want : {"PADALINIŲ RODIKLIŲ ŽINIARAŠTIS", "nuo 2024-03-01 iki 2024-04-30", "[5] Transportas",
                             "[1] Jonaitis Jonas MAN 10 TRK001 300 90.00 90.00 [7] Petraitis Petras",
                             "[1] Jonaitis Jonas MAN 10 TRK001 50 15.00 15.00", "[2] 0 10 1.00", "Iš viso: 360 105.00 106.00",
                             "Buhalteris:", "(parašas)", "(pavardė)"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(want))) << want << "\n" << text.toStdString();
    // The unit of March comes again in April: its header and totals twice.
    EXPECT_EQ(text.count(QStringLiteral("[5] Transportas")), 2) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("[6] Remontas")), 1) << text.toStdString();
    // Three groups: units 5 and 6 in March and unit 5 again in April.
    EXPECT_EQ(text.count(QStringLiteral("Iš viso pagal padalinį:")), 3);
    EXPECT_EQ(text.count(QStringLiteral("Iš viso pagal vairuotoją:")), 3);

    fleet::driverStatement(*ctx, host, session, marchApril);
    ASSERT_EQ(host.previews.size(), 2u);
    text = pdfOf(host.previews[1]);
    for (const char* want : {"VAIRUOTOJŲ RODIKLIŲ ŽINIARAŠTIS", "[5] Transportas MAN 10 TRK001 300 90.00 90.00",
                             "[6] Remontas 0 10 1.00", "Iš viso: 360 105.00 106.00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(want))) << want << "\n" << text.toStdString();
    // Drivers 1 and 2 in March and driver 1 in April. Were the month not part of the group, there
    // would be two totals.
    EXPECT_EQ(text.count(QStringLiteral("Iš viso pagal vairuotoją:")), 3) << text.toStdString();

    // No line in the period: no preview.
    fleet::departmentStatement(*ctx, host, session, {2023, 1, 2023, 2}, fleet::ata20_r_kind());
    // The count is still that of the two statements above.
    EXPECT_EQ(host.previews.size(), 2u);
}

// Write-offs are matched to a vehicle by its fuel cards, and several waybill lines may name the
// same card. The data here would show a journal line added once per waybill line, or one that does
// not belong.
TEST_P(Statements, TheVehicleStatementWritesOffEachDocumentLineOnce) {
    const auto mar = [](int d) { return st::dayNumber(2024, 3, d); };
    vehicle(10, "1", "MAN", "TRK001");
    vehicle(11, "4", "VW", "CAR001");
    vehicle(12, "", "Fiat", "X1");
    // Gives the car number 44 of holder 8 as its liquid card. Its gas line below names the same
    // number and holder, so one journal line answers to both fuels.
    liquidCard(11, "2011", 44, 8);
    holder(10, 7);
    // The truck: two lines of card 501, one of card 502; a second month.
    line(2024, 3, 1, 5, 2, 1, [](db::F44B_Rec& b) {
        b.INV = 10;
        b.AR = 100;
        b.RA = 80;
        b.T = dec("2.50");
        b.RS = 2;
        b.KURAS = dec("30");
        b.OK1 = 7;
        b.KURO_NN = 501;
    });
    // Names card 501 once more in another month. A scan that did not remember what it had counted
    // would take the write-offs of that card twice.
    line(2024, 4, 1, 5, 3, 2, [](db::F44B_Rec& b) {
        b.INV = 10;
        b.AR = 50;
        b.KURAS = dec("10");
        b.OK1 = 7;
        b.KURO_NN = 501;
    });
    line(2024, 3, 1, 5, 4, 3, [](db::F44B_Rec& b) {
        b.INV = 10;
        b.AR = 10;
        b.KURAS = dec("5");
        b.OK1 = 7;
        b.KURO_NN = 502;
    });
    // The car on gas from card 33 of holder 8, which also holds its liquid card 44.
    line(2024, 3, 2, 6, 5, 4, [](db::F44B_Rec& b) {
        b.INV = 11;
        b.AR = 20;
        b.KURO_TIPAS = QStringLiteral("D");
        b.KURAS_D = dec("7");
        b.OK1 = 8;
        b.KURO_NN = 44;
    });
    line(2024, 3, 2, 6, 6, 5, [](db::F44B_Rec& b) {
        b.INV = 12;
        b.AR = 5;
        b.KURAS = dec("1");
    });
    // The third decimal tests that a quantity is rounded before it is added: 20.004 counts as
    // 20.00.
    writeOff(mar(3), "", 1, 1, 7, 501, 10, "20.004");
    writeOff(mar(4), "", 2, 1, 7, 501, 10, "2.000", true);                // of opposite sign
    writeOff(mar(5), "AB", 3, 1, 7, 501, 10, "100.000");                  // a series: passed over
    writeOff(mar(6), "", 4, 1, 7, 502, 10, "4.000");                      // after the series: counted
    // Dated one day after 30 April, the last day of the period.
    writeOff(st::dayNumber(2024, 5, 1), "", 5, 1, 7, 501, 10, "50.000");  // after the period
    writeOff(mar(7), "", 6, 1, 8, 44, 11, "6.000");                       // the car's own card and its liquid card at once
    // Same card and vehicle as the counted lines, but of kind 865; counting it would raise 22.00
    // to 31.00.
    writeOff(mar(7), "", 7, 1, 7, 501, 10, "9.000", false, 865);          // not a write-off

    const std::vector<fleet::VehicleTotals> rows = fleet::vehicleTotals(*ctx, marchApril, false);
    ASSERT_EQ(rows.size(), 3u);
    // By group: the blank group first, then trucks, then cars.
    EXPECT_EQ(rows[0].AUT_INV, 12);
    const fleet::VehicleTotals& truck = rows[1];
    EXPECT_EQ(truck.AUT_INV, 10);
    // 100 and 50 km on card 501 and 10 on 502: a vehicle has one row whatever the month or card.
    EXPECT_EQ(truck.RIDA, 160);
    EXPECT_EQ(truck.RIDA_KR, 80);
    // Only the first truck line carries cargo: 80 km × 2.50 t / 2 trips.
    EXPECT_EQ(truck.TONM, dec("100.00"));
    // The fuel taken according to the waybills, 30 + 10 + 5, is kept apart from the fuel written
    // off.
    EXPECT_EQ(truck.G1, dec("45.00"));
    EXPECT_EQ(truck.NUR1, dec("22.00"));  // 20.00 - 2.00 + 4.00, each line once
    EXPECT_EQ(truck.MAT, 7);
    const fleet::VehicleTotals& car = rows[2];
    // The one journal line of 6.000 stands under gas and under liquid fuel: the once-only rule
    // holds within a fuel, not across the two.
    EXPECT_EQ(car.NUR2, dec("6.00"));
    EXPECT_EQ(car.NUR1, dec("6.00"));
    EXPECT_EQ(car.G2, dec("7.00"));

    RecordingHost host;
    fleet::vehicleStatement(*ctx, host, session, marchApril, fleet::zin16_r_kind());
    ASSERT_EQ(host.previews.size(), 1u);
    const QString text = pdfOf(host.previews[0]);
    // The grand total of 185 km is 160 for the truck, 20 for the car and 5 for the vehicle with no
    // group.
    for (const char* want : {"AUTOMOBILIŲ RODIKLIŲ ŽINIARAŠTIS", "Fiat 12 X1 5",
                             "Iš viso sunkvežimiai:", "Iš viso lengvieji automobiliai:", "MAN 10 TRK001 160 80 2.50 100.00 2",
                             "Iš viso: 185 80 2.50 100.00 2"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(want))) << want << "\n" << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("Iš viso:")), 2) << text.toStdString();  // the blank group's and the grand total

    // Nothing in the period: "ataskaitai nėra".
    fleet::vehicleStatement(*ctx, host, session, {2023, 1, 2023, 1}, fleet::zin16_r_kind());
    EXPECT_EQ(host.previews.size(), 1u);
    // With nothing to print the host is told so once, and the preview count stays as it was.
    EXPECT_EQ(host.empty, 1);
}

// The same fields of a waybill line carry hours for a vessel: T holds 10.50 hours here, while for
// the truck it holds tonnes. Group "7" decides which reading applies.
TEST_P(Statements, TheVesselStatementsListVesselsInHours) {
    vehicle(10, "1", "MAN", "TRK001");
    vehicle(20, "7", "Baltija", "LT-0042");
    norms(20, QDate(2020, 1, 1), [](db::AUT_NORM_Rec& n) {
        n.PIL_SV = dec("8.00");
        n.LAIS_SV = dec("2.00");
    });
    // A truck in the same unit, month and driver as the vessel, so only the vehicle group can keep
    // it off the vessel statements.
    line(2024, 3, 1, 5, 2, 1, [](db::F44B_Rec& b) {
        b.INV = 10;
        b.AR = 100;
        b.T = dec("4.00");
        b.AGV = dec("3.00");
    });
    line(2024, 3, 1, 5, 3, 2, [](db::F44B_Rec& b) {
        b.INV = 20;
        b.T = dec("10.50");
        b.AGV = dec("1.25");
        b.HA = dec("0.75");
        b.RS = 1;
        b.KURAS = dec("90");
    });
    const fleet::StatementPeriod march{2024, 3, 2024, 3};
    RecordingHost host;
    // The half hour over ten brings no norm: 10 × 8.00 + 1.25 × 2.00 = 82.50. The 0.75 is listed
    // in its own column but adds nothing to that sum.
    fleet::departmentStatement(*ctx, host, session, march, fleet::ata20_r2_kind());
    ASSERT_EQ(host.previews.size(), 1u);
    QString text = pdfOf(host.previews[0]);
    // 10 whole hours × 8.00 + 1.25 idle hours × 2.00.
    for (const char* want :
         {"Laivas", "Pilna", "Manevra-", "Baltija 20 LT-0042 10.50 1.25 0.75 82.50 90.00", "Iš viso: 10.50 1.25 0.75 82.50"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(want))) << want << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("TRK001"))) << text.toStdString();

    fleet::vehicleStatement(*ctx, host, session, march, fleet::zin16_r2_kind());
    ASSERT_EQ(host.previews.size(), 2u);
    text = pdfOf(host.previews[1]);
    for (const char* want : {"LAIVŲ RODIKLIŲ ŽINIARAŠTIS", "Pilna", "Laisva", "Baltija 20 LT-0042 10.50 1.25 0.75 1 82.50 90.00",
                             "Iš viso: 10.50 1.25 0.75 1 82.50 90.00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(want))) << want << "\n" << text.toStdString();
    // "Bendra" belongs to the kilometre heading of the road form, so its absence shows that the
    // vessel form has its own heading.
    EXPECT_FALSE(text.contains(QStringLiteral("TRK001")) || text.contains(QStringLiteral("Bendra"))) << text.toStdString();

    // The road statements keep the vessel.
    fleet::vehicleStatement(*ctx, host, session, march, fleet::zin16_r_kind());
    ASSERT_EQ(host.previews.size(), 3u);
    text = pdfOf(host.previews[2]);
    EXPECT_TRUE(text.contains(QStringLiteral("TRK001")) && text.contains(QStringLiteral("LT-0042"))) << text.toStdString();
}

// Exporting is a side effect of building the pages. The test first takes a preview with the export
// off and holds the later one against it, then reads what was written.
TEST_P(Statements, TheDepartmentStatementExportsItsHeadAndLines) {
    twoMonths();
    RecordingHost host;
    // The export off: the same pages, nothing exported.
    fleet::departmentStatement(*ctx, host, session, marchApril, fleet::ata20_r_kind());
    ASSERT_EQ(host.previews.size(), 1u);
    EXPECT_TRUE(notices.isEmpty() && clipboard.isEmpty());

    const QString path = dir.filePath(QStringLiteral("rodikliai.txt"));
    // Target 3 is the file and 1, used further down, the clipboard; the second value is the
    // separator between fields.
    rpt::setExportSettings({3, QLatin1Char(';'), 1, path});
    fleet::departmentStatement(*ctx, host, session, marchApril, fleet::ata20_r_kind());
    ASSERT_EQ(host.previews.size(), 2u);
    EXPECT_EQ(host.previews[1].count(), host.previews[0].count());
    // Same text on the pages with and without the export.
    EXPECT_EQ(pdfOf(host.previews[1]), pdfOf(host.previews[0]));
    ASSERT_EQ(notices.size(), 1);
    // The bar in front comes from the notice's empty heading; the other bars belong to the
    // message.
    EXPECT_EQ(notices[0], QStringLiteral("|Ataskaita išsaugota faile:|") + path);
    // An export serves one statement and then switches itself off, which is why the settings are
    // made again before each of the next runs.
    EXPECT_EQ(rpt::exportSettings().target, 0);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = st::fromCp1257(f.readAll()).split(QStringLiteral("\r\n"));
    // The loop below reads up to lines[9], so a shorter file must stop the test here.
    ASSERT_GE(lines.size(), 11);
    const QLocale l;
    // The export writes dates in the short format of the machine's locale, so the expected text is
    // built with the same locale and not typed in.
    const QString shortDay = [&l](int y, int m, int d) { return l.toString(QDate(y, m, d), QLocale::ShortFormat); }(2024, 3, 1);
    // Only the start is compared, as the time of day follows the date and changes from run to run.
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("\"\";\"\";\"\";\"Formavimo laikas\";\"") +
                                    l.toString(QDate::currentDate(), QLocale::ShortFormat)))
        << lines[1].toStdString();
    // The file has one row per waybill line: 100 and 200 km stand apart here, while the page joins
    // them into 300. Numbers lose their closing zeros, so 31.004, rounded to 31.00, is written as
    // "31". The unknown driver is "[2]", without the space the page text has after the brackets.
    const QStringList expected = {
        QStringLiteral("\"PADALINIŲ RODIKLIŲ ŽINIARAŠTIS\""),
        QStringLiteral("\"Nuo ") + shortDay + QStringLiteral(" iki ") + l.toString(QDate(2024, 4, 30), QLocale::ShortFormat) +
            QLatin1Char('"'),
        QStringLiteral("\"\""),
        QStringLiteral(
            "\"Vairuotojas\";\"Struktūrinis padalinys\";\"Markė\";\"Aut. inv. nr.\";\"Aut. valst. nr.\";\"Bendra rida km\";"
            "\"Viso tonkilometrių\";\"Agregato darbo val.\";\"Skystas kuras pagal normas\";\"Skystas kuras gautas\";"
            "\"Dujinis kuras pagal normas\";\"Dujinis kuras gautas\""),
        QStringLiteral(
            "\"[1] Jonaitis Jonas\";\"[5] Transportas\";\"MAN\";\"10\";\"TRK001\";\"100\";\"0\";\"0\";\"30\";\"31\";\"0\";\"0\""),
        QStringLiteral(
            "\"[1] Jonaitis Jonas\";\"[5] Transportas\";\"MAN\";\"10\";\"TRK001\";\"200\";\"0\";\"0\";\"60\";\"59\";\"0\";\"0\""),
        QStringLiteral("\"[2]\";\"[6] Remontas\";\"\";\"0\";\"\";\"10\";\"0\";\"0\";\"0\";\"1\";\"0\";\"0\""),
        QStringLiteral(
            "\"[1] Jonaitis Jonas\";\"[5] Transportas\";\"MAN\";\"10\";\"TRK001\";\"50\";\"0\";\"0\";\"15\";\"15\";\"0\";\"0\""),
    };
    // Compared as standard strings so that a failure prints readable text.
    for (int i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[2 + i].toStdString(), expected[i].toStdString()) << i;

    // To the clipboard: the lines and nothing in front of them.
    rpt::setExportSettings({1, QLatin1Char('\t'), 2, path});
    fleet::departmentStatement(*ctx, host, session, marchApril, fleet::ata20_r_kind());
    ASSERT_EQ(clipboard.size(), 1);
    EXPECT_FALSE(clipboard[0].contains(QStringLiteral("=mid")));
    // Clipboard rows are divided by a bare carriage return and have no quotes, unlike the CRLF and
    // quoted fields of the file.
    EXPECT_TRUE(clipboard[0].startsWith(QStringLiteral("\r\t\t\tFormavimo laikas"))) << clipboard[0].toStdString();
    EXPECT_TRUE(clipboard[0].contains(QStringLiteral("\r[2]\t[6] Remontas\t\t0\t\t10\t0\t0\t0\t1\t0\t0\r")))
        << clipboard[0].toStdString();
    ASSERT_EQ(notices.size(), 2);
    EXPECT_EQ(notices[1], QStringLiteral("|Ataskaita padėta į atmintį.|Norimoje programoje paspauskite klavišų kombinaciją "
                                         "CTRL+V |informacijai iš atminties įklijuoti "));

    // Through the program's clipboard under the offscreen platform.
    rpt::setExportSinks({{}, [this](const QString& h, const QString& m) { notices << h + QLatin1Char('|') + m; }, dir.path()});
    rpt::setExportSettings({1, QLatin1Char('\t'), 1, path});
    fleet::departmentStatement(*ctx, host, session, marchApril, fleet::ata20_r_kind());
    const QString pasted = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(pasted.startsWith(QStringLiteral("\r\t\t\tFormavimo laikas"))) << pasted.toStdString();
    EXPECT_TRUE(pasted.contains(QStringLiteral("Transportas\tMAN\t10\tTRK001\t50\t0\t0\t15\t15\t0\t0\r")))
        << pasted.toStdString();
}

// The statement must come out whole even when its export fails at the start.
TEST_P(Statements, AnExportLineThatCannotBeWrittenStopsTheExportNotTheSums) {
    twoMonths();
    RecordingHost host;
    fleet::departmentStatement(*ctx, host, session, marchApril, fleet::ata20_r_kind());
    // The folder "nera" is never made, so opening a file in it fails with a path error.
    const QString path = dir.filePath(QStringLiteral("nera/rodikliai.txt"));
    rpt::setExportSettings({3, QLatin1Char(';'), 1, path});
    fleet::departmentStatement(*ctx, host, session, marchApril, fleet::ata20_r_kind());
    ASSERT_EQ(host.previews.size(), 2u);
    EXPECT_EQ(pdfOf(host.previews[1]), pdfOf(host.previews[0]));
    EXPECT_TRUE(pdfOf(host.previews[1]).contains(QStringLiteral("Iš viso: 360 105.00 106.00")));
    // Four lines were due for export, yet the user is told once: after the first failure no
    // further write is tried.
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_TRUE(seam.shown[0].text.contains(path)) << seam.shown[0].text.toStdString();
    EXPECT_TRUE(seam.shown[0].text.contains(st::errorMessage(st::E_PATH))) << seam.shown[0].text.toStdString();
    // The notice that the report was saved must not follow a failure.
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_FALSE(QFile::exists(path));
    // The failed export has to be closed, or it would still be open when the next statement
    // starts.
    EXPECT_FALSE(rpt::exportOpen());
}

TEST_P(Statements, ThePeriodWindowStartsFromTheCurrentMonthAndWrapsTheYear) {
    twoMonths();
    fleet::FleetState& s = fleet::fleetState();
    // An old period is put in the state to show that the window does not offer it: it starts from
    // today's month.
    s.MET_NUO = 2001;
    s.MEN_NUO = 5;
    const QDate today = QDate::currentDate();
    int seen = 0;
    // The handler is set up before the call, because runStatement does not return until the modal
    // window closes.
    onModal<fm::FormWindow>(
        [&](fm::FormWindow* w) {
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Laikotarpis"));
            EXPECT_TRUE(w->okButton()->isDefault());
            auto spin = [w](const char* name) { return w->findChild<QSpinBox*>(QString::fromLatin1(name)); };
            EXPECT_EQ(spin("MET_NUO")->value(), today.year());
            EXPECT_EQ(spin("MEN_NUO")->value(), today.month());
            EXPECT_EQ(spin("MEN_IKI")->value(), today.month());
            // Leaving by cancel must end the statement quietly, with no message.
            w->cancel();
        },
        &seen);
    fleet::runStatement(*ctx, fleet::ata20_r_kind());
    EXPECT_EQ(seen, 1);
    EXPECT_TRUE(seam.shown.empty());

    onModal<fm::FormWindow>(
        [&](fm::FormWindow* w) {
            auto spin = [w](const char* name) { return w->findChild<QSpinBox*>(QString::fromLatin1(name)); };
            // The year is set before the month is stepped, since stepping past either end changes
            // it: one below 1 gives 12 and takes a year off, one above 12 gives 1 and adds a year.
            spin("MET_NUO")->setValue(2024);
            spin("MEN_NUO")->setValue(1);
            spin("MEN_NUO")->stepDown();
            EXPECT_EQ(spin("MET_NUO")->value(), 2023);
            EXPECT_EQ(spin("MEN_NUO")->value(), 12);
            spin("MET_IKI")->setValue(2024);
            spin("MEN_IKI")->setValue(12);
            spin("MEN_IKI")->stepUp();
            EXPECT_EQ(spin("MET_IKI")->value(), 2025);
            EXPECT_EQ(spin("MEN_IKI")->value(), 1);
            w->ok();
        },
        &seen);
    EXPECT_EQ(fleet::zin14_f(*ctx), fm::RS_COMPLETED);
    // Two, because both handlers add to the same counter.
    EXPECT_EQ(seen, 2);
    // OK is what carries the spin values into the fleet state, where the statement then finds its
    // period.
    EXPECT_EQ(s.MET_NUO, 2023);
    EXPECT_EQ(s.MEN_NUO, 12);
    EXPECT_EQ(s.MET_IKI, 2025);
    EXPECT_EQ(s.MEN_IKI, 1);
}

// Position 92 closes both department forms, 91 the driver statement and 90 both vehicle forms. The
// cases marked true show that lacking one right leaves another statement open.
TEST_P(Statements, EachStatementIsClosedByItsOwnRight) {
    struct Case {
        int position;
        const fleet::StatementKind* kind;
        bool opens;
    } cases[] = {{92, &fleet::ata20_r_kind(), false}, {92, &fleet::ata20_r2_kind(), false}, {92, &fleet::zin14_r_kind(), true},
                 {91, &fleet::zin14_r_kind(), false}, {91, &fleet::ata20_r_kind(), true},   {90, &fleet::zin16_r_kind(), false},
                 {90, &fleet::zin16_r2_kind(), false}};
    for (const Case& c : cases) {
        logInWithout(*ctx, c.position);
        int seen = 0;
        // The handler's timer is kept so it can be deleted after the call. When the right is
        // missing no window appears, and a timer left waiting could cancel the window of a later
        // case and count it for this one.
        QTimer* t = onModal<fm::FormWindow>([](fm::FormWindow* w) { w->cancel(); }, &seen);
        fleet::runStatement(*ctx, *c.kind);
        delete t;
        EXPECT_EQ(seen, c.opens ? 1 : 0) << c.position << " " << c.kind->name.toStdString();
        // A missing right closes the statement without a message.
        EXPECT_TRUE(seam.shown.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, Statements, ::testing::ValuesIn(backends()), backendName);

}  // namespace
