/*
 * Tests single values before they are stored and shows the message as part of refusing, so a true
 * result means the user has been told already. The day and hour checks work from the value alone,
 * while the code and object checks also look the number up in a list through the context.
 */
#include "hr/schedules/value_checks.h"

#include "dialogs/helpers.h"
#include "dialogs/messages.h"
#include "hr/schedules/codes.h"
#include "hr/schedules/hours.h"
#include "hr/schedules/schedule.h"
#include "ui/warnings.h"

namespace hr {

namespace {

bool refuse(const QString& text) {
    ui::MessageRequest m;
    m.caption = QStringLiteral("Klaida");
    m.text = text;
    m.buttons = m.defaultButton = ui::B_OK;  // "Tęsti"
    ui::messageSeam().ask(m);
    return true;
}

}  // namespace

bool dayRefused(int year, int month, int day) {
    if (month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month)) return false;
    return refuse(QStringLiteral("Mėnesyje nėra ") + QString::number(day) + QStringLiteral(" dienos!"));
}

bool dayRangeRefused(int year, int month, int from, int to) {
    if (from > to) return false;
    // The first bad end stops the test, so April 31 to 35 gives one message, about day 31.
    return dayRefused(year, month, from) || dayRefused(year, month, to);
}

bool hoursRefused(st::Decimal v) {
    if (v < st::Decimal(0)) return refuse(QStringLiteral("Darbo laikas negali būti neigiamas!"));
    return VAL_GERA(v, 0) != 0;
}

bool workCodeRefused(st::Context& ctx, int code, bool zeroAllowed) {
    if (code == 0) {
        if (zeroAllowed) return false;
        dlg::MSGF(ctx, 1005);
        return true;
    }
    // The 16-bit range is tested before the lookup, so 40000 is refused without PAVADIN being
    // asked for it.
    if (code < INT16_MIN || code > INT16_MAX || dlg::PAVADIN(ctx, kWorkCodeList, code).trimmed().isEmpty()) {
        dlg::MSGF(ctx, 2008);
        return true;
    }
    return false;
}

bool objectRefused(st::Context& ctx, int object) {
    if (object == 0) return false;
    if (object < INT16_MIN || object > INT16_MAX || dlg::PAVADIN(ctx, kObjectList, object).trimmed().isEmpty()) {
        dlg::MSGF(ctx, 2008);
        return true;
    }
    return false;
}

}  // namespace hr
