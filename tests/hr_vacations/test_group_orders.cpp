// The group vacation orders as windows on both backends: an order entered,
// changed, printed and deleted with its lines, each line's vacation record
// and day rows in step after every step, a write failure leaving the four
// tables as they were; the line form's checks and balances, the header's
// duplicate, the card's view of such a vacation, the identifiers of two
// stations, and the check of the vacation records.
#include "../report/tools.h"
#include "company.h"
#include "forms/browse.h"
#include "forms/card_list.h"
#include "forms/form.h"
#include "hr/calendar/atost.h"
#include "hr/register/card_lists.h"
#include "hr/vacations/group_order_print.h"
#include "hr/vacations/group_orders.h"
#include "hr/vacations/order_check.h"
#include "hr/vacations/order_windows.h"
#include "report/output.h"
#include "support/recording_host.h"
#include "support/window_lookup.h"
#include "tables/absence.h"
#include "tables/worktime.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <set>

using emp_test::day;
using forms_test::onModal;

namespace {

using A = db::ATOISA_Rec;
using B = db::ATOISB_Rec;

// What the four tables hold, each row's image in the table's order.
struct Tables {
    std::vector<QByteArray> orders, lines, records, days;
    bool operator==(const Tables&) const = default;
};

class GroupOrders : public emp_test::Company {
protected:
    void SetUp() override {
        emp_test::Company::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (auto [id, name] : {std::pair{0, "Kasmetinės atostogos"}, {1, "Papildomos atostogos"}, {5, "Nemokamos atostogos"}}) {
            auto& t = open<db::ATOIST>();
            t.clear();
            t.rec.ID = id;
            t.rec.PAV = QString::fromUtf8(name);
            ASSERT_TRUE(t.add());
        }
        // 7 works six days a week; 8 is one more working employee.
        auto& z = open<db::ZM01D>();
        z.clear();
        z.rec.TN = 7;
        ASSERT_TRUE(z.get(db::ZM01D::TN_KEY));
        z.rec.SAV = "6";
        ASSERT_TRUE(z.put());
        z.clear();
        z.rec.TN = 8;
        z.rec.PVT = QStringLiteral("Hansas Petras");
        z.rec.DPDAT = day(2019, 4, 1);
        z.rec.PAR = 2;
        z.rec.KKL = 1;
        z.rec.ST = 1;
        z.rec.SD10 = "0";
        z.rec.POBUDIS = "0";
        ASSERT_TRUE(z.add());
        for (D t : {D::ATOISA, D::ATOISB, D::ATOST, D::ATOSTD}) tableOf(t);
        ctx->table<db::ZM01D>().close();
    }
    enum class D { ATOISA, ATOISB, ATOST, ATOSTD };
    st::Table& tableOf(D t) {
        switch (t) {
            case D::ATOISA: return open<db::ATOISA>();
            case D::ATOISB: return open<db::ATOISB>();
            case D::ATOST: return open<db::ATOST>();
            default: return open<db::ATOSTD>();
        }
    }
    std::string sqlName(D t) { return tableOf(t).state().loc.table; }

    // The four tables as another window reads them.
    Tables tables() {
        st::Context c(inst->store());
        auto rows = [&](st::Table& t) {
            std::vector<QByteArray> out;
            EXPECT_TRUE(t.open());
            t.set(0);
            while (t.next()) out.push_back(t.image());
            return out;
        };
        return {rows(c.table<db::ATOISA>()), rows(c.table<db::ATOISB>()), rows(c.table<db::ATOST>()),
                rows(c.table<db::ATOSTD>())};
    }
    template <typename Rec>
    static std::vector<Rec> recs(const std::vector<QByteArray>& images) {
        std::vector<Rec> out;
        for (const QByteArray& i : images) {
            Rec r{};
            std::memcpy(static_cast<void*>(&r), i.constData(), sizeof r);
            out.push_back(r);
        }
        return out;
    }
    // Every vacation record and day row is one of an order's lines': one
    // record a line, by its identifier, with the line's and the stored
    // order's values, and the line's working days as its day rows.
    void expectRecordsFollowLines() {
        const Tables t = tables();
        std::map<int32_t, A> orders;
        for (const A& a : recs<A>(t.orders)) orders[a.ID] = a;
        std::map<int32_t, db::ATOST_Rec> records;
        for (const db::ATOST_Rec& r : recs<db::ATOST_Rec>(t.records)) {
            EXPECT_FALSE(records.count(r.ID)) << "two records " << r.ID;
            records[r.ID] = r;
        }
        std::map<int32_t, std::set<int32_t>> days;
        for (const db::ATOSTD_Rec& d : recs<db::ATOSTD_Rec>(t.days)) days[d.ID].insert(d.DAT);
        const std::vector<B> lines = recs<B>(t.lines);
        EXPECT_EQ(lines.size(), records.size());
        for (const B& l : lines) {
            SCOPED_TRACE(l.TN);
            ASSERT_TRUE(orders.count(l.ID));
            ASSERT_TRUE(records.count(l.ATO_ID)) << l.ATO_ID;
            const A& o = orders[l.ID];
            EXPECT_TRUE(hr::vac::recordFollowsLine(records[l.ATO_ID], o, l));
            const hr::vac::Holidays none;
            const db::ZM01D_Rec card = employee(l.TN);
            const std::vector<int32_t> want = hr::vac::lineDays(o.TIPAS, l, hr::vac::lineWeek(card, l), none);
            EXPECT_EQ(days[l.ATO_ID], std::set<int32_t>(want.begin(), want.end()));
            if (hr::isAnnualType(o.TIPAS)) {
                EXPECT_EQ(int(want.size()), l.PAG);
            }
            days.erase(l.ATO_ID);
        }
        EXPECT_TRUE(days.empty()) << "day rows of no line";
    }

    static void type(fm::FormWindow* f, const char* name, const QString& text) {
        EXPECT_TRUE(window_test::typeInto(f, QString::fromLatin1(name), text)) << name << " " << text.toStdString();
    }
    // OK, and the form closes; a form that stays says why and is closed.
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
    // The order form on a request: a new order, or the stored one `id`.
    int orderForm(int request, int32_t id, std::function<void(fm::FormWindow*)> body) {
        auto& a = open<db::ATOISA>();
        a.clear();
        if (request != fm::R_INSERT) {
            a.rec.ID = id;
            EXPECT_TRUE(a.get(db::ATOISA::ID_KEY));
        }
        int seen = 0;
        if (body) onModal<fm::FormWindow>(body, &seen, QStringLiteral("UPDATEATOISA"));
        const int r = fm::callWith(*ctx, request, [&] { hr::vac::UPDATEATOISA(*ctx); });
        if (body && request != fm::R_DELETE) {
            EXPECT_EQ(seen, 1);
        }
        return r;
    }
    static fm::BrowseWindow& lines(fm::FormWindow* header) {
        auto* l = header->findChild<fm::CardList*>(QStringLiteral("lines"));
        EXPECT_NE(l, nullptr);
        return l->browse();
    }
    // A line of the order in the form: inserted, or row `row` changed or
    // deleted, its form driven by `body`.
    int lineForm(fm::FormWindow* header, int request, int row, std::function<void(fm::FormWindow*)> body) {
        fm::BrowseWindow& b = lines(header);
        int seen = 0;
        if (body) onModal<fm::FormWindow>(body, &seen, QStringLiteral("ATOISB_F"));
        if (request == fm::R_INSERT) {
            b.doInsert();
        } else {
            b.view().setCurrent(row);
            if (request == fm::R_CHANGE) b.doChange();
            else b.doDelete();
        }
        if (body) {
            EXPECT_EQ(seen, 1);
        }
        return b.response();
    }
    void addLine(fm::FormWindow* header, int tn, int32_t from = 0, int32_t to = 0) {
        lineForm(header, fm::R_INSERT, 0, [&, tn, from, to](fm::FormWindow* f) {
            type(f, "TN", QString::number(tn));
            if (from) type(f, "APR", fm::dateText(from));
            if (to) type(f, "APB", fm::dateText(to));
            ok(f);
        });
    }
    void header(fm::FormWindow* f, const char* number) {
        type(f, "AN", QString::fromLatin1(number));
        type(f, "AD", QStringLiteral("2024.10.01"));
        type(f, "APR", QStringLiteral("2024.10.07"));
        type(f, "APB", QStringLiteral("2024.10.18"));
    }
    // A new order "15" of 7 to 18 October with lines of these employees.
    int32_t newOrder(std::initializer_list<int> staff, const char* number = "15") {
        orderForm(fm::R_INSERT, 0, [&](fm::FormWindow* f) {
            header(f, number);
            for (int tn : staff) addLine(f, tn);
            ok(f);
        });
        const std::vector<A> orders = recs<A>(tables().orders);
        return orders.empty() ? 0 : orders.back().ID.value();
    }
    QTemporaryDir dir;
};

// An order of three lines entered, changed (its number, one line's dates,
// one line's employee), printed and deleted: after every step the records
// and day rows are exactly the lines'.
TEST_P(GroupOrders, AnOrderIsEnteredChangedPrintedAndDeletedWithItsRecordsInStep) {
    const int32_t id = newOrder({1, 3, 7});
    ASSERT_NE(id, 0);
    Tables t = tables();
    ASSERT_EQ(t.lines.size(), 3u);
    ASSERT_EQ(t.records.size(), 3u);
    // Ten working days each, eleven in the six-day week.
    EXPECT_EQ(t.days.size(), 31u);
    expectRecordsFollowLines();
    for (const db::ATOST_Rec& r : recs<db::ATOST_Rec>(t.records)) {
        EXPECT_EQ(r.AN.str(), QStringLiteral("15"));
        EXPECT_EQ(r.AD, day(2024, 10, 1));
    }

    // The number: every record takes it.
    orderForm(fm::R_CHANGE, id, [&](fm::FormWindow* f) {
        type(f, "AN", QStringLiteral("16"));
        ok(f);
    });
    expectRecordsFollowLines();
    for (const db::ATOST_Rec& r : recs<db::ATOST_Rec>(tables().records)) EXPECT_EQ(r.AN.str(), QStringLiteral("16"));

    // One line's dates, another line's employee.
    orderForm(fm::R_CHANGE, id, [&](fm::FormWindow* f) {
        lineForm(f, fm::R_CHANGE, 0, [&](fm::FormWindow* l) {
            type(l, "APR", QStringLiteral("2024.10.14"));
            ok(l);
        });
        lineForm(f, fm::R_CHANGE, 1, [&](fm::FormWindow* l) {
            type(l, "TN", QStringLiteral("8"));
            ok(l);
        });
        ok(f);
    });
    t = tables();
    expectRecordsFollowLines();
    std::multiset<int> staff;
    for (const db::ATOST_Rec& r : recs<db::ATOST_Rec>(t.records)) staff.insert(r.TN);
    EXPECT_EQ(staff, (std::multiset<int>{1, 7, 8}));
    EXPECT_EQ(t.days.size(), 26u);

    // Printed: every line a numbered sentence; nothing written.
    RecordingHost host;
    auto& a = open<db::ATOISA>();
    a.clear();
    a.rec.ID = id;
    ASSERT_TRUE(a.get(db::ATOISA::ID_KEY));
    hr::vac::ATOIS_R(*ctx, host, rpt::ReportSession{}, a.rec, [] { return hr::vac::OrderTexts{}; });
    ASSERT_EQ(host.previews.size(), 1u);
    const QString text = host.previews[0].texts(0).join(QLatin1Char('\n'));
    for (const char* s :
         {"1. Direktorius Adomaitis Jonas atostogaus nuo", "2. Operatorius Hansas Petras", "3. Direktorius Gintalas Kazys"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
    EXPECT_EQ(tables(), t);

    // Deleted with all it holds.
    seam.answers = {ui::B_OK};
    EXPECT_EQ(orderForm(fm::R_DELETE, id, {}), fm::RS_COMPLETED);
    EXPECT_EQ(tables(), Tables{});
}

// A write that fails midway leaves the four tables as before the step: a
// line's completion (its day rows refused), the header's save (its
// records' rewrite refused), the order's delete (its day rows' delete
// refused); each failure is told.
TEST_P(GroupOrders, AFailureMidwayLeavesEveryTableAsBeforeTheStep) {
    const int32_t id = newOrder({1, 3});
    const Tables before = tables();
    ASSERT_EQ(before.lines.size(), 2u);

    ASSERT_NO_FATAL_FAILURE(testing_support::refuseWrites(inst->store(), sqlName(D::ATOSTD), "refuse_days", "INSERT"));
    orderForm(fm::R_CHANGE, id, [&](fm::FormWindow* f) {
        const size_t told = seam.shown.size();
        lineForm(f, fm::R_INSERT, 0, [&](fm::FormWindow* l) {
            type(l, "TN", QStringLiteral("8"));
            l->ok();
            QCoreApplication::processEvents();
            EXPECT_TRUE(l->isVisible());
            ASSERT_GT(seam.shown.size(), told);
            EXPECT_TRUE(seam.shown.back().text.contains(QStringLiteral("Nepavyko įrašyti eilutės atostogų")))
                << seam.shown.back().text.toStdString();
            seam.answers = {ui::B_YES};  // abandon the line
            l->cancel();
        });
        f->cancel();
    });
    EXPECT_EQ(tables(), before);
    // A changed line's new days refused the same way.
    orderForm(fm::R_CHANGE, id, [&](fm::FormWindow* f) {
        lineForm(f, fm::R_CHANGE, 0, [&](fm::FormWindow* l) {
            type(l, "APB", QStringLiteral("2024.10.15"));
            seam.answers = {ui::B_NO};  // warning 16: not again
            l->ok();
        });
        f->cancel();
    });
    EXPECT_EQ(tables(), before);
    ASSERT_NO_FATAL_FAILURE(testing_support::allowWrites(inst->store(), sqlName(D::ATOSTD), "refuse_days"));

    ASSERT_NO_FATAL_FAILURE(testing_support::refuseWrites(inst->store(), sqlName(D::ATOST), "refuse_rewrite", "UPDATE"));
    orderForm(fm::R_CHANGE, id, [&](fm::FormWindow* f) {
        type(f, "AN", QStringLiteral("99"));
        seam.answers = {ui::B_NO};
        f->ok();
    });
    EXPECT_EQ(tables(), before);
    ASSERT_NO_FATAL_FAILURE(testing_support::allowWrites(inst->store(), sqlName(D::ATOST), "refuse_rewrite"));

    ASSERT_NO_FATAL_FAILURE(testing_support::refuseWrites(inst->store(), sqlName(D::ATOSTD), "refuse_delete", "DELETE"));
    seam.answers = {ui::B_OK, ui::B_NO};  // delete it; warning 18: not again
    EXPECT_EQ(orderForm(fm::R_DELETE, id, {}), fm::RS_CANCELLED);
    EXPECT_EQ(tables(), before);
    ASSERT_NO_FATAL_FAILURE(testing_support::allowWrites(inst->store(), sqlName(D::ATOSTD), "refuse_delete"));
    expectRecordsFollowLines();
}

// A new order cancelled after lines were added leaves nothing; its number,
// type and comment typed after the lines reach their records when it is
// saved.
TEST_P(GroupOrders, ANewOrderCancelledLeavesNothingAndOneSavedCarriesItsHeader) {
    orderForm(fm::R_INSERT, 0, [&](fm::FormWindow* f) {
        header(f, "20");
        addLine(f, 1);
        addLine(f, 3);
        EXPECT_EQ(tables().lines.size(), 2u);
        seam.answers = {ui::B_YES};
        f->cancel();
    });
    EXPECT_EQ(tables(), Tables{});
    orderForm(fm::R_INSERT, 0, [&](fm::FormWindow* f) {
        addLine(f, 1, day(2024, 10, 7), day(2024, 10, 11));
        header(f, "21");
        type(f, "KOMENT", QStringLiteral("Rudens atostogos"));
        ok(f);
    });
    const std::vector<db::ATOST_Rec> r = recs<db::ATOST_Rec>(tables().records);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].AN.str(), QStringLiteral("21"));
    EXPECT_EQ(r[0].AD, day(2024, 10, 1));
    EXPECT_EQ(r[0].KOMENT.str(), QStringLiteral("Rudens atostogos"));
    expectRecordsFollowLines();
}

// Two lines of one employee keep two records, each its own; the card shows
// them as a group order's, only to be viewed; deleting the order removes
// both; a line deleted alone takes its own record.
// The order's line list fits its box: every column, "Etato nr." the last,
// shown whole without scrolling.
TEST_P(GroupOrders, TheLineListFitsItsBox) {
    orderForm(fm::R_INSERT, 0, [&](fm::FormWindow* f) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
        QCoreApplication::processEvents();
        QTableWidget* l = lines(f).list();
        QHeaderView* h = l->horizontalHeader();
        const int last = h->count() - 1;
        ASSERT_EQ(l->horizontalHeaderItem(last)->text(), QStringLiteral("Etato nr."));
        EXPECT_LE(h->sectionViewportPosition(last) + h->sectionSize(last), l->viewport()->width());
        EXPECT_EQ(h->sectionViewportPosition(0), 0);
        EXPECT_LE(l->mapTo(f, QPoint(l->width(), 0)).x(), f->width());
        f->cancel();
    });
}

TEST_P(GroupOrders, TwoLinesOfOneEmployeeKeepTheirOwnRecords) {
    int32_t id = 0;
    orderForm(fm::R_INSERT, 0, [&](fm::FormWindow* f) {
        header(f, "30");
        addLine(f, 1, day(2024, 10, 7), day(2024, 10, 9));
        addLine(f, 1, day(2024, 10, 14), day(2024, 10, 18));
        addLine(f, 3);
        ok(f);
    });
    id = recs<A>(tables().orders).back().ID;
    expectRecordsFollowLines();
    ASSERT_EQ(tables().records.size(), 3u);
    {
        QWidget card;
        hr::reg::CardList* l = hr::reg::BRW21(*ctx, &card, 1);
        fm::BrowseWindow& w = l->browse();
        ASSERT_EQ(w.view().page().size(), 2u);
        for (int row : {0, 1}) {
            w.view().setCurrent(row);
            w.redisplay();
            EXPECT_EQ(w.changeButton()->text(), QStringLiteral("Peržiūrėti"));
            EXPECT_FALSE(w.deleteButton()->isEnabled());
        }
    }
    // The second line of employee 1 deleted: its record alone goes.
    seam.answers = {ui::B_OK};
    orderForm(fm::R_CHANGE, id, [&](fm::FormWindow* f) {
        lineForm(f, fm::R_DELETE, 1, {});
        ok(f);
    });
    expectRecordsFollowLines();
    std::vector<db::ATOST_Rec> left = recs<db::ATOST_Rec>(tables().records);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].APR, day(2024, 10, 7));
    seam.answers = {ui::B_OK};
    orderForm(fm::R_DELETE, id, {});
    EXPECT_EQ(tables(), Tables{});
}

// The line form: the order's dates, the days of the week of the line's
// position; an end more than 1100 days on refused with 5006, 1100 taken,
// an empty end with 1009; another type builds no days; the balances of the
// employee's working years; a record of another order starting the same
// day keeps a new line out.
TEST_P(GroupOrders, TheLineFormChecksItsDatesAndListsTheBalances) {
    orderForm(fm::R_INSERT, 0, [&](fm::FormWindow* f) {
        header(f, "40");
        lineForm(f, fm::R_INSERT, 0, [&](fm::FormWindow* l) {
            B& r = fm::recordOf<B>(l->table());
            EXPECT_EQ(r.APR, day(2024, 10, 7));
            EXPECT_EQ(r.APB, day(2024, 10, 18));
            EXPECT_NE(r.ATO_ID, 0);
            type(l, "TN", QStringLiteral("7"));
            EXPECT_EQ(r.PAG, 11);
            // The period list from the hire year 2017, with the balances.
            auto* periods = l->findChild<QTableWidget*>(QStringLiteral("periods"));
            ASSERT_NE(periods, nullptr);
            EXPECT_EQ(periods->rowCount(), QDate::currentDate().year() - 2017 + 1);
            EXPECT_EQ(periods->item(0, 1)->text(), QStringLiteral("2017.06.01 - 2018.05.31"));
            periods->cellClicked(2, 0);
            EXPECT_EQ(r.LT0, day(2019, 6, 1));
            EXPECT_EQ(r.LT, day(2020, 5, 31));
            const size_t shown = presenter.timers.size();
            auto* end = l->findChild<QLineEdit*>(QStringLiteral("APB"));
            end->setText(fm::dateText(day(2024, 10, 7) + 1101));
            EXPECT_FALSE(l->accept(end));
            ASSERT_EQ(presenter.timers.size(), shown + 1);
            EXPECT_TRUE(presenter.timers.back().heading.contains(QStringLiteral("5006")));
            end->setText(QString());
            EXPECT_FALSE(l->accept(end));
            EXPECT_TRUE(presenter.timers.back().heading.contains(QStringLiteral("1009")));
            end->setText(fm::dateText(day(2024, 10, 7) + 1100));
            EXPECT_TRUE(l->accept(end));
            end->setText(QStringLiteral("2024.10.18"));
            EXPECT_TRUE(l->accept(end));
            ok(l);
        });
        ok(f);
    });
    expectRecordsFollowLines();
    // Unpaid leave: no days.
    orderForm(fm::R_INSERT, 0, [&](fm::FormWindow* f) {
        header(f, "41");
        auto* types = f->findChild<QComboBox*>(QStringLiteral("TIPAS"));
        ASSERT_NE(types, nullptr);
        types->setCurrentIndex(types->findText(QStringLiteral("Nemokamos atostogos")));
        f->accept(types);
        lineForm(f, fm::R_INSERT, 0, [&](fm::FormWindow* l) {
            type(l, "TN", QStringLiteral("3"));
            type(l, "PAG", QStringLiteral("5"));
            EXPECT_FALSE(l->findChild<QPushButton*>(QStringLiteral("Detalizacija"))->isEnabled());
            ok(l);
        });
        ok(f);
    });
    for (const db::ATOST_Rec& r : recs<db::ATOST_Rec>(tables().records)) EXPECT_EQ(r.TIPAS, r.TN == 3 ? 5 : 0);
    expectRecordsFollowLines();
    // Employee 7 again on 7 October in another order: refused, nothing written.
    const Tables t = tables();
    orderForm(fm::R_INSERT, 0, [&](fm::FormWindow* f) {
        header(f, "42");
        lineForm(f, fm::R_INSERT, 0, [&](fm::FormWindow* l) {
            type(l, "TN", QStringLiteral("7"));
            const size_t told = seam.shown.size();
            l->ok();
            EXPECT_TRUE(l->isVisible());
            ASSERT_EQ(seam.shown.size(), told + 1);
            EXPECT_TRUE(seam.shown.back().text.contains(QStringLiteral("Nr. 40"))) << seam.shown.back().text.toStdString();
            seam.answers = {ui::B_YES};
            l->cancel();
        });
        seam.answers = {ui::B_YES};
        f->cancel();
    });
    EXPECT_EQ(tables(), t);
}

// A record this order left behind for an employee and day, standing for
// no line, is taken by the new line for them, identifier and all; a line
// changed and then cancelled leaves its record and day rows as they were.
TEST_P(GroupOrders, ALeftoverRecordIsTakenAndACancelledLineChangesNothing) {
    const int32_t id = newOrder({1});
    auto& a = open<db::ATOST>();
    a.clear();
    a.rec.TN = 3;
    a.rec.AN = QStringLiteral("15");
    a.rec.AD = day(2024, 10, 1);
    a.rec.APR = day(2024, 10, 7);
    a.rec.APB = day(2024, 10, 9);
    a.rec.ID = 900;
    ASSERT_TRUE(a.add());
    auto& d = open<db::ATOSTD>();
    d.clear();
    d.rec.ID = 900;
    d.rec.DAT = day(2024, 10, 8);
    d.rec.POZ = 1;
    ASSERT_TRUE(d.add());
    orderForm(fm::R_CHANGE, id, [&](fm::FormWindow* f) {
        addLine(f, 3);
        ok(f);
    });
    const Tables t = tables();
    ASSERT_EQ(t.records.size(), 2u);
    const std::vector<B> lines = recs<B>(t.lines);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].ATO_ID, 900);
    expectRecordsFollowLines();
    orderForm(fm::R_CHANGE, id, [&](fm::FormWindow* f) {
        lineForm(f, fm::R_CHANGE, 1, [&](fm::FormWindow* l) {
            type(l, "APB", QStringLiteral("2024.10.10"));
            EXPECT_EQ(fm::recordOf<B>(l->table()).PAG, 4);
            seam.answers = {ui::B_YES};
            l->cancel();
        });
        f->cancel();
    });
    EXPECT_EQ(tables(), t);
}

// The balance of the working year holding the carried balance, as the
// list shows it: 9.11 for 100 days counted of a 365-day year with 5.00
// carried and 20.00 due.
TEST_P(GroupOrders, TheListShowsTheCarryYearsBalance) {
    auto& z = open<db::ZM01D>();
    z.clear();
    z.rec.TN = 8;
    ASSERT_TRUE(z.get(db::ZM01D::TN_KEY));
    z.rec.DPDAT = day(2020, 3, 1);
    z.rec.PRAT_DATA = day(2022, 3, 1);
    z.rec.PRAT_LIK = st::Decimal(500, 2);
    z.rec.AT_DN_SK = 15;
    z.rec.STAZ_POZ = 1;
    ASSERT_TRUE(z.put());
    z.close();
    orderForm(fm::R_INSERT, 0, [&](fm::FormWindow* f) {
        type(f, "APR", fm::dateText(day(2022, 3, 1) + 99));
        type(f, "APB", fm::dateText(day(2022, 3, 1) + 110));
        lineForm(f, fm::R_INSERT, 0, [&](fm::FormWindow* l) {
            type(l, "TN", QStringLiteral("8"));
            auto* periods = l->findChild<QTableWidget*>(QStringLiteral("periods"));
            ASSERT_GE(periods->rowCount(), 3);
            EXPECT_EQ(periods->item(2, 1)->text(), QStringLiteral("2022.03.01 - 2023.02.28"));
            EXPECT_EQ(periods->item(2, 2)->text(), QStringLiteral("9.11"));
            seam.answers = {ui::B_YES};
            l->cancel();
        });
        seam.answers = {ui::B_YES};
        f->cancel();
    });
}

// A new order with the date and number of another, in other letter case,
// is refused with warning 24 naming the key, and stays open.
TEST_P(GroupOrders, ADuplicateDateAndNumberIsRefused) {
    newOrder({}, "A15");
    orderForm(fm::R_INSERT, 0, [&](fm::FormWindow* f) {
        header(f, "a15");
        const size_t told = seam.shown.size();
        f->ok();
        EXPECT_TRUE(f->isVisible());
        ASSERT_EQ(seam.shown.size(), told + 1);
        EXPECT_TRUE(seam.shown.back().text.contains(QStringLiteral("AIA:UNI_KEY"))) << seam.shown.back().text.toStdString();
        seam.answers = {ui::B_YES};
        f->cancel();
    });
    EXPECT_EQ(tables().orders.size(), 1u);
    // Two orders saved with nothing typed are both kept.
    for (int i = 0; i < 2; ++i) orderForm(fm::R_INSERT, 0, [&](fm::FormWindow* f) { ok(f); });
    EXPECT_EQ(tables().orders.size(), 3u);
}

// Lines of two stations take distinct record identifiers; while one
// station holds the counter, the other's line gets a message and no
// identifier, and is written once the counter is free.
TEST_P(GroupOrders, TwoStationsNeverShareARecordIdentifier) {
    std::unique_ptr<st::Store> other = inst->secondStore();
    st::Context away(*other);
    ASSERT_TRUE(away.table<db::PAVAD>().open());
    std::set<int32_t> ids;
    orderForm(fm::R_INSERT, 0, [&](fm::FormWindow* f) {
        header(f, "50");
        lineForm(f, fm::R_INSERT, 0, [&](fm::FormWindow* l) {
            ids.insert(fm::recordOf<B>(l->table()).ATO_ID);
            ids.insert(hr::issueVacationId(away));
            type(l, "TN", QStringLiteral("1"));
            ok(l);
        });
        auto& p = away.table<db::PAVAD>();
        p.clear();
        p.rec.ZNR = hr::kCounterList;
        p.rec.KOD = hr::kCounterCode;
        p.hold(5);
        ASSERT_TRUE(p.get(db::PAVAD::NR_KEY));
        const size_t told = seam.shown.size();
        lineForm(f, fm::R_INSERT, 0, [&](fm::FormWindow* l) {
            EXPECT_EQ(fm::recordOf<B>(l->table()).ATO_ID, 0);
            EXPECT_GT(seam.shown.size(), told);
            type(l, "TN", QStringLiteral("3"));
            l->ok();
            EXPECT_TRUE(l->isVisible());
            EXPECT_TRUE(seam.shown.back().text.contains(QStringLiteral("identifikatoriaus")));
            p.release();
            ok(l);
            ids.insert(fm::recordOf<B>(l->table()).ATO_ID);
        });
        ok(f);
    });
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_FALSE(ids.count(0));
    expectRecordsFollowLines();
}

// A line entered in an order that another station deletes meanwhile is
// refused with the message of a record gone there, and leaves no line,
// vacation record or day row behind; a new order never takes a number that
// lines left from older days still name.
TEST_P(GroupOrders, ALineOfAnOrderDeletedElsewhereIsRefusedAndItsNumberNotReused) {
    const int32_t id = newOrder({1});
    ASSERT_NE(id, 0);
    std::unique_ptr<st::Store> other = inst->secondStore();
    st::Context away(*other);
    auto& there = away.table<db::ATOISA>();
    ASSERT_TRUE(there.open());
    orderForm(fm::R_CHANGE, id, [&](fm::FormWindow* f) {
        lineForm(f, fm::R_INSERT, 0, [&](fm::FormWindow* l) {
            type(l, "TN", QStringLiteral("3"));
            there.clear();
            there.rec.ID = id;
            ASSERT_TRUE(there.get(db::ATOISA::ID_KEY));
            seam.answers = {ui::B_OK};
            EXPECT_EQ(fm::callWith(away, fm::R_DELETE, [&] { hr::vac::UPDATEATOISA(away); }), fm::RS_COMPLETED);
            const size_t told = seam.shown.size();
            l->ok();
            QCoreApplication::processEvents();
            ASSERT_GT(seam.shown.size(), told);
            EXPECT_EQ(seam.shown[told].caption, QStringLiteral("Record Retrieval Error"));
            EXPECT_TRUE(seam.shown[told].text.contains(QStringLiteral("ATOISA"))) << seam.shown[told].text.toStdString();
            if (l->isVisible()) {
                ADD_FAILURE() << "the line form stayed open";
                static_cast<QDialog*>(l)->done(0);
            }
        });
        f->cancel();
    });
    EXPECT_EQ(tables(), Tables{});

    auto& b = open<db::ATOISB>();
    b.clear();
    b.rec.ID = id + 6;
    b.rec.TN = 3;
    ASSERT_TRUE(b.add());
    orderForm(fm::R_INSERT, 0, [&](fm::FormWindow* f) {
        EXPECT_EQ(fm::recordOf<A>(f->table()).ID, id + 7);
        EXPECT_TRUE(lines(f).view().empty());
        ok(f);
    });
}

// The printout: the date line with the number's trailing blanks, thirty
// lines numbered 1 to 30, found again in its PDF; an order without lines
// asks its texts and previews nothing.
TEST_P(GroupOrders, ThePrintoutNumbersEveryLine) {
    auto& a = open<db::ATOISA>();
    a.clear();
    a.rec.ID = 7;
    a.rec.AN = QStringLiteral("15");
    a.rec.AD = day(2024, 7, 1);
    ASSERT_TRUE(a.add());
    auto& b = open<db::ATOISB>();
    for (int i = 0; i < 30; ++i) {
        b.clear();
        b.rec.ID = 7;
        b.rec.TN = int16_t(i % 2 ? 1 : 3);
        b.rec.APR = day(2024, 7, 1) + i;
        b.rec.APB = day(2024, 7, 5) + i;
        ASSERT_TRUE(b.add());
    }
    RecordingHost host;
    int asked = 0;
    auto texts = [&] {
        ++asked;
        return hr::vac::OrderTexts{QStringLiteral("Pagrindas: darbuotojų prašymai."), QStringLiteral("Direktorius"),
                                   QStringLiteral("Petras Petraitis")};
    };
    const rpt::ReportSession s{{QStringLiteral("UAB Bandymas"), QStringLiteral("Vilnius"), QString()}};
    hr::vac::ATOIS_R(*ctx, host, s, a.rec, texts);
    ASSERT_EQ(host.previews.size(), 1u);
    const rpt::Document& d = host.previews[0];
    EXPECT_EQ(d.title, hr::vac::kGroupOrderTitle);
    QStringList all;
    for (int p = 0; p < d.count(); ++p) all << d.texts(p);
    EXPECT_TRUE(all.contains(QStringLiteral("2024 m. liepos  1 d. Nr. 15") + QString(8, QLatin1Char(' '))));
    for (int n = 1; n <= 30; ++n)
        EXPECT_EQ(std::count_if(all.begin(), all.end(),
                                [n](const QString& t) { return t.startsWith(QStringLiteral("       %1. ").arg(n)); }),
                  1)
            << n;
    EXPECT_EQ(all.count(QStringLiteral("Susipažinau:")), 30);
    const QString pdf = dir.filePath(QStringLiteral("isakymas.pdf"));
    QString error;
    ASSERT_TRUE(rpt::writePdf(d, pdf, {}, &error)) << error.toStdString();
    const QString text = report_test::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("ATOSTOGŲ ĮSAKYMAS")));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("2024 m\\. liepos\\s+1 d\\. Nr\\. 15")))) << text.toStdString();
    for (int n : {1, 15, 30}) EXPECT_TRUE(text.contains(QStringLiteral("%1. Direktorius").arg(n))) << n;
    EXPECT_TRUE(text.contains(QStringLiteral("Petras Petraitis")));
    // One acknowledgement under the signature when the asking window says so.
    RecordingHost once;
    hr::vac::ATOIS_R(*ctx, once, s, a.rec, texts, true);
    QStringList onceTexts;
    for (int p = 0; p < once.previews[0].count(); ++p) onceTexts << once.previews[0].texts(p);
    EXPECT_EQ(onceTexts.count(QStringLiteral("Susipažinau:")), 1);
    // No lines: the texts are asked, nothing is shown.
    RecordingHost none;
    a.rec.ID = 8;
    hr::vac::ATOIS_R(*ctx, none, s, a.rec, texts);
    EXPECT_TRUE(none.previews.empty());
    EXPECT_EQ(asked, 3);
}

// The check of the vacation records over the stored records: a working
// year of 366 days passes, one of 367 is listed with its order; cards left
// out of the lists are not looked at; the second check lists an employee
// with child-care leave and an entitlement row of 24 days once.
TEST_P(GroupOrders, TheCheckListsTheRecordsWithContradictingDates) {
    auto& v = open<db::ATOST>();
    auto add = [&](int tn, int32_t lt0, int32_t lt, const char* number, int type = 0) {
        v.clear();
        v.rec.TN = int16_t(tn);
        v.rec.APR = day(2024, 3, 5);
        v.rec.APB = day(2024, 3, 10);
        v.rec.LT0 = lt0;
        v.rec.LT = lt;
        v.rec.AN = QString::fromLatin1(number);
        v.rec.AD = day(2024, 3, 1);
        v.rec.TIPAS = int16_t(type);
        ASSERT_TRUE(v.add());
    };
    add(1, day(2023, 1, 1), day(2023, 1, 1) + 365, "366");
    add(1, day(2023, 1, 1), day(2023, 1, 1) + 366, "367");
    add(6, day(2023, 1, 1), day(2023, 1, 1) + 400, "6");  // left out of the lists
    add(3, 0, 0, "V1", 3);
    add(3, 0, 0, "V2", 3);
    auto& p = open<db::PRATOST>();
    for (auto [tn, days] : {std::pair{3, 24}, {1, 28}}) {
        p.clear();
        p.rec.TN = int16_t(tn);
        p.rec.METAI = day(2021, 1, 1);
        p.rec.DNSK = int16_t(days);
        ASSERT_TRUE(p.add());
    }
    const hr::vac::CheckResult r = hr::vac::checkOrderDates(*ctx);
    EXPECT_TRUE(r.complete);
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0].tn, 1);
    EXPECT_EQ(r.rows[0].number, QStringLiteral("367"));
    EXPECT_EQ(r.rows[0].date, day(2024, 3, 1));
    EXPECT_EQ(r.rows[0].name, QStringLiteral("Adomaitis Jonas"));
    const hr::vac::CheckResult second = hr::vac::checkEntitlementDays(*ctx);
    ASSERT_EQ(second.rows.size(), 1u);
    EXPECT_EQ(second.rows[0].tn, 3);
    EXPECT_EQ(second.rows[0].number, QStringLiteral("2021"));
    EXPECT_EQ(second.rows[0].date, 0);
    // The window lists the first check's rows; pressing again rebuilds.
    std::unique_ptr<QWidget> w(hr::vac::ATA52_R6(std::make_shared<st::Context>(inst->store())));
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    auto* list = w->findChild<QTableWidget*>(QStringLiteral("errors"));
    for (int press = 0; press < 2; ++press) {
        w->findChild<QPushButton*>(QStringLiteral("check"))->click();
        ASSERT_EQ(list->rowCount(), 1);
        EXPECT_EQ(list->item(0, 2)->text(), QStringLiteral("2024.03.01"));
        EXPECT_EQ(list->item(0, 3)->text(), QStringLiteral("367"));
    }
    w->findChild<QPushButton*>(QStringLiteral("check2"))->click();
    ASSERT_EQ(list->rowCount(), 1);
    EXPECT_EQ(list->item(0, 2)->text(), QString());
}

// The list of the orders: by date or by number, the highlighted order kept
// over a change of tab; with no order only an insert; a delete from it
// takes the order's lines and records; the documents of the group's
// templates: none, one at once with the staff number "0" and its code.
TEST_P(GroupOrders, TheListOrdersByDateOrNumberAndHandsOnTheTemplates) {
    for (auto [number, date] : {std::pair{"2", day(2024, 1, 5)}, {"10", day(2024, 3, 1)}, {"1", day(2024, 2, 1)}}) {
        auto& a = open<db::ATOISA>();
        a.clear();
        a.rec.ID = int32_t(a.records() + 1);
        a.rec.AN = QString::fromLatin1(number);
        a.rec.AD = date;
        ASSERT_TRUE(a.add());
    }
    std::unique_ptr<fm::BrowseWindow> w(hr::vac::ATOIS_GR(std::make_shared<st::Context>(inst->store())));
    ASSERT_TRUE(w);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Grupiniai  atostogų įsakymai"));
    auto numbers = [&] {
        QStringList out;
        for (const fm::PageRow& r : w->view().page()) out << r.cells[0];
        return out;
    };
    EXPECT_EQ(numbers(), (QStringList{"2", "1", "10"}));
    w->view().setCurrent(1);
    w->setSort(1);
    EXPECT_EQ(numbers(), (QStringList{"1", "10", "2"}));
    EXPECT_EQ(w->view().page()[size_t(w->view().current())].cells[0], QStringLiteral("1"));

    QStringList started;
    testing_support::ProcedureStandIn templates(QStringLiteral("DOKUM_RTF"), [&](const ui::Launch& l) { started << l.argument; });
    QPushButton* documents = w->findChild<QPushButton*>(QStringLiteral("documents"));
    ASSERT_NE(documents, nullptr);
    documents->click();
    EXPECT_TRUE(started.isEmpty());
    testing_support::addRef(open<db::PAVAD>(), 179, 12, QStringLiteral("Grupinis įsakymas"));
    auto& p = ctx->table<db::PAVAD>();
    p.rec.PAP1 = 8;
    ASSERT_TRUE(p.put());
    testing_support::addRef(p, 179, 13, QStringLiteral("Kitas šablonas"));
    documents->click();
    EXPECT_EQ(started, QStringList{QStringLiteral("0 12")});

    // The highlighted order "1" deleted from the list, with its line.
    auto& b = open<db::ATOISB>();
    b.clear();
    b.rec.ID = 3;
    b.rec.TN = 1;
    b.rec.APR = day(2024, 2, 5);
    b.rec.APB = day(2024, 2, 9);
    b.rec.ATO_ID = 77;
    ASSERT_TRUE(b.add());
    auto& v = open<db::ATOST>();
    v.rec = hr::vac::lineRecord(fm::recordOf<A>(ctx->table<db::ATOISA>()), b.rec, 77);
    v.rec.AN = QStringLiteral("1");
    v.rec.AD = day(2024, 2, 1);
    ASSERT_TRUE(v.add());
    w->view().setCurrent(0);
    seam.answers = {ui::B_OK};
    w->doDelete();
    EXPECT_EQ(numbers(), (QStringList{"10", "2"}));
    const Tables t = tables();
    EXPECT_TRUE(t.lines.empty());
    EXPECT_TRUE(t.records.empty());
    // Emptied, the list offers only an insert.
    for (int i = 0; i < 2; ++i) {
        seam.answers = {ui::B_OK};
        w->doDelete();
    }
    EXPECT_TRUE(w->view().empty());
    EXPECT_FALSE(w->changeButton()->isEnabled());
    EXPECT_FALSE(w->deleteButton()->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Backends, GroupOrders, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

}  // namespace
