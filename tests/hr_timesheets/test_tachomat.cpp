// The tachograph workbook into the import table, on both backends, from
// workbooks the spreadsheet libraries write.
#include "tachomat_fixture.h"

using namespace tacho_test;

namespace {

TEST_P(Tachograph, WorkbookLinesAndTotals) {
    for (const QString& format : {QStringLiteral("xlsx"), QStringLiteral("xls")}) {
        SCOPED_TRACE(format.toStdString());
        QList<Cell> cells = block(25, 1, 7, "Petraitis P. (tachografe)",
                                  {{1, timeOf("07:45")}, {2, timeOf("00:00")}, {3, QStringLiteral("07:45:00")},
                                   {4, QStringLiteral("8:30")}, {29, timeOf("06:00")}, {31, timeOf("01:00")}},
                                  {{1, timeOf("00:30")}, {2, timeOf("02:15")}});
        cells += block(29, 2, 99, "Nežinomas Vairuotojas", {{5, timeOf("07:45")}, {6, QStringLiteral("00:30")}});
        cells += block(33, 3, 7, "Petraitis Petras", {{10, timeOf("04:00")}});
        cells.push_back({37, 2, QStringLiteral("eilutė be numerio")});  // A37 blank: the table ends here
        cells += block(41, 5, 12, "Kazlauskas Tomas", {{1, timeOf("08:00")}});
        const auto r = hr::IMPORTAS(*ctx, workbook(QStringLiteral("tacho.") + format, cells, format));
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(r.lines, 3);
        const auto l = lines();
        ASSERT_EQ(l.size(), 3u);

        // A known number takes the card's name; 00:00 counts a day; seconds
        // are dropped; one digit of hours reads as two; days 29-31 count.
        EXPECT_EQ(int(l[0].TAB), 7);
        EXPECT_EQ(l[0].PVT.str(), QStringLiteral("Petraitis Petras"));
        const struct { int day; const char* h; } days[] = {{1, "7.45"}, {2, "0"}, {3, "7.45"}, {4, "8.30"}, {29, "6"}, {31, "1"}, {5, "0"}};
        for (const auto& d : days) EXPECT_EQ(l[0].DN[size_t(d.day - 1)][0].value(), dec(d.h)) << d.day;
        EXPECT_EQ(l[0].DN[0][1].value(), dec("0.30"));
        EXPECT_EQ(l[0].VDN.value(), dec("6"));
        EXPECT_EQ(l[0].VVL.value(), dec("31"));   // 7.45+0+7.45+8.30+6+1 in hours.minutes
        EXPECT_EQ(l[0].VNVL.value(), dec("2.45"));

        // An unknown number stays a line of its own with the workbook's name;
        // 7.45 + 0.30 is 8.15.
        EXPECT_EQ(int(l[1].TAB), 0);
        EXPECT_EQ(l[1].PVT.str(), QStringLiteral("Nežinomas Vairuotojas"));
        EXPECT_EQ(l[1].VVL.value(), dec("8.15"));
        EXPECT_EQ(l[1].VDN.value(), dec("2"));

        // Two blocks with one number give two lines.
        EXPECT_EQ(int(l[2].TAB), 7);
        EXPECT_EQ(int32_t(l[2].EIL_NR), 3);
    }
}

TEST_P(Tachograph, BlankFirstLineEmptiesTheTable) {
    ASSERT_TRUE(hr::IMPORTAS(*ctx, workbook(QStringLiteral("pirma.xlsx"), block(25, 1, 7, "A", {{1, timeOf("08:00")}}))).ok);
    ASSERT_EQ(lines().size(), 1u);
    const auto r = hr::IMPORTAS(*ctx, workbook(QStringLiteral("tuscia.xlsx"), {{26, 1, 4}, {25, 5, QStringLiteral("x")}}));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.lines, 0);
    EXPECT_TRUE(lines().empty());
}

TEST_P(Tachograph, UnreadableWorkbookKeepsTheEarlierLines) {
    ASSERT_TRUE(hr::IMPORTAS(*ctx, workbook(QStringLiteral("pirma.xlsx"), block(25, 1, 7, "A", {{1, timeOf("08:00")}}))).ok);
    const QList<Cell> other = block(25, 1, 12, "B", {{1, timeOf("06:00")}});
    const QString corrupt = dir.filePath(QStringLiteral("sugadinta.xlsx"));
    {
        QFile f(corrupt);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("PK\x03\x04 ne knyga");
    }
    const QString files[] = {
        corrupt,
        workbook(QStringLiteral("uzsifruota.xlsx"), other, QStringLiteral("xlsx"), hr::kTachoSheet, true),
        workbook(QStringLiteral("uzsifruota.xls"), other, QStringLiteral("xls"), hr::kTachoSheet, true),
        workbook(QStringLiteral("kitas_lapas.xlsx"), other, QStringLiteral("xlsx"), QStringLiteral("Lapas1")),
    };
    for (const QString& f : files) {
        const auto r = hr::IMPORTAS(*ctx, f);
        EXPECT_FALSE(r.ok) << f.toStdString();
        EXPECT_TRUE(r.message.contains(f)) << r.message.toStdString();
        const auto l = lines();
        ASSERT_EQ(l.size(), 1u) << f.toStdString();
        EXPECT_EQ(int(l[0].TAB), 7);
    }
}

TEST_P(Tachograph, BusyTableChangesNothing) {
    ASSERT_TRUE(hr::IMPORTAS(*ctx, workbook(QStringLiteral("pirma.xlsx"), block(25, 1, 7, "A", {{1, timeOf("08:00")}}))).ok);
    const QString next = workbook(QStringLiteral("antra.xlsx"), block(25, 1, 12, "B", {{1, timeOf("06:00")}}));
    // Another station writing the table meanwhile.
    st::Context other(inst->store());
    auto& t = other.table<db::TACHOMAT>();
    ASSERT_TRUE(t.open());
    ASSERT_TRUE(other.begin(5, {&t}));
    t.clear();
    t.set(db::TACHOMAT::EILNR_KEY);
    ASSERT_TRUE(t.next());
    t.rec.VDN = st::Decimal(9);
    ASSERT_TRUE(t.put());
    const auto r = hr::IMPORTAS(*ctx, next);
    other.rollback();
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.message.isEmpty());
    const auto l = lines();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(int(l[0].TAB), 7);
}

TEST(TachographCell, Texts) {
    const struct { const char* text; bool day; const char* hm; } cases[] = {
        {"08:30", true, "8.30"}, {"8:30", true, "8.30"}, {"07:45:00", true, "7.45"}, {"00:00", true, "0"},
        {"  ", false, "0"},      {"", false, "0"},       {"10", true, "10"},         {"24:00", true, "24"},
    };
    for (const auto& c : cases) {
        st::Decimal v;
        EXPECT_EQ(hr::VALANDOS(QString::fromLatin1(c.text), &v), c.day) << c.text;
        if (c.day) {
            EXPECT_EQ(v, dec(c.hm)) << c.text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, Tachograph, ::testing::ValuesIn(testing_support::backends()),
                         testing_support::backendName);

}  // namespace
