// The fuel purchase windows as widgets on both backends: a purchase line
// split into detail lines (the limit, the marks, the split total kept in
// the write's transaction, a delete taking its links, the card a holder
// brings, what a handed-over line refuses), the documents window's months
// and clean-up run on a worker, its tabs, and two stations splitting one
// purchase line at once.
#include "../refs/refs_fixture.h"
#include "fleet/core/integrity_rules.h"
#include "fleet/fuel/fuel_windows.h"
#include "fleet/fuel/procedures.h"
#include "fleet/fuel/purchases.h"
#include "forms/browse.h"
#include "forms/form.h"
#include "forms/modal.h"
#include "forms/request.h"
#include "tables/accounting.h"
#include "tables/fleet.h"
#include "tables/fleet_suite.h"
#include "ui/procedures.h"
#include "ui/warnings.h"
#include "ui/window_context.h"

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

#include <thread>

using namespace fleet;
using fm::FormWindow;
using forms_test::onModal;

namespace {

constexpr int kYear = 2024, kMonth = 12;

st::Decimal dec(const char* s) { return *st::Decimal::parse(QString::fromLatin1(s)); }
int32_t day(int y, int m, int d) { return st::dayNumber(y, m, d); }

// The fuel lines' form: its entries by their fields.
using L = db::KUR_B_Rec;
template <typename M>
QLineEdit* edit(FormWindow* w, M L::*m) {
    return qobject_cast<QLineEdit*>(w->control(m));
}
template <typename M>
bool type(FormWindow* w, M L::*m, const char* text) {
    QLineEdit* e = edit(w, m);
    if (!e) return false;
    e->setText(QString::fromUtf8(text));
    return w->accept(e);
}

class FuelWindows : public refs_test::RefsTest {
protected:
    void SetUp() override {
        RefsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerIntegrityProcedures();
        for (st::Table* t :
             {static_cast<st::Table*>(&ctx->table<db::KUR_K>()), static_cast<st::Table*>(&ctx->table<db::KUR_A>()),
              static_cast<st::Table*>(&ctx->table<db::KUR_B>()), static_cast<st::Table*>(&ctx->table<db::KUR_D>()),
              static_cast<st::Table*>(&ctx->table<db::KORTMA>()), static_cast<st::Table*>(&ctx->table<db::ZM15M>()),
              static_cast<st::Table*>(&ctx->table<db::MRM1>()), static_cast<st::Table*>(&ctx->table<db::FPAGRA>()),
              static_cast<st::Table*>(&ctx->table<db::F18B>())}) {
            ASSERT_TRUE(t->create());
            t->close();
        }
        ASSERT_TRUE(add(1, 5, QStringLiteral("Petraitis Petras")));
        ASSERT_TRUE(add(1, 6, QStringLiteral("Jonaitis Jonas")));
        holder(5, "c-2");
        holder(5, "C-1");  // lower case sorts with upper case: C-1 comes first
        holder(6, "D-1");
    }
    template <typename D>
    st::Tbl<D>& open() {
        auto& t = ctx->table<D>();
        if (!t.isOpen()) {
            EXPECT_TRUE(t.open());
        }
        return t;
    }
    void holder(int16_t ma, const char* card) {
        auto& k = open<db::KORTMA>();
        k.clear();
        k.rec.MA = ma;
        k.rec.KORT_NR = QString::fromLatin1(card);
        ASSERT_TRUE(k.add());
    }
    void document(int y, int m, int d, const char* series, int32_t dn, uint8_t state = 3) {
        auto& k = open<db::KUR_K>();
        k.clear();
        k.rec.METAI = int16_t(y);
        k.rec.MENUO = uint8_t(m);
        k.rec.DAT = day(y, m, d);
        k.rec.SER = QString::fromLatin1(series);
        k.rec.DN = dn;
        k.rec.PERD_POZ = state;
        ASSERT_TRUE(k.add());
    }
    void line(int32_t date, const char* series, int32_t dn, int32_t nr, const char* k, int32_t handedBy = 0) {
        auto& a = open<db::KUR_A>();
        a.clear();
        a.rec.DAT = date;
        a.rec.SER = QString::fromLatin1(series);
        a.rec.DN = dn;
        a.rec.EIL_NR = nr;
        a.rec.NN = 1;
        a.rec.K = dec(k);
        a.rec.VID_DN = handedBy;
        a.rec.VID_DAT = handedBy ? date : 0;
        ASSERT_TRUE(a.add());
    }
    db::KUR_A_Rec stored(int32_t nr) {
        auto& a = open<db::KUR_A>();
        a.clear();
        a.rec.DAT = day(kYear, kMonth, 5);
        a.rec.SER = QStringLiteral("AA");
        a.rec.DN = 10;
        a.rec.EIL_NR = nr;
        EXPECT_TRUE(a.get(db::KUR_A::INV_KEY));
        return a.rec;
    }
    // The details window of document AA 10, on its first purchase line.
    std::unique_ptr<kuras_a> details() {
        auto& k = open<db::KUR_K>();
        k.clear();
        k.rec.METAI = kYear;
        k.rec.MENUO = kMonth;
        k.setFrom(db::KUR_K::INV_KEY);
        EXPECT_TRUE(k.next());
        return std::make_unique<kuras_a>(*ctx);
    }
    // One detail line through the form: the fields typed, then "Tęsti".
    // A form the body leaves open is a failure, closed so the test goes on.
    std::function<void(FormWindow*)> closing(std::function<void(FormWindow*)> body) {
        return [this, body](FormWindow* f) {
            body(f);
            if (f->isVisible()) {
                QStringList said;
                for (const auto& m : seam.shown) said << m.text;
                ADD_FAILURE() << "the form stayed open; said: " << said.join(QLatin1Char('|')).toStdString();
                f->cancel();
                if (f->isVisible()) f->done(0);
            }
        };
    }
    int insert(kuras_a& w, std::function<void(FormWindow*)> body) {
        int seen = 0;
        QTimer* t = onModal<FormWindow>(closing(body), &seen);
        w.details().view().update(fm::R_INSERT);
        if (!seen) delete t;
        QCoreApplication::processEvents();
        return seen;
    }
    QStringList marks(kuras_a& w) {
        QStringList out;
        for (const auto& row : w.lines().view().page()) out << row.cells.value(0) + row.cells.value(1);
        return out;
    }
};

TEST_P(FuelWindows, SplitsAPurchaseLineUpToItsQuantity) {
    document(kYear, kMonth, 5, "AA", 10);
    line(day(kYear, kMonth, 5), "AA", 10, 1, "100.000");
    line(day(kYear, kMonth, 5), "AA", 10, 2, "8.000", 44);  // handed over
    std::unique_ptr<kuras_a> w = details();
    ASSERT_EQ(w->lines().view().page().size(), 2u);
    EXPECT_EQ(w->quantity()->text(), QStringLiteral("Kvite: 100.000"));

    // The first line: number 1, no holder; a holder brings his first card.
    EXPECT_EQ(insert(*w,
                     [](FormWindow* f) {
                         EXPECT_EQ(f->windowTitle(), QStringLiteral("Kuro detalizacija - 2024.12.05 AA 10"));
                         EXPECT_EQ(edit(f, &L::MA)->text().trimmed(), QString());
                         EXPECT_TRUE(type(f, &L::MA, "5"));
                         EXPECT_EQ(edit(f, &L::KORT_NR)->text().trimmed(), QStringLiteral("C-1"));
                         EXPECT_TRUE(type(f, &L::CEK_NR, "R-1"));
                         EXPECT_TRUE(type(f, &L::K, "40"));
                         f->ok();
                     }),
              1);
    // The next: number 2, the last holder with his first card; at most 60.
    EXPECT_EQ(insert(*w,
                     [this](FormWindow* f) {
                         EXPECT_EQ(edit(f, &L::MA)->text().trimmed(), QStringLiteral("5"));
                         EXPECT_EQ(edit(f, &L::KORT_NR)->text().trimmed(), QStringLiteral("C-1"));
                         edit(f, &L::KORT_NR)->clear();
                         seam.shown.clear();
                         EXPECT_FALSE(f->accept(edit(f, &L::KORT_NR)));
                         ASSERT_EQ(seam.shown.size(), 1u);
                         EXPECT_EQ(seam.shown[0].text, QStringLiteral("Kortelės numerį įvesti būtina"));
                         EXPECT_TRUE(type(f, &L::KORT_NR, "C-1"));
                         EXPECT_TRUE(type(f, &L::CEK_NR, "R-2"));
                         EXPECT_FALSE(type(f, &L::K, "60.001"));
                         EXPECT_EQ(seam.shown.back().text, QStringLiteral("Per didelis kiekis"));
                         EXPECT_TRUE(type(f, &L::K, "60"));
                         f->ok();
                     }),
              1);
    EXPECT_EQ(stored(1).K_PASK.value().toString(3), QStringLiteral("100.000"));
    EXPECT_EQ(marks(*w).value(0), QStringLiteral("*"));  // split, not handed over
    EXPECT_EQ(w->detailed()->text(), QStringLiteral("Detalizuota: 100.000"));
    // Fully split: an insert opens nothing.
    EXPECT_EQ(insert(*w, [](FormWindow* f) { f->cancel(); }), 0);

    // 60 becomes 55.5: 95.500 split and the line marked.
    w->details().view().last();
    int seen = 0;
    onModal<FormWindow>(closing([](FormWindow* f) {
                            EXPECT_TRUE(type(f, &L::K, "55.5"));
                            f->ok();
                        }),
                        &seen);
    w->details().view().update(fm::R_CHANGE);
    QCoreApplication::processEvents();
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(stored(1).K_PASK.value().toString(3), QStringLiteral("95.500"));
    EXPECT_EQ(marks(*w).value(0), QStringLiteral("*?"));

    // Deleting it takes its links and lowers the split.
    {
        auto& l = open<db::KUR_D>();
        for (int link : {1, 2}) {
            l.clear();
            l.rec.DAT = day(kYear, kMonth, 5);
            l.rec.SER = QStringLiteral("AA");
            l.rec.DN = 10;
            l.rec.EIL_NRA = 1;
            l.rec.EIL_NRB = 2;
            l.rec.PERD_NR = int16_t(link);
            l.rec.VID_DN = 70 + link;
            ASSERT_TRUE(l.add());
        }
    }
    w->details().view().last();
    seam.answers = {ui::B_OK};  // warning 32: delete
    w->details().view().update(fm::R_DELETE);
    QCoreApplication::processEvents();
    EXPECT_EQ(stored(1).K_PASK.value().toString(3), QStringLiteral("40.000"));
    EXPECT_EQ(ctx->table<db::KUR_D>().records(), 0);

    // Thousandths add up: 0.005 + 0.006.
    for (const char* k : {"0.005", "0.006"})
        insert(*w, [k](FormWindow* f) {
            EXPECT_TRUE(type(f, &L::CEK_NR, "R-3"));
            EXPECT_TRUE(type(f, &L::K, k));
            f->ok();
        });
    EXPECT_EQ(w->detailed()->text(), QStringLiteral("Detalizuota: 40.011"));

    // The handed-over line refuses every edit.
    w->lines().view().last();
    QCoreApplication::processEvents();
    EXPECT_EQ(insert(*w, [](FormWindow* f) { f->cancel(); }), 0);
    EXPECT_EQ(stored(2).K_PASK.value().toString(3), QStringLiteral("0.000"));

    // Closed, the document's marks follow its lines.
    const int64_t at = ctx->table<db::KUR_K>().position();
    w.reset();
    ASSERT_TRUE(documentState(*ctx, at));
    auto& k = open<db::KUR_K>();
    ASSERT_TRUE(k.getPosition(at));
    EXPECT_EQ(int(k.rec.PERD_POZ), 3);
}

// Two stations writing detail lines of one purchase line at once end with
// its split total equal to the sum of its detail lines.
TEST_P(FuelWindows, TwoStationsSplittingOneLineKeepItsTotal) {
    document(kYear, kMonth, 5, "AA", 10);
    line(day(kYear, kMonth, 5), "AA", 10, 1, "100.000");
    auto write = [this](st::Context& c, int nr, const char* k) {
        auto& b = c.table<db::KUR_B>();
        auto& a = c.table<db::KUR_A>();
        EXPECT_TRUE((b.isOpen() || b.open()) && (a.isOpen() || a.open()));
        for (int round = 0; round < 20; ++round) {
            if (!c.begin(10, {&a, &b})) continue;
            b.clear();
            b.rec.DAT = day(kYear, kMonth, 5);
            b.rec.SER = QStringLiteral("AA");
            b.rec.DN = 10;
            b.rec.EIL_NRA = 1;
            b.rec.EIL_NR = nr * 100 + round;
            b.rec.K = dec(k);
            if (b.add() && recountSplit(c, day(kYear, kMonth, 5), QStringLiteral("AA"), 10, 1) && c.commit()) continue;
            c.rollback();
        }
    };
    st::Context other(inst.store());
    std::thread second([&] { write(other, 2, "2.000"); });
    write(*ctx, 1, "1.000");
    second.join();
    db::KUR_A_Rec a = stored(1);
    st::Decimal sum(0, 3);
    auto& b = open<db::KUR_B>();
    b.set(db::KUR_B::INV_KEY);
    while (b.next()) sum += b.rec.K.value();
    EXPECT_GT(sum, dec("0"));
    EXPECT_EQ(a.K_PASK.value().toString(3), sum.rounded(3).toString(3));
}

// The month spinner across the year, the clean-up and collection on a
// worker, and the tabs.
TEST_P(FuelWindows, TheDocumentsWindowStepsMonthsAndCleansThemUp) {
    // December: AA is in the accounting with a link to a transfer that is
    // gone; BB is no longer in the accounting.
    document(kYear, 12, 5, "AA", 10, 0);
    line(day(kYear, 12, 5), "AA", 10, 1, "10.000");
    document(kYear, 12, 6, "BB", 11, 0);
    line(day(kYear, 12, 6), "BB", 11, 1, "5.000");
    {
        auto& h = open<db::FPAGRA>();
        h.clear();
        h.rec.DOKNR = 865;
        h.rec.DATA = day(kYear, 12, 5);
        h.rec.SER = QStringLiteral("AA");
        h.rec.DN = 10;
        ASSERT_TRUE(h.add());
        // January's purchase, with a line of fuel.
        h.rec.DATA = day(kYear + 1, 1, 2);
        h.rec.SER = QStringLiteral("JJ");
        h.rec.DN = 1;
        ASSERT_TRUE(h.add());
        auto& m = open<db::ZM15M>();
        m.clear();
        m.rec.NN = 1;
        m.rec.VK = QStringLiteral("KURAS_S");
        ASSERT_TRUE(m.add());
        auto& f = open<db::F18B>();
        f.clear();
        f.rec.DOKNR = 865;
        f.rec.DATA = day(kYear + 1, 1, 2);
        f.rec.SER = QStringLiteral("JJ");
        f.rec.DN = 1;
        f.rec.EIL_NR = 1;
        f.rec.NN = 1;
        f.rec.KIEKIS = dec("7.000");
        ASSERT_TRUE(f.add());
        // The AA line's own purchase line, so the collection keeps it.
        f.rec.DATA = day(kYear, 12, 5);
        f.rec.SER = QStringLiteral("AA");
        f.rec.DN = 10;
        f.rec.KIEKIS = dec("10.000");
        ASSERT_TRUE(f.add());
        auto& l = open<db::KUR_D>();
        l.clear();
        l.rec.DAT = day(kYear, 12, 5);
        l.rec.SER = QStringLiteral("AA");
        l.rec.DN = 10;
        l.rec.EIL_NRA = 1;
        l.rec.PERD_NR = 1;
        l.rec.VID_DAT = day(kYear, 12, 31);
        l.rec.VID_DN = 99;
        ASSERT_TRUE(l.add());
    }
    for (st::Table* t : {static_cast<st::Table*>(&ctx->table<db::KUR_K>()), static_cast<st::Table*>(&ctx->table<db::KUR_A>()),
                         static_cast<st::Table*>(&ctx->table<db::KUR_D>()), static_cast<st::Table*>(&ctx->table<db::FPAGRA>()),
                         static_cast<st::Table*>(&ctx->table<db::F18B>()), static_cast<st::Table*>(&ctx->table<db::ZM15M>()),
                         static_cast<st::Table*>(&ctx->table<db::KORTMA>())})
        t->close();
    kuras_k w(*ctx);
    // January of the next year, stepped down into December: cleaned up.
    w.setPeriod(kYear + 1, 1);
    EXPECT_EQ(w.documents().view().page().size(), 1u);  // JJ, collected
    EXPECT_TRUE(w.viewButton()->isEnabled());
    w.monthSpin()->setValue(0);
    EXPECT_EQ(w.year(), kYear);
    EXPECT_EQ(w.month(), 12);
    ASSERT_EQ(w.documents().view().page().size(), 1u);
    EXPECT_EQ(w.documents().view().page()[0].cells.value(3), QStringLiteral("AA"));
    EXPECT_TRUE(w.transfers().view().empty());  // the dead link is gone
    // Up from December: January of the next year.
    w.monthSpin()->setValue(13);
    EXPECT_EQ(w.year(), kYear + 1);
    EXPECT_EQ(w.month(), 1);
    // The holders' tab hides the documents and their buttons.
    w.show();
    w.setTab(1);
    EXPECT_FALSE(w.documents().isVisible());
    EXPECT_FALSE(w.viewButton()->isVisible());
    EXPECT_TRUE(w.holders().isVisible());
    EXPECT_EQ(w.holders().view().page().size(), 3u);
    w.setTab(2);
    EXPECT_TRUE(w.documents().isVisible());
    EXPECT_TRUE(w.transfers().isVisible());
    // An empty month: "Peržiūra" and the date entry are off.
    w.setPeriod(kYear + 1, 2);
    EXPECT_TRUE(w.documents().view().empty());
    EXPECT_FALSE(w.viewButton()->isEnabled());
    EXPECT_FALSE(w.dateEntry()->isEnabled());
    // The transfers' question, asked by the worker, comes up on the
    // window's thread; "&Ne" changes nothing.
    seam.shown.clear();
    seam.answers = {2};
    w.transfer();
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.shown[0].text, QStringLiteral("Ar kurti vidinio perdavimo dokumentus?"));
    EXPECT_TRUE(w.isEnabled());
}

TEST_P(FuelWindows, ACharacterTypedOnTheDocumentsStartsTheDateThatLocatesThem) {
    // The window opens on today's month, with its rows as they are.
    const QDate today = QDate::currentDate();
    document(today.year(), today.month(), 3, "AA", 10);
    document(today.year(), today.month(), 10, "BB", 11);
    document(today.year(), today.month(), 20, "CC", 12);
    kuras_k w(*ctx);
    w.show();
    QTableWidget* list = w.documents().list();
    QLineEdit* date = w.dateEntry();
    ASSERT_EQ(w.documents().view().page().size(), 3u);
    EXPECT_EQ(w.focusWidget(), list);
    auto highlighted = [&] { return w.documents().view().page()[size_t(w.documents().view().current())].cells.value(3); };
    // The first character moves the focus to the date with it typed there;
    // the list stays where it was.
    QTest::keyClicks(list, QStringLiteral("1"));
    EXPECT_EQ(w.focusWidget(), date);
    EXPECT_EQ(date->text(), QStringLiteral("1"));
    EXPECT_EQ(highlighted(), QStringLiteral("AA"));
    // The 11th: the first document of that day or later, the date emptied
    // and the focus back on the list.
    QTest::keyClicks(date, QStringLiteral("1.%1.%2").arg(today.month()).arg(today.year()));
    QTest::keyClick(date, Qt::Key_Return);
    EXPECT_EQ(highlighted(), QStringLiteral("CC"));
    EXPECT_TRUE(date->text().isEmpty());
    EXPECT_EQ(w.focusWidget(), list);
    // A day that is no date locates nothing.
    QTest::keyClicks(list, QStringLiteral("3"));
    QTest::keyClicks(date, QStringLiteral("2.13.2024"));
    QTest::keyClick(date, Qt::Key_Return);
    EXPECT_EQ(highlighted(), QStringLiteral("CC"));
    // Beside the transfers the date is hidden and typing on the list takes
    // nothing.
    w.setTab(2);
    list->setFocus();
    QTest::keyClicks(list, QStringLiteral("5"));
    EXPECT_FALSE(date->isVisible());
    EXPECT_EQ(w.focusWidget(), list);
    EXPECT_EQ(highlighted(), QStringLiteral("CC"));
    w.setTab(0);
    EXPECT_TRUE(date->isVisible());
}

// The window the menu opens keeps its own context, kept after the window's
// own table uses: closing it lets go of those tables first and of the
// context last (the other way round, the tables were used after they were
// gone).
TEST_P(FuelWindows, TheDocumentsWindowFromTheMenuLetsGoOfItsTablesBeforeItsContext) {
    registerFuelProcedures(ui::procedures());
    int stillUsed = -1;
    ui::setContextMaker([&stillUsed](st::Store& s) {
        return std::shared_ptr<st::Context>(new st::Context(s), [&stillUsed](st::Context* c) {
            stillUsed = c->table<db::KUR_K>().used();
            delete c;
        });
    });
    ui::Launch l;
    l.procedure = QStringLiteral("kuras_k");
    l.ctx = ctx.get();
    ui::procedures().start(l);
    ui::setContextMaker(nullptr);
    kuras_k* w = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* k = qobject_cast<kuras_k*>(t)) w = k;
    ASSERT_NE(w, nullptr);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(stillUsed, 0);
}

// The fuel-card holders' list says what its buttons do.
TEST_P(FuelWindows, TheHoldersListsButtonsSayWhatTheyDo) {
    QStringList tips;
    onModal<fm::BrowseWindow>([&](fm::BrowseWindow* b) {
        for (QPushButton* x : {b->selectButton(), b->insertButton(), b->changeButton(), b->deleteButton(), b->closeButton()})
            tips << x->toolTip();
        b->doClose();
    });
    fm::callWith(*ctx, fm::R_SELECT, [&] { kortma_t(*ctx); });
    EXPECT_EQ(tips, (QStringList{QStringLiteral("Išrinkti pažymėtą įrašą."), QStringLiteral("Įterpti naują įrašą"),
                                 QStringLiteral("Redaguoti pažymėtą įrašą."), QStringLiteral("Šalinti pažymėtą įrašą."),
                                 QStringLiteral("Uždaryti langą")}));
}

// The holders' list as a clerk keeps it: a holder's card entered (a blank
// number refused), its number changed and the row deleted, in the order of
// the holder's code and then the card's number.
TEST_P(FuelWindows, TheHoldersListEntersChangesAndDeletesACard) {
    auto numbers = [](fm::BrowseWindow* b) {
        QStringList out;
        for (const fm::PageRow& r : b->view().page()) out << r.cells.value(0).trimmed() + QLatin1Char(' ') + r.cells.value(2);
        return out;
    };
    auto entry = [](FormWindow* w, const char* name) {
        for (QLineEdit* e : w->findChildren<QLineEdit*>())
            if (e->objectName() == QString::fromLatin1(name)) return e;
        return static_cast<QLineEdit*>(nullptr);
    };
    onModal<fm::BrowseWindow>([&](fm::BrowseWindow* b) {
        EXPECT_EQ(numbers(b), (QStringList{"5 C-1", "5 c-2", "6 D-1"}));
        onModal<FormWindow>([&](FormWindow* w) {
            QLineEdit* ma = entry(w, "MA");
            QLineEdit* card = entry(w, "KORT_NR");
            ASSERT_TRUE(ma && card);
            ma->setText(QStringLiteral("6"));
            w->accept(ma);
            seam.shown.clear();
            w->ok();
            EXPECT_TRUE(w->isVisible()) << "a card needs its number";
            ASSERT_FALSE(seam.shown.empty());
            EXPECT_EQ(seam.shown.back().text, QStringLiteral("Kortelės numerį įvesti būtina"));
            card->setText(QStringLiteral("A-7"));
            w->accept(card);
            w->ok();
            EXPECT_FALSE(w->isVisible());
        });
        b->doInsert();
        EXPECT_EQ(numbers(b), (QStringList{"5 C-1", "5 c-2", "6 A-7", "6 D-1"}));
        b->view().setCurrent(2);
        onModal<FormWindow>([&](FormWindow* w) {
            QLineEdit* card = entry(w, "KORT_NR");
            ASSERT_TRUE(card);
            card->setText(QStringLiteral("A-8"));
            w->accept(card);
            w->ok();
        });
        b->doChange();
        EXPECT_EQ(numbers(b), (QStringList{"5 C-1", "5 c-2", "6 A-8", "6 D-1"}));
        b->view().setCurrent(0);
        seam.answers = {1};  // the delete's question answered yes
        b->doDelete();
        EXPECT_EQ(numbers(b), (QStringList{"5 c-2", "6 A-8", "6 D-1"}));
        b->doClose();
    });
    kortma_t(*ctx);
}

INSTANTIATE_TEST_SUITE_P(Backends, FuelWindows, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

}  // namespace
