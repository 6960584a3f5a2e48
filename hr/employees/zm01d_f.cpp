// ZM01D_F: the employee card "Darbuotojas".  One form over the employee
// record with the employee's additional data, military service and comment;
// OK writes them all in the one transaction of the employee's write, so a
// failed or cancelled save leaves none of them behind.
#include "dialogs/helpers.h"
#include "dialogs/mem.h"
#include "dialogs/messages.h"
#include "forms/form.h"
#include "hr/employees/card_rules.h"
#include "hr/employees/employee_rows.h"
#include "hr/employees/employees.h"
#include "hr/employees/filters.h"
#include "refs/pavad.h"
#include "refs/pavad_t1.h"
#include "hr/register/balances_view.h"
#include "hr/register/card_lists.h"
#include "tables/absence.h"
#include "tables/employees.h"
#include "tables/payroll.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>

namespace emp {

namespace {

db::ZM01D_Rec& rec(st::Table& t) { return *reinterpret_cast<db::ZM01D_Rec*>(t.buffer()); }

using fm::dateText;
using fm::parseDate;

// The picture shown when the employee has none.
QPixmap noPicture() {
    QPixmap p(120, 150);
    p.fill(QColor(235, 235, 235));
    QPainter g(&p);
    g.setPen(QColor(150, 150, 150));
    g.drawRect(0, 0, 119, 149);
    g.drawText(p.rect(), Qt::AlignCenter, QStringLiteral("NoPicture"));
    return p;
}

struct CardState {
    db::PAPILD_Rec papild{}, papildCopy{};
    db::ARMIJA_Rec armija{};
    QString comment, storedComment;
    bool commentStored = false;
    QString openMMK, openPobudis;
    st::Decimal openEtatas;
    int oldTn = 0;
    QString oldName;
    int atokd = 0;
};

template <typename D>
bool readByTn(st::Context& ctx, int tn) {
    auto& t = ctx.table<D>();
    t.clear();
    t.setField(t.decl().fieldIndex("TN"), tn);
    const bool found = t.get(0);
    ctx.error().clear();
    return found;
}

// Writes the buffer of a one-row-per-employee table: added when missing,
// rewritten otherwise.
template <typename D>
bool writeRow(st::Context& ctx, const typename D::Rec& row, int tn, const char* name) {
    auto& t = ctx.table<D>();
    const bool found = readByTn<D>(ctx, tn);
    std::memcpy(t.buffer(), &row, sizeof row);
    t.setField(t.decl().fieldIndex("TN"), tn);
    if (found ? t.put() : t.add()) return true;
    ui::RISAVEERROR(ctx);
    ui::STANDARDWARNING(ctx, found ? 15 : 14, QString::fromLatin1(name));
    return false;
}

bool writeComment(st::Context& ctx, int tn, const QString& text) {
    auto& c = ctx.table<db::ZM01_COM>();
    const bool found = readByTn<db::ZM01_COM>(ctx, tn);
    c.rec.TN = int16_t(tn);
    c.setMemo(0, text);
    if (found ? c.put() : c.add()) return true;
    ui::RISAVEERROR(ctx);
    ui::STANDARDWARNING(ctx, found ? 15 : 14, QStringLiteral("ZM01_COM"));
    return false;
}

// The payroll program is told to recompute: the 9th character of list 13,
// code 1, goes from "1" to "0".
bool resetPayrollFlag(st::Context& ctx) {
    auto& p = ctx.table<db::PAVAD>();
    p.clear();
    p.rec.ZNR = 13;
    p.rec.KOD = 1;
    if (!p.get(db::PAVAD::NR_KEY)) {
        ctx.error().clear();
        return true;
    }
    QString t = p.rec.PAV.str().leftJustified(9, QLatin1Char(' '));
    if (t.at(8) != QLatin1Char('1')) return true;
    p.rec.PAV = t.left(8) + QLatin1Char('0') + t.mid(9);
    if (p.put()) return true;
    dlg::KLAIDAIRASANT(ctx, QStringLiteral("pavad"));
    ctx.error().clear();
    return true;  // the card goes on saving
}

int highestTn(st::Context& ctx) {
    auto& a = ctx.table<db::ZM01A>();
    a.set(db::ZM01A::TN_KEY);
    const int tn = a.previous() ? int(a.rec.TN) : 0;
    ctx.error().clear();
    return tn;
}

// Another card with this key value (read through the second view, so the
// card's own buffer stays as typed).
bool otherCardHas(st::Context& ctx, int key, const db::ZM01D_Rec& r, int64_t self) {
    auto& a = ctx.table<db::ZM01A>();
    a.clear();
    a.rec.TN = r.TN;
    a.rec.PVT = r.PVT.str();
    const bool found = a.get(key) && a.position() != self;
    ctx.error().clear();
    return found;
}

std::vector<std::shared_ptr<void>> cardTables(st::Context& ctx) {
    std::vector<std::shared_ptr<void>> uses;
    for (st::Table* t : std::initializer_list<st::Table*>{
             &ctx.table<db::ARMIJA>(), &ctx.table<db::ATOST>(), &ctx.table<db::BIULDAT>(),
             &ctx.table<db::DSSASM>(), &ctx.table<db::INVENTORIUS>(), &ctx.table<db::KVALIF>(),
             &ctx.table<db::PAPILD>(), &ctx.table<db::PASKNUOB>(), &ctx.table<db::PASKYR>(),
             &ctx.table<db::PAVEIKSL>(), &ctx.table<db::PRATOST>(), &ctx.table<db::SEIMA>(), &ctx.table<db::ZIM14>(),
             &ctx.table<db::ZM01D>(), &ctx.table<db::ZMDHI>(), &ctx.table<db::ZMHIG>(), &ctx.table<db::ZMIHI>(),
             &ctx.table<db::ZMSUT>(), &ctx.table<db::ATGRAF>(), &ctx.table<db::PROF_KLA>(),
             &ctx.table<db::ZM01_COM>(), &ctx.table<db::ZM01DRK>(), &ctx.table<db::ISK>(), &ctx.table<db::DEP>(),
             &ctx.table<db::ZM01A>()})
        uses.push_back(std::make_shared<ui::TableUse>(*t, uint8_t(1)));
    for (st::Table* t : std::initializer_list<st::Table*>{&ctx.table<db::PAVAD>(), &ctx.table<db::ISKM>()})
        uses.push_back(std::make_shared<ui::TableUse>(*t, uint8_t(0)));
    return uses;
}

// The delete: no window and no question; retried while warning 18 is
// answered Yes.  The employee's rows of this program and the payroll
// program's ZM01DRK and ISK go in the same transaction.
void deleteCard(st::Context& ctx) {
    fm::Call call(ctx);
    auto uses = cardTables(ctx);
    auto& z = ctx.table<db::ZM01D>();
    const int tn = z.rec.TN;
    ri::SideWrites side{deleteTables(ctx), [&ctx, tn] { return deleteEmployeeRows(ctx, tn); }};
    for (;;) {
        if (ri::RIDELETE(z, side) == 0) {
            call.response = fm::RS_COMPLETED;
            return;
        }
        if (ui::STANDARDWARNING(ctx, 18) != ui::B_YES) return;
    }
}

}  // namespace

void ZM01D_F(st::Context& ctx) {
    const int request = fm::GLOBALREQUEST(ctx);
    if (request == fm::R_DELETE) {
        deleteCard(ctx);
        return;
    }
    auto uses = cardTables(ctx);
    if (request == fm::R_INSERT && highestTn(ctx) >= 32767) {
        // The staff number is 16-bit: no number is left above the highest.
        fm::Call call(ctx);
        ui::MessageRequest m;
        m.caption = QStringLiteral("Dėmesio");
        m.text = QStringLiteral("Naujo darbuotojo įvesti negalima:|tabelio numeris negali būti didesnis už 32767.");
        ui::messageSeam().ask(m);
        return;
    }
    auto st = std::make_shared<CardState>();
    auto& z = ctx.table<db::ZM01D>();
    fm::FormDecl d;
    d.table = &db::ZM01D::decl();
    d.tableName = QStringLiteral("ZM01D");
    d.autoKey = db::ZM01D::TN_KEY;
    d.title = request == fm::R_INSERT ? QStringLiteral("Naujas darbuotojas") : QStringLiteral("Darbuotojas");
    d.prime = [](st::Table& t) {
        db::ZM01D_Rec& r = rec(t);
        r.ETATAS = st::Decimal(1);
        r.GRUPE = "0";
        r.POBUDIS = "0";
        r.VEIKLA = "0";
        r.INV_GR = "0";
        r.SAV = "5";
        r.MMK = "1";
        r.SD10 = "0";
    };
    d.complete = [st, request](st::Table& t) {
        db::ZM01D_Rec& r = rec(t);
        setCalendarDaysMark(r, st->atokd);
        if (request == fm::R_INSERT) {
            r.MEN_PZ1 = 1;
            r.MEN_PZ2 = 1;
        } else if (r.MMK.str() != st->openMMK || r.ETATAS.value() != st->openEtatas ||
                   r.POBUDIS.str() != st->openPobudis) {
            r.MEN_PZ1 = 0;
            r.MEN_PZ2 = 0;
        }
        return true;
    };
    d.side = [st, request, &ctx](st::Table& t) {
        ri::SideWrites s;
        s.tables = {&ctx.table<db::PAPILD>(), &ctx.table<db::ARMIJA>(), &ctx.table<db::DSSASM>(),
                    &ctx.table<db::ZM01_COM>(), &ctx.table<db::PAVAD>()};
        for (st::Table* c : carryTables(ctx)) s.tables.push_back(c);
        const db::ZM01D_Rec r = rec(t);
        s.write = [st, request, &ctx, r] {
            const int tn = r.TN;
            QString comment = st->comment;
            while (comment.endsWith(QLatin1Char(' '))) comment.chop(1);
            if (request == fm::R_INSERT) {
                if (!writeRow<db::PAPILD>(ctx, st->papild, tn, "PAPILD")) return false;
                db::ARMIJA_Rec blank{};
                std::memset(&blank, 0, sizeof blank);
                ctx.table<db::ARMIJA>().clear();
                std::memcpy(&blank, ctx.table<db::ARMIJA>().buffer(), sizeof blank);
                if (!writeRow<db::ARMIJA>(ctx, blank, tn, "ARMIJA")) return false;
                auto& ds = ctx.table<db::DSSASM>();
                ds.clear();
                ds.rec.TN = int16_t(tn);
                ds.rec.ST = r.ST;
                if (!ds.add()) {
                    ui::RISAVEERROR(ctx);
                    ui::STANDARDWARNING(ctx, 14, QStringLiteral("DSSASM"));
                    return false;
                }
                if (!comment.isEmpty() && !writeComment(ctx, tn, comment)) return false;
                return true;
            }
            if (std::memcmp(&st->papild, &st->papildCopy, sizeof st->papild) != 0 &&
                !writeRow<db::PAPILD>(ctx, st->papild, tn, "PAPILD"))
                return false;
            if (!writeRow<db::ARMIJA>(ctx, st->armija, tn, "ARMIJA")) return false;
            QString stored = st->storedComment;
            while (stored.endsWith(QLatin1Char(' '))) stored.chop(1);
            if (comment != stored && !writeComment(ctx, tn, comment)) return false;
            if (r.MMK.str() != st->openMMK || r.ETATAS.value() != st->openEtatas ||
                r.POBUDIS.str() != st->openPobudis)
                resetPayrollFlag(ctx);
            return carryToPayroll(ctx, st->oldTn, st->oldName, tn, r.PVT.str());
        };
        return s;
    };

    fm::FormWindow w(ctx, d, windowParent());
    w.setObjectName(QStringLiteral("ZM01D_F"));
    if (!w.prepare()) return;
    w.setWindowTitle(d.title);
    w.resize(900, 620);
    db::ZM01D_Rec& r = z.rec;
    const int64_t self = z.position();
    st->oldTn = r.TN;
    st->oldName = r.PVT.str();
    st->openMMK = r.MMK.str();
    st->openEtatas = r.ETATAS.value();
    st->openPobudis = r.POBUDIS.str();
    st->atokd = calendarDaysMark(r);
    {
        auto& p = ctx.table<db::PAPILD>();
        if (request == fm::R_CHANGE && readByTn<db::PAPILD>(ctx, r.TN)) std::memcpy(&st->papild, p.buffer(), sizeof st->papild);
        else {
            p.clear();
            std::memcpy(&st->papild, p.buffer(), sizeof st->papild);
            st->papild.TN = int32_t(r.TN);
        }
        st->papildCopy = st->papild;
        auto& a = ctx.table<db::ARMIJA>();
        if (!(request == fm::R_CHANGE && readByTn<db::ARMIJA>(ctx, r.TN))) a.clear();
        std::memcpy(&st->armija, a.buffer(), sizeof st->armija);
        if (request == fm::R_CHANGE && readByTn<db::ZM01_COM>(ctx, r.TN)) {
            st->storedComment = ctx.table<db::ZM01_COM>().memo(0);
            st->comment = st->storedComment;
            st->commentStored = true;
        }
    }
    const st::TableDecl& zd = db::ZM01D::decl();
    auto fi = [&](const char* n) { return zd.fieldIndex(n); };
    std::vector<std::function<void()>> names;  // the names beside the codes, refreshed after every event

    // ---- control helpers
    auto text = [&](QWidget* p, const QString& label, const char* f, int chars = 0, const QString& tip = {}) {
        return w.addField(p, label, fi(f), {}, fm::FieldOpts{chars, false, tip});
    };
    auto number = [&](QWidget* p, const QString& label, const char* f, const QString& tip = {}) {
        return w.addField(p, label, fi(f), {}, fm::FieldOpts{10, true, tip});
    };
    auto date = [&](QWidget* p, const QString& label, const char* f, const QString& tip = {}) {
        const int i = fi(f);
        return w.addValue(
            p, label, [&w, i] { return dateText(int32_t(w.table().field(i).toLongLong())); },
            [&w, i](const QString& s) {
                int32_t dn = 0;
                return parseDate(s, &dn) && w.table().setField(i, dn);
            },
            {}, fm::FieldOpts{10, false, tip});
    };
    auto sideDate = [&](QWidget* p, const QString& label, st::Long* field) {
        return w.addValue(
            p, label, [field] { return dateText(*field); },
            [field](const QString& s) {
                int32_t dn = 0;
                if (!parseDate(s, &dn)) return false;
                *field = dn;
                return true;
            },
            {}, fm::FieldOpts{10, false, {}});
    };
    auto sideText = [&](QWidget* p, const QString& label, auto* field, int width) {
        return w.addValue(
            p, label, [field] { return field->str(); },
            [field, width](const QString& s) { return s.size() <= width && field->set(s); }, {},
            fm::FieldOpts{width, false, {}});
    };
    auto sideNumber = [&](QWidget* p, const QString& label, auto* field) {
        return w.addValue(
            p, label, [field] { return *field == 0 ? QString() : QString::number(int64_t(*field)); },
            [field](const QString& s) {
                bool ok = true;
                const qlonglong v = s.trimmed().isEmpty() ? 0 : s.trimmed().toLongLong(&ok);
                if (!ok) return false;
                *field = decltype(+*field)(v);
                return true;
            },
            {}, fm::FieldOpts{8, false, {}});
    };
    // A drop list or a group of options over a one-character field.
    auto choice = [&](QWidget* p, const QString& label, const char* f,
                      const std::vector<std::pair<QString, QString>>& items, bool radio) -> QWidget* {
        const int i = fi(f);
        if (!radio) {
            auto* c = new QComboBox(p);
            for (const auto& [t, v] : items) c->addItem(t, v);
            w.addControl(
                p, label, c,
                [&w, c, i] {
                    const int at = c->findData(w.table().field(i).toString().trimmed());
                    c->setCurrentIndex(at);
                },
                [&w, c, i] { return c->currentIndex() < 0 || w.table().setField(i, c->currentData().toString()); },
                {}, i);
            return c;
        }
        auto* g = new QGroupBox(p);
        auto* h = new QHBoxLayout(g);
        auto* bg = new QButtonGroup(g);
        for (size_t k = 0; k < items.size(); ++k) {
            auto* b = new QRadioButton(items[k].first, g);
            h->addWidget(b);
            bg->addButton(b, int(k));
        }
        auto values = std::make_shared<std::vector<QString>>();
        for (const auto& it : items) values->push_back(it.second);
        w.addControl(
            p, label, g,
            [&w, bg, values, i] {
                const QString v = w.table().field(i).toString().trimmed();
                for (size_t k = 0; k < values->size(); ++k)
                    if ((*values)[k] == v) {
                        bg->button(int(k))->setChecked(true);
                        return;
                    }
                bg->setExclusive(false);
                for (auto* b : bg->buttons()) b->setChecked(false);
                bg->setExclusive(true);
            },
            [&w, bg, values, i] {
                const int k = bg->checkedId();
                return k < 0 || w.table().setField(i, (*values)[size_t(k)]);
            },
            {}, i);
        return g;
    };
    auto byteChoice = [&](QWidget* p, const QString& label, const char* f,
                          const std::vector<std::pair<QString, int>>& items) {
        return w.addChoice(p, label, fi(f), items);
    };
    auto check = [&](QWidget* p, const QString& text, const char* f, int ticked, int unticked) {
        const int i = fi(f);
        auto* c = new QCheckBox(text, p);
        w.addControl(
            p, QString(), c, [&w, c, i, ticked] { c->setChecked(w.table().field(i).toInt() == ticked); },
            [&w, c, i, ticked, unticked] { return w.table().setField(i, c->isChecked() ? ticked : unticked); }, {}, i);
        return c;
    };
    // A reference code with its picker and its name.
    auto lookup = [&](QWidget* p, const QString& label, const char* f, int list, bool pavE,
                      std::function<int(st::Context&, QWidget*)> picker) {
        const int i = fi(f);
        QLineEdit* e = w.addField(p, label, i, {}, fm::FieldOpts{5, true, {}});
        QLabel* name = w.addNote(p, QString());
        name->setObjectName(QString::fromLatin1(f) + QStringLiteral("_name"));
        auto exists = [&ctx, &w, i, list] {
            const int code = w.table().field(i).toInt();
            if (code == 0) return true;
            auto& pv = ctx.table<db::PAVAD>();
            pv.clear();
            pv.rec.ZNR = uint8_t(list);
            pv.rec.KOD = int16_t(code);
            const bool found = pv.get(db::PAVAD::NR_KEY);
            ctx.error().clear();
            return found;
        };
        auto pick = [&ctx, &w, i, picker] {
            ctx.table<db::PAVAD>().rec.KOD = int16_t(w.table().field(i).toInt());
            const db::ZM01D_Rec keep = rec(w.table());
            fm::GLOBALREQUEST(ctx) = fm::R_SELECT;
            const int resp = picker(ctx, &w);
            rec(w.table()) = keep;
            if (resp != fm::RS_COMPLETED) return false;
            return w.table().setField(i, int(ctx.table<db::PAVAD>().rec.KOD));
        };
        w.setLookup(e, exists, pick);
        (void)pavE;
        names.push_back([&ctx, &w, name, i, list] { name->setText(refs::PAVADIN2(ctx, list, w.table().field(i).toInt())); });
        return e;
    };
    auto display = [&](QWidget* p, const QString& label, std::function<QString()> value) {
        auto* l = new QLabel(p);
        w.rows(p)->addRow(label, l);
        names.push_back([l, value] { l->setText(value()); });
        return l;
    };

    // ---- the header
    QWidget* t1 = w.page(QStringLiteral("Darbuotojas (-a)"));
    QLineEdit* pvt = w.addField(
        t1, QStringLiteral("Pavardė, vardas:"), fi("PVT"),
        [&ctx, &w, self] {
            db::ZM01D_Rec& c = rec(w.table());
            if (c.PVT.isBlank()) {
                app::mem().MESSAGE = dlg::MSGF(ctx, 1023, 1, 0).left(50);
                return false;
            }
            if (dlg::TIKRIN_SIMBOLIUS(ctx, c.PVT.str(), 0)) return false;
            if (otherCardHas(ctx, db::ZM01D::PVT_KEY, c, self))
                dlg::KLAIDA_TIMER(ctx, QStringLiteral("Dėmesio"),
                                  QStringLiteral("Tokiu vardu ir pavardę jau yra įrašas apskaitoje!"),
                                  QStringLiteral("Klaida!"), 0, 0, 0);
            return true;
        },
        fm::FieldOpts{35, false, QStringLiteral("Darbuotojo pavardė, vardas")});
    pvt->setObjectName(QStringLiteral("PVT"));
    QLineEdit* tn = w.addField(
        t1, QStringLiteral("Tabelio Nr.:"), fi("TN"),
        [&ctx, &w, self] {
            if (!otherCardHas(ctx, db::ZM01D::TN_KEY, rec(w.table()), self)) return true;
            dlg::KLAIDA_TIMER(ctx, QStringLiteral("Dėmesio"),
                              QStringLiteral("Tokiu tabeliniu numeriu jau yra įrašas apskaitoje!"),
                              QStringLiteral("KLAIDA!"), 0, 0, 0);
            return false;
        },
        fm::FieldOpts{6, true, QStringLiteral("Tabelinis numeris")});
    tn->setObjectName(QStringLiteral("TN"));
    if (request == fm::R_CHANGE) tn->setEnabled(false);

    // ---- tab 1
    QLineEdit* asm_ = w.addValue(
        t1, QStringLiteral("Asmens kodas:"),
        [&w] { const auto v = rec(w.table()).ASM_KOD.value(); return v.isZero() ? QString() : QString::number(v.toInt()); },
        [&w](const QString& s) {
            const QString t = s.trimmed();
            if (t.isEmpty()) return w.table().setField(db::ZM01D::decl().fieldIndex("ASM_KOD"), 0);
            for (QChar c : t)
                if (!c.isDigit()) return false;
            return rec(w.table()).ASM_KOD.set(st::Decimal(t.toLongLong(), 0));
        },
        {}, fm::FieldOpts{11, false, QStringLiteral("Darbuotojo asmens kodas")});
    asm_->setObjectName(QStringLiteral("ASM_KOD"));
    asm_->setMaxLength(11);
    QWidget* sex = choice(t1, QStringLiteral("Lytis:"), "L", {{QStringLiteral("Vyras"), QStringLiteral("V")},
                                                              {QStringLiteral("Moteris"), QStringLiteral("M")}}, false);
    sex->setObjectName(QStringLiteral("L"));
    sex->setToolTip(QStringLiteral("Lytis (V-vyras,M- moteris)"));
    QLineEdit* gmd = date(t1, QStringLiteral("Gimimo data:"), "GMD", QStringLiteral("Darbuotojo gimimo data iš asmens kodo"));
    gmd->setObjectName(QStringLiteral("GMD"));
    QObject::connect(asm_, &QLineEdit::textEdited, &w, [&w, asm_, sex, gmd](const QString& s) {
        const IdentityFacts f = identityFacts(s);
        if (!f.complete) return;
        db::ZM01D_Rec& c = rec(w.table());
        c.ASM_KOD.set(st::Decimal(s.trimmed().toLongLong(), 0));
        applyIdentity(c, f);
        auto* cb = static_cast<QComboBox*>(sex);
        cb->setCurrentIndex(cb->findData(c.L.str()));
        gmd->setText(dateText(c.GMD));
        asm_->setFocus();
    });
    auto sexCheck = [&w, sex] {
        const QString l = rec(w.table()).L.str();
        if (l == QLatin1String("V") || l == QLatin1String("M")) return true;
        ui::MessageRequest m;
        m.caption = QStringLiteral("Dėmesio");
        m.text = QStringLiteral("Šiam asmeniui nenurodyta lytis!");
        ui::messageSeam().ask(m);
        sex->setFocus();
        return false;
    };
    QLineEdit* adr = text(t1, QStringLiteral("Namų adresas:"), "ADR", 50, QStringLiteral("Darbuotojo adresas"));
    number(t1, QStringLiteral("Namų tel.:"), "NTN", QStringLiteral("Privatus telefonas"));
    QComboBox* doc = byteChoice(t1, QStringLiteral("Asmens dokumentas:"), "ASM_DOK",
                                {{QStringLiteral("Pasas"), 0}, {QStringLiteral("Asmens kortelė"), 1},
                                 {QStringLiteral("Vair. pažymėjimas"), 2}, {QStringLiteral("Kitas"), 3}});
    QLineEdit* psr = text(t1, QStringLiteral("Serija:"), "PSR", 2, QStringLiteral("Paso serija"));
    QLineEdit* pnr = number(t1, QStringLiteral("Numeris:"), "PNR", QStringLiteral("Paso numeris"));
    QLineEdit* pgdat = date(t1, QStringLiteral("Galioja iki"), "PGDAT");
    QLineEdit* mob = sideText(t1, QStringLiteral("Mob. tel.:"), &st->papild.MBTEL, 20);
    QLineEdit* socSer = text(t1, QStringLiteral("SD pažymėjimas:"), "SOC_SER", 2, QStringLiteral("Socdraudimo pažymėjimo serija"));
    QLineEdit* socNr = number(t1, QStringLiteral("SD pažymėjimo Nr.:"), "SOC_NR", QStringLiteral("Socdraudimo pažymėjimo numeris"));
    QLineEdit* ttn = number(t1, QStringLiteral("Darbo tel.:"), "TTN", QStringLiteral("Tarnybinis telefonas"));
    QLineEdit* email = text(t1, QStringLiteral("El.paštas:"), "EMAIL", 40, QStringLiteral("Elektroninio pašto adresas"));
    QLineEdit* sav = w.addField(t1, QStringLiteral("Savivaldybė:"), fi("SAV_K"), {}, fm::FieldOpts{4, true, {}});
    {
        QLabel* name = w.addNote(t1, QString());
        w.setLookup(
            sav,
            [&ctx, &w] {
                const int code = rec(w.table()).SAV_K;
                return code == 0 || !refs::SAV_PAV(ctx, code).isEmpty();
            },
            [&ctx, &w] {
                ctx.table<db::PAVAD>().rec.KOD = rec(w.table()).SAV_K;
                const db::ZM01D_Rec keep = rec(w.table());
                fm::GLOBALREQUEST(ctx) = fm::R_SELECT;
                const int resp = refs::PAV_T_E_165(ctx, &w);
                rec(w.table()) = keep;
                if (resp != fm::RS_COMPLETED) return false;
                rec(w.table()).SAV_K = uint8_t(ctx.table<db::PAVAD>().rec.KOD);
                return true;
            });
        names.push_back([&ctx, &w, name] { name->setText(refs::SAV_PAV(ctx, rec(w.table()).SAV_K)); });
    }
    auto* memo = new QPlainTextEdit(t1);
    memo->setMaximumHeight(60);
    w.addControl(t1, QStringLiteral("Pastaba:"), memo, [memo, st] { memo->setPlainText(st->comment); },
                 [memo, st] {
                     st->comment = memo->toPlainText().left(1000);
                     return true;
                 });
    // The photo with its button and the dismissal mark.
    auto* photoBox = new QWidget(t1);
    auto* pv = new QVBoxLayout(photoBox);
    auto* dismissedMark = new QLabel(QStringLiteral("ATLEISTAS"), photoBox);
    dismissedMark->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    auto* photo = new QLabel(photoBox);
    photo->setObjectName(QStringLiteral("photo"));
    photo->setFixedSize(120, 150);
    photo->setScaledContents(true);
    auto* fotoButton = new QPushButton(QStringLiteral("Foto"), photoBox);
    fotoButton->setToolTip(QStringLiteral("Darbuotojo nuotraukos prisegimas, spauskite F12"));
    pv->addWidget(dismissedMark);
    pv->addWidget(photo);
    pv->addWidget(fotoButton);
    w.rows(t1)->addRow(QString(), photoBox);
    auto showPhoto = [&ctx, &w, photo] {
        auto& p = ctx.table<db::PAVEIKSL>();
        QPixmap pm;
        if (readByTn<db::PAVEIKSL>(ctx, rec(w.table()).TN)) pm.loadFromData(p.blob(0));
        photo->setPixmap(pm.isNull() ? noPicture() : pm);
    };
    showPhoto();
    auto runPhoto = [&ctx, &w, showPhoto] {
        const db::ZM01D_Rec keep = rec(w.table());
        NUOT_DAR(ctx, &w);
        rec(w.table()) = keep;
        showPhoto();
    };
    QObject::connect(fotoButton, &QPushButton::clicked, &w, runPhoto);
    auto* f12 = new QShortcut(QKeySequence(Qt::Key_F12), &w);
    QObject::connect(f12, &QShortcut::activated, &w, [fotoButton] { if (fotoButton->isEnabled()) fotoButton->click(); });
    display(t1, QStringLiteral("Darb. pr. / pab.:"), [&w] {
        const db::ZM01D_Rec& c = rec(w.table());
        return QStringLiteral("%1 - %2   %3 - %4   %5 - %6   %7 - %8")
            .arg(dateText(c.DPDAT), dateText(c.ATDAT), dateText(c.DPDAT2), dateText(c.ATDAT2), dateText(c.DPDAT3),
                 dateText(c.ATDAT3), dateText(c.DPDAT4), dateText(c.ATDAT4));
    });
    names.push_back([&w, dismissedMark] { dismissedMark->setVisible(rec(w.table()).ATDAT != 0); });

    // ---- tab 2 .. 4
    QWidget* t2 = w.page(QStringLiteral("Darbo sutartys"));
    w.addNote(t2, QStringLiteral("Darbo sutarčių sąrašas"));
    display(t2, QStringLiteral("Darbų pr./pb. data:"), [&w] {
        return dateText(rec(w.table()).DPDAT) + QStringLiteral("  ") + dateText(rec(w.table()).ATDAT);
    });
    display(t2, QStringLiteral("Dabartinės pareigos:"), [&ctx, &w] {
        return QString::number(rec(w.table()).PAR) + QStringLiteral("  ") + refs::PAVADIN2(ctx, 33, rec(w.table()).PAR);
    });
    display(t2, QStringLiteral("Strukt. padalinys:"), [&ctx, &w] {
        return QString::number(rec(w.table()).ST) + QStringLiteral("  ") + refs::PAVADIN2(ctx, 2, rec(w.table()).ST);
    });
    display(t2, QStringLiteral("Kolektyvas:"), [&ctx, &w] {
        return QString::number(rec(w.table()).KKL) + QStringLiteral("  ") + refs::PAVADIN2(ctx, 9, rec(w.table()).KKL);
    });
    QWidget* t3 = w.page(QStringLiteral("Išsilavinimas"));
    lookup(t3, QStringLiteral("Mokymosi įstaiga:"), "MOK_IST", 36, true, refs::PAV_T_E_36);
    choice(t3, QStringLiteral("Išsilavinimas"), "ISM",
           {{QStringLiteral("Aukštasis universitetinis"), QStringLiteral("1")},
            {QStringLiteral("Aukštasis neuniversitetinis"), QStringLiteral("6")},
            {QStringLiteral("Aukštesnysis"), QStringLiteral("2")}, {QStringLiteral("Vidurinis"), QStringLiteral("3")},
            {QStringLiteral("Profesinis"), QStringLiteral("7")}, {QStringLiteral("Pagrindinis"), QStringLiteral("4")},
            {QStringLiteral("Pradinis"), QStringLiteral("5")}},
           false);
    QLineEdit* speciality = lookup(t3, QStringLiteral("Specialybė:"), "SPEC", 31, true, refs::PAV_T_E_31);
    QLineEdit* kval = lookup(t3, QStringLiteral("Kvalifikacija:"), "KVAL", 35, true, refs::PAV_T_E_35);
    QLineEdit* prf = lookup(t3, QStringLiteral("Profesija:"), "PRF", 32, true, refs::PAV_T_E_32);
    QLineEdit* ml = text(t3, QStringLiteral("Mokslinis laipsnis:"), "ML", 20);
    QLineEdit* dip = text(t3, QStringLiteral("Diplomo Nr.:"), "DIP_NR", 20);
    QLineEdit* dipDat = date(t3, QStringLiteral("Išdavimo data:"), "DIP_DAT");
    QLineEdit* lpk = text(t3, QStringLiteral("Profesija pagal LPK:"), "PROF_LPK", 6);
    QWidget* t4 = w.page(QStringLiteral("Šeima"));
    QWidget* spd = choice(t4, QStringLiteral("Šeimyninė padėtis"), "SPD",
                          {{QStringLiteral("Vedęs (ištekėjusi)"), QStringLiteral("1")},
                           {QStringLiteral("Nevedęs (netekėjusi)"), QStringLiteral("2")},
                           {QStringLiteral("Išsiskyręs (-usi)"), QStringLiteral("3")},
                           {QStringLiteral("Našlys (-ė)"), QStringLiteral("4")}},
                          false);
    w.addNote(t4, QStringLiteral("Šeimos nariai"));

    // ---- tab 5
    QWidget* t5 = w.page(QStringLiteral("Papildoma informacija"));
    std::vector<QWidget*> employment;  // the group flag 126 "1" disables
    employment.push_back(lookup(t5, QStringLiteral("Tautybė:"), "TA", 34, true, refs::PAV_T_E_34));
    text(t5, QStringLiteral("Gimimo vieta:"), "GV", 50);
    text(t5, QStringLiteral("Asmens dok. išduotas:"), "KDP", 40, QStringLiteral("Pasą išdavė ..."));
    date(t5, QStringLiteral("Išdavimo data:"), "PDAT", QStringLiteral("Paso išdavimo data"));
    text(t5, QStringLiteral("Vairuotojo paž. ser.:"), "VAI_SER", 3);
    number(t5, QStringLiteral("Vairuotojo paž. nr.:"), "VAIR_NR");
    date(t5, QStringLiteral("Vairuotojo paž. išdavimo data:"), "VAIR_DATA");
    text(t5, QStringLiteral("Vairuotojo paž. išdavė:"), "VAIR_VIETA", 25);
    QWidget* pob = choice(t5, QStringLiteral("Darbo pobūdis:"), "POBUDIS",
                          {{QStringLiteral("pastovus"), QStringLiteral("0")}, {QStringLiteral("laikinas"), QStringLiteral("1")},
                           {QStringLiteral("stebėtojas"), QStringLiteral("2")},
                           {QStringLiteral("karinėje tarnyboje"), QStringLiteral("3")},
                           {QStringLiteral("mokinys"), QStringLiteral("4")}, {QStringLiteral("specialus"), QStringLiteral("5")},
                           {QStringLiteral("tarnautojas"), QStringLiteral("6")}},
                          false);
    employment.push_back(pob);
    QObject::connect(static_cast<QComboBox*>(pob), &QComboBox::activated, &w, [&w, pob](int) {
        db::ZM01D_Rec& c = rec(w.table());
        const bool army = static_cast<QComboBox*>(pob)->currentData().toString() == QLatin1String("3");
        c.SOC1_TP = army ? 1058 : 0;
        c.SOC2_TP = army ? 1059 : 0;
    });
    employment.push_back(choice(t5, QStringLiteral(" Darbingumo lygis "), "INV_GR",
                                {{QStringLiteral(">= 60%"), QStringLiteral("0")},
                                 {QStringLiteral("30 - 55%"), QStringLiteral("1")},
                                 {QStringLiteral("<= 25%"), QStringLiteral("2")}},
                                true));
    employment.push_back(date(t5, QStringLiteral("Terminas:"), "INV_TERM", QStringLiteral("Invalidumo terminas")));
    employment.push_back(number(t5, QStringLiteral("Kvalifik. grupė (DA02):"), "KV_GR"));
    employment.push_back(choice(t5, QStringLiteral("Veikla"), "VEIKLA",
                                {{QStringLiteral("Pagrindinė"), QStringLiteral("0")},
                                 {QStringLiteral("Antrinė"), QStringLiteral("1")},
                                 {QStringLiteral("Pagalbinė"), QStringLiteral("2")}},
                                true));
    employment.push_back(choice(t5, QStringLiteral("Darbovietė"), "MMK",
                                {{QStringLiteral("Pagrindinė"), QStringLiteral("1")},
                                 {QStringLiteral("Nepagrindinė"), QStringLiteral("2")}},
                                true));
    employment.push_back(choice(t5, QStringLiteral("Grupė"), "GRUPE",
                                {{QStringLiteral("Tarnautojas"), QStringLiteral("0")},
                                 {QStringLiteral("Darbininkas"), QStringLiteral("1")}},
                                true));
    struct Slot { const char* size; const char* unit; const char* par; QWidget* unitControl = nullptr; bool was = true; };
    auto positionSlots = std::make_shared<std::vector<Slot>>(std::vector<Slot>{
        {"ETATAS", "ET_DV", "PAR"}, {"ETATAS2", "ET_DV2", "PAR2"}, {"ETATAS3", "ET_DV3", "PAR3"}, {"ETATAS4", "ET_DV4", "PAR4"}});
    for (size_t k = 0; k < positionSlots->size(); ++k) {
        Slot& s = (*positionSlots)[k];
        const QString n = QString::number(k + 1);
        QLineEdit* size = w.addField(t5, n + QStringLiteral("-as etatas.  Dydis:"), fi(s.size), {},
                                     fm::FieldOpts{6, true, QStringLiteral("Etato dydis")});
        size->setObjectName(QString::fromLatin1(s.size));
        s.unitControl = choice(t5, QStringLiteral("Apskaita:"), s.unit,
                               {{QStringLiteral("val."), QStringLiteral("0")}, {QStringLiteral("dien."), QStringLiteral("1")}},
                               true);
        s.unitControl->setObjectName(QString::fromLatin1(s.unit));
        employment.push_back(size);
        employment.push_back(s.unitControl);
        const char* par = s.par;
        display(t5, QStringLiteral("Pareigos:"), [&ctx, &w, par, &zd] {
            const int code = w.table().field(zd.fieldIndex(par)).toInt();
            return code ? QString::number(code) + QStringLiteral("  ") + refs::PAVADIN2(ctx, 33, code) : QString();
        });
    }
    employment.push_back(sideText(t5, QStringLiteral("Buvusi darbovietė:"), &st->papild.BUV_DARB, 40));
    employment.push_back(sideText(t5, QStringLiteral("Pareigos:"), &st->papild.BUV_PAREIG, 40));
    employment.push_back(sideText(t5, QStringLiteral("Atleidimo priežastis:"), &st->papild.BUV_ATL_PR, 40));
    employment.push_back(sideDate(t5, QStringLiteral("Atleidimo data:"), &st->papild.BUV_DATA));
    employment.push_back(number(t5, QStringLiteral("Bendrasis darbo stažas:"), "BDS", QStringLiteral("Bendras darbo stažas")));
    employment.push_back(date(t5, QStringLiteral("Stažo fiksavimo data:"), "BDS_DATA"));
    employment.push_back(check(t5, QStringLiteral("Skaičiuoti stažą"), "STAZ_POZ", 0, 1));
    auto* atokd = new QCheckBox(QStringLiteral("Atostogos kalendorinėmis dienomis"), t5);
    w.addControl(t5, QString(), atokd, [atokd, st] { atokd->setChecked(st->atokd == 1); },
                 [atokd, st] {
                     st->atokd = atokd->isChecked() ? 1 : 0;
                     return true;
                 });
    employment.push_back(atokd);

    // ---- the tabs whose lists come with their own subsystems
    for (const char* tab : {"Pasikeitimai", "Darbo istorija", "Atostogos"}) w.addNote(w.page(QString::fromUtf8(tab)), QString());
    QWidget* t9 = w.page(QStringLiteral("Atost. pr."));
    std::vector<QWidget*> vacation;
    for (const char* f : {"AT_DN_SK", "AT_DN_SK2", "AT_DN_SK3", "AT_DN_SK4"})
        vacation.push_back(w.addField(t9, QStringLiteral("Kal. dienų skaičius metams (0 = 28):"), fi(f), {},
                                      fm::FieldOpts{4, false, QStringLiteral("Atostogų dienų skaičius priklausantis per 1 metus.")}));
    auto dd = std::make_shared<std::array<int32_t, 2>>();
    QLineEdit* d1 = w.addValue(t9, QStringLiteral("Nuo:"), [dd] { return dateText((*dd)[0]); },
                               [dd](const QString& s) { return parseDate(s, &(*dd)[0]); });
    QLineEdit* d2 = w.addValue(t9, QStringLiteral("Iki:"), [dd] { return dateText((*dd)[1]); },
                               [dd](const QString& s) { return parseDate(s, &(*dd)[1]); });
    QLabel* d3 = display(t9, QStringLiteral("Dienų skirtumas tarp dvieju datų:"),
                         [dd] { const int32_t v = dayDifference((*dd)[0], (*dd)[1]); return v ? QString::number(v) : QString(); });
    for (QLineEdit* e : {d1, d2})
        QObject::connect(e, &QLineEdit::textEdited, &w, [dd, d1, d2, d3] {
            parseDate(d1->text(), &(*dd)[0]);
            parseDate(d2->text(), &(*dd)[1]);
            const int32_t v = dayDifference((*dd)[0], (*dd)[1]);
            d3->setText(v ? QString::number(v) : QString());
        });
    QWidget* t10 = w.page(QStringLiteral("Atost. likučiai"));
    const char* balances[][2] = {{"PRAT_LIK", "PRAT_DATA"}, {"PRAT_LIK2", "PRAT_DAT2"}, {"PRAT_LIK3", "PRAT_DAT3"},
                                 {"PRAT_LIK4", "PRAT_DAT4"}};
    for (int k = 0; k < 4; ++k) {
        const int li = fi(balances[k][0]);
        vacation.push_back(w.addField(t10, QStringLiteral(" %1 etatas - atostogų likutis:").arg(k + 1), li, {},
                                      fm::FieldOpts{8, true, {}}));
        const int di = fi(balances[k][1]);
        QLineEdit* e = w.addValue(
            t10, QStringLiteral("Likučio data:"), [&w, di] { return dateText(int32_t(w.table().field(di).toLongLong())); },
            [&w, di](const QString& s) {
                int32_t dn = 0;
                return parseDate(s, &dn) && w.table().setField(di, dn);
            },
            [&w, li, di] {
                // A balance needs its date.
                if (w.table().field(li).toDouble() == 0.0 || w.table().field(di).toLongLong() != 0) return true;
                ui::MessageRequest m;
                m.caption = QStringLiteral("Klaida");
                m.text = QStringLiteral("Datą įvesti būtina, kai įvestas likutis");
                ui::messageSeam().ask(m);
                return false;
            },
            fm::FieldOpts{10, false, {}});
        e->setObjectName(QString::fromLatin1(balances[k][1]));
        vacation.push_back(e);
    }
    vacation.push_back(w.addField(t10, QStringLiteral("Atostogų likutis d. d.:"), fi("PRDD_LIK"), {}, fm::FieldOpts{8, true, {}}));
    for (const char* tab : {"Ligos (biuleteniai)", "Komandiruotės", "Kvalifikacijos kėlimai", "Paskatinimai / nuobaudos"})
        w.addNote(w.page(QString::fromUtf8(tab)), QString());

    // ---- tab 15
    QWidget* t15 = w.page(QStringLiteral("Karinė tarnyba"));
    std::vector<QWidget*> army;
    army.push_back(sideNumber(t15, QStringLiteral("Karinio dokumento Nr.:"), &st->armija.DOKNR));
    army.push_back(sideNumber(t15, QStringLiteral("Karinis laipsnis:"), &st->armija.KL));
    army.push_back(sideNumber(t15, QStringLiteral("Pareiginis laipsnis:"), &st->armija.PL));
    army.push_back(sideText(t15, QStringLiteral("Įsakymo Nr.:"), &st->armija.INR, 10));
    army.push_back(sideDate(t15, QStringLiteral("Įsakymo data:"), &st->armija.DATA));
    army.push_back(sideText(t15, QStringLiteral("Įstaiga:"), &st->armija.SAV, 100));
    army.push_back(sideNumber(t15, QStringLiteral("Ištarnauti mėnesiai:"), &st->armija.MEN));
    army.push_back(sideNumber(t15, QStringLiteral("Ištarnautos dienos:"), &st->armija.DN));
    army.push_back(sideDate(t15, QStringLiteral("Stažo data:"), &st->armija.DATA1));
    {
        auto* fit = new QCheckBox(QStringLiteral("Tinkamas"), t15);
        w.addControl(t15, QStringLiteral("Parengtis:"), fit, [fit, st] { fit->setChecked(st->armija.RIK.str() == QLatin1String("T")); },
                     [fit, st] {
                         st->armija.RIK = fit->isChecked() ? "T" : "N";
                         return true;
                     });
        army.push_back(fit);
    }
    army.push_back(text(t15, QStringLiteral("Įrašytas į karinę įskaitą:"), "IKS", 50));
    army.push_back(date(t15, QStringLiteral("data:"), "IKS_DATA"));
    army.push_back(lookup(t15, QStringLiteral("Karinės spec. kodas:"), "KSK", 31, false, refs::PAVAD_T_31));
    for (const char* tab : {"Išduotas inventorius", "Asmens higienos knygelė", "Atostogų grafikai", "DSS mokymai"})
        w.addNote(w.page(QString::fromUtf8(tab)), QString());

    // ---- the embedded lists: each limited to this employee and run on the
    // card's own context; they follow the card's staff number, and a list
    // whose action changed the card (a contract, an HR order) has them all
    // read again.
    {
        struct Embed {
            const char* tab;
            reg::CardList* (*make)(st::Context&, QWidget*, int);
        };
        const Embed embeds[] = {
            {"Darbo sutartys", reg::BRW7},           {"Išsilavinimas", reg::BRW48},
            {"Šeima", reg::familyList},              {"Pasikeitimai", reg::BRW29},
            {"Darbo istorija", reg::BRW46},          {"Atostogos", reg::BRW21},
            {"Atost. pr.", reg::BRW38},              {"Ligos (biuleteniai)", reg::BRW34},
            {"Komandiruotės", reg::BRW42},           {"Kvalifikacijos kėlimai", reg::BRW23},
            {"Paskatinimai / nuobaudos", reg::BRW25}, {"Išduotas inventorius", reg::BRW40},
            {"Asmens higienos knygelė", reg::BRW43},  {"Atostogų grafikai", reg::BRW50},
            {"DSS mokymai", reg::BRW53},
        };
        auto lists = std::make_shared<std::vector<reg::CardList*>>();
        for (const Embed& e : embeds) {
            QWidget* page = w.page(QString::fromUtf8(e.tab));
            reg::CardList* l = e.make(ctx, page, rec(w.table()).TN);
            lists->push_back(l);
            w.addControl(page, QString(), l, [&w, l] { l->follow(rec(w.table()).TN); }, [] { return true; });
        }
        for (reg::CardList* l : *lists)
            l->cardRefresh = [lists](bool forced) {
                if (forced)
                    for (reg::CardList* x : *lists) x->reload();
            };
        auto* balances = new reg::BalancesView(ctx, t10);
        w.addControl(t10, QString(), balances, [&w, balances] { balances->computeAll(rec(w.table())); },
                     [] { return true; });
    }

    auto* unused = new QCheckBox(QStringLiteral("Nenaudojama kortelė"), t1);
    unused->setToolTip(QStringLiteral("Jei kortelė pažymėta kaip nenaudojama, sąrašuose ji nerodoma."));
    w.addControl(t1, QString(), unused, [&w, unused] { unused->setChecked(rec(w.table()).NAUD_POZ == 1); },
                 [&w, unused] {
                     rec(w.table()).NAUD_POZ = unused->isChecked() ? 1 : 0;
                     return true;
                 });
    w.addNote(t1, QStringLiteral("Jei kortelė pažymėta kaip nenaudojama, sąrašuose ji nerodoma. Rodoma tik "
                                 "nenaudojamų kortelių sąraše."));

    // The sex is checked where the card asks for it: the sex itself and,
    // on a change, the address.
    w.addControl(t1, QString(), new QWidget(t1), [] {}, [] { return true; }, sexCheck);
    (void)adr;

    // ---- rights
    QTabWidget* tabs = w.tabs();
    auto tabIndex = [tabs](const char* title) {
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == QString::fromUtf8(title)) return i;
        return -1;
    };
    auto hideTabs = [&](std::initializer_list<const char*> titles) {
        for (const char* t : titles) tabs->setTabVisible(tabIndex(t), false);
    };
    if (request == fm::R_INSERT) {
        for (int i = 1; i < tabs->count(); ++i)
            if (tabs->tabText(i) != QLatin1String("DSS mokymai")) tabs->setTabEnabled(i, false);
    }
    if (!app::mem().MVAR.trimmed().isEmpty()) {
        if (request == fm::R_CHANGE && app::mem().MPOZ == 0)
            for (QWidget* c : std::initializer_list<QWidget*>{fotoButton, pvt, tn, gmd, psr, pnr, socSer, socNr, asm_, adr, ttn,
                                                              sex, mob, email, doc, pgdat, sav})
                w.setEnabled(c, false);
        auto flag = [&](int p) { return userFlag(ctx, p); };
        if (flag(126) == 2) hideTabs({"Darbo sutartys", "Papildoma informacija", "Pasikeitimai"});
        if (flag(126) == 1) for (QWidget* c : employment) w.setEnabled(c, false);
        if (flag(127) == 2) hideTabs({"Atostogos", "Atost. pr.", "Atost. likučiai", "Atostogų grafikai"});
        if (flag(127) == 1) for (QWidget* c : vacation) w.setEnabled(c, false);
        if (flag(128) == 2) hideTabs({"Šeima"});
        if (flag(128) == 1) w.setEnabled(spd, false);
        if (flag(129) == 2) hideTabs({"Ligos (biuleteniai)"});
        if (flag(130) == 2) hideTabs({"Komandiruotės"});
        if (flag(131) == 2)
            hideTabs({"Išsilavinimas", "Darbo istorija", "Kvalifikacijos kėlimai", "Paskatinimai / nuobaudos",
                      "Karinė tarnyba", "Išduotas inventorius", "Asmens higienos knygelė"});
        if (flag(131) == 1) {
            for (QWidget* c : std::initializer_list<QWidget*>{kval, prf, ml, dip, dipDat, lpk, speciality}) w.setEnabled(c, false);
            for (QWidget* c : army) w.setEnabled(c, false);
        }
        if (flag(132) == 1)
            for (QWidget* c : std::initializer_list<QWidget*>{pvt, tn, unused}) w.setEnabled(c, false);
    }
    tabs->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab:selected { font-weight: bold; }"));

    // After every event: the names beside the codes and the position positionSlots'
    // units.
    w.afterEvent = [&w, names, positionSlots, &zd] {
        for (const auto& n : names) n();
        for (Slot& s : *positionSlots) {
            const st::Decimal size = rec(w.table()).ETATAS.value();
            (void)size;
            const int si = zd.fieldIndex(s.size);
            const auto v = st::Decimal::parse(w.table().field(si).toString()).value_or(st::Decimal(0));
            const int ui = zd.fieldIndex(s.unit);
            if (unitOffered(v)) {
                if (!s.was) {
                    w.table().setField(ui, QStringLiteral("0"));
                    s.unitControl->setEnabled(true);
                    s.was = true;
                    w.load();
                    s.unitControl->setFocus();
                }
            } else if (s.was) {
                w.table().setField(ui, QString());
                s.unitControl->setEnabled(false);
                s.was = false;
                w.load();
            }
        }
    };
    w.run();
}

}  // namespace emp
