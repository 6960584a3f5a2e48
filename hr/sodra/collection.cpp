/*
 * Collects the cards for a notice of hirings or dismissals into the work list and computes the
 * income and contribution sums of the dismissals. A run first makes the work list anew, then reads
 * the calendar and reported dismissals into memory and checks the rates; a negative rate ends it
 * there. Hirings are judged during the card walk, while possible dismissals wait until their
 * payroll rows have been read in one pass. Changed SODRA2 rows are gathered along the way and
 * replaced in one transaction after the reading run has ended. The same steps serve a single card
 * when just its dismissal sums are wanted. Choices come from the shared HR state, which also
 * receives the insurer rate and the latest sums.
 */
#include "hr/sodra/collection.h"

#include "dialogs/mem.h"
#include "dialogs/messages.h"
#include "hr/core/state.h"
#include "hr/sodra/rates.h"
#include "hr/sodra/work_list.h"
#include "storage/add_group.h"
#include "storage/run.h"
#include "storage/transaction.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"
#include "users/status.h"

#include <QDate>

#include <algorithm>
#include <map>
#include <unordered_map>

namespace hr::sodra {

namespace {

using st::Decimal;

// Numbers months consecutively so that they compare and sort across years: December 2009 gives
// 24119 and January 2010 gives 24120.
int monthIndex(int year, int month) { return year * 12 + (month - 1); }

// Every row of a table in the order of a key (-1: stored order) that
// `keep` accepts, read once.
template <typename D, typename Keep>
std::vector<typename D::Rec> readAll(st::Context& ctx, int key, Keep keep) {
    auto& t = ctx.table<D>();
    std::vector<typename D::Rec> rows;
    t.clear();
    t.set(key);
    while (t.next())
        if (keep(t.rec)) rows.push_back(t.rec);
    // Whatever ended the walk is cleared here, so the caller gets the rows read up to that point
    // and no error state.
    ctx.error().clear();
    return rows;
}

// The rows read once for a collection, each employee's together.
struct RunRows {
    // Keyed by monthIndex, one row per month.
    std::map<int, db::KAL_Rec> calendar;
    std::set<int> insured;
    std::unordered_map<int, EmployeeRows> byEmployee;
    // Where each stored dismissal is, as read, to replace it.
    std::map<std::pair<int, int32_t>, st::Position> reportedAt;

    // The returned function looks into this object's map at each call, so the RunRows must stay
    // alive and in place as long as the function is used. A month without a row gives nullopt.
    CalendarOf calendarOf() const {
        return [this](int y, int m) -> std::optional<db::KAL_Rec> {
            auto it = calendar.find(monthIndex(y, m));
            if (it == calendar.end()) return std::nullopt;
            return it->second;
        };
    }
    // Gives a blank record when the day is invalid or its month has no calendar row. The blank's
    // zero rates go into the rate computations, and negativeRateMessage recognises it by MET being
    // 0.
    db::KAL_Rec periodCalendar(int32_t from) const {
        const QDate d = st::dateOfDay(from);
        return d.isValid() ? calendarOf()(d.year(), d.month()).value_or(db::KAL_Rec{}) : db::KAL_Rec{};
    }
};

// If two calendar rows share a month, the one read later stays. Of the DRKM rows, those whose PZ11
// is "1" give their DRK code to the insured set handed to Z74_R_F1.
void readCalendarAndTypes(st::Context& ctx, RunRows& r) {
    for (const db::KAL_Rec& k : readAll<db::KAL>(ctx, db::KAL::M_KEY, [](const auto&) { return true; }))
        r.calendar[monthIndex(k.MET, k.M)] = k;
    for (const db::DRKM_Rec& t :
         readAll<db::DRKM>(ctx, db::DRKM::DRK_KEY, [](const auto& t) { return t.PZ11.str() == QLatin1String("1"); }))
        r.insured.insert(t.DRK);
}

// With `only` at 0 the whole table is read; otherwise just that card's rows. Rows and their
// positions are stored together, because replaceReported later finds the old row by card number
// and dismissal date.
void readReported(st::Context& ctx, RunRows& r, int only = 0) {
    auto& t = ctx.table<db::SODRA2>();
    t.clear();
    if (only) {
        t.rec.TN = int16_t(only);
        // The lowest possible date places the start before the card's first row, so the walk can
        // stop at the first row of another card.
        t.rec.ATL_DATA = INT32_MIN;
        t.setFrom(db::SODRA2::TN_KEY);
    } else {
        t.set(db::SODRA2::TN_KEY);
    }
    while (t.next()) {
        if (only && t.rec.TN != only) break;
        r.byEmployee[t.rec.TN].reported.push_back(t.rec);
        r.reportedAt[{t.rec.TN, t.rec.ATL_DATA}] = t.savePosition();
    }
    ctx.error().clear();
}

// The contributions and payroll entries of the cards `tns` (ascending)
// from the first month any dismissal of the period can reach (the quarter
// of its start before 2010): one walk of each table from the first card to
// the last, keeping only theirs.
void readPayroll(st::Context& ctx, RunRows& r, int32_t from, const std::vector<int>& tns) {
    // Without cards there is no first or last number to bound the walks below.
    if (tns.empty()) return;
    const QDate first = st::dateOfDay(dismissalWindow(from).first);
    // An invalid first day gives 0, which lets the rows of all ordinary months through.
    const int start = first.isValid() ? monthIndex(first.year(), first.month()) : 0;
    const int last = tns.back();
    // One flag for each 16-bit card number. The cast to unsigned gives negative numbers a slot as
    // well: -1 lands at 65535.
    std::vector<bool> wanted(size_t(1) << 16, false);
    for (int tn : tns) wanted[size_t(uint16_t(int16_t(tn)))] = true;
    auto mine = [&wanted](int tn) { return wanted[size_t(uint16_t(int16_t(tn)))]; };
    {
        auto& t = ctx.table<db::SODRA>();
        t.clear();
        // Starting at the first card's first year passes over its older rows. Later cards are
        // walked from their oldest row, and cards not asked for lie in between, so the loop still
        // tests both card and month on each row.
        t.rec.TN = int16_t(tns.front());
        t.rec.MTU = int16_t(first.year());
        t.rec.MU = 0;
        t.setFrom(db::SODRA::MTU_KEY);
        while (t.next() && t.rec.TN <= last)
            if (mine(t.rec.TN) && monthIndex(t.rec.MTU, t.rec.MU) >= start) r.byEmployee[t.rec.TN].contributions.push_back(t.rec);
    }
    {
        auto& t = ctx.table<db::DUT01>();
        t.clear();
        t.rec.TN = int16_t(tns.front());
        t.rec.MTU = int16_t(first.year());
        t.rec.MU = 0;
        // DRK is part of the start too, so its lowest value keeps the first month's rows from
        // being passed over.
        t.rec.DRK = INT16_MIN;
        t.setFrom(db::DUT01::MU_KEY);
        while (t.next() && t.rec.TN <= last)
            if (mine(t.rec.TN) && monthIndex(t.rec.MTU, t.rec.MU) >= start) r.byEmployee[t.rec.TN].entries.push_back(t.rec);
    }
    ctx.error().clear();
}

// Whether a card can be in the notice of dismissals at all: dismissed in the
// period, or with a dismissal of the period already reported.  The others
// need no payroll rows.
bool dismissalOfPeriod(const db::ZM01D_Rec& card, const NoticeChoice& n, const RunRows& rows) {
    // Both ends of the period count. The reported rows are consulted as well, so readReported must
    // have run before this is asked.
    if (card.ATDAT >= n.from && card.ATDAT <= n.to) return true;
    auto it = rows.byEmployee.find(card.TN);
    if (it == rows.byEmployee.end()) return false;
    for (const db::SODRA2_Rec& s : it->second.reported)
        if (s.ATL_DATA >= n.from && s.ATL_DATA <= n.to) return true;
    return false;
}

// One pending change to SODRA2, found by card number and dismissal date; gathered during the run
// and applied by replaceReported.
struct Replacement {
    int tn = 0;
    int32_t dismissal = 0;
    std::optional<db::SODRA2_Rec> row;  // unset: only the old row goes
};

// The SODRA2 rows of the computed dismissals replaced, all or none, in
// groups of statements over the rows as the run read them; a failure is
// shown and leaves every stored row as it was.
bool replaceReported(st::Context& ctx, const RunRows& r, const std::vector<Replacement>& list) {
    // Nothing to replace counts as success, and no transaction is opened.
    if (list.empty()) return true;
    auto& t = ctx.table<db::SODRA2>();
    bool good;
    {
        st::Transaction tx(ctx, 2, {&t});
        good = bool(tx);
        st::DelGroup gone(SIZE_MAX, st::Undo::Caller);
        st::PutGroup rewritten(SIZE_MAX, st::Undo::Caller);
        st::AddGroup added(SIZE_MAX, st::Undo::Caller);
        for (size_t i = 0; good && i < list.size(); ++i) {
            const Replacement& x = list[i];
            const auto it = r.reportedAt.find({x.tn, x.dismissal});
            // An old row with a new one is rewritten in place, an old row alone is deleted, a new
            // row alone is added, and with neither nothing happens.
            if (it != r.reportedAt.end()) {
                if (x.row) {
                    t.rec = *x.row;
                    good = rewritten.put(t, it->second);
                } else {
                    good = gone.del(t, it->second);
                }
            } else if (x.row) {
                t.rec = *x.row;
                good = added.add(t);
            }
        }
        // The order is deletions, rewrites, additions. The first failure stops the remaining sends
        // and also the commit.
        if (good) good = gone.send() && rewritten.send() && added.send();
        if (good) good = tx.commit();
    }
    if (!good) {
        const QString why = ctx.errorText();
        ui::MessageRequest m;
        m.caption = QStringLiteral("Klaida");
        m.icon = ui::Icon::Exclamation;
        m.text = QStringLiteral("Nepavyko įrašyti atleistųjų apdraustųjų pajamų ir įmokų (SODRA2): ") + why +
                 QStringLiteral("|Ankstesni įrašai palikti nepakeisti.");
        ui::messageSeam().ask(m);
    }
    return good;
}

// Leaves the sums in the shared HR state. Each call overwrites the last, so after a collection
// they are those of the last dismissal listed.
void setRunningSums(const Sums& s) {
    hr::HrState& m = hr::state();
    m.SOD_APM = s.income;
    m.SOD_S = s.paid;
    m.SOD_APM1 = s.incomeLater;
    m.SOD_S1 = s.paidLater;
}

// Queues one work-list row for a card and one date. Kind 1, a hiring, carries the first four
// characters of PROF_LPK; a dismissal carries the sums instead. `at` is the card's position in
// ZM01D, kept in PNT.
void addRow(st::AddGroup& rows, st::Tbl<db::QGRUP>& q, const db::ZM01D_Rec& card, int64_t at, int kind, int32_t date,
            const Sums& sums) {
    // The buffer is shared by all rows, so it is cleared first; otherwise fields set for one kind
    // would remain from the row before.
    q.clear();
    q.rec.TN = card.TN;
    q.rec.PVT = card.PVT.str();
    q.rec.ST = card.ST;
    q.rec.POZ = 0;
    q.rec.PNT = int32_t(at);
    q.rec.DAT = date;
    if (kind == 1) {
        q.rec.PROF = card.PROF_LPK.str().left(4);
    } else {
        q.rec.SOD_APM = sums.income;
        q.rec.SOD_S = sums.paid;
    }
    rows.add(q);
}

// True means the card is left out. The fixed-term choice must match the card exactly, so one
// notice does not mix the two sorts of contract. After that the kind's letter decides by POBUDIS,
// and an unknown letter leaves out every card.
bool skippedByKind(const db::ZM01D_Rec& card, const NoticeChoice& n, int kind, const EmployeeRows& rows) {
    if (n.fixedTerm != fixedTermContract(card)) return true;
    // Text that is not a number gives 0. Under "D" a card with "A" therefore passes, as 0 is
    // neither 3 nor 5, and so does one with "7". Under "R" the text itself is compared, because
    // "A" has no number of its own.
    const int code = card.POBUDIS.str().trimmed().toInt();
    const QString p = card.POBUDIS.str();
    const QString& k = n.kind;
    if (k == QLatin1String("D")) return code == 3 || code == 5;
    // A hiring is judged by the rate on the card, a dismissal by its payroll rows. For dismissals
    // of this kind readPayroll must therefore come before this test.
    if (k == QLatin1String("L"))
        return code == 3 || code == 5 || (kind == 1 ? card.SODR_PRC.value().isZero() : !reducedTariff(rows, n));
    if (k == QLatin1String("P")) return code != 3;
    if (k == QLatin1String("U")) return code != 7;
    if (k == QLatin1String("V")) return code != 5;
    if (k == QLatin1String("R")) return p != QLatin1String("9") && p != QLatin1String("A");
    return true;
}

}  // namespace

// Copies the choices out of the shared state, so that the functions below work on one fixed set of
// values passed as a parameter.
NoticeChoice noticeChoice() {
    const hr::HrState& m = hr::state();
    NoticeChoice n;
    n.kind = m.VDARB;
    n.from = m.LAIK_PR;
    n.to = m.LAIK_PAB;
    n.pension = m.PAP_PENS == 1;
    n.fixedTerm = m.TER_SUT == 1;
    n.publicWorksTolerance = m.GLO_PAKL_VIES;
    return n;
}

// Takes the values from the ZIM14 buffer as it stands. No row is read here, so the company's
// record must already be in the buffer.
CompanyValues companyValues(st::Context& ctx) {
    const db::ZIM14_Rec& z = ctx.table<db::ZIM14>().rec;
    CompanyValues c;
    c.firm = z.FIRMA.str();
    c.currencyChange = z.LTEUR_POZ == 1;
    c.changeDate = z.LTEUR_DAT;
    c.changeRate = z.EUR_KURS.value();
    c.floorMark = z.SODR_POZ.str();
    c.dayHourMark = z.DUS_POZ.str();
    return c;
}

// The rate put into MIN_S30. It differs from the insurer's rate in noticeRates for kind "L", where
// SOD_PIRMA is applied here while the notice keeps the plain calendar rate.
st::Decimal insurerRate(const NoticeChoice& n, const CompanyValues& c, const db::KAL_Rec& k) {
    const int year = st::dateOfDay(n.from).year();
    const Decimal calendar = k.ASOCDR.value();
    Decimal rate;
    if (n.kind == QLatin1String("V")) rate = SOD_VIES(year, 30, c.firm, calendar);
    else if (n.kind == QLatin1String("P")) rate = SOD_PAREIG(year, 30, 0);
    else if (n.kind == QLatin1String("U")) rate = calendar - Decimal(3);
    else if (n.kind == QLatin1String("L")) rate = SOD_PIRMA(30, calendar);
    else if (n.kind == QLatin1String("R")) rate = Decimal(18, 2);
    else rate = calendar;
    // Added after the kind has been settled, so it applies to all kinds. For "U", a calendar rate
    // of 31.2 and a surcharge of 1.5 give 31.2 - 3 + 1.5 = 29.7.
    if (n.fixedTerm) rate += k.ASOCDRT.value();
    return rate.rounded(2);
}

// Pairs each kind's letter with the label shown to the user. The list is static, so the returned
// reference stays valid between calls.
const std::vector<std::pair<QString, QString>>& insuredKinds() {
    static const std::vector<std::pair<QString, QString>> k = {
        {QStringLiteral("D"), QStringLiteral("Darbuotojams")},
        {QStringLiteral("P"), QStringLiteral("Pareigūnams")},
        {QStringLiteral("V"), QStringLiteral("Viešuosius darbus dirbantiems")},
        {QStringLiteral("U"), QStringLiteral("Užsieniečiai, D viza")},
        {QStringLiteral("L"), QStringLiteral("Lengvatinis SODROS tarifas")},
        {QStringLiteral("R"), QStringLiteral("Praktikantams")},
    };
    return k;
}

// Works out the insurer's and the insured's rate together. A blank calendar record counts as rates
// of 0, so kind "U" then gives -3 and -6, which negativeRateMessage turns into a refusal.
NoticeRates noticeRates(const NoticeChoice& n, const CompanyValues& c, const db::KAL_Rec& k, int pension) {
    const int year = st::dateOfDay(n.from).year();
    const Decimal calendar = k.ASOCDR.value(), insured = k.AISOCDR.value();
    NoticeRates r;
    if (n.kind == QLatin1String("V")) {
        r.insurer = SOD_VIES(year, 30, c.firm, calendar);
        r.insured = SOD_VIES(year, 1, c.firm, calendar);
    } else if (n.kind == QLatin1String("P")) {
        r.insurer = SOD_PAREIG(year, 30, 0);
        r.insured = SOD_PAREIG(year, 1, pension);
    } else if (n.kind == QLatin1String("U")) {
        r.insurer = calendar - Decimal(3);
        r.insured = insured - Decimal(6);
    } else if (n.kind == QLatin1String("L")) {
        r.insurer = calendar;
        r.insured = insured;
    } else if (n.kind == QLatin1String("R")) {
        r.insurer = Decimal(18, 2);
        r.insured = Decimal(0, 2);
    } else {
        r.insurer = calendar;
        // The pension choice enters as an addition here; for kind "P" it is handed to SOD_PAREIG
        // instead, and the other kinds do not use it.
        r.insured = insured + Decimal(PAPILD_PENSIJA(pension, n.from));
    }
    // The fixed-term surcharge falls on the insurer's side alone. Rounding comes last, so it
    // covers the finished sum.
    if (n.fixedTerm) r.insurer += k.ASOCDRT.value();
    r.insurer = r.insurer.rounded(2);
    r.insured = r.insured.rounded(2);
    return r;
}

// An empty result means both rates are zero or above and the notice may go on. If both are
// negative, just the insurer's is named. The text also quotes the calendar row, or says there is
// none, to show where the rate came from.
QString negativeRateMessage(const NoticeChoice& n, const NoticeRates& r, const db::KAL_Rec& k) {
    const bool insurer = r.insurer.isNegative(), insured = r.insured.isNegative();
    if (!insurer && !insured) return {};
    // The letter itself stands in when the kind has no label.
    QString label = n.kind;
    for (const auto& [letter, text] : insuredKinds())
        if (letter == n.kind) label = text;
    auto percent = [](const Decimal& d) { return d.toString(2).replace(QLatin1Char('.'), QLatin1Char(',')); };
    const QString which = insurer ? QStringLiteral("draudėjo tarifas ") + percent(r.insurer)
                                  : QStringLiteral("apdraustojo tarifas ") + percent(r.insured);
    const QDate month = st::dateOfDay(n.from);
    const QString row =
        QStringLiteral("Kalendoriaus %1 m. %2 mėn. ").arg(month.year()).arg(month.month()) +
        (k.MET == 0 ? QStringLiteral("įrašo nėra (tarifai laikomi 0).")
                    : QStringLiteral("įrašas: draudėjo tarifas %1 %, apdraustojo %2 %, terminuotų sutarčių priedas %3 %.")
                          .arg(percent(k.ASOCDR.value()), percent(k.AISOCDR.value()), percent(k.ASOCDRT.value())));
    return QStringLiteral("Tarifas \"") + label + QStringLiteral("\": ") + which +
           QStringLiteral(" % – neigiamo tarifo pranešime būti negali.|") + row + QStringLiteral("|Pranešimas neformuojamas.");
}

// Builds the work list for one notice, kind 1 being hirings and any other value dismissals. It
// returns early if the list cannot be made anew or a rate is negative; in the second case
// `refused` is set and the new list gets no rows.
CollectionOutcome INIT_DARB(st::Context& ctx, int noticeKind, const std::function<void(int)>& progress) {
    CollectionOutcome out;
    // Held until the function returns, so the uses also cover the SODRA2 replacement after the
    // run.
    ui::TableUse uses[] = {ui::TableUse(ctx.table<db::DRKM>()),  ui::TableUse(ctx.table<db::DUT01>()),
                           ui::TableUse(ctx.table<db::KAL>()),   ui::TableUse(ctx.table<db::SODRA>()),
                           ui::TableUse(ctx.table<db::ZIM14>()), ui::TableUse(ctx.table<db::ZM01D>()),
                           ui::TableUse(workList(ctx)),          ui::TableUse(ctx.table<db::SODRA2>())};
    (void)uses;
    const NoticeChoice n = noticeChoice();
    const CompanyValues c = companyValues(ctx);
    const bool hirings = noticeKind == 1;
    RunRows rows;
    std::vector<Replacement> replaced;
    // The list is made anew before the run's reads begin.
    if (!recreateWorkList(ctx)) return out;
    {
        st::Run run(ctx);
        readCalendarAndTypes(ctx, rows);
        const db::KAL_Rec period = rows.periodCalendar(n.from);
        // Checked before MIN_S30 is set and before any card is read, so a refused notice leaves
        // that value as it was.
        const QString refusal = negativeRateMessage(n, noticeRates(n, c, period, hr::state().PAP_PENS), period);
        if (!refusal.isEmpty()) {
            ui::MessageRequest m;
            m.caption = QStringLiteral("Dėmesio!");
            m.icon = ui::Icon::Exclamation;
            m.text = refusal;
            ui::messageSeam().ask(m);
            out.refused = true;
            return out;
        }
        hr::state().MIN_S30 = insurerRate(n, c, period);
        // Needed before the card walk: hirings are judged against these rows, and
        // dismissalOfPeriod looks in them for dismissals already reported.
        readReported(ctx, rows);
        auto& q = workList(ctx);
        // The list's rows go to the store in groups, not a statement each.
        st::AddGroup listed;
        auto& z = ctx.table<db::ZM01D>();
        const CalendarOf calendar = rows.calendarOf();
        // Shared by all cards without rows. The lookup returns a reference to it, which avoids
        // adding empty entries to the map.
        const EmployeeRows none;
        auto rowsOf = [&rows, &none](int tn) -> const EmployeeRows& {
            auto it = rows.byEmployee.find(tn);
            return it == rows.byEmployee.end() ? none : it->second;
        };
        // The cards first: the hirings are judged as they come; the cards
        // that may be dismissals of the period wait for their payroll rows,
        // which are read for them alone.
        struct Waiting {
            db::ZM01D_Rec card;
            int64_t at;
        };
        std::vector<Waiting> waiting;
        int cards = 0;
        z.clear();
        z.set(-1);
        while (z.next()) {
            // Reports every third card, counting cards read and not cards listed.
            if (++cards % 3 == 0 && progress) progress(cards);
            if (!hirings) {
                // The record is copied because the next read overwrites the buffer. Its position
                // is taken now for the same reason.
                if (dismissalOfPeriod(z.rec, n, rows)) waiting.push_back({z.rec, z.position()});
                continue;
            }
            const db::ZM01D_Rec& card = z.rec;
            const int64_t at = z.position();
            const EmployeeRows& mine = rowsOf(card.TN);
            if (skippedByKind(card, n, noticeKind, mine)) continue;
            const HiringResult h = ATA10_R_F1(card, n, mine.reported);
            if (!h.listed) continue;
            for (int32_t d : h.others) addRow(listed, q, card, at, 1, d, {});
            out.rows += int(h.others.size());
            // A card hired after the period is listed only by its hirings
            // of the period.
            if (card.DPDAT <= n.to) {
                // With a period of March, a card hired on 10 April that also has a hiring on 5
                // March gets the March row alone.
                addRow(listed, q, card, at, 1, card.DPDAT, {});
                ++out.rows;
            }
        }
        ctx.error().clear();
        // readPayroll takes its bounds from the first and last number, so the list must be
        // ascending. A card number that occurs on several cards is kept once.
        std::vector<int> tns;
        for (const Waiting& w : waiting) tns.push_back(w.card.TN);
        std::sort(tns.begin(), tns.end());
        tns.erase(std::unique(tns.begin(), tns.end()), tns.end());
        readPayroll(ctx, rows, n.from, tns);
        for (const Waiting& w : waiting) {
            const db::ZM01D_Rec& card = w.card;
            const EmployeeRows& mine = rowsOf(card.TN);
            // Asked again at this point and not in the walk above, because the test for "L" needs
            // the payroll rows just read.
            if (skippedByKind(card, n, noticeKind, mine)) continue;
            if (usr::NE_PERS_F1(card) == 1) continue;
            const DismissalResult d = Z74_R_F1(card, n, c, period, calendar, rows.insured, mine);
            if (!d.listed) continue;
            // A card's other events go in first and its main dismissal last, each as a row of its
            // own, hence the extra one in the count.
            for (const OtherEvent& o : d.others) addRow(listed, q, card, w.at, 2, o.date, o.sums);
            addRow(listed, q, card, w.at, 2, d.dismissal, d.sums);
            out.rows += int(d.others.size()) + 1;
            setRunningSums(d.sums);
            // Only noted here; the stored rows change after the run's block has closed.
            if (d.replaces) replaced.push_back({card.TN, d.dismissal, d.store});
        }
        // Sends the rows still waiting in the group before the run ends.
        listed.send();
        ctx.error().clear();
    }
    // `stored` is true also when there was nothing to replace. If the replacement fails, the work
    // list and the row count stand as they were.
    out.stored = replaceReported(ctx, rows, replaced);
    return out;
}

// Computes one card's dismissal by the same rules as the collection, for the period and kind in
// the shared state, without touching the work list. It can still rewrite the card's SODRA2 row and
// sets the running sums.
Sums dismissalSums(st::Context& ctx, const db::ZM01D_Rec& card) {
    ui::TableUse uses[] = {ui::TableUse(ctx.table<db::DRKM>()), ui::TableUse(ctx.table<db::DUT01>()),
                           ui::TableUse(ctx.table<db::KAL>()), ui::TableUse(ctx.table<db::SODRA>()),
                           ui::TableUse(ctx.table<db::SODRA2>())};
    (void)uses;
    const NoticeChoice n = noticeChoice();
    const CompanyValues c = companyValues(ctx);
    RunRows rows;
    DismissalResult d;
    {
        st::Run run(ctx);
        readCalendarAndTypes(ctx, rows);
        readReported(ctx, rows, card.TN);
        readPayroll(ctx, rows, n.from, {int(card.TN)});
        // Indexing the map creates an empty entry for a card without rows, so the computation gets
        // empty lists.
        d = Z74_R_F1(card, n, c, rows.periodCalendar(n.from), rows.calendarOf(), rows.insured, rows.byEmployee[card.TN]);
    }
    // A card that is not listed gives empty sums and leaves both SODRA2 and the running sums
    // unchanged.
    if (!d.listed) return {};
    if (d.replaces) replaceReported(ctx, rows, {{card.TN, d.dismissal, d.store}});
    setRunningSums(d.sums);
    return d.sums;
}

}  // namespace hr::sodra
