/*
 * Writes the 12-SD and 14-SD notices as FFData files, taking their lines from the tables where
 * they were collected and the rest from the company record, reference lists, settings and the
 * shared hr::state(). SD12_WRITE does its whole job in one call. The 14-SD goes in steps around
 * its window: sd14Preset fills the state, sd14Store keeps what was entered for next time, and
 * SD14_WRITE builds the file. Between these steps the branch, address, date and number travel in
 * hr::state() and only the phone in SD14Values, so the state must be filled before SD14_WRITE
 * runs.
 */
#include "hr/sodra/notice_exports.h"

#include "dialogs/helpers.h"
#include "dialogs/mem.h"
#include "dialogs/values.h"
#include "hr/core/state.h"
#include "hr/sodra/notice_header.h"
#include "hr/sodra/rates.h"
#include "hr/sodra/sd12_collect.h"
#include "hr/sodra/sd14_collect.h"
#include "hr/sodra/signatories.h"
#include "report/output.h"
#include "storage/run.h"
#include "tables/absence.h"
#include "tables/payroll.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <QDate>

namespace hr::sodra {

namespace {

// Key of the PAVAD row whose STR2 holds the branch for the 14-SD, kept apart from the branch that
// storedBranch() returns.
constexpr int kBranchList = 84, kBranchCode = 307;
constexpr int kPhoneList = 118, kPhoneCode = 12;

// The calendar's date, not the program's day: a file is dated when it is
// written.
QDate calendarDate() { return QDate::currentDate(); }

void nothingToExport() {
    ui::MessageRequest m;
    m.caption = QStringLiteral("Dėmesio!");
    m.icon = ui::Icon::Exclamation;
    m.text = QStringLiteral("Eksportuoti nėra ką");
    ui::messageSeam().ask(m);
}

ExportResult writeFile(st::Context& ctx, const QString& name, const QByteArray& bytes) {
    // A failed write is only reported in the result, together with the full path, so that the
    // caller can tell the user.
    ExportResult r;
    r.path = ctx.store().path(name);
    r.result = writeFfdataFile(r.path, bytes) ? Exported::Written : Exported::Failed;
    return r;
}

// The row of list `list` with `code`, in the PAVAD buffer; false when none.
bool refRow(st::Context& ctx, int list, int code) {
    auto& p = ctx.table<db::PAVAD>();
    p.clear();
    p.rec.ZNR = uint8_t(list);
    p.rec.KOD = int16_t(code);
    const bool found = p.get(db::PAVAD::NR_KEY);
    // A missing row is an ordinary outcome, so callers go by the returned flag. On success the row
    // stays in the shared buffer, and callers must use it before the next PAVAD read.
    ctx.error().clear();
    return found;
}

}  // namespace

// Takes the first row the scan yields, or a cleared record when the table is empty. The record is
// returned by value, so later reads of the table do not disturb it.
db::ZIM14_Rec companyRecord(st::Context& ctx) {
    auto& z = ctx.table<db::ZIM14>();
    ui::TableUse use(z, 1);
    z.clear();
    z.set(-1);
    if (!z.next()) z.clear();
    ctx.error().clear();
    return z.rec;
}

std::vector<SDFF> sd12Lines(st::Context& ctx) {
    std::vector<SDFF> out;
    auto& q = ctx.table<db::QSD12>();
    ui::TableUse use(q, 1);
    const st::Run reads(ctx);
    // The table's buffer is shared with whoever else has it open, so its current row is saved
    // before the scan and put back afterwards.
    const QByteArray keep = q.image();
    q.clear();
    q.set(db::QSD12::PVT_KEY);
    while (q.next()) {
        SDFF l;
        l.QPVT = q.rec.PVT.str();
        l.QASM_KOD = st::Decimal(q.rec.ASM_KOD).toInt();
        l.QSOD_SER = q.rec.SOC_SER.str();
        l.QSOD_NR = q.rec.SOC_NR;
        l.QPRIEZ = sd12Reason(q.rec.PRZ);
        l.QPRDATA = q.rec.NUO;
        l.QPBDATA = q.rec.IKI;
        out.push_back(l);
    }
    q.setImage(keep);
    ctx.error().clear();
    return out;
}

// Sets the rates, branch and phone in hr::state() before looking at the lines, so these stay
// changed even when there is nothing to export.
ExportResult SD12_WRITE(st::Context& ctx) {
    app::Mem& mem = app::mem();
    hr::HrState& hs = hr::state();
    const db::ZIM14_Rec company = companyRecord(ctx);
    const QDate period = st::dateOfDay(hs.LAIK_PR);
    auto& kal = ctx.table<db::KAL>();
    {
        ui::TableUse use(kal, 1);
        kal.clear();
        kal.rec.MET = int16_t(period.isValid() ? period.year() : 0);
        kal.rec.M = uint8_t(period.isValid() ? period.month() : 0);
        // A month without a calendar row gives a cleared record, so that rates left in the buffer
        // by an earlier read are not used.
        if (!kal.get(db::KAL::M_KEY)) kal.clear();
        ctx.error().clear();
    }
    const int year = period.isValid() ? period.year() : 0;
    const QString kind = hs.VDARB.trimmed();
    if (kind == QLatin1String("V")) {
        // The 30 and the 1 ask for the two rates separately. Kinds V and P work them out by year,
        // the others take them straight from the calendar.
        hs.MIN_S30 = SOD_VIES(year, 30, company.FIRMA.str(), kal.rec.ASOCDR);
        hs.MIN_S1 = SOD_VIES(year, 1, company.FIRMA.str(), kal.rec.ASOCDR);
    } else if (kind == QLatin1String("P")) {
        hs.MIN_S30 = SOD_PAREIG(year, 30, 0);
        hs.MIN_S1 = SOD_PAREIG(year, 1, 0);
    } else {
        hs.MIN_S30 = kal.rec.ASOCDR;
        hs.MIN_S1 = kal.rec.AISOCDR;
    }
    {
        ui::TableUse use(ctx.table<db::PAVAD>(), 0);
        hs.MIN_SKYR = storedBranch(ctx);
        // The phone is the one another window left, else the stored one.
        if (hs.TELEFONAS.trimmed().isEmpty()) hs.TELEFONAS = storedPhone(ctx);
    }
    const std::vector<SDFF> lines = sd12Lines(ctx);
    if (lines.empty()) {
        nothingToExport();
        return {Exported::Nothing, {}};
    }
    // Kind P is reported under an insurer code of its own from the company record.
    const SDFF_KEP head = KEPURE(ctx, company, kind == QLatin1String("P") ? company.KAR_DR_KOD.str() : company.DR_KOD.str());
    FfContext c;
    c.LAIK_PR = hs.LAIK_PR;
    c.today = calendarDate();
    c.login = mem.COMPUTERUSERNAME;
    return writeFile(ctx, ffdataFileName(12, false), writeFfdata(FFDATA_12SD(head, lines, 12, false, c)));
}

QString sarvoIni(st::Context& ctx) { return ctx.store().path(QStringLiteral(".\\sarvo.ini")); }

// The branch, address, date and number go into hr::state(), and only the phone is returned. The
// texts are cut to 35 and 68 characters.
SD14Values sd14Preset(st::Context& ctx, const db::ZIM14_Rec& company) {
    hr::HrState& hs = hr::state();
    SD14Values v;
    ui::TableUse use(ctx.table<db::PAVAD>(), 0);
    hs.MIN_SKYR = refRow(ctx, kBranchList, kBranchCode) ? ctx.table<db::PAVAD>().rec.STR2.str().left(35) : QString();
    hs.SAM_ADR =
        rpt::readIni(sarvoIni(ctx), QStringLiteral("SAM"), QStringLiteral("adr"), app::rclip(company.ADRESAS.str())).left(68);
    INI_PARAS(ctx);
    // The date starts as today's and the number empty, so a number from an earlier notice is not
    // carried over.
    hs.MIN_DATA = st::dayNumber(calendarDate());
    hs.MIN_NUM.clear();
    v.phone = storedPhone(ctx);
    return v;
}

void sd14Store(st::Context& ctx, const SD14Values& v) {
    hr::HrState& hs = hr::state();
    SAV_PARAS(ctx);
    rpt::writeIni(sarvoIni(ctx), QStringLiteral("SAM"), QStringLiteral("adr"), hs.SAM_ADR);
    auto& p = ctx.table<db::PAVAD>();
    ui::TableUse use(p, 0);
    // refRow() leaves the found row in the buffer, so put() changes STR2 and keeps the other
    // fields. When there is none the buffer is cleared and the key set again before adding.
    if (refRow(ctx, kBranchList, kBranchCode)) {
        p.rec.STR2 = hs.MIN_SKYR;
        p.put();
    } else {
        p.clear();
        p.rec.ZNR = uint8_t(kBranchList);
        p.rec.KOD = int16_t(kBranchCode);
        p.rec.PAV = QStringLiteral("SAM 3SD F4 parametrai");
        p.rec.STR2 = hs.MIN_SKYR;
        p.add();
    }
    ctx.error().clear();
    // The call takes branch and phone together, so the stored branch is passed back as it is and
    // only the phone is new.
    storeBranchAndPhone(ctx, storedBranch(ctx), v.phone);
}

ExportResult SD14_WRITE(st::Context& ctx, const db::ZIM14_Rec& company, const SD14Values& v) {
    const app::Mem& mem = app::mem();
    const hr::HrState& hs = hr::state();
    // Read once and used for both the file name and the layout, so the two cannot disagree.
    const bool correction = sd14Params(ctx).correction;
    std::vector<db::SODRA14_Rec> lines;
    {
        auto& s = ctx.table<db::SODRA14>();
        ui::TableUse use(s, 1);
        const st::Run reads(ctx);
        const QByteArray keep = s.image();
        s.clear();
        s.set(db::SODRA14::PVT_KEY);
        while (s.next()) lines.push_back(s.rec);
        s.setImage(keep);
        ctx.error().clear();
    }
    SD14_Head h;
    {
        ui::TableUse use(ctx.table<db::PAVAD>(), 0);
        h.insurerName = app::rclip(company.IP.str()) + QLatin1Char(' ') + app::rclip(company.IP2.str());
        h.insurerCode = ffInsurerCode(company.DR_KOD.str());
        h.legalCode = legalEntityCode(ctx, company.IP.str());
        h.phone = v.phone;
        h.address = hs.SAM_ADR;
        h.branch = hs.MIN_SKYR;
        // The signatories are kept as codes: list 37 gives the manager's position, list 38 the
        // names of both manager and preparer.
        h.managerPosition = dlg::PAVADIN(ctx, 37, mem.KOD_PAR1);
        h.managerName = dlg::PAVADIN(ctx, 38, mem.KOD_PAV1);
        h.preparerName = dlg::PAVADIN(ctx, 38, mem.KOD_PAV2);
        h.contacts = hs.KONTAKTAI;
        h.docDate = st::dateOfDay(hs.MIN_DATA);
        h.docNumber = hs.MIN_NUM;
    }
    return writeFile(ctx, sd14FileName(correction), SD14_BYTES(h, lines, correction, mem.COMPUTERUSERNAME, calendarDate()));
}

}  // namespace hr::sodra
