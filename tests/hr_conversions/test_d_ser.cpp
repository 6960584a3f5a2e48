// Contracts made from the DOS version's data and their probation dates
// rewritten, on both backends; the service window does its work as it opens.
#include "conv_fixture.h"
#include "hr/conversions/d_ser.h"
#include "hr/conversions/d_ser_window.h"
#include "tables/employees.h"
#include "tables/staff.h"

#include <QApplication>

using namespace conv_test;

namespace {

class DosContracts : public Folder {
protected:
    void employee(int tn, int sutnr) {
        auto& e = made<db::ZM01D>();
        e.clear();
        e.rec.TN = int16_t(tn);
        e.rec.PVT = QStringLiteral("Darbuotojas %1").arg(tn);
        e.rec.SUTNR = sutnr;
        e.rec.SUTDATA = 70000 + tn;
        e.rec.DPDAT = 70010 + tn;
        e.rec.ST = 3;
        e.rec.PAR = 12;
        ASSERT_TRUE(e.add());
    }
    void dos(int tn, const char* kind, const char* months, int32_t probationDay) {
        auto& p = made<db::PAPILD>();
        p.clear();
        p.rec.TN = tn;
        p.rec.DARBDAVYS = "UAB Medis";
        p.rec.SUT_TIPAS = kind;
        p.rec.TIPAS_DAT = 75000;
        p.rec.ISBAND_LAIK = months;
        p.rec.ISBAND_DAT = probationDay;
        p.rec.SUTRUP = "sutrumpintas";
        p.rec.SUTRUP3 = "ketvirta";
        p.rec.UZMOK1 = "atlyginimas";
        p.rec.DARBD_ISP = "darbdavys";
        p.rec.DARBU_ISP1 = "darbuotojas";
        ASSERT_TRUE(p.add());
    }
    // The contract rows by staff number.
    std::map<int, db::ZMSUT_Rec> contracts() {
        std::map<int, db::ZMSUT_Rec> out;
        auto& s = made<db::ZMSUT>();
        s.set(-1);
        while (s.next()) out[s.rec.TN] = s.rec;
        return out;
    }
    void closeAll() {
        made<db::ZM01D>().close();
        made<db::PAPILD>().close();
        made<db::ZMSUT>().close();
    }
};

TEST_P(DosContracts, ContractsFromThePayrollRowAndTheDosData) {
    employee(1, 501);
    employee(2, 502);
    employee(3, 503);
    dos(2, "Terminuota", "3", 73050);
    dos(3, "terminuota", "du", 0);
    closeAll();

    auto r = hr::conv::D_SER(*ctx, 0);
    EXPECT_EQ(r.added, 3);
    auto c = contracts();
    ASSERT_EQ(c.size(), 3u);
    // Without DOS data: the payroll fields only, an indefinite contract.
    EXPECT_EQ(int32_t(c[1].SUTNR), 501);
    EXPECT_EQ(int32_t(c[1].SUTDATA), 70001);
    EXPECT_EQ(int32_t(c[1].DPDAT), 70011);
    EXPECT_EQ(int16_t(c[1].ST), 3);
    EXPECT_EQ(int16_t(c[1].PAR), 12);
    EXPECT_EQ(c[1].SUT_TIPAS, 0);
    EXPECT_TRUE(c[1].DARBD.isBlank());
    EXPECT_TRUE(c[1].ISBAND_DAT.isBlank());
    // With DOS data.
    EXPECT_EQ(c[2].SUT_TIPAS, 1);
    EXPECT_EQ(c[2].DARBD.str(), QStringLiteral("UAB Medis"));
    EXPECT_EQ(int32_t(c[2].TIPAS_DAT), 75000);
    EXPECT_EQ(c[2].ISBAND_LAIK, 3);
    EXPECT_EQ(c[2].ISBAND_DAT.str(), QStringLiteral("73050"));
    EXPECT_EQ(c[2].SUTRUP.str(), QStringLiteral("sutrumpintas"));
    EXPECT_EQ(c[2].SUTRUP3.str(), QStringLiteral("ketvirta"));
    EXPECT_EQ(c[2].UZMOK1.str(), QStringLiteral("atlyginimas"));
    EXPECT_EQ(c[2].DARBD_ISP.str(), QStringLiteral("darbdavys"));
    EXPECT_EQ(c[2].DARBU_ISP1.str(), QStringLiteral("darbuotojas"));
    EXPECT_TRUE(c[2].DARBD_ISP2.isBlank());
    EXPECT_TRUE(c[2].DARBU_ISP4.isBlank());
    // "terminuota" in lower case is no fixed-term contract; a period that is
    // no number counts as 0.
    EXPECT_EQ(c[3].SUT_TIPAS, 0);
    EXPECT_EQ(c[3].ISBAND_LAIK, 0);
    EXPECT_EQ(c[3].ISBAND_DAT.str(), QStringLiteral("0"));
    closeAll();

    // Run again: no second contract for the same key.
    auto again = hr::conv::D_SER(*ctx, 0);
    EXPECT_EQ(again.added, 0);
    EXPECT_EQ(again.skipped, 3);
    EXPECT_EQ(contracts().size(), 3u);
}

TEST_P(DosContracts, ProbationDatesBecomeDateTexts) {
    struct Case {
        const char* stored;
        const char* after;
    };
    const Case cases[] = {
        {"73050", "2000.12.29"},  // the digits of a day number
        {"65000", "1978.12.15"},
        {"0", ""},                     // no date
        {"2000.12.29", "2000.12.29"},  // already a date
        {"6 mėn.", "6 mėn."},          // the user's own text
        {"", ""},
    };
    auto& s = made<db::ZMSUT>();
    for (size_t i = 0; i < std::size(cases); ++i) {
        s.clear();
        s.rec.TN = int16_t(i + 1);
        s.rec.ISBAND_DAT = QString::fromUtf8(cases[i].stored);
        ASSERT_TRUE(s.add());
    }
    s.close();
    auto r = hr::conv::D_SER(*ctx, 1);
    EXPECT_EQ(r.rewritten, 3);
    EXPECT_EQ(r.readErrors, 0);
    auto c = contracts();
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(c[int(i + 1)].ISBAND_DAT.str(), QString::fromUtf8(cases[i].after)) << cases[i].stored;
    closeAll();
    EXPECT_EQ(hr::conv::D_SER(*ctx, 1).rewritten, 0);
}

// A row that cannot be read is reported and the run goes on past it.
TEST_P(DosContracts, AnUnreadableContractIsReportedAndPassed) {
    auto& s = made<db::ZMSUT>();
    for (int tn : {1, 2, 3}) {
        s.clear();
        s.rec.TN = int16_t(tn);
        s.rec.ISBAND_DAT = "73050";
        ASSERT_TRUE(s.add());
    }
    s.set(-1);
    ASSERT_TRUE(s.next());
    ASSERT_TRUE(s.next());
    ASSERT_TRUE(spoil(s));
    s.close();
    auto r = hr::conv::D_SER(*ctx, 1);
    EXPECT_EQ(r.readErrors, 1);
    EXPECT_EQ(r.rewritten, 2);
    ASSERT_EQ(seam->shown.size(), 1u);
    EXPECT_EQ(seam->shown[0].caption, QStringLiteral("Darbo sutarčių tvarkymas"));
    EXPECT_TRUE(seam->shown[0].text.contains(QStringLiteral("47"))) << seam->shown[0].text.toStdString();
}

TEST_P(DosContracts, TheWindowWorksAsItOpensAndGivesTheTablesBack) {
    employee(1, 501);
    closeAll();
    auto& sut = ctx->table<db::ZMSUT>();
    {
        hr::conv::DSerWindow w(*ctx, 0);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Darbo sutarčių tvarkymas"));
        EXPECT_EQ(w.result().added, 1);
        EXPECT_EQ(sut.used(), 1);  // kept while the window is open
        EXPECT_TRUE(sut.isOpen());
    }
    EXPECT_EQ(sut.used(), 0);
    EXPECT_FALSE(sut.isOpen());
    EXPECT_EQ(contracts().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Backends, DosContracts, ::testing::ValuesIn(testing_support::backends()), label);

}  // namespace

int main(int argc, char** argv) {
    // The window is made headless, also when the tests are only listed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
