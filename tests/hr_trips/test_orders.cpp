// The trip orders as windows on both backends: the blank a new order takes
// and how it follows the order, the copy of an order, the lines and their
// checks, the timesheet warning.
#include "company.h"
#include "forms/browse.h"
#include "forms/card_list.h"
#include "forms/form.h"
#include "hr/timesheets/absence.h"
#include "hr/trips/trips.h"
#include "hr/trips/windows.h"
#include "storage/connection.h"
#include "support/rights.h"
#include "support/window_lookup.h"
#include "tables/worktime.h"
#include "trip_lines.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <set>
#include <tuple>

using forms_test::onModal;

namespace {

using H = db::KOM_DIRA_Rec;
using L = db::KOM_DIRB_Rec;
using B = db::BLNK_Rec;
using emp_test::day;

class TripOrders : public emp_test::Company {
protected:
    void SetUp() override {
        emp_test::Company::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        fm::clearHistoryCopies();
        hr::trips::KOP_KOMA(*ctx) = {};
        series::memoryOf(*ctx) = {};
        uses = std::make_unique<ui::TableUses>(std::vector<st::Table*>{&ctx->table<db::KOM_DIRA>(), &ctx->table<db::KOM_DIRB>(),
                                                                       &ctx->table<db::BLNK>(), &ctx->table<db::ZM01D>()});
        ASSERT_TRUE(uses->ok());
    }
    void TearDown() override {
        uses.reset();
        emp_test::Company::TearDown();
    }
    std::unique_ptr<ui::TableUses> uses;

    void blank(const char* ser, int nr, uint8_t state = series::Free, int16_t type = series::TripOrders) {
        auto& b = open<db::BLNK>();
        b.clear();
        b.rec.TIP = uint8_t(type);
        b.rec.POZ = state;
        b.rec.SER = QString::fromLatin1(ser);
        b.rec.NR = nr;
        if (state == series::Issued) {
            b.rec.DN = nr;
            b.rec.DATA = day(2024, 1, 1);
        }
        ASSERT_TRUE(b.add());
    }
    // The register's row of a blank: state, date.
    std::pair<int, int32_t> blankOf(const char* ser, int nr) {
        for (const B& b : rows<db::BLNK>())
            if (b.SER.str().trimmed() == QString::fromLatin1(ser) && b.NR == nr) return {b.POZ, b.DATA};
        return {-1, 0};
    }
    static void type(fm::FormWindow* f, const char* name, const QString& text) {
        EXPECT_TRUE(window_test::typeInto(f, QString::fromLatin1(name), text)) << name << " " << text.toStdString();
    }
    QString shownTexts() const {
        QString why;
        for (const dlg::TimerView& t : presenter.timers)
            why += t.caption + QLatin1Char(' ') + t.heading + QLatin1Char(' ') + t.text + QLatin1Char('\n');
        for (const ui::MessageRequest& m : seam.shown) why += m.caption + QLatin1Char(' ') + m.text + QLatin1Char('\n');
        return why;
    }
    void ok(fm::FormWindow* f) {
        f->ok();
        QCoreApplication::processEvents();
        if (!f->isVisible()) return;
        ADD_FAILURE() << f->objectName().toStdString() << " stayed open: " << shownTexts().toStdString();
        static_cast<QDialog*>(f)->done(0);
    }
    void cancel(fm::FormWindow* f) {
        seam.answers = {ui::B_YES};
        f->cancel();
        QCoreApplication::processEvents();
        if (f->isVisible()) static_cast<QDialog*>(f)->done(0);
    }
    int orderForm(int request, int32_t id, std::function<void(fm::FormWindow*)> body) {
        auto& a = open<db::KOM_DIRA>();
        a.clear();
        if (request != fm::R_INSERT) {
            a.rec.ID = id;
            EXPECT_TRUE(a.get(db::KOM_DIRA::ID_KEY));
        }
        if (body) onModal<fm::FormWindow>(body, nullptr, QStringLiteral("KOMANDIRUOTES_F"));
        return fm::callWith(*ctx, request, [&] { hr::trips::KOMAND_BF(*ctx); });
    }
    static fm::BrowseWindow& lines(fm::FormWindow* header) {
        auto* l = header->findChild<fm::CardList*>(QStringLiteral("lines"));
        EXPECT_NE(l, nullptr);
        return l->browse();
    }
    void lineForm(fm::FormWindow* header, int request, int row, std::function<void(fm::FormWindow*)> body) {
        fm::BrowseWindow& b = lines(header);
        int seen = 0;
        if (body) onModal<fm::FormWindow>(body, &seen, QStringLiteral("KOM_DIRB_F"));
        if (request == fm::R_INSERT) {
            b.doInsert();
        } else {
            b.view().setCurrent(row);
            if (request == fm::R_CHANGE) b.doChange();
            else b.doDelete();
        }
    }
    void addLine(fm::FormWindow* header, int tn, const char* from, const char* to) {
        lineForm(header, fm::R_INSERT, 0, [&, tn, from, to](fm::FormWindow* f) {
            type(f, "TN", QString::number(tn));
            type(f, "NUO", QString::fromLatin1(from));
            type(f, "IKI", QString::fromLatin1(to));
            type(f, "TIKSLAS_A", QStringLiteral("Vilnius"));
            ok(f);
        });
    }
    // A stored line of order `id`.
    void line(int32_t id, int tn, int32_t from, int32_t to, const char* where = "", const char* why = "") {
        trips_test::addLine(open<db::KOM_DIRB>(), id, tn, from, to, where, why);
    }
    // A stored order with its header.
    int32_t order(int32_t id, int32_t date, const char* ser, const char* nr) {
        auto& a = open<db::KOM_DIRA>();
        a.clear();
        a.rec.ID = id;
        a.rec.IDATA = date;
        a.rec.ISER = QString::fromLatin1(ser);
        a.rec.INR = QString::fromLatin1(nr);
        EXPECT_TRUE(a.add());
        return id;
    }
};

// With free A/1, A/2 and B/1 a new order gets A/1 and today's date;
// cancelled, A/1 is free again and the next new order gets it again.
TEST_P(TripOrders, ANewOrderTakesTheFirstFreeBlankAndCancellingGivesItBack) {
    blank("A", 1);
    blank("A", 2);
    blank("B", 1);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        H seen{};
        orderForm(fm::R_INSERT, 0, [&](fm::FormWindow* f) {
            seen = fm::recordOf<H>(f->table());
            EXPECT_EQ(blankOf("A", 1).first, int(series::Issued));
            cancel(f);
        });
        EXPECT_EQ(seen.ISER.str().trimmed(), QStringLiteral("A"));
        EXPECT_EQ(seen.INR.str().trimmed(), QStringLiteral("1"));
        EXPECT_EQ(seen.IDATA, day(2024, 6, 1));
        EXPECT_EQ(blankOf("A", 1), std::make_pair(int(series::Free), 0));
        EXPECT_TRUE(rows<db::KOM_DIRA>().empty());
    }
    // Completed, the order keeps it.
    orderForm(fm::R_INSERT, 0, [&](fm::FormWindow* f) { ok(f); });
    ASSERT_EQ(rows<db::KOM_DIRA>().size(), 1u);
    EXPECT_EQ(blankOf("A", 1), std::make_pair(int(series::Issued), day(2024, 6, 1)));
}

// No free blank of the trip orders (one of another type is not one): an
// order without series and number, and the series module's message naming
// the trip orders' series; a site whose trip orders have no series is not
// told.
TEST_P(TripOrders, WithoutAFreeBlankTheOrderOpensEmptyAndSaysSo) {
    blank("A", 1, series::Free, series::HrOrders);
    for (const bool hasSeries : {false, true}) {
        if (hasSeries) {
            auto& p = open<db::PAVAD>();
            testing_support::addRef(p, series::kSeriesList, 1, QStringLiteral("KM"));
            p.rec.STR3 = QString::number(series::TripOrders);
            ASSERT_TRUE(p.put());
        }
        presenter.timers.clear();
        H seen{};
        orderForm(fm::R_INSERT, 0, [&](fm::FormWindow* f) {
            seen = fm::recordOf<H>(f->table());
            cancel(f);
        });
        EXPECT_TRUE(seen.ISER.str().trimmed().isEmpty());
        EXPECT_TRUE(seen.INR.str().trimmed().isEmpty());
        EXPECT_EQ(seen.IDATA, 0);
        EXPECT_EQ(shownTexts().contains(QStringLiteral("Šioje serijoje KM laisvų numerių nėra !")), hasSeries)
            << shownTexts().toStdString();
        EXPECT_EQ(shownTexts().contains(QStringLiteral("laisvų numerių nėra")), hasSeries) << shownTexts().toStdString();
        EXPECT_EQ(blankOf("A", 1).first, int(series::Free));
    }
}

// The steps after the form, as a table: a date change re-dates the blank,
// a number or series change frees it, a delete spoils it, a cancelled
// change leaves it; a blank missing from the register writes nothing.
TEST_P(TripOrders, TheBlankFollowsItsOrder) {
    struct Case {
        const char* name;
        int request, response;
        const char* ser;
        const char* nr;
        int32_t date;
        int state;
        int32_t blankDate;
    } cases[] = {
        {"date changed", fm::R_CHANGE, fm::RS_COMPLETED, "KM", "7", day(2024, 3, 5), series::Issued, day(2024, 3, 5)},
        {"number changed", fm::R_CHANGE, fm::RS_COMPLETED, "KM", "8", day(2024, 1, 1), series::Free, 0},
        {"series changed", fm::R_CHANGE, fm::RS_COMPLETED, "XX", "7", day(2024, 1, 1), series::Free, 0},
        {"deleted", fm::R_DELETE, fm::RS_COMPLETED, "KM", "7", day(2024, 1, 1), series::Spoiled, day(2024, 1, 1)},
        {"change cancelled", fm::R_CHANGE, fm::RS_CANCELLED, "KM", "8", day(2024, 3, 5), series::Issued, day(2024, 1, 1)},
        {"new order cancelled", fm::R_INSERT, fm::RS_CANCELLED, "KM", "7", day(2024, 1, 1), series::Free, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& b = open<db::BLNK>();
        b.set(-1);
        while (b.next()) b.del();
        blank("KM", 7, series::Issued);
        const hr::trips::OrderStart start{QStringLiteral("KM"), QStringLiteral("7"), day(2024, 1, 1)};
        H after{};
        after.ISER = QString::fromLatin1(c.ser);
        after.INR = QString::fromLatin1(c.nr);
        after.IDATA = c.date;
        EXPECT_TRUE(hr::trips::keepBlankInStep(*ctx, c.request, c.response, start, after));
        EXPECT_EQ(blankOf("KM", 7), std::make_pair(c.state, c.blankDate));
    }
    // Not in the register: nothing written, no failure.
    const std::vector<B> before = rows<db::BLNK>();
    const hr::trips::OrderStart missing{QStringLiteral("ZZ"), QStringLiteral("3"), day(2024, 1, 1)};
    EXPECT_TRUE(hr::trips::keepBlankInStep(*ctx, fm::R_DELETE, fm::RS_COMPLETED, missing, H{}));
    EXPECT_EQ(rows<db::BLNK>().size(), before.size());
    EXPECT_TRUE(presenter.timers.empty() && seam.shown.empty()) << shownTexts().toStdString();
}

// A number typed by hand: a free blank is taken (and the one given before
// goes back when the order is saved); one another document uses is
// refused and the focus stays.
TEST_P(TripOrders, ATypedNumberIsTakenFromTheRegisterOrRefused) {
    blank("A", 1);
    blank("A", 5);
    blank("A", 6, series::Issued);
    orderForm(fm::R_INSERT, 0, [&](fm::FormWindow* f) {
        EXPECT_FALSE(window_test::typeInto(f, QStringLiteral("INR"), QStringLiteral("6")));
        EXPECT_TRUE(shownTexts().contains(QStringLiteral("Šis numeris jau panaudotas!"))) << shownTexts().toStdString();
        type(f, "INR", QStringLiteral("5"));
        ok(f);
    });
    ASSERT_EQ(rows<db::KOM_DIRA>().size(), 1u);
    EXPECT_EQ(rows<db::KOM_DIRA>()[0].INR.str().trimmed(), QStringLiteral("5"));
    EXPECT_EQ(blankOf("A", 5).first, int(series::Issued));
    EXPECT_EQ(blankOf("A", 1).first, int(series::Free));
    EXPECT_EQ(blankOf("A", 6).first, int(series::Issued));
}

// A new order cancelled after two lines leaves neither; the next new
// order, with the same id, starts with an empty list.
TEST_P(TripOrders, ACancelledNewOrderLeavesNoLines) {
    blank("A", 1);
    int32_t id = 0;
    orderForm(fm::R_INSERT, 0, [&](fm::FormWindow* f) {
        id = fm::recordOf<H>(f->table()).ID;
        addLine(f, 1, "2024.03.01", "2024.03.05");
        addLine(f, 3, "2024.03.02", "2024.03.04");
        EXPECT_EQ(lines(f).view().page().size(), 2u);
        cancel(f);
    });
    EXPECT_EQ(id, 1);
    EXPECT_TRUE(rows<db::KOM_DIRA>().empty());
    EXPECT_TRUE(rows<db::KOM_DIRB>().empty());
    orderForm(fm::R_INSERT, 0, [&](fm::FormWindow* f) {
        EXPECT_EQ(fm::recordOf<H>(f->table()).ID, 1);
        EXPECT_EQ(lines(f).view().page().size(), 0u);
        cancel(f);
    });
}

// A copied order opens with the source's header and lines; saved
// unchanged, warning 24 names KOMA:UNI_KEY; cancelled, only the copy's
// lines go.
TEST_P(TripOrders, ACopyOpensWithTheSourceAndGoesAloneWhenCancelled) {
    blank("A", 1);
    order(4, day(2024, 3, 5), "KM", "7");
    for (int tn : {1, 3}) line(4, tn, day(2024, 3, 10 + tn), day(2024, 3, 20));
    std::shared_ptr<st::Context> wctx = std::make_shared<st::Context>(inst->store());
    fm::BrowseWindow* w = hr::trips::KOMANDIRUOTES_T(wctx);
    ASSERT_NE(w, nullptr);
    w->show();
    QCoreApplication::processEvents();
    ASSERT_EQ(w->view().page().size(), 1u);
    H seen{};
    int lineCount = 0;
    QString warned;
    onModal<fm::FormWindow>(
        [&](fm::FormWindow* f) {
            seen = fm::recordOf<H>(f->table());
            lineCount = int(lines(f).view().page().size());
            f->ok();
            QCoreApplication::processEvents();
            for (const ui::MessageRequest& m : seam.shown) warned += m.text;
            cancel(f);
        },
        nullptr, QStringLiteral("KOMANDIRUOTES_F"));
    w->findChild<QPushButton*>(QStringLiteral("copy"))->click();
    EXPECT_EQ(seen.ISER.str().trimmed(), QStringLiteral("KM"));
    EXPECT_EQ(seen.INR.str().trimmed(), QStringLiteral("7"));
    EXPECT_EQ(seen.IDATA, day(2024, 3, 5));
    EXPECT_NE(seen.ID, 4);
    EXPECT_EQ(lineCount, 2);
    EXPECT_TRUE(warned.contains(QStringLiteral("KOMA:UNI_KEY"))) << warned.toStdString();
    EXPECT_EQ(rows<db::KOM_DIRA>().size(), 1u);
    ASSERT_EQ(rows<db::KOM_DIRB>().size(), 2u);
    for (const L& l : rows<db::KOM_DIRB>()) EXPECT_EQ(l.ID, 4);
    EXPECT_FALSE(hr::trips::KOP_KOMA(*wctx).waiting());
    EXPECT_EQ(blankOf("A", 1).first, int(series::Free));
    w->close();
    QCoreApplication::processEvents();
}

// The line form's checks, each stopping OK with nothing written.
TEST_P(TripOrders, TheLineFormsChecksStopTheSave) {
    order(1, day(2024, 3, 5), "", "7");
    struct Case {
        const char* name;
        const char* tn;
        const char* from;
        const char* to;
        const char* shown;
    } cases[] = {
        {"no employee", "0", "2024.03.01", "2024.03.02", "1022"},
        {"no start", "1", "", "2024.03.02", "5019"},
        {"no end", "1", "2024.03.01", "", "5005"},
        {"end before start", "1", "2024.03.05", "2024.03.01", "4009"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        presenter.timers.clear();
        seam.shown.clear();
        orderForm(fm::R_CHANGE, 1, [&](fm::FormWindow* f) {
            lineForm(f, fm::R_INSERT, 0, [&](fm::FormWindow* l) {
                // A refusing check leaves the text typed.
                window_test::typeInto(l, QStringLiteral("TN"), QString::fromLatin1(c.tn));
                window_test::typeInto(l, QStringLiteral("NUO"), QString::fromLatin1(c.from));
                window_test::typeInto(l, QStringLiteral("IKI"), QString::fromLatin1(c.to));
                l->ok();
                QCoreApplication::processEvents();
                EXPECT_TRUE(l->isVisible());
                EXPECT_TRUE(shownTexts().contains(QString::fromLatin1(c.shown))) << shownTexts().toStdString();
                static_cast<QDialog*>(l)->done(0);
            });
            cancel(f);
        });
        EXPECT_TRUE(rows<db::KOM_DIRB>().empty());
    }
    // An order without number or date takes no line.
    order(2, 0, "", "");
    presenter.timers.clear();
    orderForm(fm::R_CHANGE, 2, [&](fm::FormWindow* f) {
        lines(f).doInsert();
        QCoreApplication::processEvents();
        EXPECT_TRUE(shownTexts().contains(QStringLiteral("Nurodykite įsakymo datą ir numerį!"))) << shownTexts().toStdString();
        cancel(f);
    });
    EXPECT_TRUE(rows<db::KOM_DIRB>().empty());
}

// The timesheet warning names every month of the trip that has the
// employee's timesheet: one in the singular text, several joined by " - ".
TEST_P(TripOrders, TheTimesheetWarningNamesTheTripsMonths) {
    auto& t = open<db::DTABEL>();
    auto sheet = [&](int y, int m) {
        t.clear();
        t.rec.TN = 1;
        t.rec.PVT = QStringLiteral("Adomaitis Jonas");
        t.rec.METAI = int16_t(y);
        t.rec.MENUO = uint8_t(m);
        t.rec.ETAT_NR = 1;
        ASSERT_TRUE(t.add());
    };
    sheet(2024, 3);
    sheet(2024, 4);
    sheet(2024, 6);
    const QString name = QStringLiteral("adomaitis jonas");
    const QString both = hr::trips::timesheetWarning(*ctx, name, day(2024, 3, 28), day(2024, 4, 2));
    EXPECT_TRUE(both.contains(QStringLiteral("laikotarpams: 2024m. 3mėn. - 2024m. 4mėn.|"))) << both.toStdString();
    const QString one = hr::trips::timesheetWarning(*ctx, name, day(2024, 4, 28), day(2024, 5, 2));
    EXPECT_TRUE(one.contains(QStringLiteral("sukurtas| darbo laiko apskaitos žiniaraštis laikotarpiui: 2024m. 4mėn.|")))
        << one.toStdString();
    const QString three = hr::trips::timesheetWarning(*ctx, name, day(2024, 3, 28), day(2024, 6, 2));
    EXPECT_TRUE(three.contains(QStringLiteral("2024m. 3mėn. - 2024m. 4mėn. - 2024m. 6mėn.|"))) << three.toStdString();
    EXPECT_TRUE(hr::trips::timesheetWarning(*ctx, name, day(2024, 7, 1), day(2024, 7, 2)).isEmpty());
    // The next year's month of the same number is another month.
    EXPECT_TRUE(hr::trips::timesheetWarning(*ctx, name, day(2025, 3, 1), day(2025, 3, 2)).isEmpty());
}

// The order form's two boxes show the highlighted line's destination and
// purpose and follow the highlight; they only show.
TEST_P(TripOrders, TheOrderFormShowsTheHighlightedLinesDestinationAndPurpose) {
    order(1, day(2024, 3, 5), "KM", "7");
    const char* texts[][2] = {{"Kaunas", "Derybos"}, {"Ryga", "Paroda"}};
    for (int i = 0; i < 2; ++i) line(1, 1 + 2 * i, day(2024, 3, 10 + i), day(2024, 3, 20), texts[i][0], texts[i][1]);
    orderForm(fm::R_CHANGE, 1, [&](fm::FormWindow* f) {
        auto* where = f->findChild<QPlainTextEdit*>(QStringLiteral("TIKSLAS_A"));
        auto* why = f->findChild<QPlainTextEdit*>(QStringLiteral("TIKSLAS_B"));
        EXPECT_TRUE(where && why);
        if (where && why) {
            EXPECT_TRUE(where->isReadOnly() && why->isReadOnly());
            EXPECT_EQ(where->toolTip(), QStringLiteral("Kelionės šalis"));
            for (int row : {1, 0}) {
                lines(f).view().setCurrent(row);
                lines(f).redisplay();
                EXPECT_EQ(where->toPlainText(), QString::fromLatin1(texts[row][0])) << row;
                EXPECT_EQ(why->toPlainText(), QString::fromLatin1(texts[row][1])) << row;
            }
        }
        cancel(f);
    });
}

// The order form and the line form name their action by the record.
TEST_P(TripOrders, TheFormsTitlesNameTheRecordsAction) {
    blank("A", 1);
    order(1, day(2024, 3, 5), "KM", "7");
    line(1, 1, day(2024, 3, 10), day(2024, 3, 20));
    for (int request : {fm::R_INSERT, fm::R_CHANGE}) {
        SCOPED_TRACE(request);
        const QString title = request == fm::R_INSERT ? QStringLiteral("Naujas įrašas") : QStringLiteral("Redaguojamas įrašas");
        QStringList seen;
        orderForm(request, 1, [&](fm::FormWindow* f) {
            seen << f->windowTitle();
            lineForm(f, request, 0, [&](fm::FormWindow* l) {
                seen << l->windowTitle();
                cancel(l);
            });
            cancel(f);
        });
        EXPECT_EQ(seen, (QStringList{title, title}));
    }
}

// The rights, as a table: flag 130 "1" lets a change only look at the
// header and the line's boxes, and refuses an insert, a delete and a new
// line with 6167; an order with a line the rule set hides is not deleted,
// and its employee is refused as a new line's; nobody logged in is refused
// nothing.  A refusal writes nothing and takes no blank.
TEST_P(TripOrders, TheRightsRefuseByFlagAndRuleSet) {
    blank("A", 1);
    order(1, day(2024, 3, 5), "KM", "7");
    line(1, 1, day(2024, 3, 10), day(2024, 3, 12));
    ASSERT_NO_FATAL_FAILURE(testing_support::addUsers(open<db::VTEK>(), hr::trips::kTripsFlag));
    // Employee 1 works in unit 1, which rule set 3 leaves out.
    auto& r = open<db::TAISEIL>();
    r.clear();
    r.rec.ID = 3;
    r.rec.TIPAS = 4;
    r.rec.REIKSME = "2";
    ASSERT_TRUE(r.add());
    struct Case {
        const char* what;
        bool logged;
        int user, rules, request;
        bool refused, headerEnabled, lineOpens;
        const char* lineRefusal;  // what a new line of employee 1 is told
    } cases[] = {
        {"nobody, change", false, 2, 3, fm::R_CHANGE, false, true, true, nullptr},
        {"flag, insert", true, 2, 0, fm::R_INSERT, true, false, false, nullptr},
        {"flag, delete", true, 2, 0, fm::R_DELETE, true, false, false, nullptr},
        {"flag, change", true, 2, 0, fm::R_CHANGE, false, false, false, "Klaida # 6167"},
        {"rule set, delete", true, 1, 3, fm::R_DELETE, true, false, false, nullptr},
        {"rule set, change", true, 1, 3, fm::R_CHANGE, false, true, true, "Neleistinas tab. Nr."},
    };
    const std::vector<H> orders = rows<db::KOM_DIRA>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app::mem().MVAR = c.logged ? QStringLiteral("ona") : QString();
        app::mem().userId = c.user;
        app::mem().GLO_TAISRINK = c.rules;
        presenter.timers.clear();
        seam.shown.clear();
        seam.answers.clear();
        int seen = 0;
        bool header = false, boxes = false;
        QString lineTold;
        // A refused order opens no form: nothing waits for one.
        if (!c.refused)
            onModal<fm::FormWindow>(
                [&](fm::FormWindow* f) {
                    header = f->control(&H::IDATA)->isEnabled() && f->control(&H::INR)->isEnabled();
                    auto* where = f->findChild<QPlainTextEdit*>(QStringLiteral("TIKSLAS_A"));
                    boxes = where && where->isEnabled();
                    // A refused line form does not open: its insert is
                    // started without waiting for it.
                    if (c.lineOpens) {
                        lineForm(f, fm::R_INSERT, 0, [&](fm::FormWindow* l) {
                            window_test::typeInto(l, QStringLiteral("TN"), QStringLiteral("1"));
                            l->ok();
                            QCoreApplication::processEvents();
                            static_cast<QDialog*>(l)->done(0);
                        });
                    } else {
                        lines(f).doInsert();
                    }
                    QCoreApplication::processEvents();
                    lineTold = shownTexts();
                    cancel(f);
                },
                &seen, QStringLiteral("KOMANDIRUOTES_F"));
        auto& a = open<db::KOM_DIRA>();
        a.clear();
        if (c.request != fm::R_INSERT) {
            a.rec.ID = 1;
            ASSERT_TRUE(a.get(db::KOM_DIRA::ID_KEY));
        }
        fm::callWith(*ctx, c.request, [&] { hr::trips::KOMAND_BF(*ctx); });
        EXPECT_EQ(seen, c.refused ? 0 : 1);
        if (c.refused) {
            EXPECT_TRUE(!presenter.timers.empty() && presenter.timers[0].heading == QStringLiteral("Klaida # 6167"))
                << shownTexts().toStdString();
        } else {
            EXPECT_EQ(header, c.headerEnabled);
            EXPECT_EQ(boxes, c.headerEnabled);
            if (c.lineRefusal) EXPECT_TRUE(lineTold.contains(QString::fromUtf8(c.lineRefusal))) << lineTold.toStdString();
            else EXPECT_FALSE(lineTold.contains(QStringLiteral("Neleistinas"))) << lineTold.toStdString();
        }
        EXPECT_EQ(rows<db::KOM_DIRA>().size(), orders.size());
        EXPECT_EQ(rows<db::KOM_DIRB>().size(), 1u);
        EXPECT_EQ(blankOf("A", 1).first, int(series::Free));
    }
    app::mem().GLO_TAISRINK = 0;
    app::mem().MVAR.clear();
}

// A register another station holds: the busy message of the series
// module, a new order added without series and number (the refused write
// of the blank does not fail the order's add), and the register as it
// was.
TEST_P(TripOrders, ARegisterHeldElsewhereNumbersNothing) {
    blank("A", 1);
    blank("A", 2);
    st::Context other(inst->store());
    auto& held = other.table<db::BLNK>();
    ASSERT_TRUE(held.open());
    held.clear();
    held.rec.TIP = uint8_t(series::TripOrders);
    held.rec.POZ = series::Free;
    held.rec.SER = QStringLiteral("A");
    held.rec.NR = 1;
    held.hold(0);
    ASSERT_TRUE(held.get(db::BLNK::SER_KEY));
    H seen{};
    bool opened = false;
    orderForm(fm::R_INSERT, 0, [&](fm::FormWindow* f) {
        opened = true;
        seen = fm::recordOf<H>(f->table());
        cancel(f);
    });
    held.release();
    EXPECT_TRUE(opened);
    EXPECT_NE(seen.ID, 0);
    EXPECT_TRUE(seen.ISER.str().trimmed().isEmpty());
    EXPECT_TRUE(seen.INR.str().trimmed().isEmpty());
    const QString busy = series::messageFor(series::Outcome::Busy, QString()).text;
    ASSERT_FALSE(busy.isEmpty());
    EXPECT_TRUE(shownTexts().contains(busy)) << shownTexts().toStdString();
    EXPECT_EQ(blankOf("A", 1), std::make_pair(int(series::Free), 0));
    EXPECT_EQ(blankOf("A", 2), std::make_pair(int(series::Free), 0));
    EXPECT_TRUE(rows<db::KOM_DIRA>().empty());
}

// A write of the register refused in each blank step: the step is told,
// and the register, the order and its lines stay as they were (the step
// and the order's write are one transaction).
TEST_P(TripOrders, AFailedBlankStepLeavesTheRegisterAndTheOrder) {
    const std::string blanks = open<db::BLNK>().state().loc.table;
    struct Case {
        const char* name;
        int request;
        const char* field;
        const char* value;
    } cases[] = {
        {"re-dated", fm::R_CHANGE, "IDATA", "2024.03.06"},
        {"given back for a new number", fm::R_CHANGE, "INR", "8"},
        {"spoiled", fm::R_DELETE, nullptr, nullptr},
        {"given back for a cancelled new order", fm::R_INSERT, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (st::Table* t : std::initializer_list<st::Table*>{&open<db::BLNK>(), &open<db::KOM_DIRA>(), &open<db::KOM_DIRB>()}) {
            t->set(-1);
            while (t->next()) t->del();
        }
        blank("KM", 7, series::Issued);
        blank("A", 1);
        order(1, day(2024, 1, 1), "KM", "7");
        line(1, 1, day(2024, 3, 10), day(2024, 3, 12));
        std::vector<B> register0 = rows<db::BLNK>();
        seam.shown.clear();
        seam.answers.clear();
        if (c.request == fm::R_DELETE) {
            // Confirmed, then the failed delete is not tried again.
            ASSERT_NO_FATAL_FAILURE(testing_support::refuseWrites(inst->store(), blanks, "refuse_blank", "UPDATE"));
            seam.answers = {ui::B_OK, ui::B_OK, ui::B_NO};
        }
        const std::vector<H> orders0 = rows<db::KOM_DIRA>();
        std::vector<H> ordersOpen;
        // A delete opens no form (it is confirmed and done at once).
        std::function<void(fm::FormWindow*)> body;
        if (c.request != fm::R_DELETE)
            body = [&](fm::FormWindow* f) {
                if (c.request == fm::R_INSERT) {
                    register0 = rows<db::BLNK>();
                    ordersOpen = rows<db::KOM_DIRA>();
                }
                EXPECT_NO_FATAL_FAILURE(testing_support::refuseWrites(inst->store(), blanks, "refuse_blank", "UPDATE"));
                if (c.field) {
                    type(f, c.field, QString::fromLatin1(c.value));
                    f->ok();
                    QCoreApplication::processEvents();
                    EXPECT_TRUE(f->isVisible());
                }
                cancel(f);
            };
        orderForm(c.request, 1, body);
        ASSERT_NO_FATAL_FAILURE(testing_support::allowWrites(inst->store(), blanks, "refuse_blank"));
        QString told;
        for (const ui::MessageRequest& m : seam.shown) told += m.text + QLatin1Char('\n');
        EXPECT_TRUE(told.contains(QStringLiteral("BLNK"))) << told.toStdString();
        const std::vector<B> register1 = rows<db::BLNK>();
        ASSERT_EQ(register1.size(), register0.size());
        for (size_t i = 0; i < register1.size(); ++i)
            EXPECT_EQ(
                std::make_tuple(register1[i].SER.str(), int(register1[i].NR), int(register1[i].POZ), int(register1[i].DATA)),
                std::make_tuple(register0[i].SER.str(), int(register0[i].NR), int(register0[i].POZ), int(register0[i].DATA)));
        // The new order stays as its form held it, numbered with its blank.
        const std::vector<H> orders1 = rows<db::KOM_DIRA>();
        const std::vector<H>& expected = c.request == fm::R_INSERT ? ordersOpen : orders0;
        ASSERT_EQ(orders1.size(), expected.size());
        for (size_t i = 0; i < orders1.size(); ++i)
            EXPECT_EQ(
                std::make_tuple(int(orders1[i].ID), int(orders1[i].IDATA), orders1[i].ISER.str(), orders1[i].INR.str()),
                std::make_tuple(int(expected[i].ID), int(expected[i].IDATA), expected[i].ISER.str(), expected[i].INR.str()));
        EXPECT_EQ(rows<db::KOM_DIRB>().size(), 1u);
    }
}

// Two stations (two programs) opening new orders at the same time: every
// order its own id and its own blank, the first free ones, each issued
// once with its order's date, and no station shown a message on the way
// (each waits its turn for the register rather than being told to retry).
TEST_P(TripOrders, TwoStationsOpeningNewOrdersAtOnceGetDistinctBlanksAndIds) {
    constexpr int kOrders = 40;
    for (int nr = 1; nr <= 2 * kOrders + 3; ++nr) blank("A", nr);
    uses.reset();
    const st::StoreConfig cfg = inst->config();
    const bool pg = cfg.backend == st::Backend::PostgreSQL;
    constexpr int kSeconds = 120;
    const QString go = inst->root() + QStringLiteral("/go");
    QProcess procs[2];
    for (QProcess& p : procs) {
        p.start(QStringLiteral(TRIP_STATION), {pg ? "pg" : "sqlite", cfg.workingDir, cfg.workDir, cfg.conninfo, cfg.ownerPassword,
                                               QString::number(kOrders), QString::number(kSeconds), go});
        ASSERT_TRUE(p.waitForStarted());
    }
    for (QProcess& p : procs) {
        while (!p.canReadLine() && p.waitForReadyRead(30000)) {}
        ASSERT_EQ(p.readLine().trimmed(), QByteArray("ready")) << p.readAllStandardError().toStdString();
    }
    QFile(go).open(QIODevice::WriteOnly);
    std::set<int> printed;
    for (QProcess& p : procs) {
        if (!p.waitForFinished((kSeconds + 30) * 1000)) p.kill(), p.waitForFinished();
        const QByteArray err = p.readAllStandardError();
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0) << err.toStdString();
        int messages = 0;
        for (const QByteArray& line : err.split('\n'))
            messages += line.startsWith("message:") || line.startsWith("timer:") || line.startsWith("klaida:");
        EXPECT_EQ(messages, 0) << err.left(2000).toStdString();
        for (const QByteArray& line : p.readAllStandardOutput().split('\n'))
            if (!line.isEmpty()) {
                EXPECT_TRUE(printed.insert(line.toInt()).second) << "id " << line.toStdString() << " twice";
            }
    }
    EXPECT_EQ(printed.size(), size_t(2 * kOrders));
    const std::vector<H> orders = rows<db::KOM_DIRA>();
    ASSERT_EQ(orders.size(), size_t(2 * kOrders));
    std::set<int> ids, numbers;
    for (const H& h : orders) {
        ids.insert(h.ID);
        EXPECT_EQ(h.ISER.str().trimmed(), QStringLiteral("A"));
        EXPECT_TRUE(numbers.insert(h.INR.str().trimmed().toInt()).second) << h.INR.str().toStdString();
        EXPECT_EQ(blankOf("A", h.INR.str().trimmed().toInt()), std::make_pair(int(series::Issued), int32_t(h.IDATA)));
    }
    EXPECT_EQ(ids, printed);
    // The first free blanks, none passed by.
    EXPECT_EQ(*numbers.rbegin(), 2 * kOrders);
    for (int nr = 2 * kOrders + 1; nr <= 2 * kOrders + 3; ++nr) EXPECT_EQ(blankOf("A", nr).first, int(series::Free));
}

// Another station's new order, numbered there and cancelled, shows in this
// station's list while it is stored and goes from it as the server tells of
// its removal, without a click; an order deleted there unknown to the list
// is said to be gone when it is to be changed, and opens nothing.
TEST_P(TripOrders, AListDropsAnOrderAnotherStationRemoved) {
    const bool server = GetParam() == st::Backend::PostgreSQL;
    blank("KM", 3);
    order(1, day(2024, 3, 4), "KM", "1");
    order(2, day(2024, 3, 5), "KM", "2");
    std::shared_ptr<st::Context> wctx = std::make_shared<st::Context>(inst->store());
    fm::BrowseWindow* w = hr::trips::KOMANDIRUOTES_T(wctx);
    ASSERT_NE(w, nullptr);
    w->show();
    QCoreApplication::processEvents();
    ASSERT_EQ(w->view().page().size(), 2u);

    auto store = inst->secondStore();
    st::Context away(*store);
    ui::TableUses there{away.table<db::KOM_DIRA>(), away.table<db::KOM_DIRB>(), away.table<db::BLNK>(), away.table<db::ZM01D>()};
    ASSERT_TRUE(there.ok());
    away.table<db::KOM_DIRA>().clear();
    int seen = 0;
    onModal<fm::FormWindow>(
        [&](fm::FormWindow* f) {
            EXPECT_EQ(fm::recordOf<H>(f->table()).INR.str().trimmed(), QStringLiteral("3"));
            w->refresh();
            EXPECT_EQ(w->view().page().size(), 3u);
            cancel(f);
        },
        &seen, QStringLiteral("KOMANDIRUOTES_F"));
    fm::callWith(away, fm::R_INSERT, [&] { hr::trips::KOMAND_BF(away); });
    ASSERT_EQ(seen, 1);
    if (server) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (w->view().page().size() != 2u && std::chrono::steady_clock::now() < deadline)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_EQ(w->view().page().size(), 2u) << "the list was not told of the removal";
    }

    auto& a = away.table<db::KOM_DIRA>();
    a.clear();
    a.rec.ID = 2;
    ASSERT_TRUE(a.get(db::KOM_DIRA::ID_KEY));
    ASSERT_TRUE(a.del());
    w->view().setCurrent(1);
    ASSERT_EQ(fm::recordOf<H>(w->table()).ID, 2);
    int opened = 0;
    QTimer* none =
        onModal<fm::FormWindow>([&](fm::FormWindow* f) { ++opened, cancel(f); }, nullptr, QStringLiteral("KOMANDIRUOTES_F"));
    const size_t told = seam.shown.size();
    w->doChange();
    delete none;
    EXPECT_EQ(opened, 0);
    ASSERT_GT(seam.shown.size(), told);
    EXPECT_EQ(seam.shown[told].caption, QStringLiteral("Record Retrieval Error"));
    EXPECT_TRUE(seam.shown[told].text.contains(QStringLiteral("KOM_DIRA"))) << seam.shown[told].text.toStdString();
    EXPECT_EQ(w->view().page().size(), 1u);
    w->close();
    QCoreApplication::processEvents();
}

// A line across two months that both have the employee's timesheet: the
// warning names both, the line is saved all the same, and the timesheet
// then shows the trip's days.
TEST_P(TripOrders, ALineOverFormedTimesheetsIsWarnedOfAndSaved) {
    order(1, day(2024, 3, 5), "KM", "7");
    auto& t = open<db::DTABEL>();
    for (int m : {3, 4}) {
        t.clear();
        t.rec.TN = 1;
        t.rec.PVT = QStringLiteral("Adomaitis Jonas");
        t.rec.METAI = 2024;
        t.rec.MENUO = uint8_t(m);
        t.rec.ETAT_NR = 1;
        ASSERT_TRUE(t.add());
    }
    orderForm(fm::R_CHANGE, 1, [&](fm::FormWindow* f) {
        addLine(f, 1, "2024.03.28", "2024.04.02");
        ok(f);
    });
    QString warned;
    for (const dlg::TimerView& v : presenter.timers)
        if (v.heading == QStringLiteral("Koreguoti žiniaraštį")) warned += v.text;
    EXPECT_TRUE(warned.contains(QStringLiteral("2024m. 3mėn. - 2024m. 4mėn."))) << shownTexts().toStdString();
    ASSERT_EQ(rows<db::KOM_DIRB>().size(), 1u);
    struct Day {
        int32_t date;
        uint8_t shown;
    } days[] = {{day(2024, 3, 27), 0}, {day(2024, 3, 28), 1}, {day(2024, 4, 2), 1}, {day(2024, 4, 3), 0}};
    for (const Day& d : days) EXPECT_EQ(hr::TAB_KOMA(*ctx, 1, d.date, 0), d.shown) << d.date;
}

// A new order that cannot be added (every add refused): its blank is never
// issued, not even while warning 25 asks (the try is rolled back before it,
// and no transaction is left open); declined, no form opens.  Retry numbers
// the order again, from the same blank, and opens its form.
TEST_P(TripOrders, ANewOrderThatIsNotAddedTakesNoBlank) {
    blank("A", 1);
    const std::string orders = open<db::KOM_DIRA>().state().loc.table;
    // Every message answered by the fixture's seam, after `look` at the
    // state as it is asked.
    struct Looking final : ui::MessageSeam {
        ui::MessageSeam* before = &ui::messageSeam();
        std::function<void(const ui::MessageRequest&)> look;
        Looking() { ui::setMessageSeam(this); }
        ~Looking() override { ui::setMessageSeam(before); }
        int ask(const ui::MessageRequest& m) override {
            if (look) look(m);
            return before->ask(m);
        }
        [[noreturn]] void endProgram(int code) override {
            before->endProgram(code);
            std::abort();  // a seam that returns from ending the program
        }
    } seen;
    int asked = 0;
    bool allowOnAsking = false;
    seen.look = [&](const ui::MessageRequest& m) {
        if (m.caption != QStringLiteral("Auto Increment Error")) return;
        ++asked;
        EXPECT_FALSE(ctx->inTransaction());
        EXPECT_EQ(blankOf("A", 1), std::make_pair(int(series::Free), 0));
        EXPECT_TRUE(rows<db::KOM_DIRA>().empty());
        if (allowOnAsking) {
            EXPECT_NO_FATAL_FAILURE(testing_support::allowWrites(inst->store(), orders, "refuse_order"));
        }
    };

    // Retried once, still refused, then declined.
    ASSERT_NO_FATAL_FAILURE(testing_support::refuseInserts(inst->store(), orders, "refuse_order"));
    seam.answers = {ui::B_RETRY, ui::B_CANCEL};
    int opened = 0;
    QTimer* wait = onModal<fm::FormWindow>([](fm::FormWindow* f) { static_cast<QDialog*>(f)->done(0); }, &opened,
                                           QStringLiteral("KOMANDIRUOTES_F"));
    const int response = fm::callWith(*ctx, fm::R_INSERT, [&] { hr::trips::KOMAND_BF(*ctx); });
    delete wait;
    ASSERT_NO_FATAL_FAILURE(testing_support::allowWrites(inst->store(), orders, "refuse_order"));
    EXPECT_EQ(response, fm::RS_CANCELLED);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(asked, 2) << shownTexts().toStdString();
    EXPECT_EQ(blankOf("A", 1), std::make_pair(int(series::Free), 0));
    EXPECT_TRUE(rows<db::KOM_DIRA>().empty());

    // Retried after the refusal is gone: numbered again, from A/1.
    ASSERT_NO_FATAL_FAILURE(testing_support::refuseInserts(inst->store(), orders, "refuse_order"));
    asked = 0;
    allowOnAsking = true;
    seam.answers = {ui::B_RETRY};
    H shown{};
    opened = 0;
    wait = onModal<fm::FormWindow>(
        [&](fm::FormWindow* f) {
            shown = fm::recordOf<H>(f->table());
            ok(f);
        },
        &opened, QStringLiteral("KOMANDIRUOTES_F"));
    fm::callWith(*ctx, fm::R_INSERT, [&] { hr::trips::KOMAND_BF(*ctx); });
    if (!opened) delete wait;
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(shown.INR.str().trimmed(), QStringLiteral("1"));
    ASSERT_EQ(rows<db::KOM_DIRA>().size(), 1u);
    EXPECT_EQ(blankOf("A", 1), std::make_pair(int(series::Issued), day(2024, 6, 1)));
}

// Opening a new order numbers it from its blank and adds it in one
// transaction, and its Tęsti with nothing typed writes nothing more: one
// commit for the whole order, the blank issued with it.
TEST_P(TripOrders, ANewOrderIsNumberedAndAddedInOneCommitAndSavedUntouchedWritesNothingMore) {
    blank("A", 1);
    struct Recording {
        std::vector<st::SentStatement> log;
        Recording() { st::Connection::recordTo(&log); }
        ~Recording() { stop(); }
        void stop() { st::Connection::recordTo(nullptr); }
    } sent;
    H shown{};
    orderForm(fm::R_INSERT, 0, [&](fm::FormWindow* f) {
        shown = fm::recordOf<H>(f->table());
        ok(f);
    });
    sent.stop();
    // Every transaction that committed a write of the orders or the blanks,
    // and every such write sent outside one (committed as it went); the
    // list of the order's lines sets itself up as the window is built.
    const std::string tables[] = {open<db::KOM_DIRA>().state().loc.table, open<db::BLNK>().state().loc.table};
    int commits = 0;
    bool inTx = false, wrote = false;
    std::string all;
    for (const st::SentStatement& s : sent.log) {
        if (s.meta) continue;
        all += s.sql + "\n";
        auto is = [&s](const char* word) { return s.sql.rfind(word, 0) == 0; };
        const bool write = (is("INSERT") || is("UPDATE") || is("DELETE")) &&
                           std::any_of(std::begin(tables), std::end(tables),
                                       [&s](const std::string& t) { return s.sql.find(t) != std::string::npos; });
        if (is("BEGIN")) inTx = true, wrote = false;
        else if (is("COMMIT")) commits += wrote, inTx = false;
        else if (s.sql == "ROLLBACK") inTx = false;
        else if (write && inTx) wrote = true;
        else if (write) ++commits;
    }
    EXPECT_EQ(commits, 1) << all;
    EXPECT_EQ(shown.INR.str().trimmed(), QStringLiteral("1"));
    EXPECT_NE(shown.ID, 0);
    EXPECT_EQ(blankOf("A", 1), std::make_pair(int(series::Issued), day(2024, 6, 1)));
}

INSTANTIATE_TEST_SUITE_P(Backends, TripOrders, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

}  // namespace
