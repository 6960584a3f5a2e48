#include "series/series.h"

#include "storage/transaction.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <limits>

namespace series {

namespace {

QString clip15(const QString& s) {
    QString r = s.left(15);
    while (r.endsWith(QLatin1Char(' '))) r.chop(1);
    return r;
}

// Writes the issued state into the held blank in the buffer.
bool issue(st::Tbl<db::BLNK>& b, int32_t date, int16_t doknr) {
    b.rec.POZ = Issued;
    b.rec.DOKNR = doknr;
    b.rec.DATA = date;
    b.rec.DN = b.rec.NR.value();
    return b.put();
}

}  // namespace

Message messageFor(Outcome o, const QString& series) {
    switch (o) {
        case Outcome::NoFreeNumber:
            return {QStringLiteral("Dėmesio"),
                    QStringLiteral("Šioje serijoje ") + clip15(series) + QStringLiteral(" laisvų numerių nėra !"),
                    QStringLiteral("Duomenų trūkumas")};
        case Outcome::UsedNumber:
            return {QStringLiteral("Dėmesio"), QStringLiteral("Šis numeris jau panaudotas!"), QStringLiteral("Duomenų trūkumas")};
        case Outcome::Refused:
            return {QStringLiteral("Dėmesio!"), QStringLiteral("Neleistina naudoti dokumento serija."),
                    QStringLiteral("Ribojami veiksmai")};
        case Outcome::Busy:
            return {QStringLiteral("Dėmesio"),
                    QStringLiteral("Numeris šiuo metu keičiamas kitoje darbo vietoje. Bandykite dar kartą."),
                    QStringLiteral("Užimta")};
        default: return {};
    }
}

bool BLN_T_F1(st::Context& ctx, int16_t type) {
    bool ok = false;
    int v = ctx.table<db::PAVAD>().rec.STR3.str().trimmed().toInt(&ok);
    return ok && v == type;
}

bool BLNK_PPL(st::Context& ctx, int16_t type, const QString& ser, int32_t date, int16_t doknr) {
    auto& p = ctx.table<db::PAVAD>();
    auto& b = ctx.table<db::BLNK>();
    const QString want = clip15(ser);
    p.clear();
    p.rec.ZNR = kSeriesList;
    p.rec.PAV = ser;
    p.setFrom(db::PAVAD::PAV_KEY);
    st::ErrorState held;  // a hold that ran out, reported when nothing was issued
    while (p.next()) {
        if (p.rec.ZNR != kSeriesList || clip15(p.rec.PAV.str()) != want) break;
        if (!BLN_T_F1(ctx, type)) continue;
        const int32_t first = p.rec.PAP1, last = p.rec.PAP2;
        // The first free blank from `from` on, held and read again: one that
        // another station took between the read and the hold is passed by for
        // the next free one, so the series is exhausted only when no free
        // blank of its range is left.
        for (int32_t from = first; from <= last;) {
            b.clear();
            b.rec.TIP = uint8_t(type);
            b.rec.POZ = Free;
            b.rec.SER = want;
            b.rec.NR = from;
            b.setFrom(db::BLNK::SER_KEY);
            b.hold(kPickHoldSeconds);
            if (!b.next()) {
                if (ctx.errorCode() == st::E_HELD) held = ctx.error();
                b.release();
                break;
            }
            const bool ours = b.rec.TIP == type && clip15(b.rec.SER.str()) == want && b.rec.NR >= from && b.rec.NR <= last;
            const bool free = ours && b.rec.POZ == Free;
            const bool issued = free && issue(b, date, doknr);
            b.release();
            if (issued) return true;
            if (!ours || free || b.rec.NR == last) break;
            from = b.rec.NR + 1;
        }
    }
    if (held.code) ctx.error() = held;
    return false;
}

FirstFree firstFreeBlank(st::Context& ctx, int16_t type, int32_t date, int16_t doknr) {
    FirstFree f;
    const bool issued = BLNK_PPL2(ctx, type, date, doknr);
    const bool busy = !issued && ctx.errorCode() == st::E_HELD;
    ctx.error().clear();
    f.outcome = issued ? Outcome::Issued : busy ? Outcome::Busy : Outcome::NoFreeNumber;
    if (f.outcome != Outcome::NoFreeNumber) return f;
    ui::TableUse use(ctx.table<db::PAVAD>(), 0);
    auto& p = ctx.table<db::PAVAD>();
    p.clear();
    p.rec.ZNR = kSeriesList;
    p.setFrom(db::PAVAD::PAV_KEY);
    bool found = false;
    while (!found && p.next() && p.rec.ZNR == kSeriesList) found = BLN_T_F1(ctx, type);
    if (found) f.series = clip15(p.rec.PAV.str());
    else f.outcome = Outcome::Unchanged;
    ctx.error().clear();
    return f;
}

bool BLNK_PPL2(st::Context& ctx, int16_t type, int32_t date, int16_t doknr) {
    auto& b = ctx.table<db::BLNK>();
    // The first free blank in series order, read and issued in one
    // transaction (the caller's when it has one): the write is made only as
    // the blank was read, so one that another station took meanwhile fails
    // it and is passed by for the next free one, and one another station
    // holds is not taken.
    st::Transaction tx(ctx);
    if (!tx.join(kFirstFreeHoldSeconds, {&b})) return false;
    auto leave = [&](bool issued) {
        const st::ErrorState why = ctx.error();
        if (!tx.commit()) return false;
        if (!issued) ctx.error() = why;
        return issued;
    };
    QString ser;
    int32_t from = 0;
    for (bool first = true;; first = false) {
        b.clear();
        b.rec.TIP = uint8_t(type);
        b.rec.POZ = Free;
        if (!first) {
            b.rec.SER = ser;
            b.rec.NR = from;
        }
        b.setFrom(db::BLNK::SER_KEY);
        if (!b.next()) return leave(false);
        if (b.rec.TIP != type || b.rec.POZ != Free) return leave(false);
        b.watch();
        if (issue(b, date, doknr)) return leave(true);
        if (ctx.errorCode() != st::E_CHANGED || b.rec.NR == std::numeric_limits<int32_t>::max()) return leave(false);
        ser = b.rec.SER.str();
        from = b.rec.NR + 1;
    }
}

void PAKEIT_SER(st::Context& ctx, int16_t type, const QString& newSer, const QString& newDn, int32_t date) {
    SeriesMemory& mem = memoryOf(ctx);
    auto& b = ctx.table<db::BLNK>();
    if (!mem.SER.isEmpty() || mem.DOK_DN != 0) {
        auto find = [&](BlankState state) {
            b.clear();
            b.rec.TIP = uint8_t(type);
            b.rec.POZ = state;
            b.rec.SER = mem.SER;
            b.rec.NR = mem.DOK_DN;
            b.hold(kLongHoldSeconds);
            return b.get(db::BLNK::SER_KEY);
        };
        if (find(NeverWritten)) {
            b.rec.POZ = Free;
            b.rec.DOKNR = 0;
            b.rec.DATA = 0;
            b.rec.DN = 0;
            b.put();
        } else if (find(Issued)) {
            b.rec.POZ = Free;
            b.put();
        }
        b.release();
    }
    mem.SER = clip15(newSer);
    mem.DOK_DN = newDn.trimmed().toInt();
    mem.DATA = date;
}

Outcome IVESTA_RANKA(st::Context& ctx, const SeriesCall& call, int32_t date, QString& ser, QString& dn) {
    SeriesMemory& mem = memoryOf(ctx);
    if (clip15(ser).isEmpty()) {
        PAKEIT_SER(ctx, call.BLNK_TIP, QString(), dn, date);
        return Outcome::Released;
    }
    if (clip15(ser) == mem.SER) return Outcome::Unchanged;
    if (call.allowed && !call.allowed(ser)) {
        ser = mem.SER;
        return Outcome::Refused;
    }
    if (!BLNK_PPL(ctx, call.BLNK_TIP, ser, date, call.DOKNR))
        return ctx.errorCode() == st::E_HELD ? Outcome::Busy : Outcome::NoFreeNumber;
    auto& b = ctx.table<db::BLNK>();
    ser = b.rec.SER.str();
    dn = QString::number(b.rec.DN.value());
    PAKEIT_SER(ctx, call.BLNK_TIP, ser, dn, date);
    return Outcome::Issued;
}

Outcome takeTypedNumber(st::Context& ctx, const SeriesCall& call, int32_t date, const QString& ser, const QString& dn) {
    SeriesMemory& mem = memoryOf(ctx);
    bool isNumber = false;
    const int32_t nr = dn.trimmed().toInt(&isNumber);
    const QString s = clip15(ser);
    if (!isNumber || nr == 0 || (s == mem.SER && nr == mem.DOK_DN)) return Outcome::Unchanged;
    auto& b = ctx.table<db::BLNK>();
    // The blank in any state: the first row of the type from state 0 on
    // with this series and number.
    for (uint8_t state : {uint8_t(Free), uint8_t(NeverWritten), uint8_t(Issued), uint8_t(Spoiled)}) {
        b.clear();
        b.rec.TIP = uint8_t(call.BLNK_TIP);
        b.rec.POZ = state;
        b.rec.SER = s;
        b.rec.NR = nr;
        b.hold(kPickHoldSeconds);
        if (!b.get(db::BLNK::SER_KEY)) {
            const bool busy = ctx.errorCode() == st::E_HELD;
            b.release();
            if (busy) return Outcome::Busy;
            ctx.error().clear();
            continue;
        }
        if (state != Free) {
            b.release();
            return Outcome::UsedNumber;
        }
        const bool issued = issue(b, date, call.DOKNR);
        b.release();
        if (!issued) return Outcome::UsedNumber;
        PAKEIT_SER(ctx, call.BLNK_TIP, s, dn, date);
        return Outcome::Issued;
    }
    return Outcome::Unchanged;
}

Outcome takeChosenSeries(st::Context& ctx, const SeriesCall& call, int32_t date, QString& ser, QString& dn) {
    SeriesMemory& mem = memoryOf(ctx);
    auto& p = ctx.table<db::PAVAD>();
    auto& b = ctx.table<db::BLNK>();
    const QString s = clip15(p.rec.PAV.str());
    if (s == mem.SER) {
        ser = mem.SER;
        return Outcome::Unchanged;
    }
    // The first free blank at or above the series' first number; the last
    // number is not a limit when the user chooses the series.
    b.clear();
    b.rec.TIP = uint8_t(call.BLNK_TIP);
    b.rec.POZ = Free;
    b.rec.SER = s;
    b.rec.NR = p.rec.PAP1.value();
    b.setFrom(db::BLNK::SER_KEY);
    b.hold(kLongHoldSeconds);
    bool read = b.next();
    bool busy = !read && ctx.errorCode() == st::E_HELD;
    bool issued =
        read && b.rec.TIP == call.BLNK_TIP && b.rec.POZ == Free && clip15(b.rec.SER.str()) == s && issue(b, date, call.DOKNR);
    b.release();
    if (!issued) return busy ? Outcome::Busy : Outcome::NoFreeNumber;
    ser = b.rec.SER.str();
    dn = QString::number(b.rec.DN.value());
    PAKEIT_SER(ctx, call.BLNK_TIP, ser, dn, date);
    return Outcome::Issued;
}

Outcome takeChosenBlank(st::Context& ctx, const SeriesCall& call, int32_t date, int64_t position, bool spoiled, QString& ser,
                        QString& dn) {
    // The row chosen in the list is re-read under a hold through the same
    // file's main view and its state tested again: another workstation may
    // have taken it since the list showed it.
    auto& b = ctx.table<db::BLNK>();
    b.hold(kLongHoldSeconds);
    if (!b.getPosition(position)) {
        bool busy = ctx.errorCode() == st::E_HELD;
        b.release();
        return busy ? Outcome::Busy : Outcome::UsedNumber;
    }
    if (b.rec.POZ != (spoiled ? Spoiled : Free)) {
        b.release();
        return Outcome::UsedNumber;
    }
    bool issued = issue(b, date, call.DOKNR);
    b.release();
    if (!issued) return Outcome::UsedNumber;
    ser = b.rec.SER.str();
    dn = QString::number(b.rec.DN.value());
    PAKEIT_SER(ctx, call.BLNK_TIP, ser, dn, date);
    return Outcome::Issued;
}

bool blankStep(st::Context& ctx, int16_t type, BlankStep step, const QString& ser, const QString& number, int32_t date) {
    bool isNumber = false;
    const int32_t nr = number.trimmed().toInt(&isNumber);
    if (!isNumber || nr == 0) return true;
    auto& b = ctx.table<db::BLNK>();
    ui::TableUse use(b);
    auto failed = [&ctx] {
        ui::RISAVEERROR(ctx);
        ui::STANDARDWARNING(ctx, 15, QStringLiteral("BLNK"));
        return false;
    };
    if (!use.ok()) return false;  // the opening has warned
    st::Transaction tx(ctx);
    if (!tx.join(kPickHoldSeconds, {&b})) return failed();
    b.clear();
    b.rec.TIP = uint8_t(type);
    b.rec.POZ = Issued;
    b.rec.SER = ser;
    b.rec.NR = nr;
    b.hold(kPickHoldSeconds);
    if (!b.get(db::BLNK::SER_KEY)) {
        const bool missing = ctx.errorCode() == st::E_NOT_FOUND || ctx.errorCode() == st::E_EOF;
        b.release();
        // Nothing to write: the transaction ends as it stands (one this
        // step joined goes on for its caller).
        if (missing) {
            ctx.error().clear();
            return tx.commit() || failed();
        }
        return failed();
    }
    switch (step) {
        case BlankStep::GiveBack:
            b.rec.POZ = Free;
            b.rec.DATA = 0;
            b.rec.DN = 0;
            break;
        case BlankStep::Redate: b.rec.DATA = date; break;
        case BlankStep::Spoil: b.rec.POZ = Spoiled; break;
    }
    const bool ok = b.put() && tx.commit();
    b.release();
    return ok || failed();
}

}  // namespace series
