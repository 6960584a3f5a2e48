// The collection of a month's fuel purchases on both backends: which
// purchase lines become fuel lines, a second run, a handed-over line and
// its deleted transfer, a purchase line that vanished, the month's bounds,
// and a write refused in the middle, which leaves the month as it was.
#include "../dialogs/recorder.h"
#include "fleet/fuel/collection.h"
#include "support/fixture.h"
#include "tables/accounting.h"
#include "tables/fleet.h"
#include "tables/fleet_suite.h"

#include <string>
#include <vector>

using namespace testing_support;

namespace {

constexpr int kYear = 2024, kMonth = 3;

int32_t day(int m, int d) { return st::dayNumber(kYear, m, d); }
st::Decimal dec(const char* text) { return *st::Decimal::parse(QString::fromLatin1(text)); }

class FuelCollection : public OnBackend {
protected:
    void SetUp() override {
        OnBackend::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        createOpen<db::KUR_K>(*ctx);
        createOpen<db::KUR_A>(*ctx);
        material(1, "KURAS_S");
        material(2, "kuras_d");  // the kind is compared upper-cased
        material(3, "TEPALAI");
    }
    void material(int32_t nn, const char* kind) {
        auto& m = createOpen<db::ZM15M>(*ctx);
        m.clear();
        m.rec.NN = nn;
        m.rec.VK = QString::fromLatin1(kind);
        ASSERT_TRUE(m.add()) << nn;
    }
    void header(int16_t kind, int32_t date, const char* series, int32_t dn, int32_t supplier) {
        auto& h = createOpen<db::FPAGRA>(*ctx);
        h.clear();
        h.rec.DOKNR = kind;
        h.rec.DATA = date;
        h.rec.SER = QString::fromLatin1(series);
        h.rec.DN = dn;
        h.rec.TP = supplier;
        ASSERT_TRUE(h.add()) << dn;
    }
    struct Purchase {
        int32_t date;
        const char* series;
        int32_t dn;
        int16_t line;
        int32_t nn;
        const char* quantity;
        const char* reversal = "";
        const char* excluded = "";
    };
    void purchase(const Purchase& p) {
        auto& b = createOpen<db::F18B>(*ctx);
        b.clear();
        b.rec.DOKNR = 865;
        b.rec.DATA = p.date;
        b.rec.SER = QString::fromLatin1(p.series);
        b.rec.DN = p.dn;
        b.rec.EIL_NR = p.line;
        b.rec.NN = p.nn;
        b.rec.KIEKIS = dec(p.quantity);
        b.rec.SP = QString::fromLatin1(p.reversal);
        b.rec.UZ_KA_MOK = QString::fromLatin1(p.excluded);
        b.rec.G = 7;
        ASSERT_TRUE(b.add()) << p.dn << "/" << p.line;
    }
    // The purchase line of a document, held in the buffer for a change.
    st::Tbl<db::F18B>& purchaseLine(int32_t date, const char* series, int32_t dn, int16_t line) {
        auto& b = createOpen<db::F18B>(*ctx);
        b.clear();
        b.rec.DOKNR = 865;
        b.rec.DATA = date;
        b.rec.SER = QString::fromLatin1(series);
        b.rec.DN = dn;
        b.rec.EIL_NR = line;
        b.setFrom(db::F18B::INV_KEY);
        EXPECT_TRUE(b.next() && b.rec.DN == dn && b.rec.EIL_NR == line) << dn << "/" << line;
        return b;
    }
    std::vector<std::string> documents() {
        auto& k = createOpen<db::KUR_K>(*ctx);
        std::vector<std::string> v;
        k.set(db::KUR_K::INV_KEY);
        while (k.next())
            v.push_back(QStringLiteral("%1.%2 %3 %4 %5 tp%6 s%7")
                            .arg(k.rec.METAI)
                            .arg(int(k.rec.MENUO))
                            .arg(st::dateOfDay(k.rec.DAT).toString(QStringLiteral("MM-dd")), k.rec.SER.str())
                            .arg(k.rec.DN)
                            .arg(k.rec.TP)
                            .arg(int(k.rec.PERD_POZ))
                            .toStdString());
        return v;
    }
    std::vector<std::string> lines() {
        auto& a = createOpen<db::KUR_A>(*ctx);
        std::vector<std::string> v;
        a.set(db::KUR_A::INV_KEY);
        while (a.next())
            v.push_back(QStringLiteral("%1 %2 %3/%4 nn%5 ma%6 %7 split %8 by %9")
                            .arg(st::dateOfDay(a.rec.DAT).toString(QStringLiteral("MM-dd")), a.rec.SER.str())
                            .arg(a.rec.DN)
                            .arg(a.rec.EIL_NR)
                            .arg(a.rec.NN)
                            .arg(a.rec.MA)
                            .arg(a.rec.K.value().toString(3), a.rec.K_PASK.value().toString(3))
                            .arg(a.rec.VID_DN)
                            .toStdString());
        return v;
    }
    fleet::CollectionResult collect() { return fleet::KURO_SURINKIMAS(*ctx, kYear, kMonth); }
};

using Rows = std::vector<std::string>;

// Only fuel lines that are bought count; a document without one gets no
// row; the last day is in and the next day out; a second run changes
// nothing.
TEST_P(FuelCollection, TakesTheMonthsBoughtFuelOnce) {
    header(865, day(3, 5), "AA", 10, 77);
    header(865, day(3, 31), "BB", 11, 78);
    const Purchase purchases[] = {
        {day(3, 5), "AA", 10, 1, 1, "40.000"},         {day(3, 5), "AA", 10, 2, 3, "12.000"},  // another material
        {day(3, 5), "AA", 10, 3, 2, "0.000"},                                                  // nothing bought
        {day(3, 5), "AA", 10, 4, 1, "8.000", "", "1"},                                         // excluded
        {day(3, 5), "AA", 10, 5, 2, "50.000", "1"},                                            // reversing
        {day(3, 5), "AA", 10, 6, 9, "5.000"},                                                  // no such material
        {day(3, 31), "BB", 11, 1, 3, "3.000"},                                                 // only another material
        {day(3, 31), "CC", 12, 1, 1, "10.500"},                                                // last day, no header
        {day(4, 1), "DD", 13, 1, 1, "1.000"},                                                  // next month
        {day(2, 29), "EE", 14, 1, 1, "1.000"},                                                 // month before
    };
    for (const Purchase& p : purchases) purchase(p);
    ScriptedSeam seam;
    const fleet::CollectionResult r = collect();
    EXPECT_TRUE(r.done) << r.failure.toStdString();
    EXPECT_EQ(r.documents, 2);
    EXPECT_EQ(r.added, 3);
    const Rows docs = {"2024.3 03-05 AA 10 tp77 s3", "2024.3 03-31 CC 12 tp0 s3"};
    const Rows fuel = {"03-05 AA 10/1 nn1 ma7 40.000 split 0.000 by 0", "03-05 AA 10/5 nn2 ma7 -50.000 split 0.000 by 0",
                       "03-31 CC 12/1 nn1 ma7 10.500 split 0.000 by 0"};
    EXPECT_EQ(documents(), docs);
    EXPECT_EQ(lines(), fuel);

    const fleet::CollectionResult again = collect();
    EXPECT_TRUE(again.done);
    EXPECT_EQ(again.documents + again.added + again.changed, 0);
    EXPECT_EQ(documents(), docs);
    EXPECT_EQ(lines(), fuel);
    EXPECT_TRUE(seam.shown.empty());
    // What each run tells the clerk, and a month with nothing bought.
    EXPECT_EQ(fleet::collectionSummary(r, kYear, kMonth),
              QStringLiteral("Surinkimas baigtas: pridėta dokumentų 2, kuro eilučių 3, pakeista eilučių 0."));
    EXPECT_EQ(fleet::collectionSummary(again, kYear, kMonth),
              QStringLiteral("Surinkimas baigtas: %1 m. %2 mėn. kuro pirkimai (3 eil.) jau surinkti, nieko nepakeista.")
                  .arg(kYear)
                  .arg(kMonth));
    const fleet::CollectionResult none = fleet::KURO_SURINKIMAS(*ctx, kYear, kMonth + 2);
    EXPECT_TRUE(none.done);
    EXPECT_TRUE(fleet::collectionSummary(none, kYear, kMonth + 2).contains(QStringLiteral("kuro pirkimų nerasta")));
}

// A handed-over line keeps its quantity while its transfer exists and takes
// the new one once the transfer is deleted; a line no longer bought goes to
// 0; the split total the detail lines keep is not touched.
TEST_P(FuelCollection, FollowsChangedPurchasesExceptHandedOverOnes) {
    header(865, day(3, 5), "AA", 10, 77);
    purchase({day(3, 5), "AA", 10, 1, 1, "40.000"});
    purchase({day(3, 5), "AA", 10, 2, 1, "20.000"});
    purchase({day(3, 5), "AA", 10, 3, 2, "15.000"});
    ASSERT_TRUE(collect().done);
    header(87, day(4, 2), "", 5, 0);
    {
        auto& a = createOpen<db::KUR_A>(*ctx);
        a.clear();
        a.rec.DAT = day(3, 5);
        a.rec.SER = QStringLiteral("aa");  // the key ignores case
        a.rec.DN = 10;
        a.rec.EIL_NR = 1;
        ASSERT_TRUE(a.get(db::KUR_A::INV_KEY));
        a.rec.VID_DAT = day(4, 2);
        a.rec.VID_DN = 5;
        a.rec.K_PASK = dec("40.000");
        ASSERT_TRUE(a.put());
    }
    auto& first = purchaseLine(day(3, 5), "AA", 10, 1);
    first.rec.KIEKIS = dec("45.000");
    ASSERT_TRUE(first.put());
    auto& second = purchaseLine(day(3, 5), "AA", 10, 2);
    second.rec.KIEKIS = dec("25.000");
    ASSERT_TRUE(second.put());
    ASSERT_TRUE(purchaseLine(day(3, 5), "AA", 10, 3).remove());

    ASSERT_TRUE(collect().done);
    EXPECT_EQ(lines(), (Rows{"03-05 AA 10/1 nn1 ma7 40.000 split 40.000 by 5", "03-05 AA 10/2 nn1 ma7 25.000 split 0.000 by 0",
                             "03-05 AA 10/3 nn2 ma7 0.000 split 0.000 by 0"}));

    auto& h = createOpen<db::FPAGRA>(*ctx);
    h.clear();
    h.rec.DOKNR = 87;
    h.rec.DATA = day(4, 2);
    h.rec.DN = 5;
    ASSERT_TRUE(h.get(db::FPAGRA::INV_KEY));
    ASSERT_TRUE(h.remove());
    const fleet::CollectionResult r = collect();
    ASSERT_TRUE(r.done);
    EXPECT_EQ(r.changed, 1);
    EXPECT_EQ(lines(), (Rows{"03-05 AA 10/1 nn1 ma7 45.000 split 40.000 by 0", "03-05 AA 10/2 nn1 ma7 25.000 split 0.000 by 0",
                             "03-05 AA 10/3 nn2 ma7 0.000 split 0.000 by 0"}));
}

// A write refused after others were done (a new fuel line, after a new
// document and a rewritten line) takes them all back and is shown.
TEST_P(FuelCollection, AFailureInTheMiddleLeavesTheMonthAsItWas) {
    header(865, day(3, 5), "AA", 10, 77);
    purchase({day(3, 5), "AA", 10, 1, 1, "40.000"});
    ASSERT_TRUE(collect().done);
    auto& first = purchaseLine(day(3, 5), "AA", 10, 1);
    first.rec.KIEKIS = dec("41.000");
    ASSERT_TRUE(first.put());
    header(865, day(3, 20), "BB", 11, 78);
    purchase({day(3, 20), "BB", 11, 1, 2, "30.000"});
    const Rows docs = documents(), fuel = lines();

    const std::string table = ctx->table<db::KUR_A>().state().loc.table;
    ASSERT_NO_FATAL_FAILURE(testing_support::refuseInserts(inst->store(), table, "refuse_new"));
    ScriptedSeam seam;
    const fleet::CollectionResult r = collect();
    EXPECT_FALSE(r.done);
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_TRUE(seam.shown[0].text.startsWith(QStringLiteral("Įvyko klaida įrašant pakeitimus į bylą: KUR_A.")))
        << seam.shown[0].text.toStdString();
    EXPECT_EQ(r.failure, seam.shown[0].text);
    EXPECT_EQ(documents(), docs);
    EXPECT_EQ(lines(), fuel);
}

INSTANTIATE_TEST_SUITE_P(Backends, FuelCollection, ::testing::ValuesIn(backends()), backendName);

}  // namespace
