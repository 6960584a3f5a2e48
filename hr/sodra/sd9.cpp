/*
 * Collects the dates of one leave order, turns them and the employee's card into an export line
 * and a set of print values, and lays out the printed page. MAS25_DATES comes first, because both
 * sd9Line and sd9Print take its result, so file and paper carry the same dates. sd9Print does the
 * reading, cutting and padding, and VIS_F9SD places the finished values without touching a table.
 * Dates are day numbers throughout, and 0 means there is none.
 */
#include "hr/sodra/sd9.h"

#include "dialogs/helpers.h"
#include "dialogs/values.h"
#include "storage/run.h"
#include "ui/checkopen.h"

namespace hr::sodra {

namespace {

// The characters of a printed code, one a box.
QString boxes(const QString& s, int n) { return s.left(n).leftJustified(n, QLatin1Char(' ')); }

}  // namespace

// Walks the employee's rows along TN_KEY and merges those that belong to the order of v. Rows
// covering days 100 to 120 and 121 to 150 of one order give from 100, to 150; with no matching row
// all three dates stay 0. Pass a copy as v, not the table's own a.rec: the walk overwrites that
// record while v is still being compared.
LeaveDates MAS25_DATES(st::Context& ctx, const db::ATOST_Rec& v) {
    LeaveDates d;
    auto& a = ctx.table<db::ATOST>();
    ui::TableUse use(a, 1);
    // The caller's record is saved here and put back after the walk, so the caller does not find
    // the last row read in its place.
    const QByteArray keep = a.image();
    const st::Run reads(ctx);
    // Cleared before TN is set, so that nothing left from the previous record influences where the
    // walk starts.
    a.clear();
    a.rec.TN = v.TN;
    a.setFrom(db::ATOST::TN_KEY);
    while (a.next()) {
        const db::ATOST_Rec& r = a.rec;
        // Rows come grouped by employee under this key, so the first foreign TN ends the walk.
        // Rows of the same employee but another order are merely skipped by the next line.
        if (r.TN != v.TN) break;
        if (r.AD != v.AD || r.AN.str() != v.AN.str() || r.TIPAS != v.TIPAS) continue;
        // The test for 0 lets the first row in: without it no real day would be smaller than the
        // initial 0 and the start would never be set.
        if (d.from == 0 || r.APR < d.from) d.from = r.APR;
        if (r.APB > d.to) d.to = r.APB;
        // A row without a cancellation date leaves the one found earlier in place; a later row
        // that has one replaces it.
        if (r.ND != 0) d.cancelled = r.ND;
    }
    a.setImage(keep);
    // An error left by the walk is dropped, so the caller gets the dates found so far and later
    // steps do not mistake the error for their own.
    ctx.error().clear();
    return d;
}

SDFF sd9Line(const db::ZM01D_Rec& card, const LeaveDates& d, int32_t childBorn, const QString& childCode) {
    SDFF l;
    const QString pvt = card.PVT.str();
    // Part 2 of the name goes before part 1, and both are trimmed first so that exactly one added
    // blank separates them.
    l.QPVT = dlg::upper1257(app::rclip(dlg::ZMOGUS(pvt, 2))) + QLatin1Char(' ') + dlg::upper1257(app::rclip(dlg::ZMOGUS(pvt, 1)));
    l.QASM_KOD = st::Decimal(card.ASM_KOD).toInt();
    l.QSOD_SER = card.SOC_SER.str();
    l.QSOD_NR = card.SOC_NR;
    l.QPRDATA = d.from;
    l.QPBDATA = d.to;
    l.QNUDATA = d.cancelled;
    l.QVGDATA = childBorn;
    // A blank code, or text that is not a whole number, gives 0, which is what toLongLong returns
    // when it cannot convert.
    l.QVASMKOD = childCode.trimmed().toLongLong();
    return l;
}

Sd9Print sd9Print(st::Context& ctx, const db::ZIM14_Rec& z, const db::ZM01D_Rec& card, const LeaveDates& d,
                  const Sd9Choice& choice) {
    Sd9Print p;
    // The two lines are joined with nothing between them after their trailing blanks are cut: "AB
    // " and "CD" become "ABCD".
    p.company = (app::rclip(z.IP.str()) + app::rclip(z.IP2.str())).left(90);
    p.insurerCode = app::rclip(z.DR_KOD.str());
    p.address = app::rclip(z.ADRESAS.str());
    // storeBranchAndPhone keeps this entry as 15 characters of phone followed by a tail with the
    // code's number. The cut to 15 therefore has to precede the trimming, or the tail would be
    // printed.
    p.phone = app::rclip(dlg::PAVADIN(ctx, 118, 12).left(15));
    p.addressee = app::rclip(dlg::PAVADIN(ctx, 83, 6).left(32)) + QStringLiteral(" skyriui");
    const QString pvt = card.PVT.str();
    p.surname = dlg::upper1257(app::rclip(dlg::ZMOGUS(pvt, 1))).left(20);
    p.givenName = dlg::upper1257(app::rclip(dlg::ZMOGUS(pvt, 2))).left(20);
    const int64_t code = st::Decimal(card.ASM_KOD).toInt();
    // A code of 0 becomes an empty string, so the form shows eleven empty boxes instead of a lone
    // zero.
    p.personCode = boxes(code ? QString::number(code) : QString(), 11);
    p.childCode = boxes(choice.childCode.trimmed(), 11);
    // The series is padded to two characters and the number to seven digits: "A" and 1234 give "A
    // 0001234", one character for each of the nine boxes.
    p.certificate = boxes(
        card.SOC_SER.str().leftJustified(2, QLatin1Char(' ')) + QString::number(card.SOC_NR).rightJustified(7, QLatin1Char('0')),
        9);
    p.dates = d;
    p.childBorn = choice.childBorn;
    p.printed = choice.printed;
    p.number = choice.number;
    p.headPosition = dlg::I_K_PAR(ctx, 10).left(25);
    p.headName = dlg::I_K_PAR(ctx, 11).left(25);
    p.preparerPosition = dlg::I_K_PAR(ctx, 20).left(25);
    p.preparerName = dlg::I_K_PAR(ctx, 21).left(25);
    return p;
}

// Builds the page from absolute positions, x to the right and y downwards, all in a single detail
// band.
rpt::Layout VIS_F9SD(const Sd9Print& p) {
    using rpt::Value;
    const rpt::FontSpec plain = rpt::font(QStringLiteral("Arial"), 9);
    const rpt::FontSpec small = rpt::font(QStringLiteral("Arial"), 7);
    const rpt::FontSpec bold = rpt::font(QStringLiteral("Arial"), 10, true);
    const rpt::FontSpec title = rpt::font(QStringLiteral("Arial"), 12, true);
    auto t = [](int x, int y, int w, const QString& s, rpt::FontSpec f, Qt::Alignment a = Qt::AlignLeft) {
        return rpt::text(x, y, w, 200, s, f, a);
    };
    // The day is captured by value because the report calls this function while printing, after
    // VIS_F9SD has returned.
    auto dateField = [](int x, int y, int w, int32_t day, rpt::FontSpec f) {
        return rpt::field(
            x, y, w, 200, QStringLiteral("@d17b"), [day](const rpt::RunInfo&) { return Value(int64_t(day)); }, f);
    };
    // A code one character a box.
    auto boxed = [](std::vector<rpt::Element>& out, int x, int y, const QString& chars, rpt::FontSpec f) {
        // Boxes stand 200 apart, so eleven starting at 2200 end at 4400. A blank still gets its
        // box, which is why the codes arrive padded to full length.
        for (int i = 0; i < chars.size(); ++i) {
            out.push_back(rpt::box(x + i * 200, y, 200, 220));
            out.push_back(rpt::text(x + i * 200, y + 10, 200, 200, chars.mid(i, 1), f, Qt::AlignHCenter));
        }
    };
    rpt::Band b;
    // Must stay larger than the bottom of the lowest text, 7930 + 200 = 8130.
    b.height = 10000;
    auto& e = b.elements;
    // The right edge of the page's content: the right-hand column starts at 4600 and is 2600 wide,
    // which ends at 7200 too.
    const int full = 7200;
    e.push_back(t(4600, 0, 2600, QStringLiteral("Forma 9-SD patvirtinta"), small));
    e.push_back(t(4600, 150, 2600, QStringLiteral("Valstybinio socialinio draudimo fondo valdybos"), small));
    e.push_back(t(4600, 300, 2600, QStringLiteral("direktoriaus 2004 m. gruodžio 22 d. įsakymu Nr.V-469"), small));
    e.push_back(t(0, 600, full, p.company, bold, Qt::AlignHCenter));
    e.push_back(rpt::line(0, 820, full, 0));
    e.push_back(t(0, 830, full, QStringLiteral("(Draudėjo pavadinimas)"), small, Qt::AlignHCenter));
    e.push_back(t(2400, 1050, 800, QStringLiteral("Draudėjo"), plain));
    e.push_back(t(3200, 1050, 1800, p.insurerCode, bold));
    e.push_back(t(3200, 1270, 1800, QStringLiteral("(kodas)"), small));
    e.push_back(t(0, 1500, full, p.address + QStringLiteral(", ") + p.phone, plain, Qt::AlignHCenter));
    e.push_back(rpt::line(0, 1720, full, 0));
    e.push_back(t(0, 1730, full, QStringLiteral("(adresas,telefono numeris)"), small, Qt::AlignHCenter));
    e.push_back(t(0, 2000, 4000, QStringLiteral("Valstybinio socialinio draudimo fondo valdybos"), plain));
    e.push_back(t(0, 2200, 4000, p.addressee, plain));
    e.push_back(t(0, 2600, full, QStringLiteral("P R A N E Š I M A S"), title, Qt::AlignHCenter));
    e.push_back(dateField(2300, 2850, 1600, p.printed, plain));
    e.push_back(t(3950, 2850, 400, QStringLiteral("Nr."), plain));
    e.push_back(t(4350, 2850, 1000, p.number, plain));
    e.push_back(t(0, 3100, full, QStringLiteral("APIE MOTINAI (ĮMOTEI), TĖVUI (ĮTĖVIUI)"), bold, Qt::AlignHCenter));
    e.push_back(t(0, 3300, full, QStringLiteral("ARBA VAIKO GLOBĖJUI ATOSTOGŲ VAIKUI PRIŽIŪRĖTI"), bold, Qt::AlignHCenter));
    e.push_back(t(0, 3500, full, QStringLiteral("KOL JAM SUEIS TREJI METAI, SUTEIKIMĄ (NUTRAUKIMĄ)"), bold, Qt::AlignHCenter));
    e.push_back(t(0, 3900, 2000, QStringLiteral("Apdraustojo asmens"), plain));
    e.push_back(t(0, 4150, 2000, QStringLiteral("asmens kodas"), plain));
    // The boxes begin 20 above the label and are 220 high against its 200, so both end at 4350.
    boxed(e, 2200, 4130, p.personCode, plain);
    e.push_back(t(0, 4450, 1000, QStringLiteral("vardas"), plain));
    e.push_back(t(1000, 4450, 2500, p.givenName, bold));
    e.push_back(t(3600, 4450, 1000, QStringLiteral("pavardė"), plain));
    e.push_back(t(4600, 4450, 2500, p.surname, bold));
    e.push_back(t(0, 4750, 4200, QStringLiteral("Valstybinio socialinio draudimo pažymėjimo"), plain));
    e.push_back(t(0, 4950, 4200, QStringLiteral("(asmens socialinio draudimo) numeris"), plain));
    boxed(e, 4200, 4930, p.certificate, plain);
    e.push_back(t(0, 5350, 2200, QStringLiteral("Atostogos suteiktos nuo"), plain));
    e.push_back(dateField(2200, 5350, 1600, p.dates.from, plain));
    e.push_back(t(3850, 5350, 400, QStringLiteral("iki"), plain));
    e.push_back(dateField(4250, 5350, 1600, p.dates.to, plain));
    e.push_back(t(0, 5650, 2400, QStringLiteral("Atostogų nutraukimo data"), plain));
    e.push_back(dateField(2400, 5650, 1600, p.dates.cancelled, plain));
    e.push_back(t(0, 5950, 2000, QStringLiteral("Vaiko asmens kodas"), plain));
    boxed(e, 2200, 5930, p.childCode, plain);
    e.push_back(t(0, 6250, 2000, QStringLiteral("Vaiko gimimo data"), plain));
    e.push_back(dateField(2200, 6250, 1600, p.childBorn, plain));
    e.push_back(t(0, 6800, 2600, p.headPosition, plain));
    e.push_back(t(4600, 6800, 2600, p.headName, plain));
    e.push_back(rpt::line(0, 7020, full, 0));
    e.push_back(t(0, 7030, 2600, QStringLiteral("(Vadovo pareigų pavadinimas)"), small));
    e.push_back(t(2900, 7030, 1200, QStringLiteral("(parašas)"), small));
    e.push_back(t(4600, 7030, 2600, QStringLiteral("(Vardas ir pavardė)"), small));
    e.push_back(t(0, 7300, 800, QStringLiteral("A. V."), plain));
    e.push_back(t(0, 7700, 2600, p.preparerPosition, plain));
    e.push_back(t(4600, 7700, 2600, p.preparerName, plain));
    e.push_back(rpt::line(0, 7920, full, 0));
    e.push_back(t(0, 7930, 2900, QStringLiteral("(Formą užpildžiusio asmens pareigų pavadinimas)"), small));
    e.push_back(t(2900, 7930, 1200, QStringLiteral("(parašas)"), small));
    e.push_back(t(4600, 7930, 2600, QStringLiteral("(Vardas ir pavardė)"), small));
    rpt::Layout l;
    l.title = QStringLiteral("VIS_F9SD");
    // Index 0 is the band that MAS25_R prints with detail(0); the two must agree.
    l.details[0] = b;
    return l;
}

}  // namespace hr::sodra
