// The monthly sheets' editing windows as widgets under the offscreen
// platform: the cell editor adding, changing and deleting events, its checks,
// a change made elsewhere while it is open, and the levels.
#include "../forms/modal.h"
#include "forms/form.h"
#include "forms/request.h"
#include "hr/timesheets/monthly_windows.h"
#include "monthly_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTimer>

using namespace monthly_test;
using forms_test::onModal;

class MonthlyWindows : public Sheets {
protected:
    // Each test starts with one employee card and one stored sheet for that employee. The card is
    // needed because the windows look up the name and the period edit refuses a number without
    // one.
    void SetUp() override {
        Sheets::SetUp();
        // A skip inside the base SetUp only returns from that function, so it must be checked here
        // before anything touches the store.
        if (IsSkipped()) return;
        employee(5, "Adomaitis Jonas", 10, 10);
        key = storeSheet(5, "Adomaitis Jonas", 10, 10);
    }
    // QLineEdit::setText does not emit editingFinished, so the signal is sent by hand to run the
    // lookups and checks tied to leaving a field. A failed ASSERT ends only this helper, not the
    // test calling it.
    static void type(QWidget* w, const QString& name, const QString& text) {
        auto* e = w->findChild<QLineEdit*>(name);
        ASSERT_TRUE(e) << name.toStdString();
        e->setText(text);
        emit e->editingFinished();
    }
    // Looks through both the text and the caption of everything shown since the list was last
    // cleared.
    bool shown(const QString& text) const {
        for (const auto& m : seam.shown)
            if (m.text.contains(text) || m.caption.contains(text)) return true;
        return false;
    }
    bool timed(int message) const {
        for (const auto& t : presenter.timers)
            if (t.heading.contains(QStringLiteral("# %1").arg(message))) return true;
        return false;
    }
    // Runs the cell editor on the stored sheet with `body` driving it;
    // returns its response.
    int edit(int day, int event, int mode, std::function<void(fm::FormWindow*)> body) {
        // The editor works on the sheet in the context's buffer, so it is read here first. Event 0
        // goes with mode 1, an add; mode 2 changes and mode 3 deletes the event named.
        EXPECT_TRUE(readSheet(key));
        const int rows = hr::dayEventCount(ctx->table<db::DTABEL>().rec, day);
        int seen = 0;
        // The driver has to be in place before the call below, which does not return until the
        // modal window has been closed.
        onModal<fm::FormWindow>(body, &seen);
        const int r = fm::callWith(*ctx, fm::R_CHANGE, [&] { hr::RODYKLE_F(*ctx, day, event, mode, rows); });
        // Exactly one window must have opened; without this check a body that never ran would let
        // its expectations pass unnoticed.
        EXPECT_EQ(seen, 1);
        return r;
    }
    // The record of the sheet stored in SetUp, used as the key to find it again.
    db::DTABEL_Rec key;
};

TEST_P(MonthlyWindows, CellEditorAddsChangesAndDeletes) {
    // A sheet of a month the payroll program has closed: warned, still edited.
    ref(13, 1, "2026.07");
    ref(153, 4, "Statybvietė");
    EXPECT_EQ(
        edit(5, 0, 1,
             [](fm::FormWindow* w) {
                 EXPECT_EQ(w->windowTitle(), QStringLiteral("Darbuotojo rodiklis"));
                 // Leaving the object field is what fills in the name beside it, so the label can
                 // be checked right after.
                 type(w, QStringLiteral("OBJEKTAS"), QStringLiteral("4"));
                 EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("OBJ_PAV"))->text(), QStringLiteral("Statybvietė"));
                 EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("DATA"))->text(), QStringLiteral("2026 m. birželio mėn. 5 d."));
                 type(w, QStringLiteral("RODYK"), QStringLiteral("1"));
                 type(w, QStringLiteral("VALAN"), QStringLiteral("2.30"));
                 // The decimals of the hours are minutes: 2.30 reads as 2 hours 30 minutes, not
                 // 2.3 hours.
                 EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("VAL_TXT"))->text().trimmed(), QStringLiteral("2 val. 30 min."));
                 EXPECT_TRUE(w->ok());
             }),
        fm::RS_COMPLETED);
    // The closed-month warning must come exactly once for the whole edit, not again on each field
    // or on accepting.
    EXPECT_EQ(std::count_if(seam.shown.begin(), seam.shown.end(),
                            [](const ui::MessageRequest& m) { return m.caption == QStringLiteral("Galima klaida"); }),
              1);
    EXPECT_EQ(codes(key, 5), std::vector<int>({3, 1}));
    // VAL[4][1] holds the hours of day 5, event 2, the slot behind the code 3 that was already
    // there.
    EXPECT_EQ(st::Decimal(ctx->table<db::DTABEL>().rec.VAL[4][1]), dec("2.30"));
    EXPECT_EQ(ctx->table<db::DTABEL>().rec.D_O[4], 4);
    // The change opens on its event.
    EXPECT_EQ(edit(5, 2, 2,
                   [](fm::FormWindow* w) {
                       EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("RODYK"))->text(), QStringLiteral("1"));
                       type(w, QStringLiteral("RODYK"), QStringLiteral("23"));
                       EXPECT_TRUE(w->ok());
                   }),
              fm::RS_COMPLETED);
    EXPECT_EQ(codes(key, 5), std::vector<int>({3, 23}));
    // Only the code was typed in the change, so the hours of the add must still be there.
    EXPECT_EQ(st::Decimal(ctx->table<db::DTABEL>().rec.VAL[4][1]), dec("2.30"));
    // Deleting event 1 of 2 moves the code 23 up into the first place.
    EXPECT_EQ(edit(5, 1, 3, [](fm::FormWindow* w) { EXPECT_TRUE(w->ok()); }), fm::RS_COMPLETED);
    EXPECT_EQ(codes(key, 5), std::vector<int>({23}));
    EXPECT_EQ(ctx->table<db::DTABEL>().rec.D_O[4], 4);  // one of several went: the object stays
    // Cancelled: nothing written.
    EXPECT_EQ(edit(5, 1, 3, [](fm::FormWindow* w) { w->cancel(); }), fm::RS_CANCELLED);
    EXPECT_EQ(codes(key, 5), std::vector<int>({23}));
    // The next day is checked to show that the add, change and deletions stayed within day 5.
    EXPECT_EQ(codes(key, 6), std::vector<int>({3}));
}

TEST_P(MonthlyWindows, CellEditorChecksBeforeWriting) {
    // Each case expects either a numbered message or a shown text; `message` 0 selects the text.
    // The object is blank except in the last case.
    struct Case {
        const char *code, *hours;
        int message;       // the numbered message, or 0
        const char* text;  // or the shown text
        const char* object = "";
    };
    const Case cases[] = {
        {"", "8.00", 1005, nullptr},
        {"3", "24.30", 0, "Per ilgas darbo laikas!"},
        {"3", "7.75", 0, "Valanda turi tik 60 minučių!"},
        {"3", "8.00", 2008, nullptr, "99"},  // an object list 153 does not have
    };
    for (const Case& c : cases) {
        seam.shown.clear();
        presenter.timers.clear();
        EXPECT_EQ(edit(7, 0, 1,
                       [&](fm::FormWindow* w) {
                           // The fields are set without editingFinished, so nothing is checked on
                           // leaving them and the refusal has to come from ok() itself.
                           w->findChild<QLineEdit*>(QStringLiteral("RODYK"))->setText(QString::fromLatin1(c.code));
                           w->findChild<QLineEdit*>(QStringLiteral("VALAN"))->setText(QString::fromLatin1(c.hours));
                           w->findChild<QLineEdit*>(QStringLiteral("OBJEKTAS"))->setText(QString::fromLatin1(c.object));
                           EXPECT_FALSE(w->ok()) << c.code << " " << c.hours;
                           // A refused ok() leaves the window open, so it has to be cancelled for
                           // the modal call to return.
                           w->cancel();
                       }),
                  fm::RS_CANCELLED);
        if (c.message) EXPECT_TRUE(timed(c.message)) << c.message;
        else EXPECT_TRUE(shown(QString::fromUtf8(c.text))) << c.text;
        EXPECT_EQ(codes(key, 7), std::vector<int>({3}));
    }
}

// Another connection stores a change of the sheet while the editor is open,
// or deletes it: warned, the editor's event is not written (nor the sheet
// made again) and the other change stays.
TEST_P(MonthlyWindows, ChangeElsewhereWhileTheEditorIsOpen) {
    // The deletion comes second because edit() must be able to read the sheet at the start of each
    // pass.
    for (const bool remove : {false, true}) {
        seam.shown.clear();
        EXPECT_EQ(edit(5, 0, 1,
                       [&](fm::FormWindow* w) {
                           // The other connection acts after edit() has read the sheet and the
                           // window is up, but before anything is accepted.
                           changeElsewhere(key, 9, remove);
                           type(w, QStringLiteral("RODYK"), QStringLiteral("1"));
                           type(w, QStringLiteral("VALAN"), QStringLiteral("2.00"));
                           // ok() returns true since the typed values are fine; the conflict is
                           // found when writing, so the response is still cancelled.
                           EXPECT_TRUE(w->ok());
                       }),
                  fm::RS_CANCELLED)
            << remove;
        if (remove) {
            // The sheet must stay deleted: writing the event must not insert the old buffer as a
            // new record.
            EXPECT_FALSE(readSheet(key));
            EXPECT_FALSE(seam.shown.empty());
        } else {
            EXPECT_TRUE(shown(QStringLiteral("Įrašas pakeistas kitoje darbo vietoje")));
            EXPECT_EQ(codes(key, 9), std::vector<int>({16}));
            EXPECT_EQ(codes(key, 5), std::vector<int>({3}));
        }
    }
}

// A day of 20 events takes no other: refused before the window opens.
TEST_P(MonthlyWindows, CellEditorRefusesAnAddOnAFullDay) {
    ASSERT_TRUE(readSheet(key));
    // Accepts any window that does open, so an unexpected one would not hang the test and would
    // show up as a write or a different response.
    auto* never = onModal<fm::FormWindow>([](fm::FormWindow* w) { w->ok(); });
    // The stored day has a single event; the refusal follows from the row count passed as the last
    // argument.
    EXPECT_EQ(fm::callWith(*ctx, fm::R_CHANGE, [&] { hr::RODYKLE_F(*ctx, 5, 0, 1, hr::kDayEvents); }), fm::RS_CANCELLED);
    // No window used up the driver, so it is removed here; left pending, it could act on a later
    // window.
    delete never;
    EXPECT_TRUE(shown(QStringLiteral("daugiau įrašyti negalima")));
    EXPECT_EQ(codes(key, 5), std::vector<int>({3}));
}

TEST_P(MonthlyWindows, LevelZeroEditsNothing) {
    // Gives the month a group sheet, so there is something that could be carried over and the
    // refusal is not just for want of data.
    sheet(10, 2026, 6, 6, 1, {1});
    // The level is set in the shared program memory, and must be 0 before either window is called.
    app::mem().MPOZ = 0;
    ASSERT_TRUE(readSheet(key));
    auto* never = onModal<fm::FormWindow>([](fm::FormWindow* w) { w->ok(); });
    EXPECT_EQ(fm::callWith(*ctx, fm::R_CHANGE, [&] { hr::RODYKLE_F(*ctx, 5, 1, 3, 1); }), fm::RS_CANCELLED);
    EXPECT_EQ(fm::callWith(*ctx, fm::R_CHANGE, [&] { hr::TIKRIN_VAT(*ctx, 2026, 6); }), fm::RS_CANCELLED);
    delete never;
    // One refusal for the cell editor and one for the carrying window, each with message 6167.
    EXPECT_EQ(std::count_if(presenter.timers.begin(), presenter.timers.end(),
                            [](const dlg::TimerView& t) { return t.heading.contains(QStringLiteral("# 6167")); }),
              2);
    EXPECT_EQ(codes(key, 5), std::vector<int>({3}));
    EXPECT_EQ(sheets(2026, 6), 1);
}

// The dispatcher: a delete opens the deletion window, which starts from the
// highlighted sheet and is its own confirmation.
TEST_P(MonthlyWindows, DeletesADayAndTheMonthsSheets) {
    // Near misses for the two deletions: another post, another unit with the same post, and
    // another month.
    const auto a2 = storeSheet(5, "Adomaitis Jonas", 10, 10, 2);
    const auto b1 = storeSheet(6, "Baranauskas Petras", 20, 20, 1);
    const auto july = storeSheet(6, "Baranauskas Petras", 20, 20, 1, 2026, 7);
    // The deletion window takes its starting filters from the sheet in the buffer, so the right
    // one has to be loaded first.
    ASSERT_TRUE(readSheet(key));
    int seen = 0;
    onModal<fm::FormWindow>(
        [this](fm::FormWindow* w) {
            EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("TXT"))->text(), QStringLiteral("2026m. birželio mėn."));
            EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("TN"))->text(), QStringLiteral("5"));
            EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("TN_name"))->text(), QStringLiteral("Adomaitis Jonas"));
            EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("LOC_ETAT_NR"))->text(), QStringLiteral("1"));
            EXPECT_EQ(w->findChild<QSpinBox*>(QStringLiteral("DD"))->value(), 12);
            // The label shows the weekday of the chosen day: 12 June 2026 is a Friday.
            EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("DD_name"))->text(), QStringLiteral("Penktadienis"));
            EXPECT_TRUE(w->ok());
        },
        &seen);
    EXPECT_EQ(fm::callWith(*ctx, fm::R_DELETE, [&] { hr::TAB_NEW_S(*ctx, 2026, 6, 12); }), fm::RS_COMPLETED);
    EXPECT_TRUE(codes(key, 12).empty());
    EXPECT_EQ(codes(key, 13), std::vector<int>({3}));
    // The window kept the post of the highlighted sheet as a filter, so the same employee's sheet
    // with post 2 is untouched.
    EXPECT_EQ(codes(a2, 12), std::vector<int>({3}));
    EXPECT_EQ(codes(b1, 12), std::vector<int>({3}));
    // The whole month, the filters cleared: every sheet of position 1 goes.
    ASSERT_TRUE(readSheet(key));
    onModal<fm::FormWindow>(
        [this](fm::FormWindow* w) {
            // Day 0 switches the window from clearing one day to deleting whole sheets, though it
            // was opened with day 12.
            w->findChild<QSpinBox*>(QStringLiteral("DD"))->setValue(0);
            EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("DD_name"))->text(), QStringLiteral("Visas mėnuo"));
            // With collective, unit and employee emptied, the post 1 from the highlighted sheet is
            // the filter that still applies. That takes key and b1 and spares a2.
            for (const char* f : {"KL", "ST", "TN"}) type(w, QString::fromLatin1(f), QString());
            EXPECT_TRUE(w->ok());
        },
        &seen);
    EXPECT_EQ(fm::callWith(*ctx, fm::R_DELETE, [&] { hr::TAB_NEW_S(*ctx, 2026, 6, 12); }), fm::RS_COMPLETED);
    // The counter is shared by both drivers, so 2 means one window for each call.
    EXPECT_EQ(seen, 2);
    EXPECT_FALSE(readSheet(key));
    EXPECT_FALSE(readSheet(b1));
    EXPECT_TRUE(readSheet(a2));
    EXPECT_TRUE(readSheet(july));
}

TEST_P(MonthlyWindows, DeletionWindowFields) {
    const auto feb = storeSheet(5, "Adomaitis Jonas", 10, 10, 1, 2026, 2);
    ASSERT_TRUE(readSheet(feb));
    int seen = 0;
    onModal<fm::FormWindow>(
        [this](fm::FormWindow* w) {
            auto* dd = w->findChild<QSpinBox*>(QStringLiteral("DD"));
            // The last valid day is set first, then one past it; the field must remain at 28.
            dd->setValue(28);
            dd->setValue(29);  // February 2026 has 28 days
            EXPECT_EQ(dd->value(), 28);
            // A collective not in its list: message 2008, the value kept and
            // used, so that no sheet matches.
            type(w, QStringLiteral("KL"), QStringLiteral("99"));
            EXPECT_TRUE(timed(2008));
            EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("KL"))->text(), QStringLiteral("99"));
            // Unlike the cell editor with an unknown object, this window is accepted with an
            // unknown collective.
            EXPECT_TRUE(w->ok());
        },
        &seen);
    EXPECT_EQ(fm::callWith(*ctx, fm::R_DELETE, [&] { hr::TAB_NEW_S(*ctx, 2026, 2, 0); }), fm::RS_COMPLETED);
    EXPECT_EQ(seen, 1);
    // The window was accepted for day 28, so that day would be empty had the filter for collective
    // 99 been dropped.
    EXPECT_EQ(codes(feb, 28), std::vector<int>({3}));
    // Cancelled: nothing deleted.
    ASSERT_TRUE(readSheet(feb));
    onModal<fm::FormWindow>([](fm::FormWindow* w) { w->cancel(); }, &seen);
    EXPECT_EQ(fm::callWith(*ctx, fm::R_DELETE, [&] { hr::TAB_NEW_S(*ctx, 2026, 2, 0); }), fm::RS_CANCELLED);
    EXPECT_TRUE(readSheet(feb));
}

// What the dispatcher does by request and level: an insert warns of a closed
// month and goes on to the filling; a change opens nothing; level 0 fills
// nothing and level 1 deletes nothing, before any window or warning.
TEST_P(MonthlyWindows, DispatcherByRequestAndLevel) {
    ref(13, 1, "2026.07");
    struct Case {
        int level, request;
        bool warned, refused;
    };
    // The levels differ by request: filling needs more than 0 and deleting more than 1. An allowed
    // insert gives the closed-month warning, while a refused request shows only message 6167.
    const Case cases[] = {
        {2, fm::R_INSERT, true, false},
        {2, fm::R_CHANGE, false, false},
        {0, fm::R_INSERT, false, true},
        {1, fm::R_DELETE, false, true},
    };
    for (const Case& c : cases) {
        seam.shown.clear();
        presenter.timers.clear();
        app::mem().MPOZ = c.level;
        ASSERT_TRUE(readSheet(key));
        // The filling window, when the insert opens it, is closed unused.
        int seen = 0;
        // Watches for a plain QWidget, so it closes whatever window comes up. The QPointer turns
        // null once the driver has deleted itself, which makes the delete below harmless in either
        // case.
        QPointer<QTimer> closer = onModal<QWidget>([](QWidget* w) { w->close(); }, &seen);
        // The same response has different causes here: a refusal, a change with nothing to open,
        // or a filling window closed unused.
        EXPECT_EQ(fm::callWith(*ctx, c.request, [&] { hr::TAB_NEW_S(*ctx, 2026, 6, 0); }), fm::RS_CANCELLED);
        delete closer.data();  // gone already when it closed a window
        // An allowed insert is left out of the count, as its window may or may not open.
        if (c.request != fm::R_INSERT || c.refused) {
            EXPECT_EQ(seen, 0) << c.level << " " << c.request;
        }
        EXPECT_EQ(shown(QStringLiteral("Galima klaida")), c.warned) << c.level << " " << c.request;
        EXPECT_EQ(timed(6167), c.refused) << c.level << " " << c.request;
        EXPECT_TRUE(readSheet(key));
    }
}

// The period edit starts from the highlighted sheet; "&Tęsti" refuses code 0,
// an unknown code and an employee without a card.
TEST_P(MonthlyWindows, PeriodEditWindow) {
    const auto a2 = storeSheet(5, "Adomaitis Jonas", 10, 10, 2);
    ASSERT_TRUE(readSheet(key));
    int seen = 0;
    onModal<fm::FormWindow>(
        [this](fm::FormWindow* w) {
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Darbo laiko apskaitos žiniaraščio grupės redagavimas"));
            EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("TXT"))->text(), QStringLiteral("2026m. birželio mėn."));
            EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("ST_name"))->text(), QStringLiteral("Gamyba"));
            auto* from = w->findChild<QSpinBox*>(QStringLiteral("NUO"));
            auto* to = w->findChild<QSpinBox*>(QStringLiteral("IKI"));
            // The start comes from the day passed to TAB_NEW_RED and the end from the length of
            // June.
            EXPECT_EQ(from->value(), 3);
            EXPECT_EQ(to->value(), 30);
            from->setValue(31);  // June has 30 days
            EXPECT_EQ(from->value(), 30);
            from->setValue(10);
            to->setValue(12);
            EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("IKI_name"))->text(), QStringLiteral("Penktadienis"));
            // Refused: code 0, an unknown code, an employee without a card.
            EXPECT_FALSE(w->ok());
            EXPECT_TRUE(timed(1005));
            type(w, QStringLiteral("RODYK"), QStringLiteral("999"));
            EXPECT_FALSE(w->ok());
            type(w, QStringLiteral("RODYK"), QStringLiteral("16"));
            type(w, QStringLiteral("TN"), QStringLiteral("77"));
            // The missing card is reported on leaving the field, and ok() then refuses as well.
            // The deletion window, by contrast, goes on with a value it does not know.
            EXPECT_TRUE(timed(2008));
            EXPECT_FALSE(w->ok());
            // Checked with the window still open, after the refusals, to show that none of them
            // wrote anything.
            EXPECT_EQ(codes(key, 10), std::vector<int>({3}));
            type(w, QStringLiteral("TN"), QStringLiteral("5"));
            // Hours the check refuses become a day's.
            type(w, QStringLiteral("VALAN"), QStringLiteral("7.75"));
            EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("VALAN"))->text(), QStringLiteral("8.00"));
            EXPECT_TRUE(w->ok());
        },
        &seen);
    hr::TAB_NEW_RED(*ctx, 2026, 6, 3);
    EXPECT_EQ(seen, 1);
    // The days are replaced, not extended: each holds 16 alone, and the days on either side of the
    // range keep their 3.
    for (int d : {10, 11, 12}) EXPECT_EQ(codes(key, d), std::vector<int>({16})) << d;
    EXPECT_EQ(codes(key, 9), std::vector<int>({3}));
    EXPECT_EQ(codes(key, 13), std::vector<int>({3}));
    EXPECT_EQ(codes(a2, 10), std::vector<int>({3}));  // another post
    // Level 0 edits nothing, before any window.
    app::mem().MPOZ = 0;
    auto* never = onModal<fm::FormWindow>([](fm::FormWindow* w) { w->ok(); });
    hr::TAB_NEW_RED(*ctx, 2026, 6, 3);
    delete never;
    EXPECT_TRUE(timed(6167));
}

// "Atkelti" on a fixture group month: one group chosen, the schedule number
// only checked.
TEST_P(MonthlyWindows, CarriesAGroupMonth) {
    employee(6, "Baranauskas Petras", 20, 20);
    // The two groups hold different employees, so choosing group 10 must bring over employee 5 and
    // leave employee 6 behind.
    sheet(10, 2026, 6, 5, 1, {1, 2, 3});
    sheet(20, 2026, 6, 6, 1, {2});
    // Schedule 41 is for June and 42 for July; 42 therefore exists but does not suit the month
    // being carried.
    schedule(41, 0, 2026, 6, 0);
    schedule(42, 0, 2026, 7, 0);
    int seen = 0;
    onModal<fm::FormWindow>(
        [this](fm::FormWindow* w) {
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Pasirinkite"));
            auto* explain = w->findChild<QLabel*>(QStringLiteral("explanation"));
            // With no group entered the window announces that all groups will be carried; the text
            // changes once a group is typed.
            EXPECT_EQ(explain->text(), QStringLiteral("Keliamos bus visos darbo grupės!"));
            type(w, QStringLiteral("GRUPE"), QStringLiteral("10"));
            EXPECT_EQ(explain->text(), QStringLiteral("Keliama bus pasirinkta grupė!"));
            EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("GRUPE_name"))->text(), QStringLiteral("Gamyba"));
            struct Case {
                const char *nr, *message;
            };
            for (const Case c :
                 {Case{"999", "Nurodyto darbo grafiko nėra."}, Case{"42", "Nurodytas NETINKAMAS darbo grafikas."}}) {
                // Set without leaving the field, so the schedule number is checked by ok(), which
                // must keep the window open for the next try.
                w->findChild<QLineEdit*>(QStringLiteral("GRAFIKAS"))->setText(QString::fromLatin1(c.nr));
                EXPECT_FALSE(w->ok()) << c.nr;
                EXPECT_TRUE(shown(QString::fromUtf8(c.message))) << c.nr;
            }
            type(w, QStringLiteral("GRAFIKAS"), QStringLiteral("41"));
            EXPECT_TRUE(w->ok());
        },
        &seen);
    hr::TIKRIN_VAT(*ctx, 2026, 6);
    EXPECT_EQ(seen, 1);
    // A key built by hand from employee, unit, collective, post, year and month; the zeroed rest
    // plays no part in finding the sheet.
    db::DTABEL_Rec k{};
    k.TN = 5;
    k.ST = 10;
    k.KL = 10;
    k.ETAT_NR = 1;
    k.METAI = 2026;
    k.MENUO = 6;
    // The group sheet listed days 1, 2 and 3 for this employee, so day 2 has an event and day 4
    // has none.
    EXPECT_EQ(codes(k, 2), std::vector<int>({3}));
    EXPECT_TRUE(codes(k, 4).empty());
    k.TN = 6;
    k.ST = k.KL = 20;
    EXPECT_FALSE(readSheet(k));
}

// A code list 139 does not have opens its picker at once; cancelling it
// leaves the code to be corrected, nothing written.
TEST_P(MonthlyWindows, CellEditorOpensThePickerForAnUnknownCode) {
    int pickers = 0;
    EXPECT_EQ(edit(8, 0, 1,
                   [&](fm::FormWindow* w) {
                       // Must be set up before the code is typed: leaving the field opens the
                       // picker at once, and type() does not return until that picker is closed.
                       QPointer<QTimer> closer = onModal<QWidget>([](QWidget* p) { p->close(); }, &pickers);
                       type(w, QStringLiteral("RODYK"), QStringLiteral("999"));
                       delete closer.data();
                       EXPECT_EQ(pickers, 1);
                       // With the picker gone the editor is the active modal window again, still
                       // open and ready for another code.
                       EXPECT_EQ(QApplication::activeModalWidget(), w);
                       type(w, QStringLiteral("RODYK"), QStringLiteral("16"));
                       EXPECT_TRUE(w->ok());
                   }),
              fm::RS_COMPLETED);
    // Only the corrected code was added; 999 left no trace on the day.
    EXPECT_EQ(codes(key, 8), std::vector<int>({3, 16}));
}

// Runs every window test once on each backend, since the windows read and write through the store.
INSTANTIATE_TEST_SUITE_P(Backends, MonthlyWindows, ::testing::ValuesIn(testing_support::backends()),
                         testing_support::backendName);
