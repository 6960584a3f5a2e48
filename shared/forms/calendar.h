// The calendar a date field opens from the button beside it: a month to
// pick a day from, starting at the field's date (today when it has none).
#pragma once

#include <QDialog>

#include <cstdint>

class QCalendarWidget;

namespace fm {

class DateChooser : public QDialog {
    Q_OBJECT
public:
    DateChooser(const QString& title, int32_t day, QWidget* parent = nullptr);
    QCalendarWidget* calendar() const { return calendar_; }
    int32_t chosen() const;

private:
    QCalendarWidget* calendar_;
};

// Opens the calendar; true with the chosen day in *day.
bool chooseDate(const QString& title, int32_t* day, QWidget* parent);

}  // namespace fm
