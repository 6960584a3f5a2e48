/*
 * Supplies the functions behind the number fields of the report windows, the employee picker and
 * the group button. Each show and take pair works on the caller's variable through a pointer, so
 * that variable must outlive the field. A take function stores a value only after wholeNumber
 * accepts it.
 */
#include "hr/timesheets/report_fields.h"

#include "hr/employees/employees.h"
#include "tables/employees.h"
#include "users/groups.h"

#include <QPushButton>

namespace hr {

namespace {
// A whole number 0..limit, blank for 0; nothing else.
bool wholeNumber(const QString& t, int limit, int* v) {
    bool ok = true;
    *v = t.trimmed().isEmpty() ? 0 : t.trimmed().toInt(&ok);
    // Text such as 12a, or a number too big for int, leaves ok false and is refused; a blank keeps
    // ok true and gives 0.
    return ok && *v >= 0 && *v <= limit;
}
}  // namespace

std::function<QString()> shownParameter(const int* parameter) {
    return [parameter] { return *parameter ? QString::number(*parameter) : QString(); };
}

std::function<bool(const QString&)> takenParameter(int* parameter, int limit) {
    return [parameter, limit](const QString& t) {
        int v = 0;
        if (!wholeNumber(t, limit, &v)) return false;
        *parameter = v;
        return true;
    };
}

std::function<QString()> shownCode(int16_t* code) {
    return [code] { return *code ? QString::number(*code) : QString(); };
}

// `limit` must not exceed 32767, or the cast to int16_t would change the value.
std::function<bool(const QString&)> takenCode(int16_t* code, int limit) {
    return [code, limit](const QString& t) {
        int v = 0;
        if (!wholeNumber(t, limit, &v)) return false;
        *code = int16_t(v);
        return true;
    };
}

fm::Lookup employeeChoice(st::Context& ctx, bool groupWhenNone) {
    // The staff-number picker, with the name from the register itself.
    fm::Lookup employees = emp::staffLookup(ctx);
    employees.name = [&ctx, groupWhenNone](int tn) {
        if (tn == 0) return groupWhenNone ? usr::GRUPES_S(ctx, 1, 6, 1, 0) : QString();
        auto& c = ctx.table<db::ZM01D>();
        c.clear();
        c.rec.TN = int16_t(tn);
        const QString name = c.get(db::ZM01D::TN_KEY) ? c.rec.PVT.str() : QString();
        // An unknown number gives a blank name, and its failed read must not linger as the
        // context's error.
        ctx.error().clear();
        return name;
    };
    return employees;
}

fm::Field selectionGroupButton(st::Context& ctx, fm::FormWindow& w) {
    return fm::control(
        QString(),
        [&ctx, &w](QWidget* page) {
            auto* b = new QPushButton(QStringLiteral("[...]"), page);
            b->setObjectName(QStringLiteral("GRUPES"));
            b->setAutoDefault(false);
            b->setToolTip(QStringLiteral("Darbuotojų grupė"));
            // With `w` as context object, the connection ends when the window is destroyed.
            QObject::connect(b, &QPushButton::clicked, &w, [&ctx, &w] {
                w.pick([&ctx, &w] {
                    usr::GRUPES_T(ctx, 1, 6, 1, &w);
                    return true;
                });
            });
            return b;
        },
        [] {}, [] { return true; });
}

}  // namespace hr
