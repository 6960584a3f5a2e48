// The controls the vacation reports' parameter windows share: widgets side
// by side in one row, a box of choices, the year of the orders looked at,
// and the employee, unit and department whose code a picker finds when it
// is not known.
#pragma once

#include "forms/code_entry.h"
#include "hr/vacations/report_choice.h"
#include "storage/context.h"

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace fm {
class FormWindow;
}
class QButtonGroup;
class QCheckBox;
class QFormLayout;
class QGroupBox;
class QLineEdit;
class QSpinBox;
class QWidget;

namespace hr::vac {

// The widgets in a row of their own, left-aligned.
QWidget* sideBySide(QWidget* parent, std::initializer_list<QWidget*> widgets);

// A titled box of radio buttons, one under the other, each button's id its
// value; the one of `value` checked (the first when none is).
struct Choices {
    QGroupBox* box = nullptr;
    QButtonGroup* group = nullptr;
    int value() const;
};
Choices choiceBox(QWidget* parent, const QString& title, const QString& name, const std::vector<std::pair<QString, int>>& choices,
                  int value);

// "Metai, nuo kurių vertinami atostogų įsakymai:": four digits, blank for 0.
QSpinBox* yearEntry(QWidget* parent, int value);
inline const QString kYearLabel = QStringLiteral("Metai, nuo kurių vertinami atostogų įsakymai:");

// The employee, unit and department of a report: a code not 0 that is not
// found opens its picker, and a cancelled pick keeps the focus there.
struct ReportFilters {
    fm::CodeEntry* employee = nullptr;
    fm::CodeEntry* unit = nullptr;
    fm::CodeEntry* department = nullptr;
    // False (the focus in the field) when a code is still not found.
    bool take() const;
};
ReportFilters reportFilters(st::Context& ctx, QWidget* parent, int tn, int unit, int department, int unitDigits = 7);

// The order of a report's lines: by name (`byName`, "pavardę" or
// "pavardę, vardą"), collective, unit, staff number or department, 0 to 4;
// and its days due whole ("sveiką", 1) or real ("realų", 0).
Choices orderChoices(QWidget* parent, const QString& byName);
Choices roundingChoices(QWidget* parent);

// The rows of a report's choice: employee, unit, department, the orders'
// first year and last date, the date counted for (when `date`), and use by
// the order date (when `byOrder`), added to the window's rows in that order.
struct ChoiceRows {
    ReportFilters filters;
    QSpinBox* year = nullptr;
    QLineEdit* until = nullptr;
    QLineEdit* date = nullptr;
    // The dates the window's own fields take.
    std::shared_ptr<int32_t> untilDay = std::make_shared<int32_t>(0), dateDay = std::make_shared<int32_t>(0);
    QCheckBox* byOrder = nullptr;
    // Every field once more; false (the focus kept) when one refuses.
    bool take() const;
    // The values into the choice.
    void into(ReportChoice& c) const;
};
ChoiceRows choiceRows(st::Context& ctx, fm::FormWindow& w, QWidget* parent, QFormLayout* rows, const ReportChoice& c, bool date,
                      bool byOrder);

}  // namespace hr::vac
