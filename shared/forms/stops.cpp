/*
 * Spreads 100 key values over the range of a list's sort order and compares texts in key order. A
 * setup call stores the range and step in the context and resets the counter; each NEXT call
 * advances the counter and returns the following stop. Numbers and texts keep separate states, but
 * a second setup of one kind in the same context restarts that kind's run. Text stops turn the
 * four characters after the common start into a number, step it and turn it back into letters.
 */
#include "forms/stops.h"

#include <QChar>

namespace fm {

namespace {

struct RealStopState {
    double low = 0, high = 0, step = 0;
    int32_t current = 0;
};

struct StringStopState {
    QByteArray root;
    QByteArray lowString, highString;  // 4 bytes each
    int32_t lowValue = 0, highValue = 0, step = 0, current = 0;
};

QByteArray upperBytes(QByteArray b) {
    for (auto& c : b) c = char(st::upperCp1257(uint8_t(c)));
    return b;
}

// The 4 characters after the root, blank where the value ends.
QByteArray fourAfter(const QByteArray& v, int r) {
    QByteArray out = v.mid(r, 4);
    while (out.size() < 4) out.append(' ');
    return upperBytes(out);
}

// Reads the four characters as digits in base (letters + 1): the first letter is 1, trailing
// blanks and characters outside the letters are 0, and a blank before a later character counts as
// a full base. "AB  " gives base^3 + 2 * base^2.
int32_t valueOf(const QByteArray& four) {
    const QByteArray& chars = sortCharacters();
    const int32_t base = int32_t(chars.size()) + 1;
    int last = 4;
    while (last > 0 && four[last - 1] == ' ') --last;
    int32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        int32_t digit = 0;
        if (i < last) {
            if (four[i] == ' ') {
                digit = base;
            } else {
                int at = chars.indexOf(four[i]);
                digit = at < 0 ? 0 : at + 1;
            }
        }
        v = v * base + digit;
    }
    return v;
}

}  // namespace

void SETUPREALSTOPS(st::Context& ctx, double low, double high) {
    auto& s = ctx.local<RealStopState>();
    s.low = low;
    s.high = high;
    s.step = (high - low) / 99;
    s.current = 0;
}

double NEXTREALSTOP(st::Context& ctx) {
    auto& s = ctx.local<RealStopState>();
    ++s.current;
    if (s.current == 1) return s.low;
    // Returned as stored, since low + 99 * step could miss it by rounding. From 0 to 198 the step
    // is 2 and call 99 gives 196.
    if (s.current == 100) return s.high;
    return s.low + s.step * (s.current - 1);
}

const QByteArray& sortCharacters() {
    static const QByteArray chars = [] {
        QByteArray b;
        // An int counter, because a char could not pass 255 to end the loop.
        for (int c = 1; c <= 255; ++c) {
            char byte = char(c);
            QString u = st::fromCp1257(&byte, 1);
            if (u.size() == 1 && u[0].isLetter() && u[0].isUpper()) b.append(byte);
        }
        return b;
    }();
    return chars;
}

void SETUPSTRINGSTOPS(st::Context& ctx, const QString& low, const QString& high, int32_t size, int32_t listType) {
    (void)listType;  // every list type the programs pass is 1: upper-case letters
    auto& s = ctx.local<StringStopState>();
    const QByteArray& chars = sortCharacters();
    QByteArray lo = st::toCp1257(low.left(size));
    QByteArray hi = st::toCp1257(high.left(size));
    while (lo.size() < size) lo.append(' ');
    while (hi.size() < size) hi.append(' ');
    int hiLen = int(hi.size());
    while (hiLen > 0 && hi[hiLen - 1] == ' ') --hiLen;
    // A short high value is filled up with the last letter, so longer keys that begin with it stay
    // within the range: "AB" at size 4 becomes "AB" plus three of them.
    if (hiLen < size) {
        hi.truncate(hiLen);
        hi.append(QByteArray(size - hiLen + 1, chars.isEmpty() ? 'Z' : chars.back()));
    }
    int r = 0;
    while (r < size && r < lo.size() && r < hi.size() && lo[r] == hi[r]) ++r;
    s.root = hi.left(r);
    s.lowString = fourAfter(lo, r);
    s.highString = fourAfter(hi, r);
    s.lowValue = valueOf(s.lowString);
    s.highValue = valueOf(s.highString);
    // The division drops its remainder, so the stepped values can end short of the high value;
    // stop 100 uses highString itself.
    s.step = (s.highValue - s.lowValue) / 99;
    s.current = 0;
}

QString NEXTSTRINGSTOP(st::Context& ctx) {
    auto& s = ctx.local<StringStopState>();
    const QByteArray& chars = sortCharacters();
    ++s.current;
    QByteArray four;
    if (s.current == 1) {
        four = s.lowString;
    } else if (s.current == 100) {
        four = s.highString;
    } else {
        const int32_t base = int32_t(chars.size()) + 1;
        int32_t v = s.lowValue + s.step * (s.current - 1);
        four = QByteArray(4, ' ');
        // Takes digits from the right and writes 0 as the first letter: 2 * base gives "AABA".
        for (int i = 3; i >= 0; --i) {
            int32_t d = v % base;
            if (d < 0) d += base;
            v = (v - d) / base;
            four[i] = (d >= 1 && d <= chars.size()) ? chars[d - 1] : chars[0];
        }
    }
    QByteArray out = s.root + four;
    return st::fromCp1257(out.constData(), int(out.size()));
}

const std::array<QString, 100>& SORT_ALPHA() {
    static const std::array<QString, 100> table = [] {
        std::array<QString, 100> t;
        // The pairs fill the array exactly: 1 blank, 3 for A, 2 each for Q and Z, 4 for each of
        // the other 23 letters.
        size_t i = 0;
        t[i++] = QStringLiteral("  ");
        for (char c = 'A'; c <= 'Z'; ++c) {
            for (char f : {' ', 'F', 'N', 'T'}) {
                if (c == 'A' && f == ' ') continue;
                if ((c == 'Q' || c == 'Z') && (f == 'F' || f == 'T')) continue;
                t[i++] = QString(QChar(c)) + QChar(f);
            }
        }
        return t;
    }();
    return table;
}

int compareKeyText(const QString& a, const QString& b) {
    QByteArray x = upperBytes(st::toCp1257(a)), y = upperBytes(st::toCp1257(b));
    while (!x.isEmpty() && x.back() == ' ') x.chop(1);
    while (!y.isEmpty() && y.back() == ' ') y.chop(1);
    int n = int(std::min(x.size(), y.size()));
    // Compared unsigned, as a signed char would put letters above 127 before A.
    for (int i = 0; i < n; ++i)
        if (x[i] != y[i]) return uint8_t(x[i]) < uint8_t(y[i]) ? -1 : 1;
    return x.size() == y.size() ? 0 : (x.size() < y.size() ? -1 : 1);
}

}  // namespace fm
