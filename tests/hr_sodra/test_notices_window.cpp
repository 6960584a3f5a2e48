// The 1-SD / 2-SD notices window on the demo company: the collection, the
// export and its file, the corrections, the signatories' first save, and
// the refusals, on both backends.
#include "dialogs/mem.h"
#include "dialogs/values.h"
#include "ffdata_checks.h"
#include "forms/browse.h"
#include "forms/form.h"
#include "forms/record.h"
#include "hr/calendar/atost.h"
#include "hr/core/state.h"
#include "hr/sodra/export_12sd.h"
#include "hr/sodra/notices.h"
#include "hr/sodra/sodr_1_2_sd.h"
#include "modal.h"
#include "recorder.h"
#include "report/desktop.h"
#include "report/preview.h"
#include "support/demo.h"
#include "support/window_lookup.h"
#include "tables/absence.h"
#include "tables/employees.h"
#include "tables/payroll.h"
#include "tables/suite.h"
#include "tables/workfiles.h"
#include "ui/checkopen.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <gtest/gtest.h>

using namespace testing_support;
using namespace sodra_tests;

namespace {

// A file that cannot be opened comes back as an empty array, the same as an empty file, so a test
// that must tell the two apart asks QFileInfo::exists.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The window runs modally, so each test hands over a handler first and then calls the procedure,
// which returns once the handler has closed the window. What happened is read afterwards: `opened`
// holds the files passed to the desktop opener, `seam` the messages shown and the answers queued
// for them, `presenter` the progress and timer calls. The tests also look at the files in
// `folder`.
class NoticesWindow : public OnDemo {
protected:
    // A skip or a fatal failure in the base's SetUp returns only from that function, so it is
    // checked here before `inst` and `ctx` are used.
    void SetUp() override {
        OnDemo::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The program's day is the real current date, the same source from which the severance
        // test takes its month; a fixed day here would put the two in different months.
        app::state().SIANDIEN = st::dayNumber(QDate::currentDate());
        app::mem().COMPUTERUSERNAME = QStringLiteral("operatorius");
        // The store turns the relative, backslashed name into a real path; only its directory is
        // kept, and mkpath also succeeds when the directory already exists.
        folder = QFileInfo(inst->store().path(QStringLiteral("..\\F_VMI\\sd1.ffdata"))).absolutePath();
        ASSERT_TRUE(QDir().mkpath(folder));
        // The path is noted and no program is launched. The lambda holds `this`, so it must not
        // outlive the fixture.
        rpt::desktopOpener() = [this](const QString& f) { opened << f; };
    }
    void TearDown() override {
        // The opener is a global hook: left set, an export in a later test would append to the
        // list of a destroyed fixture.
        rpt::desktopOpener() = nullptr;
        OnDemo::TearDown();
    }
    // The window of a kind, `body` run in it; "Tęsti" (or "Atšaukti") after.
    void window(int kind, const std::function<void(fm::FormWindow*)>& body, bool confirm = true) {
        int seen = 0;
        // The handler has to be in place before SODR_1_2_SD is called, because that call does not
        // return while its window is open. `seen` may be a local for the same reason: the window
        // is closed before this function ends.
        forms_test::onModal<fm::FormWindow>(
            [&](fm::FormWindow* w) {
                body(w);
                if (confirm) w->ok();
                else w->cancel();
            },
            &seen);
        // The kind travels through the application's state and not as an argument: 1 opens the
        // 1-SD window, 2 the 2-SD one.
        app::state().X_NR = int16_t(kind);
        hr::sodra::SODR_1_2_SD(*ctx, nullptr);
        // Exactly one window must have opened; with none, the checks inside `body` would have been
        // passed over in silence. The ASSERT leaves only this helper, and the test itself goes on.
        ASSERT_EQ(seen, 1);
    }
    // The button is found by its object name, not its caption's widget order. ASSERT needs a
    // function returning void, and a failure here leaves the helper but not the calling handler,
    // so the window is still closed.
    static void click(fm::FormWindow* w, const char* button) {
        auto* b = w->findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_NE(b, nullptr) << button;
        b->click();
    }
    // setText only changes what the line edit holds; accept then passes the field to the form, and
    // the messages and the dates in hr::state() that the tests read after typing depend on that
    // step.
    static void type(fm::FormWindow* w, const char* name, const QString& text) {
        auto* e = qobject_cast<QLineEdit*>(window_test::named(w, QString::fromLatin1(name)));
        ASSERT_NE(e, nullptr) << name;
        e->setText(text);
        w->accept(e);
    }
    // The lookup needs both parts of the key, the list number and the code, and starts from a
    // cleared record so that nothing from an earlier read is left in it. The record is returned as
    // a copy and stays valid after the TableUse ends.
    std::optional<db::PAVAD_Rec> row(int list, int code) {
        auto& p = ctx->table<db::PAVAD>();
        ui::TableUse use(p, 0);
        p.clear();
        p.rec.ZNR = uint8_t(list);
        p.rec.KOD = int16_t(code);
        if (!p.get(db::PAVAD::NR_KEY)) return std::nullopt;
        return p.rec;
    }
    QString folder;
    QStringList opened;
    ScriptedSeam seam;
    RecordingPresenter presenter;
};

TEST_P(NoticesWindow, OneSdFromTheDemoAndTheFirstContinueStoresTheSignatories) {
    // The row must be absent at the start, otherwise finding it at the end would not prove that
    // this run's confirmation made it.
    EXPECT_FALSE(row(83, 100));
    window(1, [&](fm::FormWindow* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Forma 1-SD"));
        EXPECT_TRUE(w->okButton()->isDefault());
        // The check box exists in both kinds of window and is merely hidden for 1-SD, so the test
        // asks for its visibility and not for its absence.
        EXPECT_FALSE(w->findChild<QCheckBox*>(QStringLiteral("PAP_PENS"))->isVisible());
        // Collecting comes before exporting: with an empty list the export is refused, as
        // RefusalsLeaveTheEarlierFile shows.
        click(w, "Surinkimas");
        // The collection waited under its own words.
        ASSERT_FALSE(presenter.progress.empty());
        EXPECT_EQ(presenter.progress.front().line1, QStringLiteral("Laukite..."));
        click(w, "Eksportuoti");
    });
    const QString file = folder + QStringLiteral("/sd1.ffdata");
    // Comparing with a list of one also proves that the file was opened once and nothing else was.
    ASSERT_EQ(opened, QStringList{file});
    const Tree t = checkFile(readAll(file));
    // The two hirings: one on the first page, one on the next.
    ASSERT_EQ(t.pages.size(), 2u);
    const Page& p = t.pages[0];
    EXPECT_EQ(p.value(QStringLiteral("InsurerCode")), QStringLiteral("1234567"));
    EXPECT_EQ(p.value(QStringLiteral("JuridicalPersonCode")), QStringLiteral("300000001"));
    EXPECT_EQ(p.value(QStringLiteral("PersonFullName_1")), QStringLiteral("ANDRIUS NAUJOKAS"));
    EXPECT_EQ(p.value(QStringLiteral("ReasonCode_1")), QStringLiteral("01"));
    bool second = false;
    // The second name is sought among all the fields of the page, so the test does not depend on
    // which field of the continuation page carries it.
    for (const Field& f : t.pages[1].fields) second = second || f.value == QStringLiteral("EGLĖ NAUJOKAITĖ");
    EXPECT_TRUE(second);
    // The first "Tęsti" made the signatories' row and kept the branch.
    const auto stored = row(83, 100);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->PAV.str(), QStringLiteral("SODROS parašai"));
    // Only the first 16 characters, the length of the expected text, are compared, because the
    // stored entry goes on with padding and its own code.
    EXPECT_EQ(row(118, 3)->PAV.str().left(16), QStringLiteral("Vilniaus skyriui"));
}

TEST_P(NoticesWindow, TwoSdAndBothCorrections) {
    window(2, [&](fm::FormWindow* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Forma 2-SD"));
        // isVisibleTo asks whether the box would show whenever the window does, so the answer does
        // not hang on the window being on the screen at this moment.
        EXPECT_TRUE(w->findChild<QCheckBox*>(QStringLiteral("PAP_PENS"))->isVisibleTo(w));
        click(w, "Surinkimas");
        click(w, "Eksportuoti");
    });
    // This plain notice is exported before the corrections, and its one individual is the base for
    // the page count expected of the 2-SD correction below.
    Tree t = checkFile(readAll(folder + QStringLiteral("/sd2.ffdata")));
    ASSERT_FALSE(t.pages.empty());
    EXPECT_EQ(t.pages[0].value(QStringLiteral("InsIncomeTotal")), QStringLiteral("1200,00"));
    EXPECT_EQ(t.pages[0].value(QStringLiteral("ReasonDetCode_1")), QStringLiteral("K01"));
    // Each pass opens a new window, sets the correction mark and collects anew. A correction goes
    // to a file of its own, PT_sd1 or PT_sd2, beside the plain sd1 and sd2.
    for (int kind : {1, 2}) {
        window(kind, [&](fm::FormWindow* w) {
            // setChecked changes only the widget; accept lets the form take the mark in, as `type`
            // does for text fields.
            w->findChild<QCheckBox*>(QStringLiteral("TIKSL"))->setChecked(true);
            w->accept(window_test::named(w, QStringLiteral("TIKSL")));
            click(w, "Surinkimas");
            // Without the correction's number nothing is written.
            click(w, "Eksportuoti");
            EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/PT_sd%1.ffdata").arg(kind)));
            EXPECT_FALSE(presenter.timers.empty());
            // The number is typed in the same window, so the second click exports the list already
            // collected: the refusal must not have emptied it.
            type(w, "MIN_NUM", QStringLiteral("T-%1").arg(kind));
            click(w, "Eksportuoti");
        });
        t = checkFile(readAll(folder + QStringLiteral("/PT_sd%1.ffdata").arg(kind)));
        // 1-SD has two hirings, so 2 + 1 = 3 pages; 2-SD has one dismissal, so 1 + 1 = 2.
        EXPECT_EQ(t.pages.size(), kind == 1 ? 3u : 2u) << kind;  // a correction: a page more than its individuals
    }
    // The three are sd2, PT_sd1 and PT_sd2; the two refused clicks must not have opened anything.
    EXPECT_EQ(opened.size(), 3);
}

TEST_P(NoticesWindow, RefusalsLeaveTheEarlierFile) {
    const QString file = folder + QStringLiteral("/sd1.ffdata");
    // A file with known bytes stands in the export's place, and closing it flushes them to the
    // disk before the window runs. Any refusal that had already truncated the file would show in
    // the comparison further down.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("ankstesnis\r\n");
    f.close();
    // An empty list.
    window(
        1, [&](fm::FormWindow* w) { click(w, "Eksportuoti"); }, false);
    // back() on an empty list is undefined, so the presence of a message is asserted before the
    // last one is read.
    ASSERT_FALSE(seam.shown.empty());
    EXPECT_EQ(seam.shown.back().text, QStringLiteral("Eksportuoti nėra ką"));
    // A read-only file, then a missing folder.
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadUser));
    window(
        1,
        [&](fm::FormWindow* w) {
            click(w, "Surinkimas");
            click(w, "Eksportuoti");
        },
        false);
    EXPECT_EQ(seam.shown.back().text, QStringLiteral("Programa negali sukurti eksporto failo (formatas ffdata)"));
    EXPECT_EQ(readAll(file), QByteArray("ankstesnis\r\n"));
    // The permission is given back because on Windows a read-only file cannot be deleted, and the
    // removal of the folder below would then fail.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    ASSERT_TRUE(QDir(folder).removeRecursively());
    // The other kind is used here, so the same refusal is also checked for the 2-SD file.
    window(
        2,
        [&](fm::FormWindow* w) {
            click(w, "Surinkimas");
            click(w, "Eksportuoti");
        },
        false);
    EXPECT_EQ(seam.shown.back().text, QStringLiteral("Programa negali sukurti eksporto failo (formatas ffdata)"));
    // This covers all the exports above: a refused one must not reach the desktop opener.
    EXPECT_TRUE(opened.isEmpty());
    // "Atšaukti" stored nothing; a month without a calendar row is refused.
    EXPECT_FALSE(row(83, 100));
    window(
        1,
        [&](fm::FormWindow* w) {
            // The message comes from accepting the date alone; neither the collection nor the
            // export has been clicked in this window.
            type(w, "LAIK_PR", QStringLiteral("2001-03-01"));
            EXPECT_EQ(seam.shown.back().text,
                      QStringLiteral("Nurodytai datai nėra kalendoriaus įrašo. Formos pildyti negalima!"));
        },
        false);
}

// The period's dates move a day with the arrow keys; an end moved across
// 1 December 2009 from a start before it is told of the new layout.
TEST_P(NoticesWindow, AnEndMovedAcrossTheLayoutChangeIsTold) {
    const QString told = QStringLiteral("Nuo 2009-12-01 keitėsi eksporto šablonas");
    // Occurrences are counted, since looking only at the last message could not show that a later
    // step told nothing.
    auto toldTimes = [&] {
        return std::count_if(seam.shown.begin(), seam.shown.end(), [&](const auto& m) { return m.text == told; });
    };
    window(
        2,
        [&](fm::FormWindow* w) {
            auto* start = qobject_cast<QLineEdit*>(window_test::named(w, QStringLiteral("LAIK_PR")));
            auto* end = qobject_cast<QLineEdit*>(window_test::named(w, QStringLiteral("LAIK_PAB")));
            type(w, "LAIK_PR", QStringLiteral("2009-11-02"));
            type(w, "LAIK_PAB", QStringLiteral("2009-11-30"));
            // The count is taken after both dates are typed, so whatever the typing itself brought
            // up does not matter; the steps below are judged by the difference.
            const auto before = toldTimes();
            // 30 November plus a day is 1 December, and the start, 2 November, lies before it, so
            // the message comes once.
            QTest::keyClick(end, Qt::Key_Up);
            EXPECT_EQ(hr::state().LAIK_PAB, st::dayNumber(2009, 12, 1));
            EXPECT_EQ(toldTimes(), before + 1);
            // Moving back to 30 November crosses the same boundary the other way and adds no
            // message.
            QTest::keyClick(end, Qt::Key_Down);
            EXPECT_EQ(hr::state().LAIK_PAB, st::dayNumber(2009, 11, 30));
            EXPECT_EQ(toldTimes(), before + 1);
            // From a start on the day itself nothing is told; the start moves too.
            QTest::keyClick(start, Qt::Key_Up);
            QTest::keyClick(start, Qt::Key_Down);
            EXPECT_EQ(hr::state().LAIK_PR, st::dayNumber(2009, 11, 2));
            // With start and end both on 1 December, the arrow takes the end to the 2nd. The count
            // stays at before + 1, so neither this typing nor the key has told anything.
            type(w, "LAIK_PR", QStringLiteral("2009-12-01"));
            type(w, "LAIK_PAB", QStringLiteral("2009-12-01"));
            QTest::keyClick(end, Qt::Key_Up);
            EXPECT_EQ(hr::state().LAIK_PAB, st::dayNumber(2009, 12, 2));
            EXPECT_EQ(toldTimes(), before + 1);
            // Dates are typed with dashes here, but the field shows them with dots.
            EXPECT_EQ(end->text(), QStringLiteral("2009.12.02"));
        },
        false);
}

// The lists show each individual's identity code and social-insurance
// certificate from the card; a hiring whose card has no profession code is
// named before the 1-SD is written, and the clerk may stop there.
TEST_P(NoticesWindow, TheListsShowTheCardsCodesAndAMissingProfessionIsNamed) {
    // The cards the demo hires this month, without a profession code.
    QStringList hired;
    {
        auto& z = ctx->table<db::ZM01D>();
        ui::TableUse use(z, 1);
        z.set(-1);
        // The positions are collected first and the rows rewritten afterwards, so that no put()
        // disturbs the scan in progress.
        std::vector<int64_t> at;
        const QDate now = st::dateOfDay(app::today());
        // Hirings from the first of the month up to and including today count: with today the
        // 15th, one dated the 15th is taken and one dated the 16th is not.
        while (z.next())
            if (z.rec.DPDAT >= st::dayNumber(now.year(), now.month(), 1) && z.rec.DPDAT <= app::today())
                at.push_back(z.position());
        // Without a hiring this month the checks on the lists and on the message would have
        // nothing to test.
        ASSERT_FALSE(at.empty());
        for (int64_t p : at) {
            ASSERT_TRUE(z.getPosition(p));
            hired << z.rec.PVT.str().trimmed();
            ASSERT_GT(z.rec.ASM_KOD.value().toInt(), 0) << "the demo card has an identity code";
            z.rec.PROF_LPK = QString();
            ASSERT_TRUE(z.put());
        }
    }
    const QString file = folder + QStringLiteral("/sd1.ffdata");
    // The order matters: the declined export must find no file and leave none, and only then may
    // the accepted one write it. The other way round the file would already exist when its absence
    // is checked.
    for (int answer : {2, 1}) {  // "Atšaukti", then "Tęsti"
        // Cleared for each pass, so that a message from the first answer cannot satisfy the search
        // after the second.
        seam.shown.clear();
        window(
            1,
            [&](fm::FormWindow* w) {
                click(w, "Surinkimas");
                auto* list = w->findChild<fm::BrowseWindow*>(QStringLiteral("list1SD"));
                ASSERT_NE(list, nullptr);
                ASSERT_FALSE(list->view().page().empty());
                const auto& columns = list->view().decl().columns;
                // The columns are found by title so that the test does not depend on their order;
                // -1 means that the title has not been met.
                int code = -1, series = -1, number = -1;
                for (int c = 0; c < int(columns.size()); ++c) {
                    if (columns[size_t(c)].title == QStringLiteral("Asmens kodas")) code = c;
                    if (columns[size_t(c)].title == QStringLiteral("Ser.")) series = c;
                    if (columns[size_t(c)].title == QStringLiteral("Nr.")) number = c;
                }
                ASSERT_GE(code, 0);
                for (const QString& v : window_test::column(list, code)) EXPECT_FALSE(v.isEmpty()) << "identity code";
                for (const QString& v : window_test::column(list, series)) EXPECT_FALSE(v.isEmpty()) << "certificate series";
                for (const QString& v : window_test::column(list, number)) EXPECT_FALSE(v.isEmpty()) << "certificate number";
                // The answer is queued before the click, since the question is asked while click()
                // is still running.
                seam.answers = {answer};
                click(w, "Eksportuoti");
            },
            false);
        // One message must contain both the phrase and the name of the first employee changed; the
        // two in separate messages would not do.
        bool named = false;
        for (const ui::MessageRequest& m : seam.shown)
            if (m.text.contains(QStringLiteral("profesijos kodas")) && m.text.contains(hired.front())) named = true;
        EXPECT_TRUE(named) << answer;
        // The window is cancelled in both passes, so the file depends only on the answer given to
        // the question.
        EXPECT_EQ(QFileInfo::exists(file), answer == 1) << answer;
    }
}

// The notices' lists kept by hand: "Šalinti" deletes the highlighted row
// at once, without asking; "Įterpti" picks the employee (the working for
// 1-SD, the dismissed for 2-SD) and adds the row the collection would have
// made of the card: its name and date, for 2-SD also its sums.
TEST_P(NoticesWindow, TheListsRowsAreDeletedAtOnceAndAddedFromThePicker) {
    for (int kind : {1, 2}) {
        SCOPED_TRACE(kind);
        window(
            kind,
            [&](fm::FormWindow* w) {
                click(w, "Surinkimas");
                auto* list = w->findChild<fm::BrowseWindow*>(kind == 1 ? QStringLiteral("list1SD") : QStringLiteral("list2SD"));
                ASSERT_NE(list, nullptr);
                // Each call decodes the rows into copies, so the snapshot taken before the
                // deletion can still be compared after the list has changed.
                auto rows = [list] {
                    std::vector<db::QGRUP_Rec> out;
                    for (const auto& r : list->view().page()) out.push_back(fm::recordOf<db::QGRUP_Rec>(r.image));
                    return out;
                };
                const std::vector<db::QGRUP_Rec> collected = rows();
                ASSERT_FALSE(collected.empty());
                // This copy is the expected result: the same employee is deleted, picked again,
                // and the new row compared with what the collection had made.
                const db::QGRUP_Rec first = collected[0];
                list->view().setCurrent(0);
                // Emptied just before the deletion, so that an empty list afterwards proves that
                // doDelete asked nothing.
                seam.shown.clear();
                list->doDelete();
                EXPECT_TRUE(seam.shown.empty());
                std::vector<db::QGRUP_Rec> now = rows();
                EXPECT_EQ(now.size(), collected.size() - 1);
                for (const db::QGRUP_Rec& r : now) EXPECT_NE(r.TN, first.TN);

                int picked = 0;
                // The picker is modal inside doInsert, so its handler is registered before that
                // call.
                forms_test::onModal<fm::BrowseWindow>(
                    [&](fm::BrowseWindow* b) {
                        // The name only brings the picker to the right place; the row itself is
                        // then chosen by TN, because two employees may share a name.
                        b->view().locateEntry(first.PVT.str().trimmed());
                        int row = -1;
                        for (size_t k = 0; k < b->view().page().size(); ++k)
                            if (fm::recordOf<db::ZM01D_Rec>(b->view().page()[k].image).TN == first.TN) row = int(k);
                        // The handler has to close the picker on this path too: returning with it
                        // open would leave doInsert waiting and the test would hang.
                        if (row < 0) {
                            ADD_FAILURE() << "the picker does not offer " << first.PVT.str().toStdString();
                            b->doClose();
                            return;
                        }
                        b->view().setCurrent(row);
                        b->doSelect();
                    },
                    &picked);
                list->doInsert();
                EXPECT_EQ(picked, 1);
                now = rows();
                ASSERT_EQ(now.size(), collected.size());
                // The row is sought by TN, as its place in the list after the insertion is not
                // part of the rule.
                const auto added = std::find_if(now.begin(), now.end(), [&](const db::QGRUP_Rec& r) { return r.TN == first.TN; });
                ASSERT_NE(added, now.end());
                EXPECT_EQ(added->PVT.str(), first.PVT.str());
                EXPECT_EQ(added->DAT, first.DAT);
                // Two blank dates would also be equal, so the date must be filled in as well.
                EXPECT_NE(added->DAT, 0);
                EXPECT_EQ(added->SOD_APM.value(), first.SOD_APM.value());
                EXPECT_EQ(added->SOD_S.value(), first.SOD_S.value());
                // For 2-SD the sum must be other than zero, so that the equality above is not just
                // two empty amounts; 1-SD gets the comparison alone.
                if (kind == 2) {
                    EXPECT_NE(added->SOD_APM.value(), st::Decimal(0));
                }
            },
            false);
    }
}

// 9-SD reports a child-care leave: on another leave it asks first, and a
// "no" opens nothing and writes nothing.
TEST_P(NoticesWindow, NineSdOnAnotherLeaveAsksFirst) {
    auto& z = ctx->table<db::ZM01D>();
    ASSERT_TRUE(ui::useTable(z, 1));
    z.set(-1);
    ASSERT_TRUE(z.next());
    ASSERT_TRUE(ui::useTable(ctx->table<db::ATOST>(), 1));
    // A reference to the table's record buffer: the leave is never added to the table, since
    // MAS25_R works from the record that is current in it.
    auto& a = ctx->table<db::ATOST>().rec;
    const QString sd9 = folder + QStringLiteral("/sd9.ffdata");
    auto asked = [&] {
        for (const ui::MessageRequest& m : seam.shown)
            if (m.text.contains(QStringLiteral("ne vaiko priežiūros atostogos. Tęsti?"))) return true;
        return false;
    };
    struct Case {
        int type, answer;
        // Type 0 asks, and the answer decides whether the window opens. Type 3 does not ask, so
        // the "no" queued for it goes unused and the window opens.
        bool asks, opens;
    } cases[] = {{0, ui::B_NO, true, false}, {0, ui::B_YES, true, true}, {3, ui::B_NO, false, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.type);
        // The record starts blank in each case, so nothing from the previous run is carried into
        // the next.
        a = db::ATOST_Rec{};
        a.TN = z.rec.TN;
        a.TIPAS = int16_t(k.type);
        a.APR = st::dayNumber(2025, 7, 1);
        a.APB = st::dayNumber(2025, 7, 14);
        a.AN = QStringLiteral("9");
        seam.shown.clear();
        seam.answers = {k.answer};
        int seen = 0;
        // onModal returns the timer that waits for the window. The handler cancels the window, so
        // even the cases that open it must leave no file.
        QTimer* wait = forms_test::onModal<fm::FormWindow>([](fm::FormWindow* w) { w->cancel(); }, &seen);
        hr::sodra::MAS25_R(*ctx, nullptr);
        // When no window opens, the timer is still waiting. It would catch the window of the next
        // case and count into a `seen` that has gone out of scope.
        if (!k.opens) delete wait;
        EXPECT_EQ(asked(), k.asks);
        EXPECT_EQ(seen, k.opens ? 1 : 0);
        EXPECT_FALSE(QFileInfo::exists(sd9));  // cancelled or declined: nothing written
    }
}

// 9-SD on a child-care leave: the notice's number, the child's birth date
// and code typed are written into the notice read back and its printout
// shown; the next notice window offers the number and the code again.
TEST_P(NoticesWindow, NineSdWritesAndPrintsTheChildTyped) {
    auto& z = ctx->table<db::ZM01D>();
    ASSERT_TRUE(ui::useTable(z, 1));
    z.set(-1);
    ASSERT_TRUE(z.next());
    ASSERT_TRUE(ui::useTable(ctx->table<db::ATOST>(), 1));
    auto& a = ctx->table<db::ATOST>().rec;
    a = db::ATOST_Rec{};
    a.TN = z.rec.TN;
    // The child-care type means no question is asked, so no answer needs to be queued.
    a.TIPAS = int16_t(hr::kChildcareLeave);
    a.APR = st::dayNumber(2025, 7, 1);
    a.APB = st::dayNumber(2026, 6, 30);
    a.AN = QStringLiteral("9");
    int seen = 0, previews = 0;
    forms_test::onModal<fm::FormWindow>(
        [&](fm::FormWindow* w) {
            EXPECT_EQ(w->objectName(), QStringLiteral("MAS25_F"));
            type(w, "PR_SD_NR", QStringLiteral("77"));
            type(w, "VAIK_GIM", QStringLiteral("2025.06.20"));
            type(w, "M25_ASM_K", QStringLiteral("52506200123"));
            // The preview opens as a consequence of ok(), so its handler is registered inside this
            // one, just before the call.
            forms_test::onModal<rpt::PreviewWindow>([](rpt::PreviewWindow* p) { p->exitPreview(); }, &previews);
            w->ok();
        },
        &seen);
    hr::sodra::MAS25_R(*ctx, nullptr);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(previews, 1);
    const QString sd9 = folder + QStringLiteral("/sd9.ffdata");
    // The opener may receive the path as composed here or in its absolute form, and either counts.
    EXPECT_TRUE(opened.contains(QFileInfo(sd9).absoluteFilePath()) || opened.contains(sd9)) << opened.join(' ').toStdString();
    const Tree t = checkFile(readAll(sd9));
    ASSERT_EQ(t.pages.size(), 1u);
    // The date typed as 2025.06.20 is written to the file as 2025-06-20.
    EXPECT_EQ(t.pages[0].value(QStringLiteral("ChildBirthDate")), QStringLiteral("2025-06-20"));
    EXPECT_EQ(t.pages[0].value(QStringLiteral("ChildPersonCode")), QStringLiteral("52506200123"));
    // The second window is only read and then cancelled. A field that is not found adds nothing to
    // the list, so the comparison below fails on its length.
    QStringList offered;
    seen = 0;
    forms_test::onModal<fm::FormWindow>(
        [&](fm::FormWindow* w) {
            for (const char* name : {"PR_SD_NR", "M25_ASM_K", "VAIK_GIM"})
                if (auto* e = qobject_cast<QLineEdit*>(window_test::named(w, QString::fromLatin1(name))))
                    offered << e->text().trimmed();
            w->cancel();
        },
        &seen);
    hr::sodra::MAS25_R(*ctx, nullptr);
    EXPECT_EQ(seen, 1);
    // The birth date alone comes back blank. The parentheses keep the macro from splitting its
    // arguments at the commas inside the braces.
    EXPECT_EQ(offered, (QStringList{QStringLiteral("77"), QStringLiteral("52506200123"), QString()}));
}

// A dismissal's months of severance pay come from the payroll results of
// its month: the first accrual 319 of kind 74, failing that of kind 749.
TEST_P(NoticesWindow, TwoSdTellsTheSeveranceMonthsOfTheDismissalsMonth) {
    const QDate first(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    struct Line {
        int kind, accrual, months, monthsBack;
    };
    struct Case {
        std::vector<Line> lines;
        const char* months;
    };
    // No line gives 0 and kind 749 alone gives its 2. With both kinds the 3 of kind 74 wins
    // although it was added second. In the last case 318 is the wrong accrual and the 319 lies a
    // month back, so the result is 0 again.
    const Case cases[] = {
        {{}, "0"},
        {{{749, 319, 2, 0}}, "2"},
        {{{749, 319, 2, 0}, {74, 319, 3, 0}}, "3"},
        {{{74, 318, 3, 0}, {74, 319, 4, 1}}, "0"},  // another accrual, another month
    };
    auto& f = ctx->table<db::F74B>();
    int document = 0;
    for (const Case& c : cases) {
        // The run closes the table it read.
        if (!f.isOpen() && !f.open()) {
            // Creation is the fallback for a table that does not open; the later cases reopen the
            // one made here.
            ASSERT_TRUE(f.create());
        }
        // The rows of the previous case are deleted first, otherwise its severance lines would
        // count in this one.
        f.set(-1);
        while (f.next()) ASSERT_TRUE(f.del());
        for (const Line& l : c.lines) {
            // Year and month are both taken from the shifted date, so in January one month back
            // gives December of the year before.
            const QDate m = first.addMonths(-l.monthsBack);
            f.clear();
            f.rec.DF = int16_t(l.kind);
            f.rec.MT = int16_t(m.year());
            f.rec.M = uint8_t(m.month());
            f.rec.TN = 3;
            // The counter runs on through the lines and the cases, so no two rows share a number.
            f.rec.NR = ++document;
            f.rec.DRK = int16_t(l.accrual);
            // set() reports whether the field took the value; a refused amount would otherwise
            // look like a wrong count of months.
            ASSERT_TRUE(f.rec.IKF.set(st::Decimal(l.months)));
            ASSERT_TRUE(f.add());
        }
        // Every case exports over the same sd2.ffdata, so the file read below is the one this run
        // has written.
        window(2, [&](fm::FormWindow* w) {
            click(w, "Surinkimas");
            click(w, "Eksportuoti");
        });
        const Tree t = checkFile(readAll(folder + QStringLiteral("/sd2.ffdata")));
        ASSERT_FALSE(t.pages.empty());
        EXPECT_EQ(t.pages[0].value(QStringLiteral("CompensatedMonthsCount_1")), QString::fromLatin1(c.months)) << c.months;
    }
}

// Each test above runs once for every backend, with the backend's name in the test's name.
INSTANTIATE_TEST_SUITE_P(Backends, NoticesWindow, ::testing::ValuesIn(backends()), backendName);

}  // namespace
