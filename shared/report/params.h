// Report parameters: the process-wide values the parameter windows set and
// the reports copy when they start.
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace rpt {

// The program's report parameters by name ("A05_DEP", "PAVAD_FRAG", ...).
QVariant reportParameter(const QString& name, const QVariant& def = {});
void setReportParameter(const QString& name, const QVariant& value);
// A copy of every parameter, taken by a report when it starts so another
// window cannot change a running report.
QVariantMap reportParameters();

}  // namespace rpt
