// The sick-employees report's parameter window "Laikotarpis" and the run
// that starts from the menu: the order, the window, the report.
#include "dialogs/messages.h"
#include "forms/code_entry.h"
#include "forms/form.h"
#include "forms/request.h"
#include "hr/employees/employees.h"
#include "hr/sick/ata_serga_r.h"
#include "hr/sick/windows.h"
#include "refs/pavad_t1.h"
#include "report/param_window.h"
#include "report/printing.h"
#include "tables/employees.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace hr::sick {

namespace {

// Sets two widgets side by side on a new widget, with an optional third between them. The layout
// makes them children of the new widget, and the stretch at the end keeps them to the left when
// the form row is wider than they are.
QWidget* pair(QWidget* parent, QWidget* a, QWidget* b, QWidget* between = nullptr) {
    auto* w = new QWidget(parent);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(a);
    if (between) h->addWidget(between);
    h->addWidget(b);
    h->addStretch();
    return w;
}

// A date of the period: an empty one gives message 1009, the focus kept.
bool dateGiven(st::Context& ctx, QWidget* e, int32_t day) {
    if (day != 0) return true;
    dlg::MSGF(ctx, 1009, 1, 0);
    e->setFocus();
    return false;
}

}  // namespace

// p holds both the opening values and the result. It is changed in the complete step alone, so a
// cancelled window leaves the caller's parameters as they were. The caller compares the returned
// response with RS_COMPLETED.
int ATA_SERGA_F(st::Context& ctx, SickReportParams& p, QWidget* parent) {
    fm::Call call(ctx);
    ui::TableUse useP(ctx.table<db::PAVAD>(), uint8_t(0)), useZ(ctx.table<db::ZM01D>(), 1);
    rpt::ParameterRows parameters(ctx, QStringLiteral("Laikotarpis"), parent);
    fm::FormWindow& w = parameters.window;
    // Without rows there is no form to fill: the call ends with the response it was opened with,
    // and p is untouched.
    if (!parameters.rows) return call.response;
    QFormLayout* rows = parameters.rows;
    w.setObjectName(QStringLiteral("ATA_SERGA_F"));
    auto code = [&](fm::Lookup codes, const char* name, int value) {
        auto* e = new fm::CodeEntry(ctx, std::move(codes), QString::fromLatin1(name), 5, value, &w);
        e->pickUnknown = true;
        e->checked = false;
        return e;
    };
    auto* employee = code(emp::staffLookup(ctx), "TNA", p.tn);
    auto* unit = code(refs::entryLookup(ctx, 2, refs::PAV_T_E_2), "ST", p.unit);
    auto* collective = code(refs::entryLookup(ctx, 9, refs::PAV_T_E_9), "KKL", p.collective);
    // The date fields are given the addresses of these locals and the complete step reads them by
    // reference, so they must live until run() returns.
    int32_t fromDay = p.from, toDay = p.to;
    QLineEdit* from = w.placeDate(QStringLiteral("LAIK_PR"), &fromDay, QStringLiteral("@d10.b"));
    QLineEdit* to = w.placeDate(QStringLiteral("LAIK_PAB"), &toDay, QStringLiteral("@d10.b"));
    auto* kinds = new QWidget(&w);
    auto* kl = new QHBoxLayout(kinds);
    kl->setContentsMargins(0, 0, 0, 0);
    auto* group = new QButtonGroup(&w);
    // The numbers serve both as button ids and as TIPAS codes, so checkedId() gives the chosen
    // kind with no translation. 99 is the value that qualifies() takes as no filter.
    const std::pair<const char*, int> options[] = {
        {"Visi", 99}, {"Liga", 0}, {"Slauga", 1}, {"Neapmokamas", 2}, {"Nėštumo ir gimdymo", 3}};
    for (const auto& [label, value] : options) {
        auto* r = new QRadioButton(QString::fromUtf8(label), kinds);
        r->setObjectName(QStringLiteral("BDA_TIP_%1").arg(value));
        r->setChecked(value == p.kind);
        group->addButton(r, value);
        kl->addWidget(r);
    }
    rows->addRow(QStringLiteral("Darbuotojas:"), employee);
    rows->addRow(QStringLiteral("Strukt. padalinys:"), unit);
    rows->addRow(QStringLiteral("Kolektyvas:"), collective);
    rows->addRow(QStringLiteral("Nuo"), pair(&w, from, to, new QLabel(QStringLiteral("iki "), &w)));
    rows->addRow(QString(), kinds);
    // Both dates are tested before their order, because an empty date is 0 and would make the
    // comparison meaningless. Equal dates pass as a period of one day. Nothing reaches p until the
    // tests have passed, so the report gets from <= to.
    parameters.decl.complete = [&](st::Table&) {
        if (!dateGiven(ctx, from, fromDay) || !dateGiven(ctx, to, toDay)) return false;
        if (toDay < fromDay) {
            dlg::MSGF(ctx, 4009, 1, 0);
            to->setFocus();
            return false;
        }
        p.tn = employee->value();
        p.unit = unit->value();
        p.collective = collective->value();
        p.from = fromDay;
        p.to = toDay;
        p.kind = group->checkedId();
        // Stores the codes and the period in the process-wide state, from which current() fills
        // the next run. The kind and the order are not stored.
        p.keep();
        return true;
    };
    call.response = w.run();
    return call.response;
}

void ATA_SERGA_R_S(st::Store& store, QWidget* parent) {
    st::Context ctx(store);
    const std::optional<int> order = rpt::SORT_CHOICE(
        QStringLiteral("pagal pavardę vardą|pagal TN"), QStringLiteral("Pasirinkite rūšiavimą"),
        QStringLiteral("Rūšiuoti duomenis pagal"), QStringLiteral("&Tęsti"), QStringLiteral("&Atšaukti"), parent);
    if (!order) return;
    // Every run opens on every kind.
    SickReportParams p = SickReportParams::current();
    p.kind = 99;
    if (ATA_SERGA_F(ctx, p, parent) != fm::RS_COMPLETED) return;
    // The answer counts the choices from 0 in the order of the text: 0 is by surname and name, 1
    // by staff number.
    p.byName = *order == 0;
    rpt::WindowHost host(parent);
    ATA_SERGA_R(ctx, host, rpt::sessionFromProgram(), p);
}

}  // namespace hr::sick
