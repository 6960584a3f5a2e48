// ZM01D_F5: the short employee form.  A renumber or rename made here runs
// the same carry as the card, in the same transaction, so the payroll
// program's rows never keep the old number or name.
#include "forms/form.h"
#include "hr/employees/employee_rows.h"
#include "hr/employees/employees.h"
#include "refs/pavad.h"
#include "refs/pavad_t1.h"
#include "tables/employees.h"
#include "tables/payroll.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace emp {

namespace {
db::ZM01D_Rec& rec(st::Table& t) { return *reinterpret_cast<db::ZM01D_Rec*>(t.buffer()); }
using fm::dateText;
}  // namespace

void ZM01D_F5(st::Context& ctx) {
    std::vector<std::shared_ptr<ui::TableUse>> uses;
    uses.push_back(std::make_shared<ui::TableUse>(ctx.table<db::PAVAD>(), 0));
    uses.push_back(std::make_shared<ui::TableUse>(ctx.table<db::ZM01D>(), 1));
    for (st::Table* t : carryTables(ctx)) uses.push_back(std::make_shared<ui::TableUse>(*t, t == &ctx.table<db::ISKM>() ? 0 : 1));
    const int oldTn = ctx.table<db::ZM01D>().rec.TN;
    const QString oldName = ctx.table<db::ZM01D>().rec.PVT.str();
    fm::FormDecl d;
    d.table = &db::ZM01D::decl();
    d.tableName = QStringLiteral("ZM01D");
    d.title = QStringLiteral("Darbuotojas");
    d.confirm = fm::Confirm::Cancel23;
    d.side = [&ctx, oldTn, oldName](st::Table& t) {
        const db::ZM01D_Rec r = rec(t);
        return ri::SideWrites{carryTables(ctx), [&ctx, oldTn, oldName, r] {
                                  return carryToPayroll(ctx, oldTn, oldName, r.TN, r.PVT.str());
                              }};
    };
    fm::FormWindow w(ctx, d, windowParent());
    w.setObjectName(QStringLiteral("ZM01D_F5"));
    if (w.request() != fm::R_CHANGE) {
        ui::STANDARDWARNING(ctx, 19);
        return;
    }
    if (!w.prepare()) return;
    w.setWindowTitle(d.title);
    const st::TableDecl& zd = db::ZM01D::decl();
    QWidget* p = w.page(QStringLiteral("Darbuotojas"));
    auto field = [&](const QString& label, const char* f, int chars, const QString& tip = {}) {
        QLineEdit* e = w.addField(p, label, zd.fieldIndex(f), {}, fm::FieldOpts{chars, true, tip});
        e->setObjectName(QString::fromLatin1(f));
        return e;
    };
    std::vector<std::function<void()>> names;
    auto code = [&](const QString& label, const char* f, int list, int (*picker)(st::Context&, QWidget*), bool longName) {
        QLineEdit* e = field(label, f, 5);
        const int i = zd.fieldIndex(f);
        QLabel* name = w.addNote(p, QString());
        w.setLookup(
            e,
            [&ctx, &w, i, list] {
                const int c = w.table().field(i).toInt();
                if (c == 0) return true;
                auto& pv = ctx.table<db::PAVAD>();
                pv.clear();
                pv.rec.ZNR = uint8_t(list);
                pv.rec.KOD = int16_t(c);
                const bool found = pv.get(db::PAVAD::NR_KEY);
                ctx.error().clear();
                return found;
            },
            [&ctx, &w, i, picker] {
                ctx.table<db::PAVAD>().rec.KOD = int16_t(w.table().field(i).toInt());
                const db::ZM01D_Rec keep = rec(w.table());
                fm::GLOBALREQUEST(ctx) = fm::R_SELECT;
                const int r = picker(ctx, &w);
                rec(w.table()) = keep;
                return r == fm::RS_COMPLETED && w.table().setField(i, int(ctx.table<db::PAVAD>().rec.KOD));
            });
        (void)longName;
        names.push_back([&ctx, &w, name, i, list] { name->setText(refs::PAVADIN2(ctx, list, w.table().field(i).toInt())); });
    };
    auto date = [&](const QString& label, const char* f) {
        const int i = zd.fieldIndex(f);
        QLineEdit* e = w.addValue(
            p, label, [&w, i] { return dateText(int32_t(w.table().field(i).toLongLong())); },
            [&w, i](const QString& s) {
                const QString t = s.trimmed();
                if (t.isEmpty()) return w.table().setField(i, 0);
                QDate q = QDate::fromString(t, QStringLiteral("yyyy.MM.dd"));
                if (!q.isValid()) q = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
                return q.isValid() && w.table().setField(i, st::dayNumber(q));
            },
            {}, fm::FieldOpts{10, false, {}});
        e->setObjectName(QString::fromLatin1(f));
    };
    field(QStringLiteral("Pavardė:"), "PVT", 35, QStringLiteral("Pavardė, vardas, tėvo vardas"));
    field(QStringLiteral("Tab. Nr.:"), "TN", 6, QStringLiteral("Tabelinis numeris"));
    code(QStringLiteral("Departamentas:"), "DEPART", 170, refs::PAV_T_E_170, true);
    w.addNote(p, QStringLiteral(" Pirmas etatas "));
    date(QStringLiteral("Priimtas:"), "DPDAT");
    date(QStringLiteral("Atleistas:"), "ATDAT");
    field(QStringLiteral("Pagal LR DK straipsnis:"), "ATL_STR", 3);
    field(QStringLiteral("punktas:"), "ATL_PKT", 2);
    field(QStringLiteral("dalis:"), "ATL_SPD", 3);
    field(QStringLiteral("Įsak. Nr.:"), "ATL_ISAK", 10, QStringLiteral("Atleidimo įsakymo numeris"));
    code(QStringLiteral("Pareigos:"), "PAR", 33, refs::PAV_T_E_33, true);
    code(QStringLiteral("Padalinys:"), "ST", 2, refs::PAV_T_E_2, false);
    w.addNote(p, QStringLiteral(" Antras etatas "));
    date(QStringLiteral("Priimtas:"), "DPDAT2");
    date(QStringLiteral("Atleistas:"), "ATDAT2");
    field(QStringLiteral("Pagal LR DK straipsnis:"), "ATL_STR2", 3);
    field(QStringLiteral("punktas:"), "ATL_PKT2", 3);
    field(QStringLiteral("dalis:"), "ATL_SPD2", 3);
    field(QStringLiteral("Įsak. Nr.:"), "ATL_ISA", 10);
    code(QStringLiteral("Pareigos:"), "PAR2", 33, refs::PAV_T_E_33, true);
    code(QStringLiteral("Padalinys:"), "ST2", 2, refs::PAV_T_E_2, false);
    w.afterEvent = [names] { for (const auto& n : names) n(); };
    w.okButton()->setText(QStringLiteral("&Tęsti"));
    w.okButton()->setToolTip(QStringLiteral("Patvirtinti pakeitimus ir uždaryti langą."));
    w.cancelButton()->setText(QStringLiteral("&Atšaukti"));
    w.cancelButton()->setToolTip(QStringLiteral("Atšaukti pakeitimus ir uždaryti langą."));
    w.run();
}

}  // namespace emp
