// The windows' fixture: a window context beside the data fixture's own,
// the schedule form run as a list runs it.
#pragma once

#include "forms/browse.h"
#include "forms/form.h"
#include "hr/schedules/calendar_grid.h"
#include "hr/schedules/day_times.h"
#include "hr/schedules/day_windows.h"
#include "hr/schedules/procedures.h"
#include "hr/schedules/schedule.h"
#include "hr/schedules/windows.h"
#include "modal.h"
#include "schedules_fixture.h"
#include "ui/checkopen.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest/QTest>

namespace sched_test {

inline std::string u8(const QString& s) { return s.toStdString(); }

// Two kinds of context are in play: win carries the buffers and the request and response of the
// window under test, while the reading helpers open contexts of their own, so checking what is
// stored does not move the record that highlight put into win.
class Windows : public Schedules {
protected:
    void SetUp() override {
        Schedules::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // This record is reached through a global function and outlives a test, so it is blanked
        // both here and in TearDown; otherwise one test's schedule would still be in it for the
        // next.
        hr::COP_DTGRAF() = db::DTGRAF_Rec();
        win = std::make_unique<st::Context>(inst->store());
    }
    void TearDown() override {
        // The table use was built on a table of win, so it has to go before win does.
        listUse.reset();
        win.reset();
        hr::COP_DTGRAF() = db::DTGRAF_Rec();
        Schedules::TearDown();
    }
    // The stored schedule of a number (a blank record when there is none).
    db::DTGRAF_Rec stored(int32_t nr) {
        st::Context c(inst->store());
        auto& g = c.table<db::DTGRAF>();
        EXPECT_TRUE(g.open());
        g.clear();
        g.rec.NR = nr;
        // A failed read could leave the number just set in the buffer; the second clear makes a
        // missing schedule come back with NR blank too.
        if (!g.get(db::DTGRAF::NE_KEY)) g.clear();
        return g.rec;
    }
    int64_t schedules() {
        st::Context c(inst->store());
        auto& g = c.table<db::DTGRAF>();
        EXPECT_TRUE(g.open());
        return g.records();
    }
    size_t breaksOf(int32_t nr) {
        st::Context c(inst->store());
        EXPECT_TRUE(c.table<db::DTPERTR>().open());
        size_t n = 0;
        // Sums the breaks of day numbers 1 to 31, whatever the length of the schedule's month.
        for (int d = 1; d <= 31; ++d) n += hr::dayBreaks(c, nr, d).size();
        return n;
    }
    // Puts a stored schedule into the window context's buffer, as a list
    // does before Change or Delete.
    void highlight(int32_t nr) {
        auto& g = win->table<db::DTGRAF>();
        // Made at the first highlight and held until TearDown, so later calls only reread the
        // record through the same use.
        if (!listUse) listUse = std::make_unique<ui::TableUse>(g, 1);
        g.clear();
        g.rec.NR = nr;
        EXPECT_TRUE(g.get(db::DTGRAF::NE_KEY)) << nr;
    }
    static QLineEdit* entry(QWidget* w, const char* name) { return w->findChild<QLineEdit*>(QString::fromLatin1(name)); }
    static QString label(QWidget* w, const char* name) {
        auto* l = w->findChild<QLabel*>(QString::fromLatin1(name));
        // The marker tells a label that is not there from one whose text is empty.
        return l ? l->text() : QStringLiteral("<none>");
    }
    bool timerSays(const char* text) {
        for (const auto& t : presenter.timers)
            if (t.text.contains(QString::fromUtf8(text))) return true;
        return false;
    }
    bool timerHeads(const char* heading) {
        for (const auto& t : presenter.timers)
            if (t.heading.contains(QString::fromUtf8(heading))) return true;
        return false;
    }
    bool boxSays(const char* text) {
        for (const auto& m : seam.shown)
            if (m.text.contains(QString::fromUtf8(text))) return true;
        return false;
    }
    // The hook for the form is set before DARB_GRAF is called, because that call returns only
    // after the form has closed. Without a body no hook is set and seen is not checked, which
    // suits requests that open no form.
    int run(int request, int year, int month, std::function<void(fm::FormWindow*)> body = {}) {
        int seen = 0;
        QTimer* t = nullptr;
        // A body that leaves the form open fails instead of hanging.
        if (body)
            t = forms_test::onModal<fm::FormWindow>(
                [body](fm::FormWindow* f) {
                    body(f);
                    if (f->isVisible()) {
                        ADD_FAILURE() << "the form stayed open";
                        f->cancel();
                    }
                },
                &seen);
        // The procedure takes its request from the context, so it must be set before the call; the
        // response is read from the same context afterwards.
        fm::GLOBALREQUEST(*win) = request;
        hr::DARB_GRAF(*win, year, month);
        if (body) {
            EXPECT_EQ(seen, 1);
        }
        (void)t;
        return fm::GLOBALRESPONSE(*win);
    }
    std::unique_ptr<st::Context> win;
    std::unique_ptr<ui::TableUse> listUse;  // the schedule list's use of DTGRAF
};

}  // namespace sched_test
