// The parameter windows of the waybill prints: the journal's "Kelionės lapų
// žurnalas" and the waybills' "Kelionės lapai" with their approver, and the
// print of an issued waybill.
#include "fleet/waybills/waybill_prints.h"

#include "fleet/core/helpers.h"
#include "fleet/core/process.h"
#include "fleet/waybills/kl_zurnal_r.h"
#include "forms/fields.h"
#include "forms/form.h"
#include "forms/request.h"
#include "refs/pavad_t1.h"
#include "report/param_window.h"
#include "report/picture.h"
#include "report/printing.h"
#include "report/progress_window.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <QCoreApplication>
#include <QDate>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>

#include <memory>

namespace fleet {

namespace {

void continueAndCancel(fm::FormWindow& w) {
    w.okButton()->setText(QStringLiteral("&Tęsti"));
    w.cancelButton()->setText(QStringLiteral("&Atšaukti"));
}

// A code typed as a whole number within the picture's limits; blank is 0.
std::function<bool(const QString&)> takenCode(int16_t* code, bool signedCode) {
    // The returned check keeps the raw pointer, so the int16_t must outlive the form window. A
    // rejected text leaves the code at its former value.
    return [code, signedCode](const QString& t) {
        bool ok = true;
        const int v = t.trimmed().isEmpty() ? 0 : t.trimmed().toInt(&ok);
        // The range is tested before the cast because int16_t would wrap: 40000 would be stored as
        // -25536. Signed codes go down to -9999, the others stop at 0.
        if (!ok || v < (signedCode ? -9999 : 0) || v > 32767) return false;
        *code = int16_t(v);
        return true;
    };
}
std::function<QString()> shownCode(const int16_t* code) {
    // Zero is shown as an empty field, the counterpart of takenCode storing 0 for a blank one.
    return [code] { return *code ? QString::number(*code) : QString(); };
}

// A spin box that shows its value through a picture: "@n02" shows March
// as "03".
class PictureSpin final : public QSpinBox {
public:
    PictureSpin(const QString& picture, QWidget* parent) : QSpinBox(parent), picture_(rpt::Picture::parse(picture)) {}

protected:
    QString textFromValue(int v) const override { return rpt::formatBare(picture_, rpt::val(v)); }

private:
    rpt::Picture picture_;
};

// The journal's run under the report's progress window, shown from the
// start of the collection, retitled for each phase.
class JournalHost final : public rpt::WindowHost {
public:
    explicit JournalHost(QWidget* parent) : WindowHost(parent), window_(parent) {}
    // The title changes with each phase, but the window is shown and the events pumped only the
    // first time. That one pass lets it appear before the collection occupies the thread; user
    // input is held back, so no click can start anything else meanwhile.
    void phase(const QString& title) {
        window_.setWindowTitle(title);
        if (window_.isVisible()) return;
        window_.show();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    bool progress(rpt::Batches& b) override { return window_.run(b); }

private:
    rpt::ProgressWindow window_;
};

}  // namespace

int kl_zurnal_f(st::Context& ctx, QWidget* parent) {
    fm::GLOBALREQUEST(ctx) = fm::R_CHANGE;
    ui::TableUse z(ctx.table<db::ZIM14>(), 1);
    const fm::FormDecl d = rpt::parameterForm(ctx, QStringLiteral("Kelionės lapų žurnalas"));
    fm::FormWindow w(ctx, d, parent);
    w.setObjectName(QStringLiteral("kl_zurnal_f"));
    if (!w.prepare()) return fm::RS_CANCELLED;
    FleetState& f = fleetState();
    // The spin boxes do not exist until the form builds its page, yet the load and store functions
    // are made now. All three share these slots, which the builder fills; loading or storing
    // before that would go through a null pointer.
    auto year = std::make_shared<QSpinBox*>(nullptr);
    auto month = std::make_shared<QSpinBox*>(nullptr);
    fm::Field period = fm::control(
        QStringLiteral("Laikotarpis:"),
        [year, month](QWidget* page) -> QWidget* {
            auto* box = new QWidget(page);
            auto* row = new QHBoxLayout(box);
            row->setContentsMargins(0, 0, 0, 0);
            auto* y = new QSpinBox(box);
            y->setObjectName(QStringLiteral("MET_NUO"));
            y->setRange(1900, 2999);
            auto* m = new PictureSpin(QStringLiteral("@n02"), box);
            m->setObjectName(QStringLiteral("MEN_NUO"));
            // One beyond each end, so the spin can step into the next year.
            m->setRange(0, 13);
            m->setWrapping(false);
            // Stepping up from December gives 13 and down from January gives 0; wrapMonth turns
            // such a pair into a real month of the neighbouring year, so 2024 with 13 becomes 2025
            // with 1. Months 1 to 12 need no correction and return at once.
            QObject::connect(m, &QSpinBox::valueChanged, m, [y, m](int v) {
                if (v >= 1 && v <= 12) return;
                int yy = y->value(), mm = v;
                wrapMonth(yy, mm);
                // Without the blocker, putting the corrected month back would fire valueChanged
                // again from inside its own handler.
                const QSignalBlocker b(m);
                y->setValue(yy);
                m->setValue(mm);
            });
            row->addWidget(y);
            row->addWidget(m);
            row->addStretch();
            *year = y;
            *month = m;
            return box;
        },
        [year, month, &f] {
            (*year)->setValue(f.MET_NUO);
            (*month)->setValue(f.MEN_NUO);
        },
        [year, month, &f] {
            // The spin ranges keep both values well inside int16_t. kl_zurnal_r reads the chosen
            // period from the fleet state, not from a return value.
            f.MET_NUO = int16_t((*year)->value());
            f.MEN_NUO = int16_t((*month)->value());
            return true;
        });
    period.history = false;
    w.build({fm::tab(QStringLiteral("Laikotarpis")), period});
    continueAndCancel(w);
    w.setWindowTitle(d.title);
    w.load();
    const int r = w.run();
    fm::GLOBALRESPONSE(ctx) = r;
    return r;
}

void kl_zurnal_r(st::Context& ctx, QWidget* parent) {
    // The proposal must come before the window, whose fields load MET_NUO and MEN_NUO from the
    // fleet state.
    proposeJournalPeriod(QDate::currentDate());
    if (kl_zurnal_f(ctx, parent) != fm::RS_COMPLETED) return;
    JournalHost host(parent);
    // The period is read again here because the window may have replaced the proposed one.
    journalReport(ctx, host, rpt::sessionFromProgram(), fleetState().MET_NUO, fleetState().MEN_NUO,
                  [&host](const QString& title) { host.phase(title); });
}

int kel_lapas_f(st::Context& ctx, Approver& approver, QWidget* parent) {
    fm::GLOBALREQUEST(ctx) = fm::R_CHANGE;
    ui::TableUse z(ctx.table<db::ZIM14>(), 1), lists(ctx.table<db::PAVAD>(), 0);
    // The fields below edit the caller's approver in place through pointers to its codes, so it
    // has to be filled before the form loads. A cancelled window may leave edited codes in it,
    // which is why callers go on only after RS_COMPLETED.
    approver = readApprover(ctx);
    fm::FormDecl d = rpt::parameterForm(ctx, QStringLiteral("Kelionės lapai"));
    // The settings are written from the same approver object that the fields edit, with no copy in
    // between.
    d.complete = [&ctx, &approver](st::Table&) {
        writeApprover(ctx, approver);
        return true;
    };
    fm::FormWindow w(ctx, d, parent);
    w.setObjectName(QStringLiteral("kel_lapas_f"));
    if (!w.prepare()) return fm::RS_CANCELLED;
    // The position code takes no negative numbers, while the surname code may go down to -9999.
    w.build({
        fm::tab(QStringLiteral("Kelionės lapai")),
        fm::note(QStringLiteral("Tvirtinu:")),
        fm::codeValue(QStringLiteral("pareigos:"), shownCode(&approver.PAR_KOD1), takenCode(&approver.PAR_KOD1, false),
                      refs::listLookup(ctx, 37, refs::PAV_T_E37))
            .named(QStringLiteral("PAR_KOD1")),
        fm::codeValue(QStringLiteral("pavardė:"), shownCode(&approver.PAV_KOD1), takenCode(&approver.PAV_KOD1, true),
                      refs::listLookup(ctx, 38, refs::PAV_T_E38))
            .named(QStringLiteral("PAV_KOD1")),
    });
    continueAndCancel(w);
    w.setWindowTitle(d.title);
    w.load();
    const int r = w.run();
    fm::GLOBALRESPONSE(ctx) = r;
    return r;
}

void kel_lapas_r(st::Context& ctx, QWidget* parent) {
    // The record is copied before the window opens, so the report keeps this driver's month
    // whatever the F44A buffer holds afterwards.
    const db::F44A_Rec month = ctx.table<db::F44A>().rec;
    Approver approver;
    if (kel_lapas_f(ctx, approver, parent) != fm::RS_COMPLETED) return;
    rpt::WindowHost host(parent);
    simpleWaybillReport(ctx, host, rpt::sessionFromProgram(), month, approver);
}

namespace {
void issuedWaybill(st::Context& ctx, WaybillLayout layout, QWidget* parent) {
    // The waybill is collected in full before the report window is made. Both layouts share this
    // path and differ only in the layout passed on; the report's response goes to the context.
    const WaybillPrint p = collectWaybillPrint(ctx, printJob(ctx));
    rpt::WindowHost host(parent);
    fm::GLOBALRESPONSE(ctx) = waybillReport(host, rpt::sessionFromProgram(), p, layout).response;
}
}  // namespace

void kel_lapas_r2(st::Context& ctx, QWidget* parent) { issuedWaybill(ctx, WaybillLayout::Older, parent); }
void kel_lapas_r3(st::Context& ctx, QWidget* parent) { issuedWaybill(ctx, WaybillLayout::New, parent); }

}  // namespace fleet
