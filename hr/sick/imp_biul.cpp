#include "hr/sick/imp_biul.h"

#include "hr/calendar/sventes.h"
#include "hr/sick/certificates.h"
#include "storage/add_group.h"
#include "storage/run.h"
#include "storage/transaction.h"
#include "tables/absence.h"
#include "tables/employees.h"
#include "tables/worktime.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <vector>

namespace hr::sick {

namespace {

// A working card: its staff number and its name as stored (made a text
// only for an error line).
struct Worker {
    int tn = 0;
    st::Str<35> name;
};

// What the import knows of an employee's certificates: those stored and
// those it added (an employee has few: a list is searched).
struct Held {
    std::vector<std::pair<QString, int64_t>> numbers;  // series in capitals, number
    std::vector<int32_t> starts;                       // first days
    int32_t latestStart = 0;                           // the last in start order
    int32_t latestEnd = 0;
    int latestKind = 0;
    bool has(const QString& upperSer, int64_t nr) const {
        return std::any_of(numbers.begin(), numbers.end(), [&](const auto& n) { return n.second == nr && n.first == upperSer; });
    }
    bool startsOn(int32_t day) const { return std::find(starts.begin(), starts.end(), day) != starts.end(); }
    void take(const QString& upperSer, int64_t nr, int32_t from, int32_t to, int kind) {
        numbers.emplace_back(upperSer, nr);
        starts.push_back(from);
        if (latestStart == 0 || from >= latestStart) {
            latestStart = from;
            latestEnd = to;
            latestKind = kind;
        }
    }
};

QString upperSeries(const QString& ser) { return ser.trimmed().toUpper(); }

// Whether `key` is the identity number `v` written out and padded with
// blanks to 11 characters.
bool isIdentityText(QStringView key, int64_t v) {
    char digits[24];
    const int n = std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(v));
    if (n <= 0 || n > 11 || key.size() != 11) return false;
    for (int i = 0; i < 11; ++i)
        if (key[i] != QLatin1Char(i < n ? digits[i] : ' ')) return false;
    return true;
}

// What the import reads first: the working cards, and their identity codes
// (the digits as a number) with the card's place, in code and then reading
// order; each employee's certificates, found by staff number; the holidays
// of the certificates' days.
struct Known {
    std::vector<Worker> workers;
    std::vector<std::pair<int64_t, int32_t>> byCode;
    std::vector<int32_t> heldAt = std::vector<int32_t>(size_t(1) << 16, -1);
    std::vector<Held> held;
    std::set<int32_t> holidays;

    Held& heldOf(int tn) {
        int32_t& at = heldAt[size_t(uint16_t(int16_t(tn)))];
        if (at < 0) {
            at = int32_t(held.size());
            held.emplace_back();
        }
        return held[size_t(at)];
    }
    void read(st::Context& ctx, const CertificateList& list) {
        auto& z = ctx.table<db::ZM01D>();
        auto& b = ctx.table<db::BIULDAT>();
        st::Run run(ctx);
        z.set(db::ZM01D::TN_KEY);
        while (z.next()) {
            if (z.rec.ASM_KOD.value().isZero() || z.rec.ATDAT != 0) continue;
            byCode.emplace_back(z.rec.ASM_KOD.value().rescaled(0).units(), int32_t(workers.size()));
            workers.push_back({z.rec.TN, z.rec.PVT});
        }
        ctx.error().clear();
        std::sort(byCode.begin(), byCode.end());
        std::vector<bool> wanted(size_t(1) << 16, false);
        for (const Worker& w : workers) wanted[size_t(uint16_t(int16_t(w.tn)))] = true;
        b.set(db::BIULDAT::DATA_KEY);
        while (b.next())
            if (wanted[size_t(uint16_t(b.rec.TN))])
                heldOf(b.rec.TN).take(upperSeries(b.rec.SER.str()), b.rec.NR, b.rec.PR_DATA, b.rec.PAB_DATA, b.rec.TIPAS);
        ctx.error().clear();
        int32_t first = 0, last = 0;
        for (const ListedCertificate& c : list.certificates) {
            if (c.from && (!first || c.from < first)) first = c.from;
            if (c.to > last) last = c.to;
        }
        if (first && last >= first) holidays = holidaysBetween(ctx, first, last);
    }
    // A code names the card whose identity number, written out and padded
    // with blanks to 11 characters, it is; the first card read of those
    // with the number (the end when none).
    std::vector<std::pair<int64_t, int32_t>>::iterator cardOf(QStringView key) {
        bool ok = false;
        const qlonglong v = key.trimmed().toLongLong(&ok);
        if (!ok || !isIdentityText(key, v)) return byCode.end();
        auto w = std::lower_bound(byCode.begin(), byCode.end(), std::pair<int64_t, int32_t>(v, -1));
        return w != byCode.end() && w->first != v ? byCode.end() : w;
    }
};

// One pass of the import.  Grouped, the rows go in groups of many and the
// keys the store would refuse are found ahead in what was read; a refusal
// met all the same (another station's add since the read) sets `refused`
// and the pass goes back whole.  Otherwise each row goes alone and a
// refused one becomes its error line.
ImportOutcome importOnce(st::Context& ctx, const CertificateList& list, const std::function<void(int)>& progress, bool grouped,
                         bool* refused) {
    ImportOutcome o;
    auto& b = ctx.table<db::BIULDAT>();
    Known k;
    k.read(ctx, list);
    std::vector<Worker>& workers = k.workers;
    std::vector<std::pair<int64_t, int32_t>>& byCode = k.byCode;
    const std::set<int32_t>& holidays = k.holidays;
    st::Transaction tx(ctx, 5, {&b});
    if (!tx) {
        o.failure = ctx.errorText();
        return o;
    }
    st::AddGroup group;
    // The pass goes back whole as it returns.
    auto fail = [&] {
        if (refused) *refused = ctx.error().code == st::E_DUPLICATE;
        o.failure = ctx.errorText();
        o.added = 0;
        return o;
    };
    int memTn = 0, memKind = 0;
    int32_t memEnd = 0;
    auto line = [&o](const QString& name, const QString& ser, int64_t nr, const QString& why) {
        o.errors << name.leftJustified(35, QLatin1Char(' '), true) + QStringLiteral(" Biul.: ") +
                        ser.leftJustified(2, QLatin1Char(' '), true) + QLatin1Char(' ') + QString::number(nr) + why;
    };
    for (const ListedCertificate& c : list.certificates) {
        ++o.read;
        if (progress && o.read % 10 == 0) progress(o.read);
        if (c.type == 0 || c.pay == 2) continue;
        ++o.considered;
        const QString& ser = c.series;
        const int64_t nr = c.number;
        const QString& code = c.code;
        if (code.size() < 11) {
            line(code, ser, nr, QStringLiteral(" : per trumpas asmens kodas"));
            continue;
        }
        const QStringView key = QStringView(code).left(11);
        const auto w = k.cardOf(key);
        if (w == byCode.end()) {
            line(key.toString(), ser, nr, QStringLiteral(" : nerastas darbuotojas"));
            continue;
        }
        if (w + 1 != byCode.end() && (w + 1)->first == w->first) {
            line(key.toString(), ser, nr, QStringLiteral(" : keli dirbantys darbuotojai turi šį asmens kodą"));
            continue;
        }
        const int tn = workers[size_t(w->second)].tn;
        const st::Str<35>& name = workers[size_t(w->second)].name;
        const int32_t from = c.from, to = c.to;
        if (!from || !to) {
            line(name, ser, nr, QStringLiteral(" : neteisinga data"));
            continue;
        }
        if (to < from) {
            line(name, ser, nr, QStringLiteral(" : pabaiga ankstesnė už pradžią"));
            continue;
        }
        if (!c.refused.isEmpty()) {
            line(name, ser, nr, c.refused);
            continue;
        }
        Held& h = k.heldOf(tn);
        if (tn != memTn) {
            memEnd = h.latestEnd;
            memKind = h.latestKind;
            memTn = tn;
        }
        const QString upper = upperSeries(ser);
        if (h.has(upper, nr)) {
            line(name, ser, nr, QStringLiteral(" : biul. jau įvestas"));
            continue;
        }
        const int kind = c.type == 2 ? Maternity : c.reason == 2 ? Nursing : Illness;
        b.clear();
        b.rec.TN = int16_t(tn);
        b.rec.SER = ser;
        b.rec.NR = int32_t(nr);
        b.rec.PR_DATA = from;
        b.rec.PAB_DATA = to;
        b.rec.REG_DAT = to;
        b.rec.TIPAS = uint8_t(kind);
        b.rec.TES_POZ = c.pay == 1 && memTn == tn && from == memEnd + 1 && memKind == kind ? 1 : 0;
        b.rec.BIUL_DD = int16_t(workingDays(from, to, holidays));
        if (grouped && h.startsOn(from)) {
            // The store's refusal of a second certificate from one day.
            line(name, ser, nr, QStringLiteral(" : ") + st::errorMessage(st::E_DUPLICATE));
        } else if (grouped ? group.add(b) : b.add()) {
            ++o.added;
            h.take(upper, nr, from, to, kind);
        } else if (!grouped && ctx.error().code == st::E_DUPLICATE) {
            line(name, ser, nr, QStringLiteral(" : ") + ctx.errorText());
        } else {
            return fail();
        }
        ctx.error().clear();
        memEnd = to;
        memKind = kind;
        memTn = tn;
    }
    if ((grouped && !group.send()) || !tx.commit()) return fail();
    if (progress) progress(o.read);
    return o;
}

}  // namespace

ImportOutcome importCertificates(st::Context& ctx, const CertificateList& list, const std::function<void(int)>& progress) {
    if (list.certificates.empty()) return {};
    bool refused = false;
    ImportOutcome o = importOnce(ctx, list, progress, true, &refused);
    return refused ? importOnce(ctx, list, progress, false, nullptr) : o;
}

QByteArray errorListBytes(const QStringList& lines) {
    QByteArray out;
    for (QString l : lines) {
        while (l.endsWith(QLatin1Char(' '))) l.chop(1);
        out += l.left(255).toUtf8() + "\r\n";
    }
    return out;
}

}  // namespace hr::sick
