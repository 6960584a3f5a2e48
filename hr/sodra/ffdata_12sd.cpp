/*
 * Turns an employer header and a list of individuals into an in-memory FfDocument: a first page,
 * then continuation pages or, for a correction, one annex page per individual. The entry point
 * cuts the header texts to width, then calls one of two builders: notice(), driven by the table
 * row of the form type, or correctionOf(), whose layout is written out in code. Whatever changes
 * over time is picked by since(): by the reporting period for notices, mainly by today's date for
 * corrections. No mutable state survives a call. ffPageCount repeats the page arithmetic of
 * notice(), so the two must change together.
 */
#include "hr/sodra/ffdata_12sd.h"

#include "hr/sodra/utf8.h"

#include <algorithm>
#include <initializer_list>

namespace hr::sodra {

namespace {

// A value that changes with the period: the first entry whose start (as
// yyyymmdd) the date reaches; the last entry, with start 0, covers the rest.
template <typename T>
struct Since {
    // Entries must stand in descending order of start, because the search stops at the first one
    // reached; an older start placed ahead of a newer one would hide it.
    int from;
    T value;
};
template <typename T>
T since(std::initializer_list<Since<T>> table, const QDate& d) {
    // 1 March 2016 becomes 20160301, which passes a 20170101 entry by and takes the 20160101 one.
    // An invalid date becomes 0 and so gets the entry that starts at 0, the oldest form.
    const int key = d.isValid() ? d.year() * 10000 + d.month() * 100 + d.day() : 0;
    for (const auto& e : table)
        if (key >= e.from) return e.value;
    // Reached only when the key lies below every start in the table; the table must not be empty.
    return std::data(table)[table.size() - 1].value;
}

// The period chosen here decides a notice's form definition, versions and rows a page, so a notice
// written late still uses the forms of its own month.
QDate periodOf(const FfContext& c) { return st::dateOfDay(c.LAIK_PR); }

struct PageSums {
    st::Decimal income, payments;
};

// A row of a page: `person` is null after the last individual.
using RowWriter = void (*)(FfPage& page, int position, const SDFF* person, int rowNumber);

// One kind of notice as data. What depends on the period is a plain function pointer, so the
// lambdas in the table must capture nothing.
struct NoticeKind {
    int formType;
    const char* firstCode;
    // Null means the notice has no further pages: notice() then stops at the first page however
    // many individuals it is given.
    const char* contCode;
    int firstRows;
    // Used as a divisor when there is a continuation code, so it must not return 0 there.
    int (*contRows)(const QDate& period);
    const char* (*formDefId)(const QDate& period);
    // The declared number of fields on the first page. It is kept by hand and not counted from the
    // fields added, so a field added to or dropped from a page needs this number changed too.
    int (*firstCount)(const QDate& period);
    const char* (*firstVersion)(const QDate& period);
    int contCount;
    const char* (*contVersion)(const QDate& period);
    bool rates;  // the three contribution rates on the first page
    bool sums;   // income and contributions: totals on the first page, sums of each further page
    // Called for blank rows as well, with a null individual; it must then still add its fields, so
    // that a page has the same set of fields however full it is.
    RowWriter row;
    // Page number, page total, branch and individual count on the first
    // page; a notice of one individual (no continuation code) has none.
    bool counted = true;
};

// The position counts rows within the page and starts again at 1 on each page: pos("RowNumber_",
// 3) gives "RowNumber_3". The running number of the individual is a separate value.
QByteArray pos(const char* name, int position) { return QByteArray(name) + QByteArray::number(position); }

// A blank or non-numeric code turns into 0 in toInt(), for which PRAN_KOD has no text, so the
// field comes out empty; " 2 " is trimmed and gives "atleidimas".
QByteArray reasonText(const QString& code) { return UTF8(PRAN_KOD(code.trimmed().toInt()), 0, 32); }

// A code shorter than four characters leaves the remaining boxes empty: "24" fills boxes 1 and 2,
// and indexes 2 and 3 give nothing.
QByteArray profChar(const QString& prof, int i) { return i < prof.size() ? ffPlain(prof.mid(i, 1)) : QByteArray(); }

// Maps the one-character contract kind to a detailed reason code and, for some kinds, a type code
// below it: '9' and 'A' share "03" and differ in "031" and "032", while '0' has "01" and an empty
// type.
struct ContractKind {
    char sut;
    const char* det;
    const char* type;
};
constexpr ContractKind kContractKinds[] = {
    {'0', "01", ""},    {'1', "02", ""},    {'9', "03", "031"}, {'A', "03", "032"}, {'B', "04", ""},    {'C', "05", ""},
    {'D', "06", "061"}, {'E', "06", "062"}, {'F', "07", "071"}, {'G', "07", "072"}, {'H', "08", "081"}, {'I', "08", "082"},
};
// Null stands for a blank row, a kind that is not exactly one character, and a character outside
// the table, such as '5'; row1 then leaves both detail codes empty. The pointer leads into the
// constant table, so it stays valid.
const ContractKind* contractKind(const SDFF* p) {
    if (!p || p->SUT.size() != 1) return nullptr;
    for (const auto& k : kContractKinds)
        if (p->SUT.at(0) == QLatin1Char(k.sut)) return &k;
    return nullptr;
}

void row1(FfPage& page, int i, const SDFF* p, int n) {
    page.add(pos("RowNumber_", i), ffNumberOrEmpty(n));
    page.add(pos("PersonCode_", i), p ? ffNumberOrEmpty(p->QASM_KOD) : QByteArray());
    page.add(pos("InsuranceSeries_", i), p ? ffPlain(p->QSOD_SER) : QByteArray());
    page.add(pos("InsuranceNumber_", i), p ? ffCertificate(p->QSOD_NR) : QByteArray());
    page.add(pos("InsuranceStartDate_", i), p ? ffDate(p->QDATA) : QByteArray());
    // These names carry two numbers, the box and then the row: the second character of the code in
    // row 3 goes to "PersonProfession_2_3".
    for (int c = 0; c < 4; ++c)
        page.add("PersonProfession_" + QByteArray::number(c + 1) + '_' + QByteArray::number(i),
                 p ? profChar(p->PROF, c) : QByteArray());
    page.add(pos("PersonFullName_", i), p ? UTF8(p->QPVT) : QByteArray());
    page.add(pos("ReasonCode_", i), p ? ffPlain(p->QPRIEZ) : QByteArray());
    page.add(pos("ReasonText_", i), p ? reasonText(p->QPRIEZ) : QByteArray());
    // The detailed reason of a hire comes from the contract kind here, not from QPRIEZ2 as in
    // row2. Its two text fields are added empty.
    const ContractKind* k = contractKind(p);
    page.add(pos("ReasonDetCode_", i), k ? QByteArray(k->det) : QByteArray());
    page.add(pos("ReasonDetText_", i), {});
    page.add(pos("ReasonDetTypeCode_", i), k ? QByteArray(k->type) : QByteArray());
    page.add(pos("ReasonDetTypeText_", i), {});
}

// The name of the law is written only when a detailed reason is given; a code of blanks counts as
// none.
QByteArray lawText(const SDFF& p) {
    return p.QPRIEZ2.trimmed().isEmpty() ? QByteArray() : UTF8(QStringLiteral("Darbo kodeksas"));
}

void row2(FfPage& page, int i, const SDFF* p, int n) {
    page.add(pos("RowNumber_", i), ffNumberOrEmpty(n));
    page.add(pos("PersonCode_", i), p ? ffNumberOrEmpty(p->QASM_KOD) : QByteArray());
    page.add(pos("InsuranceSeries_", i), p ? ffPlain(p->QSOD_SER) : QByteArray());
    page.add(pos("InsuranceNumber_", i), p ? ffCertificate(p->QSOD_NR) : QByteArray());
    page.add(pos("InsuranceEndDate_", i), p ? ffDate(p->QDATA) : QByteArray());
    page.add(pos("InsIncomeSum_", i), p ? ffAmount(p->QSUMA1) : QByteArray());
    page.add(pos("PaymentSum_", i), p ? ffAmount(p->QSUMA2) : QByteArray());
    page.add(pos("PersonFullName_", i), p ? UTF8(p->QPVT) : QByteArray());
    page.add(pos("ReasonCode_", i), p ? ffPlain(p->QPRIEZ) : QByteArray());
    page.add(pos("ReasonText_", i), p ? reasonText(p->QPRIEZ) : QByteArray());
    page.add(pos("ReasonDetCode_", i), p ? ffPlain(p->QPRIEZ2) : QByteArray());
    page.add(pos("ReasonDetText_", i), p ? lawText(*p) : QByteArray());
    page.add(pos("LawActArticle_", i), p ? ffNumberOrEmpty(p->QATL_STR) : QByteArray());
    page.add(pos("LawActPart_", i), p ? ffNumberOrEmpty(p->QATL_PKT) : QByteArray());
    page.add(pos("LawActSubsection_", i), p ? ffNumberOrEmpty(p->QATL_SPD) : QByteArray());
    // Unlike the other fields of a blank row, this one gets the number 0 and not an empty value.
    page.add(pos("CompensatedMonthsCount_", i), ffNumber(p ? p->QKOMP_MEN : 0));
}

void row12(FfPage& page, int i, const SDFF* p, int n) {
    page.add(pos("RowNumber_", i), ffNumberOrEmpty(n));
    page.add(pos("PersonCode_", i), p ? ffNumberOrEmpty(p->QASM_KOD) : QByteArray());
    page.add(pos("InsuranceSeries_", i), p ? ffPlain(p->QSOD_SER) : QByteArray());
    page.add(pos("InsuranceNumber_", i), p ? ffCertificate(p->QSOD_NR) : QByteArray());
    page.add(pos("InsuranceSuspendStart_", i), p ? ffDate(p->QPRDATA) : QByteArray());
    page.add(pos("InsuranceSuspendEnd_", i), p ? ffDate(p->QPBDATA) : QByteArray());
    page.add(pos("PersonFullName_", i), p ? UTF8(p->QPVT) : QByteArray());
    page.add(pos("ReasonCode_", i), p ? ffPlain(p->QPRIEZ) : QByteArray());
    page.add(pos("ReasonText_", i), {});
}

// The one individual of a child-care leave notice: a block without row
// numbers, its certificate number as it stands.
void block9(FfPage& page, int, const SDFF* p, int) {
    page.add("PersonCode", p ? ffNumberOrEmpty(p->QASM_KOD) : QByteArray());
    page.add("InsuranceSeries", p ? ffPlain(p->QSOD_SER) : QByteArray());
    page.add("InsuranceNumber", p ? ffNumberOrEmpty(p->QSOD_NR) : QByteArray());
    page.add("PersonFullName", p ? UTF8(p->QPVT) : QByteArray());
    page.add("HolidayStartDate", p ? ffDate(p->QPRDATA) : QByteArray());
    page.add("HolidayEndDate", p ? ffDate(p->QPBDATA) : QByteArray());
    page.add("HolidayCancelDate", p ? ffDate(p->QNUDATA) : QByteArray());
    page.add("ChildBirthDate", p ? ffDate(p->QVGDATA) : QByteArray());
    page.add("ChildPersonCode", p ? ffNumberOrEmpty(p->QVASMKOD) : QByteArray());
    page.add("ReasonCode_1", {});
    page.add("ReasonText_1", {});
}

// Entries are filled by position, so a member added to the middle of NoticeKind shifts the values
// here. The 1-SD entry must stay first, as noticeKind() falls back on it. In the 9-SD entry the
// continuation count and version are placeholders that go unread, since its null code rules out a
// second page.
const NoticeKind kNotices[] = {
    {1, "1-SD", "1-SD-T", 1,
     [](const QDate& d) {
         // The page capacity changes the page count: ten individuals in August 2017 need 1 + (9 +
         // 3) / 4 = 4 pages, and in June 2017 1 + (9 + 4) / 5 = 3.
         return since<int>({{20170701, 4}, {0, 5}}, d);
     },
     [](const QDate& d) {
         return since<const char*>({{20170701, "{B550F55D-9BC8-443D-8FB4-87518E0263B5}"},
                                    {20170101, "{9477F258-A89A-43DD-B73D-FF651DDEC437}"},
                                    {20160101, "{15AD848C-02F3-4CD2-B4B8-9B152094C142}"},
                                    {20150101, "{A913D8EF-F5B2-42E5-A6A8-24C331E53EE2}"},
                                    {0, "{2C9E4238-53C5-426E-B0DA-44D14EB3623A}"}},
                                   d);
     },
     [](const QDate& d) {
         return since<int>({{20170701, 34}, {20160101, 32}, {0, 33}}, d);
     },
     [](const QDate& d) {
         return since<const char*>({{20160101, "07"}, {20150101, "06"}, {0, "05"}}, d);
     },
     71,
     [](const QDate& d) {
         // Separate from the first page's table because the two part in 2016: the first page moves
         // to "07" and the continuation stays at "06".
         return since<const char*>({{20150101, "06"}, {0, "05"}}, d);
     },
     true, false, row1},
    {2, "2-SD", "2-SD-T", 1, [](const QDate&) { return 4; },
     [](const QDate& d) {
         return since<const char*>({{20170101, "{0CB3D1AA-EE92-431A-A4FD-5DF24607C65E}"},
                                    {20160101, "{49F8BDA7-8724-413F-BCD3-C6EEB3A2AAD0}"},
                                    {20150101, "{9AE1EEF5-BC14-485A-8287-5E145F6C82F7}"},
                                    {0, "{C0E23008-6873-4252-9E6E-48A2BBCFD80D}"}},
                                   d);
     },
     [](const QDate& d) {
         // 36 is the sum of 4 form and page fields, 5 of the insurer, 2 of the document, 3 rates,
         // the individual count, 2 totals, 16 of the row and 3 signatures. Before 2016 notice()
         // adds RecipientDepName, which makes 37.
         return since<int>({{20160101, 36}, {0, 37}}, d);
     },
     [](const QDate& d) {
         return since<const char*>({{20160101, "07"}, {20150101, "06"}, {0, "05"}}, d);
     },
     73,
     [](const QDate& d) {
         return since<const char*>({{20150101, "06"}, {0, "05"}}, d);
     },
     true, true, row2},
    {9, "9-SD", nullptr, 1, [](const QDate&) { return 1; }, [](const QDate&) { return "{66BFED04-C610-4C39-874C-63FD2D9DEECA}"; },
     [](const QDate&) { return 23; }, [](const QDate&) { return "05"; }, 0, [](const QDate&) { return ""; }, false, false, block9,
     false},
    {12, "12-SD", "12-SD-T", 2, [](const QDate&) { return 6; },
     [](const QDate& d) {
         return since<const char*>(
             {{20170101, "{3F58EC66-D595-41E2-AFE9-F79FC1FC784F}"}, {0, "{6409C3C3-B3F1-4E22-B8CD-4EAD89B61D36}"}}, d);
     },
     [](const QDate&) { return 33; }, [](const QDate&) { return "03"; }, 61, [](const QDate&) { return "03"; }, false, false,
     row12},
};

// An unknown form type gets the first entry, 1-SD, so callers have a valid reference to work with
// and no error to check.
const NoticeKind& noticeKind(int formType) {
    for (const auto& k : kNotices)
        if (k.formType == formType) return k;
    return kNotices[0];
}

// Does no cutting of its own: the header must already have gone through fittedHeader(). The
// receiving branch is left to the callers, since whether it appears depends on a date.
void insurer(FfPage& page, const SDFF_KEP& h) {
    page.add("InsurerName", UTF8(h.GDRAUD_PAV));
    page.add("InsurerCode", UTF8(h.GDRAUD_KOD));
    page.add("JuridicalPersonCode", UTF8(h.GJURID_KOD));
    page.add("InsurerPhone", UTF8(h.GDRAUD_TEL));
    page.add("InsurerAddress", UTF8(h.GDRAUD_ADR));
}

void signatures(FfPage& page, const SDFF_KEP& h) {
    page.add("ManagerJobPosition", UTF8(h.GVAD_PAR));
    page.add("ManagerFullName", UTF8(h.GVAD_PAV));
    page.add("PreparatorDetails", UTF8(h.GPILD));
}

// Builds pages in order while one shared index walks through the individuals. Six individuals on a
// 2-SD give three pages: the first takes number 1, the second numbers 2 to 5, the third number 6
// and three blank rows. An empty list still gives a first page with blank rows.
FfDocument notice(const SDFF_KEP& h, const std::vector<SDFF>& people, const NoticeKind& k, const FfContext& c) {
    const QDate period = periodOf(c);
    const int n = int(people.size());
    const int perCont = k.contRows(period);
    // Division rounded up, so a partly filled last page is counted: with four rows a page, five
    // remaining individuals give (5 + 3) / 4 = 2.
    const int cont = k.contCode && n > k.firstRows ? (n - k.firstRows + perCont - 1) / perCont : 0;
    const int total = 1 + cont;

    FfDocument d;
    d.login = UTF8(c.login);
    d.createdOn = c.today;
    d.formDefId = k.formDefId(period);
    d.firstCode = k.firstCode;
    // One group entry for each continuation page, matching the loop that adds those pages below.
    for (int i = 0; i < cont; ++i) d.groups.push_back({UTF8(QStringLiteral("Tęsinys")), k.contCode});

    int next = 0;  // the individual the next row takes
    auto rows = [&](FfPage& page, int count, PageSums* sums) {
        for (int i = 1; i <= count; ++i) {
            // The index runs on past the end of the list while the last page is filled up, so it
            // must be checked before the element is taken. Row number 0 goes with a blank row.
            const SDFF* p = next < n ? &people[size_t(next)] : nullptr;
            k.row(page, i, p, p ? next + 1 : 0);
            if (p && sums) {
                sums->income += p->QSUMA1;
                sums->payments += p->QSUMA2;
            }
            ++next;
        }
    };

    FfPage first;
    first.code = k.firstCode;
    first.number = 1;
    first.fieldsCount = k.firstCount(period);
    first.add("FormCode", k.firstCode);
    first.add("FormVersion", k.firstVersion(period));
    if (k.counted) {
        first.add("PageNumber", "1");
        first.add("PageTotal", ffNumber(total));
    }
    insurer(first, h);
    // The receiving branch is a first-page field only for periods before 2016, and not at all for
    // a notice without page numbering.
    if (k.counted && period < QDate(2016, 1, 1)) first.add("RecipientDepName", UTF8(h.GSKYR_PAV));
    first.add("DocDate", {});
    first.add("DocNumber", {});
    if (k.rates) {
        first.add("TaxRateInsurer", ffAmount(h.GTAR_DRAUD));
        first.add("TaxRatePerson", ffAmount(h.GTAR_APDRAUST));
        first.add("TaxRateTotal", ffAmount(h.GTAR_DRAUD + h.GTAR_APDRAUST));
    }
    if (k.counted) first.add("PersonCountTotal", ffNumber(n));
    if (k.sums) {
        PageSums all;
        // The totals cover all individuals, including those on later pages, so they are added up
        // ahead of the rows and not through the row lambda.
        for (const SDFF& p : people) {
            all.income += p.QSUMA1;
            all.payments += p.QSUMA2;
        }
        first.add("InsIncomeTotal", ffAmount(all.income));
        first.add("PaymentTotal", ffAmount(all.payments));
    }
    // No page sums are gathered here, as the first page shows the totals of the whole notice
    // instead.
    rows(first, k.firstRows, nullptr);
    signatures(first, h);
    d.pages.push_back(std::move(first));

    for (int page = 2; page <= total; ++page) {
        FfPage p;
        p.code = k.contCode;
        p.number = page;
        p.fieldsCount = k.contCount;
        p.add("FormCode", k.contCode);
        p.add("FormVersion", k.contVersion(period));
        p.add("PageNumber", ffNumber(page));
        p.add("PageTotal", ffNumber(total));
        p.add("InsurerCode", UTF8(h.GDRAUD_KOD));
        p.add("DocDate", {});
        p.add("DocNumber", {});
        PageSums sums;
        rows(p, perCont, &sums);
        if (k.sums) {
            // Covers just the rows of this page, so the individual on the first page is part of
            // the totals but of no page sum.
            p.add("InsIncomePage", ffAmountOrEmpty(sums.income));
            p.add("PaymentPage", ffAmountOrEmpty(sums.payments));
        }
        d.pages.push_back(std::move(p));
    }
    return d;
}

// Page 1 is the "PT" form and page k + 1 the annex of individual k, so three individuals give four
// pages. Works for form types 1 and 2 only: whatever is not 1 is laid out as a 2-SD.
FfDocument correctionOf(const SDFF_KEP& h, const std::vector<SDFF>& people, int formType, const FfContext& c) {
    const QDate period = periodOf(c);
    const QDate& today = c.today;
    const bool hire = formType == 1;
    const QByteArray annex = hire ? "PT-1-SD" : "PT-2-SD";
    const QByteArray target = hire ? "1-SD" : "2-SD";
    const bool periodFrom2015 = period >= QDate(2015, 1, 1);
    const int n = int(people.size());
    const int total = 1 + n;

    FfDocument d;
    d.login = UTF8(c.login);
    d.createdOn = today;
    // Chosen by today's date, as a correction goes out on the form in force when it is made. Only
    // before September 2015 does the corrected period matter as well, through the last entry.
    d.formDefId = since<const char*>(
        {{20170101, "{2ACED040-5853-4087-8557-16EFC6A41B61}"},
         {20160101, "{E3693187-8C1C-495F-A92B-49757B1BDCEE}"},
         {20151201, "{6A86FDA9-C591-4094-A1D7-75F14976BC90}"},
         {20150901, "{173DBF8A-2B4D-49B9-ACFE-C8C2BA5DAB61}"},
         {0, periodFrom2015 ? "{C85F0835-B59E-42F4-8D1B-CED553BDB677}" : "{91CC73D5-0110-42A7-9FE7-8A7F5D730F09}"}},
        today);
    d.firstCode = "PT";
    for (int i = 0; i < n; ++i) d.groups.push_back({UTF8(QStringLiteral("Priedas ") + QString::fromLatin1(annex)), annex});

    // For a correction made in March 2015 this gives "06" when the period is December 2014 and
    // "07" when it is February 2015.
    const char* early = periodFrom2015 ? "07" : "06";
    const QByteArray docDate = ffDate(c.MIN_DATA), docNumber = UTF8(c.MIN_NUM);

    FfPage pt;
    pt.code = "PT";
    pt.number = 1;
    pt.fieldsCount = 19;
    pt.add("FormCode", "PT");
    pt.add("FormVersion", since<const char*>({{20160101, "10"}, {20151201, "09"}, {20150901, "08"}, {0, early}}, today));
    pt.add("PageNumber", "1");
    pt.add("PageTotal", ffNumber(total));
    insurer(pt, h);
    pt.add("DocDate", docDate);
    pt.add("DocNumber", docNumber);
    pt.add("PTFormCode", target);
    // The two branches use different fields but add two each, so the declared count of 19 holds on
    // either side of the change.
    if (today < QDate(2015, 9, 1)) {
        pt.add("RecipientDepName", UTF8(h.GSKYR_PAV));
        pt.add("PTReasonText", {});
    } else {
        pt.add("ReasonText_1", {});
        pt.add("ReasonCode_1", {});
    }
    pt.add("InsIncomeSumDiff", {});
    pt.add("PaymentSumDiff", {});
    signatures(pt, h);
    d.pages.push_back(std::move(pt));

    // The annex stays at "08" from September 2015 on, while the "PT" page goes on to "09" and
    // "10"; the two versions can't share a table.
    const char* annexVersion = since<const char*>({{20150901, "08"}, {0, early}}, today);
    for (int k = 1; k <= n; ++k) {
        const SDFF& p = people[size_t(k - 1)];
        FfPage a;
        a.code = annex;
        a.number = k + 1;
        // A 2-SD annex has four fields more: its lines before and after each have 3 date and sum
        // fields where a hire has 5 of date and profession, but also 4 of the law and the
        // compensated months, so 2 × (3 + 4 - 5) = 4.
        a.fieldsCount = hire ? 32 : 36;
        a.add("FormCode", annex);
        a.add("FormVersion", annexVersion);
        a.add("PageNumber", ffNumber(k + 1));
        a.add("PageTotal", ffNumber(total));
        a.add("InsurerCode", UTF8(h.GDRAUD_KOD));
        a.add("DocDate", docDate);
        a.add("DocNumber", docNumber);
        // The period being corrected, not the date of the correction; an invalid period is written
        // as 0 for year and month.
        a.add("RevisedCycleYear", ffNumber(period.isValid() ? period.year() : 0));
        a.add("RevisedCycleMonth", ffNumber(period.isValid() ? period.month() : 0));
        a.add("PersonFullName_1", UTF8(p.QPVT));
        a.add("PersonCode_1", ffNumberOrEmpty(p.QASM_KOD));
        a.add("InsuranceSeries_1", ffPlain(p.QSOD_SER));
        a.add("InsuranceNumber_1", ffCertificate(p.QSOD_NR));
        // The line before the correction: empty but for the identity.
        if (hire) {
            a.add("InsuranceStartDate_1", {});
            for (int c4 = 1; c4 <= 4; ++c4) a.add("PersonProfession_" + QByteArray::number(c4) + "_1", {});
        } else {
            a.add("InsuranceEndDate_1", {});
            a.add("InsIncomeSum_1", {});
            a.add("PaymentSum_1", {});
        }
        a.add("ReasonCode_1", {});
        a.add("ReasonText_1", {});
        a.add("ReasonDetCode_1", {});
        a.add("ReasonDetText_1", {});
        if (!hire) {
            a.add("LawActArticle_1", {});
            a.add("LawActPart_1", {});
            a.add("LawActSubsection_1", {});
            a.add("CompensatedMonthsCount_1", {});
        }
        // The corrected line.
        if (hire) {
            // The suffix "_2" marks the line after the correction and "_1" the one before, so here
            // the number is not a row position as it is in a notice.
            a.add("InsuranceStartDate_2", ffDate(p.QDATA));
            for (int c4 = 0; c4 < 4; ++c4) a.add("PersonProfession_" + QByteArray::number(c4 + 1) + "_2", profChar(p.PROF, c4));
        } else {
            a.add("InsuranceEndDate_2", ffDate(p.QDATA));
            a.add("InsIncomeSum_2", ffAmount(p.QSUMA1));
            a.add("PaymentSum_2", ffAmount(p.QSUMA2));
        }
        a.add("ReasonCode_2", ffPlain(p.QPRIEZ));
        a.add("ReasonText_2", reasonText(p.QPRIEZ));
        a.add("ReasonDetCode_2", ffPlain(p.QPRIEZ2));
        if (hire) {
            a.add("ReasonDetText_2", {});
        } else {
            a.add("ReasonDetText_2", lawText(p));
            a.add("LawActArticle_2", ffNumberOrEmpty(p.QATL_STR));
            a.add("LawActPart_2", ffNumberOrEmpty(p.QATL_PKT));
            a.add("LawActSubsection_2", ffNumberOrEmpty(p.QATL_SPD));
            a.add("CompensatedMonthsCount_2", ffNumber(p.QKOMP_MEN));
        }
        a.add("PTActionGroup", "1");
        d.pages.push_back(std::move(a));
    }
    return d;
}

}  // namespace

// The default case also serves 0, which reasonText() passes for a blank or unreadable code.
QString PRAN_KOD(int code) {
    switch (code) {
        case 1: return QStringLiteral("priėmimas");
        case 2: return QStringLiteral("atleidimas");
        case 3: return QStringLiteral("reorganizavimas");
        default: return {};
    }
}

// Works on a copy, so the caller's header keeps its full texts; the two rates pass through
// unchanged.
SDFF_KEP fittedHeader(const SDFF_KEP& h) {
    auto fit = [](const QString& v, int width) {
        // Width counts UTF-16 units, not UTF-8 bytes, so a Lithuanian letter counts as one here
        // although it takes two bytes once written. At width 5, "abcd ef" is cut to "abcd " and
        // then loses the blank.
        qsizetype n = std::min<qsizetype>(v.size(), width);
        // A letter written in two halves is kept whole or left out whole.
        if (n > 0 && n < v.size() && v.at(n - 1).isHighSurrogate()) --n;
        QString out = v.left(n);
        while (out.endsWith(QLatin1Char(' '))) out.chop(1);
        return out;
    };
    SDFF_KEP f = h;
    f.GDRAUD_PAV = fit(h.GDRAUD_PAV, 68);
    f.GDRAUD_KOD = fit(h.GDRAUD_KOD, 15);
    f.GJURID_KOD = fit(h.GJURID_KOD, 15);
    f.GDRAUD_TEL = fit(h.GDRAUD_TEL, 15);
    f.GDRAUD_ADR = fit(h.GDRAUD_ADR, 68);
    f.GSKYR_PAV = fit(h.GSKYR_PAV, 68);
    f.GVAD_PAR = fit(h.GVAD_PAR, 30);
    f.GVAD_PAV = fit(h.GVAD_PAV, 68);
    f.GPILD = fit(h.GPILD, 68);
    return f;
}

FfDocument FFDATA_12SD(const SDFF_KEP& header, const std::vector<SDFF>& people, int formType, bool correction,
                       const FfContext& c) {
    const SDFF_KEP h = fittedHeader(header);
    // The flag takes effect only for form types 1 and 2; with another type the ordinary notice is
    // built.
    if (correction && (formType == 1 || formType == 2)) return correctionOf(h, people, formType, c);
    return notice(h, people, noticeKind(formType), c);
}

int ffPageCount(int formType, bool correction, int n, int32_t laikPr) {
    if (correction) return 1 + n;
    const NoticeKind& k = noticeKind(formType);
    const int per = k.contRows(st::dateOfDay(laikPr));
    // The same formula as in notice(), which doesn't call this function: a change to one must be
    // made in the other, or the count given here no longer matches the document.
    return 1 + (k.contCode && n > k.firstRows ? (n - k.firstRows + per - 1) / per : 0);
}

QString ffdataFileName(int formType, bool correction) {
    // The name depends on nothing but form type and flag, so two notices of the same type get the
    // same path.
    return QStringLiteral("..\\F_VMI\\%1sd%2.ffdata").arg(correction ? QStringLiteral("PT_") : QString()).arg(formType);
}

}  // namespace hr::sodra
