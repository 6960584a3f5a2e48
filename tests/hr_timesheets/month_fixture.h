// The group-sheet company with what the monthly sheets add: the sheet
// table and its second view, the orders, and helpers that store an order
// and read a stored sheet.
#pragma once

#include "group_fixture.h"
#include "hr/timesheets/month_fill.h"

namespace month_test {

using group_test::day;
using group_test::dec;

class Months : public group_test::Groups {
protected:
    void SetUp() override {
        Groups::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        make<db::DTABEL>();
        make<db::DTALIAS>();
        make<db::PASKYR>();
    }
    // An order of the employee: kind "0" hiring or dismissal, "1" change,
    // "2" counted only with a date of effect; position 1..4.
    void order(int tn, int32_t date, int unit, int duties, const char* kind = "1", int position = 1, int32_t effect = 0) {
        auto& o = ctx->table<db::PASKYR>();
        o.clear();
        o.rec.TN = int16_t(tn);
        o.rec.IN_ = QString::number(++ids);
        o.rec.PD = date;
        o.rec.SUTDATA = effect;
        o.rec.ST = int16_t(unit);
        o.rec.PAR = int16_t(duties);
        o.rec.PR_POZ = QString::fromLatin1(kind);
        o.rec.ET_NR = uint8_t(position - 1);
        ASSERT_TRUE(o.add());
    }
    db::ZM01D_Rec card(int tn) {
        auto& z = ctx->table<db::ZM01D>();
        z.clear();
        z.rec.TN = int16_t(tn);
        EXPECT_TRUE(z.get(db::ZM01D::TN_KEY));
        return z.rec;
    }
    // The stored sheet of the key, if any.
    std::optional<db::DTABEL_Rec> stored(int tn, int unit, int collective, int y, int m, int position = 1,
                                         const char* size = "1") {
        auto& t = ctx->table<db::DTABEL>();
        t.clear();
        t.rec.TN = int16_t(tn);
        t.rec.ST = int16_t(unit);
        t.rec.KL = int16_t(collective);
        t.rec.ETAT_NR = uint8_t(position);
        t.rec.ETATAS = dec(size);
        t.rec.METAI = int16_t(y);
        t.rec.MENUO = uint8_t(m);
        if (!t.get(db::DTABEL::TN_UNI_KEY)) {
            ctx->error().clear();
            return std::nullopt;
        }
        return t.rec;
    }
    // How many sheets the month has.
    int sheets(int y, int m) {
        auto& t = ctx->table<db::DTABEL>();
        t.clear();
        t.set(db::DTABEL::PVT_KEY);
        int n = 0;
        while (t.next()) n += t.rec.METAI == y && t.rec.MENUO == m;
        ctx->error().clear();
        return n;
    }
};

inline int code(const db::DTABEL_Rec& s, int d, int e = 1) { return s.ROD[size_t(d - 1)][size_t(e - 1)]; }
inline st::Decimal hours(const db::DTABEL_Rec& s, int d, int e = 1) { return s.VAL[size_t(d - 1)][size_t(e - 1)]; }

}  // namespace month_test
