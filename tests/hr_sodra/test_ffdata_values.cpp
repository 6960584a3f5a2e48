// Every e-form of the notices and their corrections written from values
// holding every character a file must not carry as it stands, in every
// text they are given: each file is still one that xmllint and Qt's reader
// accept, strict UTF-8, by its line rules.
#include "ffdata_checks.h"
#include "hr/sodra/ffdata_12sd.h"
#include "hr/sodra/ffdata_14sd.h"

using namespace hr::sodra;
using namespace sodra_tests;

namespace {

// The same text goes into the heads, the lines and the context, so a file stays well formed only
// if each place that writes a text escapes or replaces what it must. The two notices take
// different routes: the 12-SD forms are built by FFDATA_12SD and turned into bytes by writeFfdata,
// while SD14_BYTES gives the bytes of a 14-SD directly.
TEST(FfdataValues, EveryNoticeAndCorrectionWithHostileTextsIsWellFormed) {
    const QString x = hostileText();
    SDFF_KEP h;
    for (QString* s : {&h.GDRAUD_PAV, &h.GDRAUD_KOD, &h.GJURID_KOD, &h.GDRAUD_TEL, &h.GDRAUD_ADR, &h.GSKYR_PAV, &h.GVAD_PAR,
                       &h.GVAD_PAV, &h.GPILD})
        *s = x;
    h.GTAR_DRAUD = st::Decimal(177, 2);
    h.GTAR_APDRAUST = st::Decimal(1950, 2);
    std::vector<SDFF> people(3);
    for (int i = 0; i < 3; ++i) {
        SDFF& p = people[size_t(i)];
        for (QString* s : {&p.QPVT, &p.QSOD_SER, &p.QPRIEZ, &p.QPRIEZ2, &p.PROF, &p.SUT}) *s = x;
        // Code, number and dates move on with i, so the three people differ in them: 38001010001
        // to 38001010003, 12341 to 12343, and 1 to 3 March 2024.
        p.QASM_KOD = 38001010001LL + i;
        p.QSOD_NR = 12341 + i;
        p.QDATA = p.QPRDATA = st::dayNumber(2024, 3, 1 + i);
        p.QPBDATA = st::dayNumber(2024, 4, 1 + i);
        p.QSUMA1 = st::Decimal(100000, 2);
    }
    FfContext c;
    c.LAIK_PR = st::dayNumber(2024, 3, 1);
    c.today = QDate(2024, 3, 15);
    c.login = c.MIN_NUM = x;
    c.MIN_DATA = st::dayNumber(2024, 3, 14);
    // Form number and correction mark: four plain forms, then forms 1 and 2 again as corrections.
    const std::pair<int, bool> forms[] = {{1, false}, {2, false}, {9, false}, {12, false}, {1, true}, {2, true}};
    for (const auto& [form, correction] : forms) {
        // Names the form in a failure message, as the checks inside checkFile are shared by the
        // whole loop.
        SCOPED_TRACE(std::to_string(form) + (correction ? " correction" : ""));
        const Tree t = checkFile(writeFfdata(FFDATA_12SD(h, people, form, correction, c)));
        EXPECT_FALSE(t.pages.empty());
    }

    SD14_Head h14;
    for (QString* s : {&h14.insurerName, &h14.insurerCode, &h14.legalCode, &h14.phone, &h14.address, &h14.branch,
                       &h14.managerPosition, &h14.managerName, &h14.preparerName, &h14.contacts, &h14.docNumber})
        *s = x;
    h14.docDate = QDate(2024, 3, 15);
    std::vector<db::SODRA14_Rec> lines(4);
    for (db::SODRA14_Rec& r : lines) {
        fillTexts<db::SODRA14>(r);
        r.ASM_KOD = st::Decimal(48001010001LL, 0);
        r.SOC_NR = 1231;
    }
    // The first line carries the whole hostile text in three fields, over what fillTexts put
    // there; the other three lines keep the texts of fillTexts.
    lines[0].PVT = x;
    lines[0].SOC_SER = x;
    lines[0].PROF_LPK = x;
    for (bool correction : {false, true}) {
        SCOPED_TRACE(correction ? "14-SD correction" : "14-SD");
        const Tree t = checkFile(SD14_BYTES(h14, lines, correction, x, QDate(2024, 3, 15)), 0);
        EXPECT_FALSE(t.pages.empty());
    }
}

}  // namespace
