// The group qualification order form UPDATEKVALIS and its line form
// KVALIS_F.  A new order is numbered and stored as the form opens, so its
// lines can be written at once; a copied order waiting is pasted into it.
// Each line writes the employee's own upgrade record with it, in one
// transaction; the records the window wrote are its own, and a line's,
// the order's or an abandoned new order's delete takes one record per
// line, its own first (qualification.h).
#include "dialogs/messages.h"
#include "forms/browse.h"
#include "forms/card_list.h"
#include "forms/fields.h"
#include "forms/form.h"
#include "hr/employees/employees.h"
#include "hr/register/education.h"
#include "hr/staff/qualification.h"
#include "hr/staff/record_forms.h"
#include "hr/staff/upgrade_fields.h"
#include "hr/staff/windows.h"
#include "lists/lists.h"
#include "refs/pavad_t1.h"
#include "tables/employees.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/message_box.h"
#include "users/status.h"

#include <QPushButton>

#include <memory>

namespace hr::staff {

namespace {

using H = db::KVALIS_Rec;
using L = db::KVALISB_Rec;
using K = db::KVALIF_Rec;

void refusal(const QString& text) {
    ui::MessageRequest m;
    m.text = text;
    m.icon = ui::Icon::Exclamation;
    ui::messageSeam().ask(m);
}

// The line form: the line and the record it stands for.
void KVALIS_F(st::Context& ctx, int32_t order, OwnRecords& own, QWidget* parent) {
    ui::TableUses uses{ctx.table<db::KVALIF>(),
                       ctx.table<db::KVALISB>(),
                       ctx.table<db::TKAT>(),
                       ctx.table<db::ZM01D>(),
                       {ctx.table<db::PAVAD>(), 0}};
    if (!uses.ok()) {
        fm::Call call(ctx);
        return;
    }
    auto& k = ctx.table<db::KVALIF>();
    auto& b = ctx.table<db::KVALISB>();
    const int request = fm::GLOBALREQUEST(ctx);
    // The lines write the employees' records: the records' rights hold.
    bool readOnly = false;
    if (refusedRecord(ctx, &readOnly)) return;
    // The record of a line changed; a new line's starts blank.
    int64_t recordAt = 0;
    if (request == fm::R_CHANGE) recordAt = lineRecord(ctx, b.rec, own);
    if (!recordAt) k.clear();
    int64_t added = 0;

    fm::FormDecl d;
    d.table = &db::KVALISB::decl();
    d.tableName = QStringLiteral("KVALISB");
    d.confirm = fm::Confirm::Cancel23;
    d.deleteBeforeOpen = true;
    d.title = QStringLiteral("Įsakymas");
    const st::TableDecl& td = db::KVALISB::decl();
    d.historyFields = {fm::fieldIndex(td, &L::TN), fm::fieldIndex(td, &L::NUO), fm::fieldIndex(td, &L::IKI)};
    d.prime = [order](st::Table& t) { fm::recordOf<L>(t).ID = order; };
    // The record goes with the line: a line that cannot be written leaves
    // none, and the next OK writes it once.
    d.side = [&ctx, &k, &recordAt, &added](st::Table& t) {
        const L line = fm::recordOf<L>(t);
        return ri::SideWrites{{&k}, [&ctx, &k, &recordAt, &added, line] {
                                  K r = k.rec;
                                  r.TN = line.TN.value();
                                  r.KUR_PR = line.NUO.value();
                                  r.KUR_PB = line.IKI.value();
                                  if (recordAt) {
                                      if (!k.getPosition(recordAt)) return false;
                                      k.rec = r;
                                      return k.put();
                                  }
                                  k.rec = r;
                                  if (!k.add()) return false;
                                  added = k.position();
                                  (void)ctx;
                                  return true;
                              }};
    };
    d.sideDelete = [&ctx, &own](st::Table& t) {
        const L line = fm::recordOf<L>(t);
        return ri::SideWrites{{&ctx.table<db::KVALIF>()}, [&ctx, &own, line] { return removeLineRecord(ctx, line, own); }};
    };
    fm::FormWindow w(ctx, d, parent ? parent : emp::windowParent());
    w.setObjectName(QStringLiteral("KVALIS_F"));
    if (!w.prepare()) return;
    if (request != fm::R_DELETE) {
        fm::Lookup employees = emp::staffLookup(ctx);
        employees.exists = [&ctx](int tn) {
            ZM01_PVT(ctx, tn);
            return ctx.table<db::ZM01D>().rec.TN == tn;
        };
        employees.nameObject = QStringLiteral("PVT");
        std::vector<fm::Field> fields = {
            fm::tab(QStringLiteral("&Įsakymo informacija")),
            fm::lookup(&L::TN, QStringLiteral("Darbuotojas:"), employees).chars(4).check([&ctx](L& l) {
                if (l.TN == 0) {
                    dlg::MSGF(ctx, 1022, 1, 0);
                    return false;
                }
                ZM01_PVT(ctx, l.TN);
                const bool allowed = usr::TAIS_RINK(ctx, ctx.table<db::ZM01D>().rec) != 0;
                ctx.error().clear();
                if (!allowed) refusal(QStringLiteral("Neleistinas tab. Nr."));
                return allowed;
            }),
            fm::date(&K::KKD, QStringLiteral("Kvalifikacijos pakėlimo data:"))
                .in<db::KVALIF>()
                .calendar(QStringLiteral("Pasirinkite kvalifikacijos pakėlimo datą")),
            fm::date(&L::NUO, QStringLiteral("Pradžia:")).calendar(QStringLiteral("Pasirinkite pradžios datą")),
            fm::date(&L::IKI, QStringLiteral("Pabaiga:")).calendar(QStringLiteral("Pasirinkite pabaigos datą")),
        };
        for (fm::Field& f : upgradeFields(ctx, w, true)) fields.push_back(std::move(f));
        w.build(fields);
        w.okButton()->setText(QStringLiteral("&Tęsti"));
        w.cancelButton()->setText(QStringLiteral("&Atšaukti"));
        w.control(&L::TN)->setFocus();
        if (readOnly) w.setReadOnly(true);
    }
    w.run();
    if (w.core().response() == fm::RS_COMPLETED && added) own.insert(added);
}

class OrderForm {
public:
    OrderForm(st::Context& ctx, fm::FormWindow& w, OwnRecords& own, bool readOnly)
        : ctx_(ctx), w_(w), h_(fm::recordOf<H>(w.table())), own_(own), readOnly_(readOnly) {}

    std::vector<fm::Field> fields() {
        return {
            fm::tab(QStringLiteral("&Įsakymo informacija")),
            fm::date(&H::IDATA, QStringLiteral("Įsakymo data:")).calendar(QStringLiteral("Pasirinkite įsakymo datą")),
            fm::text(&H::INR, QStringLiteral("Įsakymo numeris:")).chars(10),
            fm::text(&H::KVIETA, QStringLiteral("Kursų vieta:")).chars(50),
            fm::text(&H::KPAVAD, QStringLiteral("Kursų pavadinimas:")).chars(50),
            fm::text(&H::KOMENTARAS, QStringLiteral("Komentaras:")).chars(60),
            fm::control(
                QStringLiteral("Įsakymo sudėtis:"), [this](QWidget* p) { return makeLines(p); },
                [this] {
                    if (lines_) lines_->follow(h_.ID);
                },
                [] { return true; })
                .named(QStringLiteral("lines"))
                .browsed()
                .acrossTab(),
        };
    }

private:
    QWidget* makeLines(QWidget* page) {
        fm::BrowseDecl d;
        fm::editingButtons(d);
        d.updateButtons = w_.request() != fm::R_VIEW && !readOnly_;
        fm::ViewDecl& v = d.view;
        v.table = &db::KVALISB::decl();
        v.tableName = QStringLiteral("KVALISB");
        v.lines = 8;
        v.columns = {
            fm::col<L>(QStringLiteral("Nr."), 60, true, [](const L& l) { return l.TN ? QString::number(l.TN) : QString(); }),
            fm::col<L>(QStringLiteral("Vardas, pavardė"), 260, false, [this](const L& l) { return ZM01_PVT(ctx_, l.TN); }),
            fm::col(&L::NUO, QStringLiteral("Pradžia"), 90, QStringLiteral("@d10.b")),
            fm::col(&L::IKI, QStringLiteral("Pabaiga"), 90, QStringLiteral("@d10.b")),
        };
        v.groups = {{QStringLiteral("Darbuotojas"), 0, 1}};
        fm::SortDecl byOrder;
        byOrder.key = db::KVALISB::ID_KEY;
        byOrder.range = 1;
        v.sorts = {byOrder};
        v.update = [this](st::Context& c) { KVALIS_F(c, h_.ID, own_, &w_); };
        auto& b = ctx_.table<db::KVALISB>();
        b.clear();
        b.rec.ID = h_.ID.value();
        lines_ = new fm::CardList(ctx_, d, fm::fieldIndex(db::KVALISB::decl(), &L::ID), h_.ID, true, page);
        lines_->setObjectName(QStringLiteral("lines"));
        lines_->browse().redisplay();
        return lines_;
    }

    st::Context& ctx_;
    fm::FormWindow& w_;
    H& h_;
    OwnRecords& own_;
    bool readOnly_;
    fm::CardList* lines_ = nullptr;
};

}  // namespace

void UPDATEKVALIS(st::Context& ctx, QWidget* parent) {
    ui::TableUses uses{ctx.table<db::KVALIF>(), ctx.table<db::KVALIS>(), ctx.table<db::KVALISB>(),
                       ctx.table<db::ZM01D>(),  ctx.table<db::TKAT>(),   {ctx.table<db::PAVAD>(), 0}};
    if (!uses.ok()) {
        fm::Call call(ctx);
        return;
    }
    const int asked = fm::GLOBALREQUEST(ctx);
    bool readOnly = false;
    if (reg::refusedByRights(ctx, asked, kRecordsFlag, &readOnly)) {
        fm::Call call(ctx);
        return;
    }
    // The records this window's lines and paste wrote.
    OwnRecords own;
    fm::FormDecl d;
    d.table = &db::KVALIS::decl();
    d.tableName = QStringLiteral("KVALIS");
    d.autoKey = db::KVALIS::ID_KEY;
    d.confirm = fm::Confirm::Cancel23;
    d.deleteBeforeOpen = true;
    d.title = QStringLiteral("Kvalifikacijų įsakymas");
    d.keyNames = {{db::KVALIS::ID_KEY, QStringLiteral("KIS:ID_KEY")}};
    const st::TableDecl& td = db::KVALIS::decl();
    d.historyFields = {fm::fieldIndex(td, &H::IDATA), fm::fieldIndex(td, &H::INR), fm::fieldIndex(td, &H::KVIETA),
                       fm::fieldIndex(td, &H::KPAVAD), fm::fieldIndex(td, &H::KOMENTARAS)};
    // Deleted, or a new one abandoned: its lines and their records go too.
    d.sideDelete = [&ctx, &own](st::Table& t) {
        const int32_t id = fm::recordOf<H>(t).ID;
        return ri::SideWrites{{&ctx.table<db::KVALISB>(), &ctx.table<db::KVALIF>()},
                              [&ctx, &own, id] { return removeOrderRows(ctx, id, own); }};
    };
    fm::FormWindow w(ctx, d, parent ? parent : emp::windowParent());
    w.setObjectName(QStringLiteral("UPDATEKVALIS"));
    const int request = w.request();
    if (!w.prepare()) {
        if (request == fm::R_INSERT) KIS_ID() = 0;
        return;
    }
    H& h = fm::recordOf<H>(w.table());
    if (request == fm::R_INSERT || request == fm::R_CHANGE) KIS_ID() = h.ID;
    if (request == fm::R_INSERT && KOP_KVAL().waiting()) {
        pasteOrder(ctx, KOP_KVAL(), h.ID, &own);
        KOP_KVAL() = OrderCopy{};
    }
    OrderForm f(ctx, w, own, readOnly);
    if (request != fm::R_DELETE) {
        w.build(f.fields());
        w.okButton()->setText(QStringLiteral("&Tęsti"));
        w.cancelButton()->setText(QStringLiteral("&Atšaukti"));
        w.control(&H::IDATA)->setFocus();
        if (readOnly) w.setReadOnly(true);
    }
    w.run();
}

}  // namespace hr::staff
