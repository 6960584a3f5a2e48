// The date field of the vacation reports' parameter windows: a day typed in
// any notation the forms read, shown year.month.day and blank for 0; a text
// that is no date is refused with the reason beside the field.
#pragma once

#include <QLineEdit>

#include <cstdint>

namespace hr::vac {

class DateEntry : public QLineEdit {
public:
    DateEntry(const QString& name, int32_t value, QWidget* parent);
    int32_t value() const { return value_; }
    void setValue(int32_t v);
    // Takes the text typed: false (and the focus kept) when it is no date.
    bool take();

private:
    int32_t value_ = 0;
};

}  // namespace hr::vac
