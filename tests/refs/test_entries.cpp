// The reference lists as the programs open them: each menu entry's
// maintenance window with an entry inserted, changed and deleted through
// its form, and each form field's pick list handing back the code chosen.
#include "forms/browse.h"
#include "forms/form.h"
#include "forms/modal.h"
#include "refs/pavad.h"
#include "refs/pavad_t1.h"
#include "refs/procedures.h"
#include "refs_fixture.h"
#include "support/window_lookup.h"
#include "ui/procedures.h"

#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <set>

using namespace refs;
using namespace refs_test;
using fm::BrowseWindow;
using fm::FormWindow;
using forms_test::onModal;
using window_test::column;
using window_test::editLabelled;

namespace {

class Entries : public RefsTest {
protected:
    // Runs the item form the browse's button opens; `body` fills it in.
    void throughForm(QPushButton* button, const std::function<void(FormWindow*)>& body) {
        int seen = 0;
        onModal<FormWindow>(
            [&](FormWindow* w) {
                body(w);
                if (w->isVisible()) {
                    ADD_FAILURE() << "the item form stayed open";
                    w->cancel();
                }
            },
            &seen);
        button->click();
        EXPECT_EQ(seen, 1);
    }
};

// Every entry of the reference menu opens its own list in a window of its
// own, and the clerk keeps that list through its item form.
TEST_P(Entries, EachMenuEntryKeepsItsOwnList) {
    const struct {
        const char* procedure;
        int list;
        const char* title;
        bool setsZinNr;
    } cases[] = {
        {"PAVAD_T_2", 2, "Struktūriniai padaliniai", true},
        {"PAVAD_T_31", 31, "Specialybės", true},
        {"PAVAD_T_33", 33, "Pareigos", true},
        {"PAVAD_T_34", 34, "Tautybės", true},
        {"PAVAD_T_35", 35, "Kvalifikacijos", true},
        {"PAVAD_T_36", 36, "Mokymosi įstaigos", true},
        {"PAVAD_T_60", 60, "Kariniai laipsniai", true},
        {"PAVAD_T_61", 61, "", true},
        {"PAV_T_E_170", 170, "Departamentai", false},
        {"PAV_T_E_155", 155, "Inventorius", false},
    };
    refs::registerProcedures(ui::procedures());
    testing_support::KeepingFrame frame;
    ASSERT_TRUE(add(99, 1, QStringLiteral("Kito sąrašo")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.procedure);
        ASSERT_TRUE(add(c.list, 1, QStringLiteral("Pirmas")));
        ZIN_NR() = 0;
        auto own = std::make_shared<st::Context>(inst.store());
        QPointer<BrowseWindow> w = qobject_cast<BrowseWindow*>(frame.start(QString::fromLatin1(c.procedure), *own));
        ASSERT_TRUE(w);
        own.reset();  // the window keeps its context
        w->show();
        EXPECT_EQ(ZIN_NR(), c.setsZinNr ? c.list : 0);
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.title));
        EXPECT_FALSE(w->selectButton()->isVisibleTo(w));
        EXPECT_EQ(column(w, 1), QStringList{QStringLiteral("Pirmas")});

        throughForm(w->insertButton(), [](FormWindow* f) {
            EXPECT_EQ(editLabelled(f, QStringLiteral("Kodas:"))->text(), QStringLiteral("2"));
            editLabelled(f, QStringLiteral("Pavadinimas:"))->setText(QStringLiteral("Naujas"));
            f->ok();
        });
        EXPECT_EQ(stored(c.list, 2), QStringLiteral("Naujas"));
        EXPECT_EQ(column(w, 1), (QStringList{QStringLiteral("Naujas"), QStringLiteral("Pirmas")}));

        w->setSort(1);  // by code: the new entry is the last
        QTest::keyClick(w->list(), Qt::Key_End, Qt::ControlModifier);
        throughForm(w->changeButton(), [](FormWindow* f) {
            EXPECT_EQ(editLabelled(f, QStringLiteral("Kodas:"))->text(), QStringLiteral("2"));
            editLabelled(f, QStringLiteral("Pavadinimas:"))->setText(QStringLiteral("Pakeistas"));
            f->ok();
        });
        EXPECT_EQ(stored(c.list, 2), QStringLiteral("Pakeistas"));

        throughForm(w->deleteButton(), [](FormWindow* f) {
            EXPECT_EQ(f->windowTitle(), QStringLiteral("Įrašo įšalinimas"));
            EXPECT_EQ(editLabelled(f, QStringLiteral("Kodas:"))->text(), QStringLiteral("2"));
            f->okButton()->click();
        });
        EXPECT_EQ(stored(c.list, 2), QStringLiteral("<none>"));
        EXPECT_EQ(column(w, 1), QStringList{QStringLiteral("Pirmas")});
        EXPECT_EQ(stored(99, 1), QStringLiteral("Kito sąrašo"));

        w->closeButton()->click();
        EXPECT_TRUE(QTest::qWaitFor([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return w.isNull();
        }));
    }
    EXPECT_TRUE(seam.shown.empty());
}

// A form field's pick list shows its own list only, with a select button,
// and the code of the entry chosen is what the field gets.
TEST_P(Entries, EachPickListHandsBackTheCodeChosen) {
    const struct {
        const char* name;
        Picker picker;
        int list;
        const char* title;
    } cases[] = {
        {"PAV_T_E_31", PAV_T_E_31, 31, "Specialybės"},
        {"PAVAD_T_31", PAVAD_T_31, 31, "Specialybės"},
        {"PAV_T_E_32", PAV_T_E_32, 32, "Profesijos"},
        {"PAV_T_E_33", PAV_T_E_33, 33, "Pareigos"},
        {"PAV_T_E_34", PAV_T_E_34, 34, "Tautybės"},
        {"PAV_T_E_35", PAV_T_E_35, 35, "Kvalifikacijos"},
        {"PAV_T_E_36", PAV_T_E_36, 36, "Mokymosi įstaigos"},
        {"PAV_T_E37", PAV_T_E37, 37, "Pareigos (važtaraščiams)"},
        {"PAV_T_E_54", PAV_T_E_54, 54, "Ekspeditoriai"},
        {"PAV_T_E_153", PAV_T_E_153, 153, "Objektai"},
        {"PAV_T_E_165", PAV_T_E_165, 165, ""},
        {"PAV_T_E_170", PAV_T_E_170, 170, "Departamentai"},
        {"PAV_T_E_179", PAV_T_E_179, 179, "Šablonai"},
    };
    // By name: Asilas (1), Kiškis (3), Vilkas (2); the other list's entry
    // would come last if it were shown.
    const std::pair<int, const char*> names[] = {{1, "Asilas"}, {2, "Vilkas"}, {3, "Kiškis"}};
    std::set<int> lists;
    for (const auto& c : cases) lists.insert(c.list);
    for (int list : lists)
        for (const auto& [code, name] : names) {
            auto& t = pavad();
            t.clear();
            rec(t).ZNR = uint8_t(list);
            rec(t).KOD = int16_t(code);
            rec(t).PAV = QString::fromUtf8(name);
            rec(t).PAP1 = code == 2 ? 4 : 0;  // a template of vacations
            ASSERT_TRUE(t.add()) << ctx->errorText().toStdString();
        }
    ASSERT_TRUE(add(99, 4, QStringLiteral("Zebras")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZIN_NR() = 0;
        int seen = 0;
        onModal<BrowseWindow>(
            [&](BrowseWindow* b) {
                EXPECT_EQ(b->windowTitle(), QString::fromUtf8(c.title));
                EXPECT_TRUE(b->selectButton()->isVisibleTo(b));
                EXPECT_EQ(column(b, 1), (QStringList{"Asilas", "Kiškis", "Vilkas"}));
                QTest::keyClick(b->list(), Qt::Key_End, Qt::ControlModifier);
                const auto& chosen = b->view().page()[size_t(b->view().current())];
                EXPECT_EQ(chosen.cells.value(1), QStringLiteral("Vilkas"));
                if (c.list == 179) {
                    EXPECT_EQ(chosen.cells.value(2), QStringLiteral("Atostogos"));  // its group
                }
                b->selectButton()->click();
            },
            &seen);
        int code = 3;
        EXPECT_TRUE(listLookup(*ctx, c.list, c.picker).pick(&code, nullptr));
        EXPECT_EQ(seen, 1);
        EXPECT_EQ(code, 2);
        EXPECT_EQ(rec(pavad()).PAV.str(), QStringLiteral("Vilkas"));
        EXPECT_EQ(ZIN_NR(), c.picker == PAVAD_T_31 ? 31 : 0);
    }
    // Closed without a choice: the field keeps its code.
    int seen = 0;
    onModal<BrowseWindow>([](BrowseWindow* b) { b->closeButton()->click(); }, &seen);
    int code = 3;
    EXPECT_FALSE(listLookup(*ctx, 33, PAV_T_E_33).pick(&code, nullptr));
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(code, 3);
}

INSTANTIATE_TEST_SUITE_P(Backends, Entries, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

}  // namespace
