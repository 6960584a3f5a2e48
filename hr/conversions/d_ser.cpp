#include "hr/conversions/d_ser.h"

#include "tables/employees.h"
#include "tables/staff.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

namespace hr::conv {

namespace {

// A read that fails again and again at the same place ends the run after
// this many failures in a row.
constexpr int kReadFailuresInRow = 3;

// A text that holds nothing but the digits of a whole number.
bool wholeNumber(const QString& t, int64_t* value) {
    if (t.isEmpty() || t.size() > 9) return false;
    for (QChar c : t)
        if (!c.isDigit() || c.unicode() > 127) return false;
    *value = t.toLongLong();
    return true;
}

// "read as a number" for the probation period in months (a BYTE): the
// whole number the text holds, or 0.
uint8_t monthsOf(const QString& text) {
    int64_t v = 0;
    if (!wholeNumber(text.trimmed(), &v) || v > 255) return 0;
    return uint8_t(v);
}

}  // namespace

DSerResult D_SUT(st::Context& ctx) {
    DSerResult r;
    auto& pay = ctx.table<db::ZM01A>();
    auto& dos = ctx.table<db::PAPILD>();
    auto& sut = ctx.table<db::ZMSUT>();
    ui::TableUse u1(dos, 1), u2(pay, 1), u3(sut, 1);
    if (!u1.ok() || !u2.ok() || !u3.ok()) return r;
    pay.set(db::ZM01A::TN_KEY);
    while (pay.next()) {
        const auto& a = pay.rec;
        sut.clear();
        auto& s = sut.rec;
        s.TN = a.TN;
        s.SUTNR = a.SUTNR;
        s.SUTDATA = a.SUTDATA;
        s.DPDAT = a.DPDAT;
        s.ST = a.ST;
        s.PAR = a.PAR;
        s.SUT_TIPAS = 0;
        dos.clear();
        dos.rec.TN = int32_t(a.TN);
        if (dos.get(db::PAPILD::TN_KEY)) {
            const auto& p = dos.rec;
            s.DARBD = p.DARBDAVYS;
            s.SUT_TIPAS = p.SUT_TIPAS.str() == QLatin1String("Terminuota") ? 1 : 0;
            s.TIPAS_DAT = p.TIPAS_DAT;
            s.ISBAND_LAIK = monthsOf(p.ISBAND_LAIK.str());
            s.ISBAND_DAT = QString::number(int32_t(p.ISBAND_DAT));
            s.SUTRUP = p.SUTRUP;
            s.SUTRUP1 = p.SUTRUP1;
            s.SUTRUP2 = p.SUTRUP2;
            s.SUTRUP3 = p.SUTRUP3;
            s.UZMOK = p.UZMOK;
            s.UZMOK1 = p.UZMOK1;
            s.DARBD_ISP = p.DARBD_ISP;
            s.DARBD_ISP1 = p.DARBD_ISP1;
            s.DARBU_ISP = p.DARBU_ISP;
            s.DARBU_ISP1 = p.DARBU_ISP1;
        }
        // An employee who already has this contract keeps it.
        if (sut.add()) ++r.added;
        else ++r.skipped;
    }
    ctx.error().clear();
    return r;
}

DSerResult D_SUT2(st::Context& ctx) {
    DSerResult r;
    auto& sut = ctx.table<db::ZMSUT>();
    ui::TableUse use(sut, 1);
    if (!use.ok()) return r;
    sut.set(-1);
    int failures = 0;
    for (;;) {
        if (!sut.next()) {
            if (sut.eof()) break;
            ++r.readErrors;
            ui::MessageRequest m;
            m.caption = QString::fromUtf8(kDSerCaption);
            m.text = ui::errorText(ctx.error());
            ui::messageSeam().ask(m);
            if (++failures >= kReadFailuresInRow) break;
            continue;
        }
        failures = 0;
        auto& s = sut.rec;
        const QString text = s.ISBAND_DAT.str().trimmed();
        int64_t day = 0;
        if (!text.isEmpty() && (text.at(0) == QLatin1Char('7') || text.at(0) == QLatin1Char('6'))) {
            // Only the digits of a day number are a date; a text such as
            // "6 mėn." is the user's own and stays.
            if (wholeNumber(text, &day)) {
                const QDate d = st::dateOfDay(int32_t(day));
                if (d.isValid()) {
                    s.ISBAND_DAT = d.toString(QStringLiteral("yyyy.MM.dd"));
                    if (sut.put()) ++r.rewritten;
                }
            }
        } else if (!text.isEmpty() && text.at(0) == QLatin1Char('0') && wholeNumber(text, &day) && day == 0) {
            // The DOS data's "no date".
            s.ISBAND_DAT = QString();
            if (sut.put()) ++r.rewritten;
        }
    }
    ctx.error().clear();
    return r;
}

DSerResult D_SER(st::Context& ctx, uint8_t KAVYKDYTI) {
    if (KAVYKDYTI == 0) return D_SUT(ctx);
    if (KAVYKDYTI == 1) return D_SUT2(ctx);
    return {};
}

}  // namespace hr::conv
