// The group qualification orders, their lines and records, the safety
// trainings and the records' rights, as windows on both backends.
#include "forms/browse.h"
#include "forms/card_list.h"
#include "forms/form.h"
#include "hr/orders/orders.h"
#include "hr/staff/order_print.h"
#include "hr/staff/qualification.h"
#include "hr/staff/windows.h"
#include "support/recording_host.h"
#include "support/rights.h"
#include "support/window_lookup.h"
#include "ui/checkopen.h"
#include "windows_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <tuple>

using forms_test::onModal;

namespace {

using H = db::KVALIS_Rec;
using L = db::KVALISB_Rec;
using K = db::KVALIF_Rec;
using emp_test::day;

// Drives the order, line, record and training windows through their own forms on the test
// backends, then compares the stored rows. The helpers nest as the windows do: newOrder opens an
// order through orderForm, addLine opens a line inside it through lineForm, and ok closes a form
// or reports why it stayed open. The forms are modal, so a body is queued with onModal before the
// call that opens its window, and runs before that call returns. Answers are queued in
// seam.answers; what the user is told collects in seam.shown and presenter.timers.
class StaffOrders : public staff_test::StaffWindows {
protected:
    void SetUp() override {
        emp_test::Company::SetUp();
        // A skip or fatal failure in the base only returns from the base's own function, so it has
        // to be checked here; otherwise the lines below would use a ctx whose setup did not
        // finish.
        if (IsSkipped() || HasFatalFailure()) return;
        // This state lives outside the fixture. A copied order left waiting by one test would be
        // pasted into the first new order of the next.
        hr::staff::KOP_KVAL() = {};
        hr::staff::KIS_ID() = 0;
        fm::clearHistoryCopies();
        hold({&ctx->table<db::KVALIS>(), &ctx->table<db::KVALISB>(), &ctx->table<db::KVALIF>(), &ctx->table<db::DSSMOK>(),
              &ctx->table<db::DSSASM>(), &ctx->table<db::ZM01D>()});
    }
    // Presses OK and lets queued events run before judging whether the form closed. If it is still
    // visible, the test fails with the collected messages as the reason, and done(0) ends the
    // dialog so that the modal call underneath can return. The messages are not cleared first, so
    // the text may include ones from earlier steps.
    void ok(fm::FormWindow* f) {
        f->ok();
        QCoreApplication::processEvents();
        if (!f->isVisible()) return;
        QString why;
        for (const dlg::TimerView& t : presenter.timers) why += t.heading + QLatin1Char(' ') + t.text + QLatin1Char('\n');
        for (const ui::MessageRequest& m : seam.shown) why += m.caption + QLatin1Char(' ') + m.text + QLatin1Char('\n');
        ADD_FAILURE() << f->objectName().toStdString() << " stayed open: " << why.toStdString();
        static_cast<QDialog*>(f)->done(0);
    }
    // Opens UPDATEKVALIS with the given request, runs body inside it and returns the result of
    // callWith. Without a body no form is waited for, which suits a delete that is settled by a
    // queued answer alone; a delete is also not checked for having shown a form.
    int orderForm(int request, int32_t id, std::function<void(fm::FormWindow*)> body) {
        auto& a = open<db::KVALIS>();
        a.clear();
        if (request != fm::R_INSERT) {
            // The call below passes only the request and ctx, not the ID, so the order to change
            // or delete must already be the table's current record. An insert starts from the
            // cleared one.
            a.rec.ID = id;
            EXPECT_TRUE(a.get(db::KVALIS::ID_KEY));
        }
        int seen = 0;
        // Must come before callWith, which returns only after the form has closed. The counter
        // shows that the body really ran; a form that never opened would otherwise skip the checks
        // inside it unnoticed.
        if (body) onModal<fm::FormWindow>(body, &seen, QStringLiteral("UPDATEKVALIS"));
        const int r = fm::callWith(*ctx, request, [&] { hr::staff::UPDATEKVALIS(*ctx); });
        if (body && request != fm::R_DELETE) {
            EXPECT_EQ(seen, 1);
        }
        return r;
    }
    // Returns the browse inside the header's own list, so the reference is good only while that
    // order form is open.
    static fm::BrowseWindow& lines(fm::FormWindow* header) {
        auto* l = header->findChild<fm::CardList*>(QStringLiteral("lines"));
        EXPECT_NE(l, nullptr);
        return l->browse();
    }
    // Does for a line what orderForm does for an order, through the browse's own insert, change
    // and delete. The row counts from 0 and is ignored for an insert.
    void lineForm(fm::FormWindow* header, int request, int row, std::function<void(fm::FormWindow*)> body) {
        fm::BrowseWindow& b = lines(header);
        int seen = 0;
        if (body) onModal<fm::FormWindow>(body, &seen, QStringLiteral("KVALIS_F"));
        if (request == fm::R_INSERT) {
            b.doInsert();
        } else {
            // Change and delete act on the highlighted row, so the highlight is moved first.
            b.view().setCurrent(row);
            if (request == fm::R_CHANGE) b.doChange();
            else b.doDelete();
        }
        if (body) {
            EXPECT_EQ(seen, 1);
        }
    }
    void addLine(fm::FormWindow* header, int tn, const char* from, const char* to, const char* certificate = "A1") {
        lineForm(header, fm::R_INSERT, 0, [&, tn, from, to, certificate](fm::FormWindow* f) {
            type(f, "TN", QString::number(tn));
            type(f, "NUO", QString::fromLatin1(from));
            type(f, "IKI", QString::fromLatin1(to));
            type(f, "LN", QString::fromLatin1(certificate));
            ok(f);
        });
    }
    // A new order "5" of 1 January 2025 with a line for each employee.
    int32_t newOrder(std::initializer_list<int> staff) {
        int32_t id = 0;
        orderForm(fm::R_INSERT, 0, [&](fm::FormWindow* f) {
            // The order has its number as soon as the form opens, before OK, so the ID can be
            // taken here and handed to the caller after the window is gone.
            id = fm::recordOf<H>(f->table()).ID;
            type(f, "IDATA", QStringLiteral("2025.01.01"));
            type(f, "INR", QStringLiteral("5"));
            // The lines are entered while the order form is still open, two modal forms deep, and
            // the order's own OK comes last.
            for (int tn : staff) addLine(f, tn, "2024.03.01", "2024.03.05");
            ok(f);
        });
        return id;
    }
};

// The first order is 1; after 1 to 7 with 5 deleted a new one is 8; a
// second station opening a new order meanwhile gets another number.
TEST_P(StaffOrders, OrdersAreNumberedAboveTheHighestAndApartAcrossStations) {
    int32_t first = 0;
    orderForm(fm::R_INSERT, 0, [&](fm::FormWindow* f) {
        first = fm::recordOf<H>(f->table()).ID;
        ok(f);
    });
    EXPECT_EQ(first, 1);
    auto& h = open<db::KVALIS>();
    // Orders 1 to 7 with 5 removed leave six rows. Counting rows would give 7 and filling the gap
    // would give 5; only the highest number plus one gives the expected 8.
    for (int id = 2; id <= 7; ++id) {
        h.clear();
        h.rec.ID = id;
        ASSERT_TRUE(h.add());
    }
    h.clear();
    h.rec.ID = 5;
    ASSERT_TRUE(h.get(db::KVALIS::ID_KEY));
    ASSERT_TRUE(h.del());
    // A second store on the same instance with its own context, so the other station's record
    // buffer and position are apart from those of the open form.
    std::unique_ptr<st::Store> other = inst->secondStore();
    st::Context away(*other);
    int32_t mine = 0, theirs = 0;
    orderForm(fm::R_INSERT, 0, [&](fm::FormWindow* f) {
        mine = fm::recordOf<H>(f->table()).ID;
        ASSERT_TRUE(away.table<db::KVALIS>().open());
        away.table<db::KVALIS>().clear();
        // Runs while order 8 is open and not yet confirmed. The other station must already find 8
        // taken and get 9; were the number only reserved at OK, both would hold 8.
        ASSERT_TRUE(fm::addNumbered(away.table<db::KVALIS>(), db::KVALIS::ID_KEY));
        theirs = away.table<db::KVALIS>().rec.ID;
        // The answer is queued first because a question raised by cancel() is answered while that
        // call is still running.
        seam.answers = {ui::B_YES};
        f->cancel();
    });
    EXPECT_EQ(mine, 8);
    EXPECT_EQ(theirs, 9);
}

// Each line writes its record with it; the record follows the line's new
// dates; a delete of the order takes every line and record of it.
TEST_P(StaffOrders, LinesCarryTheirRecordsAndAnOrderGoesWithThem) {
    const int32_t id = newOrder({1, 3, 7, 2});
    ASSERT_EQ(id, 1);
    ASSERT_EQ(rows<db::KVALISB>().size(), 4u);
    ASSERT_EQ(rows<db::KVALIF>().size(), 4u);
    for (const K& k : rows<db::KVALIF>()) {
        EXPECT_EQ(k.KUR_PR, day(2024, 3, 1));
        EXPECT_EQ(k.LN.str(), QStringLiteral("A1"));
    }
    // One line moved: its record moves with it, and shows again.
    orderForm(fm::R_CHANGE, id, [&](fm::FormWindow* f) {
        // Row 0 is changed twice on purpose. The first change moves the dates from 1-5 March to
        // 4-8 March; the second opens the same line again and must find its record by the new
        // dates, or the certificate "A1" would not be there.
        lineForm(f, fm::R_CHANGE, 0, [&](fm::FormWindow* l) {
            type(l, "NUO", QStringLiteral("2024.03.04"));
            type(l, "IKI", QStringLiteral("2024.03.08"));
            ok(l);
        });
        lineForm(f, fm::R_CHANGE, 0, [&](fm::FormWindow* l) {
            EXPECT_EQ(fm::recordOf<K>(l->core().context().table<db::KVALIF>()).LN.str(), QStringLiteral("A1"));
            ok(l);
        });
        ok(f);
    });
    int moved = 0;
    // Adds 1 for a record that has both new dates. One match together with an unchanged total of
    // four shows that the record was moved, not written a second time beside the old one.
    for (const K& k : rows<db::KVALIF>()) moved += k.KUR_PR == day(2024, 3, 4) && k.KUR_PB == day(2024, 3, 8);
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(rows<db::KVALIF>().size(), 4u);
    // The record of a line is the group order's: read-only in its form.
    EXPECT_TRUE(hr::staff::inGroupOrder(*ctx, rows<db::KVALIF>().front()));

    seam.answers = {ui::B_OK};
    EXPECT_EQ(orderForm(fm::R_DELETE, id, {}), fm::RS_COMPLETED);
    EXPECT_TRUE(rows<db::KVALIS>().empty());
    EXPECT_TRUE(rows<db::KVALISB>().empty());
    EXPECT_TRUE(rows<db::KVALIF>().empty());
}

// A line whose write fails leaves no record; the next OK writes one.
TEST_P(StaffOrders, AFailedLineLeavesNoRecordAndTheRetryAddsOne) {
    const int32_t id = newOrder({});
    // The name is taken from the table's state, so that the refusal below hits the table as this
    // backend's store knows it.
    const std::string lines = open<db::KVALISB>().state().loc.table;
    orderForm(fm::R_CHANGE, id, [&](fm::FormWindow* f) {
        lineForm(f, fm::R_INSERT, 0, [&](fm::FormWindow* l) {
            type(l, "TN", QStringLiteral("1"));
            type(l, "NUO", QStringLiteral("2024.03.01"));
            // Only the line table refuses inserts; the record table still takes them. A record
            // written ahead of the failing line and not taken back would therefore show in the
            // check below.
            ASSERT_NO_FATAL_FAILURE(testing_support::refuseInserts(inst->store(), lines, "refuse_lines"));
            // Pressed directly and not through the ok helper, which would count the form staying
            // open as a failure. Here staying open is the expected result.
            l->ok();
            QCoreApplication::processEvents();
            EXPECT_TRUE(l->isVisible());
            EXPECT_TRUE(rows<db::KVALIF>().empty());
            // Writes are allowed again while the same form is open, so the second OK retries with
            // the values already typed. One line and one record at the end show that the failed
            // try left nothing behind and the retry doubled nothing.
            ASSERT_NO_FATAL_FAILURE(testing_support::allowWrites(inst->store(), lines, "refuse_lines"));
            ok(l);
        });
        ok(f);
    });
    EXPECT_EQ(rows<db::KVALISB>().size(), 1u);
    EXPECT_EQ(rows<db::KVALIF>().size(), 1u);
}

// A copy pasted into a new order and abandoned leaves the source's lines
// and records as they were, though they name the same employees and dates.
TEST_P(StaffOrders, AnAbandonedCopyLeavesItsSource) {
    const int32_t id = newOrder({1, 3});
    // Taken before the copy, to be compared with the tables once the copy has been abandoned.
    const auto sourceLines = rows<db::KVALISB>();
    const auto records = rows<db::KVALIF>();
    auto& h = open<db::KVALIS>();
    h.clear();
    h.rec.ID = id;
    ASSERT_TRUE(h.get(db::KVALIS::ID_KEY));
    // Puts the order where the next insert looks for a copy to paste; orderForm itself is not told
    // of it.
    hr::staff::KOP_KVAL() = hr::staff::copyOrder(*ctx, h.rec);
    ASSERT_EQ(hr::staff::KOP_KVAL().records.size(), 2u);
    orderForm(fm::R_INSERT, 0, [&](fm::FormWindow* f) {
        EXPECT_EQ(lines(f).view().page().size(), 2u);
        // Two records of the source and two of the pasted lines. Both pairs have the same
        // employees and dates, so a cancel that removed records by those alone would take the
        // source's too.
        EXPECT_EQ(rows<db::KVALIF>().size(), 4u);
        EXPECT_EQ(fm::recordOf<H>(f->table()).INR.str(), QStringLiteral("5"));
        seam.answers = {ui::B_YES};
        f->cancel();
    });
    // The waiting copy is used up even though the new order was abandoned, so the next insert
    // starts empty.
    EXPECT_FALSE(hr::staff::KOP_KVAL().waiting());
    EXPECT_EQ(rows<db::KVALIS>().size(), 1u);
    // Compares whole records byte for byte and in row order, so any changed field shows. The sizes
    // are compared first because this form of std::equal takes the second range to be at least as
    // long as the first.
    auto same = [](const auto& a, const auto& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
                   return std::memcmp(&x, &y, sizeof x) == 0;
               });
    };
    EXPECT_TRUE(same(rows<db::KVALISB>(), sourceLines));
    EXPECT_TRUE(same(rows<db::KVALIF>(), records));
}

// The staff number: 0 is message 1022 and nothing is written.
TEST_P(StaffOrders, AStaffNumberZeroIsRefused) {
    const int32_t id = newOrder({});
    orderForm(fm::R_CHANGE, id, [&](fm::FormWindow* f) {
        lineForm(f, fm::R_INSERT, 0, [&](fm::FormWindow* l) {
            // Cleared so that the first timer message below can only come from this OK. The staff
            // number is left as the new line has it, since nothing is typed.
            presenter.timers.clear();
            l->ok();
            QCoreApplication::processEvents();
            EXPECT_TRUE(l->isVisible());
            ASSERT_FALSE(presenter.timers.empty());
            EXPECT_EQ(presenter.timers.front().heading, QStringLiteral("Klaida # 1022"));
            l->cancel();
        });
        f->cancel();
    });
    EXPECT_TRUE(rows<db::KVALISB>().empty());
    EXPECT_TRUE(rows<db::KVALIF>().empty());
}

// Bad input in a line: a staff number without a card opens the picker and,
// cancelled, keeps the focus; an employee outside the user's rule set is
// refused; a speciality missing from its list at OK is message 2008 and
// nothing is written.
TEST_P(StaffOrders, BadInputInALineIsToldAndWritesNothing) {
    const int32_t id = newOrder({});
    {
        // Gives rule set 3 the single value "2". GLO_TAISRINK selects this set further down, and
        // unit 1 is not in it.
        auto& r = open<db::TAISEIL>();
        r.clear();
        r.rec.ID = 3;
        r.rec.TIPAS = 4;
        r.rec.REIKSME = "2";
        ASSERT_TRUE(r.add());
    }
    orderForm(fm::R_CHANGE, id, [&](fm::FormWindow* f) {
        lineForm(f, fm::R_INSERT, 0, [&](fm::FormWindow* l) {
            auto* tn = l->findChild<QLineEdit*>(QStringLiteral("TN"));
            ASSERT_NE(tn, nullptr);
            int pickers = 0;
            // The picker opens inside accept(), so its closing has to be queued before the number
            // 99 is tried. Closing it without a choice is the cancel.
            onModal<fm::BrowseWindow>([](fm::BrowseWindow* b) { b->doClose(); }, &pickers);
            tn->setText(QStringLiteral("99"));
            EXPECT_FALSE(l->accept(tn));
            EXPECT_EQ(pickers, 1);
            // The application has no focus widget while none of its windows is active, as can
            // happen in a test run, so the form's own focus widget counts as well.
            EXPECT_EQ(QApplication::focusWidget() == tn || l->focusWidget() == tn, true);
            // Employee 1 works in unit 1, which the rule set leaves out.
            app::mem().MVAR = QStringLiteral("ona");
            // The user and the rule set are in force only for this check and are reset right after
            // it, so that staff number 3, typed next, is not judged by them.
            app::mem().GLO_TAISRINK = 3;
            const size_t told = seam.shown.size();
            tn->setText(QStringLiteral("1"));
            EXPECT_FALSE(l->accept(tn));
            ASSERT_GT(seam.shown.size(), told);
            EXPECT_EQ(seam.shown.back().text, QStringLiteral("Neleistinas tab. Nr."));
            app::mem().GLO_TAISRINK = 0;
            app::mem().MVAR.clear();
            type(l, "TN", QStringLiteral("3"));
            // Qt's setText does not emit editingFinished, so the missing speciality is not dealt
            // with as a finished entry here and is met at OK.
            l->findChild<QLineEdit*>(QStringLiteral("SPEC"))->setText(QStringLiteral("77"));
            presenter.timers.clear();
            l->ok();
            QCoreApplication::processEvents();
            EXPECT_TRUE(l->isVisible());
            ASSERT_FALSE(presenter.timers.empty());
            EXPECT_EQ(presenter.timers.back().heading, QStringLiteral("Klaida # 2008"));
            seam.answers = {ui::B_YES};
            l->cancel();
        });
        f->cancel();
    });
    EXPECT_TRUE(rows<db::KVALISB>().empty());
    EXPECT_TRUE(rows<db::KVALIF>().empty());
}

// The order print: lines by staff number, the title in words, one
// "Susipažinau:" under the signature when asked.
TEST_P(StaffOrders, TheOrderPrintNumbersItsLinesByStaffNumber) {
    // Entered as 7, 3, 1, so a print in order of entry would number Gintalas first; by staff
    // number it must be 1, 3, 7.
    const int32_t id = newOrder({7, 3, 1});
    auto& h = open<db::KVALIS>();
    h.clear();
    h.rec.ID = id;
    ASSERT_TRUE(h.get(db::KVALIS::ID_KEY));
    RecordingHost host;
    hr::staff::OrderClosing c;
    c.acknowledgeOnce = true;
    c.headName = QStringLiteral("Vadovas Petras");
    hr::staff::KVALIFIKACIJOS_R(*ctx, host, rpt::ReportSession{}, h.rec, c);
    ASSERT_EQ(host.previews.size(), 1u);
    const QString text = host.previews[0].texts(0).join(QLatin1Char('\n'));
    // The day is padded to two places, hence the two spaces before the 1.
    EXPECT_TRUE(text.contains(QStringLiteral("2025 m. sausio  1 d. Nr. 5"))) << text.toStdString();
    const qsizetype a = text.indexOf(QStringLiteral("1. Direktorius Adomaitis Jonas"));
    const qsizetype b = text.indexOf(QStringLiteral("2. Direktorius Celiešius Petras"));
    const qsizetype g = text.indexOf(QStringLiteral("3. Direktorius Gintalas Kazys"));
    // indexOf gives -1 for a missing text. With the first position at least 0 and each next one
    // greater, all three lines are found and in order.
    EXPECT_TRUE(a >= 0 && a < b && b < g) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("Susipažinau:")), 1);
}

// A second training with the order date and number of another is refused
// with warning 24 naming DSS:DATA_KEY; a deleted training's participants
// stay with the number 0.
TEST_P(StaffOrders, TrainingsKeepTheirOrderUniqueAndLeaveTheirParticipants) {
    auto& t = open<db::DSSMOK>();
    open<db::DSSASM>();
    // Opens a new training and runs body in its form. The record is cleared first so that nothing
    // of the training handled before carries over.
    auto training = [&](std::function<void(fm::FormWindow*)> body) {
        t.clear();
        int seen = 0;
        onModal<fm::FormWindow>(body, &seen, QStringLiteral("DSS_MOKYMAI"));
        fm::callWith(*ctx, fm::R_INSERT, [&] { hr::staff::DSS_MOKYMAI(*ctx); });
        EXPECT_EQ(seen, 1);
    };
    int32_t first = 0;
    training([&](fm::FormWindow* f) {
        first = fm::recordOf<db::DSSMOK_Rec>(f->table()).ID;
        // Another station numbering a training meanwhile takes the next.
        {
            // The form holds number 1, so the other station gets 2. Its row is deleted again, and
            // the block closes its store, so that the row counts below see only trainings entered
            // through the form.
            std::unique_ptr<st::Store> other = inst->secondStore();
            st::Context away(*other);
            auto& o = away.table<db::DSSMOK>();
            ASSERT_TRUE(o.open());
            o.clear();
            ASSERT_TRUE(fm::addNumbered(o, db::DSSMOK::ID_KEY));
            EXPECT_EQ(o.rec.ID, 2);
            ASSERT_TRUE(o.del());
        }
        type(f, "IS_DATA", QStringLiteral("2024.02.01"));
        type(f, "IS_NR", QStringLiteral("7"));
        auto* l = f->findChild<fm::CardList*>(QStringLiteral("participants"));
        ASSERT_NE(l, nullptr);
        int seen = 0;
        onModal<fm::FormWindow>(
            [&](fm::FormWindow* p) {
                type(p, "TN", QStringLiteral("3"));
                ok(p);
            },
            &seen, QStringLiteral("DSSASM_F"));
        l->browse().doInsert();
        EXPECT_EQ(seen, 1);
        ok(f);
    });
    EXPECT_EQ(first, 1);
    ASSERT_EQ(rows<db::DSSASM>().size(), 1u);
    EXPECT_EQ(rows<db::DSSASM>()[0].ID, first);
    EXPECT_EQ(rows<db::DSSASM>()[0].PVT.str(), QStringLiteral("Celiešius Petras"));
    training([&](fm::FormWindow* f) {
        type(f, "IS_DATA", QStringLiteral("2024.02.01"));
        type(f, "IS_NR", QStringLiteral("7"));
        // This refusal is told through seam.shown, while the numbered errors of the other tests
        // arrive in presenter.timers. Counting first makes sure that the message read below is a
        // new one.
        const size_t told = seam.shown.size();
        f->ok();
        EXPECT_TRUE(f->isVisible());
        ASSERT_GT(seam.shown.size(), told);
        EXPECT_TRUE(seam.shown.back().text.contains(QStringLiteral("DSS:DATA_KEY"))) << seam.shown.back().text.toStdString();
        seam.answers = {ui::B_YES};
        f->cancel();
    });
    EXPECT_EQ(rows<db::DSSMOK>().size(), 1u);
    t.clear();
    t.rec.ID = first;
    ASSERT_TRUE(t.get(db::DSSMOK::ID_KEY));
    seam.answers = {ui::B_OK};
    EXPECT_EQ(fm::callWith(*ctx, fm::R_DELETE, [&] { hr::staff::DSS_MOKYMAI(*ctx); }), fm::RS_COMPLETED);
    EXPECT_TRUE(rows<db::DSSMOK>().empty());
    ASSERT_EQ(rows<db::DSSASM>().size(), 1u);
    EXPECT_EQ(rows<db::DSSASM>()[0].ID, 0);
}

// The records' rights: level 0 and flag 131 "1" refuse insert and delete
// with 6167 and open a change read-only; level 1 refuses delete; nobody
// logged in refuses nothing.
TEST_P(StaffOrders, TheRecordsRightsRefuseByLevelAndFlag) {
    auto& k = open<db::KVALIF>();
    k.clear();
    k.rec.TN = 1;
    k.rec.LN = "X1";
    ASSERT_TRUE(k.add());
    // Inserts clear the record, so changes and deletes go back to this saved position.
    const int64_t at = k.position();
    // User 1 has no flag; user 2 has "1" at position 131.
    ASSERT_NO_FATAL_FAILURE(testing_support::addUsers(open<db::VTEK>(), 131));
    struct Case {
        const char* what;
        bool logged;
        int level;
        bool flag;
        int request;
        bool refused, readOnly;
    };
    // The flag cases use level 3 so that the refusal can only come from the flag, levels 0 and 1
    // being refused on their own account. readOnly is expected only for changes, as a refused
    // request opens no form to look at.
    const Case cases[] = {
        {"nobody, insert", false, 0, false, fm::R_INSERT, false, false},
        {"nobody, change", false, 0, false, fm::R_CHANGE, false, false},
        {"level 0, insert", true, 0, false, fm::R_INSERT, true, false},
        {"level 0, delete", true, 0, false, fm::R_DELETE, true, false},
        {"level 0, change", true, 0, false, fm::R_CHANGE, false, true},
        {"level 1, delete", true, 1, false, fm::R_DELETE, true, false},
        {"level 1, change", true, 1, false, fm::R_CHANGE, false, false},
        {"flag 131, insert", true, 3, true, fm::R_INSERT, true, false},
        {"flag 131, delete", true, 3, true, fm::R_DELETE, true, false},
        {"flag 131, change", true, 3, true, fm::R_CHANGE, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app::mem().MVAR = c.logged ? QStringLiteral("ona") : QString();
        app::mem().userId = c.flag ? 2 : 1;
        app::mem().MPOZ = uint8_t(c.level);
        presenter.timers.clear();
        if (c.request == fm::R_INSERT) k.clear();
        else {
            ASSERT_TRUE(k.getPosition(at));
        }
        int seen = 0;
        bool readOnly = false;
        // Held in a QPointer because the timer may be gone by the time the call returns. The
        // pointer is then null, and deleting null does nothing.
        QPointer<QTimer> wait = onModal<fm::FormWindow>(
            [&](fm::FormWindow* f) {
                // The certificate field stands for the whole form. done(0) then closes it without
                // saving, so the record is unchanged for the next case.
                readOnly = !f->control(&K::LN)->isEnabled();
                static_cast<QDialog*>(f)->done(0);
            },
            &seen, QStringLiteral("KVALIF_F"));
        // The deletes listed here should be refused before any question. Should one be asked after
        // all, Cancel keeps the record that the later cases need.
        if (c.request == fm::R_DELETE) seam.answers = {ui::B_CANCEL};
        fm::callWith(*ctx, c.request, [&] { hr::staff::KVALIF_F_S(*ctx); });
        // A refused request opens no form: its wait must not meet a later
        // test's window.
        if (seen == 0) delete wait.data();
        const bool told = !presenter.timers.empty() && presenter.timers[0].heading == QStringLiteral("Klaida # 6167");
        EXPECT_EQ(told, c.refused);
        if (c.request != fm::R_DELETE) {
            EXPECT_EQ(seen, c.refused ? 0 : 1);
            EXPECT_EQ(readOnly, c.readOnly);
        }
    }
    app::mem().MVAR.clear();
}

// The employee list's window of the group orders, by its name: the orders
// by date; the highlighted one printed after its closing window (the
// comment offered as the text, the head from the company record, one
// "Susipažinau:" when ticked); copied into a new order that takes its lines.
TEST_P(StaffOrders, TheOrdersWindowPrintsAndCopiesTheHighlightedOrder) {
    // The closing texts stay for the program's run: cleared at the end.
    struct Texts {
        // A destructor does the clearing so that it also happens when a failed ASSERT leaves the
        // test early.
        ~Texts() { hr::orderTexts() = {}; }
    } restore;
    {
        auto& z = open<db::ZIM14>();
        z.clear();
        z.rec.IVP = "Direktorius";
        z.rec.IV_PAV = "Petras Vadovas";
        ASSERT_TRUE(z.add());
        z.close();
    }
    // The order with the later date is created first and gets the lower ID. Sorted by ID the
    // window would show "9", "5"; the expected "5", "9" proves that it sorts by date.
    const int32_t later = newOrder({1, 3});
    const int32_t earlier = newOrder({7});
    {
        auto& h = open<db::KVALIS>();
        for (auto [id, on, comment] :
             {std::tuple{later, day(2025, 2, 1), "Mokymai vyks salėje"}, std::tuple{earlier, day(2025, 1, 1), ""}}) {
            h.clear();
            h.rec.ID = id;
            ASSERT_TRUE(h.get(db::KVALIS::ID_KEY));
            h.rec.IDATA = on;
            h.rec.INR = id == later ? "9" : "5";
            h.rec.KOMENTARAS = QString::fromUtf8(comment);
            ASSERT_TRUE(h.put());
        }
    }
    staff_test::start(*ctx, "KVALIFIKACIJOS_T");
    std::unique_ptr<fm::BrowseWindow> w(staff_test::openWindow<fm::BrowseWindow>("KVALIFIKACIJOS_T"));
    ASSERT_TRUE(w);
    EXPECT_EQ(window_test::column(w.get(), 1), (QStringList{"5", "9"}));
    // Row 1 is order "9", with employees 1 and 3. The print and the copy below both go by this
    // highlight.
    w->view().setCurrent(1);
    staff_test::SavedPreviews previews;
    int closing = 0;
    onModal<fm::FormWindow>(
        [&](fm::FormWindow* f) {
            auto* text = f->findChild<QPlainTextEdit*>(QStringLiteral("TDI"));
            ASSERT_TRUE(text);
            EXPECT_EQ(text->toPlainText(), QStringLiteral("Mokymai vyks salėje"));
            EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("DIR_PAV"))->text(), QStringLiteral("Petras Vadovas"));
            text->setPlainText(QStringLiteral("Susirinkti aštuntą valandą."));
            f->findChild<QCheckBox*>(QStringLiteral("ATASK_TIP"))->setChecked(true);
            // The preview comes up while the OK click is being handled, so catching it must be
            // arranged before the click.
            previews.next();
            f->okButton()->click();
        },
        &closing, QStringLiteral("KOMANDIR_R_F"));
    w->findChild<QPushButton*>(QStringLiteral("print"))->click();
    EXPECT_EQ(closing, 1);
    ASSERT_EQ(previews.shown, 1);
    const QString text = previews.text;
    for (const char* s : {"Nr. 9", "Susirinkti aštuntą valandą.", "Adomaitis Jonas", "Celiešius Petras", "Petras Vadovas"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Gintalas"))) << "a line of the other order";
    EXPECT_EQ(text.count(QStringLiteral("Susipažinau:")), 1);
    // Copied: a new order opens with the highlighted one's lines.
    int seen = 0;
    int32_t copy = 0;
    onModal<fm::FormWindow>(
        [&](fm::FormWindow* f) {
            copy = fm::recordOf<H>(f->table()).ID;
            EXPECT_EQ(lines(f).view().page().size(), 2u);
            type(f, "INR", QStringLiteral("10"));
            ok(f);
        },
        &seen, QStringLiteral("UPDATEKVALIS"));
    w->findChild<QPushButton*>(QStringLiteral("copy"))->click();
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(window_test::column(w.get(), 1).size(), 3);
    std::vector<int> copied;
    // Only the copy's own lines are collected, and they are sorted because the order in which they
    // were stored does not matter here.
    for (const L& l : rows<db::KVALISB>())
        if (l.ID == copy) copied.push_back(l.TN);
    std::sort(copied.begin(), copied.end());
    EXPECT_EQ(copied, (std::vector<int>{1, 3}));
    // Two records of order "9", one of order "5" and two of the copy.
    EXPECT_EQ(rows<db::KVALIF>().size(), 5u);
}

// The employee list's window of the safety trainings, by its name: each
// training with its chairman's name; a new one entered through its form;
// the highlighted one's protocol printed with its own participants.
TEST_P(StaffOrders, TheTrainingsWindowEntersAndPrintsTrainings) {
    auto& t = open<db::DSSMOK>();
    t.clear();
    t.rec.ID = 1;
    t.rec.PROT_DAT = day(2024, 6, 2);
    t.rec.IS_NR = "12";
    t.rec.PIRMIN = 1;
    t.rec.PIRMIN_PAR = 1;
    ASSERT_TRUE(t.add());
    auto& a = open<db::DSSASM>();
    // Training 2 does not exist yet; its participant is there in advance. The protocol of training
    // 1 must leave Gintalas out, which it would not if participants were printed without regard to
    // their training's number.
    for (auto [id, tn, name] : {std::tuple{1, 3, "Celiešius Petras"}, std::tuple{2, 7, "Gintalas Kazys"}}) {
        a.clear();
        a.rec.ID = id;
        a.rec.TN = int16_t(tn);
        a.rec.PVT = QString::fromUtf8(name);
        a.rec.MOK_DAT = day(2024, 6, 1);
        ASSERT_TRUE(a.add());
    }
    staff_test::start(*ctx, "DSS_MOK");
    std::unique_ptr<fm::BrowseWindow> w(staff_test::openWindow<fm::BrowseWindow>("DSS_MOK"));
    ASSERT_TRUE(w);
    EXPECT_EQ(window_test::column(w.get(), 3), QStringList{QStringLiteral("Adomaitis Jonas")});
    int seen = 0;
    onModal<fm::FormWindow>(
        [&](fm::FormWindow* f) {
            type(f, "PROT_DAT", QStringLiteral("2024.07.01"));
            type(f, "IS_NR", QStringLiteral("13"));
            type(f, "PIRMIN", QStringLiteral("7"));
            ok(f);
        },
        &seen, QStringLiteral("DSS_MOKYMAI"));
    w->doInsert();
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(window_test::column(w.get(), 3), (QStringList{"Adomaitis Jonas", "Gintalas Kazys"}));
    ASSERT_EQ(rows<db::DSSMOK>().size(), 2u);
    EXPECT_EQ(rows<db::DSSMOK>()[1].IS_NR.str(), QStringLiteral("13"));
    // Only the chairman's staff number was typed, so this value was filled in by the form.
    EXPECT_EQ(rows<db::DSSMOK>()[1].PIRMIN_PAR, 1);
    staff_test::SavedPreviews previews;
    // The insert may have moved the highlight, so it is put back on training 1 before printing.
    w->view().setCurrent(0);
    previews.next();
    w->findChild<QPushButton*>(QStringLiteral("print"))->click();
    ASSERT_EQ(previews.shown, 1);
    EXPECT_TRUE(previews.text.contains(QStringLiteral("Celiešius Petras"))) << previews.text.toStdString();
    EXPECT_TRUE(previews.text.contains(QStringLiteral("2024.06.02")));
    EXPECT_FALSE(previews.text.contains(QStringLiteral("Gintalas Kazys")));
}

// Runs the tests above once for each backend, with the backend's name in the test's name.
INSTANTIATE_TEST_SUITE_P(Backends, StaffOrders, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

}  // namespace
