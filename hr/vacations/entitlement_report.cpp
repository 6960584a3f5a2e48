/*
 * Builds the vacation entitlement list as of one date, on paper and as an export, with one line
 * per employee for the first position. ATA53_R reads the employees, keeps and sorts those to be
 * listed, and hands them to a walk that the report engine drives. For each employee the walk works
 * out the figures into one shared line, adds it to the export, then prints the detail band, whose
 * cells read that line through a pointer. The shared line and the export must therefore outlive
 * the run.
 */
#include "hr/vacations/entitlement_report.h"

#include "dialogs/helpers.h"
#include "hr/vacations/report_rows.h"
#include "hr/vacations/seniority.h"
#include "report/export.h"
#include "report/ruled_table.h"
#include "tables/absence.h"
#include "tables/employees.h"
#include "ui/checkopen.h"

#include <algorithm>
#include <limits>

namespace hr::vac {

using namespace rpt;

// Only the first byte of SD10 is looked at: a digit 1 to 9 leaves the employee out, while a blank
// or any other character counts as 0.
bool listedForEntitlement(const db::ZM01D_Rec& c) {
    const char f = c.SD10.data()[0];
    const int flag = f >= '0' && f <= '9' ? f - '0' : 0;
    return c.ATDAT == 0 && flag == 0;
}

EntitlementLine entitlementLine(const Employee& e, int32_t date) {
    const db::ZM01D_Rec& c = e.card;
    EntitlementLine l;
    l.tn = c.TN;
    l.name = c.PVT.str();
    int dn = 0, ddn = 0;
    // The loop stops at the first later change, so the rows must be in date order. The last one on
    // or before the date wins and sets both figures, even to 0.
    for (const db::PRATOST_Rec& r : e.changes) {
        if (r.ETAT_NR != 0 && r.ETAT_NR != 1) continue;
        if (r.METAI > date) break;
        dn = r.DNSK;
        ddn = r.DD;
    }
    if (dn == 0) dn = c.AT_DN_SK != 0 ? int(c.AT_DN_SK) : 28;
    const int week = weekDays(c, 1) == 5 ? 5 : 6;
    // Without working days of its own, the number is derived from the calendar days as dn * week /
    // 7. For 30 days and a five-day week that is 2143 hundredths, so 21 days.
    if (ddn == 0) {
        // To 0.01 half away from zero, then cut to whole days.
        const int64_t hundredths = (int64_t(dn) * week * 100 * 2 + 7) / (7 * 2);
        ddn = int(hundredths / 100);
        // A very small number can be cut to nothing: 1 calendar day in a five-day week gives 71
        // hundredths, hence 0, and the usual yearly number is taken instead.
        if (ddn == 0) ddn = week == 5 ? 20 : 24;
    }
    l.seniority = STAZAS(e, st::dateOfDay(date).year(), c.DPDAT, date, 1);
    l.calendarDays = dn;
    l.workingDays = ddn;
    l.total = dn + l.seniority;
    l.totalWorking = ddn + l.seniority;
    // One pair of figures is kept and the other zeroed, after both totals are added up. With 28
    // days, 3 for seniority and a five-day week, the working side shows 20 and 23.
    if (date >= st::dayNumber(2017, 7, 1) && !calendarDaysCard(c)) {
        l.calendarDays = l.total = 0;
    } else {
        l.workingDays = l.totalWorking = 0;
    }
    return l;
}

namespace {

const FontSpec kBody = font(QStringLiteral("Arial"), 9);
const FontSpec kHead = font(QStringLiteral("Arial"), 9, true);

// The cells capture the pointer, not the values, so one layout serves every employee.
Layout entitlementLayout(const ReportSession& s, int32_t date, const EntitlementLine* cur) {
    Layout l;
    l.title = kEntitlementTitle;
    const RuledTable t({0, 3000, 3700, 4400, 5100, 5900, 6600, 7200}, {20, 10, 180, kHead, Qt::AlignHCenter},
                       {40, 15, 190, kBody}, 10);
    Band h;
    for (int i = 0; i < 3; ++i) h.elements.push_back(text(0, i * 180, 4500, 180, s.company[i], kBody));
    h.elements.push_back(field(
        4800, 0, 2400, 180, QString(),
        [](const RunInfo& i) { return Value(QStringLiteral("Puslapio Nr. ") + QString::number(i.page)); }, kBody,
        Qt::AlignRight));
    h.elements.push_back(
        text(4800, 180, 2400, 180,
             dottedDate(st::dayNumber(s.printed.date())) + QLatin1Char(' ') + s.printed.time().toString(QStringLiteral("HH:mm")),
             kBody, Qt::AlignRight));
    h.elements.push_back(text(0, 700, t.right(), 260, QStringLiteral("Atostogų priklausymas"),
                              font(QStringLiteral("Arial"), 12, true), Qt::AlignHCenter));
    h.elements.push_back(text(0, 980, t.right(), 200, dottedDate(date), kBody, Qt::AlignHCenter));
    // The entitlement and the total each over their calendar and working days.
    const int top = 1300, hh = 400;
    h.height =
        top + t.head(h, top, hh, 200, {{2, 4, QStringLiteral("Priklauso atostogų")}, {5, 7, QStringLiteral("Viso")}},
                     {QStringLiteral("Darbuotojas"), QStringLiteral("Tab. Nr."), QStringLiteral("K. d."), QStringLiteral("D. d."),
                      QStringLiteral("Už stažą"), QStringLiteral("K. d."), QStringLiteral("D. d.")});
    // The band is copied here, so its elements and height must be complete by now.
    l.pageHeader = h;
    Band d = t.row(220, RuledTable::Rules::None);
    t.cell(d, 0, [cur](const RunInfo&) { return Value(cur->name.left(35)); });
    auto num = [&](int c, std::function<int()> v) {
        t.cell(
            d, c, [v](const RunInfo&) { return Value(int64_t(v())); }, Qt::AlignRight, QStringLiteral("@n5b"));
    };
    num(1, [cur] { return cur->tn; });
    num(2, [cur] { return cur->calendarDays; });
    num(3, [cur] { return cur->workingDays; });
    num(4, [cur] { return cur->seniority; });
    num(5, [cur] { return cur->total; });
    num(6, [cur] { return cur->totalWorking; });
    l.details[0] = d;
    return l;
}

class EntitlementWalk : public Walk {
public:
    EntitlementWalk(std::vector<Employee> e, int32_t date, EntitlementLine* cur, ExportRun* out)
        : e_(std::move(e)), date_(date), cur_(cur), out_(out) {}
    bool first() override {
        i_ = 0;
        return !e_.empty();
    }
    bool next() override { return ++i_ < e_.size(); }
    // The shared line must be filled before the detail band is printed, or the cells would show
    // the previous employee.
    void print(Engine& e) override {
        *cur_ = entitlementLine(e_[i_], date_);
        const EntitlementLine& l = *cur_;
        out_->line({l.name, QString::number(l.tn), QString::number(l.calendarDays), QString::number(l.workingDays),
                    QString::number(l.seniority), QString::number(l.total), QString::number(l.totalWorking)});
        e.detail(0);
    }
    int64_t total() const override { return int64_t(e_.size()); }

private:
    std::vector<Employee> e_;
    int32_t date_;
    EntitlementLine* cur_;
    ExportRun* out_;
    size_t i_ = 0;
};

}  // namespace

RunResult ATA53_R(st::Context& ctx, Host& host, const ReportSession& s, int32_t date) {
    std::vector<Employee> all = readEmployees(ctx, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max());
    std::vector<std::pair<QByteArray, size_t>> order;
    // The sort key is the upper-case name in code page 1257 bytes, paired with its index so that
    // whole employee records are not moved while sorting.
    for (size_t i = 0; i < all.size(); ++i)
        if (listedForEntitlement(all[i].card)) order.emplace_back(st::toCp1257(dlg::upper1257(all[i].card.PVT.str())), i);
    // Employees with equal names keep the order they were read in.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Employee> listed;
    listed.reserve(order.size());
    // The records are moved out, so `all` must not be used after this loop.
    for (const auto& o : order) listed.push_back(std::move(all[o.second]));
    ExportRun out;
    out.line({QStringLiteral("ATOSTAGŲ PRIKLAUSYMAS")});
    out.line({dashedDate(date)});
    out.line({QStringLiteral(" ")});
    out.line({QStringLiteral("Vardas, pavardė"), QStringLiteral("Tab.Nr."), QStringLiteral("Priklauso atostogų"),
              QStringLiteral(" "), QStringLiteral("Stažas"), QStringLiteral("Viso")});
    out.line({QStringLiteral(" "), QStringLiteral(" "), QStringLiteral("Kal. d."), QStringLiteral("Darb. d."),
              QStringLiteral(" "), QStringLiteral("Kal. d."), QStringLiteral("Darb. d.")});
    EntitlementLine cur;
    EntitlementWalk walk(std::move(listed), date, &cur, &out);
    RunOptions ro;
    ro.perCycle = 25;
    ro.afterWalk = [&out] { out.commit(); };
    RunResult r = runReport(host, walk, entitlementLayout(s, date, &cur), ro);
    // With nobody listed, the export is committed here and holds just its headings.
    if (r.empty) out.commit();
    return r;
}

}  // namespace hr::vac
