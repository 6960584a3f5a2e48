/*
 * Turns certificate kinds, periods and notice records into the texts and day counts shown to
 * users. The functions keep no state and open no table: the caller passes the holidays and the
 * filled notice record.
 */
#include "hr/sick/certificates.h"

#include "storage/values.h"

#include <QDate>

namespace hr::sick {

QString kindShort(int kind) {
    switch (kind) {
        case Illness: return QStringLiteral("L");
        case Nursing: return QStringLiteral("Sl");
        case Unpaid: return QStringLiteral("Ne");
        case Maternity: return QStringLiteral("NG");
        default: return QString();
    }
}

QString kindExport(int kind) {
    switch (kind) {
        case Illness: return QStringLiteral("Liga");
        case Nursing: return QStringLiteral("Slauga");
        case Unpaid: return QStringLiteral("Neapmokamos");
        case Maternity: return QStringLiteral("Gimdymo");
        default: return QString();
    }
}

int workingDays(int32_t first, int32_t last, const std::set<int32_t>& holidays) {
    if (last < first) return 0;
    int days = 0;
    for (int32_t d = first; d <= last; ++d) {
        if (holidays.count(d)) continue;
        const int wd = st::dateOfDay(d).dayOfWeek();
        // Qt counts the week from Monday as 1, so 6 and 7 are the weekend: Friday to the next
        // Tuesday, with that Monday a holiday, gives 2.
        if (wd == 6 || wd == 7) continue;
        ++days;
    }
    return days;
}

namespace {
// yy.MM.dd, eight blanks for no date: the notice lines keep their columns.
QString noticeDate(int32_t day) {
    const QDate d = st::dateOfDay(day);
    return d.isValid() ? d.toString(QStringLiteral("yy.MM.dd")) : QStringLiteral("        ");
}
}  // namespace

QString noticeText(const db::NP_SDA_Rec& n) {
    // A zero number stays empty and is padded to 8 blanks; a number longer than 8 digits is not
    // cut and would widen the line.
    const QString nr = n.NR == 0 ? QString() : QString::number(n.NR.value());
    return noticeDate(n.DAT) + QLatin1Char(' ') + nr.rightJustified(8) + QStringLiteral(" [") + noticeDate(n.NUO) +
           QLatin1Char(',') + noticeDate(n.IKI) + QLatin1Char(']');
}

}  // namespace hr::sick
