/*
 * Turns a CertificateChoice into filled certificates, for one employee or for those who pass the
 * filters, and keeps the default signer between prints. Both gatherers open the tables, read the
 * company once and call fill, which adds the contract, the position and signer names, the validity
 * line and the photo. Lookups go through the context's shared table buffers, so records needed
 * later are copied out, and errors are cleared so that a miss simply counts as missing data.
 */
#include "hr/documents/certificates.h"

#include "dialogs/helpers.h"
#include "dialogs/values.h"
#include "hr/contracts/contract_print.h"
#include "refs/pavad.h"
#include "ui/checkopen.h"
#include "users/status.h"

#include <QDate>

namespace hr::docs {

namespace {

const QString kUntilEnd = QStringLiteral("Galioja iki darbo sutarties nutraukimo.");
const QString kValidUntil = QStringLiteral("Darbo pažymėjimas galioja iki ");

QString isoDate(int32_t day) {
    const QDate d = st::dateOfDay(day);
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// The code of a name in a list, ignoring case; 0 when the list lacks it.
int16_t codeOfName(st::Context& ctx, int list, const QString& name) {
    if (app::rclip(name).isEmpty()) return 0;
    auto& p = ctx.table<db::PAVAD>();
    p.clear();
    p.rec.ZNR = uint8_t(list);
    p.rec.PAV = name;
    const int16_t code = p.get(db::PAVAD::PAV_KEY) ? p.rec.KOD.value() : int16_t(0);
    ctx.error().clear();
    return code;
}

db::ZIM14_Rec companyOf(st::Context& ctx) {
    auto& z = ctx.table<db::ZIM14>();
    z.clear();
    z.set(-1);
    // The first record read serves as the company; an empty table gives a cleared record, and so a
    // certificate without a company name.
    if (!z.next()) z.clear();
    ctx.error().clear();
    return z.rec;
}

QByteArray photoOf(st::Context& ctx, int tn) {
    auto& p = ctx.table<db::PAVEIKSL>();
    p.clear();
    p.rec.TN = int16_t(tn);
    const QByteArray bytes = p.get(db::PAVEIKSL::TN_KEY) ? p.blob(0) : QByteArray();
    ctx.error().clear();
    return bytes;
}

// One certificate of the employee, on his latest contract of `position`
// (negative: of any position), under the position code `par`.
Certificate fill(st::Context& ctx, const db::ZIM14_Rec& company, const db::ZM01D_Rec& z, const CertificateChoice& c, int position,
                 int par, QString number) {
    Certificate k;
    // The two parts are joined without a blank between them, each losing its trailing blanks, and
    // the result is cut at 130 characters.
    k.company = (app::rclip(company.IP.str()) + app::rclip(company.IP2.str())).left(130);
    k.date = c.date;
    k.number = std::move(number);
    k.name = z.PVT.str();
    k.position = dlg::PAVADIN(ctx, 33, par).left(50);
    const bool found = contracts::SUTART(ctx, z.TN, position);
    const db::ZMSUT_Rec contract = ctx.table<db::ZMSUTA>().rec;
    if (found) {
        k.contractDate = contract.SUTDATA;
        k.contractNumber = contract.SUTNR;
    }
    ctx.error().clear();
    // Options are counted from 1 and the text from 0, so option 100 is the character at index 99.
    const bool tenYears = QLatin1Char(company.STR_POZ.data()[99]) == QLatin1Char('1');
    k.validity = validityText(tenYears, c.untilEnd == 1, c.date, found, contract).left(60);
    k.photo = photoOf(ctx, z.TN);
    k.signerPosition = dlg::PAVADIN(ctx, 33, c.signerPosition).left(50);
    k.signerName = dlg::PAVADIN(ctx, 38, c.signerName).left(35);
    return k;
}

// The tables a certificate reads, open for the run.
struct CertificateTables {
    explicit CertificateTables(st::Context& ctx)
        : uses{ctx.table<db::ZM01D>(),    ctx.table<db::ZMSUTA>(), {ctx.table<db::PAVAD>(), 0},
               ctx.table<db::PAVEIKSL>(), ctx.table<db::ZIM14>(),  ctx.table<db::TAISEIL>()} {}
    ui::TableUses uses;
};

}  // namespace

// Number 15 on the second position gives "15/2"; number 0 there gives just "/2".
QString certificateNumber(int number, int position) {
    QString t = number ? QString::number(number) : QString();
    if (position == 1) t += QStringLiteral("/2");
    return t;
}

int32_t tenYearsLater(int32_t day) {
    const QDate d = st::dateOfDay(day);
    if (!d.isValid()) return 0;
    const int year = d.year() + 10;
    // A leap year plus ten is never a leap year, so 29 February 2024 gives 1 March 2034.
    if (d.month() == 2 && d.day() == 29 && !QDate::isLeapYear(year)) return st::dayNumber(year, 3, 1);
    return st::dayNumber(year, d.month(), d.day());
}

QString validityText(bool tenYearOption, bool untilEnd, int32_t certificateDate, bool contractFound,
                     const db::ZMSUT_Rec& contract) {
    // Without a contract the record's contents mean nothing, so the end date is taken as 0, which
    // stands for none.
    const int32_t end = contractFound ? int32_t(contract.TIPAS_DAT) : 0;
    if (untilEnd) return kUntilEnd;
    if (end != 0) return kValidUntil + isoDate(end);
    // With the option set, no end date and SUT_TIPAS 0, a certificate dated 2024-05-10 is valid
    // until 2034-05-10. Other cases fall through to the text without a date.
    if (tenYearOption && contractFound && contract.SUT_TIPAS == 0) return kValidUntil + isoDate(tenYearsLater(certificateDate));
    return kUntilEnd;
}

bool DPAS_F1(const CertificateChoice& c, const db::ZM01D_Rec& z) {
    if (c.unit != 0 && c.unit != z.ST) return false;
    if (c.collective != 0 && c.collective != z.KKL) return false;
    return true;
}

void storedSigner(st::Context& ctx, int16_t* position, int16_t* name) {
    auto& p = ctx.table<db::PAVAD>();
    ui::TableUse use(p, 0);
    // A table that fails to open gives the same 0 and 0 as a missing row.
    const bool found = use.ok() && refs::readListRow(p, kSignerList, kSignerCode);
    *position = found ? int16_t(p.rec.PAP1) : int16_t(0);
    *name = found ? int16_t(p.rec.PAP2) : int16_t(0);
}

void storeSigner(st::Context& ctx, int16_t position, int16_t name) {
    auto& p = ctx.table<db::PAVAD>();
    ui::TableUse use(p, 0);
    if (!use.ok()) return;
    // A failed write is not reported: the next print proposes the signer
    // stored before.
    if (refs::readListRow(p, kSignerList, kSignerCode)) {
        // The row just read is still in the buffer, so its other fields are written back
        // unchanged.
        p.rec.PAP1 = position;
        p.rec.PAP2 = name;
        p.put();
    } else {
        // Cleared first so that nothing of an earlier record gets into the new row.
        p.clear();
        p.rec.ZNR = uint8_t(kSignerList);
        p.rec.KOD = int16_t(kSignerCode);
        p.rec.PAV = QString::fromUtf8(kSignerRowName);
        p.rec.PAP1 = position;
        p.rec.PAP2 = name;
        p.add();
    }
    ctx.error().clear();
}

bool signerOfContract(st::Context& ctx, int tn, int16_t* position, int16_t* name) {
    ui::TableUses uses{ctx.table<db::ZMSUTA>(), {ctx.table<db::PAVAD>(), 0}};
    const bool found = contracts::SUTART(ctx, tn, 0);
    ctx.error().clear();
    const db::ZMSUT_Rec contract = ctx.table<db::ZMSUTA>().rec;
    // Returns before touching the outputs, so the caller's codes stay as they were.
    if (!found || app::rclip(contract.DARBD.str()).isEmpty()) return false;
    *position = codeOfName(ctx, 33, contract.DARBD_PAR.str());
    *name = codeOfName(ctx, 38, contract.DARBD.str().left(35));
    return true;
}

std::vector<Certificate> selectedCertificate(st::Context& ctx, const db::ZM01D_Rec& z, const CertificateChoice& c) {
    if (app::rclip(z.PVT.str()).isEmpty()) return {};
    // Not used by name: it holds the tables until the function returns, after fill has read them.
    CertificateTables open(ctx);
    const db::ZIM14_Rec company = companyOf(ctx);
    // The position code and the contract must belong together: c.position picks PAR2 or PAR here
    // and the contract inside fill.
    const int par = c.position == 1 ? int(z.PAR2) : int(z.PAR);
    return {fill(ctx, company, z, c, c.position, par, certificateNumber(c.number, c.position))};
}

std::vector<Certificate> allCertificates(st::Context& ctx, const CertificateChoice& c) {
    CertificateTables open(ctx);
    const db::ZIM14_Rec company = companyOf(ctx);
    auto& z = ctx.table<db::ZM01D>();
    // The matching records are copied first and filled after the walk has ended, so the reads in
    // fill cannot disturb the walk.
    std::vector<db::ZM01D_Rec> chosen;
    z.clear();
    z.set(db::ZM01D::PVT_KEY);
    while (z.next()) {
        if (app::rclip(z.rec.PVT.str()).isEmpty()) continue;
        if (usr::DARB_ATLEISTAS(z.rec) != 0 || !DPAS_F1(c, z.rec)) continue;
        // An employee the user may not see gets no certificate either.
        if (usr::TAIS_RINK(ctx, z.rec) != 1) continue;
        chosen.push_back(z.rec);
    }
    ctx.error().clear();
    std::vector<Certificate> out;
    out.reserve(chosen.size());
    // Here -1 accepts a contract of any position, while the position code is PAR; c.position and
    // c.number play no part.
    for (const db::ZM01D_Rec& r : chosen) out.push_back(fill(ctx, company, r, c, -1, r.PAR, QString::number(r.TN)));
    return out;
}

}  // namespace hr::docs
