// The dismissal orders' windows ("Informacija"): the unused vacation months
// and, for the newer form, the order's free text and signatory; and the
// starts of the employee list's order printouts.
#include "dialogs/mem.h"
#include "forms/form.h"
#include "forms/request.h"
#include "hr/contracts/contract_prints.h"
#include "hr/contracts/order_sheets.h"
#include "hr/orders/orders.h"
#include "report/param_window.h"
#include "report/printing.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace hr::contracts {

namespace {

// The months' entry: two decimals, blank for none.  A text that is no such
// number is refused with the reason, the focus kept in it.
QLineEdit* monthsEntry(fm::FormWindow& w) {
    auto* e = new QLineEdit(&w);
    e->setObjectName(QStringLiteral("ATOST_D"));
    e->setMaxLength(8);
    e->setMaximumWidth(90);
    return e;
}
std::optional<st::Decimal> parseMonths(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return st::Decimal(0);
    const std::optional<st::Decimal> v = st::Decimal::parse(t);
    bool fits = v && !v->isNegative();
    if (!fits) return std::nullopt;
    const st::Decimal months = v->rescaled(2, &fits);
    if (!fits || months.units() > 9999999) return std::nullopt;
    return months;
}
bool monthsOf(QLineEdit* e, st::Decimal* out) {
    if (const std::optional<st::Decimal> v = parseMonths(e->text())) {
        *out = *v;
        return true;
    }
    return refuseEntry(e,
                       QStringLiteral("Neteisingas mėnesių skaičius: \"%1\".|Įveskite skaičių, pvz., 1,5, arba palikite tuščią.")
                           .arg(e->text().trimmed()));
}

}  // namespace

int ATOST_D_F(st::Context& ctx, QWidget* parent) {
    hr::OrderTextState& m = hr::orderTexts();
    // The number is typed for every printout.
    m.ATOST_D = st::Decimal(0);
    rpt::ParameterRows parameters(ctx, QStringLiteral("Informacija"), parent);
    fm::FormWindow& w = parameters.window;
    if (!parameters.rows) return fm::RS_CANCELLED;
    QFormLayout* rows = parameters.rows;
    w.setObjectName(QStringLiteral("ATOST_D_F"));
    w.okButton()->setText(QStringLiteral("&Tęsti"));
    w.cancelButton()->setText(QStringLiteral("&Atšaukti"));
    QLineEdit* months = monthsEntry(w);
    rows->addRow(QStringLiteral("Nepanaudotų atostogų mėnesių skaičius"), months);
    st::Decimal typed(0);
    parameters.decl.complete = [&](st::Table&) { return monthsOf(months, &typed); };
    const int r = w.run();
    // What was typed stays, whichever way the window closed.
    m.ATOST_D = r == 1 ? typed : parseMonths(months->text()).value_or(st::Decimal(0));
    return r;
}

int ATOS_D_F2(st::Context& ctx, QWidget* parent) {
    hr::OrderTextState& m = hr::orderTexts();
    m.ATOST_D = st::Decimal(0);
    auto& z = ctx.table<db::ZIM14>();
    rpt::ParameterRows parameters(ctx, QStringLiteral("Informacija"), parent);
    fm::FormWindow& w = parameters.window;
    if (!parameters.rows) return fm::RS_CANCELLED;
    QFormLayout* rows = parameters.rows;
    w.setObjectName(QStringLiteral("ATOS_D_F2"));
    QLineEdit* months = monthsEntry(w);
    rows->addRow(QStringLiteral("Nepanaudotų atostogų mėnesių skaičius:"), months);
    // The head from the company record every time; the free text as left.
    hr::OrderTextFields fields(w, rows, z.rec);
    st::Decimal typed(0);
    parameters.decl.complete = [&](st::Table&) { return monthsOf(months, &typed); };
    const int r = w.run();
    m.ATOST_D = r == 1 ? typed : parseMonths(months->text()).value_or(st::Decimal(0));
    fields.keep();
    return r;
}

void startOrderPrint(st::Context& ctx, const QString& which, QWidget* parent) {
    // The highlighted employee as the list holds him; the printout reads on
    // a context of its own, so the list keeps its buffers.
    OrderEmployee e;
    e.card = ctx.table<db::ZM01D>().rec;
    e.name = app::state().PAVARDE.isEmpty() ? e.card.PVT.str() : app::state().PAVARDE;
    st::Context own(ctx.store());
    rpt::WindowHost host(parent);
    const rpt::ReportSession s = rpt::sessionFromProgram();
    // The extra lines' window; what it left is copied as it closes.
    auto extraLines = [&own, parent](bool clearText) {
        return [&own, parent, clearText]() -> std::optional<hr::OrderTextState> {
            if (clearText) hr::orderTexts().TDI.clear();
            hr::IVE2_EIL_F(own, parent);
            return hr::orderTexts();
        };
    };
    auto window = [&own, parent](int (*f)(st::Context&, QWidget*)) {
        return [&own, parent, f]() -> std::optional<hr::OrderTextState> {
            if (f(own, parent) != 1) return std::nullopt;
            return hr::orderTexts();
        };
    };
    if (which == QLatin1String("D1_R2")) D1_R2(own, host, s, e, extraLines(true));
    else if (which == QLatin1String("D1_R3")) D1_R3(own, host, s, e, extraLines(true));
    else if (which == QLatin1String("D1_R")) D1_R(own, host, s, e);
    else if (which == QLatin1String("D5_R2")) D5_R2(own, host, s, e, extraLines(false));
    else if (which == QLatin1String("D5_R")) D5_R(own, host, s, e);
    else if (which == QLatin1String("D8_R2")) D8_R2(own, host, s, e, window(&ATOS_D_F2));
    else if (which == QLatin1String("D8_R")) D8_R(own, host, s, e, window(&ATOST_D_F));
}

}  // namespace hr::contracts
