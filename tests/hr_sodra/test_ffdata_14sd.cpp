// The 14-SD notice and its correction: the files read back and checked as
// every e-form file, their trees against field tables typed here, and two
// of them against files written by hand.
#include "ffdata_checks.h"
#include "hr/sodra/ffdata_14sd.h"

using namespace hr::sodra;
using namespace sodra_tests;

namespace {

using Names = std::vector<QString>;
// Takes the left list by value, so appending to it leaves the caller's list untouched and the
// shared constants can be joined freely.
Names operator+(Names a, const Names& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// The nine field names of one person's row, in the order the tests expect. The suffix is the row's
// position on its page; in the profession fields the digit's place comes first, so
// PersonProfession_1_2 is the first digit in row 2.
Names row(int position) {
    const QString p = QString::number(position);
    return {"RowNumber_" + p,          "PersonCode_" + p,         "InsuranceSeries_" + p,
            "InsuranceNumber_" + p,    "PersonProfession_1_" + p, "PersonProfession_2_" + p,
            "PersonProfession_3_" + p, "PersonProfession_4_" + p, "PersonFullName_" + p};
}
// Positions start at 1 and start again on each page. A count of 0 gives an empty list.
Names rows(int count) {
    Names out;
    for (int i = 1; i <= count; ++i) out = out + row(i);
    return out;
}
// Order matters here, since the name lists are compared as whole vectors: moving an entry fails
// the test just as a missing one does.
const Names kInsurer = {"InsurerName", "InsurerCode", "JuridicalPersonCode", "InsurerPhone", "InsurerAddress", "RecipientDepName",
                        "DocDate",     "DocNumber"};
const Names kSignatures = {"ManagerJobPosition", "ManagerFullName", "PreparatorDetails"};

// These values end up in the bytes compared with the golden files, so a change here has to be
// matched there.
SD14_Head head() {
    SD14_Head h;
    h.insurerName = QStringLiteral("UAB „Medis“ ir partneriai");
    h.insurerCode = QStringLiteral("1234567");
    h.legalCode = QStringLiteral("302456789");
    h.phone = QStringLiteral("852123456");
    h.address = QStringLiteral("Gedimino pr. 1, Vilnius");
    h.branch = QStringLiteral("Vilniaus skyrius");
    h.managerPosition = QStringLiteral("Direktorius");
    h.managerName = QStringLiteral("Jonas Petrauskas");
    h.preparerName = QStringLiteral("Ona Kazlauskienė");
    h.contacts = QStringLiteral("852000000");
    h.docDate = QDate(2024, 3, 15);
    return h;
}

// Value-initialises the record first, so the columns not set here hold no leftover memory. TN is
// narrowed to 16 bits, so keep test numbers within that range.
db::SODRA14_Rec line(int tn, const char* pvt, int64_t asm_, const char* ser, int32_t nr, const char* prof) {
    db::SODRA14_Rec r{};
    r.TN = int16_t(tn);
    r.PVT = QString::fromUtf8(pvt);
    r.ASM_KOD = st::Decimal(asm_, 0);
    r.SOC_SER = QString::fromUtf8(ser);
    r.SOC_NR = nr;
    r.PROF_LPK = QString::fromUtf8(prof);
    return r;
}
// Each line brings its own case: the second has two given names and no profession, the fourth has
// no person code, series or number. The TN values are deliberately out of order, 7, 2, 5, 1, while
// the file numbers rows by their place in the list.
std::vector<db::SODRA14_Rec> fourLines() {
    return {line(7, "Pavardaitė Ona", 48001010001, "AB", 1231, "2411"),
            line(2, "Kazlauskas Jonas Petras", 48001010002, "AC", 1232, ""),
            line(5, "Žukas Tomas", 48001010003, "AB", 1233, "5131"), line(1, "Ąžuolas Rimas", 0, "", 0, "9112")};
}
// Person codes and numbers rise with i, so no two lines are the same; n of 0 gives an empty list.
std::vector<db::SODRA14_Rec> many(int n) {
    std::vector<db::SODRA14_Rec> v;
    for (int i = 1; i <= n; ++i) v.push_back(line(i, "Pavardė Vardas", 48001010000 + i, "AB", i, "2411"));
    return v;
}

// The operator and the creation date are fixed, so the same lines give the same bytes on any day,
// as the golden comparison needs.
QByteArray bytesOf(const std::vector<db::SODRA14_Rec>& lines, bool correction, const SD14_Head& h = head()) {
    return SD14_BYTES(h, lines, correction, QStringLiteral("operatorius"), QDate(2024, 3, 15));
}

TEST(Ffdata14, NoticeOfFour) {
    const QByteArray bytes = bytesOf(fourLines(), false);
    const Tree t = checkFile(bytes, 0);
    EXPECT_EQ(t.formDefId, "{FE1ACB59-6310-4F8D-960B-9E1B430A7882}");
    EXPECT_EQ(t.firstCode, "14-SD");
    EXPECT_EQ(t.groups, (std::vector<std::pair<QString, QString>>{{QStringLiteral("TĘSINYS"), "14-SD-T"}}));
    // Must be an ASSERT: the pages are indexed right after it.
    ASSERT_EQ(t.pages.size(), 2u);
    const Page& first = t.pages[0];
    // 4 page fields, 8 for the insurer, 3 rows of 9 and 3 signatures make 42.
    EXPECT_EQ(first.count, "42");
    EXPECT_EQ(first.names(), Names({"PageNumber", "PageTotal", "FormCode", "FormVersion"}) + kInsurer + rows(3) + kSignatures);
    // Stored surname first as "Kazlauskas Jonas Petras"; the file moves the first word to the end
    // and writes it in capitals.
    EXPECT_EQ(first.value("PersonFullName_2"), "JONAS PETRAS KAZLAUSKAS");
    EXPECT_EQ(first.value("PersonProfession_1_2"), "");
    EXPECT_EQ(first.value("DocDate"), "2024-03-15");
    const Page& cont = t.pages[1];
    // 7 heading fields and 6 rows of 9 make 61; the unused rows are still written out.
    EXPECT_EQ(cont.count, "61");
    EXPECT_EQ(cont.names(),
              Names({"FormCode", "FormVersion", "PageNumber", "PageTotal", "InsurerCode", "DocDate", "DocNumber"}) + rows(6));
    // Row positions restart on the new page but the numbering runs on, so the fourth person sits
    // in row 1 with number 4.
    EXPECT_EQ(cont.value("RowNumber_1"), "4");
    // A stored person code of 0 is written as empty text, not as "0".
    EXPECT_EQ(cont.value("PersonCode_1"), "");
    EXPECT_EQ(cont.value("RowNumber_2"), "");
    EXPECT_EQ(bytes, golden("sd14_four.ffdata"));
}

TEST(Ffdata14, CorrectionOfTwo) {
    std::vector<db::SODRA14_Rec> two = fourLines();
    two.resize(2);
    const QByteArray bytes = bytesOf(two, true);
    const Tree t = checkFile(bytes, 0);
    EXPECT_EQ(t.formDefId, "{91CC73D5-0110-42A7-9FE7-8A7F5D730F09}");
    EXPECT_EQ(t.firstCode, "PT");
    ASSERT_EQ(t.groups.size(), 2u);
    for (const auto& g : t.groups) EXPECT_EQ(g, std::make_pair(QStringLiteral("Priedas PT-14-SD"), QStringLiteral("PT-14-SD")));
    ASSERT_EQ(t.pages.size(), 3u);
    EXPECT_EQ(t.pages[0].count, "19");
    // The main page is number 1, so the two attachments, one for each person, are numbered 2 and
    // 3.
    for (int k = 2; k <= 3; ++k) {
        const Page& a = t.pages[size_t(k - 1)];
        EXPECT_EQ(a.number, QString::number(k));
        EXPECT_EQ(a.value("PageTotal"), "3");
        EXPECT_EQ(a.count, "20");
        // The declared count is checked against the fields really read.
        EXPECT_EQ(a.fields.size(), 20u);
    }
    // The person's data stands in row 2 of the attachment and row 1 stays empty; "2" is the first
    // digit of the first line's 2411.
    EXPECT_EQ(t.pages[1].value("PersonProfession_1_2"), "2");
    EXPECT_EQ(t.pages[1].value("PersonProfession_1_1"), "");
    EXPECT_TRUE(bytes.contains("\r\n<Field Name=\"PTActionGroup\" Text=\"\">1</Field>\r\n"));
    EXPECT_EQ(bytes, golden("pt_sd14_two.ffdata"));
}

TEST(Ffdata14, Pages) {
    struct Case {
        int n;
        bool correction;
        int pages;
    };
    // The notice holds 3 people on its first page and 6 on each further one, so 9 still fit on two
    // pages and 10 need a third. The correction has its main page plus one page per person, so 2
    // people give 3.
    const Case cases[] = {{0, false, 1}, {3, false, 1}, {4, false, 2}, {9, false, 2}, {10, false, 3}, {0, true, 1}, {2, true, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.n) + (c.correction ? " PT" : ""));
        EXPECT_EQ(sd14PageCount(c.n, c.correction), c.pages);
        const Tree t = checkFile(bytesOf(many(c.n), c.correction), 0);
        ASSERT_EQ(t.pages.size(), size_t(c.pages));
        EXPECT_EQ(t.pagesCount, QString::number(c.pages));
        EXPECT_EQ(t.groups.size(), size_t(c.pages - 1));
        for (const Page& p : t.pages) EXPECT_EQ(p.value("PageTotal"), QString::number(c.pages));
        // Every individual once, in order, then empty rows.
        if (!c.correction) {
            int seen = 0;
            for (const Page& p : t.pages)
                for (int r = 1; r <= 6; ++r) {
                    const QString v = p.value("RowNumber_" + QString::number(r));
                    // The first page has only three rows, so positions 4 to 6 are skipped there as
                    // missing, and unfilled rows as empty.
                    if (v == "<missing>" || v.isEmpty()) continue;
                    // The counter runs across pages, so a repeated, skipped or reordered person
                    // breaks the match.
                    EXPECT_EQ(v, QString::number(++seen));
                }
            EXPECT_EQ(seen, c.n);
        }
    }
}

TEST(Ffdata14, Values) {
    struct Code {
        const char* stored;
        const char* written;
    };
    // The code is what follows the first dash, cut to seven characters: "SD-123456789" gives
    // "1234567", and "A-B-C" keeps its second dash.
    const Code codes[] = {{"SD-123456789", "1234567"}, {"SD-12", "12"}, {"1234567890", "1234567"}, {"A-B-C", "B-C"}, {"", ""}};
    for (const Code& c : codes) EXPECT_EQ(ffInsurerCode(QString::fromLatin1(c.stored)), c.written) << c.stored;

    // The preparer's name and contacts cut to 68 bytes, never inside a letter.
    SD14_Head h = head();
    h.preparerName = QString(33, QChar(0x0160));  // Š: two bytes each
    h.contacts = QStringLiteral("8 600 00000");
    const Tree t = checkFile(bytesOf({}, false, h), 0);
    const QString prep = t.pages[0].value("PreparatorDetails");
    EXPECT_LE(prep.toUtf8().size(), 68);
    // 33 letters of two bytes make 66; the space and the "8" fill the 68, and the rest of the
    // contacts is dropped.
    EXPECT_EQ(prep.toUtf8().size(), 66 + 1 + 1);
    EXPECT_TRUE(prep.startsWith(QString(33, QChar(0x0160)) + QStringLiteral(" 8")));

    EXPECT_EQ(sd14FileName(false), "..\\f_vmi\\sd14.ffdata");
    EXPECT_EQ(sd14FileName(true), "..\\f_vmi\\pt-sd14.ffdata");
}

}  // namespace
