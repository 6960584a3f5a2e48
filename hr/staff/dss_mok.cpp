// The safety trainings: the list DSS_MOK, the training form DSS_MOKYMAI
// with its commission and the participants entered from it, and the
// participant form DSSASM_F.  A participant entered from a training carries
// the training's number, so a protocol names only its own; a training
// deleted or abandoned leaves its participants with the number 0, as the
// employee card still lists them.
#include "dialogs/helpers.h"
#include "dialogs/messages.h"
#include "forms/browse.h"
#include "forms/card_list.h"
#include "forms/fields.h"
#include "forms/form.h"
#include "hr/employees/employees.h"
#include "hr/register/education.h"
#include "hr/staff/qualification.h"
#include "hr/staff/windows.h"
#include "refs/pavad.h"
#include "refs/pavad_t1.h"
#include "tables/employees.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

#include <QPushButton>
#include <QTableWidget>

namespace hr::staff {

namespace {

using T = db::DSSMOK_Rec;
using P = db::DSSASM_Rec;

// A commission member's or a participant's staff number: the card's name
// beside it, the general employee picker.
fm::Lookup employeeLookup(st::Context& ctx) {
    // Both callbacks hold the context by reference, so the lookup must not outlive it.
    fm::Lookup l;
    l.name = [&ctx](int tn) { return ZM01_PVT(ctx, tn); };
    l.pick = [&ctx](int* tn, QWidget* parent) {
        auto& z = ctx.table<db::ZM01D>();
        // The picker and this code exchange the number through the ZM01D buffer: the current
        // number is put there before the call, and the chosen one is read from the same field
        // afterwards.
        z.clear();
        z.rec.TN = int16_t(*tn);
        // Anything but a completed selection returns before *tn is written, so the field keeps its
        // number.
        if (fm::callWith(ctx, fm::R_SELECT, [&] { emp::ZM01DT(ctx, parent); }) != fm::RS_COMPLETED) return false;
        *tn = z.rec.TN;
        return true;
    };
    return l;
}

// Positions are entries of reference list 33, the same list the position fields of both forms pick
// from.
QString positionName(st::Context& ctx, int code) { return refs::PAVADIN2(ctx, 33, code, 1); }

// Sets the training number of its participants to `to` (0: the training
// is gone), inside the caller's transaction.
bool renumberParticipants(st::Context& ctx, int32_t from, int32_t to) {
    // Works in two passes: the positions of all matching rows are collected first, and only then
    // are the rows changed. ID is the key being walked, so changing it during the walk would move
    // rows within the order that next() follows. With no participants the second pass does nothing
    // and the result is true.
    auto& a = ctx.table<db::DSSASM>();
    std::vector<int64_t> rows;
    a.clear();
    a.rec.ID = from;
    a.setFrom(db::DSSASM::ID_KEY);
    while (a.next() && a.rec.ID == from) rows.push_back(a.position());
    // Drops any error left by the end of the walk, so that it is not taken for a failed write.
    ctx.error().clear();
    for (int64_t at : rows) {
        // A failure here can come after some rows were already changed; only the caller's rollback
        // brings those back.
        if (!a.getPosition(at)) return false;
        a.rec.ID = to;
        if (!a.put()) return false;
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------- the participant form

// The level of the user decides what he may do with the trainings and
// their participants (no rights flag governs them): true when refused.
bool refused(st::Context& ctx, bool* readOnly) {
    // On refusal the caller must return at once. Otherwise `readOnly` tells it whether the form
    // may only be looked at, and it applies that itself once the controls are built.
    if (!reg::refusedByRights(ctx, fm::GLOBALREQUEST(ctx), 0, readOnly)) return false;
    // Made only for what its construction and destruction do in the context. The exits for tables
    // that fail to open do the same, since no FormWindow exists yet at that point.
    fm::Call call(ctx);
    return true;
}

// Runs the form for one participant. Rights are checked first, then the tables are opened, and
// only then is the window prepared, so a refusal shows no form. The list inside DSS_MOKYMAI calls
// it with the number of the training being edited.
void DSSASM_F(st::Context& ctx, int32_t training, QWidget* parent) {
    bool readOnly = false;
    if (refused(ctx, &readOnly)) return;
    ui::TableUses uses{ctx.table<db::DSSASM>(), ctx.table<db::ZM01D>(), {ctx.table<db::PAVAD>(), 0}};
    if (!uses.ok()) {
        fm::Call call(ctx);
        return;
    }
    fm::FormDecl d;
    d.table = &db::DSSASM::decl();
    d.tableName = QStringLiteral("DSSASM");
    d.confirm = fm::Confirm::Cancel23;
    d.deleteBeforeOpen = true;
    // The training's number is the only link between the two records: the list in DSS_MOKYMAI
    // selects its rows by it, and the form shows no field for it.
    d.prime = [training](st::Table& t) { fm::recordOf<P>(t).ID = training; };
    fm::FormWindow w(ctx, d, parent ? parent : emp::windowParent());
    w.setObjectName(QStringLiteral("DSSASM_F"));
    if (!w.prepare()) return;
    P& r = fm::recordOf<P>(w.table());
    // The card's values come with a staff number typed or picked; a row
    // opened keeps what it holds.
    auto shownTn = std::make_shared<int>(r.TN);
    fm::Lookup employees = employeeLookup(ctx);
    w.build({
        fm::tab(QStringLiteral("&Informacija")),
        fm::lookup(&P::TN, QStringLiteral("Tab. nr.:"), employees).chars(5).check([&ctx, shownTn, &w](P& p) {
            // The card is copied only when the number differs from the last one seen. If a row
            // opens with number 10 and its position is changed by hand, a check with 10 still in
            // the field returns here and the change stays; typing 17 goes on and refills all four
            // values. The last number lives in shared storage because the check is a stored,
            // copyable callback.
            if (p.TN == *shownTn) return true;
            *shownTn = p.TN;
            // The name returned is not needed; the call is made for the card it leaves in the
            // ZM01D buffer, which the next lines copy from.
            ZM01_PVT(ctx, p.TN);
            const db::ZM01D_Rec& z = ctx.table<db::ZM01D>().rec;
            p.PVT = z.PVT.str();
            p.PAR = z.PAR.value();
            p.ASM_KOD = z.ASM_KOD.value();
            p.ST = z.ST.value();
            // The values were written to the record and not typed into the controls, so the
            // controls must be filled again.
            w.load();
            return true;
        }),
        fm::text(&P::PVT, QStringLiteral("Vardas, pavardė:")).chars(35),
        fm::lookup(&P::PAR, QStringLiteral("Pareigos:"), refs::listLookup(ctx, 33)).chars(4),
        fm::number(&P::ASM_KOD, QStringLiteral("Asmens kodas:"), QStringLiteral("@n011B")).chars(11),
        fm::lookup(&P::ST, QStringLiteral("Padalinys:"), refs::listLookup(ctx, 2)).chars(4),
        fm::date(&P::MOK_DAT, QStringLiteral("Mokymo data:")).calendar(QStringLiteral("Pasirinkite datą")),
        fm::date(&P::SMOK_DAT, QStringLiteral("Sekančio mokymo data:")).calendar(QStringLiteral("Pasirinkite datą")),
        fm::number(&P::BALAS, QStringLiteral("Balas:"), QStringLiteral("@n2B")).chars(2),
    });
    w.okButton()->setText(QStringLiteral("&Tęsti"));
    w.cancelButton()->setText(QStringLiteral("&Atšaukti"));
    // Comes after build(), when the controls it applies to exist.
    if (readOnly) w.setReadOnly(true);
    w.run();
}

// ---------------------------------------------------------------- the training form

void DSS_MOKYMAI(st::Context& ctx, QWidget* parent) {
    // Runs the form for one training, with its commission and the list of its participants. The
    // participants are records of their own, written by DSSASM_F while this form is still open, so
    // the training needs its number before the first of them is entered, and a form given up
    // afterwards has rows to detach.
    bool readOnly = false;
    if (refused(ctx, &readOnly)) return;
    ui::TableUses uses{ctx.table<db::DSSMOK>(), ctx.table<db::DSSASM>(), ctx.table<db::ZM01D>(), {ctx.table<db::PAVAD>(), 0}};
    if (!uses.ok()) {
        fm::Call call(ctx);
        return;
    }
    fm::FormDecl d;
    d.table = &db::DSSMOK::decl();
    d.tableName = QStringLiteral("DSSMOK");
    // The key that numbers a new training. Its ID is what participants are entered with, listed by
    // and detached by.
    d.autoKey = db::DSSMOK::ID_KEY;
    d.confirm = fm::Confirm::Cancel23;
    d.deleteBeforeOpen = true;
    d.title = QStringLiteral("DSS mokymas");
    d.keyNames = {{db::DSSMOK::ID_KEY, QStringLiteral("DSS:ID_KEY")}, {db::DSSMOK::DATA_KEY, QStringLiteral("DSS:DATA_KEY")}};
    // Deleted, or a new one abandoned: its participants stay, without it.
    d.sideDelete = [&ctx](st::Table& t) {
        // The number is copied out now because the returned write runs later, when the record may
        // no longer be at hand.
        const int32_t id = fm::recordOf<T>(t).ID;
        // Names DSSASM as the other table written, together with the work itself: deleting
        // training 7 turns the ID 7 of its participants into 0, and a false result reports that a
        // row could not be changed.
        return ri::SideWrites{{&ctx.table<db::DSSASM>()}, [&ctx, id] { return renumberParticipants(ctx, id, 0); }};
    };
    fm::FormWindow w(ctx, d, parent ? parent : emp::windowParent());
    w.setObjectName(QStringLiteral("DSS_MOKYMAI"));
    if (!w.prepare()) return;
    T& t = fm::recordOf<T>(w.table());
    // Outside the branch: the form's handlers use it while it runs.
    fm::CardList* list = nullptr;
    // A delete request builds neither fields nor list; it goes straight to run() with `list` still
    // null.
    if (w.request() != fm::R_DELETE) {
        fm::Lookup employees = employeeLookup(ctx);
        fm::Lookup positions = refs::listLookup(ctx, 33);
        // A member's staff number typed brings the card's position.
        auto member = [&](st::Short T::*tn, st::Short T::*position, const char* label) {
            // Returns the pair of fields for one member. The check callback copies `tn` and
            // `position`, as these parameters are gone once this lambda returns, while ctx and w
            // last as long as the form runs.
            return std::vector<fm::Field>{
                fm::lookup(tn, QString::fromUtf8(label), employees).chars(5).check([&ctx, &w, tn, position](T& r) {
                    // As in the participant form, the call is made for the card it leaves in the
                    // buffer; the position is then taken from there.
                    ZM01_PVT(ctx, r.*tn);
                    r.*position = ctx.table<db::ZM01D>().rec.PAR.value();
                    w.load();
                    return true;
                }),
                fm::lookup(position, QStringLiteral("Pareigos:"), positions).chars(4),
            };
        };
        std::vector<fm::Field> f = {
            fm::tab(QStringLiteral("&Informacija")),
            fm::date(&T::PROT_DAT, QStringLiteral("Protokolo data:")).calendar(QStringLiteral("Pasirinkite datą")),
            fm::date(&T::IS_DATA, QStringLiteral("Įsakymo data:")).calendar(QStringLiteral("Pasirinkite datą")),
            fm::text(&T::IS_NR, QStringLiteral("Įsakymo nr.:")).chars(10),
            fm::column(),
        };
        // The commission in two columns of two, so the form keeps within
        // the screen with its participants below.
        int n = 0;
        for (auto& m : {member(&T::PIRMIN, &T::PIRMIN_PAR, "Pirmininkas:"), member(&T::NAR1, &T::NAR1_PAR, "Narys 1:"),
                        member(&T::NAR2, &T::NAR2_PAR, "Narys 2:"), member(&T::NAR3, &T::NAR3_PAR, "Narys 3:")}) {
            // The counter is tested before it rises, so the break comes ahead of the third member:
            // the chairman and member 1 share one column, members 2 and 3 the next.
            if (n++ == 2) f.push_back(fm::column());
            f.insert(f.end(), m.begin(), m.end());
        }
        // The training's participants, each entered with its number.
        f.push_back(fm::control(
                        QString(),
                        [&](QWidget* page) {
                            fm::BrowseDecl b;
                            fm::editingButtons(b);
                            // Participants can be changed only where the training itself can: not
                            // when it is being viewed and not when the user's level makes the form
                            // read-only.
                            b.updateButtons = w.request() != fm::R_VIEW && !readOnly;
                            fm::ViewDecl& v = b.view;
                            v.table = &db::DSSASM::decl();
                            v.tableName = QStringLiteral("DSSASM");
                            v.lines = 6;
                            v.columns = {
                                fm::col<P>(QStringLiteral("Tab, nr."), 60, true,
                                           [](const P& p) { return p.TN ? QString::number(p.TN) : QString(); }),
                                fm::col(&P::PVT, QStringLiteral("Vardas, pavardė"), 200),
                                fm::col(&P::MOK_DAT, QStringLiteral("Data"), 85, QStringLiteral("@d10.b")),
                                fm::col(&P::SMOK_DAT, QStringLiteral("Kitas"), 85, QStringLiteral("@d10.b")),
                                fm::col<P>(QStringLiteral("Pareigos"), 160, false,
                                           [&ctx](const P& p) { return positionName(ctx, p.PAR); }),
                                fm::col<P>(QStringLiteral("Padalinys"), 160, false,
                                           [&ctx](const P& p) { return dlg::PAVADIN(ctx, 2, p.ST); }),
                                fm::col(&P::ASM_KOD, QStringLiteral("Asm. kodas"), 100, QStringLiteral("@n011B")),
                            };
                            v.groups = {{QStringLiteral("Mokymai"), 2, 3}};
                            fm::SortDecl s;
                            s.key = db::DSSASM::ID_KEY;
                            s.range = 1;
                            v.sorts = {s};
                            // The training's number is read from the live record at each call, so
                            // a participant gets the number the form holds at that moment.
                            v.update = [&t, &w](st::Context& c) { DSSASM_F(c, t.ID, &w); };
                            auto& a = ctx.table<db::DSSASM>();
                            // The list is ordered by ID_KEY and limited on its first part; the
                            // buffer is given this training's number before the list is made, so
                            // that only its own participants appear.
                            a.clear();
                            a.rec.ID = t.ID.value();
                            // Stored in the variable declared outside the branch, through which
                            // the handler below reaches the list; `page` is its parent.
                            list = new fm::CardList(ctx, b, fm::fieldIndex(db::DSSASM::decl(), &P::ID), t.ID, true, page);
                            list->setObjectName(QStringLiteral("participants"));
                            list->browse().redisplay();
                            return list;
                        },
                        [&list, &t] {
                            // The pointer is null until the control has been created, hence the
                            // test; after that the list is kept on the number the record holds.
                            if (list) list->follow(t.ID);
                        },
                        [] { return true; })
                        .named(QStringLiteral("participants"))
                        .browsed()
                        .acrossTab());
        w.build(f);
        w.okButton()->setText(QStringLiteral("&Tęsti"));
        w.cancelButton()->setText(QStringLiteral("&Atšaukti"));
        // The control can be asked for only after build() has made it.
        w.control(&T::PROT_DAT)->setFocus();
        if (readOnly) w.setReadOnly(true);
    }
    // The handlers above hold references to locals of this function, among them w, t and list, so
    // the form has to finish its run before the function returns.
    w.run();
}

// ---------------------------------------------------------------- the list

namespace {

// Describes the list window: its columns, its single order by date, the form behind the editing
// buttons and the print button. The column functions keep a reference to the context, so the
// declaration is usable only while that context lives.
fm::BrowseDecl trainingsDecl(st::Context& ctx) {
    fm::BrowseDecl d;
    d.title = QStringLiteral("DSS Mokymai");
    fm::editingButtons(d);
    d.closeText = QStringLiteral("&Uždaryti");
    fm::ViewDecl& v = d.view;
    v.table = &db::DSSMOK::decl();
    v.tableName = QStringLiteral("DSSMOK");
    v.lines = 15;
    auto person = [&ctx](st::Short T::*tn) {
        // The outer lambda chooses the field, the inner one gives the text for a row. The field
        // pointer is copied because the outer call is over long before a row is drawn.
        return [&ctx, tn](const T& r) {
            const QString name = ZM01_PVT(ctx, r.*tn);
            return name;
        };
    };
    auto position = [&ctx](st::Short T::*code) { return [&ctx, code](const T& r) { return positionName(ctx, r.*code); }; };
    v.columns = {
        fm::col(&T::PROT_DAT, QStringLiteral("Protokolo data"), 90, QStringLiteral("@d10.b")),
        fm::col(&T::IS_DATA, QStringLiteral("Įsakymo data"), 90, QStringLiteral("@d10.b")),
        fm::col<T>(QStringLiteral("Įsakymo nr."), 80, false, [](const T& r) { return r.IS_NR.str().left(10); }),
        fm::col<T>(QStringLiteral("Pirmininkas"), 160, false, person(&T::PIRMIN)),
        fm::col<T>(QStringLiteral("Pareigos"), 140, false, position(&T::PIRMIN_PAR)),
        fm::col<T>(QStringLiteral("Narys"), 160, false, person(&T::NAR1)),
        fm::col<T>(QStringLiteral("Pareigos"), 140, false, position(&T::NAR1_PAR)),
        fm::col<T>(QStringLiteral("Narys"), 160, false, person(&T::NAR2)),
        fm::col<T>(QStringLiteral("Pareigos"), 140, false, position(&T::NAR2_PAR)),
        fm::col<T>(QStringLiteral("Narys"), 160, false, person(&T::NAR3)),
        fm::col<T>(QStringLiteral("Pareigos"), 140, false, position(&T::NAR3_PAR)),
    };
    fm::SortDecl byDate;
    byDate.tab = QStringLiteral("Rūšiuoti pagal data");
    byDate.key = db::DSSMOK::DATA_KEY;
    byDate.thumb = fm::Thumb::KeyStops;
    v.sorts = {byDate};
    // No parent is passed, so the form falls back on emp::windowParent().
    v.update = [](st::Context& c) { DSS_MOKYMAI(c); };
    d.buttons = {
        {QStringLiteral("&Spausdinti"), QStringLiteral("Spausdinti pažymėto mokymo protokolą"),
         [](fm::BrowseWindow& w) {
             // The report is given only the context and a parent window, so the training reaches
             // it through the table's buffer. With an empty list, or a marked row that cannot be
             // read, the buffer is cleared so that no other training left there is printed.
             if (w.view().empty() || !w.view().sync()) w.table().clear();
             DSSMOK_R(w.view().context(), &w);
             w.refresh();
         },
         false},
    };
    return d;
}

}  // namespace

// Creates the list window and returns it without running it; the result is null when a table
// cannot be opened. The window deletes itself when closed, so the caller must not delete it after
// that.
fm::BrowseWindow* DSS_MOK(std::shared_ptr<st::Context> ctx, QWidget* parent) {
    // Shared, not local, because the tables have to stay in use as long as the window exists, well
    // past the end of this function.
    std::shared_ptr<ui::TableUses> uses(
        new ui::TableUses{ctx->table<db::DSSMOK>(), ctx->table<db::ZM01D>(), {ctx->table<db::PAVAD>(), 0}});
    if (!uses->ok()) return nullptr;
    auto decl = std::make_shared<fm::BrowseDecl>(trainingsDecl(*ctx));
    ctx->table<db::DSSMOK>().clear();
    // Clears any request left by an earlier call before the window is constructed.
    fm::GLOBALREQUEST(*ctx) = 0;
    auto* w = new fm::BrowseWindow(*ctx, *decl, parent);
    w->setObjectName(QStringLiteral("DSS_MOK"));
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->selectButton()->hide();
    // Button 0 is the first entry of the declaration's buttons, the print button; another entry
    // put ahead of it would take this name.
    w->extraButton(0)->setObjectName(QStringLiteral("print"));
    // The window takes a share of the context, the table uses and the declaration. Its callbacks
    // refer to the context without owning it, so without these shares it could be gone once this
    // function returns.
    w->keep(ctx);
    w->keep(uses);
    w->keep(decl);
    return w;
}

}  // namespace hr::staff
