// The employee list on the fixture company: what each tab shows, the
// colours and counts, the absence types it seeds, the holiday warning and
// the HTML export of its rows.
#include "company.h"
#include "forms/browse.h"
#include "forms/browse_view.h"
#include "hr/employees/employees.h"
#include "hr/employees/filters.h"
#include "hr/employees/html_export.h"
#include "storage/connection.h"
#include "support/modal_closer.h"
#include "support/window_lookup.h"
#include "tables/absence.h"
#include "ui/procedures.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>

#include <map>

using namespace emp_test;
using forms_test::onModal;

namespace {

// Reads only the page now loaded, in display order, and takes column 1, the employee's name. The
// expected lists therefore check both the filter and the sort order of the tab.
QStringList names(fm::BrowseWindow& w) {
    QStringList n;
    for (const fm::PageRow& r : w.view().page()) n << r.cells.value(1);
    return n;
}

// Adds nothing to Company. It only gives these tests a suite name of their own, so that the
// instantiation below runs them on each backend.
class List : public Company {};

}  // namespace

TEST_P(List, EachTabShowsItsEmployees) {
    bool ran = false;
    // The handler is registered first and runs when ZM01D_T, called at the end of the test, opens
    // its window. It has to close that window itself for the call to return. The flag shows that
    // the handler really ran, since otherwise none of its expectations would have been checked.
    onModal<fm::BrowseWindow>([&](fm::BrowseWindow* w) {
        ran = true;
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Visų darbuotojų sąrašas"));
        EXPECT_EQ(names(*w), (QStringList{"Adomaitis Jonas", "Baranauskienė Ona", "Celiešius Petras", "Gintalas Kazys"}));
        // The dismissed and the leaving employee in red; the totals by the
        // first position's dismissal date.
        const auto& page = w->view().page();
        // Colours are held per column, and index 1 is the name. Page rows follow the name order,
        // so row 0 is Adomaitis, row 1 the dismissed Baranauskienė and row 2 the leaving
        // Celiešius.
        EXPECT_FALSE(page[0].colors[1].has_value());
        ASSERT_TRUE(page[1].colors[1].has_value());
        EXPECT_EQ(page[1].colors[1]->text, QColor(255, 0, 0));
        EXPECT_TRUE(page[2].colors[1].has_value());
        auto* totals = w->findChild<QLabel*>(QStringLiteral("totals"));
        ASSERT_TRUE(totals);
        // The first number counts the whole table, the other two only the employees that pass the
        // tab's filter. Here 7 are on file, and 3 + 1 = 4 are listed on this tab.
        EXPECT_EQ(totals->text(), QStringLiteral("Viso darbuotojų: 7    Dirbančių: 3    Atleistų: 1"));
        EXPECT_EQ(page[0].cells.value(2), QStringLiteral("Direktorius"));
        EXPECT_EQ(page[0].cells.value(3), QStringLiteral("2020.03.01"));

        // Tabs are numbered from 0 here. Celiešius, coloured on the first tab, is still among the
        // working, and Baranauskienė alone is on the next tab.
        w->setSort(1);
        EXPECT_EQ(names(*w), (QStringList{"Adomaitis Jonas", "Celiešius Petras", "Gintalas Kazys"}));
        w->setSort(2);
        EXPECT_EQ(names(*w), (QStringList{"Baranauskienė Ona"}));
        w->setSort(3);
        QStringList numbers;
        // The staff number cell is padded on the left, so it is trimmed before it is compared.
        for (const fm::PageRow& r : w->view().page()) numbers << r.cells.value(0).trimmed();
        EXPECT_EQ(numbers, (QStringList{"1", "2", "3", "7"}));
        w->setSort(4);
        EXPECT_TRUE(names(*w).isEmpty()) << "no employee has unit 0 before a unit is chosen";
        auto* units = w->findChild<QComboBox*>(QStringLiteral("units"));
        ASSERT_TRUE(units);
        // Looks the unit up by its code, 2, and gets its position in the box, or -1 if the code is
        // absent. The two numbers need not agree.
        const int gamyba = units->findData(2);
        ASSERT_GE(gamyba, 0);
        units->setCurrentIndex(gamyba);
        // Qt sends activated only when a user picks an entry. Setting the index from code does
        // not, so the signal is emitted by hand to make the list take the new unit.
        emit units->activated(gamyba);
        EXPECT_EQ(names(*w), (QStringList{"Celiešius Petras", "Gintalas Kazys"}));
        w->setSort(5);
        EXPECT_EQ(names(*w), (QStringList{"Daukantas Tomas"}));
        w->setSort(6);
        EXPECT_EQ(names(*w), (QStringList{"Eidukas Rokas"}));

        // The fragment on the first tab, ignoring case.
        w->setSort(0);
        QLineEdit* frag = w->input(QStringLiteral("pav_frag"));
        ASSERT_TRUE(frag);
        frag->setText(QStringLiteral("TRAS"));
        // setText does not finish the edit either, so the signal that applies the fragment is
        // emitted here. "TRAS" then matches the end of "Petras", which also shows that the given
        // name is searched and not only the surname.
        emit frag->editingFinished();
        EXPECT_EQ(names(*w), (QStringList{"Celiešius Petras"}));
        // The highlighted employee's name is the program's PAVARDE.
        EXPECT_EQ(app::state().PAVARDE, QStringLiteral("Celiešius Petras"));
        w->doClose();
    });
    hr::emp::ZM01D_T(*ctx);
    EXPECT_TRUE(ran);
    // The holiday warning, since the fixture has no public holidays.
    ASSERT_FALSE(seam.shown.empty());
    EXPECT_TRUE(seam.shown.front().text.startsWith(QStringLiteral("Neužpildytas šventinių dienų sąrašas")));
}

TEST_P(List, FirstOpeningSeedsTheAbsenceTypesOnce) {
    // The second opening finds the types already there. If it seeded them again, the count below
    // would be above 15 or the adding would fail.
    for (int i = 0; i < 2; ++i) {
        onModal<fm::BrowseWindow>([](fm::BrowseWindow* w) { w->doClose(); });
        hr::emp::ZM01D_T(*ctx);
    }
    st::Context c(inst->store());
    auto& a = c.table<db::ATOIST>();
    ASSERT_TRUE(a.open());
    EXPECT_EQ(a.records(), 15);
    a.clear();
    a.rec.ID = 12;
    ASSERT_TRUE(a.get(db::ATOIST::ID_KEY));
    EXPECT_EQ(a.rec.PAV.str(), QStringLiteral("Neatvykimas į darbą kitų teisės aktų nustatytu laikotarpiu"));
    EXPECT_EQ(a.rec.TIPAS, 1);
    a.rec.ID = 13;
    ASSERT_TRUE(a.get(db::ATOIST::ID_KEY));
    EXPECT_EQ(a.rec.SD_POZ, 0);
}

TEST_P(List, HtmlExportOfTheShownAndOfAllRows) {
    QTemporaryDir dir;
    const QString before = QDir::currentPath();
    // Both choices are expected to write the same three rows, because the tab's filter applies to
    // both and all its employees fit on one page.
    for (const char* which : {"&Tik rodomus įrašus", "&Visus įrašus"}) {
        // Character 0 is the ampersand of the button's shortcut, so character 1 tells the two
        // captions apart and gives each choice its own file.
        const QString file = dir.filePath(QString::fromLatin1(which[1] == 'T' ? "shown.htm" : "all.htm"));
        onModal<fm::BrowseWindow>([&](fm::BrowseWindow* w) {
            w->setSort(1);  // "Dirbantys": the filter decides what is written
            // The handler for the export dialog must be in place before the button is clicked
            // below, because the dialog opens and is answered inside that click.
            onModal<QDialog>([&](QDialog* d) {
                EXPECT_EQ(d->windowTitle(), QStringLiteral("Sukurti HTML dokumentą"));
                d->findChild<QLineEdit*>(QStringLiteral("HTMLOUTPUTFILENAME"))->setText(file);
                window_test::buttonReading(d, QString::fromUtf8(which))->click();
            });
            window_test::buttonReading(w, QStringLiteral("EXP į HTM"))->click();
            w->doClose();
        });
        hr::emp::ZM01D_T(*ctx);
        QFile in(file);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << which;
        // The file is written in code page 1257 with CR LF line ends. It is decoded before the
        // split so that the Lithuanian letters compare correctly.
        const QStringList lines = st::fromCp1257(in.readAll()).split(QStringLiteral("\r\n"));
        QStringList rows;
        // The heading row starts with the same tags as the data rows and is told apart by its
        // "Tabelio Nr." caption.
        for (const QString& l : lines)
            if (l.startsWith(QStringLiteral("<TR> <TD>")) && !l.contains(QStringLiteral("Tabelio Nr."))) rows << l;
        ASSERT_EQ(rows.size(), 3) << which;
        // The export has its own formats: the date is written 2020-03-01 where the list shows
        // 2020.03.01, and the staff number keeps its padding to five places. Empty columns still
        // get a cell, so the column count stays the same.
        EXPECT_EQ(rows[0], QStringLiteral("<TR> <TD>    1</TD> <TD>Adomaitis Jonas</TD> <TD>Direktorius</TD> "
                                          "<TD>2020-03-01</TD> <TD></TD> <TD>1.000</TD> <TD></TD> <TD></TD> <TD></TD> "
                                          "<TD></TD> <TD></TD> </TR>"));
        EXPECT_TRUE(rows[1].contains(QStringLiteral("Celiešius Petras")));
        // The last line also ends with CR LF, which leaves an empty string at the end of the
        // split. The closing tag is therefore the last but one element.
        EXPECT_EQ(lines.value(lines.size() - 2), QStringLiteral("</HTML>"));
        // The export must leave the process's current directory as it was, even though the file is
        // written to another folder.
        EXPECT_EQ(QDir::currentPath(), before);
    }
}

TEST_P(List, ARightOfTwoHidesTheMenuItems) {
    // The rights are set before the list is opened, so that the window is built under them.
    logInWithRightsOfTwo({126, 128});
    onModal<fm::BrowseWindow>([&](fm::BrowseWindow* w) {
        auto* bar = w->findChild<QMenuBar*>();
        ASSERT_TRUE(bar);
        QStringList visible;
        // Goes through the items of each menu on the bar, one level deep, and keeps only the
        // visible ones. Two items that stay visible are checked too, so a menu hidden as a whole
        // would not pass.
        for (QAction* m : bar->actions())
            for (QAction* a : m->menu()->actions())
                if (a->isVisible()) visible << a->text();
        EXPECT_FALSE(visible.contains(QStringLiteral("Darbo sutartis")));
        EXPECT_FALSE(visible.contains(QStringLiteral("&Nauji įsakymai")));
        EXPECT_FALSE(visible.contains(QStringLiteral("Šeimos nariai")));
        EXPECT_TRUE(visible.contains(QStringLiteral("Atostogos")));
        EXPECT_TRUE(visible.contains(QStringLiteral("Karinė tarnyba")));
        w->doClose();
    });
    hr::emp::ZM01D_T(*ctx);
}

TEST_P(List, MenuItemsStartThroughTheProgramsRegistry) {
    ui::Launch seen;
    int started = 0;
    ui::procedures().add(QStringLiteral("KVALIF_T"), [&](const ui::Launch& l) {
        seen = l;
        ++started;
    });
    onModal<fm::BrowseWindow>([&](fm::BrowseWindow* w) {
        // Finds a menu item by its exact text, including any ampersand, and returns null when
        // there is none. The first use is asserted before it is triggered.
        auto action = [w](const QString& text) -> QAction* {
            for (QAction* m : w->findChild<QMenuBar*>()->actions())
                for (QAction* a : m->menu()->actions())
                    if (a->text() == text) return a;
            return nullptr;
        };
        ASSERT_TRUE(action(QStringLiteral("Kvalifikacijos kėlimai")));
        action(QStringLiteral("Kvalifikacijos kėlimai"))->trigger();
        EXPECT_EQ(started, 1);
        EXPECT_EQ(seen.parent, w);
        // The addresses are compared: the procedure must get the very context the list works on,
        // not another one on the same store.
        EXPECT_EQ(seen.ctx, &w->view().context());
        // A name nobody registered answers warning 6 naming it.
        seam.shown.clear();
        action(QStringLiteral("Atestacijos"))->trigger();
        ASSERT_FALSE(seam.shown.empty());
        EXPECT_TRUE(seam.shown.back().text.contains(QStringLiteral("ATEST_T")));
        w->doClose();
    });
    hr::emp::ZM01D_T(*ctx);
    ui::procedures().add(QStringLiteral("KVALIF_T"), {});
}

// The counts under the list come from one query per tab; they must be those
// of a walk through the tab's own filter, on every tab, with and without a
// rule set, for an employee dismissed today and for positions beyond the
// first.
TEST_P(List, CountsEqualAWalkOnEveryTab) {
    const int32_t today = app::state().SIANDIEN;
    {
        // The rows are added in a block of their own and the table is closed at its end, before
        // the list's tables are opened for the comparison.
        auto& z = open<db::ZM01D>();
        struct More {
            int tn;
            const char* name;
            int32_t out, hire2, out2;
            int unit;
        };
        // A zero date means there is none. Numbers 10 and 11 differ by one day in the second
        // dismissal date, today + 1 against today, which tests the exact boundary between working
        // and dismissed.
        const More more[] = {
            {8, "Husas Antanas", today, 0, 0, 1},                                      // dismissed today
            {9, "Ivanauskas Linas", day(2022, 1, 1), day(2021, 1, 1), 0, 2},           // a second position still held
            {10, "Jurgaitis Mantas", day(2022, 1, 1), day(2021, 1, 1), today + 1, 1},  // it ends tomorrow
            {11, "Kazlauskas Tadas", day(2022, 1, 1), day(2021, 1, 1), today, 2},      // it ended today
        };
        for (const More& m : more) {
            z.clear();
            z.rec.TN = int16_t(m.tn);
            z.rec.PVT = QString::fromUtf8(m.name);
            z.rec.DPDAT = day(2020, 1, 1);
            z.rec.ATDAT = m.out;
            z.rec.DPDAT2 = m.hire2;
            z.rec.ATDAT2 = m.out2;
            z.rec.SD10 = "0";
            z.rec.POBUDIS = "0";
            z.rec.ST = int16_t(m.unit);
            z.rec.KKL = int16_t(m.tn == 9 ? 4 : 1);
            ASSERT_TRUE(z.add());
        }
        auto& r = open<db::TAISEIL>();
        // Rule set 3 gets rules of two kinds. Kind 4 has the same number twice, written "1" and
        // "01", so the query and the walk must also agree on how such values are compared.
        for (auto [kind, value] : {std::pair{4, "1"}, {5, "4"}, {4, "01"}}) {
            r.clear();
            r.rec.ID = 3;
            r.rec.TIPAS = uint8_t(kind);
            r.rec.REIKSME = QString::fromLatin1(value);
            ASSERT_TRUE(r.add());
        }
        ctx->table<db::ZM01D>().close();
    }
    auto uses = hr::emp::useListTables(*ctx);
    const QString firm = hr::emp::companyCode(*ctx);
    // Set 0 is the run without rules and set 3 uses the rules added above. Each is combined with
    // empty filter values and with a fragment in mixed case plus a "kuri" value.
    for (int set : {0, 3}) {
        app::mem().GLO_TAISRINK = uint8_t(set);
        for (const fm::FilterVars& vars : {fm::FilterVars{}, fm::FilterVars{{"pav_frag", "aS"}, {"kuri", "2"}}}) {
            fm::BrowseDecl decl = hr::emp::employeeListDecl(*ctx);
            std::vector<int64_t> counted;
            // Puts a catcher in place of the declaration's own receiver of the totals. It is set
            // before any view is built from the declaration.
            decl.view.totalsTake = [&](const std::vector<int64_t>& n) { counted = n; };
            for (int tab = 0; tab < int(decl.view.sorts.size()); ++tab) {
                SCOPED_TRACE(testing::Message()
                             << "rule set " << set << ", tab " << tab + 1 << ", " << vars.size() << " filter values");
                // The walk, on a context of its own.
                hr::emp::ListVars lv;
                // The walk gets the same values that the view receives through setVar. A missing
                // one becomes an empty fragment or 0.
                lv.fragment = vars.count("pav_frag") ? vars.at("pav_frag") : QString();
                lv.kuri = vars.count("kuri") ? vars.at("kuri").toInt() : 0;
                lv.today = today;
                lv.firm = firm;
                // Slot 0 is all records, slot 1 the working and slot 2 the dismissed, in the order
                // the view reports them.
                std::vector<int64_t> walked(3, 0);
                st::Context c(inst->store());
                auto walkUses = hr::emp::useListTables(c);
                auto& z = c.table<db::ZM01D>();
                z.set(db::ZM01D::TN_KEY);
                while (z.next()) {
                    // Counted before the filter, so this slot is the same on each tab: the
                    // fixture's 7 employees and the 4 added here make 11.
                    ++walked[0];
                    // listPasses numbers the tabs from 1, while selectSort below numbers them from
                    // 0.
                    if (!hr::emp::listPasses(c, tab + 1, z.rec, lv)) continue;
                    ++walked[hr::emp::countsWorking(z.rec, today) ? 1 : 2];
                }
                // Emptied so that the counts of the previous tab cannot pass for this one. If the
                // view reported nothing, the empty vector would differ from the three walked
                // numbers.
                counted.clear();
                fm::PagedView view(*ctx, *ctx->table(db::ZM01D::decl()), decl.view);
                // The values go in before the tab is selected, so the last counts reported take
                // both into account.
                for (const auto& [k, v] : vars) view.setVar(k, v);
                view.selectSort(tab);
                EXPECT_EQ(counted, walked);
            }
        }
    }
    app::mem().GLO_TAISRINK = 0;
}

// The positions' names of a page come from one read of their list, kept
// while the window scrolls; a name this program changes shows on the next
// page, and a code the list lacks shows no name.
TEST_P(List, APageNamesItsPositionsFromOneReadOfTheirList) {
    {
        auto& z = open<db::ZM01D>();
        // Numbers 100 to 139 take the position codes 1, 2, 3 in turn: 100 gets 1, 101 gets 2, 102
        // gets 3, 103 gets 1 again.
        for (int i = 0; i < 40; ++i) {
            z.clear();
            z.rec.TN = int16_t(100 + i);
            z.rec.PVT = QStringLiteral("Darbuotojas %1").arg(i, 2, 10, QLatin1Char('0'));
            z.rec.DPDAT = day(2020, 1, 1);
            z.rec.SD10 = "0";
            z.rec.POBUDIS = "0";
            z.rec.ST = 1;
            z.rec.PAR = int16_t(1 + i % 3);  // 3 is not in the list
            z.rec.KKL = 1;
            z.rec.ETATAS = st::Decimal(1);
            z.rec.L = "V";
            z.rec.MMK = "1";
            ASSERT_TRUE(z.add());
        }
        ctx->table<db::ZM01D>().close();
    }
    auto uses = hr::emp::useListTables(*ctx);
    fm::BrowseDecl decl = hr::emp::employeeListDecl(*ctx);
    // With the fixture's four listed employees there are 44 rows on this tab, enough for two full
    // pages of 20.
    decl.view.lines = 20;
    fm::PagedView v(*ctx, *ctx->table(db::ZM01D::decl()), decl.view);
    v.selectSort(3);  // by staff number
    std::map<int, QString> names = {{1, "Direktorius"}, {2, "Operatorius"}, {3, ""}};
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        ASSERT_EQ(v.page().size(), 20u);
        for (const fm::PageRow& r : v.page()) {
            // The expected name is derived from the position code in the row's own record image,
            // so the check holds for whatever rows the page contains. The image has to be a whole
            // ZM01D record for this cast.
            const auto* z = reinterpret_cast<const db::ZM01D_Rec*>(r.image.constData());
            EXPECT_EQ(r.cells.value(2), names[int(z->PAR)]) << "staff number " << int(z->TN);
        }
    };
    check("first page");
    uint64_t before = st::Connection::totalSent();
    v.pageDown();
    // The counter runs for all connections, so only the difference matters. A lookup per row would
    // send at least 20 for this page, while a limit of 3 leaves room only for reading the page
    // itself and little more.
    EXPECT_LE(st::Connection::totalSent() - before, 3u);
    check("a page down");
    {
        // The change is made through a second context, so the view is not told of it by its own
        // tables. List 33 holds the names for PAR, and code 2 is one that the rows use.
        st::Context other(inst->store());
        auto& p = other.table<db::PAVAD>();
        ASSERT_TRUE(p.open());
        p.clear();
        p.rec.ZNR = 33;
        p.rec.KOD = 2;
        ASSERT_TRUE(p.get(db::PAVAD::NR_KEY));
        p.rec.PAV = QStringLiteral("Vadybininkas");
        ASSERT_TRUE(p.put());
    }
    // From here on the expected name of code 2 is the new one, so a page that still showed
    // "Operatorius" would fail.
    names[2] = QStringLiteral("Vadybininkas");
    v.pageUp();
    check("a page up after the list changed");
    before = st::Connection::totalSent();
    v.pageDown();
    // The limit is one lower than for the first page down: once the changed list has been read
    // again, scrolling must not read it another time.
    EXPECT_LE(st::Connection::totalSent() - before, 2u);  // the names are kept
    check("the next page down");
}

// The instantiation also covers the tests of this suite that are defined below it, since
// googletest expands them when the program starts.
INSTANTIATE_TEST_SUITE_P(Backends, List, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

TEST_P(List, TheDocumentMenuGroupsTheTemplates) {
    // Adds one template to list 179. PAP1 holds the group that decides where the menu puts it.
    auto tpl = [&](int code, const char* name, int group) {
        auto& p = open<db::PAVAD>();
        p.clear();
        p.rec.ZNR = 179;
        p.rec.KOD = int16_t(code);
        p.rec.PAV = QString::fromUtf8(name);
        p.rec.PAP1 = group;
        ASSERT_TRUE(p.add());
    };
    tpl(1, "Priėmimo įsakymas", 1);
    tpl(2, "Atleidimo įsakymas", 2);
    tpl(3, "Atleidimas šalių susitarimu", 2);
    tpl(4, "Kasmetinės atostogos", 4);
    tpl(5, "Prašymas", 10);
    // Builds a fresh menu on each call, leaves out the separators and puts submenu titles in
    // brackets, so one list of strings shows both the order and the nesting.
    auto titles = [&] {
        QMenu m;
        hr::emp::buildDocumentMenu(*ctx, m);
        QStringList t;
        for (QAction* a : m.actions())
            if (!a->isSeparator()) t << (a->menu() ? QStringLiteral("[") + a->text() + QStringLiteral("]") : a->text());
        return t;
    };
    // Five templates give four entries. Group 1 stands directly in the menu and the two of group 2
    // share a submenu. Groups 4 and 10 get a submenu even with a single template.
    EXPECT_EQ(titles(), (QStringList{"Priėmimo įsakymas", "[Atleidimas]", "[Atostogos]", "[Prašymai, pasiūlymai]"}));
    app::mem().MVAR = QStringLiteral("ona");
    // The templates are unchanged, but with this MVAR the entry of group 10 is gone.
    EXPECT_EQ(titles(), (QStringList{"Priėmimo įsakymas", "[Atleidimas]", "[Atostogos]"}));
}

// "vardas" and "pavardė" show the highlighted employee's given name and
// surname in the dative, in a message without a caption.
TEST_P(List, TheNameButtonsShowTheDative) {
    auto& z = open<db::ZM01D>();
    z.clear();
    z.rec.TN = 1;
    ASSERT_TRUE(z.get(db::ZM01D::TN_KEY));
    // The surname comes first in PVT, so the button for the given name has to take the second word
    // and the other button the first.
    z.rec.PVT = QStringLiteral("Petraitis Jonas");
    ASSERT_TRUE(z.put());
    z.close();
    onModal<fm::BrowseWindow>([&](fm::BrowseWindow* w) {
        // This tab is ordered by staff number, so the entry "1" goes to the employee changed
        // above.
        w->setSort(3);
        w->view().locateEntry(QStringLiteral("1"));
        // Removes the warning shown at opening. The count of two and the indexes below rely on
        // starting from an empty list.
        seam.shown.clear();
        window_test::buttonReading(w, QStringLiteral("vardas"))->click();
        window_test::buttonReading(w, QString::fromUtf8("pavardė"))->click();
        ASSERT_EQ(seam.shown.size(), 2u);
        EXPECT_EQ(seam.shown[0].text, QStringLiteral("Jonui"));
        EXPECT_EQ(seam.shown[1].text, QString::fromUtf8("Petraičiui"));
        EXPECT_TRUE(seam.shown[0].caption.isEmpty());
        w->doClose();
    });
    hr::emp::ZM01D_T(*ctx);
}

// The list's print hands its tab's kind and the fifth tab's unit to the
// list report; the working and the dismissed choose the detailed or the
// short list first.
TEST_P(List, ThePrintHandsOverTheTabsKindAndUnit) {
    QStringList started;
    testing_support::ProcedureStandIn full(QStringLiteral("DARB_R"),
                                           [&](const ui::Launch& l) { started << l.procedure + QLatin1Char(' ') + l.argument; });
    testing_support::ProcedureStandIn simple(
        QStringLiteral("DARB_R_SIMPLE"), [&](const ui::Launch& l) { started << l.procedure + QLatin1Char(' ') + l.argument; });
    struct Case {
        int sort;
        const char* choice;  // in the pop-up, when there is one
        const char* start;
    };
    // The kind is not the tab's index: tabs 0 and 3 both give 0, tabs 1 and 4 give 1, and tabs 5
    // and 6 give 3 and 4. Only tab 4 hands over the unit, as in "1|2".
    const Case cases[] = {{0, "", "DARB_R 0|0"},
                          {1, "Detalus sąrašas", "DARB_R 1|0"},
                          {1, "Nedetalus sąrašas", "DARB_R_SIMPLE 1|0"},
                          {2, "Nedetalus sąrašas", "DARB_R_SIMPLE 2|0"},
                          {3, "", "DARB_R 0|0"},
                          {4, "", "DARB_R 1|2"},
                          {5, "", "DARB_R 3|0"},
                          {6, "", "DARB_R 4|0"}};
    onModal<fm::BrowseWindow>([&](fm::BrowseWindow* w) {
        auto* units = w->findChild<QComboBox*>(QStringLiteral("units"));
        ASSERT_TRUE(units);
        const int gamyba = units->findData(2);
        units->setCurrentIndex(gamyba);
        // Unit 2 is chosen once and stays chosen for all cases, so the zeros expected on the other
        // tabs show that they do not pass it on.
        emit units->activated(gamyba);
        QPushButton* print = window_test::buttonReading(w, QStringLiteral("Spausdinti [F10] *"));
        ASSERT_TRUE(print);
        for (const Case& c : cases) {
            w->setSort(c.sort);
            started.clear();
            // The chooser must exist before the click, as the pop-up is answered while the click
            // is still running. Where no pop-up is expected it gets a text that is only a
            // placeholder.
            testing_support::PopupChooser chooser(*c.choice ? QStringList{QString::fromUtf8(c.choice)}
                                                            : QStringList{QStringLiteral("(none)")});
            print->click();
            // The whole list is compared, so a click that started nothing, or both reports, would
            // fail as well.
            EXPECT_EQ(started, QStringList{QString::fromUtf8(c.start)}) << c.sort << " " << c.choice;
        }
        w->doClose();
    });
    hr::emp::ZM01D_T(*ctx);
}
