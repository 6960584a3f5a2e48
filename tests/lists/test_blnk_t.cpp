// The window "Dokumentų serijos" and the series check of a series field:
// which series and blanks are listed, how the three lists follow the
// highlighted series, and what a choice gives the document.
#include "forms/browse.h"
#include "lists/blnk_t.h"
#include "lists_fixture.h"
#include "tables/suite.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace lists_test;
using forms_test::onModal;
using namespace series;

namespace {

// Checks the series window and SER_E, which lets a document take its series and number, on a small
// set of series and blanks. SetUp writes series as PAVAD records and blanks through BLNK; in the
// window, the list of free blanks is the one declared on BLNKA and the list of spoiled ones is on
// BLNK. The call member carries the blank type and the optional rule on allowed series, and tests
// adjust it before opening anything. Window scripts are registered first, because the opening call
// returns after the dialog closes.
class SeriesWindow : public ListsTest {
protected:
    void SetUp() override {
        ListsTest::SetUp();
        // The base SetUp may have skipped and left ctx null, which the table calls below would
        // dereference.
        if (IsSkipped()) return;
        table<db::PAVAD>();
        table<db::BLNK>();
        table<db::BLNKA>();
        table<db::TAISEIL>();
        addSeries("AB", 1, 3, HrOrders, "pirmoji");
        addSeries("AC", 10, 11, HrOrders);
        addSeries("TR", 1, 5, TripOrders);
        // These two names agree in their first 15 characters, the part their blanks are stored
        // under. Their ranges, 1 to 2 and 3 to 4, are what tells the free blanks of one from those
        // of the other.
        addSeries("ILGASPAVADINIMA-A", 1, 2, HrOrders);
        addSeries("ILGASPAVADINIMA-B", 3, 4, HrOrders);
        for (int n = 1; n <= 5; ++n) addBlank("AB", n, HrOrders);  // 4 and 5 lie outside the series
        // Number 7 is outside AB's range 1 to 3 and is still expected in the spoiled list, so the
        // range limits free blanks but not spoiled ones.
        addBlank("AB", 7, HrOrders, Spoiled, st::dayNumber(QDate(2026, 3, 2)), 7);
        addBlank("AC", 10, HrOrders);
        addBlank("TR", 1, TripOrders);
        for (int n = 1; n <= 4; ++n) addBlank("ILGASPAVADINIMA", n, HrOrders);
        // Belongs to neither range, so it must appear under both long-named series.
        addBlank("ILGASPAVADINIMA", 9, HrOrders, Spoiled);
        call.BLNK_TIP = HrOrders;
    }
    void addSeries(const char* name, int first, int last, int type, const char* remark = "") {
        auto& p = table<db::PAVAD>();
        p.clear();
        p.rec.ZNR = kSeriesList;
        // Codes follow the number of records, so each added series gets a new one as long as none
        // is deleted: starting from an empty table, the five in SetUp get 1 to 5.
        p.rec.KOD = int16_t(p.records() + 1);
        p.rec.PAV = QString::fromLatin1(name);
        p.rec.ASM_KOD = QString::fromLatin1(remark);
        // PAP1 and PAP2 are the first and last number of the series, both included: 1 and 3 list
        // the blanks 1, 2 and 3.
        p.rec.PAP1 = first;
        p.rec.PAP2 = last;
        // The type is kept as text, which is why "7" and "07" can be told apart by one window and
        // count as equal in another.
        p.rec.STR3 = QString::number(type);
        ASSERT_TRUE(p.add());
    }
    void addBlank(const char* ser, int nr, int type, int state = Free, int32_t date = 0, int32_t dn = 0) {
        auto& b = table<db::BLNK>();
        b.clear();
        b.rec.TIP = uint8_t(type);
        b.rec.POZ = uint8_t(state);
        b.rec.SER = QString::fromLatin1(ser);
        b.rec.NR = nr;
        b.rec.DATA = date;
        b.rec.DN = dn;
        ASSERT_TRUE(b.add());
    }
    // Reads through a second context, so it sees what was stored. It covers blanks of type
    // HrOrders and returns -1 when the blank is found in none of the four states.
    int stateOf(const char* ser, int nr) {
        auto c = other();
        auto& b = testing_support::createOpen<db::BLNK>(*c);
        // The lookup fills in the state along with type, series and number, so the state cannot
        // simply be read: each one is tried until a record is found.
        for (int s : {0, 1, 2, 3}) {
            b.clear();
            b.rec.TIP = HrOrders;
            b.rec.POZ = uint8_t(s);
            b.rec.SER = QString::fromLatin1(ser);
            b.rec.NR = nr;
            if (b.get(db::BLNK::SER_KEY)) return s;
        }
        return -1;
    }
    // Tells the lists in the dialog apart by their declared table and returns null if none
    // matches.
    static fm::BrowseWindow* listOf(QDialog* w, const char* table) {
        for (auto* b : w->findChildren<fm::BrowseWindow*>())
            if (b->view().decl().tableName == QLatin1String(table)) return b;
        return nullptr;
    }
    // Reads the rows of the current page of the view, not the whole table; the test data is small
    // enough for that to be the full list.
    static QStringList column(fm::BrowseWindow* b, int col) {
        QStringList c;
        for (const auto& r : b->view().page()) c << r.cells.value(col);
        return c;
    }
    static void highlight(fm::BrowseWindow* series, const QString& name) {
        for (size_t i = 0; i < series->view().page().size(); ++i)
            if (series->view().page()[i].cells.value(0) == name) {
                // Setting the current row and redisplaying stands in for a user's move, and the
                // lists of blanks are expected to follow it. The search is by full name, so the
                // two long names stay distinct.
                series->view().setCurrent(int(i));
                series->redisplay();
                return;
            }
        ADD_FAILURE() << "no series " << name.toStdString();
    }
    // Runs the window; `body` drives it.
    int run(std::function<void(QDialog*)> body, bool onSpoiled = false) {
        int seen = 0;
        // The counter makes the test fail if the dialog never opened and the checks in body never
        // ran.
        onModal<QDialog>(std::move(body), &seen);
        fm::GLOBALREQUEST(*ctx) = fm::R_SELECT;
        int r = lists::BLNK_T(*ctx, call, onSpoiled);
        EXPECT_EQ(seen, 1);
        return r;
    }
    SeriesCall call;
};

TEST_P(SeriesWindow, ListsTheTypesAllowedSeriesAndEachSeriesOwnRange) {
    // Refuses AC by its name although its type fits, while TR is left out by its type.
    call.allowed = [](const QString& s) { return !s.startsWith(QLatin1String("AC")); };
    int r = run([](QDialog* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Dokumentų serijos"));
        auto* series = listOf(w, "PAVAD");
        auto* free = listOf(w, "BLNKA");
        auto* spoiled = listOf(w, "BLNK");
        ASSERT_TRUE(series && free && spoiled);
        // Another type (TR) and a series the rule set forbids (AC) are not listed.
        EXPECT_EQ(column(series, 0), (QStringList{"AB", "ILGASPAVADINIMA-A", "ILGASPAVADINIMA-B"}));
        EXPECT_EQ(column(series, 1).value(0), QStringLiteral("pirmoji"));
        // AB's free numbers within 1..3 only.
        EXPECT_EQ(column(free, 2), (QStringList{"1", "2", "3"}));
        EXPECT_EQ(column(spoiled, 2), (QStringList{"7"}));
        EXPECT_EQ(column(spoiled, 3), (QStringList{"2026.03.02"}));
        EXPECT_EQ(column(spoiled, 5), (QStringList{"Likutis"}));
        EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("seriesName"))->text(), QStringLiteral("Serija: AB"));
        // Two series sharing their first 15 characters: the same blanks,
        // each within its own range, and the same spoiled blanks.
        highlight(series, QStringLiteral("ILGASPAVADINIMA-A"));
        EXPECT_EQ(column(free, 2), (QStringList{"1", "2"}));
        EXPECT_EQ(column(spoiled, 2), (QStringList{"9"}));
        highlight(series, QStringLiteral("ILGASPAVADINIMA-B"));
        EXPECT_EQ(column(free, 2), (QStringList{"3", "4"}));
        EXPECT_EQ(column(spoiled, 2), (QStringList{"9"}));
        // The number field finds the first free blank at or above it.
        highlight(series, QStringLiteral("AB"));
        // The locator belongs to the list of free blanks, which must have returned to AB's range
        // before 2 can be found in it.
        QLineEdit* number = free->locatorEntry(0);
        number->setText(QStringLiteral("2"));
        QTest::keyClick(number, Qt::Key_Return);
        EXPECT_EQ(cell(free->list(), free->view().current(), 2), QStringLiteral("2"));
        // The embedded lists may carry buttons with the same caption, so the one to press is
        // picked by being visible within the dialog. The loop stops there because the click closes
        // the window.
        for (auto* b : w->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("Uždaryti") && b->isVisibleTo(w)) {
                b->click();
                break;
            }
    });
    EXPECT_EQ(r, fm::RS_CANCELLED);
    // Closing without a choice must leave no branch recorded, in contrast to SAKA_FREE after a
    // free blank is taken.
    EXPECT_EQ(lists::SER_SAKA(*ctx), lists::SAKA_NONE);
}

TEST_P(SeriesWindow, OpenedByF3ShowsTheFirstSeriesSpoiledBlanks) {
    run(
        [](QDialog* w) {
            auto* sheet = w->findChild<QTabWidget*>();
            // The true passed to run makes the window start on its third tab, index 2, without a
            // click.
            EXPECT_EQ(sheet->currentIndex(), 2);
            EXPECT_EQ(sheet->tabText(2), QStringLiteral("Sugadinti dokumentai"));
            // Column 1 is the series. AB comes first in the list of series, so its single spoiled
            // blank is the one shown.
            EXPECT_EQ(column(listOf(w, "BLNK"), 1), (QStringList{"AB"}));
            w->reject();
        },
        true);
}

TEST_P(SeriesWindow, EmptyListsAreDisabledWithTheirButtons) {
    // Leaves TR as the one matching series, with a free blank 1 and nothing spoiled. One list is
    // therefore empty while its neighbour stays usable.
    call.BLNK_TIP = TripOrders;
    {
        // TR has no spoiled blank.
    }
    run([](QDialog* w) {
        auto* spoiled = listOf(w, "BLNK");
        EXPECT_TRUE(spoiled->view().empty());
        EXPECT_FALSE(spoiled->list()->isEnabled());
        EXPECT_FALSE(spoiled->selectButton()->isEnabled());
        EXPECT_TRUE(listOf(w, "BLNKA")->selectButton()->isEnabled());
        w->reject();
    });
}

TEST_P(SeriesWindow, ChoosingAFreeBlankIssuesItAndTheSameSeriesKeepsTheNumber) {
    // Both variables run through all three calls below: each call receives the series and number
    // that the one before it left, so the order of the steps matters.
    QString ser, dn;
    const int32_t date = st::dayNumber(QDate(2026, 4, 1));
    onModal<QDialog>([](QDialog* w) {
        auto* free = listOf(w, "BLNKA");
        free->view().setCurrent(1);  // AB 2
        free->redisplay();
        free->selectButton()->click();
    });
    EXPECT_EQ(lists::SER_E(*ctx, call, Qt::Key_F4, date, ser, dn), Outcome::Issued);
    EXPECT_EQ(lists::SER_SAKA(*ctx), lists::SAKA_FREE);
    EXPECT_EQ(ser, QStringLiteral("AB"));
    EXPECT_EQ(dn, QStringLiteral("2"));
    EXPECT_EQ(stateOf("AB", 2), Issued);
    // The window shows the series given last; choosing it again keeps the number.
    onModal<QDialog>([](QDialog* w) {
        EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("usedSeries"))->text(), QStringLiteral("Serija naudota dokumente: AB"));
        // AB is already the document's series with number 2, so choosing it must not draw another
        // number. Blank 1, the lowest free one, staying Free confirms that.
        listOf(w, "PAVAD")->selectButton()->click();
    });
    EXPECT_EQ(lists::SER_E(*ctx, call, Qt::Key_F2, date, ser, dn), Outcome::Unchanged);
    EXPECT_EQ(dn, QStringLiteral("2"));
    EXPECT_EQ(stateOf("AB", 1), Free);
    // A spoiled blank is issued again with the new document's number.
    onModal<QDialog>([](QDialog* w) { listOf(w, "BLNK")->selectButton()->click(); });
    EXPECT_EQ(lists::SER_E(*ctx, call, Qt::Key_F3, date, ser, dn), Outcome::Issued);
    EXPECT_EQ(dn, QStringLiteral("7"));
    // Both blanks are checked, since the document holds one number at a time: 7 goes from spoiled
    // to issued and 2 goes back to free.
    EXPECT_EQ(stateOf("AB", 7), Issued);
    EXPECT_EQ(stateOf("AB", 2), Free);  // the number given before is released
    EXPECT_TRUE(shown.timers.empty());
}

TEST_P(SeriesWindow, ABlankTakenMeanwhileIsReportedAsUsed) {
    QString ser, dn;
    onModal<QDialog>([this](QDialog* w) {
        auto* free = listOf(w, "BLNKA");
        // Another workstation takes AB 1 while the window shows it free.
        auto c = other();
        auto& b = testing_support::createOpen<db::BLNK>(*c);
        b.clear();
        b.rec.TIP = HrOrders;
        b.rec.POZ = Free;
        b.rec.SER = "AB";
        b.rec.NR = 1;
        // The lookup includes the state Free, so it also confirms that nobody has taken AB 1
        // before this second context does.
        ASSERT_TRUE(b.get(db::BLNK::SER_KEY));
        b.rec.POZ = Issued;
        ASSERT_TRUE(b.put());
        // The list still shows AB 1 as its highlighted row, read before the change. The choice
        // therefore has to be checked against the store, and ser must stay empty when it fails.
        free->selectButton()->click();
    });
    EXPECT_EQ(lists::SER_E(*ctx, call, Qt::Key_F4, 0, ser, dn), Outcome::UsedNumber);
    ASSERT_EQ(shown.timers.size(), 1u);
    EXPECT_EQ(shown.timers[0].caption, QStringLiteral("Dėmesio"));
    EXPECT_EQ(shown.timers[0].text, QStringLiteral("Šis numeris jau panaudotas!"));
    EXPECT_EQ(shown.timers[0].heading, QStringLiteral("Duomenų trūkumas"));
    EXPECT_TRUE(ser.isEmpty());
}

TEST_P(SeriesWindow, TypedSeriesWithoutFreeNumbersOrForbiddenIsReported) {
    QString ser = QStringLiteral("AC"), dn;
    {
        // Blank 10 is the only one added for AC, so deleting it leaves a series whose range, 10 to
        // 11, still stands but has no number to give.
        auto& b = table<db::BLNK>();
        b.clear();
        b.rec.TIP = HrOrders;
        b.rec.POZ = Free;
        b.rec.SER = "AC";
        b.rec.NR = 10;
        ASSERT_TRUE(b.get(db::BLNK::SER_KEY));
        ASSERT_TRUE(b.del());
    }
    // Key 0 stands for a series typed by hand: no window script is registered, and the outcome
    // comes from checking ser itself.
    EXPECT_EQ(lists::SER_E(*ctx, call, 0, 0, ser, dn), Outcome::NoFreeNumber);
    ASSERT_EQ(shown.timers.size(), 1u);
    EXPECT_EQ(shown.timers[0].text, QStringLiteral("Šioje serijoje AC laisvų numerių nėra !"));
    // A change flag: nothing is checked.
    EXPECT_EQ(lists::SER_E(*ctx, call, 0, 0, ser, dn, 1), Outcome::Unchanged);
    // AB still has free blanks, so the refusal can come from the rule alone.
    call.allowed = [](const QString&) { return false; };
    ser = QStringLiteral("AB");
    EXPECT_EQ(lists::SER_E(*ctx, call, 0, 0, ser, dn), Outcome::Refused);
    ASSERT_EQ(shown.timers.size(), 2u);
    EXPECT_EQ(shown.timers[1].caption, QStringLiteral("Dėmesio!"));
    EXPECT_EQ(shown.timers[1].text, QStringLiteral("Neleistina naudoti dokumento serija."));
    EXPECT_EQ(shown.timers[1].heading, QStringLiteral("Ribojami veiksmai"));
    // No call in this test has issued a blank, so the series given last is empty and the typed AB
    // is wiped.
    EXPECT_TRUE(ser.isEmpty());  // the series given last comes back
}

TEST_P(SeriesWindow, FleetWindowTakesTypeSevenAsTextAndShowsEverySpoiledWaybillBlank) {
    addSeries("WB", 1, 2, Waybills);
    {
        auto& p = table<db::PAVAD>();
        p.clear();
        p.rec.ZNR = kSeriesList;
        // A fixed code well above the counted ones, so it does not clash with those from
        // addSeries.
        p.rec.KOD = 99;
        p.rec.PAV = "WC";
        p.rec.STR3 = "07";  // the number 7, but not the text "7"
        ASSERT_TRUE(p.add());
    }
    addBlank("WB", 1, Waybills);
    // Number 5 is outside WB's range 1 to 2, and the next blank belongs to WC, which this window
    // does not list as a series. Both must still show among the spoiled ones.
    addBlank("WB", 5, Waybills, Spoiled);
    addBlank("WC", 6, Waybills, Spoiled);
    int seen = 0;
    onModal<QDialog>(
        [](QDialog* w) {
            EXPECT_EQ(column(listOf(w, "PAVAD"), 0), (QStringList{"WB"}));
            EXPECT_EQ(column(listOf(w, "BLNKA"), 2), (QStringList{"1"}));
            EXPECT_EQ(column(listOf(w, "BLNK"), 1), (QStringList{"WB", "WC"}));
            w->reject();
        },
        &seen);
    call.BLNK_TIP = HrOrders;  // the fleet window always shows waybills
    fm::GLOBALREQUEST(*ctx) = fm::R_SELECT;
    EXPECT_EQ(lists::BLNK_T_FLEET(*ctx, call), fm::RS_CANCELLED);
    EXPECT_EQ(seen, 1);
    // The HR window reads the type as a number: both series.
    onModal<QDialog>(
        [](QDialog* w) {
            EXPECT_EQ(column(listOf(w, "PAVAD"), 0), (QStringList{"WB", "WC"}));
            // Here the spoiled list follows the highlighted series, WB, so the blank of WC is left
            // out although its series is now listed.
            EXPECT_EQ(column(listOf(w, "BLNK"), 1), (QStringList{"WB"}));
            w->reject();
        },
        &seen);
    // This window does go by the type it is given, so it has to be set to waybills before the
    // second opening.
    call.BLNK_TIP = Waybills;
    fm::GLOBALREQUEST(*ctx) = fm::R_SELECT;
    lists::BLNK_T(*ctx, call);
    // Both scripts share the counter, so 2 means that each window opened once.
    EXPECT_EQ(seen, 2);
}

INSTANTIATE_TEST_SUITE_P(Backends, SeriesWindow, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

}  // namespace
