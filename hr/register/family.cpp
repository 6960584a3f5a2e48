#include "hr/register/family.h"

#include "dialogs/mem.h"
#include "dialogs/messages.h"
#include "forms/browse.h"
#include "forms/form.h"
#include "hr/employees/employees.h"
#include "hr/employees/filters.h"
#include "hr/register/card_rows.h"
#include "hr/register/reports.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

namespace reg {

int16_t& ATA_TNA() {
    static int16_t tn = 0;
    return tn;
}

namespace {

int monthIndex(int year, int month) { return year * 12 + month; }

bool readSettings(st::Context& ctx, int holdSeconds) {
    auto& p = ctx.table<db::PAVAD>();
    p.clear();
    p.rec.ZNR = 13;
    p.rec.KOD = 1;
    if (holdSeconds > 0) p.hold(holdSeconds);
    const bool found = p.get(db::PAVAD::NR_KEY);
    if (!found) ctx.error().clear();
    return found;
}

void copyInto(db::SAUGSEIM_Rec& s, const db::SEIMA_Rec& m) {
    s.TN = m.TN.value();
    s.SN = m.SN.str();
    s.GM = m.GM.value();
    s.VK_SK = m.VK_SK.value();
    s.ASM_KOD = m.ASM_KOD.str();
    s.PNPD_IKI = m.PNPD_IKI.value();
    s.NR = m.NR.value();
    s.PVT = m.PVT.str();
}

bool findRow(st::Context& ctx, int year, int month, const db::SEIMA_Rec& m) {
    auto& s = ctx.table<db::SAUGSEIM>();
    s.clear();
    s.rec.MT = int16_t(year);
    s.rec.MN = uint8_t(month);
    s.rec.TN = m.TN.value();
    s.rec.NR = m.NR.value();
    const bool found = s.get(db::SAUGSEIM::TN_KEY);
    if (!found) ctx.error().clear();
    return found;
}

void addRow(st::Context& ctx, int year, int month, const db::SEIMA_Rec& m) {
    auto& s = ctx.table<db::SAUGSEIM>();
    s.clear();
    s.rec.MT = int16_t(year);
    s.rec.MN = uint8_t(month);
    copyInto(s.rec, m);
    if (!s.add()) dlg::KLAIDAIRASANT(ctx, QStringLiteral("SAUGSEIM"));
    ctx.error().clear();
}

void deleteRow(st::Context& ctx) {
    if (!ctx.table<db::SAUGSEIM>().del()) dlg::KLAIDAIRASANT(ctx, QStringLiteral("SAUGSEIM delete"));
    ctx.error().clear();
}

void writeRow(st::Context& ctx, const db::SEIMA_Rec& m) {
    auto& s = ctx.table<db::SAUGSEIM>();
    copyInto(s.rec, m);
    if (!s.put()) dlg::KLAIDAIRASANT(ctx, QStringLiteral("SAUGSEIM"));
    ctx.error().clear();
}

bool differs(const db::SAUGSEIM_Rec& s, const db::SEIMA_Rec& m) {
    return s.SN.str() != m.SN.str() || s.GM != m.GM || !(s.VK_SK.value() == m.VK_SK.value()) ||
           s.ASM_KOD.str() != m.ASM_KOD.str() || s.PNPD_IKI != m.PNPD_IKI;
}

}  // namespace

bool payrollPeriod(st::Context& ctx, FamilyPeriod* p) {
    if (!readSettings(ctx, 0)) return false;
    const QString t = ctx.table<db::PAVAD>().rec.PAV.str();
    p->mt = p->metpr = t.mid(0, 4).toInt();
    p->mn = p->menpr = t.mid(5, 2).toInt();
    p->metpb = p->mn >= 12 ? p->mt + 1 : p->mt;
    p->menpb = p->mn >= 12 ? 1 : p->mn + 1;
    return true;
}

bool monthHasRows(st::Context& ctx, int year, int month) {
    auto& s = ctx.table<db::SAUGSEIM>();
    s.clear();
    s.rec.MT = int16_t(year);
    s.rec.MN = uint8_t(month);
    s.setFrom(db::SAUGSEIM::TN_KEY);
    const bool any = s.next() && s.rec.MT == year && s.rec.MN == month;
    ctx.error().clear();
    return any;
}

void PAVADTVR(st::Context& ctx) {
    auto& p = ctx.table<db::PAVAD>();
    if (readSettings(ctx, 5)) {
        p.watch();
        QString t = p.rec.PAV.str().leftJustified(9, QLatin1Char(' '));
        if (t.at(8) == QLatin1Char('1')) {
            p.rec.PAV = t.left(8) + QLatin1Char('0') + t.mid(9);
            if (!p.put()) dlg::KLAIDAIRASANT(ctx, QStringLiteral("pavad"));
        }
    }
    p.release();
    ctx.error().clear();
}

void TVSAUGSEIM(st::Context& ctx, const db::SEIMA_Rec& m, const QString& savedGr, FamilyChange op, const FamilyPeriod& p) {
    const bool child = isChild(m.GR.str());
    (void)savedGr;
    const int cur = monthIndex(p.mt, p.mn), from = monthIndex(p.metpr, p.menpr), to = monthIndex(p.metpb, p.menpb);
    const bool currentApplies = from == cur;
    const bool toIsCurrent = to == cur;
    // The payroll flags of the employee's card row.
    {
        auto& a = ctx.table<db::ZM01A>();
        a.clear();
        a.rec.TN = m.TN.value();
        a.hold(5);
        if (a.get(db::ZM01A::TN_KEY)) {
            a.watch();
            if (currentApplies && !toIsCurrent) {
                a.rec.MEN_PZ1 = 0;
                a.rec.MEN_PZ2 = 0;
            } else if (currentApplies) {
                a.rec.MEN_PZ1 = 0;
            } else {
                a.rec.MEN_PZ2 = 0;
            }
            if (!a.put()) dlg::KLAIDAIRASANT(ctx, QStringLiteral("zm01d"));
        }
        a.release();
        ctx.error().clear();
    }
    switch (op) {
        case FamilyChange::Insert:
            if (!child) return;
            if (currentApplies && monthHasRows(ctx, p.mt, p.mn)) {
                addRow(ctx, p.mt, p.mn, m);
                PAVADTVR(ctx);
            }
            if (!toIsCurrent && monthHasRows(ctx, p.metpb, p.menpb)) addRow(ctx, p.metpb, p.menpb, m);
            return;
        case FamilyChange::Change:
            if (currentApplies) {
                if (findRow(ctx, p.mt, p.mn, m)) {
                    if (!child) {
                        deleteRow(ctx);
                        PAVADTVR(ctx);
                    } else if (differs(ctx.table<db::SAUGSEIM>().rec, m)) {
                        writeRow(ctx, m);
                        PAVADTVR(ctx);
                    }
                } else if (child && monthHasRows(ctx, p.mt, p.mn)) {
                    addRow(ctx, p.mt, p.mn, m);
                    PAVADTVR(ctx);
                }
            }
            if (!toIsCurrent && monthHasRows(ctx, p.metpb, p.menpb)) {
                if (findRow(ctx, p.metpb, p.menpb, m)) {
                    if (!child) {
                        deleteRow(ctx);
                        PAVADTVR(ctx);
                    } else {
                        writeRow(ctx, m);
                    }
                } else if (child) {
                    addRow(ctx, p.metpb, p.menpb, m);
                }
            }
            return;
        case FamilyChange::Delete:
            if (currentApplies) {
                if (findRow(ctx, p.mt, p.mn, m)) deleteRow(ctx);
                PAVADTVR(ctx);
            }
            if (!toIsCurrent && findRow(ctx, p.metpb, p.menpb, m)) deleteRow(ctx);
            return;
    }
}

// ---------------------------------------------------------------- the form

void SEIMA_F_S(st::Context& ctx) {
    const int request = fm::GLOBALREQUEST(ctx);
    const app::Mem& m = app::mem();
    if (!m.MVAR.trimmed().isEmpty()) {
        const bool refuse = (m.MPOZ == 0 && (request == fm::R_INSERT || request == fm::R_DELETE)) ||
                            (m.MPOZ == 1 && request == fm::R_DELETE) ||
                            (emp::userFlag(ctx, 128) == 1 && request != fm::R_CHANGE);
        if (refuse) {
            // The response stays as it was.
            const int keep = fm::GLOBALRESPONSE(ctx);
            fm::GLOBALREQUEST(ctx) = 0;
            app::mem().MESSAGE = dlg::MSGF(ctx, 6167, 1, 0).left(50);
            fm::GLOBALRESPONSE(ctx) = keep;
            return;
        }
    }
    SEIMA_F(ctx);
}

void SEIMA_F(st::Context& ctx) {
    const int request = fm::GLOBALREQUEST(ctx);
    ui::TableUse usePavad(ctx.table<db::PAVAD>(), 0);
    ui::TableUse useSeima(ctx.table<db::SEIMA>());
    ui::TableUse useSaug(ctx.table<db::SAUGSEIM>());
    ui::TableUse useZma(ctx.table<db::ZM01A>());
    auto period = std::make_shared<FamilyPeriod>();
    if (!payrollPeriod(ctx, period.get())) {
        fm::Call call(ctx);
        ui::MessageRequest mr;
        mr.caption = QStringLiteral("Klaida");
        mr.text = QStringLiteral("Neužpildytos atlyginimų programos nuostatos");
        mr.icon = ui::Icon::Exclamation;
        ui::messageSeam().ask(mr);
        return;
    }
    auto savedGr = std::make_shared<QString>();
    fm::FormDecl d;
    d.table = &db::SEIMA::decl();
    d.tableName = QStringLiteral("SEIMA");
    d.autoKey = db::SEIMA::NR_KEY;
    d.prime = [](st::Table& t) { reinterpret_cast<db::SEIMA_Rec*>(t.buffer())->VK_SK = st::Decimal::parse(QStringLiteral("0.5")).value(); };
    d.confirm = fm::Confirm::Save33;
    d.keyNames = {{db::SEIMA::NR_KEY, QStringLiteral("SEI:NR_KEY")}};
    d.title = QStringLiteral("Šeimos narys");
    d.complete = [&ctx, request, period, savedGr](st::Table& t) {
        const db::SEIMA_Rec m = *reinterpret_cast<const db::SEIMA_Rec*>(t.buffer());
        if (isChild(m.GR.str()) || isChild(*savedGr)) {
            const FamilyChange op = request == fm::R_INSERT   ? FamilyChange::Insert
                                    : request == fm::R_DELETE ? FamilyChange::Delete
                                                              : FamilyChange::Change;
            const QByteArray keep(reinterpret_cast<const char*>(t.buffer()), int(t.decl().recordSize));
            TVSAUGSEIM(ctx, m, *savedGr, op, *period);
            std::memcpy(t.buffer(), keep.constData(), size_t(keep.size()));
        }
        return true;
    };
    fm::FormWindow w(ctx, d, emp::windowParent());
    w.setObjectName(QStringLiteral("SEIMA_F"));
    if (!w.prepare()) return;
    w.setWindowTitle(d.title);
    auto& s = ctx.table<db::SEIMA>();
    if (request == fm::R_INSERT) s.rec.PVT = ctx.table<db::ZM01D>().rec.PVT.str();
    *savedGr = s.rec.GR.str();
    const st::TableDecl& td = db::SEIMA::decl();
    QWidget* p = w.page(QStringLiteral("Šeimos narys"));
    w.addField(p, QStringLiteral("Pavardė, Vardas:"), td.fieldIndex("SN"), {}, fm::FieldOpts{40, false, {}})->setObjectName(QStringLiteral("SN"));
    // The relation: five options; blank stops OK.
    auto* g = new QGroupBox(p);
    g->setObjectName(QStringLiteral("GR"));
    auto* h = new QHBoxLayout(g);
    auto* bg = new QButtonGroup(g);
    const char* rel[] = {"Vyras", "Žmona", "Sūnus", "Dukra", "Partneris (-ė)"};
    for (int i = 0; i < 5; ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(rel[i]), g);
        h->addWidget(b);
        bg->addButton(b, i + 1);
    }
    const int gr = td.fieldIndex("GR");
    w.addControl(
        p, QStringLiteral("Giminystės ryšys:"), g,
        [&w, bg, gr] {
            const int v = w.table().field(gr).toString().trimmed().toInt();
            if (auto* b = bg->button(v)) b->setChecked(true);
            else {
                bg->setExclusive(false);
                for (auto* b2 : bg->buttons()) b2->setChecked(false);
                bg->setExclusive(true);
            }
        },
        [&w, bg, gr] { return bg->checkedId() < 0 || w.table().setField(gr, QString::number(bg->checkedId())); },
        [&w, gr] {
            if (!w.table().field(gr).toString().trimmed().isEmpty()) return true;
            ui::MessageRequest mr;
            mr.caption = QStringLiteral("Klaida");
            mr.text = QStringLiteral("Prašome nurodyti šeimos narį.");
            mr.icon = ui::Icon::Exclamation;
            ui::messageSeam().ask(mr);
            return false;
        },
        gr);
    QObject::connect(bg, &QButtonGroup::idClicked, &w, [&w, gr](int id) {
        w.table().setField(gr, QString::number(id));
        if (w.afterEvent) w.afterEvent();
    });
    w.addField(p, QStringLiteral("Asmens kodas:"), td.fieldIndex("ASM_KOD"), {}, fm::FieldOpts{11, false, {}})->setObjectName(QStringLiteral("ASM_KOD"));
    auto dateOf = [&w](int fi) {
        const int32_t d = int32_t(w.table().field(fi).toLongLong());
        return d ? st::dateOfDay(d).toString(QStringLiteral("yyyy.MM.dd")) : QString();
    };
    auto setDate = [&w](int fi, const QString& s) {
        if (s.trimmed().isEmpty()) return w.table().setField(fi, 0);
        const QDate q = QDate::fromString(s.trimmed(), QStringLiteral("yyyy.MM.dd"));
        return q.isValid() && w.table().setField(fi, st::dayNumber(q));
    };
    const int gm = td.fieldIndex("GM"), iki = td.fieldIndex("PNPD_IKI");
    w.addValue(p, QStringLiteral("Gimimo data:"), [dateOf, gm] { return dateOf(gm); }, [setDate, gm](const QString& s) { return setDate(gm, s); },
               [&ctx, &w, gm, gr] {
                   if (isChild(w.table().field(gr).toString()) && w.table().field(gm).toLongLong() == 0) dlg::MSGF(ctx, 1009, 1, 0);
                   return true;
               })
        ->setObjectName(QStringLiteral("GM"));
    {
        auto* c = new QComboBox(p);
        c->setObjectName(QStringLiteral("VK_SK"));
        c->addItem(QStringLiteral("\"0.5\""), QStringLiteral("0.5"));
        c->addItem(QStringLiteral("\"1\""), QStringLiteral("1"));
        c->addItem(QStringLiteral("Netaikyti"), QStringLiteral("0"));
        const int vk = td.fieldIndex("VK_SK");
        w.addControl(
            p, QStringLiteral("Koeficientas pajamų mokesčio lengvatai:"), c,
            [&w, c, vk] {
                const double v = w.table().field(vk).toDouble();
                c->setCurrentIndex(v == 0.5 ? 0 : v == 1.0 ? 1 : 2);
            },
            [&w, c, vk] { return w.table().setField(vk, c->currentData().toString()); }, {}, vk);
    }
    QLineEdit* end = w.addValue(
        p, QStringLiteral("PNPD galioja iki:"), [dateOf, iki] { return dateOf(iki); },
        [setDate, iki](const QString& s) { return setDate(iki, s); },
        [&ctx, &w, gm, iki] {
            const int32_t e = int32_t(w.table().field(iki).toLongLong()), b = int32_t(w.table().field(gm).toLongLong());
            if (e != 0 && b != 0 && e > st::dayNumber(st::dateOfDay(b).addYears(24))) dlg::MSGF(ctx, 5018, 1, 0);
            return true;
        });
    end->setObjectName(QStringLiteral("PNPD_IKI"));
    // The period the change applies to.
    auto* box = new QWidget(p);
    box->setObjectName(QStringLiteral("period"));
    auto* ph = new QHBoxLayout(box);
    auto spin = [box, ph](int lo, int hi, int v, const char* name) {
        auto* s = new QSpinBox(box);
        s->setRange(lo, hi);
        s->setValue(v);
        s->setObjectName(QString::fromLatin1(name));
        ph->addWidget(s);
        return s;
    };
    ph->addWidget(new QLabel(QStringLiteral("Pakeitimai galioja nuo:"), box));
    QSpinBox* metpr = spin(0, 9999, period->metpr, "METPR");
    ph->addWidget(new QLabel(QStringLiteral("m."), box));
    QSpinBox* menpr = spin(0, 99, period->menpr, "MENPR");
    ph->addWidget(new QLabel(QStringLiteral("mėn.  iki"), box));
    QSpinBox* metpb = spin(0, 9999, period->metpb, "METPB");
    ph->addWidget(new QLabel(QStringLiteral("m."), box));
    QSpinBox* menpb = spin(0, 99, period->menpb, "MENPB");
    ph->addWidget(new QLabel(QStringLiteral("mėn."), box));
    w.addControl(
        p, QString(), box, [] {},
        [&ctx, period, metpr, menpr, metpb, menpb] {
            FamilyPeriod& q = *period;
            q.metpr = metpr->value();
            q.menpr = menpr->value();
            q.metpb = metpb->value();
            q.menpb = menpb->value();
            if (q.metpr < q.mt) dlg::MSGF(ctx, 5020, 1, 0);
            if (q.menpr == 0 || q.menpr > 12) dlg::MSGF(ctx, 5021, 1, 0);
            else if (monthIndex(q.metpr, q.menpr) < monthIndex(q.mt, q.mn)) dlg::MSGF(ctx, 5006, 1, 0);
            if (q.metpb != 0 && q.metpb < q.metpr) dlg::MSGF(ctx, 5020, 1, 0);
            if (q.menpb == 0 || q.menpb > 12) dlg::MSGF(ctx, 5021, 1, 0);
            else if (monthIndex(q.metpb, q.menpb) < monthIndex(q.metpr, q.menpr)) dlg::MSGF(ctx, 5021, 1, 0);
            return true;
        });
    // Child-only controls after every event.
    w.afterEvent = [&w, gr, iki, end, box] {
        const bool child = isChild(w.table().field(gr).toString());
        if (!child && w.table().field(iki).toLongLong() != 0) {
            w.table().setField(iki, 0);
            end->clear();
        }
        w.setEnabled(end, child);
        box->setVisible(child);
    };
    const app::Mem& m = app::mem();
    if (!m.MVAR.trimmed().isEmpty() && ((m.MPOZ == 0 && request == fm::R_CHANGE) || emp::userFlag(ctx, 128) == 1))
        w.setReadOnly(true);
    w.run();
}

// ---------------------------------------------------------------- the lists

fm::BrowseDecl familyDecl(st::Context& ctx, bool window) {
    (void)ctx;
    fm::BrowseDecl d;
    d.view.table = &db::SEIMA::decl();
    d.view.tableName = QStringLiteral("SEIMA");
    d.view.lines = 8;
    using R = db::SEIMA_Rec;
    auto r = [](st::Table& t) -> const R& { return *reinterpret_cast<const R*>(t.buffer()); };
    d.view.columns = {
        {window ? QStringLiteral("Pavardė, Vardas") : QStringLiteral("Pavardė, vardas"), 200, false, [r](st::Table& t) { return r(t).SN.str(); }, {}},
        {QStringLiteral("Gim. ryšys"), 90, false, [r](st::Table& t) { return GIM_RYS(r(t).GR.str()); }, {}},
        {QStringLiteral("Gimimo data"), 80, true,
         [r, window](st::Table& t) { return dateCell(window ? QStringLiteral("@d10.B") : QStringLiteral("@d10-b"), r(t).GM); }, {}},
        {QStringLiteral("Asm. kodas"), 90, false, [r](st::Table& t) { return r(t).ASM_KOD.str(); }, {}},
    };
    fm::SortDecl s;
    s.key = db::SEIMA::TN_KEY;
    s.range = 1;
    s.locator = window ? fm::LocatorKind::None : fm::LocatorKind::Text;
    s.locatorField = db::SEIMA::decl().fieldIndex("SN");
    d.view.sorts = {s};
    d.view.update = [](st::Context& c) { SEIMA_F_S(c); };
    d.insertText = QStringLiteral("&Įterpti");
    d.changeText = window ? QStringLiteral("Redaguoti") : QStringLiteral("&Redaguoti");
    d.deleteText = window ? QStringLiteral("Šalinti") : QStringLiteral("&Šalinti");
    d.popup = window ? QStringLiteral("&Įterpti|Redaguoti|Šalinti") : QStringLiteral("&Įterpti|&Redaguoti|&Šalinti");
    d.popupActions = {fm::Action::Insert, fm::Action::Change, fm::Action::Delete};
    d.build = [window](fm::BrowseWindow& w, QVBoxLayout*) {
        w.list()->setToolTip(window ? QStringLiteral("Šeimos narių sąrašas") : QStringLiteral("Darbuotojo šeimos narių sąrašas"));
    };
    return d;
}

int SEIMA_T(st::Context& ctx, QWidget* parent) {
    ui::TableUse use(ctx.table<db::SEIMA>());
    auto& s = ctx.table<db::SEIMA>();
    const int tn = ctx.table<db::ZM01D>().rec.TN;
    s.clear();
    s.rec.TN = int16_t(tn);
    fm::BrowseDecl d = familyDecl(ctx, true);
    d.title = QStringLiteral("Šeimos nariai");
    d.buttons.push_back({QStringLiteral("Spausdinti [F10]"), QString(),
                         [tn](fm::BrowseWindow& w) {
                             ATA_TNA() = int16_t(tn);
                             startFamilyReport(w.view().context(), &w);
                         },
                         false});
    // Opened to select, the list answers "cancelled" when it closes.
    fm::GLOBALREQUEST(ctx) = fm::R_NONE;
    fm::BrowseWindow w(ctx, d, parent);
    w.setObjectName(QStringLiteral("SEIMA_T"));
    w.selectButton()->hide();
    const int r = w.run();
    (void)r;
    fm::GLOBALRESPONSE(ctx) = fm::RS_CANCELLED;
    return fm::RS_CANCELLED;
}

}  // namespace reg

#include "report/printing.h"

namespace reg {

void startFamilyReport(st::Context& ctx, QWidget* parent) {
    // The report reads through instances of its own, as a window of its own
    // would, and prints the staff number it was started for.
    st::Context own(ctx.store());
    const int tn = ATA_TNA();
    rpt::WindowHost host(parent);
    SEIMA_R(own, host, rpt::sessionFromProgram(), tn);
}

}  // namespace reg

namespace reg {

void KORT_R_S(st::Context& ctx, QWidget* parent) {
    rpt::WindowHost host(parent);
    const rpt::RunResult r = KORT_R(ctx, host, rpt::sessionFromProgram(), ctx.table<db::ZM01D>().rec);
    fm::GLOBALRESPONSE(ctx) = r.response;
}

}  // namespace reg
