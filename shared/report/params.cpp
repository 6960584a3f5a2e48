/*
 * Keeps one process-wide map of report parameters; the mutex is held for a lookup, a change or the
 * copy, so threads can share it.
 */
#include "report/params.h"

#include <mutex>

namespace rpt {

namespace {
std::mutex m;
QVariantMap& values() {
    static QVariantMap v;
    return v;
}
}  // namespace

QVariant reportParameter(const QString& name, const QVariant& def) {
    std::lock_guard lk(m);
    return values().value(name, def);
}

void setReportParameter(const QString& name, const QVariant& value) {
    std::lock_guard lk(m);
    values()[name] = value;
}

QVariantMap reportParameters() {
    std::lock_guard lk(m);
    return values();
}

}  // namespace rpt
