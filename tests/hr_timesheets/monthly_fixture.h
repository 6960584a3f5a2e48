// The monthly sheets' company (month_fixture.h) with a helper that stores
// a sheet whose days hold one event, and readers of stored sheets.
#pragma once

#include "hr/timesheets/monthly.h"
#include "month_fixture.h"

namespace monthly_test {

using group_test::dec;

class Sheets : public month_test::Months {
protected:
    // A sheet of June 2026 unless told: every day holds event 1, code 3 with
    // 8.00 hours, and object 0.
    db::DTABEL_Rec storeSheet(int tn, const char* name, int unit, int collective, int post = 1, int y = 2026, int m = 6,
                              std::function<void(db::DTABEL_Rec&)> edit = {}) {
        auto& t = ctx->table<db::DTABEL>();
        t.clear();
        t.rec.TN = int16_t(tn);
        t.rec.PVT = QString::fromUtf8(name);
        t.rec.ST = int16_t(unit);
        t.rec.KL = int16_t(collective);
        t.rec.ETAT_NR = uint8_t(post);
        t.rec.ETATAS = st::Decimal(1);
        t.rec.PAR = 7;
        t.rec.METAI = int16_t(y);
        t.rec.MENUO = uint8_t(m);
        for (int d = 1; d <= 31; ++d) hr::setEvent(t.rec, d, 1, 3, dec("8.00"));
        if (edit) edit(t.rec);
        EXPECT_TRUE(t.add());
        return t.rec;
    }
    // The stored sheet of that key into the DTABEL buffer.
    bool readSheet(const db::DTABEL_Rec& key) {
        auto& t = ctx->table<db::DTABEL>();
        t.clear();
        t.rec = key;
        const bool found = t.get(db::DTABEL::TN_UNI_KEY);
        ctx->error().clear();
        return found;
    }
    // Another connection (a second window context on the same data) gives
    // day `d` of the stored sheet the code 16 with 8.00, or deletes it.
    void changeElsewhere(const db::DTABEL_Rec& key, int d, bool remove = false) {
        st::Context other(inst->store());
        auto& t = other.table<db::DTABEL>();
        ASSERT_TRUE(t.open());
        t.clear();
        t.rec = key;
        ASSERT_TRUE(t.get(db::DTABEL::TN_UNI_KEY));
        hr::setEvent(t.rec, d, 1, 16, dec("8.00"));
        ASSERT_TRUE(remove ? t.del() : t.put());
    }
    // The codes of a stored sheet's day, in order, up to the first 0.
    std::vector<int> codes(const db::DTABEL_Rec& key, int d) {
        std::vector<int> out;
        if (!readSheet(key)) return out;
        const auto& r = ctx->table<db::DTABEL>().rec;
        for (int e = 0; e < hr::kDayEvents && r.ROD[size_t(d - 1)][size_t(e)] > 0; ++e)
            out.push_back(r.ROD[size_t(d - 1)][size_t(e)]);
        return out;
    }
};

}  // namespace monthly_test
