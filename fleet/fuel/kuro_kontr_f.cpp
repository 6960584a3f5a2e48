// "Kuro kontrolė": the year, month and kind of the fuel control report and,
// for the detailed one, its vehicle; the values are the fleet program's.
#include "fleet/fuel/kuro_kontr_f.h"

#include "fleet/core/process.h"
#include "fleet/fuel/fuel_control.h"
#include "fleet/fuel/kuro_kontr_r.h"
#include "fleet/vehicles/vehicles.h"
#include "forms/fields.h"
#include "forms/form.h"
#include "forms/request.h"
#include "report/param_window.h"
#include "report/printing.h"
#include "tables/fleet.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <QButtonGroup>
#include <QDate>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

namespace fleet {

namespace {

// Returns false so that a check can end in "|| refuse(...)": the message appears only when the
// conditions before it have failed, and the field is then not accepted.
bool refuse(const char* why) {
    ui::MessageRequest m;
    m.caption = QStringLiteral("Klaida");
    m.text = QString::fromUtf8(why);
    m.icon = ui::Icon::Exclamation;
    ui::messageSeam().ask(m);
    return false;
}

// A whole number of up to `digits` digits, blank when 0 (the month with
// its leading zero).
template <typename T>
fm::Field wholeValue(const QString& label, T* v, int digits, int most, bool leadingZero, const char* name) {
    // The field works directly on *v, with no copy in between. Length and value are limited
    // separately: with 2 digits and at most 12, "012" is refused for its length and "13" for its
    // value.
    return fm::value(
               label,
               [v, digits, leadingZero] {
                   // The number of digits serves as the width filled with zeros: month 3 shows as
                   // "03", while the year, with width 0, is not filled.
                   return *v == 0 ? QString()
                                  : QStringLiteral("%1").arg(int64_t(*v), leadingZero ? digits : 0, 10, QLatin1Char('0'));
               },
               [v, digits, most](const QString& t) {
                   const QString s = t.trimmed();
                   bool ok = true;
                   const int64_t n = s.isEmpty() ? 0 : s.toLongLong(&ok);
                   // Blank text has become 0 and passes here; whether a value is required is left
                   // to the field's check. The upper limit must fit T, as the cast that follows
                   // does not test it.
                   if (!ok || n < 0 || n > most || s.size() > digits) return false;
                   *v = T(n);
                   return true;
               })
        .named(QString::fromLatin1(name))
        .width(digits);
}

// Gives null for 0 or an unknown number. The result points into the table's own record, so it
// holds only until AUT is next read or cleared; use it at once.
const db::AUT_Rec* vehicleOf(st::Context& ctx, int32_t inv) {
    if (inv == 0) return nullptr;
    auto& a = ctx.table<db::AUT>();
    a.clear();
    a.rec.INV = inv;
    const bool found = a.get(db::AUT::INV_KEY);
    // A number that is not found is an ordinary answer here, so its error is not left in the
    // context.
    ctx.error().clear();
    return found ? &a.rec : nullptr;
}

}  // namespace

// The fields write into the shared fleet state while the window is open, so the values there count
// as chosen only when RS_COMPLETED comes back.
int kuro_kontr_f(st::Context& ctx, QWidget* parent) {
    FleetState& s = fleetState();
    auto& z = ctx.table<db::ZIM14>();
    ui::TableUse useZ(z, 1), useA(ctx.table<db::AUT>(), 1);
    const fm::FormDecl d = rpt::parameterForm(ctx, QStringLiteral("Kuro kontrolė"));
    fm::GLOBALREQUEST(ctx) = fm::R_CHANGE;
    fm::FormWindow w(ctx, d, parent);
    w.setObjectName(QStringLiteral("kuro_kontr_f"));
    // Reported as a cancel, so the caller prints nothing.
    if (!w.prepare()) return fm::RS_CANCELLED;

    fm::Field year = wholeValue(QStringLiteral("Laikotarpis:"), &s.MET, 4, 9999, false, "MET");
    year.check = [&s](st::Table&) { return s.MET != 0 || refuse("Metus įvesti būtina"); };
    fm::Field month = wholeValue(QStringLiteral("Mėnuo:"), &s.MEN, 2, 12, true, "MEN");
    month.check = [&s](st::Table&) { return s.MEN != 0 || refuse("Mėnesį įvesti būtina"); };

    fm::Field kind = fm::control(
        QStringLiteral("Ataskaita:"),
        [&s, &w](QWidget* page) {
            auto* box = new QWidget(page);
            auto* h = new QHBoxLayout(box);
            h->setContentsMargins(0, 0, 0, 0);
            auto* g = new QButtonGroup(box);
            g->setObjectName(QStringLiteral("POZ"));
            // The value is both the button's id in the group, which a click stores in POZ, and the
            // end of its object name, by which the loading function below finds it again.
            for (const auto& [text, value] : {std::pair{" Bendra", 0}, std::pair{" Detali", 1}}) {
                auto* r = new QRadioButton(QString::fromLatin1(text), box);
                r->setObjectName(QStringLiteral("POZ_%1").arg(value));
                g->addButton(r, value);
                h->addWidget(r);
            }
            h->addStretch();
            // The vehicle follows the choice at once; the year and month
            // typed but not yet left stay as typed.
            QObject::connect(g, &QButtonGroup::idClicked, &w, [&s, &w](int id) {
                s.POZ = uint8_t(id);
                w.refresh();
            });
            return box;
        },
        [&s, &w] {
            // setChecked does not emit idClicked, so showing the stored choice does not start
            // another refresh. Accepting has nothing left to do, since the click has already
            // stored POZ.
            if (auto* b = w.findChild<QRadioButton*>(QStringLiteral("POZ_%1").arg(s.POZ))) b->setChecked(true);
        },
        [] { return true; });

    fm::Lookup vehicles;
    vehicles.exists = [&ctx](int inv) { return vehicleOf(ctx, inv) != nullptr; };
    vehicles.pick = [&ctx](int* inv, QWidget* p) {
        // Set before the list opens, to ask it for a selection. The chosen vehicle is then taken
        // from the AUT record, so nothing may read that table in between.
        fm::GLOBALREQUEST(ctx) = fm::R_SELECT;
        if (aut_t(ctx, p) != fm::RS_COMPLETED) return false;
        *inv = ctx.table<db::AUT>().rec.INV;
        return true;
    };
    vehicles.name = [&ctx](int inv) {
        const db::AUT_Rec* a = vehicleOf(ctx, inv);
        return a ? vehicleLabel(*a).left(35) : QString();
    };
    fm::Field vehicle = fm::codeValue(
        QStringLiteral("Automobilis:"), [&s] { return s.INV == 0 ? QString() : QString::number(s.INV); },
        [&s](const QString& t) {
            const QString v = t.trimmed();
            bool ok = true;
            const int64_t n = v.isEmpty() ? 0 : v.toLongLong(&ok);
            // The limit matches the width of 7 digits and fits int32_t. Blank gives 0, which means
            // no vehicle.
            if (!ok || n < 0 || n > 9999999) return false;
            s.INV = int32_t(n);
            return true;
        },
        vehicles);
    vehicle.named(QStringLiteral("INV")).width(7);
    vehicle.enabled = [&s](st::Table&) { return s.POZ == 1; };
    // The general report passes with any number, even 0; only POZ 1 with INV 0 reaches the
    // message.
    vehicle.check = [&s](st::Table&) { return s.INV != 0 || s.POZ != 1 || refuse("Automobilį pasirinkti būtina"); };

    w.build({fm::tab(QStringLiteral("Kuro kontrolė")), year, month, kind, vehicle});
    w.okButton()->setText(QStringLiteral("Tęsti"));
    w.cancelButton()->setText(QStringLiteral("Atšaukti"));
    w.setWindowTitle(d.title);
    // The fields must have been built before the state's values can be shown in them.
    w.load();
    return w.run();
}

void KURO_KONTR(st::Context& ctx, QWidget* parent) {
    // The right of the fleet's position 93 closes it without a word.
    if (vehiclesForbidden(ctx)) return;
    FleetState& s = fleetState();
    const QDate today = QDate::currentDate();
    // Set before the window opens, because its fields show whatever the state holds.
    s.MET = int16_t(today.year());
    s.MEN = uint8_t(today.month());
    s.POZ = 0;
    s.INV = 0;
    if (kuro_kontr_f(ctx, parent) != fm::RS_COMPLETED) return;
    // The report keeps the choice it started with.
    const int year = s.MET, month = s.MEN;
    const int32_t inv = s.INV;
    rpt::WindowHost host(parent);
    // For the detailed report the window's check has already refused a zero number.
    if (s.POZ == 1) kuro_kontr_r01(ctx, host, rpt::sessionFromProgram(), year, month, inv);
    else kuro_kontr_r2(ctx, host, rpt::sessionFromProgram(), year, month);
}

}  // namespace fleet
