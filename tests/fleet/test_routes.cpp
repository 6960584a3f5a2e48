// The vehicle routes: the list and pick list, the route form and the
// printed list read back from its PDF, on both backends.
#include "../refs/refs_fixture.h"
#include "../report/tools.h"
#include "fleet/core/integrity_rules.h"
#include "fleet/waybills/mars_aut.h"
#include "fleet/waybills/marsrut_r.h"
#include "forms/browse.h"
#include "forms/form.h"
#include "forms/modal.h"
#include "report/output.h"
#include "support/preview_text.h"
#include "support/recording_host.h"
#include "support/rights.h"
#include "support/window_lookup.h"
#include "tables/fleet.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace fleet;
using fm::BrowseWindow;
using fm::FormWindow;
using forms_test::onModal;

namespace {

using window_test::column;
using window_test::editLabelled;

// Fixture for the route tests: the routes table is created and kept in use, and the helpers add
// rows, run the list as a modal window and read back the stored numbers. They all go through the
// one table object of ctx, so a pick in the list, a get or a stored() call replaces the record
// that the next step finds in rec.
class VehicleRoutes : public refs_test::RefsTest {
protected:
    void SetUp() override {
        RefsTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be asked for here before ctx is used.
        if (IsSkipped() || HasFatalFailure()) return;
        app::state().PROGID = 12;
        registerIntegrityProcedures();
        auto& t = ctx->table<db::MARS_AUT>();
        ASSERT_TRUE(t.create());
        use = std::make_unique<ui::TableUse>(t, 1);
    }
    void TearDown() override {
        // Released before the base teardown, because the use refers to a table of ctx and the
        // member's own destructor would run only after TearDown.
        use.reset();
        RefsTest::TearDown();
    }
    std::unique_ptr<ui::TableUse> use;
    // Adds a row through the shared buffer. The clear keeps fields of the previous row from
    // leaking in. Numbers may repeat or be 0, as the tests need both.
    void route(int nr, const QString& text, int km = 0, const QString& group = {}) {
        auto& t = ctx->table<db::MARS_AUT>();
        t.clear();
        t.rec.NUM = int16_t(nr);
        t.rec.MARSRUT = text;
        t.rec.KM = km;
        t.rec.GRUPE = group;
        ASSERT_TRUE(t.add());
    }
    // Runs the route list with the given request and returns its result. The handler is set up
    // before the call because mars_aut_t does not return until its window closes; body works on
    // the open window, and seen proves that exactly one window came up.
    int list(int request, std::function<void(BrowseWindow*)> body) {
        int seen = 0;
        onModal<BrowseWindow>(
            [&](BrowseWindow* b) {
                body(b);
                // A body that clicked the select button has already closed the window; a second
                // close is skipped so that the pick stays the result.
                if (b->isVisible()) b->closeButton()->click();
            },
            &seen);
        fm::GLOBALREQUEST(*ctx) = request;
        const int r = mars_aut_t(*ctx, nullptr);
        EXPECT_EQ(seen, 1);
        return r;
    }
    // The numbers in the table itself, not what a window shows, with repeats kept and number 0
    // included. They are sorted so that a comparison does not depend on the walk's order. The walk
    // moves the shared record, so read a picked route before calling this.
    std::vector<int> stored() {
        auto& t = ctx->table<db::MARS_AUT>();
        std::vector<int> out;
        t.clear();
        t.set(-1);
        while (t.next()) out.push_back(t.rec.NUM);
        std::sort(out.begin(), out.end());
        return out;
    }
    void forbidEditing() { testing_support::logInWithout(*ctx, 93); }
};

TEST_P(VehicleRoutes, SharedNumbersAreListedNumberZeroIsNotAndTypingFindsTheNextNumber) {
    route(20, QStringLiteral("Vilnius - Kaunas"), 104);
    route(7, QStringLiteral("Kaunas - Alytus"), 68);
    route(20, QStringLiteral("Vilnius - Trakai"), 28);
    route(0, QStringLiteral("Be numerio"), 5);
    route(12, QStringLiteral("Utena - Zarasai"), 52);
    const int r = list(fm::R_SELECT, [](BrowseWindow* b) {
        EXPECT_EQ(b->windowTitle(), QStringLiteral("Mršrutai"));
        EXPECT_TRUE(b->selectButton()->isDefault());
        EXPECT_EQ(b->selectButton()->text(), QStringLiteral("Pasirinkti"));
        // Listed by number although added as 20, 7, 20, 0, 12. The two rows numbered 20 keep the
        // order they were added in, which the distances 104 and 28 below confirm.
        EXPECT_EQ(column(b, 0), (QStringList{"7", "12", "20", "20"}));
        EXPECT_EQ(column(b, 2), (QStringList{"68", "52", "104", "28"}));
        const struct {
            const char* typed;
            // 12 is found exactly; 13 has no route, so the cursor goes on to the first row
            // numbered 20; 8 goes on to 12.
            const char* at;
        } cases[] = {{"12", "Utena - Zarasai"}, {"13", "Vilnius - Kaunas"}, {"8", "Utena - Zarasai"}};
        for (const auto& c : cases) {
            // Scrolling clears the locator, so each case starts afresh.
            b->view().first();
            QTest::keyClicks(b->list(), QString::fromLatin1(c.typed));
            // current() is an index into the loaded page, not a route number.
            EXPECT_EQ(b->view().page()[size_t(b->view().current())].cells.value(1), QString::fromUtf8(c.at)) << c.typed;
        }
        // The last case, 8, left the cursor on route 12, and that is the row the pick puts into
        // the table's buffer.
        b->selectButton()->click();
    });
    EXPECT_EQ(r, fm::RS_COMPLETED);
    EXPECT_EQ(ctx->table<db::MARS_AUT>().rec.MARSRUT.str(), QStringLiteral("Utena - Zarasai"));
    // Closed without a choice: cancelled; outside pick mode there is no
    // choice and closing completes.
    EXPECT_EQ(list(fm::R_SELECT, [](BrowseWindow*) {}), fm::RS_CANCELLED);
    // isVisibleTo asks about the button's own state relative to the window, so the answer does not
    // depend on whether the window itself is on screen.
    EXPECT_EQ(list(0, [](BrowseWindow* b) { EXPECT_FALSE(b->selectButton()->isVisibleTo(b)); }), fm::RS_COMPLETED);
}

TEST_P(VehicleRoutes, FormSavesAsTypedAsksBeforeDroppingAChangeAndDeletesAfterConfirming) {
    route(3, QStringLiteral("Kaunas - Kėdainiai"), 50);
    int forms = 0;
    list(0, [&](BrowseWindow* b) {
        // A repeated number and an empty group are saved as typed.
        onModal<FormWindow>(
            [](FormWindow* w) {
                EXPECT_EQ(w->windowTitle(), QStringLiteral("Maršrutas"));
                // Number 3 is already taken by the route added above.
                editLabelled(w, QStringLiteral("Nr.:"))->setText(QStringLiteral("3"));
                editLabelled(w, QStringLiteral("Maršrutas:"))->setText(QStringLiteral("Kaunas - Jonava"));
                editLabelled(w, QStringLiteral("Atstumas:"))->setText(QStringLiteral("32"));
                w->ok();
            },
            &forms);
        b->insertButton()->click();
        EXPECT_EQ(column(b, 1), (QStringList{"Kaunas - Kėdainiai", "Kaunas - Jonava"}));
        // A changed route cancelled: warning 23 answered No keeps the form,
        // Yes drops the change.
        seam.answers = {4, 2};
        // The two answers are used in turn, one for each cancel: the first leaves the form open,
        // the second closes it.
        onModal<FormWindow>(
            [](FormWindow* w) {
                editLabelled(w, QStringLiteral("Atstumas:"))->setText(QStringLiteral("99"));
                w->cancel();
                EXPECT_TRUE(w->isVisible());
                w->cancel();
            },
            &forms);
        b->changeButton()->click();
        // Still the stored 32 and not the typed 99, read at the cursor because the changed row is
        // the second one.
        EXPECT_EQ(column(b, 2).value(b->view().current()), QStringLiteral("32"));
        seam.answers = {1};  // warning 32: "Tęsti"
        b->deleteButton()->click();
        EXPECT_EQ(column(b, 1), QStringList{"Kaunas - Kėdainiai"});
    });
    // One form for the insert and one for the change; deleting asks its question without opening a
    // form.
    EXPECT_EQ(forms, 2);
    EXPECT_EQ(stored(), std::vector<int>{3});
}

TEST_P(VehicleRoutes, Flag93ListsPicksAndPrintsButChangesNothing) {
    route(1, QStringLiteral("Vilnius - Kaunas"), 104);
    forbidEditing();
    int forms = 0;
    // No form is expected. Should one open, this handler cancels it so that the test fails on the
    // count rather than hanging.
    QTimer* none = onModal<FormWindow>([](FormWindow* w) { w->cancel(); }, &forms);
    for (int request : {fm::R_INSERT, fm::R_CHANGE, fm::R_DELETE}) {
        auto& t = ctx->table<db::MARS_AUT>();
        t.clear();
        t.rec.NUM = 1;
        // Loads the stored route into the buffer again for the next request, since clear has just
        // emptied it.
        ASSERT_TRUE(t.get(db::MARS_AUT::NUM_KEY));
        // The answer that confirms a deletion lies ready, so a route that survives was kept by the
        // missing right and not by an unanswered question.
        seam.answers = {1};
        fm::GLOBALREQUEST(*ctx) = request;
        // Called directly, past the list and its buttons, so the form procedure itself has to
        // refuse.
        mars_aut_f(*ctx);
        EXPECT_EQ(fm::GLOBALRESPONSE(*ctx), fm::RS_CANCELLED) << request;
    }
    // The unused handler is removed before other modal windows are opened.
    delete none;
    EXPECT_EQ(forms, 0);
    EXPECT_EQ(stored(), std::vector<int>{1});
    EXPECT_EQ(list(fm::R_SELECT, [](BrowseWindow* b) { b->selectButton()->click(); }), fm::RS_COMPLETED);
    EXPECT_EQ(ctx->table<db::MARS_AUT>().rec.NUM, 1);
    RecordingHost h;
    EXPECT_EQ(marsrutReport(*ctx, h, rpt::ReportSession{}).response, 1);
    EXPECT_EQ(h.previews.size(), 1u);
}

TEST_P(VehicleRoutes, TheListsPrintButtonPrintsTheRoutes) {
    route(1, QStringLiteral("Vilnius - Kaunas"), 104);
    route(2, QStringLiteral("Utena - Zarasai"), 52);
    QTemporaryDir dir;
    QString text;
    int previews = 0;
    list(fm::R_NONE, [&](BrowseWindow* b) {
        // Set up before the click, because the preview opens while the click is being handled.
        testing_support::readPreview(dir.filePath(QStringLiteral("marsrutai.pdf")), &text, &previews);
        QPushButton* print = window_test::buttonReading(b, QStringLiteral("Spausdinti"));
        // A failed assertion leaves just this lambda; list() then closes the window and the checks
        // below still run.
        ASSERT_TRUE(print);
        print->click();
    });
    EXPECT_EQ(previews, 1);
    for (const char* r : {"Vilnius - Kaunas", "Utena - Zarasai", "104", "52"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(r))) << r << "\n" << text.toStdString();
}

TEST_P(VehicleRoutes, PrintedListHoldsEveryNumberedRouteReadBackFromThePdf) {
    RecordingHost empty;
    rpt::ReportSession s;
    s.company[0] = QStringLiteral("UAB \"Vežėjas\"");
    // A fixed print time, so that the date and hour can be looked for in the text.
    s.printed = QDateTime(QDate(2026, 3, 5), QTime(14, 7));
    marsrutReport(*ctx, empty, s);
    // With no routes the host is told once that the report is empty, and no preview is made.
    EXPECT_EQ(empty.empty, 1);
    EXPECT_TRUE(empty.previews.empty());

    // Added out of order, with number 5 twice and one route numbered 0, to show the sorting, the
    // order of equal numbers and the exclusion of 0.
    route(5, QStringLiteral("Šiauliai - Panevėžys"), 80, QStringLiteral("Tolimieji"));
    route(0, QStringLiteral("Nenumeruotas"), 9);
    route(2, QStringLiteral("Vilnius - Ukmergė"), 0, QStringLiteral("Vietiniai"));
    route(5, QStringLiteral("Šiauliai - Joniškis"), 40);
    RecordingHost h;
    EXPECT_EQ(marsrutReport(*ctx, h, s).response, 1);
    ASSERT_EQ(h.previews.size(), 1u);
    EXPECT_EQ(h.previews[0].title, QStringLiteral("VOD_marsrutai"));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("VOD_marsrutai.pdf"));
    QString error;
    ASSERT_TRUE(rpt::writePdf(h.previews[0], file, {}, &error)) << error.toStdString();
    const QString text = report_test::pdfText(file);
    for (const char* want :
         {"UAB \"Vežėjas\"", "Puslapio Nr. 1", "2026.03.05", "14:07", "Maršrutų sąrašas", "Nr.", "Grupė", "Tolimieji", "80"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(want))) << want << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Nenumeruotas")));
    // Starting at -1 makes a missing route fail too: indexOf returns -1, which is not greater. A
    // found route must stand after the one before it, giving 2, then both rows numbered 5 as they
    // were added.
    qsizetype last = -1;
    for (const char* r : {"Vilnius - Ukmergė", "Šiauliai - Panevėžys", "Šiauliai - Joniškis"}) {
        const qsizetype at = text.indexOf(QString::fromUtf8(r));
        EXPECT_GT(at, last) << r;
        last = at;
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, VehicleRoutes, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

}  // namespace
