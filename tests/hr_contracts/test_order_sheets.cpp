// The employee list's order printouts: the texts of each form (tables of
// cases), the order each takes, the pages saved as PDF and read back on
// both backends, and the dismissal orders' windows.
#include "../report/tools.h"
#include "fixture.h"
#include "forms/form.h"
#include "hr/contracts/contract_prints.h"
#include "hr/contracts/order_sheets.h"
#include "modal.h"
#include "report/output.h"
#include "report/preview.h"
#include "support/recording_host.h"

#include <QBuffer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace contracts_test;
using hr::contracts::OrderEmployee;

namespace {

// Builds an order in memory for employee 1, with position 1, unit 1 and a pay of 900. The two
// dates are kept apart on purpose: PD is printed as the date of the order itself, SUTDATA as the
// day the work or the new pay starts. Fields not set here stay zero from the value initialisation,
// so ET_NR is 0 and MVAP is 0, which the texts read as monthly pay.
db::PASKYR_Rec anOrder(const char* kind, int32_t date, int32_t effect) {
    db::PASKYR_Rec o{};
    o.TN = 1;
    o.PD = date;
    o.SUTDATA = effect;
    o.PR_POZ = kind;
    o.IN_ = "7";
    o.ST = 1;
    o.PAR = 1;
    o.MA = "900";
    return o;
}

// Builds an employee without touching a table, for the tests that call the text functions
// directly. The sex "V" selects the masculine verb forms; a test that needs the feminine ones sets
// L to "M".
OrderEmployee someone(const char* name = "Adomaitis Jonas") {
    OrderEmployee e;
    e.name = QString::fromUtf8(name);
    e.card.TN = 1;
    e.card.L = "V";
    e.card.ETATAS = st::Decimal(1);
    e.card.DPDAT = day(2024, 1, 1);
    return e;
}

}  // namespace

// Codes 0 to 3 have a text of their own, while 4 to 6 and an empty code give an empty string
// rather than an error or a default.
TEST(OrderSheets, TheNatureOfAPostAndOfAContract) {
    const struct {
        const char* code;
        const char* text;
    } cases[] = {{"0", "pastovus."},
                 {"1", "laikinas."},
                 {"2", "stebėtojas."},
                 {"3", "karinėje tarnyboje."},
                 {"4", ""},
                 {"5", ""},
                 {"6", ""},
                 {"", ""}};
    // The code is streamed into the failure message because a failed expectation in a loop would
    // otherwise not tell which row it came from.
    for (const auto& c : cases) EXPECT_EQ(hr::contracts::D1_R_F1(QString::fromUtf8(c.code)), QString::fromUtf8(c.text)) << c.code;
    db::ZMSUT_Rec contract{};
    // A zeroed contract has SUT_TIPAS 0 and counts as permanent. Type 1 with an end date gives the
    // term instead, and that text ends with the date, without the closing full stop the plain
    // words have.
    EXPECT_EQ(hr::contracts::hiringNature(contract), QStringLiteral("pastovus."));
    contract.SUT_TIPAS = 1;
    contract.TIPAS_DAT = day(2015, 12, 31);
    EXPECT_EQ(hr::contracts::hiringNature(contract), QStringLiteral("laikinas iki 2015.12.31"));
}

TEST(OrderSheets, TheHiringAndSalaryParagraphs) {
    // The three words are given as unit, position and a third one left empty here. The second set
    // leaves the unit out, to show what becomes of the group phrase.
    const hr::contracts::OrderWords office{QStringLiteral("Administracija"), QStringLiteral("Direktorius"), QString()};
    const hr::contracts::OrderWords noUnit{QString(), QStringLiteral("Direktorius"), QString()};
    const db::PASKYR_Rec hired = anOrder("0", day(2024, 1, 1), day(2024, 1, 2));
    db::PASKYR_Rec piece = hired;
    // An empty pay is not printed as a blank amount: the paragraph switches to the wording for
    // piecework.
    piece.MA = "";
    OrderEmployee half = someone();
    // 500 with three decimals is 0.500 and prints as "0.5", so trailing zeros are dropped.
    half.card.ETATAS = st::Decimal(500, 3);
    OrderEmployee none = someone();
    // A card with no share of a post filled in is hired for a whole one: 0 is expected to print as
    // "1 etato" in the first case below.
    none.card.ETATAS = st::Decimal(0);
    none.card.ASM_KOD = st::Decimal::fromInt(38001010000);
    none.card.SOC_SER = "AB";
    none.card.SOC_NR = 1234;
    const struct {
        OrderEmployee e;
        db::PASKYR_Rec o;
        hr::contracts::OrderWords w;
        const char* contains;
    } cases[] = {
        {none, hired, office,
         "      Priimti dirbti ADOMAITIS JONAS 1 etato direktorius pareigose, administracija grupėje. Mokėti 900 Eur mėnesinį "
         "darbo "
         "užmokestį. Darbų pradžios data : 2024-01-02. Asmens kodas: 38001010000, sodros pažymėjimas: AB NR. 1234 ."},
        {half, hired, office, " 0.5 etato direktorius"},
        {half, hired, noUnit, "direktorius pareigose . Mokėti"},
        {half, piece, office,
         "grupėje. Mokėti atlyginimą, pagal išdirbį, direktoriaus nustatytu įkainiu. Darbų pradžios data : 2024-01-02."},
    };
    // The cases look for a part of the paragraph, so a row can name just the words it is about.
    // The limit of 300 characters is checked on each of them, whatever part is searched for. In
    // the row without a unit the word for the group disappears, but the blank before the full stop
    // stays.
    for (const auto& c : cases) {
        const QString t = hr::contracts::hiringParagraph(c.e, c.o, c.w);
        EXPECT_TRUE(t.contains(QString::fromUtf8(c.contains))) << t.toStdString();
        EXPECT_LE(t.size(), 300);
    }
    // A pay typed with its unit keeps that one.
    for (const char* pay : {"900 Eur", "900 EUR", "900 eur."}) {
        // With the plain "900" of the other cases the text adds "Eur" itself. Here the unit is
        // already in the field, in three spellings, and has to come through as typed, including
        // the full stop of "900 eur.".
        db::PASKYR_Rec typed = hired;
        typed.MA = pay;
        const QString h = hr::contracts::hiringParagraph(none, typed, office),
                      s = hr::contracts::salaryParagraph(someone(), typed, office);
        EXPECT_TRUE(h.contains(QStringLiteral("Mokėti %1 mėnesinį darbo užmokestį.").arg(QString::fromLatin1(pay))))
            << h.toStdString();
        EXPECT_TRUE(s.endsWith(QStringLiteral("mokėti %1 mėnesinį darbo užmokestį.").arg(QString::fromLatin1(pay))))
            << s.toStdString();
        // Counting without regard to case catches a second unit even when it is written
        // differently from the typed one, such as "900 EUR Eur", which the search above for the
        // exact phrase would describe less clearly.
        EXPECT_EQ(h.count(QStringLiteral("Eur"), Qt::CaseInsensitive), 1) << h.toStdString();
    }
    db::PASKYR_Rec hourly = hired;
    // MVAP 1 turns both the heading and the paragraph from monthly to hourly wording; hired keeps
    // 0 for comparison.
    hourly.MVAP = 1;
    EXPECT_EQ(hr::contracts::salaryHeading(someone(), hired), QStringLiteral("DĖL ADOMAITIS JONAS MĖNESINIO ATLYGINIMO"));
    EXPECT_EQ(hr::contracts::salaryHeading(someone(), hourly), QStringLiteral("DĖL ADOMAITIS JONAS VALANDINIO ATLYGINIMO"));
    // The two blanks between the amount and "Eur" belong to the expected text of this paragraph.
    // The hiring paragraph has one there, so the two strings can't be built from a shared
    // expectation.
    EXPECT_EQ(hr::contracts::salaryParagraph(someone(), hourly, office),
              QStringLiteral("      Adomaitis Jonas ( direktorius ) nuo 2024-01-02 mokėti 900  Eur valandinį darbo užmokestį."));
}

TEST(OrderSheets, TheTransferParagraphByTheEmployeesSexAndItsCuts) {
    // The order date of 20 August must not show up in the paragraph, which gives 1 September from
    // SUTDATA as the start of the work.
    const db::PASKYR_Rec o = anOrder("1", day(2017, 8, 20), day(2017, 9, 1));
    OrderEmployee ona = someone("Baranauskienė Ona");
    ona.card.L = "M";
    // With sex "M" the verb is "perkeliama". The name is put in capitals and the position in lower
    // case, while the unit keeps its own spelling, unlike in the hiring paragraph, where it is
    // lowered too.
    EXPECT_EQ(hr::contracts::transferParagraph(ona, o, {QStringLiteral("Gamyba"), QStringLiteral("Operatorius"), QString()}),
              QStringLiteral(
                  "       BARANAUSKIENĖ ONA perkeliama į kitą darbą dirbti operatorius pareigose Gamyba grupėje. Mokėti 900 Eur "
                  "darbo užmokestį.    Darbų pradžios data : 2017-09-01"));
    // The masculine form "perkeliamas" and an empty unit together. Here the full stop follows
    // "pareigose" directly, with no blank before it as in the hiring paragraph.
    EXPECT_TRUE(hr::contracts::transferParagraph(someone(), o, {QString(), QStringLiteral("Operatorius"), QString()})
                    .contains(QStringLiteral("JONAS perkeliamas į kitą darbą dirbti operatorius pareigose. Mokėti 900 Eur")));
    // A long name and position: the heading ends at 60, the first
    // sentence at 140, the paragraph at 300.
    const OrderEmployee longName = someone("Labaiilgapavardenis Vardenis Antrasisvardas Treciasisvardas");
    db::PASKYR_Rec rich = o;
    // Fifty digits stand in for a pay that can't fit, so that the number of nines left in the text
    // shows where the second sentence was cut.
    rich.MA = QString(50, QLatin1Char('9'));
    // The name has 59 characters, so with "DĖL " in front of it the heading already reaches 63 and
    // the cut falls inside the name itself.
    EXPECT_EQ(hr::contracts::transferHeading(longName).size(), 60);
    // The unit, position and pay are made of u, q and 9, letters and digits that the fixed words
    // don't contain in such numbers. Counting them afterwards shows how much of each value
    // survived its cut.
    const QString t = hr::contracts::transferParagraph(
        longName, rich, {QString(90, QLatin1Char('u')), QString(130, QLatin1Char('q')), QString()});
    EXPECT_EQ(t.size(), 300);
    // Four blanks, the name and " perkeliamas į kitą darbą dirbti " before the position.
    EXPECT_EQ(t.count(QLatin1Char('q')), 140 - 4 - longName.name.size() - 33);
    // The first sentence is full before its closing word: 4 blanks, 59 characters of name and 33
    // of fixed words leave room for 44 of the 130 q's, so "pareigose" is lost.
    EXPECT_FALSE(t.contains(QStringLiteral("pareigose")));
    // The second sentence has its own 140: 90 for the unit and 17 for " grupėje. Mokėti " leave 33
    // nines, and the words about the pay fall away.
    EXPECT_EQ(t.count(QLatin1Char('9')), 140 - 90 - 17);
    // The two cut sentences take 280 of the 300 characters, so the third one breaks off in the
    // middle of "pradžios" and the date is not printed at all.
    EXPECT_TRUE(t.endsWith(QStringLiteral("    Darbų pradži")));
}

TEST(OrderSheets, TheDismissalParagraphAndItsMonths) {
    OrderEmployee e = someone();
    // The article and its part come from the card, while the point of that part is the second
    // argument of dismissalParagraph.
    e.card.ATL_STR = 29;
    e.card.ATL_PKT = 1;
    e.card.ATDAT = day(2023, 1, 31);
    const hr::contracts::OrderWords w{QString(), QStringLiteral("Operatorius"), QString()};
    // The months are given as 1.50 and print as 1.5. The paragraph carries its own line breaks,
    // one before the months and one before the date.
    EXPECT_EQ(hr::contracts::dismissalParagraph(e, 2, st::Decimal(150, 2), w),
              QStringLiteral(
                  "      Atleisti ADOMAITIS JONAS iš operatorius pareigų, pagal Lietuvos Respublikos DK 29 str.  1 dalies 2 p.\n"
                  "Nepanaudota 1.5 atostogų mėnesių.\nAtleidimo iš darbo data : 2023-01-31"));
    // No months: an empty second line.
    EXPECT_TRUE(hr::contracts::dismissalParagraph(e, 0, st::Decimal(0), w)
                    .endsWith(QStringLiteral("1 dalį\n\nAtleidimo iš darbo data : 2023-01-31")));
}

// Fixture for the printouts themselves, run against a real store. A test puts orders in the
// tables, takes the employee with card(), prints through pdfOf() and looks for texts in the page
// with reads(), or counts the refusals with messages(). The printing functions get their window as
// a callback, so a test can supply the texts and count how often it was asked.
class OrderSheets : public Contracts {
protected:
    void SetUp() override {
        Contracts::SetUp();
        // Skipping or failing in the base SetUp only returns from that function, so this one would
        // go on and write to a store that may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        // The company's head and his title are given known values, which the windows' test expects
        // to find offered.
        editCompany([](db::ZIM14_Rec& z) {
            z.IV_PAV = "Jonaitis Jonas";
            z.IVP = "Direktorius";
        });
        // The texts live outside the fixture and outlast a test. They are cleared before and
        // after, so that neither an earlier suite nor this one leaves words for the next test to
        // print.
        hr::orderTexts() = {};
    }
    void TearDown() override {
        hr::orderTexts() = {};
        Contracts::TearDown();
    }
    // Changes one employee's row through a context of its own, apart from the one the tests print
    // with. The row is read by its key first and then put back, so the fields the edit doesn't
    // touch keep their values. A failed ASSERT ends this helper but not the test that called it.
    void editCard(int tn, const std::function<void(db::ZM01D_Rec&)>& edit) {
        st::Context x(inst->store());
        auto& z = x.table<db::ZM01D>();
        ASSERT_TRUE(z.open());
        z.clear();
        z.rec.TN = int16_t(tn);
        ASSERT_TRUE(z.get(db::ZM01D::TN_KEY));
        edit(z.rec);
        ASSERT_TRUE(z.put());
    }
    // Copies the whole prepared record over the new row, so the caller has to have set the
    // employee and the key fields already.
    void addOrder(const db::PASKYR_Rec& o) {
        addRow<db::PASKYR>([&o](db::PASKYR_Rec& r) { r = o; });
    }
    // Takes a copy of the card as it stands now. Later edits of the table don't reach it, so
    // editCard() has to come first, and a test can change the copy without changing the row.
    OrderEmployee card(int tn) {
        OrderEmployee e;
        e.card = employee(tn);
        e.name = e.card.PVT.str();
        return e;
    }
    // The page of one printout saved as PDF and read back; empty when it
    // printed nothing.
    QString pdfOf(const std::function<rpt::RunResult(rpt::Host&)>& run, const QString& title, rpt::Document* doc = nullptr) {
        // The host records previews instead of opening windows, so the document can be examined
        // without a user.
        RecordingHost h;
        run(h);
        // A refused printout leaves no preview. The title is not compared on this way out, which
        // is why the tests that expect a refusal pass an empty one.
        if (h.previews.empty()) return QString();
        EXPECT_EQ(h.previews.size(), 1u);
        const rpt::Document& d = h.previews[0];
        EXPECT_EQ(d.title, title);
        EXPECT_EQ(d.count(), 1);
        // The recorded document goes away with the host at the end of this function, so a caller
        // that wants to look at its drawing operations gets a copy.
        if (doc) *doc = d;
        // The file is named by the document's title inside the temporary folder. Printing the same
        // form again in one test writes to the same name, so the text must be read before the next
        // run, as is done here.
        const QString file = dir.filePath(d.title + QStringLiteral(".pdf"));
        QString error;
        EXPECT_TRUE(rpt::writePdf(d, file, {}, &error)) << error.toStdString();
        // simplified() turns line breaks and runs of blanks into single blanks, so an expected
        // phrase is found even when the page wraps it.
        return report_test::pdfText(file).simplified();
    }
    // pdftotext spaces words by their gaps: compared without blanks.
    static bool reads(const QString& text, const char* s) {
        // Blanks are removed from both sides, so this says nothing about spacing. Where a test
        // uses contains() on the text directly, single blanks between the words do matter.
        return QString(text).remove(QLatin1Char(' ')).contains(QString::fromUtf8(s).remove(QLatin1Char(' ')));
    }
    int messages(const char* text) {
        // Counts over the whole test, since the list of shown messages keeps growing; an expected
        // 2 may come from two different printouts. The text is compared in full, so two messages
        // that differ by " !" are counted apart.
        return int(std::count_if(seam.shown.begin(), seam.shown.end(), [text](const ui::MessageRequest& m) {
            return m.caption == QStringLiteral("Trūksta duomenų") && m.text == QString::fromUtf8(text);
        }));
    }
    // The first string is the company name that the printed pages are expected to carry.
    rpt::ReportSession session{{QStringLiteral("UAB Bandymas"), QStringLiteral("Vilnius"), QString()}};
    // Removed with its files when the fixture is destroyed.
    QTemporaryDir dir;
};

TEST_P(OrderSheets, TheHiringAndSalaryOrdersOfTheLatestOrder) {
    // The logo of code 1 on the newer forms.
    {
        // A small plain picture is enough: the test counts the drawn images and doesn't look at
        // their content.
        QImage img(40, 20, QImage::Format_RGB32);
        img.fill(Qt::blue);
        QByteArray png;
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        img.save(&b, "PNG");
        st::Context x(inst->store());
        auto& g = x.table<db::LOGOTIPAS>();
        // The logo table may not exist yet in a fresh store, so it is created when it can't be
        // opened.
        ASSERT_TRUE(g.open() || (g.create() && g.open()));
        g.clear();
        g.rec.KODAS = 1;
        // The picture has to be in place before add(), which writes the row it belongs to.
        g.setBlob(0, png);
        ASSERT_TRUE(g.add());
    }
    // A contract of type 1 with an end date, from which the older form takes "laikinas iki
    // 2015.12.31".
    addRow<db::ZMSUT>([](db::ZMSUT_Rec& r) {
        r.TN = 1;
        r.SUTNR = 3;
        r.SUTDATA = day(2024, 1, 1);
        r.SUT_TIPAS = 1;
        r.TIPAS_DAT = day(2015, 12, 31);
    });
    // The order is dated in January and takes effect in February, so the month on the page shows
    // which of the two dates a form has used.
    db::PASKYR_Rec hired = anOrder("0", day(2024, 1, 1), day(2024, 2, 5));
    hired.MVAP = 1;
    hired.ET_NR = 1;
    addOrder(hired);
    // Of one date the higher position wins.
    db::PASKYR_Rec first = hired;
    // This one is added last but has the lower position, number 0 against 1. If the order of
    // adding decided, the page would say "Nr. 6" instead of the expected "Nr. 7".
    first.ET_NR = 0;
    first.IN_ = "6";
    addOrder(first);
    OrderEmployee e = card(1);
    int asked = 0;
    // Stands in for the window: it returns texts as if confirmed, and the counter shows whether a
    // printout got as far as asking.
    auto texts = [&asked]() -> std::optional<hr::OrderTextState> {
        ++asked;
        hr::OrderTextState t;
        t.TDI = QStringLiteral("Įsakymo vykdymą kontroliuoju pats.");
        t.DIR_PAR = QStringLiteral("Generalinis direktorius");
        t.DIR_PAV = QStringLiteral("Petraitis Petras");
        return t;
    };
    rpt::Document d;
    // The newer form takes its heading date from PD, 1 January, and the start of the work from
    // SUTDATA, 5 February.
    QString t = pdfOf([&](rpt::Host& h) { return hr::contracts::D1_R2(*ctx, h, session, e, texts); },
                      QStringLiteral("VIS_Priemimas_i_darba"), &d);
    for (const char* s :
         {"UAB Bandymas", "ĮSAKYMAS", "DĖL ADOMAITIS JONAS PRIĖMIMO Į DARBĄ", "2024 m. sausio mėn. 1 d. Nr. 7",
          "Priimti dirbti ADOMAITIS JONAS 1 etato direktorius pareigose, administracija grupėje.",
          "Mokėti 900 Eur valandinį darbo užmokestį. Darbų pradžios data : 2024-02-05.", "Įsakymo vykdymą kontroliuoju pats.",
          "Generalinis direktorius", "Petraitis Petras", "Susipažinau:", "Adomaitis Jonas", "Data"})
        EXPECT_TRUE(reads(t, s)) << s << "\n" << t.toStdString();
    // Exactly one image among the drawing operations: the logo is on the page and is not drawn
    // twice.
    EXPECT_EQ(std::count_if(d.pages[0].ops.begin(), d.pages[0].ops.end(),
                            [](const rpt::DrawOp& op) { return op.kind == rpt::DrawOp::Image; }),
              1);
    // The older form: the day the work starts, the contract's term, the
    // hourly pay's caption.
    t = pdfOf([&](rpt::Host& h) { return hr::contracts::D1_R(*ctx, h, session, e); },
              QStringLiteral("VIS_priemimo_i_darba_isakymas"));
    for (const char* s :
         {"03010016", "ĮSAKYMO POTVARKIS Nr.", "APIE PRIĖMIMĄ Į DARBĄ", "priimtas į darbą nuo", "vasario",
          "laikinas iki 2015.12.31", "Valandinis atlyginimas (Eur/val)", "Administracija", "Medicinos apžiūros išvada:"})
        EXPECT_TRUE(reads(t, s)) << s << "\n" << t.toStdString();
    // January belongs to the order's own date, which the older form must not give as the start of
    // the work.
    EXPECT_FALSE(t.contains(QStringLiteral("sausio")));
    // The salary-change order: its own title.
    t = pdfOf([&](rpt::Host& h) { return hr::contracts::D1_R3(*ctx, h, session, e, texts); },
              QStringLiteral("VIS_Isakymas_del_atlyginimo_pakeitimo"));
    EXPECT_TRUE(t.contains(QStringLiteral("DĖL ADOMAITIS JONAS VALANDINIO ATLYGINIMO"))) << t.toStdString();
    // The employee's line of acknowledgement belongs to the hiring order and is absent from the
    // salary change.
    EXPECT_FALSE(t.contains(QStringLiteral("Susipažinau")));
    // Two of the three printouts so far take the callback, and each of those asked once. The older
    // hiring form has no such parameter.
    EXPECT_EQ(asked, 2);

    // A later transfer: the hiring orders refuse, the salary change prints it.
    db::PASKYR_Rec moved = anOrder("1", day(2024, 6, 1), day(2024, 6, 3));
    moved.IN_ = "P-9";
    addOrder(moved);
    EXPECT_EQ(pdfOf([&](rpt::Host& h) { return hr::contracts::D1_R2(*ctx, h, session, e, texts); }, QString()), QString());
    EXPECT_EQ(pdfOf([&](rpt::Host& h) { return hr::contracts::D1_R(*ctx, h, session, e); }, QString()), QString());
    EXPECT_EQ(messages("Neįvestas pasikeitimas !"), 2);
    // The refusal comes before the window: the user isn't asked for texts of an order that can't
    // be printed.
    EXPECT_EQ(asked, 2);
    t = pdfOf([&](rpt::Host& h) { return hr::contracts::D1_R3(*ctx, h, session, e, texts); },
              QStringLiteral("VIS_Isakymas_del_atlyginimo_pakeitimo"));
    EXPECT_TRUE(reads(t, "Nr. P-9")) << t.toStdString();
    // The two blanks before "Eur" in the paragraph have become one through simplified(), so this
    // phrase is written with one.
    EXPECT_TRUE(t.contains(QStringLiteral("nuo 2024-06-03 mokėti 900 Eur mėnesinį darbo užmokestį."))) << t.toStdString();

    // The highest staff number of the table; no hire date.
    addRow<db::ZM01D>([](db::ZM01D_Rec& r) {
        // 32767 is the largest value a 16-bit staff number can hold. A search for the last order
        // that starts from the next number up would overflow here, so the order of this employee
        // must still be found.
        r.TN = 32767;
        r.PVT = "Zuokas Zigmas";
        r.DPDAT = day(2024, 1, 1);
        r.PAR = 2;
        r.L = "V";
    });
    db::PASKYR_Rec last = anOrder("0", day(2024, 3, 1), day(2024, 3, 1));
    last.TN = 32767;
    last.PAR = 2;
    last.IN_ = "Z-1";
    addOrder(last);
    t = pdfOf([&](rpt::Host& h) { return hr::contracts::D1_R2(*ctx, h, session, card(32767), texts); },
              QStringLiteral("VIS_Priemimas_i_darba"));
    EXPECT_TRUE(reads(t, "Nr. Z-1")) << t.toStdString();
    OrderEmployee unhired = card(32767);
    // Changes the copy and not the row, which shows that the printouts judge the hire date by the
    // employee they are handed.
    unhired.card.DPDAT = 0;
    EXPECT_EQ(pdfOf([&](rpt::Host& h) { return hr::contracts::D1_R2(*ctx, h, session, unhired, texts); }, QString()), QString());
    EXPECT_EQ(pdfOf([&](rpt::Host& h) { return hr::contracts::D1_R3(*ctx, h, session, unhired, texts); }, QString()), QString());
    // The two forms word the same refusal differently, one with " !" at the end and one without.
    // Each is expected once.
    EXPECT_EQ(messages("Nėra priėmimo į darbą datos"), 1);
    EXPECT_EQ(messages("Nėra priėmimo į darbą datos !"), 1);

    // An order numbered from a series prints the series with its number.
    addRow<db::ZM01D>([](db::ZM01D_Rec& r) {
        r.TN = 32766;
        r.PVT = "Vaitkus Vytas";
        r.DPDAT = day(2024, 4, 1);
        r.PAR = 2;
        r.L = "V";
    });
    db::PASKYR_Rec numbered = anOrder("0", day(2024, 4, 1), day(2024, 4, 1));
    numbered.TN = 32766;
    // The series and the number are separate fields and are joined with a dash, "PA" and "15"
    // giving "PA-15". The "P-9" and "Z-1" above were typed whole into the number, with no series.
    numbered.SER = "PA";
    numbered.IN_ = "15";
    addOrder(numbered);
    t = pdfOf([&](rpt::Host& h) { return hr::contracts::D1_R2(*ctx, h, session, card(32766), texts); },
              QStringLiteral("VIS_Priemimas_i_darba"));
    EXPECT_TRUE(reads(t, "Nr. PA-15")) << t.toStdString();
    t = pdfOf([&](rpt::Host& h) { return hr::contracts::D1_R3(*ctx, h, session, card(32766), texts); },
              QStringLiteral("VIS_Isakymas_del_atlyginimo_pakeitimo"));
    EXPECT_TRUE(reads(t, "Nr. PA-15")) << t.toStdString();
    t = pdfOf([&](rpt::Host& h) { return hr::contracts::D1_R(*ctx, h, session, card(32766)); },
              QStringLiteral("VIS_priemimo_i_darba_isakymas"));
    EXPECT_TRUE(reads(t, "PA-15")) << t.toStdString();
}

TEST_P(OrderSheets, TheTransferOrdersOfTheLastOrderOnly) {
    // Gives code 4 of list 32 a name. The card gets the same code in PRF below, and the older
    // transfer form has to print this word.
    ref(32, 4, "Suvirintojas");
    ctx->table<db::PAVAD>().close();
    addRow<db::TKAT>([](db::TKAT_Rec& r) {
        r.TKA = 3;
        r.TKPAV = "III kategorija";
    });
    // The sex has to be set before card(2) is taken, because the copy decides between "perkeliama"
    // and "perkeliamas".
    editCard(2, [](db::ZM01D_Rec& z) {
        z.L = "M";
        z.PRF = 4;
    });
    db::PASKYR_Rec moved = anOrder("1", day(2017, 8, 20), day(2017, 9, 1));
    // Employee 2, position 2 and unit 2, so the pages show "operatorius" and "Gamyba" rather than
    // the values anOrder() starts with.
    moved.TN = 2;
    moved.ST = 2;
    moved.PAR = 2;
    moved.TKA = 3;
    // Expected on the older form as "laikinas.", the text of code 1.
    moved.PR_LAIK = 1;
    addOrder(moved);
    // Of one date and position the change wins over the hiring.
    db::PASKYR_Rec hired = moved;
    // The hiring is added after the change and shares its date and position, so the kind decides
    // between them: "1" is taken before "0", whatever the order of adding.
    hired.PR_POZ = "0";
    hired.IN_ = "H";
    addOrder(hired);
    const OrderEmployee ona = card(2);
    auto texts = []() -> std::optional<hr::OrderTextState> {
        return hr::OrderTextState{QStringLiteral("Pastaba"), QString(), QString(), {}};
    };
    // The heading carries the order's own date, 20 August, and the paragraph the start of the
    // work, 1 September.
    QString t = pdfOf([&](rpt::Host& h) { return hr::contracts::D5_R2(*ctx, h, session, ona, texts); },
                      QStringLiteral("VIS_Isakymas_del_perkelimo"));
    for (const char* s : {"DĖL BARANAUSKIENĖ ONA PERVEDIMO Į KITĄ DARBĄ", "2017 m. rugpjūčio mėn. 20 d. Nr. 7",
                          "BARANAUSKIENĖ ONA perkeliama į kitą darbą dirbti operatorius pareigose Gamyba grupėje.",
                          "Darbų pradžios data : 2017-09-01", "Pastaba", "Susipažinau:"})
        EXPECT_TRUE(reads(t, s)) << s << "\n" << t.toStdString();
    t = pdfOf([&](rpt::Host& h) { return hr::contracts::D5_R(*ctx, h, session, ona); }, QStringLiteral("VIS_pervedimo_isakymas"));
    for (const char* s :
         {"03010045", "APIE PERVEDIMĄ Į KITĄ DARBĄ", "perkelta į kitą darbą 2017 m. rugsėjo mėn. 1 d.", "laikinas.",
          "Suvirintojas", "III kategorija", "Mėnesinis atlyginimas", "Gamyba", "Tabelinis numeris 2"})
        EXPECT_TRUE(reads(t, s)) << s << "\n" << t.toStdString();
    // A later dismissal of the same date and position: no transfer order.
    db::PASKYR_Rec out = moved;
    // Kind "2" now comes after the "1" of the same date and position and becomes the last order.
    // The transfer is still in the table, but neither form goes back to look for it.
    out.PR_POZ = "2";
    out.ATDAT = day(2017, 8, 20);
    addOrder(out);
    EXPECT_EQ(pdfOf([&](rpt::Host& h) { return hr::contracts::D5_R2(*ctx, h, session, ona, texts); }, QString()), QString());
    EXPECT_EQ(pdfOf([&](rpt::Host& h) { return hr::contracts::D5_R(*ctx, h, session, ona); }, QString()), QString());
    EXPECT_EQ(messages("Neįvestas perkėlimo į kitą darbą įsakymas"), 2);
}

TEST_P(OrderSheets, TheDismissalOrdersWithTheirGroundAndWindow) {
    // The article, its part and the number of the dismissal order are kept on the card. The number
    // printed below is this one and not the "7" that anOrder() puts in the order.
    editCard(2, [](db::ZM01D_Rec& z) {
        z.ATL_STR = 29;
        z.ATL_PKT = 1;
        z.ATL_ISAK = "AB-1234567";
    });
    // Two orders with a dismissal date: the later in key order counts.
    db::PASKYR_Rec early = anOrder("2", day(2022, 12, 1), 0);
    early.TN = 2;
    early.ATDAT = day(2022, 12, 31);
    // Points 5 and 2 tell the two dismissals apart on the page, which has to say "2 p.".
    early.ATL_SPD = 5;
    addOrder(early);
    db::PASKYR_Rec late = early;
    late.PD = day(2023, 1, 30);
    late.ATDAT = day(2023, 1, 31);
    late.ATL_SPD = 2;
    addOrder(late);
    // The newest order of the employee has no dismissal date. It must not hide the dismissal
    // before it, unlike the transfer forms, which look at the last order alone.
    db::PASKYR_Rec after = anOrder("1", day(2023, 2, 1), 0);
    after.TN = 2;
    addOrder(after);
    OrderEmployee ona = card(2);
    // The window's answer refers to this variable rather than to a copy, so changing it further
    // down changes what the next printout receives.
    st::Decimal months(150, 2);
    int asked = 0;
    auto window = [&]() -> std::optional<hr::OrderTextState> {
        ++asked;
        hr::OrderTextState t;
        t.ATOST_D = months;
        t.DIR_PAR = QStringLiteral("Direktoriaus pavaduotojas");
        return t;
    };
    // The order is dated 30 January and the dismissal 31 January, and the page has to show both in
    // their own places. The title of the person signing comes from the window.
    QString t = pdfOf([&](rpt::Host& h) { return hr::contracts::D8_R2(*ctx, h, session, ona, window); },
                      QStringLiteral("VIS_isakymas_del_sutarties_nutraukimo"));
    for (const char* s :
         {"DĖL BARANAUSKIENĖ ONA ATLEIDIMO IŠ DARBO", "2023 m. sausio mėn. 30 d. Nr. AB-1234567",
          "Atleisti BARANAUSKIENĖ ONA iš direktorius pareigų, pagal Lietuvos Respublikos DK 29 str. 1 dalies 2 p.",
          "Nepanaudota 1.5 atostogų mėnesių.", "Atleidimo iš darbo data : 2023-01-31", "Direktoriaus pavaduotojas"})
        EXPECT_TRUE(reads(t, s)) << s << "\n" << t.toStdString();
    // The older form prints the months with two decimals, "1.50", where the newer one drops the
    // zero and says "1.5".
    t = pdfOf([&](rpt::Host& h) { return hr::contracts::D8_R(*ctx, h, session, ona, window); },
              QStringLiteral("VIS_sutarties_nutraukimo_isakymas"));
    for (const char* s :
         {"03010068", "ĮSAKYMAS APIE DARBO SUTARTIES NUTRAUKIMĄ Nr. AB-1234567", "Pavardė, vardas: Baranauskienė Ona",
          "Atleisti nuo: 2023 m. sausio mėn. 31 d.", "Atleidimo pagrindas: Lietuvos Respublikos DK 29 str. 1 dalies 2 p.",
          "Neatostogauta 1.50 mėn.", "Priklauso kalendorinių dienų."})
        EXPECT_TRUE(reads(t, s)) << s << "\n" << t.toStdString();
    // No months: blank after "Neatostogauta".
    months = st::Decimal(0);
    t = pdfOf([&](rpt::Host& h) { return hr::contracts::D8_R(*ctx, h, session, ona, window); },
              QStringLiteral("VIS_sutarties_nutraukimo_isakymas"));
    // The gap left for the number has been reduced to one blank in the text read back. This is
    // compared with its blanks, so a printed "0.00" would be noticed.
    EXPECT_TRUE(t.contains(QStringLiteral("Neatostogauta mėn."))) << t.toStdString();
    // "Atšaukti" prints nothing; no dismissal date: no window either.
    EXPECT_EQ(asked, 3);
    // An answer without a value means that the window was cancelled. It still counts, so the test
    // can tell a cancelled window from one that was not opened.
    auto cancelled = [&asked]() -> std::optional<hr::OrderTextState> {
        ++asked;
        return std::nullopt;
    };
    EXPECT_EQ(pdfOf([&](rpt::Host& h) { return hr::contracts::D8_R2(*ctx, h, session, ona, cancelled); }, QString()), QString());
    EXPECT_EQ(pdfOf([&](rpt::Host& h) { return hr::contracts::D8_R(*ctx, h, session, ona, cancelled); }, QString()), QString());
    EXPECT_EQ(asked, 5);
    // Employee 1 has no orders in this test. Both forms refuse with a message before asking, so
    // the counter stays at 5.
    const OrderEmployee working = card(1);
    EXPECT_EQ(pdfOf([&](rpt::Host& h) { return hr::contracts::D8_R2(*ctx, h, session, working, window); }, QString()), QString());
    EXPECT_EQ(pdfOf([&](rpt::Host& h) { return hr::contracts::D8_R(*ctx, h, session, working, window); }, QString()), QString());
    EXPECT_EQ(messages("Neįvestas atleidimo įsakymas"), 2);
    EXPECT_EQ(asked, 5);
}

TEST_P(OrderSheets, TheDismissalWindowsKeepWhatWasTypedAndNotTheRecord) {
    // Values left from an earlier printout: the text is expected to be offered again, the months
    // are not.
    hr::orderTexts().TDI = QStringLiteral("Ankstesnis tekstas");
    hr::orderTexts().ATOST_D = st::Decimal(3);
    int seen = 0;
    // The newer form's window: the head from the record, the text as left;
    // a number that is no number is refused and the window stays.
    forms_test::onModal<fm::FormWindow>(
        [&](fm::FormWindow* w) {
            // These steps run while the window is open. They are registered before the call that
            // opens it, because that call returns only once the window has closed.
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Informacija"));
            auto* months = w->findChild<QLineEdit*>(QStringLiteral("ATOST_D"));
            auto* text = w->findChild<QPlainTextEdit*>(QStringLiteral("TDI"));
            auto* head = w->findChild<QLineEdit*>(QStringLiteral("DIR_PAV"));
            ASSERT_TRUE(months && text && head);
            // The 3 left in the shared texts is cleared on opening, and no months show as an empty
            // field rather than a zero.
            EXPECT_EQ(months->text(), QString());
            EXPECT_EQ(text->toPlainText(), QStringLiteral("Ankstesnis tekstas"));
            EXPECT_EQ(head->text(), QStringLiteral("Jonaitis Jonas"));
            EXPECT_TRUE(w->okButton()->isDefault());
            months->setText(QStringLiteral("x"));
            w->okButton()->click();
            // After the refused "x" the same window goes on, so the user can correct the number
            // without typing the rest again.
            EXPECT_TRUE(w->isVisible());
            // A decimal comma is accepted: "1,5" is kept as 1.50.
            months->setText(QStringLiteral("1,5"));
            head->setText(QStringLiteral("Kitas Vadovas"));
            w->okButton()->click();
        },
        &seen);
    // 1 is the answer for a confirmed window and 2 for a cancelled one.
    EXPECT_EQ(hr::contracts::ATOS_D_F2(*ctx), 1);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(hr::orderTexts().ATOST_D.toString(2), QStringLiteral("1.50"));
    EXPECT_EQ(hr::orderTexts().DIR_PAV, QStringLiteral("Kitas Vadovas"));
    // One message quotes the refused input. The second press of the button, with a proper number,
    // must not add another.
    EXPECT_EQ(std::count_if(seam.shown.begin(), seam.shown.end(),
                            [](const ui::MessageRequest& m) { return m.text.contains(QStringLiteral("\"x\"")); }),
              1);
    {
        // Read through a separate context, so this is the row in the table and not a buffer the
        // window may have filled. The name typed in the window goes to the shared texts for this
        // printout and leaves the company's record alone.
        st::Context x(inst->store());
        auto& z = x.table<db::ZIM14>();
        ASSERT_TRUE(z.open());
        z.set(-1);
        ASSERT_TRUE(z.next());
        EXPECT_EQ(z.rec.IV_PAV.str(), QStringLiteral("Jonaitis Jonas"));
    }
    // The older form's window: "Atšaukti" answers 2 with the months typed.
    forms_test::onModal<fm::FormWindow>(
        [&](fm::FormWindow* w) {
            auto* months = w->findChild<QLineEdit*>(QStringLiteral("ATOST_D"));
            ASSERT_TRUE(months);
            EXPECT_EQ(months->text(), QString());
            // Cancelling doesn't take back what was typed: the 2 is found in the shared texts
            // afterwards. A caller therefore has to go by the answer and not by the months.
            months->setText(QStringLiteral("2"));
            w->cancelButton()->click();
        },
        &seen);
    EXPECT_EQ(hr::contracts::ATOST_D_F(*ctx), 2);
    // The counter is shared by the three windows of this test, so it goes 1, 2, 3.
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(hr::orderTexts().ATOST_D.toString(2), QStringLiteral("2.00"));
    // Opening again: the head comes back from the record.
    forms_test::onModal<fm::FormWindow>(
        [&](fm::FormWindow* w) {
            auto* head = w->findChild<QLineEdit*>(QStringLiteral("DIR_PAV"));
            ASSERT_TRUE(head);
            // "Kitas Vadovas" from the first window is gone, since the head is filled from the
            // record on each opening shown here.
            EXPECT_EQ(head->text(), QStringLiteral("Jonaitis Jonas"));
            w->cancelButton()->click();
        },
        &seen);
    EXPECT_EQ(hr::contracts::ATOS_D_F2(*ctx), 2);
    EXPECT_EQ(seen, 3);
    // The 2.00 of the cancelled window was cleared when this one opened, and nothing was typed
    // since.
    EXPECT_EQ(hr::orderTexts().ATOST_D.toString(2), QStringLiteral("0.00"));
}

// From the employee list: the hiring order clears the free text before its
// window, the transfer order offers the text left; the page is built from
// what the window left when it closed.
TEST_P(OrderSheets, TheListsStartsAskTheirWindowFirst) {
    // Employee 1 gets a hiring and employee 3 a transfer, one for each of the two printouts
    // started below.
    addOrder(anOrder("0", day(2024, 1, 1), day(2024, 1, 2)));
    db::PASKYR_Rec moved = anOrder("1", day(2024, 1, 1), day(2024, 1, 2));
    moved.TN = 3;
    addOrder(moved);
    // Has to be gone when the hiring order's window opens, though nothing in the test clears it.
    hr::orderTexts().TDI = QStringLiteral("Senas tekstas");
    const struct {
        int tn;
        const char *which, *offered;
    } cases[] = {{1, "D1_R2", ""}, {3, "D5_R2", "Naujas tekstas"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.which);
        // startOrderPrint() is given the context and the name of the form but no employee, so the
        // card has to be loaded first.
        loadCard(c.tn);
        int seen = 0, previews = 0;
        forms_test::onModal<fm::FormWindow>(
            [&](fm::FormWindow* w) {
                auto* text = w->findChild<QPlainTextEdit*>(QStringLiteral("TDI"));
                ASSERT_TRUE(text);
                EXPECT_EQ(text->toPlainText(), QString::fromUtf8(c.offered));
                text->setPlainText(QStringLiteral("Naujas tekstas"));
                w->okButton()->click();
            },
            &seen);
        // The preview opens inside the same call, after the text window, so its handler must be
        // waiting beforehand too. Leaving the preview lets startOrderPrint() return.
        forms_test::onModal<rpt::PreviewWindow>([](rpt::PreviewWindow* w) { w->exitPreview(); }, &previews);
        hr::contracts::startOrderPrint(*ctx, QString::fromLatin1(c.which));
        EXPECT_EQ(seen, 1);
        EXPECT_EQ(previews, 1);
        EXPECT_EQ(hr::orderTexts().TDI, QStringLiteral("Naujas tekstas"));
    }
}

// Runs the TEST_P cases above once for each backend. The plain TEST cases touch no store and run
// once.
INSTANTIATE_TEST_SUITE_P(Backends, OrderSheets, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);
