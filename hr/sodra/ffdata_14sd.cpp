/*
 * Builds the 14-SD notice, or its correction, as an FfDocument from a header and a list of
 * database records, and can serialise it to bytes. SD14_DOC takes the page total from
 * sd14PageCount and then follows one of two paths: a "PT" page with an annex for each record, or a
 * first page of three rows with continuation pages of six. Small helpers turn a record or header
 * into fields and are shared by both paths. Form definitions and versions are constants here, not
 * chosen by date.
 */
#include "hr/sodra/ffdata_14sd.h"

#include "dialogs/helpers.h"
#include "dialogs/values.h"
#include "hr/sodra/utf8.h"

namespace hr::sodra {

namespace {

// Changing a row capacity also changes the matching field count below, since a row adds nine
// fields.
constexpr int kFirstRows = 3, kContRows = 6;
// These must agree with the fields added in SD14_DOC. First page: 12 of form, insurer and
// document, 3 × 9 of rows and 3 signatures make 42. Continuation: 7 + 6 × 9 = 61.
constexpr int kFirstCount = 42, kContCount = 61, kPtCount = 19, kAnnexCount = 20;

QByteArray num(const char* name, int position) { return QByteArray(name) + QByteArray::number(position); }
QByteArray prof(int c, int position) { return "PersonProfession_" + QByteArray::number(c) + '_' + QByteArray::number(position); }
// Past the end of a short code the box is empty; the index starts at 0, while the field names made
// by prof() start at 1.
QByteArray profChar(const db::SODRA14_Rec& r, int c) {
    const QString code = r.PROF_LPK.str();
    return c < code.size() ? ffPlain(code.mid(c, 1)) : QByteArray();
}

// The given name(s) first, then the surname.
QByteArray fullName(const db::SODRA14_Rec& r) {
    const QString pvt = r.PVT.str();
    // The blank between the parts is added even when one of them is empty.
    return UTF8(app::rclip(dlg::ZMOGUS(pvt, 2)) + QLatin1Char(' ') + app::rclip(dlg::ZMOGUS(pvt, 1)));
}

// The name and the contacts joined, cut to 68 bytes at a whole character.
QByteArray preparer(const SD14_Head& h) { return cutWhole(UTF8(h.preparerName) + ' ' + UTF8(h.contacts), 68); }

void insurer(FfPage& p, const SD14_Head& h) {
    p.add("InsurerName", UTF8(h.insurerName, 68));
    p.add("InsurerCode", ffPlain(h.insurerCode));
    p.add("JuridicalPersonCode", ffPlain(h.legalCode));
    p.add("InsurerPhone", ffPlain(h.phone));
    p.add("InsurerAddress", UTF8(h.address, 68));
    // Added on both the notice and the "PT" page with no date condition, and counted in their
    // field totals.
    p.add("RecipientDepName", UTF8(h.branch));
}

void signatures(FfPage& p, const SD14_Head& h) {
    p.add("ManagerJobPosition", UTF8(h.managerPosition));
    p.add("ManagerFullName", UTF8(h.managerName));
    p.add("PreparatorDetails", preparer(h));
}

// A null record gives a blank row with the same nine fields, which keeps the page's field count
// constant; the number passed along is then ignored.
void row(FfPage& p, int i, const db::SODRA14_Rec* r, int number) {
    p.add(num("RowNumber_", i), r ? ffNumber(number) : QByteArray());
    p.add(num("PersonCode_", i), r ? ffNumberOrEmpty(st::Decimal(r->ASM_KOD).toInt()) : QByteArray());
    p.add(num("InsuranceSeries_", i), r ? ffPlain(r->SOC_SER.str()) : QByteArray());
    p.add(num("InsuranceNumber_", i), r ? ffCertificate(r->SOC_NR) : QByteArray());
    for (int c = 0; c < 4; ++c) p.add(prof(c + 1, i), r ? profChar(*r, c) : QByteArray());
    p.add(num("PersonFullName_", i), r ? fullName(*r) : QByteArray());
}

// For fields that carry an empty "Text" entry besides their value. SD14_DOC pushes them straight
// onto the field list, as add() is given just a name and a value.
FfField withText(const char* name, QByteArray value) { return {QByteArray(name), std::move(value), {{"Text", ""}}}; }

}  // namespace

int sd14PageCount(int n, bool correction) {
    if (correction) return 1 + n;
    // Rounds up: nine records fill 3 + 6 rows on two pages, and a tenth gives 1 + (7 + 5) / 6 = 3.
    // An empty list still has one page.
    return n <= kFirstRows ? 1 : 1 + (n - kFirstRows + kContRows - 1) / kContRows;
}

QString sd14FileName(bool correction) {
    // Folder and prefix are spelled differently from those in ffdataFileName, so one name can't be
    // derived from the other.
    return correction ? QStringLiteral("..\\f_vmi\\pt-sd14.ffdata") : QStringLiteral("..\\f_vmi\\sd14.ffdata");
}

FfDocument SD14_DOC(const SD14_Head& h, const std::vector<db::SODRA14_Rec>& lines, bool correction, const QString& login,
                    const QDate& today) {
    const int n = int(lines.size());
    const int total = sd14PageCount(n, correction);
    const QByteArray docDate = ffDate(h.docDate), docNumber = UTF8(h.docNumber);
    FfDocument d;
    d.login = UTF8(login);
    d.createdOn = today;
    if (correction) {
        d.formDefId = "{91CC73D5-0110-42A7-9FE7-8A7F5D730F09}";
        // The correction path is complete in itself and returns before the notice is begun.
        d.firstCode = "PT";
        // The authority's program lists the annex group by this name as it stands.
        for (int k = 2; k <= total; ++k) d.groups.push_back({"Priedas PT-14-SD", "PT-14-SD"});
        FfPage pt;
        pt.code = "PT";
        pt.fieldsCount = kPtCount;
        pt.add("FormCode", "PT");
        pt.add("FormVersion", "06");
        pt.add("PageNumber", "1");
        pt.add("PageTotal", ffNumber(total));
        insurer(pt, h);
        pt.add("DocDate", docDate);
        pt.add("DocNumber", docNumber);
        pt.add("PTFormCode", "14-SD");
        pt.add("PTReasonText", {});
        pt.add("InsIncomeSumDiff", {});
        pt.add("PaymentSumDiff", {});
        signatures(pt, h);
        d.pages.push_back(std::move(pt));
        for (int k = 2; k <= total; ++k) {
            // k is the page number and annexes start at page 2, so page 2 takes record 0.
            const db::SODRA14_Rec& r = lines[size_t(k - 2)];
            FfPage a;
            a.code = "PT-14-SD";
            a.number = k;
            a.fieldsCount = kAnnexCount;
            a.add("FormCode", "PT-14-SD");
            a.add("FormVersion", "06");
            a.add("PageNumber", ffNumber(k));
            a.add("PageTotal", ffNumber(total));
            a.add("InsurerCode", ffPlain(h.insurerCode));
            // The annex leaves the document's date and number empty; they are filled in on the
            // "PT" page only.
            a.fields.push_back(withText("DocDate", {}));
            a.fields.push_back(withText("DocNumber", {}));
            a.add("PersonCode_1", ffNumberOrEmpty(st::Decimal(r.ASM_KOD).toInt()));
            a.add("InsuranceSeries_1", ffPlain(r.SOC_SER.str()));
            a.add("InsuranceNumber_1", ffCertificate(r.SOC_NR));
            // Suffix 1 is the profession before the correction, left empty, and suffix 2 the
            // corrected one; the other fields of the record appear once, with suffix 1.
            for (int c = 1; c <= 4; ++c) a.add(prof(c, 1), {});
            for (int c = 0; c < 4; ++c) a.add(prof(c + 1, 2), profChar(r, c));
            a.add("PersonFullName_1", fullName(r));
            a.fields.push_back(withText("PTActionGroup", "1"));
            d.pages.push_back(std::move(a));
        }
        return d;
    }

    d.formDefId = "{FE1ACB59-6310-4F8D-960B-9E1B430A7882}";
    d.firstCode = "14-SD";
    for (int k = 2; k <= total; ++k) d.groups.push_back({UTF8(QStringLiteral("Tęsinys")), "14-SD-T"});
    int next = 0;
    auto rows = [&](FfPage& p, int count) {
        // The index is captured by reference and so carries on from page to page: with four
        // records, the second page starts with number 4 and has five blank rows.
        for (int i = 1; i <= count; ++i, ++next) row(p, i, next < n ? &lines[size_t(next)] : nullptr, next + 1);
    };
    FfPage first;
    first.code = "14-SD";
    first.fieldsCount = kFirstCount;
    first.add("PageNumber", "1");
    first.add("PageTotal", ffNumber(total));
    first.add("FormCode", "14-SD");
    first.add("FormVersion", "01");
    insurer(first, h);
    first.add("DocDate", docDate);
    first.add("DocNumber", docNumber);
    rows(first, kFirstRows);
    signatures(first, h);
    d.pages.push_back(std::move(first));
    for (int k = 2; k <= total; ++k) {
        FfPage p;
        p.code = "14-SD-T";
        p.number = k;
        p.fieldsCount = kContCount;
        p.add("FormCode", "14-SD-T");
        p.add("FormVersion", "01");
        p.add("PageNumber", ffNumber(k));
        p.add("PageTotal", ffNumber(total));
        p.add("InsurerCode", ffPlain(h.insurerCode));
        p.add("DocDate", {});
        p.add("DocNumber", {});
        rows(p, kContRows);
        d.pages.push_back(std::move(p));
    }
    return d;
}

QByteArray SD14_BYTES(const SD14_Head& head, const std::vector<db::SODRA14_Rec>& lines, bool correction, const QString& login,
                      const QDate& today) {
    // Builds and serialises in one step and returns the bytes; the file name comes separately from
    // sd14FileName, which must be given the same correction flag.
    return writeFfdata(SD14_DOC(head, lines, correction, login, today), FfOptions{0});
}

}  // namespace hr::sodra
