// The FFData writer and the 1-SD and 2-SD documents: every file read back
// by Qt's reader and xmllint, its lines checked, its tree walked against
// field tables typed here, four of them against files written by hand.
#include "ffdata_checks.h"
#include "hr/sodra/ffdata.h"
#include "hr/sodra/ffdata_12sd.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace hr::sodra;
using namespace sodra_tests;

namespace {

using Names = std::vector<QString>;

// Joins two lists of field names. The left one is taken by value, so the shared constants are not
// changed.
Names operator+(Names a, const Names& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// Adds a row's position to its field names: RowNumber_ at position 2 becomes RowNumber_2.
Names numbered(const Names& row, int position) {
    Names out;
    for (const QString& n : row) out.push_back(n + QString::number(position));
    return out;
}
// The names of count rows in page order: the whole first row with 1, then the second with 2.
// Positions begin at 1 again on each page, unlike the running RowNumber_ values.
Names rows(const Names& row, int count) {
    Names out;
    for (int i = 1; i <= count; ++i) out = out + numbered(row, i);
    return out;
}

// The field tables below are put together in the order in which the fields stand on a page, since
// expectNames() compares order as well as content. For the first 1-SD page they give 9 + 2 + 4 +
// 16 + 3 = 34 names.
const Names kFirstHead = {"FormCode",    "FormVersion",         "PageNumber",   "PageTotal",     "InsurerName",
                          "InsurerCode", "JuridicalPersonCode", "InsurerPhone", "InsurerAddress"};
const Names kDoc = {"DocDate", "DocNumber"};
const Names kRates = {"TaxRateInsurer", "TaxRatePerson", "TaxRateTotal", "PersonCountTotal"};
// Found on the first page of a 2-SD but not of a 1-SD, which brings its 34 names to 36.
const Names kTotals = {"InsIncomeTotal", "PaymentTotal"};
const Names kSignatures = {"ManagerJobPosition", "ManagerFullName", "PreparatorDetails"};
// The shorter head of a continuation page. With four rows of 16 it makes 7 + 64 = 71 names, and
// with the two page sums of a 2-SD 73.
const Names kContHead = {"FormCode", "FormVersion", "PageNumber", "PageTotal", "InsurerCode", "DocDate", "DocNumber"};
const Names kPageSums = {"InsIncomePage", "PaymentPage"};
const Names kRow1 = {"RowNumber_",          "PersonCode_",         "InsuranceSeries_",    "InsuranceNumber_",
                     "InsuranceStartDate_", "PersonProfession_1_", "PersonProfession_2_", "PersonProfession_3_",
                     "PersonProfession_4_", "PersonFullName_",     "ReasonCode_",         "ReasonText_",
                     "ReasonDetCode_",      "ReasonDetText_",      "ReasonDetTypeCode_",  "ReasonDetTypeText_"};
const Names kRow2 = {"RowNumber_",        "PersonCode_",   "InsuranceSeries_",  "InsuranceNumber_",
                     "InsuranceEndDate_", "InsIncomeSum_", "PaymentSum_",       "PersonFullName_",
                     "ReasonCode_",       "ReasonText_",   "ReasonDetCode_",    "ReasonDetText_",
                     "LawActArticle_",    "LawActPart_",   "LawActSubsection_", "CompensatedMonthsCount_"};
// The first page of a correction. Two fields that differ by date go between this list and kPtTail,
// which makes 12 + 2 + 5 = 19.
const Names kPt = {"FormCode",       "FormVersion", "PageNumber",          "PageTotal",
                   "InsurerName",    "InsurerCode", "JuridicalPersonCode", "InsurerPhone",
                   "InsurerAddress", "DocDate",     "DocNumber",           "PTFormCode"};
const Names kPtTail = {"InsIncomeSumDiff", "PaymentSumDiff", "ManagerJobPosition", "ManagerFullName", "PreparatorDetails"};
const Names kAnnexHead = {"FormCode",     "FormVersion",       "PageNumber",       "PageTotal",         "InsurerCode",
                          "DocDate",      "DocNumber",         "RevisedCycleYear", "RevisedCycleMonth", "PersonFullName_1",
                          "PersonCode_1", "InsuranceSeries_1", "InsuranceNumber_1"};
// An annex carries two sets of the same fields, ending in 1 and in 2. The tests expect the first
// set empty and the second filled. 13 + 9 + 9 + 1 = 32 names.
const Names kAnnex1 =
    kAnnexHead + Names{"InsuranceStartDate_1", "PersonProfession_1_1", "PersonProfession_2_1", "PersonProfession_3_1",
                       "PersonProfession_4_1", "ReasonCode_1",         "ReasonText_1",         "ReasonDetCode_1",
                       "ReasonDetText_1",      "InsuranceStartDate_2", "PersonProfession_1_2", "PersonProfession_2_2",
                       "PersonProfession_3_2", "PersonProfession_4_2", "ReasonCode_2",         "ReasonText_2",
                       "ReasonDetCode_2",      "ReasonDetText_2",      "PTActionGroup"};
// The same two-set layout with the fields of a dismissal: 13 + 11 + 11 + 1 = 36 names.
const Names kAnnex2 = kAnnexHead + Names{"InsuranceEndDate_1",
                                         "InsIncomeSum_1",
                                         "PaymentSum_1",
                                         "ReasonCode_1",
                                         "ReasonText_1",
                                         "ReasonDetCode_1",
                                         "ReasonDetText_1",
                                         "LawActArticle_1",
                                         "LawActPart_1",
                                         "LawActSubsection_1",
                                         "CompensatedMonthsCount_1",
                                         "InsuranceEndDate_2",
                                         "InsIncomeSum_2",
                                         "PaymentSum_2",
                                         "ReasonCode_2",
                                         "ReasonText_2",
                                         "ReasonDetCode_2",
                                         "ReasonDetText_2",
                                         "LawActArticle_2",
                                         "LawActPart_2",
                                         "LawActSubsection_2",
                                         "CompensatedMonthsCount_2",
                                         "PTActionGroup"};

// The group name that announces a continuation page, used by both 1-SD and 12-SD.
const QString kTesinys = QStringLiteral("TĘSINYS");

// Mixed case and Lithuanian quotation marks are used on purpose, because the written values are
// expected in upper case and with a changed closing quote.
SDFF_KEP header() {
    SDFF_KEP h;
    h.GDRAUD_PAV = QStringLiteral("UAB „Medis“ ir partneriai");
    h.GDRAUD_KOD = QStringLiteral("1234567");
    h.GJURID_KOD = QStringLiteral("302456789");
    h.GDRAUD_TEL = QStringLiteral("852123456");
    h.GDRAUD_ADR = QStringLiteral("Gedimino pr. 1, Vilnius");
    h.GSKYR_PAV = QStringLiteral("Vilniaus skyrius");
    h.GVAD_PAR = QStringLiteral("Direktorius");
    h.GVAD_PAV = QStringLiteral("Jonas Petrauskas");
    h.GPILD = QStringLiteral("Ona Kazlauskienė 852000000");
    // The decimals are given as a whole number and a count of places: 177 with 2 is 1.77. Together
    // with 19.50 it gives the 21,27 expected as the total rate.
    h.GTAR_DRAUD = st::Decimal(177, 2);
    h.GTAR_APDRAUST = st::Decimal(1950, 2);
    return h;
}

// Individual i (from 1): income 1000 + i, contributions 10 + i.
SDFF person(int i) {
    // The number of the individual goes into the name, the codes, the date and the sums, so a
    // value on a page shows whose row it is. As i is also a day of March, it must stay within 31.
    SDFF p;
    p.QPVT = QStringLiteral("VARDAS%1 PAVARDĖ").arg(i);
    p.QASM_KOD = 38001010000LL + i;
    p.QSOD_SER = QStringLiteral("AB");
    p.QSOD_NR = 12340 + i;
    p.QPRIEZ = i == 1 ? QStringLiteral("01") : QStringLiteral("02");
    p.QPRIEZ2 = QStringLiteral("K01");
    p.QDATA = st::dayNumber(2024, 3, i);
    // In cents: individual 1 gets 1001.05 and 11.00. The odd five cents show up in the totals.
    p.QSUMA1 = st::Decimal(100000 + 100 * i + 5, 2);
    p.QSUMA2 = st::Decimal(1000 + 100 * i, 2);
    p.QATL_STR = 55;
    p.QATL_PKT = 1;
    p.QKOMP_MEN = 2;
    // Four digits, written one by one into the four profession fields.
    p.PROF = QStringLiteral("2411");
    // The contract kind; "0" gives the detailed reason code 01 in a 1-SD.
    p.SUT = QStringLiteral("0");
    return p;
}
// Individuals 1 to n in order, so the position in the list is also the number in the values.
std::vector<SDFF> people(int n) {
    std::vector<SDFF> v;
    for (int i = 1; i <= n; ++i) v.push_back(person(i));
    return v;
}

// The period picks the form of an ordinary notice, while a correction also looks at today, hence
// the two separate dates. MIN_DATA and MIN_NUM appear as the document's date and number in a
// correction; in the ordinary 1-SD both are empty.
FfContext context(QDate period = QDate(2024, 3, 1), QDate today = QDate(2024, 3, 15)) {
    FfContext c;
    c.LAIK_PR = st::dayNumber(period);
    c.today = today;
    c.login = QStringLiteral("operatorius");
    c.MIN_DATA = st::dayNumber(2024, 3, 14);
    c.MIN_NUM = QStringLiteral("pt-7");
    return c;
}

// Takes the usual header. Tests that need a header of their own call the two steps themselves.
QByteArray write(const std::vector<SDFF>& v, int form, bool correction, const FfContext& c = context()) {
    return writeFfdata(FFDATA_12SD(header(), v, form, correction, c));
}

// Compares the full list, so a missing, extra or misplaced field fails. The page's code and number
// in the message tell which page it was.
void expectNames(const Page& p, const Names& names) {
    EXPECT_EQ(p.names(), names) << p.code.toStdString() << " page " << p.number.toStdString();
}

TEST(Ffdata, OneSdOfOne) {
    const QByteArray bytes = write(people(1), 1, false);
    const Tree t = checkFile(bytes);
    const std::vector<std::pair<QString, QString>> root = {
        {"Version", "1"}, {"CreatedByApp", "Kolvera"}, {"createdByLogin", "OPERATORIUS"}, {"CreatedOn", "2024-03-15"}};
    // Compared as a list of pairs, so the order of the attributes is fixed too. The login is
    // expected in upper case.
    EXPECT_EQ(t.root, root);
    EXPECT_EQ(t.formDefId, "{B550F55D-9BC8-443D-8FB4-87518E0263B5}");
    EXPECT_EQ(t.formLocation, "");
    EXPECT_EQ(t.firstGroup, "Forma");
    EXPECT_EQ(t.firstCode, "1-SD");
    // A single page needs no continuation, so no further group is announced.
    EXPECT_TRUE(t.groups.empty());
    EXPECT_EQ(t.pagesCount, "1");
    ASSERT_EQ(t.pages.size(), 1u);
    const Page& p = t.pages[0];
    EXPECT_EQ(p.code, "1-SD");
    EXPECT_EQ(p.number, "1");
    EXPECT_EQ(p.count, "34");
    expectNames(p, kFirstHead + kDoc + kRates + rows(kRow1, 1) + kSignatures);
    // Some values are changed on the way: texts go to upper case, the closing quote of the company
    // name becomes the right-hand one, the insurance number 12341 is filled to seven digits as
    // 0012341, the profession 2411 is split into digits, and decimals get a comma.
    const std::vector<std::pair<QString, QString>> values = {{"FormCode", "1-SD"},
                                                             {"FormVersion", "07"},
                                                             {"PageNumber", "1"},
                                                             {"PageTotal", "1"},
                                                             {"InsurerName", "UAB „MEDIS” IR PARTNERIAI"},
                                                             {"InsurerCode", "1234567"},
                                                             {"JuridicalPersonCode", "302456789"},
                                                             {"InsurerPhone", "852123456"},
                                                             {"InsurerAddress", "GEDIMINO PR. 1, VILNIUS"},
                                                             {"DocDate", ""},
                                                             {"DocNumber", ""},
                                                             {"TaxRateInsurer", "1,77"},
                                                             {"TaxRatePerson", "19,50"},
                                                             {"TaxRateTotal", "21,27"},
                                                             {"PersonCountTotal", "1"},
                                                             {"RowNumber_1", "1"},
                                                             {"PersonCode_1", "38001010001"},
                                                             {"InsuranceSeries_1", "AB"},
                                                             {"InsuranceNumber_1", "0012341"},
                                                             {"InsuranceStartDate_1", "2024-03-01"},
                                                             {"PersonProfession_1_1", "2"},
                                                             {"PersonProfession_2_1", "4"},
                                                             {"PersonProfession_3_1", "1"},
                                                             {"PersonProfession_4_1", "1"},
                                                             {"PersonFullName_1", "VARDAS1 PAVARDĖ"},
                                                             {"ReasonCode_1", "01"},
                                                             {"ReasonText_1", "PRIĖMIMAS"},
                                                             {"ReasonDetCode_1", "01"},
                                                             {"ReasonDetText_1", ""},
                                                             {"ReasonDetTypeCode_1", ""},
                                                             {"ReasonDetTypeText_1", ""},
                                                             {"ManagerJobPosition", "DIREKTORIUS"},
                                                             {"ManagerFullName", "JONAS PETRAUSKAS"},
                                                             {"PreparatorDetails", "ONA KAZLAUSKIENĖ 852000000"}};
    for (const auto& [name, value] : values) EXPECT_EQ(p.value(name), value) << name.toStdString();
    // The golden file also fixes what the tree does not show, such as line ends and indentation,
    // byte by byte.
    EXPECT_EQ(bytes, golden("sd1_one.ffdata"));
}

// Six individuals: from 2017-07-01 four to a continuation page, before it five.
TEST(Ffdata, OneSdPages) {
    struct Case {
        QDate period;
        // Counts the rows printed, including the empty ones that fill up the last page.
        std::vector<int> perPage;  // rows on each page
        const char* firstCount;
    };
    // One individual goes on the first page and the other five on continuations. With four rows to
    // a page they need two, the last holding one individual and three empty rows; with five rows
    // one page is enough.
    const Case cases[] = {{QDate(2017, 7, 1), {1, 4, 4}, "34"}, {QDate(2017, 6, 1), {1, 5}, "32"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.period.toString(Qt::ISODate).toStdString());
        const Tree t = checkFile(write(people(6), 1, false, context(c.period)));
        ASSERT_EQ(t.pages.size(), c.perPage.size());
        EXPECT_EQ(t.pagesCount, QString::number(c.perPage.size()));
        // There is one group for each page after the first.
        EXPECT_EQ(t.groups.size(), c.perPage.size() - 1);
        for (const auto& g : t.groups) EXPECT_EQ(g, std::make_pair(kTesinys, QStringLiteral("1-SD-T")));
        EXPECT_EQ(t.pages[0].count, c.firstCount);
        int next = 1;
        for (size_t k = 0; k < t.pages.size(); ++k) {
            const Page& p = t.pages[k];
            EXPECT_EQ(p.number, QString::number(k + 1));
            EXPECT_EQ(p.value("PageTotal"), QString::number(c.perPage.size()));
            if (k > 0) {
                EXPECT_EQ(p.code, "1-SD-T");
                // The stated count stays 71 for both periods, although a page with five rows has
                // more names than one with four.
                EXPECT_EQ(p.count, "71");
                EXPECT_EQ(p.value("FormVersion"), "06");
                expectNames(p, kContHead + rows(kRow1, c.perPage[k]));
            }
            // r begins again on each page while next runs on through the document. On the third
            // page next goes from 6 to 9, so row 1 holds individual 6 and rows 2 to 4 must be
            // empty.
            for (int r = 1; r <= c.perPage[k]; ++r, ++next) {
                const QString n = QString::number(r);
                EXPECT_EQ(p.value("RowNumber_" + n), next <= 6 ? QString::number(next) : QString());
                EXPECT_EQ(p.value("PersonCode_" + n), next <= 6 ? QString::number(38001010000LL + next) : QString());
                EXPECT_EQ(p.value("ReasonDetCode_" + n), next <= 6 ? "01" : "");
            }
        }
    }
}

TEST(Ffdata, TwoSdOfFive) {
    const QByteArray bytes = write(people(5), 2, false);
    const Tree t = checkFile(bytes);
    EXPECT_EQ(t.formDefId, "{0CB3D1AA-EE92-431A-A4FD-5DF24607C65E}");
    // One individual on the first page and four on the continuation, which is then exactly full.
    ASSERT_EQ(t.pages.size(), 2u);
    const Page& first = t.pages[0];
    EXPECT_EQ(first.count, "36");
    expectNames(first, kFirstHead + kDoc + kRates + kTotals + rows(kRow2, 1) + kSignatures);
    // 1001,05 + 1002,05 + ... + 1005,05 and 11 + 12 + ... + 15.
    EXPECT_EQ(first.value("InsIncomeTotal"), "5015,25");
    EXPECT_EQ(first.value("PaymentTotal"), "65,00");
    const Page& cont = t.pages[1];
    EXPECT_EQ(cont.count, "73");
    expectNames(cont, kContHead + rows(kRow2, 4) + kPageSums);
    // A page sum covers the page's own rows, so the first individual is missing from it: 5015,25 -
    // 1001,05 = 4014,20 and 65,00 - 11,00 = 54,00.
    EXPECT_EQ(cont.value("InsIncomePage"), "4014,20");
    EXPECT_EQ(cont.value("PaymentPage"), "54,00");
    // The text goes with the detailed reason K01 that person() sets.
    EXPECT_EQ(cont.value("ReasonDetText_4"), "DARBO KODEKSAS");
    EXPECT_EQ(cont.value("LawActArticle_4"), "55");
    EXPECT_EQ(cont.value("LawActSubsection_4"), "");
    EXPECT_EQ(cont.value("CompensatedMonthsCount_4"), "2");
    EXPECT_EQ(bytes, golden("sd2_five.ffdata"));
}

// The 2-SD rows of an individual without income, without a detailed
// reason, and the empty rows after the last individual.
TEST(Ffdata, TwoSdRows) {
    // The second individual is the one changed, because it is alone on the continuation page. Its
    // row and the page sums can then be checked without other amounts.
    std::vector<SDFF> v = people(2);
    v[1].QSUMA1 = st::Decimal();
    v[1].QSUMA2 = st::Decimal();
    // A code of nothing but blanks has to count as no code.
    v[1].QPRIEZ2 = QStringLiteral("   ");
    v[1].QKOMP_MEN = 0;
    const Tree t = checkFile(write(v, 2, false));
    ASSERT_EQ(t.pages.size(), 2u);
    const Page& p = t.pages[1];
    // A zero amount is written out in the row of an individual, while the rows without one below
    // leave the field empty.
    EXPECT_EQ(p.value("InsIncomeSum_1"), "0,00");
    EXPECT_EQ(p.value("PaymentSum_1"), "0,00");
    EXPECT_EQ(p.value("ReasonDetCode_1"), "");
    EXPECT_EQ(p.value("ReasonDetText_1"), "");
    EXPECT_EQ(p.value("CompensatedMonthsCount_1"), "0");
    for (int r = 2; r <= 4; ++r) {
        const QString n = QString::number(r);
        for (const QString& f : kRow2) {
            // The count of compensated months is the one field that keeps a 0 in an empty row.
            EXPECT_EQ(p.value(f + n), f == "CompensatedMonthsCount_" ? "0" : "") << (f + n).toStdString();
        }
    }
    // A page sum of zero is left empty, although the row above shows 0,00.
    EXPECT_EQ(p.value("InsIncomePage"), "");
    EXPECT_EQ(p.value("PaymentPage"), "");
}

// The 1-SD row's contract kinds and reason texts.
TEST(Ffdata, OneSdContractKindsAndReasons) {
    // The contract kind decides the detailed code and its type, the reason decides the text. The
    // table varies both at once, but they do not affect each other.
    struct Case {
        const char* sut;
        const char* reason;
        const char* det;
        const char* type;
        const char* text;
    };
    const Case cases[] = {{"D", "01", "06", "061", "PRIĖMIMAS"},
                          {"1", "1", "02", "", "PRIĖMIMAS"},
                          {"9", "02", "03", "031", "ATLEIDIMAS"},
                          {"I", "03", "08", "082", "REORGANIZAVIMAS"},
                          {"Z", "10", "", "", ""},
                          {"", "11", "", "", ""},
                          {"0", "99", "01", "", ""}};
    for (const Case& c : cases) {
        SDFF p = person(1);
        p.SUT = QString::fromLatin1(c.sut);
        p.QPRIEZ = QString::fromLatin1(c.reason);
        // A single value per field is of interest here, so the file is read without the checks of
        // checkFile().
        const Tree t = readTree(write({p}, 1, false));
        ASSERT_EQ(t.pages.size(), 1u);
        EXPECT_EQ(t.pages[0].value("ReasonDetCode_1"), c.det) << c.sut;
        EXPECT_EQ(t.pages[0].value("ReasonDetTypeCode_1"), c.type) << c.sut;
        EXPECT_EQ(t.pages[0].value("ReasonText_1"), QString::fromUtf8(c.text)) << c.reason;
    }
}

// Form definitions, Counts, versions and the branch field by period.
TEST(Ffdata, ByPeriod) {
    // What a notice states about its form for one period. The number of rows on a continuation
    // page is worked out in the loop.
    struct Case {
        int form;
        QDate period;
        const char* defId;
        const char* count;
        const char* version;
        const char* contVersion;
        bool recipient;
    };
    // The dates sit on both sides of the changes: 30 June and 1 July 2017 for the 1-SD, and the
    // last day of 2015 against the first of 2016, when the branch field goes and the version rises
    // from 06 to 07. The continuation page keeps 06 across that change.
    const Case cases[] = {
        {1, {2017, 7, 1}, "{B550F55D-9BC8-443D-8FB4-87518E0263B5}", "34", "07", "06", false},
        {1, {2017, 6, 30}, "{9477F258-A89A-43DD-B73D-FF651DDEC437}", "32", "07", "06", false},
        {1, {2016, 1, 1}, "{15AD848C-02F3-4CD2-B4B8-9B152094C142}", "32", "07", "06", false},
        {1, {2015, 12, 31}, "{A913D8EF-F5B2-42E5-A6A8-24C331E53EE2}", "33", "06", "06", true},
        {1, {2014, 12, 1}, "{2C9E4238-53C5-426E-B0DA-44D14EB3623A}", "33", "05", "05", true},
        {2, {2017, 1, 1}, "{0CB3D1AA-EE92-431A-A4FD-5DF24607C65E}", "36", "07", "06", false},
        {2, {2016, 6, 1}, "{49F8BDA7-8724-413F-BCD3-C6EEB3A2AAD0}", "36", "07", "06", false},
        {2, {2015, 1, 1}, "{9AE1EEF5-BC14-485A-8287-5E145F6C82F7}", "37", "06", "06", true},
        {2, {2014, 1, 1}, "{C0E23008-6873-4252-9E6E-48A2BBCFD80D}", "37", "05", "05", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.form) + " " + c.period.toString(Qt::ISODate).toStdString());
        // Three individuals put two on the continuation, which makes two pages whether it has room
        // for four or for five.
        const Tree t = checkFile(write(people(3), c.form, false, context(c.period)));
        EXPECT_EQ(t.formDefId, c.defId);
        ASSERT_EQ(t.pages.size(), 2u);
        // The count follows the period's form and is not a tally of the fields: before July 2017 a
        // 1-SD page without the branch has the same 34 names but states 32.
        EXPECT_EQ(t.pages[0].count, c.count);
        EXPECT_EQ(t.pages[0].value("FormVersion"), c.version);
        EXPECT_EQ(t.pages[1].value("FormVersion"), c.contVersion);
        const Names recipient = c.recipient ? Names{"RecipientDepName"} : Names{};
        // The longer page of five rows applies to the 1-SD before July 2017; the 2-SD has four
        // rows in all periods tested.
        const int contRows = c.form == 1 && c.period < QDate(2017, 7, 1) ? 5 : 4;
        if (c.form == 1) {
            expectNames(t.pages[0], kFirstHead + recipient + kDoc + kRates + rows(kRow1, 1) + kSignatures);
            expectNames(t.pages[1], kContHead + rows(kRow1, contRows));
        } else {
            expectNames(t.pages[0], kFirstHead + recipient + kDoc + kRates + kTotals + rows(kRow2, 1) + kSignatures);
            expectNames(t.pages[1], kContHead + rows(kRow2, 4) + kPageSums);
        }
        if (c.recipient) {
            EXPECT_EQ(t.pages[0].value("RecipientDepName"), "VILNIAUS SKYRIUS");
        }
    }
}

TEST(Ffdata, CorrectionOfThree) {
    const QByteArray bytes = write(people(3), 1, true);
    const Tree t = checkFile(bytes);
    EXPECT_EQ(t.formDefId, "{2ACED040-5853-4087-8557-16EFC6A41B61}");
    EXPECT_EQ(t.firstCode, "PT");
    // Each corrected individual gets an annex page and a group, so three of them make four pages
    // with the PT page in front.
    ASSERT_EQ(t.groups.size(), 3u);
    for (const auto& g : t.groups) EXPECT_EQ(g, std::make_pair(QStringLiteral("PRIEDAS PT-1-SD"), QStringLiteral("PT-1-SD")));
    EXPECT_EQ(t.pagesCount, "4");
    ASSERT_EQ(t.pages.size(), 4u);
    EXPECT_EQ(t.pages[0].count, "19");
    expectNames(t.pages[0], kPt + Names{"ReasonText_1", "ReasonCode_1"} + kPtTail);
    // The date and number are those of the context, MIN_DATA and MIN_NUM, the latter in upper
    // case.
    EXPECT_EQ(t.pages[0].value("DocDate"), "2024-03-14");
    EXPECT_EQ(t.pages[0].value("DocNumber"), "PT-7");
    // The PT page itself has the code PT and names here the notice that it corrects.
    EXPECT_EQ(t.pages[0].value("PTFormCode"), "1-SD");
    for (int k = 1; k <= 3; ++k) {
        // The PT page is page 1, so the annex of individual k is page k + 1.
        const Page& a = t.pages[size_t(k)];
        EXPECT_EQ(a.code, "PT-1-SD");
        EXPECT_EQ(a.number, QString::number(k + 1));
        EXPECT_EQ(a.count, "32");
        EXPECT_EQ(a.value("PageTotal"), "4");
        expectNames(a, kAnnex1);
        EXPECT_EQ(a.value("PersonCode_1"), QString::number(38001010000LL + k));
        // The first set of fields stays empty and the values go into the second.
        EXPECT_EQ(a.value("InsuranceStartDate_1"), "");
        EXPECT_EQ(a.value("InsuranceStartDate_2"), QStringLiteral("2024-03-0%1").arg(k));
        EXPECT_EQ(a.value("PersonProfession_1_2"), "2");
        // The year and month are those of the period, and the month has no leading zero.
        EXPECT_EQ(a.value("RevisedCycleYear"), "2024");
        EXPECT_EQ(a.value("RevisedCycleMonth"), "3");
        EXPECT_EQ(a.value("PTActionGroup"), "1");
    }
    EXPECT_EQ(bytes, golden("pt_sd1_three.ffdata"));
}

TEST(Ffdata, CorrectionOfOneDismissal) {
    const QByteArray bytes = write(people(1), 2, true);
    const Tree t = checkFile(bytes);
    ASSERT_EQ(t.pages.size(), 2u);
    // The dismissal annex states 36 where the hiring annex states 32, in line with its longer
    // field table.
    EXPECT_EQ(t.pages[1].count, "36");
    expectNames(t.pages[1], kAnnex2);
    EXPECT_EQ(t.pages[1].value("InsIncomeSum_1"), "");
    EXPECT_EQ(t.pages[1].value("InsIncomeSum_2"), "1001,05");
    EXPECT_EQ(t.pages[1].value("ReasonDetText_2"), "DARBO KODEKSAS");
    EXPECT_EQ(bytes, golden("pt_sd2_one.ffdata"));
}

// The correction's definition and versions follow today's date.
TEST(Ffdata, CorrectionByToday) {
    // Both dates are given, since the period still matters for the oldest forms.
    struct Case {
        QDate today, period;
        const char* defId;
        const char* ptVersion;
        const char* annexVersion;
        bool oldFields;  // RecipientDepName and PTReasonText instead of ReasonText_1 and ReasonCode_1
    };
    // The first row corrects a period of 2014 with the form of 2024, so today decides. In the last
    // two rows today is the same, 31 August 2015, and the period alone moves the version from 07
    // to 06.
    const Case cases[] = {
        {{2024, 3, 15}, {2014, 5, 1}, "{2ACED040-5853-4087-8557-16EFC6A41B61}", "10", "08", false},
        {{2016, 12, 31}, {2016, 5, 1}, "{E3693187-8C1C-495F-A92B-49757B1BDCEE}", "10", "08", false},
        {{2015, 12, 1}, {2015, 5, 1}, "{6A86FDA9-C591-4094-A1D7-75F14976BC90}", "09", "08", false},
        {{2015, 9, 1}, {2015, 5, 1}, "{173DBF8A-2B4D-49B9-ACFE-C8C2BA5DAB61}", "08", "08", false},
        {{2015, 8, 31}, {2015, 1, 1}, "{C85F0835-B59E-42F4-8D1B-CED553BDB677}", "07", "07", true},
        {{2015, 8, 31}, {2014, 12, 1}, "{91CC73D5-0110-42A7-9FE7-8A7F5D730F09}", "06", "06", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        const Tree t = checkFile(write(people(1), 2, true, context(c.period, c.today)));
        EXPECT_EQ(t.formDefId, c.defId);
        ASSERT_EQ(t.pages.size(), 2u);
        EXPECT_EQ(t.pages[0].value("FormVersion"), c.ptVersion);
        EXPECT_EQ(t.pages[1].value("FormVersion"), c.annexVersion);
        // The annex keeps its fields across the versions, so just the PT page is compared by name:
        // two fields in the middle differ before September 2015.
        expectNames(
            t.pages[0],
            kPt + (c.oldFields ? Names{"RecipientDepName", "PTReasonText"} : Names{"ReasonText_1", "ReasonCode_1"}) + kPtTail);
    }
}

// A value of escaped characters longer than its line: cut by whole
// references, the line keeps its end tag within 255 bytes.
TEST(Ffdata, LongValuesKeepTheirLine) {
    SDFF_KEP h = header();
    // An escaped ampersand takes at least five bytes, so 68 of them need 340 or more and cannot
    // fit in a line of 255. The value is within its own width of 68, so it is the line that forces
    // the cut.
    h.GDRAUD_PAV = QString(68, QLatin1Char('&'));
    SDFF p = person(1);
    p.QPVT = QString(40, QChar(0x201E));
    const QByteArray bytes = writeFfdata(FFDATA_12SD(h, {p}, 1, false, context()));
    const Tree t = checkFile(bytes);
    const QString name = t.pages[0].value("InsurerName");
    EXPECT_FALSE(name.isEmpty());
    // What is left must consist of whole ampersands. A reference cut in the middle would leave
    // other characters or make the file unreadable.
    EXPECT_EQ(name, QString(name.size(), QLatin1Char('&')));
    const QString full = t.pages[0].value("PersonFullName_1");
    EXPECT_EQ(full, QString(full.size(), QChar(0x201E)));
    // Guards against cutting too much: more than half of the 40 characters must survive.
    EXPECT_GT(full.size(), 20);
}

// Every header value is written at most as wide as its field, cut at a
// whole letter and without the blank the cut leaves, on every notice.
TEST(Ffdata, HeaderValuesCutAtTheirWidths) {
    SDFF_KEP h = header();
    // 91 characters of name, 69 of address (the 68th a blank), a position
    // of 35, a name whose 68th character is a letter of two halves.
    h.GDRAUD_PAV =
        QStringLiteral("Uždaroji akcinė bendrovė „Žemaitijos pieno perdirbimo ir prekybos centras“ ir partneriai, KŪB");
    h.GDRAUD_ADR = QStringLiteral("Vilniaus g. 123-45, LT-01119 Vilnius, Vilniaus miesto savivaldybės, Lietuva");
    h.GVAD_PAR = QStringLiteral("Generalinio direktoriaus pavaduotoja");
    // The letter outside the basic plane takes two QString units, the 68th and the 69th. A plain
    // cut at 68 would keep half of it, so the value is expected to end after the 67 letters before
    // it.
    h.GVAD_PAV = QString(67, QLatin1Char('A')) + QString::fromUcs4(U"\U0001F600") + QStringLiteral("B");
    h.GDRAUD_TEL = QStringLiteral("+370 5 212 34 56 7");
    h.GPILD = QString(70, QChar(0x0160));  // Š
    // Makes sure that the texts above still test what they are meant to: a name beyond the width
    // and a blank exactly where the address is cut.
    ASSERT_GT(h.GDRAUD_PAV.size(), 68);
    ASSERT_EQ(h.GDRAUD_ADR.at(67), QLatin1Char(' '));
    const SDFF_KEP f = fittedHeader(h);
    EXPECT_EQ(f.GDRAUD_PAV, h.GDRAUD_PAV.left(68));
    // The cut at 68 leaves the blank at the end, and dropping it gives 67.
    EXPECT_EQ(f.GDRAUD_ADR, h.GDRAUD_ADR.left(67));
    EXPECT_EQ(f.GVAD_PAR, h.GVAD_PAR.left(30));
    EXPECT_EQ(f.GVAD_PAV, QString(67, QLatin1Char('A')));
    // The phone's width is 15, counted with its blanks and the plus sign.
    EXPECT_EQ(f.GDRAUD_TEL, QStringLiteral("+370 5 212 34 5"));
    // This letter takes two bytes in UTF-8, so 68 of them show that the width counts characters
    // and not bytes.
    EXPECT_EQ(f.GPILD, QString(68, QChar(0x0160)));
    // The same header goes through each notice form, since a form that skipped the fitting would
    // show the uncut value.
    for (int form : {1, 2, 9, 12}) {
        SCOPED_TRACE(form);
        const Tree t = checkFile(writeFfdata(FFDATA_12SD(h, {person(1)}, form, false, context())));
        const Page& p = t.pages[0];
        EXPECT_EQ(p.value("InsurerName"), f.GDRAUD_PAV.toUpper().replace(QChar(0x201C), QChar(0x201D)));
        EXPECT_EQ(p.value("InsurerAddress"), f.GDRAUD_ADR.toUpper());
        EXPECT_EQ(p.value("InsurerPhone"), f.GDRAUD_TEL);
        EXPECT_EQ(p.value("ManagerJobPosition"), f.GVAD_PAR.toUpper());
        // The size is enough here, because the value is a single letter repeated.
        EXPECT_EQ(p.value("PreparatorDetails").size(), 68);
    }
}

// Another e-form's configuration: no indentation, attributes of its own.
TEST(Ffdata, WriterWithoutIndentation) {
    // The document is put together by hand, without FFDATA_12SD, so this tests the writer alone.
    FfDocument d;
    d.login = "X";
    d.createdOn = QDate(2024, 1, 2);
    d.formDefId = "{ID}";
    d.firstCode = "A";
    d.groups = {{"G", "A-T"}};
    FfPage p;
    p.code = "A";
    // Differs from the two fields added on purpose: the writer must state the count it is given.
    // In the same way the page count comes out as 1, although a group is listed too.
    p.fieldsCount = 7;
    p.add("One", "1");
    // A field with an attribute of its own, which has to be written even when its value is empty.
    p.fields.push_back({"Two", {}, {{"Text", ""}}});
    d.pages = {p};
    const QByteArray bytes = writeFfdata(d, FfOptions{0});
    const Tree t = checkFile(bytes, 0);
    EXPECT_EQ(t.pagesCount, "1");
    EXPECT_EQ(t.pages[0].count, "7");
    // Shows three things at once: lines end in CR LF, nothing stands before the tag without
    // indentation, and an empty field keeps a separate end tag.
    EXPECT_TRUE(bytes.contains("\r\n<Field Name=\"Two\" Text=\"\"></Field>\r\n"));
}

// The file: written whole or not at all.
// The child-care leave notice: one individual as a block between the
// document number and the signatures, no page numbers, no count.
TEST(Ffdata, NineSd) {
    SDFF p = person(1);
    // Five digits come out as five in this notice, while the 1-SD fills the number to seven.
    p.QSOD_NR = 12345;
    p.QPRDATA = st::dayNumber(2024, 3, 4);
    p.QPBDATA = st::dayNumber(2025, 6, 30);
    p.QVGDATA = st::dayNumber(2023, 6, 30);
    const QByteArray bytes = write({p}, 9, false);
    const Tree t = checkFile(bytes);
    EXPECT_EQ(t.formDefId, "{66BFED04-C610-4C39-874C-63FD2D9DEECA}");
    EXPECT_TRUE(t.groups.empty());
    ASSERT_EQ(t.pages.size(), 1u);
    const Page& page = t.pages[0];
    // 7 head fields, 2 of the document, 11 of the individual and 3 signatures make 23.
    EXPECT_EQ(page.count, "23");
    expectNames(
        page,
        Names{"FormCode", "FormVersion", "InsurerName", "InsurerCode", "JuridicalPersonCode", "InsurerPhone", "InsurerAddress"} +
            kDoc +
            Names{"PersonCode", "InsuranceSeries", "InsuranceNumber", "PersonFullName", "HolidayStartDate", "HolidayEndDate",
                  "HolidayCancelDate", "ChildBirthDate", "ChildPersonCode", "ReasonCode_1", "ReasonText_1"} +
            kSignatures);
    EXPECT_EQ(page.value("InsuranceNumber"), "12345");
    // A date or code that is not set is written as an empty value; the field itself stays on the
    // page.
    EXPECT_EQ(page.value("HolidayCancelDate"), "");
    EXPECT_EQ(page.value("ChildPersonCode"), "");
    EXPECT_EQ(bytes, golden("sd9_one.ffdata"));

    // Cancelled, with the child's code; an old period changes nothing.
    p.QNUDATA = st::dayNumber(2024, 9, 1);
    p.QVASMKOD = 62306300001LL;
    // The same period of 2014 would give a 1-SD other versions and the branch field. Here the
    // names have to stay as they are.
    const Tree old = checkFile(write({p}, 9, false, context(QDate(2014, 1, 1))));
    EXPECT_EQ(old.pages[0].value("HolidayCancelDate"), "2024-09-01");
    EXPECT_EQ(old.pages[0].value("ChildPersonCode"), "62306300001");
    EXPECT_EQ(old.pages[0].names(), page.names());
}

// A suspension of individual i: from March i to March 10 + i.
SDFF suspended(int i) {
    // Builds on person() and replaces the reason, so the codes and names match the other tests.
    // The second one has the reason 07, which shows whether a reason lands in the right row. The
    // end date 10 + i must stay within March.
    SDFF p = person(i);
    p.QPRIEZ = i == 2 ? QStringLiteral("07") : QStringLiteral("01");
    p.QPRDATA = st::dayNumber(2024, 3, i);
    p.QPBDATA = st::dayNumber(2024, 3, 10 + i);
    return p;
}
std::vector<SDFF> suspensions(int n) {
    std::vector<SDFF> v;
    for (int i = 1; i <= n; ++i) v.push_back(suspended(i));
    return v;
}

// Nine fields to a row. The first page has two rows, 9 + 2 + 1 + 18 + 3 = 33 names, and a
// continuation six, 7 + 54 = 61.
const Names kRow12 = {"RowNumber_",           "PersonCode_",     "InsuranceSeries_", "InsuranceNumber_", "InsuranceSuspendStart_",
                      "InsuranceSuspendEnd_", "PersonFullName_", "ReasonCode_",      "ReasonText_"};

TEST(Ffdata, TwelveSdOfThree) {
    const QByteArray bytes = write(suspensions(3), 12, false);
    const Tree t = checkFile(bytes);
    EXPECT_EQ(t.formDefId, "{3F58EC66-D595-41E2-AFE9-F79FC1FC784F}");
    ASSERT_EQ(t.pages.size(), 2u);
    // Three individuals are one more than the first page holds, the smallest number that needs a
    // continuation.
    EXPECT_EQ(t.groups, (std::vector<std::pair<QString, QString>>{{kTesinys, "12-SD-T"}}));
    EXPECT_EQ(t.pages[0].count, "33");
    expectNames(t.pages[0], kFirstHead + kDoc + Names{"PersonCountTotal"} + rows(kRow12, 2) + kSignatures);
    EXPECT_EQ(t.pages[0].value("InsuranceNumber_1"), "0012341");
    EXPECT_EQ(t.pages[0].value("ReasonCode_2"), "07");
    EXPECT_EQ(t.pages[1].count, "61");
    expectNames(t.pages[1], kContHead + rows(kRow12, 6));
    EXPECT_EQ(bytes, golden("sd12_three.ffdata"));
}

// Pages by the number of individuals, the empty rows, and the form
// definition and branch by period.
TEST(Ffdata, TwelveSdPages) {
    struct Case {
        int n;
        QDate period;
        std::vector<int> people;  // individuals on each page
        const char* defId;
        bool recipient;
    };
    // The sizes lie at the page limits: two fill the first page, eight also fill the continuation,
    // and nine need a third page with five empty rows. The definition changes with 2017 and the
    // branch field is gone by the end of 2016, so the two are tested apart.
    const Case cases[] = {
        {1, {2024, 3, 1}, {1}, "{3F58EC66-D595-41E2-AFE9-F79FC1FC784F}", false},
        {2, {2017, 1, 1}, {2}, "{3F58EC66-D595-41E2-AFE9-F79FC1FC784F}", false},
        {8, {2016, 12, 31}, {2, 6}, "{6409C3C3-B3F1-4E22-B8CD-4EAD89B61D36}", false},
        {9, {2015, 12, 31}, {2, 6, 1}, "{6409C3C3-B3F1-4E22-B8CD-4EAD89B61D36}", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        const Tree t = checkFile(write(suspensions(c.n), 12, false, context(c.period)));
        EXPECT_EQ(t.formDefId, c.defId);
        ASSERT_EQ(t.pages.size(), c.people.size());
        EXPECT_EQ(t.pages[0].value("PersonCountTotal"), QString::number(c.n));
        // value() answers with "<missing>" for a field that is not on the page, which tells an
        // absent branch field from an empty one.
        EXPECT_EQ(t.pages[0].value("RecipientDepName"), c.recipient ? "VILNIAUS SKYRIUS" : "<missing>");
        // Counts the individuals through the whole document, as their row numbers do not begin
        // again on a new page.
        int next = 1;
        for (size_t k = 0; k < t.pages.size(); ++k) {
            const Page& p = t.pages[k];
            EXPECT_EQ(p.value("PageTotal"), QString::number(c.people.size()));
            const int rowsHere = k == 0 ? 2 : 6;
            for (int r = 1; r <= rowsHere; ++r) {
                const QString n = QString::number(r);
                const bool someone = r <= c.people[k];
                EXPECT_EQ(p.value("RowNumber_" + n), someone ? QString::number(next) : QString());
                EXPECT_EQ(p.value("PersonFullName_" + n), someone ? QStringLiteral("VARDAS%1 PAVARDĖ").arg(next) : QString());
                if (!someone) {
                    // In this notice an empty row has no zeros left in it, unlike the months field
                    // of a 2-SD.
                    for (const QString& f : kRow12) EXPECT_EQ(p.value(f + n), "") << (f + n).toStdString();
                }
                if (someone) ++next;
            }
        }
        // Confirms that the pages together held c.n individuals, none lost at a page break.
        EXPECT_EQ(next, c.n + 1);
    }
}

TEST(FfdataFile, WrittenOrLeftAsItWas) {
    // Catches the messages a failed write shows, so that they can be counted at the end.
    testing_support::ScriptedSeam seam;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sd1.ffdata"));
    ASSERT_TRUE(writeFfdataFile(path, "first"));
    // Writing over an existing file replaces its content as a whole.
    ASSERT_TRUE(writeFfdataFile(path, "second"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "second");
    f.close();
    // Hidden files are listed too, so a temporary file left behind by the writing would be
    // noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"sd1.ffdata"});
    EXPECT_TRUE(seam.shown.empty());

    // A read-only file stays byte for byte.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // The refusal must come before the old content is touched, as the reading below shows.
    EXPECT_FALSE(writeFfdataFile(path, "third"));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "second");
    // A missing folder.
    EXPECT_FALSE(writeFfdataFile(dir.filePath(QStringLiteral("nera/sd1.ffdata")), "x"));
    // One message for each of the two failures, with the same text whatever the cause.
    ASSERT_EQ(seam.shown.size(), 2u);
    for (const auto& m : seam.shown) EXPECT_EQ(m.text, "Programa negali sukurti eksporto failo (formatas ffdata)");
}

TEST(FfdataFile, Names) {
    // The path is relative and has Windows separators, and the name is built from the form's
    // number. A correction puts PT_ in front of it.
    EXPECT_EQ(ffdataFileName(1, false), "..\\F_VMI\\sd1.ffdata");
    EXPECT_EQ(ffdataFileName(2, false), "..\\F_VMI\\sd2.ffdata");
    EXPECT_EQ(ffdataFileName(1, true), "..\\F_VMI\\PT_sd1.ffdata");
    EXPECT_EQ(ffdataFileName(2, true), "..\\F_VMI\\PT_sd2.ffdata");
    EXPECT_EQ(ffdataFileName(9, false), "..\\F_VMI\\sd9.ffdata");
    EXPECT_EQ(ffdataFileName(12, false), "..\\F_VMI\\sd12.ffdata");
}

}  // namespace
