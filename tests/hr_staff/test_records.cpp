// An employee's issued inventory, incentives and penalties and hygiene
// booklets: their record forms as windows on both backends.
#include "forms/browse.h"
#include "forms/form.h"
#include "hr/staff/procedures.h"
#include "hr/staff/windows.h"
#include "support/recording_host.h"
#include "support/window_lookup.h"
#include "tables/staff.h"
#include "ui/checkopen.h"
#include "ui/procedures.h"
#include "windows_fixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <tuple>

using forms_test::onModal;

namespace {

using I = db::INVENTORIUS_Rec;
using P = db::PASKNUOB_Rec;
using Z = db::ZMHIG_Rec;
using emp_test::day;

// Runs the record windows of an employee's issued items, orders and booklets against a prepared
// company database, once per backend. A test fills a table's record buffer or reads a stored row
// into it, then starts a procedure under a request; the window's modal loop blocks, so what
// happens inside it is written as a callback armed beforehand. The form works on the context's
// current record, which makes the buffer's contents before the call part of the test. Results are
// then read back as stored rows, separately from the form's own buffer.
class StaffRecords : public staff_test::StaffWindows {
protected:
    void SetUp() override {
        emp_test::Company::SetUp();
        // A skip or fatal failure inside the base SetUp returns from that function alone, so it
        // has to be asked for here before the tables are touched.
        if (IsSkipped() || HasFatalFailure()) return;
        fm::clearHistoryCopies();
        // Code 7 is the item that issue() stores and the tests type into KOD. The picker test
        // relies on 99 not being entered here.
        ref(155, 7, "Nešiojamas kompiuteris");
        // The windows open and close tables by use. Holding these four keeps them open between
        // windows, so that the tests can go on using their buffers and positions; TearDown
        // releases them.
        hold({&ctx->table<db::INVENTORIUS>(), &ctx->table<db::PASKNUOB>(), &ctx->table<db::ZMHIG>(), &ctx->table<db::ZM01D>()});
    }
    // Finds the option by its visible text and clicks it, so the form's own handlers run as they
    // would for a user. A text that matches no button is recorded as a non-fatal failure and the
    // test goes on.
    static void choose(fm::FormWindow* f, const char* text) {
        for (QRadioButton* r : f->findChildren<QRadioButton*>())
            if (r->text() == QString::fromUtf8(text)) {
                r->click();
                // Lets events queued by the click be handled before the caller looks at the
                // controls.
                QCoreApplication::processEvents();
                return;
            }
        ADD_FAILURE() << "no option " << text;
    }
    // Runs a form of the context's current record on `request`; `body`
    // acts in the window, `name` its object name.
    int form(const char* name, int request, std::function<void(fm::FormWindow*)> body, std::function<void()> run) {
        // Counts how often the wait met its window, so that a form that failed to open cannot pass
        // unnoticed with its callback's checks unrun.
        int seen = 0;
        // Armed before the call below, because that call does not return until the window is
        // closed. The callback is copied here, not moved, since `body` is tested again afterwards.
        if (body) onModal<fm::FormWindow>(body, &seen, QString::fromLatin1(name));
        const int r = fm::callWith(*ctx, request, run);
        // A delete request is exempt from the count, as it need not open the form.
        if (body && request != fm::R_DELETE) {
            EXPECT_EQ(seen, 1);
        }
        return r;
    }
    int inventory(int request, std::function<void(fm::FormWindow*)> body) {
        return form("INVENTOR_F", request, std::move(body), [&] { hr::staff::INVENTOR_F(*ctx); });
    }
    // One issue of employee 1, returned when `returned` is given.
    int64_t issue(int32_t returned = 0) {
        // Stores a row and returns its position, with which a test can load it again. A date in
        // `returned` sets both fields: 0 gives STATUSAS 0 and GR_DATA 0, while a date gives
        // STATUSAS 1 and that date in GR_DATA.
        auto& t = ctx->table<db::INVENTORIUS>();
        t.clear();
        t.rec.TN = 1;
        t.rec.INV_DATA = day(2024, 3, 5);
        t.rec.KOD = 7;
        t.rec.INV_NR = "A-1";
        t.rec.STATUSAS = returned ? 1 : 0;
        t.rec.GR_DATA = returned;
        // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot be used in a
        // function that returns a position.
        EXPECT_TRUE(t.add());
        return t.position();
    }
    // Presses OK and tells whether the form is still open afterwards. True means the form refused
    // to finish; false means it closed. The call is an action and not a mere query, so a test that
    // expects false has also submitted the form.
    static bool stayed(fm::FormWindow* f) {
        f->ok();
        QCoreApplication::processEvents();
        return f->isVisible();
    }
};

// A new issue opens dated today, issued, its return date empty and shut.
TEST_P(StaffRecords, ANewIssueOpensTodayIssuedWithoutAReturnDate) {
    // Gives the insert form the employee's number alone. The date and status checked below must
    // therefore come from the form's own defaults.
    auto& t = ctx->table<db::INVENTORIUS>();
    t.clear();
    t.rec.TN = 1;
    const int r = inventory(fm::R_INSERT, [&](fm::FormWindow* f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Naujas įrašas"));
        const I& rec = fm::recordOf<I>(f->table());
        // The expected day is a fixed one, so the form has to date the issue from the program's
        // day as the fixture sets it, not from the machine's clock.
        EXPECT_EQ(rec.INV_DATA, day(2024, 6, 1));
        EXPECT_EQ(rec.STATUSAS, 0);
        EXPECT_FALSE(f->control(&I::GR_DATA)->isEnabled());
        // Code 7 is in the item list, so OK can finish without the picker.
        type(f, "KOD", QStringLiteral("7"));
        EXPECT_FALSE(stayed(f));
    });
    EXPECT_EQ(r, fm::RS_COMPLETED);
    // Fatal, because the lines below index the first row and an empty result would have none.
    ASSERT_EQ(rows<db::INVENTORIUS>().size(), 1u);
    EXPECT_EQ(rows<db::INVENTORIUS>()[0].INV_DATA, day(2024, 6, 1));
    EXPECT_EQ(rows<db::INVENTORIUS>()[0].TN, 1);
}

// "Grąžintas" without a return date keeps the focus in the date and saves
// nothing; with the date it saves.  Back to "Išduotas" clears the date, and
// the cleared date is what is stored.
TEST_P(StaffRecords, TheStatusRulesTheReturnDate) {
    const int64_t at = issue();
    // Loads the stored row into the buffer, since a change request edits the current record.
    ASSERT_TRUE(ctx->table<db::INVENTORIUS>().getPosition(at));
    inventory(fm::R_CHANGE, [&](fm::FormWindow* f) {
        choose(f, "Grąžintas");
        QWidget* back = f->control(&I::GR_DATA);
        EXPECT_TRUE(back->isEnabled());
        EXPECT_TRUE(stayed(f));
        EXPECT_EQ(f->focusWidget(), back);
        // Read from storage while the form is still open: the option is already switched in the
        // window, yet the row must still hold the old status after the refused OK.
        EXPECT_EQ(rows<db::INVENTORIUS>()[0].STATUSAS, 0);
        type(f, "GR_DATA", QStringLiteral("2024.05.02"));
        EXPECT_FALSE(stayed(f));
    });
    EXPECT_EQ(rows<db::INVENTORIUS>()[0].STATUSAS, 1);
    EXPECT_EQ(rows<db::INVENTORIUS>()[0].GR_DATA, day(2024, 5, 2));
    // The row is loaded afresh so that the second form starts from what the first one stored,
    // status 1 with 2 May 2024.
    ASSERT_TRUE(ctx->table<db::INVENTORIUS>().getPosition(at));
    inventory(fm::R_CHANGE, [&](fm::FormWindow* f) {
        choose(f, "Išduotas");
        // The date must be gone from the form's record as soon as the option is clicked, before
        // OK. The checks after the form closes then show that the 0 was stored too.
        EXPECT_EQ(fm::recordOf<I>(f->table()).GR_DATA, 0);
        EXPECT_FALSE(f->control(&I::GR_DATA)->isEnabled());
        EXPECT_FALSE(stayed(f));
    });
    EXPECT_EQ(rows<db::INVENTORIUS>()[0].STATUSAS, 0);
    EXPECT_EQ(rows<db::INVENTORIUS>()[0].GR_DATA, 0);
}

// An item code the list lacks opens the list's picker; cancelling it keeps
// the form open and saves nothing.
TEST_P(StaffRecords, AMissingItemCodeOpensThePicker) {
    auto& t = ctx->table<db::INVENTORIUS>();
    t.clear();
    t.rec.TN = 1;
    int picked = 0;
    inventory(fm::R_INSERT, [&](fm::FormWindow* f) {
        // QLineEdit's setText does not emit editingFinished, so the unknown code is still
        // unchecked at this point and the picker is left to come from OK.
        f->findChild<QLineEdit*>(QStringLiteral("KOD"))->setText(QStringLiteral("99"));
        // Armed before OK, because the picker opens as a second modal window inside it and would
        // block there. The call goes through QDialog, and as reject is virtual the window's own
        // version still runs.
        onModal<fm::BrowseWindow>([](fm::BrowseWindow* b) { static_cast<QDialog*>(b)->reject(); }, &picked);
        EXPECT_TRUE(stayed(f));
        EXPECT_EQ(picked, 1);
        EXPECT_TRUE(rows<db::INVENTORIUS>().empty());
        // Queued in advance as the answer to the question that cancelling an edited form raises.
        seam.answers = {ui::B_YES};
        f->cancel();
    });
    EXPECT_TRUE(rows<db::INVENTORIUS>().empty());
}

// A change another station stored meanwhile is told and the form stays
// open on the stored row.
TEST_P(StaffRecords, AChangeMadeElsewhereMeanwhileIsToldAndShown) {
    const int64_t at = issue();
    // The card reads its row again and watches it.
    ASSERT_TRUE(ctx->table<db::INVENTORIUS>().getPosition(at));
    // The watch goes on the row just read and before the other store writes, so that the later
    // change can be noticed against this state.
    ctx->table<db::INVENTORIUS>().watch();
    inventory(fm::R_CHANGE, [&](fm::FormWindow* f) {
        {
            // A second store with its own context plays the other station. The inner block ends
            // both before the form goes on.
            auto other = inst->secondStore();
            st::Context c(*other);
            auto& o = c.table<db::INVENTORIUS>();
            ASSERT_TRUE(o.open());
            ASSERT_TRUE(o.getPosition(at));
            // The other station changes the comment and the form changes the number. After OK the
            // form must show the new comment, which proves that it read the row again and did not
            // just refuse.
            o.rec.KOMENTARAS = "Kitoje vietoje";
            ASSERT_TRUE(o.put());
        }
        type(f, "INV_NR", QStringLiteral("B-2"));
        EXPECT_TRUE(stayed(f));
        EXPECT_EQ(fm::recordOf<I>(f->table()).KOMENTARAS.str(), QStringLiteral("Kitoje vietoje"));
        seam.answers = {ui::B_YES};
        // If cancel is refused, the dialog is ended directly; otherwise its modal loop would keep
        // the test waiting.
        if (!f->cancel()) static_cast<QDialog*>(f)->done(0);
    });
    bool told = false;
    // The messages are searched through, not compared by place, since cancelling can add its own
    // question to the list.
    for (const auto& m : seam.shown)
        if (m.text.contains(QStringLiteral("Įrašas pakeistas kitoje darbo vietoje"))) told = true;
    EXPECT_TRUE(told);
    // The typed B-2 must not have reached the row over the other station's change.
    EXPECT_EQ(rows<db::INVENTORIUS>()[0].INV_NR.str(), QStringLiteral("A-1"));
}

// A new order proposes a penalty; a blank text is message 1001 and keeps
// the form open, a zero date 1009.
TEST_P(StaffRecords, AnOrderProposesAPenaltyAndNeedsItsDateAndText) {
    auto& t = ctx->table<db::PASKNUOB>();
    t.clear();
    t.rec.TN = 1;
    form(
        "PASKNB_F", fm::R_INSERT,
        [&](fm::FormWindow* f) {
            EXPECT_EQ(fm::recordOf<P>(f->table()).PN.str(), QStringLiteral("1"));
            // Date and text are both missing here, yet 1009 is the message expected: the date is
            // checked before the text. Once the date is typed, the same OK gets as far as the text
            // and gives 1001.
            EXPECT_TRUE(stayed(f));
            // Guards back(), which has no defined result on an empty list.
            ASSERT_FALSE(presenter.timers.empty());
            EXPECT_EQ(presenter.timers.back().heading, QStringLiteral("Klaida # 1009"));
            type(f, "ID", QStringLiteral("2024.05.10"));
            EXPECT_TRUE(stayed(f));
            EXPECT_EQ(presenter.timers.back().heading, QStringLiteral("Klaida # 1001"));
            EXPECT_TRUE(rows<db::PASKNUOB>().empty());
            type(f, "PAV", QStringLiteral("Pareikšti papeikimą"));
            EXPECT_FALSE(stayed(f));
        },
        [&] { hr::staff::PASKNB_F_S(*ctx); });
    ASSERT_EQ(rows<db::PASKNUOB>().size(), 1u);
    EXPECT_EQ(rows<db::PASKNUOB>()[0].PN.str(), QStringLiteral("1"));
    EXPECT_EQ(rows<db::PASKNUOB>()[0].ID, day(2024, 5, 10));
}

// The employee's orders oldest first, two of one date both; a date typed
// above the list (a character typed on the list starts it) moves to his
// first order dated on or after it and the entry empties again.
TEST_P(StaffRecords, TheOrdersListLocatesByDate) {
    auto& t = ctx->table<db::PASKNUOB>();
    // Added out of date order, so the list has to do the sorting. The other employee's order of 1
    // April lies between 5 March and 1 June, so if it slipped in it would show in the dates and
    // also be found for 2024.03.06.
    for (auto [tn, d, text] : {std::tuple{1, day(2024, 6, 1), "Birželio"}, std::tuple{1, day(2024, 1, 10), "Sausio"},
                               std::tuple{1, day(2024, 3, 5), "Kovo pirmas"}, std::tuple{1, day(2024, 3, 5), "Kovo antras"},
                               std::tuple{2, day(2024, 4, 1), "Kito darbuotojo"}}) {
        t.clear();
        t.rec.TN = int16_t(tn);
        t.rec.ID = d;
        t.rec.PAV = QString::fromUtf8(text);
        ASSERT_TRUE(t.add());
    }
    auto& z = ctx->table<db::ZM01D>();
    z.clear();
    z.rec.TN = 1;
    // Loads employee 1 as the current record, from which the list takes whose orders to show.
    ASSERT_TRUE(z.get(db::ZM01D::TN_KEY));
    int seen = 0;
    onModal<fm::BrowseWindow>(
        [&](fm::BrowseWindow* b) {
            QStringList dates;
            for (const auto& row : b->view().page()) dates << row.cells.value(0).trimmed();
            EXPECT_EQ(dates, (QStringList{"2024.01.10", "2024.03.05", "2024.03.05", "2024.06.01"}));
            QLineEdit* entry = b->locatorEntry(0);
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->toolTip(), QStringLiteral("Paskyrimo - perkėlimo data"));
            // Reads the text column of the highlighted row, since the date alone could not tell
            // the two orders of 5 March apart.
            const auto highlighted = [b] { return b->view().page()[size_t(b->view().current())].cells.value(1).trimmed(); };
            // 2024.03.01 has no order and lands on the first of the two dated 5 March. 2024.03.06
            // passes both and lands on 1 June. 2024.01.10 matches exactly, and as it lies above
            // the current row it shows that the search also goes backwards.
            for (auto [typed, found] : {std::pair{"2024.03.01", "Kovo pirmas"}, std::pair{"2024.03.06", "Birželio"},
                                        std::pair{"2024.01.10", "Sausio"}}) {
                entry->setText(QString::fromLatin1(typed));
                QTest::keyClick(entry, Qt::Key_Return);
                EXPECT_EQ(highlighted(), QString::fromUtf8(found)) << typed;
                EXPECT_TRUE(entry->text().isEmpty()) << typed;
            }
            // The key goes to the list and must appear in the entry. The highlight stays on the
            // January order left by the last search, because a started date does not move it until
            // it is entered.
            QTest::keyClick(b->list(), Qt::Key_2);
            EXPECT_EQ(entry->text(), QStringLiteral("2"));
            EXPECT_EQ(highlighted(), QStringLiteral("Sausio"));
            b->closeButton()->click();
        },
        &seen, QStringLiteral("PASKNB_T"));
    hr::staff::PASKNB_T(*ctx);
    EXPECT_EQ(seen, 1);
}

// A new booklet proposes the position and unit of the employee's latest HR
// order; a stored booklet keeps its own, and a look writes nothing.
TEST_P(StaffRecords, ANewBookletTakesTheLatestOrdersPosition) {
    auto& o = open<db::PASKYR>();
    // The order of 2021 carries PAR and ST 1, that of 2023 carries 2. A proposal of 2 therefore
    // shows that the later order was used.
    for (int y : {2021, 2023}) {
        o.clear();
        o.rec.TN = 1;
        o.rec.PD = day(y, 1, 1);
        o.rec.PR_POZ = y == 2021 ? "0" : "1";
        o.rec.PAR = int16_t(y == 2021 ? 1 : 2);
        o.rec.ST = int16_t(y == 2021 ? 1 : 2);
        ASSERT_TRUE(o.add());
    }
    auto& h = ctx->table<db::ZMHIG>();
    h.clear();
    h.rec.TN = 1;
    form(
        "ZMHIG_F", fm::R_INSERT,
        [&](fm::FormWindow* f) {
            EXPECT_EQ(fm::recordOf<Z>(f->table()).PAR, 2);
            EXPECT_EQ(fm::recordOf<Z>(f->table()).ST, 2);
            type(f, "NR", QStringLiteral("K-1"));
            EXPECT_FALSE(stayed(f));
        },
        [&] { hr::staff::ZMHIG_F(*ctx); });
    ASSERT_EQ(rows<db::ZMHIG>().size(), 1u);
    EXPECT_EQ(rows<db::ZMHIG>()[0].PAR, 2);
    // The stored booklet of another position stays as it is.
    h.clear();
    h.rec.TN = 1;
    h.rec.NR = "K-0";
    h.rec.PAR = 1;
    h.rec.ST = 1;
    ASSERT_TRUE(h.add());
    const int64_t at = h.position();
    // A copy of the whole record, taken before the form opens. Comparing it afterwards catches a
    // change in any field, not just the position.
    const QByteArray before = h.image();
    form(
        "ZMHIG_F", fm::R_CHANGE,
        [&](fm::FormWindow* f) {
            EXPECT_EQ(fm::recordOf<Z>(f->table()).PAR, 1);
            EXPECT_FALSE(stayed(f));
        },
        [&] { hr::staff::ZMHIG_F(*ctx); });
    // Read again from storage, so the comparison is with the stored row and not with what the form
    // left in the buffer.
    ASSERT_TRUE(h.getPosition(at));
    EXPECT_EQ(h.image(), before);
}

// The rights of the three forms: level 0 and flag 131 "1" refuse insert
// and delete with 6167 and open a change read-only; level 1 refuses
// delete; nobody logged in refuses nothing.
TEST_P(StaffRecords, TheRecordFormsRefuseByLevelAndFlag) {
    auto& v = open<db::VTEK>();
    for (int id : {1, 2}) {
        v.clear();
        v.rec.ID = id;
        v.rec.VA = id == 1 ? "ona" : "jonas";
        QByteArray flags(255, '0');
        // Flags are counted from 1 and the array from 0, so flag 131 is at index 130. User 2 has
        // it set and user 1 has not.
        if (id == 2) flags[130] = '1';
        std::memcpy(v.rec.MTEIS.data(), flags.constData(), 255);
        ASSERT_TRUE(v.add());
    }
    // One form under test: its table, its procedure and a control whose enabled state tells
    // whether the form is read-only. `control` can be a plain function pointer because those
    // lambdas capture nothing, while `run` needs the context.
    struct Form {
        const char* name;
        st::Table* table;
        QWidget* (*control)(fm::FormWindow*);
        std::function<void()> run;
    };
    const Form forms[] = {
        {"INVENTOR_F", &ctx->table<db::INVENTORIUS>(), [](fm::FormWindow* f) { return f->control(&I::INV_NR); },
         [&] { hr::staff::INVENTOR_F(*ctx); }},
        {"PASKNB_F", &ctx->table<db::PASKNUOB>(), [](fm::FormWindow* f) { return f->control(&P::IN_); },
         [&] { hr::staff::PASKNB_F_S(*ctx); }},
        {"ZMHIG_F", &ctx->table<db::ZMHIG>(), [](fm::FormWindow* f) { return f->control(&Z::NR); },
         [&] { hr::staff::ZMHIG_F(*ctx); }},
    };
    // `refused` expects message 6167 and no window. `readOnly` expects the window to open with its
    // control disabled.
    struct Case {
        const char* what;
        bool logged;
        int level;
        bool flag;
        int request;
        bool refused, readOnly;
    };
    // The flag cases use level 3, so their refusals come from the flag and not from a low level.
    // The cases with nobody logged in use level 0, which would refuse an insert if someone were.
    const Case cases[] = {
        {"nobody, insert", false, 0, false, fm::R_INSERT, false, false},
        {"nobody, change", false, 0, false, fm::R_CHANGE, false, false},
        {"level 0, insert", true, 0, false, fm::R_INSERT, true, false},
        {"level 0, delete", true, 0, false, fm::R_DELETE, true, false},
        {"level 0, change", true, 0, false, fm::R_CHANGE, false, true},
        {"level 1, insert", true, 1, false, fm::R_INSERT, false, false},
        {"level 1, delete", true, 1, false, fm::R_DELETE, true, false},
        {"level 1, change", true, 1, false, fm::R_CHANGE, false, false},
        {"flag 131, insert", true, 3, true, fm::R_INSERT, true, false},
        {"flag 131, delete", true, 3, true, fm::R_DELETE, true, false},
        {"flag 131, change", true, 3, true, fm::R_CHANGE, false, true},
    };
    for (const Form& form : forms) {
        st::Table& t = *form.table;
        t.clear();
        // The loop knows the table by its base type alone, so the field is set by index and not
        // through a typed record.
        t.setField(0, 1);
        ASSERT_TRUE(t.add());
        // This one row serves all the change and delete cases of the form. It has to outlive them,
        // which is why the change window is left without OK and a delete question would be
        // answered with Cancel.
        const int64_t at = t.position();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(form.name) + ", " + c.what);
            // An empty MVAR stands for nobody logged in. userId and MPOZ are set all the same, so
            // in those cases the empty name alone has to lift the limits.
            app::mem().MVAR = c.logged ? QStringLiteral("ona") : QString();
            app::mem().userId = c.flag ? 2 : 1;
            app::mem().MPOZ = uint8_t(c.level);
            // Emptied for each case so that the first message found below belongs to this request.
            presenter.timers.clear();
            if (c.request == fm::R_INSERT) {
                t.clear();
                t.setField(0, 1);
            } else {
                ASSERT_TRUE(t.getPosition(at));
            }
            int seen = 0;
            bool readOnly = false;
            // QPointer turns null when the timer is destroyed elsewhere, so the delete below
            // cannot act on a timer that is already gone.
            QPointer<QTimer> wait = onModal<fm::FormWindow>(
                [&](fm::FormWindow* f) {
                    readOnly = !form.control(f)->isEnabled();
                    static_cast<QDialog*>(f)->done(0);
                },
                &seen, QString::fromLatin1(form.name));
            if (c.request == fm::R_DELETE) seam.answers = {ui::B_CANCEL};
            fm::callWith(*ctx, c.request, form.run);
            // A refused request opens no form: its wait must not meet a
            // later test's window.
            if (seen == 0) delete wait.data();
            const bool told = !presenter.timers.empty() && presenter.timers[0].heading == QStringLiteral("Klaida # 6167");
            EXPECT_EQ(told, c.refused);
            // A delete shows no form to count or inspect, so for it the message is the whole
            // check.
            if (c.request != fm::R_DELETE) {
                EXPECT_EQ(seen, c.refused ? 0 : 1);
                EXPECT_EQ(readOnly, c.readOnly);
            }
        }
    }
    // This is program-wide state, so the login is taken back before other tests run.
    app::mem().MVAR.clear();
}

// The list's and the card's names start their windows through the
// registry on the caller's context: the latest order of an employee who
// has none is told, and nothing prints.
TEST_P(StaffRecords, TheRegistryStartsTheRecordsOnTheCallersContext) {
    // The registry is shared by the whole process and may have been filled by an earlier test, so
    // the names are registered just when this one is absent.
    if (!ui::procedures().has(QStringLiteral("PNB_R"))) hr::staff::registerProcedures(ui::procedures());
    for (const char* name : {"INVENTOR_F", "PASKNB_F_S", "ZMHIG_F", "PASKNB_T", "INVENTOR_R", "INVENTOR_R_AKTAS", "PNB_R",
                             "PASKNUOB_R", "ZMHIG_R", "INVENTOR_R2_F"})
        EXPECT_TRUE(ui::procedures().has(QString::fromLatin1(name))) << name;
    // Employee 2 is given no orders in this test, which leads the print into its missing-data
    // message.
    auto& z = ctx->table<db::ZM01D>();
    z.clear();
    z.rec.TN = 2;
    ASSERT_TRUE(z.get(db::ZM01D::TN_KEY));
    ui::Launch l;
    l.procedure = QStringLiteral("PNB_R");
    // The launch carries a pointer to the test's context, so the procedure sees the employee just
    // loaded there.
    l.ctx = ctx.get();
    fm::callWith(*ctx, fm::R_SELECT, [&] { ui::procedures().start(l); });
    bool told = false;
    for (const auto& m : seam.shown)
        if (m.caption == QStringLiteral("Trūksta duomenų") &&
            m.text == QStringLiteral("Neįvestas paskatinimo arba nuobaudos įsakymas"))
            told = true;
    EXPECT_TRUE(told);
    // A new row from the card's list opens the form on that context.
    auto& t = ctx->table<db::INVENTORIUS>();
    t.clear();
    t.rec.TN = 2;
    int seen = 0;
    onModal<fm::FormWindow>([](fm::FormWindow* f) { static_cast<QDialog*>(f)->done(0); }, &seen, QStringLiteral("INVENTOR_F"));
    // The same launch is used again with another name; its context pointer stays as it was.
    l.procedure = QStringLiteral("INVENTOR_F");
    fm::callWith(*ctx, fm::R_INSERT, [&] { ui::procedures().start(l); });
    EXPECT_EQ(seen, 1);
}

// The card's lists of the employee's upgrades and attestations, started by
// their names on the card's context: each lists only the employee's rows,
// enters a new one for him through its form, changes it and deletes it.
TEST_P(StaffRecords, TheUpgradesAndAttestationsListsKeepTheEmployeesRows) {
    {
        // The other employee's rows exist before the lists are opened, so the first check, that
        // the list is empty, fails if they are not filtered out.
        auto& a = open<db::ATEST>();
        a.clear();
        a.rec.TN = 2;
        a.rec.KS = "Kito darbuotojo";
        ASSERT_TRUE(a.add());
        auto& k = open<db::KVALIF>();
        k.clear();
        k.rec.TN = 2;
        k.rec.LN = "KITO";
        ASSERT_TRUE(k.add());
    }
    auto& z = ctx->table<db::ZM01D>();
    z.clear();
    z.rec.TN = 1;
    ASSERT_TRUE(z.get(db::ZM01D::TN_KEY));
    app::state().PAVARDE = QStringLiteral("Adomaitis Jonas");
    // In a list: a new row through its form, the row changed, deleted.
    auto drive = [&](const char* list, const char* formName, int column, std::function<void(fm::FormWindow*)> enter,
                     std::function<void(fm::FormWindow*)> change, const QString& entered, const QString& changed) {
        SCOPED_TRACE(list);
        int lists = 0;
        onModal<fm::BrowseWindow>(
            [&](fm::BrowseWindow* b) {
                EXPECT_TRUE(window_test::column(b, column).isEmpty());
                int forms = 0;
                onModal<fm::FormWindow>(
                    [&](fm::FormWindow* f) {
                        EXPECT_EQ(f->windowTitle(), QStringLiteral("Naujo įrašo įvedimas"));
                        enter(f);
                        EXPECT_FALSE(stayed(f));
                    },
                    &forms, QString::fromLatin1(formName));
                b->doInsert();
                EXPECT_EQ(window_test::column(b, column), QStringList{entered});
                onModal<fm::FormWindow>(
                    [&](fm::FormWindow* f) {
                        EXPECT_EQ(f->windowTitle(), QStringLiteral("Įrašo redagavimas"));
                        change(f);
                        EXPECT_FALSE(stayed(f));
                    },
                    &forms, QString::fromLatin1(formName));
                // The change acts on the highlighted row, so the new row is selected explicitly.
                b->view().setCurrent(0);
                b->doChange();
                EXPECT_EQ(window_test::column(b, column), QStringList{changed});
                EXPECT_EQ(forms, 2);
                b->closeButton()->click();
            },
            &lists, QString::fromLatin1(list));
        // Blocks until the callback above clicks the close button, so the locals it captures by
        // reference are still alive when it runs.
        staff_test::start(*ctx, list);
        EXPECT_EQ(lists, 1);
    };
    drive(
        "ATEST_T", "ATEST_F", 1,
        [](fm::FormWindow* f) {
            type(f, "AD", QStringLiteral("2024.05.20"));
            type(f, "KS", QStringLiteral("Tinka pareigoms"));
        },
        [](fm::FormWindow* f) { type(f, "KS", QStringLiteral("Tinka vadovauti")); }, QStringLiteral("Tinka pareigoms"),
        QStringLiteral("Tinka vadovauti"));
    drive(
        "KVALIF_T", "KVALIF_F", 4,
        [](fm::FormWindow* f) {
            type(f, "KKD", QStringLiteral("2024.04.10"));
            type(f, "LN", QStringLiteral("P-7"));
            type(f, "LD", QStringLiteral("2024.04.12"));
        },
        [](fm::FormWindow* f) { type(f, "LN", QStringLiteral("P-8")); }, QStringLiteral("P-7"), QStringLiteral("P-8"));
    std::vector<db::ATEST_Rec> attestations = rows<db::ATEST>();
    ASSERT_EQ(attestations.size(), 2u);
    // The employee's row is found by number, not by place, because the other employee's row is in
    // the same table. The generic lambda serves both record types.
    const auto mine = [](const auto& r) { return r.TN == 1; };
    auto a = std::find_if(attestations.begin(), attestations.end(), mine);
    ASSERT_NE(a, attestations.end());
    EXPECT_EQ(a->AD, day(2024, 5, 20));
    EXPECT_EQ(a->KS.str(), QStringLiteral("Tinka vadovauti"));
    std::vector<db::KVALIF_Rec> upgrades = rows<db::KVALIF>();
    ASSERT_EQ(upgrades.size(), 2u);
    auto k = std::find_if(upgrades.begin(), upgrades.end(), mine);
    ASSERT_NE(k, upgrades.end());
    EXPECT_EQ(k->KKD, day(2024, 4, 10));
    EXPECT_EQ(k->LD, day(2024, 4, 12));
    EXPECT_EQ(k->LN.str(), QStringLiteral("P-8"));
    // Deleted from the list, confirmed: only the other employee's stay.
    for (const char* list : {"ATEST_T", "KVALIF_T"}) {
        SCOPED_TRACE(list);
        int lists = 0;
        onModal<fm::BrowseWindow>(
            [&](fm::BrowseWindow* b) {
                ASSERT_EQ(b->view().page().size(), 1u);
                b->view().setCurrent(0);
                // Queued before doDelete, which asks for confirmation; OK lets the deletion go
                // ahead.
                seam.answers = {ui::B_OK};
                b->doDelete();
                EXPECT_TRUE(b->view().page().empty());
                b->closeButton()->click();
            },
            &lists, QString::fromLatin1(list));
        staff_test::start(*ctx, list);
        EXPECT_EQ(lists, 1);
    }
    // Checked in storage as well, since an empty list alone could also mean that the row was
    // merely filtered out.
    ASSERT_EQ(rows<db::ATEST>().size(), 1u);
    EXPECT_EQ(rows<db::ATEST>()[0].TN, 2);
    ASSERT_EQ(rows<db::KVALIF>().size(), 1u);
    EXPECT_EQ(rows<db::KVALIF>()[0].TN, 2);
}

// Runs the tests above once per backend, with the backend's name in the test's name.
INSTANTIATE_TEST_SUITE_P(Backends, StaffRecords, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

}  // namespace
