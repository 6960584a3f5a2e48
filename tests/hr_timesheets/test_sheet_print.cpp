// The rows of the working-time sheet, headless: each print's cases as a
// table over one month built in memory (January 2024, a company schedule of
// 8-hour weekdays and rest days on weekends).
#include "hr/schedules/codes.h"
#include "hr/schedules/hours.h"
#include "hr/timesheets/sheet_print.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using hr::SheetLayout;
using hr::SheetSource;
using st::Decimal;

// Hours stand before the point and minutes after it, so h(7, 30) is 7.30. Minutes are not
// normalised: h(12, 70) stays 12.70, which the MIN_MINUS test relies on.
Decimal h(int hours, int minutes = 0) { return Decimal(hours * 100 + minutes, 2); }
std::string u8(const QString& s) { return s.toStdString(); }

// Holds what the row functions need for one month, so no database is opened. The schedules, day
// marks and month length are all derived from the constructor's arguments; a case that wants
// another month has to assign a new Month instead of changing m.month.
struct Month {
    hr::SheetMonth m;
    Month(int year = 2024, int month = 1) {
        m.year = year;
        m.month = month;
        int n = 0;
        const hr::WorkCode* codes = hr::workCodes(&n);
        // The first part of the key picks the list of names: 139 is used for work codes here, and
        // 153 for objects in the object tests.
        for (int i = 0; i < n; ++i) m.names[{139, codes[i].code}] = QString::fromUtf8(codes[i].name);
        m.absenceCodes = hr::NEATVYK_ROD({});
        m.dayMarks = hr::dayTypeMarks(year, month, {});
        db::DTGRAF_Rec g{};
        g.NR = 1;
        g.POZ = 0;
        g.METAI = int16_t(year);
        g.MENUO = uint8_t(month);
        g.D_NR = QStringLiteral("1");
        for (int d = 1; d <= QDate(year, month, 1).daysInMonth(); ++d) {
            // Qt numbers the days from Monday as 1, so 6 and 7 are the weekend: code 36 with no
            // hours, against code 3 with 8.00 on weekdays.
            const int wd = QDate(year, month, d).dayOfWeek();
            g.ROD[size_t(d - 1)] = int16_t(wd >= 6 ? 36 : 3);
            g.VAL[size_t(d - 1)] = wd >= 6 ? h(0) : h(8);
        }
        // The schedule is stored twice, as number 1 and as the company's own. They are separate
        // copies, so a case that changes schedules[1] leaves the company schedule as it was, and a
        // case without any schedule must remove both.
        m.schedules.emplace(1, g);
        m.company = g;
    }
};

// The default number 1 picks the schedule that Month stores; 0 names none, which leaves the choice
// to the schedule lookup. The employee number 7 is also the key under which cases add a personnel
// card, and no day has entries until a case fills it.
hr::SheetRow row(int dgrnn = 1) {
    hr::SheetRow r;
    r.dgrnn = dgrnn;
    r.name = QStringLiteral("Jonaitis Jonas");
    r.tn = 7;
    r.year = 2024;
    r.month = 1;
    return r;
}

struct Built {
    hr::RowSchedule s;
    hr::SheetLine l;
};
Built build(const hr::SheetMonth& m, const hr::SheetRow& r, SheetSource src = SheetSource::Individual,
            SheetLayout layout = SheetLayout::Standard, hr::ObjectSummary* q = nullptr) {
    Built b;
    // The order is fixed: the schedule is settled first, because the line is built from the days
    // and limits it yields. The layout goes to the second call only, so a test of how a layout
    // picks its schedule has to call GRAF_VAL itself.
    b.s = hr::GRAF_VAL(m, r, src);
    b.l = hr::EIL_ZYMEJIMAI(m, r, b.s, src, layout, q);
    return b;
}
// January 2024: the 1st is a Monday, the 6th a Saturday.
constexpr size_t kMon = 0, kTue = 1, kSat = 5;

// ---------------------------------------------------------------- standard, individual

struct StandardCase {
    const char* what;
    std::function<void(Month&, hr::SheetRow&)> setUp;
    std::function<void(const Built&)> expect;
};

TEST(SheetRowStandard, Cases) {
    const StandardCase cases[] = {
        {"code 3 with 0 hours counts the day and prints no hours",
         [](Month&, hr::SheetRow& r) {
             // An entry without hours still counts its day, 1 in totals[0], and the cell then
             // shows the code's letters where the hours would stand.
             r.days[kMon] = {{3, h(0)}};
         },
         [](const Built& b) {
             EXPECT_EQ(b.l.totals[0], Decimal(1));
             EXPECT_TRUE(b.l.totals[1].isZero());
             EXPECT_EQ(u8(b.l.totalTexts[0]), "1");
             EXPECT_EQ(u8(b.l.cell[kMon]), "FD");
         }},
        {"a trip day with hours is worked, marked K and counted in column K",
         [](Month&, hr::SheetRow& r) {
             r.days[kMon] = {{23, h(8)}};
         },
         [](const Built& b) {
             EXPECT_EQ(u8(b.l.cell[kMon]), "8\n \n ");
             EXPECT_EQ(u8(b.l.mark[kMon]), "K");
             EXPECT_EQ(b.l.columnDays[14], 1);
             EXPECT_EQ(b.l.columnHours[14], h(8));
             EXPECT_EQ(u8(b.l.totalTexts[1]), "8:00");
         }},
        {"a trip day without hours on a rest day prints K under P",
         [](Month&, hr::SheetRow& r) {
             // With no hours the trip leaves its mark but adds nothing to its column, unlike the
             // 8.00 on Monday in the case above, which counted one day.
             r.days[kSat] = {{23, h(0)}};
         },
         [](const Built& b) {
             EXPECT_EQ(u8(b.l.cell[kSat]), "P ");
             EXPECT_EQ(u8(b.l.mark[kSat]), "K");
             EXPECT_EQ(b.l.columnDays[14], 0);
         }},
        {"a trip on a rest day that the schedule gives hours still shows the rest day",
         [](Month& m, hr::SheetRow& r) {
             // Only the hours change here; the schedule's code for that Saturday stays 36. It is
             // the code that makes a rest day, so the P must remain.
             m.m.schedules[1].VAL[kSat] = h(4);
             r.days[kSat] = {{23, h(0)}};
         },
         [](const Built& b) { EXPECT_EQ(u8(b.l.cell[kSat]), "P "); }},
        {"night hours on a rest day without option 75 are not worked time",
         [](Month&, hr::SheetRow& r) {
             // The hours reach the night total, totals[2], in both night cases. The option decides
             // whether they also enter worked time, totals[1], and rest-day time, totals[7].
             r.days[kSat] = {{1, h(4)}};
         },
         [](const Built& b) {
             EXPECT_TRUE(b.l.totals[1].isZero());
             EXPECT_EQ(b.l.totals[2], h(4));
             EXPECT_TRUE(b.l.totals[7].isZero());
             EXPECT_TRUE(b.l.totals[0].isZero());
         }},
        {"night hours on a rest day with option 75 are worked and rest-day hours",
         [](Month& m, hr::SheetRow& r) {
             m.m.options.nightCounts = true;
             r.days[kSat] = {{1, h(4)}};
         },
         [](const Built& b) {
             EXPECT_EQ(b.l.totals[1], h(4));
             EXPECT_EQ(b.l.totals[2], h(4));
             EXPECT_EQ(b.l.totals[7], h(4));
             EXPECT_EQ(u8(b.l.cell[kSat]), "4\n4\n ");
         }},
        {"a fourth absence code gets no slot but counts in the totals and the table",
         [](Month&, hr::SheetRow& r) {
             // Slots are given out in the order the codes first appear by day: 13, 16 and 14 take
             // the three, and 15 finds none left. The totals do not depend on slots, so they still
             // hold 4 days and 4 x 8.00 = 32.00 hours.
             r.days[kMon] = {{13, h(8)}};
             r.days[kTue] = {{16, h(8)}};
             r.days[2] = {{14, h(8)}};
             r.days[3] = {{15, h(8)}};
         },
         [](const Built& b) {
             ASSERT_EQ(b.l.absences.size(), 3u);
             EXPECT_EQ(u8(b.l.absences[0].letters), "L ");
             EXPECT_EQ(u8(b.l.absences[1].letters), "A ");
             EXPECT_EQ(u8(b.l.absences[2].letters), "N ");
             EXPECT_EQ(u8(b.l.absences[0].daysText), "1");
             EXPECT_EQ(u8(b.l.absences[0].hoursText), "8:00");
             EXPECT_EQ(b.l.totals[10], Decimal(4));
             EXPECT_EQ(b.l.totals[11], h(32));
             EXPECT_EQ(b.l.columnDays[5], 1);  // NS
         }},
        {"hired on the 10th and dismissed on the 20th: cells and scheduled hours of days 10-20 only",
         [](Month& m, hr::SheetRow& r) {
             db::ZM01D_Rec c{};
             c.TN = 7;
             c.DPDAT = st::dayNumber(2024, 1, 10);
             c.ATDAT = st::dayNumber(2024, 1, 20);
             m.m.cards.emplace(7, c);
             // Every day is filled on purpose, so only the card's dates can blank a cell. Both end
             // days count, 20 - 10 + 1 = 11, and since cells are indexed from 0, cell[9] is the
             // 10th and cell[19] the 20th.
             for (auto& d : r.days) d = {{3, h(8)}};
         },
         [](const Built& b) {
             EXPECT_EQ(b.s.firstDay, 10);
             EXPECT_EQ(b.s.lastDay, 20);
             EXPECT_TRUE(b.l.cell[8].isEmpty());
             EXPECT_FALSE(b.l.cell[9].isEmpty());
             EXPECT_FALSE(b.l.cell[19].isEmpty());
             EXPECT_TRUE(b.l.cell[20].isEmpty());
             EXPECT_EQ(b.l.totals[0], Decimal(11));
             EXPECT_EQ(u8(b.s.hoursText), "64:00");  // the eight weekdays of 10-20 January
         }},
        {"code 36 on day 6 of a sheet without a schedule makes it a rest day",
         [](Month& m, hr::SheetRow& r) {
             m.m.schedules.clear();
             m.m.company.reset();
             r.dgrnn = 0;
             // With both schedules gone and number 0 on the row, the entry with code 36 is what
             // makes the day a rest day, so the 6.00 hours of code 5 land in the rest-day total.
             r.days[kSat] = {{36, h(0)}, {5, h(6)}, {13, h(0)}};
         },
         [](const Built& b) {
             EXPECT_TRUE(b.s.noneMessage);
             EXPECT_EQ(b.l.totals[7], h(6));        // rest-day hours
             EXPECT_TRUE(b.l.totals[10].isZero());  // the zero-hour absence is not counted
             EXPECT_TRUE(b.l.absences[0].letters.isEmpty());
         }},
        {"a month of 30 days leaves day 31 blank",
         [](Month& m, hr::SheetRow& r) {
             // The whole month is replaced so that its schedule and day marks fit April. The row
             // is still filled for day 31, which shows that the month's length, not missing data,
             // leaves the last cell blank.
             m = Month(2024, 4);
             r.month = 4;
             for (auto& d : r.days) d = {{3, h(8)}};
         },
         [](const Built& b) {
             EXPECT_FALSE(b.l.cell[29].isEmpty());
             EXPECT_TRUE(b.l.cell[30].isEmpty());
             EXPECT_EQ(b.l.totals[0], Decimal(30));
         }},
    };
    for (const StandardCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Month and row are built anew for each case, so what one setUp changes cannot reach the
        // next.
        Month m;
        hr::SheetRow r = row();
        c.setUp(m, r);
        if (m.m.month == 4) {
            EXPECT_TRUE(m.m.dayMarks[30].isEmpty());
        }
        c.expect(build(m.m, r));
    }
}

TEST(SheetRowStandard, BreaksAndConditionsShareTheSecondLine) {
    Month m;
    // Breaks are keyed by schedule number and then by day, in plain minutes: 45 prints as 0:45.
    // Tuesday's 60 never shows, because the 2.30 of code 4 takes the same line.
    m.m.breakMinutes[1][kMon] = 45;
    m.m.breakMinutes[1][kTue] = 60;
    hr::SheetRow r = row();
    r.days[kMon] = {{3, h(8)}};
    r.days[kTue] = {{3, h(8)}, {4, h(2, 30)}};
    const Built b = build(m.m, r);
    EXPECT_EQ(u8(b.l.second[kMon]), "0:45");
    EXPECT_EQ(u8(b.l.second[kTue]), "2:30");  // the conditions replace the break
    EXPECT_EQ(b.l.totals[4], h(2, 30));
}

TEST(SheetRowStandard, ObjectSummaryKeepsOneEntryPerObject) {
    Month m;
    m.m.names[{153, 5}] = QStringLiteral("Sandėlis");
    hr::SheetRow r = row();
    r.st = 3;
    r.days[kMon] = {{3, h(8)}};
    // Only Tuesday is given object 5; Monday keeps object 0, which has an entry of its own, hence
    // two entries. The absence is booked to Tuesday's object along with the 7.30 worked there.
    r.days[kTue] = {{3, h(7, 30)}, {13, h(0, 30)}};
    r.objects[kTue] = 5;
    hr::ObjectSummary q;
    build(m.m, r, SheetSource::Individual, SheetLayout::Standard, &q);
    ASSERT_EQ(q.size(), 2u);
    // The key is unit, object, year, month and employee number, so one employee has as many
    // entries as objects in the month.
    const hr::SummaryEntry& e = q.at({3, 5, 2024, 1, 7});
    EXPECT_EQ(u8(e.objectName), "Sandėlis");
    EXPECT_EQ(e.worked[0], Decimal(1));
    EXPECT_EQ(e.worked[1], h(7, 30));
    EXPECT_EQ(u8(e.absence[0]), "L ");
    EXPECT_EQ(e.absenceHours[0], h(0, 30));
    // Hours keep the point here instead of the colon used in the cells. Each of the three absence
    // slots takes three fields, letters, days and hours, and an unused slot still prints them as
    // empty, 0 and 0.00, which keeps the number of fields fixed.
    EXPECT_EQ(u8(hr::summaryLine(e).join(QLatin1Char('|'))),
              "3||5|Sandėlis|2024|1|7|Jonaitis Jonas||1|7.30|0.00|0.00|0.00|0.00|0.00|0.00|0.00|L |1|0.30||0|0.00||0|0.00");
}

// ---------------------------------------------------------------- standard, group

TEST(SheetRowGroup, Cases) {
    Month m;
    db::DGTABEL_Rec t{};
    t.GRUPE = 70001;  // a group number beyond 16 bits stays whole
    t.METAI = 2024;
    t.MENUO = 1;
    t.TN = 7;
    t.ETAT_NR = 1;
    t.DGRNN = 1;
    // Entries 4 and 5 change nothing.
    t.ROD[kMon][0] = 3, t.VAL[kMon][0] = h(8);
    t.ROD[kMon][3] = 13, t.VAL[kMon][3] = h(2);
    t.ROD[kMon][4] = 2, t.VAL[kMon][4] = h(2);
    // Code 16 twice: two days of column A; code 13 twice: one day of column L, both hours.
    t.ROD[kTue][0] = 16, t.VAL[kTue][0] = h(4);
    t.ROD[kTue][1] = 16, t.VAL[kTue][1] = h(4);
    t.ROD[2][0] = 13, t.VAL[2][0] = h(4);
    t.ROD[2][1] = 13, t.VAL[2][1] = h(3);
    // The record is turned into the same SheetRow that individual sheets use, so both sources go
    // through one path and differ only by the source passed to build().
    const hr::SheetRow r = hr::sheetRowOf(t);
    hr::ObjectSummary q;
    const Built b = build(m.m, r, SheetSource::Group, SheetLayout::Standard, &q);
    EXPECT_EQ(u8(b.l.cell[kMon]), "8\n \n ");
    EXPECT_TRUE(b.l.totals[3].isZero());
    EXPECT_EQ(b.l.columnDays[6], 2);
    EXPECT_EQ(b.l.columnHours[6], h(8));
    EXPECT_EQ(b.l.columnDays[3], 1);
    EXPECT_EQ(b.l.columnHours[3], h(7));
    EXPECT_EQ(u8(b.l.absences[0].letters), "A ");
    EXPECT_EQ(u8(b.l.absences[1].letters), "L ");
    // The slot counts each of the two entries as a day, while the column of the same code counted
    // one day above. A change to one count must not be carried over to the other.
    EXPECT_EQ(u8(b.l.absences[1].daysText), "2");
    // On a group sheet the summary's unit field holds the group number, which is why it has to
    // keep values beyond 16 bits.
    EXPECT_EQ(q.begin()->second.st, 70001);
}

// ---------------------------------------------------------------- detailed

struct DetailedCase {
    const char* what;
    SheetSource src;
    std::function<void(Month&, hr::SheetRow&)> setUp;
    std::function<void(const Built&)> expect;
};

TEST(SheetRowDetailed, Cases) {
    const DetailedCase cases[] = {
        {"FD 8.00 with L 2.00", SheetSource::Individual,
         [](Month&, hr::SheetRow& r) {
             r.days[kMon] = {{3, h(8)}, {13, h(2)}};
         },
         [](const Built& b) {
             // The slash shows that another line of the cell follows. Letters are padded to two
             // characters, so L is written with a blank after it, and lines without content hold a
             // single blank.
             EXPECT_EQ(u8(b.l.cell[kMon]), "8/\n2:00L \n \n ");
             EXPECT_EQ(u8(b.l.absences[0].letters), "L ");
             EXPECT_EQ(u8(b.l.absences[0].hoursText), "2:00");
             EXPECT_EQ(b.l.columnDays[3], 1);
         }},
        {"FD 8.00 with L 2.00 on a group sheet", SheetSource::Group,
         [](Month&, hr::SheetRow& r) {
             // The closing entry with code 0 adds nothing: the cell and the column match those of
             // the individual sheet above.
             r.days[kMon] = {{3, h(8)}, {13, h(2)}, {0, h(0)}};
         },
         [](const Built& b) {
             EXPECT_EQ(u8(b.l.cell[kMon]), "8/\n2:00L \n \n ");
             EXPECT_EQ(b.l.columnDays[3], 1);
             EXPECT_EQ(b.l.columnHours[3], h(2));
         }},
        {"BN 4.00 with KS 2.00", SheetSource::Individual,
         [](Month& m, hr::SheetRow& r) {
             m.m.breakMinutes[1][kMon] = 30;
             r.days[kMon] = {{6, h(4)}, {4, h(2)}};
         },
         [](const Built& b) {
             EXPECT_EQ(u8(b.l.cell[kMon]), "4/\n2:00KS\n \n ");
             EXPECT_EQ(u8(b.l.mark[kMon]), "BN");
             EXPECT_EQ(b.l.markHours[kMon], h(4));
             // In this layout the 2.00 of code 4 is written inside the cell, so the break keeps
             // its line; in the standard layout the conditions would have replaced it.
             EXPECT_EQ(u8(b.l.second[kMon]), "0:30");
         }},
        {"code 10 with option 76 prints the mark V and its hours", SheetSource::Individual,
         [](Month& m, hr::SheetRow& r) {
             m.m.options.vmMarks = true;
             // The option moves code 10 from the cell to the mark, where its hours are kept apart
             // in markHours; without it the next case finds the letters in the cell and no mark.
             r.days[kMon] = {{10, h(8)}};
         },
         [](const Built& b) {
             EXPECT_EQ(u8(b.l.mark[kMon]), "V");
             EXPECT_EQ(b.l.markHours[kMon], h(8));
             EXPECT_TRUE(b.l.cell[kMon].isEmpty());
         }},
        {"code 10 without option 76 prints its letters", SheetSource::Individual,
         [](Month&, hr::SheetRow& r) {
             r.days[kMon] = {{10, h(8)}};
         },
         [](const Built& b) {
             EXPECT_TRUE(b.l.mark[kMon].isEmpty());
             EXPECT_EQ(u8(b.l.cell[kMon]), "V ");
         }},
        {"a sixth absence code gets no slot", SheetSource::Individual,
         [](Month&, hr::SheetRow& r) {
             const int codes[] = {13, 16, 14, 15, 17, 18};
             // The codes fall on days 8 to 13, one a day. The fifth, 17, takes the last slot as
             // MA; 18 gets none, yet totals[10] counts all six days.
             for (size_t i = 0; i < 6; ++i) r.days[i + 7] = {{int16_t(codes[i]), h(8)}};
         },
         [](const Built& b) {
             ASSERT_EQ(b.l.absences.size(), 5u);
             EXPECT_EQ(u8(b.l.absences[4].letters), "MA");
             EXPECT_EQ(u8(b.l.absences[4].daysText), "1");
             EXPECT_EQ(b.l.totals[10], Decimal(6));
         }},
        {"a zero-hour absence on a rest day gives up slot 1", SheetSource::Individual,
         [](Month&, hr::SheetRow& r) {
             // Saturday the 6th comes before the absence on the 8th, so code 13 is met first.
             // Having no hours on a rest day it does not hold its slot, and A moves into the first
             // one instead of the second.
             r.days[kSat] = {{13, h(0)}};
             r.days[7] = {{16, h(8)}};
         },
         [](const Built& b) {
             EXPECT_EQ(u8(b.l.absences[0].letters), "A ");
             EXPECT_TRUE(b.l.absences[1].letters.isEmpty());
         }},
        {"a zero-hour absence on a group sheet's fourth row counts no day", SheetSource::Group,
         [](Month&, hr::SheetRow& r) {
             const int codes[] = {13, 16, 14};
             for (size_t i = 0; i < 3; ++i) r.days[i] = {{int16_t(codes[i]), h(8)}};
             // This is a scheduled weekday, Thursday the 4th, so the absence keeps its slot and
             // its letters. With no hours it counts no day, and the zero prints as blank text.
             r.days[3] = {{15, h(0)}};
         },
         [](const Built& b) {
             EXPECT_EQ(u8(b.l.absences[3].letters), "NS");
             EXPECT_EQ(b.l.absences[3].days, 0);
             EXPECT_TRUE(b.l.absences[3].daysText.isEmpty());
         }},
    };
    for (const DetailedCase& c : cases) {
        SCOPED_TRACE(c.what);
        Month m;
        hr::SheetRow r = row();
        c.setUp(m, r);
        c.expect(build(m.m, r, c.src, SheetLayout::Detailed));
    }
}

// ---------------------------------------------------------------- new overtime

TEST(SheetRowNewOvertime, Cases) {
    const DetailedCase cases[] = {
        {"7.30 of code 3 begins 7:30", SheetSource::Individual,
         [](Month&, hr::SheetRow& r) {
             // Whole hours drop their minutes, so 8.00 prints as 8 while 7.30 keeps them. A cell
             // of an individual sheet has seven lines in this layout, and the unused ones still
             // hold a blank.
             r.days[kMon] = {{3, h(7, 30)}};
         },
         [](const Built& b) { EXPECT_EQ(u8(b.l.cell[kMon]), "7:30\n \n \n \n \n \n "); }},
        {"8.00 of code 3 begins 8", SheetSource::Individual,
         [](Month&, hr::SheetRow& r) {
             r.days[kMon] = {{3, h(8)}};
         },
         [](const Built& b) { EXPECT_EQ(u8(b.l.cell[kMon]), "8\n \n \n \n \n \n "); }},
        {"8 of code 3 with 2 of code 13", SheetSource::Individual,
         [](Month&, hr::SheetRow& r) {
             r.days[kMon] = {{3, h(8)}, {13, h(2)}};
         },
         [](const Built& b) {
             EXPECT_EQ(u8(b.l.cell[kMon]), "8/\n2:00L \n \n \n \n \n ");
             EXPECT_EQ(b.l.totals[0], Decimal(1));
             EXPECT_EQ(u8(b.l.absences[0].letters), "L ");
             EXPECT_EQ(u8(b.l.absences[0].daysText), "1");
             EXPECT_EQ(u8(b.l.absences[0].hoursText), "2:00");
         }},
        {"the same on a group sheet: two other lines", SheetSource::Group,
         [](Month&, hr::SheetRow& r) {
             // A group cell has five lines against seven: two for other codes instead of four,
             // with the first line and the last two the same in purpose.
             r.days[kMon] = {{3, h(8)}, {13, h(2)}, {0, h(0)}};
         },
         [](const Built& b) { EXPECT_EQ(u8(b.l.cell[kMon]), "8/\n2:00L \n \n \n "); }},
        {"codes 97-99 are totals 13-15, per-code rows 30-32 and other lines of the cell", SheetSource::Individual,
         [](Month&, hr::SheetRow& r) {
             // The list is out of order to show that the cell has fixed places: worked hours
             // first, codes 97 to 99 next, night hours on the sixth line and code 2 on the last.
             // Indexes count from 0, so total 13 is totals[12], where 1.00 and Tuesday's 0.45 make
             // 1.45.
             r.days[kMon] = {{3, h(8)}, {97, h(1)}, {98, h(1, 30)}, {99, h(2)}, {2, h(1)}, {1, h(0, 45)}};
             r.days[kTue] = {{3, h(8)}, {97, h(0, 45)}};
         },
         [](const Built& b) {
             EXPECT_EQ(b.l.totals[12], h(1, 45));
             EXPECT_EQ(b.l.totals[13], h(1, 30));
             EXPECT_EQ(b.l.totals[14], h(2));
             EXPECT_EQ(u8(b.l.totalTexts[12]), "1:45");
             EXPECT_EQ(b.l.columnHours[29], h(1, 45));
             EXPECT_EQ(b.l.columnHours[31], h(2));
             EXPECT_EQ(b.l.totals[1], h(16));  // overtime is not worked time here
             EXPECT_EQ(u8(b.l.cell[kMon]), "8/\n1:00VP/\n1:30VN/\n2:00VŠ\n \n0:45\n1");
         }},
        {"six absence kinds, the sixth without a slot", SheetSource::Individual,
         [](Month&, hr::SheetRow& r) {
             const int codes[] = {13, 16, 14, 15, 17, 18};
             // Six days of 8.00 give 48.00 in totals[11], although the sixth code is missing from
             // the slots.
             for (size_t i = 0; i < 6; ++i) r.days[i + 7] = {{int16_t(codes[i]), h(8)}};
         },
         [](const Built& b) {
             ASSERT_EQ(b.l.absences.size(), 5u);
             EXPECT_EQ(u8(b.l.absences[4].letters), "MA");
             EXPECT_EQ(b.l.totals[10], Decimal(6));
             EXPECT_EQ(b.l.totals[11], h(48));
         }},
        {"a trip of 0 hours on a rest day", SheetSource::Individual,
         [](Month&, hr::SheetRow& r) {
             r.days[kSat] = {{23, h(0)}};
         },
         [](const Built& b) {
             EXPECT_EQ(u8(b.l.cell[kSat]), "P ");
             EXPECT_EQ(u8(b.l.mark[kSat]), "K");
             EXPECT_TRUE(b.l.totals[0].isZero());
         }},
    };
    for (const DetailedCase& c : cases) {
        SCOPED_TRACE(c.what);
        Month m;
        hr::SheetRow r = row();
        c.setUp(m, r);
        c.expect(build(m.m, r, c.src, SheetLayout::NewOvertime));
    }
}

TEST(SheetRowNewOvertime, ScheduleResolution) {
    // An own schedule only on the exact position and share.
    Month m;
    db::DTGRAF_Rec own = m.m.schedules[1], unit = m.m.schedules[1];
    // The own schedule carries employee number 7, position 2 and a share of 0.500; the unit's
    // carries unit 4. Both start as copies of schedule 1, so NR is what tells which of them was
    // chosen.
    own.NR = 2, own.POZ = 2, own.NN = 7, own.ETAT_NR = 2, own.ETATAS = Decimal(500, 3), own.D_NR = QStringLiteral("O");
    unit.NR = 3, unit.POZ = 1, unit.NN = 4, unit.D_NR = QStringLiteral("U");
    m.m.schedules[2] = own;
    m.m.schedules[3] = unit;
    hr::SheetRow r = row(0);
    r.st = 4;
    r.position = 2;
    r.size = Decimal(500, 3);
    EXPECT_EQ(hr::GRAF_VAL(m.m, r, SheetSource::Individual, SheetLayout::NewOvertime).g.NR, 2);
    // The position still matches but the share does not, so the own schedule is passed over and
    // the unit's is taken before the company's.
    r.size = Decimal(1000, 3);
    EXPECT_EQ(hr::GRAF_VAL(m.m, r, SheetSource::Individual, SheetLayout::NewOvertime).g.NR, 3);

    // Hired on 15 January: the days and the planned hours start at day 15.
    db::ZM01D_Rec card{};
    card.TN = 7;
    card.DPDAT = st::dayNumber(2024, 1, 15);
    m.m.cards[7] = card;
    r = row();
    r.days[kMon] = {{3, h(8)}};
    // Index 15 is the 16th, after the hiring day, while Monday the 1st lies before it. One of the
    // two filled days is left, so totals[0] is 1.
    r.days[15] = {{3, h(8)}};
    const Built b = build(m.m, r, SheetSource::Individual, SheetLayout::NewOvertime);
    EXPECT_EQ(b.s.firstDay, 15);
    EXPECT_EQ(u8(b.s.hoursText), "104:00");  // 13 weekdays from the 15th
    EXPECT_TRUE(b.l.cell[kMon].isEmpty());
    EXPECT_EQ(b.l.totals[0], Decimal(1));

    // The vacation-day schedule by character 22 of ZMA:PAP4: "1" the
    // company's, "2" the own one even under option 110.
    Month v;
    db::DTGRAF_Rec mine = v.m.schedules[1];
    mine.NR = 5, mine.POZ = 2, mine.NN = 7;
    // Monday the 1st is a rest day in this schedule and a workday in the company's, so the code
    // returned for that day, 36 or 3, shows which schedule was used.
    mine.ROD[kMon] = 36;
    mine.VAL[kMon] = h(0);
    v.m.schedules[5] = mine;
    v.m.leaveOrTrip[{7, 0}] = 1u;  // day 1
    db::ZM01D_Rec c2{};
    c2.TN = 7;
    const struct {
        char choice;
        bool option110;
        int code;
    } choices[] = {{'1', false, 3}, {'2', true, 36}, {' ', true, 3}, {' ', false, 36}};
    // A blank character leaves the decision to option 110: with it the company's code 3 is
    // expected, without it the own 36. The text is 40 blanks long so that index 21, its 22nd
    // character, exists.
    for (const auto& ch : choices) {
        QString pap4(40, QLatin1Char(' '));
        pap4[21] = QLatin1Char(ch.choice);
        c2.PAP4 = pap4;
        v.m.cards[7] = c2;
        v.m.options.companyOnAbsence = ch.option110;
        hr::SheetRow rr = row(5);
        EXPECT_EQ(hr::DARBUOT_GRAF(v.m, rr, mine).code[kMon], ch.code) << ch.choice << ch.option110;
    }

    // Breaks 12.00-12.30 and 15.00-15.15 give 0.45; 12.00-13.30 gives 1.30.
    EXPECT_EQ(hr::minutesAsHours((hr::MIN_MINUS(h(12), h(12, 30)) + hr::MIN_MINUS(h(15), h(15, 15))).toInt()), h(0, 45));
    // MIN_MINUS gives plain minutes, here 90, and minutesAsHours turns them into 1.30. Several
    // breaks have to be added as minutes before that step, as 30 + 15 = 45 is above.
    EXPECT_EQ(hr::minutesAsHours(hr::MIN_MINUS(h(12), h(13, 30)).toInt()), h(1, 30));
}

TEST(SheetRowNewOvertime, ObjectsAndGroupTotals) {
    Month m;
    m.m.names[{153, 5}] = QStringLiteral("Statybvietė");
    hr::SheetRow r = row();
    r.st = 2;
    for (size_t d = 0; d < 20; ++d) {
        r.days[d] = {{3, h(8)}};
        // The first ten days go to object 5 and the next ten to object 7, each 10 x 8.00 = 80.00
        // hours. Day 22 keeps object 0 and makes the third entry, which has no name.
        r.objects[d] = d < 10 ? 5 : 7;
    }
    r.days[21] = {{3, h(4)}};  // object 0
    hr::ObjectSummary q;
    const Built b = build(m.m, r, SheetSource::Individual, SheetLayout::NewOvertime, &q);
    ASSERT_EQ(q.size(), 3u);
    EXPECT_EQ(q.at({2, 5, 2024, 1, 7}).worked[0], Decimal(10));
    EXPECT_EQ(q.at({2, 7, 2024, 1, 7}).worked[1], h(80));
    EXPECT_EQ(u8(q.at({2, 5, 2024, 1, 7}).objectName), "Statybvietė");
    EXPECT_TRUE(q.at({2, 0, 2024, 1, 7}).objectName.isEmpty());

    // A group total of 1234.30 hours prints whole, and so does the overtime line.
    hr::GroupTotals t;
    hr::SheetLine big;
    big.totals[1] = h(1234, 30);
    big.totals[2] = h(1234, 30);
    big.totals[12] = h(1000);
    big.totals[14] = h(2, 15);
    t.add(big);
    // The built line brings 20 x 8.00 + 4.00 = 164.00 hours, so worked time is 1234.30 + 164.00 =
    // 1398.30. It has no night hours or codes 97 to 99, so the other totals stay as set by hand.
    t.add(b.l);
    EXPECT_EQ(u8(t.text(1)), "1398:30");
    EXPECT_EQ(u8(t.text(2)), "1234:30");
    // The three parts come from totals[12], [13] and [14]; an empty total leaves its place blank
    // instead of printing a zero.
    EXPECT_EQ(u8(t.overtimeLine(50)), "VP - 1000:00  VN -   VŠ - 2:15");
}

TEST(SheetRowHelpers, MinutesTitleAndTotals) {
    EXPECT_EQ(hr::MIN_MINUS(h(12, 30), h(13)), Decimal(3000, 2));
    // The difference has no sign, so the order of the two times does not matter. The result is in
    // minutes with two decimals: 3000 at scale 2 is 30.00.
    EXPECT_EQ(hr::MIN_MINUS(h(13), h(12, 30)), Decimal(3000, 2));
    // Minutes above 59 are counted as they stand: 12 x 60 + 70 is 790, less 720 leaves 70.
    EXPECT_EQ(hr::MIN_MINUS(h(12, 70), h(12)), Decimal(7000, 2));
    EXPECT_TRUE(hr::MIN_MINUS(h(0), h(0)).isZero());
    EXPECT_EQ(u8(hr::sheetTitle(2024, 1)), "2024 METŲ SAUSIO MĖNESIO DARBO LAIKO APSKAITOS ŽINIARAŠTIS");
    hr::GroupTotals t;
    hr::SheetLine a, b;
    a.totals[1] = h(7, 40);
    b.totals[1] = h(0, 30);
    a.totals[10] = Decimal(2);
    a.columnDays[0] = 1;
    t.add(a);
    t.add(b);
    EXPECT_EQ(u8(t.text(1)), "8:10");
    // The number passed to text() is not always the index in totals: 1 reads totals[1], but 9
    // gives the value put in totals[10]. columnDaysText counts from 1, so its 1 is columnDays[0].
    EXPECT_EQ(u8(t.text(9)), "2");
    EXPECT_EQ(u8(t.columnDaysText(1)), "1");
    EXPECT_EQ(t.rows, 2);
}

}  // namespace

// ---------------------------------------------------------------- filters and order

#include "hr/timesheets/sheet_print_data.h"
#include "hr/timesheets/tab_spv.h"

namespace {

// Sets just the fields that the filters and the sort tests look at; the position and the rest of
// the record stay at their initial values.
db::DTABEL_Rec sheet(int tn, int st, int kl, const char* name = "") {
    db::DTABEL_Rec r{};
    r.TN = int16_t(tn);
    r.ST = int16_t(st);
    r.KL = int16_t(kl);
    r.PVT = QString::fromUtf8(name);
    return r;
}

TEST(SheetFilters, Cases) {
    hr::SheetChoice none, group, one, unit;
    group.group = {2, 3};
    one.tn = 4;
    one.group = {2, 3};  // the employee number overrides the group
    unit.st = 5;
    const struct {
        const hr::SheetChoice* c;
        int tn, st, kl;
        bool kept;
    } cases[] = {{&none, 1, 9, 9, true}, {&group, 2, 0, 0, true}, {&group, 4, 0, 0, false}, {&one, 4, 0, 0, true},
                 {&one, 2, 0, 0, false}, {&unit, 1, 5, 7, true},  {&unit, 1, 6, 7, false}};
    // Each case is put to both filters. The group record carries only the employee number, so the
    // unit choice, which rejects unit 6 on an individual sheet, is expected to keep the same row
    // there.
    for (const auto& c : cases) {
        EXPECT_EQ(hr::TAB_SPV2_R_F1(*c.c, sheet(c.tn, c.st, c.kl)), c.kept) << c.tn << " " << c.st;
        db::DGTABEL_Rec g{};
        g.TN = int16_t(c.tn);
        // The group print's filter tests no department or collective.
        EXPECT_EQ(hr::TAB_SPV2G_R_F1(*c.c, g), c.c == &unit ? true : c.kept) << c.tn;
    }
    // The first text is compared with ST and the second with KL. Both "0" and an empty text let
    // every value through, and both tests have to pass: unit 4 matches in the last case, but 5 is
    // not the row's 6.
    EXPECT_TRUE(hr::TAB_FILT(QStringLiteral("0"), QStringLiteral("0"), sheet(1, 4, 6)));
    EXPECT_TRUE(hr::TAB_FILT(QStringLiteral("4"), QStringLiteral(""), sheet(1, 4, 6)));
    EXPECT_FALSE(hr::TAB_FILT(QStringLiteral("4"), QStringLiteral("5"), sheet(1, 4, 6)));
}

TEST(SheetOrder, GroupPrintsPutPositionOneFirstAndIndividualPrintsGroup) {
    std::vector<db::DGTABEL_Rec> g(3);
    g[0].TN = 1, g[0].ETAT_NR = 2, g[0].PVT = QStringLiteral("Aras");
    g[1].TN = 3, g[1].ETAT_NR = 1, g[1].PVT = QStringLiteral("Ąžuolas");
    g[2].TN = 2, g[2].ETAT_NR = 1, g[2].PVT = QStringLiteral("Žukas");
    // Position 1 comes first, then the employee number: 2, 3 and then 1, who has position 2. By
    // name, 3 would have come before 2.
    hr::sortGroupSheets(g, SheetLayout::Standard, 0);
    EXPECT_EQ(g[0].TN, 2);
    EXPECT_EQ(g[1].TN, 3);
    EXPECT_EQ(g[2].TN, 1);
    hr::sortGroupSheets(g, SheetLayout::Detailed, 3);  // by name, Ą after A
    // Sorting by name ignores the position here, since the employee with position 2 now leads.
    EXPECT_EQ(g[0].TN, 1);
    EXPECT_EQ(g[1].TN, 3);
    std::vector<db::DTABEL_Rec> t = {sheet(1, 2, 0, "Bitė"), sheet(2, 1, 0, "Utėlė"), sheet(3, 1, 0, "Aras")};
    // The unit comes first and the name second: unit 1 gives Aras before Utėlė, although Utėlė has
    // the lower number, and Bitė of unit 2 follows both.
    hr::sortSheets(t, 0);
    EXPECT_EQ(t[0].TN, 3);
    EXPECT_EQ(t[1].TN, 2);
    EXPECT_EQ(t[2].TN, 1);
    EXPECT_EQ(hr::sheetSortChoices(SheetSource::Group, SheetLayout::Standard).size(), 2);
}

}  // namespace
