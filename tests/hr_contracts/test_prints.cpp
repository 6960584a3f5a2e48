// The contract printouts: the values they build (a table of cases each),
// the selector's choice of contract and form, the contract lookup, and the
// four printouts on their pages, saved as PDF and read back.
#include "../report/tools.h"
#include "fixture.h"
#include "forms/request.h"
#include "hr/contracts/contract_print.h"
#include "hr/contracts/procedures.h"
#include "report/output.h"
#include "support/preview_text.h"
#include "support/recording_host.h"
#include "tables/accounting.h"
#include "ui/procedures.h"

#include <QFile>
#include <QTemporaryDir>

using namespace contracts_test;
using hr::contracts::ContractPrintout;

namespace {

// Fills only what the kind line needs, in memory and without a table. An end of 0 stands for no
// end date. The start is fixed at 9 May 2016, which is where every "nuo 2016.05.09" expected below
// comes from.
db::ZMSUT_Rec contract(int type, int32_t end = 0, const char* words = "") {
    db::ZMSUT_Rec c{};
    c.SUT_TIPAS = uint8_t(type);
    c.TIPAS_DAT = end;
    c.TIPAS_DAT2 = words;
    c.DPDAT = day(2016, 5, 9);
    return c;
}

}  // namespace

TEST(ContractValues, TheDateLineAndTheKindOfContract) {
    // The month is written as a word in the genitive and the day without a leading zero, so 5 May
    // gives "gegužės 5 d.".
    EXPECT_EQ(hr::contracts::contractDateLine(day(2016, 5, 5), 12), QStringLiteral("2016 m. gegužės 5 d. Nr. 12"));
    const int32_t end = day(2018, 12, 31);
    // Each row feeds a type, an end date and free words. Type 0 adds the words after a full stop
    // with their leading blanks removed, type 1 puts them after the end date, and type 3 without a
    // date lets the words follow "iki". Types 2 and 5 print the whole period once an end is given.
    // Type 40 has no name, so only the period is left of its line.
    const struct {
        int type;
        int32_t end;
        const char* words;
        const char* text;
    } cases[] = {
        {0, 0, "", "Neterminuota sutartis"},
        {0, 0, "  iki pensijos", "Neterminuota sutartis. iki pensijos"},
        {1, end, "", "Terminuota sutartis iki 2018.12.31"},
        {1, end, "projekto pabaigos", "Terminuota sutartis iki 2018.12.31 projekto pabaigos"},
        {3, 0, "sezono pabaigos", "Sezoninė sutartis iki sezono pabaigos"},
        {6, end, "", "Trumpalaikė sutartis iki 2018.12.31"},
        {2, 0, "", "Laikinojo darbo sutartis"},
        {2, end, "", "Laikinojo darbo sutartis: nuo 2016.05.09 iki 2018.12.31"},
        {4, 0, "", "Sutartis dėl papildomo darbo"},
        {5, end, "", "Sutartis dėl antraeilių pareigų: nuo 2016.05.09 iki 2018.12.31"},
        {7, 0, "", "Nuotolinio darbo sutartis"},
        {8, 0, "", "Patarnavimo darbams sutartis"},
        // The 2017 types by their names; the indefinite ones never read as fixed-term.
        {9, end, "", "Terminuota laikinojo darbo sutartis iki 2018.12.31"},
        {10, end, "", "Neterminuota laikinojo darbo sutartis"},
        {11, end, "", "Pameistrystės darbo sutartis iki 2018.12.31"},
        {12, 0, "", "Projektinio darbo sutartis"},
        {14, end, "", "Neterminuota darbo vietos dalijimosi darbo sutartis"},
        {17, end, "", "Terminuota sezoninio darbo sutartis iki 2018.12.31"},
        {18, end, "", "Neterminuota sezoninio darbo sutartis"},
        {40, end, "", "nuo 2016.05.09 iki 2018.12.31"},
    };
    // The result is trimmed before it is compared, so blanks around the line are not under test.
    // The type is printed on failure because several rows share most of their text.
    for (const auto& c : cases)
        EXPECT_EQ(hr::contracts::contractKindLine(contract(c.type, c.end, c.words)).trimmed(), QString::fromUtf8(c.text))
            << c.type;
}

TEST(ContractValues, TheEmployerLines) {
    // Only the first two name lines and the address are filled. With the third line empty the
    // first two are joined by a comma, and the second output holds the address alone.
    hr::contracts::Employer one{QStringLiteral("UAB Alfa"), QStringLiteral("Įmonės kodas 123456789"), QString(),
                                QStringLiteral("Gedimino pr. 1, Vilnius")};
    QString a, b;
    hr::contracts::employerLines(one, false, &a, &b);
    EXPECT_EQ(a, QStringLiteral("UAB Alfa, Įmonės kodas 123456789"));
    EXPECT_EQ(b, QStringLiteral("Gedimino pr. 1, Vilnius"));
    // With all three lines filled the layout changes: the first two are joined by a blank as one
    // long name, and the code line moves down in front of the address, its first letter turned to
    // lower case.
    hr::contracts::Employer two{QStringLiteral("UAB Alfa"),
                                QStringLiteral("ir partneriai"),
                                QStringLiteral("Įmonės kodas 123456789"),
                                QStringLiteral("Gedimino pr. 1, Vilnius"),
                                QStringLiteral("852123456"),
                                QStringLiteral("info@alfa.lt")};
    hr::contracts::employerLines(two, false, &a, &b);
    EXPECT_EQ(a, QStringLiteral("UAB Alfa ir partneriai"));
    EXPECT_EQ(b, QStringLiteral("įmonės kodas 123456789, Gedimino pr. 1, Vilnius"));
    // The flag adds the telephone and the e-mail after the address. With false, as just above,
    // they stay out even though they are filled.
    hr::contracts::employerLines(two, true, &a, &b);
    EXPECT_EQ(b, QStringLiteral("įmonės kodas 123456789, Gedimino pr. 1, Vilnius, 852123456, info@alfa.lt"));
    // The telephone is still empty here, so the e-mail must follow the address directly, with no
    // empty place between two commas.
    one.email = QStringLiteral("info@alfa.lt");
    hr::contracts::employerLines(one, true, &a, &b);
    EXPECT_EQ(b, QStringLiteral("Gedimino pr. 1, Vilnius, info@alfa.lt"));
}

TEST(ContractValues, TheDocumentLines) {
    db::ZM01D_Rec z{};
    z.ASM_KOD = st::Decimal::fromInt(38001010000LL);
    z.PNR = 1234;
    // Kind 0 is printed as a passport. With a number but no series, the 2003 line keeps a blank
    // gap for the series and pads the number to eight digits, while the 2017 line leaves the
    // document out altogether.
    z.ASM_DOK = 0;
    EXPECT_EQ(hr::contracts::documentLine2003(z), QStringLiteral("Paso ser.    Nr.00001234, asmens kodas 38001010000"));
    EXPECT_EQ(hr::contracts::documentLine2017(z, QString()), QStringLiteral("asmens kodas 38001010000"));
    // A zero number prints as nothing after "Nr.", not as eight zeros.
    z.PNR = 0;
    z.PSR = "AB";
    EXPECT_EQ(hr::contracts::documentLine2003(z), QStringLiteral("Paso ser. AB Nr., asmens kodas 38001010000"));
    z.PNR = 55;
    z.SOC_SER = "SD";
    // The social insurance number is padded to seven digits, so 4321 becomes 0004321. It comes
    // after its series at the end of the 2003 line.
    z.SOC_NR = 4321;
    EXPECT_EQ(hr::contracts::documentLine2003(z),
              QStringLiteral("Paso ser. AB Nr.00000055, asmens kodas 38001010000, soc. dr. paž. SD 0004321"));
    z.SOC_NR = 0;
    // The other kinds of document run the series and the number together, and both forms begin
    // with the same words. Kind 7 shows that a value above 3 is worded like kind 3.
    const struct {
        int kind;
        const char* start;
    } kinds[] = {{1, "ATK Nr. AB00000055, asmens kodas "},
                 {2, "Vairuotojo pažymėjimo Nr. AB00000055, asmens kodas "},
                 {3, "Kito dokumento Nr. AB00000055, asmens kodas "},
                 {7, "Kito dokumento Nr. AB00000055, asmens kodas "}};
    // Only the start of each line is compared, because the two forms may differ in what follows
    // the personal code.
    for (const auto& k : kinds) {
        z.ASM_DOK = uint8_t(k.kind);
        EXPECT_TRUE(hr::contracts::documentLine2003(z).startsWith(QString::fromUtf8(k.start))) << k.kind;
        EXPECT_TRUE(hr::contracts::documentLine2017(z, QString()).startsWith(QString::fromUtf8(k.start))) << k.kind;
    }
    // The 2017 line: address, then the mobile, the home or the work phone, then the e-mail.
    z.ASM_DOK = 0;
    // Emptying the series takes the passport out of the 2017 line again, although the number 55 is
    // still set, so the line begins with the personal code.
    z.PSR = "";
    z.ADR = "Vilniaus g. 2, Kaunas";
    z.TTN = 37061111;
    z.EMAIL = "jonas@pastas.lt";
    EXPECT_EQ(hr::contracts::documentLine2017(z, QString()),
              QStringLiteral("asmens kodas 38001010000, Vilniaus g. 2, Kaunas, 37061111, jonas@pastas.lt"));
    // NTN is taken before TTN: with both filled, only 52222222 is printed.
    z.NTN = 52222222;
    EXPECT_TRUE(hr::contracts::documentLine2017(z, QString()).contains(QStringLiteral("Kaunas, 52222222, jonas")));
    // The number passed as the second argument goes before both telephones of the card. Only one
    // telephone is printed, so the e-mail follows at once.
    EXPECT_TRUE(hr::contracts::documentLine2017(z, QStringLiteral("+37060000000"))
                    .contains(QStringLiteral("Kaunas, +37060000000, jonas")));
    // Long values in all parts bring the line to its limit: personal code, address, telephone and
    // e-mail with their commas already make 24 + 2 + 50 + 2 + 20 + 2 + 40 = 140 characters, and
    // the document is added to that. The line must end up at exactly 150.
    z.ADR = QString(50, QLatin1Char('x'));
    z.EMAIL = QString(40, QLatin1Char('e'));
    z.PSR = "CD";
    z.SOC_SER = "SD";
    z.SOC_NR = 1;
    EXPECT_EQ(hr::contracts::documentLine2017(z, QString(20, QLatin1Char('9'))).size(), 150);
}

TEST(ContractValues, ProbationAgreementAndTheTermOf2017) {
    db::ZMSUT_Rec c = contract(0);
    // With no probation at all, a row of 32 dashes fills the place on the form.
    EXPECT_EQ(hr::contracts::probationLine2003(c), QString(32, QLatin1Char('-')));
    c.ISBAND_DAT = "2016.08.09";
    EXPECT_EQ(hr::contracts::probationLine2003(c), QStringLiteral("2016.08.09"));
    // A length in ISBAND_LAIK turns the single date into a period that begins at the start of
    // work. The number itself is not printed; it only changes the wording.
    c.ISBAND_LAIK = 3;
    EXPECT_EQ(hr::contracts::probationLine2003(c), QStringLiteral("2016.05.09 iki 2016.08.09"));
    // Words in ISB_LAIK win over the end date in the 2003 line, which now gives the start of work
    // and the words. The 2017 term line pairs the same words with the date in ISBAND_DAT instead.
    c.ISB_LAIK = "trys mėnesiai";
    EXPECT_EQ(hr::contracts::probationLine2003(c), QStringLiteral("2016.05.09, trys mėnesiai"));
    EXPECT_EQ(hr::contracts::termLine2017(c), QStringLiteral("2016.08.09, trys mėnesiai"));
    // Without the date the words stand alone, with no comma left in front.
    c.ISBAND_DAT = "";
    EXPECT_EQ(hr::contracts::termLine2017(c), QStringLiteral("trys mėnesiai"));
    // An agreement counts as absent when its text is empty or "negalioja" in any letter case, also
    // with a blank after it. The signature place is then crossed out with 29 dashes.
    for (const char* none : {"", "negalioja", "NEGALIOJA ", "Negalioja"})
        EXPECT_EQ(hr::contracts::agreementSignature(QString::fromUtf8(none)), QString(29, QLatin1Char('-'))) << none;
    // With a real agreement the result is empty, which leaves the place free for a signature.
    EXPECT_EQ(hr::contracts::agreementSignature(QStringLiteral("2015-01-05 Nr. 3")), QString());

    // The probation end in the copy's additional conditions.
    db::ZMSUT_Rec p = contract(0);
    // The probation end goes into the first free line of the additional conditions. The cases
    // below take the lines in turn: both free, the first taken, both taken. The record is changed
    // in place, so each is tried on the copy and not on p.
    p.ISB_PB_DAT = day(2017, 10, 1);
    db::ZMSUT_Rec a = p;
    hr::contracts::addProbationEnd(a);
    EXPECT_EQ(a.SUTA7_1.str(), QStringLiteral("Išbandymo laikotarpis iki 2017.10.01"));
    EXPECT_TRUE(a.SUTA7_2.isBlank());
    // Starts again from the untouched record, as the call above has already filled the first line.
    a = p;
    a.SUTA7_1 = "Konfidencialumas";
    hr::contracts::addProbationEnd(a);
    EXPECT_EQ(a.SUTA7_2.str(), QStringLiteral("Išbandymo laikotarpis iki 2017.10.01"));
    // With both lines taken the text is appended to the second after a full stop and cut where the
    // field ends: 110 characters, ". " and the 8 of "Išbandym" make 120.
    a.SUTA7_2 = QString(110, QLatin1Char('k'));
    hr::contracts::addProbationEnd(a);
    EXPECT_EQ(a.SUTA7_2.str(), QString(110, QLatin1Char('k')) + QStringLiteral(". Išbandym"));
}

TEST(ContractValues, TheLongPositionSplitsAtTheLastBlankFrom100To125) {
    QString first, second;
    // A blank at 110 and at 130: split after 110.
    QString t = QString(109, QLatin1Char('a')) + QLatin1Char(' ') + QString(19, QLatin1Char('b')) + QLatin1Char(' ') +
                QString(30, QLatin1Char('c'));
    // The blank at 130 lies beyond 125, so the one at 110 is the last that counts. The blank at
    // the split belongs to neither part, and the second part may keep blanks of its own.
    hr::contracts::splitPosition(t, &first, &second);
    EXPECT_EQ(first, QString(109, QLatin1Char('a')));
    EXPECT_EQ(second, QString(19, QLatin1Char('b')) + QLatin1Char(' ') + QString(30, QLatin1Char('c')));
    // Exactly 125 characters, the 125th no blank: split at the blank at 120.
    t = QString(119, QLatin1Char('a')) + QLatin1Char(' ') + QString(5, QLatin1Char('b'));
    hr::contracts::splitPosition(t, &first, &second);
    EXPECT_EQ(first, QString(119, QLatin1Char('a')));
    EXPECT_EQ(second, QStringLiteral("bbbbb"));
    // At most 124 characters: whole.
    t = QString(100, QLatin1Char('a')) + QLatin1Char(' ') + QString(20, QLatin1Char('b'));
    // This text is 121 characters long and has a blank at 101, inside the range. It is the length
    // alone that keeps it whole.
    hr::contracts::splitPosition(t, &first, &second);
    EXPECT_EQ(first, t);
    EXPECT_TRUE(second.isEmpty());
    // No blank in 100 to 125: nothing split.
    t = QString(160, QLatin1Char('a'));
    // All 160 characters stay in the first part: a text that cannot be split is handed back uncut,
    // so the caller may get more than 125.
    hr::contracts::splitPosition(t, &first, &second);
    EXPECT_EQ(first, t);
    EXPECT_TRUE(second.isEmpty());
}

TEST(ContractValues, TheFormByTheStartOfWorkAndOption130) {
    // Options are one string with a character for each option, counted from 1, so option 130 sits
    // at index 129. The lambda changes a copy and leaves the blank string as it is for the next
    // case.
    QString options(200, QLatin1Char(' '));
    auto with = [&options](QChar c) {
        QString o = options;
        o[129] = c;
        return o;
    };
    using P = ContractPrintout;
    // The start of work picks the pair of forms and the option picks one of the pair. Up to 30
    // June 2017, and with no date (0), it is DARB_SUT or DARB_SUT2; from 1 July 2017 it is
    // DARB_SUT4 or DARB_SUT3. Only the character '1' selects DARB_SUT or DARB_SUT4, and anything
    // else counts as not set.
    const struct {
        int32_t start;
        QChar option;
        P which;
    } cases[] = {
        {day(2017, 6, 30), QLatin1Char('1'), P::DARB_SUT},  {0, QLatin1Char('1'), P::DARB_SUT},
        {day(2017, 6, 30), QLatin1Char(' '), P::DARB_SUT2}, {day(2017, 6, 30), QLatin1Char('0'), P::DARB_SUT2},
        {day(2017, 6, 30), QLatin1Char('2'), P::DARB_SUT2}, {day(2017, 7, 1), QLatin1Char('1'), P::DARB_SUT4},
        {day(2017, 7, 1), QLatin1Char(' '), P::DARB_SUT3},  {day(2020, 1, 1), QLatin1Char('2'), P::DARB_SUT3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hr::contracts::printoutFor(c.start, with(c.option)), c.which) << c.start << " " << c.option.toLatin1();
    // An options string too short to reach option 130 must be taken as not set and must not be
    // read past its end.
    EXPECT_EQ(hr::contracts::printoutFor(day(2017, 6, 30), QString()), P::DARB_SUT2);
}

// Adds to the shared contracts fixture the rows and files the printouts need. Contracts go into
// the table of the backend under test, and PDF files into a temporary directory that goes away
// with the fixture.
class ContractPrints : public Contracts {
protected:
    // The callback runs after the defaults are set, so a test can add fields or replace a default
    // before the row is stored.
    void addContract(int tn, int32_t date, int number, int position, int32_t start,
                     std::function<void(db::ZMSUT_Rec&)> more = {}) {
        addRow<db::ZMSUT>([&](db::ZMSUT_Rec& r) {
            r.TN = int16_t(tn);
            r.SUTDATA = date;
            r.SUTNR = number;
            r.ET_NR = uint8_t(position);
            r.DPDAT = start;
            r.PAR = 2;
            r.ST = 1;
            r.DARBD = "Jonaitis Jonas";
            r.DARBD_PAR = "Direktorius";
            if (more) more(r);
        });
    }
    // The file is named after the document's title. The contract printouts share one title and so
    // one file, which means its text has to be read before the next document is written. A failed
    // write is reported, but the name is still returned.
    QString pdfOf(const rpt::Document& d) {
        const QString file = dir.filePath(d.title + QStringLiteral(".pdf"));
        QString error;
        EXPECT_TRUE(rpt::writePdf(d, file, {}, &error)) << error.toStdString();
        return file;
    }
    rpt::ReportSession session{{QStringLiteral("UAB Bandymas"), QStringLiteral("Įmonės kodas 300000000"), QString()}};
    QTemporaryDir dir;
};

TEST_P(ContractPrints, TheSelectorTakesTheLatestContractAndTheLookupItsPosition) {
    // The latest contract is decided by date, then number, then position. Numbers 7 and 8 share a
    // date, so 8 wins, and of its two rows position 2 wins. Number 99 is the highest but of an
    // older date. The starts lie on both sides of 1 July 2017, so taking the row with position 0,
    // or number 99, would give DARB_SUT3.
    addContract(1, day(2016, 5, 5), 7, 1, day(2016, 5, 9));
    addContract(1, day(2016, 5, 5), 8, 0, day(2017, 7, 1));
    addContract(1, day(2016, 5, 5), 8, 2, day(2017, 6, 30));
    addContract(1, day(2015, 1, 2), 99, 3, day(2018, 1, 1));
    const QString none(200, QLatin1Char(' '));
    {
        ui::TableUse use(ctx->table<db::ZMSUT>());
        // Number 8 of 5 May 2016, position 2: started on 30 June 2017.
        EXPECT_EQ(hr::contracts::DARB_SUT_CHOICE(*ctx, 1, none), ContractPrintout::DARB_SUT2);
        // Employee 2 was given no contract, and the answer is None and not some default form.
        EXPECT_EQ(hr::contracts::DARB_SUT_CHOICE(*ctx, 2, none), ContractPrintout::None);
    }
    ui::TableUse use(ctx->table<db::ZMSUTA>());
    // Position -1 asks for the latest contract whatever its position. The lookup leaves its result
    // in the buffer of ZMSUTA, through which the rows added to ZMSUT are found.
    ASSERT_TRUE(hr::contracts::SUTART(*ctx, 1, -1));
    EXPECT_EQ(int(ctx->table<db::ZMSUTA>().rec.ET_NR), 2);
    EXPECT_EQ(int(ctx->table<db::ZMSUTA>().rec.SUTNR), 8);
    // With a position given, the search is held to it, so the older contract 99 is found although
    // 8 is later.
    ASSERT_TRUE(hr::contracts::SUTART(*ctx, 1, 3));
    EXPECT_EQ(int(ctx->table<db::ZMSUTA>().rec.SUTNR), 99);
    ASSERT_TRUE(hr::contracts::SUTART(*ctx, 1, 1));
    EXPECT_EQ(int(ctx->table<db::ZMSUTA>().rec.SUTNR), 7);
    // A failed lookup must also empty the buffer. Otherwise number 7 from the lookup before would
    // still be there and could be printed as if it had been found.
    EXPECT_FALSE(hr::contracts::SUTART(*ctx, 1, 4));
    EXPECT_EQ(int(ctx->table<db::ZMSUTA>().rec.TN), 0);
    EXPECT_EQ(int(ctx->table<db::ZMSUTA>().rec.SUTNR), 0);
}

TEST_P(ContractPrints, EachPrintoutHasItsPagesAndItsValuesOnThem) {
    // Employee 1 is for the two 2003 forms. The word "negalioja" must come out as the 29 dashes on
    // page 2, and the missing probation as the 32 dashes on page 1.
    addContract(1, day(2016, 5, 5), 12, 0, day(2016, 5, 9), [](db::ZMSUT_Rec& r) {
        r.SUT_TIPAS = 1;
        r.TIPAS_DAT = day(2018, 12, 31);
        r.KSUTNR = "negalioja";
        r.UZMOK = "Mėnesinė alga 900 Eur";
    });
    // Employee 3 is for the two 2017 forms. The probation end is given only as a date, so the
    // sentence expected on page 1 has to be built while printing.
    addContract(3, day(2017, 7, 3), 13, 0, day(2017, 7, 10), [](db::ZMSUT_Rec& r) {
        r.SUT_TIPAS = 10;
        r.TIPAS_DAT = day(2019, 1, 1);
        r.DS_VIETA = "Vilnius";
        r.ISB_PB_DAT = day(2017, 10, 10);
        r.KSUTNR = "NEGALIOJA";
        r.DARBU_ISPB = "Saugoti paslaptis";
    });
    // The position's long text, printed whole on the 2017 form.
    {
        // The row is first read by its key and then put back, so an existing position is changed
        // and no second one is added. Its two text fields are printed one after the other: 62 and
        // 44 characters, 106 together.
        auto& p = open<db::PAVAD>();
        p.clear();
        p.rec.ZNR = 33;
        p.rec.KOD = 2;
        ASSERT_TRUE(p.get(db::PAVAD::NR_KEY));
        p.rec.STR1 = QString(50, QLatin1Char('p')) + QStringLiteral(" operatorius");
        p.rec.STR2 = QStringLiteral(" ir ") + QString(40, QLatin1Char('q'));
        ASSERT_TRUE(p.put());
        p.close();
    }
    editCompany([](db::ZIM14_Rec& z) {
        z.IP = "UAB Bandymas";
        z.ADRESAS = "Gedimino pr. 1, Vilnius";
    });
    // Dates in the program's short date, as the program runs.
    const QLocale before;
    // The default locale belongs to the whole process, and the hyphenated dates expected on the
    // second pages, such as 2016-05-09, depend on it. The guard below puts the old one back even
    // when an ASSERT leaves the test early.
    QLocale::setDefault(QLocale(QLocale::Lithuanian, QLocale::Lithuania));
    struct Restore {
        QLocale l;
        ~Restore() { QLocale::setDefault(l); }
    } restore{before};
    // The company's telephone and e-mail come from this row and its address from the one edited
    // above. The 2017 form joins them into a single line.
    addRow<db::MRM1>([](db::MRM1_Rec& r) {
        r.IP = "UAB Bandymas";
        r.KODAS = 1;
        r.TELEF = "852000000";
        r.EMAIL = "info@bandymas.lt";
    });
    addRow<db::PAPILD>([](db::PAPILD_Rec& r) {
        r.TN = 3;
        r.MBTEL = "+37061234567";
    });
    // The form is passed in directly and not left to the selector, so one contract can be printed
    // on both forms of its period. The texts are listed by page, from the first.
    const struct {
        int tn;
        ContractPrintout which;
        int pages;
        // Texts on page 1, 2 (and 3).
        std::vector<std::vector<const char*>> onPage;
    } cases[] = {
        {1,
         ContractPrintout::DARB_SUT,
         3,
         {{"2016 m. gegužės 5 d. Nr. 12", "Jonas Adomaitis", "Terminuota sutartis iki 2018.12.31", "Operatorius",
           "Mėnesinė alga 900 Eur", "3.1", "--------------------------------"},
          {"-----------------------------", "19.", "2016-05-09"},
          {"Darbo sutartis nutraukta"}}},
        {1,
         ContractPrintout::DARB_SUT2,
         3,
         {{"Jonas Adomaitis", "Terminuota sutartis"}, {"Darbuotojas"}, {"Darbo sutartis nutraukta"}}},
        {3,
         ContractPrintout::DARB_SUT3,
         2,
         {{"2017 m. liepos 3 d. Nr. 13", "Petras Celiešius", "Neterminuota laikinojo darbo sutartis", "Vilnius", "+37061234567",
           "Išbandymo laikotarpis iki 2017.10.10", "pppp", "Gedimino pr. 1, Vilnius, 852000000, info@bandymas.lt"},
          {"Saugoti paslaptis", "2017-07-10", "15."}}},
        {3, ContractPrintout::DARB_SUT4, 2, {{"1.3.1", "Petras Celiešius"}, {"NEGALIOJA", "17.", "18."}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.which));
        // A new host for each form, so that exactly one preview is expected every time.
        RecordingHost h;
        const rpt::RunResult r = hr::contracts::printContract(*ctx, h, session, c.which, c.tn);
        EXPECT_EQ(r.response, 1);
        ASSERT_EQ(h.previews.size(), 1u);
        const rpt::Document& d = h.previews[0];
        EXPECT_EQ(d.title, QStringLiteral("VIS_Darbo_sutartis"));
        ASSERT_EQ(d.count(), c.pages);
        // The text read back has a form feed between pages and may have one after the last. The
        // split can therefore give an extra empty piece, and the check asks for at least the
        // number of pages.
        const QStringList pages = report_test::pdfText(pdfOf(d)).split(QLatin1Char('\f'));
        ASSERT_GE(pages.size(), c.pages);
        for (size_t p = 0; p < c.onPage.size(); ++p)
            for (const char* t : c.onPage[p]) {
                // It is enough that one of the texts drawn on the page contains the value, since a
                // value may stand inside a longer line.
                bool drawn = false;
                for (const QString& s : d.texts(int(p))) drawn = drawn || s.contains(QString::fromUtf8(t));
                EXPECT_TRUE(drawn) << "page " << p + 1 << ": " << t;
            }
        // pdftotext reads the same values back.
        EXPECT_TRUE(pages[0].contains(QStringLiteral("DARBO SUTARTIS")));
        EXPECT_TRUE(pages[0].contains(c.tn == 1 ? QStringLiteral("Adomaitis") : QStringLiteral("Celiešius")));
    }
    // The 2017 line of the long position is whole, the 2003 second variant's split.
    RecordingHost h;
    // Here the list itself is searched, which matches whole texts only: the position has to be
    // drawn as one piece, not as two lines that together hold the same words.
    hr::contracts::printContract(*ctx, h, session, ContractPrintout::DARB_SUT3, 3);
    ASSERT_EQ(h.previews.size(), 1u);
    EXPECT_TRUE(h.previews[0].texts(0).contains(QString(50, QLatin1Char('p')) + QStringLiteral(" operatorius ir ") +
                                                QString(40, QLatin1Char('q'))))
        << h.previews[0].texts(0).filter(QStringLiteral("ppp")).join(QLatin1Char('|')).toStdString();
    // The program's name of the highlighted employee is left as it was.
    EXPECT_TRUE(app::state().PAVARDE.isEmpty());
    // No card: nothing.
    RecordingHost none;
    // Number 42 has no card, so the run answers 2 and no preview is opened.
    EXPECT_EQ(hr::contracts::printContract(*ctx, none, session, ContractPrintout::DARB_SUT, 42).response, 2);
    EXPECT_TRUE(none.previews.empty());
}

// The employee list's "Spausdinti" > "Darbo sutartis": the highlighted
// employee's latest contract previewed on its form, the list's card left in
// its buffer; an employee without a contract gets nothing, not even a word.
TEST_P(ContractPrints, TheListsPrintPreviewsTheHighlightedEmployeesLatestContract) {
    hr::contracts::registerProcedures(ui::procedures());
    // The two contracts differ in pay, so the amount in the preview tells which one was printed.
    addContract(1, day(2014, 1, 2), 3, 0, day(2014, 1, 6), [](db::ZMSUT_Rec& r) { r.UZMOK = "Mėnesinė alga 500 Eur"; });
    addContract(1, day(2016, 5, 5), 12, 0, day(2016, 5, 9), [](db::ZMSUT_Rec& r) { r.UZMOK = "Mėnesinė alga 900 Eur"; });
    // The procedure takes no employee number; it works on the card in the list's buffer, so the
    // card has to be loaded before the start.
    loadCard(1);
    QString text;
    int previews = 0;
    // Has to be set up before the procedure starts, because the reader waits for the preview to
    // appear while the procedure is running.
    testing_support::readPreview(dir.filePath(QStringLiteral("sutartis.pdf")), &text, &previews);
    ui::procedures().start(*ctx, QStringLiteral("DARB_SUT_SPAUSD"));
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(fm::GLOBALRESPONSE(*ctx), 1);
    for (const char* s : {"DARBO SUTARTIS", "Adomaitis", "2016 m. gegužės 5 d. Nr. 12", "900 Eur"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("500 Eur")));
    // Printing must not leave another card in the buffer, or the list would go on with the wrong
    // employee.
    EXPECT_EQ(ctx->table<db::ZM01D>().rec.TN, 1);

    loadCard(2);
    // Forgets earlier messages, so that the check below sees only what the second start shows.
    seam.shown.clear();
    QTimer* unmet = testing_support::readPreview(dir.filePath(QStringLiteral("kita.pdf")), &text, &previews);
    ui::procedures().start(*ctx, QStringLiteral("DARB_SUT_SPAUSD"));
    // No preview came, so the reader is still waiting. It is removed before it can catch a later
    // window and write into this test's variables. The count is carried over from the first start,
    // which is why it must still be 1.
    delete unmet;
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(fm::GLOBALRESPONSE(*ctx), 2);
    EXPECT_TRUE(seam.shown.empty());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("kita.pdf"))));
}

// Runs every ContractPrints test once for each backend and names the runs after the backend.
INSTANTIATE_TEST_SUITE_P(Backends, ContractPrints, ::testing::ValuesIn(testing_support::backends()),
                         testing_support::backendName);
