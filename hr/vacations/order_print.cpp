/*
 * Prints an employee's latest vacation order in two forms, a slip (T6_R) and the order's text
 * (T6_R2). Both first call T6_R_S, which reads the employee's records, sorts them by the order
 * key, takes the last one as the order and leaves its totals in hr::state(). Each then picks the
 * order's records and builds a layout whose detail fields read one current row through a pointer;
 * the list walk fills that row before it asks for the detail band. The current row must therefore
 * live until runReport returns. Without records a message is shown and nothing is printed.
 */
#include "hr/vacations/order_print.h"

#include "dialogs/helpers.h"
#include "dialogs/values.h"
#include "hr/calendar/atost.h"
#include "hr/core/state.h"
#include "hr/register/card_rows.h"
#include "report/logo.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <algorithm>

namespace hr::vac {

namespace {

using namespace rpt;

// The key is upper-cased and compared as Windows-1257 bytes, so numbers sort by that code page's
// values and not alphabetically by Lithuanian rules. The sort and sameNumberIgnoringCase share it,
// so both agree on which numbers are equal.
QByteArray numberKey(const QString& n) { return st::toCp1257(dlg::upper1257(app::rclip(n))); }

// The order key's order: employee, date, number ignoring case, type.
bool keyBefore(const db::ATOST_Rec& a, const db::ATOST_Rec& b) {
    if (a.TN != b.TN) return a.TN < b.TN;
    if (a.AD != b.AD) return a.AD < b.AD;
    const QByteArray x = numberKey(a.AN.str()), y = numberKey(b.AN.str());
    // Numbers that differ only in case are equal here, so the type decides between them.
    if (x != y) return x < y;
    return a.TIPAS < b.TIPAS;
}

// Year, genitive month and day of a date: "2024", "liepos", "1"; blank for 0.
struct DateWords {
    QString year, month, day;
};
DateWords wordsOf(int32_t d) {
    const QDate q = st::dateOfDay(d);
    // An invalid date leaves all three words empty; the fixed text printed around them stays.
    if (!q.isValid()) return {};
    return {QString::number(q.year()), app::rclip(dlg::MEN_ZOD(QString::number(q.month()), 0)), QString::number(q.day())};
}

const QString kSerif = QStringLiteral("Times New Roman");
FontSpec serif(double pt, bool bold = false, bool italic = false) {
    FontSpec f = font(kSerif, pt, bold);
    f.italic = italic;
    return f;
}
constexpr int kWidth = 7200;

// The text is fixed when the layout is built, so this suits headings and totals known beforehand.
// Anything that changes from row to row has to go through valueAt.
Element textAt(int x, int y, int w, const QString& t, FontSpec f, Qt::Alignment a = Qt::AlignLeft, int h = 200) {
    Element e = text(x, y, w, h, t, f, a);
    return e;
}
// The function v is called each time the field is evaluated, which lets one detail band show the
// current row's values.
Element valueAt(int x, int y, int w, std::function<QString()> v, FontSpec f, Qt::Alignment a = Qt::AlignLeft, int h = 200) {
    return field(
        x, y, w, h, QString(), [v](const RunInfo&) { return Value(v()); }, f, a);
}

std::vector<db::ATOST_Rec> employeeRecords(st::Context& ctx, int tn) {
    std::vector<db::ATOST_Rec> rows;
    auto& a = ctx.table<db::ATOST>();
    ui::TableUse use(a, 1);
    a.clear();
    a.rec.TN = int16_t(tn);
    // The walk starts at the employee's place in TN_KEY and stops at the first record of another
    // employee, so the rest of the table is not read.
    a.setFrom(db::ATOST::TN_KEY);
    while (a.next() && a.rec.TN == tn) rows.push_back(a.rec);
    // A failed read warns but does not discard anything: the records read before it are still
    // returned.
    if (ctx.errorCode() != 0 && ctx.errorCode() != st::E_EOF) ui::STANDARDWARNING(ctx, 35, QStringLiteral("ATOST"));
    ctx.error().clear();
    return rows;
}

}  // namespace

// Used to gather the slip's rows: "12a" and "12A" count as one order number.
bool sameNumberIgnoringCase(const QString& a, const QString& b) { return numberKey(a) == numberKey(b); }

OrderTotals totalsOf(const std::vector<db::ATOST_Rec>& rows) {
    OrderTotals t;
    for (const db::ATOST_Rec& r : rows) {
        t.workingDays += r.PAG;
        // Zero dates are left out and zero also marks "none yet", so records starting on days 0,
        // 120 and 100 give first = 100. With no dated record both ends stay 0.
        if (r.APR != 0 && (t.first == 0 || t.first > r.APR)) t.first = r.APR;
        if (r.APB != 0 && (t.last == 0 || t.last < r.APB)) t.last = r.APB;
    }
    return t;
}

void noOrderMessage() {
    ui::MessageRequest m;
    m.caption = QStringLiteral("Trūksta duomenų");
    m.text = QStringLiteral("Neįvestas atostogų įsakymas");
    m.icon = ui::Icon::Information;
    ui::messageSeam().ask(m);
}

std::optional<LatestOrder> T6_R_S(st::Context& ctx, int tn) {
    LatestOrder o;
    o.records = employeeRecords(ctx, tn);
    if (o.records.empty()) {
        noOrderMessage();
        // The message has been shown by now, so callers only need to return when they get no
        // value.
        return std::nullopt;
    }
    // keyBefore puts the greatest date last and, within a date, the greatest number, so back() is
    // the latest order. The stable sort leaves records with equal keys in the order they were
    // read.
    std::stable_sort(o.records.begin(), o.records.end(), keyBefore);
    const db::ATOST_Rec& last = o.records.back();
    o.key = {tn, last.AD, last.AN.str()};
    // These totals cover only records whose number matches letter for letter. T6_R2 prints that
    // same set; T6_R matches without regard to case and so counts its totals anew.
    std::vector<db::ATOST_Rec> exact;
    for (const db::ATOST_Rec& r : o.records)
        if (r.AD == o.key.date && r.AN.str() == o.key.number) exact.push_back(r);
    o.totals = totalsOf(exact);
    // The totals also go into the shared program state, and only when an order was found;
    // otherwise the earlier values remain there.
    hr::state().MIN_DD = o.totals.workingDays;
    hr::state().MIN_D1 = o.totals.first;
    hr::state().MIN_D2 = o.totals.last;
    return o;
}

// ---------------------------------------------------------------- the slip

namespace {

// One printed row with its type name and day count worked out beforehand, so the layout's
// functions only read it.
struct SlipRow {
    db::ATOST_Rec r{};
    QString type;
    int days = 0;
};

// Everything in the page header is fixed when this runs, while the detail fields and the sum read
// cur during printing. The caller must keep cur valid and up to date for the whole run.
Layout slipLayout(const ReportSession& s, const OrderKey& key, const OrderTotals& t, const OrderPerson& p, const QString names[3],
                  const SlipRow* cur) {
    Layout l;
    l.title = kSlipTitle;
    Band h;
    h.elements.push_back(textAt(0, 0, 4500, s.company[0], serif(8, false, true)));
    h.elements.push_back(textAt(0, 180, 4500, s.company[1], serif(10)));
    h.elements.push_back(textAt(4500, 180, kWidth - 4500, QStringLiteral(" 03010051"), serif(10, true), Qt::AlignRight));
    h.elements.push_back(textAt(0, 360, 4500, s.company[2], serif(10)));
    h.elements.push_back(textAt(0, 650, kWidth, QStringLiteral("ATOSTOGŲ SUTEIKIMO LAPELIS Nr.") + app::rclip(key.number),
                                serif(12, true), Qt::AlignHCenter, 260));
    const DateWords d = wordsOf(key.date);
    h.elements.push_back(textAt(
        0, 950, kWidth, d.year + QStringLiteral("m. ") + d.month + QStringLiteral(" mėn. ") + d.day + QStringLiteral(" d."),
        serif(10), Qt::AlignHCenter));
    h.elements.push_back(textAt(0, 1250, 1600, QStringLiteral("Pavardė, vardas:"), serif(10)));
    h.elements.push_back(textAt(1600, 1250, 5600, app::rclip(p.name), serif(10, true)));
    const int top = 1550, rowH = 230;
    const QString labels[4] = {QStringLiteral("Cechas, skyrius"), QStringLiteral("Pareigos"), QStringLiteral("Profesija"),
                               QStringLiteral("Tabelinis numeris")};
    // Employee number 0 prints as an empty cell.
    const QString values[4] = {names[0], names[1], names[2], p.card.TN == 0 ? QString() : QString::number(p.card.TN)};
    // Each row is a box with a divider at 2600. The four rows run from 1550 to 1550 + 4 * 230 =
    // 2470, which leaves a gap before the next heading at 2600.
    for (int i = 0; i < 4; ++i) {
        h.elements.push_back(box(0, top + i * rowH, kWidth, rowH));
        h.elements.push_back(line(2600, top + i * rowH, 0, rowH));
        h.elements.push_back(textAt(60, top + i * rowH + 20, 2500, labels[i], serif(10)));
        h.elements.push_back(textAt(2660, top + i * rowH + 20, 4500, values[i], serif(10)));
    }
    h.elements.push_back(textAt(0, 2600, kWidth, QStringLiteral("Suteikiamos atostogos:"), serif(12), Qt::AlignLeft, 260));
    const int ht = 2950, hh = 600;
    h.elements.push_back(box(0, ht, kWidth, hh));
    for (int x : {3600, 6000}) h.elements.push_back(line(x, ht, 0, hh));
    // The heading of the period column is split: this line at half height separates "Už
    // laikotarpį" from "Nuo" and "Iki" below, and the next one divides those two at 4800.
    h.elements.push_back(line(3600, ht + 300, 2400, 0));
    h.elements.push_back(line(4800, ht + 300, 0, 300));
    h.elements.push_back(textAt(60, ht + 200, 3500, QStringLiteral("Atostogų rūšis"), serif(10, true), Qt::AlignHCenter));
    h.elements.push_back(textAt(3600, ht + 50, 2400, QStringLiteral("Už laikotarpį"), serif(10, true), Qt::AlignHCenter));
    h.elements.push_back(textAt(3600, ht + 350, 1200, QStringLiteral("Nuo"), serif(10, true), Qt::AlignHCenter));
    h.elements.push_back(textAt(4800, ht + 350, 1200, QStringLiteral("Iki"), serif(10, true), Qt::AlignHCenter));
    h.elements.push_back(textAt(6000, ht + 10, 1200, QStringLiteral("Kalendor."), serif(9, true), Qt::AlignHCenter, 190));
    h.elements.push_back(textAt(6000, ht + 200, 1200, QStringLiteral("dienų"), serif(9, true), Qt::AlignHCenter, 190));
    h.elements.push_back(textAt(6000, ht + 390, 1200, QStringLiteral("skaičius"), serif(9, true), Qt::AlignHCenter, 190));
    // The band ends exactly at the bottom of the heading box (2950 + 600 = 3550), so the first
    // detail row's box joins it without a gap.
    h.height = ht + hh;
    l.pageHeader = h;

    Band dt;
    dt.height = 240;
    dt.elements.push_back(box(0, 0, kWidth, 240));
    // These dividers repeat the heading's at 3600, 4800 and 6000; moving a column means changing
    // both bands.
    for (int x : {3600, 4800, 6000}) dt.elements.push_back(line(x, 0, 0, 240));
    dt.elements.push_back(valueAt(
        60, 20, 3500, [cur] { return cur->type; }, serif(10)));
    dt.elements.push_back(valueAt(
        3600, 20, 1200, [cur] { return dashedDate(cur->r.LT0); }, serif(10), Qt::AlignHCenter));
    dt.elements.push_back(valueAt(
        4800, 20, 1200, [cur] { return dashedDate(cur->r.LT); }, serif(10), Qt::AlignHCenter));
    dt.elements.push_back(field(
        6000, 20, 1100, 200, QStringLiteral("@n3b"), [cur](const RunInfo&) { return Value(int64_t(cur->days)); }, serif(10),
        Qt::AlignRight));
    l.details[0] = dt;

    Band f;
    f.elements.push_back(textAt(4000, 40, 1900, QStringLiteral("Iš viso:"), serif(10, true), Qt::AlignRight));
    // Sums the calendar days of the rows as they are printed. The working days further down come
    // from t.workingDays, so the two figures are counted differently.
    Element sum = total(
        6000, 40, 1100, 200, QStringLiteral("@n5b"), Tally::Sum, Reset::Report,
        [cur](const RunInfo&) { return Value(int64_t(cur->days)); }, serif(10, true));
    f.elements.push_back(sum);
    const DateWords a = wordsOf(t.first), b = wordsOf(t.last);
    f.elements.push_back(textAt(0, 350, kWidth,
                                QStringLiteral("Pradedant nuo: ") + a.year + QStringLiteral(" m. ") + a.month +
                                    QStringLiteral(" mėn. ") + a.day + QStringLiteral(" d.  iki ") + b.year +
                                    QStringLiteral(" m. ") + b.month + QStringLiteral(" mėn. ") + b.day + QStringLiteral(" d.,"),
                                serif(10)));
    // A total of 0 working days leaves the number out but keeps the words.
    f.elements.push_back(textAt(
        0, 600, kWidth,
        QStringLiteral("viso ") + (t.workingDays ? QString::number(t.workingDays) : QString()) + QStringLiteral(" darbo dienų."),
        serif(10)));
    f.elements.push_back(textAt(0, 1000, 2300, QStringLiteral("Įmonės vadovo parašas:"), serif(10)));
    f.elements.push_back(line(2300, 1180, 1300, 0));
    f.elements.push_back(textAt(3800, 1000, 1900, QStringLiteral("Darbuotojo parašas:"), serif(10)));
    f.elements.push_back(line(5700, 1180, 1500, 0));
    f.elements.push_back(textAt(0, 1400, 2300, QStringLiteral("Padalinio vadovo parašas:"), serif(10)));
    f.elements.push_back(line(2300, 1580, 1300, 0));
    f.height = 1700;
    l.pageFooter = f;
    return l;
}

}  // namespace

// Gathers the records of the latest order, works out their rows and totals, and prints one detail
// band for each. An employee without records gives an empty result.
RunResult T6_R(st::Context& ctx, Host& host, const ReportSession& s, const OrderPerson& p) {
    ui::TableUse uses[] = {ui::TableUse(ctx.table<db::ATOST>(), 1), ui::TableUse(ctx.table<db::PAVAD>(), 0),
                           ui::TableUse(ctx.table<db::ATOIST>(), 1)};
    (void)uses;
    const std::optional<LatestOrder> o = T6_R_S(ctx, p.card.TN);
    if (!o) return {};
    const TypeRows types = readTypes(ctx);
    std::vector<SlipRow> rows;
    // The day count includes both ends and any holidays: 1 to 14 July gives 14. The type name is
    // cut to 30 characters.
    for (const db::ATOST_Rec& r : o->records)
        if (r.AD == o->key.date && sameNumberIgnoringCase(r.AN.str(), o->key.number))
            rows.push_back({r, app::rclip(typeRow(types, r.TIPAS).PAV.str()).left(30), int(r.APB - r.APR + 1)});
    // The slip's totals are those of the rows it prints.
    std::vector<db::ATOST_Rec> printed;
    for (const SlipRow& r : rows) printed.push_back(r.r);
    // o->totals would be too small when an order's records spell its number in different case, as
    // with "12a" and "12A": T6_R_S counts only one spelling, but both are printed.
    const OrderTotals totals = totalsOf(printed);
    const QString names[3] = {dlg::PAVADIN(ctx, 2, p.card.ST), dlg::PAVADIN(ctx, 33, p.card.PAR),
                              dlg::PAVADIN(ctx, 32, p.card.PRF)};
    SlipRow cur;
    ListWalk<SlipRow> walk(rows, [&cur](Engine& e, const SlipRow& r) {
        // The row must be copied before detail(0), because the band's fields read cur and not r.
        cur = r;
        e.detail(0);
    });
    RunOptions ro;
    ro.perCycle = 25;
    return runReport(host, walk, slipLayout(s, o->key, totals, p, names, &cur), ro);
}

// ---------------------------------------------------------------- the order

QString T6_R_F2(const TypeRows& types, const QString& code) {
    // Looks the code up in rows already read, so printing a list needs no table access for each
    // line. A code that is not a number, or not among the types, gives an empty string.
    bool ok = false;
    const int id = code.trimmed().toInt(&ok);
    if (!ok) return QString();
    auto it = types.find(id);
    return it == types.end() ? QString() : orderWording(it->second);
}

QString T6_R_F2(st::Context& ctx, const QString& code) {
    bool ok = false;
    const int id = code.trimmed().toInt(&ok);
    auto& t = ctx.table<db::ATOIST>();
    // The buffer is cleared before the code is judged, so a bad code leaves no earlier record in
    // it. A code that is not found clears the error state too, and the caller just gets an empty
    // string.
    t.clear();
    if (!ok) return QString();
    t.rec.ID = id;
    if (!t.get(db::ATOIST::ID_KEY)) {
        t.clear();
        ctx.error().clear();
        return QString();
    }
    return orderWording(t.rec);
}

// Builds the sentences for one vacation. sumBefore is the calendar days of the order's rows
// already printed, so l4 carries a running total that covers the whole order only at the last row.
OrderLines orderLines(const db::ATOST_Rec& r, const QString& name, const QString& position, const QString& wording,
                      const Holidays& h, int sumBefore, int orderWorkingDays, bool shortWording) {
    OrderLines o;
    // Holidays are left out of this count, unlike the slip's, so the two printouts can show
    // different calendar days for one vacation.
    o.calendarDays = reg::daysWithoutHolidays(r.APR, r.APB, h.days);
    o.l1 = QStringLiteral("    ") + app::rclip(name).toUpper() + QLatin1Char(' ') + app::rclip(position).toLower() +
           QStringLiteral(" išleidžiamas(a) ") + app::rclip(wording) + QStringLiteral(" atostogų ");
    const DateWords a = wordsOf(r.APR), b = wordsOf(r.APB);
    QString period;
    // The period is printed when either of its dates is set and dropped only when both are 0.
    if (r.LT0 != 0 || r.LT != 0)
        period =
            QStringLiteral("laikotarpiui ") + dashedDate(r.LT0) + QStringLiteral(" - ") + dashedDate(r.LT) + QLatin1Char(' ');
    o.l2 = period + QStringLiteral("nuo ") + a.year + QStringLiteral(" m. ") + a.month + QStringLiteral(" mėn. ") + a.day +
           QStringLiteral("d. iki ") + b.year + QStringLiteral(" m. ") + b.month + QStringLiteral(" mėn. ") + b.day +
           QStringLiteral(" d.");
    const int sum = sumBefore + o.calendarDays;
    // With the short wording l4 stays empty, and the footer line that shows it is blank.
    if (shortWording) {
        o.l3 = QStringLiteral("viso ") + QString::number(o.calendarDays) + QStringLiteral(" kalendorinių dienų. ");
    } else {
        o.l3 = QStringLiteral("viso ") + QString::number(o.calendarDays) + QStringLiteral(" kalendorinių dienų (") +
               QString::number(r.PAG) + QStringLiteral(" darbo dienų).");
        o.l4 = QStringLiteral("Atostogų trukmė ") + QString::number(sum) + QStringLiteral(" kalendorinių dienų, iš jų ") +
               QString::number(orderWorkingDays) + QStringLiteral(" darbo dienų.");
    }
    return o;
}

namespace {

struct OrderRow {
    OrderLines lines;
};

// The header is laid out from the top with a running y, so a logo pushes everything below it down.
// As in the slip, cur is read during printing and must outlive the run.
Layout orderLayout(const ReportSession& s, const OrderKey& key, const QString& name, const OrderTexts& texts,
                   std::shared_ptr<const QImage> logo, const OrderRow* cur) {
    Layout l;
    l.title = kOrderTitle;
    Band h;
    int y = 0;
    if (logo && !logo->isNull()) {
        const int w = 1844, hgt = 1083;
        // The logo is centred at (7200 - 1844) / 2 = 2678, and the company lines then start at
        // 1083 + 100 = 1183 instead of 0.
        h.elements.push_back(image((kWidth - w) / 2, 0, w, hgt, logo));
        y = hgt + 100;
    }
    for (int i = 0; i < 3; ++i) {
        h.elements.push_back(textAt(0, y, kWidth, s.company[i], serif(14, true), Qt::AlignHCenter, 280));
        y += 290;
    }
    y += 150;
    h.elements.push_back(textAt(0, y, kWidth, QStringLiteral("ĮSAKYMAS"), serif(14, true), Qt::AlignHCenter, 280));
    y += 330;
    // The cut at 60 characters applies to the whole heading, its fixed words included.
    h.elements.push_back(textAt(0, y, kWidth,
                                (QStringLiteral("DĖL ") + app::rclip(name).toUpper() + QStringLiteral(" ATOSTOGŲ")).left(60),
                                serif(12, true), Qt::AlignHCenter, 260));
    y += 350;
    const DateWords d = wordsOf(key.date);
    h.elements.push_back(textAt(0, y, kWidth,
                                d.year + QStringLiteral("m. ") + d.month + QStringLiteral(" mėn. ") + d.day +
                                    QStringLiteral(" d.   Nr.") + app::rclip(key.number),
                                serif(10), Qt::AlignHCenter));
    h.height = y + 400;
    l.pageHeader = h;

    Band dt;
    dt.height = 660;
    dt.elements.push_back(valueAt(
        0, 0, kWidth, [cur] { return cur->lines.l1; }, serif(10)));
    dt.elements.push_back(valueAt(
        0, 210, kWidth, [cur] { return cur->lines.l2; }, serif(10)));
    dt.elements.push_back(valueAt(
        0, 420, kWidth, [cur] { return cur->lines.l3; }, serif(10)));
    l.details[0] = dt;

    Band f;
    // Being in the footer, this shows l4 of the row that is current when the footer is printed,
    // not one line for each vacation.
    f.elements.push_back(valueAt(
        0, 0, kWidth, [cur] { return cur->lines.l4; }, serif(10)));
    // The free text may wrap within a box from 300 to 1100, which keeps it above the signature
    // line at 1200.
    Element free = textAt(0, 300, kWidth, texts.text, serif(10), Qt::AlignLeft, 800);
    free.multiline = true;
    f.elements.push_back(free);
    f.elements.push_back(textAt(0, 1200, 3600, texts.headPosition, serif(10)));
    f.elements.push_back(textAt(3600, 1200, 3600, texts.headName, serif(10), Qt::AlignRight));
    f.elements.push_back(textAt(0, 1600, 3000, QStringLiteral("Susipažinau:"), serif(10)));
    f.elements.push_back(textAt(0, 1850, 4000, app::rclip(name), serif(10)));
    f.elements.push_back(textAt(0, 2100, 3000, QStringLiteral("Data"), serif(10)));
    f.height = 2350;
    l.pageFooter = f;
    return l;
}

}  // namespace

RunResult T6_R2(st::Context& ctx, Host& host, const ReportSession& s, const OrderPerson& p,
                const std::function<OrderTexts()>& askTexts) {
    ui::TableUse uses[] = {ui::TableUse(ctx.table<db::ATOST>(), 1), ui::TableUse(ctx.table<db::PAVAD>(), 0),
                           ui::TableUse(ctx.table<db::ATOIST>(), 1), ui::TableUse(ctx.table<db::ZIM14>(), 1)};
    (void)uses;
    const std::optional<LatestOrder> o = T6_R_S(ctx, p.card.TN);
    if (!o) return {};
    // The texts are asked for only once an order has been found, so the user is not questioned in
    // vain. Without a callback they stay at their defaults.
    const OrderTexts texts = askTexts ? askTexts() : OrderTexts{};
    const TypeRows types = readTypes(ctx);
    std::vector<db::ATOST_Rec> rows;
    for (const db::ATOST_Rec& r : o->records)
        if (r.AD == o->key.date && r.AN.str() == o->key.number) rows.push_back(r);
    // The rows are put in order of their first day because the running total follows the order of
    // printing.
    std::stable_sort(rows.begin(), rows.end(), [](const db::ATOST_Rec& a, const db::ATOST_Rec& b) { return a.APR < b.APR; });
    // Finds the span from the earliest start to the latest planned end, so the holidays are read
    // once for all rows.
    int32_t from = 0, to = 0;
    for (const db::ATOST_Rec& r : rows) {
        if (from == 0 || r.APR < from) from = r.APR;
        to = std::max(to, r.APB.value());
    }
    const Holidays holidays = readHolidays(ctx, from, to);
    // The firm name is upper-cased before the comparison, so its case does not matter; a match
    // drops the working days and the closing total from the text.
    const bool shortWording = dlg::upper1257(app::rclip(ctx.table<db::ZIM14>().rec.FIRMA.str())) == QLatin1String("TIRVAS");
    const QString position = dlg::PAVADIN(ctx, 33, p.card.PAR);
    const int orderDays = o->totals.workingDays;
    OrderRow cur;
    int sum = 0;
    ListWalk<db::ATOST_Rec> walk(rows, [&](Engine& e, const db::ATOST_Rec& r) {
        // sum is passed before this row's days are added, since orderLines adds them itself. For
        // vacations of 14 and 7 days it gets 0, then 14, and l4 reads 14, then 21.
        cur.lines =
            orderLines(r, p.name, position, T6_R_F2(types, QString::number(r.TIPAS)), holidays, sum, orderDays, shortWording);
        sum += cur.lines.calendarDays;
        e.detail(0);
    });
    RunOptions ro;
    ro.perCycle = 25;
    return runReport(host, walk, orderLayout(s, o->key, p.name, texts, rpt::companyLogo(ctx), &cur), ro);
}

}  // namespace hr::vac
