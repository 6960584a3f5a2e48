/*
 * Fills the demo company's staff tables with linked rows whose dates are computed from `today`.
 * One function writes the tables in sequence and passes values along: order lines give their dates
 * to the upgrade records, and employee cards read through `card` supply positions to the training,
 * its participants and the booklets, so the cards must exist first. The first failed add returns
 * false at once; the rows added before it are not undone here, and the closing loop at the end is
 * reached only by a full run.
 */
#include "hr/staff/demo.h"

#include "tables/employees.h"
#include "tables/staff.h"
#include "tables/suite.h"

namespace hr::staff {

bool writeStaffDemo(st::Context& ctx, const QDate& today) {
    const QDate year(today.year(), 1, 1);
    // Month and day both count from 1: day(2, 5) adds one month and four days to 1 January and
    // gives 5 February.
    auto day = [&year](int month, int d) { return st::dayNumber(year.addMonths(month - 1).addDays(d - 1)); };
    // The order sends three employees to a course in February; each line
    // and its record name the same course.
    auto& h = ctx.opened<db::KVALIS>();
    h.clear();
    h.rec.ID = 1;
    h.rec.IDATA = day(1, 20);
    h.rec.INR = QStringLiteral("K-1");
    h.rec.KPAVAD = QStringLiteral("Darbuotojų saugos ir sveikatos mokymai");
    h.rec.KVIETA = QStringLiteral("Vilnius");
    h.rec.KOMENTARAS = QStringLiteral("Įsakymo vykdymo kontrolę pasilieku sau.");
    if (!h.add()) return false;
    auto& b = ctx.opened<db::KVALISB>();
    auto& k = ctx.opened<db::KVALIF>();
    // Raised before each use, so the certificates are DS-101, DS-102 and DS-103.
    int certificate = 100;
    for (int tn : {3, 10, 17}) {
        b.clear();
        b.rec.ID = 1;
        b.rec.TN = int16_t(tn);
        b.rec.NUO = day(2, 5);
        b.rec.IKI = day(2, 9);
        if (!b.add()) return false;
        k.clear();
        k.rec.TN = int16_t(tn);
        // The course dates come from the line just added, so the two records agree: 5 to 9
        // February.
        k.rec.KUR_PR = b.rec.NUO.value();
        k.rec.KUR_PB = b.rec.IKI.value();
        k.rec.KKD = day(2, 9);
        k.rec.LD = day(2, 12);
        k.rec.LN = QStringLiteral("DS-%1").arg(++certificate);
        k.rec.F = QStringLiteral("Kursai");
        k.rec.TRUK_D = 5;
        k.rec.TRUK_V = 40;
        // Five years after 1 January of this year: a run in 2024 gives 1 January 2029.
        k.rec.GAL_PAB = st::dayNumber(year.addYears(5));
        if (!k.add()) return false;
    }
    // An employee's own upgrade with a new speciality, and two attestations.
    k.clear();
    // TRUK_D and GAL_PAB are not set for this record; the clear above keeps the last course's
    // values out of it.
    k.rec.TN = 5;
    k.rec.LN = QStringLiteral("A-77");
    k.rec.LD = day(1, 15);
    k.rec.KKD = day(1, 14);
    k.rec.KUR_PR = day(1, 10);
    k.rec.KUR_PB = day(1, 14);
    k.rec.F = QStringLiteral("Nuotoliniai kursai");
    k.rec.SPEC = 5;
    k.rec.TRUK_V = 24;
    if (!k.add()) return false;
    // One certified on the first of this month, so the month's list of
    // upgrades has it on any day.
    const QDate monthStart(today.year(), today.month(), 1);
    // Without this clear the SPEC of employee 5's record would carry over, as it is not set below.
    k.clear();
    k.rec.TN = 8;
    k.rec.LN = QStringLiteral("KV-8");
    // Five days back falls in the previous month; in January that is 27 December of the year
    // before.
    k.rec.KUR_PR = st::dayNumber(monthStart.addDays(-5));
    k.rec.KUR_PB = st::dayNumber(monthStart);
    k.rec.KKD = st::dayNumber(monthStart);
    k.rec.LD = st::dayNumber(monthStart);
    k.rec.F = QStringLiteral("Kursai");
    k.rec.TRUK_D = 5;
    k.rec.TRUK_V = 40;
    if (!k.add()) return false;
    auto& a = ctx.opened<db::ATEST>();
    for (int tn : {3, 5}) {
        a.clear();
        a.rec.TN = int16_t(tn);
        a.rec.AD = day(1, 25);
        a.rec.KS = QStringLiteral("Atitinka einamas pareigas");
        if (!a.add()) return false;
    }
    // A training attested by a commission of three, with its participants.
    auto& t = ctx.opened<db::DSSMOK>();
    t.clear();
    t.rec.ID = 1;
    t.rec.PROT_DAT = day(2, 20);
    t.rec.IS_DATA = day(2, 1);
    t.rec.IS_NR = QStringLiteral("DS-3");
    const int commission[3] = {1, 2, 4};
    auto& z = ctx.opened<db::ZM01D>();
    // Reads a card by staff number and returns a copy of its record, so a later call does not
    // change what an earlier one gave. When the card is not found the buffer is cleared again, so
    // the caller gets blank values and not the number it asked for, and the error is reset because
    // a miss does not stop the demo.
    auto card = [&ctx, &z](int tn) {
        z.clear();
        z.rec.TN = int16_t(tn);
        if (!z.get(db::ZM01D::TN_KEY)) z.clear();
        ctx.error().clear();
        return z.rec;
    };
    t.rec.PIRMIN = int16_t(commission[0]);
    t.rec.PIRMIN_PAR = card(commission[0]).PAR.value();
    t.rec.NAR1 = int16_t(commission[1]);
    t.rec.NAR1_PAR = card(commission[1]).PAR.value();
    t.rec.NAR2 = int16_t(commission[2]);
    t.rec.NAR2_PAR = card(commission[2]).PAR.value();
    if (!t.add()) return false;
    auto& p = ctx.opened<db::DSSASM>();
    int score = 8;
    for (int tn : {3, 10, 17, 24}) {
        const db::ZM01D_Rec c = card(tn);
        p.clear();
        // The number of the training added above, which makes these rows its participants.
        p.rec.ID = 1;
        p.rec.TN = int16_t(tn);
        p.rec.PVT = c.PVT.str();
        p.rec.PAR = c.PAR.value();
        p.rec.ASM_KOD = c.ASM_KOD.value();
        p.rec.ST = c.ST.value();
        p.rec.MOK_DAT = day(2, 20);
        // One year, one month and 19 days after 1 January: 20 February of next year, a year after
        // MOK_DAT.
        p.rec.SMOK_DAT = st::dayNumber(year.addYears(1).addMonths(1).addDays(19));
        p.rec.BALAS = int16_t(score++);
        if (!p.add()) return false;
    }
    // The inventory items and what two employees hold: one act of two
    // items still issued and one returned.
    auto& ref = ctx.opened<db::PAVAD>();
    const char* items[] = {"Nešiojamas kompiuteris", "Mobilusis telefonas", "Darbo drabužiai"};
    for (int i = 0; i < 3; ++i) {
        ref.clear();
        ref.rec.ZNR = 155;
        ref.rec.KOD = int16_t(i + 1);
        // A code already in the list keeps its name, so items 1 to 3 are added only where they are
        // absent.
        if (ref.get(db::PAVAD::NR_KEY)) continue;
        ctx.error().clear();
        // The failed read used this buffer, so the key is set afresh before the name is added.
        ref.clear();
        ref.rec.ZNR = 155;
        ref.rec.KOD = int16_t(i + 1);
        ref.rec.PAV = QString::fromUtf8(items[i]);
        if (!ref.add()) return false;
    }
    auto& inv = ctx.opened<db::INVENTORIUS>();
    struct Issue {
        int tn, item;
        const char *act, *value;
        bool returned;
    };
    const Issue issues[] = {{3, 1, "IA-1", "1234.50", false},
                            {3, 2, "IA-1", "310", false},
                            {3, 3, "IA-0", "45.90", true},
                            {10, 3, "IA-2", "45.90", false}};
    for (const Issue& i : issues) {
        inv.clear();
        inv.rec.TN = int16_t(i.tn);
        inv.rec.INV_DATA = day(1, 12);
        // The item is one of the codes 1 to 3 ensured in the reference list above.
        inv.rec.KOD = i.item;
        inv.rec.INV_NR = QString::fromLatin1(i.act);
        inv.rec.KIEKIS = st::Decimal(1);
        inv.rec.VERTE = st::Decimal::parse(QString::fromLatin1(i.value)).value();
        // A returned item has status 1 and the date 1 February; one still issued has 0 in both
        // fields.
        inv.rec.STATUSAS = i.returned ? 1 : 0;
        inv.rec.GR_DATA = i.returned ? day(2, 1) : 0;
        if (!inv.add()) return false;
    }
    // A penalty of this month and an earlier incentive.
    auto& pn = ctx.opened<db::PASKNUOB>();
    const int32_t thisMonth = st::dayNumber(QDate(today.year(), today.month(), 1));
    struct Order {
        int tn;
        int32_t on;
        const char *kind, *number, *text, *grounds;
    };
    const Order orders[] = {
        {5, thisMonth, "1", "P-2", "Pareikšti papeikimą", "Pavėluota į darbą be pateisinamos priežasties"},
        {3, day(1, 30), "0", "P-1", "Pareikšti padėką ir skirti 200 EUR premiją", "Už sėkmingai įgyvendintą projektą"},
    };
    for (const Order& o : orders) {
        pn.clear();
        pn.rec.TN = int16_t(o.tn);
        // ID holds the order's date as a day number here, not a running number as in the course
        // order and the training.
        pn.rec.ID = o.on;
        pn.rec.PN = QString::fromLatin1(o.kind);
        pn.rec.IN_ = QString::fromLatin1(o.number);
        pn.rec.PAV = QString::fromUtf8(o.text);
        pn.rec.PRIEZ = QString::fromUtf8(o.grounds);
        if (!pn.add()) return false;
    }
    // Hygiene booklets: two valid today, checked three months ago (employee
    // 3's, who is dismissed this month, and employee 4's, at work), and one
    // whose check is overdue.
    auto& hig = ctx.opened<db::ZMHIG>();
    for (int tn : {3, 4, 10}) {
        const db::ZM01D_Rec c = card(tn);
        hig.clear();
        hig.rec.TN = int16_t(tn);
        hig.rec.NR = QStringLiteral("HK-%1").arg(tn);
        const bool valid = tn != 10;
        // A booklet runs one year from its check: checked three months ago it ends about nine
        // months from now, checked two years ago it ended a year ago.
        const QDate checked = valid ? today.addMonths(-3) : today.addYears(-2);
        hig.rec.A_DATA = st::dayNumber(checked);
        hig.rec.B_DATA = st::dayNumber(checked.addYears(1));
        hig.rec.PAR = c.PAR.value();
        hig.rec.ST = c.ST.value();
        hig.rec.KMF = QStringLiteral("Triukšmas");
        hig.rec.BUKLE = QStringLiteral("Sveikas");
        if (!hig.add()) return false;
    }
    // The employee cards and the reference list, z and ref, are not among the tables closed here.
    for (st::Table* used : std::initializer_list<st::Table*>{&h, &b, &k, &a, &t, &p, &inv, &pn, &hig}) used->close();
    return true;
}

}  // namespace hr::staff
