// The steps every posting routine takes on a record inside its run: a
// decimal stored or refused, a record held and read within the run's lock
// time-out, a write checked.
#pragma once

#include "fleet/postings/postings.h"

namespace fleet::steps {

constexpr uint8_t kAdd = 1, kPut = 2, kDelete = 3, kGet = 4;
constexpr int16_t kWaybillKind = 44;

inline bool blank(const QString& s) { return s.trimmed().isEmpty(); }

inline int32_t firstDay(int year, int month) { return st::dayNumber(year, month, 1); }

inline int yearOf(int32_t day) { return st::dateOfDay(day).year(); }
inline int monthOf(int32_t day) { return st::dateOfDay(day).month(); }

// A decimal field set to a value; a value too large for the field leaves an
// error, as a failed write would, rather than a wrong amount.
template <typename F>
bool store(st::Context& ctx, F& field, st::Decimal v) {
    if (field.set(v)) return true;
    ctx.error().code = st::E_BAD_VALUE;
    ctx.error().text = QStringLiteral("Suma ") + v.toString() + QStringLiteral(" netelpa lauke");
    return false;
}

// The record by a key, held against other stations within the run's lock
// time-out (once a run: a row the run holds is read as it stands): 1 read,
// 0 none (the buffer keeps the key values), -1 the run failed.
inline int heldGet(PostingRun& run, st::Table& t, int key, const QString& place, const QString& file) {
    const QByteArray keyImage = t.image();
    if (t.get(key)) {
        if (run.holdOnce(t)) return 1;
        run.fail(t, place, file, kGet);
        return -1;
    }
    if (run.ctx().errorCode() == st::E_NOT_FOUND) {
        run.ctx().error().clear();
        t.setImage(keyImage);
        return 0;
    }
    run.fail(t, place, file, kGet);
    return -1;
}

// A write checked; the rows stay held until the run ends.
inline bool written(PostingRun& run, st::Table& t, bool ok, const QString& place, const QString& file, uint8_t op) {
    if (!ok) return run.fail(t, place, file, op);
    return true;
}

}  // namespace fleet::steps
