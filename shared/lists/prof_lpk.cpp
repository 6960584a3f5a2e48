// The profession classifier: the whole classifier or the working set,
// narrowed by a fragment of code or name, and the form of one entry.
#include "forms/browse.h"
#include "forms/form.h"
#include "lists/decls.h"
#include "lists/lists.h"
#include "lists/lists_core.h"
#include "tables/staff.h"
#include "ui/checkopen.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>

namespace lists {

namespace {

using R = db::PROF_KLA_Rec;
R& rec(st::Table& t) { return fm::recordOf<R>(t); }
const QString kFragment = QStringLiteral("frag");

// Runs for each row the view tests, on the record in the table's buffer. A missing fragment counts
// as blank and lets every row through.
bool passesFragment(st::Table& t, const fm::FilterVars& v) {
    auto it = v.find(kFragment);
    return PROF_LPK_F1(rec(t), it == v.end() ? QString() : it->second) == 1;
}

// Group rows get a grey background, selected or not, with yellow text when selected; returning
// nullopt leaves ordinary professions in the list's own colours.
std::optional<fm::CellColors> groupColors(const R& r) {
    if (!professionGroup(r)) return std::nullopt;
    fm::CellColors c;
    c.back = c.selBack = QColor(192, 192, 192);
    c.selText = QColor(255, 255, 0);
    return c;
}

}  // namespace

// Builds the declaration for both the modal browse and the menu's window. `self` is a shared box
// rather than a plain pointer because the declaration is made first: the caller stores the
// window's address in it afterwards, and the insert priming then sees it. While the box is still
// null, new entries get RINK 0.
fm::BrowseDecl PROF_LPK_decl(std::shared_ptr<fm::BrowseWindow*> self) {
    fm::BrowseDecl d;
    d.title = QStringLiteral("Profesijos pagal LPK");
    d.insertText = QStringLiteral("&Įterpti");
    d.deleteText = QStringLiteral("&Šalinti");
    d.closeText = QStringLiteral("&Uždaryti");
    d.popup = QStringLiteral("&Įterpti|&Redaguoti|&Šalinti|-|&Išrinkti");
    fm::ViewDecl& v = d.view;
    v.table = &db::PROF_KLA::decl();
    v.tableName = QStringLiteral("prof_kla");
    v.lines = 15;
    v.columns = {
        fm::col<R>(
            QStringLiteral("Kodas"), 70, false, [](const R& r) { return r.KODAS.str(); }, groupColors),
        fm::col<R>(
            QStringLiteral("Pavadinimas"), 480, false, [](const R& r) { return r.PAV.str(); }, groupColors),
    };
    fm::SortDecl all;
    all.tab = QStringLiteral("Visos profesijos");
    all.key = db::PROF_KLA::KODAS_KEY;
    all.filter = passesFragment;
    all.locator = fm::LocatorKind::Text;
    all.locatorField = fm::fieldIndex(db::PROF_KLA::decl(), &R::KODAS);
    all.locatorEntry = true;
    all.entryLength = 6;
    all.thumb = fm::Thumb::KeyStops;
    // Copied from the first tab so that both share the code locator and its entry; only what
    // differs is set below.
    fm::SortDecl working = all;
    working.tab = QStringLiteral("Darbinis rinkinys");
    working.key = db::PROF_KLA::RINK_KEY;
    // The key only orders the rows; this test is what drops the entries with RINK 0, before the
    // fragment is applied.
    working.filter = [](st::Table& t, const fm::FilterVars& vars) { return rec(t).RINK == 1 && passesFragment(t, vars); };
    working.thumb = fm::Thumb::None;
    // The order matters: the insert priming and the follow-up on a tab change both take sort 1 to
    // be the working set.
    v.sorts = {all, working};
    // A new entry on the working set's tab belongs to the working set.
    v.primeInsert = [self](st::Table& t, const fm::FilterVars&) { rec(t).RINK = (*self && (*self)->view().sort() == 1) ? 1 : 0; };
    v.update = [](st::Context& c) { PROF_LPK_F(c); };
    d.inputs = {{kFragment, QStringLiteral("Fragmentas:"), 30}};
    // Changing to the working set shows the highlighted code's place in it
    // (its first code at or after the one highlighted before).
    struct Follow {
        // The tab and code seen at the last call, against which a change of tab is noticed.
        int sort = 0;
        QString code;
        bool busy = false;
    };
    auto follow = std::make_shared<Follow>();
    d.onCurrent = [follow](fm::BrowseWindow& w) {
        // Locating and redisplaying can lead back into this handler; the flag stops such a nested
        // call from repeating the move or overwriting the remembered code.
        if (follow->busy) return;
        fm::PagedView& view = w.view();
        // True just once per change: with "2411" highlighted on the first tab, the first call on
        // the second finds sort 1 against a remembered 0 and searches for "2411". Afterwards 1 is
        // remembered, so moving about the working set triggers nothing.
        if (view.sort() == 1 && follow->sort != 1 && !follow->code.isEmpty()) {
            follow->busy = true;
            auto& r = rec(view.table());
            view.table().clear();
            // Both parts are set after the clear, which would wipe them; RINK comes with the code
            // because this tab is ordered by RINK_KEY.
            r.RINK = 1;
            r.KODAS = follow->code;
            view.locateBuffer();
            w.redisplay();
            follow->busy = false;
        }
        // Remembered last, so the comparison above still sees the previous tab. An empty view
        // stores a blank code, and the next change of tab then moves nothing.
        follow->sort = view.sort();
        follow->code = view.empty() ? QString() : rec(view.table()).KODAS.str();
    };
    return d;
}

int PROF_LPK(st::Context& ctx, QWidget* parent) {
    auto& t = ctx.table<db::PROF_KLA>();
    // Declared before the window, so the table's use is released only after the window is
    // destroyed.
    ui::TableUse use(t, 1);
    t.clear();
    auto self = std::make_shared<fm::BrowseWindow*>(nullptr);
    fm::BrowseDecl d = PROF_LPK_decl(self);
    fm::BrowseWindow w(ctx, d, parent);
    *self = &w;
    return w.run();
}

void PROF_LPK_F(st::Context& ctx, QWidget* parent) {
    auto& t = ctx.table<db::PROF_KLA>();
    // The form takes its own use of the table and does not rely on a browse having opened it.
    ui::TableUse use(t, 1);
    fm::FormDecl d;
    d.table = &db::PROF_KLA::decl();
    d.tableName = QStringLiteral("prof_kla");
    d.confirm = fm::Confirm::Cancel23;
    d.deleteBeforeOpen = true;
    fm::FormWindow w(ctx, d, parent);
    if (!w.prepare()) return;
    w.build({
        fm::tab(QStringLiteral("Profesijų klasifikatorius")),
        fm::text(&R::KODAS, QStringLiteral("Kodas:")).chars(6),
        fm::text(&R::PAV, QStringLiteral("Pavadinimas:")).chars(200),
        fm::options(&R::RINK, QStringLiteral("Įtraukti į darbinį rinkinį"),
                    {{QStringLiteral("Ne"), 0}, {QStringLiteral("Taip"), 1}}),
    });
    // Every request other than insert gets the title of an entry being edited.
    w.setWindowTitle(w.request() == fm::R_INSERT ? QStringLiteral("Naujas įrašas") : QStringLiteral("Redaguojamas įrašas"));
    w.run();
}

}  // namespace lists
