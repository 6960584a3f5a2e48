// The paged view over a real table on both backends: page fill forward and
// backward, the list's range, locators, sort changes, thumb stops, the
// return from an update procedure and a read error.
#include "forms/browse_view.h"
#include "forms/stops.h"
#include "pavad_fixture.h"
#include "ui/warnings.h"

#include <QCoreApplication>

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace fm;
using namespace forms_test;
using testing_support::Installation;
using testing_support::ScriptedSeam;

namespace {

QStringList codes(const PagedView& v) {
    QStringList out;
    for (const auto& r : v.page()) out << r.cells.value(0);
    return out;
}
QStringList range(int from, int to) {
    QStringList out;
    for (int i = from; i <= to; ++i) out << QString::number(i);
    return out;
}

ViewDecl pavadView() {
    ViewDecl d;
    d.table = &db::PAVAD::decl();
    d.tableName = QStringLiteral("PAVAD");
    d.lines = 10;
    d.columns = {
        {QStringLiteral("Kodas"), 50, true, [](st::Table& t) { return QString::number(rec(t).KOD); }, {}},
        {QStringLiteral("Pavadinimas"), 200, false, [](st::Table& t) { return rec(t).PAV.str(); }, {}},
    };
    Predicate inUse = [](st::Table& t, const FilterVars& v) {
        if (rec(t).ZNR_KOD_NEN != 0) return false;
        auto it = v.find(QStringLiteral("fragment"));
        return it == v.end() || it->second.isEmpty() || rec(t).PAV.str().contains(it->second, Qt::CaseInsensitive);
    };
    SortDecl byName;
    byName.tab = QStringLiteral("Pagal pavadinimą");
    byName.key = db::PAVAD::PAV_KEY;
    byName.range = 1;
    byName.filter = inUse;
    byName.locator = LocatorKind::Text;
    byName.locatorField = 2;  // PAV
    byName.thumb = Thumb::Alpha;
    SortDecl byCode = byName;
    byCode.tab = QStringLiteral("kodą");
    byCode.key = db::PAVAD::NR_KEY;
    byCode.locator = LocatorKind::Number;
    byCode.locatorField = 1;  // KOD
    byCode.thumb = Thumb::KeyStops;
    d.sorts = {byCode, byName};
    return d;
}

class View : public ::testing::TestWithParam<st::Backend> {
protected:
    void SetUp() override {
        if (!inst.ready()) GTEST_SKIP() << "no PostgreSQL server (SUITE_TEST_PG)";
        ctx = std::make_unique<st::Context>(inst.store());
    }
    // A view over list 7 of `count` entries, shown from the top.
    PagedView& open(int count, int unused = 0) {
        fillPavad(*ctx, count, unused);
        if (HasFatalFailure()) throw std::runtime_error("fill");
        auto& t = ctx->table<db::PAVAD>();
        t.clear();
        rec(t).ZNR = 7;
        view = std::make_unique<PagedView>(*ctx, t, decl);
        view->selectSort(0);
        return *view;
    }
    // A page down between two turns of the window's event loop, when the
    // next page is asked for: the statements it sent itself.
    uint64_t loopPageDown() {
        QCoreApplication::processEvents();
        const uint64_t before = st::Connection::totalSent();
        view->pageDown();
        const uint64_t sent = st::Connection::totalSent() - before;
        QCoreApplication::processEvents();
        return sent;
    }
    Installation inst{GetParam()};
    std::unique_ptr<st::Context> ctx;
    ScriptedSeam seam;
    ViewDecl decl = pavadView();
    std::unique_ptr<PagedView> view;
};

TEST_P(View, PageFillsForwardAndBackwardWithinTheList) {
    PagedView& v = open(25);
    EXPECT_EQ(codes(v), range(1, 10));
    EXPECT_EQ(v.current(), 0);
    v.up();  // on the first row of the view nothing changes
    EXPECT_EQ(codes(v), range(1, 10));
    for (int i = 0; i < 9; ++i) v.down();
    EXPECT_EQ(v.current(), 9);
    v.down();  // at the page edge the page slides by one
    EXPECT_EQ(codes(v), range(2, 11));
    EXPECT_EQ(v.current(), 9);
    v.pageDown();
    EXPECT_EQ(codes(v), range(12, 21));
    v.pageDown();  // only 4 left: the page shows the last ten, the highlight moves down by the shortfall
    EXPECT_EQ(codes(v), range(16, 25));
    EXPECT_EQ(v.current(), 9);
    v.pageUp();
    EXPECT_EQ(codes(v), range(6, 15));
    v.setCurrent(3);
    v.pageUp();  // 5 records above: the highlight moves up by the shortfall
    EXPECT_EQ(codes(v), range(1, 10));
    EXPECT_EQ(v.current(), 0);
    v.last();
    EXPECT_EQ(codes(v), range(16, 25));  // never a row of list 8
    EXPECT_EQ(v.current(), 9);
    v.down();
    EXPECT_EQ(codes(v), range(16, 25));
    v.first();
    EXPECT_EQ(codes(v), range(1, 10));
    // The buffer holds the highlighted row.
    v.setCurrent(4);
    EXPECT_EQ(rec(v.table()).KOD, 5);
    EXPECT_LE(v.page().size(), 10u);
}

TEST_P(View, ShortListFillsFromAboveAndEmptyListClearsTheBuffer) {
    PagedView& v = open(4);
    EXPECT_EQ(codes(v), range(1, 4));
    v.pageDown();
    EXPECT_EQ(v.current(), 3);
    EXPECT_FALSE(v.full());

    auto& t = ctx->table<db::PAVAD>();
    t.clear();
    rec(t).ZNR = 9;  // a list without entries
    PagedView e(*ctx, t, decl);
    e.selectSort(0);
    EXPECT_TRUE(e.empty());
    EXPECT_EQ(e.current(), -1);
    EXPECT_EQ(rec(t).KOD, 0);
    e.typeChar(QLatin1Char('5'));  // typing on an empty page does nothing
    EXPECT_TRUE(e.empty());
}

TEST_P(View, NumericLocatorTypingAndEntry) {
    PagedView& v = open(40);
    v.typeChar(QLatin1Char('2'));
    EXPECT_EQ(v.page().front().cells[0], QStringLiteral("2"));
    v.typeChar(QLatin1Char('5'));
    EXPECT_EQ(v.locatorText(), QStringLiteral("25"));
    EXPECT_EQ(v.page()[size_t(v.current())].cells[0], QStringLiteral("25"));
    v.backspace();
    EXPECT_EQ(v.locatorText(), QStringLiteral("2"));
    v.typeChar(QLatin1Char('9'));
    v.typeChar(QLatin1Char('9'));  // 299: beyond the last code, the last page with its last row
    EXPECT_EQ(codes(v), range(31, 40));
    EXPECT_EQ(v.current(), 9);
    v.down();  // any scroll clears the locator
    EXPECT_EQ(v.locatorText(), QString());
    v.backspace();  // nothing to remove
    EXPECT_EQ(v.locatorText(), QString());
    v.locateEntry(QStringLiteral("17"));
    EXPECT_EQ(v.page()[size_t(v.current())].cells[0], QStringLiteral("17"));
    EXPECT_EQ(v.locatorText(), QStringLiteral("17"));
    v.locateEntry(QStringLiteral("0"));  // zero does not locate
    EXPECT_EQ(v.page()[size_t(v.current())].cells[0], QStringLiteral("17"));
    // Beyond what the code field holds (a SHORT): the last page, not a
    // wrapped-around number.
    for (const char* big : {"32768", "99999", "9999999999"}) {
        v.locateEntry(QString::fromLatin1(big));
        EXPECT_EQ(codes(v), range(31, 40)) << big;
        EXPECT_EQ(v.current(), 9) << big;
    }
}

TEST_P(View, TextLocatorIgnoresCaseAndStopsAtItsLength) {
    PagedView& v = open(30);
    v.selectSort(1);
    for (QChar c : QStringLiteral("vardas 02")) v.typeChar(c);
    EXPECT_EQ(v.page()[size_t(v.current())].cells[1], nameOf(20));
    for (int i = 0; i < 40; ++i) v.typeChar(QLatin1Char('x'));
    EXPECT_EQ(v.locatorText().size(), 31);
    // A text between two keys highlights the first entry after it.
    v.locateEntry(QStringLiteral("Vardas 0155"));
    EXPECT_EQ(v.page()[size_t(v.current())].cells[1], nameOf(16));
}

TEST_P(View, SortChangeKeepsTheHighlightedEntry) {
    PagedView& v = open(30);
    v.locateEntry(QStringLiteral("23"));
    v.selectSort(1);
    ASSERT_FALSE(v.empty());
    EXPECT_EQ(v.page()[size_t(v.current())].cells[1], nameOf(23));
    EXPECT_EQ(v.locatorText(), QString());
    v.selectSort(0);
    EXPECT_EQ(v.page()[size_t(v.current())].cells[0], QStringLiteral("23"));
}

TEST_P(View, ThumbStopsOfCodesAndNames) {
    PagedView& v = open(100);
    ASSERT_EQ(v.realStops().size(), 100u);
    EXPECT_DOUBLE_EQ(v.realStops()[0], 1);
    EXPECT_DOUBLE_EQ(v.realStops()[99], 100);
    v.dragThumb(50);  // stop 50: 1 + 49 * 99 / 99 = 50
    EXPECT_EQ(v.page()[size_t(v.current())].cells[0], QStringLiteral("50"));
    EXPECT_EQ(v.thumb(), 50);
    v.dragThumb(100);
    EXPECT_EQ(codes(v), range(91, 100));
    EXPECT_EQ(v.thumb(), 100);
    v.dragThumb(1);
    EXPECT_EQ(codes(v), range(1, 10));
    EXPECT_EQ(v.thumb(), 1);

    v.selectSort(1);
    ASSERT_EQ(v.textStops().size(), 100u);
    // Every name begins "VARDAS": the first stop not below it is "VF".
    EXPECT_EQ(SORT_ALPHA()[size_t(v.thumb() - 1)], QStringLiteral("VF"));
}

TEST_P(View, SortOrderWithoutStopsIgnoresTheMiddleOfTheBar) {
    decl.sorts[0].thumb = Thumb::None;
    PagedView& v = open(50);
    v.pageDown();
    QStringList before = codes(v);
    v.dragThumb(50);
    EXPECT_EQ(codes(v), before);
    v.dragThumb(100);
    EXPECT_EQ(codes(v), range(41, 50));
    v.dragThumb(1);
    EXPECT_EQ(codes(v), range(1, 10));
}

TEST_P(View, FilterLeavesOutUnusedEntriesAndFollowsItsVariables) {
    PagedView& v = open(12, 3);
    EXPECT_EQ(codes(v), (QStringList{"1", "2", "4", "5", "6", "7", "8", "9", "10", "11"}));
    v.locateEntry(QStringLiteral("11"));
    v.setVar(QStringLiteral("fragment"), QStringLiteral("das 01"));
    v.refreshWindow();
    // 10, 11, 12 pass; the highlighted 11 stays highlighted.
    EXPECT_EQ(codes(v), (QStringList{"10", "11", "12"}));
    EXPECT_EQ(v.page()[size_t(v.current())].cells[0], QStringLiteral("11"));
    v.setVar(QStringLiteral("fragment"), QStringLiteral("nėra tokio"));
    v.refreshWindow();
    EXPECT_TRUE(v.empty());
    v.setVar(QStringLiteral("fragment"), QString());
    v.refreshWindow();
    EXPECT_EQ(v.page().size(), 10u);
}

TEST_P(View, UpdateRebuildsAroundTheWrittenRecordOrClosesTheGap) {
    int requestSeen = 0;
    decl.update = [&](st::Context& c) {
        requestSeen = GLOBALREQUEST(c);
        GLOBALREQUEST(c) = 0;
        auto& t = c.table<db::PAVAD>();
        if (requestSeen == R_INSERT) {
            rec(t).KOD = 61;
            rec(t).PAV = QStringLiteral("Naujas");
            GLOBALRESPONSE(c) = t.add() ? RS_COMPLETED : RS_CANCELLED;
        } else if (requestSeen == R_DELETE) {
            GLOBALRESPONSE(c) = t.del() ? RS_COMPLETED : RS_CANCELLED;
        } else {
            GLOBALRESPONSE(c) = RS_CANCELLED;
        }
    };
    PagedView& v = open(60);
    EXPECT_EQ(v.update(R_INSERT), RS_COMPLETED);
    EXPECT_EQ(requestSeen, R_INSERT);
    // The insert was primed with the list number the view is limited to.
    EXPECT_EQ(v.page()[size_t(v.current())].cells[1], QStringLiteral("Naujas"));
    EXPECT_EQ(v.page().front().cells[0], QStringLiteral("52"));  // near the end: a full page from above

    v.first();
    v.setCurrent(3);
    EXPECT_EQ(v.update(R_DELETE), RS_COMPLETED);
    EXPECT_EQ(codes(v), (QStringList{"1", "2", "3", "5", "6", "7", "8", "9", "10", "11"}));
    EXPECT_EQ(v.current(), 3);  // the row that took the deleted row's place
    v.setCurrent(9);
    EXPECT_EQ(v.update(R_DELETE), RS_COMPLETED);
    EXPECT_EQ(v.page()[size_t(v.current())].cells[0], QStringLiteral("12"));

    v.last();
    EXPECT_EQ(v.update(R_DELETE), RS_COMPLETED);  // the last row of the view
    EXPECT_EQ(v.page()[size_t(v.current())].cells[0], QStringLiteral("60"));
    EXPECT_EQ(v.current(), 9);
    EXPECT_EQ(codes(v), range(51, 60));
    EXPECT_EQ(v.update(R_CHANGE), RS_CANCELLED);
    EXPECT_EQ(v.page()[size_t(v.current())].cells[0], QStringLiteral("60"));
}

TEST_P(View, SyncReReadsAndWatchesTheHighlightedRecord) {
    PagedView& v = open(20);
    v.setCurrent(2);
    auto other = inst.secondStore();
    st::Context octx(*other);
    auto& o = octx.table<db::PAVAD>();
    ASSERT_TRUE(o.open());
    o.clear();
    rec(o).ZNR = 7;
    rec(o).KOD = 3;
    ASSERT_TRUE(o.get(db::PAVAD::NR_KEY));
    rec(o).PAV = QStringLiteral("Pakeista kitur");
    ASSERT_TRUE(o.put());
    ASSERT_TRUE(v.sync());
    EXPECT_EQ(rec(v.table()).PAV.str(), QStringLiteral("Pakeista kitur"));
    // Now watched: a change made elsewhere after the re-read is detected.
    ASSERT_TRUE(o.get(db::PAVAD::NR_KEY));
    rec(o).PAV = QStringLiteral("Dar kartą");
    ASSERT_TRUE(o.put());
    rec(v.table()).PAV = QStringLiteral("Mano");
    EXPECT_FALSE(v.table().put());
    EXPECT_EQ(ctx->errorCode(), st::E_CHANGED);
}

// A record of list 7 renamed, or removed, through a context of its own.
void changeEntry(st::Context& c, int code, const QString& name) {
    auto& o = c.table<db::PAVAD>();
    if (!o.isOpen()) {
        ASSERT_TRUE(o.open());
    }
    o.clear();
    rec(o).ZNR = 7;
    rec(o).KOD = int16_t(code);
    ASSERT_TRUE(o.get(db::PAVAD::NR_KEY));
    if (name.isEmpty()) {
        ASSERT_TRUE(o.del());
        return;
    }
    rec(o).PAV = name;
    ASSERT_TRUE(o.put());
}

// Another station's program takes entries of list 7 out, on the server
// with statements of its own that pass no storage layer of this process;
// returns once the server's notices of them have reached ctx's connection.
void removeElsewhere(Installation& inst, st::Context& ctx, const std::vector<int>& entries) {
    if (inst.config().backend != st::Backend::PostgreSQL) {
        auto other = inst.secondStore();
        st::Context far(*other);
        for (int code : entries) changeEntry(far, code, QString());
        return;
    }
    std::vector<int64_t> ids;
    st::Context reader(inst.store());
    auto& r = reader.table<db::PAVAD>();
    ASSERT_TRUE(r.open());
    for (int code : entries) {
        r.clear();
        rec(r).ZNR = 7;
        rec(r).KOD = int16_t(code);
        ASSERT_TRUE(r.get(db::PAVAD::NR_KEY));
        ids.push_back(r.position());
    }
    st::Connection* mine = ctx.connection(st::StoreKind::Shared);
    ASSERT_NE(mine, nullptr);
    const uint64_t told = mine->changesTold();
    st::ConnectOptions o;
    o.backend = st::Backend::PostgreSQL;
    o.conninfo = inst.config().conninfo;
    st::ErrorState e;
    auto far = st::connect(o, e);
    ASSERT_TRUE(far) << e.text.toStdString();
    const std::string table = st::quoteIdent(inst.store().locate(r.name()).table);
    for (int64_t id : ids) ASSERT_TRUE(far->exec("DELETE FROM " + table + " WHERE _id = ?", {st::SqlVal::of(id)}, nullptr, e));
    // The notices come a moment after the commits.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (mine->changesTold() < told + ids.size() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    ASSERT_GE(mine->changesTold(), told + ids.size()) << "the server told of no change";
}

QStringList names(const PagedView& v) {
    QStringList out;
    for (const auto& r : v.page()) out << r.cells.value(1);
    return out;
}

// On the server the next page is asked for while the window waits for its
// user, and shown without a statement while the table is as it was; a
// change this program made, or one another station committed and the
// server told of, has the page read anew.  The embedded store reads each.
TEST_P(View, PageAskedForAheadIsShownUntilTheTableChanges) {
    const bool server = GetParam() == st::Backend::PostgreSQL;
    PagedView& v = open(70);
    auto pageDown = [&] { return loopPageDown(); };
    // The table made here does not tell of its changes yet: the first page
    // asked for ahead is not trusted, and the table is made to tell.
    pageDown();
    EXPECT_EQ(codes(v), range(11, 20));
    EXPECT_EQ(pageDown(), server ? 0u : 1u);
    EXPECT_EQ(codes(v), range(21, 30));

    {
        st::Context window(inst.store());  // another window of this program
        changeEntry(window, 35, QStringLiteral("Pakeista čia"));
    }
    EXPECT_EQ(pageDown(), 1u);
    EXPECT_EQ(names(v).value(4), QStringLiteral("Pakeista čia"));

    ASSERT_NO_FATAL_FAILURE(removeElsewhere(inst, *ctx, {45, 46}));
    EXPECT_EQ(pageDown(), 1u);
    QStringList expected = range(41, 52);
    expected.removeAll(QStringLiteral("45"));
    expected.removeAll(QStringLiteral("46"));
    EXPECT_EQ(codes(v), expected);

    // Back and forth and on to the end, as a plain read shows them.
    EXPECT_EQ(pageDown(), server ? 0u : 1u);
    EXPECT_EQ(codes(v), range(53, 62));
    v.pageUp();
    EXPECT_EQ(codes(v), expected);
    pageDown();  // the page asked for ahead lies the other way
    EXPECT_EQ(codes(v), range(53, 62));
    pageDown();
    EXPECT_EQ(codes(v), range(61, 70));
    EXPECT_EQ(v.current(), 2);  // moved down by the two rows short
}

// A table made anew (its keys rebuilt, a work table created again) tells
// of nothing until it is made to again, whatever the view found before.
TEST_P(View, ATableMadeAnewIsMadeToTellAgainWhenItIsOpenedAgain) {
    if (GetParam() != st::Backend::PostgreSQL) GTEST_SKIP() << "the embedded store reads every page";
    open(50);
    loopPageDown();
    ASSERT_EQ(loopPageDown(), 0u);  // the table tells
    view.reset();
    ctx->table<db::PAVAD>().close();
    open(50);  // made anew and filled
    loopPageDown();
    ASSERT_EQ(loopPageDown(), 0u);
    ASSERT_NO_FATAL_FAILURE(removeElsewhere(inst, *ctx, {35}));
    EXPECT_EQ(loopPageDown(), 1u);
    QStringList expected = range(31, 41);
    expected.removeAll(QStringLiteral("35"));
    EXPECT_EQ(codes(*view), expected);
}

TEST_P(View, ReadErrorShowsWarning35AndCloses) {
    PagedView& v = open(30);
    v.table().close();
    v.pageDown();
    EXPECT_TRUE(v.closed());
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.shown[0].caption, QStringLiteral("Record Retrieval Error"));
    EXPECT_TRUE(seam.shown[0].text.contains(QStringLiteral("PAVAD")));
}

TEST_P(View, ViewThatCannotBeBuiltWarns36AndGoesOnUnfiltered) {
    decl.sorts[0].prepare = [](const FilterVars&) { return false; };
    PagedView& v = open(12, 3);
    ASSERT_EQ(seam.shown.size(), 1u);
    EXPECT_EQ(seam.shown[0].caption, QStringLiteral("View Open Error"));
    EXPECT_TRUE(v.unfiltered());
    EXPECT_EQ(codes(v), range(1, 10));  // the unused entry 3 shows: no filter
}

TEST_P(View, TotalsAreCountedOverTheViewsRangeAndLeaveTheHighlightedRowInTheBuffer) {
    std::vector<int64_t> got;
    int asked = 0;
    decl.totalsCount = [&](int, const FilterVars& v) {
        ++asked;
        auto it = v.find(QStringLiteral("fragment"));
        const st::Cond named = st::Cond::contains(db::PAVAD::decl(), "PAV", it == v.end() ? QString() : it->second);
        return std::vector<st::Cond>{named, named && st::Cond::cmp(db::PAVAD::decl(), "KOD", ">", 20)};
    };
    decl.totalsTake = [&](const std::vector<int64_t>& n) { got = n; };
    PagedView& v = open(30, 4);
    EXPECT_EQ(got, (std::vector<int64_t>{30, 10}));  // list 7 only, whatever the lists around it hold
    v.setCurrent(2);
    v.setVar(QStringLiteral("fragment"), QStringLiteral("das 00"));  // 1..9, ignoring case
    v.refreshWindow();
    EXPECT_EQ(got, (std::vector<int64_t>{9, 0}));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(rec(v.table()).KOD, v.page()[size_t(v.current())].cells[0].toInt());
}

// A condition on a field the table does not store as a column is refused,
// not run.
TEST_P(View, CountsRefuseAFieldThatIsNoColumn) {
    fillPavad(*ctx, 3);
    auto& t = ctx->table<db::PAVAD>();
    std::vector<int64_t> n;
    EXPECT_FALSE(t.counts({st::Cond::cmp(db::PAVAD::decl(), "ZNR_KOD_NEN", "=", 0)}, n));
    EXPECT_EQ(ctx->errorCode(), st::E_NO_KEY);
    ASSERT_TRUE(t.counts({st::Cond(), st::Cond::never(), st::Cond::in(db::PAVAD::decl(), "ZNR", {6, 8})}, n));
    EXPECT_EQ(n, (std::vector<int64_t>{9, 0, 6}));
}

INSTANTIATE_TEST_SUITE_P(Backends, View, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

}  // namespace
