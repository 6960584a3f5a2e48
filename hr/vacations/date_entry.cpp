/*
 * Keeps the typed text and the stored day number in step, parsing when editing finishes and
 * rewriting accepted input in one notation.
 */
#include "hr/vacations/date_entry.h"

#include "forms/form.h"
#include "forms/form_core.h"

namespace hr::vac {

DateEntry::DateEntry(const QString& name, int32_t value, QWidget* parent) : QLineEdit(parent) {
    setObjectName(name);
    setMaxLength(17);
    setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000.00.00")) + 24);
    setValue(value);
    connect(this, &QLineEdit::editingFinished, this, [this] { take(); });
}

void DateEntry::setValue(int32_t v) {
    value_ = v;
    setText(fm::dateText(v, QStringLiteral("@d10.b")));
}

bool DateEntry::take() {
    int32_t d = 0;
    if (!fm::parseDate(text(), &d)) {
        // The stored value stays at the last accepted day here, so check the result before relying
        // on value().
        fm::showRefusal(this, QStringLiteral("Neteisinga data"));
        setFocus();
        return false;
    }
    setValue(d);
    return true;
}

}  // namespace hr::vac
