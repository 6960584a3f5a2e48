// The thumb stops: numeric and text spreads, and the fixed alphabet.
#include "forms/stops.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

using namespace fm;

namespace {

class Stops : public ::testing::Test {
protected:
    testing_support::Installation inst{st::Backend::SQLite};
    st::Context ctx{inst.store()};
    std::vector<double> real(double lo, double hi) {
        SETUPREALSTOPS(ctx, lo, hi);
        std::vector<double> v;
        for (int i = 0; i < 100; ++i) v.push_back(NEXTREALSTOP(ctx));
        return v;
    }
    std::vector<QString> text(const QString& lo, const QString& hi, int size) {
        SETUPSTRINGSTOPS(ctx, lo, hi, size);
        std::vector<QString> v;
        for (int i = 0; i < 100; ++i) v.push_back(NEXTSTRINGSTOP(ctx));
        return v;
    }
};

TEST_F(Stops, NumericStopsSpreadEvenlyAndEndExactlyAtHigh) {
    auto v = real(0, 99);
    for (int k = 0; k < 99; ++k) EXPECT_DOUBLE_EQ(v[size_t(k)], k);
    EXPECT_DOUBLE_EQ(v[99], 99);
    auto w = real(0, 9);
    EXPECT_DOUBLE_EQ(w[1], 9.0 / 99);
    EXPECT_DOUBLE_EQ(w[99], 9);
    for (double x : real(5, 5)) EXPECT_DOUBLE_EQ(x, 5);
}

TEST_F(Stops, TextStopsKeepTheSharedPrefixAndRiseMonotonically) {
    auto v = text(QStringLiteral("KAUNAS"), QStringLiteral("KAZLŲ RŪDA"), 20);
    for (const auto& s : v) EXPECT_TRUE(s.startsWith(QStringLiteral("KA"))) << s.toStdString();
    EXPECT_EQ(v.front(), QStringLiteral("KAUNAS"));
    EXPECT_EQ(v.back(), QStringLiteral("KAZLŲ "));
    for (size_t i = 1; i < v.size(); ++i) EXPECT_LE(compareKeyText(v[i - 1], v[i]), 0) << i;
}

TEST_F(Stops, OneRowListRunsFromTheValueToItsHighestLetters) {
    const QByteArray& chars = sortCharacters();
    QString top = st::fromCp1257(chars.right(1));
    auto v = text(QStringLiteral("ABC"), QStringLiteral("ABC"), 10);
    EXPECT_EQ(v.front(), QStringLiteral("ABC    "));
    EXPECT_EQ(v.back(), QStringLiteral("ABC") + top.repeated(4));
}

TEST_F(Stops, CaseDigitsAndBlanksInTheFourCharacters) {
    // Lower case becomes upper case after the root, but the root is kept.
    auto v = text(QStringLiteral("abcd"), QStringLiteral("abxy"), 4);
    EXPECT_EQ(v.front(), QStringLiteral("abCD  "));
    EXPECT_EQ(v.back(), QStringLiteral("abXY  "));
    // A high value shorter than the key is filled up with the highest letter.
    QString top = st::fromCp1257(sortCharacters().right(1));
    EXPECT_EQ(text(QStringLiteral("abcd"), QStringLiteral("abxy"), 10).back(), QStringLiteral("abXY") + top + top);
    // A digit counts 0 and comes out as the first letter; a blank followed by
    // more characters counts above every letter.
    SETUPSTRINGSTOPS(ctx, QStringLiteral("1"), QStringLiteral("A B"), 3);
    EXPECT_EQ(NEXTSTRINGSTOP(ctx), QStringLiteral("1   "));  // the first stop is the low value itself
    QString second = NEXTSTRINGSTOP(ctx);
    EXPECT_EQ(second.left(1), QStringLiteral("A"));
}

TEST(SortAlpha, HundredTwoCharacterStopsInLetterOrder) {
    const auto& a = SORT_ALPHA();
    EXPECT_EQ(a[0], QStringLiteral("  "));
    EXPECT_EQ(a[1], QStringLiteral("AF"));
    EXPECT_EQ(a[4], QStringLiteral("B "));
    EXPECT_EQ(a[99], QStringLiteral("ZN"));
    int q = 0;
    for (const auto& s : a) {
        EXPECT_EQ(s.size(), 2);
        if (s.startsWith(QLatin1Char('Q'))) ++q;
    }
    EXPECT_EQ(q, 2);
    for (size_t i = 2; i < a.size(); ++i) EXPECT_LT(compareKeyText(a[i - 1], a[i]), 0) << i;
}

}  // namespace
