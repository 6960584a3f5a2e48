// The card's identity-code rule, the HTML export's lines and file, and the
// tax-exempt amount written into the payroll program's monthly lists.
#include "hr/employees/card_rules.h"
#include "hr/employees/html_export.h"
#include "hr/employees/tax_exempt.h"
#include "support/fixture.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testing_support::Installation;

// Checks rules that work on one employee record or on plain text, then the monthly tax-exempt run
// on a store. The first tests fill zeroed ZM01D records in memory, pass them to the hr::emp
// functions and compare the fields, lines or file bytes that come out. TaxExemptStore creates the
// two tables it needs, seeds period rows in PAVAD and a card in ZM01D, runs NPD_PERSK and reads
// both tables back. The seeds must be in place before the run, since it takes its periods from
// them.
TEST(IdentityCode, SexAndBirthDate) {
    struct Case {
        const char* code;
        const char* sex;
        int y, m, d;
    };
    // The first digit gives sex and century, the next six the date: 3 850101 1234 is V,
    // 1985-01-01, and 6 100101 1234 is M, 2010-01-01. An empty sex or a year of 0 in a case means
    // that the function must return no value for it.
    const Case cases[] = {
        {"38501011234", "V", 1985, 1, 1}, {"49912311234", "M", 1999, 12, 31}, {"61001011234", "M", 2010, 1, 1},
        {"51001011234", "V", 2010, 1, 1}, {"78501011234", "", 1985, 1, 1},  // sex unchanged, century 19
        {"38513011234", "V", 0, 0, 0},                                      // month 13: the birth date is left as it was
        {"48502301234", "M", 0, 0, 0},                                      // 30 February
    };
    for (const Case& k : cases) {
        const hr::emp::IdentityFacts f = hr::emp::identityFacts(QString::fromLatin1(k.code));
        EXPECT_TRUE(f.complete) << k.code;
        EXPECT_EQ(f.sex.value_or(QString()), QString::fromLatin1(k.sex)) << k.code;
        EXPECT_EQ(f.birth.value_or(0), k.y ? st::dayNumber(k.y, k.m, k.d) : 0) << k.code;
    }
    // Ten digits, eleven zeros and a letter in the last place are all incomplete, and an
    // incomplete code must yield neither sex nor birth date.
    for (const char* partial : {"3850101123", "", "00000000000", "3850101123a"}) {
        const hr::emp::IdentityFacts f = hr::emp::identityFacts(QString::fromLatin1(partial));
        EXPECT_FALSE(f.complete) << partial;
        EXPECT_FALSE(f.sex || f.birth) << partial;
    }
    db::ZM01D_Rec r;
    // Zeroed so that fields the test does not set have known content; the cast to void* keeps the
    // compiler from warning about memset on a class type.
    std::memset(static_cast<void*>(&r), 0, sizeof r);
    r.L = "M";
    r.GMD = 5;
    // A code not yet typed in full changes nothing on the card.
    EXPECT_FALSE(hr::emp::applyIdentity(r, hr::emp::identityFacts(QStringLiteral("3851301123"))));
    EXPECT_EQ(r.L.str(), QStringLiteral("M"));
    EXPECT_EQ(int32_t(r.GMD), 5);
    // All eleven digits are there but the month is 13: the sex is taken over, the date is not, and
    // the call still reports a change.
    EXPECT_TRUE(hr::emp::applyIdentity(r, hr::emp::identityFacts(QStringLiteral("38513011234"))));
    EXPECT_EQ(r.L.str(), QStringLiteral("V"));
    EXPECT_EQ(int32_t(r.GMD), 5) << "an impossible date keeps the stored birth date";
}

TEST(CardRules, CalendarDaysMarkKeepsTheRestOfTheField) {
    db::ZM01D_Rec r;
    std::memset(static_cast<void*>(&r), 0, sizeof r);
    // The mark lives at index 25, the 26th character, here the "y". The other 39 characters belong
    // to other uses of the field and must come through unchanged.
    r.PAP4 = QStringLiteral("3abcdefghijklmnopqrstuvwxyABCDEFGHIJKLMN");
    hr::emp::setCalendarDaysMark(r, 1);
    EXPECT_EQ(hr::emp::calendarDaysMark(r), 1);
    EXPECT_EQ(r.PAP4.str(), QStringLiteral("3abcdefghijklmnopqrstuvwx1ABCDEFGHIJKLMN"));
    hr::emp::setCalendarDaysMark(r, 0);
    EXPECT_EQ(r.PAP4.str().at(25), QLatin1Char('0'));
    // Both end days count: 1 to 31 January is 31, where a plain subtraction gives 30.
    EXPECT_EQ(hr::emp::dayDifference(st::dayNumber(2024, 1, 1), st::dayNumber(2024, 1, 31)), 31);
    // Decimal takes the digits and the scale, so these are 0.500 and 1.000. Part of a unit is
    // offered, a full unit or zero is not.
    EXPECT_TRUE(hr::emp::unitOffered(st::Decimal(500, 3)));
    EXPECT_FALSE(hr::emp::unitOffered(st::Decimal(1000, 3)));
    EXPECT_FALSE(hr::emp::unitOffered(st::Decimal(0)));
}

TEST(HtmlExport, RowsAreEscapedAndNeverCutInsideAnEntity) {
    // Trailing blanks are dropped but leading ones stay, which keeps right-aligned numbers such as
    // "    7" in shape.
    EXPECT_EQ(hr::emp::htmlRow({QStringLiteral("    7"), QStringLiteral("Jonas & <Co>  "), QString()}),
              QStringLiteral("<TR> <TD>    7</TD> <TD>Jonas &amp; &lt;Co&gt;</TD> <TD></TD> </TR>"));
    // A cell of ampersands: the 400-character cut falls inside an entity.
    for (int pad = 0; pad < 5; ++pad) {
        const QString line = hr::emp::htmlRow({QString(pad, QLatin1Char('x')), QString(200, QLatin1Char('&'))});
        EXPECT_LE(line.size(), 400);
        EXPECT_TRUE(line.endsWith(QLatin1String("&amp;")) || line.endsWith(QLatin1String("x</TD> <TD>")))
            << line.right(12).toStdString();
    }
}

TEST(HtmlExport, FileMatchesTheLayout) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TEMP.HTM"));
    hr::emp::HtmlFile f;
    ASSERT_TRUE(f.open(path, hr::emp::employeeListTitle(), hr::emp::employeeListHeaders()));
    db::ZM01D_Rec r;
    std::memset(static_cast<void*>(&r), 0, sizeof r);
    r.TN = 12;
    r.PVT = QStringLiteral("Žukauskas & sūnus");
    r.ADR = QString();
    r.SOC_SER = QString();
    // ATDAT stays 0, and the expected row has an empty cell for it, not a date; the zero second
    // position is blank in the same way.
    r.DPDAT = st::dayNumber(2020, 3, 1);
    r.ETATAS = st::Decimal(1000, 3);
    r.ASM_KOD = st::Decimal(38501011234LL, 0);
    // Printed with leading zeros to seven digits, 0001234, while TN 12 is padded with blanks to
    // five.
    r.SOC_NR = 1234;
    ASSERT_TRUE(f.row(hr::emp::employeeCells(r, QStringLiteral("Direktorius"))));
    ASSERT_TRUE(f.close());
    QFile in(path);
    // Opened without QIODevice::Text, which would turn the \r\n line ends into \n and hide a wrong
    // ending.
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    const QString text = st::fromCp1257(bytes);
    const QString expected = QStringLiteral(
        "<HTML>\r\n"
        "<META HTTP-EQUIV=\"CONTENT-TYPE\" CONTENT=\"text/html; charset=windows-1257\">\r\n"
        "<HEAD><TITLE>Darbuotojų sąrašas</TITLE></HEAD>\r\n"
        "\r\n"
        "<BODY>\r\n"
        "\r\n"
        "<H1>Darbuotojų sąrašas</H1><P>\r\n"
        "<HR>\r\n"
        "<TABLE BORDER=1>\r\n"
        "<TR> <TD>Tabelio Nr.</TD> <TD>Pavardė, Vardas</TD> <TD>Pareigos</TD> <TD>Priėmimo</TD> <TD>Atleidimo</TD> "
        "<TD>I</TD> <TD>II</TD> <TD>Adresas</TD> <TD>Asmens kodas</TD> <TD>Serija</TD> <TD>Nr.</TD> </TR>\r\n"
        "<TR> <TD>   12</TD> <TD>Žukauskas &amp; sūnus</TD> <TD>Direktorius</TD> <TD>2020-03-01</TD> <TD></TD> "
        "<TD>1.000</TD> <TD></TD> <TD></TD> <TD>38501011234</TD> <TD></TD> <TD>0001234</TD> </TR>\r\n"
        "\r\n"
        "</TABLE>\r\n"
        "\r\n"
        "</BODY>\r\n"
        "</HTML>\r\n");
    EXPECT_EQ(text, expected);
    // The bytes are the code page the file declares: one a character
    // ("ų", "ė", "Ž", "ū" included), not UTF-8.
    EXPECT_EQ(bytes.size(), expected.size());
}

TEST(TaxExempt, RatesAndRowLayout) {
    struct Case {
        const char* g;
        int year;
        int amount;
    };
    const Case cases[] = {{"0", 2010, 0},   {"1", 2014, 600}, {"1", 2015, 175}, {"2", 2016, 270},
                          {"1", 2017, 320}, {"2", 2017, 380}, {"1", 2018, 390}, {"2", 2030, 450}};
    // The fallback of -1 keeps a missing rate apart from a rate of 0, which group "0" really has.
    for (const Case& k : cases)
        EXPECT_EQ(hr::emp::taxExemptRate(QString::fromLatin1(k.g), k.year).value_or(-1), st::Decimal(k.amount))
            << k.g << " " << k.year;
    EXPECT_FALSE(hr::emp::taxExemptRate(QStringLiteral("3"), 2017));
    db::ZM01D_Rec r;
    std::memset(static_cast<void*>(&r), 0, sizeof r);
    r.MMK = "1";
    r.A_PNM = st::Decimal(1050, 2);
    r.VK_SK = st::Decimal(25, 1);
    // Fixed columns: the amount and A_PNM take 8 characters each, VK_SK 4, then MMK, year and
    // month as 201712, and the ordinal 4. rowAmount and rowOrdinal read the same text back, so a
    // changed width affects both.
    const QString t = hr::emp::taxExemptRowText(st::Decimal(320), r, 2017, 12, 7);
    EXPECT_EQ(t, QStringLiteral("  320.00,   10.50, 2.5,1,201712   7"));
    EXPECT_EQ(hr::emp::rowAmount(t), st::Decimal(320));
    EXPECT_EQ(hr::emp::rowOrdinal(t), 7);
}

// Gives each test a fresh installation with PAVAD and ZM01D created and opened. ctx is declared
// after inst and so destroyed before it, because the context uses the installation's store.
class TaxExemptStore : public ::testing::TestWithParam<st::Backend> {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so inst and ctx may stay null
        // here.
        if (GetParam() == st::Backend::PostgreSQL && testing_support::pgConninfo().isEmpty())
            GTEST_SKIP() << "SUITE_TEST_PG not set";
        inst = std::make_unique<Installation>(GetParam());
        ASSERT_TRUE(inst->ready());
        ctx = std::make_unique<st::Context>(inst->store());
        for (st::Table* t :
             {static_cast<st::Table*>(&ctx->table<db::PAVAD>()), static_cast<st::Table*>(&ctx->table<db::ZM01D>())}) {
            ASSERT_TRUE(t->create());
            ASSERT_TRUE(ui::useTable(*t, 1));  // counted, as the register's windows open them
        }
    }
    void ref(int list, int code, const QString& text) { testing_support::addRef(ctx->table<db::PAVAD>(), list, code, text); }
    QString refText(int list, int code) {
        auto& p = ctx->table<db::PAVAD>();
        p.clear();
        p.rec.ZNR = uint8_t(list);
        p.rec.KOD = int16_t(code);
        // The marker tells a row that is not there from a row whose text is empty.
        return p.get(db::PAVAD::NR_KEY) ? p.rec.PAV.str() : QStringLiteral("<none>");
    }
    std::unique_ptr<Installation> inst;
    std::unique_ptr<st::Context> ctx;
};

TEST_P(TaxExemptStore, EachOpenPeriodGetsTheRateOfItsYear) {
    ref(13, 1, QStringLiteral("2017 12 1"));
    db::ZM01D_Rec probe;
    std::memset(static_cast<void*>(&probe), 0, sizeof probe);
    probe.MMK = "1";
    // The list number is 200 plus the month: 212 holds December 2017, 201 January 2018. The seeded
    // ordinals 1 and 3 make the new rows for employee 5 come out as 2 and 4.
    ref(212, 1, hr::emp::taxExemptRowText(st::Decimal(0), probe, 2017, 12, 1));
    ref(201, 1, hr::emp::taxExemptRowText(st::Decimal(0), probe, 2018, 1, 3));
    auto& z = ctx->table<db::ZM01D>();
    z.clear();
    z.rec.TN = 5;
    z.rec.PVT = "Jonaitis Jonas";
    z.rec.INV_GR = "1";
    z.rec.MMK = "1";
    z.rec.MEN_PZ1 = 1;
    ASSERT_TRUE(z.add());
    hr::emp::NPD_PERSK(*ctx);
    EXPECT_EQ(hr::emp::rowAmount(refText(212, 5)), st::Decimal(320));
    EXPECT_EQ(hr::emp::rowOrdinal(refText(212, 5)), 2);
    EXPECT_EQ(hr::emp::rowAmount(refText(201, 5)), st::Decimal(390)) << "January 2018 is paid at the 2018 rate";
    EXPECT_EQ(hr::emp::rowOrdinal(refText(201, 5)), 4);
    EXPECT_EQ(refText(13, 1), QStringLiteral("2017 12 0"));
    z.clear();
    z.rec.TN = 5;
    // The run has changed the card in the table, so it is read again. Without this the put below
    // would write the old PNM and MEN_PZ1 back.
    ASSERT_TRUE(z.get(db::ZM01D::TN_KEY));
    EXPECT_EQ(z.rec.PNM.value(), st::Decimal(390));
    EXPECT_EQ(z.rec.MEN_PZ1, 0);

    // A term that ended before the period's first day sets the rows to 0.
    z.rec.INV_TERM = st::dayNumber(2017, 11, 30);
    ASSERT_TRUE(z.put());
    // MEN_PZ1 and the last figure of the period row are 0 by now, yet the rows must still be
    // rewritten, from 320 and 390 to 0.
    hr::emp::NPD_PERSK(*ctx);
    EXPECT_TRUE(hr::emp::rowAmount(refText(212, 5)).isZero());
    EXPECT_TRUE(hr::emp::rowAmount(refText(201, 5)).isZero());
}

INSTANTIATE_TEST_SUITE_P(Backends, TaxExemptStore, ::testing::ValuesIn(testing_support::backends()),
                         testing_support::backendName);
