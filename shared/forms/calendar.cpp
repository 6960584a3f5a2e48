/*
 * A dialog around a month calendar that works in day numbers: the number given becomes the
 * selected date, and the selection is turned back into a number after acceptance.
 */
#include "forms/calendar.h"

#include "storage/values.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace fm {

DateChooser::DateChooser(const QString& title, int32_t day, QWidget* parent) : QDialog(parent) {
    setWindowTitle(title);
    auto* v = new QVBoxLayout(this);
    calendar_ = new QCalendarWidget(this);
    calendar_->setFirstDayOfWeek(Qt::Monday);
    calendar_->setGridVisible(true);
    // Zero or a negative day means no date and opens on today; the next line does the same for a
    // positive number that yields no valid date.
    const QDate d = day > 0 ? st::dateOfDay(day) : QDate::currentDate();
    calendar_->setSelectedDate(d.isValid() ? d : QDate::currentDate());
    v->addWidget(calendar_);
    auto* h = new QHBoxLayout;
    h->addStretch();
    auto* ok = new QPushButton(QStringLiteral("Tęsti"), this);
    auto* cancel = new QPushButton(QStringLiteral("Atšaukti"), this);
    ok->setDefault(true);
    h->addWidget(ok);
    h->addWidget(cancel);
    v->addLayout(h);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Double-clicking a day or pressing Enter on it accepts at once, without the button.
    connect(calendar_, &QCalendarWidget::activated, this, &QDialog::accept);
}

int32_t DateChooser::chosen() const { return st::dayNumber(calendar_->selectedDate()); }

// Cancelling leaves *day as it was.
bool chooseDate(const QString& title, int32_t* day, QWidget* parent) {
    DateChooser d(title, *day, parent);
    if (d.exec() != QDialog::Accepted) return false;
    *day = d.chosen();
    return true;
}

}  // namespace fm
