// The sheet editors' writes headless, on both backends: one event of a day,
// the watched write against a change made elsewhere, the deletion of a
// month's sheets or of one day, and the period edit.
#include "hr/timesheets/monthly_edit.h"
#include "monthly_fixture.h"

#include <cstdlib>

using namespace monthly_test;
using hr::CellEvent;

namespace {

// Day 5 of a sheet with events 3, 1, 16, 23 and object 7.
db::DTABEL_Rec fourEvents() {
    // Value-initialisation zeroes the slots that setEvent does not fill, so day 6 and the end of
    // day 5 start out empty.
    db::DTABEL_Rec r{};
    const int codes[] = {3, 1, 16, 23};
    // Event e gets e hours, so codes 3, 1, 16, 23 carry 1, 2, 3, 4 hours. A moved event can then
    // be recognised by its hours as well as its code.
    for (int e = 0; e < 4; ++e) hr::setEvent(r, 5, e + 1, int16_t(codes[e]), st::Decimal(e + 1));
    r.D_O[4] = 7;
    return r;
}

// Day d is stored at index d - 1 and event e at e - 1. The length comes from hr::dayEventCount, so
// a value left beyond that count does not show here; tests that care about a freed slot look at
// ROD or VAL directly.
std::vector<int> dayCodes(const db::DTABEL_Rec& r, int d) {
    std::vector<int> out;
    for (int e = 1; e <= hr::dayEventCount(r, d); ++e) out.push_back(r.ROD[size_t(d - 1)][size_t(e - 1)]);
    return out;
}

}  // namespace

// CellEvent is written as day, event number, operation, code, hours, object. The adds pass event
// 0, because the new event's place follows from the day's present count, while changes and
// deletions name an event counted from 1.
TEST(CellEvents, AddChangeDelete) {
    struct Case {
        const char* what;
        CellEvent e;
        std::vector<int> codes;
        int object;
        // Stays true unless a case says otherwise; only the change of event 5 on a day of four
        // events sets it to false.
        bool applied = true;
    };
    const Case cases[] = {
        {"an add goes after the last and sets the object", {5, 0, hr::CELL_ADD, 20, dec("2.00"), 9}, {3, 1, 16, 23, 20}, 9},
        {"an add with object 0 clears it", {5, 0, hr::CELL_ADD, 20, dec("2.00"), 0}, {3, 1, 16, 23, 20}, 0},
        {"a change rewrites its event and the object", {5, 2, hr::CELL_CHANGE, 14, dec("4.00"), 0}, {3, 14, 16, 23}, 0},
        {"deleting event 2 of 4 moves 3 and 4 up; the object stays", {5, 2, hr::CELL_DELETE, 0, {}, 0}, {3, 16, 23}, 7},
        {"deleting the last keeps the others", {5, 4, hr::CELL_DELETE, 0, {}, 0}, {3, 1, 16}, 7},
        {"an event not there is not changed", {5, 5, hr::CELL_CHANGE, 14, dec("4.00"), 0}, {3, 1, 16, 23}, 7, false},
    };
    for (const Case& c : cases) {
        // applyCellEvent alters the record in place, so each case needs a fresh sheet; the events
        // would otherwise pile up from case to case.
        db::DTABEL_Rec r = fourEvents();
        EXPECT_EQ(hr::applyCellEvent(r, c.e), c.applied) << c.what;
        // Codes and object are compared for the refused case too: a false result must come with an
        // unchanged day.
        EXPECT_EQ(dayCodes(r, 5), c.codes) << c.what;
        EXPECT_EQ(r.D_O[4], c.object) << c.what;
        EXPECT_TRUE(dayCodes(r, 6).empty()) << c.what;
    }
    // The moved events carry their hours; the freed slot is empty.
    db::DTABEL_Rec r = fourEvents();
    // Removing event 2 turns the hours 1, 2, 3, 4 into 1, 3, 4 and an empty slot. Moving the codes
    // without their hours would pass the table above but fail here.
    ASSERT_TRUE(hr::applyCellEvent(r, {5, 2, hr::CELL_DELETE, 0, {}, 0}));
    EXPECT_EQ(st::Decimal(r.VAL[4][1]), st::Decimal(3));
    EXPECT_EQ(st::Decimal(r.VAL[4][2]), st::Decimal(4));
    EXPECT_TRUE(st::Decimal(r.VAL[4][3]).isZero());
    // The only event of a day takes the object with it.
    db::DTABEL_Rec one{};
    hr::setEvent(one, 1, 1, 3, dec("8.00"));
    one.D_O[0] = 4;
    ASSERT_TRUE(hr::applyCellEvent(one, {1, 1, hr::CELL_DELETE, 0, {}, 0}));
    // The raw slot is read here rather than the event count, so the code itself must be back to 0,
    // not merely uncounted.
    EXPECT_EQ(one.ROD[0][0], 0);
    EXPECT_TRUE(st::Decimal(one.VAL[0][0]).isZero());
    EXPECT_EQ(one.D_O[0], 0);
    // A day of 20 events takes no more.
    db::DTABEL_Rec full{};
    // Fills events 1 to kDayEvents of day 3, which leaves no free slot for the add that follows.
    for (int e = 1; e <= hr::kDayEvents; ++e) hr::setEvent(full, 3, e, 3, dec("0.30"));
    // The refusal is told by the return value alone at this level; the message to the user belongs
    // to the callers that have a context.
    EXPECT_FALSE(hr::applyCellEvent(full, {3, 0, hr::CELL_ADD, 1, dec("1.00"), 0}));
    EXPECT_EQ(full.ROD[3][0], 0);  // day 4 untouched
}

TEST(CellEvents, HoursAfterAPick) {
    struct Case {
        int code;
        const char* before;
        const char* after;
    };
    // Codes 36 and 37 drop the hours to 0.00 whatever they were. For the other codes hours under
    // 0.50 become a full 8.00 and larger ones are kept: 0.49 gives 8.00, while 0.50 and 7.30 stay.
    const Case cases[] = {{36, "8.00", "0.00"}, {37, "7.30", "0.00"}, {1, "0.30", "8.00"}, {3, "0.49", "8.00"},
                          {3, "0.50", "0.50"},  {1, "7.30", "7.30"},  {3, "0", "8.00"}};
    for (const Case& c : cases) EXPECT_EQ(hr::hoursAfterPick(c.code, dec(c.before)), dec(c.after)) << c.code << " " << c.before;
}

// Adds nothing to the shared fixture; the separate name gives these tests their own suite to
// instantiate per backend.
class MonthlyEdit : public Sheets {};

// The event goes onto the sheet as re-read: a change stored by another
// station since then is neither overwritten nor lost.
TEST_P(MonthlyEdit, ChangeElsewhereIsNotOverwritten) {
    const db::DTABEL_Rec key = storeSheet(5, "Adomaitis Jonas", 10, 10);
    ASSERT_TRUE(readSheet(key));
    // The order matters: the sheet is re-read first and changed elsewhere afterwards, so the write
    // meets a stored record that differs from the one it was based on.
    ASSERT_TRUE(hr::rereadSheet(*ctx));
    changeElsewhere(key, 9);
    // Changed is a different answer from Invalid: the event itself is acceptable, only the sheet
    // under it has moved on.
    EXPECT_EQ(hr::writeCellEvent(*ctx, {5, 0, hr::CELL_ADD, 1, dec("2.00"), 0}), hr::CellWrite::Changed);
    ASSERT_FALSE(seam.shown.empty());
    EXPECT_EQ(seam.shown.back().caption, QStringLiteral("Įrašas nebuvo pakeistas"));
    // The buffer shows what is stored.
    EXPECT_EQ(ctx->table<db::DTABEL>().rec.ROD[8][0], 16);
    EXPECT_EQ(codes(key, 5), std::vector<int>({3}));
    EXPECT_EQ(codes(key, 9), std::vector<int>({16}));
    // Read afresh, the event is written, the other change kept.
    ASSERT_TRUE(hr::rereadSheet(*ctx));
    // The same event as before now succeeds, which shows that the first refusal came from the
    // stale sheet and not from the event's values.
    EXPECT_EQ(hr::writeCellEvent(*ctx, {5, 0, hr::CELL_ADD, 1, dec("2.00"), 0}), hr::CellWrite::Written);
    EXPECT_EQ(ctx->table<db::DTABEL>().rec.ROD[4][1], 1);
    EXPECT_EQ(codes(key, 5), std::vector<int>({3, 1}));
    EXPECT_EQ(codes(key, 9), std::vector<int>({16}));
}

TEST_P(MonthlyEdit, DeleteTheMonthOrADay) {
    // The six sheets differ in post, unit, month or year, so each deletion below has near misses
    // that must survive. D_O[11] is the object of day 12.
    const auto a1 = storeSheet(5, "Adomaitis Jonas", 10, 10, 1, 2026, 6, [](db::DTABEL_Rec& r) { r.D_O[11] = 3; });
    const auto a2 = storeSheet(5, "Adomaitis Jonas", 10, 10, 2);
    const auto b1 = storeSheet(6, "Baranauskas Petras", 20, 20, 1);
    const auto b0 = storeSheet(7, "Celiešius Tomas", 10, 10, 0);
    const auto july = storeSheet(8, "Daukantas Ona", 10, 10, 1, 2026, 7);
    const auto nextYear = storeSheet(9, "Eitutis Rimas", 10, 10, 1, 2027, 6);
    // Day 12 of position 1's sheets of unit 10: events and object cleared.
    hr::SheetFilter f;
    f.unit = 10;
    f.post = 1;
    // Without this the post would not restrict the run: a flag is needed because post 0 is a real
    // number and cannot also stand for "any".
    f.anyPost = false;
    // A day other than 0 clears that day and keeps the sheet. Only a1 matches: a2 has post 2, b1
    // is in unit 20, b0 has post 0, and the last two belong to another month or year.
    EXPECT_EQ(hr::deleteSheets(*ctx, 2026, 6, f, 12).done, 1);
    EXPECT_TRUE(codes(a1, 12).empty());
    // The object is read from the context's buffer, so the sheet has to be loaded again after the
    // deletion.
    ASSERT_TRUE(readSheet(a1));
    EXPECT_EQ(ctx->table<db::DTABEL>().rec.D_O[11], 0);
    EXPECT_EQ(codes(a1, 11), std::vector<int>({3}));
    EXPECT_EQ(codes(a2, 12), std::vector<int>({3}));
    EXPECT_EQ(codes(b1, 12), std::vector<int>({3}));
    // The whole month, every filter 0: position 0 is a number like another.
    hr::SheetFilter zero;
    zero.anyPost = false;
    // Day 0 removes the sheets themselves. The zero unit, employee and collective match
    // everything, but post 0 is compared literally, so b0 alone goes and b1 stays.
    EXPECT_EQ(hr::deleteSheets(*ctx, 2026, 6, zero, 0).done, 1);
    EXPECT_FALSE(readSheet(b0));
    EXPECT_TRUE(readSheet(b1));
    hr::SheetFilter first;
    first.post = 1;
    first.anyPost = false;
    // Two sheets of post 1 are left in June 2026, a1 and b1, although they are in different units.
    EXPECT_EQ(hr::deleteSheets(*ctx, 2026, 6, first, 0).done, 2);
    EXPECT_FALSE(readSheet(a1));
    EXPECT_FALSE(readSheet(b1));
    EXPECT_TRUE(readSheet(a2));
    EXPECT_TRUE(readSheet(july));
    EXPECT_TRUE(readSheet(nextYear));
    // Of the four June sheets only a2, with post 2, remains.
    EXPECT_EQ(sheets(2026, 6), 1);
}

// Which sheets a period edit reaches, by the filters it starts from.
TEST_P(MonthlyEdit, PeriodEditReachesTheMatchingSheets) {
    // Each sheet after this one departs from it in at least one field that the filter or the month
    // selects by, so a filter that is ignored shows up as an extra changed sheet.
    const auto own = storeSheet(12, "Adomaitis Jonas", 10, 10, 1);
    const auto post2 = storeSheet(12, "Adomaitis Jonas", 10, 10, 2);
    const auto colleague = storeSheet(13, "Baranauskas Petras", 10, 10, 1);
    const auto otherUnit = storeSheet(14, "Celiešius Tomas", 20, 10, 1);
    const auto otherDuties = storeSheet(15, "Daukantas Ona", 10, 10, 1, 2026, 6, [](db::DTABEL_Rec& r) { r.PAR = 8; });
    const auto halfPost = storeSheet(16, "Eitutis Rimas", 10, 10, 1, 2026, 6, [](db::DTABEL_Rec& r) { r.ETATAS = dec("0.5"); });
    const auto nextYear = storeSheet(12, "Adomaitis Jonas", 10, 10, 1, 2027, 6);
    // The order here gives the columns of the `changed` lists below; a sheet inserted in the
    // middle shifts the expectations of each case.
    const db::DTABEL_Rec all[] = {own, post2, colleague, otherUnit, otherDuties, halfPost, nextYear};
    // Builds the narrowest filter, with all six fields taken from one sheet. anyPost keeps its
    // default, which is why a case can set the post to 0 and reach every post, unlike the
    // deletions above that switch the flag off.
    auto from = [](const db::DTABEL_Rec& r) {
        hr::SheetFilter f;
        f.collective = r.KL;
        f.unit = r.ST;
        f.employee = r.TN;
        f.duties = r.PAR;
        f.post = r.ETAT_NR;
        f.size = r.ETATAS;
        return f;
    };
    struct Case {
        const char* what;
        std::function<void(hr::SheetFilter&)> widen;
        std::vector<bool> changed;  // in the order of `all`
    };
    // Clearing the employee adds only the colleague: post2 still fails on the post, otherUnit on
    // the unit, otherDuties on the duties and halfPost on the size. An empty filter reaches the
    // six sheets of June 2026 but never the one of 2027.
    const Case cases[] = {
        {"the highlighted sheet alone", [](hr::SheetFilter&) {}, {1, 0, 0, 0, 0, 0, 0}},
        {"every post of the employee", [](hr::SheetFilter& f) { f.post = 0; }, {1, 1, 0, 0, 0, 0, 0}},
        {"the unit's sheets of that duty, post and size", [](hr::SheetFilter& f) { f.employee = 0; }, {1, 0, 1, 0, 0, 0, 0}},
        {"the month's sheets", [](hr::SheetFilter& f) { f = {}; }, {1, 1, 1, 1, 1, 1, 0}},
    };
    int16_t code = 20;
    for (const Case& c : cases) {
        hr::SheetFilter f = from(own);
        c.widen(f);
        // Each case writes its own code, 21 to 24, so a day still holding an earlier case's code
        // is not mistaken for a change by this one.
        ++code;
        hr::editPeriod(*ctx, 2026, 6, f, 10, 10, code, dec("8.00"));
        // The day must consist of exactly the new code. A sheet where the code was added behind
        // the old event would count as unchanged and fail.
        for (size_t i = 0; i < std::size(all); ++i)
            EXPECT_EQ(codes(all[i], 10) == std::vector<int>({code}), bool(c.changed[i])) << c.what << " " << i;
    }
}

TEST_P(MonthlyEdit, PeriodEditReplacesTheDays) {
    // Days 9 to 13 get a second event and an object, one day more on either side than the period
    // edited below, so both ends of the range are tested.
    const auto key = storeSheet(12, "Adomaitis Jonas", 10, 10, 1, 2026, 6, [](db::DTABEL_Rec& r) {
        for (int d = 9; d <= 13; ++d) {
            hr::setEvent(r, d, 2, 1, dec("2.00"));  // night hours
            r.D_O[size_t(d - 1)] = 4;
        }
    });
    hr::SheetFilter f;
    // The result counts sheets, not days: three days of one sheet make 1.
    EXPECT_EQ(hr::editPeriod(*ctx, 2026, 6, f, 10, 12, 16, dec("8.00")).done, 1);
    ASSERT_TRUE(readSheet(key));
    const auto& r = ctx->table<db::DTABEL>().rec;
    for (int d = 9; d <= 13; ++d) {
        const bool in = d >= 10 && d <= 12;
        EXPECT_EQ(codes(key, d), in ? std::vector<int>({16}) : std::vector<int>({3, 1})) << d;
        // The object is expected on the edited days too: the period edit replaces a day's events
        // and hours but leaves its object alone.
        EXPECT_EQ(r.D_O[size_t(d - 1)], 4) << d;
    }
    EXPECT_EQ(st::Decimal(r.VAL[9][0]), dec("8.00"));
    // An empty range changes nothing.
    EXPECT_EQ(hr::editPeriod(*ctx, 2026, 6, f, 20, 19, 16, dec("8.00")).done, 0);
    EXPECT_EQ(codes(key, 19), std::vector<int>({3}));
    EXPECT_EQ(codes(key, 20), std::vector<int>({3}));
}

// A write the store refuses is reported for its sheet and the run goes on;
// while the message is up another station can write.
TEST_P(MonthlyEdit, PeriodEditReportsAFailedWrite) {
    const auto a = storeSheet(12, "Adomaitis Jonas", 10, 10, 1);
    const auto b = storeSheet(13, "Baranauskas Petras", 10, 10, 1);
    // Stands in for the fixture's message seam while it lives. The member `before` is initialised
    // ahead of the constructor body, so it holds the previous seam by the time this one is
    // installed, and the destructor puts that one back.
    struct WriteWhileShown final : ui::MessageSeam {
        std::function<void()> write;
        std::vector<QString> texts;
        ui::MessageSeam* before = &ui::messageSeam();
        WriteWhileShown() { ui::setMessageSeam(this); }
        ~WriteWhileShown() override { ui::setMessageSeam(before); }
        int ask(const ui::MessageRequest& m) override {
            texts.push_back(m.text);
            // Only the first message triggers the write. The callback must be set before the run
            // starts, because calling an empty std::function throws.
            if (texts.size() == 1) write();
            return m.defaultButton;
        }
        [[noreturn]] void endProgram(int code) override {
            before->endProgram(code);
            std::abort();  // a seam that returns from ending the program
        }
    } shown;
    // Another station holds both sheets (and may write them).
    st::Context holder(inst->store());
    auto& h = holder.table<db::DTABEL>();
    ASSERT_TRUE(h.open());
    for (const auto* key : {&a, &b}) {
        h.clear();
        h.rec = *key;
        // The hold is requested before the get that reads the sheet by its key; it is what makes
        // the period edit's writes fail below.
        h.hold(1);
        ASSERT_TRUE(h.get(db::DTABEL::TN_UNI_KEY));
    }
    // Runs inside ask(), in the middle of the period edit. The put has to succeed there, so the
    // run must not be keeping the other station out while its message waits for an answer.
    shown.write = [&] {
        h.clear();
        h.rec = a;
        ASSERT_TRUE(h.get(db::DTABEL::TN_UNI_KEY));
        // Day 11 lies outside the edited period of day 10, so this change can be told apart from
        // anything the run wrote.
        hr::setEvent(h.rec, 11, 1, 16, dec("8.00"));
        EXPECT_TRUE(h.put());
    };
    const hr::SheetRun run = hr::editPeriod(*ctx, 2026, 6, {}, 10, 10, 16, dec("8.00"));
    // Both sheets are counted as failed, which shows that the second was still tried after the
    // first one's error.
    EXPECT_EQ(run.failed, 2);
    EXPECT_EQ(run.done, 0);
    ASSERT_EQ(shown.texts.size(), 2u);
    EXPECT_TRUE(shown.texts[0].startsWith(QStringLiteral("Įvyko klaida įrašant pakeitimus į bylą:DTABEL")));
    EXPECT_EQ(codes(a, 10), std::vector<int>({3}));
    EXPECT_EQ(codes(b, 10), std::vector<int>({3}));
    // The other station's event survives: the run did not put back its older copy of the sheet
    // after the failure.
    EXPECT_EQ(codes(a, 11), std::vector<int>({16}));
}

// The writers refuse what the editors refuse, with the editors' messages,
// and leave the stored sheet as it was, byte for byte.
TEST_P(MonthlyEdit, WritersRefuseWhatTheEditorsRefuse) {
    // Puts object 4 on list 153, the list objects are checked against. Object 5 in the cases below
    // is not on it.
    ref(153, 4, "Statybvietė");
    const auto key = storeSheet(12, "Adomaitis Jonas", 10, 10, 1, 2026, 6, [](db::DTABEL_Rec& r) { r.D_O[4] = 4; });
    ASSERT_TRUE(readSheet(key));
    // The whole record image is kept, so a stray change in any field is caught, not just one in
    // the day being edited.
    const QByteArray before = ctx->table<db::DTABEL>().image();
    const char* const tooLong = "Per ilgas darbo laikas!";
    const char* const minutes = "Valanda turi tik 60 minučių!";
    const char* const negative = "Darbo laikas negali būti neigiamas!";
    // The writes are lambdas because they must run inside the loop, after the sheet has been read
    // afresh for their case.
    const struct {
        const char* what;
        std::function<bool()> write;  // true when it reported a refusal
        const char* shown;            // the message box's text, or nullptr for a catalogue message
        int message;                  // the catalogue message (MSGF), 0 none
    } cases[] = {
        {"hours 8.75",
         [&] {
             // The decimals are minutes, so 8.75 would be 8 hours 75 minutes.
             return hr::writeCellEvent(*ctx, {5, 0, hr::CELL_ADD, 1, dec("8.75"), 0}) == hr::CellWrite::Invalid;
         },
         minutes, 0},
        {"hours 25.00",
         [&] {
             return hr::writeCellEvent(*ctx, {5, 1, hr::CELL_CHANGE, 1, dec("25.00"), 0}) == hr::CellWrite::Invalid;
         },
         tooLong, 0},
        {"hours -3.00",
         [&] {
             return hr::writeCellEvent(*ctx, {5, 0, hr::CELL_ADD, 1, dec("-3.00"), 0}) == hr::CellWrite::Invalid;
         },
         negative, 0},
        {"hours 999.99",
         [&] {
             // 999.99 breaks both rules, too many hours and 99 minutes; the expected text shows
             // that the length is reported ahead of the minutes.
             return hr::writeCellEvent(*ctx, {5, 0, hr::CELL_ADD, 1, dec("999.99"), 0}) == hr::CellWrite::Invalid;
         },
         tooLong, 0},
        {"day 31 of June",
         [&] {
             return hr::writeCellEvent(*ctx, {31, 0, hr::CELL_ADD, 1, dec("8.00"), 0}) == hr::CellWrite::Invalid;
         },
         "Mėnesyje nėra 31 dienos!", 0},
        {"day 0",
         [&] {
             // Deletions have their day checked as well. Day d lives at index d - 1, so day 0 has
             // no place in the sheet.
             return hr::writeCellEvent(*ctx, {0, 1, hr::CELL_DELETE, 0, {}, 0}) == hr::CellWrite::Invalid;
         },
         "Mėnesyje nėra 0 dienos!", 0},
        {"code 999",
         [&] {
             return hr::writeCellEvent(*ctx, {5, 0, hr::CELL_ADD, 999, dec("8.00"), 0}) == hr::CellWrite::Invalid;
         },
         nullptr, 2008},
        {"code -5",
         [&] {
             return hr::writeCellEvent(*ctx, {5, 1, hr::CELL_CHANGE, -5, dec("8.00"), 0}) == hr::CellWrite::Invalid;
         },
         nullptr, 2008},
        {"code 0",
         [&] {
             // A missing code has its own message, 1005, while a code that is not on the list,
             // such as 999 or -5, gives 2008.
             return hr::writeCellEvent(*ctx, {5, 0, hr::CELL_ADD, 0, dec("8.00"), 0}) == hr::CellWrite::Invalid;
         },
         nullptr, 1005},
        {"an unknown object",
         [&] {
             return hr::writeCellEvent(*ctx, {5, 0, hr::CELL_ADD, 1, dec("8.00"), 5}) == hr::CellWrite::Invalid;
         },
         nullptr, 2008},
        {"period from 0", [&] { return hr::editPeriod(*ctx, 2026, 6, {}, 0, 3, 16, dec("8.00")).refused; },
         "Mėnesyje nėra 0 dienos!", 0},
        {"period 30-31 of June", [&] { return hr::editPeriod(*ctx, 2026, 6, {}, 30, 31, 16, dec("8.00")).refused; },
         "Mėnesyje nėra 31 dienos!", 0},
        {"period 0-40", [&] { return hr::editPeriod(*ctx, 2026, 6, {}, 0, 40, 16, dec("8.00")).refused; },
         "Mėnesyje nėra 0 dienos!", 0},
        {"period hours 8.75", [&] { return hr::editPeriod(*ctx, 2026, 6, {}, 1, 3, 16, dec("8.75")).refused; }, minutes, 0},
        {"period hours 25.00", [&] { return hr::editPeriod(*ctx, 2026, 6, {}, 1, 3, 16, dec("25.00")).refused; }, tooLong, 0},
        {"period code 999", [&] { return hr::editPeriod(*ctx, 2026, 6, {}, 1, 3, 999, dec("8.00")).refused; }, nullptr, 2008},
        {"period code 0", [&] { return hr::editPeriod(*ctx, 2026, 6, {}, 1, 3, 0, dec("8.00")).refused; }, nullptr, 1005},
        {"deleting day 31 of June", [&] { return hr::deleteSheets(*ctx, 2026, 6, {}, 31).refused; }, "Mėnesyje nėra 31 dienos!",
         0},
    };
    // Every case starts from a sheet just read and re-read, so a refusal cannot come from a stale
    // record, and from emptied message lists, so the counts below belong to this case alone.
    for (const auto& c : cases) {
        ASSERT_TRUE(readSheet(key));
        ASSERT_TRUE(hr::rereadSheet(*ctx));
        seam.shown.clear();
        presenter.timers.clear();
        EXPECT_TRUE(c.write()) << c.what;
        if (c.shown) {
            // Exactly one message is allowed: a period of 0-40 is wrong at both ends but complains
            // about day 0 only.
            ASSERT_EQ(seam.shown.size(), 1u) << c.what;
            EXPECT_EQ(seam.shown[0].text, QString::fromUtf8(c.shown)) << c.what;
        } else {
            // Catalogue messages reach the presenter's timer views instead of the message seam,
            // and are recognised by the number in their heading.
            ASSERT_EQ(presenter.timers.size(), 1u) << c.what;
            EXPECT_EQ(presenter.timers[0].heading, QStringLiteral("Klaida # ") + QString::number(c.message)) << c.what;
        }
        ASSERT_TRUE(readSheet(key));
        EXPECT_EQ(ctx->table<db::DTABEL>().image(), before) << c.what;
    }
    // What the editors take is written.
    ASSERT_TRUE(hr::rereadSheet(*ctx));
    // Values at the edge of what is allowed: the last day of June, 23 hours 59 minutes and a
    // listed object. The period edit after it takes a full 24.00 hours on days 1 to 30.
    EXPECT_EQ(hr::writeCellEvent(*ctx, {30, 0, hr::CELL_ADD, 1, dec("23.59"), 4}), hr::CellWrite::Written);
    EXPECT_EQ(hr::editPeriod(*ctx, 2026, 6, {}, 1, 30, 16, dec("24.00")).done, 1);
}

// Runs each TEST_P of the suite once per backend; the CellEvents tests work on plain records and
// run once.
INSTANTIATE_TEST_SUITE_P(Backends, MonthlyEdit, ::testing::ValuesIn(testing_support::backends()), testing_support::backendName);
