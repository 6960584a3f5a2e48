// The internal transfers of a month's fuel on both backends: one document
// per receiver with its lines in order, the purchase line's first transfer
// being its own receiver's, the rounding of the link, a refreshed line no
// longer split skipped, a second run ("&Kurti", "&Baigti"), "&Ne", and a
// write refused in the middle, which leaves the month and the accounting as
// they were.
#include "../dialogs/recorder.h"
#include "fleet/fuel/transfers.h"
#include "support/fixture.h"
#include "tables/fleet.h"
#include "tables/fleet_suite.h"
#include "tables/suite.h"

#include <string>
#include <vector>

using namespace testing_support;

namespace {

// Every document in this file falls in March 2024, and the transfer headers are expected on its
// last day, shown as 03-31.
constexpr int kYear = 2024, kMonth = 3;

int32_t day(int d) { return st::dayNumber(kYear, kMonth, d); }
// The parse result is dereferenced without a check, so the text must be a valid decimal literal.
st::Decimal dec(const char* text) { return *st::Decimal::parse(QString::fromLatin1(text)); }
using Rows = std::vector<std::string>;

// The writers fill the tables directly, without going through any window, and the readers turn
// table rows into strings. A test can then compare the whole state before and after a run with one
// equality, and a mismatch prints readable rows.
class FuelTransfers : public OnBackend {
protected:
    void SetUp() override {
        OnBackend::SetUp();
        // A skip or fatal failure in the base set-up returns only from that function, so it has to
        // be checked here before ctx is used.
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(createOpen<db::KUR_K>(*ctx).isOpen() && createOpen<db::KUR_A>(*ctx).isOpen() &&
                    createOpen<db::KUR_B>(*ctx).isOpen() && createOpen<db::KUR_D>(*ctx).isOpen() &&
                    createOpen<db::PAVAD>(*ctx).isOpen());
        auto& z = createOpen<db::ZIM14>(*ctx);
        z.clear();
        // The expected header rows carry this same currency code, as cur2.
        z.rec.VAL_KOD = 2;
        ASSERT_TRUE(z.add());
    }
    // A purchase document of the month with its state, and its line in the
    // accounting (quantity bought) and in the fleet (quantity, split).
    void document(int32_t date, const char* series, int32_t dn, uint8_t state) {
        auto& k = createOpen<db::KUR_K>(*ctx);
        k.clear();
        k.rec.METAI = kYear;
        k.rec.MENUO = kMonth;
        k.rec.DAT = date;
        k.rec.SER = QString::fromLatin1(series);
        k.rec.DN = dn;
        // month() stores 1 for AA and BB and 3 for CC. After a run the tests expect 0 for the
        // first two and an unchanged 3 for CC.
        k.rec.PERD_POZ = state;
        ASSERT_TRUE(k.add());
    }
    // The bought quantity goes to F18B, while k and split go to the fleet's KUR_A. Passing
    // different values for bought and k sets up a purchase line whose accounting quantity has
    // changed since the fleet last took it over.
    void line(int32_t date, const char* series, int32_t dn, int16_t nr, const char* bought, const char* k, const char* split) {
        auto& b = createOpen<db::F18B>(*ctx);
        b.clear();
        // Purchase lines and transfer lines share F18B and differ by DOKNR: 865 here, 87 for what
        // the run writes. That keeps these rows out of transfers().
        b.rec.DOKNR = 865;
        b.rec.DATA = date;
        b.rec.SER = QString::fromLatin1(series);
        b.rec.DN = dn;
        b.rec.EIL_NR = nr;
        b.rec.NN = 40;
        b.rec.KIEKIS = dec(bought);
        b.rec.SSAD = QStringLiteral("2011");
        ASSERT_TRUE(b.add());
        auto& a = createOpen<db::KUR_A>(*ctx);
        a.clear();
        a.rec.DAT = date;
        a.rec.SER = QString::fromLatin1(series);
        a.rec.DN = dn;
        a.rec.EIL_NR = nr;
        a.rec.NN = 40;
        a.rec.MA = 3;
        a.rec.K = dec(k);
        a.rec.K_PASK = dec(split);
        ASSERT_TRUE(a.add());
    }
    // Adding a detail does not touch the purchase line's K_PASK. The caller has to pass line() a
    // split equal to the sum of its details, as in 10.000 + 12.345 = 22.345.
    void detail(int32_t date, const char* series, int32_t dn, int32_t line, int32_t nr, int16_t ma, const char* k) {
        auto& b = createOpen<db::KUR_B>(*ctx);
        b.clear();
        b.rec.DAT = date;
        b.rec.SER = QString::fromLatin1(series);
        b.rec.DN = dn;
        b.rec.EIL_NRA = line;
        b.rec.EIL_NR = nr;
        b.rec.MA = ma;
        b.rec.K = dec(k);
        ASSERT_TRUE(b.add());
    }
    // What the run leaves: transfer headers and lines, links, purchase
    // lines and document states.
    Rows transfers() {
        Rows v;
        auto& h = createOpen<db::FPAGRA>(*ctx);
        h.clear();
        h.rec.DOKNR = 87;
        h.setFrom(db::FPAGRA::INV_KEY);
        // next() must succeed before DOKNR is read. The loop ends at the first row of another
        // document type, so it relies on the key keeping the rows of 87 together.
        while (h.next() && h.rec.DOKNR == 87)
            v.push_back(QStringLiteral("H%1 %2 g%3 cur%4 rate%5")
                            .arg(h.rec.DN)
                            .arg(st::dateOfDay(h.rec.DATA).toString(QStringLiteral("MM-dd")))
                            .arg(h.rec.G)
                            .arg(h.rec.VAL_KOD)
                            .arg(h.rec.VAL_KUR.value().toString(0))
                            .toStdString());
        auto& f = createOpen<db::F18B>(*ctx);
        f.clear();
        f.rec.DOKNR = 87;
        f.setFrom(db::F18B::INV_KEY);
        while (f.next() && f.rec.DOKNR == 87)
            v.push_back(QStringLiteral("L%1/%2 g%3 %4/%5 nn%6 %7 %8%9")
                            .arg(f.rec.DN)
                            .arg(f.rec.EIL_NR)
                            .arg(f.rec.G)
                            .arg(f.rec.SSAD.str(), f.rec.SSAK.str())
                            .arg(f.rec.NN)
                            .arg(f.rec.KIEKIS.value().toString(3), f.rec.SP.str(), f.rec.UZ_KA_MOK.str())
                            .toStdString());
        return v;
    }
    Rows links() {
        Rows v;
        auto& d = createOpen<db::KUR_D>(*ctx);
        d.set(db::KUR_D::INV_KEY);
        // The whole table is read in key order, so links of an earlier run show up too. The
        // quantity is printed with two decimals, unlike the three used for transfer and purchase
        // lines.
        while (d.next())
            v.push_back(QStringLiteral("%1 %2/%3.%4 #%5 -> H%6/%7 %8")
                            .arg(d.rec.SER.str())
                            .arg(d.rec.DN)
                            .arg(d.rec.EIL_NRA)
                            .arg(d.rec.EIL_NRB)
                            .arg(d.rec.PERD_NR)
                            .arg(d.rec.VID_DN)
                            .arg(d.rec.VID_EIL_NR)
                            .arg(d.rec.VID_KIEK.value().toString(2))
                            .toStdString());
        return v;
    }
    // A purchase line that no transfer has claimed prints as "by H0".
    Rows purchases() {
        Rows v;
        auto& k = createOpen<db::KUR_K>(*ctx);
        k.set(db::KUR_K::INV_KEY);
        while (k.next()) v.push_back(QStringLiteral("%1 s%2").arg(k.rec.SER.str()).arg(int(k.rec.PERD_POZ)).toStdString());
        auto& a = createOpen<db::KUR_A>(*ctx);
        a.set(db::KUR_A::INV_KEY);
        while (a.next())
            v.push_back(QStringLiteral("%1/%2 %3 by H%4")
                            .arg(a.rec.SER.str())
                            .arg(a.rec.EIL_NR)
                            .arg(a.rec.K.value().toString(3))
                            .arg(a.rec.VID_DN)
                            .toStdString());
        return v;
    }
    // The snapshot covers transfers, links, document states and purchase lines. It leaves out the
    // PAVAD counter, which a test has to check on its own.
    Rows all() {
        Rows v = transfers();
        for (const Rows& part : {links(), purchases()}) v.insert(v.end(), part.begin(), part.end());
        return v;
    }
    fleet::TransferResult transfer() { return fleet::VIDINIS_PERDAVIMAS(*ctx, kYear, kMonth); }

    // AA: line 1 to receivers 5 and 6, line 2 bought anew after its split;
    // BB: line 1 to receiver 5 again; CC: not fully split.
    void month() {
        document(day(5), "AA", 10, 1);
        // Fully split: 10.000 + 12.345 equals the quantity of 22.345, so both details are handed
        // over.
        line(day(5), "AA", 10, 1, "22.345", "22.345", "22.345");
        detail(day(5), "AA", 10, 1, 1, 5, "10.000");
        detail(day(5), "AA", 10, 1, 2, 6, "12.345");
        // The fleet still holds 5.000, all of it split, but the accounting has 6.000. Once the run
        // refreshes the quantity, the split falls 1.000 short, so receiver 7 gets no document and
        // the line ends as "AA/2 6.000 by H0".
        line(day(5), "AA", 10, 2, "6.000", "5.000", "5.000");
        detail(day(5), "AA", 10, 2, 1, 7, "5.000");
        document(day(20), "BB", 11, 1);
        line(day(20), "BB", 11, 1, "3.000", "3.000", "3.000");
        detail(day(20), "BB", 11, 1, 1, 5, "3.000");
        document(day(31), "CC", 12, 3);
        // Only 1.000 of 4.000 is split, so receiver 8 must not appear in the transfers.
        line(day(31), "CC", 12, 1, "4.000", "4.000", "1.000");
        detail(day(31), "CC", 12, 1, 1, 8, "1.000");
    }
};

TEST_P(FuelTransfers, HandsEachReceiverHisOwnDocument) {
    month();
    const Rows before = all();
    {
        ScriptedSeam seam;
        seam.answers = {2};  // "&Ne"
        const fleet::TransferResult r = transfer();
        // The question was shown once, yet asked stays false when the answer is "&Ne".
        EXPECT_FALSE(r.asked);
        ASSERT_EQ(seam.shown.size(), 1u);
        EXPECT_EQ(seam.shown[0].text, QStringLiteral("Ar kurti vidinio perdavimo dokumentus?"));
        EXPECT_EQ(all(), before);
    }
    ScriptedSeam seam;
    seam.answers = {1};
    const fleet::TransferResult r = transfer();
    ASSERT_TRUE(r.done) << r.failure.toStdString();
    EXPECT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(r.headers, 2);
    // Three details qualify: 10.000 and 3.000 for receiver 5 and 12.345 for receiver 6, which
    // makes two headers.
    EXPECT_EQ(r.lines, 3);
    EXPECT_EQ(transfers(), (Rows{"H1 03-31 g5 cur2 rate1", "H2 03-31 g6 cur2 rate1", "L1/1 g3 2011/2011 nn40 10.000 00",
                                 "L1/2 g3 2011/2011 nn40 3.000 00", "L2/1 g3 2011/2011 nn40 12.345 00"}));
    // The link rounds 12.345 to 12.35, while the transfer line above keeps all three decimals.
    EXPECT_EQ(links(), (Rows{"AA 10/1.1 #1 -> H1/1 10.00", "AA 10/1.2 #1 -> H2/1 12.35", "BB 11/1.1 #1 -> H1/2 3.00"}));
    // BB's line records H1, its receiver's, though H2 was added after it.
    EXPECT_EQ(purchases(),
              (Rows{"AA s0", "BB s0", "CC s3", "AA/1 22.345 by H1", "AA/2 6.000 by H0", "BB/1 3.000 by H1", "CC/1 4.000 by H0"}));

    // Again: "&Kurti" for AA makes a second set with link number 2 and
    // keeps the line's first transfer; "&Baigti" at BB leaves it alone.
    seam.shown.clear();
    // The answers are used in order: 1 starts the run, 1 is "&Kurti" for AA and 3 is "&Baigti" for
    // BB. Three messages in all mean AA is asked about once, although it has two linked details.
    seam.answers = {1, 1, 3};
    const fleet::TransferResult again = transfer();
    ASSERT_TRUE(again.done) << again.failure.toStdString();
    EXPECT_EQ(seam.shown.size(), 3u);
    EXPECT_EQ(seam.shown[1].text, QStringLiteral("Vidinis perdavimas jau sukurtas. Ką daryti?"));
    EXPECT_EQ(seam.shown[1].labels,
              (QStringList{QStringLiteral("&Kurti"), QStringLiteral("&Praleisti"), QStringLiteral("&Baigti")}));
    // The new headers are H3 and H4, for receivers 5 and 6 from AA alone. BB adds no line to H3
    // and keeps its single link.
    EXPECT_EQ(again.headers, 2);
    EXPECT_EQ(links(), (Rows{"AA 10/1.1 #1 -> H1/1 10.00", "AA 10/1.1 #2 -> H3/1 10.00", "AA 10/1.2 #1 -> H2/1 12.35",
                             "AA 10/1.2 #2 -> H4/1 12.35", "BB 11/1.1 #1 -> H1/2 3.00"}));
    // AA/1 must still name H1 and not H3, so the rows are the same as after the first run.
    EXPECT_EQ(purchases(),
              (Rows{"AA s0", "BB s0", "CC s3", "AA/1 22.345 by H1", "AA/2 6.000 by H0", "BB/1 3.000 by H1", "CC/1 4.000 by H0"}));
}

// A link refused after the headers, the lines and the counter were written
// takes them all back and is shown once.
TEST_P(FuelTransfers, AFailureInTheMiddleLeavesAllAsItWas) {
    month();
    auto& p = createOpen<db::PAVAD>(*ctx);
    // The counter row exists before the run, so the check at the end can tell whether a number
    // taken by the refused run was given back.
    addRef(p, 4, 87, QStringLiteral("41                 87"));
    const Rows before = all();
    const std::string table = ctx->table<db::KUR_D>().state().loc.table;
    // Fatal assertions inside the helper return only from the helper. Without this wrapper the
    // test would go on with inserts still allowed.
    ASSERT_NO_FATAL_FAILURE(testing_support::refuseInserts(inst->store(), table, "refuse_link"));
    ScriptedSeam seam;
    seam.answers = {1};
    const fleet::TransferResult r = transfer();
    EXPECT_FALSE(r.done);
    // Exactly two messages: the opening question and one error. A third would mean the failure was
    // reported again on its way out.
    ASSERT_EQ(seam.shown.size(), 2u);
    EXPECT_TRUE(seam.shown[1].text.startsWith(QStringLiteral("Įvyko klaida įrašant pakeitimus į bylą: KUR_D.")))
        << seam.shown[1].text.toStdString();
    EXPECT_EQ(r.failure, seam.shown[1].text);
    EXPECT_EQ(all(), before);
    auto& counter = createOpen<db::PAVAD>(*ctx);
    // The buffer is cleared and the row fetched again by its key, so the comparison uses the
    // stored counter and not values left in the record.
    counter.clear();
    counter.rec.ZNR = 4;
    counter.rec.KOD = 87;
    ASSERT_TRUE(counter.get(db::PAVAD::NR_KEY));
    EXPECT_EQ(counter.rec.PAV.str(), QStringLiteral("41                 87"));
}

// Each test runs once for every entry of backends(), and backendName supplies the suffix that
// tells the runs apart.
INSTANTIATE_TEST_SUITE_P(Backends, FuelTransfers, ::testing::ValuesIn(backends()), backendName);

}  // namespace
