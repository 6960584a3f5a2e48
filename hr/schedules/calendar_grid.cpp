/*
 * Spreads a month's days over a fixed set of cells, reads the typed codes and hours back, and
 * turns actions in a cell into signals that carry the day. The widgets are built once; show
 * decides which cell stands for which day and records it in cellOf_, through which take, the
 * accessors and the signal handlers find their way. Before the first show no cell has a day, so
 * nothing is emitted and take changes nothing.
 */
#include "hr/schedules/calendar_grid.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace hr {

CalendarGrid::CalendarGrid(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("calendar"));
    auto* grid = new QGridLayout(this);
    grid->setSpacing(2);
    grid->setContentsMargins(0, 0, 0, 0);
    const int digit = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    // With Monday first, the longest layout is a 31-day month that begins on a Sunday: 6 empty
    // cells and 31 days end in cell 37, so a full sixth week is not needed.
    for (int c = 0; c < kCells; ++c) {
        Cell& cell = cells_[size_t(c)];
        cell.box = new QWidget(this);
        auto* v = new QGridLayout(cell.box);
        v->setContentsMargins(2, 1, 2, 1);
        v->setSpacing(1);
        cell.number = new QLabel(cell.box);
        cell.number->setStyleSheet(QStringLiteral("color: purple"));
        cell.mark = new QLabel(cell.box);
        QFont bold = cell.mark->font();
        bold.setBold(true);
        cell.mark->setFont(bold);
        cell.code = new QLineEdit(cell.box);
        cell.code->setMaxLength(5);
        cell.code->setFixedWidth(digit * 5);
        // Only the code entries get the filter, so F2 and F3 in an hours entry emit nothing.
        cell.code->installEventFilter(this);
        cell.hours = new QLineEdit(cell.box);
        cell.hours->setMaxLength(6);
        cell.hours->setFixedWidth(digit * 6);
        cell.hours->setToolTip(QStringLiteral("valandos tą dieną"));
        cell.button = new QPushButton(QStringLiteral("..."), cell.box);
        // In a dialog an auto-default button could be pressed by Enter typed in an entry, which
        // would open the day window.
        cell.button->setAutoDefault(false);
        cell.button->setFixedWidth(digit * 3);
        v->addWidget(cell.number, 0, 0);
        v->addWidget(cell.mark, 0, 1);
        v->addWidget(cell.button, 0, 2);
        v->addWidget(cell.code, 1, 0);
        v->addWidget(cell.hours, 1, 1, 1, 2);
        // Here c counts from 0: c = 9 lands in row 1, column 2, the Wednesday of the second week.
        grid->addWidget(cell.box, c / 7, c % 7);
        // The handlers capture the cell, not the day, because the same cell shows another day in
        // another month; the day is looked up when the signal comes.
        connect(cell.code, &QLineEdit::editingFinished, this, [this, c] {
            if (const int d = dayOfEntry(cells_[size_t(c)].code)) emit codeAccepted(d);
        });
        connect(cell.hours, &QLineEdit::editingFinished, this, [this, c] {
            if (const int d = dayOfEntry(cells_[size_t(c)].hours)) emit hoursAccepted(d);
        });
        connect(cell.button, &QPushButton::clicked, this, [this, c] {
            if (const int d = dayOfEntry(cells_[size_t(c)].code)) emit dayWindow(d);
        });
    }
}

void CalendarGrid::show(const MonthDays& m, const std::function<QString(int)>& mark, const std::array<bool, 31>& object) {
    // Without this, day 31 of the month shown before would still lead to a cell in a month of 30
    // days.
    cellOf_.fill(0);
    year_ = m.year;
    month_ = m.month;
    for (int c = 1; c <= kCells; ++c) {
        Cell& cell = cells_[size_t(c - 1)];
        const int d = dayOfCell(m.year, m.month, c);
        cell.box->setVisible(d != 0);
        // Object names follow the day, not the cell: the code entry of day 5 is ROD_5 wherever it
        // lies. Hidden cells lose their names, so a name left from another month cannot be found
        // twice.
        const QString names = d ? QStringLiteral("_%1").arg(d) : QString();
        cell.code->setObjectName(d ? QStringLiteral("ROD") + names : QString());
        cell.hours->setObjectName(d ? QStringLiteral("VAL") + names : QString());
        cell.button->setObjectName(d ? QStringLiteral("day") + names : QString());
        cell.mark->setObjectName(d ? QStringLiteral("mark") + names : QString());
        if (!d) continue;
        cellOf_[size_t(d)] = c;
        const size_t i = size_t(d - 1);
        const int code = m.code[i];
        cell.number->setText(QString::number(d));
        cell.mark->setText(mark(code));
        cell.mark->setStyleSheet(redCode(code) ? QStringLiteral("color: red") : QString());
        // A zero code is shown blank, as zero hours are, and take reads a blank as 0, so both
        // survive being shown and taken back.
        cell.code->setText(code ? QString::number(code) : QString());
        cell.hours->setText(m.hours[i].isZero() ? QString() : m.hours[i].rescaled(2).toString(2));
        cell.box->setAutoFillBackground(object[i]);
        // The empty style matters too: it removes the yellow that the cell may have had for
        // another month's day.
        cell.box->setStyleSheet(object[i] ? QStringLiteral("background-color: rgb(255, 255, 0)") : QString());
    }
}

bool CalendarGrid::take(MonthDays& m) const {
    if (m.year != year_ || m.month != month_) return true;
    for (int d = 1; d <= m.days(); ++d) {
        // Relies on show having given each day of this month a cell; a 0 in cellOf_ would make the
        // index wrap around.
        const Cell& cell = cells_[size_t(cellOf_[size_t(d)] - 1)];
        bool ok = true;
        const QString code = cell.code->text().trimmed();
        const int c = code.isEmpty() ? 0 : code.toInt(&ok);
        // The entry's five characters can hold 99999, which is a number but does not fit the
        // int16_t it is stored in.
        if (!ok || c < -32768 || c > 32767) {
            cell.code->setFocus();
            return false;
        }
        const QString h = cell.hours->text().trimmed();
        auto v = st::Decimal::parse(h.isEmpty() ? QStringLiteral("0") : h);
        if (!v) {
            cell.hours->setFocus();
            return false;
        }
        // Each day is stored as soon as it passes, so a bad entry on day 10 returns false with
        // days 1 to 9 already in m.
        m.code[size_t(d - 1)] = int16_t(c);
        m.hours[size_t(d - 1)] = v->rescaled(2);
    }
    return true;
}

void CalendarGrid::setEditable(bool on) {
    for (Cell& c : cells_) {
        c.code->setEnabled(on);
        c.hours->setEnabled(on);
        c.button->setEnabled(on);
    }
}

QLineEdit* CalendarGrid::codeEntry(int day) const {
    // The range test comes first because cellOf_ has only 32 places. A day the month lacks, such
    // as 31 in June, gives null, so callers must check the result; the three accessors below work
    // alike.
    return day >= 1 && day <= 31 && cellOf_[size_t(day)] ? cells_[size_t(cellOf_[size_t(day)] - 1)].code : nullptr;
}
QLineEdit* CalendarGrid::hoursEntry(int day) const {
    return day >= 1 && day <= 31 && cellOf_[size_t(day)] ? cells_[size_t(cellOf_[size_t(day)] - 1)].hours : nullptr;
}
QPushButton* CalendarGrid::dayButton(int day) const {
    return day >= 1 && day <= 31 && cellOf_[size_t(day)] ? cells_[size_t(cellOf_[size_t(day)] - 1)].button : nullptr;
}
QLabel* CalendarGrid::markLabel(int day) const {
    return day >= 1 && day <= 31 && cellOf_[size_t(day)] ? cells_[size_t(cellOf_[size_t(day)] - 1)].mark : nullptr;
}

// Compares addresses only and searches just the cells that now hold a day, so a widget of a hidden
// cell, or a foreign one, gives 0.
int CalendarGrid::dayOfEntry(const QWidget* w) const {
    for (int d = 1; d <= 31; ++d) {
        const int c = cellOf_[size_t(d)];
        if (!c) continue;
        const Cell& cell = cells_[size_t(c - 1)];
        if (cell.code == w || cell.hours == w || cell.button == w) return d;
    }
    return 0;
}

bool CalendarGrid::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_F2 || key == Qt::Key_F3) {
            if (const int d = dayOfEntry(static_cast<QWidget*>(o))) {
                // Every day cell offers both keys.
                if (key == Qt::Key_F2) emit pickCode(d);
                else emit replaceCode(d);
                // Returning true keeps the key from the line edit and its parents. Other keys, and
                // a cell without a day, go on to the normal handling.
                return true;
            }
        }
    }
    return QWidget::eventFilter(o, e);
}

}  // namespace hr
