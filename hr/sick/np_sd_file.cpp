/*
 * Builds the FFData document of one sickness-benefit notice. The form version is chosen first,
 * then the pages are filled in order. Each stored line becomes a list of values in a set order,
 * and a matching list of field names is made with the suffixes the page needs, so the two are
 * joined by position alone. An ordinary notice puts its first line on the main page and the others
 * on continuation pages, while a correction has a cover page without a line and one annex a line.
 * The finished document and its layout options go to the shared writer as bytes.
 */
#include "hr/sick/np_sd_file.h"

#include "dialogs/helpers.h"
#include "hr/sodra/utf8.h"

namespace hr::sick {

using namespace hr::sodra;

namespace {

int32_t day(int y, int m, int d) { return st::dayNumber(y, m, d); }

// The form definition and the version numbers printed on its pages. The first page and the annexes
// have separate versions because one correction form numbers them differently, "05" on the cover
// and "04" on the annex.
struct Versions {
    const char* formDefId;
    QByteArray first, annex;
};

// For a correction the export day is tested before the period, so one made on 2015-12-01 or later
// gets "09" even when its period lies in 2014. An ordinary notice goes by its period's start
// alone: 2015-11-30 still gives "04" and 2015-12-01 gives "05".
Versions versionsOf(const db::NP_SDA_Rec& n, const QDate& today) {
    if (n.TIKSL != 1) {
        if (n.NUO < day(2015, 1, 1)) return {"{0BE1B4AB-8B6F-483C-AABA-E3A1F906842F}", "03", "03"};
        if (n.NUO <= day(2015, 11, 30)) return {"{BDDCFD7B-0F11-49C9-96BC-D3624BEB48E9}", "04", "04"};
        return {"{6A796024-05B5-45BD-A65F-EF82EEB61DE1}", "05", "05"};
    }
    if (today >= QDate(2015, 12, 1)) return {"{6A86FDA9-C591-4094-A1D7-75F14976BC90}", "09", "09"};
    if (n.NUO < day(2015, 1, 1)) return {"{91CC73D5-0110-42A7-9FE7-8A7F5D730F09}", "05", "04"};
    return {"{C85F0835-B59E-42F4-8D1B-CED553BDB677}", "07", "07"};
}

// Two digits, so 5 is written "05"; 0 means no reason and leaves the field empty instead of
// writing "00".
QByteArray reasonCode(int code) { return code == 0 ? QByteArray() : QByteArray::number(code).rightJustified(2, '0'); }

// The values of one line as the insured-employee fields carry them, in
// their order; `suffix` numbers the correction's own names.
struct LineValues {
    std::vector<std::pair<QByteArray, QByteArray>> person;  // code, series, number, first, last name
    std::vector<QByteArray> facts;                          // A5 ... ReasonText, 30 values
};

// The order of the pushes is the contract with factNames: 12 values of the six A5 pairs, 2 dates,
// 4 values of the A8 pairs, 9 dates, then sum, reason code and reason text, 30 in all. A value
// added or moved here must be added or moved there too, or later values land under wrong names.
LineValues valuesOf(const db::NP_SDB_Rec& l) {
    LineValues v;
    const QString name = l.PVT.str();
    v.person = {{"PersonCode", ffNumberOrEmpty(l.ASM_KOD.value().toInt())},
                {"InsuranceSeries", ffPlain(l.SOC_SER.str())},
                {"InsuranceNumber", ffCertificate(l.SOC_NR)},
                {"PersonFirstName", UTF8(dlg::ZMOGUS(name, 2))},
                {"PersonLastName", UTF8(dlg::ZMOGUS(name, 1))}};
    const std::pair<const st::Str<2>*, const st::Long*> a5[] = {{&l.A51_SER, &l.A51_NR}, {&l.A52_SER, &l.A52_NR},
                                                                {&l.A53_SER, &l.A53_NR}, {&l.A54_SER, &l.A54_NR},
                                                                {&l.A55_SER, &l.A55_NR}, {&l.A56_SER, &l.A56_NR}};
    for (const auto& [s, n] : a5) {
        v.facts.push_back(ffPlain(s->str()));
        v.facts.push_back(ffNumberOrEmpty(n->value()));
    }
    v.facts.push_back(ffDate(l.A6));
    v.facts.push_back(ffDate(l.A7));
    v.facts.push_back(ffPlain(l.A81_SER.str()));
    v.facts.push_back(ffNumberOrEmpty(l.A81_NR));
    v.facts.push_back(ffPlain(l.A82_SER.str()));
    v.facts.push_back(ffNumberOrEmpty(l.A82_NR));
    for (int32_t d : {l.A9.value(), l.A10.value(), l.B11.value(), l.B12.value(), l.B21.value(), l.B31.value(), l.B32.value(),
                      l.B41.value(), l.B42.value()})
        v.facts.push_back(ffDate(d));
    v.facts.push_back(ffAmountOrEmpty(l.B51.value()));
    v.facts.push_back(reasonCode(l.B6));
    v.facts.push_back(UTF8(PRIEZASTIS(l.B6)));
    return v;
}

// The names of the 30 facts; `number(i)` gives the A5 pair's number and
// `dates` the suffix of the other names ("" on an ordinary notice).
std::vector<QByteArray> factNames(int firstPair, const QByteArray& dates, const QByteArray& a8From) {
    // With firstPair 7, dates "_2" and a8From "3" the names run A5_Series_7 to A5_Number_12,
    // A6_Start_2, A7_End_2, A8_Series_3 to A8_Number_4, then the rest with "_2".
    std::vector<QByteArray> n;
    for (int i = 0; i < 6; ++i) {
        n.push_back("A5_Series_" + QByteArray::number(firstPair + i));
        n.push_back("A5_Number_" + QByteArray::number(firstPair + i));
    }
    n.push_back("A6_Start" + dates);
    n.push_back("A7_End" + dates);
    const int a8 = a8From.toInt();
    for (int i = 0; i < 2; ++i) {
        n.push_back("A8_Series_" + QByteArray::number(a8 + i));
        n.push_back("A8_Number_" + QByteArray::number(a8 + i));
    }
    for (const char* f : {"A9_Start", "A10_End", "B11_Start", "B12_End", "B21_Start", "B31_Start", "B32_End", "B41_Start",
                          "B42_End", "B51_PaymentSum"})
        n.push_back(f + dates);
    // The reason fields carry a number even on an ordinary notice, where the other names have no
    // suffix, so an empty suffix becomes "_1" for these two only.
    const QByteArray reason = dates.isEmpty() ? QByteArray("_1") : dates;
    n.push_back("ReasonCode" + reason);
    n.push_back("ReasonText" + reason);
    return n;
}

void insuredFields(FfPage& p, const db::NP_SDB_Rec& l) {
    const LineValues v = valuesOf(l);
    for (const auto& [name, value] : v.person) p.add(name, value);
    const std::vector<QByteArray> names = factNames(1, QByteArray(), "1");
    for (size_t i = 0; i < names.size(); ++i) p.add(names[i], v.facts[i]);
    p.add("J_group", "-1");
}

// An annex has two sets of fact fields. The "_1" set is written with empty values and the "_2" set
// carries the line as it now stands; the person is written once, under "_1" names.
void correctedFields(FfPage& p, const db::NP_SDB_Rec& l) {
    const LineValues v = valuesOf(l);
    for (const auto& [name, value] : v.person) p.add(name + "_1", value);
    for (const QByteArray& name : factNames(1, "_1", "1")) p.add(name, QByteArray());
    const std::vector<QByteArray> names = factNames(7, "_2", "3");
    for (size_t i = 0; i < names.size(); ++i) p.add(names[i], v.facts[i]);
    p.add("J_group_1", "-1");
    p.add("J_group_2", "-1");
    p.add("PTActionGroup", "1");
}

void signatures(FfPage& p, const SDFF_KEP& h) {
    p.add("ManagerJobPosition", UTF8(h.GVAD_PAR));
    p.add("ManagerFullName", UTF8(h.GVAD_PAV));
    // Cut after encoding, at the last whole character.
    p.add("PreparatorDetails", cutWhole(UTF8(h.GPILD), 68));
}

// The leading blanks of a correction's lines, as the authority's files
// carry them.
int correctionLead(const QByteArray& text, int depth, const FfPage* page) {
    // No page means a line of the document around the pages, which is indented by its depth; the
    // closing Pages tag is the exception and starts at the margin.
    if (!page) {
        if (text.startsWith("</Pages")) return 0;
        switch (depth) {
            case 2: return 4;
            case 3: return 6;
            case 4: return 8;
            case 5: return 10;
            case 6: return 13;
            default: return 0;
        }
    }
    const bool version = text.startsWith("<Field Name=\"FormVersion\">");
    // On the cover page an opening tag stands one blank deeper than its closing tag, for example 9
    // against 8 at depth 4. Fields take 11 blanks, except FormVersion and PTFormCode with 10.
    if (page->code == "PT") {
        switch (depth) {
            case 3: return text.startsWith("</") ? 6 : 7;
            case 4: return text.startsWith("</") ? 8 : 9;
            default: return version || text.startsWith("<Field Name=\"PTFormCode\">") ? 10 : 11;
        }
    }
    // Annex lines start at the margin, except the FormVersion field when its value is 09, which
    // gets 10 blanks.
    return version && text.contains(">09<") ? 10 : 0;
}

}  // namespace

// Gives the first page's version, which is not the annex's for a correction of a period before
// 2015 made before December 2015.
QByteArray npSdVersion(const db::NP_SDA_Rec& n, const QDate& today) { return versionsOf(n, today).first; }

QString insurerCode(const QString& drKod) { return ffInsurerCode(drKod); }

// collectNotice stores 4 for a certificate marked as a continuation and 5 for nursing; other codes
// can be entered in the line form's B6 field.
QString PRIEZASTIS(int code) {
    switch (code) {
        case 1: return QStringLiteral("neturi stažo");
        case 2: return QStringLiteral("dirbo ir dėl laikinojo nedarbingumo neprarado pajamų");
        case 3: return QStringLiteral("nesutapo su darbo grafiku");
        case 4: return QStringLiteral("pateiktas nedarbingumo pažymėjimo tęsinys");
        case 5: return QStringLiteral("ligonio slaugymas");
        default: return QString();
    }
}

NpSdFile NP_SD_FILE(const db::NP_SDA_Rec& n, const std::vector<db::NP_SDB_Rec>& lines, const SDFF_KEP& h, const QString& login,
                    const QDate& today) {
    NpSdFile f;
    FfDocument& d = f.doc;
    const Versions v = versionsOf(n, today);
    const bool correction = n.TIKSL == 1;
    const int count = int(lines.size());
    // The cover page of a correction holds no line, so three lines make four pages there but three
    // on an ordinary notice.
    const int total = correction ? count + 1 : count;
    d.login = UTF8(login);
    d.createdOn = today;
    d.formDefId = v.formDefId;
    const QByteArray code = ffPlain(insurerCode(h.GDRAUD_KOD));
    const QByteArray date = ffDate(n.DAT), number = ffNumberOrEmpty(n.NR);
    auto head = [&](FfPage& p, const QByteArray& form, const QByteArray& version, int page) {
        p.add("FormCode", form);
        p.add("FormVersion", version);
        p.add("PageNumber", ffNumber(page));
        p.add("PageTotal", ffNumberOrEmpty(total));
    };
    auto insurer = [&](FfPage& p, int phoneChars) {
        p.add("InsurerName", UTF8(h.GDRAUD_PAV, 68));
        p.add("InsurerCode", code);
        p.add("JuridicalPersonCode", ffPlain(h.GJURID_KOD));
        p.add("InsurerPhone", ffPlain(h.GDRAUD_TEL.left(phoneChars)));
        p.add("InsurerAddress", UTF8(h.GDRAUD_ADR, 68));
    };
    if (!correction) {
        f.options.indent = 0;
        d.formGroup = "Visa forma";
        d.firstCode = "NP-SD";
        // Starts at 1 because the first line is on the main page: three lines need two
        // continuation groups.
        for (int i = 1; i < count; ++i) d.groups.push_back({UTF8(QStringLiteral("Tęsinys")), "NP-SD-T"});
        FfPage first;
        first.code = "NP-SD";
        first.number = 1;
        // The number has to equal the fields added below: 4 from head, 5 from insurer, date and
        // number, 36 for the line and 3 signatures make 50. The other pages add up the same way, 4
        // + 3 + 36 = 43 on a continuation page.
        first.fieldsCount = 50;
        head(first, "NP-SD", v.first, 1);
        insurer(first, 15);
        first.add("DocDate", date);
        first.add("DocNumber", number);
        if (count) insuredFields(first, lines[0]);
        signatures(first, h);
        d.pages.push_back(std::move(first));
        for (int k = 2; k <= count; ++k) {
            FfPage p;
            p.code = "NP-SD-T";
            p.number = k;
            p.fieldsCount = 43;
            head(p, "NP-SD-T", v.first, k);
            p.add("InsurerCode", code);
            p.add("DocDate", date);
            p.add("DocNumber", number);
            insuredFields(p, lines[size_t(k - 1)]);
            d.pages.push_back(std::move(p));
        }
        return f;
    }
    f.options.lead = correctionLead;
    d.formGroup = "Forma";
    d.firstCode = "PT";
    for (int i = 0; i < count; ++i) d.groups.push_back({UTF8(QStringLiteral("Priedas PT-NP-SD")), "PT-NP-SD"});
    FfPage first;
    first.code = "PT";
    first.number = 1;
    // 4 from head, 5 from insurer, 7 added here and 3 signatures make 19.
    first.fieldsCount = 19;
    head(first, "PT", v.first, 1);
    insurer(first, 20);
    first.add("RecipientDepName", UTF8(h.GSKYR_PAV, 68));
    first.add("DocDate", date);
    first.add("DocNumber", number);
    first.add("PTFormCode", "NP-SD");
    first.add("PTReasonText", {});
    first.add("InsIncomeSumDiff", {});
    first.add("PaymentSumDiff", {});
    signatures(first, h);
    d.pages.push_back(std::move(first));
    // The corrected year and month come from the period's first day; a notice without a valid one
    // leaves both fields empty.
    const QDate period = st::dateOfDay(n.NUO);
    for (int k = 2; k <= count + 1; ++k) {
        FfPage p;
        p.code = "PT-NP-SD";
        p.number = k;
        // 4 from head, 5 added here and 68 from correctedFields make 77.
        p.fieldsCount = 77;
        head(p, "PT-NP-SD", v.annex, k);
        p.add("InsurerCode", code);
        p.add("DocDate", date);
        p.add("DocNumber", number);
        p.add("RevisedCycleYear", period.isValid() ? ffNumber(period.year()) : QByteArray());
        p.add("RevisedCycleMonth", period.isValid() ? QByteArray::number(period.month()).rightJustified(2, '0') : QByteArray());
        // Page 1 is the cover, so page 2 carries lines[0].
        correctedFields(p, lines[size_t(k - 2)]);
        d.pages.push_back(std::move(p));
    }
    return f;
}

QByteArray npSdBytes(const db::NP_SDA_Rec& n, const std::vector<db::NP_SDB_Rec>& lines, const SDFF_KEP& h, const QString& login,
                     const QDate& today) {
    const NpSdFile f = NP_SD_FILE(n, lines, h, login, today);
    return writeFfdata(f.doc, f.options);
}

QString npSdFileName(const db::NP_SDA_Rec& n) {
    return n.TIKSL == 1 ? QStringLiteral("..\\f_vmi\\pt-np-SD.ffdata") : QStringLiteral("..\\f_vmi\\np-SD.ffdata");
}

}  // namespace hr::sick
