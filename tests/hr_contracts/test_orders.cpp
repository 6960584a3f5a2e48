// The order bracket and the order form as the card's list calls them: the
// blank taken and given back, re-dated or spoiled, the points following
// the order, the kinds' fields and checks, the contract picker.
#include "fixture.h"
#include "forms/browse.h"
#include "forms/form.h"
#include "hr/contracts/contracts.h"
#include "hr/contracts/order_steps.h"
#include "modal.h"
#include "series/series.h"
#include "tables/worktime.h"

#include <QPointer>

using namespace contracts_test;
using forms_test::onModal;

namespace {

// Fixture that plays the card's list. A test loads a card, puts a new or chosen order in the
// context's buffer and calls run(), which opens the order entry and works its window. The helpers
// then read the blanks, points and orders back from the tables.
class Orders : public Contracts {
protected:
    void SetUp() override {
        Contracts::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // New orders are expected to carry this date, so the tests don't depend on the day they
        // run.
        app::state().SIANDIEN = day(2024, 6, 1);
    }
    // The buffer of the card's context, which the order window edits. Inside a run() body it shows
    // the order as it stands before saving.
    db::PASKYR_Rec& rec() { return ctx->table<db::PASKYR>().rec; }
    // Adds one numbered blank of the orders' kind, free unless another state is given.
    void blank(const char* ser, int nr, int state = series::Free) {
        addRow<db::BLNK>([&](db::BLNK_Rec& b) {
            b.TIP = uint8_t(series::HrOrders);
            b.POZ = uint8_t(state);
            b.SER = ser;
            b.NR = nr;
        });
    }
    // Looks the blank up afresh at each call, so a copy taken before a run doesn't show what the
    // run changed.
    std::optional<db::BLNK_Rec> blankOf(const char* ser, int nr) {
        for (const auto& b : rows<db::BLNK>())
            if (b.SER.str() == QLatin1String(ser) && b.NR == nr) return b;
        return std::nullopt;
    }
    // Adds a point of change under the given order key, as if it had been entered from the order's
    // window.
    void point(const hr::contracts::OrderKey& k, int n) {
        addRow<db::PAS_PUNK>([&](db::PAS_PUNK_Rec& p) {
            p.TN = k.TN;
            p.PD = k.PD;
            p.ET_NR = k.ET_NR;
            p.PR_POZ = k.PR_POZ;
            p.PUNKTAS = uint8_t(n);
            p.PAKEIT1 = "Nauja alga";
        });
    }
    // The order entry on the card's context with the order in its buffer.
    void run(int request, std::function<void(fm::FormWindow*)> body) {
        int shown = 0;
        QPointer<QTimer> wait = onModal<fm::FormWindow>(
            [&](fm::FormWindow* w) {
                body(w);
                // A body may leave the window open, either because saving was refused or because
                // it wants a cancel. Closing it here lets the call below return.
                if (w->isVisible()) w->cancel();
            },
            &shown);
        // The request must be set before the call, since it decides between a new order, a change
        // and a deletion.
        fm::GLOBALREQUEST(*ctx) = request;
        hr::contracts::PASK_F_S(*ctx, nullptr);
        // If no window came up, the handler would still be waiting and would seize the window of a
        // later step. The guarded pointer is null when the timer has already gone.
        if (!shown && wait) delete wait;
    }
    // Leaves an empty buffer that knows its employee and nothing else; the entry fills in the
    // rest.
    void newOrder(int tn) {
        auto& o = open<db::PASKYR>();
        o.clear();
        o.rec.TN = int16_t(tn);
    }
    void chooseOrder(int tn, int32_t pd) {
        auto& o = open<db::PASKYR>();
        o.clear();
        o.rec.TN = int16_t(tn);
        o.rec.PD = pd;
        // Reads on from the employee and date in key order, so the first order of that day is the
        // one chosen.
        o.setFrom(db::PASKYR::TN_KEY);
        ASSERT_TRUE(o.next());
        o.watch();
    }
    void edit(fm::FormWindow* w, std::function<void(db::PASKYR_Rec&)> f) {
        f(rec());
        // The record was changed behind the window's back, so the fields are loaded again before
        // the next step.
        w->load();
    }
};

}  // namespace

TEST_P(Orders, ANewOrderTakesTheFirstFreeBlankAndItsPointsFollowItsKey) {
    // B is added before A, yet A is expected: the series decide which blank comes first, not the
    // order of adding.
    blank("B", 1);
    blank("A", 5);
    loadCard(1);
    newOrder(1);
    hr::contracts::OrderKey kept;
    run(fm::R_INSERT, [&](fm::FormWindow* w) {
        EXPECT_EQ(rec().SER.str(), QStringLiteral("A"));
        EXPECT_EQ(rec().IN_.str().trimmed(), QStringLiteral("5"));
        EXPECT_EQ(rec().PR_POZ.str(), QStringLiteral("0"));
        EXPECT_EQ(rec().PD, day(2024, 6, 1));
        // Until it is saved, the new order's points hang on a provisional key, with kind "9",
        // position 9 and a date other than the order's. This keeps them apart from the points of
        // saved orders.
        kept = hr::contracts::PAS_GRUP(*ctx).key;
        EXPECT_EQ(kept.PR_POZ, QStringLiteral("9"));
        EXPECT_EQ(kept.ET_NR, 9);
        EXPECT_NE(kept.PD, day(2024, 6, 1));
        point(kept, 2);
        // Date and kind both change after the point was added, so the point has to end up under
        // the final key and not the one first offered.
        edit(w, [](auto& r) {
            r.PD = day(2024, 3, 2);
            r.PR_POZ = "1";
            r.PAR = 2;
            r.ST = 2;
            r.SUTDATA = day(2024, 3, 4);
        });
        w->ok();
    });
    EXPECT_EQ(fm::GLOBALRESPONSE(*ctx), fm::RS_COMPLETED);
    const auto points = rows<db::PAS_PUNK>();
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].PD, day(2024, 3, 2));
    EXPECT_EQ(points[0].PR_POZ.str(), QStringLiteral("1"));
    EXPECT_EQ(points[0].ET_NR, 0);
    // The blank is dated with the order; the card follows the change.
    EXPECT_EQ(blankOf("A", 5)->DATA, day(2024, 3, 2));
    EXPECT_EQ(blankOf("A", 5)->POZ, series::Issued);
    // The unit given in the order has been carried over to the employee's card.
    EXPECT_EQ(employee(1).PAR, 2);
}

// Every blank of the orders' series taken: the new order opens without a
// number and says so, naming the series.
TEST_P(Orders, ANewOrderWithoutAFreeBlankSaysSoNamingItsSeries) {
    blank("A", 5, series::Issued);
    auto& p = open<db::PAVAD>();
    testing_support::addRef(p, series::kSeriesList, 1, QStringLiteral("A"));
    // Ties series A to the orders' kind of blank, so the entry has a series to name when no number
    // is left.
    p.rec.STR3 = QString::number(series::HrOrders);
    ASSERT_TRUE(p.put());
    loadCard(1);
    newOrder(1);
    QStringList told;
    run(fm::R_INSERT, [&](fm::FormWindow*) {
        EXPECT_TRUE(rec().IN_.str().trimmed().isEmpty());
        // The notices are collected while the window is open, and the exact list below also shows
        // that the notice comes once.
        for (const dlg::TimerView& t : presenter.timers) told << t.text;
    });
    EXPECT_EQ(told, QStringList{QStringLiteral("Šioje serijoje A laisvų numerių nėra !")});
}

TEST_P(Orders, ACancelledNewOrderFreesItsBlankAndLeavesNoPoints) {
    blank("A", 5);
    loadCard(1);
    newOrder(1);
    // The body adds a point and leaves the window open, so it is run() that cancels. The point
    // under the provisional key has to go as well.
    run(fm::R_INSERT, [&](fm::FormWindow*) { point(hr::contracts::PAS_GRUP(*ctx).key, 3); });
    EXPECT_TRUE(rows<db::PAS_PUNK>().empty());
    EXPECT_TRUE(rows<db::PASKYR>().empty());
    const auto b = blankOf("A", 5);
    ASSERT_TRUE(b);
    // The blank is free again with its date cleared, so the next new order can take it.
    EXPECT_EQ(b->POZ, series::Free);
    EXPECT_EQ(b->DATA, 0);
    EXPECT_EQ(b->DN, 0);
}

TEST_P(Orders, ADateChangeMovesThePointsAndRedatesTheBlankADeleteSpoilsIt) {
    // The blank's series and number match SER and IN_ of the order below, which is how the order
    // finds it again.
    blank("A", 7, series::Issued);
    addRow<db::PASKYR>([](auto& o) {
        o.TN = 1;
        o.PD = day(2024, 3, 1);
        o.PR_POZ = "1";
        o.SER = "A";
        o.IN_ = "7";
        o.PAR = 2;
        o.ST = 1;
    });
    point(hr::contracts::OrderKey{1, day(2024, 3, 1), 0, QStringLiteral("1")}, 4);
    loadCard(1);
    chooseOrder(1, day(2024, 3, 1));
    run(fm::R_CHANGE, [&](fm::FormWindow* w) {
        edit(w, [](auto& r) { r.PD = day(2024, 3, 3); });
        w->ok();
    });
    ASSERT_EQ(rows<db::PAS_PUNK>().size(), 1u);
    EXPECT_EQ(rows<db::PAS_PUNK>()[0].PD, day(2024, 3, 3));
    EXPECT_EQ(blankOf("A", 7)->DATA, day(2024, 3, 3));
    // The order is now found under its new date, as the date is part of the key.
    chooseOrder(1, day(2024, 3, 3));
    run(fm::R_DELETE, [](fm::FormWindow* w) { w->ok(); });
    EXPECT_TRUE(rows<db::PASKYR>().empty());
    EXPECT_TRUE(rows<db::PAS_PUNK>().empty());
    // Deleting a saved order marks its number as spoiled, whereas cancelling an unsaved one gives
    // it back as free.
    EXPECT_EQ(blankOf("A", 7)->POZ, series::Spoiled);
}

TEST_P(Orders, ADuplicateShowsBothBoxesAndIsNotSaved) {
    addRow<db::PASKYR>([](auto& o) {
        o.TN = 1;
        // The same date, position and kind that a new order starts with here, so saving it
        // unchanged collides.
        o.PD = day(2024, 6, 1);
        o.PR_POZ = "0";
        o.PAR = 1;
    });
    loadCard(1);
    newOrder(1);
    run(fm::R_INSERT, [&](fm::FormWindow* w) {
        edit(w, [](auto& r) { r.PAR = 1; });
        w->ok();
        // The refused order stays open for correction, and run() closes it afterwards.
        EXPECT_TRUE(w->isVisible());
    });
    ASSERT_GE(seam.shown.size(), 2u);
    EXPECT_EQ(seam.shown[0].text, QStringLiteral("Toks pakeitimas jau yra"));
    EXPECT_EQ(seam.shown[1].text, QStringLiteral("Toks įrašas jau yra"));
    EXPECT_EQ(rows<db::PASKYR>().size(), 1u);
}

TEST_P(Orders, TheKindFillsAndClearsItsFields) {
    addRow<db::ZMSUT>([](auto& c) {
        c.TN = 1;
        c.SUTNR = 4;
        c.SUTDATA = day(2020, 2, 20);
        c.PAR = 1;
    });
    // The later of two contracts, which is the one a change of conditions is expected to pick up.
    addRow<db::ZMSUT>([](auto& c) {
        c.TN = 1;
        c.SUTNR = 6;
        c.SUTDATA = day(2022, 2, 20);
        c.PAR = 1;
    });
    loadCard(1);
    newOrder(1);
    run(fm::R_INSERT, [&](fm::FormWindow* w) {
        edit(w, [](auto& r) { r.PR_POZ = "1"; });
        // Accepting the field runs the step that follows a change of kind; setting the record
        // alone would not.
        w->accept(w->control(&db::PASKYR_Rec::PR_POZ));
        EXPECT_EQ(rec().SUTNR, 6);
        EXPECT_EQ(rec().SUTDATA, day(2022, 2, 20));
        EXPECT_EQ(rec().PAR, 1);
        EXPECT_EQ(rec().ST, 1);
        edit(w, [](auto& r) {
            r.MA = "1500";
            r.TKA = 0;
            r.PR_POZ = "2";
        });
        w->accept(w->control(&db::PASKYR_Rec::PR_POZ));
        // Dismissal drops the contract and the pay that belonged to the change.
        EXPECT_EQ(rec().SUTNR, 0);
        EXPECT_EQ(rec().MA.str().trimmed(), QString());
        edit(w, [](auto& r) {
            r.ATDAT = day(2024, 6, 1);
            r.ATL_STR = 55;
            r.PR_POZ = "0";
        });
        w->accept(w->control(&db::PASKYR_Rec::PR_POZ));
        // Going back to hiring drops the dismissal date and article in turn.
        EXPECT_EQ(rec().ATDAT, 0);
        EXPECT_EQ(rec().ATL_STR, 0);
    });
}

TEST_P(Orders, ADismissalWaitsForTheTimesheetHoursAfterIt) {
    addRow<db::DTABEL>([](auto& t) {
        t.TN = 1;
        t.METAI = 2024;
        t.MENUO = 3;
        t.ETAT_NR = 1;
        // The days count from 0, so these are the hours of 15 and 16 March. Dismissal on the 15th
        // leaves 8 hours after it and is refused; on the 16th none are left and the order is
        // saved.
        t.VAL[14][0] = st::Decimal(8);
        t.VAL[15][0] = st::Decimal(8);
    });
    loadCard(1);
    newOrder(1);
    run(fm::R_INSERT, [&](fm::FormWindow* w) {
        edit(w, [](auto& r) { r.PR_POZ = "2"; });
        w->accept(w->control(&db::PASKYR_Rec::PR_POZ));
        edit(w, [](auto& r) { r.ATDAT = day(2024, 3, 15); });
        w->ok();
        EXPECT_TRUE(w->isVisible());
        edit(w, [](auto& r) { r.ATDAT = day(2024, 3, 16); });
        w->ok();
    });
    ASSERT_FALSE(seam.shown.empty());
    EXPECT_TRUE(seam.shown[0].text.startsWith(QStringLiteral("Norėdami atleisti darbuotoją")));
    const auto o = rows<db::PASKYR>();
    ASSERT_EQ(o.size(), 1u);
    EXPECT_EQ(o[0].ATDAT, day(2024, 3, 16));
    // Saving the dismissal also writes its date to the card.
    EXPECT_EQ(employee(1).ATDAT, day(2024, 3, 16));
}

TEST_P(Orders, ASecondPointOfOneClauseIsWarning24) {
    const hr::contracts::OrderKey k{1, day(2024, 3, 1), 0, QStringLiteral("1")};
    point(k, 2);
    // The point form takes its order from this key, so it must be set before the form opens.
    hr::contracts::PAS_GRUP(*ctx).key = k;
    auto& p = open<db::PAS_PUNK>();
    p.clear();
    onModal<fm::FormWindow>([&](fm::FormWindow* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Sutarties pasikeitimai"));
        p.rec.PUNKTAS = 2;
        w->load();
        w->ok();
        EXPECT_TRUE(w->isVisible());
        w->cancel();
    });
    // Answers for the message boxes, queued before the form runs because they appear while it is
    // open.
    seam.answers = {ui::B_OK, ui::B_YES};
    fm::GLOBALREQUEST(*ctx) = fm::R_INSERT;
    hr::contracts::PAKEIT_F(*ctx);
    ASSERT_FALSE(seam.shown.empty());
    EXPECT_TRUE(seam.shown[0].text.contains(QStringLiteral("PPU:TN_KEY"))) << seam.shown[0].text.toStdString();
    // The refused duplicate has not been added to the one already there.
    EXPECT_EQ(rows<db::PAS_PUNK>().size(), 1u);
}

TEST_P(Orders, ThePickerListsTheEmployeesContractsWithTheirTypes) {
    addRow<db::ZMSUT>([](auto& c) {
        c.TN = 1;
        c.SUTNR = 4;
        c.SUTDATA = day(2020, 2, 20);
        c.SUT_TIPAS = 7;
    });
    addRow<db::ZMSUT>([](auto& c) {
        c.TN = 1;
        c.SUTNR = 5;
        c.SUTDATA = day(2021, 2, 20);
        c.ET_NR = 1;
        c.SUT_TIPAS = 12;
    });
    // A contract of another employee, which must not appear among the two rows.
    addRow<db::ZMSUT>([](auto& c) {
        c.TN = 2;
        c.SUTNR = 6;
        c.SUTDATA = day(2021, 2, 20);
    });
    onModal<fm::BrowseWindow>([](fm::BrowseWindow* b) {
        ASSERT_EQ(b->view().page().size(), 2u);
        EXPECT_EQ(b->view().page()[0].cells, (QStringList{"2020.02.20", "4", "1", "Nuotolinio darbo"}));
        // ET_NR counts from 0 in the table and from 1 on the screen, so the stored 1 shows as 2.
        EXPECT_EQ(b->view().page()[1].cells[2], QStringLiteral("2"));
        EXPECT_EQ(b->view().page()[1].cells[3], QStringLiteral("Projektinio darbo sutartis (kodas - 05)"));
        b->view().setCurrent(1);
        b->doSelect();
    });
    fm::GLOBALREQUEST(*ctx) = fm::R_SELECT;
    EXPECT_EQ(hr::contracts::SUTARTYS(*ctx, 1), fm::RS_COMPLETED);
    // The chosen contract is left in the context's buffer, where the caller reads it.
    EXPECT_EQ(ctx->table<db::ZMSUT>().rec.SUTNR, 5);
}

// Runs the suite once for each backend, so the order entry is held to the same results on both.
INSTANTIATE_TEST_SUITE_P(Backends, Orders, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);
