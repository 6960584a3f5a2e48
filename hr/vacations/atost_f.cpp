// The vacation entry ATOST_F_S and its form ATOST_F: the rights, the
// numbered blank, the form's fields and checks, the duration and the day
// calendar recomputed as the dates change, the balance list, the overlap
// test, and after the form the timesheet warning and the blank register.
// The day rows and the card's maternity date are written with the vacation,
// in its transaction.  The counts are the core's (vacation_days.h,
// balance_list.h).
#include "dialogs/helpers.h"
#include "dialogs/mem.h"
#include "dialogs/messages.h"
#include "forms/fields.h"
#include "forms/form.h"
#include "forms/page_table.h"
#include "hr/calendar/atost.h"
#include "hr/contracts/card_sync.h"
#include "hr/employees/employees.h"
#include "hr/register/card_rows.h"
#include "hr/register/education.h"
#include "hr/vacations/balance_list.h"
#include "hr/vacations/vacation_days.h"
#include "hr/vacations/windows.h"
#include "lists/blnk_t.h"
#include "series/series.h"
#include "tables/positions.h"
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

#include <algorithm>

namespace hr::vac {

namespace {

using R = db::ATOST_Rec;
// Passed with each step on the blank register and to the series picker, so that taking, giving
// back, spoiling and redating a number address the same kind of blank.
constexpr int kBlankType = series::VacationRecords;
// The largest difference allowed between the end and the start. Dates are day numbers, so plain
// subtraction gives days: 1100 passes the check on APB, 1101 is refused with message 5006.
constexpr int kMaxDays = 1100;
// Every second period's row is shaded, highlighted or not.
const QColor kShade(255, 128, 128);

// The calendar's day, not the program's: the balance and the blank follow
// the clock.
int32_t calendarDay() { return st::dayNumber(QDate::currentDate()); }

// A notice with a single button. The answer is not looked at, so it suits only what needs no
// decision; confirmLength() builds its own request for a yes or no.
void message(const QString& caption, const QString& text) {
    ui::MessageRequest m;
    m.caption = caption;
    m.text = text;
    m.icon = ui::Icon::Exclamation;
    m.labels = {QStringLiteral("Tęsti")};
    m.defaultButton = 1;
    ui::messageSeam().ask(m);
}

// ---- the blank register

// The blank of a vacation given back (a write failure is reported).
void freeBlank(st::Context& ctx, const QString& ser, const QString& number) {
    series::blankStep(ctx, kBlankType, series::BlankStep::GiveBack, ser, number);
}

// Whether another vacation of the employee still carries the blank.
bool blankCarried(st::Context& ctx, int tn, const QString& ser, const QString& number) {
    // ATOSTA is a separate table object from ATOST, whose record the form holds, so the scan
    // leaves the edited vacation in place. The callers run it after the form has closed, so it
    // sees the rows as they were saved or deleted.
    auto& a = ctx.table<db::ATOSTA>();
    a.clear();
    a.rec.TN = int16_t(tn);
    // With the number primed, reading starts at the employee's first row in key order. The loop
    // ends at the first row of another employee or when the rows run out.
    a.setFrom(db::ATOSTA::TN_KEY);
    bool carried = false;
    while (a.next() && a.rec.TN == tn)
        if (a.rec.SER.str() == ser.trimmed() && a.rec.AN.str().trimmed() == number.trimmed()) carried = true;
    // Reading past the last row can leave an error in the context; it is cleared so that the
    // caller does not take the end of the scan for a failure.
    ctx.error().clear();
    return carried;
}

// ---- the timesheet warning

QString periodText(int32_t d) {
    // Gives the year and the month without a leading zero: a day in May 2024 becomes "2024m.
    // 5mėn.".
    const QDate q = st::dateOfDay(d);
    return QString::number(q.year()) + QStringLiteral("m. ") + QString::number(q.month()) + QStringLiteral("mėn.");
}

// One exact read by year, month and employee name, all three parts of the key being primed first.
// A miss is an ordinary answer here, which is why the error is cleared before returning.
bool sheetExists(st::Context& ctx, int32_t d, const QString& name) {
    const QDate q = st::dateOfDay(d);
    auto& t = ctx.table<db::DTABEL>();
    // Holds the table for this lookup only; it is released when the function returns.
    ui::TableUse use(t, 0);
    t.clear();
    t.rec.METAI = int16_t(q.year());
    t.rec.MENUO = uint8_t(q.month());
    t.rec.PVT = name;
    const bool found = t.get(db::DTABEL::PVT_KEY);
    ctx.error().clear();
    return found;
}

// The sheets of the vacation's months must be formed again: said when one
// exists; months are compared with their year.
void timesheetWarning(st::Context& ctx, const R& r, const QString& name) {
    const QDate a = st::dateOfDay(r.APR), b = st::dateOfDay(r.APB);
    // A vacation from 28 December to 5 January gives two months and two lookups. One from 3 to 20
    // May gives one, as a second lookup would find the same sheet and report it as a range.
    const bool twoMonths = a.isValid() && b.isValid() && (a.year() != b.year() || a.month() != b.month());
    const bool first = sheetExists(ctx, r.APR, name);
    const bool second = twoMonths && sheetExists(ctx, r.APB, name);
    const QString who = QStringLiteral(" Darbuotojui:") + name.trimmed();
    if (first && second) {
        message(QStringLiteral("Dėmesio"),
                who + QStringLiteral(" jau yra sukurti | darbo laiko apskaitos žiniaraščiai laikotarpams: ") + periodText(r.APR) +
                    QStringLiteral(" - ") + periodText(r.APB) +
                    QStringLiteral("| Šiuos žiniaraščius reikia performuoti iš naujo !"));
    } else if (first || second) {
        // Exactly one sheet was found, so the text is in the singular and names the month of the
        // sheet that exists, which may be the start's or the end's.
        message(QStringLiteral("Dėmesio"),
                who + QStringLiteral(" jau yra sukurtas| darbo laiko apskaitos žiniaraštis laikotarpiui: ") +
                    periodText(first ? r.APR : r.APB) + QStringLiteral("| Šį žiniaraštį reikia performuoti iš naujo !"));
    }
}

// ---- the form

class VacationForm {
public:
    // r_ is a reference to the window's own table record, not a copy: what the fields and the
    // steps below put in it is what gets saved. The window must therefore outlive this object.
    VacationForm(st::Context& ctx, fm::FormWindow& w, const VacationCallArgs& args, bool readOnly)
        : ctx_(ctx), w_(w), r_(fm::recordOf<R>(w.table())), args_(args), rightsReadOnly_(readOnly), request_(w.request()) {}

    // The order of calls is fields(), the window's build, then open(), since open() looks up
    // controls that exist only once the fields are built.
    std::vector<fm::Field> fields();
    void open();
    ri::SideWrites side();
    bool noId() const { return noId_; }
    // True lets the save go on, also where there is nothing to compare; false only when the clerk
    // declines.
    bool confirmLength();

private:
    // A test2 of 2 locks an existing vacation but not a new one. The declaration in ATOST_F_S
    // repeats this condition for the window, so the two must be changed together.
    bool readOnly() const { return rightsReadOnly_ || (args_.test2 == 2 && request_ != fm::R_INSERT); }
    db::ZM01D_Rec& card() { return ctx_.table<db::ZM01D>().rec; }
    int week() { return vacationWeek(card(), r_); }
    void readFacts();
    void recompute();
    void afterEvent();
    void overlapTest();
    bool worksAtBalanceDate();
    void buildBalances();
    void showBalances();
    void details();
    void pickSeries();
    int tickedDays() const;
    QWidget* makeBalances(QWidget* page);
    bool writeDays();
    bool writeCardDate();

    st::Context& ctx_;
    fm::FormWindow& w_;
    R& r_;
    R original_{};  // the vacation as the form received it
    VacationCallArgs args_;
    bool rightsReadOnly_;
    int request_;
    Company company_;
    Employee employee_;
    DayList days_;
    // Set when the day list is rebuilt or opened in the details window. While it is false
    // writeDays() leaves the stored rows alone, so an edit of, say, the comment does not rewrite
    // them.
    bool daysChanged_ = false;
    bool noId_ = false;
    int32_t lastStart_ = 0, lastEnd_ = 0, lastNd_ = 0;  // the dates last computed for
    int lastType_ = -1;
    // The start date already accepted. The check on APR repeats the overlap test and the balance
    // count only when the start differs from it, so that leaving the field again does not repeat
    // the warning.
    int32_t lastTested_ = 0;
    // The day the balances are counted at: today for a new vacation, the start for a stored one,
    // and the new start once the clerk changes it.
    int32_t balanceDate_ = 0;
    // The position the balance list was last built for; the check on ET_NR compares with it to see
    // whether the list is out of date.
    int positionShown_ = -1;
    std::vector<BalanceRow> balances_;
    QTableWidget* balanceTable_ = nullptr;
    QPushButton* detailsButton_ = nullptr;
    // The controls the form's own steps use, found once it is built.
    QWidget* start_ = nullptr;
    QWidget* workDays_ = nullptr;
    QWidget* periodFrom_ = nullptr;
    fm::Handle<QLabel> mark_;
};

void VacationForm::readFacts() {
    // Read once, from open(). The balances, the overlap test and the duration then work on these
    // copies, not on the tables, so they do not see what others save while the form is open.
    company_ = readCompany(ctx_, newRulesStart());
    employee_ = readEmployee(ctx_, card());
}

// Counts ticks from the start to vacationEnd(), both days included. Ticks outside stay in the list
// but do not count: with a start of 100, an end of 104 and ticks on 99 to 104 the result is 5.
int VacationForm::tickedDays() const {
    int n = 0;
    const int32_t end = vacationEnd(r_);
    for (const DayTick& d : days_)
        if (d.tick && d.date >= r_.APR && d.date <= end) ++n;
    return n;
}

// The duration by the weekday rule, or the day calendar built anew from the
// dates and the week of the vacation's own position.
void VacationForm::recompute() {
    if (r_.APR == 0 || r_.APB == 0) return;
    // This runs after every event of the form, and the rebuild below ticks every day anew. Without
    // this return the days the clerk unticked in the details window would come back at the next
    // event.
    if (r_.APR == lastStart_ && r_.APB == lastEnd_ && r_.ND == lastNd_ && r_.TIPAS == lastType_) return;
    lastStart_ = r_.APR;
    lastEnd_ = r_.APB;
    lastNd_ = r_.ND;
    lastType_ = r_.TIPAS;
    // Under the weekday rule the duration is a plain count and no day list is made for it.
    if (!usesDayCalendar(r_, company_)) {
        r_.PAG = int16_t(weekdayRuleDays(r_, week(), company_.holidays));
        return;
    }
    days_.clear();
    // Each day of the fresh calendar starts ticked, so the length of the list is also the duration
    // in working days.
    for (int32_t d : dayCalendar(r_, week(), company_.holidays)) days_.push_back({d, true});
    daysChanged_ = true;
    r_.PAG = int16_t(days_.size());
}

void VacationForm::afterEvent() {
    if (!readOnly()) {
        // A new duration is shown at once, not only kept.
        const int16_t before = r_.PAG;
        recompute();
        if (r_.PAG != before && workDays_) w_.load(workDays_);
    }
    // For annual types the working days come from the calendar and the details window, so the
    // field is closed to typing; for the other types the clerk may overwrite the count. The
    // details button needs both dates, as the list is built from them.
    const bool annual = isAnnualType(r_.TIPAS);
    if (detailsButton_) detailsButton_->setEnabled(annual && r_.APR > 0 && r_.APB != 0 && !readOnly());
    w_.setEnabled(workDays_, !annual && !readOnly());
    if (readOnly()) w_.setReadOnly(true);
}

// Every vacation of the employee still running at the new start, or
// starting within the new one, is tested; a vacation of the same order is
// the edited one or its companion.  A conflict needs the same position, or
// all positions on either side.  It only warns.
void VacationForm::overlapTest() {
    // Compares with the vacations read when the form opened. It stops at the first conflict, so
    // several overlapping orders still give one warning.
    const int32_t end = vacationEnd(r_);
    for (const R& o : employee_.vacations) {
        if (o.TN != r_.TN) continue;
        if (o.AN.str() == r_.AN.str() && o.AD == r_.AD) continue;
        // A zero ID means none was issued, so two zeros do not prove that the rows are the same
        // vacation.
        if (request_ == fm::R_CHANGE && o.ID == r_.ID && o.ID != 0) continue;
        const int32_t oEnd = vacationEnd(o);
        // Two closed ranges meet when either one's start lies within the other. 10 to 20 and 20 to
        // 25 meet on day 20; 10 to 20 and 21 to 25 do not.
        const bool meet = (r_.APR >= o.APR && r_.APR <= oEnd) || (o.APR >= r_.APR && o.APR <= end);
        const bool positions = o.ET_NR == r_.ET_NR || o.ET_NR == kAllPositions || r_.ET_NR == kAllPositions;
        if (!meet || !positions) continue;
        dlg::KLAIDA_TIMER(ctx_, QStringLiteral("Laikotarpio klaida"),
                          QStringLiteral("Rašomas įsakymas patenka į kito įsakymo , |kurio nr: ") + o.AN.str() +
                              QStringLiteral(" data: ") + fm::dateText(o.AD) +
                              QStringLiteral(" ribas! | Neteisingos atostogų laikotarpio ribos!"),
                          QStringLiteral("Klaida"));
        return;
    }
}

// The position is settled first because the hire and dismissal dates are looked up for it. Without
// a hire date or a balance date the answer is no, and DARB_DIRB3 is not asked.
bool VacationForm::worksAtBalanceDate() {
    const int position = balancePosition(card(), r_);
    const int32_t hire = hireDate(card(), position);
    const bool works = hire != 0 && balanceDate_ != 0 &&
                       usr::DARB_DIRB3(ctx_, card().TN, balanceDate_, hire, dismissalDate(card(), position), position) == 1;
    ctx_.error().clear();
    return works;
}

// balanceDate_ must be set before the call. The position is remembered here so that the check on
// ET_NR rebuilds the list only when another one is chosen.
void VacationForm::buildBalances() {
    balances_ = balanceList(employee_, company_, r_, balanceDate_, QDate::currentDate().year(), worksAtBalanceDate());
    positionShown_ = r_.ET_NR;
    showBalances();
}

void VacationForm::showBalances() {
    if (!balanceTable_) return;
    balanceTable_->setRowCount(int(balances_.size()));
    // A balance with no value in a unit leaves the cell empty, so that it is not read as a balance
    // of 0.00.
    auto days = [](const std::optional<st::Decimal>& v) { return v ? v->toString(2) : QString(); };
    for (int i = 0; i < int(balances_.size()); ++i) {
        const BalanceRow& b = balances_[size_t(i)];
        const QString cells[] = {QString::number(b.nr).rightJustified(3), b.period, days(b.calendarDays), days(b.workingDays)};
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c >= 2) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (b.even()) fm::setCellColors(item, fm::CellColors{QColor(), kShade, QColor(), kShade});
            // The table takes ownership of the item and deletes the one it replaces, so refilling
            // the list leaks nothing.
            balanceTable_->setItem(i, c, item);
        }
    }
    balanceTable_->setEnabled(!balances_.empty());
}

QWidget* VacationForm::makeBalances(QWidget* page) {
    // Each balance under the unit it is counted in: calendar days for a card
    // on calendar days and the years before the working-day rules, working
    // days from them on.
    balanceTable_ = new QTableWidget(0, 4, page);
    balanceTable_->setObjectName(QStringLiteral("balances"));
    balanceTable_->setHorizontalHeaderLabels({QStringLiteral("Periodas"), QStringLiteral("Laikotarpis"),
                                              QStringLiteral("Likutis (k.d.)"), QStringLiteral("Likutis (d.d.)")});
    balanceTable_->verticalHeader()->hide();
    balanceTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
    balanceTable_->setSelectionMode(QAbstractItemView::SingleSelection);
    balanceTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fm::keepCellColors(balanceTable_);
    balanceTable_->horizontalHeader()->setStretchLastSection(true);
    balanceTable_->setColumnWidth(0, 60);
    balanceTable_->setColumnWidth(1, 170);
    balanceTable_->setColumnWidth(2, 90);
    balanceTable_->setMinimumHeight(110);
    balanceTable_->setMaximumHeight(140);
    QObject::connect(balanceTable_, &QTableWidget::cellClicked, &w_, [this](int row, int) {
        // The row number indexes balances_ directly, which holds because showBalances() fills the
        // table in the same order. Sorting the table by its headers would break this.
        if (readOnly() || row < 0 || row >= int(balances_.size())) return;
        w_.pick([&] {
            // Clicking a balance fills in the period the vacation is granted for, the same pair by
            // which confirmLength() later finds the year.
            r_.LT0 = balances_[size_t(row)].from;
            r_.LT = balances_[size_t(row)].to;
            return true;
        });
        periodFrom_->setFocus();
    });
    return balanceTable_;
}

// An annual or additional vacation longer than what is left of its working
// year (the one it is granted for, else the one it starts in), counted
// without the vacation itself, is said so before it is saved; the clerk may
// save it all the same.  The length is taken in the unit the year's balance
// is counted in.
bool VacationForm::confirmLength() {
    if (readOnly() || request_ == fm::R_DELETE || !isAnnualType(r_.TIPAS) || r_.APR == 0 || r_.APB == 0) return true;
    // A copy, so that removing the edited vacation does not take it out of the list the form goes
    // on using if the clerk declines. For an insert there is nothing to remove.
    Employee without = employee_;
    if (request_ == fm::R_CHANGE) {
        // The search goes by the vacation as received, since r_ may already carry other dates.
        // open() may also have issued it a new ID, while the row in the list still has 0.
        const R& o = original_;
        auto it = std::find_if(without.vacations.begin(), without.vacations.end(), [&o](const R& v) {
            // Without an ID the vacation is known by its start, end, type and order number
            // together.
            return o.ID != 0 ? v.ID == o.ID : v.APR == o.APR && v.APB == o.APB && v.TIPAS == o.TIPAS && v.AN.str() == o.AN.str();
        });
        if (it != without.vacations.end()) without.vacations.erase(it);
    }
    const std::vector<BalanceRow> rows =
        balanceList(without, company_, r_, balanceDate_, QDate::currentDate().year(), worksAtBalanceDate());
    const BalanceRow* year = nullptr;
    // With a granted period set, both its ends must match a row exactly; otherwise the row whose
    // span contains the start is taken. If no row fits, there is no balance to compare with and
    // the save goes on.
    for (const BalanceRow& b : rows)
        if (r_.LT0 != 0 ? b.from == r_.LT0 && b.to == r_.LT : b.from <= r_.APR && r_.APR <= b.to) year = &b;
    if (!year) return true;
    // A row that has working days is compared with PAG, any other with the calendar length.
    const bool working = year->workingDays.has_value();
    const std::optional<st::Decimal>& left = working ? year->workingDays : year->calendarDays;
    if (!left) return true;
    const int length = working ? int(r_.PAG) : calendarLength(r_, company_.holidays);
    // Using up the balance exactly is allowed. With 10.00 working days left a PAG of 10 passes
    // silently, while 12 brings up the question.
    if (st::Decimal(length) <= *left) return true;
    const QString unit = working ? QStringLiteral(" d.d.") : QStringLiteral(" k.d.");
    ui::MessageRequest m;
    m.caption = QStringLiteral("Dėmesio");
    m.icon = ui::Icon::Exclamation;
    m.text = QStringLiteral("Atostogų trukmė (") + QString::number(length) + unit + QStringLiteral(") viršija likutį (") +
             left->toString(2) + unit + QStringLiteral(") už laikotarpį ") + year->period +
             QStringLiteral(".|Ar tikrai įrašyti?");
    m.buttons = ui::B_YES | ui::B_NO;
    m.defaultButton = ui::B_YES;
    // Any answer but Yes counts as a refusal and keeps the vacation from being saved.
    return ui::messageSeam().ask(m) == ui::B_YES;
}

void VacationForm::details() {
    w_.pick([this] {
        if (r_.APR == 0) {
            message(QStringLiteral("Dėmesio"), QStringLiteral("Neįvesta atostogų pradžios data!"));
            start_->setFocus();
            return false;
        }
        // Brings days_ in line with the dates before the list is shown. If nothing has changed
        // since the last count it does nothing, and ticks removed earlier are still removed.
        recompute();
        const int n = ATOSTD_T(ctx_, days_, r_.APR, r_.APB, r_.ND, week(), &w_);
        // Set even if the clerk changed no tick: after the window has been opened the rows are
        // written again from the list on save.
        daysChanged_ = true;
        r_.PAG = int16_t(n);
        return true;
    });
}

void VacationForm::pickSeries() {
    w_.pick([this] {
        series::SeriesCall call;
        call.BLNK_TIP = kBlankType;
        // The picker works on these copies, which are then written back to the record's own
        // fields.
        QString ser = r_.SER.str(), dn = r_.AN.str();
        lists::SER_E(ctx_, call, Qt::Key_F2, r_.AD, ser, dn, 0, &w_);
        r_.SER = ser;
        r_.AN = dn;
        // The date remembered with the drawn number fills an empty order date but does not replace
        // one the clerk has entered.
        if (series::memoryOf(ctx_).DATA != 0 && r_.AD == 0) r_.AD = series::memoryOf(ctx_).DATA;
        return true;
    });
}

std::vector<fm::Field> VacationForm::fields() {
    const std::vector<std::pair<QString, QVariant>> types = typeOptions(ctx_);
    // typeOptions() reads to the end of its table and leaves the error state as it is, so it is
    // cleared here.
    ctx_.error().clear();
    // Shows the numbered message and returns false, so a check can be written as a condition
    // followed by || msg(n): the message appears only when the condition fails.
    auto msg = [this](int nr) {
        dlg::MSGF(ctx_, nr, 1, 0);
        return false;
    };
    return {
        fm::tab(card().PVT.str()),
        fm::options(&R::TIPAS, QStringLiteral("Tipas:"), types).tipped(QStringLiteral("Atostogų tipas.")),
        fm::date(&R::APR, QStringLiteral("Pradžios data:"))
            .calendar(QStringLiteral("Pasirinkite datą"))
            .tipped(QStringLiteral("Atostogų pradžios data"))
            .check([this, msg](R& r) {
                if (r.APR == 0) return msg(1009);
                // The overlap test needs the end as well, so it is left out while APB is empty.
                // The balance date is set before buildBalances(), which counts at that date.
                if (r.APR != lastTested_) {
                    if (r.APB != 0 && request_ != fm::R_DELETE) overlapTest();
                    balanceDate_ = r.APR;
                    buildBalances();
                    lastTested_ = r.APR;
                }
                return true;
            }),
        fm::date(&R::APB, QStringLiteral("Pabaigos data:"))
            .calendar(QStringLiteral("Pasirinkite datą"))
            .tipped(QStringLiteral("Atostogų pabaigos data"))
            .check([msg](R& r) {
                if (r.APB == 0) return msg(1009);
                // An end equal to the start is accepted and makes a vacation of one day.
                if (r.APB < r.APR || r.APB - r.APR > kMaxDays) return msg(5006);
                return true;
            }),
        fm::date(&R::ND, QStringLiteral("Nutraukimo data:"))
            .calendar(QStringLiteral("Pasirinkite datą"))
            .tipped(QStringLiteral("Atostogų nutraukimo data"))
            .check([msg](R& r) { return r.ND == 0 || r.ND >= r.APR || msg(4009); }),
        fm::display<R>(
            QStringLiteral("Trukmė:"),
            [this](R& r) { return r.APR && r.APB ? QString::number(reg::TRUKME(ctx_, r)) + QStringLiteral(" k.d.") : QString(); })
            .named(QStringLiteral("KD")),
        fm::number(&R::PAG, QStringLiteral("d.d.:"), QStringLiteral("@n_3B"))
            .chars(4)
            .tipped(QStringLiteral("Atostogų trukmė darbo dienomis")),
        fm::display<R>(QString(),
                       [this](R& r) {
                           // The mark appears when the ticks within the vacation do not add up to
                           // the duration in the record, for instance 9 ticked days against a PAG
                           // of 10. Vacations ending before the new rules are not marked.
                           return isAnnualType(r.TIPAS) && r.APB >= company_.newRules && tickedDays() != r.PAG
                                      ? QStringLiteral("!")
                                      : QString();
                       })
            .named(QStringLiteral("MARK"))
            .as(mark_),
        fm::radio(&R::ET_NR, QStringLiteral("Etato Nr.:"),
                  {{QStringLiteral("1"), 0},
                   {QStringLiteral("2"), 1},
                   {QStringLiteral("3"), 2},
                   {QStringLiteral("4"), 3},
                   {QStringLiteral("visiems"), 9}})
            .tipped(QStringLiteral("Etato numeris, kuriam rašomas įsakymas."))
            .check([this](R& r) {
                if (int(r.ET_NR) != positionShown_) {
                    balanceDate_ = request_ == fm::R_INSERT ? calendarDay() : r.APR.value();
                    buildBalances();
                    // Zero cannot equal a start that gets as far as the comparison, because
                    // recompute() returns earlier when APR is 0. The next event therefore counts
                    // again.
                    lastStart_ = 0;  // the week may differ: count again
                }
                return true;
            }),
        fm::column(),
        fm::date(&R::LT0, QStringLiteral("Už laikotarpį nuo:"))
            .calendar(QStringLiteral("Pasirinkite datą"))
            .tipped(QStringLiteral("(NUO) Už kurį laikotarpį")),
        fm::date(&R::LT, QStringLiteral("iki:"))
            .calendar(QStringLiteral("Pasirinkite datą"))
            .tipped(QStringLiteral("(IKI) Už kurį laikotarpį"))
            .check([msg](R& r) { return r.LT == 0 || r.LT >= r.LT0 || msg(4009); }),
        fm::text(&R::SER, QStringLiteral("Įsakymo serija:")).chars(15),
        fm::control(
            QString(),
            [this](QWidget* p) {
                auto* b = new QPushButton(QStringLiteral("Serija..."), p);
                b->setObjectName(QStringLiteral("pickSeries"));
                // Keeps Enter in a field from pressing this button instead of the form's own
                // default.
                b->setAutoDefault(false);
                QObject::connect(b, &QPushButton::clicked, &w_, [this] {
                    if (!readOnly()) pickSeries();
                });
                return b;
            },
            [] {}, [] { return true; }),
        fm::text(&R::AN, QStringLiteral("Įsakymo Nr.:")).chars(10).tipped(QStringLiteral("Įsakymo numeris")).check([msg](R& r) {
            return !r.AN.isBlank() || msg(1083);
        }),
        fm::date(&R::AD, QStringLiteral("Data:"))
            .calendar(QStringLiteral("Pasirinkite datą"))
            .tipped(QStringLiteral("Įsakymo data"))
            .check([msg](R& r) { return r.AD != 0 || msg(1009); }),
        fm::text(&R::KOMENT, QStringLiteral("Komentaras:")).chars(40).tipped(QStringLiteral("Atostogų komentaras")),
        fm::control(
            QString(),
            [this](QWidget* p) {
                detailsButton_ = new QPushButton(QStringLiteral("Detalizacija"), p);
                detailsButton_->setObjectName(QStringLiteral("Detalizacija"));
                detailsButton_->setAutoDefault(false);
                QObject::connect(detailsButton_, &QPushButton::clicked, &w_, [this] { details(); });
                return detailsButton_;
            },
            [] {}, [] { return true; }),
        fm::display<R>(QStringLiteral("ID:"), [](R& r) { return QString::number(r.ID); }).named(QStringLiteral("ID")),
        fm::control(
            QString(), [this](QWidget* p) { return makeBalances(p); }, [] {}, [] { return true; })
            .acrossTab(),
    };
}

void VacationForm::open() {
    // Taken before anything below changes the record: the new ID and the prefill must not show in
    // it, or confirmLength() could not find the stored row.
    original_ = r_;
    start_ = w_.control(&R::APR);
    workDays_ = w_.control(&R::PAG);
    periodFrom_ = w_.control(&R::LT0);
    readFacts();
    // Day rows are keyed by the vacation's ID, so a stored vacation without one gets it here; a
    // new one gets it when the record is primed. If none can be issued, writeDays() skips the rows
    // and the clerk is told below.
    if (request_ == fm::R_CHANGE && r_.ID == 0 && !readOnly()) {
        r_.ID = issueVacationId(ctx_);
        noId_ = r_.ID == 0;
    }
    if (r_.ID != 0) {
        // Only ticked days are stored, so each row read comes back as a tick. daysChanged_ stays
        // false, as the list and the rows agree.
        if (const std::vector<int32_t>* rows = employee_.daysOf(r_.ID))
            for (int32_t d : *rows) days_.push_back({d, true});
    }
    if (noId_)
        message(QStringLiteral("Dėmesio"),
                QStringLiteral("Nepavyko suteikti atostogų identifikatoriaus (sąrašas 4, kodas 301): skaitiklis užimtas "
                               "arba sugadintas.|Dienų detalizacija nebus įrašyta."));
    // A prefilled vacation: its start counts as accepted.
    if (request_ == fm::R_INSERT && args_.hasPrefill) {
        const VacationPrefill& p = args_.prefill;
        // The employee and the order date replace what the record holds only when the prefill
        // gives them; the start, the end and the position are taken as they are.
        if (p.tn) r_.TN = p.tn;
        r_.APR = p.start;
        r_.APB = p.end;
        r_.ET_NR = p.position;
        if (p.orderDate) r_.AD = p.orderDate;
        if (r_.APR && r_.APB) overlapTest();
        lastTested_ = r_.APR;
        // The prefilled vacation is where the form starts: leaving it
        // untouched abandons nothing the user typed.
        w_.core().takeCopy();
    }
    balanceDate_ = request_ == fm::R_INSERT ? calendarDay() : r_.APR.value();
    if (!args_.hasPrefill || request_ != fm::R_INSERT) lastTested_ = r_.APR;
    buildBalances();
    // For a stored vacation this makes the present dates count as already computed. Otherwise the
    // afterEvent() call below would rebuild the calendar, tick all its days and replace the saved
    // duration.
    lastStart_ = r_.APR;
    lastEnd_ = r_.APB;
    lastNd_ = r_.ND;
    lastType_ = r_.TIPAS;
    mark_->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    // Attached only now, when the facts, the balances and the last computed dates are in place for
    // it to work with.
    w_.afterEvent = [this] { afterEvent(); };
    w_.setWindowTitle(request_ == fm::R_INSERT ? QStringLiteral("Naujo įrašo įvedimas") : QStringLiteral("Įrašo redagavimas"));
    afterEvent();
    // Shows the record as the steps above have left it, with the issued ID and the prefill.
    w_.load();
    start_->setFocus();
}

// The day rows of the vacation: exactly the ticked days of its list.
bool VacationForm::writeDays() {
    if (!daysChanged_ || r_.ID == 0) return true;
    auto& d = ctx_.table<db::ATOSTD>();
    // The positions are gathered first and the rows deleted afterwards, so that deleting does not
    // disturb the key scan that finds them.
    std::vector<int64_t> old;
    d.clear();
    d.rec.ID = r_.ID;
    d.setFrom(db::ATOSTD::ID_KEY);
    while (d.next() && d.rec.ID == r_.ID) old.push_back(d.position());
    ctx_.error().clear();
    for (int64_t p : old)
        if (!d.getPosition(p) || !d.del()) return false;
    // The whole list is added afresh, not compared row by row. A failed add returns false, which
    // fails the side write after the old rows were already deleted, so this must stay within the
    // vacation's transaction.
    for (const DayTick& t : days_) {
        if (!t.tick) continue;
        d.clear();
        d.rec.ID = r_.ID;
        d.rec.DAT = t.date;
        d.rec.POZ = 1;
        if (!d.add()) return false;
    }
    return true;
}

}  // namespace

// The callback gets a copy of the card's date and returns whether to store it, so each caller
// keeps its own rule. The result is false only when the card was busy, and then the vacation is
// not saved either.
bool writeMaternityDate(st::Context& ctx, int tn, const std::function<bool(int32_t& value)>& change) {
    const contracts::CardWrite w = contracts::writeStoredCard(ctx, tn, [&change](db::ZM01D_Rec& z) {
        int32_t v = z.DPDAT_PA;
        if (change(v)) z.DPDAT_PA = v;
    });
    // No stored card: nothing to keep in step.
    if (w != contracts::CardWrite::Busy) return true;
    message(QStringLiteral("Klaida"), QStringLiteral("Nepavyko įrašyti darbuotojo kortelės (ZM01D): ") + ctx.errorText() +
                                          QStringLiteral("|Atostogos neįrašytos."));
    return false;
}

namespace {

bool VacationForm::writeCardDate() {
    if (!isMaternityOrChildcare(r_.TIPAS)) return true;
    const int32_t end = r_.APB;
    return writeMaternityDate(ctx_, r_.TN, [end](int32_t& v) {
        // The date only moves forward. With 1 March on the card, a vacation ending 1 June sets 1
        // June, and one ending 1 February changes nothing.
        if (v >= end) return false;
        v = end;
        return true;
    });
}

// The day rows go first and the card is tried only if they were written; a false from either fails
// the side write.
ri::SideWrites VacationForm::side() {
    // The vacation's own day rows, and the employee's card read by its
    // number: another employee's vacation is saved meanwhile.
    return ri::SideWrites{
        {&ctx_.table<db::ATOSTD>(), &ctx_.table<db::ZM01D>()}, [this] { return writeDays() && writeCardDate(); }, true};
}

// What a delete takes with it: the day rows, and the card's maternity date
// falls back to the latest remaining type 2 or 3 vacation.
ri::SideWrites deleteSide(st::Context& ctx, const R& gone) {
    // The vacation is captured by value, because the lambda runs later, when the table's record
    // may hold something else.
    return ri::SideWrites{{&ctx.table<db::ATOSTD>(), &ctx.table<db::ZM01D>(), &ctx.table<db::ATOSTA>()}, [&ctx, gone] {
                              auto& d = ctx.table<db::ATOSTD>();
                              if (gone.ID != 0) {
                                  std::vector<int64_t> rows;
                                  d.clear();
                                  d.rec.ID = gone.ID;
                                  d.setFrom(db::ATOSTD::ID_KEY);
                                  while (d.next() && d.rec.ID == gone.ID) rows.push_back(d.position());
                                  ctx.error().clear();
                                  for (int64_t p : rows)
                                      if (!d.getPosition(p) || !d.del()) return false;
                              }
                              if (!isMaternityOrChildcare(gone.TIPAS)) return true;
                              // If no other vacation of these types remains, this stays 0 and the
                              // card's date is emptied.
                              int32_t latest = 0;
                              auto& a = ctx.table<db::ATOSTA>();
                              a.clear();
                              a.rec.TN = gone.TN;
                              a.setFrom(db::ATOSTA::TN_KEY);
                              // The deleted row may still be read within its own delete: it is
                              // left out.
                              bool skipped = false;
                              while (a.next() && a.rec.TN == gone.TN) {
                                  // Without an ID the deleted row is recognised by its dates and
                                  // type. Only the first such row is left out, so a second
                                  // vacation with the same dates and type still counts towards the
                                  // latest end.
                                  const bool self =
                                      gone.ID != 0 ? a.rec.ID == gone.ID
                                                   : a.rec.APR == gone.APR && a.rec.APB == gone.APB && a.rec.TIPAS == gone.TIPAS;
                                  if (self && !skipped) {
                                      skipped = true;
                                      continue;
                                  }
                                  if (isMaternityOrChildcare(a.rec.TIPAS) && a.rec.APB > latest) latest = a.rec.APB;
                              }
                              ctx.error().clear();
                              const int32_t end = gone.APB;
                              return writeMaternityDate(ctx, gone.TN, [end, latest](int32_t& v) {
                                  // The card is touched only if its date is the deleted vacation's
                                  // end. With 1 June on both and another vacation ending 1 March
                                  // the card falls back to 1 March; with 1 July on the card it
                                  // stays.
                                  if (v != end) return false;
                                  v = latest;
                                  return true;
                              });
                          }};
}

}  // namespace

std::vector<std::pair<QString, QVariant>> typeOptions(st::Context& ctx) {
    std::vector<std::pair<QString, QVariant>> types;
    auto& t = ctx.table<db::ATOIST>();
    t.clear();
    // No value is primed, so the whole table is read in the order of the PAV key, which becomes
    // the order of the choices. The number paired with each text is what goes into TIPAS.
    t.set(db::ATOIST::PAV_KEY);
    while (t.next()) types.emplace_back(t.rec.PAV.str(), int(t.rec.ID));
    return types;
}

void ATOST_F_S(st::Context& ctx, QWidget* parent) {
    const int request = fm::GLOBALREQUEST(ctx);
    // Takes the arguments and leaves empty ones behind, so that a later call without its own does
    // not inherit this prefill or test2.
    const VacationCallArgs args = std::exchange(vacationCallArgs(ctx), VacationCallArgs{});
    bool readOnly = false;
    if (reg::refusedByRights(ctx, request, db::right::Vacations, &readOnly)) {
        fm::Call call(ctx);
        return;
    }
    // Holds the tables for the whole call, including the timesheet and blank steps after the form
    // has closed.
    ui::TableUse uses[] = {ui::TableUse(ctx.table<db::ATOIST>(), 1),  ui::TableUse(ctx.table<db::ATOST>(), 1),
                           ui::TableUse(ctx.table<db::ATOSTA>(), 1),  ui::TableUse(ctx.table<db::ATOSTD>(), 1),
                           ui::TableUse(ctx.table<db::PAVAD>(), 0),   ui::TableUse(ctx.table<db::SVENTINES>(), 1),
                           ui::TableUse(ctx.table<db::ZM01D>(), 0),   ui::TableUse(ctx.table<db::BLNK>(), 0),
                           ui::TableUse(ctx.table<db::PRATOST>(), 1), ui::TableUse(ctx.table<db::BIULDAT>(), 1),
                           ui::TableUse(ctx.table<db::PASKYR>(), 1)};
    (void)uses;
    auto& a = ctx.table<db::ATOST>();
    series::SeriesMemory& mem = series::memoryOf(ctx);
    // Emptied before anything is drawn, since the cancel branch below gives back whatever number
    // it finds here.
    mem = {};
    series::FirstFree numbered;
    // A blank is drawn before the form is shown, so each way out that does not save the insert has
    // to give it back: the failed prepare and the cancel below.
    if (request == fm::R_INSERT) numbered = series::firstFreeBlank(ctx, kBlankType, calendarDay(), 0);
    if (numbered.outcome == series::Outcome::Issued) {
        const db::BLNK_Rec& b = ctx.table<db::BLNK>().rec;
        a.rec.SER = b.SER.str();
        a.rec.AN = QString::number(b.NR);
        a.rec.AD = calendarDay();
        mem = {b.SER.str(), b.NR.value(), calendarDay()};
    }
    // Copied after the drawn blank was put in the record. For an insert these are therefore the
    // drawn number, for a change or a delete the stored one.
    const QString oldSer = a.rec.SER.str(), oldAn = a.rec.AN.str();
    const int32_t oldAd = a.rec.AD;
    // The record as it was before the window; deleteSide() and the blank checks rely on it once
    // the record has moved on.
    const R before = a.rec;

    fm::FormDecl d;
    d.table = &db::ATOST::decl();
    d.tableName = QStringLiteral("ATOST");
    d.confirm = fm::Confirm::Cancel23;
    d.deleteBeforeOpen = true;
    d.readOnly = [readOnly, args, request](int) { return readOnly || (args.test2 == 2 && request != fm::R_INSERT); };
    d.prime = [&ctx](st::Table& t) {
        R& r = fm::recordOf<R>(t);
        r.TIPAS = kAnnualVacation;
        r.ID = issueVacationId(ctx);
    };
    // The window needs the declaration and the form needs the window, so the lambdas below hold
    // this pointer by reference and it is filled in later. Until then they answer with no side
    // writes and no objection.
    VacationForm* form = nullptr;
    d.side = [&form](st::Table&) { return form ? form->side() : ri::SideWrites{}; };
    d.complete = [&form](st::Table&) { return !form || form->confirmLength(); };
    d.sideDelete = [&ctx, before](st::Table&) { return deleteSide(ctx, before); };
    fm::FormWindow w(ctx, d, parent ? parent : emp::windowParent());
    w.setObjectName(QStringLiteral("ATOST_F"));
    if (!w.prepare()) {
        if (request == fm::R_INSERT) freeBlank(ctx, mem.SER, QString::number(mem.DOK_DN));
        return;
    }
    // A new vacation without a number says why as it opens.
    if (request == fm::R_INSERT) lists::tellOutcome(ctx, numbered.outcome, numbered.series);
    VacationForm f(ctx, w, args, readOnly);
    form = &f;
    // A delete builds no fields and does not call open(), so the form's control pointers stay null
    // for it.
    if (request != fm::R_DELETE) {
        w.build(f.fields());
        w.okButton()->setText(QStringLiteral("Tęsti"));
        w.cancelButton()->setText(QStringLiteral("Atšaukti"));
        f.open();
    }
    const int response = w.run();
    const R& r = a.rec;
    const int tn = before.TN;
    if (response == fm::RS_COMPLETED) {
        if (request != fm::R_DELETE) timesheetWarning(ctx, r, ctx.table<db::ZM01D>().rec.PVT.str());
        if (request == fm::R_DELETE) {
            // A deleted vacation's blank is spoiled, not made free for use again, unless another
            // vacation of the employee still carries the same number.
            if (!blankCarried(ctx, tn, oldSer, oldAn))
                series::blankStep(ctx, kBlankType, series::BlankStep::Spoil, oldSer, oldAn);
        } else if (request == fm::R_CHANGE || request == fm::R_INSERT) {
            // Going from number 15 to 16 gives 15 back, unless a companion vacation still has it.
            // If the number stays and only the order date differs, the blank is redated instead.
            if (r.SER.str() != oldSer || r.AN.str() != oldAn) {
                if (!blankCarried(ctx, tn, oldSer, oldAn)) freeBlank(ctx, oldSer, oldAn);
            } else if (r.AD != oldAd) {
                series::blankStep(ctx, kBlankType, series::BlankStep::Redate, oldSer, oldAn, r.AD);
            }
        }
    } else if (request != fm::R_DELETE) {
        // A cancelled form gives back what it drew: the blank taken for the
        // insert, and a number drawn in the form.
        if (request == fm::R_INSERT && !blankCarried(ctx, tn, oldSer, oldAn)) freeBlank(ctx, oldSer, oldAn);
        // The memory holds the last number drawn. If it is the one the form began with, it is left
        // alone here: an insert has just dealt with it above, and for a change it still belongs to
        // the stored vacation.
        if (!mem.SER.isEmpty() || mem.DOK_DN != 0) {
            const QString n = QString::number(mem.DOK_DN);
            if ((mem.SER != oldSer || n != oldAn.trimmed()) && !blankCarried(ctx, tn, mem.SER, n)) freeBlank(ctx, mem.SER, n);
        }
    }
    // Cleared on the way out as well, so that no later form finds a number drawn here.
    mem = {};
}

}  // namespace hr::vac
