// The employee list "Visų darbuotojų sąrašas": seven tabs over the employee
// cards, counts of working and dismissed employees, the update handler, the
// HTML export, and the menus that open the employee's other records.
#include "dialogs/helpers.h"
#include "dialogs/mem.h"
#include "dialogs/messages.h"
#include "dialogs/values.h"
#include "forms/browse.h"
#include "hr/documents/declension.h"
#include "hr/employees/employees.h"
#include "hr/employees/filters.h"
#include "lists/lists_core.h"
#include "refs/pavad.h"
#include "report/picture.h"
#include "tables/absence.h"
#include "tables/employees.h"
#include "tables/payroll.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "tables/worktime.h"
#include "ui/bold_tab.h"
#include "ui/checkopen.h"
#include "ui/open_window.h"
#include "ui/procedures.h"
#include "ui/warnings.h"
#include "ui/window_context.h"
#include "users/rights.h"
#include "users/status.h"

#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace hr::emp {

// Declares, builds and opens the employee list window, either run to its end for a caller or
// opened as a window of its own. makeList takes the table uses, seeds and checks the data, then
// makes one ListState that the callbacks of listDecl share. Filters and counts read the firm and
// day from it, the totals callback writes the three counts, and onCurrent shows them in the
// widgets that build created. Buttons and menu items mostly start other procedures through
// start(), on the list's own context. The pointer returned here is one for the whole program, null
// at first, and is given by reference so that callers can set it.
QWidget*& windowParent() {
    static QWidget* p = nullptr;
    return p;
}

namespace {

db::ZM01D_Rec& rec(st::Table& t) { return fm::recordOf<db::ZM01D_Rec>(t); }

// The list's items start their procedures through the program's registry,
// on the list's context (the highlighted employee in its buffer) and over
// the list; a name not registered answers warning 6.
void start(fm::BrowseWindow& w, const char* proc, const QString& argument = QString()) {
    ui::Launch l;
    l.procedure = QString::fromLatin1(proc);
    l.argument = argument;
    l.ctx = &w.view().context();
    l.parent = &w;
    ui::procedures().start(l);
}

// The highlighted employee's given name (part 2) or surname (part 1) in the
// dative, in a message without a caption; the list has the focus again after it.
void showDative(fm::BrowseWindow& w, int part) {
    // sync() brings the highlighted row into the buffer; when it fails there is no name to show.
    if (!w.view().sync()) return;
    const db::ZM01D_Rec& z = rec(w.table());
    ui::MessageRequest m;
    // ZMOGUS first cuts the wanted part out of the full name, then ZMLINKS puts that part into the
    // dative, with L from the same record.
    m.text = docs::ZMLINKS(dlg::ZMOGUS(z.PVT.str(), part), docs::kDative, z.L.str());
    ui::messageSeam().ask(m);
    if (w.list()) w.list()->setFocus();
}

// What the list keeps besides its page.
struct ListState {
    // Not owned. The context must outlive the state, and with it each declaration whose callbacks
    // hold the state.
    st::Context* ctx = nullptr;
    QString firm;
    // Set once when the list is made, so the row filter and the counts judge "working" by the same
    // day.
    int32_t today = 0;
    // Written by totalsTake and shown by onCurrent: all cards, then the tab's working and
    // dismissed.
    int kaka = 0, working = 0, dismissed = 0;
    // This label and the combo below stay null until build has run, which is why onCurrent tests
    // both. The window they are created on owns them.
    QLabel* totals = nullptr;
    QComboBox* units = nullptr;
    std::vector<int> unitCodes;
};

// Turns the view's text variables into the typed ones the filters take. A variable not set yet
// gives an empty string, so kuri becomes 0, the same value as the combo's blank first entry.
ListVars varsOf(const ListState& s, const fm::FilterVars& v) {
    ListVars l;
    auto get = [&](const char* n) {
        auto it = v.find(QString::fromLatin1(n));
        return it == v.end() ? QString() : it->second;
    };
    l.fragment = get("pav_frag");
    l.kuri = get("kuri").toInt();
    l.today = s.today;
    l.firm = s.firm;
    return l;
}

// Position 126..132 of the user's rights flags is "2": the row's items hide.
bool hidden(st::Context& ctx, int position) { return userFlag(ctx, position) == 2; }

}  // namespace

namespace {

// The templates of one group of reference list 179, by code: name and code.
std::vector<std::pair<QString, int>> templatesOf(st::Context& ctx, int group) {
    std::vector<std::pair<QString, int>> rows;
    auto& p = ctx.table<db::PAVAD>();
    // Positions on the first row of list 179: the smallest 16-bit code makes the read start before
    // any real code, negative ones included.
    p.clear();
    p.rec.ZNR = 179;
    p.rec.KOD = INT16_MIN;
    p.setFrom(db::PAVAD::NR_KEY);
    // The key keeps a list's rows together, so the first row with another ZNR ends the read. Rows
    // of other groups are passed over, not stopped at.
    while (p.next() && p.rec.ZNR == 179)
        if (p.rec.PAP1 == group) rows.emplace_back(p.rec.PAV.str(), int(p.rec.KOD));
    // Reading past the last row leaves an end-of-file error; cleared, it is not taken for a
    // failure by a later check.
    ctx.error().clear();
    return rows;
}

}  // namespace

// Lets the user pick one template of a group and starts DOKUM_RTF with it. For a nonzero group,
// one template starts at once without a menu, several are offered at the cursor, and none means
// nothing happens.
void startTemplateDocument(st::Context& ctx, int group, QWidget* over) {
    QMenu m(over);
    buildDocumentMenu(ctx, m, group);
    const QList<QAction*> items = m.actions();
    QAction* chosen = items.size() == 1 ? items.front() : items.isEmpty() ? nullptr : m.exec(QCursor::pos());
    // Null means no template or a menu closed without a choice. Entries without a code, such as
    // separators, have no valid data and start nothing either.
    if (!chosen || !chosen->data().isValid()) return;
    ui::Launch l;
    l.procedure = QStringLiteral("DOKUM_RTF");
    l.argument = QStringLiteral("0 ") + QString::number(chosen->data().toInt());
    l.ctx = &ctx;
    l.parent = over;
    ui::procedures().start(l);
}

// The document menu: the templates of reference list 179 by group, each
// item holding its template code.
void buildDocumentMenu(st::Context& ctx, QMenu& menu, int group) {
    // One group is listed flat, names cut to 35 characters. The titles, submenus and separators
    // below belong to the full menu, asked for with group 0.
    if (group != 0) {
        for (const auto& [name, code] : templatesOf(ctx, group)) menu.addAction(name.left(35))->setData(code);
        return;
    }
    const bool logged = !app::mem().MVAR.trimmed().isEmpty();
    struct Group {
        int no;
        const char* title;
        int right;
        bool onlyNobody;
    };
    // Group number, title, position in the rights flags (0 means none is tested), and whether the
    // group shows just when MVAR is blank, as for group 10.
    const Group groups[] = {{1, "Priėmimas", 126, false}, {2, "Atleidimas", 126, false},   {3, "Darbo sutartys", 126, false},
                            {4, "Atostogos", 127, false}, {5, "Pasikeitimai", 126, false}, {10, "Prašymai, pasiūlymai", 0, true}};
    int items = 0;
    for (const Group& g : groups) {
        if (g.onlyNobody && logged) continue;
        if (g.right && userFlag(ctx, g.right) == 2) continue;
        const std::vector<std::pair<QString, int>> rows = templatesOf(ctx, g.no);
        // Tested before a submenu is made, so a group without templates leaves neither a title nor
        // a separator.
        if (rows.empty()) continue;
        // Not added at the very top, where the menu would otherwise begin with a separator.
        if (logged && (g.no == 4 || g.no == 5) && !menu.isEmpty()) menu.addSeparator();
        QMenu* into = &menu;
        // Groups 1 and 2 with a single template put it straight into the menu. With two or more
        // they get a submenu, and groups from 3 up get one even for a single template.
        if (rows.size() > 1 || g.no >= 3) into = menu.addMenu(QString::fromUtf8(g.title));
        for (const auto& [name, code] : rows) {
            // The count runs on across the groups: values 0 to 99 pass, so the hundredth template
            // is added and the next one is not.
            if (items++ >= 100) break;  // MENIU_NR holds 100 templates
            into->addAction(name)->setData(code);
        }
        if (g.no == 2 || g.no == 3 || g.no == 4) menu.addSeparator();
    }
}

namespace {

// Describes the whole window without opening anything. The callbacks that need the state hold the
// shared pointer by value, so it lives as long as the declaration or a copy of it.
fm::BrowseDecl listDecl(std::shared_ptr<ListState> s) {
    fm::BrowseDecl d;
    d.title = QStringLiteral("Visų darbuotojų sąrašas");
    d.closeText = QStringLiteral("&Uždaryti");
    fm::editingButtons(d);
    fm::ViewDecl& v = d.view;
    v.table = &db::ZM01D::decl();
    v.tableName = QStringLiteral("ZM01D");
    v.lines = 15;
    v.locatorLength = 35;
    const char* tabs[] = {"Visi darbuotojai",
                          "Dirbantys",
                          "Atleisti",
                          "pagal tab. nr.",
                          "Dirbantys padalinio darbuotojai",
                          "Nenaudojamos kortelės",
                          "Ne įmonės darbuotojai"};
    // k is the tab number from 1, as listPasses and listCond expect it, while the view's sort()
    // counts from 0. Hence the "+ 1" wherever a sort is turned into a tab.
    for (int k = 1; k <= 7; ++k) {
        fm::SortDecl sd;
        sd.tab = QString::fromUtf8(tabs[k - 1]);
        // One tab is ordered and searched by number. The rest share the name key and differ in
        // their filter, so key, locator, field and thumb have to switch together.
        const bool number = k == O_NUMBER;
        sd.key = number ? db::ZM01D::TN_KEY : db::ZM01D::PVT_KEY;
        sd.locator = number ? fm::LocatorKind::Number : fm::LocatorKind::Text;
        sd.locatorField = number ? fm::fieldIndex(db::ZM01D::decl(), &db::ZM01D_Rec::TN)
                                 : fm::fieldIndex(db::ZM01D::decl(), &db::ZM01D_Rec::PVT);
        sd.locatorEntry = true;
        sd.entryTip = k == 1   ? QStringLiteral("Ieškoti pagal pavardę")
                      : number ? QStringLiteral("Tabelinis numeris")
                               : QStringLiteral("Pavardė, vardas, tėvo vardas");
        sd.thumb = number ? fm::Thumb::KeyStops : fm::Thumb::Alpha;
        // k is captured by value because the loop goes on changing it. The variables are converted
        // anew at each call, so a changed fragment or unit takes effect without rebuilding the
        // declaration.
        sd.filter = [s, k](st::Table& t, const fm::FilterVars& vars) { return listPasses(*s->ctx, k, rec(t), varsOf(*s, vars)); };
        v.sorts.push_back(sd);
    }
    auto num = [](const char* pic, auto value) { return rpt::format(QString::fromLatin1(pic), value); };
    v.columns = {
        {QStringLiteral("Tabelio Nr."), 60, true, [num](st::Table& t) { return num("@n_5B", int(rec(t).TN)); }, {}},
        {QStringLiteral("Pavardė, Vardas"), 220, false, [](st::Table& t) { return rec(t).PVT.str(); },
         [](st::Table& t) -> std::optional<fm::CellColors> {
             // No colours means the normal look; a card for which DIRBA gives anything but 1 is
             // shown in red, as the legend under the list says.
             if (usr::DIRBA(rec(t)) == 1) return std::nullopt;
             const QColor red(255, 0, 0);
             return fm::CellColors{red, QColor(), red, QColor()};
         }},
        {QStringLiteral("Pareigos"), 180, false, [s](st::Table& t) { return refs::PAVADIN2(*s->ctx, 33, rec(t).PAR); }, {}},
        fm::col(&db::ZM01D_Rec::DPDAT, QStringLiteral("Priėmimo"), 80, QStringLiteral("@d10-b")),
        fm::col(&db::ZM01D_Rec::ATDAT, QStringLiteral("Atleidimo"), 80, QStringLiteral("@d10-b")),
        {QStringLiteral("I"), 45, true, [num](st::Table& t) { return num("@n_5.3b", rec(t).ETATAS.value()); }, {}},
        {QStringLiteral("II"), 45, true, [num](st::Table& t) { return num("@n_5.3b", rec(t).ETATAS2.value()); }, {}},
        {QStringLiteral("Adresas"), 220, false, [](st::Table& t) { return rec(t).ADR.str(); }, {}},
        {QStringLiteral("Asmens kodas"), 95, false, [num](st::Table& t) { return num("@n011B", rec(t).ASM_KOD.value()); }, {}},
        {QStringLiteral("Serija"), 40, false, [](st::Table& t) { return rec(t).SOC_SER.str(); }, {}},
        {QStringLiteral("Nr."), 60, false, [num](st::Table& t) { return num("@n07B", int64_t(rec(t).SOC_NR)); }, {}},
    };
    // All cards, and the tab's working and dismissed.
    v.totalsCount = [s](int sort, const fm::FilterVars& vars) {
        // Must select the same rows as listPasses does for this tab, or the totals would disagree
        // with the rows shown. Sort 1, for example, asks for tab 2.
        const st::Cond view = listCond(*s->ctx, sort + 1, varsOf(*s, vars));
        const st::Cond working = countsWorkingCond(s->today);
        // totalsTake reads the results by this order. The empty condition ignores the tab: with
        // 120 cards and a tab of 90 rows, 70 of them working, the counts are 120, 70 and 20.
        return std::vector<st::Cond>{st::Cond(), view && working, view && !working};
    };
    v.totalsTake = [s](const std::vector<int64_t>& n) {
        s->kaka = int(n[0]);
        s->working = int(n[1]);
        s->dismissed = int(n[2]);
    };
    v.update = [](st::Context& c) { ZM0_T_I(c); };
    // The entry's name must stay the one varsOf looks up, since the typed text reaches the filter
    // as the variable pav_frag.
    d.inputs = {{QStringLiteral("pav_frag"), QStringLiteral("Fragmentas:"), 25}};

    // Makes a button that is marked as needing a row, so its action has a highlighted employee to
    // work on.
    auto needRow = [](QString text, QString tip, std::function<void(fm::BrowseWindow&)> run) {
        fm::ButtonDecl b;
        b.text = std::move(text);
        b.tip = std::move(tip);
        b.run = std::move(run);
        b.needsRow = true;
        return b;
    };
    d.buttons = {
        needRow(QStringLiteral("Trumpa forma"), QStringLiteral("Darbuotojo duomenų taisymas trumpoje formoje"),
                [](fm::BrowseWindow& w) {
                    st::Context& c = w.view().context();
                    // The form edits the record in the context's buffer, so the highlighted row
                    // must be there first; otherwise another employee's card could be opened.
                    if (!w.view().sync()) return;
                    // ZM01D_F5 refuses any request but a change, so it is called with that request
                    // set.
                    fm::callWith(c, fm::R_CHANGE, [&] { ZM01D_F5(c); });
                }),
        needRow(QStringLiteral("EXP į HTM"), QStringLiteral("Sukurti HTML pagal sąrašą"),
                [](fm::BrowseWindow& w) { HTML_EXPORT(w.view().context(), w, &w); }),
        needRow(QStringLiteral("Spausdinti [F10] *"),
                QStringLiteral("Detalus darbuotojų sąrašo spausdinimas (priklauso nuo esamo vaizdavimo)"),
                [](fm::BrowseWindow& w) {
                    // The list of the tab: its kind, and the unit chosen on the
                    // fifth; the working and the dismissed also in short.
                    const int tab = w.view().sort() + 1;
                    // Indexed by tab number less one. Tab 4 has the same cards as tab 1, ordered
                    // by number, so both give 0. Tab 5 gives 1 like tab 2 and is narrowed by the
                    // unit.
                    static const int kinds[] = {0, 1, 2, 0, 1, 3, 4};
                    const int kind = tab >= 1 && tab <= 7 ? kinds[tab - 1] : 0;
                    const int unit = tab == 5 ? w.view().var(QStringLiteral("kuri")).toInt() : 0;
                    // Kind and unit travel as one text: tab 5 with unit 12 gives "1|12", tab 6
                    // gives "3|0".
                    const QString argument = QStringLiteral("%1|%2").arg(kind).arg(unit);
                    if (tab == 2 || tab == 3) {
                        QMenu m(&w);
                        QAction* full = m.addAction(QStringLiteral("Detalus sąrašas"));
                        m.addSeparator();
                        QAction* simple = m.addAction(QStringLiteral("Nedetalus sąrašas"));
                        // Closing the menu gives null, which equals neither action, so nothing is
                        // printed and just the focus goes back to the list.
                        QAction* a = m.exec(QCursor::pos());
                        if (a == full) start(w, "DARB_R", argument);
                        else if (a == simple) start(w, "DARB_R_SIMPLE", argument);
                    } else {
                        start(w, "DARB_R", argument);
                    }
                    if (w.list()) w.list()->setFocus();
                }),
        needRow(QStringLiteral("Įsakymai"), QStringLiteral("Įsakymų spausdinimas."),
                [](fm::BrowseWindow& w) {
                    st::Context& c = w.view().context();
                    // The employee number in the argument is read from the buffer after the menu
                    // closes, so the row is brought in first. Number 27 and template 12 give
                    // "27|12".
                    if (!w.view().sync()) return;
                    QMenu m(&w);
                    buildDocumentMenu(c, m);
                    if (QAction* a = m.exec(QCursor::pos()); a && a->data().isValid())
                        start(w, "DOKUM_RTF", QStringLiteral("%1|%2").arg(int(rec(w.table()).TN)).arg(a->data().toInt()));
                }),
        needRow(QStringLiteral("Prašymai. pranešimai"), QString(),
                [](fm::BrowseWindow& w) {
                    QMenu m(&w);
                    const char* items[][2] = {{"Prašymas priimti", "PRAS_PRIIMTI_R"},
                                              {"Prašymas dėl DU ir NPD mokėjimo", "PRAS_DU_R"},
                                              {"Prašymas dėl atostoginių mokėjimo", "PRAS_ATOST_R"},
                                              {"Prašymas atleisti", "PRAS_ATLEISTI_R"}};
                    // Pairs each action with its procedure, so the choice is found by comparing
                    // pointers. No entry is null, so a menu closed without a choice starts
                    // nothing.
                    std::vector<std::pair<QAction*, const char*>> acts;
                    for (auto& it : items) acts.emplace_back(m.addAction(QString::fromUtf8(it[0])), it[1]);
                    m.addSeparator();
                    acts.emplace_back(m.addAction(QStringLiteral("Pranešimas apie darbo sąlygas")), "PRAN_DARB_SAL_R");
                    QAction* a = m.exec(QCursor::pos());
                    for (auto& [act, name] : acts)
                        if (a == act) start(w, name);
                }),
        needRow(QStringLiteral("vardas"), QString(), [](fm::BrowseWindow& w) { showDative(w, 2); }),
        needRow(QStringLiteral("pavardė"), QString(), [](fm::BrowseWindow& w) { showDative(w, 1); }),
    };

    // Adds the list's own widgets above the table part and builds the menu bar. It fills totals
    // and units in the shared state, which onCurrent then keeps up to date.
    d.build = [s](fm::BrowseWindow& w, QVBoxLayout* top) {
        st::Context& c = *s->ctx;
        ui::boldSelectedTab(w.tabBar());
        // The fifth tab's unit choice.
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(QStringLiteral("Padalinys:"), &w));
        s->units = new QComboBox(&w);
        s->units->setObjectName(QStringLiteral("units"));
        // The blank entry has code 0, the value kuri has while no unit is chosen, so onCurrent can
        // find it by data like the others.
        s->units->addItem(QString(), 0);
        s->unitCodes.push_back(0);
        // The units are list 2. As in templatesOf, the read starts at the smallest code and ends
        // at the first row of another list.
        auto& pa = c.table<db::PAVADA>();
        pa.clear();
        pa.rec.ZNR = 2;
        pa.rec.KOD = INT16_MIN;
        pa.setFrom(db::PAVADA::NR_KEY);
        // The name is padded to 35 characters and the code to 4. The bare code goes into the item
        // data, which is what the filter uses.
        while (pa.next() && pa.rec.ZNR == 2)
            s->units->addItem(QStringLiteral("%1  %2").arg(pa.rec.PAV.str(), -35).arg(int(pa.rec.KOD), 4), int(pa.rec.KOD));
        // End of file is the normal end when list 2 is the last one in the table; any other error
        // is reported with the table's name. The combo keeps the units read so far.
        if (c.errorCode() != 0 && c.errorCode() != st::E_EOF) ui::STANDARDWARNING(c, 35, QStringLiteral("PAVADA"));
        c.error().clear();
        row->addWidget(s->units, 1);
        top->addLayout(row);
        // activated comes from the user's choice alone, not from setCurrentIndex. With
        // currentIndexChanged, the update in onCurrent would set the variable and refresh again.
        QObject::connect(s->units, &QComboBox::activated, &w, [s, &w](int i) {
            w.view().setVar(QStringLiteral("kuri"), QString::number(s->units->itemData(i).toInt()));
            w.refresh();
        });
        s->totals = new QLabel(&w);
        s->totals->setObjectName(QStringLiteral("totals"));
        auto* legend = new QLabel(QStringLiteral("Raudonai pažymėti darbuotojai - atleisti"), &w);
        auto* info = new QHBoxLayout;
        info->addWidget(s->totals);
        info->addStretch();
        info->addWidget(legend);
        top->addLayout(info);

        // The menus.
        auto* bar = new QMenuBar(&w);
        top->setMenuBar(bar);
        QMenu* more = bar->addMenu(QStringLiteral("Papildoma informacija"));
        QMenu* print = bar->addMenu(QStringLiteral("Spausdinti"));
        struct Item {
            QMenu* menu;
            const char* text;
            const char* proc;
            int right;
        };
        // The last value is a position in the rights flags; 0 means the item is shown to everyone.
        const Item items[] = {
            {more, "Šeimos nariai", "SEIMA_T", 128},
            {more, "Kvalifikacijos kėlimai", "KVALIF_T", 131},
            {more, "Atestacijos", "ATEST_T", 131},
            {more, "Atostogos", "ATOST_T", 127},
            {more, "Paskatinimai ir nuobaudos", "PASKNB_T", 131},
            {more, "Karinė tarnyba", "ARM_TARP", 131},
            {more, "Atostogų grafikas", "ATOST_GRAFIKAI", 127},
            {more, "&Komandiruočių įsakymai", "KOMANDIRUOTES_T", 130},
            {more, "Kvalifikacijos kėlimų įsakymai", "KVALIFIKACIJOS_T", 0},
            {more, "&Atostogų įsakymas grupėms", "ATOIS_GR", 127},
            {more, "DSS mokymai", "DSS_MOK", 0},
            {print, "Darbo sutartis", "DARB_SUT_SPAUSD", 126},
            {print, "Asmens kortelė", "KORT_R_S", 126},
            {print, "&Išduotas inventorius", "INVENTOR_R", 131},
            {print, "&Paskatinimai ir nuobaudos", "PASKNUOB_R", 131},
            {print, "&Asmens higienos knygelės *", "ZMHIG_R", 131},
            {print, "Pasirinkto darbuotojo darbo pažymėjimas", "DPAS_F_R2", 126},
            {print, "&Darbuotojų darbo pažymėjimai", "DPAS_F_R", 126},
            {print, "Atostogų suteikimo lapelis", "T6_R", 127},
            {print, "Atostogų suteikimo lapelis (nauja forma)", "T6_R2", 127},
        };
        for (const Item& it : items) {
            QAction* a = it.menu->addAction(QString::fromUtf8(it.text));
            // Decided once, while the window is built. SEIMA_T is hidden when flag 128 is 2, while
            // DSS_MOK with 0 skips the test.
            a->setVisible(!(it.right && hidden(c, it.right)));
            // The pointer is copied for the handler because the items array is gone once build
            // returns; the literal it points to stays for the whole run.
            const char* proc = it.proc;
            QObject::connect(a, &QAction::triggered, &w, [&w, proc] {
                // The started procedure works on this list's context, so the highlighted row goes
                // into the buffer before it starts.
                w.view().sync();
                start(w, proc);
                w.refresh();
            });
        }
        // Both order submenus depend on the same flag, so they appear or disappear together.
        const bool orders = !hidden(c, 126);
        QMenu* fresh = print->addMenu(QStringLiteral("&Nauji įsakymai"));
        QMenu* old = print->addMenu(QStringLiteral("&Seni įsakymai"));
        // A submenu's entry is hidden through its menuAction; setVisible on the QMenu itself would
        // open or close the popup.
        fresh->menuAction()->setVisible(orders);
        old->menuAction()->setVisible(orders);
        const char* newOrders[][2] = {{"Įsakymas apie priėmimą į darbą", "D1_R2"},
                                      {"Įsakymas apie atlyginimo pakeitimą", "D1_R3"},
                                      {"Įsakymas apie pervedimą į kitą darbą", "D5_R2"},
                                      {"Įsakymas dėl atleidimo iš darbo", "D8_R2"},
                                      {"Įsakymas &paskatinimas/nuobauda", "PNB_R"}};
        const char* oldOrders[][2] = {{"Įsakymas apie priėmimą į darbą", "D1_R"},
                                      {"Įsakymas apie pervedimą į kitą darbą", "D5_R"},
                                      {"Įsakymas dėl atleidimo iš darbo", "D8_R"}};
        for (auto& o : newOrders) {
            const char* proc = o[1];
            QObject::connect(fresh->addAction(QString::fromUtf8(o[0])), &QAction::triggered, &w, [&w, proc] { start(w, proc); });
        }
        for (auto& o : oldOrders) {
            const char* proc = o[1];
            QObject::connect(old->addAction(QString::fromUtf8(o[0])), &QAction::triggered, &w, [&w, proc] { start(w, proc); });
        }
    };
    d.onCurrent = [s](fm::BrowseWindow& w) {
        st::Table& t = w.table();
        // With an empty list the buffer holds no highlighted employee, so the last name is left as
        // it was.
        if (!w.view().empty()) app::state().PAVARDE = rec(t).PVT.str();
        if (s->totals)
            s->totals->setText(QStringLiteral("Viso darbuotojų: %1    Dirbančių: %2    Atleistų: %3")
                                   .arg(s->kaka)
                                   .arg(s->working)
                                   .arg(s->dismissed));
        if (s->units) {
            // The variable leads and the combo follows, so a unit set elsewhere is shown too. A
            // code not in the list gives -1 and leaves the combo alone.
            const int kuri = w.view().var(QStringLiteral("kuri")).toInt();
            const int at = s->units->findData(kuri);
            if (at >= 0 && s->units->currentIndex() != at) s->units->setCurrentIndex(at);
            // The unit can be changed just on its own tab. The chosen code stays in the variable
            // when another tab is opened and applies again on return.
            s->units->setEnabled(w.view().sort() + 1 == O_UNIT);
        }
    };
    return d;
}

// Only tells the user: the answer is not used, and the list opens whether or not the holiday table
// has rows.
void holidaysWarning(st::Context& ctx) {
    auto& s = ctx.table<db::SVENTINES>();
    if (s.records() > 0) return;
    ui::MessageRequest m;
    m.caption = QStringLiteral("Dėmesio");
    m.text = QStringLiteral(
        "Neužpildytas šventinių dienų sąrašas vistralo apskaitoje!|         Užpildyti reikia "
        "vistralo apskaitoje:           |      meniu: žinynai\\šventinės dienos ir užpildyti.        ");
    m.buttons = ui::B_OK;
    ui::messageSeam().ask(m);
}

// Common part of both ways to open the list. The table uses go back through the last parameter
// because the two callers hold them differently: one in a local, the other in the window.
fm::BrowseWindow* makeList(st::Context& ctx, QWidget* parent, std::vector<std::shared_ptr<void>>& uses) {
    // Must come first, since seeding the absence types and counting the holidays already work on
    // these tables.
    uses = useListTables(ctx);
    seedAbsenceTypes(ctx);
    holidaysWarning(ctx);
    auto s = std::make_shared<ListState>();
    s->ctx = &ctx;
    s->firm = companyCode(ctx);
    s->today = app::today();
    auto decl = std::make_shared<fm::BrowseDecl>(listDecl(s));
    fm::GLOBALREQUEST(ctx) = fm::GLOBALREQUEST(ctx);  // the request the list was called with stays
    auto* w = new fm::BrowseWindow(ctx, *decl, parent);
    // The window was built from a reference to this declaration, so it takes a share in it; the
    // local pointer ends with this function.
    w->keep(decl);
    w->keep(s);
    return w;
}

}  // namespace

// Gives the declaration alone: no table is opened here and no window made, so the caller sees to
// the tables and keeps ctx alive. Until a window runs build, totals and units stay null.
fm::BrowseDecl employeeListDecl(st::Context& ctx) {
    auto s = std::make_shared<ListState>();
    s->ctx = &ctx;
    s->firm = companyCode(ctx);
    s->today = app::today();
    return listDecl(s);
}

// Returns the holders of the table uses; the tables stay in use as long as the caller keeps them.
// A table added to the list belongs in one of the two sets below, by whether it may be created
// here.
std::vector<std::shared_ptr<void>> useListTables(st::Context& ctx) {
    std::vector<std::shared_ptr<void>> uses;
    auto use = [&](st::Table& t, uint8_t create) { uses.push_back(std::make_shared<ui::TableUse>(t, create)); };
    const std::vector<st::Table*> made = {
        &ctx.table<db::ZM01D>(),    &ctx.table<db::ZM01DRK>(),   &ctx.table<db::SEIMA>(),       &ctx.table<db::ARMIJA>(),
        &ctx.table<db::ATOIST>(),   &ctx.table<db::ATOST>(),     &ctx.table<db::ATEST>(),       &ctx.table<db::DEP>(),
        &ctx.table<db::DTABEL>(),   &ctx.table<db::DUT01>(),     &ctx.table<db::INVENTORIUS>(), &ctx.table<db::ISK>(),
        &ctx.table<db::KVALIF>(),   &ctx.table<db::PAPILD>(),    &ctx.table<db::PASKNUOB>(),    &ctx.table<db::PASKYR>(),
        &ctx.table<db::PAVEIKSL>(), &ctx.table<db::SVENTINES>(), &ctx.table<db::TAISEIL>(),     &ctx.table<db::ZMDHI>(),
        &ctx.table<db::ZMHIG>(),    &ctx.table<db::ZMIHI>(),     &ctx.table<db::ZMSUT>(),       &ctx.table<db::ZM01_COM>(),
        &ctx.table<db::ATGRAF>(),   &ctx.table<db::KOM_DIRB>(),  &ctx.table<db::DSSASM>(),      &ctx.table<db::ZIM14>(),
        &ctx.table<db::VTEK>()};
    // The payroll program's and the reference tables must already exist.
    const std::vector<st::Table*> existing = {&ctx.table<db::ISKM>(), &ctx.table<db::PAVAD>(), &ctx.table<db::PAVADA>()};
    std::vector<st::Table*> all = made;
    all.insert(all.end(), existing.begin(), existing.end());
    // What their opens check, fetched for all of them at once.
    ctx.prepareOpen(all);
    // The 1 allows a missing table to be created, the 0 below does not.
    for (st::Table* t : made) use(*t, 1);
    for (st::Table* t : existing) use(*t, 0);
    return uses;
}

// Needs ATOIST in use already. A failure is reported only if an error code was set, and the error
// is then cleared so the checks that follow do not see it.
void seedAbsenceTypes(st::Context& ctx) {
    if (!lists::fillBuiltInTypes(ctx) && ctx.errorCode()) dlg::KLAIDAIRASANT(ctx, QStringLiteral("ATOIST"));
    ctx.error().clear();
}

// Runs the list and returns its result when it is closed. The uses are declared before the window,
// so they are destroyed after it and the tables stay in use until the window is gone.
int ZM01D_T(st::Context& ctx, QWidget* parent) {
    std::vector<std::shared_ptr<void>> uses;
    std::unique_ptr<fm::BrowseWindow> w(makeList(ctx, parent, uses));
    // The unique_ptr deletes the window; deletion on close as well would free it twice.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    return w->run();
}

// Returns a window that deletes itself on close, so the caller must not delete it. As this
// function returns before the window closes, the window itself must hold everything it uses.
fm::BrowseWindow* openZM01D_T(std::shared_ptr<st::Context> ctx, QWidget* parent) {
    // Cleared before makeList, which leaves the request as it finds it.
    fm::GLOBALREQUEST(*ctx) = 0;
    std::vector<std::shared_ptr<void>> uses;
    fm::BrowseWindow* w = makeList(*ctx, parent, uses);
    w->setAttribute(Qt::WA_DeleteOnClose);
    // The state has just a bare pointer to the context, so the window's share is what keeps the
    // context alive.
    w->keep(ctx);
    // Without this the uses would end with the local vector, and the list would be left without
    // its tables.
    for (auto& u : uses) w->keep(u);
    return w;
}

// Entry for the program's menu: gives the list a context from windowContext and no parent.
// MENU_YRA is set to 1 before the window is built.
fm::BrowseWindow* ZM01D_S(const ui::Launch& l) {
    app::mem().MENU_YRA = 1;
    auto ctx = ui::windowContext(l);
    fm::BrowseWindow* w = openZM01D_T(ctx, nullptr);
    // Tied to the window's destruction, so the mark is reset however the window goes away, not
    // just on the close button.
    QObject::connect(w, &QObject::destroyed, [] { app::mem().MENU_YRA = 0; });
    ui::openWindow(l, w);
    return w;
}

}  // namespace hr::emp
