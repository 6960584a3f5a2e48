/*
 * Runs the education, previous-employment and military-service forms and carries the newest
 * education row into the employee's card. Each form reads its request from the context, passes it
 * through refusedByRights, then opens its tables, declares, prepares and builds a window and runs
 * it. ZMIHI_T wraps the education form and, once it completes, calls carryLatestEducation, which
 * finds the row and has copyEducation put its fields onto the stored card. ARM_TARP looks for the
 * employee's service row first, because ARM_F has to be told whether to insert or change.
 */
#include "hr/register/education.h"

#include "dialogs/helpers.h"
#include "dialogs/mem.h"
#include "dialogs/messages.h"
#include "forms/form.h"
#include "hr/contracts/card_sync.h"
#include "hr/employees/employees.h"
#include "hr/employees/filters.h"
#include "refs/pavad.h"
#include "refs/pavad_t1.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"
#include "users/rights.h"

#include <QCheckBox>
#include <QLineEdit>

namespace hr::reg {

namespace {

// Read-only wins over the request, and every request but an insert, a deletion included, gets the
// editing title.
QString historyTitle(int request, bool readOnly) {
    if (readOnly) return QStringLiteral("Įrašo peržiūra");
    return request == fm::R_INSERT ? QStringLiteral("Naujas įrašas") : QStringLiteral("Redaguojamas įrašas");
}

}  // namespace

bool refusedByRights(st::Context& ctx, int request, int flag, bool* readOnly) {
    *readOnly = false;
    const app::Mem& m = app::mem();
    // With MVAR blank neither the level nor the flag is looked at: nothing is refused and readOnly
    // stays false.
    if (m.MVAR.trimmed().isEmpty()) return false;
    bool refuse = false;
    // A change is never refused, it can only become read-only. With the flag at 1, a change
    // returns false with readOnly set, while an insert or a delete returns true. Callers therefore
    // test the result first and readOnly afterwards.
    if (request != fm::R_CHANGE && usr::levelRefuses(m.MPOZ, request)) refuse = true;
    if (usr::viewOnlyByLevel(request)) *readOnly = true;
    if (emp::userFlag(ctx, flag) == 1) {
        if (request == fm::R_CHANGE) *readOnly = true;
        else refuse = true;
    }
    if (refuse) app::mem().MESSAGE = dlg::MSGF(ctx, 6167, 1, 0).left(50);
    return refuse;
}

// ---------------------------------------------------------------- education

void ZMIHI_F(st::Context& ctx) {
    const int request = fm::GLOBALREQUEST(ctx);
    bool readOnly = false;
    if (refusedByRights(ctx, request, 131, &readOnly)) {
        fm::Call call(ctx);
        return;
    }
    // Both uses are declared before the window, so they are destroyed after it and outlast
    // everything the window does with the tables.
    ui::TableUse pavad(ctx.table<db::PAVAD>(), 0);
    ui::TableUse use(ctx.table<db::ZMIHI>());
    fm::FormDecl d;
    d.table = &db::ZMIHI::decl();
    d.tableName = QStringLiteral("ZMIHI");
    d.confirm = fm::Confirm::Cancel23;
    d.deleteBeforeOpen = true;
    d.title = historyTitle(request, readOnly);
    fm::FormWindow w(ctx, d, emp::windowParent());
    w.setObjectName(QStringLiteral("ZMIHI_F"));
    if (!w.prepare()) return;
    w.setWindowTitle(d.title);
    using R = db::ZMIHI_Rec;
    auto code = [&ctx](auto member, const char* label, int list, const char* tip) {
        return fm::lookup(member, QString::fromUtf8(label), refs::listLookup(ctx, list, nullptr, 1))
            .chars(4)
            .tipped(QString::fromUtf8(tip));
    };
    w.build({
        fm::tab(QStringLiteral("Išsilavinimas")),
        fm::date(&R::PBDATA, QStringLiteral("Baigimo data:")).tipped(QStringLiteral("Baigimo data")),
        code(&R::MIST, "Mokymosi įstaiga:", 36, "Mokymosi įstaiga"),
        code(&R::MSPEC, "Specialybė:", 31, "Specialybė kurios mokėsi"),
        code(&R::MKVAL, "Kvalifikacija:", 35, "Kvalifikacija, kurios mokėsi"),
        code(&R::MPROF, "Profesija:", 32, "Profesija, kurios mokėsi"),
        fm::text(&R::MLAIPSNIS, QStringLiteral("Mokslinis laipsnis:")).chars(20).tipped(QStringLiteral("Mokslinis laispnis")),
        fm::text(&R::MDNR, QStringLiteral("Dokumento nr.:")).chars(20).tipped(QStringLiteral("Diplomo numeris")),
        fm::date(&R::MDATA, QStringLiteral("Išdavimo data:")).tipped(QStringLiteral("Diplomo gavimo data")),
        fm::radio(&R::MLAV, QStringLiteral("Įgytas išsilavinimas"),
                  {{QStringLiteral("Pradinis"), 5},
                   {QStringLiteral("Pagrindinis"), 4},
                   {QStringLiteral("Profesinis"), 7},
                   {QStringLiteral("Vidurinis"), 3},
                   {QStringLiteral("Aukštesnysis"), 2},
                   {QStringLiteral("Aukštasis ne universitetinis"), 6},
                   {QStringLiteral("Aukštasis universitetinis"), 1}})
            .inBox()
            .tipped(QStringLiteral("Išsilavinimas (vidurinis, aukštasis)")),
    });
    if (readOnly) {
        w.setReadOnly(true);
        w.setWindowTitle(historyTitle(request, true));
    }
    w.run();
}

// Only these eight card fields are touched, so the function can be applied to a freshly read card
// without losing its other values.
void copyEducation(const db::ZMIHI_Rec& e, db::ZM01D_Rec& z) {
    z.MOK_IST = e.MIST.value();
    z.SPEC = e.MSPEC.value();
    z.KVAL = e.MKVAL.value();
    z.ML = e.MLAIPSNIS.str();
    z.DIP_NR = e.MDNR.str();
    z.DIP_DAT = e.MDATA.value();
    // The card holds the level as text: 3 becomes "3", which KOR_R_F1 shows as "vidurinis", and 0
    // becomes empty rather than "0".
    z.ISM = e.MLAV == 0 ? QString() : QString::number(int(e.MLAV));
    z.PRF = e.MPROF.value();
}

// Finds the newest row by walking the employee's rows in TN_KEY order and remembering the position
// of the last one. The result tells whether the card now holds that row's education, which
// includes the case where it already did.
bool carryLatestEducation(st::Context& ctx) {
    auto& z = ctx.table<db::ZM01D>();
    auto& h = ctx.table<db::ZMIHI>();
    const int tn = z.rec.TN;
    h.clear();
    h.rec.TN = int16_t(tn);
    // With the rest of the record blank, the key places the walk before the employee's first row.
    h.setFrom(db::ZMIHI::TN_KEY);
    int64_t last = 0;
    while (h.next() && h.rec.TN == tn) last = h.position();
    ctx.error().clear();
    // The loop ends by reading past the employee's rows, so the buffer no longer holds the wanted
    // one and it is fetched again by position. A position of 0 means there was no row.
    if (!last || !h.getPosition(last)) {
        ctx.error().clear();
        return false;
    }
    // Written onto the stored card (another station's change stays); the
    // open card keeps what was typed and takes this write as its own.
    const contracts::CardWrite w = contracts::writeStoredCard(ctx, tn, [&h](db::ZM01D_Rec& card) { copyEducation(h.rec, card); });
    if (w == contracts::CardWrite::Busy) dlg::KLAIDAIRASANT(ctx, QStringLiteral("zm01d"));
    ctx.error().clear();
    return w == contracts::CardWrite::Written || w == contracts::CardWrite::Unchanged;
}

void ZMIHI_T(st::Context& ctx) {
    // Open across the form and the copy that follows it.
    ui::TableUse useHistory(ctx.table<db::ZMIHI>());
    ui::TableUse useCard(ctx.table<db::ZM01D>());
    ZMIHI_F(ctx);
    // Without a completed form there is nothing new to carry, so the card is left alone.
    if (fm::GLOBALRESPONSE(ctx) != fm::RS_COMPLETED) return;
    // The copy may run calls that change the response, so the form's answer is saved and put back;
    // the caller sees the form's outcome even when the copy returns false.
    const int response = fm::GLOBALRESPONSE(ctx);
    carryLatestEducation(ctx);
    fm::GLOBALRESPONSE(ctx) = response;
}

// ---------------------------------------------------------------- previous employment

void ZMDHI(st::Context& ctx) {
    const int request = fm::GLOBALREQUEST(ctx);
    bool readOnly = false;
    if (refusedByRights(ctx, request, 131, &readOnly)) {
        fm::Call call(ctx);
        return;
    }
    // No field here is looked up in a list, so PAVAD is not opened as it is for the other two
    // forms.
    ui::TableUse use(ctx.table<db::ZMDHI>());
    fm::FormDecl d;
    d.table = &db::ZMDHI::decl();
    d.tableName = QStringLiteral("ZMDHI");
    d.confirm = fm::Confirm::Cancel23;
    d.deleteBeforeOpen = true;
    d.title = historyTitle(request, readOnly);
    fm::FormWindow w(ctx, d, emp::windowParent());
    w.setObjectName(QStringLiteral("ZMDHI"));
    if (!w.prepare()) return;
    w.setWindowTitle(d.title);
    using R = db::ZMDHI_Rec;
    auto text = [](auto member, const char* label, int chars, const char* tip) {
        return fm::text(member, QString::fromUtf8(label)).chars(chars).tipped(QString::fromUtf8(tip));
    };
    w.build({
        fm::tab(QStringLiteral("Darbo istorija")),
        fm::date(&R::PRDATA, QStringLiteral("Įsidarbino:")).tipped(QStringLiteral("Darbų pradžios data")),
        fm::date(&R::PBDATA, QStringLiteral("Išėjo iš darbo:")).tipped(QStringLiteral("Darbų pabaigos data")),
        text(&R::IMPAV, "Įmonė:", 100, "Įmonės pavadinimas, kurioje dirbo."),
        text(&R::IMTEL, "Telefonas:", 20, "Įmonės kurioje dirbo telefonai"),
        text(&R::IMKON, "Susisiekti:", 35, "Įmonėje, kurioje dirbo kontaktinis asmuo, kuriam buvo pavaldus."),
        text(&R::IMPAR, "Pareigos:", 50, "Pareigos, kuriomis dirbo įmonėje."),
        text(&R::PRIEZASTIS, "Išėjimo iš darbo priežąstis:", 50, "Priežąstis, kodėl buvo atleistas"),
        text(&R::KOMENTARAS, "Pastabos:", 100, "Papildomas komentaras"),
    });
    if (readOnly) {
        w.setReadOnly(true);
        w.setWindowTitle(historyTitle(request, true));
    }
    w.run();
}

// ---------------------------------------------------------------- military service

void ARM_TARP(st::Context& ctx) {
    auto& a = ctx.table<db::ARMIJA>();
    ui::TableUse use(a);
    a.clear();
    a.rec.TN = ctx.table<db::ZM01D>().rec.TN.value();
    const bool found = a.get(db::ARMIJA::TN_KEY);
    if (!found) {
        // A failed lookup is the normal case for an employee without a service row. The error is
        // dropped and the buffer is prepared again, so the insert starts blank but for the staff
        // number.
        ctx.error().clear();
        a.clear();
        a.rec.TN = ctx.table<db::ZM01D>().rec.TN.value();
    }
    fm::GLOBALREQUEST(ctx) = found ? fm::R_CHANGE : fm::R_INSERT;
    ARM_F(ctx);
}

void ARM_F(st::Context& ctx) {
    const int request = fm::GLOBALREQUEST(ctx);
    // The card guards the same data by the user's level and flag 131.
    bool readOnly = false;
    if (refusedByRights(ctx, request, 131, &readOnly)) {
        fm::Call call(ctx);
        return;
    }
    ui::TableUse pavad(ctx.table<db::PAVAD>(), 0);
    ui::TableUse use(ctx.table<db::ARMIJA>());
    fm::FormDecl d;
    d.table = &db::ARMIJA::decl();
    d.tableName = QStringLiteral("ARMIJA");
    d.deleteBeforeOpen = true;
    d.title = QStringLiteral("Karinė tarnyba");
    fm::FormWindow w(ctx, d, emp::windowParent());
    w.setObjectName(QStringLiteral("ARM_F"));
    if (!w.prepare()) return;
    w.setWindowTitle(d.title);
    using R = db::ARMIJA_Rec;
    fm::Lookup rank = refs::listLookup(ctx, 60);
    rank.name = [&ctx](int code) { return dlg::PAVADIN(ctx, 60, code); };
    rank.nameObject = QStringLiteral("LAIPSNIS");
    // A new row keeps its blank until the box is clicked.
    auto clicked = std::make_shared<bool>(false);
    // Filled when the control below is created and captured by reference, so the lambdas may run
    // only while this function does, which holds during w.run().
    QCheckBox* fit = nullptr;
    auto& a = ctx.table<db::ARMIJA>();
    w.build({
        fm::tab(app::state().PAVARDE.trimmed().isEmpty() ? QStringLiteral(" ") : app::state().PAVARDE),
        fm::number(&R::DOKNR, QStringLiteral("Karinio dokumento Nr.:"))
            .chars(8)
            .tipped(QStringLiteral("Karinio dokumento numeris")),
        fm::lookup(&R::KL, QStringLiteral("Karinis laipsnis:"), rank).chars(4).tipped(QStringLiteral("Karinis laipsnis")),
        fm::control(
            QStringLiteral("Parengtis:"),
            [&](QWidget* p) {
                fit = new QCheckBox(QStringLiteral("Tinkamas"), p);
                fit->setObjectName(QStringLiteral("RIK"));
                fit->setToolTip(QStringLiteral("Tinkamumas rikiuotei"));
                // Qt emits clicked for the user's click but not for setChecked, so loading the
                // record into the box does not set the mark.
                QObject::connect(fit, &QCheckBox::clicked, fit, [clicked] { *clicked = true; });
                return fit;
            },
            [&a, &fit] { fit->setChecked(a.rec.RIK.str() == QLatin1String("T")); },
            [&a, &fit, clicked] {
                // Without the mark a blank RIK would be saved as "N" although nobody decided it,
                // and KOR_R_F4 would give "netinkamas" instead of nothing.
                if (*clicked) a.rec.RIK = fit->isChecked() ? QStringLiteral("T") : QStringLiteral("N");
                return true;
            })
            .historyOf(&R::RIK),
    });
    if (readOnly) w.setReadOnly(true);
    w.run();
}

}  // namespace hr::reg
