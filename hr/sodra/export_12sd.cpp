/*
 * Turns the filled work list into the finished e-form file of a notice. exportNotice drives it:
 * SURINKIMAS gathers the rates, the header and the lines into a NoticeAssembly, the findings in it
 * are shown to the clerk, then FFDATA_12SD builds the document, writeFfdata its bytes and
 * writeFfdataFile the file. SURINKIMAS shows nothing itself but only reports, so its caller must
 * look at the refusal and the lists of names. The choice of kind, period and correction comes from
 * the running state, and the work list has to be filled beforehand.
 */
#include "hr/sodra/export_12sd.h"

#include "dialogs/helpers.h"
#include "dialogs/mem.h"
#include "dialogs/values.h"
#include "hr/core/state.h"
#include "hr/sodra/collection.h"
#include "hr/sodra/ffdata.h"
#include "hr/sodra/notice_header.h"
#include "hr/sodra/rates.h"
#include "hr/sodra/work_list.h"
#include "storage/run.h"
#include "tables/accounting.h"
#include "tables/employees.h"
#include "tables/payroll.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <QDate>

#include <set>

namespace hr::sodra {

namespace {

using st::Decimal;

void box(const QString& text) {
    ui::MessageRequest m;
    m.caption = QStringLiteral("Dėmesio!");
    m.icon = ui::Icon::Exclamation;
    m.text = text;
    ui::messageSeam().ask(m);
}

// Looks the row up by year and month and returns a copy. An invalid day or a month without a row
// gives a blank record and no error, so the rates are then worked out from blank calendar values.
db::KAL_Rec periodCalendar(st::Context& ctx, int32_t from) {
    const QDate d = st::dateOfDay(from);
    auto& k = ctx.table<db::KAL>();
    k.clear();
    if (!d.isValid()) return k.rec;
    k.rec.MET = int16_t(d.year());
    k.rec.M = uint8_t(d.month());
    if (!k.get(db::KAL::M_KEY)) {
        // Drops the year and month set as the search key, so the caller gets a wholly blank row
        // and not a half-filled one.
        k.clear();
        ctx.error().clear();
    }
    return k.rec;
}

}  // namespace

// The first question about a month reads its payroll lines for every employee, and later ones are
// answered from months_. Year and month are packed into one number: March 2024 is 2024 * 12 + 3 -
// 1 = 24290.
int SeveranceMonths::of(int tn, int32_t date) {
    const QDate d = st::dateOfDay(date);
    if (!d.isValid()) return 0;
    const int month = d.year() * 12 + d.month() - 1;
    auto it = months_.find(month);
    if (it == months_.end()) {
        // The entry is created before the reading, so a month without any matching line is
        // remembered too and not read again.
        std::map<int, std::pair<int, int>>& found = months_[month];
        auto& f = ctx_.table<db::F74B>();
        ui::TableUse use(f);
        for (int kind : {74, 749}) {
            f.clear();
            f.rec.DF = int16_t(kind);
            f.rec.MT = int16_t(d.year());
            f.rec.M = uint8_t(d.month());
            // The lowest values in the remaining key fields start the walk before the first line
            // of this kind and month, negative numbers included.
            f.rec.TN = INT16_MIN;
            f.rec.ST = INT16_MIN;
            f.rec.NR = INT32_MIN;
            f.setFrom(db::F74B::INV_KEY);
            std::set<int> seen;
            while (f.next()) {
                if (f.rec.DF != kind || f.rec.MT != d.year() || f.rec.M != d.month()) break;
                // An employee counts as seen from the first 319 line of a kind, even when its IKF
                // is 0; a later line of the same kind does not replace it.
                if (f.rec.DRK != 319 || seen.count(f.rec.TN)) continue;
                seen.insert(f.rec.TN);
                auto& e = found[f.rec.TN];
                (kind == 74 ? e.first : e.second) = int(f.rec.IKF.value().toInt());
            }
            ctx_.error().clear();
        }
        it = months_.find(month);
    }
    auto e = it->second.find(tn);
    if (e == it->second.end()) return 0;
    // A 0 from kind 74 counts as no answer: the pair 0 and 2 gives 2, while 3 and 2 gives 3.
    return e->second.first ? e->second.first : e->second.second;
}

NoticeRates noticeRates(st::Context& ctx) {
    // Nothing reads the array; it exists so that its entries live until the function returns.
    ui::TableUse uses[] = {ui::TableUse(ctx.table<db::KAL>()), ui::TableUse(ctx.table<db::ZIM14>())};
    (void)uses;
    const NoticeChoice n = noticeChoice();
    return sodra::noticeRates(n, companyValues(ctx), periodCalendar(ctx, n.from), hr::state().PAP_PENS);
}

// The header is filled before the rows are read, so an empty work list still returns a header, the
// rates and the refusal, with no lines.
NoticeAssembly SURINKIMAS(st::Context& ctx, int noticeKind) {
    NoticeAssembly a;
    app::Mem& m = app::mem();
    hr::HrState& hs = hr::state();
    ui::TableUse uses[] = {ui::TableUse(ctx.table<db::KAL>()), ui::TableUse(ctx.table<db::PAVAD>(), 0),
                           ui::TableUse(ctx.table<db::ZIM14>()), ui::TableUse(ctx.table<db::ZM01D>()),
                           ui::TableUse(workList(ctx), 1)};
    (void)uses;
    st::Run run(ctx);
    const NoticeChoice choice = noticeChoice();
    const db::KAL_Rec calendar = periodCalendar(ctx, choice.from);
    const NoticeRates rates = sodra::noticeRates(choice, companyValues(ctx), calendar, hs.PAP_PENS);
    a.refusal = negativeRateMessage(choice, rates, calendar);
    // The rates go into the running state even when the refusal is set.
    hs.MIN_S30 = rates.insurer;
    hs.MIN_S1 = rates.insured;

    // This is a reference to the table's own record, not a copy: code that moved ZIM14 before the
    // last use of z would change the header fields still to be filled.
    const db::ZIM14_Rec& z = ctx.table<db::ZIM14>().rec;
    SDFF_KEP& h = a.header;
    h.GDRAUD_PAV = app::rclip(z.IP.str()) + QLatin1Char(' ') + app::rclip(z.IP2.str());
    h.GDRAUD_KOD = ffInsurerCode(hs.VDARB == QLatin1String("P") ? z.KAR_DR_KOD.str() : z.DR_KOD.str());
    h.GJURID_KOD = legalEntityCode(ctx, z.IP.str());
    h.GDRAUD_TEL = hs.TELEFONAS;
    h.GDRAUD_ADR = app::rclip(z.ADRESAS.str());
    h.GSKYR_PAV = app::rclip(hs.MIN_SKYR);
    h.GVAD_PAR = app::rclip(dlg::PAVADIN(ctx, 37, m.KOD_PAR1));
    h.GVAD_PAV = app::rclip(dlg::PAVADIN(ctx, 38, m.KOD_PAV1));
    // The cut comes after joining, so an overlong text loses the end of the contact first.
    h.GPILD = (app::rclip(dlg::PAVADIN(ctx, 38, m.KOD_PAV2)) + QLatin1Char(' ') + app::rclip(hs.KONTAKTAI)).left(68);
    h.GTAR_DRAUD = rates.insurer;
    h.GTAR_APDRAUST = rates.insured;

    // The rows, and the cards of their staff numbers read in one walk.
    auto& q = workList(ctx);
    std::vector<db::QGRUP_Rec> rows;
    q.clear();
    q.set(-1);
    while (q.next()) rows.push_back(q.rec);
    ctx.error().clear();
    if (rows.empty()) return a;
    std::map<int, db::ZM01D_Rec> cards;
    // The bounds start reversed so that the first row sets both; the return above guarantees there
    // is one. Rows 12, 5 and 40 give a walk from 5 to 40, which also loads cards in between that
    // no row asks for.
    int low = INT16_MAX, high = INT16_MIN;
    for (const auto& r : rows) {
        low = std::min(low, int(r.TN));
        high = std::max(high, int(r.TN));
    }
    auto& c = ctx.table<db::ZM01D>();
    c.clear();
    c.rec.TN = int16_t(low);
    c.setFrom(db::ZM01D::TN_KEY);
    while (c.next() && c.rec.TN <= high) cards[c.rec.TN] = c.rec;
    ctx.error().clear();

    SeveranceMonths severance(ctx);
    const bool first = noticeKind == 1;
    const QString& kind = hs.VDARB;
    for (const db::QGRUP_Rec& r : rows) {
        auto it = cards.find(r.TN);
        if (it == cards.end()) {
            // The name comes from the work list row, as there is no card to take it from.
            a.missing << QStringLiteral("%1 (tab. Nr. %2)").arg(app::rclip(r.PVT.str())).arg(int(r.TN));
            continue;
        }
        const db::ZM01D_Rec& card = it->second;
        SDFF l;
        const QString surname = dlg::upper1257(dlg::ZMOGUS(card.PVT.str(), 1)).left(25);
        const QString given = dlg::upper1257(dlg::ZMOGUS(card.PVT.str(), 2)).left(25);
        // Each part may hold 25 characters, but the whole only 35. A given name of 25 and the
        // blank leave 9 for the surname.
        l.QPVT = (app::rclip(given) + QLatin1Char(' ') + app::rclip(surname)).left(35);
        l.QASM_KOD = card.ASM_KOD.value().toInt();
        l.QSOD_SER = card.SOC_SER.str();
        l.QSOD_NR = card.SOC_NR;
        const QString pap4 = card.PAP4.str();
        // The 27th character of PAP4; a shorter text or a blank there leaves SUT empty.
        l.SUT = pap4.size() >= 27 ? pap4.mid(26, 1) : QString();
        if (l.SUT == QLatin1String(" ")) l.SUT.clear();
        // Kinds U and R have codes of their own, the same for both notices. Only the other kinds
        // tell hiring (01) from dismissal (02), and only their dismissals carry K01.
        if (kind == QLatin1String("U")) {
            l.QPRIEZ = QStringLiteral("99");
        } else if (kind == QLatin1String("R")) {
            l.QPRIEZ = card.POBUDIS.str() == QLatin1String("9") ? QStringLiteral("10") : QStringLiteral("11");
        } else {
            l.QPRIEZ = first ? QStringLiteral("01") : QStringLiteral("02");
            if (!first) l.QPRIEZ2 = QStringLiteral("K01");
        }
        // The row's own date: a card's other hiring or dismissal of the
        // period is a row of its own beside the card's.
        l.QDATA = r.DAT;
        // A missing profession only adds the name to the list; the line itself is still kept, and
        // the caller decides whether to go on.
        if (first) {
            l.PROF = card.PROF_LPK.str().left(4);
            if (l.PROF.trimmed().isEmpty())
                a.noProfession << QStringLiteral("%1 (tab. Nr. %2)").arg(app::rclip(card.PVT.str())).arg(int(card.TN));
        } else {
            l.QSUMA1 = r.SOD_APM.value();
            l.QSUMA2 = r.SOD_S.value();
            l.QATL_STR = card.ATL_STR;
            l.QATL_PKT = card.ATL_PKT;
            l.QATL_SPD = card.ATL_SPD;
            // The row's date, not the card's, picks the payroll month, so two dismissals of one
            // person in different months each get their own months of pay.
            l.QKOMP_MEN = uint8_t(severance.of(card.TN, r.DAT));
        }
        a.lines.push_back(l);
    }
    return a;
}

// Copies the values at the moment of the call; exportNotice calls it after the clerk has answered
// the messages.
FfContext ffContext() {
    const app::State& s = app::state();
    const hr::HrState& hs = hr::state();
    FfContext c;
    c.LAIK_PR = hs.LAIK_PR;
    c.today = st::dateOfDay(app::today());
    c.login = s.mem.COMPUTERUSERNAME;
    c.MIN_DATA = hs.MIN_DATA;
    c.MIN_NUM = hs.MIN_NUM;
    return c;
}

// Any kind other than 1 is taken as 2-SD.
QString noticePath(st::Context& ctx, int noticeKind, bool correction) {
    return ctx.store().path(ffdataFileName(noticeKind == 1 ? 1 : 2, correction));
}

// The order of the checks decides what the clerk sees: missing cards are named first, so when
// every row has lost its card both that message and the one about nothing to export appear. An
// empty list ends before the refusal is looked at.
ExportResult exportNotice(st::Context& ctx, int noticeKind, QString* path) {
    const NoticeAssembly a = SURINKIMAS(ctx, noticeKind);
    if (!a.missing.isEmpty())
        box(QStringLiteral("Darbuotojo kortelė nerasta, į pranešimą neįtraukta: ") + a.missing.join(QStringLiteral(", ")));
    if (a.lines.empty()) {
        box(QStringLiteral("Eksportuoti nėra ką"));
        return ExportResult::Nothing;
    }
    if (!a.refusal.isEmpty()) {
        box(a.refusal);
        return ExportResult::Nothing;
    }
    if (!a.noProfession.isEmpty()) {
        // Their lines would go without a profession: the clerk is told who
        // they are and may stop to give their positions the code first.
        ui::MessageRequest m;
        m.caption = QStringLiteral("Dėmesio!");
        m.icon = ui::Icon::Exclamation;
        m.text = QStringLiteral("Nenurodytas profesijos kodas (LPK): ") + a.noProfession.join(QStringLiteral(", ")) +
                 QStringLiteral(".|Pranešime jų profesija liks tuščia. Tęsti?");
        m.labels = {QStringLiteral("Tęsti"), QStringLiteral("Atšaukti")};
        m.defaultButton = 1;
        // Answers count from 1 in the order of the labels, so anything but the first button stops
        // the export before a file is touched.
        if (ui::messageSeam().ask(m) != 1) return ExportResult::Nothing;
    }
    const bool correction = hr::state().TIKSL == 1;
    const int form = noticeKind == 1 ? 1 : 2;
    const FfDocument doc = FFDATA_12SD(a.header, a.lines, form, correction, ffContext());
    const QString file = noticePath(ctx, noticeKind, correction);
    // writeFfdataFile has already told the clerk of the failure, so no second message is shown
    // here.
    if (!writeFfdataFile(file, writeFfdata(doc))) return ExportResult::Failed;
    // Set only after a successful write; the caller's text stays unchanged on every other outcome,
    // and a null pointer is accepted.
    if (path) *path = file;
    return ExportResult::Written;
}

}  // namespace hr::sodra
