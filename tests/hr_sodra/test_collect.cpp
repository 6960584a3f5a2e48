// The 14-SD and 12-SD collections over rows written here, on both
// backends: who is taken, what a row holds, the parameter row, and two
// stations on one data folder.
#include "hr/core/new_data.h"
#include "hr/sodra/sd12_collect.h"
#include "hr/sodra/sd14_collect.h"
#include "support/fixture.h"
#include "tables/suite.h"
#include "tables/workfiles.h"
#include "ui/checkopen.h"

#include <algorithm>
#include <cstring>
#include <tuple>

using namespace hr::sodra;

namespace {

// Dates are day numbers, so plain arithmetic works on them: D - 1 below is the day before D, and 0
// stands for no date.
int32_t day(int y, int m, int d) { return st::dayNumber(y, m, d); }

// One staff card as a test writes it. The tests fill it by position, so the order of the fields is
// part of every call: {4, "Daukantas Tomas", 0, "8"} sets dismissed and then pobudis. Fields left
// out keep defaults that describe an employee still at work.
struct Card {
    int tn;
    const char* name;
    int32_t dismissed = 0;
    // With "8" the card is left out of the 14-SD notice and of its pick list.
    const char* pobudis = "0";
    // With "1" the card is left out of the full 14-SD notice.
    const char* sd10 = "0";
    // With 1 the card gives no 12-SD rows, neither from leave nor from certificates.
    int unused = 0;
    int32_t second = 0;  // hire date of a second position
    const char* prof = "";
};

// Writes the source rows through ctx and reads back what a collection stored. The reading helpers
// that take a context can look through a second station as well, which shows whether a change
// reached the shared data.
class Collect : public testing_support::OnBackend {
protected:
    void SetUp() override {
        OnBackend::SetUp();
        // A skip or a failed ASSERT in the base SetUp only returns from that function, so it has
        // to be checked here before ctx is used.
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_GT(hr::createTables(*ctx), 0);
        // These tables are taken into use once for the whole test, which lets cards(), leave(),
        // certificate() and paramRow() work on them without opening anything.
        for (auto* t :
             std::initializer_list<st::Table*>{&ctx->table<db::ZM01D>(), &ctx->table<db::PAVAD>(), &ctx->table<db::ATOST>(),
                                               &ctx->table<db::ATOIST>(), &ctx->table<db::BIULDAT>()})
            ASSERT_TRUE(ui::useTable(*t, 1)) << t->label();
    }
    // Adds to the cards already there, so a test can call it again to bring in a newcomer. A
    // failed add ends this helper but not the calling test.
    void cards(const std::vector<Card>& cs) {
        auto& z = ctx->table<db::ZM01D>();
        for (const Card& c : cs) {
            // Clearing first keeps a value of the previous card from staying in a field that is
            // not set below.
            z.clear();
            z.rec.TN = int16_t(c.tn);
            z.rec.PVT = QString::fromUtf8(c.name);
            z.rec.DPDAT = day(2020, 1, 1);
            z.rec.ATDAT = c.dismissed;
            z.rec.POBUDIS = c.pobudis;
            z.rec.SD10 = c.sd10;
            z.rec.NAUD_POZ = uint8_t(c.unused);
            z.rec.DPDAT2 = c.second;
            z.rec.PROF_LPK = c.prof;
            // The personal code and the insurance number are derived from the staff number, so a
            // copied row can be checked: card 1 has 38000000001 and 1001.
            z.rec.ASM_KOD = st::Decimal(38000000000LL + c.tn, 0);
            z.rec.SOC_SER = "AB";
            z.rec.SOC_NR = 1000 + c.tn;
            ASSERT_TRUE(z.add()) << c.tn << ctx->errorText().toStdString();
        }
    }
    std::vector<db::SODRA14_Rec> sodra14(st::Context& c) {
        std::vector<db::SODRA14_Rec> out;
        auto& s = c.table<db::SODRA14>();
        ui::TableUse use(s, 1);
        // The record is cleared before set() starts the walk on the staff number key. The expected
        // lists rely on that order.
        s.clear();
        s.set(db::SODRA14::TN_KEY);
        while (s.next()) out.push_back(s.rec);
        return out;
    }
    // Neither sorts nor removes duplicates, so a line written twice or in the wrong place fails
    // the comparison.
    std::vector<int> staffNumbers(st::Context& c) {
        std::vector<int> out;
        for (const auto& r : sodra14(c)) out.push_back(r.TN);
        return out;
    }
    // Fetches the 14-SD parameter row by its two key numbers, 83 and 210. It uses EXPECT because a
    // gtest ASSERT cannot be used in a function that returns a value.
    db::PAVAD_Rec paramRow() {
        auto& p = ctx->table<db::PAVAD>();
        p.clear();
        p.rec.ZNR = 83;
        p.rec.KOD = 210;
        EXPECT_TRUE(p.get(db::PAVAD::NR_KEY));
        return p.rec;
    }
};

// -------------------------------------------------------------- 14-SD

TEST_P(Collect, FourteenSdFullNotice) {
    const int32_t D = day(2024, 3, 15);
    // One card for each rule: 1 leaves on the notice's date, 2 the day before, 3 is still
    // employed, 4 is kept out by its "8" and 5 by its sd10 mark.
    cards({{1, "Adomaitis Jonas", D, "0", "0", 0, 0, "241101"},
           {2, "Baranauskienė Ona", D - 1},
           {3, "Celiešius Petras", 0, "0", "0", 0, 0, ""},
           {4, "Daukantas Tomas", 0, "8"},
           {5, "Eidukas Rokas", 0, "0", "1"}});
    struct Case {
        int32_t date;
        std::vector<int> taken;
    };
    // With date D, card 1 still counts because it is dismissed on that very day, while card 2,
    // dismissed on D - 1, does not. Date 0 switches the dismissal test off, so card 2 comes in as
    // well. Cards 4 and 5 stay out both times.
    const Case cases[] = {{D, {1, 3}}, {0, {1, 2, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        // The second round runs over the lines of the first. Getting exactly {1, 2, 3} shows that
        // a collection replaces the old lines and does not add to them.
        const SD14Result r = SD14_COLLECT(*ctx, {c.date, false});
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(staffNumbers(*ctx), c.taken);
        const db::PAVAD_Rec p = paramRow();
        EXPECT_EQ(p.PAV.str(), "14 - SD parametrai");
        // PAP1 keeps the date asked for and PAP2 the correction mark, 0 for a full notice.
        EXPECT_EQ(p.PAP1, c.date);
        EXPECT_EQ(p.PAP2, 0);
    }
    // These are the lines of the last case, date 0, so the order of the cases matters to the
    // checks below.
    const std::vector<db::SODRA14_Rec> lines = sodra14(*ctx);
    ASSERT_EQ(lines.size(), 3u);
    // The raw bytes are compared so that the padding is checked too: 241101 is cut to its first
    // four digits and the field is filled up with blanks.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&lines[0].PROF_LPK), 6), "2411  ");
    EXPECT_EQ(lines[2].PROF_LPK.str(), "");
    EXPECT_EQ(lines[0].PVT.str(), "Adomaitis Jonas");
    EXPECT_EQ(st::Decimal(lines[0].ASM_KOD).toInt(), 38000000001LL);
    EXPECT_EQ(lines[0].SOC_NR, 1001);
    EXPECT_EQ(lines[0].RANKA, 0);
    EXPECT_EQ(sd14Params(*ctx).date, 0);
}

TEST_P(Collect, FourteenSdCorrection) {
    cards({{1, "Adomaitis Jonas"}, {2, "Baranauskienė Ona"}, {3, "Celiešius Petras", 0, "8"}});
    ASSERT_TRUE(SD14_COLLECT(*ctx, {0, false}).ok);
    // The pick list offers the staff counts' cards; nothing marked at first.
    ASSERT_TRUE(SD14_PICKS(*ctx, day(2024, 3, 15)));
    // The list is walked by name. Card 3 is missing from it because of its "8", as in the full
    // notice.
    auto& q = ctx->table<db::QGRUP>();
    std::vector<int> offered;
    q.clear();
    q.set(db::QGRUP::PVT_KEY);
    while (q.next()) {
        offered.push_back(q.rec.TN);
        EXPECT_EQ(q.rec.POZ, 0);
    }
    EXPECT_EQ(offered, (std::vector<int>{1, 2}));

    // A correction for which nobody is marked is a success with no lines, not an error, and it
    // still records its date and its mark in the parameter row.
    const SD14Result none = SD14_COLLECT(*ctx, {day(2024, 3, 15), true});
    ASSERT_TRUE(none.ok) << none.message.toStdString();
    EXPECT_TRUE(sodra14(*ctx).empty());
    EXPECT_EQ(paramRow().PAP2, 1);
    EXPECT_EQ(sd14Params(*ctx).correction, true);
    EXPECT_EQ(sd14Params(*ctx).date, day(2024, 3, 15));

    // Marking flips; a mark twice is no mark.  A marked line whose card is
    // gone still gives its staff number.
    q.clear();
    q.set(db::QGRUP::PVT_KEY);
    // SD14_ED works on the record the loop stands on. Action 2 flips the mark: card 1 gets it
    // three times, 0 to 1 to 0 to 1, and card 2 once, so both end up marked. Actions 1 and 3 must
    // leave the marks alone, since both cards are expected in the notice.
    while (q.next()) {
        SD14_ED(*ctx, 2);
        if (q.rec.TN == 1) {
            SD14_ED(*ctx, 2);
            SD14_ED(*ctx, 2);
        }
        SD14_ED(*ctx, 1);
        SD14_ED(*ctx, 3);
    }
    q.clear();
    q.rec.TN = 99;
    q.rec.POZ = 1;
    ASSERT_TRUE(q.add());
    ASSERT_TRUE(SD14_COLLECT(*ctx, {0, true}).ok);
    const auto lines = sodra14(*ctx);
    EXPECT_EQ(staffNumbers(*ctx), (std::vector<int>{1, 2, 99}));
    // The name is taken from the card, and number 99 has none, so the line carries an empty name.
    EXPECT_EQ(lines[2].PVT.str(), "");
}

// A collection that fails half-way (another station holds the parameter
// row) leaves the notice and the row as they were.
TEST_P(Collect, FourteenSdFailureKeepsOld) {
    cards({{1, "Adomaitis Jonas"}, {2, "Baranauskienė Ona"}});
    ASSERT_TRUE(SD14_COLLECT(*ctx, {day(2024, 1, 2), false}).ok);
    // Card 3 is added after the first notice, so a collection that got through even partly would
    // show a third line.
    cards({{3, "Celiešius Petras"}});

    // A second store on the same data with a context of its own plays the other station.
    auto other = inst->secondStore();
    st::Context station(*other);
    auto& p = station.table<db::PAVAD>();
    ASSERT_TRUE(p.open());
    p.clear();
    p.rec.ZNR = 83;
    p.rec.KOD = 210;
    // hold() comes before the get, which then reads the row and keeps it held until release()
    // below.
    p.hold(0);
    ASSERT_TRUE(p.get(db::PAVAD::NR_KEY));

    // Both the date and the correction mark differ from the stored ones, so a half-written
    // parameter row would show in PAP1 or PAP2.
    const SD14Result r = SD14_COLLECT(*ctx, {day(2024, 3, 15), true});
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.message.isEmpty());
    // The lines are read through both stations, so the check covers the stored data and not just
    // what one context sees.
    EXPECT_EQ(staffNumbers(*ctx), (std::vector<int>{1, 2}));
    EXPECT_EQ(staffNumbers(station), (std::vector<int>{1, 2}));
    EXPECT_EQ(paramRow().PAP1, day(2024, 1, 2));
    EXPECT_EQ(paramRow().PAP2, 0);

    p.release();
    // Once the row is released the collection goes through and takes card 3, which the other
    // station sees too.
    ASSERT_TRUE(SD14_COLLECT(*ctx, {0, false}).ok);
    EXPECT_EQ(staffNumbers(station), (std::vector<int>{1, 2, 3}));
}

// -------------------------------------------------------------- 12-SD

using Row = std::tuple<int, QString, int32_t, int32_t, int>;  // staff number, name, from, to, reason

// Adds leave, certificates and leave types around March 2024, chosen so that each row tests one
// rule of the 12-SD collection. The expected rows in Rows depend on every line of this SetUp.
class TwelveSd : public Collect {
protected:
    void SetUp() override {
        Collect::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        cards({{1, "Adomaitis Jonas"},
               {2, "Baranauskienė Ona Marija", 0, "0", "0", 0, day(2022, 1, 1)},
               {3, "Celiešius Petras", day(2024, 2, 1), "0", "0", 0, day(2022, 1, 1)},
               {4, "Daukantas Tomas", 0, "0", "0", 1},
               {5, "Vienažodis"}});
        auto& t = ctx->table<db::ATOIST>();
        // Pairs of a leave type and its mark. Leave of the unmarked type 0 is not reported.
        for (auto [id, mark] : {std::pair{0, 0}, {2, 1}, {3, 1}, {5, 1}}) {
            t.clear();
            t.rec.ID = id;
            t.rec.PAV = QStringLiteral("Tipas %1").arg(id);
            t.rec.SD_POZ = uint8_t(mark);
            ASSERT_TRUE(t.add());
        }
        auto m = [](int d) { return day(2024, 3, d); };
        leave(1, 5, m(31), day(2024, 4, 5));                             // starts on the last day
        leave(1, 5, day(2024, 4, 1), day(2024, 4, 3));                   // the next day
        leave(1, 0, m(10), m(12));                                       // a type not marked
        leave(1, 3, day(2024, 2, 1), day(2024, 5, 1), m(15));            // cancelled within
        leave(1, 3, day(2024, 2, 1), day(2024, 5, 2), day(2024, 4, 2));  // cancelled after
        leave(4, 5, m(5), m(6));                                         // a card no longer used
        // When both positions are on leave, the days they share are reported: 1 to 10 March and 5
        // to 15 March give one row, 5 to 10 March, with reason 5. The leave of 20 to 25 March has
        // no counterpart and comes out whole.
        leave(2, 3, m(1), m(10), 0, 0);                                  // two positions
        leave(2, 5, m(5), m(15), 0, 1);
        leave(2, 3, m(20), m(25), 0, 0);
        // Card 3 left its main position on 1 February, before the period, so its two leaves are
        // not intersected and both are reported whole.
        leave(3, 5, m(1), m(10), 0, 0);  // main position dismissed
        leave(3, 5, m(5), m(15), 0, 1);
        leave(5, 5, m(2), m(3));  // a one-word name
        // A certificate counts when it reaches into the period, even if it began earlier: 20
        // February to 2 March is taken, while the ones that end on 29 February or begin on 2 April
        // are not. Kind 0 and the unused card 4 give nothing.
        certificate(1, 1, 2, day(2024, 2, 20), m(2));
        certificate(1, 2, 2, day(2024, 2, 1), day(2024, 2, 29));
        certificate(1, 3, 2, day(2024, 4, 2), day(2024, 4, 5));
        certificate(1, 4, 0, m(10), m(12));
        certificate(2, 5, 2, m(20), m(22));
        certificate(4, 6, 2, m(20), m(22));
    }
    // A cut of 0 means the leave was not cancelled. Position 0 is the main one and 1 the second;
    // the other rows keep 9.
    void leave(int tn, int type, int32_t from, int32_t to, int32_t cut = 0, int position = 9) {
        auto& a = ctx->table<db::ATOST>();
        a.clear();
        a.rec.TN = int16_t(tn);
        a.rec.TIPAS = int16_t(type);
        a.rec.APR = from;
        a.rec.APB = to;
        a.rec.ND = cut;
        a.rec.ET_NR = uint8_t(position);
        ASSERT_TRUE(a.add());
    }
    void certificate(int tn, int nr, int kind, int32_t from, int32_t to) {
        auto& b = ctx->table<db::BIULDAT>();
        b.clear();
        b.rec.TN = int16_t(tn);
        b.rec.SER = "LN";
        b.rec.NR = nr;
        b.rec.TIPAS = uint8_t(kind);
        b.rec.PR_DATA = from;
        b.rec.PAB_DATA = to;
        ASSERT_TRUE(b.add());
    }
    // Puts rows into one fixed order so that the comparisons do not depend on the order of
    // collection. Duplicates are kept and still fail a test.
    static std::vector<Row> sorted(const std::vector<db::QSD12_Rec>& rows) {
        std::vector<Row> out;
        for (const auto& r : rows) out.emplace_back(r.TN, r.PVT.str(), r.NUO, r.IKI, r.PRZ);
        std::sort(out.begin(), out.end());
        return out;
    }
    // Reads the stored list through the given station, so what another station sees can be
    // compared with the first one's list.
    std::vector<Row> listed(st::Context& c) {
        std::vector<db::QSD12_Rec> rows;
        auto& q = c.table<db::QSD12>();
        ui::TableUse use(q, 1);
        q.clear();
        q.set(db::QSD12::PVT_KEY);
        while (q.next()) rows.push_back(q.rec);
        return sorted(rows);
    }
};

TEST_P(TwelveSd, Rows) {
    auto m = [](int d) { return day(2024, 3, d); };
    const QString jonas = "JONAS ADOMAITIS", ona = "ONA MARIJA BARANAUSKIENĖ", petras = "PETRAS CELIEŠIUS";
    struct Case {
        const char* kind;
        int employee;
        std::vector<Row> rows;
    };
    // Kind S takes leave that begins within the period; kind A takes the leave begun in February
    // and cancelled on 15 March, with its planned end. Certificates, reason 16, come in both.
    // Employee 0 means everybody, and employee 4 gives nothing because the card is no longer used.
    const Case cases[] = {
        {"S",
         0,
         {{1, jonas, m(31), day(2024, 4, 5), 5},
          {1, jonas, day(2024, 2, 20), m(2), 16},
          {2, ona, m(5), m(10), 5},
          {2, ona, m(20), m(25), 3},
          {2, ona, m(20), m(22), 16},
          {3, petras, m(1), m(10), 5},
          {3, petras, m(5), m(15), 5},
          {5, " VIENAŽODIS", m(2), m(3), 5}}},
        {"A",
         0,
         {{1, jonas, day(2024, 2, 1), day(2024, 5, 1), 3}, {1, jonas, day(2024, 2, 20), m(2), 16}, {2, ona, m(20), m(22), 16}}},
        {"S", 1, {{1, jonas, m(31), day(2024, 4, 5), 5}, {1, jonas, day(2024, 2, 20), m(2), 16}}},
        {"S", 4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.employee));
        std::vector<Row> want = c.rows;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(sorted(F12SD_ROWS(*ctx, {QString::fromLatin1(c.kind), m(1), m(31), int16_t(c.employee)})), want);
    }
}

TEST_P(TwelveSd, ReasonsAndNames) {
    // Pairs of a row's reason number and its code in the notice. 16 is the number that
    // certificates carry; 2 and 0 have no code of their own and give 99.
    const std::pair<int, const char*> reasons[] = {{5, "01"},  {7, "03"},  {4, "04"},  {9, "05"}, {3, "06"},
                                                   {16, "07"}, {10, "08"}, {11, "09"}, {2, "99"}, {0, "99"}};
    for (auto [prz, code] : reasons) EXPECT_EQ(sd12Reason(prz), code) << prz;
    EXPECT_EQ(sd12Name(QStringLiteral("  Žemaitė Julija")), "JULIJA ŽEMAITĖ");
    // The name is cut to 35 characters before it is split, which leaves "Ilgapavardenis Vardenis
    // Antrasvarde"; then the first word moves to the end.
    EXPECT_EQ(sd12Name(QStringLiteral("Ilgapavardenis Vardenis Antrasvardenis Treciasvardenis")),
              "VARDENIS ANTRASVARDE ILGAPAVARDENIS");
    // A single word counts as the surname, so the blank is preceded by an empty given name.
    EXPECT_EQ(sd12Name(QStringLiteral("Vienažodis")), " VIENAŽODIS");
    // Nothing to split: a blank name, or no blank within the name's 35 characters.
    EXPECT_EQ(sd12Name(QString()), " ");
    EXPECT_EQ(sd12Name(QString(40, QLatin1Char('a'))), " ");
}

// The collecting station holds the list while its window is open: another
// station's collection is refused and the first list stays.
TEST_P(TwelveSd, HeldWhileListOpen) {
    const SD12Choice period{QStringLiteral("S"), day(2024, 3, 1), day(2024, 3, 31), 0};
    const SD12Result first = F12SD_COLLECT(*ctx, period);
    ASSERT_EQ(first.fill, SD12Fill::Written) << first.message.toStdString();
    // The same eight rows as the first case of Rows.
    EXPECT_EQ(first.rows, 8);
    const std::vector<Row> kept = listed(*ctx);

    auto other = inst->secondStore();
    {
        // The station lives in a block of its own, so its context is gone before the same store is
        // used for the second attempt.
        st::Context station(*other);
        // Asks for employee 1 alone, who would give two rows. A list overwritten in spite of the
        // refusal would therefore differ from the kept eight.
        const SD12Result refused = F12SD_COLLECT(station, {QStringLiteral("S"), day(2024, 3, 1), day(2024, 3, 31), 1});
        EXPECT_EQ(refused.fill, SD12Fill::HeldElsewhere);
        EXPECT_EQ(refused.message, sd12HeldText());
        ui::unuseTable(station.table<db::QSD12>());
        EXPECT_EQ(listed(station), kept);
    }
    // The first window closes its list: the other station may collect.
    ui::unuseTable(ctx->table<db::QSD12>());
    ASSERT_FALSE(ctx->table<db::QSD12>().isOpen());
    st::Context station(*other);
    const SD12Result second = F12SD_COLLECT(station, {QStringLiteral("S"), day(2024, 3, 1), day(2024, 3, 31), 1});
    EXPECT_EQ(second.fill, SD12Fill::Written) << second.message.toStdString();
    EXPECT_EQ(listed(*ctx).size(), 2u);
    // The station has to let go of the list here, or the next collection would be refused as held
    // elsewhere.
    ui::unuseTable(station.table<db::QSD12>());

    // Nothing collected: the list stays, not held.
    const SD12Result empty = F12SD_COLLECT(*ctx, {QStringLiteral("S"), day(2030, 1, 1), day(2030, 1, 31), 0});
    EXPECT_EQ(empty.fill, SD12Fill::Empty);
    // The two rows are the station's, left in place because a period without rows does not touch
    // the stored list.
    EXPECT_EQ(listed(*ctx).size(), 2u);
    ui::unuseTable(ctx->table<db::QSD12>());
}

// gtest does not pass an instantiation on to a derived suite, so TwelveSd needs its own line to
// run on both backends.
INSTANTIATE_TEST_SUITE_P(Backends, Collect, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);
INSTANTIATE_TEST_SUITE_P(Backends, TwelveSd, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);

}  // namespace
