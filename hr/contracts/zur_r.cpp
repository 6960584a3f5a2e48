// The contract registration journal, a bound book: a title page, one
// numbered row per employee with his latest contract, the sheets numbered,
// a closing page where the sheets are certified.
#include "dialogs/values.h"
#include "forms/form_core.h"
#include "hr/contracts/contract_registers.h"
#include "report/ruled_table.h"
#include "tables/employees.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"
#include "users/status.h"

#include <unordered_map>

namespace hr::contracts {

namespace {

using namespace rpt;

const FontSpec kFixed = font(QStringLiteral("Times New Roman"), 8);
const FontSpec kHeading = font(QStringLiteral("Times New Roman"), 7);
const FontSpec kTitle = font(QStringLiteral("Times New Roman"), 20, true);
const FontSpec kTurned = font(QStringLiteral("Times New Roman"), 12);
const FontSpec kRow = font(QStringLiteral("Arial Narrow"), 8);
// The width of the page body. The last column of the table ends here, and so does the page number
// field of the footer: 8693 + 2000 = 10693.
constexpr int kBody = 10693;

// The zeros and the empty employer also stand for an employee without a contract.
struct Contract {
    int32_t number = 0, date = 0, start = 0;
    QString employer;
};
// The one row shared by the walk, which fills it, and the layout, whose cells read it through a
// pointer as each row is printed. n is the row's number in the book and goes from 0 to 1 with the
// first accepted employee.
struct Row {
    int64_t n = 0;
    db::ZM01D_Rec card{};
    Contract contract;
};

// Pads with leading zeros and leaves a zero blank: 123 with 7 digits gives "0000123". A longer
// number is not cut.
QString zeros(int64_t v, int digits) { return v == 0 ? QString() : QStringLiteral("%1").arg(v, digits, 10, QLatin1Char('0')); }
QString blankZero(int64_t v) { return v == 0 ? QString() : QString::number(v); }

// first() loads the contracts into a map and then hands over to next(), which steps through the
// employees, skips those who do not belong in the book and fills the shared row. print() then only
// chooses the bands.
class JournalWalk : public Walk {
public:
    JournalWalk(st::Context& ctx, Row* cur) : ctx_(ctx), cur_(cur) {}
    bool first() override {
        // Every employee's latest contract, from one walk of the contracts
        // in key order: the last row of an employee is his latest.
        auto& s = ctx_.table<db::ZMSUTA>();
        s.set(db::ZMSUTA::TNDATA_KEY);
        while (s.next()) latest_[s.rec.TN] = Contract{s.rec.SUTNR, s.rec.SUTDATA, s.rec.DPDAT, s.rec.DARBD.str()};
        // The loop ends alike at the end of the table and on a failed read, so the error code is
        // looked at here to tell them apart.
        readFault(QStringLiteral("ZMSUT"));
        auto& z = ctx_.table<db::ZM01D>();
        // Counts every employee record, also those skipped later, so it is an upper bound of the
        // rows. It is kept at 1 or more even for an empty table.
        total_ = std::max<int64_t>(1, z.records());
        z.set(db::ZM01D::SUT_KEY);
        return next();
    }
    bool next() override {
        auto& z = ctx_.table<db::ZM01D>();
        while (z.next()) {
            ++read_;
            const db::ZM01D_Rec& r = z.rec;
            const int32_t out = usr::DARB_ATLEISTAS(r);
            // A zero date passes. A dismissal on the first day of the limit itself stays in the
            // book; only an earlier one is left out.
            if (out != 0 && out < dismissedFrom_) continue;
            if (usr::NE_PERS_F1(r) != 0 || usr::TAIS_RINK(ctx_, r) != 1) continue;
            // The record is copied, so the row does not depend on the table's buffer, which the
            // next read changes.
            cur_->card = r;
            auto it = latest_.find(r.TN);
            // An employee without a contract still gets a row. The empty contract replaces the one
            // left from the previous employee, which would otherwise be printed under the wrong
            // name.
            cur_->contract = it == latest_.end() ? Contract{} : it->second;
            // Raised only for an accepted employee, so those skipped leave no gaps in the
            // numbering.
            ++cur_->n;
            return true;
        }
        readFault(QStringLiteral("ZM01D"));
        return false;
    }
    void print(Engine& e) override {
        // The number is 1 only for the first row, so the title page comes once, ahead of it.
        if (cur_->n == 1) e.detail(1);
        e.detail(2);
    }
    int64_t total() const override { return total_; }
    int64_t stepOf() const override { return 1; }

private:
    // The end of the table is not a fault; any other error is shown with the table's name. The
    // error is cleared in both cases, so it does not carry over to the next read.
    void readFault(const QString& table) {
        if (ctx_.errorCode() != 0 && ctx_.errorCode() != st::E_EOF) ui::STANDARDWARNING(ctx_, 35, table);
        ctx_.error().clear();
    }
    st::Context& ctx_;
    Row* cur_;
    std::unordered_map<int, Contract> latest_;
    // Employees dismissed before 8 May 1996 are not in the book.
    const int32_t dismissedFrom_ = st::dayNumber(1996, 5, 8);
    int64_t total_ = 1, read_ = 0;
};

// The box is given as it lies on the page, before turning: narrow in width and tall in height,
// such as 260 by 5600, with the text running along the height.
Element turned(int x, int y, int w, int h, const QString& t, FontSpec f = kTurned, Qt::Alignment a = Qt::AlignHCenter) {
    Element e = text(x, y, w, h, t, f, a);
    e.angle = 90;
    return e;
}

// The cells keep the pointer to the row, not its values, so the row must live until the report has
// run.
Layout journalLayout(const rpt::ReportSession& s, const Row* cur, const QString& company, const QString& company2) {
    Layout l;
    l.title = kJournalTitle;
    l.landscape = true;
    Band h;
    // An empty company line is skipped but the others keep their places: with the second one
    // empty, the third still stands at 300. The three end at 450, above the table's top at 500.
    for (int i = 0; i < 3; ++i)
        if (!s.company[i].isEmpty()) h.elements.push_back(text(0, i * 150, 5000, 150, s.company[i], kFixed));
    const int top = 500, head = 700;
    const QStringList captions = {
        QStringLiteral("Eil.\nNr."),
        QStringLiteral("Darbo sutarties\nNr., jos\nsudarymo data"),
        QStringLiteral("Darbdavio vardas,pavardė"),
        QStringLiteral("Darbuotojo  vardas,pavardė"),
        QStringLiteral("Darbuotojo  \nasmens kodas\n(gimimo data)"),
        QStringLiteral("Darbuotojo  \nsoc. draud.\npažym. Nr."),
        QStringLiteral("Darbo\npradžios\ndata"),
        QStringLiteral("Darbo\nsutarties\npakeitimas"),
        QStringLiteral("Darbo sutarties\nnutraukimo data ir\npagrindas"),
        QStringLiteral("Neteisingo\nįrašo\ništaisymas"),
        QStringLiteral("Darbdavio ar jo\nįgalioto asmens\nparašas ir data"),
        QStringLiteral("Darbuotojo parašas\nir data, kurią jis gavo\nantrąjį  darbo sutarties\negzempliorių")};
    // The captions, and under them the columns' numbers.
    const RuledTable table({0, 450, 1500, 2750, 4050, 5000, 5950, 6750, 7500, 8650, 9250, 9950, kBody},
                           {20, 20, head - 40, kHeading, Qt::AlignCenter}, {30, 10, 340, kRow});
    const CellText number{0, head, 180, kHeading, Qt::AlignHCenter};
    // The frame takes in the captions and the row of column numbers, 700 + 180 = 880, so the
    // header band ends at 500 + 880 = 1380.
    table.frame(h, top, head + 180);
    table.underline(h, 0, 12, top + head);
    for (int c = 0; c < 12; ++c) {
        table.caption(h, c, c + 1, top, captions[c]);
        table.caption(h, c, c + 1, top, QString::number(c + 1), number);
    }
    h.height = top + head + 180;
    l.pageHeader = h;

    Band f;
    f.height = 250;
    f.elements.push_back(field(
        8693, 40, 2000, 200, QString(),
        [](const RunInfo& i) { return Value(QStringLiteral("Lapo Nr. ____ ") + QString::number(i.page).left(3)); }, kFixed,
        Qt::AlignRight));
    l.pageFooter = f;

    // The title: turned a quarter, running up the page.
    Band t;
    t.height = 5600;
    // Without the break the first rows would follow on the title page.
    t.pageBreakAfter = true;
    t.elements.push_back(turned(1500, 0, 500, 5600, QStringLiteral("Darbo sutarčių registracijos žurnalas"), kTitle));
    t.elements.push_back(turned(3000, 0, 260, 5600, company));
    t.elements.push_back(turned(3260, 0, 260, 5600, company2));
    // A line of no width is upright on the sheet and so runs along the turned text. It leaves 200
    // free at each end of the 5600.
    t.elements.push_back(line(3540, 200, 0, 5200, 5));
    t.elements.push_back(turned(3560, 0, 200, 5600,
                                QStringLiteral("(įmonės, įstaigos ar organizacijos pavadinimas, kodas ir adresas)"), kHeading));
    t.elements.push_back(
        turned(5000, 0, 260, 5600, QStringLiteral("Pradėta _____ m. __________________     _____ d."), kTurned, Qt::AlignLeft));
    t.elements.push_back(
        turned(5600, 0, 260, 5600, QStringLiteral("Baigta _____ m. __________________     _____ d."), kTurned, Qt::AlignLeft));
    l.details[1] = t;

    Band d = table.row(360);
    auto cell = [&](int c, ValueFn v, bool wrap = false) {
        Element& e = table.cell(d, c, std::move(v));
        // A name wraps over the row's two lines and is cut there.
        if (wrap) e.align = Qt::Alignment::fromInt(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
    };
    cell(0, [cur](const RunInfo&) { return Value(QString::number(cur->n)); });
    // Trimming takes away the joining space when the number or the date is blank.
    cell(1, [cur](const RunInfo&) {
        return Value((blankZero(cur->contract.number) + QLatin1Char(' ') + app::shortDate(cur->contract.date)).trimmed());
    });
    cell(
        2, [cur](const RunInfo&) { return Value(cur->contract.employer); }, true);
    cell(
        3, [cur](const RunInfo&) { return Value(cur->card.PVT.str()); }, true);
    cell(4, [cur](const RunInfo&) { return Value(zeros(cur->card.ASM_KOD.value().toInt(), 11)); });
    cell(5, [cur](const RunInfo&) { return Value(cur->card.SOC_SER.str() + zeros(cur->card.SOC_NR, 7)); });
    cell(6, [cur](const RunInfo&) { return Value(app::shortDate(cur->contract.start)); });
    // Columns 7, 9, 10 and 11, counted from 0, are given no cell, so they stay empty within the
    // ruling.
    cell(8, [cur](const RunInfo&) {
        return Value(app::shortDate(cur->card.ATDAT) + QStringLiteral(", str.") + blankZero(cur->card.ATL_STR) +
                     QStringLiteral("p.") + blankZero(cur->card.ATL_PKT));
    });
    l.details[2] = d;

    // The closing page, its texts turned like the title's.
    Band c;
    c.height = 5600;
    c.elements.push_back(turned(3000, 0, 300, 5600, QStringLiteral("Šioje knygoje sunumeruota"), kTurned));
    c.elements.push_back(line(3700, 1000, 0, 3600, 5));
    c.elements.push_back(turned(3720, 0, 200, 5600, QStringLiteral("(žodžiais)"), kHeading));
    c.elements.push_back(turned(4100, 0, 300, 5600, QStringLiteral("lapai(ų)"), kTurned));
    c.elements.push_back(turned(5000, 0, 300, 5600, QStringLiteral("Darbdavys"), kTurned));
    c.elements.push_back(line(5700, 1000, 0, 3600, 5));
    c.elements.push_back(turned(5720, 0, 200, 5600, QStringLiteral("(vardas,pavardė,parašas)"), kHeading));
    l.summary = c;
    return l;
}

}  // namespace

rpt::RunResult ZUR_R(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s) {
    auto& zim = ctx.table<db::ZIM14>();
    ui::TableUse useZim(zim), useZm(ctx.table<db::ZM01D>()), useSut(ctx.table<db::ZMSUTA>()), useRules(ctx.table<db::TAISEIL>());
    // Only the first record read is used. If there is none, the buffer is cleared, so the title
    // page shows no company data left from earlier, and the report still runs.
    zim.set(-1);
    if (!zim.next()) zim.clear();
    ctx.error().clear();
    const db::ZIM14_Rec& z = zim.rec;
    const QString company = (z.IP.str() + z.IP2.str()).left(90);
    // The code is padded or cut to exactly 15 characters. With its two labels that makes 6 + 15 +
    // 10 = 31, which leaves 44 of the 75 for the address.
    const QString company2 = (QStringLiteral("Kodas ") + z.IP_KOD.str().leftJustified(15, QLatin1Char(' '), true) +
                              QStringLiteral(", adresas ") + z.ADRESAS.str())
                                 .left(75);
    // Declared before the walk and the layout because both hold its address; it must stay in place
    // until the run returns.
    Row cur;
    JournalWalk walk(ctx, &cur);
    RunOptions o;
    o.perCycle = 25;
    // The closing band is higher than what a page holds below a row, so it
    // begins a page of its own.
    Layout l = journalLayout(s, &cur, company, company2);
    return runReport(host, walk, std::move(l), o);
}

}  // namespace hr::contracts
