// The holiday list and the general values as widgets under the offscreen
// platform, on both backends.
#include "windows_fixture.h"

using namespace sched_test;
using forms_test::onModal;

namespace {

// Nothing is added to the base fixture, but the separate name gives these tests their own suite to
// instantiate over the backends at the end.
class GeneralWindows : public Windows {};

TEST_P(GeneralWindows, GeneralValuesStoreTheNightWindowTimesHundred) {
    auto& z = ctx->table<db::ZIM14>();
    z.clear();
    ASSERT_TRUE(z.add());
    z.close();  // the window opens the company record itself
    // The handler has to be registered before `BENDR_ZIN` is called, because that call does not
    // return until the window has closed.
    onModal<fm::FormWindow>([&](fm::FormWindow* f) {
        EXPECT_EQ(u8(f->windowTitle()), "Bendras žinynas");
        QLineEdit* from = entry(f, "NAK_PRL");
        QLineEdit* to = entry(f, "NAK_PBL");
        // 75 minutes is more than an hour holds, so the entry is refused and the field falls back
        // to 0.00.
        from->setText(QStringLiteral("22.75"));
        EXPECT_FALSE(f->accept(from));
        EXPECT_TRUE(boxSays("Valanda turi tik 60 minučių!"));
        EXPECT_EQ(u8(from->text()), "0.00");
        // One minute past 24 hours is enough to be refused, with a different message.
        to->setText(QStringLiteral("24.01"));
        EXPECT_FALSE(f->accept(to));
        EXPECT_TRUE(boxSays("Per ilgas darbo laikas!"));
        // The window runs over midnight, so an end smaller than the start is valid.
        from->setText(QStringLiteral("22.00"));
        f->accept(from);
        to->setText(QStringLiteral("6.00"));
        f->accept(to);
        f->ok();
    });
    fm::GLOBALREQUEST(*win) = fm::R_INSERT;  // ignored: the window always changes
    hr::BENDR_ZIN(*win);
    EXPECT_EQ(fm::GLOBALRESPONSE(*win), fm::RS_COMPLETED);
    // A fresh context reads the row from the store, so the check does not rest on a buffer the
    // window may have filled.
    st::Context c(inst->store());
    auto& again = c.table<db::ZIM14>();
    ASSERT_TRUE(again.open());
    again.set(-1);
    ASSERT_TRUE(again.next());
    // The typed 22.00 is stored as 2200 and 6.00 as 600: hours times 100 plus minutes.
    EXPECT_EQ(again.rec.NAK_PRL, 2200);
    EXPECT_EQ(again.rec.NAK_PBL, 600);
    // Shown again as typed.
    onModal<fm::FormWindow>([&](fm::FormWindow* f) {
        EXPECT_EQ(u8(entry(f, "NAK_PRL")->text()), "22.00");
        EXPECT_EQ(u8(entry(f, "NAK_PBL")->text()), "6.00");
        f->cancel();
    });
    hr::BENDR_ZIN(*win);
    EXPECT_EQ(fm::GLOBALRESPONSE(*win), fm::RS_CANCELLED);
}

TEST_P(GeneralWindows, TheHolidayListFillsAndFiltersByName) {
    auto& t = ctx->table<db::SVENTINES>();
    t.clear();
    // The fixture's holidays end with 2026, so this row comes last by date; the search on the last
    // page below depends on that.
    t.rec.DATA = day(2030, 5, 5);  // a row with a blank name
    ASSERT_TRUE(t.add());
    auto list = std::shared_ptr<st::Context>(new st::Context(inst->store()));
    fm::BrowseWindow* w = hr::SVENTINES_T(list);
    ASSERT_TRUE(w);
    w->show();
    w->redisplay();
    EXPECT_FALSE(w->selectButton()->isVisible());
    const int all = int(w->view().page().size());
    EXPECT_GT(all, 0);
    // The question names what the fill does; No changes nothing.
    seam.answers = {ui::B_NO};
    w->extraButton(0)->click();
    EXPECT_TRUE(boxSays("Ar atnaujinti šventinių dienų sąrašą? "));
    // The name order leaves the blank name out.
    w->setSort(1);
    bool blank = false;
    // Column 1 holds the holiday's name.
    for (const auto& r : w->view().page()) blank = blank || r.cells[1].isEmpty();
    EXPECT_FALSE(blank);
    w->setSort(0);
    bool found = false;
    // Back in date order the 2030 row is at the end, so the view has to move there before its page
    // is searched.
    w->view().last();
    for (const auto& r : w->view().page()) found = found || r.cells[1].isEmpty();
    EXPECT_TRUE(found);
    // The pointer turns null once the window is deleted. `qWaitFor` keeps the event loop running
    // meanwhile, so a deletion that is deferred until after `close()` still counts.
    QPointer<fm::BrowseWindow> alive(w);
    w->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }));
}

TEST_P(GeneralWindows, TheHolidayLevels) {
    auto& t = win->table<db::SVENTINES>();
    ui::TableUse use(t, 1);
    // Each refusal below is compared with this count, so a row written in spite of a cancelled
    // response would show.
    const int64_t before = t.records();
    app::mem().MVAR = QStringLiteral("Ona");
    // Level 0 neither fills nor inserts nor deletes; a change only shows.
    app::mem().MPOZ = 0;
    EXPECT_FALSE(hr::fillHolidaysAsked(*win));
    EXPECT_TRUE(seam.shown.empty());
    for (int request : {fm::R_INSERT, fm::R_DELETE}) {
        fm::GLOBALREQUEST(*win) = request;
        hr::SVENTINES_F(*win);
        EXPECT_EQ(fm::GLOBALRESPONSE(*win), fm::RS_CANCELLED) << request;
    }
    EXPECT_EQ(t.records(), before);
    // The change request needs a current row, so the first holiday by date is read.
    t.set(db::SVENTINES::DATA_KEY);
    ASSERT_TRUE(t.next());
    // The expectations inside the handler run only if the window opens; the counter proves that it
    // did, once.
    int seen = 0;
    onModal<fm::FormWindow>(
        [](fm::FormWindow* f) {
            EXPECT_FALSE(entry(f, "PAV")->isEnabled());
            EXPECT_FALSE(entry(f, "DATA")->isEnabled());
            f->cancel();
        },
        &seen);
    fm::GLOBALREQUEST(*win) = fm::R_CHANGE;
    hr::SVENTINES_F(*win);
    EXPECT_EQ(seen, 1);
    // Level 1 inserts but does not delete.
    app::mem().MPOZ = 1;
    // The row read above is still current, so there is something to delete and the refusal comes
    // from the level.
    fm::GLOBALREQUEST(*win) = fm::R_DELETE;
    hr::SVENTINES_F(*win);
    EXPECT_EQ(fm::GLOBALRESPONSE(*win), fm::RS_CANCELLED);
    EXPECT_EQ(t.records(), before);
    onModal<fm::FormWindow>([](fm::FormWindow* f) {
        EXPECT_TRUE(entry(f, "PAV")->isEnabled());
        // The date lies after the fixture's last holiday year, so it cannot meet a seeded row.
        entry(f, "DATA")->setText(QStringLiteral("2030.06.06"));
        entry(f, "PAV")->setText(QStringLiteral("Bandymas"));
        f->ok();
    });
    fm::GLOBALREQUEST(*win) = fm::R_INSERT;
    // The buffer still holds the holiday read earlier; clearing it makes the insert start from an
    // empty row.
    t.clear();
    hr::SVENTINES_F(*win);
    EXPECT_EQ(fm::GLOBALRESPONSE(*win), fm::RS_COMPLETED);
    EXPECT_EQ(t.records(), before + 1);
}

INSTANTIATE_TEST_SUITE_P(Backends, GeneralWindows, ::testing::ValuesIn(testing_support::backends()),
                         testing_support::backendName);

}  // namespace
