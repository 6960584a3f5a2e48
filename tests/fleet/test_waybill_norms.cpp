// The fuel by norms over the norm history, the waybill texts and line
// counts, the document-number counters and the month's write-off mark, on
// both backends.
#include "fleet/core/doc_number.h"
#include "fleet/core/process.h"
#include "fleet/fuel/period_mark.h"
#include "fleet/vehicles/fuel_norms.h"
#include "fleet/waybills/waybill_numbers.h"
#include "fleet/waybills/waybill_state.h"
#include "waybill_fixture.h"

using namespace testing_support;

namespace {

// The figure is ra × t ÷ rs, kept to one decimal: 120 × 10.00 ÷ 2 = 600.0, and 7 × 0.25 ÷ 2 =
// 0.875 comes out as 0.9. Zero trips must give 0 and not a division by zero.
TEST(FuelNorms, TonneKilometresOfALine) {
    struct C {
        int32_t ra;
        const char* t;
        int32_t rs;
        const char* tkm;
    } cases[] = {
        {120, "10.00", 2, "600.0"},
        {120, "10.00", 0, "0"},
        {100, "3.33", 3, "111.0"},
        {7, "0.25", 2, "0.9"},
    };
    for (const C& c : cases) EXPECT_EQ(fleet::tonneKilometres(c.ra, dec(c.t), c.rs), dec(c.tkm)) << c.ra << " " << c.t;
}

// Vehicle 101 has two norm rows, so a result shows which one was applied. In the first row each
// norm has a value of its own, so a norm taken from the wrong field changes the sum.
class Norms : public WaybillRows {
protected:
    void SetUp() override {
        WaybillRows::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        vehicle(101);
        norms(101, QDate(2024, 1, 1), [](db::AUT_NORM_Rec& n) {
            n.KNR = dec("8.50"), n.KNRZ = dec("10.00"), n.KNR_D = dec("12.00"), n.KNRZD = dec("14.00");
            n.KNT = dec("1.50"), n.KNTK = dec("2.00"), n.KNP = dec("0.25"), n.KNAV = dec("3.00"), n.KHA = dec("1.10");
            n.KN_UZ_V = dec("0.30"), n.KN_UZ_Z = dec("0.50");
        });
        norms(101, QDate(2024, 7, 1), [](db::AUT_NORM_Rec& n) { n.KNR = dec("9.00"), n.KNRZ = dec("11.00"); });
        vehicle(102);  // its only row starts later
        // On 30 June this row is not yet valid, so vehicle 102 must give 0. A row applied too
        // early would show: 250 km would give 17.500 and three trips 3.000.
        norms(102, QDate(2024, 12, 1), [](db::AUT_NORM_Rec& n) { n.KNR = dec("7.00"), n.KN_UZ_V = dec("1.00"); });
        vehicle(103, "7");  // a vessel
        // For a vessel cargo, aggregateHours and hectares are multiplied by PIL_SV, LAIS_SV and
        // MAN_SV, while km, trips and tonneKm add nothing. KNT of 99.00 is a trap: with the road
        // formula 12 whole tonnes would add 1188.
        norms(103, QDate(2024, 1, 1), [](db::AUT_NORM_Rec& n) {
            n.PIL_SV = dec("20.00"), n.LAIS_SV = dec("5.00"), n.MAN_SV = dec("10.00"), n.KNT = dec("99.00");
        });
    }
};

TEST_P(Norms, ByTheRowValidOnTheDay) {
    const int32_t jun30 = st::dayNumber(2024, 6, 30), jul1 = st::dayNumber(2024, 7, 1);
    // Where every component is present the terms are 10 × KNT 1.50 = 15, 123.4 × KNTK 2.00 ÷ 100 =
    // 2.468, 2 × KNP 0.25 = 0.5, 1.5 × KNAV 3.00 = 4.5 and 2.25 × KHA 1.10 = 2.475, together
    // 24.943. The cargo of 10.75 counts as 10, and the starting fuel KN_UZ_V is not part of this
    // sum.
    struct C {
        const char* what;
        fleet::NormWork w;
        const char* fuel;
    } cases[] = {
        {"250 km at 8.50", {.inv = 101, .km = 250, .date = jun30, .fuelKind = "S", .normType = "V"}, "21.250"},
        {"from 1 July", {.inv = 101, .km = 250, .date = jul1, .fuelKind = "S", .normType = "V"}, "22.500"},
        {"winter", {.inv = 101, .km = 250, .date = jun30, .fuelKind = "S", .normType = "Ž"}, "25.000"},
        {"blank takes winter", {.inv = 101, .km = 250, .date = jun30, .fuelKind = "S", .normType = ""}, "25.000"},
        {"gas", {.inv = 101, .km = 250, .date = jun30, .fuelKind = "D", .normType = "V"}, "30.000"},
        {"kind X", {.inv = 101, .km = 250, .date = jun30, .fuelKind = "X", .normType = "V"}, "0"},
        {"none valid", {.inv = 102, .km = 250, .date = jun30, .fuelKind = "S", .normType = "V"}, "0"},
        {"no vehicle", {.inv = 109, .km = 250, .date = jun30, .fuelKind = "S", .normType = "V"}, "0"},
        // 10 whole tonnes, 123.4 tkm, 2 trips, 1.5 h, 2.25 ha
        {"every component",
         {.inv = 101,
          .cargo = dec("10.75"),
          .trips = 2,
          .date = jun30,
          .hectares = dec("2.25"),
          .aggregateHours = dec("1.50"),
          .tonneKm = dec("123.4"),
          .fuelKind = "S",
          .normType = "V"},
         "24.943"},
        // every full-run hour counts: 12.9 × 20 + 2 × 5 + 1.5 × 10
        {"vessel",
         {.inv = 103,
          .km = 500,
          .cargo = dec("12.90"),
          .trips = 4,
          .date = jun30,
          .hectares = dec("1.50"),
          .aggregateHours = dec("2.00"),
          .tonneKm = dec("50.0"),
          .fuelKind = "S",
          .normType = "V"},
         "283.000"},
    };
    createOpen<db::AUT>(*ctx);
    createOpen<db::AUT_NORM>(*ctx);
    // The book is loaded once and then answers without the context, while the free function works
    // through the tables. Both get the same cases and must agree.
    fleet::NormBook book;
    ASSERT_TRUE(book.load(*ctx));
    for (const C& c : cases) {
        EXPECT_EQ(fleet::KURO_SANAUDOS(*ctx, c.w), dec(c.fuel)) << c.what;
        EXPECT_EQ(book.KURO_SANAUDOS(c.w), dec(c.fuel)) << c.what;
    }
    // The vehicle and the row applied are left in the buffers.
    fleet::KURO_SANAUDOS(*ctx, cases[1].w);
    EXPECT_EQ(ctx->table<db::AUT>().rec.INV, 101);
    // GAL_PRAD is the first day of the row, and the case asks for that same day, so a row counts
    // from its first day on.
    EXPECT_EQ(ctx->table<db::AUT_NORM>().rec.GAL_PRAD, jul1);
}

// The norm per trip is multiplied by the trips and not divided by 100: 3 × 0.30 = 0.900, or 3 ×
// 0.50 = 1.500 by the winter norm. Kind S gives 0, as does vehicle 102 with no row valid on the
// day.
TEST_P(Norms, StartingFuelPerTripWithoutDivision) {
    const int32_t jun30 = st::dayNumber(2024, 6, 30);
    struct C {
        int32_t inv;
        int32_t trips;
        const char* kind;
        const char* type;
        const char* fuel;
    } cases[] = {
        {101, 3, "D", "V", "0.900"},
        {101, 3, "D", "Ž", "1.500"},
        {101, 3, "S", "V", "0"},
        {102, 3, "D", "V", "0"},
    };
    createOpen<db::AUT>(*ctx);
    createOpen<db::AUT_NORM>(*ctx);
    fleet::NormBook book;
    ASSERT_TRUE(book.load(*ctx));
    for (const C& c : cases) {
        const QString kind = QString::fromLatin1(c.kind), type = QString::fromUtf8(c.type);
        EXPECT_EQ(fleet::KURO_NORMA_KM(*ctx, c.inv, c.trips, jun30, kind, type), dec(c.fuel)) << c.inv << c.kind << c.type;
        EXPECT_EQ(book.KURO_NORMA_KM(c.inv, c.trips, jun30, kind, type), dec(c.fuel)) << c.inv << c.kind << c.type;
    }
}

// A line's own fields, as its forms pass them.
TEST_P(Norms, FromTheLine) {
    db::F44B_Rec l;
    fleet::clearRecord(db::F44B::decl(), &l);
    l.MT = 2024, l.M = 6, l.D = 30, l.INV = 101, l.AR = 100, l.RA = 120, l.T = dec("10.00"), l.RS = 2;
    // KNT of a line is the norm type, here V, whereas KNT of a norm row is a number.
    l.KNT = QStringLiteral("V"), l.KURO_TIPAS = QStringLiteral("D");
    // AR serves as the km, and RA, T and RS give 120 × 10.00 ÷ 2 = 600.0 tonne-kilometres. The
    // liquid norms KNT, KNTK and KNP of the same row would add 27.5, so the 12.000 below shows
    // that a gas line leaves them out.
    const fleet::NormWork w = fleet::normWork(l);
    EXPECT_EQ(w.tonneKm, dec("600.0"));
    EXPECT_EQ(w.fuelKind, QStringLiteral("D"));
    createOpen<db::AUT>(*ctx);
    createOpen<db::AUT_NORM>(*ctx);
    // 100 × 12.00 / 100 + 10 × 0 + 600 × 0 / 100 + 2 × 0 (the gas column)
    EXPECT_EQ(fleet::KURO_SANAUDOS(*ctx, l), dec("12.000"));
}

using Numbers = WaybillRows;

TEST_P(Numbers, WaybillText) {
    // Adjacent ranges of one series; a series with a long digit count.
    auto& p = createOpen<db::PAVAD>(*ctx);
    // PAP1 to PAP2 is the range of numbers a row covers, PAP3 the digits to pad to, STR1 the
    // letters before the split and STR2 whether to split at all. The digit ending the KL names
    // tells the two ranges of one series apart.
    struct Row {
        const char* name;
        int32_t from, to, digits;
        const char* split;
        const char* flag;
    } rows[] = {
        {"KL             1", 1, 100, 5, "1", "0"},
        {"KL             2", 101, 200, 4, "1", "1"},
        {"XY", 1, 9999999, 3, "0", "0"},
        {"ABCDEFGHIJKLMNO", 1, 10, 20, "0", "0"},
    };
    for (const Row& r : rows) {
        p.clear();
        p.rec.ZNR = 141;
        p.rec.KOD = int16_t(1 + (&r - rows));
        p.rec.PAV = QString::fromLatin1(r.name);
        p.rec.PAP1 = r.from, p.rec.PAP2 = r.to, p.rec.PAP3 = r.digits;
        p.rec.STR1 = QString::fromLatin1(r.split);
        p.rec.STR2 = QString::fromLatin1(r.flag);
        ASSERT_TRUE(p.add()) << r.name;
    }
    // KL 150 is split after one letter and padded to four digits, while KL 50 has the flag 0 and
    // stays whole. The last case would be 15 letters and 20 digits, so the cut at 30 drops the 7
    // itself.
    struct C {
        const char* series;
        int32_t number;
        const char* text;
    } cases[] = {
        {"", 0, "        "},
        {"", 1234, "    1234"},
        {"ABC", 42, "ABC  0000042"},  // no row: 7 digits, split after 3
        {"AB", 42, "AB  0000042"},
        {"ABCDEF", 5, "ABC  DEF0000005"},
        {"KL", 50, "KL00050"},                                     // the first range
        {"KL", 150, "K  L0150"},                                   // the next range, split after 1
        {"KL", 250, "KL  0000250"},                                // outside both
        {"XY", 123456, "XY123456"},                                // longer than its digits: whole
        {"ABCDEFGHIJKLMNO", 7, "ABCDEFGHIJKLMNO000000000000000"},  // cut at 30
    };
    for (const C& c : cases)
        EXPECT_EQ(fleet::KL_NUMERIO_TEKSTAS(*ctx, c.number, QString::fromLatin1(c.series)), QString::fromLatin1(c.text))
            << c.series << " " << c.number;
}

// The lines beside the two of driver 7, KL 5 differ from them in the driver, the series or the
// number, so a condition left out of the count gives a wrong figure.
TEST_P(Numbers, LinesOfAnIssuedWaybill) {
    struct L {
        int16_t tn;
        int day;
        int32_t nr;
        const char* ser;
        int32_t dn;
    } lines[] = {
        {7, 1, 1, "KL", 5}, {7, 20, 2, "KL", 5}, {7, 2, 3, "KL", 6}, {8, 3, 1, "KL", 5}, {7, 4, 4, "KM", 5},
    };
    for (const L& l : lines)
        line(2024, 3, l.tn, 1, l.day, l.nr, [&](db::F44B_Rec& r) { r.SSAK2 = QString::fromLatin1(l.ser), r.DN = l.dn; });
    auto& b = ctx->table<db::F44B>();
    b.rec.NR = 77;  // the caller's line stays as it is
    struct C {
        int16_t tn;
        const char* ser;
        int32_t dn;
        int32_t count;
    } cases[] = {
        {7, "KL", 5, 2}, {7, "KL", 6, 1}, {7, "KL", 9, 0}, {8, "KL", 5, 1}, {7, "KM", 5, 1}, {9, "KL", 5, 0},
    };
    for (const C& c : cases) EXPECT_EQ(fleet::KL_EILUCIU_SK(*ctx, 2024, 3, c.tn, QString::fromLatin1(c.ser), c.dn), c.count);
    EXPECT_EQ(b.rec.NR, 77);
}

using Counters = WaybillRows;

// The last number before a counter starts again at 1 depends on the kind: 999999 for 1002 and
// 1112, 9999999 for 87, 99999999 for 989. The blanks before the 41 of kind 20 must not matter, and
// a kind without a row starts at 1.
TEST_P(Counters, NextNumberByKind) {
    struct C {
        int16_t kind;
        const char* last;
        int32_t next;
    } cases[] = {
        {87, nullptr, 1},          {87, "9999999", 1},         {87, "999999", 1000000}, {1002, "999999", 1}, {1112, "999999", 1},
        {1113, "999999", 1000000}, {989, "9999999", 10000000}, {989, "99999999", 1},    {20, "  41", 42},
    };
    createOpen<db::PAVAD>(*ctx);
    for (const C& c : cases) {
        if (c.last) ref(4, c.kind, QString::fromLatin1(c.last) + QString(17, QLatin1Char(' ')) + QString::number(c.kind));
        EXPECT_EQ(fleet::NAUJAS_DOKUMENTO_NR(*ctx, c.kind), c.next) << c.kind << " after " << (c.last ? c.last : "none");
        EXPECT_EQ(refName(4, c.kind), QString::number(c.next) + QString(17, QLatin1Char(' ')) + QString::number(c.kind));
        // The counter's row is deleted after each case, because kinds 87 and 989 come up again
        // with another starting value.
        auto& p = createOpen<db::PAVAD>(*ctx);
        p.clear();
        p.rec.ZNR = 4;
        p.rec.KOD = c.kind;
        ASSERT_TRUE(p.get(db::PAVAD::NR_KEY));
        ASSERT_TRUE(p.del());
    }
}

// The name holds year, month and mark. When year and month equal those given, the mark becomes 0,
// the text before it keeps its own spacing and text after it is dropped. Another year or month
// leaves the name untouched.
TEST_P(Counters, TheMonthsMarkComparedAsNumbers) {
    struct C {
        const char* name;
        int year, month;
        const char* after;
    } cases[] = {
        {"2024 03 1", 2024, 3, "2024 03 0"},  // zero-padded, as the payroll program writes it
        {"2024 3  1", 2024, 3, "2024 3  0"}, {"2024 03 1xyz", 2024, 3, "2024 03 0"}, {"2024 03 0", 2024, 3, "2024 03 0"},
        {"2024 04 1", 2024, 3, "2024 04 1"}, {"2023 03 1", 2024, 3, "2023 03 1"},
    };
    for (const C& c : cases) {
        ref(13, 1, QString::fromLatin1(c.name));
        fleet::NAUJAS_DOK_NR(*ctx, c.year, c.month);
        EXPECT_EQ(refName(13, 1), QString::fromLatin1(c.after)) << c.name;
        auto& p = ctx->table<db::PAVAD>();
        ASSERT_TRUE(p.isOpen() || p.open());
        p.clear();
        p.rec.ZNR = 13;
        p.rec.KOD = 1;
        ASSERT_TRUE(p.get(db::PAVAD::NR_KEY));
        ASSERT_TRUE(p.del());
    }
    EXPECT_FALSE(fleet::NAUJAS_DOK_NR(*ctx, 2024, 3));  // no row: nothing
}

// The social-insurance partner of the accounts check: the whole code.
TEST_P(Counters, TheAccountsCheckTakesTheWholePartnerCode) {
    RecordingPresenter rec;
    auto& sp = createOpen<db::SP>(*ctx);
    auto& mrm = createOpen<db::MRM1>(*ctx);
    auto account = [&](const char* ssad, int group, const char* detal) {
        createOpen<db::SP>(*ctx);  // each check closes what it opened
        sp.clear();
        sp.rec.SSAD = QString::fromLatin1(ssad);
        sp.rec.STIP = QStringLiteral("Detali");
        sp.rec.GRUPE = uint8_t(group);
        sp.rec.DETAL = QString::fromUtf8(detal);
        ASSERT_TRUE(sp.add()) << ssad;
    };
    fleet::waybillState().SD_IST_KODAS = 5;
    EXPECT_FALSE(fleet::SASK_TIKRINIMAS(*ctx));  // no accounts: the warning, the code kept
    EXPECT_EQ(rec.laiskai.size(), 1u);
    EXPECT_EQ(fleet::waybillState().SD_IST_KODAS, 5);
    account("4481", 16, "Nėra");
    account("4482", 21, "Yra");
    EXPECT_FALSE(fleet::SASK_TIKRINIMAS(*ctx));  // no partner on the account
    EXPECT_EQ(rec.laiskai.size(), 2u);
    createOpen<db::MRM1>(*ctx);
    mrm.clear();
    mrm.rec.SSAD = QStringLiteral("4482");
    mrm.rec.KODAS = 70001;  // past 16 bits
    ASSERT_TRUE(mrm.add());
    createOpen<db::SP>(*ctx);
    EXPECT_TRUE(fleet::SASK_TIKRINIMAS(*ctx));
    // Cut to 16 bits, 70001 would read 4465.
    EXPECT_EQ(fleet::waybillState().SD_IST_KODAS, 70001);
    createOpen<db::SP>(*ctx);
    sp.clear();
    sp.rec.SSAD = QStringLiteral("4482");
    ASSERT_TRUE(sp.get(db::SP::SSAD_KEY));
    sp.rec.DETAL = QStringLiteral("Nėra");
    ASSERT_TRUE(sp.put());
    EXPECT_TRUE(fleet::SASK_TIKRINIMAS(*ctx));  // an account without partners
    EXPECT_EQ(fleet::waybillState().SD_IST_KODAS, 0);
    EXPECT_EQ(rec.laiskai.size(), 2u);
    // The waybill state is shared between tests, so the code set here must not reach a later one.
    fleet::waybillState() = {};
}

}  // namespace

// Numbers and Counters are other names for the fixture WaybillRows. A parameterised suite has no
// cases until it is instantiated, so each name needs a line of its own.
INSTANTIATE_TEST_SUITE_P(Backends, Norms, ::testing::ValuesIn(backends()), backendName);
INSTANTIATE_TEST_SUITE_P(Backends, Numbers, ::testing::ValuesIn(backends()), backendName);
INSTANTIATE_TEST_SUITE_P(Backends, Counters, ::testing::ValuesIn(backends()), backendName);
