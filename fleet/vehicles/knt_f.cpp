// "Kuro normos tipas": the summer or winter fuel norms, and the day they
// apply from, that new waybill lines take.
#include "fleet/vehicles/knt_f.h"

#include "fleet/vehicles/norm_type.h"
#include "forms/form.h"
#include "report/param_window.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <QButtonGroup>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

namespace fleet {

int KNT_F_M(st::Context& ctx, QWidget* parent) {
    // Must be set before the call, since knt_f takes its request from the context.
    fm::GLOBALREQUEST(ctx) = fm::R_CHANGE;
    return knt_f(ctx, parent);
}

int knt_f(st::Context& ctx, QWidget* parent) {
    const int request = fm::GLOBALREQUEST(ctx);
    // Insert and delete are refused with a warning before any table is put to use.
    if (request == fm::R_INSERT || request == fm::R_DELETE) {
        fm::Call call(ctx);
        ui::STANDARDWARNING(ctx, request == fm::R_INSERT ? 19 : 21);
        return fm::RS_CANCELLED;
    }
    ui::TableUse p(ctx.table<db::PAVAD>(), 0);
    ui::TableUse z(ctx.table<db::ZIM14>(), 1);
    // A reference to the shared value, not a copy: the fields below edit it in place and the
    // completion step saves it from there.
    NormType& n = normType();
    n = proposedNormType(readNormType(ctx), st::dayNumber(QDate::currentDate()));
    // The company record is the form's own; the window only edits the type.
    fm::FormDecl d = rpt::parameterForm(ctx, QStringLiteral("Kuro normos tipas"));
    // The text is built when the form completes, so it holds the values as edited by then.
    d.complete = [&ctx, &n](st::Table&) { return PAV_IRASYTI(ctx, 129, 1, normTypeText(n)); };
    fm::FormWindow w(ctx, d, parent);
    if (!w.prepare()) return fm::RS_CANCELLED;
    // The button group doesn't exist until the page is built, so the three functions share this
    // holder: the first fills it, the other two read it.
    auto group = std::make_shared<QButtonGroup*>(nullptr);
    fm::Field kind = fm::control(
        QStringLiteral("Kuro sunaudojimo norma:"),
        [group](QWidget* page) -> QWidget* {
            auto* box = new QGroupBox(page);
            box->setObjectName(QStringLiteral("KNT"));
            auto* row = new QHBoxLayout(box);
            auto* g = new QButtonGroup(box);
            // Ids follow the order of the texts, 0 for summer and 1 for winter; loading and saving
            // below rely on that.
            int id = 0;
            for (const char* text : {"Vasarinė", "Žieminė"}) {
                auto* b = new QRadioButton(QString::fromUtf8(text), box);
                row->addWidget(b);
                g->addButton(b, id++);
            }
            *group = g;
            return box;
        },
        [group, &n] {
            // Any stored value other than "V" shows as winter.
            if (auto* b = (*group)->button(n.KNT == QStringLiteral("V") ? 0 : 1)) b->setChecked(true);
        },
        [group, &n] {
            // With no button checked the id is -1, which also saves as winter.
            n.KNT = (*group)->checkedId() == 0 ? QStringLiteral("V") : QStringLiteral("Ž");
            return true;
        });
    kind.history = false;
    w.build({
        fm::tab(QStringLiteral("Kuro normos tipas")),
        kind,
        fm::dateValue(QStringLiteral("Galioja nuo:"), &n.LAIK_PR).calendar(QStringLiteral("Pasirinkite datą")),
    });
    return w.run();
}

}  // namespace fleet
