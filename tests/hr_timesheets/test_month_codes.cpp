// The seeding of the working-time codes (list 139) on both backends: a new
// list, and the lists a user or an older version left behind.
#include "dialogs/helpers.h"
#include "hr/schedules/codes.h"
#include "hr/timesheets/month_codes.h"
#include "support/fixture.h"
#include "tables/suite.h"

#include <gtest/gtest.h>
#include <map>

namespace {

class MonthCodes : public testing_support::OnBackend {
protected:
    void SetUp() override {
        OnBackend::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        auto& p = ctx->table<db::PAVAD>();
        ASSERT_TRUE(p.create());
        ASSERT_TRUE(p.open());
    }
    std::map<int, QString> list139() {
        std::map<int, QString> out;
        auto& p = ctx->table<db::PAVAD>();
        p.set(-1);
        while (p.next())
            if (p.rec.ZNR == 139) out[p.rec.KOD] = p.rec.PAV.str();
        return out;
    }
    void put(int code, const QString& name) {
        auto& p = ctx->table<db::PAVAD>();
        p.clear();
        p.rec.ZNR = 139;
        p.rec.KOD = int16_t(code);
        const bool found = p.get(db::PAVAD::NR_KEY);
        p.rec.PAV = name;
        ASSERT_TRUE(found ? p.put() : p.add());
    }
    void drop(int code) {
        auto& p = ctx->table<db::PAVAD>();
        p.clear();
        p.rec.ZNR = 139;
        p.rec.KOD = int16_t(code);
        ASSERT_TRUE(p.get(db::PAVAD::NR_KEY));
        ASSERT_TRUE(p.del());
    }
    static QString seeded(int code) {
        int n = 0;
        const hr::WorkCode* codes = hr::workCodes(&n);
        for (int i = 0; i < n; ++i)
            if (codes[i].code == code) return hr::seededName(code, QString::fromUtf8(codes[i].name));
        return QString();
    }
};

TEST_P(MonthCodes, ANewListGetsEveryCodeOnce) {
    hr::INIT_139(*ctx);
    const auto l = list139();
    ASSERT_EQ(l.size(), 44u);
    for (const auto& [code, name] : l) EXPECT_EQ(name, seeded(code)) << code;
    EXPECT_EQ(l.at(40), QStringLiteral("LP-Kilnojamo pob?džio darbas.    40"));
    EXPECT_EQ(l.at(9), QStringLiteral("MD-Privalomų medicininių apž.laikas"));  // 35 characters: no room for the number
    EXPECT_EQ(l.count(42) + l.count(96), 0u);
    hr::INIT_139(*ctx);
    EXPECT_EQ(list139(), l);
}

// What a user or an older version left in the list, and what the next start
// makes of it.
TEST_P(MonthCodes, AnExistingListIsRestoredAsFarAsItsRulesSay) {
    hr::INIT_139(*ctx);
    const auto fresh = list139();
    // Names are unique within a list: each code gets its own.
    auto mine = [](int code) { return QStringLiteral("XX-Mano pavadinimas %1").arg(code); };
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::map<int, QString> changes;  // names that differ from the fresh list afterwards (empty: missing)
    };
    const Case cases[] = {
        // Code 97 named: 98 is not deleted but renamed all the same; 2 and
        // 97 keep the user's names.
        {"97 named",
         [&] {
             put(97, mine(97));
             put(98, mine(98));
             put(2, mine(2));
         },
         {{97, mine(97)}, {2, mine(2)}}},
        // Code 97 missing: an older 98 gives way to the present one.
        {"97 missing",
         [&] {
             drop(97);
             put(98, QStringLiteral("Senas 98"));
             put(3, mine(3));
         },
         {{3, mine(3)}}},
        // Code 1 deleted: 1 to 38 come back, overwriting the user's names.
        {"1 deleted",
         [&] {
             drop(1);
             put(2, mine(2));
             put(38, mine(38));
             put(39, mine(39));
         },
         {}},
        // A renamed 40 gets its name back at every start.
        {"40 renamed",
         [&] {
             put(40, mine(40));
             put(99, mine(99));
             put(41, mine(41));
         },
         {}},
        // A code beyond the table is the user's own.
        {"own code", [&] { put(50, mine(50)); }, {{50, mine(50)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        hr::INIT_139(*ctx);
        auto want = fresh;
        for (const auto& [code, name] : c.changes) want[code] = name;
        EXPECT_EQ(list139(), want);
        // Back to the fresh list for the next case.
        for (const auto& [code, name] : c.changes)
            if (!fresh.count(code)) drop(code);
            else put(code, fresh.at(code));
        ASSERT_EQ(list139(), fresh);
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, MonthCodes, ::testing::ValuesIn(testing_support::backends()),
                         [](const auto& i) { return testing_support::backendName(i); });

}  // namespace
