// The contract entry and its forms as the card's list calls them: the form
// by the start of work, numbering, the hiring order and the card kept in
// step, rights, two stations, the clause texts.
#include "dialogs/mem.h"
#include "fixture.h"
#include "forms/browse.h"
#include "forms/form.h"
#include "hr/contracts/contract_prints.h"
#include "hr/contracts/contracts.h"
#include "hr/contracts/order_prints.h"
#include "modal.h"
#include "tables/positions.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

using namespace contracts_test;
using forms_test::onModal;

namespace {

// Drives the contract forms without a user. A test first fills or positions the contract buffer of
// ctx (newContract, chooseContract), then run sends a request and acts inside the form while it is
// up. Buffer and form work on the same ZMSUT record, so the contract has to be chosen before each
// run; the outcome is read afterwards from the stored rows.
class Entry : public Contracts {
protected:
    void SetUp() override {
        Contracts::SetUp();
        // A skip or a fatal failure in Contracts::SetUp returns only from that function, so it has
        // to be asked for here before the state is touched.
        if (IsSkipped() || HasFatalFailure()) return;
        // A fixed working date: a new contract is offered it as its SUTDATA, and the checks count
        // on 2024-06-01.
        app::state().SIANDIEN = day(2024, 6, 1);
    }
    // The live buffer of ctx, not a copy: a test sees in it what the form proposed and writes into
    // it what a user would have typed.
    db::ZMSUT_Rec& rec() { return ctx->table<db::ZMSUT>().rec; }
    // The contract entry on the card's context, the form's body run once it is up.
    QString run(int request, std::function<void(fm::FormWindow*)> body) {
        // The handler has to be waiting before SUT_F_S is called, because the form is worked while
        // that call is still running. A body that does not end in ok() leaves the form visible and
        // it is cancelled here, which is how a test tries a cancelled form. The result is the
        // form's object name, or an empty string when no form opened.
        QString seen;
        int shown = 0;
        // The handler refers to locals of run, so a wait that was never met must not outlive the
        // call. QPointer turns null once the timer is destroyed, so the delete below cannot hit it
        // twice.
        QPointer<QTimer> wait = onModal<fm::FormWindow>(
            [&](fm::FormWindow* w) {
                seen = w->objectName();
                body(w);
                if (w->isVisible()) w->cancel();
            },
            &shown);
        fm::GLOBALREQUEST(*ctx) = request;
        hr::contracts::SUT_F_S(*ctx, nullptr);
        // A request that opens no form (a delete) leaves no wait behind.
        if (!shown && wait) delete wait;
        return seen;
    }
    // Only the employee is filled in; the number and the date are left for the form to propose on
    // R_INSERT.
    void newContract(int tn) {
        auto& c = open<db::ZMSUT>();
        c.clear();
        c.rec.TN = int16_t(tn);
    }
    // Starts from the key of employee and contract date and takes the first record that next()
    // gives, so the date has to be that of a stored contract. A failed ASSERT leaves only this
    // helper; the calling test goes on.
    void chooseContract(int tn, int32_t date) {
        auto& c = open<db::ZMSUT>();
        c.clear();
        c.rec.TN = int16_t(tn);
        c.rec.SUTDATA = date;
        c.setFrom(db::ZMSUT::TNDATA_KEY);
        ASSERT_TRUE(c.next());
        c.watch();
    }
    // The values go straight into the record, past the controls; load() then brings the form in
    // step with them before the test calls ok().
    void edit(fm::FormWindow* w, std::function<void(db::ZMSUT_Rec&)> f) {
        f(rec());
        w->load();
    }
    // Collects copies from the rows of the table by staff number, so the order buffer of ctx plays
    // no part in what a test compares.
    std::vector<db::PASKYR_Rec> orders(int tn) {
        std::vector<db::PASKYR_Rec> out;
        for (const auto& o : rows<db::PASKYR>())
            if (o.TN == tn) out.push_back(o);
        return out;
    }
};

}  // namespace

// Employee 2 already holds number 7, so employee 1's first contract gets 8: the numbering runs
// over all employees, not within one.
TEST_P(Entry, ANewContractIsNumberedOverAllAndKeepsItsHiringOrderAndTheCard) {
    addRow<db::ZMSUT>([](auto& c) {
        c.TN = 2;
        c.SUTNR = 7;
        c.SUTDATA = day(2019, 1, 1);
        c.DPDAT = day(2019, 1, 1);
    });
    loadCard(1);
    newContract(1);
    const QString form = run(fm::R_INSERT, [&](fm::FormWindow* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Nauja darbo sutartis"));
        // Checked before anything is edited: number and date are proposals of the form itself.
        EXPECT_EQ(rec().SUTNR, 8);
        EXPECT_EQ(rec().SUTDATA, day(2024, 6, 1));
        edit(w, [](auto& r) {
            r.PAR = 2;
            r.ST = 2;
            r.DPDAT = day(2024, 6, 3);
            r.SUT_TIPAS = 10;
            // Three leading blanks and more than 50 characters, for the check of MA below.
            r.UZMOK = QStringLiteral("   Mėnesinis atlyginimas 1500 eurų prieš mokesčius, mokamas du kartus per mėnesį");
        });
        w->ok();
    });
    EXPECT_EQ(form, QStringLiteral("SUT_F2"));
    EXPECT_EQ(fm::GLOBALRESPONSE(*ctx), fm::RS_COMPLETED);
    const auto o = orders(1);
    ASSERT_EQ(o.size(), 1u);
    // The order's dates are shifted against the contract's: PD is the contract's SUTDATA (1 June),
    // while the order's SUTDATA is the contract's start of work, DPDAT (3 June).
    EXPECT_EQ(o[0].PD, day(2024, 6, 1));
    EXPECT_EQ(o[0].SUTDATA, day(2024, 6, 3));
    EXPECT_EQ(o[0].PR_POZ.str(), QStringLiteral("0"));
    EXPECT_EQ(o[0].SUTNR, 8);
    // The blanks go first, then the text is cut to 50 characters, here after the "m" of "mokamas".
    // Cutting first would have left only 47.
    EXPECT_EQ(o[0].MA.str(), QStringLiteral("Mėnesinis atlyginimas 1500 eurų prieš mokesčius, m"));
    const db::ZM01D_Rec z = employee(1);
    EXPECT_EQ(z.SUTNR, 8);
    EXPECT_EQ(z.DPDAT, day(2024, 6, 3));
    EXPECT_EQ(z.PAR, 2);
    EXPECT_EQ(db::positionOf(z.PAP4, 27), QLatin1Char('A'));
    // The open card took the values without any of its own being lost.
    EXPECT_EQ(ctx->table<db::ZM01D>().rec.SUTNR, 8);
}

// The two contracts lie on either side of 2017-07-01: a start on 30 June opens SUT_F, a start on 1
// July opens SUT_F2. Neither body calls ok(), so run cancels both forms.
TEST_P(Entry, TheFormFollowsTheStartOfWorkAndACancelledFormWritesNothing) {
    addRow<db::ZMSUT>([](auto& c) {
        c.TN = 1;
        c.SUTNR = 1;
        c.SUTDATA = day(2017, 6, 1);
        c.DPDAT = day(2017, 6, 30);
        c.PAR = 1;
    });
    addRow<db::ZMSUT>([](auto& c) {
        c.TN = 1;
        c.SUTNR = 2;
        c.SUTDATA = day(2017, 7, 1);
        c.DPDAT = day(2017, 7, 1);
        c.PAR = 1;
    });
    loadCard(1);
    chooseContract(1, day(2017, 6, 1));
    EXPECT_EQ(run(fm::R_CHANGE,
                  [&](fm::FormWindow* w) {
                      EXPECT_EQ(w->windowTitle(), QStringLiteral("Sutarties keitimas"));
                      edit(w, [](auto& r) { r.SUT_TIPAS = 5; });
                  }),
              QStringLiteral("SUT_F"));
    chooseContract(1, day(2017, 7, 1));
    EXPECT_EQ(run(fm::R_CHANGE, [&](fm::FormWindow* w) { edit(w, [](auto& r) { r.SUT_TIPAS = 10; }); }),
              QStringLiteral("SUT_F2"));
    // The same place of PAP4 that a saved contract turns to "A" is still blank, so the card was
    // not touched either.
    EXPECT_EQ(db::positionOf(employee(1).PAP4, 27), QLatin1Char(' '));
    EXPECT_TRUE(orders(1).empty());
    // The form had 5 in the buffer when it was cancelled; the stored row still has its 0.
    EXPECT_EQ(rows<db::ZMSUT>()[0].SUT_TIPAS, 0);
}

// The stored order matches the contract as the form would have made it: PD is the contract date,
// SUTDATA the start of work, PR_POZ "0". SER and IN_ exist only on the order, so they show later
// whether it was moved or made anew.
TEST_P(Entry, AChangeMovesItsHiringOrderAndAnUnchangedOneTouchesNothing) {
    addRow<db::ZMSUT>([](auto& c) {
        c.TN = 1;
        c.SUTNR = 3;
        c.SUTDATA = day(2020, 3, 1);
        c.DPDAT = day(2020, 3, 2);
        c.SUTIS14 = day(2020, 3, 2);
        c.PAR = 1;
    });
    addRow<db::PASKYR>([](auto& o) {
        o.TN = 1;
        o.PD = day(2020, 3, 1);
        o.PR_POZ = "0";
        o.SUTDATA = day(2020, 3, 2);
        o.PAR = 1;
        o.SER = "AB";
        o.IN_ = "12";
    });
    // A value typed on the card that the documents do not give: the next
    // sync clears it.
    {
        // Written through a context of its own and before loadCard, so that ctx reads a card which
        // already has the value.
        st::Context c(inst->store());
        auto& z = c.table<db::ZM01D>();
        ASSERT_TRUE(z.open());
        z.rec.TN = 1;
        ASSERT_TRUE(z.get(db::ZM01D::TN_KEY));
        z.rec.PAR2 = 2;
        ASSERT_TRUE(z.put());
    }
    loadCard(1);
    chooseContract(1, day(2020, 3, 1));
    // Saving without an edit still answers RS_COMPLETED, but PAR2 stays 2. Had the sync run, it
    // would have cleared the value, so this is the proof that it was skipped.
    run(fm::R_CHANGE, [](fm::FormWindow* w) { w->ok(); });
    EXPECT_EQ(fm::GLOBALRESPONSE(*ctx), fm::RS_COMPLETED);
    EXPECT_EQ(employee(1).PAR2, 2);
    // The contract is chosen again because the run before has already used the buffer.
    chooseContract(1, day(2020, 3, 1));
    run(fm::R_CHANGE, [&](fm::FormWindow* w) {
        edit(w, [](auto& r) {
            r.SUTDATA = day(2020, 3, 5);
            r.ET_NR = 1;
        });
        w->ok();
    });
    // Still one order, now dated 5 March and with ET_NR 1, and with its old SER and IN_: the
    // change was carried into the existing order instead of adding a second.
    const auto o = orders(1);
    ASSERT_EQ(o.size(), 1u);
    EXPECT_EQ(o[0].PD, day(2020, 3, 5));
    EXPECT_EQ(o[0].ET_NR, 1);
    EXPECT_EQ(o[0].SER.str(), QStringLiteral("AB"));
    EXPECT_EQ(o[0].IN_.str().trimmed(), QStringLiteral("12"));
    // With ET_NR 1 the contract's number 3 is found in the card's SUTNR2.
    EXPECT_EQ(employee(1).SUTNR2, 3);
    // Delete takes the order with it.
    chooseContract(1, day(2020, 3, 5));
    // The delete opens no form but asks a question; the answer has to be ready before the request,
    // hence the empty body below.
    seam.answers = {ui::B_OK};
    run(fm::R_DELETE, [](fm::FormWindow*) {});
    EXPECT_TRUE(orders(1).empty());
    EXPECT_TRUE(rows<db::ZMSUT>().empty());
}

// The option stops only the step to the card: the hiring order is still written, while the card
// keeps its number 0 and its PAR 1 although the contract says 2.
TEST_P(Entry, OptionEightyKeepsTheCardByHand) {
    setOption80("1");
    loadCard(1);
    newContract(1);
    run(fm::R_INSERT, [&](fm::FormWindow* w) {
        edit(w, [](auto& r) { r.PAR = 2; });
        w->ok();
    });
    EXPECT_EQ(orders(1).size(), 1u);
    EXPECT_EQ(employee(1).SUTNR, 0);
    EXPECT_EQ(employee(1).PAR, 1);
}

// Level 0 may neither insert nor delete, and level 1 may not delete. Each refusal has to show as
// exactly one more entry in presenter.timers, with no message box in seam.shown and the contract
// still stored.
TEST_P(Entry, RightsByLevelRefuseBeforeAnyForm) {
    addRow<db::ZMSUT>([](auto& c) {
        c.TN = 1;
        c.SUTNR = 3;
        c.SUTDATA = day(2020, 3, 1);
        c.DPDAT = day(2020, 3, 2);
        c.PAR = 1;
    });
    // User and level are global; Restore puts the old values back when the test ends, also when an
    // ASSERT ends it early.
    testing_support::Restore<QString> user(app::mem().MVAR);
    testing_support::Restore<uint8_t> level(app::mem().MPOZ);
    app::mem().MVAR = QStringLiteral("ona");
    struct Case {
        int level, request;
    };
    for (const Case& k : {Case{0, fm::R_INSERT}, Case{0, fm::R_DELETE}, Case{1, fm::R_DELETE}}) {
        app::mem().MPOZ = uint8_t(k.level);
        // An insert starts from a cleared record, a delete needs a stored one under the buffer.
        if (k.request == fm::R_INSERT) newContract(1);
        else chooseContract(1, day(2020, 3, 1));
        const size_t before = presenter.timers.size();
        fm::GLOBALREQUEST(*ctx) = k.request;
        // Called directly and not through run, since no form is to open and no handler is needed.
        hr::contracts::SUT_F_S(*ctx, nullptr);
        EXPECT_EQ(presenter.timers.size(), before + 1) << k.level << " " << k.request;
    }
    EXPECT_EQ(rows<db::ZMSUT>().size(), 1u);
    EXPECT_TRUE(seam.shown.empty());
}

// The form proposes 1 on an empty table. While it is open, employee 2's contract is stored with
// that same number, so ok() has to save under 2 and tell the user the new number.
TEST_P(Entry, ANumberSavedMeanwhileAtAnotherStationGivesWayToTheNext) {
    loadCard(1);
    newContract(1);
    run(fm::R_INSERT, [&](fm::FormWindow* w) {
        EXPECT_EQ(rec().SUTNR, 1);
        addRow<db::ZMSUT>([](auto& c) {
            c.TN = 2;
            c.SUTNR = 1;
            c.SUTDATA = day(2024, 6, 1);
        });
        edit(w, [](auto& r) { r.PAR = 2; });
        w->ok();
    });
    std::vector<int> numbers;
    for (const auto& c : rows<db::ZMSUT>()) numbers.push_back(c.SUTNR);
    // Sorted, so that the check does not hang on the order in which the rows are read.
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<int>{1, 2}));
    ASSERT_FALSE(seam.shown.empty());
    EXPECT_TRUE(seam.shown.back().text.contains(QStringLiteral("Nr. 2"))) << seam.shown.back().text.toStdString();
}

// The proposed date is the working date 2024-06-01, the same as that of the stored contract of
// employee 1, so employee and date collide in TNDATA_KEY.
TEST_P(Entry, ADuplicateContractKeyIsWarning24) {
    addRow<db::ZMSUT>([](auto& c) {
        c.TN = 1;
        c.SUTNR = 5;
        c.SUTDATA = day(2024, 6, 1);
        c.PAR = 1;
    });
    loadCard(1);
    newContract(1);
    run(fm::R_INSERT, [&](fm::FormWindow* w) {
        edit(w, [](auto& r) {
            r.SUTNR = 5;
            r.PAR = 2;
        });
        w->ok();
        // The failed save keeps the form open for correction; run cancels it afterwards. The
        // checks below show that neither a second contract nor an order is left behind.
        EXPECT_TRUE(w->isVisible());
    });
    ASSERT_FALSE(seam.shown.empty());
    EXPECT_TRUE(seam.shown[0].text.contains(QStringLiteral("ZMS:TNDATA_KEY"))) << seam.shown[0].text.toStdString();
    EXPECT_EQ(rows<db::ZMSUT>().size(), 1u);
    EXPECT_TRUE(orders(1).empty());
}

// One body serves both forms: the new contract of 2024 opens SUT_F2, the stored one of 2016 opens
// SUT_F. As it does not call ok(), both end cancelled.
TEST_P(Entry, EveryTabOfBothFormsFitsTheScreen) {
    addRow<db::ZMSUT>([](auto& c) {
        c.TN = 1;
        c.SUTNR = 1;
        c.SUTDATA = day(2016, 6, 1);
        c.DPDAT = day(2016, 6, 2);
        c.PAR = 1;
    });
    loadCard(1);
    auto fits = [](fm::FormWindow* w) {
        ASSERT_EQ(w->tabs()->count(), 3);
        for (int i = 0; i < 3; ++i) {
            w->tabs()->setCurrentIndex(i);
            // The newly chosen tab has to be laid out before its minimum size is asked for.
            QCoreApplication::processEvents();
            const QSize need = w->minimumSizeHint();
            EXPECT_LE(need.width(), 1366) << w->objectName().toStdString() << " " << i;
            EXPECT_LE(need.height(), 738) << w->objectName().toStdString() << " " << i;
            for (QLabel* l : w->tabs()->widget(i)->findChildren<QLabel*>()) {
                if (l->text().isEmpty()) continue;
                // A label whose text is wider than its own size hint would be shown cut.
                EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->sizeHint().width()) << l->text().toStdString();
            }
        }
        EXPECT_TRUE(w->okButton()->isDefault());
        // The ampersand only marks the shortcut letter and is not part of the caption.
        EXPECT_EQ(w->okButton()->text().remove(QLatin1Char('&')), QStringLiteral("Tęsti"));
    };
    newContract(1);
    EXPECT_EQ(run(fm::R_INSERT, fits), QStringLiteral("SUT_F2"));
    chooseContract(1, day(2016, 6, 1));
    EXPECT_EQ(run(fm::R_CHANGE, fits), QStringLiteral("SUT_F"));
}

// Three rules on one employee, in order: the first uses the stored contract, the second adds
// contract 9, the third opens the first contract again as another user.
TEST_P(Entry, TypeZeroClearsTheEndDateKindSevenNeedsNoStartAndLevelZeroEditsTheThirdTab) {
    addRow<db::ZMSUT>([](auto& c) {
        c.TN = 1;
        c.SUTNR = 3;
        c.SUTDATA = day(2020, 3, 1);
        c.DPDAT = day(2020, 3, 2);
        c.SUTIS14 = day(2020, 3, 2);
        c.PAR = 1;
        c.SUT_TIPAS = 1;
        c.TIPAS_DAT = day(2021, 3, 1);
    });
    loadCard(1);
    chooseContract(1, day(2020, 3, 1));
    run(fm::R_CHANGE, [&](fm::FormWindow* w) {
        QWidget* end = w->control(&db::ZMSUT_Rec::TIPAS_DAT);
        ASSERT_NE(end, nullptr);
        EXPECT_TRUE(end->isEnabled());
        // The type goes into the record past its control, so accept(end) is called for the end
        // date before the form is saved. The stored date must go from 2021-03-01 to 0.
        edit(w, [](auto& r) { r.SUT_TIPAS = 0; });
        w->accept(end);
        w->ok();
    });
    EXPECT_EQ(rows<db::ZMSUT>()[0].TIPAS_DAT, 0);
    // An employee of kind 7 may have no start of work.
    {
        st::Context c(inst->store());
        auto& z = c.table<db::ZM01D>();
        ASSERT_TRUE(z.open());
        z.rec.TN = 1;
        ASSERT_TRUE(z.get(db::ZM01D::TN_KEY));
        z.rec.POBUDIS = "7";
        ASSERT_TRUE(z.put());
    }
    // The card was changed through another context, so the one held by ctx is let go and read
    // again; otherwise the form would still judge by the old kind.
    cardUse.reset();
    loadCard(1);
    newContract(1);
    run(fm::R_INSERT, [&](fm::FormWindow* w) {
        edit(w, [](auto& r) {
            r.DPDAT = 0;
            r.SUTNR = 9;
            r.PAR = 2;
        });
        w->ok();
        // Checked inside the body, because run would close a refused form by cancelling it and
        // hide the difference.
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_EQ(rows<db::ZMSUT>().size(), 2u);
    // A user of level 0 changes only the third tab.
    testing_support::Restore<QString> user(app::mem().MVAR);
    testing_support::Restore<uint8_t> level(app::mem().MPOZ);
    app::mem().MVAR = QStringLiteral("ona");
    app::mem().MPOZ = 0;
    chooseContract(1, day(2020, 3, 1));
    // Level 0 is refused an insert and a delete, yet a change does open the form; the limit then
    // lies in which controls are enabled.
    run(fm::R_CHANGE, [&](fm::FormWindow* w) {
        EXPECT_FALSE(w->control(&db::ZMSUT_Rec::SUTNR)->isEnabled());
        EXPECT_FALSE(w->control(&db::ZMSUT_Rec::SUT_TIPAS)->isEnabled());
        EXPECT_TRUE(w->control(&db::ZMSUT_Rec::SUTA8)->isEnabled());
    });
}

// ---------------------------------------------------------------- clause texts

class Clauses : public Entry {};

TEST_P(Clauses, AnEmptyListKindStampedABadCharacterAndACutText) {
    // An empty list: "Išrinkti" completes; the field is then left as it was.
    onModal<fm::BrowseWindow>([](fm::BrowseWindow* b) {
        EXPECT_EQ(b->windowTitle(), QStringLiteral("Tekstai: Darbdavio įsipareigojimai"));
        EXPECT_TRUE(b->view().empty());
        EXPECT_FALSE(b->changeButton()->isEnabled());
        // The view is empty, so there is no row to take; the call must still close the list with
        // RS_COMPLETED.
        b->doSelect();
    });
    fm::GLOBALREQUEST(*ctx) = fm::R_SELECT;
    EXPECT_EQ(hr::contracts::VI_ISIP_T(*ctx, 5), fm::RS_COMPLETED);
    // A text added from the list of kind 5 is of kind 5; a bad character
    // keeps the form open.
    onModal<fm::FormWindow>([&](fm::FormWindow* w) {
        auto* text = qobject_cast<QLineEdit*>(w->control(&db::VI_ISIP_Rec::PAV));
        ASSERT_NE(text, nullptr);
        text->setText(QStringLiteral("Mokėti ¤ laiku"));
        // The first ok() must fail and leave the form up with the text still open to correction;
        // only the second one stores it, which is why exactly one row is expected.
        w->ok();
        EXPECT_TRUE(w->isVisible());
        text->setText(QStringLiteral("Mokėti darbo užmokestį laiku"));
        w->ok();
    });
    fm::GLOBALREQUEST(*ctx) = fm::R_INSERT;
    hr::contracts::VI_ISIP_F(*ctx, 5);
    EXPECT_FALSE(presenter.timers.empty());
    auto texts = rows<db::VI_ISIP>();
    ASSERT_EQ(texts.size(), 1u);
    // The kind was never typed: it comes from the argument 5 of VI_ISIP_F.
    EXPECT_EQ(texts[0].ZNR, 5);
    EXPECT_EQ(texts[0].PAV.str().trimmed(), QStringLiteral("Mokėti darbo užmokestį laiku"));
    EXPECT_EQ(hr::contracts::clauseCaption(66), QStringLiteral("Nustatomas ne visas darbo laikas"));
    // A kind without a caption of its own gets the general "Tekstai".
    EXPECT_EQ(hr::contracts::clauseCaption(99), QStringLiteral("Tekstai"));
}

// Contract 1 has no place and gets the only text of kind 11; contract 2 already says "Kaunas" and
// keeps it. Neither form is edited, so the filling is the form's own doing.
TEST_P(Clauses, ThePlaceTakesTheOnlyTextCutTo30AndNeverReplacesAStoredOne) {
    addRow<db::VI_ISIP>([](auto& v) {
        v.ZNR = 11;
        v.PAV = "Vilnius, Gedimino prospektas 1, pagrindinis biuras";
    });
    for (int n : {1, 2})
        addRow<db::ZMSUT>([n](auto& c) {
            c.TN = 1;
            c.SUTNR = n;
            // Gives 2020-01-01 for contract 1 and 2021-01-01 for contract 2, the dates chosen
            // below.
            c.SUTDATA = day(2019 + n, 1, 1);
            c.DPDAT = c.SUTDATA;
            c.SUTIS14 = c.SUTDATA;
            c.PAR = 1;
            if (n == 2) c.DS_VIETA = "Kaunas";
        });
    loadCard(1);
    for (int32_t date : {day(2020, 1, 1), day(2021, 1, 1)}) {
        chooseContract(1, date);
        run(fm::R_CHANGE, [](fm::FormWindow* w) { w->ok(); });
        EXPECT_EQ(fm::GLOBALRESPONSE(*ctx), fm::RS_COMPLETED);
    }
    const auto stored = rows<db::ZMSUT>();
    ASSERT_EQ(stored.size(), 2u);
    // "Vilnius, Gedimino prospektas 1" is exactly 30 characters; the comma and all after it are
    // dropped.
    EXPECT_EQ(stored[0].DS_VIETA.str(), QStringLiteral("Vilnius, Gedimino prospektas 1"));
    EXPECT_EQ(stored[1].DS_VIETA.str(), QStringLiteral("Kaunas"));
}

// The change printout's window says the record is being edited.
TEST_P(Entry, TheChangesWindowSaysTheRecordIsEdited) {
    hr::contracts::ChangeChoice choice;
    QString status;
    onModal<QDialog>([&](QDialog* d) {
        // The text is copied while the window is up. If there is no label named "status", the
        // string stays empty and the check fails.
        if (auto* l = d->findChild<QLabel*>(QStringLiteral("status"))) status = l->text();
        d->reject();
    });
    hr::contracts::SUT_PAK_F(*ctx, 2, choice);
    EXPECT_EQ(status, QStringLiteral("Įrašas taisomas"));
}

// Each test runs once for every backend. Clauses takes over the helpers of Entry but not its
// tests, and as a suite of its own it needs its own line here.
INSTANTIATE_TEST_SUITE_P(Backends, Entry, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);
INSTANTIATE_TEST_SUITE_P(Backends, Clauses, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);
