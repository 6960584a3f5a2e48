#include "hr/register/education.h"

#include "dialogs/helpers.h"
#include "dialogs/mem.h"
#include "dialogs/messages.h"
#include "forms/form.h"
#include "hr/employees/employees.h"
#include "hr/employees/filters.h"
#include "refs/pavad.h"
#include "refs/pavad_t1.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace reg {

namespace {

using fm::dateText;
using fm::parseDate;

QLineEdit* dateField(fm::FormWindow& w, QWidget* p, const QString& label, int fi, const QString& tip) {
    return w.addValue(
        p, label, [&w, fi] { return dateText(int32_t(w.table().field(fi).toLongLong())); },
        [&w, fi](const QString& s) {
            int32_t d = 0;
            return parseDate(s, &d) && w.table().setField(fi, d);
        },
        {}, fm::FieldOpts{10, false, tip});
}

QString historyTitle(int request, bool readOnly) {
    if (readOnly) return QStringLiteral("Įrašo peržiūra");
    return request == fm::R_INSERT ? QStringLiteral("Naujas įrašas") : QStringLiteral("Redaguojamas įrašas");
}

}  // namespace

bool refusedByRights(st::Context& ctx, int request, int flag, bool* readOnly) {
    *readOnly = false;
    const app::Mem& m = app::mem();
    if (m.MVAR.trimmed().isEmpty()) return false;
    bool refuse = false;
    if (m.MPOZ == 0) {
        if (request == fm::R_INSERT || request == fm::R_DELETE) refuse = true;
        if (request == fm::R_CHANGE) *readOnly = true;
    }
    if (m.MPOZ == 1 && request == fm::R_DELETE) refuse = true;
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
    const st::TableDecl& td = db::ZMIHI::decl();
    QWidget* p = w.page(QStringLiteral("Išsilavinimas"));
    QLineEdit* end = dateField(w, p, QStringLiteral("Baigimo data:"), td.fieldIndex("PBDATA"), QStringLiteral("Baigimo data"));
    end->setObjectName(QStringLiteral("PBDATA"));
    struct Code { const char* field; int list; const char* label; const char* tip; };
    const Code codes[] = {{"MIST", 36, "Mokymosi įstaiga:", "Mokymosi įstaiga"},
                          {"MSPEC", 31, "Specialybė:", "Specialybė kurios mokėsi"},
                          {"MKVAL", 35, "Kvalifikacija:", "Kvalifikacija, kurios mokėsi"},
                          {"MPROF", 32, "Profesija:", "Profesija, kurios mokėsi"}};
    std::vector<std::function<void()>> names;
    for (const Code& c : codes) {
        const int fi = td.fieldIndex(c.field);
        QLineEdit* e = w.addField(p, QString::fromUtf8(c.label), fi, {}, fm::FieldOpts{4, true, QString::fromUtf8(c.tip)});
        e->setObjectName(QString::fromLatin1(c.field));
        refs::setReferenceLookup(w, e, c.list, fi);
        QLabel* name = w.addNote(p, QString());
        name->setObjectName(QString::fromLatin1(c.field) + QStringLiteral("_name"));
        const int list = c.list;
        names.push_back([&ctx, &w, name, fi, list] { name->setText(refs::PAVADIN2(ctx, list, w.table().field(fi).toInt(), 1)); });
    }
    w.addField(p, QStringLiteral("Mokslinis laipsnis:"), td.fieldIndex("MLAIPSNIS"), {}, fm::FieldOpts{20, false, QStringLiteral("Mokslinis laispnis")});
    w.addField(p, QStringLiteral("Dokumento nr.:"), td.fieldIndex("MDNR"), {}, fm::FieldOpts{20, false, QStringLiteral("Diplomo numeris")})
        ->setObjectName(QStringLiteral("MDNR"));
    dateField(w, p, QStringLiteral("Išdavimo data:"), td.fieldIndex("MDATA"), QStringLiteral("Diplomo gavimo data"));
    {
        auto* g = new QGroupBox(QStringLiteral("Įgytas išsilavinimas"), p);
        g->setToolTip(QStringLiteral("Išsilavinimas (vidurinis, aukštasis)"));
        g->setObjectName(QStringLiteral("MLAV"));
        auto* v = new QVBoxLayout(g);
        auto* bg = new QButtonGroup(g);
        const std::pair<const char*, int> levels[] = {{"Pradinis", 5}, {"Pagrindinis", 4}, {"Profesinis", 7}, {"Vidurinis", 3},
                                                      {"Aukštesnysis", 2}, {"Aukštasis ne universitetinis", 6},
                                                      {"Aukštasis universitetinis", 1}};
        for (const auto& [t, value] : levels) {
            auto* b = new QRadioButton(QString::fromUtf8(t), g);
            v->addWidget(b);
            bg->addButton(b, value);
        }
        const int fi = td.fieldIndex("MLAV");
        w.addControl(
            p, QString(), g,
            [&w, bg, fi] {
                const int v = w.table().field(fi).toInt();
                if (auto* b = bg->button(v)) b->setChecked(true);
                else {
                    bg->setExclusive(false);
                    for (auto* b2 : bg->buttons()) b2->setChecked(false);
                    bg->setExclusive(true);
                }
            },
            [&w, bg, fi] { return bg->checkedId() < 0 || w.table().setField(fi, bg->checkedId()); }, {}, fi);
    }
    w.afterEvent = [names] { for (const auto& n : names) n(); };
    if (readOnly) {
        w.setReadOnly(true);
        w.setWindowTitle(historyTitle(request, true));
    }
    w.run();
}

void copyEducation(const db::ZMIHI_Rec& e, db::ZM01D_Rec& z) {
    z.MOK_IST = e.MIST.value();
    z.SPEC = e.MSPEC.value();
    z.KVAL = e.MKVAL.value();
    z.ML = e.MLAIPSNIS.str();
    z.DIP_NR = e.MDNR.str();
    z.DIP_DAT = e.MDATA.value();
    z.ISM = e.MLAV == 0 ? QString() : QString::number(int(e.MLAV));
    z.PRF = e.MPROF.value();
}

bool carryLatestEducation(st::Context& ctx) {
    auto& z = ctx.table<db::ZM01D>();
    auto& h = ctx.table<db::ZMIHI>();
    const int tn = z.rec.TN;
    h.clear();
    h.rec.TN = int16_t(tn);
    h.setFrom(db::ZMIHI::TN_KEY);
    int64_t last = 0;
    while (h.next() && h.rec.TN == tn) last = h.position();
    ctx.error().clear();
    if (!last || !h.getPosition(last)) {
        ctx.error().clear();
        return false;
    }
    const int64_t self = z.position();
    if (!self) return false;
    // The record as stored now (another station's change stays), held while
    // the education is written into it.
    z.hold(1);
    if (!z.getPosition(self)) {
        ctx.error().clear();
        return false;
    }
    copyEducation(h.rec, z.rec);
    const bool ok = z.put();
    if (!ok) dlg::KLAIDAIRASANT(ctx, QStringLiteral("zm01d"));
    z.release();
    ctx.error().clear();
    // The card wrote this itself: its own later write is not refused as a
    // change made elsewhere.
    z.getPosition(self);
    z.watch();
    return ok;
}

void ZMIHI_T(st::Context& ctx) {
    // Open across the form and the copy that follows it.
    ui::TableUse useHistory(ctx.table<db::ZMIHI>());
    ui::TableUse useCard(ctx.table<db::ZM01D>());
    ZMIHI_F(ctx);
    if (fm::GLOBALRESPONSE(ctx) != fm::RS_COMPLETED) return;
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
    const st::TableDecl& td = db::ZMDHI::decl();
    QWidget* p = w.page(QStringLiteral("Darbo istorija"));
    dateField(w, p, QStringLiteral("Įsidarbino:"), td.fieldIndex("PRDATA"), QStringLiteral("Darbų pradžios data"))->setObjectName(QStringLiteral("PRDATA"));
    dateField(w, p, QStringLiteral("Išėjo iš darbo:"), td.fieldIndex("PBDATA"), QStringLiteral("Darbų pabaigos data"))->setObjectName(QStringLiteral("PBDATA"));
    struct Text { const char* field; const char* label; int chars; const char* tip; };
    const Text texts[] = {{"IMPAV", "Įmonė:", 100, "Įmonės pavadinimas, kurioje dirbo."},
                          {"IMTEL", "Telefonas:", 20, "Įmonės kurioje dirbo telefonai"},
                          {"IMKON", "Susisiekti:", 35, "Įmonėje, kurioje dirbo kontaktinis asmuo, kuriam buvo pavaldus."},
                          {"IMPAR", "Pareigos:", 50, "Pareigos, kuriomis dirbo įmonėje."},
                          {"PRIEZASTIS", "Išėjimo iš darbo priežąstis:", 50, "Priežąstis, kodėl buvo atleistas"},
                          {"KOMENTARAS", "Pastabos:", 100, "Papildomas komentaras"}};
    for (const Text& t : texts)
        w.addField(p, QString::fromUtf8(t.label), td.fieldIndex(t.field), {}, fm::FieldOpts{t.chars, false, QString::fromUtf8(t.tip)})
            ->setObjectName(QString::fromLatin1(t.field));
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
    const st::TableDecl& td = db::ARMIJA::decl();
    QWidget* p = w.page(app::state().PAVARDE.trimmed().isEmpty() ? QStringLiteral(" ") : app::state().PAVARDE);
    QLineEdit* doc = w.addField(p, QStringLiteral("Karinio dokumento Nr.:"), td.fieldIndex("DOKNR"), {},
                                fm::FieldOpts{8, true, QStringLiteral("Karinio dokumento numeris")});
    doc->setObjectName(QStringLiteral("DOKNR"));
    const int kl = td.fieldIndex("KL");
    QLineEdit* rank = w.addField(p, QStringLiteral("Karinis laipsnis:"), kl, {}, fm::FieldOpts{4, true, QStringLiteral("Karinis laipsnis")});
    rank->setObjectName(QStringLiteral("KL"));
    refs::setReferenceLookup(w, rank, 60, kl);
    QLabel* name = w.addNote(p, QString());
    name->setObjectName(QStringLiteral("LAIPSNIS"));
    auto* fit = new QCheckBox(QStringLiteral("Tinkamas"), p);
    fit->setObjectName(QStringLiteral("RIK"));
    fit->setToolTip(QStringLiteral("Tinkamumas rikiuotei"));
    const int rik = td.fieldIndex("RIK");
    // A new row keeps its blank until the box is clicked.
    auto clicked = std::make_shared<bool>(false);
    QObject::connect(fit, &QCheckBox::clicked, fit, [clicked] { *clicked = true; });
    w.addControl(
        p, QStringLiteral("Parengtis:"), fit, [&w, fit, rik] { fit->setChecked(w.table().field(rik).toString() == QLatin1String("T")); },
        [&w, fit, rik, clicked] {
            if (!*clicked) return true;
            return w.table().setField(rik, fit->isChecked() ? QStringLiteral("T") : QStringLiteral("N"));
        },
        {}, rik);
    w.afterEvent = [&ctx, &w, name, kl] { name->setText(dlg::PAVADIN(ctx, 60, w.table().field(kl).toInt())); };
    if (readOnly) w.setReadOnly(true);
    w.run();
}

}  // namespace reg
