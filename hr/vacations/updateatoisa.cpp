// The group vacation order form UPDATEATOISA: the header's number, date,
// default dates, type and comment, and the list of its lines, each entered
// through the line form.  A new order is numbered and stored as the form
// opens, so lines can be added at once; cancelled, it goes with every line,
// record and day row added to it.  Saving writes the header and carries its
// number, date, type and comment into the lines' records in one
// transaction; a delete takes the lines, records and day rows with it.
#include "forms/browse.h"
#include "forms/card_list.h"
#include "forms/fields.h"
#include "forms/form.h"
#include "hr/calendar/atost.h"
#include "hr/employees/employees.h"
#include "hr/vacations/group_orders.h"
#include "hr/vacations/order_windows.h"
#include "hr/vacations/windows.h"
#include "tables/employees.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <cstring>

namespace hr::vac {

namespace {

using R = db::ATOISA_Rec;
using L = db::ATOISB_Rec;

QString positionShown(int etNr) {
    switch (etNr) {
        case 0: return QStringLiteral("1");
        case 1: return QStringLiteral("2");
        case 2: return QStringLiteral("3");
        case 3: return QStringLiteral("4");
        case 9: return QStringLiteral("Visiems");
        default: return QString();
    }
}

class OrderForm {
public:
    OrderForm(st::Context& ctx, fm::FormWindow& w) : ctx_(ctx), w_(w), h_(fm::recordOf<R>(w.table())) {}

    std::vector<fm::Field> fields();
    // The order as stored: as the form read it, or as numbered for a new one.
    R stored() const {
        R r{};
        const QByteArray& image = w_.core().copy().image;
        if (image.size() == int(sizeof(R))) std::memcpy(static_cast<void*>(&r), image.constData(), sizeof(R));
        return r;
    }
    void follow() {
        if (lines_) lines_->follow(h_.ID);
    }

private:
    QWidget* makeLines(QWidget* page);

    st::Context& ctx_;
    fm::FormWindow& w_;
    R& h_;
    fm::CardList* lines_ = nullptr;
};

QWidget* OrderForm::makeLines(QWidget* page) {
    fm::BrowseDecl d;
    fm::editingButtons(d);
    d.updateButtons = w_.request() != fm::R_VIEW;
    fm::ViewDecl& v = d.view;
    v.table = &db::ATOISB::decl();
    v.tableName = QStringLiteral("ATOISB");
    v.lines = 8;
    auto date = [](int32_t day) { return fm::dateText(day, QStringLiteral("@d10.b")); };
    v.columns = {
        fm::col<L>(QStringLiteral("tab. nr."), 60, true, [](const L& l) { return l.TN ? QString::number(l.TN) : QString(); }),
        fm::col<L>(QStringLiteral("vardas, pavardė"), 230, false,
                   [this](const L& l) {
                       auto& z = ctx_.table<db::ZM01A>();
                       z.clear();
                       z.rec.TN = l.TN.value();
                       const QString name = l.TN && z.lookup(db::ZM01A::TN_KEY) ? z.rec.PVT.str() : QString();
                       ctx_.error().clear();
                       return name;
                   }),
        fm::col<L>(QStringLiteral("nuo"), 85, true, [date](const L& l) { return date(l.LT0); }),
        fm::col<L>(QStringLiteral("iki"), 85, true, [date](const L& l) { return date(l.LT); }),
        fm::col<L>(QStringLiteral("Trukmė"), 60, true, [](const L& l) { return l.PAG ? QString::number(l.PAG) : QString(); }),
        fm::col<L>(QStringLiteral("Nutraukta"), 85, true, [date](const L& l) { return date(l.ND); }),
        fm::col<L>(QStringLiteral("Etato nr."), 75, false, [](const L& l) { return positionShown(l.ET_NR); }),
    };
    v.groups = {{QStringLiteral("Darbuotojo"), 0, 1}, {QStringLiteral("Už laikotarpį"), 2, 3}};
    fm::SortDecl byOrder;
    byOrder.key = db::ATOISB::ID_KEY;
    byOrder.range = 1;
    v.sorts = {byOrder};
    // The line form gets the order as stored (its records carry that) and
    // as the clerk sees it now.
    v.update = [this](st::Context& c) { ATOISB_F(c, stored(), h_, &w_); };
    auto& b = ctx_.table<db::ATOISB>();
    b.clear();
    b.rec.ID = h_.ID.value();
    lines_ = new fm::CardList(ctx_, d, fm::fieldIndex(db::ATOISB::decl(), &L::ID), h_.ID, true, page);
    lines_->setObjectName(QStringLiteral("lines"));
    lines_->browse().redisplay();
    return lines_;
}

std::vector<fm::Field> OrderForm::fields() {
    const std::vector<std::pair<QString, QVariant>> types = typeOptions(ctx_);
    if (ctx_.errorCode() != 0 && ctx_.errorCode() != st::E_EOF) ui::STANDARDWARNING(ctx_, 35, QStringLiteral("ATOIST"));
    ctx_.error().clear();
    return {
        fm::tab(QStringLiteral("&Įsakymo informacija")),
        fm::text(&R::AN, QStringLiteral("Įsakymo numeris:")).chars(10),
        fm::date(&R::AD, QStringLiteral("Įsakymo data:")).calendar(QStringLiteral("Pasirinkite įsakymo datą")),
        fm::date(&R::APR, QStringLiteral("Pradžios data:")).calendar(QStringLiteral("Pasirinkite pradžios datą")),
        fm::date(&R::APB, QStringLiteral("Pabaigos data:")).calendar(QStringLiteral("Pasirinkite pabaigos datą")),
        fm::column(),
        fm::options(&R::TIPAS, QStringLiteral("Tipas:"), types).tipped(QStringLiteral("Atostogos tipo pavadinimas")),
        fm::text(&R::KOMENT, QStringLiteral("Komentaras:")).chars(200),
        fm::control(
            QString(), [this](QWidget* p) { return makeLines(p); }, [this] { follow(); }, [] { return true; })
            .named(QStringLiteral("lines"))
            .browsed()
            .acrossTab(),
    };
}

}  // namespace

void tellWriteFailed(QWidget* over, const QString& what, const QString& why) {
    QPointer<QWidget> at(over);
    // Told once the step's transaction is rolled back, so no table waits
    // for the clerk to read it.
    QTimer::singleShot(0, over, [at, what, why] {
        if (!at) return;
        ui::MessageRequest m;
        m.caption = QStringLiteral("Klaida");
        m.text = what + QStringLiteral("|") + why + QStringLiteral("|Niekas neįrašyta.");
        m.icon = ui::Icon::Exclamation;
        ui::messageSeam().ask(m);
    });
}

void UPDATEATOISA(st::Context& ctx, QWidget* parent) {
    ui::TableUses uses{ctx.table<db::ATOISA>(), ctx.table<db::ATOISB>(), ctx.table<db::ATOIST>(), ctx.table<db::ATOST>(),
                       ctx.table<db::ATOSTD>(), ctx.table<db::ZM01D>(),  ctx.table<db::ZM01A>(),  {ctx.table<db::PAVAD>(), 0}};
    if (!uses.ok()) {
        fm::Call call(ctx);
        return;
    }
    fm::FormDecl d;
    d.table = &db::ATOISA::decl();
    d.tableName = QStringLiteral("ATOISA");
    d.autoKey = db::ATOISA::ID_KEY;
    d.confirm = fm::Confirm::Cancel23;
    d.deleteBeforeOpen = true;
    d.title = QStringLiteral("Grupinis atostogų įsakymas");
    d.keyNames = {{db::ATOISA::ID_KEY, QStringLiteral("AIA:ID_KEY")}, {db::ATOISA::UNI_KEY, QStringLiteral("AIA:UNI_KEY")}};
    const st::TableDecl& td = db::ATOISA::decl();
    d.historyFields = {fm::fieldIndex(td, &R::AN), fm::fieldIndex(td, &R::AD), fm::fieldIndex(td, &R::APR),
                       fm::fieldIndex(td, &R::APB), fm::fieldIndex(td, &R::KOMENT)};
    fm::FormWindow* window = nullptr;
    // The header and its lines' records in one transaction; a failure the
    // engine itself does not name (a new order's, or a save that leaves the
    // header as it was) is told here.
    d.side = [&ctx, &window](st::Table& t) {
        const R order = fm::recordOf<R>(t);
        const bool tell = window && (window->request() == fm::R_INSERT || !window->core().changed());
        QWidget* over = window;
        return ri::SideWrites{{&ctx.table<db::ATOISB>(), &ctx.table<db::ATOST>()}, [&ctx, order, tell, over] {
                                  if (rewriteOrderRecords(ctx, order)) return true;
                                  if (tell)
                                      tellWriteFailed(over, QStringLiteral("Nepavyko įrašyti įsakymo eilučių atostogų."),
                                                      ctx.errorText());
                                  return false;
                              }};
    };
    // Deleted, or a new one cancelled: its lines, records and day rows go too.
    d.sideDelete = [&ctx](st::Table& t) {
        const R order = fm::recordOf<R>(t);
        return ri::SideWrites{{&ctx.table<db::ATOISB>(), &ctx.table<db::ATOST>(), &ctx.table<db::ATOSTD>()},
                              [&ctx, order] { return removeOrderRows(ctx, order); }};
    };
    fm::FormWindow w(ctx, d, parent ? parent : emp::windowParent());
    window = &w;
    w.setObjectName(QStringLiteral("UPDATEATOISA"));
    if (!w.prepare()) return;
    OrderForm f(ctx, w);
    if (w.request() != fm::R_DELETE) {
        w.build(f.fields());
        w.okButton()->setText(QStringLiteral("&Tęsti"));
        w.cancelButton()->setText(QStringLiteral("&Atšaukti"));
        w.control(&R::AN)->setFocus();
    }
    w.run();
}

}  // namespace hr::vac
