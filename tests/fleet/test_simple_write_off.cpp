// The monthly write-off of the simple waybills on both backends: the norm
// of the kilometres by the vehicle's own run norm rounded to 0.01, the
// excess on the over-norm account or as an entry naming no document line,
// a full waybill line posted by its kilometres only, and no starting fuel.
#include "dialogs/mem.h"
#include "fleet/core/process.h"
#include "fleet/waybills/simple_waybills.h"
#include "report/desktop.h"
#include "waybill_fixture.h"

#include <QDir>
#include <QFile>

using namespace testing_support;

namespace {

constexpr int kYear = 2024, kMonth = 5;

// The empty strings fix the fallbacks: a blank season takes the rate of "Ž", a blank kind that of
// "D". The four rates differ, so picking the wrong field cannot pass by chance.
TEST(SimpleNorm, KilometresAtTheRunNormOfTheSeasonAndKind) {
    db::AUT_Rec v{};
    v.KNR = dec("7.45"), v.KNRZ = dec("8.10"), v.KNR_D = dec("10.00"), v.KNRZD = dec("11.00");
    struct Case {
        const char* kind;
        const char* season;
        const char* rate;
    } cases[] = {
        {"S", "V", "7.45"}, {"S", "Ž", "8.10"}, {"S", "", "8.10"}, {"D", "V", "10.00"}, {"D", "Ž", "11.00"}, {"", "V", "10.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fleet::simpleRunRate(v, QString::fromUtf8(c.kind), QString::fromUtf8(c.season)), dec(c.rate))
            << c.kind << c.season;
    EXPECT_EQ(fleet::simpleNorm(123, dec("7.45"), 3), dec("9.164"));  // 9.1635, half away from zero
    EXPECT_EQ(fleet::simpleNorm(123, dec("7.45"), 2), dec("9.16"));
}

// Each test starts with three vehicles whose run norms stand in their own AUT records, beside
// dated AUT_NORM rows that must not be used. The write-off's problem list goes to a file the test
// can read back, and the request to open it is only recorded.
class SimpleWriteOff : public WaybillRows {
protected:
    void SetUp() override {
        WaybillRows::SetUp();
        // A skip or fatal failure in the base SetUp ends only that function, so it is checked here
        // before the context is used.
        if (IsSkipped() || HasFatalFailure()) return;
        app::resetState();
        list_ = QDir(inst->config().workDir).filePath(QStringLiteral("kl_trasa.txt"));
        fleet::fleetState().KL_TRASA_ = list_;
        // The opener is a global that now holds this fixture's pointer, so TearDown has to empty
        // it before the object goes.
        rpt::desktopOpener() = [this](const QString& path) { opened_.push_back(path); };
        auto& z = createOpen<db::ZIM14>(*ctx);
        z.clear();
        ASSERT_TRUE(z.add());
        for (auto* t : std::initializer_list<st::Table*>{&createOpen<db::FPAGRA>(*ctx), &createOpen<db::F18B>(*ctx),
                                                         &createOpen<db::NFIVOD>(*ctx), &createOpen<db::PAVAD>(*ctx),
                                                         &createOpen<db::AUT_NORM>(*ctx)})
            ASSERT_TRUE(t->isOpen());
        vehicle(101, "1", "MAN", "ABC123");
        vehicle(102, "1", "VW", "XYZ789");
        vehicle(103, "1", "Škoda", "GAS002");
        runNorm(101, [](db::AUT_Rec& a) { a.KNR = dec("8.00"); });
        runNorm(102, [](db::AUT_Rec& a) { a.KNR = dec("7.45"); });
        // Vehicle 103 has a gas rate only; its KNR is not set here.
        runNorm(103, [](db::AUT_Rec& a) { a.KNR_D = dec("10.00"); });
        // A liquid card for the gas vehicle: starting fuel written off by mistake would show on it
        // as a quantity issued.
        liquidCard(103, "2011", 900, 3);
        // The dated history and the starting fuel the full waybills would use.
        for (int32_t inv : {101, 102, 103})
            norms(inv, QDate(2024, 1, 1), [](db::AUT_NORM_Rec& n) {
                n.KNR = dec("1.00"), n.KNT = dec("5.00"), n.KNAV = dec("3.00"), n.KN_UZ_V = dec("0.30");
            });
    }
    void TearDown() override {
        rpt::desktopOpener() = {};
        fleet::fleetState().KL_TRASA_.clear();
        WaybillRows::TearDown();
        app::resetState();
    }
    // Reads the stored record by its key before changing it, so the put keeps what vehicle() wrote
    // in the other fields.
    template <typename F>
    void runNorm(int32_t inv, F set) {
        auto& a = createOpen<db::AUT>(*ctx);
        a.clear();
        a.rec.INV = inv;
        ASSERT_TRUE(a.get(db::AUT::INV_KEY));
        set(a.rec);
        ASSERT_TRUE(a.put());
    }
    QStringList listLines() {
        QFile f(list_);
        if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("<none>")};
        QStringList l = st::fromCp1257(f.readAll()).split(QStringLiteral("\r\n"));
        if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
        return l;
    }
    QString list_;
    std::vector<QString> opened_;
    RecordingPresenter rec;
    ScriptedSeam seam;
};

TEST_P(SimpleWriteOff, TheKilometresNormOnlyAndNoStartingFuel) {
    card("2011", 500, 3, "1000", "1000");
    card("2012", 600, 3, "100", "50");
    card("2011", 900, 3, "100", "150");
    // Builds the filler of a liquid-fuel line. The inner lambda copies its arguments because it
    // runs after this call has returned. Fuel within the norm goes to SSAK1, the excess to
    // VIR_SSAD when that is not empty.
    auto liquid = [](int32_t inv, int32_t km, const char* used, const char* over) {
        return [=](db::F44B_Rec& r) {
            r.INV = inv, r.AR = km, r.KURAS = dec(used);
            r.SSAD1 = QStringLiteral("2011"), r.KURO_NN = 500, r.OK1 = 3;
            r.SSAK1 = QStringLiteral("6111"), r.STR1 = 5;
            r.VIR_SSAD = QString::fromLatin1(over), r.VIR_STR = 6;
        };
    };
    driver(kYear, kMonth, 1, "Adomaitis", 1);
    line(kYear, kMonth, 1, 1, 2, 0, liquid(101, 100, "10.000", "6112"));  // 8.000 and 2.000 over the norm
    driver(kYear, kMonth, 2, "Baltrus", 1);
    line(kYear, kMonth, 2, 1, 3, 0, liquid(101, 100, "10.000", ""));  // no over-norm account
    driver(kYear, kMonth, 3, "Cibulskis", 1);
    // 123 km × 7.45 / 100 = 9.1635, posted as 9.160; the excess is taken from the rounded norm,
    // 20.000 − 9.160 = 10.840, so the two parts add up to the fuel used.
    line(kYear, kMonth, 3, 1, 4, 0, liquid(102, 123, "20.000", "6112"));  // 9.1635 rounded to 9.16
    driver(kYear, kMonth, 4, "Dainius", 1);
    line(kYear, kMonth, 4, 1, 5, 0, [&](db::F44B_Rec& r) {  // a full waybill's line: cargo and hours count for nothing
        // 100 km × 8.00 / 100 equals the 8.000 used, so one line without excess is expected. Norms
        // for cargo or hours would change the split.
        liquid(101, 100, "8.000", "6112")(r);
        r.T = dec("5.00"), r.RA = 80, r.AGV = dec("2.00"), r.HA = dec("3.00"), r.RS = 2;
    });
    driver(kYear, kMonth, 5, "Eimutis", 1);
    line(kYear, kMonth, 5, 1, 6, 0, [](db::F44B_Rec& r) {  // gas, two trips: no starting fuel
        // 50 km × 10.00 / 100 = 5.000, just the gas used. The two trips would bring 0.60 of liquid
        // fuel if the dated norm were applied.
        r.INV = 103, r.AR = 50, r.RS = 2, r.KURO_TIPAS = QStringLiteral("D"), r.KURAS_D = dec("5.000");
        r.SSAD1 = QStringLiteral("2012"), r.KURO_NN = 600, r.OK1 = 3;
        r.SSAK1 = QStringLiteral("6111"), r.STR1 = 5;
    });

    const fleet::WriteOffResult r = fleet::FORMUOTI_NURASYMA(*ctx, kYear, kMonth, fleet::simpleWaybills());
    ASSERT_EQ(r.end, fleet::WriteOffResult::End::Done) << r.failure.toStdString();
    EXPECT_EQ(r.number, 1);
    // Five waybills give seven lines: the first and third split in two, and the second leaves only
    // its 8.000 because its excess has no account. The order is that of the waybills, not of the
    // vehicles: the last 8.000 of vehicle 101 follows both lines of 102.
    struct L {
        int32_t nn;
        const char* kiekis;
        const char* ssad;
    } want[] = {
        {500, "8.000", "6111"},  {500, "2.000", "6112"}, {500, "8.000", "6111"}, {500, "9.160", "6111"},
        {500, "10.840", "6112"}, {500, "8.000", "6111"}, {600, "5.000", "6111"},
    };
    auto& f = createOpen<db::F18B>(*ctx);
    std::vector<db::F18B_Rec> lines;
    f.set(db::F18B::INV_KEY);
    while (f.next()) lines.push_back(f.rec);
    // Fatal on a mismatch, since the loop below indexes the expected lines by the position of the
    // read ones.
    ASSERT_EQ(lines.size(), std::size(want));
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].NN, want[i].nn) << i;
        EXPECT_EQ(lines[i].KIEKIS.value(), dec(want[i].kiekis)) << i;
        EXPECT_EQ(lines[i].SSAD.str(), QString::fromLatin1(want[i].ssad)) << i;
    }
    EXPECT_TRUE(cardNow("2011", 900, 3).ISRK.value().isZero());  // the gas vehicle's liquid-fuel card is not touched
    EXPECT_EQ(cardNow("2012", 600, 3).ISRK.value(), dec("5.000"));
    // One entry: the excess without an account, its amount blank-padded,
    // no document line named.
    const QStringList l = listLines();
    ASSERT_EQ(l.size(), 3) << l.join(QLatin1Char('\n')).toStdString();
    // Seven blanks and the five characters of "2.000" make an amount field twelve wide.
    EXPECT_EQ(l[1], QStringLiteral("Nenurašyta virš normos ") + QString(7, QLatin1Char(' ')) + QStringLiteral("2.000 kuro"));
    EXPECT_TRUE(l[0].contains(QStringLiteral("Baltrus"))) << l[0].toStdString();
    // The list is handed to the desktop once for the whole run.
    EXPECT_EQ(opened_.size(), 1u);
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Backends, SimpleWriteOff, ::testing::ValuesIn(backends()), backendName);
