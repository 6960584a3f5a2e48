// "Darbo grafikai": the schedule picker of the filling windows, the month's
// schedules of one kind.
#include "dialogs/helpers.h"
#include "dialogs/mem.h"
#include "forms/browse.h"
#include "hr/core/state.h"
#include "hr/timesheets/monthly_windows.h"
#include "hr/timesheets/schedule_list.h"
#include "tables/employees.h"
#include "tables/suite.h"
#include "tables/worktime.h"
#include "ui/checkopen.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace hr {

namespace {

// This one name ties the declared input, the filter variable and the lookup in DGR_T together, so
// all three have to use it.
constexpr const char* kFragment = "GRAF_FRAG";

// Kind 0 has no case of its own: it and every number outside 1..4 give the company's word.
QString kindWord(int kind) {
    switch (kind) {
        case 1: return QStringLiteral("PADALINIUI");
        case 2: return QStringLiteral("DARBUOTOJUI");
        case 3: return QStringLiteral("KOLEKTYVUI");
        case 4: return QStringLiteral("OBJEKTUI");
        default: return QStringLiteral("ĮMONEI");
    }
}

// Held through a shared_ptr that the declaration's lambdas copy, so the values stay alive as long
// as any of those lambdas does.
struct Period {
    int year = 0, month = 0, kind = 0;
};

fm::BrowseDecl pickerDecl(const std::shared_ptr<Period>& p) {
    fm::BrowseDecl d;
    d.title = QStringLiteral("Darbo grafikai");
    d.updateButtons = false;
    d.closeText = QStringLiteral("&Uždaryti");
    d.popup = QStringLiteral("&Išrinkti");
    d.popupActions = {fm::Action::Select};
    d.selectNeedsRow = true;
    d.inputs = {{QString::fromLatin1(kFragment), QStringLiteral("Fragmentas:"), 30}};
    d.view.lines = 15;
    scheduleListDecl(
        d.view, ScheduleList::Picker, [p] { return p->year; }, [p] { return p->month; });
    // The fragment typed here is the one the timesheet window's list filters by.
    d.view.sorts[0].prepare = [](const fm::FilterVars& v) {
        // Storing the text in the shared state lets DGR_T put it back at the next opening. The cut
        // to 30 matches the 30 given for the input, and without the variable the stored fragment
        // stays as it was.
        if (auto it = v.find(QString::fromLatin1(kFragment)); it != v.end()) hr::state().GRAF_FRAG = it->second.left(30);
        return true;
    };
    d.build = [p](fm::BrowseWindow& w, QVBoxLayout* box) {
        auto* heading = new QLabel(kindWord(p->kind) + QLatin1Char(' ') + QString::number(p->year) + QStringLiteral("m. ") +
                                       dlg::MEN_ZOD(QString::number(p->month), 0) + QStringLiteral(" mėn."),
                                   &w);
        heading->setObjectName(QStringLiteral("heading"));
        box->insertWidget(0, heading);
    };
    return d;
}

}  // namespace

void DGR_T(st::Context& ctx, int year, int month, int kind, QWidget* parent) {
    ui::TableUse schedules(ctx.table<db::DTGRAF>(), 1), lists(ctx.table<db::PAVAD>(), 1), cards(ctx.table<db::ZM01A>(), 1);
    if (!schedules.ok() || !lists.ok() || !cards.ok()) {
        fm::Call refused(ctx);
        return;
    }
    auto period = std::make_shared<Period>(Period{year, month, kind});
    const fm::BrowseDecl d = pickerDecl(period);
    auto& g = ctx.table<db::DTGRAF>();
    // scheduleListDecl gets only the year and month, and Period's kind serves only the heading, so
    // this buffer is the other place where the kind is passed on. It is filled before the window
    // is built.
    g.clear();
    g.rec.POZ = uint8_t(kind);
    g.rec.METAI = int16_t(year);
    g.rec.MENUO = uint8_t(month);
    fm::BrowseWindow w(ctx, d, parent);
    w.setObjectName(QStringLiteral("DGR_T"));
    if (QLineEdit* e = w.input(QString::fromLatin1(kFragment))) {
        // The variable is then set from the input's own text, not from the state, so the filter
        // starts with exactly what the user sees.
        e->setText(hr::state().GRAF_FRAG);
        w.view().setVar(QString::fromLatin1(kFragment), e->text());
    }
    w.run();
}

}  // namespace hr
