// The demo company's social-insurance data: the insurer's code, the payroll
// calendar of this year and the last, the company's own partner entry, the
// notices' branch and phone, and this month two hirings and a dismissal
// with the contributions and accruals a 2-SD notice reports.
#include "hr/core/new_data.h"
#include "hr/sodra/signatories.h"
#include "tables/accounting.h"
#include "tables/employees.h"
#include "tables/payroll.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

namespace hr {

namespace {

st::Decimal dec(const char* s) { return *st::Decimal::parse(QString::fromLatin1(s)); }

bool calendar(st::Tbl<db::KAL>& k, int year, int month) {
    k.clear();
    k.rec.MET = int16_t(year);
    k.rec.M = uint8_t(month);
    const bool present = k.get(db::KAL::M_KEY);
    if (!present) {
        k.clear();
        k.rec.MET = int16_t(year);
        k.rec.M = uint8_t(month);
    }
    k.rec.ASOCDR = dec("1.77");
    k.rec.AISOCDR = dec("19.50");
    k.rec.ASOCDRT = dec("0.72");
    k.rec.MINATL = dec("1038.00");
    k.rec.MINIK = dec("6.35");
    k.rec.DDS = dec("21");
    k.rec.DDS_6 = dec("25");
    k.rec.DV = dec("168");
    k.rec.DV_6 = dec("168");
    k.context().error().clear();
    return present ? k.put() : k.add();
}

}  // namespace

bool writeDemoNotices(st::Context& ctx, const QDate& today) {
    auto& z = ctx.table<db::ZIM14>();
    auto& k = ctx.table<db::KAL>();
    auto& partners = ctx.table<db::MRM1>();
    auto& cards = ctx.table<db::ZM01D>();
    auto& paid = ctx.table<db::SODRA>();
    auto& entries = ctx.table<db::DUT01>();
    auto& types = ctx.table<db::DRKM>();
    ui::TableUse uses[] = {
        ui::TableUse(z, 1),    ui::TableUse(k, 1),       ui::TableUse(partners, 1), ui::TableUse(cards, 1),
        ui::TableUse(paid, 1), ui::TableUse(entries, 1), ui::TableUse(types, 1),    ui::TableUse(ctx.table<db::PAVAD>(), 1)};
    for (const ui::TableUse& u : uses)
        if (!u.ok()) return false;
    z.set(-1);
    if (!z.next()) return false;
    z.rec.DR_KOD = QStringLiteral("01-1234567");
    z.rec.KAR_DR_KOD = QStringLiteral("02-7654321");
    z.rec.SODR_POZ = QStringLiteral("1");
    z.rec.DUS_POZ = QStringLiteral("0");
    if (!z.put()) return false;

    for (int year : {today.year() - 1, today.year()})
        for (int month = 1; month <= 12; ++month)
            if (!calendar(k, year, month)) return false;

    partners.clear();
    partners.rec.KODAS = 1;
    partners.rec.GR = 9;
    partners.rec.IP = z.rec.IP.str();
    partners.rec.IP_KOD = QStringLiteral("300000001");
    if (!partners.add()) return false;

    hr::sodra::storeBranchAndPhone(ctx, QStringLiteral("Vilniaus skyriui"), QStringLiteral("852000000"));

    types.clear();
    types.rec.DRK = 1;
    types.rec.DAP = QStringLiteral("Darbo užmokestis");
    types.rec.PZ11 = QStringLiteral("1");
    if (!types.add()) return false;

    // Two hirings on the first of the month, cards like those of numbers 5
    // and 6; the third card dismissed that day, with the month's pay and
    // contributions.
    const QDate first(today.year(), today.month(), 1);
    const struct {
        int tn, like;
        const char* name;
    } hired[] = {{201, 5, "Naujokas Andrius"}, {202, 6, "Naujokaitė Eglė"}};
    for (const auto& h : hired) {
        cards.clear();
        cards.rec.TN = int16_t(h.like);
        if (!cards.get(db::ZM01D::TN_KEY)) return false;
        cards.rec.TN = int16_t(h.tn);
        cards.rec.PVT = QString::fromUtf8(h.name);
        cards.rec.DPDAT = st::dayNumber(first);
        cards.rec.ATDAT = 0;
        cards.rec.SOC_SER = QStringLiteral("AB");
        cards.rec.SOC_NR = 1234560 + h.tn;
        if (!cards.add()) return false;
    }
    cards.clear();
    cards.rec.TN = 3;
    if (!cards.get(db::ZM01D::TN_KEY)) return false;
    cards.rec.ATDAT = st::dayNumber(first);
    cards.rec.ATL_STR = 55;
    cards.rec.ATL_PKT = 1;
    if (!cards.rec.MA.set(dec("1200.00")) || !cards.put()) return false;

    paid.clear();
    paid.rec.TN = 3;
    paid.rec.MT = paid.rec.MTU = int16_t(first.year());
    paid.rec.M = paid.rec.MU = uint8_t(first.month());
    paid.rec.S = dec("21.24");
    paid.rec.S_N = dec("21.24");
    if (!paid.add()) return false;
    entries.clear();
    entries.rec.TN = 3;
    entries.rec.DATA = st::dayNumber(first);
    entries.rec.DRK = 1;
    entries.rec.MTU = int16_t(first.year());
    entries.rec.MU = uint8_t(first.month());
    entries.rec.S = dec("1200.00");
    entries.rec.PROC_SDR = dec("1.77");
    entries.rec.AD = dec("1");
    if (!entries.add()) return false;

    // The military-service rows of the month's first new employee and of
    // the one dismissed, which the military-registration notices list.
    auto& army = ctx.opened<db::ARMIJA>();
    for (const auto& [tn, document] : {std::pair{201, 4201}, std::pair{3, 4003}}) {
        army.clear();
        army.rec.TN = int16_t(tn);
        army.rec.DOKNR = document;
        army.rec.KL = 1;
        army.rec.RIK = "1";
        if (!army.add()) return false;
    }
    army.close();
    return true;
}

}  // namespace hr
