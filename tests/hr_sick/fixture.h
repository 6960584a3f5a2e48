// The fixture company of the sick-leave tests: identity codes on three
// working cards and the dismissed one, a Wednesday holiday, and
// helpers that add and read back certificates.
#pragma once

#include "company.h"
#include "tables/absence.h"
#include "tables/worktime.h"

#include <QStringList>

namespace sick_test {

using emp_test::day;

inline QString codeOf(int tn) { return QStringLiteral("380010100%1").arg(tn, 2, 10, QLatin1Char('0')); }

class Sick : public emp_test::Company {
protected:
    void SetUp() override {
        emp_test::Company::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        auto& z = open<db::ZM01D>();
        for (int tn : {1, 2, 5, 7}) {
            z.clear();
            z.rec.TN = int16_t(tn);
            ASSERT_TRUE(z.get(db::ZM01D::TN_KEY));
            z.rec.ASM_KOD = *st::Decimal::parse(codeOf(tn));
            ASSERT_TRUE(z.put());
        }
        z.close();
        auto& s = open<db::SVENTINES>();
        s.clear();
        s.rec.DATA = day(2024, 5, 1);  // a Wednesday
        s.rec.PAV = QStringLiteral("Tarptautinė darbo diena");
        ASSERT_TRUE(s.add());
        s.close();
    }
    db::BIULDAT_Rec cert(int tn, const char* ser, int nr, int32_t from, int32_t to, int kind = 0, int32_t reg = 0, int npId = 0) {
        db::BIULDAT_Rec r{};
        r.TN = int16_t(tn);
        r.SER = QString::fromUtf8(ser);
        r.NR = nr;
        r.PR_DATA = from;
        r.PAB_DATA = to;
        r.TIPAS = uint8_t(kind);
        r.REG_DAT = reg;
        r.NP_ID = npId;
        return r;
    }
    void add(const db::BIULDAT_Rec& r) {
        auto& b = open<db::BIULDAT>();
        b.rec = r;
        ASSERT_TRUE(b.add()) << b.context().errorText().toStdString();
        b.close();
    }
    // Every certificate as stored, in staff-number and start order.
    std::vector<db::BIULDAT_Rec> stored() {
        st::Context c(inst->store());
        auto& b = c.table<db::BIULDAT>();
        std::vector<db::BIULDAT_Rec> out;
        if (!b.open()) return out;
        b.set(db::BIULDAT::DATA_KEY);
        while (b.next()) out.push_back(b.rec);
        return out;
    }
    // What the message seam showed, caption and text, one entry a message.
    QStringList shown() const {
        QStringList out;
        for (const ui::MessageRequest& m : seam.shown) out << m.caption + QLatin1Char('|') + m.text;
        return out;
    }
    QString timerTexts() const {
        QString out;
        for (const auto& t : presenter.timers) out += t.caption + t.heading + t.text + QLatin1Char('\n');
        return out;
    }
};

}  // namespace sick_test
