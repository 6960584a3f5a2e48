// The monthly fuel write-off on both backends: a month with one driver for
// each kind of line, checked row by row in the document and on the cards;
// the counter passing 9999999 and a second run; a document before the
// currency changeover; the error list's bytes; and the runs that fail (a
// write in the middle, a card held elsewhere, an error list that cannot be
// made), which keep nothing.
#include "dialogs/mem.h"
#include "fleet/core/process.h"
#include "fleet/waybills/write_off.h"
#include "report/desktop.h"
#include "waybill_fixture.h"

#include <QDir>
#include <QFile>

using namespace testing_support;

namespace {

// Every run is dated by this pair, so the document falls on the month's last day, 2024.03.31. The
// empty month test uses kMonth + 1, which stays a valid month here.
constexpr int kYear = 2024, kMonth = 3;

// A counter row's name: the number, blanks and the kind.
QString counter(int number, int blanks) {
    // The blanks count because rows are compared as exact text. The tests expect 15 after the row
    // is made, 19 after the number wraps past 9999999 and 20 after the next step up.
    return QString::number(number) + QString(blanks, QLatin1Char(' ')) + QStringLiteral("20");
}

// Prepares one company row, three vehicles with the same norms and the open tables, then leaves
// cards, drivers and waybill lines to each test. Messages are read back from seam, opened files
// from opened_, and the error list from list_.
class WriteOff : public WaybillRows {
protected:
    void SetUp() override {
        WaybillRows::SetUp();
        // A skip or fatal failure inside the base SetUp returns from that function alone, so
        // without this check the code below would go on with a fixture that was not set up.
        if (IsSkipped() || HasFatalFailure()) return;
        app::resetState();
        // The header and every document line are expected to carry this 4 in VID.
        app::mem().GLO_VID = 4;
        list_ = QDir(inst->config().workDir).filePath(QStringLiteral("kl_trasa.txt"));
        fleet::fleetState().KL_TRASA_ = list_;
        // Records the path in place of opening it, so a test can count the openings. The lambda
        // holds this, so TearDown has to remove it before the fixture is destroyed.
        rpt::desktopOpener() = [this](const QString& path) { opened_.push_back(path); };
        auto& z = createOpen<db::ZIM14>(*ctx);
        z.clear();
        // A plain customer name: the rules test below shows that certain names change how a card's
        // active mark is set. The litas test edits this same row.
        z.rec.FIRMA = QStringLiteral("UAB");
        ASSERT_TRUE(z.add());
        for (auto* t : std::initializer_list<st::Table*>{&createOpen<db::FPAGRA>(*ctx), &createOpen<db::F18B>(*ctx),
                                                         &createOpen<db::NFIVOD>(*ctx), &createOpen<db::PAVAD>(*ctx)})
            ASSERT_TRUE(t->isOpen());
        vehicle(101, "1", "MAN", "ABC123");
        vehicle(102, "1", "VW", "GAS001");  // gas, no liquid-fuel card
        // The one vehicle with a starting card, number 900. Vehicle 102 has none, which is what
        // leads to the starting fuel entry in the error list.
        vehicle(103, "1", "Škoda", "GAS002");
        liquidCard(103, "2011", 900, 3);
        // The expected figures rest on these norms: an AGV of 0.40 at 25.01 gives 10.004, written
        // off as 10.00, and one trip at 0.30 gives 0.300 of starting fuel.
        for (int32_t inv : {101, 102, 103})
            norms(inv, QDate(2024, 1, 1),
                  [](db::AUT_NORM_Rec& n) { n.KNAV = dec("25.01"), n.KNR_D = dec("10.00"), n.KN_UZ_V = dec("0.30"); });
    }
    // Clears the opener first because it points at this object, and the list path and shared state
    // so that nothing set here reaches the next test.
    void TearDown() override {
        rpt::desktopOpener() = {};
        fleet::fleetState().KL_TRASA_.clear();
        WaybillRows::TearDown();
        app::resetState();
    }
    // The month of the main test: each driver's lines show one case.
    void month() {
        // Quantity, then sum, which set the unit price: 1000 for 1000 is 1.00 here, 250 / 500 is
        // 0.50 for the gas and 150 / 100 is 1.50 for card 900. The optional last pair is what has
        // already been written out.
        card("2011", 500, 3, "1000", "1000");
        card("2011", 501, 3, "10", "5", "10", "5");  // nothing left
        card("2012", 600, 3, "500", "250");          // gas
        card("2011", 900, 3, "100", "150");          // 103's liquid fuel
        driver(kYear, kMonth, 7, "Jonaitis Jonas", 1);
        driver(kYear, kMonth, 7, "Jonaitis Jonas", 2);  // a second department: posted once
        driver(kYear, kMonth, 8, "Petraitis Petras", 1);
        driver(kYear, kMonth, 9, "Antanaitis Antanas", 1);
        // Builds the function that fills a liquid fuel line. The card and quantity are captured by
        // value because the returned function is used after this call has ended.
        auto liquid = [](int32_t card, const char* used) {
            return [=](db::F44B_Rec& r) {
                r.INV = 101, r.AGV = dec("0.40");  // 10.004 by the norms, 10.00 written off
                r.SSAD1 = QStringLiteral("2011"), r.KURO_NN = card, r.OK1 = 3;
                r.SSAK1 = QStringLiteral("6111"), r.STR1 = 5, r.KURAS = dec(used);
                r.MARSRUT = QStringLiteral("Vilnius - Kaunas");
            };
        };
        // 12.349 used against a norm of 10.00 splits in two: 10.000 goes to account 6111 and the
        // excess 2.349 to 6112, with its own STR of 6.
        line(kYear, kMonth, 7, 1, 2, 1, [&](db::F44B_Rec& r) {
            liquid(500, "12.349")(r);
            r.VIR_SSAD = QStringLiteral("6112"), r.VIR_STR = 6;
        });
        // The same excess with no VIR_SSAD: 10.000 is written, while the remaining 2.349 goes to
        // the error list and is not charged to the card.
        line(kYear, kMonth, 7, 2, 3, 2, liquid(500, "12.349"));  // no over-norm account
        // Gas is read from the fields ending in _D and charged to card 600 of account 2012, which
        // both vehicles share. The trips, RS, also call for starting fuel from the vehicle's
        // liquid fuel card.
        auto gas = [](int32_t inv, int32_t km, int16_t trips, const char* used) {
            return [=](db::F44B_Rec& r) {
                r.INV = inv, r.AR = km, r.RS = trips, r.KURO_TIPAS = QStringLiteral("D");
                r.SSAD1 = QStringLiteral("2012"), r.KURO_NN = 600, r.OK1 = 3;
                r.SSAK1 = QStringLiteral("6111"), r.STR1 = 5, r.KURAS_D = dec(used);
            };
        };
        // Gives one document line and one error entry: 9.000 of gas is written, but the starting
        // fuel for two trips has no card to come from.
        line(kYear, kMonth, 8, 1, 4, 1, gas(102, 100, 2, "9.000"));
        // Gives two document lines: 5.000 of gas from card 600, and 1 × 0.30 of starting fuel from
        // card 900.
        line(kYear, kMonth, 8, 1, 5, 2, gas(103, 50, 1, "5.000"));
        // Card 501 has no balance, yet the 3.000 is still written with a zero sum and noted in the
        // list. The two lines after it, with an unknown card and with no SSAK1, are noted but not
        // written.
        line(kYear, kMonth, 9, 1, 6, 1, liquid(501, "3.000"));
        line(kYear, kMonth, 9, 1, 7, 2, liquid(777, "3.000"));  // no such card
        line(kYear, kMonth, 9, 1, 8, 3, [&](db::F44B_Rec& r) {
            liquid(500, "3.000")(r);
            r.SSAK1 = QString();
        });
    }
    std::vector<db::F18B_Rec> documentLines() {
        // Reads the lines in INV_KEY order, which the row by row test matches against its table by
        // position. Each record is copied, since next() refills the same f.rec.
        auto& f = createOpen<db::F18B>(*ctx);
        std::vector<db::F18B_Rec> v;
        f.set(db::F18B::INV_KEY);
        while (f.next()) v.push_back(f.rec);
        return v;
    }
    template <typename D>
    int64_t rows() {
        // Counts the whole table, so after two runs it covers both documents.
        return createOpen<D>(*ctx).records();
    }
    QStringList listLines() {
        QFile f(list_);
        if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("<none>")};
        QStringList l = st::fromCp1257(f.readAll()).split(QStringLiteral("\r\n"));
        // The CR LF that ends the last line leaves an empty piece after the split. Removing it
        // makes the count equal the lines written, and turns an empty file into an empty list.
        if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
        return l;
    }
    // A run that must keep nothing: no document, the card and the counter
    // as they were, one message.
    void expectNothingKept(const fleet::WriteOffResult& r, const char* messageStart) {
        // Relies on the caller having run month() and set the counter row to counter(41, 19).
        // Cards 500 and 600 start with nothing written out, so any quantity on them now would be a
        // charge that was not rolled back.
        EXPECT_EQ(r.end, fleet::WriteOffResult::End::Failed);
        EXPECT_EQ(rows<db::FPAGRA>(), 0);
        EXPECT_EQ(rows<db::F18B>(), 0);
        EXPECT_EQ(rows<db::NFIVOD>(), 0);
        EXPECT_EQ(cardNow("2011", 500, 3).ISRK.value(), dec("0"));
        EXPECT_EQ(cardNow("2012", 600, 3).ISRK.value(), dec("0"));
        EXPECT_EQ(refName(4, 20), counter(41, 19));
        // Has to stop the helper when it fails, because the checks below index the first message.
        ASSERT_EQ(seam.shown.size(), 1u);
        EXPECT_TRUE(seam.shown[0].text.startsWith(QString::fromUtf8(messageStart))) << seam.shown[0].text.toStdString();
        EXPECT_TRUE(seam.shown[0].text.endsWith(QStringLiteral("dokumentas neįrašytas, kortelės nepakeistos.")));
        EXPECT_TRUE(opened_.empty());
    }

    RecordingPresenter rec;
    ScriptedSeam seam;
    QString list_;
    // Filled by the opener set in SetUp, one path for each file the run asks to open.
    std::vector<QString> opened_;
};

TEST_P(WriteOff, AMonthRowByRow) {
    month();
    // No counter row has been set up, so this run also covers making one and numbering from 1.
    const fleet::WriteOffResult r = fleet::FORMUOTI_NURASYMA(*ctx, kYear, kMonth);
    ASSERT_EQ(r.end, fleet::WriteOffResult::End::Done) << r.failure.toStdString();
    EXPECT_EQ(r.number, 1);
    EXPECT_EQ(refName(4, 20), counter(1, 15));  // the counter made
    // The run says what it wrote, and what the error list holds.
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.shown[0].caption, QStringLiteral("Kuro nurašymas"));
    EXPECT_TRUE(seam.shown[0].text.startsWith(
        QStringLiteral("Sukurtas kuro nurašymo dokumentas Nr. 1 (2024.03.31), eilučių: %1 iš ").arg(r.lines)))
        << seam.shown[0].text.toStdString();
    // The remarks part must appear exactly when there are entries, so the check holds in both
    // directions. The number of entries itself is pinned to 5 further down.
    EXPECT_EQ(seam.shown[0].text.contains(QStringLiteral("Pastabos (%1):").arg(r.entries)), r.entries > 0);

    auto& h = createOpen<db::FPAGRA>(*ctx);
    // With exactly one header asserted, the single next() below is sure to read the one this run
    // made.
    ASSERT_EQ(h.records(), 1);
    h.set(db::FPAGRA::INV_KEY);
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.rec.DOKNR, 20);
    EXPECT_EQ(h.rec.DN, 1);
    EXPECT_EQ(h.rec.DATA, st::dayNumber(2024, 3, 31));
    EXPECT_TRUE(h.rec.SER.isBlank());
    EXPECT_EQ(h.rec.G, 3);  // from the first line whose card was found
    EXPECT_EQ(h.rec.ST, 1);
    EXPECT_EQ(h.rec.EIL_NR, 1000);
    EXPECT_EQ(h.rec.VAL_KOD, 1);
    EXPECT_EQ(h.rec.VAL_KUR.value(), dec("1"));
    EXPECT_EQ(h.rec.SUB_POZ, 1);
    EXPECT_EQ(h.rec.VID, 4);
    EXPECT_EQ(h.rec.SUK_DATA, st::dayNumber(QDate::currentDate()));

    // Drivers by name: Antanaitis, Jonaitis (both departments), Petraitis.
    struct L {
        int32_t nn;
        const char* kiekis;
        const char* suma;
        // The price follows from the rounded sum, not from the card: the excess of 2.349 at 1.00
        // rounds to 2.35, and 2.35 / 2.349 gives 1.0004.
        const char* kaina;
        // The sides are crossed against the waybill line: its SSAK1, or VIR_SSAD for the excess,
        // is expected in the document's SSAD, and its SSAD1 in SSAK.
        const char* ssad;
        const char* ssak;
        int32_t inv;
        int16_t st;
    } want[] = {
        {501, "3.000", "0.00", "0.0000", "6111", "2011", 101, 1},    // nothing left on the card: still written
        {500, "10.000", "10.00", "1.0000", "6111", "2011", 101, 1},  // 12.349 against 10.004 ...
        {500, "2.349", "2.35", "1.0004", "6112", "2011", 101, 1},    // ... and its excess
        {500, "10.000", "10.00", "1.0000", "6111", "2011", 101, 2},  // no over-norm account: the norm only
        {600, "9.000", "4.50", "0.5000", "6111", "2012", 102, 1},    // gas under its norm; no starting card
        {600, "5.000", "2.50", "0.5000", "6111", "2012", 103, 1},
        {900, "0.300", "0.45", "1.5000", "6111", "2011", 103, 1},  // the starting fuel, 1 trip × 0.30
    };
    const std::vector<db::F18B_Rec> lines = documentLines();
    // Must be fatal, since the loop below uses the same index for both the lines and the table.
    ASSERT_EQ(lines.size(), std::size(want));
    EXPECT_EQ(r.lines, int(std::size(want)));
    for (size_t i = 0; i < lines.size(); ++i) {
        const db::F18B_Rec& l = lines[i];
        const L& w = want[i];
        EXPECT_EQ(l.EIL_NR, int(i + 1));
        EXPECT_EQ(l.DOKNR, 20) << i;
        EXPECT_EQ(l.DN, 1) << i;
        EXPECT_EQ(l.DATA, st::dayNumber(2024, 3, 31)) << i;
        EXPECT_EQ(l.NN, w.nn) << i;
        EXPECT_EQ(l.KIEKIS.value(), dec(w.kiekis)) << i;
        EXPECT_EQ(l.SUMA.value(), dec(w.suma)) << i;
        EXPECT_EQ(l.KAINA_P.value(), dec(w.kaina)) << i;
        EXPECT_EQ(l.SSAD.str(), QString::fromLatin1(w.ssad)) << i;
        EXPECT_EQ(l.SSAK.str(), QString::fromLatin1(w.ssak)) << i;
        EXPECT_EQ(l.INV, w.inv) << i;
        EXPECT_EQ(l.ST, w.st) << i;
        EXPECT_EQ(l.G, 3) << i;
        // The fourth character tells the over-norm account 6112 from 6111. That line takes
        // VIR_STR, 6, and the others STR1, 5, the starting fuel line included.
        EXPECT_EQ(l.STR, w.ssad[3] == '2' ? 6 : 5) << i;
        EXPECT_EQ(l.SP.str(), QStringLiteral("0"));
        EXPECT_EQ(l.UZ_KA_MOK.str(), QStringLiteral("0"));
        EXPECT_EQ(l.FIFO_POZ, 1);
        EXPECT_EQ(l.VID, 4);
    }
    auto& n = createOpen<db::NFIVOD>(*ctx);
    // One row is expected for each document line, in the same order, so the table above serves for
    // both.
    ASSERT_EQ(n.records(), int64_t(std::size(want)));
    n.set(db::NFIVOD::INV_KEY);
    for (size_t i = 0; i < std::size(want) && n.next(); ++i) {
        EXPECT_EQ(n.rec.DOKNR, 20);
        EXPECT_EQ(n.rec.DN, 1);
        EXPECT_EQ(n.rec.INV_NR, want[i].inv) << i;
        EXPECT_EQ(n.rec.NUR_TIP, 0);
        // The liquid fuel lines, all of vehicle 101, are the ones given a route, so the gas and
        // starting fuel rows must have it blank.
        EXPECT_EQ(n.rec.K_MAR.str(), want[i].inv == 101 ? QStringLiteral("Vilnius - Kaunas") : QString()) << i;
    }

    // The cards: each line's quantity and euro sum written out.
    struct K {
        int32_t nn;
        // Opening amounts plus this run's lines. Card 500 gets 10.000 + 2.349 + 10.000 = 22.349,
        // and card 501 goes from 10 to 13.000 while its sum stays at 5.00.
        const char* isrk;
        const char* isrs;
        // Card 501 ends with 10 in and 13 out. Being overdrawn is not the same as being used up,
        // so its mark is still expected to be 1.
        uint8_t tpoz;
    } cards[] = {
        {500, "22.349", "22.35", 1},
        {501, "13.000", "5.00", 1},
        {600, "14.000", "7.00", 1},
        {900, "0.300", "0.45", 1},
    };
    for (const K& k : cards) {
        // Card 600 is the only one of the four kept under account 2012.
        const db::MEDKOR_Rec c = cardNow(k.nn == 600 ? "2012" : "2011", k.nn, 3);
        EXPECT_EQ(c.ISRK.value(), dec(k.isrk)) << k.nn;
        EXPECT_EQ(c.ISRS.value(), dec(k.isrs)) << k.nn;
        EXPECT_EQ(c.TPOZ, k.tpoz) << k.nn;
    }

    // The error list: three lines an entry, opened once.
    const QStringList l = listLines();
    // Five entries of three lines each: the driver, date and vehicle, then the message, then a row
    // of dashes. Entry i therefore starts at index 3 * i.
    ASSERT_EQ(l.size(), 15) << l.join(QLatin1Char('\n')).toStdString();
    const QString dashes(43, QLatin1Char('-'));
    // Entries follow the drivers' name order, like the document. The number after "Dok. eil." is
    // the document line concerned: 1 for card 501, 4 for the second department's norm line.
    const QStringList messages = {
        QStringLiteral("Kortelėje (501) trūksta kuro. Dok. eil. 1"),
        QStringLiteral("Nerasta kuro kortelė (777)"),
        QStringLiteral("Nenurodytos sąskaitos"),  // its trailing blank is not written
        QStringLiteral("Nenurašyta virš normos ") + QString(7, QLatin1Char(' ')) + QStringLiteral("2.349 kuro. Dok. eil. 4"),
        QStringLiteral("Nerasta kuro kortelė (0), užkūrimui"),
    };
    for (int i = 0; i < messages.size(); ++i) {
        EXPECT_EQ(l[3 * i + 1], messages[i]) << i;
        EXPECT_EQ(l[3 * i + 2], dashes) << i;
    }
    // Columns are padded: the driver's number is right-aligned in five places, and the make takes
    // fourteen, so MAN is followed by 11 blanks and VW by 12.
    EXPECT_EQ(l[0], QStringLiteral("    9 Antanaitis Antanas   2024.3.6-6   MAN") + QString(11, QLatin1Char(' ')) +
                        QStringLiteral("ABC123"));
    EXPECT_EQ(l[12], QStringLiteral("    8 Petraitis Petras   2024.3.4-4   VW") + QString(12, QLatin1Char(' ')) +
                         QStringLiteral("GAS001"));
    EXPECT_EQ(r.entries, 5);
    ASSERT_EQ(opened_.size(), 1u);
    // Compares canonical paths, so two spellings of the same file count as equal.
    EXPECT_EQ(QFileInfo(opened_[0]).canonicalFilePath(), QFileInfo(list_).canonicalFilePath());
}

// The list's bytes: Windows-1257 and CR LF.
TEST_P(WriteOff, TheErrorListIsWindows1257WithCrLf) {
    month();
    ASSERT_EQ(fleet::FORMUOTI_NURASYMA(*ctx, kYear, kMonth).end, fleet::WriteOffResult::End::Done);
    QFile f(list_);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // In Windows-1257 š is F0 and ė is EB. A hex escape runs on while hex digits follow, so these
    // literals work because the next characters, y, a blank and j, are not hex digits.
    EXPECT_TRUE(bytes.contains(QByteArray("Nenura\xF0yta vir\xF0 normos ")));
    EXPECT_TRUE(bytes.contains(QByteArray("Kortel\xEBje (")));
    EXPECT_EQ(bytes.count('\n'), 15);
    // The same count as for bare line feeds, which proves that no line ends without its carriage
    // return.
    EXPECT_EQ(bytes.count("\r\n"), 15);
    EXPECT_TRUE(bytes.endsWith("\r\n"));
}

TEST_P(WriteOff, TheCounterPasses9999999AndASecondRunChargesAgain) {
    card("2011", 500, 3, "1000", "1000");
    driver(kYear, kMonth, 7, "Jonaitis Jonas", 1);
    // 4.000 is below the norm of 10.00 and there are no trips, so a run writes one line and has
    // nothing to note.
    line(kYear, kMonth, 7, 1, 2, 1, [](db::F44B_Rec& r) {
        r.INV = 101, r.AGV = dec("0.40"), r.SSAD1 = QStringLiteral("2011"), r.KURO_NN = 500, r.OK1 = 3;
        r.SSAK1 = QStringLiteral("6111"), r.KURAS = dec("4.000");
    });
    ref(4, 20, counter(9999999, 20));
    // The number after 9999999 is 1, and the run below continues from the row as this one left it.
    EXPECT_EQ(fleet::FORMUOTI_NURASYMA(*ctx, kYear, kMonth).number, 1);
    EXPECT_EQ(refName(4, 20), counter(1, 19));
    EXPECT_EQ(fleet::FORMUOTI_NURASYMA(*ctx, kYear, kMonth).number, 2);
    EXPECT_EQ(refName(4, 20), counter(2, 20));
    EXPECT_EQ(rows<db::FPAGRA>(), 2);
    EXPECT_EQ(rows<db::F18B>(), 2);
    // Nothing marks the month as done: the second run writes the same 4.000 again, and the card
    // shows 8.000.
    EXPECT_EQ(cardNow("2011", 500, 3).ISRK.value(), dec("8.000"));
    EXPECT_TRUE(opened_.empty());  // an empty list is not opened
    EXPECT_EQ(listLines(), QStringList());
}

// Before the changeover the lines are valued in litas, the card is
// charged in euros.
TEST_P(WriteOff, LitasBeforeTheChangeover) {
    auto& z = createOpen<db::ZIM14>(*ctx);
    // Reads the row that SetUp added, so that put() changes it and no second company row appears.
    z.set(-1);
    ASSERT_TRUE(z.next());
    z.rec.LTEUR_POZ = 1;
    // One day after the document's date of 31 March, so the whole month still counts as before the
    // changeover.
    z.rec.LTEUR_DAT = st::dayNumber(2024, 4, 1);
    z.rec.EUR_KURS = dec("3.4528");
    ASSERT_TRUE(z.put());
    card("2011", 500, 3, "100", "100");  // 1.00 EUR a litre; its changeover balance differs
    driver(kYear, kMonth, 7, "Jonaitis Jonas", 1);
    line(kYear, kMonth, 7, 1, 2, 1, [](db::F44B_Rec& r) {
        r.INV = 101, r.AGV = dec("0.40"), r.SSAD1 = QStringLiteral("2011"), r.KURO_NN = 500, r.OK1 = 3;
        r.SSAK1 = QStringLiteral("6111"), r.KURAS = dec("10.000");
    });
    ASSERT_EQ(fleet::FORMUOTI_NURASYMA(*ctx, kYear, kMonth).end, fleet::WriteOffResult::End::Done);
    const std::vector<db::F18B_Rec> lines = documentLines();
    ASSERT_EQ(lines.size(), 1u);
    // 10 × 3.4528 = 34.528, rounded to 34.53. The price is worked back from that, 34.53 / 10 =
    // 3.4530, and so differs from the rate.
    EXPECT_EQ(lines[0].SUMA.value(), dec("34.53"));  // 10 l at 3.4528 LTL
    EXPECT_EQ(lines[0].KAINA_P.value(), dec("3.4530"));
    // 34.53 / 3.4528 is 10.0006, so the rounding in litas leaves no trace on the card.
    EXPECT_EQ(cardNow("2011", 500, 3).ISRS.value(), dec("10.00"));  // 34.53 LTL in euros
}

// Calls the rules directly on records in memory, so it needs neither the fixture nor a backend. It
// has its own suite name because GoogleTest does not let TEST share a suite with a fixture class.
TEST(WriteOffRules, ActiveMarkAndCurrency) {
    fleet::WriteOffCompany c;
    db::MEDKOR_Rec card;
    fleet::clearRecord(db::MEDKOR::decl(), &card);
    struct C {
        const char* customer;
        bool min, option56;
        int16_t ma;
        const char* lk;
        // With lk this fills both the quantity and the sum fields, so the two balances reach zero
        // together.
        const char* isrk;
        uint8_t tpoz;
    } cases[] = {
        {"UAB", false, false, 2, "5", "5", 0},  // nothing left
        {"UAB", false, false, 2, "5", "4", 1},
        {"PELMURA", false, false, 2, "5", "5", 1},  // the customer's cards of employee 2
        {"PELMURA", false, false, 3, "5", "5", 0},
        {"KARSTELA", false, false, 9, "5", "5", 1},  // every card of the customer
        {"PAUVERŲ TK", false, false, 8, "5", "5", 1},
        {"UAB", true, false, 2, "5", "5", 1},      // ZIM:MIN
        {"PELMURA", false, true, 2, "5", "5", 1},  // option 56: the balance alone
        {"UAB", false, true, 2, "0", "0", 0},
    };
    for (const C& k : cases) {
        c.customer = QString::fromUtf8(k.customer);
        c.min = k.min;
        c.option56 = k.option56;
        card.MA = k.ma;
        card.LK = dec(k.lk), card.ISRK = dec(k.isrk), card.LS = dec(k.lk), card.ISRS = dec(k.isrk);
        // TPOZ is not reset between cases, so the function has to write 0 as well as 1: the fourth
        // case expects 0 right after a case that left 1.
        fleet::KORTELES_POZYMIS(c, card);
        EXPECT_EQ(card.TPOZ, k.tpoz) << k.customer << " " << k.ma;
    }
    c.litasBefore = true;
    c.changeover = st::dayNumber(2015, 1, 1);
    c.rate = dec("3.4528");
    // On the last day before the changeover, a 1 in the third argument turns litas into euros,
    // 34.528 / 3.4528 = 10.00, while a 0 goes the other way, 10 × 3.4528 = 34.53.
    EXPECT_EQ(fleet::SUMA_EURAIS(c, st::dayNumber(2014, 12, 31), 1, dec("34.528")), dec("10.00"));
    EXPECT_EQ(fleet::SUMA_EURAIS(c, st::dayNumber(2014, 12, 31), 0, dec("10")), dec("34.53"));
    // The changeover day itself already counts as after it: nothing is converted and 34.528 is
    // merely rounded.
    EXPECT_EQ(fleet::SUMA_EURAIS(c, st::dayNumber(2015, 1, 1), 1, dec("34.528")), dec("34.53"));
    // The euro balance, 120.00 - 20.00, equals LS_EU, so the card takes over the stored litas of
    // LS_LT as its LS, and ISRS starts again from zero.
    card.LS = dec("120.00"), card.ISRS = dec("20.00"), card.LS_EU = dec("100.00"), card.LS_LT = dec("345.28");
    fleet::KORTELE_LITAIS(c, st::dayNumber(2014, 12, 31), card);  // the changeover's balance: its litas
    EXPECT_EQ(card.LS.value(), dec("345.28"));
    EXPECT_EQ(card.ISRS.value(), dec("0"));
}

// A write that fails in the middle (a sum too large for its field) rolls
// the month back.
TEST_P(WriteOff, AFailureInTheMiddleKeepsNothing) {
    month();
    ref(4, 20, counter(41, 19));
    // Makes a unit price of about 10^14, so the 5.000 used below comes to a sum that SUMA cannot
    // hold. This driver sorts last, so the month's other lines come before the failure.
    card("2011", 950, 3, "0.001", "99999999999.99");
    driver(kYear, kMonth, 10, "Žukauskas Zigmas", 1);  // last by name
    line(kYear, kMonth, 10, 1, 9, 1, [](db::F44B_Rec& r) {
        r.INV = 101, r.AGV = dec("0.40"), r.SSAD1 = QStringLiteral("2011"), r.KURO_NN = 950, r.OK1 = 3;
        r.SSAK1 = QStringLiteral("6111"), r.KURAS = dec("5.000");
    });
    expectNothingKept(fleet::FORMUOTI_NURASYMA(*ctx, kYear, kMonth), "Įvyko klaida įrašant pakeitimus į bylą: F18B.");
}

// A card another workstation holds ends the run after the bound.
TEST_P(WriteOff, ACardHeldElsewhereEndsTheRunAfterTheBound) {
    month();
    ref(4, 20, counter(41, 19));
    // Closes this context's own card table before a second store opens it and takes the hold.
    ctx->table<db::MEDKOR>().close();
    auto other = inst->secondStore();
    st::Context otherCtx(*other);
    auto& held = otherCtx.table<db::MEDKOR>();
    ASSERT_TRUE(held.open());
    held.clear();
    // The account, the number and MA together pick the card: the gas card 600, used by Petraitis,
    // whose lines come after the other two drivers'.
    held.rec.SSAD = QStringLiteral("2012");
    held.rec.NN = 600;
    held.rec.MA = 3;
    ASSERT_TRUE(held.get(db::MEDKOR::SSAD_KEY));
    ASSERT_TRUE(held.holdCurrent(1));
    const fleet::WriteOffResult r = fleet::FORMUOTI_NURASYMA(*ctx, kYear, kMonth);
    // Let go before the checks, which read this same card.
    held.release();
    expectNothingKept(r, "Kuro kortelė (600) užimta kitoje darbo vietoje.");
}

// A month without waybill lines writes nothing, and says why.
TEST_P(WriteOff, AnEmptyMonthSaysItWroteNothing) {
    month();
    const fleet::WriteOffResult r = fleet::FORMUOTI_NURASYMA(*ctx, kYear, kMonth + 1);
    // An empty month is not a failure: the run ends as Done, and the number 0 shows that no
    // document was made.
    ASSERT_EQ(r.end, fleet::WriteOffResult::End::Done);
    EXPECT_EQ(r.number, 0);
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.shown[0].text, QStringLiteral("Kuro nurašymo dokumentas nesukurtas: %1 m. %2 mėn. kelionės lapų eilučių nėra.")
                                      .arg(kYear)
                                      .arg(kMonth + 1));
}

// An error list that cannot be made stops the run before it starts.
TEST_P(WriteOff, NoErrorListNoRun) {
    month();
    ref(4, 20, counter(41, 19));
    // The directory "nėra" is not there, so the list file cannot be created.
    fleet::fleetState().KL_TRASA_ = QDir(inst->config().workDir).filePath(QStringLiteral("nėra/kl_trasa.txt"));
    const fleet::WriteOffResult r = fleet::FORMUOTI_NURASYMA(*ctx, kYear, kMonth);
    // A separate result from Failed. The header count, card 500 and the counter must all stay as
    // they were, because the list is made before anything is written.
    EXPECT_EQ(r.end, fleet::WriteOffResult::End::NoList);
    EXPECT_EQ(rows<db::FPAGRA>(), 0);
    EXPECT_EQ(cardNow("2011", 500, 3).ISRK.value(), dec("0"));
    EXPECT_EQ(refName(4, 20), counter(41, 19));
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_TRUE(seam.shown[0].text.contains(QStringLiteral("nėra/kl_trasa.txt"))) << seam.shown[0].text.toStdString();
    EXPECT_TRUE(seam.shown[0].text.endsWith(QStringLiteral("Nurašymas nepradėtas.")));
}

}  // namespace

// Runs each TEST_P above once per backend, with the backend's name in the test name. The plain
// rules test runs once on its own.
INSTANTIATE_TEST_SUITE_P(Backends, WriteOff, ::testing::ValuesIn(backends()), backendName);
