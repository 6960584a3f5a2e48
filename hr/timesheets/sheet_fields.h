// The filter fields the monthly sheets' windows share: the filter their
// code entries (fm::CodeEntry) give, and a day of the month with its
// weekday.
#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QSpinBox;

namespace fm {
class CodeEntry;
}

namespace hr {

// The filter of the collective, unit and employee fields and the position
// number typed (compared even when 0 unless anyPost).
struct SheetFilter;
SheetFilter filterOf(const fm::CodeEntry* collective, const fm::CodeEntry* unit, const fm::CodeEntry* employee,
                     const QLineEdit* post, bool anyPost);

// The day field of the sheet windows: a day of the month with its full
// weekday name beside it; a day past the month's end steps back to its last
// day; 0 (when allowed) shows "Visas mėnuo".
class DayEntry : public QWidget {
public:
    DayEntry(int year, int month, const QString& name, int minimum, int value, QWidget* parent);
    int value() const;
    QSpinBox* spin;
    QLabel* label;

private:
    void show(int day);
    int year_, month_;
};

}  // namespace hr
