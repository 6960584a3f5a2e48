// The vacation's day calendar ATOSTD_T with its window ATOSTD_F: the
// vacation month by month, seven days a row from Monday, holidays in red,
// a tick box on each day of the vacation.  The window changes a copy of the
// day list; "Tęsti" gives the ticks back to the list, "Atšaukti" drops them.
#include "hr/calendar/sventes.h"
#include "hr/vacations/windows.h"
#include "tables/worktime.h"
#include "ui/checkopen.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace hr::vac {

namespace {

// Lets the clerk tick the days of one vacation on a month grid and returns how many are ticked.
// ATOSTD_T completes a copy of the day list, the window edits that copy in place, and only an
// accepted window hands the ticked days back. The list must stay sorted by date, because lookups
// and insertions use a binary search. In the window draw() fills the cells from the list and
// PAZYMEJIMAS() carries a tick back to it, with drawing_ keeping the first from setting off the
// second.
constexpr int kCells = 37;

// The search stops at the first entry not before the date, so the date must still be compared:
// with entries for days 10 and 12, asking for 11 lands on 12 and gives null. The pointer leads
// into the list itself; use it before anything is inserted or erased.
DayTick* entryOf(DayList& days, int32_t date) {
    auto it = std::lower_bound(days.begin(), days.end(), date, [](const DayTick& t, int32_t d) { return t.date < d; });
    if (it != days.end() && it->date == date) return &*it;
    return nullptr;
}

// Holds the day list by reference and writes each tick to it at once. Cancelling therefore undoes
// nothing here; it is the caller who must pass a copy and drop it. The list and the context must
// outlive the window.
class CalendarWindow : public QDialog {
public:
    CalendarWindow(st::Context& ctx, DayList& days, int32_t from, int32_t to, int week, QWidget* parent)
        : QDialog(parent), ctx_(ctx), days_(days), from_(st::dateOfDay(from)), to_(st::dateOfDay(to)) {
        setObjectName(QStringLiteral("ATOSTD_F"));
        setWindowTitle(QStringLiteral("Kalendorius"));
        auto* top = new QVBoxLayout(this);
        auto* tabs = new QTabWidget(this);
        top->addWidget(tabs);
        auto* page = new QWidget(tabs);
        tabs->addTab(page, QStringLiteral("Atostogų informacija"));
        auto* l = new QVBoxLayout(page);
        auto* head = new QHBoxLayout;
        year_ = new QSpinBox(page);
        year_->setObjectName(QStringLiteral("METAI"));
        month_ = new QSpinBox(page);
        month_->setObjectName(QStringLiteral("MENUO"));
        head->addWidget(new QLabel(QStringLiteral("Metai:"), page));
        head->addWidget(year_);
        head->addWidget(new QLabel(QStringLiteral("Mėnuo:"), page));
        head->addWidget(month_);
        auto* weekBox = new QGroupBox(QStringLiteral("Darbo savaitė"), page);
        auto* wl = new QHBoxLayout(weekBox);
        auto* five = new QRadioButton(QStringLiteral("5 dienų"), weekBox);
        auto* six = new QRadioButton(QStringLiteral("6 dienų"), weekBox);
        (week == 6 ? six : five)->setChecked(true);
        weekBox->setEnabled(false);  // shown only
        wl->addWidget(five);
        wl->addWidget(six);
        head->addWidget(weekBox);
        head->addStretch();
        l->addLayout(head);
        auto* title = new QLabel(QStringLiteral("KALENDORIUS"), page);
        title->setAlignment(Qt::AlignCenter);
        l->addWidget(title);
        auto* grid = new QGridLayout;
        const char* names[] = {"Pr", "A", "Tr", "K", "P", "Š", "S"};
        for (int c = 0; c < 7; ++c) {
            auto* h = new QLabel(QString::fromUtf8(names[c]), page);
            h->setAlignment(Qt::AlignCenter);
            grid->addWidget(h, 0, c);
        }
        // A month needs at most 6 empty cells before its first day and 31 days, 37 in all. Row 0
        // holds the weekday names, so the last cell, i = 36, goes to row 1 + 36 / 7 = 6, column 36
        // % 7 = 1.
        for (int i = 0; i < kCells; ++i) {
            Cell& cell = cells_[size_t(i)];
            cell.box = new QWidget(page);
            auto* cl = new QHBoxLayout(cell.box);
            cl->setContentsMargins(2, 2, 2, 2);
            cell.day = new QLabel(cell.box);
            cell.tick = new QCheckBox(cell.box);
            cell.tick->setObjectName(QStringLiteral("cell%1").arg(i + 1));
            cl->addWidget(cell.day);
            cl->addWidget(cell.tick);
            grid->addWidget(cell.box, 1 + i / 7, i % 7);
            QObject::connect(cell.tick, &QCheckBox::toggled, this, [this, i](bool on) { PAZYMEJIMAS(i, on); });
        }
        l->addLayout(grid);
        auto* buttons = new QDialogButtonBox(this);
        auto* ok = buttons->addButton(QStringLiteral("&Tęsti"), QDialogButtonBox::AcceptRole);
        auto* cancel = buttons->addButton(QStringLiteral("&Atšaukti"), QDialogButtonBox::RejectRole);
        ok->setObjectName(QStringLiteral("ok"));
        cancel->setObjectName(QStringLiteral("cancel"));
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        QObject::connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        top->addWidget(buttons);

        // The starting values are set before the signals are connected, so the grid is drawn just
        // once, at the end. The year comes first because setLimits() reads it to choose the months
        // allowed.
        year_->setRange(from_.year(), to_.year());
        year_->setValue(from_.year());
        setLimits();
        month_->setValue(from_.month());
        QObject::connect(year_, &QSpinBox::valueChanged, this, [this](int y) {
            setLimits();
            // The first year opens on the vacation's first month, a later one on January, which is
            // always within its limits. draw() is still called afterwards, because a month whose
            // value does not change sends no signal.
            month_->setValue(y == from_.year() ? from_.month() : 1);
            draw();
        });
        QObject::connect(month_, &QSpinBox::valueChanged, this, [this] { draw(); });
        draw();
    }

    QSpinBox* year() const { return year_; }
    QSpinBox* month() const { return month_; }

private:
    struct Cell {
        QWidget* box = nullptr;
        QLabel* day = nullptr;
        QCheckBox* tick = nullptr;
        int date = 0;
        bool inVacation = false;
    };

    // The spin boxes stay within the vacation's months.
    void setLimits() {
        const bool oneMonth = from_.year() == to_.year() && from_.month() == to_.month();
        year_->setEnabled(from_.year() != to_.year());
        month_->setEnabled(!oneMonth);
        // A new range can push the month to another value, and its signal would draw the grid
        // halfway through the change. With the signal blocked, the caller has to draw.
        const QSignalBlocker b(month_);
        // For a vacation from December to January the first year allows months 12 to 12 and the
        // second 1 to 1. A full year between the two allows all twelve.
        if (from_.year() == to_.year()) month_->setRange(from_.month(), to_.month());
        else if (year_->value() == from_.year()) month_->setRange(from_.month(), 12);
        else if (year_->value() == to_.year()) month_->setRange(1, to_.month());
        else month_->setRange(1, 12);
    }

    void draw() {
        // setChecked() sends toggled whenever the state changes. Without this flag, turning to
        // another month could pass for a click and clear the tick of an entry kept outside the
        // vacation.
        drawing_ = true;
        const int y = year_->value(), m = month_->value();
        const QDate first(y, m, 1);
        const int w = first.dayOfWeek();  // Monday 1 .. Sunday 7
        const int32_t lo = st::dayNumber(from_), hi = st::dayNumber(to_);
        for (int i = 0; i < kCells; ++i) {
            Cell& c = cells_[size_t(i)];
            // Gives the day of the month for the cell. When the 1st is a Wednesday, w is 3: cell i
            // = 2 gives 2 + 1 - 3 + 1 = 1, and cell 0 gives -1, which is outside the month.
            const int d = i + 1 - w + 1;
            const bool inMonth = d >= 1 && d <= first.daysInMonth();
            c.day->setVisible(inMonth);
            c.tick->setVisible(inMonth);
            // Date 0 marks a cell without a day, and PAZYMEJIMAS() ignores such a cell. The rest
            // of its state may still be that of the month shown before.
            c.date = inMonth ? st::dayNumber(y, m, d) : 0;
            if (!inMonth) continue;
            c.inVacation = c.date >= lo && c.date <= hi;
            const bool holiday = isHoliday(ctx_, c.date);
            c.day->setText(QString::number(d));
            c.day->setStyleSheet(holiday ? QStringLiteral("color: red; font-weight: bold;") : QString());
            // Days of the month outside the vacation are shown without a tick, even if the list
            // has a ticked entry for them.
            const DayTick* t = c.inVacation ? entryOf(days_, c.date) : nullptr;
            c.tick->setChecked(t && t->tick);
            c.tick->setEnabled(c.inVacation || c.tick->isChecked());
        }
        drawing_ = false;
    }

    void PAZYMEJIMAS(int cell, bool on) {
        if (drawing_) return;
        const int32_t date = cells_[size_t(cell)].date;
        if (!date) return;
        if (DayTick* t = entryOf(days_, date)) {
            t->tick = on;
            return;
        }
        // A day without an entry gets one at its sorted place, which keeps the binary searches
        // valid.
        auto it = std::lower_bound(days_.begin(), days_.end(), date, [](const DayTick& t, int32_t d) { return t.date < d; });
        days_.insert(it, DayTick{date, on});
    }

    st::Context& ctx_;
    DayList& days_;
    QDate from_, to_;
    QSpinBox* year_ = nullptr;
    QSpinBox* month_ = nullptr;
    std::array<Cell, kCells> cells_;
    bool drawing_ = false;
};

}  // namespace

int ATOSTD_T(st::Context& ctx, DayList& days, int32_t from, int32_t to, int32_t nd, int week, QWidget* parent) {
    // A nonzero nd replaces the end date for everything below: the entries added, the days open to
    // ticking and the count.
    if (nd != 0) to = nd;
    ui::TableUse use(ctx.table<db::SVENTINES>(), 1);
    // The window's list: one entry a day of the vacation, the rest kept.
    DayList copy = days;
    // Days missing from the list are added unticked, and existing entries keep their ticks. With
    // from 10, to 12 and an entry for 11, days 10 and 12 are added.
    for (int32_t d = from; d <= to; ++d)
        if (!entryOf(copy, d)) {
            auto it = std::lower_bound(copy.begin(), copy.end(), d, [](const DayTick& t, int32_t x) { return t.date < x; });
            copy.insert(it, DayTick{d, false});
        }
    CalendarWindow w(ctx, copy, from, to, week, parent);
    if (w.exec() == QDialog::Accepted) {
        // The unticked entries, including those added above, are removed before the list goes
        // back. Ticked days outside the vacation stay in it.
        copy.erase(std::remove_if(copy.begin(), copy.end(), [](const DayTick& t) { return !t.tick; }), copy.end());
        days = copy;
    }
    // Counts in the caller's list, so after a cancel the result is that of the earlier ticks.
    // Entries outside the period are left out: ticks on days 5, 11 and 12 for a vacation from 10
    // to 14 give 2.
    int n = 0;
    for (const DayTick& t : days)
        if (t.tick && t.date >= from && t.date <= to) ++n;
    return n;
}

}  // namespace hr::vac
