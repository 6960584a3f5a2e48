// The 14-SD export window on the demo company: the notice written and
// read back, "Atšaukti" leaving every setting as it was, and the refusal
// without an insurer code, on both backends.
#include "dialogs/mem.h"
#include "ffdata_checks.h"
#include "forms/browse.h"
#include "forms/form.h"
#include "hr/core/state.h"
#include "hr/sodra/notices.h"
#include "hr/sodra/sd14_collect.h"
#include "modal.h"
#include "recorder.h"
#include "report/desktop.h"
#include "support/demo.h"
#include "support/window_lookup.h"
#include "tables/absence.h"
#include "tables/employees.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace testing_support;
using namespace sodra_tests;

namespace {

// A file that cannot be opened reads as empty, so a check of its content fails on the spot.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Drives the export through its real windows. What the program would show on the desktop or ask
// the clerk is caught by the members: opened takes the paths handed to the desktop, seam the
// messages and the scripted answers.
class FourteenSdExport : public OnDemo {
protected:
    void SetUp() override {
        OnDemo::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        app::mem().COMPUTERUSERNAME = QStringLiteral("operatorius");
        file = inst->store().path(QStringLiteral("..\\F_VMI\\sd14.ffdata"));
        ini = inst->store().path(QStringLiteral(".\\sarvo.ini"));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
        // The opener is global and this lambda holds the fixture's address, so TearDown has to
        // take it away before the fixture is gone.
        rpt::desktopOpener() = [this](const QString& f) { opened << f; };
        // Collects the list for today without the correction mark, as the tests below need lines
        // to export and to count.
        ASSERT_TRUE(hr::sodra::SD14_COLLECT(*ctx, {st::dayNumber(QDate::currentDate()), false}).ok);
    }
    void TearDown() override {
        rpt::desktopOpener() = nullptr;
        OnDemo::TearDown();
    }
    // The export window, `body` run in it, then "Tęsti" or "Atšaukti".
    void exportWindow(const std::function<void(fm::FormWindow*)>& body, bool confirm) {
        int seen = 0;
        forms_test::onModal<fm::FormWindow>(
            [&](fm::FormWindow* w) {
                body(w);
                if (confirm) w->ok();
                else w->cancel();
            },
            &seen);
        hr::sodra::SD14_EXP(*ctx, nullptr);
        ASSERT_EQ(seen, 1);
    }
    // Setting the text alone does not go through the form's entry handling; accept() on the field
    // does, as when the clerk leaves it.
    static void type(fm::FormWindow* w, const char* name, const QString& text) {
        auto* e = qobject_cast<QLineEdit*>(window_test::named(w, QString::fromLatin1(name)));
        ASSERT_NE(e, nullptr) << name;
        e->setText(text);
        w->accept(e);
    }
    // Every row of a table in key order, as bytes.
    QByteArray rows(st::Table& t) {
        ui::TableUse use(t, 0);
        QByteArray all;
        t.set(-1);
        while (t.next()) all += t.image();
        ctx->error().clear();
        return all;
    }
    QString file, ini;
    QStringList opened;
    ScriptedSeam seam;
    RecordingPresenter presenter;
};

// Two values typed in the window are followed to where they end up: the number in the notice
// itself, the address in the settings file. The insurer code is not typed and has to come from the
// company's own data.
TEST_P(FourteenSdExport, ContinueWritesTheNoticeAndKeepsTheAddress) {
    exportWindow(
        [&](fm::FormWindow* w) {
            EXPECT_TRUE(w->okButton()->isDefault());
            type(w, "MIN_NUM", QStringLiteral("14-7"));
            type(w, "SAM_ADR", QStringLiteral("Gedimino pr. 1, Vilnius"));
        },
        true);
    ASSERT_EQ(opened.size(), 1);
    // Compared in lower case, so the test does not depend on how the file name is cased on disk.
    EXPECT_EQ(QFileInfo(opened[0]).fileName().toLower(), QStringLiteral("sd14.ffdata"));
    // The clerk is told which file was written and where.
    ASSERT_FALSE(seam.shown.empty());
    EXPECT_EQ(seam.shown.back().text,
              QStringLiteral("Eksporto byla %1 įrašyta aplanke|%2")
                  .arg(QFileInfo(opened[0]).fileName(), QDir::toNativeSeparators(QFileInfo(opened[0]).absolutePath())));
    const Tree t = checkFile(readAll(opened[0]), 0);
    ASSERT_FALSE(t.pages.empty());
    EXPECT_EQ(t.pages[0].value(QStringLiteral("DocNumber")), QStringLiteral("14-7"));
    EXPECT_EQ(t.pages[0].value(QStringLiteral("InsurerCode")), QStringLiteral("1234567"));
    EXPECT_TRUE(readAll(ini).contains("Gedimino pr. 1, Vilnius"));
}

TEST_P(FourteenSdExport, CancelLeavesTheSettingsTheListsAndTheSignatories) {
    // A confirmed export first, so that the settings file and the tables hold what an export
    // leaves in them; the comparison below then sees the cancelled run alone.
    exportWindow([&](fm::FormWindow*) {}, true);  // the settings made once
    const QByteArray iniBefore = readAll(ini), listBefore = rows(ctx->table<db::SODRA14>()),
                     refsBefore = rows(ctx->table<db::PAVAD>());
    // Drops the path noted by the first export, else the check for an empty list would fail on it.
    opened.clear();
    exportWindow(
        [&](fm::FormWindow* w) {
            // Three fields are typed and accepted, so the window does hold new values at the
            // moment it is cancelled.
            type(w, "SAM_ADR", QStringLiteral("Kita gatvė 9"));
            type(w, "MIN_SKYR", QStringLiteral("Kauno skyriui"));
            type(w, "TELEFONAS", QStringLiteral("837000000"));
        },
        false);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(readAll(ini), iniBefore);
    EXPECT_EQ(rows(ctx->table<db::SODRA14>()), listBefore);
    EXPECT_EQ(rows(ctx->table<db::PAVAD>()), refsBefore);
}

TEST_P(FourteenSdExport, NoInsurerCodeWritesNothing) {
    auto& z = ctx->table<db::ZIM14>();
    {
        // The inner block ends this use of the table before the export reads the company's row.
        ui::TableUse use(z, 1);
        z.set(-1);
        ASSERT_TRUE(z.next());
        z.rec.DR_KOD = QString();
        ASSERT_TRUE(z.put());
    }
    // No wait for a window is set up here, because the refusal is expected before one opens.
    hr::sodra::SD14_EXP(*ctx, nullptr);
    ASSERT_FALSE(seam.shown.empty());
    EXPECT_EQ(seam.shown.back().text, QStringLiteral("Neįvestas draudėjo kodas. Eksportuoti negalima"));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(file));
}

// The 14-SD list says what its buttons do.
TEST_P(FourteenSdExport, TheListsButtonsSayWhatTheyDo) {
    // Gathered inside the window and compared after it has closed, when the buttons may no longer
    // exist.
    QStringList tips;
    forms_test::onModal<fm::BrowseWindow>([&](fm::BrowseWindow* b) {
        for (QPushButton* x : {b->insertButton(), b->changeButton(), b->deleteButton(), b->closeButton()}) tips << x->toolTip();
        b->doClose();
    });
    hr::sodra::SODRA14_T(*ctx, nullptr);
    EXPECT_EQ(tips, (QStringList{QStringLiteral("Įterpti naują įrašą"), QStringLiteral("Redaguoti pažymėtą įrašą."),
                                 QStringLiteral("Šalinti pažymėtą įrašą."), QStringLiteral("Uždaryti langą")}));
}

// The 14-SD list's lines as a clerk keeps them: a line entered for a staff
// number takes the card's name and codes, the name is changed, and the
// line deleted.
TEST_P(FourteenSdExport, TheListsLinesAreEnteredChangedAndDeleted) {
    // Reads through a context of its own, so it sees what has reached the store and not what the
    // list or the form holds in its record. A table that cannot be opened gives an empty list.
    auto lines = [&] {
        st::Context c(inst->store());
        auto& t = c.table<db::SODRA14>();
        QStringList out;
        if (!t.open()) return out;
        t.set(-1);
        while (t.next()) out << QStringLiteral("%1 %2").arg(int(t.rec.TN)).arg(t.rec.PVT.str().trimmed());
        return out;
    };
    const QStringList before = lines();
    QString cardName;
    {
        auto& z = ctx->table<db::ZM01D>();
        ui::TableUse use(z, 0);
        z.clear();
        z.rec.TN = 5;
        ASSERT_TRUE(z.get(db::ZM01D::TN_KEY));
        cardName = z.rec.PVT.str().trimmed();
    }
    forms_test::onModal<fm::BrowseWindow>([&](fm::BrowseWindow* b) {
        // The waits are nested: the form's wait is set inside the list's handler, before
        // doInsert() opens the form, just as the list's own wait is set before SODRA14_T.
        forms_test::onModal<fm::FormWindow>([&](fm::FormWindow* w) {
            EXPECT_EQ(w->objectName(), QStringLiteral("SODRA14_F"));
            auto* tn = qobject_cast<QLineEdit*>(w->control(&db::SODRA14_Rec::TN));
            ASSERT_TRUE(tn);
            tn->setText(QStringLiteral("5"));
            w->accept(tn);
            // Accepting the number has to fill in the name at once, before the line is saved.
            EXPECT_EQ(fm::recordOf<db::SODRA14_Rec>(w->table()).PVT.str().trimmed(), cardName);
            w->ok();
            // A form that refuses its values stays open, so a hidden window means that ok() went
            // through.
            EXPECT_FALSE(w->isVisible());
        });
        b->doInsert();
        EXPECT_EQ(lines().size(), before.size() + 1);
        EXPECT_TRUE(lines().contains(QStringLiteral("5 ") + cardName));
        b->doClose();
    });
    hr::sodra::SODRA14_T(*ctx, nullptr);
    // The line entered, changed and deleted from the list on its row.
    forms_test::onModal<fm::BrowseWindow>([&](fm::BrowseWindow* b) {
        // The list is opened afresh, so the line is looked up by name on the page shown; -1 means
        // that it was not found.
        int row = -1;
        for (size_t k = 0; k < b->view().page().size(); ++k)
            if (fm::recordOf<db::SODRA14_Rec>(b->view().page()[k].image).PVT.str().trimmed() == cardName) row = int(k);
        ASSERT_GE(row, 0);
        // Both doChange() and doDelete() work on the current row, so it is set before them.
        b->view().setCurrent(row);
        forms_test::onModal<fm::FormWindow>([&](fm::FormWindow* w) {
            auto* name = qobject_cast<QLineEdit*>(w->control(&db::SODRA14_Rec::PVT));
            ASSERT_TRUE(name);
            name->setText(QStringLiteral("Pakeistas Vardas"));
            w->accept(name);
            w->ok();
        });
        b->doChange();
        EXPECT_TRUE(lines().contains(QStringLiteral("5 Pakeistas Vardas")));
        // The answer must be waiting before doDelete(), which asks its question at once.
        seam.answers = {1};  // the delete's question answered yes
        b->doDelete();
        // With the added line gone the list has to equal the one read at the start, which shows
        // that no other line was touched.
        EXPECT_EQ(lines(), before);
        b->doClose();
    });
    hr::sodra::SODRA14_T(*ctx, nullptr);
}

// The collection's window: it opens on today without the correction mark,
// the mark shows the pick list, "Atšaukti" collects nothing and "Tęsti"
// collects the notice's lines again.
TEST_P(FourteenSdExport, TheCollectionWindowCollectsOnlyWhenConfirmed) {
    // Counts through a separate context, so the number is that of the stored lines. A table that
    // does not open gives -1, which cannot be taken for an empty list.
    auto count = [&] {
        st::Context c(inst->store());
        auto& t = c.table<db::SODRA14>();
        int n = 0;
        if (!t.open()) return -1;
        t.set(-1);
        while (t.next()) ++n;
        return n;
    };
    // The number collected by SetUp serves as the expected result, so a list that was empty from
    // the start is ruled out first.
    const int collected = count();
    ASSERT_GT(collected, 0);
    auto clear = [&] {
        auto& t = ctx->table<db::SODRA14>();
        ui::TableUse use(t, 0);
        t.set(-1);
        while (t.next()) ASSERT_TRUE(t.del());
    };
    clear();
    ASSERT_EQ(count(), 0);
    // The cancelled pass has to come first: it starts from the emptied table and must leave 0,
    // while the confirmed one then has to bring back the full number.
    for (bool confirm : {false, true}) {
        int seen = 0;
        forms_test::onModal<fm::FormWindow>(
            [&](fm::FormWindow* w) {
                EXPECT_EQ(w->objectName(), QStringLiteral("SD14_SUR_F"));
                auto* date = qobject_cast<QLineEdit*>(window_test::named(w, QStringLiteral("LAIK_PAB1")));
                ASSERT_TRUE(date);
                EXPECT_EQ(date->text(), QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd")));
                auto* mark = w->findChild<QCheckBox*>();
                auto* picks = w->findChild<fm::BrowseWindow*>(QStringLiteral("QGRUP"));
                ASSERT_TRUE(mark && picks);
                EXPECT_FALSE(mark->isChecked());
                // isVisibleTo() tells whether the list would show inside its window, so it does
                // not depend on the window itself being on screen.
                EXPECT_FALSE(picks->isVisibleTo(w));
                mark->setChecked(true);
                EXPECT_TRUE(picks->isVisibleTo(w));
                // The mark is taken off again, so that the confirmed run collects the same kind of
                // notice as SetUp did and the counts can be compared.
                mark->setChecked(false);
                if (confirm) w->ok();
                else w->cancel();
            },
            &seen);
        hr::sodra::SD14_SUR(*ctx, nullptr);
        EXPECT_EQ(seen, 1);
        EXPECT_EQ(count(), confirm ? collected : 0) << confirm;
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, FourteenSdExport, ::testing::ValuesIn(backends()), backendName);

// Works like the fixture above but collects nothing in advance: the 12-SD windows gather their
// lines themselves for the period that run() sets.
class TwelveSdWindows : public OnDemo {
protected:
    void SetUp() override {
        OnDemo::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        app::mem().COMPUTERUSERNAME = QStringLiteral("operatorius");
        file = inst->store().path(QStringLiteral("..\\F_VMI\\sd12.ffdata"));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
        rpt::desktopOpener() = [this](const QString& f) { opened << f; };
    }
    void TearDown() override {
        rpt::desktopOpener() = nullptr;
        OnDemo::TearDown();
    }
    // The whole company's 12-SD of granted leave over a period; `list` runs
    // in the list when one comes up.
    int run(const QDate& from, const QDate& to, const std::function<void(fm::BrowseWindow*)>& list) {
        // The period and the type of leave are given through the shared state, which the dialog
        // starts from; the handler merely confirms it.
        hr::state().AT_TIPAS = QStringLiteral("S");
        hr::state().LAIK_PR = st::dayNumber(from);
        hr::state().LAIK_PAB = st::dayNumber(to);
        int lists = 0;
        // The pointers turn null when a timer has already deleted itself, so the deletes at the
        // end do nothing for a wait that was used.
        QPointer<QTimer> listWait;
        const QPointer<QTimer> dialogWait = forms_test::onModal<fm::FormWindow>([&](fm::FormWindow* w) {
            EXPECT_TRUE(w->okButton()->isDefault());
            // Set before ok(), since confirming the dialog is what brings up the list. The count
            // returned is 0 when no list came and 1 when one did.
            listWait = forms_test::onModal<fm::BrowseWindow>(
                [&](fm::BrowseWindow* b) {
                    list(b);
                    static_cast<QDialog*>(b)->reject();
                },
                &lists);
            w->ok();
        });
        hr::sodra::F12SD_TARP(*ctx, QStringLiteral("0"), nullptr);
        // A list that never came up leaves no wait behind: it would run this
        // call's `list` in the next test's windows.
        delete listWait;
        delete dialogWait;
        return lists;
    }
    QString file;
    QStringList opened;
    ScriptedSeam seam;
    RecordingPresenter presenter;
};

TEST_P(TwelveSdWindows, APeriodWithoutLeaveSaysSo) {
    // A month of 2001, long before the demo's leave. No list may come up, and the message is the
    // only answer the clerk gets.
    EXPECT_EQ(run(QDate(2001, 3, 1), QDate(2001, 3, 31), [](fm::BrowseWindow*) {}), 0);
    ASSERT_FALSE(seam.shown.empty());
    EXPECT_EQ(seam.shown.back().text, QStringLiteral("Nėra duomenų"));
}

TEST_P(TwelveSdWindows, TheDemoLeaveIsListedAndExported) {
    // The demo's child-care leave starts four years ago.
    const QDate start = QDate::currentDate().addYears(-4);
    QStringList names;
    EXPECT_EQ(run(start, start.addMonths(1),
                  [&](fm::BrowseWindow* b) {
                      for (const auto& row : b->view().page()) names << row.cells.value(0).trimmed();
                      ASSERT_EQ(b->extraButtonCount(), 1);
                      // The wait comes before the click, because the button opens the export's
                      // dialog and returns only when that is closed.
                      forms_test::onModal<fm::FormWindow>([](fm::FormWindow* w) {
                          EXPECT_TRUE(w->okButton()->isDefault());
                          w->ok();
                      });
                      b->extraButton(0)->click();
                  }),
              1);
    // One line in the list, one file opened and a total of 1 person in the notice have to agree.
    ASSERT_EQ(names.size(), 1);
    ASSERT_EQ(opened.size(), 1);
    const Tree t = checkFile(readAll(opened[0]));
    ASSERT_FALSE(t.pages.empty());
    EXPECT_EQ(t.pages[0].value(QStringLiteral("PersonCountTotal")), QStringLiteral("1"));
}

// The 12-SD list shows what the collection found: a line can go, none can
// be entered or changed by hand.
TEST_P(TwelveSdWindows, TheListsLinesAreDeletedButNeitherEnteredNorChanged) {
    const QDate start = QDate::currentDate().addYears(-4);
    QStringList captions;
    bool emptied = false;
    EXPECT_EQ(run(start, start.addMonths(1),
                  [&](fm::BrowseWindow* b) {
                      ASSERT_FALSE(b->view().empty());
                      // Clears what was shown on the way to the list, so that the captions
                      // gathered are those of the two refusals: first for doInsert(), then for
                      // doChange().
                      seam.shown.clear();
                      b->doInsert();
                      b->doChange();
                      for (const ui::MessageRequest& m : seam.shown) captions << m.caption;
                      EXPECT_FALSE(b->view().empty());
                      seam.answers = {1};  // the delete's question answered yes
                      b->doDelete();
                      // Noted while the list is still open. The period holds a single line, so one
                      // delete leaves the list empty.
                      emptied = b->view().empty();
                  }),
              1);
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Neleistinas veiksmas"), QStringLiteral("Invalid Request")}));
    EXPECT_TRUE(emptied);
}

// Each test of the fixture runs once for every backend, and the backend's name becomes part of the
// test's name.
INSTANTIATE_TEST_SUITE_P(Backends, TwelveSdWindows, ::testing::ValuesIn(backends()), backendName);

}  // namespace
