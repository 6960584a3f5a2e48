// The fuel reports on both backends, read back from their PDFs: a purchase
// document's details (its lines of any series case, two card groups with
// their totals, two and three decimals, no preview without lines), and the
// fuel control's general list and one vehicle's sheet.
#include "fleet/fuel/kuro_det_r.h"
#include "fleet/fuel/kuro_kontr_r.h"
#include "fuel_control_fixture.h"
#include "report/output.h"
#include "report/tools.h"
#include "support/recording_host.h"

#include <QRegularExpression>
#include <QTemporaryDir>

using namespace testing_support;
using namespace fuel_test;

namespace {

// The reports hand their documents to a RecordingHost, which keeps them in previews; pdfOf then
// writes one to a PDF and returns its text for the checks. The rows are written straight to the
// tables, so no collection has to run first.
class FuelReports : public FuelControlRows {
protected:
    // Checks the title, writes the PDF and reads it back. Only blanks and tabs are collapsed; line
    // breaks stay, so a test can also check that one row directly follows another. The same file
    // name serves each call, as the text is already read when the next one overwrites it.
    QString pdfOf(const rpt::Document& d, const QString& title) {
        EXPECT_EQ(d.title, title);
        const QString file = dir.filePath(QStringLiteral("r.pdf"));
        QString error;
        EXPECT_TRUE(rpt::writePdf(d, file, {}, &error)) << error.toStdString();
        // One blank between words, so a test does not depend on the columns.
        return report_test::pdfText(file).replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
    }
    void purchaseLine(int32_t date, const char* series, int32_t dn, int32_t line, int32_t nn, int16_t ma, const char* k,
                      const char* split) {
        auto& a = createOpen<db::KUR_A>(*ctx);
        a.clear();
        a.rec.DAT = date;
        a.rec.SER = QString::fromLatin1(series);
        a.rec.DN = dn;
        a.rec.EIL_NR = line;
        a.rec.NN = nn;
        a.rec.MA = ma;
        a.rec.K = dec(k);
        a.rec.K_PASK = dec(split);
        ASSERT_TRUE(a.add()) << line;
    }
    // Writes one card line of a purchase. lineA is the number of the document line it belongs to,
    // line its own number, which the report prints last. The material is fixed at 1, the one the
    // test adds.
    void cardLine(int32_t date, const char* series, int32_t dn, int32_t lineA, int32_t line, const char* card,
                  const char* receipt, const char* k) {
        auto& b = createOpen<db::KUR_B>(*ctx);
        b.clear();
        b.rec.DAT = date;
        b.rec.SER = QString::fromLatin1(series);
        b.rec.DN = dn;
        b.rec.EIL_NRA = lineA;
        b.rec.EIL_NR = line;
        b.rec.NN = 1;
        b.rec.KORT_NR = QString::fromLatin1(card);
        b.rec.CEK_NR = QString::fromLatin1(receipt);
        b.rec.K = dec(k);
        ASSERT_TRUE(b.add()) << line;
    }
    rpt::ReportSession session{{QStringLiteral("UAB Bandymas"), QStringLiteral("Vilnius"), QString()}};
    QTemporaryDir dir;
};

TEST_P(FuelReports, PrintsAPurchaseDocumentsLinesAndCards) {
    const int32_t day = st::dayNumber(2024, 3, 5);
    material(1, "KURAS_S", "Dyzelinas");
    auto& p = createOpen<db::PAVAD>(*ctx);
    // Only 7 gets a name; the line with 9 must print its number alone.
    addRef(p, 1, 7, QStringLiteral("Jonaitis Jonas"));
    auto& m = createOpen<db::MRM1>(*ctx);
    m.clear();
    m.rec.KODAS = 55;
    m.rec.IP = QStringLiteral("UAB Degalai");
    ASSERT_TRUE(m.add());
    // The first two lines make up the document: 100.000 + 12.345 = 112.345 bought and 100.000 +
    // 0.005 = 100.005 split.
    purchaseLine(day, "AB", 4711, 1, 1, 7, "100.000", "100.000");
    purchaseLine(day, "ab", 4711, 2, 1, 9, "12.345", "0.005");   // the series in another case: printed too
    purchaseLine(day, "AB", 4712, 1, 1, 7, "999.000", "0.000");  // another document
    // Added out of order on purpose: the report must group by card and sort by receipt, so K-1
    // comes before K-2, and R-1 before R-9 within K-2.
    cardLine(day, "AB", 4711, 1, 1, "K-2", "R-9", "40.000");
    cardLine(day, "AB", 4711, 1, 2, "K-1", "R-5", "60.000");
    cardLine(day, "AB", 4711, 2, 3, "K-2", "R-1", "12.345");
    cardLine(day, "ab", 4711, 2, 4, "K-3", "R-1", "7.000");  // card lines take the series exactly

    // The document's head is only passed in; no KUR_K row is stored. Its date, series and number
    // select the lines, and TP 55 finds the supplier's name.
    db::KUR_K_Rec k{};
    k.DAT = day;
    k.SER = QStringLiteral("AB");
    k.DN = 4711;
    k.TP = 55;
    RecordingHost host;
    fleet::kuro_det_r(*ctx, host, session, k);
    ASSERT_EQ(host.previews.size(), 1u);
    const QString text = pdfOf(host.previews[0], fleet::kFuelDetailsTitle);
    // Document quantities print with three decimals, card quantities with two: 12.345 shows as
    // 12.35, and the K-2 total of 12.345 + 40.000 = 52.345 as 52.35.
    for (const char* want :
         {"Kuro detalizacija", "2024.03.05 AB 4711 55 UAB Degalai", "1 1 Dyzelinas 7 Jonaitis Jonas 100.000 100.000",
          "2 1 Dyzelinas 9 12.345 0.005", "Iš viso dokumente: 112.345 100.005", "K-1 R-5 1 Dyzelinas 60.00 2",
          "Iš viso kortelėje: 60.00", "K-2 R-1 1 Dyzelinas 12.35 3\nK-2 R-9 1 Dyzelinas 40.00 1", "Iš viso kortelėje: 52.35"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(want))) << want << "\n" << text.toStdString();
    // The column heading is printed once per card group, so two means K-1 and K-2 and no third
    // card.
    EXPECT_EQ(text.count(QStringLiteral("Kortelės Nr.")), 2) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("K-3"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("999"))) << text.toStdString();

    // Card lines without document lines: nothing to preview.
    cardLine(day, "CD", 1, 1, 1, "K-1", "R-1", "1.000");
    k.SER = QStringLiteral("CD");
    k.DN = 1;
    fleet::kuro_det_r(*ctx, host, session, k);
    // Still the one preview from the first call, as the host is the same.
    EXPECT_EQ(host.previews.size(), 1u);
}

TEST_P(FuelReports, PrintsTheVehiclesOutOfRangeAndOneVehiclesMonth) {
    march();
    auto& c = createOpen<db::KORTA>(*ctx);
    c.clear();
    // Only vehicle 12 gets a fixed-asset card, which leaves 10 and 13 to show the blank name.
    c.rec.INV = 12;
    c.rec.PAV = QStringLiteral("Lengvasis automobilis");
    ASSERT_TRUE(c.add());

    RecordingHost host;
    fleet::kuro_kontr_r2(*ctx, host, session, 2024, 3);
    ASSERT_EQ(host.previews.size(), 1u);
    QString text = pdfOf(host.previews[0], fleet::kFuelControlTitle);
    // By make; the vehicle without a fixed-asset card has a blank name.
    const QRegularExpression order(QStringLiteral("Lengvasis automobilis Audi BBB222 12\\s+Opel CCC333 13\\s+VW ABC123 10\\s"));
    // The expected order by make gives vehicles 12, 13, 10, so a list sorted by number would fail.
    EXPECT_TRUE(order.match(text).hasMatch()) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("2024.03"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("AAA111")) || text.contains(QStringLiteral("DDD444"))) << text.toStdString();

    // A month with nothing out of range opens no preview.
    fleet::kuro_kontr_r2(*ctx, host, session, 2024, 5);
    EXPECT_EQ(host.previews.size(), 1u);

    fleet::kuro_kontr_r01(*ctx, host, session, 2024, 3, 10);
    ASSERT_EQ(host.previews.size(), 2u);
    text = pdfOf(host.previews[1], fleet::kFuelControlTitle);
    // Zero amounts print as blanks, and receipts appear only in the note. On day 15 the second
    // balance goes from 1.00 to -1.00 and carries both K and B0; on day 31 its 29.00 exceeds the
    // tank of 20, hence >B, while 60.49 rounds to 60 and still fits the tank of 60.
    for (const char* want :
         {"Automobilis: 10 VW ABC123 Bakas (S) 60 Bakas (D) 20", "01 25.00 4.00 Pradinis likutis",
          "03-07 Jonaitis Jonas Vilnius-Kaunas 120 30.00 27.35 4.00", "10 Antanaitis Antanas 40 5.00 22.35 K 4.00",
          "15 Jonaitis Jonas 20 0.50 2.00 21.85 -1.00 KB0", "31 60.49 29.00 >B Užpilta kuro - 38.640",
          "K - panaudota kita kuro kortelė", "B0 - bakas tuščias", ">B - viršyta bako talpa"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(want))) << want << "\n" << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Backends, FuelReports, ::testing::ValuesIn(backends()), backendName);

}  // namespace
