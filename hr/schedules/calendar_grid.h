// The calendar of the schedule form: six weeks by seven weekdays, Monday
// first, 38 day cells.  Each cell shows the day number, the code's mark
// (bold; red for rest days and holidays), the code and hours entries and a
// button that opens the day window.  Cells that hold no day are hidden.
// The grid only shows and reports; the form computes.
#pragma once

#include "hr/schedules/schedule.h"

#include <QWidget>

#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace hr {

class CalendarGrid : public QWidget {
    Q_OBJECT
public:
    explicit CalendarGrid(QWidget* parent = nullptr);

    // Lays the month out: which cells show which day, and their values.
    void show(const MonthDays& m, const std::function<QString(int code)>& mark, const std::array<bool, 31>& object);
    // Takes what is typed into the cells of the month shown (false: an
    // entry that is no number, focused); another month is left as it is.
    bool take(MonthDays& m) const;
    void setEditable(bool on);

    QLineEdit* codeEntry(int day) const;
    QLineEdit* hoursEntry(int day) const;
    QPushButton* dayButton(int day) const;
    QLabel* markLabel(int day) const;
    int dayOfEntry(const QWidget* w) const;

signals:
    void codeAccepted(int day);
    void hoursAccepted(int day);
    void dayWindow(int day);
    void pickCode(int day);     // F2 in a code entry
    void replaceCode(int day);  // F3 in a code entry

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    struct Cell {
        QWidget* box = nullptr;
        QLabel* number = nullptr;
        QLabel* mark = nullptr;
        QLineEdit* code = nullptr;
        QLineEdit* hours = nullptr;
        QPushButton* button = nullptr;
    };
    std::array<Cell, kCells> cells_;
    std::array<int, 32> cellOf_{};  // day -> cell index + 1
    int year_ = 0, month_ = 0;      // the month shown
};

}  // namespace hr
