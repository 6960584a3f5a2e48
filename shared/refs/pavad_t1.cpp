/*
 * Declares one browse over the PAVAD table and runs it either modally on the caller's context or
 * as a window of its own. The buffer of that table is the shared state: its ZNR carries the list
 * number in, and after a completed selection its KOD carries the chosen code out. fleetSettings()
 * varies the declaration: columns, filters and buttons. The lookups at the end serve form fields:
 * they test a code against the list, or raise a select request and run the same browse.
 */
#include "refs/pavad_t1.h"

#include "dialogs/helpers.h"
#include "dialogs/mem.h"
#include "forms/browse.h"
#include "forms/form.h"
#include "refs/pavad.h"
#include "refs/pavad_f.h"
#include "report/pavad_windows.h"
#include "report/printing.h"
#include "tables/accounting.h"
#include "tables/employees.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace refs {

namespace {

db::PAVAD_Rec& rec(st::Table& t) { return fm::recordOf<db::PAVAD_Rec>(t); }

QString cut(const QString& s, int n) { return s.left(n); }

// In the list, not marked as no longer used, and holding the fragment.
bool inList(st::Table& t, const fm::FilterVars& v) {
    const auto& r = rec(t);
    // This test comes before the fragment, so a matching fragment cannot bring back an entry with
    // ZNR_KOD_NEN set.
    if (r.ZNR_KOD_NEN != 0) return false;
    auto it = v.find(QStringLiteral("pav_frag"));
    // A missing or blank fragment narrows nothing; MZFILTR is asked only when there is something
    // to match.
    if (it == v.end() || it->second.trimmed().isEmpty()) return true;
    return dlg::MZFILTR(it->second, r.PAV.str()) == QLatin1String("1");
}

// In the list and not marked as no longer used (the fleet's code order: the
// fragment narrows the name order only).
bool usedEntry(st::Table& t, const fm::FilterVars&) { return rec(t).ZNR_KOD_NEN == 0; }

// The browse's tables, in use while it runs.
std::vector<std::shared_ptr<void>> useTables(st::Context& ctx) {
    // Held as shared_ptr<void>, a use can stay in a local for a modal run or be handed to a window
    // to keep. The pointer made by make_shared still destroys a real TableUse.
    std::vector<std::shared_ptr<void>> uses;
    auto use = [&](st::Table& t) { uses.push_back(std::make_shared<ui::TableUse>(t)); };
    use(ctx.table<db::PAVAD>());
    use(ctx.table<db::KORTA>());
    use(ctx.table<db::MEDKOR>());
    use(ctx.table<db::TAISEIL>());
    use(ctx.table<db::ZM01D>());
    use(ctx.table<db::ZUM01>());
    use(ctx.table<db::ZIM14>());
    return uses;
}

fm::BrowseDecl browseDecl(int list) {
    const bool fleet = fleetSettings();
    fm::BrowseDecl d;
    d.title = programListTitle(list);
    d.selectTip = QStringLiteral("Išrinkti pažymėtą");
    fm::ViewDecl& v = d.view;
    v.table = &db::PAVAD::decl();
    v.tableName = QStringLiteral("PAVAD");
    v.lines = 15;
    v.locatorLength = 31;
    v.columns = {
        {QStringLiteral("Kodas"), 50, true, [](st::Table& t) { return QString::number(rec(t).KOD); }, {}},
        {QStringLiteral("Pavadinimas"), 220, false, [](st::Table& t) { return rec(t).PAV.str(); }, {}},
        {QStringLiteral("Papildoma inf."), fleet ? 160 : 260, false, [](st::Table& t) { return additionalInfo(rec(t)); }, {}},
    };
    if (!fleet) v.columns.push_back({QString(), 0, false, [](st::Table& t) { return rec(t).STR2.str(); }, {}});
    fm::SortDecl byName;
    byName.tab = QStringLiteral("Pagal pavadinimą");
    byName.key = db::PAVAD::PAV_KEY;
    // Keeps the order inside one list: the ZNR standing in the buffer.
    byName.range = 1;
    byName.filter = inList;
    byName.locator = fm::LocatorKind::Text;
    byName.locatorField = fm::fieldIndex(db::PAVAD::decl(), &db::PAVAD_Rec::PAV);
    byName.locatorEntry = true;
    byName.entryLength = 35;
    byName.entryTip = QStringLiteral("Ieškoti pagal pavadinimą");
    byName.thumb = fm::Thumb::Alpha;
    // Copied only once the name order is complete, so range, filter and entry carry over and the
    // lines below state just the differences. Outside the fleet program the code order therefore
    // obeys the fragment too.
    fm::SortDecl byCode = byName;
    byCode.tab = QStringLiteral("kodą");
    byCode.key = db::PAVAD::NR_KEY;
    byCode.locator = fm::LocatorKind::Number;
    byCode.locatorField = fm::fieldIndex(db::PAVAD::decl(), &db::PAVAD_Rec::KOD);
    byCode.entryLength = 5;
    byCode.entryTip.clear();
    byCode.thumb = fm::Thumb::KeyStops;
    if (fleet) {
        byCode.filter = usedEntry;
        byCode.entryLength = 4;
    }
    v.sorts = {byName, byCode};
    v.update = [](st::Context& c) { PAV_T_FI(c); };
    // The input's name must stay the one inList looks up; under another name the fragment would
    // never be found and the list would not be narrowed.
    d.inputs = {{QStringLiteral("pav_frag"), QStringLiteral("Fragmentas:"), fleet ? 25 : 20}};
    if (fleet) {
        // The fleet's browse tells how the fragment is used, and names the
        // list it shows beside the prompt "Žinynas:"; it prints nothing.
        d.inputs[0].tip = QStringLiteral("Paieška pagal pavadinimo fragmentą.");
        d.inputs[0].message =
            QStringLiteral("Paieška pagal pavadinimo fragmentą. Įrašyti\npavadinimo fragmentą ir pelyte paspausti\nant sąrašo.");
        // A copy for the lambda below, which runs after this function has returned and its local
        // declaration is gone.
        const QString title = d.title;
        d.build = [title](fm::BrowseWindow& w, QVBoxLayout* box) {
            auto* head = new QLabel(QStringLiteral("Žinynas: ") + title, &w);
            head->setObjectName(QStringLiteral("listTitle"));
            box->insertWidget(0, head);
        };
        return d;
    }
    d.buttons = {{QStringLiteral("Spausdinti"), QStringLiteral("Spausdinti sąrašą."),
                  [](fm::BrowseWindow& w) {
                      // The full print of the list in the buffer, then the
                      // list as it now stands.
                      st::Context& c = w.view().context();
                      rpt::PAVAD_PRINT(c, rpt::sessionFromProgram(), PAV_T_P1(c), &w);
                      w.refresh();
                  },
                  false}};
    return d;
}

}  // namespace

// Asked afresh on each call, so the program number must be in app::state() before a browse is
// declared.
bool fleetSettings() { return app::state().PROGID == 12; }

// Joins the filled parts with "; " and leaves out blank ones, so no separator stands alone. In the
// fleet program an ASM_KOD of "123" and a PAR of "Vairuotojas" give "123; Vairuotojas", 16
// characters, under the limit of 20.
QString additionalInfo(const db::PAVAD_Rec& r) {
    if (fleetSettings()) {
        QString s;
        if (r.PAR.isBlank()) s = r.ASM_KOD.str();
        else if (!r.ASM_KOD.isBlank()) s = r.ASM_KOD.str().trimmed() + QStringLiteral("; ") + r.PAR.str().trimmed();
        else s = r.PAR.str();
        return cut(s, 20);
    }
    // These lists carry one text across three fields, so the pieces are joined with no separator
    // and then cut to 50 characters.
    if (r.ZNR == 33 || r.ZNR == 36) return cut(r.STR1.str() + r.STR2.str() + r.STR3.str(), 50);
    // Here PAP1 is a reference, and its group's name is shown instead of the entry's own fields;
    // this result is not cut.
    if (r.ZNR == 179) return groupName(r.PAP1);
    QString s;
    if (r.PAR.isBlank()) s = r.ASM_KOD.str();
    else if (!r.ASM_KOD.isBlank()) s = r.ASM_KOD.str() + QStringLiteral("; ") + r.PAR.str();
    else s = r.PAR.str();
    // STR2 stands alone when nothing precedes it, otherwise it follows a separator: "A1" and "x"
    // become "A1; x".
    if (!r.STR2.isBlank()) s = s.trimmed().isEmpty() ? r.STR2.str() : s + QStringLiteral("; ") + r.STR2.str();
    return cut(s, 50);
}

// The caller must have put the list number into the buffer. The table uses are declared before the
// window, so they are released only after it is destroyed.
int PAVAD_T1(st::Context& ctx, QWidget* parent) {
    const int list = ctx.table<db::PAVAD>().rec.ZNR;
    auto uses = useTables(ctx);
    // The declaration lives as long as the window; the list is fixed for it.
    fm::BrowseDecl d = browseDecl(list);
    fm::BrowseWindow w(ctx, d, parent);
    return w.run();
}

fm::BrowseWindow* openPAVAD_T1(std::shared_ptr<st::Context> ctx, int list, QWidget* parent) {
    auto uses = useTables(*ctx);
    auto& t = ctx->table<db::PAVAD>();
    t.clear();
    t.rec.ZNR = uint8_t(list);
    // Wipes a request left in the context; with a select request standing there the window would
    // open as a picker.
    fm::GLOBALREQUEST(*ctx) = 0;
    auto* w = new fm::BrowseWindow(*ctx, browseDecl(list), parent);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->keep(ctx);
    // The uses go to the window because this function returns while it is still open. The window
    // deletes itself on closing, so the returned pointer is good only until then.
    for (auto& u : uses) w->keep(u);
    return w;
}

// The number is stored as uint8_t, so it must lie within 0 to 255.
int PAV_T_E(st::Context& ctx, int list, QWidget* parent) {
    ctx.table<db::PAVAD>().rec.ZNR = uint8_t(list);
    return PAVAD_T1(ctx, parent);
}

// Each use defines one function with its list number fixed, which gives it the plain signature a
// Picker needs.
#define REFS_PAV_T_E(NAME, N) \
    int NAME(st::Context& ctx, QWidget* parent) { return PAV_T_E(ctx, N, parent); }
REFS_PAV_T_E(PAV_T_E_2, 2)
REFS_PAV_T_E(PAV_T_E_9, 9)
REFS_PAV_T_E(PAV_T_E_31, 31)
REFS_PAV_T_E(PAV_T_E_32, 32)
REFS_PAV_T_E(PAV_T_E_33, 33)
REFS_PAV_T_E(PAV_T_E_34, 34)
REFS_PAV_T_E(PAV_T_E_35, 35)
REFS_PAV_T_E(PAV_T_E_36, 36)
REFS_PAV_T_E(PAV_T_E37, 37)
REFS_PAV_T_E(PAV_T_E38, 38)
REFS_PAV_T_E(PAV_T_E_54, 54)
REFS_PAV_T_E(PAV_T_E_139, 139)
REFS_PAV_T_E(PAV_T_E_153, 153)
REFS_PAV_T_E(PAV_T_E_155, 155)
REFS_PAV_T_E(PAV_T_E_165, 165)
REFS_PAV_T_E(PAV_T_E_170, 170)
REFS_PAV_T_E(PAV_T_E_179, 179)
#undef REFS_PAV_T_E

fm::Lookup listLookup(st::Context& ctx, int list, Picker picker, int longName) {
    // The functions below hold the context by reference, so it must outlive the lookup and each
    // copy of it.
    fm::Lookup l;
    l.exists = [&ctx, list](int code) {
        auto& p = ctx.table<db::PAVAD>();
        // Cleared first so nothing of an earlier record remains beside the two key parts set here.
        p.clear();
        p.rec.ZNR = uint8_t(list);
        p.rec.KOD = int16_t(code);
        const bool found = p.get(db::PAVAD::NR_KEY);
        // A code that is not in the list is an ordinary answer here, so the error left by the read
        // is not passed on.
        ctx.error().clear();
        return found;
    };
    l.pick = [&ctx, list, picker](int* code, QWidget* parent) {
        ctx.table<db::PAVAD>().rec.KOD = int16_t(*code);
        fm::GLOBALREQUEST(ctx) = fm::R_SELECT;
        // PAV_T_E sets the list number itself; a given picker must set it or find it in the buffer
        // already.
        const int r = picker ? picker(ctx, parent) : PAV_T_E(ctx, list, parent);
        // On a cancelled browse the caller's code stays as it was.
        if (r != fm::RS_COMPLETED) return false;
        *code = ctx.table<db::PAVAD>().rec.KOD;
        return true;
    };
    l.name = [&ctx, list, longName](int code) { return PAVADIN2(ctx, list, code, longName); };
    return l;
}

fm::Lookup entryLookup(st::Context& ctx, int list, Picker picker) {
    fm::Lookup l;
    l.name = [&ctx, list](int code) { return dlg::PAVADIN(ctx, list, code).trimmed(); };
    l.pick = [&ctx, list, picker](int* code, QWidget* parent) {
        // Sets the number a given picker expects to find; without one, PAV_T_E does this.
        if (picker) ctx.table<db::PAVAD>().rec.ZNR = uint8_t(list);
        return listLookup(ctx, list, picker).pick(code, parent);
    };
    return l;
}

void setReferenceLookup(fm::FormWindow& w, QWidget* control, int list, int fieldIndex, bool required) {
    st::Table& t = w.table();
    const fm::Lookup l = listLookup(w.core().context(), list);
    w.setLookup(
        control,
        [&t, l, fieldIndex, required] {
            // Code 0 passes without reading the list unless the field is required; then 0 must
            // itself be an entry.
            const int code = t.field(fieldIndex).toInt();
            return (code == 0 && !required) || l.exists(code);
        },
        [&t, l, fieldIndex, &w] {
            // The browse works on a copy, so the form's field changes only after a completed
            // choice.
            int code = t.field(fieldIndex).toInt();
            return l.pick(&code, &w) && t.setField(fieldIndex, code);
        });
}

int& ZIN_NR() {
    static int n = 0;
    return n;
}

int PAVAD_T_31(st::Context& ctx, QWidget* parent) {
    ZIN_NR() = 31;
    ctx.table<db::PAVAD>().rec.ZNR = uint8_t(ZIN_NR());
    return PAVAD_T1(ctx, parent);
}

}  // namespace refs
