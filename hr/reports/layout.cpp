/*
 * Turns a card's codes and dates into text and sets the fonts and page head that the employee
 * lists share, each text trimmed so that a missing value leaves no stray spaces in a line.
 */
#include "hr/reports/layout.h"

namespace hr::reports {

using namespace rpt;

const FontSpec kSmall = font(QStringLiteral("Arial"), 7);
const FontSpec kBody = font(QStringLiteral("Arial"), 8);
const FontSpec kBold = font(QStringLiteral("Arial"), 8, true);

Band pageHead(const ReportSession& s, const QString& title, int width) {
    return listPageHead(
        s, title, kSmall, [](int page) { return QStringLiteral("Puslapio Nr. ") + QString::number(page); },
        QStringLiteral("yyyy-MM-dd"), width);
}

QString dashed(int32_t day) { return format(QStringLiteral("@d10-b"), Value(int64_t(day))).trimmed(); }
QString dotted(int32_t day) { return format(QStringLiteral("@d10.b"), Value(int64_t(day))).trimmed(); }

QString identityText(const StaffCard& z) {
    // A code of 0 counts as none; 1234567890 becomes 01234567890.
    const int64_t code = z.ASM_KOD.value().toInt();
    return code == 0 ? QString() : QStringLiteral("%1").arg(code, 11, 10, QLatin1Char('0'));
}

QString passportText(const StaffCard& z) {
    // Number 12345 follows the series as 00012345; number 0 leaves the series alone.
    const QString number = z.PNR ? QStringLiteral("%1").arg(int64_t(z.PNR), 8, 10, QLatin1Char('0')) : QString();
    return (z.PSR.str() + number).trimmed();
}

}  // namespace hr::reports
