#include "hr/timesheets/procedures.h"

#include "forms/browse.h"
#include "hr/timesheets/group_windows.h"
#include "hr/timesheets/monthly_windows.h"
#include "hr/timesheets/report_windows.h"
#include "hr/timesheets/tab_sp_t.h"
#include "hr/timesheets/windows.h"
#include "ui/open_window.h"
#include "ui/window_context.h"

#include <QApplication>

namespace hr {

void registerTimesheetProcedures(ui::Procedures& p) {
    p.add(QStringLiteral("TACHOMAT"), [](const ui::Launch& l) {
        auto ctx = ui::windowContext(l);
        if (fm::BrowseWindow* w = TACHOMAT(ctx, nullptr)) ui::openWindow(l, w);
    });
    // The group sheets' window in the frame, on a context of its own.
    p.add(QStringLiteral("TABGRUP"), [](const ui::Launch& l) { ui::openWindow(l, TABGRUP(ui::windowContext(l), nullptr)); });
    // The monthly timesheets' window, likewise.
    p.add(QStringLiteral("TABNEW"), [](const ui::Launch& l) { ui::openWindow(l, TABNEW(ui::windowContext(l), nullptr)); });
    // The working-time sheet prints, on the caller's context: year, month,
    // department and collective; year, month and group.
    p.add(QStringLiteral("TAB_SP_T"), [](const ui::Launch& l) {
        const QStringList a = l.argument.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        auto at = [&a](int i) { return i < a.size() ? a[i].toInt() : 0; };
        TAB_SP_T(*l.ctx, at(0), at(1), at(2), at(3), ui::parentOf(l));
    });
    p.add(QStringLiteral("TABG_SP_T"), [](const ui::Launch& l) {
        const QStringList a = l.argument.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        auto at = [&a](int i) { return i < a.size() ? a[i].toInt() : 0; };
        TABG_SP_T(*l.ctx, at(0), at(1), at(2), ui::parentOf(l));
    });
    // The detailed print with the new overtime: year, month, department and
    // collective (which do not narrow it); year, month and group.
    p.add(QStringLiteral("TAB_SPV4"), [](const ui::Launch& l) {
        const QStringList a = l.argument.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        auto at = [&a](int i) { return i < a.size() ? a[i].toInt() : 0; };
        printNewOvertime(*l.ctx, false, at(0), at(1), 0, ui::parentOf(l));
    });
    p.add(QStringLiteral("TAB_SPV4G"), [](const ui::Launch& l) {
        const QStringList a = l.argument.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        auto at = [&a](int i) { return i < a.size() ? a[i].toInt() : 0; };
        printNewOvertime(*l.ctx, true, at(0), at(1), at(2), ui::parentOf(l));
    });
    // The work group's pay sheet and field-allowance sheet: year, month and
    // group, on the group sheets' context.
    p.add(QStringLiteral("TABGRUP_R"), [](const ui::Launch& l) {
        const QStringList a = l.argument.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        auto at = [&a](int i) { return i < a.size() ? a[i].toInt() : 0; };
        TABGRUP_R(*l.ctx, at(0), at(1), at(2), ui::parentOf(l));
    });
    p.add(QStringLiteral("TABGRUP_R2"), [](const ui::Launch& l) {
        const QStringList a = l.argument.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        auto at = [&a](int i) { return i < a.size() ? a[i].toInt() : 0; };
        TABGRUP_R2(*l.ctx, at(0), at(1), at(2), ui::parentOf(l));
    });
    // The monthly timesheets' working-time analysis and detail: year and
    // month, on the timesheets' context.
    p.add(QStringLiteral("TAB_ANAL"), [](const ui::Launch& l) {
        const QStringList a = l.argument.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        auto at = [&a](int i) { return i < a.size() ? a[i].toInt() : 0; };
        TAB_ANAL(*l.ctx, at(0), at(1), ui::parentOf(l));
    });
    p.add(QStringLiteral("TAB_DET_R"), [](const ui::Launch& l) {
        const QStringList a = l.argument.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        auto at = [&a](int i) { return i < a.size() ? a[i].toInt() : 0; };
        TAB_DET_R(*l.ctx, at(0), at(1), ui::parentOf(l));
    });
}

}  // namespace hr
