/*
 * Numbers contracts, supplies their preset texts and dates, and keeps the hiring order in PASKYR
 * in step with its contract. The lookups share one course: hold the table, clear its buffer, set
 * the key fields, position, read and compare, then clear the context's error so that an ordinary
 * miss is not taken for a failure later. The hiring-order steps all begin with findHiring, which
 * leaves the found record in the buffer for the write that follows. A failed write ends in a
 * warning and false, which the caller has to act on.
 */
#include "hr/contracts/contract_rules.h"

#include "forms/record.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <QDate>

namespace hr::contracts {

using R = db::ZMSUT_Rec;

int32_t nextContractNumber(st::Context& ctx) {
    auto& a = ctx.table<db::ZMSUTA>();
    ui::TableUse use(a);
    a.clear();
    // Starting from the largest possible number and stepping back meets the highest stored one
    // first: with 57 as the highest the result is 58. The number is only read, not reserved, so a
    // second call before the contract is stored gives the same one.
    a.rec.SUTNR = INT32_MAX;
    a.setFrom(db::ZMSUT::SUT_KEY);
    const int32_t n = a.previous() ? a.rec.SUTNR.value() + 1 : 1;
    ctx.error().clear();
    return n;
}

bool numberTaken(st::Context& ctx, int32_t number, int64_t self) {
    auto& a = ctx.table<db::ZMSUTA>();
    ui::TableUse use(a);
    a.clear();
    a.rec.SUTNR = number;
    a.setFrom(db::ZMSUT::SUT_KEY);
    bool taken = false;
    // Records come in number order, so the first different number ends the search. Meeting `self`
    // does not end it, since another contract with the same number may follow.
    while (a.next() && a.rec.SUTNR == number)
        if (a.position() != self) {
            taken = true;
            break;
        }
    ctx.error().clear();
    return taken;
}

namespace {
// A field name cannot be passed as an argument, hence the macro. The lambda must stay without
// captures to convert to the plain function pointer in CustomerText.
#define AT(field) [](R& r, const QString& s) { r.field = s; }
const std::vector<CustomerText> kNone;
const std::vector<CustomerText> kZolta = {
    {AT(SUTRUP), 109, "Šalys sutaria,kad dalį kal.metų darbuotojas dirbs ne visą darbo laiką"},
    {AT(SUTRUP1), 116, "(pamaina)sutrumpinama iki 4val."},
    {AT(SUTRUP2), 110, "darbo laikas bus taikomas 10savaičių"},
    {AT(SUTRUP3), 115, "taikymo grafikas nustatomas kalend.plane"},
};
const std::vector<CustomerText> kDrevalinka = {
    {AT(SUTA7), 100, "Šalys susitaria, jog tuo atveju, jei ši Sutartis bus nutraukta"},
    {AT(SUTA7_1), 101, "pareiškimu be svarbios priežąsties, Darbuotojas įsipareigoja"},
    {AT(SUTA7_2), 104, " per paskutinius vienerius darbo metus"},
    {AT(DARBD_ISP), 90, "Užtikrinti galiojančius reikalavimus atitinkančias"},
    {AT(DARBD_ISP1), 90, "neturinčias darbo sąlygas, prisidėti prie Darbuotojo apmokymo"},
    {AT(DARBD_ISP2), 55, "sudaryti sąlygas darbuotojui vykdyti jo įsipareigojimus"},
    {AT(DARBU_ISP), 96, "10.1.Darbuotojas įsipareigoja laikytis"},
    {AT(DARBU_ISP1), 100, "vidaus darbo tvarkos taisyklių, laiku ir tiksliai vykdyti"},
    {AT(DARBU_ISP2), 95, "ginio vadovo nurodymus, darbų saugos"},
    {AT(DARBU_ISP3), 98, "10.2.Darbuotojas įsipareigoja tinkamai rūpinti ir saugoti"},
    {AT(DARBU_ISP4), 98, "Bendrovės turtą.Darbuotojo materialiniai atsakomybei"},
};
#undef AT

bool isCustomer(const QString& code, const char* name) {
    // Trailing spaces and letter case do not count, so "Zolta  " matches "ZOLTA"; `name` itself
    // must be given in capitals.
    QString c = code;
    while (c.endsWith(QLatin1Char(' '))) c.chop(1);
    return c.toUpper() == QLatin1String(name);
}

}  // namespace

// Any other customer gets the shared empty list, so the returned reference stays valid and
// applyTexts simply does nothing.
const std::vector<CustomerText>& partTimeTexts(const QString& code) { return isCustomer(code, "ZOLTA") ? kZolta : kNone; }
const std::vector<CustomerText>& clauseTexts(const QString& code) { return isCustomer(code, "DREVALINKA") ? kDrevalinka : kNone; }

void applyTexts(R& r, const std::vector<CustomerText>& texts) {
    // The length counts characters after the UTF-8 conversion, not bytes, so "š" is one. It is an
    // upper limit: a shorter text is stored whole.
    for (const CustomerText& t : texts) t.set(r, QString::fromUtf8(t.text).left(t.length));
}

QString probationEnd(int32_t start, int months) {
    const QDate s = st::dateOfDay(start);
    if (!s.isValid()) return QString();
    int y = s.year(), m = s.month() + months;
    // Months are counted from zero here so that December stays in its own year. For 2023.11.30
    // plus 3 months, m is 14, which becomes February 2024.
    y += (m - 1) / 12;
    m = (m - 1) % 12 + 1;
    const QDate first(y, m, 1);
    // Days are added to the first of the month because 30 February could not be built as a date:
    // 2024.02.01 plus 29 days gives 2024.03.01.
    const QDate end = first.addDays(s.day() - 1);
    return end.toString(QStringLiteral("yyyy.MM.dd"));
}

bool orderOnDate(st::Context& ctx, int tn, int32_t date, int position) {
    auto& o = ctx.table<db::PASKYRA>();
    ui::TableUse use(o);
    o.clear();
    o.rec.TN = int16_t(tn);
    o.rec.PD = date;
    o.rec.ET_NR = uint8_t(position);
    o.setFrom(db::PASKYR::TN_KEY);
    // The kind is the last part of the key and is not compared, so the first record from this
    // position already answers for orders of every kind.
    const bool found = o.next() && o.rec.TN == tn && o.rec.PD == date && o.rec.ET_NR == position;
    ctx.error().clear();
    return found;
}

std::optional<QString> onlyClauseText(st::Context& ctx, int kind) {
    auto& v = ctx.table<db::VI_ISIP>();
    ui::TableUse use(v);
    v.clear();
    v.rec.ZNR = int16_t(kind);
    v.setFrom(db::VI_ISIP::ZNR_KEY);
    int n = 0;
    QString text;
    // Two records are enough to know that the text is not the only one, so the reading stops
    // there.
    while (n < 2 && v.next() && v.rec.ZNR == kind) {
        ++n;
        text = v.rec.PAV.str();
    }
    ctx.error().clear();
    if (n != 1) return std::nullopt;
    return text;
}

void fillHiringOrder(db::PASKYR_Rec& o, const R& c) {
    o.TN = c.TN;
    // The same name means different dates in the two tables: the contract's SUTDATA becomes the
    // order's key date PD, while the order's SUTDATA takes the contract's DPDAT.
    o.PD = c.SUTDATA;
    o.PR_POZ = QStringLiteral("0");
    o.ET_NR = c.ET_NR;
    o.SUTNR = c.SUTNR;
    o.SUTDATA = c.DPDAT;
    // Right for a new order; moveHiringOrder puts the stored value back after this call.
    o.PR_LAIK = 0;
    o.PAR = c.PAR;
    o.ST = c.ST;
    o.DEPART = c.DEPART;
    o.MA = c.UZMOK.str().trimmed().left(50);
}

namespace {
bool findHiring(st::Tbl<db::PASKYRA>& o, int tn, int32_t date, int position) {
    o.clear();
    o.rec.TN = int16_t(tn);
    o.rec.PD = date;
    o.rec.ET_NR = uint8_t(position);
    o.rec.PR_POZ = QStringLiteral("0");
    // All four parts of the key are set, so this is an exact read, not a search from a position.
    const bool found = o.get(db::PASKYR::TN_KEY);
    if (!found) o.context().error().clear();
    return found;
}
// The constant false makes `write || failed(...)` true on success and warns only when the write
// fails.
bool failed(st::Context& ctx, int warning) {
    ui::RISAVEERROR(ctx);
    ui::STANDARDWARNING(ctx, warning, QStringLiteral("PASKYR"));
    return false;
}
}  // namespace

bool addHiringOrder(st::Context& ctx, const R& c) {
    auto& o = ctx.table<db::PASKYRA>();
    ui::TableUse use(o);
    if (findHiring(o, c.TN, c.SUTDATA, c.ET_NR)) return true;
    // The search left its key in the buffer; clearing it starts the fields the contract does not
    // give from blank.
    o.clear();
    fillHiringOrder(o.rec, c);
    return o.add() || failed(ctx, 14);
}

bool moveHiringOrder(st::Context& ctx, const R& before, const R& after) {
    auto& o = ctx.table<db::PASKYRA>();
    ui::TableUse use(o);
    // The order is still stored under the old contract's key, so it must be found by `before`; the
    // put then writes it with the key of `after`.
    if (!findHiring(o, before.TN, before.SUTDATA, before.ET_NR)) return true;
    const db::PASKYR_Rec kept = o.rec;
    fillHiringOrder(o.rec, after);
    // What the contract does not give stays: series, number, remark, pay kind.
    o.rec.PR_LAIK = kept.PR_LAIK;
    return o.put() || failed(ctx, 15);
}

bool deleteHiringOrder(st::Context& ctx, const R& c) {
    auto& o = ctx.table<db::PASKYRA>();
    ui::TableUse use(o);
    if (!findHiring(o, c.TN, c.SUTDATA, c.ET_NR)) return true;
    return o.del() || failed(ctx, 17);
}

}  // namespace hr::contracts
