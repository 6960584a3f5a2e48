/*
 * Declares and runs the entry form of one ZMSUT contract, in a 2017 or an older layout. The
 * constructor fills the form declaration with callbacks that prime a new contract, settle its
 * number and write the hiring order and the card along with it; run() then prepares the window,
 * takes a snapshot of the record, builds the fields and hands over control. The callbacks and
 * run() share a ContractFormState, whose request and snapshot decide which side writes are made.
 * Field checks and pickers write straight into the context's ZMSUT record, so a check that alters
 * another value reloads the window.
 */
#include "hr/contracts/contract_form.h"

#include "dialogs/helpers.h"
#include "dialogs/mem.h"
#include "dialogs/messages.h"
#include "dialogs/values.h"
#include "hr/contracts/card_sync.h"
#include "hr/contracts/contract_rules.h"
#include "hr/contracts/contract_types.h"
#include "hr/contracts/contracts.h"
#include "hr/employees/filters.h"
#include "refs/pavad.h"
#include "refs/pavad_t1.h"
#include "tables/employees.h"
#include "tables/positions.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <QTabBar>
#include <QTabWidget>

#include <cstring>

namespace hr::contracts {

namespace {

const QString kDateTitle = QStringLiteral("Pasirinkite datą");

// The company record as stored now.
db::ZIM14_Rec company(st::Context& ctx) {
    // Returned by value, so the caller's copy does not depend on the table buffer afterwards.
    // Without a company record the result is a cleared one, and the texts primed from it start
    // from blank values.
    auto& z = ctx.table<db::ZIM14>();
    ui::TableUse use(z, 1);
    z.set(-1);
    if (!z.next()) z.clear();
    ctx.error().clear();
    return z.rec;
}

// Only tells the user; the caller stores the new number itself.
void tellNumber(int32_t taken, int32_t given) {
    ui::MessageRequest m;
    m.caption = QStringLiteral("Darbo sutartis");
    m.text =
        QStringLiteral("Darbo sutarties Nr. %1 jau suteiktas kitai sutarčiai.|Sutarčiai suteiktas Nr. %2.").arg(taken).arg(given);
    ui::messageSeam().ask(m);
}

}  // namespace

ContractForm::ContractForm(st::Context& ctx, bool form2017, QWidget* parent)
    : ctx_(ctx), parent_(parent), s_(std::make_shared<ContractFormState>()) {
    s_->form2017 = form2017;
    d_.table = &db::ZMSUT::decl();
    d_.tableName = QStringLiteral("ZMSUT");
    d_.deleteBeforeOpen = true;
    d_.keyNames = {{db::ZMSUT::TNDATA_KEY, QStringLiteral("ZMS:TNDATA_KEY")}};
    // The callbacks hold the state through their own shared pointer but the context by reference,
    // so the context must outlive the declaration.
    auto s = s_;
    st::Context& c = ctx_;
    d_.prime = [s, &c](st::Table& t) {
        R& r = fm::recordOf<R>(t);
        r.SUTNR = nextContractNumber(c);
        s->proposed = r.SUTNR;
        r.SUTDATA = app::today();
        r.DPDAT = app::today();
        const db::ZIM14_Rec z = company(c);
        applyTexts(r, partTimeTexts(z.FIRMA.str()));
        r.DARBD = z.IV_PAV.str();
        r.DARBD_PAR = z.IVP.str();
        applyTexts(r, clauseTexts(z.FIRMA.str()));
    };
    // A proposed number another station saved meanwhile gives way to the
    // next free one; a number the user typed stays as typed.
    d_.complete = [s, &c](st::Table& t) {
        R& r = fm::recordOf<R>(t);
        // All four conditions are needed: a changed contract keeps its number, and so does a typed
        // one that differs from the proposal. If 57 was proposed and is now taken, and the next
        // free number is 58, both SUTNR and `proposed` become 58, so the same test still works if
        // saving is tried again.
        if (s->request == fm::R_INSERT && s->proposed != 0 && r.SUTNR == s->proposed && numberTaken(c, r.SUTNR, 0)) {
            const int32_t next = nextContractNumber(c);
            tellNumber(r.SUTNR, next);
            r.SUTNR = next;
            s->proposed = next;
        }
        return true;
    };
    // The hiring order, and on the 2017 form the type's character on the
    // stored card, go with the contract in its transaction.
    d_.side = [s, &c](st::Table& t) {
        ri::SideWrites w;
        w.tables = {&c.table<db::PASKYRA>(), &c.table<db::ZM01D>()};
        // Copied now, so the write works on the contract as it stood here even if the table buffer
        // moves in the meantime.
        const R r = fm::recordOf<R>(t);
        w.write = [s, &c, r] {
            // A byte comparison of the whole record with the snapshot from run(), so a difference
            // in any field counts as a change.
            const bool changed = std::memcmp(&r, &s->opened, sizeof r) != 0;
            if (s->request == fm::R_INSERT && !addHiringOrder(c, r)) return false;
            if (s->request == fm::R_CHANGE && changed && !moveHiringOrder(c, s->opened, r)) return false;
            // The older form never touches the card, and a change that altered nothing has no
            // reason to. A new contract on the 2017 form always goes on to write its character.
            if (!s->form2017 || (s->request == fm::R_CHANGE && !changed)) return true;
            const QChar mark = cardCharacter(r.SUT_TIPAS);
            const CardWrite cw =
                writeStoredCard(c, r.TN, [mark](db::ZM01D_Rec& z) { db::setPosition(z.PAP4, kCardCharacterPosition, mark); });
            // Only Busy fails the write. A missing card, or one that already has the character,
            // lets the contract be saved.
            if (cw == CardWrite::Busy) {
                ui::STANDARDWARNING(c, 15, QStringLiteral("ZM01D"));
                return false;
            }
            return true;
        };
        return w;
    };
    // Deleting takes back the hiring order only; the character on the card stays as it is.
    d_.sideDelete = [&c](st::Table& t) {
        ri::SideWrites w;
        w.tables = {&c.table<db::PASKYRA>()};
        const R r = fm::recordOf<R>(t);
        w.write = [&c, r] { return deleteHiringOrder(c, r); };
        return w;
    };
}

ContractForm::R& ContractForm::rec() { return ctx_.table<db::ZMSUT>().rec; }

// Always returns false, so a check can show its message and refuse the value in one expression.
bool ContractForm::message(int nr) {
    dlg::MSGF(ctx_, nr, 1, 0);
    return false;
}

// Any list other than 2 and 170 gets the picker of list 33, so a further list needs a branch of
// its own here. Only a required code is checked: it must be non-zero and have a name in its list.
// An optional one gets no check from here.
fm::FieldOf<ContractForm::R> ContractForm::code(st::Short R::*m, const QString& label, int list, bool required) {
    refs::Picker picker = list == 2 ? refs::PAV_T_E_2 : list == 170 ? refs::PAV_T_E_170 : refs::PAV_T_E_33;
    fm::Lookup l = refs::listLookup(ctx_, list, picker);
    l.required = required;
    auto f = fm::lookup(m, label, l).chars(5);
    if (required)
        f.check([this, m, list](R& r) {
            if ((r.*m).value() != 0 && refs::PAVADIN2(ctx_, list, r.*m).trimmed().size()) return true;
            return message(2008);
        });
    return f;
}

template <int N>
fm::FieldOf<ContractForm::R> ContractForm::name(st::Str<N> R::*m, const QString& label, int list, bool withPosition) {
    st::Context& c = ctx_;
    // The list's picker positioned on the name typed; a pick takes the
    // chosen name (and, for a signatory, the position the list gives him).
    auto pick = [&c, m, list, withPosition](QWidget* parent) {
        auto& p = c.table<db::PAVAD>();
        R& r = c.table<db::ZMSUT>().rec;
        // The record is cleared before the list number and the name are set, so nothing of an
        // earlier lookup goes into the search. The name is cut to 35 characters, as in the check
        // below.
        p.clear();
        p.rec.ZNR = uint8_t(list);
        p.rec.PAV = (r.*m).str().left(35);
        fm::GLOBALREQUEST(c) = fm::R_SELECT;
        const int a = refs::PAV_T_E(c, list, parent);
        // The picker reports through the same global response as the form, so its completion is
        // wiped before control returns to the form.
        fm::GLOBALRESPONSE(c) = fm::RS_CANCELLED;
        if (a != fm::RS_COMPLETED) return false;
        r.*m = p.rec.PAV.str();
        // Happens only on a pick. A name typed in full and found by the check leaves the position
        // text as it was.
        if (withPosition) r.DARBD_PAR = p.rec.PAR.str();
        return true;
    };
    fm::Lookup l;
    l.pickHere = pick;
    auto f = fm::lookup(m, label, l).chars(std::min(N, 40));
    // A blank name passes. Any other is looked up by its first 35 characters, so a 38-character
    // name matches on 35 of them. A name not in the list opens the picker, and cancelling that
    // refuses the value.
    f.check([&c, m, list, pick, this](R& r) {
        const QString typed = (r.*m).str().trimmed();
        if (typed.isEmpty()) return true;
        auto& p = c.table<db::PAVAD>();
        p.clear();
        p.rec.ZNR = uint8_t(list);
        p.rec.PAV = typed.left(35);
        const bool found = p.get(db::PAVAD::PAV_KEY);
        c.error().clear();
        if (found) return true;
        const bool picked = pick(w_);
        // The pick changed the record behind the controls, so they are loaded again to show it.
        if (picked && w_) w_->load();
        return picked;
    });
    return f;
}

template <int N>
fm::FieldOf<ContractForm::R> ContractForm::clauseOf(st::Str<N> R::*m, const QString& label, int kind) {
    st::Context& c = ctx_;
    fm::Lookup l;
    // The standard texts of the field's kind; a text chosen goes into the
    // field cut or padded to its width, an empty list leaves it as it was.
    l.pickHere = [&c, m, kind](QWidget* parent) {
        auto& v = c.table<db::VI_ISIP>();
        ui::TableUse use(v);
        fm::GLOBALREQUEST(c) = fm::R_SELECT;
        const int a = VI_ISIP_T(c, kind, parent);
        fm::GLOBALRESPONSE(c) = fm::RS_CANCELLED;
        if (a != fm::RS_COMPLETED) return false;
        if (v.position() != 0) c.table<db::ZMSUT>().rec.*m = v.rec.PAV.str();
        return true;
    };
    // No check is attached: the standard texts are an offer, and the user may type any other
    // wording.
    return fm::lookup(m, label, l).chars(N);
}

fm::FieldOf<ContractForm::R> ContractForm::clause(st::Str<120> R::*m, const QString& label, int kind) {
    return clauseOf(m, label, kind);
}
fm::FieldOf<ContractForm::R> ContractForm::clause(st::Str<100> R::*m, const QString& label, int kind) {
    return clauseOf(m, label, kind);
}

// Appends to `f` in display order, so the caller's own fields follow these. `signatoryList` picks
// the reference list for the employer's position text, the one lookup here that differs between
// callers.
void ContractForm::head(std::vector<fm::Field>& f, int signatoryList) {
    auto s = s_;
    st::Context& c = ctx_;
    f.push_back(
        fm::number(&R::SUTNR, QStringLiteral("Darbo sutarties Nr.:"), QStringLiteral("@n_6B")).chars(6).check([this](R& r) {
            return r.SUTNR != 0 || message(1101);
        }));
    f.push_back(fm::date(&R::SUTDATA, QStringLiteral("Sudarymo data:")).calendar(kDateTitle).check([this, s, &c](R& r) {
        if (r.SUTDATA == 0) return message(1102);
        // The date the form opened with passes without a lookup. Any other date is refused when an
        // order already exists for this employee, date and position.
        if (r.SUTDATA == s->openDate || !orderOnDate(c, r.TN, r.SUTDATA, r.ET_NR)) return true;
        ui::MessageRequest m;
        m.caption = QStringLiteral("Klaida");
        m.text = QStringLiteral("Su šita data ie etatu jau yra pasikeitimas");
        ui::messageSeam().ask(m);
        return false;
    }));
    f.push_back(fm::date(&R::DPDAT, QStringLiteral("Darbų pradžios data:")).calendar(kDateTitle).check([this, &c](R& r) {
        bool ok = true;
        // A start of work may stay empty only when POBUDIS on the card in the context's buffer
        // reads as 7. Text that is not a number converts to 0, so the start is then required.
        if (r.DPDAT == 0 && c.table<db::ZM01D>().rec.POBUDIS.str().trimmed().toInt() != 7) ok = message(1103);
        // The first start date entered also fills an empty SUTIS14. Changing the start again does
        // not carry over, because SUTIS14 is no longer 0.
        if (r.SUTIS14 == 0 && r.DPDAT != 0) {
            r.SUTIS14 = r.DPDAT;
            if (w_) w_->load();
        }
        return ok;
    }));
    f.push_back(name(&R::DARBD, QStringLiteral("Darbdavys:"), 38, true));
    f.push_back(name(&R::DARBD_PAR, QStringLiteral(", pareigos"), signatoryList, false));
    f.push_back(code(&R::ST, QStringLiteral("Padalinys:"), 2, false));
    f.push_back(code(&R::DEPART, QStringLiteral("Departamentas:"), 170, false));
    f.push_back(code(&R::PAR, QStringLiteral("Pareigos(I):"), 33, true));
    f.push_back(code(&R::PAR1, QStringLiteral("Pareigos (II):"), 33, false));
    f.push_back(code(&R::PAR2, QStringLiteral("Pareigos (III):"), 33, false));
    f.push_back(fm::note(QStringLiteral("Kolektyvinės sutarties data ir numeris (12 punktas):")));
    f.push_back(fm::text(&R::KSUTNR, QString()).chars(30));
    f.push_back(fm::date(&R::SUTIS14, QStringLiteral("Sutarties įsigaliojimo data (14 punktas):")).calendar(kDateTitle));
    // Shows 1 to 4 but stores 0 to 3, the numbering the card sync uses as its array index.
    f.push_back(
        fm::radio(&R::ET_NR, QStringLiteral("Etatas:"),
                  {{QStringLiteral("1"), 0}, {QStringLiteral("2"), 1}, {QStringLiteral("3"), 2}, {QStringLiteral("4"), 3}}));
}

// `left` is the tab being left, and the other of the two turns green. Leaving tab 1 gives tab 0
// green and tab 1 red; any other value gives the reverse.
void ContractForm::colourTabs(int left) {
    QTabBar* bar = w_->tabs()->tabBar();
    const QColor green(0, 128, 0), red(255, 0, 0);
    const bool secondLeft = left == 1;
    bar->setTabTextColor(0, secondLeft ? green : red);
    bar->setTabTextColor(1, secondLeft ? red : green);
}

void ContractForm::run() {
    const int request = fm::GLOBALREQUEST(ctx_);
    s_->request = request;
    // These guards keep the four tables in use for the whole run, as the lookups and side writes
    // reach for them while the window is open.
    ui::TableUse use(ctx_.table<db::ZMSUT>());
    ui::TableUse orders(ctx_.table<db::PASKYRA>());
    ui::TableUse lists(ctx_.table<db::PAVAD>(), 0);
    ui::TableUse texts(ctx_.table<db::VI_ISIP>());
    if (request == fm::R_INSERT) d_.title = QStringLiteral("Nauja darbo sutartis");
    else if (request == fm::R_CHANGE) d_.title = QStringLiteral("Sutarties keitimas");
    else if (request != fm::R_DELETE) d_.title = QStringLiteral("Sutarties peržiūra");
    fm::FormWindow w(ctx_, d_, parent_);
    w_ = &w;
    w.setObjectName(s_->form2017 ? QStringLiteral("SUT_F2") : QStringLiteral("SUT_F"));
    if (!w.prepare()) return;
    // Taken after prepare() has succeeded and before any field can alter the record. The side
    // writes measure a change against this snapshot, so moving it below the edits would hide them.
    s_->opened = rec();
    s_->openDate = rec().SUTDATA;
    s_->openMonths = request == fm::R_INSERT ? 0 : int(rec().ISBAND_LAIK);
    // A delete shows no fields, so it runs on the declaration alone, which includes sideDelete.
    if (request == fm::R_DELETE) {
        w.run();
        return;
    }
    w.build(s_->form2017 ? fields2017() : fieldsOlder());
    if (!d_.title.isEmpty()) w.setWindowTitle(d_.title);
    const app::Mem& m = app::mem();
    // Both restrictions apply only when MVAR is not blank. With MPOZ 0 an existing contract has
    // its two tab groups disabled, while a user flag of 1 makes the whole form read-only for any
    // request that gets this far.
    if (!m.MVAR.trimmed().isEmpty()) {
        if (m.MPOZ == 0 && request == fm::R_CHANGE) {
            w.setGroupEnabled(QStringLiteral("tab1"), false);
            w.setGroupEnabled(QStringLiteral("tab2"), false);
        }
        if (emp::userFlag(ctx_, db::right::OrdersContracts) == 1) w.setReadOnly(true);
    }
    // Passing 1 as the tab left paints the first tab green at the start. `previous` then begins at
    // 0, so the first switch to tab 1 calls colourTabs(0), which turns tab 0 red and tab 1 green.
    colourTabs(1);
    auto previous = std::make_shared<int>(0);
    QObject::connect(w.tabs(), &QTabWidget::currentChanged, &w, [this, previous](int now) {
        colourTabs(*previous);
        *previous = now;
    });
    // The only text of the place and of the workplace clause is offered to
    // an empty field; a stored text is never replaced.
    if (s_->form2017) {
        // Comes after the snapshot, so filling an empty field of a stored contract counts as a
        // change when it is saved.
        if (rec().DS_VIETA.str().trimmed().isEmpty())
            if (auto t = onlyClauseText(ctx_, 11)) rec().DS_VIETA = *t;
        if (rec().DS_SALYG.str().trimmed().isEmpty())
            if (auto t = onlyClauseText(ctx_, 22)) rec().DS_SALYG = *t;
    }
    QWidget* endDate = w.control(&R::TIPAS_DAT);
    // Keeps an end date from staying on a contract whose type is 0. The test for a non-zero date
    // makes the reload happen once, not after each event, and only that control is reloaded, so
    // the others are left alone.
    w.afterEvent = [this, endDate] {
        if (rec().SUT_TIPAS == 0 && rec().TIPAS_DAT != 0) {
            rec().TIPAS_DAT = 0;
            w_->load(endDate);
        }
    };
    w.run();
    w_ = nullptr;
}

// The temporary form lives until the end of the full expression, so it outlasts its own run().
void SUT_F2(st::Context& ctx, QWidget* parent) { ContractForm(ctx, true, parent).run(); }
void SUT_F(st::Context& ctx, QWidget* parent) { ContractForm(ctx, false, parent).run(); }

}  // namespace hr::contracts

namespace hr::contracts {
// The widths of the clause lines that are neither 100 nor 120 characters.
template fm::FieldOf<db::ZMSUT_Rec> ContractForm::clauseOf<25>(st::Str<25> db::ZMSUT_Rec::*, const QString&, int);
// The template's body is in this source file only, so callers elsewhere link only to the widths
// instantiated here. A clause field of a new width needs another line.
template fm::FieldOf<db::ZMSUT_Rec> ContractForm::clauseOf<30>(st::Str<30> db::ZMSUT_Rec::*, const QString&, int);
template fm::FieldOf<db::ZMSUT_Rec> ContractForm::clauseOf<70>(st::Str<70> db::ZMSUT_Rec::*, const QString&, int);
template fm::FieldOf<db::ZMSUT_Rec> ContractForm::clauseOf<170>(st::Str<170> db::ZMSUT_Rec::*, const QString&, int);
}  // namespace hr::contracts
