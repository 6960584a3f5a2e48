// The line form ATOISB_F of a group vacation order: the employee, the
// working year picked from the list of his working years with their
// balances, the dates, the day count and its day calendar, the position.
// The day calendar lives in the form until the line is completed: the line,
// its vacation record and the day rows are written then, in one
// transaction; a cancelled line leaves everything as it was.  The counts
// are the core's (line_balance.h, group_orders.h).
#include "dialogs/messages.h"
#include "dialogs/values.h"
#include "forms/fields.h"
#include "forms/form.h"
#include "forms/page_table.h"
#include "hr/calendar/atost.h"
#include "hr/employees/employees.h"
#include "hr/vacations/group_orders.h"
#include "hr/vacations/line_balance.h"
#include "hr/vacations/order_windows.h"
#include "hr/vacations/windows.h"
#include "tables/employees.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "tables/worktime.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"
#include "users/status.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace hr::vac {

namespace {

using L = db::ATOISB_Rec;
// The greatest difference allowed between the end and the start date. With the start on day 1000,
// an end on day 2100 is accepted and one on day 2101 refused.
constexpr int kMaxDays = 1100;
// Every second period's row is shaded, highlighted or not.
const QColor kShade(255, 128, 128);

// There is a single button, so the answer is not looked at; a caller that has to refuse something
// returns false itself.
void message(const QString& text) {
    ui::MessageRequest m;
    m.caption = QStringLiteral("Dėmesio");
    m.text = text;
    m.icon = ui::Icon::Exclamation;
    m.labels = {QStringLiteral("Tęsti")};
    m.defaultButton = 1;
    ui::messageSeam().ask(m);
}

void noIdMessage() {
    message(
        QStringLiteral("Nepavyko suteikti atostogų identifikatoriaus (sąrašas 4, kodas 301): skaitiklis užimtas "
                       "arba sugadintas.|Eilutė neįrašyta: bandykite dar kartą."));
}

// The state and rules of one line while its window runs. l_ refers to the record of the window's
// table, so fields, checks and writes see the same line. open() comes first, then the field checks
// and afterEvent() follow the clerk, complete() settles the record identifier, and side() makes
// the writes that depend on it.
class LineForm {
public:
    LineForm(st::Context& ctx, fm::FormWindow& w, const db::ATOISA_Rec& stored, const db::ATOISA_Rec& edited)
        : ctx_(ctx), w_(w), l_(fm::recordOf<L>(w.table())), stored_(stored), edited_(edited), request_(w.request()) {}

    std::vector<fm::Field> fields();
    void open();
    bool complete();
    ri::SideWrites side();

private:
    bool annual() const { return isAnnualType(edited_.TIPAS); }
    int week() const { return lineWeek(card_, l_); }
    std::optional<db::ZM01D_Rec> cardOf(int tn);
    void loadEmployee();
    void buildBalances();
    void showPeriods();
    QWidget* makePeriods(QWidget* page);
    bool employeeAccepted();
    void rebuildDays();
    void DETALIZACIJA();
    void details();
    void afterEvent();

    st::Context& ctx_;
    fm::FormWindow& w_;
    L& l_;
    // Two states of the same order: the vacation type and the start for the balances come from
    // edited_, while searching for and writing the vacation record go by stored_.
    const db::ATOISA_Rec stored_, edited_;
    const int request_;
    L snapshot_{};  // the line as stored, for a change
    db::ZM01D_Rec card_{};
    Company company_;
    Employee employee_;
    line::Balances balances_;
    std::vector<line::PeriodRow> periods_;
    // The day calendar and what it was last built for.
    DayList days_;
    // daysChanged_ says that the day rows must be written with the line. calendarShown_ is set
    // once the clerk has opened the day calendar, and from then on DETALIZACIJA leaves the days
    // alone.
    bool daysChanged_ = false;
    bool calendarShown_ = false;
    int32_t builtStart_ = 0, builtEnd_ = 0, builtNd_ = 0;
    int builtTn_ = 0, builtWeek_ = 0;
    bool markShown_ = false;
    // The employee the balances were counted for and the position the periods were listed for.
    // They are compared with the line to see whether the work has to be done again.
    int balancesFor_ = -1, positionFor_ = -1;
    QTableWidget* periodsTable_ = nullptr;
    // These two are tied to their controls by fields(), so they can be used only after the window
    // has been built.
    fm::Handle<QPushButton> detailsButton_;
    fm::Handle<QLabel> mark_;
};

// Looks the employee up by number and returns a copy of the card, which later reads of ZM01A do
// not disturb. Number 0 is not searched for, and the error of a failed search is cleared, so "not
// found" is told by the empty result alone.
std::optional<db::ZM01D_Rec> LineForm::cardOf(int tn) {
    auto& z = ctx_.table<db::ZM01A>();
    z.clear();
    z.rec.TN = int16_t(tn);
    const bool found = tn != 0 && z.get(db::ZM01A::TN_KEY);
    ctx_.error().clear();
    if (!found) return std::nullopt;
    return z.rec;
}

void LineForm::loadEmployee() {
    const std::optional<db::ZM01D_Rec> c = cardOf(l_.TN);
    card_ = c ? *c : db::ZM01D_Rec{};
    // A number without a card gets a blank card that keeps the number, so the code after this can
    // run on without a special case: the blank card has no hire dates, and no position counts as
    // worked.
    if (!c) card_.TN = l_.TN.value();
    employee_ = c ? readEmployee(ctx_, card_) : Employee{};
    employee_.card = card_;
    ctx_.error().clear();
}

// The balances as of the order's start, counted as the report windows count
// them when they open: from the company's first year, every order up to
// today, the use by the vacations' dates.
void LineForm::buildBalances() {
    const int32_t asOf = edited_.APR;
    std::array<bool, 4> works{};
    // Positions run from 1 to 4 and are stored at 0 to 3. The tests go from left to right, so
    // DARB_DIRB3 is asked only for an employee with a number and a hire date in that position.
    for (int p = 1; p <= 4; ++p)
        works[size_t(p - 1)] = card_.TN != 0 && hireDate(card_, p) != 0 &&
                               usr::DARB_DIRB3(ctx_, card_.TN, asOf, hireDate(card_, p), dismissalDate(card_, p), p) == 1;
    ctx_.error().clear();
    const line::Settings s{company_.firstYear, app::today(), false};
    balances_ = line::LIKUTIS(employee_, company_, asOf, works, s);
    // Noted so that accepting the same employee again does not count everything anew.
    balancesFor_ = l_.TN;
    showPeriods();
}

void LineForm::showPeriods() {
    periods_ = line::LAIKOT(card_, l_.ET_NR, balances_, QDate::currentDate().year());
    // Set before the check for the table, so the position counts as handled even when there is no
    // widget to fill yet. afterEvent() compares the line with it.
    positionFor_ = l_.ET_NR;
    if (!periodsTable_) return;
    periodsTable_->setRowCount(int(periods_.size()));
    for (int i = 0; i < int(periods_.size()); ++i) {
        const line::PeriodRow& r = periods_[size_t(i)];
        const QString cells[] = {QString::number(r.nr), r.period, r.balance.toString(2)};
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c == 2) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (r.even()) fm::setCellColors(item, fm::CellColors{QColor(), kShade, QColor(), kShade});
            periodsTable_->setItem(i, c, item);
        }
    }
    periodsTable_->setEnabled(!periods_.empty());
}

QWidget* LineForm::makePeriods(QWidget* page) {
    periodsTable_ = new QTableWidget(0, 3, page);
    periodsTable_->setObjectName(QStringLiteral("periods"));
    periodsTable_->setHorizontalHeaderLabels(
        {QStringLiteral("Periodas"), QStringLiteral("Laikotarpis"), QStringLiteral("Likutis")});
    periodsTable_->verticalHeader()->hide();
    periodsTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
    periodsTable_->setSelectionMode(QAbstractItemView::SingleSelection);
    periodsTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fm::keepCellColors(periodsTable_);
    periodsTable_->horizontalHeader()->setStretchLastSection(true);
    periodsTable_->setColumnWidth(0, 80);
    periodsTable_->setColumnWidth(1, 200);
    periodsTable_->setMinimumHeight(120);
    periodsTable_->setMaximumHeight(160);
    // A click on a period copies its first and last day into the line's LT0 and LT. The row number
    // indexes periods_, which showPeriods() fills together with the table, so the two must stay in
    // the same order. The focus then goes to the first date, where the clerk can correct it.
    QObject::connect(periodsTable_, &QTableWidget::cellClicked, &w_, [this](int row, int) {
        if (row < 0 || row >= int(periods_.size())) return;
        w_.pick([&] {
            l_.LT0 = periods_[size_t(row)].from;
            l_.LT = periods_[size_t(row)].to;
            return true;
        });
        w_.control(&L::LT0)->setFocus();
    });
    return periodsTable_;
}

// A picked or typed employee: one the user's rule set hides is refused, a
// new one brings his balances and his days.
bool LineForm::employeeAccepted() {
    if (l_.TN == 0) {
        dlg::MSGF(ctx_, 1022, 1, 0);
        return false;
    }
    const std::optional<db::ZM01D_Rec> c = cardOf(l_.TN);
    if (c && usr::TAIS_RINK(ctx_, *c) == 0) {
        ctx_.error().clear();
        message(QStringLiteral("Neleistinas tab. Nr."));
        return false;
    }
    ctx_.error().clear();
    // The order of the three calls counts: the balances are counted from the card and vacations
    // that loadEmployee() reads, and the day calendar uses the week derived from that card. For an
    // unchanged employee none of it is repeated.
    if (l_.TN != balancesFor_) {
        loadEmployee();
        buildBalances();
        DETALIZACIJA();
    }
    return true;
}

// The day calendar built again from the dates: for an annual or additional
// vacation its working days, for any other type none.
void LineForm::rebuildDays() {
    // The values are noted before the type is looked at, so that DETALIZACIJA treats these dates
    // as handled for the types without a day calendar too.
    builtStart_ = l_.APR;
    builtEnd_ = l_.APB;
    builtNd_ = l_.ND;
    builtTn_ = l_.TN;
    builtWeek_ = week();
    days_.clear();
    // Set for the types without days as well: the list is then empty, and the line is written with
    // an explicitly empty set of days.
    daysChanged_ = true;
    if (!annual()) return;
    for (int32_t d : lineDays(edited_.TIPAS, l_, week(), company_.holidays)) days_.push_back({d, true});
    // The duration follows the days: ten dates from lineDays() give 10. For other types the return
    // above leaves the number the clerk typed.
    l_.PAG = int16_t(days_.size());
}

// The days follow the dates until the clerk has marked them by hand in the
// day calendar.
void LineForm::DETALIZACIJA() {
    if (calendarShown_) return;
    // The days are built again only when the dates, the employee or the week differ from the last
    // build. Merely passing through a date field thus neither marks the days as changed nor
    // overwrites a duration typed by hand.
    if (l_.APR == builtStart_ && l_.APB == builtEnd_ && l_.ND == builtNd_ && l_.TN == builtTn_ && week() == builtWeek_) return;
    rebuildDays();
    w_.load();
}

void LineForm::details() {
    w_.pick([this] {
        // The calendar needs a start date. Without one the clerk is sent to that field, and the
        // days and the duration stay untouched.
        if (l_.APR == 0) {
            message(QStringLiteral("Neįvesta atostogų pradžios data!"));
            w_.control(&L::APR)->setFocus();
            return false;
        }
        const int n = ATOSTD_T(ctx_, days_, l_.APR, l_.APB, l_.ND, week(), &w_);
        // From here on the days count as the clerk's own, so later changes of date do not rebuild
        // them, apart from the case in the check of the end date. The count the calendar returns
        // becomes the duration.
        calendarShown_ = true;
        daysChanged_ = true;
        l_.PAG = int16_t(n);
        return true;
    });
}

void LineForm::afterEvent() {
    // showPeriods() notes the new position, so this runs once for a change and not after each
    // event. The balances are not counted again, since they are passed on whole and LAIKOT is
    // given the position.
    if (int(l_.ET_NR) != positionFor_) {
        // Another position: its working years, its week.
        showPeriods();
        DETALIZACIJA();
    }
    // The day calendar can be opened only for the types that have one and only once both dates are
    // there.
    detailsButton_->setEnabled(annual() && l_.APR > 0 && l_.APB != 0);
}

std::vector<fm::Field> LineForm::fields() {
    fm::Lookup employees;
    employees.exists = [this](int tn) { return cardOf(tn).has_value(); };
    employees.pick = [this](int* code, QWidget* parent) {
        auto& z = ctx_.table<db::ZM01D>();
        z.clear();
        // The ZM01D record carries the number both ways: the current one goes in before the list
        // is called, the picked one is read from it afterwards. A cancelled list or a number of 0
        // counts as no choice.
        z.rec.TN = int16_t(*code);
        if (fm::callWith(ctx_, fm::R_SELECT, [&] { emp::DARB_T(ctx_, 0, 0, parent); }) != fm::RS_COMPLETED) return false;
        *code = ctx_.table<db::ZM01D>().rec.TN;
        return *code != 0;
    };
    employees.name = [this](int tn) {
        const std::optional<db::ZM01D_Rec> c = cardOf(tn);
        return c ? c->PVT.str() : QString();
    };
    employees.nameObject = QStringLiteral("PVT");
    // Shows the message and gives false, so a check can be written as "condition or message".
    auto msg = [this](int nr) {
        dlg::MSGF(ctx_, nr, 1, 0);
        return false;
    };
    return {
        fm::tab(QStringLiteral("&Informacija")),
        fm::lookup(&L::TN, QStringLiteral("Darbuotojas:"), employees).chars(5).check([this](L&) { return employeeAccepted(); }),
        fm::date(&L::LT0, QStringLiteral("Už laikotarpį nuo:")).calendar(QStringLiteral("Pasirinkite laikotarpio datą nuo")),
        fm::date(&L::LT, QStringLiteral("iki:")).calendar(QStringLiteral("Pasirinkite laikotarpio datą iki")).check([msg](L& r) {
            // An empty end of the period is accepted, and so is one equal to the start; only an
            // end before the start brings message 4009.
            return r.LT == 0 || r.LT >= r.LT0 || msg(4009);
        }),
        fm::column(),
        fm::date(&L::APR, QStringLiteral("Pradžios data:")).calendar(QStringLiteral("Atostogų pradžia")).check([this](L&) {
            DETALIZACIJA();
            return true;
        }),
        fm::date(&L::APB, QStringLiteral("Pabaigos data:")).calendar(QStringLiteral("Atostogų pabaiga")).check([this, msg](L& r) {
            // A missing end is caught first, with a message of its own; otherwise the next test
            // would report it as a wrong range.
            if (r.APB == 0) return msg(1009);
            if (r.APB < r.APR || r.APB - r.APR > kMaxDays) return msg(5006);
            // A new end with no interruption date builds the days again, even
            // over days marked by hand.
            if (r.APB != builtEnd_ && r.ND == 0) {
                rebuildDays();
                w_.load();
            }
            // After the rebuild above this finds nothing changed and does no work. It matters when
            // there is an interruption date, or when something other than the end has changed.
            DETALIZACIJA();
            return true;
        }),
        fm::number(&L::PAG, QStringLiteral("Trukmė:"), QStringLiteral("@n_3B")).chars(4),
        fm::display<L>(QString(), [](L&) { return QStringLiteral("d.d."); }).named(QStringLiteral("dd")),
        fm::display<L>(QString(), [this](L&) { return markShown_ ? QStringLiteral("!") : QString(); })
            .named(QStringLiteral("MARK"))
            .as(mark_),
        fm::date(&L::ND, QStringLiteral("Nutraukimo data:"))
            .calendar(QStringLiteral("Pasirinkite nutraukimo datą"))
            .check([this, msg](L& r) {
                // 0 means that the vacation was not interrupted. Any other date must not lie
                // before the start; the start day itself is accepted.
                if (r.ND != 0 && r.ND < r.APR) return msg(4009);
                DETALIZACIJA();
                return true;
            }),
        fm::radio(&L::ET_NR, QStringLiteral("Etato Nr.:"),
                  {{QStringLiteral("1"), 0},
                   {QStringLiteral("2"), 1},
                   {QStringLiteral("3"), 2},
                   {QStringLiteral("4"), 3},
                   {QStringLiteral("visiems"), 9}}),
        fm::control(
            QString(),
            [this](QWidget* p) {
                auto* b = new QPushButton(QStringLiteral("Detalizacija"), p);
                b->setObjectName(QStringLiteral("Detalizacija"));
                b->setAutoDefault(false);
                QObject::connect(b, &QPushButton::clicked, &w_, [this] { details(); });
                return b;
            },
            [] {}, [] { return true; })
            .as(detailsButton_),
        fm::display<L>(QStringLiteral("ID:"),
                       [](L& r) {
                           return QString::number(r.ID) +
                                  (r.ATO_ID ? QStringLiteral("   ") + QString::number(r.ATO_ID) : QString());
                       })
            .named(QStringLiteral("ID")),
        fm::control(
            QString(), [this](QWidget* p) { return makePeriods(p); }, [] {}, [] { return true; })
            .named(QStringLiteral("periods"))
            .browsed()
            .acrossTab(),
    };
}

void LineForm::open() {
    // Taken before anything touches the line: complete() and side() need it as it was when the
    // form opened.
    snapshot_ = l_;
    company_ = readCompany(ctx_, newRulesStart());
    loadEmployee();
    // The line's stored day calendar.
    const int32_t id = l_.ATO_ID != 0 ? l_.ATO_ID.value() : request_ == fm::R_CHANGE ? lineRecordId(ctx_, stored_, l_) : 0;
    int marked = 0;
    if (const std::vector<int32_t>* rows = employee_.daysOf(id))
        for (int32_t d : *rows) {
            days_.push_back({d, true});
            ++marked;
        }
    // The mark "!" warns that the stored duration and the stored days disagree, as with a duration
    // of 10 and 9 day rows. It is decided once, at opening, and not worked out again while the
    // clerk edits.
    markShown_ = request_ == fm::R_CHANGE && annual() && l_.PAG != marked;
    // The stored line counts as the last build, so passing its fields unchanged does not replace
    // the stored days. On a new line choosing the employee changes the number, and that brings the
    // first build.
    builtStart_ = l_.APR;
    builtEnd_ = l_.APB;
    builtNd_ = l_.ND;
    builtTn_ = l_.TN;
    builtWeek_ = week();
    // Needs the company and the employee read above. It also lists the periods, so the call of
    // afterEvent() below finds the position already handled.
    buildBalances();
    mark_->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    w_.afterEvent = [this] { afterEvent(); };
    afterEvent();
    w_.load();
    w_.control(&L::TN)->setFocus();
}

bool LineForm::complete() {
    // The record the line stands for: a change keeps the one it had, a line
    // written before lines kept it takes the one its dates match.
    if (l_.ATO_ID == 0 && request_ == fm::R_CHANGE) l_.ATO_ID = lineRecordId(ctx_, stored_, snapshot_);
    // Still none, so a new identifier is issued. If that fails too, the completion is refused,
    // since the vacation record and its days could not be tied to the line.
    if (l_.ATO_ID == 0) {
        l_.ATO_ID = issueVacationId(ctx_);
        if (l_.ATO_ID == 0) {
            noIdMessage();
            ctx_.error().clear();
            return false;
        }
    }
    // Only a new line is tested for another vacation starting on the same day; a change goes on
    // with the record settled above.
    if (request_ == fm::R_INSERT) {
        const StartClash c = recordStartingWith(ctx_, stored_, l_);
        if (c.kind == StartClash::Other) {
            message(QStringLiteral("Darbuotojui jau įrašytos atostogos, prasidedančios ") + app::shortDate(c.rec.APR) +
                    QStringLiteral(" (įsakymas Nr. ") + c.rec.AN.str() + QStringLiteral(", ") + fm::dateText(c.rec.AD) +
                    QStringLiteral(").|Eilutė neįrašyta."));
            w_.control(&L::APR)->setFocus();
            return false;
        }
        // A record this order left behind for that day is the line's.
        if (c.kind == StartClash::Leftover) l_.ATO_ID = c.rec.ID.value();
    }
    return true;
}

ri::SideWrites LineForm::side() {
    // True when a change altered nothing that the vacation record or its days depend on, and the
    // write is then skipped. The identifier is compared too, so a line that has just received one
    // in complete() is written even if the clerk changed nothing.
    const bool same = request_ == fm::R_CHANGE && !daysChanged_ && l_.TN == snapshot_.TN && l_.LT0 == snapshot_.LT0 &&
                      l_.LT == snapshot_.LT && l_.PAG == snapshot_.PAG && l_.APR == snapshot_.APR && l_.APB == snapshot_.APB &&
                      l_.ND == snapshot_.ND && l_.ET_NR == snapshot_.ET_NR && l_.ATO_ID == snapshot_.ATO_ID;
    // A failure the engine itself does not name is told here.
    const bool tell = request_ == fm::R_INSERT || !w_.core().changed();
    // The first part names the two tables the write works on. The lambda keeps the two flags by
    // value but reads the line and the days through this form at the time of the write, so the
    // form must still exist then.
    return ri::SideWrites{{&ctx_.table<db::ATOST>(), &ctx_.table<db::ATOSTD>()}, [this, same, tell] {
                              if (same) return true;
                              LineWrite lw;
                              lw.order = stored_;
                              lw.line = l_;
                              // The earlier state of the line goes along only for a change; for a
                              // new line it stays unset.
                              if (request_ == fm::R_CHANGE) lw.before = snapshot_;
                              // Unset days and an empty list are different things: days that were
                              // not changed are left unset, while a changed calendar is passed on
                              // even with nothing ticked. Dates without a tick are left out, so of
                              // 12 dates with 10 ticked, 10 are passed.
                              if (daysChanged_) {
                                  std::vector<int32_t> marked;
                                  for (const DayTick& t : days_)
                                      if (t.tick) marked.push_back(t.date);
                                  lw.days = std::move(marked);
                              }
                              if (writeLineRows(ctx_, lw)) return true;
                              if (tell)
                                  tellWriteFailed(&w_, QStringLiteral("Nepavyko įrašyti eilutės atostogų."), ctx_.errorText());
                              return false;
                          }};
}

}  // namespace

void ATOISB_F(st::Context& ctx, const db::ATOISA_Rec& stored, const db::ATOISA_Rec& edited, QWidget* parent) {
    ui::TableUses uses{ctx.table<db::ATOISB>(),  ctx.table<db::ATOST>(),     ctx.table<db::ATOSTA>(), ctx.table<db::ATOSTD>(),
                       ctx.table<db::ATOIST>(),  ctx.table<db::SVENTINES>(), ctx.table<db::ZM01D>(),  ctx.table<db::ZM01A>(),
                       ctx.table<db::PRATOST>(), ctx.table<db::BIULDAT>(),   ctx.table<db::PASKYR>(), ctx.table<db::TAISEIL>(),
                       ctx.table<db::ZIM14>(),   {ctx.table<db::PAVAD>(), 0}};
    if (!uses.ok()) {
        fm::Call call(ctx);
        return;
    }
    fm::FormDecl d;
    d.table = &db::ATOISB::decl();
    d.tableName = QStringLiteral("ATOISB");
    d.confirm = fm::Confirm::Cancel23;
    d.deleteBeforeOpen = true;
    d.title = QStringLiteral("Atostogos");
    const st::TableDecl& td = db::ATOISB::decl();
    d.historyFields = {fm::fieldIndex(td, &L::TN), fm::fieldIndex(td, &L::APR),  fm::fieldIndex(td, &L::APB),
                       fm::fieldIndex(td, &L::ND), fm::fieldIndex(td, &L::PAG),  fm::fieldIndex(td, &L::LT0),
                       fm::fieldIndex(td, &L::LT), fm::fieldIndex(td, &L::ET_NR)};
    // A new line starts on the order's dates and takes its record's
    // identifier at once.
    d.prime = [&ctx, edited](st::Table& t) {
        L& l = fm::recordOf<L>(t);
        l.APR = edited.APR.value();
        l.APB = edited.APB.value();
        // If no identifier can be issued, the clerk is told, but the form still opens with 0 in
        // the line, and complete() tries once more.
        l.ATO_ID = issueVacationId(ctx);
        if (l.ATO_ID == 0) noIdMessage();
        ctx.error().clear();
    };
    // The window needs its declaration and LineForm needs the window, so the callbacks are made
    // before the form exists. They capture this pointer by reference, and it must be set before
    // the window runs.
    LineForm* form = nullptr;
    d.complete = [&form](st::Table&) { return form->complete(); };
    d.side = [&form](st::Table&) { return form->side(); };
    d.sideDelete = [&ctx, stored](st::Table& t) {
        // The line is copied here and the copy goes into the write, so the removal does not depend
        // on what the table's record holds by the time it runs.
        const L line = fm::recordOf<L>(t);
        return ri::SideWrites{{&ctx.table<db::ATOST>(), &ctx.table<db::ATOSTD>()},
                              [&ctx, stored, line] { return removeLineRows(ctx, stored, line); }};
    };
    fm::FormWindow w(ctx, d, parent ? parent : emp::windowParent());
    w.setObjectName(QStringLiteral("ATOISB_F"));
    if (!w.prepare()) return;
    // Made only after prepare() has succeeded, because the constructor takes the request from the
    // window and binds itself to its table's record.
    LineForm f(ctx, w, stored, edited);
    form = &f;
    // A deletion needs no fields and reads no balances; the vacation rows of the line are removed
    // through sideDelete.
    if (w.request() != fm::R_DELETE) {
        w.build(f.fields());
        w.okButton()->setText(QStringLiteral("&Tęsti"));
        w.cancelButton()->setText(QStringLiteral("&Atšaukti"));
        // Must follow build(): it uses the handles of the mark and the calendar button and sets
        // the focus on the employee field, all of which build() creates.
        f.open();
    }
    w.run();
}

}  // namespace hr::vac
