/*
 * Turns a typed identity code into a sex and a birth date for an employee record, and holds a few
 * small rules of the card. identityFacts checks the typed text and leaves the date to
 * identityBirth; applyIdentity then copies only the facts that were found, so an incomplete or
 * malformed code leaves the record untouched.
 */
#include "hr/employees/card_rules.h"

#include <cstring>

namespace hr::emp {

IdentityFacts identityFacts(const QString& typed) {
    IdentityFacts f;
    QString digits;
    for (QChar c : typed)
        if (c.isDigit()) digits += c;
        else if (c != QLatin1Char(' ')) return f;  // not a number: nothing to derive
    if (digits.size() != 11) return f;
    bool zero = true;
    for (QChar c : digits)
        if (c != QLatin1Char('0')) zero = false;
    if (zero) return f;
    f.complete = true;
    const QChar first = digits.at(0);
    if (first == QLatin1Char('3') || first == QLatin1Char('5')) f.sex = QStringLiteral("V");
    if (first == QLatin1Char('4') || first == QLatin1Char('6')) f.sex = QStringLiteral("M");
    f.birth = identityBirth(digits.toLongLong());
    return f;
}

// The parts are cut out by division: 38503150000 gives first digit 3, so 1900, then 85, 03 and 15,
// which is 1985-03-15. A number shorter than eleven digits counts as starting with 0 and falls in
// the 1900s.
std::optional<int32_t> identityBirth(int64_t code) {
    if (code <= 0 || code > 99999999999LL) return std::nullopt;
    const int first = int(code / 10000000000LL);
    const int century = (first == 5 || first == 6) ? 2000 : 1900;
    const QDate d(century + int(code / 100000000 % 100), int(code / 1000000 % 100), int(code / 10000 % 100));
    if (!d.isValid()) return std::nullopt;
    return st::dayNumber(d);
}

bool applyIdentity(db::ZM01D_Rec& r, const IdentityFacts& f) {
    bool changed = false;
    if (f.sex && r.L.str() != *f.sex) {
        r.L = *f.sex;
        changed = true;
    }
    if (f.birth && r.GMD != *f.birth) {
        r.GMD = *f.birth;
        changed = true;
    }
    return changed;
}

int calendarDaysMark(const db::ZM01D_Rec& r) {
    const char c = r.PAP4.data()[25];
    return c == '1' ? 1 : 0;
}

void setCalendarDaysMark(db::ZM01D_Rec& r, int mark) {
    // Only the 26th character is ours; the other 39 stay as they are.
    const_cast<char*>(r.PAP4.data())[25] = mark ? '1' : '0';
}

// Both end days count: days 100 and 104 give 5, equal days give 1.
int32_t dayDifference(int32_t d1, int32_t d2) {
    if (d1 == 0 || d2 == 0) return 0;
    return d2 - d1 + 1;
}

bool unitOffered(st::Decimal size) { return !(size == st::Decimal(0) || size == st::Decimal(1)); }

}  // namespace hr::emp
