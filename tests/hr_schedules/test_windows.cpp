// The schedule form as the schedule lists open it and its day windows, as
// widgets under the offscreen platform, on both backends.
#include "hr/core/state.h"
#include "hr/schedules/graf_spv.h"
#include "report/preview.h"
#include "tables/workfiles.h"
#include "users/groups.h"
#include "windows_fixture.h"

#include <QRadioButton>

using namespace sched_test;
using forms_test::onModal;

namespace {

// Reads the number straight from the record buffer behind the form, so a test can see which number
// an insert has taken while the form is still open and nothing has been confirmed.
int32_t nrOf(fm::FormWindow* f) { return fm::recordOf<db::DTGRAF_Rec>(f->table()).NR; }

// Three inserts follow one another: the first is confirmed and becomes number 1, the second takes
// 2, and a third, opened from another station inside the second, takes 3. As the second form is
// still open when the third starts, the numbers must be taken on opening and not on saving.
TEST_P(Windows, InsertGivesACompanyScheduleThenAnEmployeesWithDistinctNumbers) {
    int32_t first = 0;
    EXPECT_EQ(run(fm::R_INSERT, 2015, 3,
                  [&](fm::FormWindow* f) {
                      EXPECT_EQ(u8(f->windowTitle()), "Naujas grafikas");
                      first = nrOf(f);
                      EXPECT_EQ(first, 1);
                      EXPECT_EQ(u8(label(f, "total")), "Darbo laikas: 0:00");
                      // A five-day week: 1 March 2015 a Sunday is a rest day.
                      EXPECT_EQ(u8(label(f, "mark_1")), "P ");
                      // DDT_1 stands for the Mondays of the month. March 2015 has five of them (2,
                      // 9, 16, 23 and 30), so 8.00 here makes 5 x 8 = 40 hours in the total.
                      entry(f, "DDT_1")->setText(QStringLiteral("8.00"));
                      // setText on a line edit does not raise editingFinished, so the signal is
                      // emitted by hand; the form spreads the hours over the days in answer to it.
                      emit entry(f, "DDT_1")->editingFinished();
                      EXPECT_EQ(u8(label(f, "total")), "Darbo laikas: 40:00");
                      // The form with its calendar fits a 1366x768 screen.
                      EXPECT_LE(f->sizeHint().width(), 1366);
                      EXPECT_LE(f->sizeHint().height(), 700);
                      f->ok();
                  }),
              fm::RS_COMPLETED);
    db::DTGRAF_Rec company = stored(1);
    EXPECT_EQ(company.POZ, 0);
    EXPECT_EQ(company.ETAT_NR, 1);
    EXPECT_EQ(u8(company.D_NR.str()), "1");
    // The day arrays count from zero, so day n is at index n - 1: ROD[1] and VAL[1] are 2 March,
    // and ROD[0] is Sunday the 1st with the rest code 36.
    EXPECT_EQ(company.ROD[1], 3);  // Monday 2 March
    EXPECT_EQ(company.VAL[1].value(), dec("8"));
    EXPECT_EQ(company.ROD[0], 36);
    // The month has its company schedule: the next is an employee's, and a
    // second station reserves another number while the first is open.
    std::unique_ptr<st::Store> other = inst->secondStore();
    // The context works on the second store, so the store is declared first and destroyed last.
    st::Context station(*other);
    // Both numbers are carried out of the handlers and compared after run returns, when the forms
    // are gone.
    int32_t mine = 0, theirs = 0;
    EXPECT_EQ(run(fm::R_INSERT, 2015, 3,
                  [&](fm::FormWindow* f) {
                      mine = nrOf(f);
                      EXPECT_EQ(u8(f->labelOf(entry(f, "NN"))->text()), "Darbuotojas:");
                      EXPECT_EQ(u8(entry(f, "NN")->text()), "");
                      EXPECT_TRUE(entry(f, "NN")->isEnabled());
                      EXPECT_TRUE(entry(f, "ETATAS")->isEnabled());
                      // The handler for the inner form has to be in place before DARB_GRAF is
                      // called below, because that call does not return until the inner form
                      // closes.
                      onModal<fm::FormWindow>([&](fm::FormWindow* g) {
                          theirs = nrOf(g);
                          g->cancel();
                      });
                      // The request belongs to a context, so it is set on the second station's and
                      // leaves the one that opened the outer form alone.
                      fm::GLOBALREQUEST(station) = fm::R_INSERT;
                      hr::DARB_GRAF(station, 2015, 3);
                      // Reached after the inner form has closed, so number 3 is given back while
                      // number 2 is still held.
                      f->cancel();
                  }),
              fm::RS_CANCELLED);
    EXPECT_EQ(mine, 2);
    EXPECT_EQ(theirs, 3);
    EXPECT_EQ(schedules(), 1);  // both cancelled inserts gave their numbers back
}

// The source is schedule 4 of employee 1 with one break on day 2. The copy waits in COP_DTGRAF,
// and the insert that follows picks it up and takes number 5.
TEST_P(Windows, ACopyIsADuplicateUntilChangedAndACancelLeavesNoBreaks) {
    schedule(4, 2, 2015, 3, 1, 1, "1");
    pause(4, 2, "10.00", "10.15");
    hr::COP_DTGRAF() = stored(4);
    // Cancelled: the copied breaks go with the reserved record.
    EXPECT_EQ(run(fm::R_INSERT, 2015, 3,
                  [&](fm::FormWindow* f) {
                      // The break is already stored under number 5 while the form is open, so a
                      // cancel has rows to remove and not just a record. The source's own break
                      // must survive that, which is why both counts are checked afterwards.
                      EXPECT_EQ(breaksOf(5), 1u);
                      f->cancel();
                  }),
              fm::RS_CANCELLED);
    EXPECT_EQ(breaksOf(5), 0u);
    EXPECT_EQ(breaksOf(4), 1u);
    // A record that is not found comes back with number 0, which is how the tests here tell that a
    // schedule is gone.
    EXPECT_EQ(stored(5).NR, 0);
    // A cancel uses up the pending copy too. The next insert would otherwise start as a copy
    // again, and the second half of this test has to set COP_DTGRAF anew.
    EXPECT_FALSE(hr::copyPending());
    // Confirmed unchanged: refused; with another owner: written.
    hr::COP_DTGRAF() = stored(4);
    EXPECT_EQ(run(fm::R_INSERT, 2015, 3,
                  [&](fm::FormWindow* f) {
                      EXPECT_EQ(u8(entry(f, "NN")->text()), "1");
                      // Owner, year, month and position still equal those of schedule 4, so the
                      // save is refused and the form stays open for a correction.
                      f->ok();
                      EXPECT_TRUE(timerSays("Toks darbo grafikas jau yra!"));
                      EXPECT_TRUE(f->isVisible());
                      entry(f, "NN")->setText(QStringLiteral("2"));
                      // accept runs the field's own check and takes the typed text into the
                      // record; after setText alone the form has not yet reacted to the new owner.
                      f->accept(entry(f, "NN"));
                      f->ok();
                  }),
              fm::RS_COMPLETED);
    const db::DTGRAF_Rec copy = stored(5);
    EXPECT_EQ(copy.POZ, 2);
    EXPECT_EQ(copy.NN, 2);
    EXPECT_EQ(copy.METAI, 2015);
    EXPECT_EQ(copy.MENUO, 3);
    // The break copied on opening is kept by the confirmed save and is not copied a second time,
    // even though the first ok was refused.
    EXPECT_EQ(breaksOf(5), 1u);
}

// Each obstacle is set up, met and removed before the next one, so that every refusal has a single
// cause and the last delete has none.
TEST_P(Windows, DeleteIsRefusedForAUsedOrLockedScheduleAndTakesTheBreaks) {
    schedule(7, 1, 2015, 3, 5);
    pause(7, 3, "10.00", "10.15");
    auto& t = ctx->table<db::DTABEL>();
    t.clear();
    // DGRNN is the link that makes the schedule used: a timesheet row naming schedule 7 is enough
    // to block its deletion. The name, year and month set below are what the refusal message
    // quotes.
    t.rec.DGRNN = 7;
    t.rec.PVT = QStringLiteral("Adomaitis Jonas");
    t.rec.TN = 1;
    t.rec.METAI = 2015;
    t.rec.MENUO = 3;
    t.rec.ETAT_NR = 1;
    ASSERT_TRUE(t.add());
    highlight(7);
    EXPECT_EQ(run(fm::R_DELETE, 2015, 3), fm::RS_CANCELLED);
    EXPECT_TRUE(boxSays("Darbuotojo: Adomaitis Jonas žiniaraštis (data 2015m. 3mėn.)"));
    EXPECT_EQ(stored(7).NR, 7);
    // The buffer still stands on the row added above, so it can be deleted without being looked up
    // again.
    ASSERT_TRUE(t.del());
    // Locked: refused for every user.
    auto& g = ctx->table<db::DTGRAF>();
    g.clear();
    g.rec.NR = 7;
    ASSERT_TRUE(g.get(db::DTGRAF::NE_KEY));
    g.rec.RAKINTAS = 1;
    ASSERT_TRUE(g.put());
    // The row is highlighted again after each change to the stored record, so the delete starts
    // from the current state of the lock.
    highlight(7);
    EXPECT_EQ(run(fm::R_DELETE, 2015, 3), fm::RS_CANCELLED);
    EXPECT_TRUE(timerSays("UŽRAKINTAS"));
    g.rec.RAKINTAS = 0;
    ASSERT_TRUE(g.put());
    // Confirmed: the schedule goes with its breaks.
    highlight(7);
    // Queues the reply to the confirmation question; no one is there to press a button under the
    // offscreen platform.
    seam.answers = {ui::B_OK};
    EXPECT_EQ(run(fm::R_DELETE, 2015, 3), fm::RS_COMPLETED);
    EXPECT_EQ(stored(7).NR, 0);
    EXPECT_EQ(breaksOf(7), 0u);
}

// Schedule 8 belongs to unit 6 and schedule 9 to employee 2, while rule set 3 allows unit 5. Both
// are therefore refused, each with its own message, before the user levels are tried with the rule
// set switched off.
TEST_P(Windows, RuleSetRefusalsAndLevels) {
    schedule(8, 1, 2015, 3, 6);
    schedule(9, 2, 2015, 3, 2, 1, "1");
    app::mem().GLO_TAISRINK = 3;
    rule(3, 4, "5");
    highlight(8);
    EXPECT_EQ(run(fm::R_CHANGE, 2015, 3), fm::RS_CANCELLED);
    EXPECT_TRUE(
        timerSays("Jums negalima dirbti su šiuo grafiku, nes pagal vartotojo aprašytą taisyklių rinkinį jums "
                  "negalima dirbti su šiuo padaliniu."));
    highlight(9);
    EXPECT_EQ(run(fm::R_DELETE, 2015, 3), fm::RS_CANCELLED);
    EXPECT_TRUE(timerSays("Jums negalima dirbti su šiuo darbuotojo grafiku"));
    EXPECT_EQ(stored(9).NR, 9);
    // A locked unit schedule the set allows opens with everything disabled.
    schedule(10, 1, 2015, 4, 5);
    // Schedule 10 belongs to unit 5, which the rule set allows, so the lock alone is left to make
    // the form read-only.
    auto& g = ctx->table<db::DTGRAF>();
    g.clear();
    g.rec.NR = 10;
    ASSERT_TRUE(g.get(db::DTGRAF::NE_KEY));
    g.rec.RAKINTAS = 1;
    ASSERT_TRUE(g.put());
    highlight(10);
    // The response is not looked at here: the point is that the form opens at all, disabled, and
    // that ok can still close it.
    run(fm::R_CHANGE, 2015, 4, [&](fm::FormWindow* f) {
        EXPECT_FALSE(entry(f, "KOM")->isEnabled());
        EXPECT_FALSE(f->findChild<QCheckBox*>(QStringLiteral("RAKINTAS"))->isEnabled());
        EXPECT_FALSE(f->findChild<hr::CalendarGrid*>()->codeEntry(1)->isEnabled());
        f->ok();
    });
    EXPECT_TRUE(timerSays("Šis pasirinktas grafikas yra užrakintas."));
    // Level 0 may not insert and opens a change read-only; level 1 may not
    // delete.
    app::mem().GLO_TAISRINK = 0;
    // With GLO_TAISRINK at 0 the rule set no longer applies, so schedule 8, refused above, can be
    // opened and what follows depends on the level in MPOZ.
    app::mem().MVAR = QStringLiteral("Ona");
    app::mem().MPOZ = 0;
    // Earlier messages are dropped so that the check for 6167 cannot be met by an old one. The
    // same is done again before the level 1 delete.
    presenter.timers.clear();
    EXPECT_EQ(run(fm::R_INSERT, 2015, 3), fm::RS_CANCELLED);
    EXPECT_TRUE(timerHeads("6167"));
    // Schedules 8, 9 and 10 are still the whole table: the refused insert left no reserved record
    // behind.
    EXPECT_EQ(schedules(), 3);
    highlight(8);
    run(fm::R_CHANGE, 2015, 3, [&](fm::FormWindow* f) {
        EXPECT_FALSE(entry(f, "KOM")->isEnabled());
        EXPECT_FALSE(f->findChild<hr::CalendarGrid*>()->codeEntry(2)->isEnabled());
        f->ok();
    });
    EXPECT_EQ(run(fm::R_DELETE, 2015, 3), fm::RS_CANCELLED);
    // One level up the delete is still refused, with the same message number.
    app::mem().MPOZ = 1;
    presenter.timers.clear();
    highlight(8);
    EXPECT_EQ(run(fm::R_DELETE, 2015, 3), fm::RS_CANCELLED);
    EXPECT_TRUE(timerHeads("6167"));
    EXPECT_EQ(stored(8).NR, 8);
}

// Follows the size in ETATAS as the position number changes, then sets one that differs from the
// employee's own, which makes the form ask a question on confirmation.
TEST_P(Windows, ThePositionSizeQuestion) {
    schedule(1, 0, 2015, 3, 0);  // the company's: the new one is an employee's
    int asked = 0;
    EXPECT_EQ(run(fm::R_INSERT, 2015, 3,
                  [&](fm::FormWindow* f) {
                      // Employee 3: first position 1.000, second 0.500.
                      entry(f, "NN")->setText(QStringLiteral("3"));
                      f->accept(entry(f, "NN"));
                      EXPECT_EQ(u8(entry(f, "ETATAS")->text()), "1.000");
                      entry(f, "ETAT_NR")->setText(QStringLiteral("2"));
                      f->accept(entry(f, "ETAT_NR"));
                      EXPECT_EQ(u8(entry(f, "ETATAS")->text()), "0.500");
                      // Sizes filled in by the form itself match the employee's position, so no
                      // question has come up yet.
                      EXPECT_TRUE(seam.shown.empty());
                      // Employee 3 has no position 5: accept returns false, and position 2 is
                      // entered again to go on from a valid state.
                      entry(f, "ETAT_NR")->setText(QStringLiteral("5"));
                      EXPECT_FALSE(f->accept(entry(f, "ETAT_NR")));
                      EXPECT_TRUE(timerSays("Neteisingas etato numeris"));
                      entry(f, "ETAT_NR")->setText(QStringLiteral("2"));
                      f->accept(entry(f, "ETAT_NR"));
                      // 0.750 against the 0.500 of position 2 is the difference that brings up the
                      // question.
                      entry(f, "ETATAS")->setText(QStringLiteral("0.750"));
                      f->accept(entry(f, "ETATAS"));
                      // The reply must be queued before the click, since the question is asked
                      // while the click is being handled. Answering no keeps the typed size, as
                      // the stored 0.75 shows below.
                      seam.answers = {ui::B_NO};
                      f->okButton()->click();
                      // Adds one for each shown message that starts with the question's text, so
                      // the check on asked proves that it came up exactly once during the
                      // confirmation.
                      for (const auto& m : seam.shown) asked += m.text.startsWith(QStringLiteral("Pasirinkto darbuotojo etatas"));
                  }),
              fm::RS_COMPLETED);
    EXPECT_EQ(asked, 1);
    const db::DTGRAF_Rec r = stored(2);
    EXPECT_EQ(r.POZ, 2);
    EXPECT_EQ(r.NN, 3);
    EXPECT_EQ(r.ETAT_NR, 2);
    EXPECT_EQ(r.ETATAS.value(), dec("0.75"));
}

// Two faults on the same day, one after the other: a code that needs hours without any, then hours
// with impossible minutes. Each leaves the form open, and the third confirmation goes through.
TEST_P(Windows, TheDayCheckStopsTheConfirmation) {
    EXPECT_EQ(run(fm::R_INSERT, 2024, 6,
                  [&](fm::FormWindow* f) {
                      auto* cal = f->findChild<hr::CalendarGrid*>();
                      cal->codeEntry(4)->setText(QStringLiteral("16"));  // a Tuesday, no hours
                      f->ok();
                      EXPECT_TRUE(boxSays("Yra klaida dienoje:4"));
                      EXPECT_TRUE(f->isVisible());
                      cal->codeEntry(4)->setText(QStringLiteral("3"));
                      // Hours are written as hours.minutes, not as a decimal fraction: 8.75 would
                      // be 75 minutes and is refused, while 8.30 is eight and a half hours.
                      cal->hoursEntry(4)->setText(QStringLiteral("8.75"));
                      f->ok();
                      // The first message named just the day; this one adds the reason after the
                      // bar.
                      EXPECT_TRUE(boxSays("Yra klaida dienoje:4| Neteisingai nurodytas laikas!"));
                      cal->hoursEntry(4)->setText(QStringLiteral("8.30"));
                      f->ok();
                  }),
              fm::RS_COMPLETED);
    EXPECT_EQ(stored(1).VAL[3].value(), dec("8.30"));
}

// A schedule list starts the form by name with the month it shows.
TEST_P(Windows, TheListsStartTheFormByName) {
    ui::Procedures p;
    hr::registerScheduleProcedures(p);
    ASSERT_TRUE(p.has(QStringLiteral("DARB_GRAF")));
    EXPECT_TRUE(p.has(QStringLiteral("GRAF_SPV")));
    int seen = 0;
    // The handler checks that the argument "2015 3" reached the record as year and month, then
    // cancels so that nothing is stored.
    onModal<fm::FormWindow>(
        [](fm::FormWindow* f) {
            EXPECT_EQ(fm::recordOf<db::DTGRAF_Rec>(f->table()).METAI, 2015);
            EXPECT_EQ(fm::recordOf<db::DTGRAF_Rec>(f->table()).MENUO, 3);
            f->cancel();
        },
        &seen);
    // The request travels on the same context that the launch below carries, and the response is
    // read back from it afterwards.
    fm::GLOBALREQUEST(*win) = fm::R_INSERT;
    ui::Launch l;
    l.procedure = QStringLiteral("DARB_GRAF");
    l.argument = QStringLiteral("2015 3");
    l.ctx = win.get();
    p.start(l);
    // The checks inside the handler run only if a form opened; without this count the test would
    // pass on them even if no form had appeared.
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(fm::GLOBALRESPONSE(*win), fm::RS_CANCELLED);
    EXPECT_EQ(schedules(), 0);
}

// A new schedule's month laid out again when its month changes; a change
// keeps the owner and month and writes the days.
TEST_P(Windows, AMonthLaidOutAgainAndAChangeWritten) {
    // The form is opened for July and moved to June, so the layout must lose its day 31 and be
    // filled again with June's codes.
    EXPECT_EQ(run(fm::R_INSERT, 2024, 7,
                  [&](fm::FormWindow* f) {
                      auto* cal = f->findChild<hr::CalendarGrid*>();
                      EXPECT_NE(cal->codeEntry(31), nullptr);
                      QLineEdit* month = entry(f, "MENUO");
                      month->setText(QStringLiteral("6"));
                      // Accepting the month is what lays the grid out again. The grid widget stays
                      // the same object, so cal is still valid, but its cells are asked for anew.
                      EXPECT_TRUE(f->accept(month));
                      EXPECT_EQ(cal->codeEntry(31), nullptr);  // June has 30 days
                      // 24 June 2024 is a Monday and a public holiday in Lithuania. Its code
                      // differs from the 36 that weekly rest days carry, so the new layout looked
                      // at the date and not just at the day of the week.
                      EXPECT_EQ(u8(cal->codeEntry(24)->text()), "37");
                      EXPECT_EQ(u8(label(f, "mark_24")).substr(0, 1), "S");
                      // Monday 3 June gets hours first and no code; the form supplies code 3
                      // itself, and 7.30 shows in the total as 7:30.
                      cal->hoursEntry(3)->setText(QStringLiteral("7.30"));
                      emit cal->hoursEntry(3)->editingFinished();
                      EXPECT_EQ(u8(cal->codeEntry(3)->text()), "3");  // hours without a code
                      EXPECT_EQ(u8(label(f, "total")), "Darbo laikas: 7:30");
                      f->ok();
                  }),
              fm::RS_COMPLETED);
    EXPECT_EQ(stored(1).MENUO, 6);
    EXPECT_EQ(stored(1).ROD[2], 3);
    highlight(1);
    EXPECT_EQ(run(fm::R_CHANGE, 2024, 6,
                  [&](fm::FormWindow* f) {
                      EXPECT_EQ(u8(f->windowTitle()), "Grafiko redagavimas");
                      // Owner and month are fixed once a schedule is stored, but the comment and
                      // the days can still be edited.
                      EXPECT_FALSE(entry(f, "MENUO")->isEnabled());
                      EXPECT_FALSE(entry(f, "NN")->isEnabled());
                      EXPECT_TRUE(entry(f, "KOM")->isEnabled());
                      // DDT_2 fills the Tuesdays, the first of them 4 June at index 3. Monday's
                      // 7.30 at index 2 is outside its reach and has to come through unchanged.
                      entry(f, "DDT_2")->setText(QStringLiteral("8.00"));
                      emit entry(f, "DDT_2")->editingFinished();
                      f->ok();
                  }),
              fm::RS_COMPLETED);
    const db::DTGRAF_Rec r = stored(1);
    EXPECT_EQ(r.ROD[3], 3);  // Tuesday 4 June
    EXPECT_EQ(r.VAL[3].value(), dec("8"));
    EXPECT_EQ(r.DDT[1].value(), dec("8"));
    EXPECT_EQ(r.VAL[2].value(), dec("7.30"));
}

// Another station changes the schedule while the form is open: the save is
// refused with warning 38, the form shows the stored days and texts (they
// follow the stored record, not what the form kept), and the next save
// keeps them.
TEST_P(Windows, AChangeMadeElsewhereShowsItsDaysAndTextsAndKeepsThem) {
    // Stored without any edits, to have a plain schedule 1 that both stations then work on.
    EXPECT_EQ(run(fm::R_INSERT, 2024, 6, [&](fm::FormWindow* f) { f->ok(); }), fm::RS_COMPLETED);
    highlight(1);
    // Done before the form opens and before the second station writes, so that the later change
    // can be noticed against the record as it was handed over.
    win->table<db::DTGRAF>().watch();  // as the list hands it over
    QString span, hours;
    EXPECT_EQ(run(fm::R_CHANGE, 2024, 6,
                  [&](fm::FormWindow* f) {
                      {
                          // The inner block ends the second station's work, context first and
                          // store after it, before the form tries to save.
                          std::unique_ptr<st::Store> other = inst->secondStore();
                          st::Context station(*other);
                          auto& g = station.table<db::DTGRAF>();
                          ASSERT_TRUE(g.open());
                          g.clear();
                          g.rec.NR = 1;
                          ASSERT_TRUE(g.get(db::DTGRAF::NE_KEY));
                          // The two texts are packed into the record together; spanText and
                          // lunchText take them apart again at the end of the test.
                          hr::joinTexts(g.rec, QStringLiteral("7:00-15:00"), QStringLiteral("11:00-11:30"));
                          // Index 4 is Wednesday 5 June. The form's own edit below touches
                          // Tuesdays, so this value can reach the form in no other way than from
                          // the stored record.
                          g.rec.VAL[4] = dec("6");
                          ASSERT_TRUE(g.put());
                      }
                      entry(f, "DDT_2")->setText(QStringLiteral("7.00"));
                      emit entry(f, "DDT_2")->editingFinished();
                      // Clears the boxes seen so far, so the message checked below must come from
                      // this save.
                      seam.shown.clear();
                      f->ok();
                      ASSERT_TRUE(f->isVisible());
                      EXPECT_TRUE(boxSays("Įrašas pakeistas kitoje darbo vietoje"));
                      // Read between the two saves, while the form shows what it took over, and
                      // kept in outer variables because the form is gone once run returns.
                      span = entry(f, "span")->text();
                      hours = f->findChild<hr::CalendarGrid*>()->hoursEntry(5)->text();
                      f->ok();
                  }),
              fm::RS_COMPLETED);
    EXPECT_EQ(u8(span), "7:00-15:00");
    // Compared as a number, so the check does not depend on how many decimals the cell shows.
    EXPECT_EQ(hours.toDouble(), 6.0);
    const db::DTGRAF_Rec r = stored(1);
    EXPECT_EQ(u8(hr::spanText(r)), "7:00-15:00");
    EXPECT_EQ(u8(hr::lunchText(r)), "11:00-11:30");
    EXPECT_EQ(r.VAL[4].value(), dec("6"));
}

// The owner check of a new schedule: the user's rule set refuses a unit it
// does not allow, typed or picked, and clears it; a unit is required.
TEST_P(Windows, TheOwnerCheckOfANewSchedule) {
    app::mem().GLO_TAISRINK = 3;
    rule(3, 4, "5");
    EXPECT_EQ(
        run(fm::R_INSERT, 2015, 3,
            [&](fm::FormWindow* f) {
                // The choice is found by its caption. If none matches, unit stays null and the
                // assertion ends the handler before the click.
                QRadioButton* unit = nullptr;
                for (auto* b : f->findChildren<QRadioButton*>())
                    if (b->text() == QStringLiteral("Padalinio")) unit = b;
                ASSERT_NE(unit, nullptr);
                unit->click();
                QLineEdit* owner = entry(f, "NN");
                EXPECT_TRUE(owner->isEnabled());
                EXPECT_EQ(u8(f->labelOf(owner)->text()), "Padalinys:");
                // A unit has no position size, so that field is off while a unit is the owner.
                EXPECT_FALSE(entry(f, "ETATAS")->isEnabled());
                owner->setText(QStringLiteral("6"));
                // Unit 6 is outside rule set 3. The refusal also empties the field, so the ok that
                // follows meets a missing owner and not the refused one.
                EXPECT_FALSE(f->accept(owner));
                EXPECT_TRUE(timerSays("Jums negalima dirbti su šiuo padaliniu (pagal vartotojo aprašytą taisyklių rinkinį)!"));
                EXPECT_TRUE(owner->text().isEmpty());
                f->ok();
                EXPECT_TRUE(timerSays("Padalinį nurodyti būtina !"));
                EXPECT_TRUE(f->isVisible());
                owner->setText(QStringLiteral("5"));
                EXPECT_TRUE(f->accept(owner));
                EXPECT_EQ(u8(label(f, "ownerName")), "Petrašiūnų skyrius");
                f->ok();
            }),
        fm::RS_COMPLETED);
    const db::DTGRAF_Rec r = stored(1);
    // POZ tells the kinds of owner apart: 1 here for a unit, 0 for the company and 2 for an
    // employee in the tests above.
    EXPECT_EQ(r.POZ, 1);
    EXPECT_EQ(r.NN, 5);
}

// F3 is offered by every day cell, the first of the fifth row included.
TEST_P(Windows, F3ReplacesTheCodeOnEveryDayThatHasIt) {
    EXPECT_EQ(run(fm::R_INSERT, 2024, 7,
                  [&](fm::FormWindow* f) {
                      auto* cal = f->findChild<hr::CalendarGrid*>();
                      // July 2024 starts on a Monday: cell 29, the fifth row's
                      // first, holds day 29.
                      QLineEdit* cell = cal->codeEntry(29);
                      ASSERT_NE(cell, nullptr);
                      // Rows have seven cells, so four full rows end at 28 and cell 29 opens the
                      // fifth. With the 1st on a Monday, day and cell numbers are equal.
                      EXPECT_EQ(hr::cellOfDay(2024, 7, 29), 29);
                      // Set up before the key press, because F3 opens the code dialog and the key
                      // press returns only after it has closed.
                      onModal<QDialog>([](QDialog* d) {
                          d->findChild<QLineEdit*>(QStringLiteral("LOC_ROD"))->setText(QStringLiteral("3"));
                          d->findChild<QPushButton*>(QStringLiteral("ok"))->click();
                      });
                      QTest::keyClick(cell, Qt::Key_F3);
                      // Day 2 was never touched by hand; it changes because it had the same code
                      // as day 29, where F3 was pressed.
                      EXPECT_EQ(u8(cal->codeEntry(2)->text()), "3");
                      EXPECT_EQ(u8(cal->codeEntry(29)->text()), "3");
                      EXPECT_EQ(u8(cal->codeEntry(13)->text()), "36");  // a Saturday keeps its code
                      // The replacement changes codes alone and makes up no hours for them.
                      EXPECT_TRUE(cal->hoursEntry(2)->text().isEmpty());
                      f->cancel();
                  }),
              fm::RS_CANCELLED);
}

// ---------------------------------------------------------------- the small windows

TEST_P(Windows, DayRangeAndCodeDialogs) {
    onModal<QDialog>([](QDialog* d) {
        auto* to = d->findChild<QSpinBox*>(QStringLiteral("PASK_DN"));
        // 40 is past the longest month; once editing is finished the field holds 31.
        to->setValue(40);
        emit to->editingFinished();
        EXPECT_EQ(to->value(), 31);
        d->findChild<QPushButton*>(QStringLiteral("ok"))->click();
    });
    int first = 1, last = 31;
    EXPECT_EQ(hr::DIENOS_F(*win, &first, &last), fm::RS_COMPLETED);
    EXPECT_EQ(last, 31);
    onModal<QDialog>([](QDialog* d) { d->reject(); });
    // 30 differs from the 31 of the confirmed run, so an unchanged value proves that a cancelled
    // dialog writes nothing back.
    first = 1, last = 30;
    EXPECT_EQ(hr::DIENOS_F(*win, &first, &last), fm::RS_CANCELLED);
    EXPECT_EQ(last, 30);
    // The code dialog: the old code's name, a new code of 0 accepted.
    onModal<QDialog>([](QDialog* d) {
        EXPECT_EQ(u8(d->windowTitle()), "Darbo laiko žymėjimas");
        EXPECT_EQ(u8(d->findChild<QLabel*>(QStringLiteral("SEN_PV"))->text().left(2)), "P ");
        d->findChild<QPushButton*>(QStringLiteral("ok"))->click();
    });
    // Starts at 7 so that the 0 returned for an empty code is seen to be written by the dialog and
    // not left over.
    int fresh = 7;
    EXPECT_EQ(hr::DARB_LAIK_F(*win, 36, &fresh), fm::RS_COMPLETED);
    EXPECT_EQ(fresh, 0);
    onModal<QDialog>([](QDialog* d) {
        d->findChild<QLineEdit*>(QStringLiteral("LOC_ROD"))->setText(QStringLiteral("16"));
        d->findChild<QPushButton*>(QStringLiteral("ok"))->click();
    });
    EXPECT_EQ(hr::DARB_LAIK_F(*win, 36, &fresh), fm::RS_COMPLETED);
    EXPECT_EQ(fresh, 16);
    onModal<QDialog>([](QDialog* d) { d->reject(); });
    // Set apart from the 16 just returned, to show that a cancel leaves the caller's variable
    // alone.
    fresh = 5;
    EXPECT_EQ(hr::DARB_LAIK_F(*win, 36, &fresh), fm::RS_CANCELLED);
    EXPECT_EQ(fresh, 5);
}

// February 2024 has 29 days. The window opens on the 28th, runs into the end of the month, takes
// wrong and right times on the 29th, then goes back to day 5 and spreads that day over the month.
TEST_P(Windows, TheDayWindowMovesValidatesAndSpreads) {
    schedule(11, 0, 2024, 2, 0);
    highlight(11);
    pause(11, 5, "10.00", "10.15");
    onModal<QDialog>([&](QDialog* d) {
        EXPECT_EQ(u8(label(d, "day")), "Diena:28");
        d->findChild<QPushButton*>(QStringLiteral("next"))->click();
        EXPECT_EQ(u8(label(d, "day")), "Diena:29");  // a leap February
        // Another step past the last day is ignored and does not wrap round to the 1st.
        d->findChild<QPushButton*>(QStringLiteral("next"))->click();
        EXPECT_EQ(u8(label(d, "day")), "Diena:29");
        QLineEdit* start = entry(d, "LF_D_1");
        // 24.30 is over a full day and is refused, with the field set back to 0.00. 8.75 fails for
        // another reason, its 75 minutes, and 8.00 is kept.
        start->setText(QStringLiteral("24.30"));
        emit start->editingFinished();
        EXPECT_TRUE(boxSays("Per ilgas darbo laikas!"));
        EXPECT_EQ(u8(start->text()), "0.00");
        start->setText(QStringLiteral("8.75"));
        emit start->editingFinished();
        EXPECT_TRUE(boxSays("Valanda turi tik 60 minučių!"));
        start->setText(QStringLiteral("8.00"));
        emit start->editingFinished();
        EXPECT_EQ(u8(start->text()), "8.00");
        // 24 steps back from day 29 arrive at day 5, the one that has the break.
        for (int i = 0; i < 24; ++i) d->findChild<QPushButton*>(QStringLiteral("previous"))->click();
        EXPECT_EQ(u8(label(d, "day")), "Diena:05");
        EXPECT_EQ(d->findChild<QTableWidget*>(QStringLiteral("breaks"))->rowCount(), 1);
        // No editingFinished is raised here, so the button must read the text still standing in
        // the field.
        entry(d, "LF_D_2")->setText(QStringLiteral("16.30"));
        d->findChild<QPushButton*>(QStringLiteral("allDays"))->click();
    });
    hr::DARB_GRAF_2(*win, 28);
    // The result is read from the window's own record buffer, which DARB_GRAF_2 edits in place.
    const db::DTGRAF_Rec& r = win->table<db::DTGRAF>().rec;
    EXPECT_TRUE(hr::dayTimes(r, 29).interval[0].isZero());  // kept by moving, then overwritten by day 5's
    for (int d = 1; d <= 29; ++d) EXPECT_EQ(hr::dayTimes(r, d).interval[1], dec("16.30")) << d;
    // Day 5's single break is now on each of the 29 days, its own included, and not doubled there.
    EXPECT_EQ(breaksOf(11), 29u);
}

// A chosen range takes the day's values and breaks; the current day keeps
// its own when it lies outside; a cancelled range leaves the window open.
TEST_P(Windows, TheDayWindowSpreadsOverARange) {
    // The window opens on day 5, which has one break and gets a start of 7.00, and the range 10 to
    // 15 leaves that day out.
    schedule(13, 0, 2024, 7, 0);
    highlight(13);
    pause(13, 5, "10.00", "10.15");
    onModal<QDialog>([&](QDialog* d) {
        entry(d, "LF_D_1")->setText(QStringLiteral("7.00"));
        // The range dialog opens from inside the click, so its handler is registered first; the
        // second opening needs a handler of its own.
        onModal<QDialog>([](QDialog* r) { r->reject(); });
        d->findChild<QPushButton*>(QStringLiteral("range"))->click();
        EXPECT_TRUE(d->isVisible());
        onModal<QDialog>([](QDialog* r) {
            r->findChild<QSpinBox*>(QStringLiteral("PIRM_DN"))->setValue(10);
            r->findChild<QSpinBox*>(QStringLiteral("PASK_DN"))->setValue(15);
            r->findChild<QPushButton*>(QStringLiteral("ok"))->click();
        });
        d->findChild<QPushButton*>(QStringLiteral("range"))->click();
        // A confirmed range finishes the day window as well, unlike the cancelled one before it.
        EXPECT_FALSE(d->isVisible());
    });
    hr::DARB_GRAF_2(*win, 5);
    const db::DTGRAF_Rec& r = win->table<db::DTGRAF>().rec;
    // The 7.00 typed on day 5 went to the range alone. Day 5 keeps its stored zero, as does day
    // 16, the first one after the range.
    EXPECT_TRUE(hr::dayTimes(r, 5).interval[0].isZero());
    for (int d = 10; d <= 15; ++d) {
        EXPECT_EQ(hr::dayTimes(r, d).interval[0], dec("7")) << d;
        EXPECT_EQ(hr::dayBreaks(*ctx, 13, d).size(), 1u) << d;
    }
    EXPECT_TRUE(hr::dayTimes(r, 16).interval[0].isZero());
    // One break on day 5 and one on each of the six days 10 to 15 make 7.
    EXPECT_EQ(breaksOf(13), 7u);
}

// A code list 139 lacks opens its picker; cancelled, the dialog stays open
// and "Tęsti" opens the picker again.
TEST_P(Windows, TheCodeDialogRefusesAMissingCode) {
    int pickers = 0;
    onModal<QDialog>([&](QDialog* d) {
        QLineEdit* e = d->findChild<QLineEdit*>(QStringLiteral("LOC_ROD"));
        // The code is typed key by key and not set, so the field counts it as edited by the user;
        // setText would clear that mark.
        QTest::keyClicks(e, QStringLiteral("77"));
        onModal<fm::BrowseWindow>([&](fm::BrowseWindow* b) {
            ++pickers;
            b->doClose();
        });
        emit e->editingFinished();
        EXPECT_TRUE(d->isVisible());
        // The code is still missing from the list, so ok tries it again and needs a handler for
        // the second picker.
        onModal<fm::BrowseWindow>([&](fm::BrowseWindow* b) {
            ++pickers;
            b->doClose();
        });
        d->findChild<QPushButton*>(QStringLiteral("ok"))->click();
        EXPECT_TRUE(d->isVisible());
        d->reject();
    });
    int fresh = 5;
    EXPECT_EQ(hr::DARB_LAIK_F(*win, 36, &fresh), fm::RS_CANCELLED);
    // One picker for leaving the field and one for ok; neither closed the dialog, and the value
    // passed in is untouched by the final reject.
    EXPECT_EQ(pickers, 2);
    EXPECT_EQ(fresh, 5);
}

// The break form tests both its times as every clock time of the schedule;
// an end before its start stays allowed, a start the day has is warning 24.
TEST_P(Windows, TheBreakFormTestsBothTimes) {
    schedule(12, 0, 2024, 7, 0);
    highlight(12);
    pause(12, 3, "12.00", "12.30");
    ui::TableUse use(win->table<db::DTPERTR>(), 1);
    // Opens the break form for day 3 with the given request, lets body drive it and returns the
    // response. The count inside makes a form that never opened fail the test, since body's checks
    // would then be skipped in silence.
    auto breakForm = [&](int request, std::function<void(fm::FormWindow*)> body) {
        int seen = 0;
        onModal<fm::FormWindow>(body, &seen);
        fm::GLOBALREQUEST(*win) = request;
        hr::PERTRAUKA_F(*win, 3);
        EXPECT_EQ(seen, 1);
        return fm::GLOBALRESPONSE(*win);
    };
    // An insert starts from the record buffer, so it is emptied first and nothing from an earlier
    // row gets into the new break.
    win->table<db::DTPERTR>().clear();
    EXPECT_EQ(breakForm(fm::R_INSERT,
                        [&](fm::FormWindow* f) {
                            EXPECT_EQ(u8(f->windowTitle()), "Pertrauka");
                            EXPECT_EQ(u8(label(f, "status")), "Naujas įrašas");
                            QLineEdit* from = entry(f, "PERTR_PR");
                            QLineEdit* to = entry(f, "PERTR_PAB");
                            from->setText(QStringLiteral("8.75"));
                            EXPECT_FALSE(f->accept(from));
                            EXPECT_TRUE(boxSays("Valanda turi tik 60 minučių!"));
                            // A refused time is also zeroed in the record, so a wrong value cannot
                            // be saved later by accident.
                            EXPECT_TRUE(fm::recordOf<db::DTPERTR_Rec>(f->table()).PERTR_PR.value().isZero());
                            to->setText(QStringLiteral("24.30"));
                            EXPECT_FALSE(f->accept(to));
                            EXPECT_TRUE(boxSays("Per ilgas darbo laikas!"));
                            EXPECT_TRUE(fm::recordOf<db::DTPERTR_Rec>(f->table()).PERTR_PAB.value().isZero());
                            // Across midnight.
                            from->setText(QStringLiteral("23.30"));
                            // Neither field is accepted by hand after these texts are set; ok
                            // takes them over itself. 23.30 to 0.15 ends on the next day and is
                            // stored as typed.
                            to->setText(QStringLiteral("0.15"));
                            f->ok();
                        }),
              fm::RS_COMPLETED);
    std::vector<db::DTPERTR_Rec> rows = hr::dayBreaks(*ctx, 12, 3);
    // The rows come in order of their start, so the break at 12.00 is first and the new one at
    // 23.30 second.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].PERTR_PR.value(), dec("23.30"));
    EXPECT_EQ(rows[1].PERTR_PAB.value(), dec("0.15"));
    // The form was given the day but no schedule number; it comes from the highlighted schedule.
    EXPECT_EQ(rows[1].GRAF_NR, 12);
    win->table<db::DTPERTR>().clear();
    seam.shown.clear();
    EXPECT_EQ(breakForm(fm::R_INSERT,
                        [&](fm::FormWindow* f) {
                            // Same schedule, day and start as the first break, but another end:
                            // the differing end does not make the row distinct, and the key named
                            // in the box refuses it.
                            entry(f, "PERTR_PR")->setText(QStringLiteral("12.00"));
                            entry(f, "PERTR_PAB")->setText(QStringLiteral("13.00"));
                            f->ok();
                            EXPECT_TRUE(boxSays("DTe:nr_key"));
                            EXPECT_TRUE(f->isVisible());
                            // The form has unsaved entries, so cancel asks before leaving; the
                            // reply has to be waiting.
                            seam.answers = {ui::B_YES};  // leave without saving
                            f->cancel();
                        }),
              fm::RS_CANCELLED);
    EXPECT_EQ(hr::dayBreaks(*ctx, 12, 3).size(), 2u);
}

// ---------------------------------------------------------------- the print options

TEST_P(Windows, ThePrintOptionsResetTheirChoicesAndKeepTheOrderAndSignatories) {
    make<db::GRUPES>();
    // These rows give the two signatory codes set below their names: 4 in list 37 and 7 in list
    // 38.
    ref(37, 4, "Direktorius");
    ref(38, 7, "Jonaitis Petras");
    hr::state().ATA.KKL = hr::state().ATA.ST = hr::state().ATA.TNA = 1;
    hr::state().ATA.OBJ = 3;
    hr::state().KOM_POZ = true;
    hr::state().ATA.ATASK_TIP = 3;
    app::mem().KOD_PAR1 = 4;
    app::mem().KOD_PAV1 = 7;
    int picked = 0;
    // Takes the place of the group picker for as long as this object lives. It checks what the
    // window passes through the context and writes the rows a user would have picked.
    testing_support::ProcedureStandIn picker(QStringLiteral("GRUPES_T"), [&](const ui::Launch& l) {
        ++picked;
        st::Context& c = *l.ctx;
        const usr::GroupPickerCall& call = c.local<usr::GroupPickerCall>();
        EXPECT_EQ(call.family, 1);
        EXPECT_EQ(call.kind, 6);
        EXPECT_EQ(call.variant, 1);
        auto& g = c.table<db::GRUPES>();
        // Two staff numbers are stored as the group, which the window then shows joined as "1, 3".
        for (const char* tn : {"1", "3"}) {
            g.clear();
            g.rec.PROG_ID = app::state().PROGID;
            g.rec.ID = 1, g.rec.FAILAS = 6, g.rec.GRUPE = 1;
            g.rec.REIKSME = QString::fromLatin1(tn);
            EXPECT_TRUE(g.add());
        }
    });
    onModal<QDialog>([&](QDialog* d) {
        EXPECT_EQ(u8(d->windowTitle()), "Darbo laiko apskaitos grafiko spausdinimas");
        for (const char* n : {"KKL", "ST", "TNA"}) EXPECT_TRUE(entry(d, n)->text().isEmpty()) << n;
        EXPECT_FALSE(d->findChild<QCheckBox*>(QStringLiteral("KOM_POZ"))->isChecked());
        EXPECT_TRUE(d->findChild<QRadioButton*>(QStringLiteral("order_3"))->isChecked());
        EXPECT_EQ(u8(entry(d, "KOD_PAR1")->text()), "4");
        EXPECT_EQ(u8(label(d, "KOD_PAR1_name")), "Direktorius");
        EXPECT_EQ(u8(label(d, "KOD_PAV1_name")), "Jonaitis Petras");
        EXPECT_TRUE(label(d, "TNA_name").isEmpty());
        // "[...]": the group of report family 1, shown while no employee is
        // chosen.
        d->findChild<QPushButton*>(QStringLiteral("group"))->click();
        EXPECT_EQ(picked, 1);
        EXPECT_EQ(u8(label(d, "TNA_name")), "1, 3");
        QLineEdit* tn = entry(d, "TNA");
        // A typed employee takes precedence over the group: number 2 shows a name. Deleting it
        // brings the group's text back, so the group was hidden and not lost.
        QTest::keyClicks(tn, QStringLiteral("2"));
        emit tn->editingFinished();
        EXPECT_EQ(u8(label(d, "TNA_name")), "Baranauskienė Ona");
        QTest::keyClick(tn, Qt::Key_Backspace);
        emit tn->editingFinished();
        EXPECT_EQ(u8(label(d, "TNA_name")), "1, 3");
        // A collective the list lacks is told and left in place.
        QLineEdit* kkl = entry(d, "KKL");
        // The warning does not block the dialog: 77 stays in the field and is among the options
        // after ok.
        QTest::keyClicks(kkl, QStringLiteral("77"));
        emit kkl->editingFinished();
        EXPECT_TRUE(timerHeads("2008"));
        EXPECT_EQ(u8(kkl->text()), "77");
        d->findChild<QRadioButton*>(QStringLiteral("order_5"))->click();
        d->findChild<QCheckBox*>(QStringLiteral("KOM_POZ"))->click();
        d->findChild<QPushButton*>(QStringLiteral("ok"))->click();
    });
    EXPECT_EQ(hr::GRAF_SPV_W(*win), fm::RS_COMPLETED);
    // The options are collected from the shared state after the window has closed, which is how
    // its choices reach the printout.
    hr::GrafOptions o = hr::GrafOptions::current();
    EXPECT_EQ(o.order, 5);
    EXPECT_TRUE(o.comment);
    EXPECT_EQ(o.collective, 77);
    EXPECT_EQ(o.unit, 0);
    EXPECT_EQ(o.staffNumber, 0);
    // The 3 planted before the first opening is gone.
    EXPECT_EQ(hr::state().ATA.OBJ, 0);
    // Opened again: the order and the signatories stay, the rest is reset;
    // the close box leaves the values as they stand.
    onModal<QDialog>([&](QDialog* d) {
        EXPECT_TRUE(d->findChild<QRadioButton*>(QStringLiteral("order_5"))->isChecked());
        EXPECT_FALSE(d->findChild<QCheckBox*>(QStringLiteral("KOM_POZ"))->isChecked());
        EXPECT_TRUE(entry(d, "KKL")->text().isEmpty());
        EXPECT_EQ(u8(entry(d, "KOD_PAV1")->text()), "7");
        d->reject();
    });
    EXPECT_EQ(hr::GRAF_SPV_W(*win), fm::RS_CANCELLED);
    o = hr::GrafOptions::current();
    // 77 was stored by the first run. It is 0 now although the second window was closed without
    // ok, because the reset happens on opening.
    EXPECT_EQ(o.collective, 0);
    EXPECT_FALSE(o.comment);
    EXPECT_EQ(o.order, 5);
}

// The schedule lists print by name: the options first, then the printout,
// also when the options were closed.
TEST_P(Windows, TheListsPrintThroughTheOptions) {
    make<db::GRUPES>();
    schedule(1, 0, 2015, 3, 0);
    ui::Procedures p;
    hr::registerScheduleProcedures(p);
    int options = 0, previews = 0;
    onModal<QDialog>([&](QDialog* d) {
        ++options;
        EXPECT_EQ(u8(d->objectName()), "GRAF_SPV_W");
        // Registered from within the options handler and before the reject, so it is ready when
        // the preview follows the closed options.
        onModal<rpt::PreviewWindow>([&](rpt::PreviewWindow* w) {
            ++previews;
            w->reject();
        });
        d->reject();
    });
    ui::Launch l;
    l.procedure = QStringLiteral("GRAF_SPV");
    l.argument = QStringLiteral("2015 3");
    l.ctx = win.get();
    p.start(l);
    // Both counts are needed, as the windows are driven by handlers that would simply not run if a
    // window failed to open.
    EXPECT_EQ(options, 1);
    EXPECT_EQ(previews, 1);
}

// Each TEST_P above runs once for every backend in the list, with the backend's name in the test
// name, so a failure shows which one it concerns.
INSTANTIATE_TEST_SUITE_P(Backends, Windows, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

}  // namespace
