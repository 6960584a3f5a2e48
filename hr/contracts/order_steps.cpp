/*
 * Moves or deletes the points of an HR order in PAS_PUNK by the order's key, gives point numbers
 * their label and text, and looks up timesheet hours and contracts of one position. Moving and
 * deleting both take a list of record positions first and write afterwards, stopping with a
 * warning at the first failure. The lookups walk one employee's records in key order. The walks
 * share the context's tables, holding each through TableUse, and clear the context's error when
 * they end.
 */
#include "hr/contracts/order_steps.h"

#include "series/series.h"
#include "tables/suite.h"
#include "tables/worktime.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <QDate>
#include <QRandomGenerator>

#include <vector>

namespace hr::contracts {

// PR_POZ is trimmed here, so two keys compare equal whatever blanks pad the stored field.
OrderKey OrderKey::of(const db::PASKYR_Rec& o) { return OrderKey{o.TN, o.PD, o.ET_NR, o.PR_POZ.str().trimmed()}; }

OrderKey privateKey(int16_t tn) {
    // Below every real date: a day number that is never an order's.
    const int32_t drawn = -1 - int32_t(QRandomGenerator::global()->bounded(1 << 30));
    // The draw runs from 0 to 2^30 - 1, so the date lies between -1 and -2^30: a draw of 0 gives
    // -1, a draw of 41 gives -42.
    return OrderKey{tn, drawn, 9, QStringLiteral("9")};
}

namespace {
// Positions are collected before anything is written because movePoints changes fields of the very
// key walked here; writing during the walk could skip or revisit records.
std::vector<int64_t> pointsUnder(st::Tbl<db::PAS_PUNK>& p, const OrderKey& k) {
    std::vector<int64_t> ids;
    p.clear();
    p.rec.TN = k.TN;
    p.rec.PD = k.PD;
    p.rec.ET_NR = k.ET_NR;
    p.rec.PR_POZ = k.PR_POZ;
    p.setFrom(db::PAS_PUNK::TN_KEY);
    // The kind is compared without padding or case, so "p " matches "P". The first record outside
    // the key ends the walk.
    while (p.next() && p.rec.TN == k.TN && p.rec.PD == k.PD && p.rec.ET_NR == k.ET_NR &&
           p.rec.PR_POZ.str().trimmed().toUpper() == k.PR_POZ.toUpper())
        ids.push_back(p.position());
    p.context().error().clear();
    return ids;
}
// The result is false in every case, so a caller can warn and leave in one statement.
bool failed(st::Context& ctx, int warning, const QString& table) {
    ui::RISAVEERROR(ctx);
    ui::STANDARDWARNING(ctx, warning, table);
    return false;
}
}  // namespace

bool movePoints(st::Context& ctx, const OrderKey& from, const OrderKey& to) {
    // With equal keys there is nothing to rewrite, and the table is not even opened.
    if (from == to) return true;
    auto& p = ctx.table<db::PAS_PUNK>();
    ui::TableUse use(p);
    for (int64_t id : pointsUnder(p, from)) {
        if (!p.getPosition(id)) return failed(ctx, 15, QStringLiteral("PAS_PUNK"));
        p.rec.PD = to.PD;
        p.rec.ET_NR = to.ET_NR;
        p.rec.PR_POZ = to.PR_POZ;
        if (!p.put()) return failed(ctx, 15, QStringLiteral("PAS_PUNK"));
    }
    return true;
}

bool deletePoints(st::Context& ctx, const OrderKey& key) {
    auto& p = ctx.table<db::PAS_PUNK>();
    ui::TableUse use(p);
    for (int64_t id : pointsUnder(p, key))
        if (!p.getPosition(id) || !p.del()) return failed(ctx, 17, QStringLiteral("PAS_PUNK"));
    return true;
}

// The stored number is one less than the printed one for 1 to 9: 1 gives "2." and 9 gives "10.". 0
// and 11 are the exceptions, and 10 falls through to "Kita".
QString pointLabel(int n) {
    if (n == 0) return QStringLiteral("1.3.");
    if (n >= 1 && n <= 9) return QString::number(n + 1) + QLatin1Char('.');
    if (n == 11) return QStringLiteral("1.2.");
    return QStringLiteral("Kita");
}

QString pointText(int n) {
    static const char* const texts[] = {"1.3. Kitos būtinos sąlygos",
                                        "2. Sutarties tipas",
                                        "3. Darbo užmokestis",
                                        "4. Išbandymo laikotarpis",
                                        "5. Darbo trukmė",
                                        "6. Numatomas ne visas darbo laikas",
                                        "7. Kitos sutarties sąlygos",
                                        "8. Atostogos",
                                        "9. Kiti darbdavio įsipareigojimai",
                                        "10. Darbuotojo įsipareigojimai",
                                        "Kita",
                                        "1.2. Pareigų pasikeitimas"};
    // The index is the stored point number, so the order of the texts must not change. Outside 0
    // to 11 the text is blank, where pointLabel gives "Kita".
    return n >= 0 && n <= 11 ? QString::fromUtf8(texts[n]) : QString();
}

}  // namespace hr::contracts

namespace hr::contracts {

bool hoursAfterDismissal(st::Context& ctx, int tn, int et, int32_t day) {
    const QDate d = st::dateOfDay(day);
    if (!d.isValid()) return false;
    auto& t = ctx.table<db::DTABEL>();
    ui::TableUse use(t);
    t.clear();
    t.rec.TN = int16_t(tn);
    t.setFrom(db::DTABEL::TN_UNI_KEY);
    bool found = false;
    while (!found && t.next() && t.rec.TN == tn) {
        // Positions count from 0 in the argument but from 1 in the timesheet, so `et` 0 looks for
        // ETAT_NR 1.
        if (t.rec.METAI != d.year() || t.rec.MENUO != d.month() || t.rec.ETAT_NR != et + 1) continue;
        // Day k sits at index k - 1: a dismissal on the 15th checks days 16 to 31, indexes 15 to
        // 30. On the 31st the loop has nothing to check.
        for (int k = d.day() + 1; k <= 31 && !found; ++k)
            if (compare(t.rec.VAL[size_t(k - 1)][0].value(), st::Decimal(0)) > 0) found = true;
    }
    ctx.error().clear();
    return found;
}

bool latestContract(st::Context& ctx, int tn, int et, int32_t* number, int32_t* date) {
    auto& c = ctx.table<db::ZMSUTA>();
    ui::TableUse use(c);
    c.clear();
    c.rec.TN = int16_t(tn);
    c.setFrom(db::ZMSUT::TNDATA_KEY);
    bool any = false;
    // Later matches overwrite earlier ones, so the last in key order remains. With no match
    // `number` and `date` keep what the caller put there.
    while (c.next() && c.rec.TN == tn)
        if (c.rec.ET_NR == et) {
            *number = c.rec.SUTNR;
            *date = c.rec.SUTDATA;
            any = true;
        }
    ctx.error().clear();
    return any;
}

}  // namespace hr::contracts
