/*
 * Turns an employee's card, latest contract and employer data into the finished text lines of a
 * printed employment contract. printContract drives it: it gathers the employer, reads the card,
 * has contractValues fill a ContractPrint from the helper functions and hands that to the layout.
 * The choice of printout is a separate step made beforehand through DARB_SUT_CHOICE or
 * printoutFor, and it decides which helpers run, since the 2017 and the older forms word the same
 * fields differently. The table buffers are shared state, so rows are copied out before the next
 * lookup and the context's error is cleared after reads that may find nothing.
 */
#include "dialogs/helpers.h"
#include "dialogs/values.h"
#include "forms/form_core.h"
#include "hr/contracts/contract_print.h"
#include "hr/contracts/contract_types.h"
#include "refs/pavad.h"
#include "tables/accounting.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

#include <QDate>

namespace hr::contracts {

namespace {

// yyyy.mm.dd, blank for no date (also where the forms print the date
// without blanking: a zero date has no text of its own).
QString dotted(int32_t d) { return fm::dateText(d, QStringLiteral("@d10.")); }
// Zero counts as "not entered" and gives a blank. Other values are padded on the left and never
// cut: 1234 with 8 digits gives 00001234.
QString zeros(int64_t v, int digits) { return v == 0 ? QString() : QStringLiteral("%1").arg(v, digits, 10, QLatin1Char('0')); }
// The code is written without padding, so a zero code prints as "0".
QString identityCode(const db::ZM01D_Rec& z) { return QString::number(z.ASM_KOD.value().toInt()); }
// Needs both the series and the number; with either missing the whole part drops out. The text
// brings its own leading comma, so callers append it straight to the clipped line: series SD and
// number 12345 give ", soc. dr. paž. SD 0012345".
QString insurance(const db::ZM01D_Rec& z) {
    if (z.SOC_SER.isBlank() || z.SOC_NR == 0) return QString();
    return QStringLiteral(", soc. dr. paž. ") + z.SOC_SER.str().leftJustified(2, QLatin1Char(' '), true) + QLatin1Char(' ') +
           zeros(z.SOC_NR, 7);
}
// Exactly two characters wide: a one-letter series gains a blank and a longer one is cut.
QString series(const db::ZM01D_Rec& z) { return z.PSR.str().leftJustified(2, QLatin1Char(' '), true); }

}  // namespace

// Leaves the employee's last row in key order in the ZMSUTA buffer, or the last one whose ET_NR
// equals position; a negative position accepts every row. When nothing matches, the buffer holds
// an empty record and the result is false, so a caller that ignores the result still reads defined
// values.
bool SUTART(st::Context& ctx, int tn, int position) {
    auto& t = ctx.table<db::ZMSUTA>();
    db::ZMSUT_Rec found{};
    bool any = false;
    const int16_t key = int16_t(tn);
    // The buffer is emptied before TN is set, so no key field left from an earlier read shifts the
    // starting point of the walk.
    t.clear();
    t.rec.TN = key;
    t.setFrom(db::ZMSUTA::TNDATA_KEY);
    while (t.next() && t.rec.TN == key) {
        if (position >= 0 && t.rec.ET_NR != position) continue;
        // Later matches overwrite earlier ones, which is how the last row wins. The copy is needed
        // because next() reuses the buffer.
        found = t.rec;
        any = true;
    }
    // The walk ends by running out of rows or by reading another employee's row. The error is
    // cleared and the buffer replaced, so that neither reaches the caller.
    ctx.error().clear();
    t.clear();
    t.rec = found;
    return any;
}

// Two choices combine: the start of work picks the pair of forms, the character at index 129 of
// the options picks one of the pair. With "1" there, 79077 gives DARB_SUT and 79078 gives
// DARB_SUT4. An options text shorter than 130 characters yields an empty piece and so counts as
// not "1".
ContractPrintout printoutFor(int32_t startOfWork, const QString& options) {
    const bool first = options.mid(129, 1) == QLatin1String("1");
    if (startOfWork < kForm2017) return first ? ContractPrintout::DARB_SUT : ContractPrintout::DARB_SUT2;
    return first ? ContractPrintout::DARB_SUT4 : ContractPrintout::DARB_SUT3;
}

// Finds the employee's last contract by placing the key above any real one and stepping back once.
// The row read stays in the ZMSUT buffer, as no table use is opened here.
ContractPrintout DARB_SUT_CHOICE(st::Context& ctx, int tn, const QString& options) {
    auto& t = ctx.table<db::ZMSUT>();
    t.clear();
    t.rec.TN = int16_t(tn);
    // The remaining key fields take their highest values, so that each contract of this employee
    // lies before the starting point.
    t.rec.SUTDATA = std::numeric_limits<int32_t>::max();
    t.rec.SUTNR = std::numeric_limits<int32_t>::max();
    t.rec.ET_NR = 255;
    t.setFrom(db::ZMSUT::TNDATA_KEY);
    // An employee without contracts makes previous() land on someone else's row or on none, hence
    // the comparison of TN.
    const bool found = t.previous() && t.rec.TN == tn;
    ctx.error().clear();
    if (!found) return ContractPrintout::None;
    return printoutFor(t.rec.DPDAT, options);
}

// A date that is not valid prints zeros for year and day instead of failing. Day 79078 with number
// 12 gives "2017 m.", the month's word from MEN_ZOD, then "1 d. Nr. 12".
QString contractDateLine(int32_t date, int32_t number) {
    const QDate d = st::dateOfDay(date);
    QString s = QString::number(d.isValid() ? d.year() : 0) + QStringLiteral(" m. ") +
                app::rclip(dlg::MEN_ZOD(QString::number(d.isValid() ? d.month() : 0), 0)) + QLatin1Char(' ') +
                QString::number(d.isValid() ? d.day() : 0) + QStringLiteral(" d. Nr. ") + QString::number(number);
    return s.left(60);
}

// With a third name line, the first two share the first printed line and the third opens the
// second line before the address. Without it the first two are joined by a comma and the address
// stands alone. Contacts go at the end of the second line, which may then hold 255 characters
// instead of 95.
void employerLines(const Employer& e, bool contacts, QString* first, QString* second) {
    if (!app::rclip(e.zip3).isEmpty()) {
        *first = app::rclip(e.zip1) + QLatin1Char(' ') + app::rclip(e.zip2);
        // The third line continues a phrase begun on the line above, so its first letter is made
        // small.
        const QString z3 = e.zip3.left(45);
        *second = z3.left(1).toLower() + app::rclip(z3.mid(1)) + QStringLiteral(", ") + app::rclip(e.address);
    } else {
        *first = app::rclip(e.zip1) + QStringLiteral(", ") + app::rclip(e.zip2);
        *second = app::rclip(e.address);
    }
    *first = first->left(95);
    if (contacts) {
        // A blank phone or e-mail is left out together with its comma.
        if (!app::rclip(e.phone).isEmpty()) *second = app::rclip(*second) + QStringLiteral(", ") + app::rclip(e.phone);
        if (!app::rclip(e.email).isEmpty()) *second = app::rclip(*second) + QStringLiteral(", ") + app::rclip(e.email);
    }
    *second = second->left(contacts ? 255 : 95);
}

// DARBD_PAR goes before DARBD; when it is blank, DARBD is returned alone without a leading blank.
QString representative(const db::ZMSUT_Rec& c) {
    if (!c.DARBD_PAR.isBlank()) return (c.DARBD_PAR.str() + QLatin1Char(' ') + c.DARBD.str()).left(100);
    return c.DARBD.str();
}

// Part 2 of the name as ZMOGUS splits it is put before part 1, each clipped so that one blank
// stands between them.
QString givenNamesFirst(const QString& fullName) {
    return (app::rclip(dlg::ZMOGUS(fullName, 2)) + QLatin1Char(' ') + app::rclip(dlg::ZMOGUS(fullName, 1))).left(35);
}

// Code 0 sets "Nr." between series and number, while the other documents run the two together:
// code 1 with AB and 1234567 gives "ATK Nr. AB01234567". The identity code always follows, then
// the insurance certificate if it is complete. Any code besides 0, 1 and 2 counts as another
// document.
QString documentLine2003(const db::ZM01D_Rec& z) {
    const QString number = zeros(z.PNR, 8);
    QString s;
    switch (z.ASM_DOK) {
        case 0: s = QStringLiteral("Paso ser. ") + series(z) + QStringLiteral(" Nr.") + number; break;
        case 1: s = QStringLiteral("ATK Nr. ") + series(z) + number; break;
        case 2: s = QStringLiteral("Vairuotojo pažymėjimo Nr. ") + series(z) + number; break;
        default: s = QStringLiteral("Kito dokumento Nr. ") + series(z) + number; break;
    }
    s += QStringLiteral(", asmens kodas ") + identityCode(z);
    const QString soc = insurance(z);
    if (!soc.isEmpty()) s = app::rclip(s) + soc;
    return s.left(150);
}

// Goes further than the 2003 line: after the document come the address, one telephone and the
// e-mail, each only if filled. The cut at 150 characters takes from the end, so a long address
// costs the e-mail and telephone first.
QString documentLine2017(const db::ZM01D_Rec& z, const QString& mobile) {
    const QString number = zeros(z.PNR, 8);
    const QString code = QStringLiteral(", asmens kodas ") + identityCode(z);
    QString s;
    switch (z.ASM_DOK) {
        case 0:
            // Without a passport series the document is not printed at all. The identity code then
            // opens the line, so it is written here without the comma that the variable code
            // carries.
            s = z.PSR.isBlank() ? QStringLiteral("asmens kodas ") + identityCode(z)
                                : QStringLiteral("Paso ser. ") + series(z) + QStringLiteral(" Nr.") + number + code;
            break;
        case 1: s = QStringLiteral("ATK Nr. ") + series(z) + number + code; break;
        case 2: s = QStringLiteral("Vairuotojo pažymėjimo Nr. ") + series(z) + number + code; break;
        default: s = QStringLiteral("Kito dokumento Nr. ") + series(z) + number + code; break;
    }
    auto add = [&s](const QString& part) { s = app::rclip(s) + QStringLiteral(", ") + part; };
    const QString soc = insurance(z);
    if (!soc.isEmpty()) s = app::rclip(s) + soc;
    if (!z.ADR.isBlank()) add(z.ADR.str());
    // Only one telephone is printed: the mobile if there is one, otherwise NTN, otherwise TTN.
    if (!app::rclip(mobile).isEmpty()) add(app::rclip(mobile));
    else if (z.NTN != 0) add(QString::number(z.NTN.value()));
    else if (z.TTN != 0) add(QString::number(z.TTN.value()));
    if (!z.EMAIL.isBlank()) add(z.EMAIL.str());
    return s.left(150);
}

QString addressLine(const db::ZM01D_Rec& z) {
    return z.ADR.isBlank() ? QString() : (QStringLiteral("gyvenamoji vieta - ") + z.ADR.str()).left(80);
}

// Every type words its term in its own way. Types 1, 3 and 6 write "iki" even when the term is
// empty; 2, 4, 5, 7 and 8 fall back to the bare name. Type 2 from 2016.01.01 to 2016.12.31 gives
// "Laikinojo darbo sutartis: nuo 2016.01.01 iki 2016.12.31".
QString contractKindLine(const db::ZMSUT_Rec& c) {
    // The term: the end date and the term text (a blank between them).
    const QString date = dotted(c.TIPAS_DAT), words = c.TIPAS_DAT2.str().trimmed();
    // If either part is empty, joining them simply gives the other one, with no stray blank.
    const QString term = date.isEmpty() || words.isEmpty() ? date + words : date + QLatin1Char(' ') + words;
    const QString from = QStringLiteral(": nuo ") + dotted(c.DPDAT) + QStringLiteral(" iki ") + term;
    QString s;
    switch (c.SUT_TIPAS) {
        case 0:
            // Type 0 uses only the term text; an end date stored with it is not printed.
            s = words.isEmpty() ? QStringLiteral("Neterminuota sutartis") : QStringLiteral("Neterminuota sutartis. ") + words;
            break;
        case 1: s = QStringLiteral("Terminuota sutartis iki ") + term; break;
        case 3: s = QStringLiteral("Sezoninė sutartis iki ") + term; break;
        case 6: s = QStringLiteral("Trumpalaikė sutartis iki ") + term; break;
        case 2:
            s = term.isEmpty() ? QStringLiteral("Laikinojo darbo sutartis ") : QStringLiteral("Laikinojo darbo sutartis") + from;
            break;
        case 4:
            s = term.isEmpty() ? QStringLiteral("Sutartis dėl papildomo darbo ")
                               : QStringLiteral("Sutartis dėl papildomo darbo") + from;
            break;
        case 5:
            s = term.isEmpty() ? QStringLiteral("Sutartis dėl antraeilių pareigų")
                               : QStringLiteral("Sutartis dėl antraeilių pareigų") + from;
            break;
        case 7:
            s = term.isEmpty() ? QStringLiteral("Nuotolinio darbo sutartis  ")
                               : QStringLiteral("Nuotolinio darbo sutartis") + from;
            break;
        case 8:
            s = term.isEmpty() ? QStringLiteral("Patarnavimo darbams sutartis  ")
                               : QStringLiteral("Patarnavimo darbams sutartis") + from;
            break;
        default:
            if (c.SUT_TIPAS >= 9 && c.SUT_TIPAS <= 18) {
                // An indefinite contract never reads as fixed-term.
                s = form2017Name(c.SUT_TIPAS);
                if (!indefinite(c.SUT_TIPAS) && !term.isEmpty()) s += QStringLiteral(" iki ") + term;
            } else {
                // A type outside 0 to 18 has no name, so only its dates are printed.
                s = QStringLiteral(" nuo ") + dotted(c.DPDAT) + QStringLiteral(" iki ") + term;
            }
    }
    return s.left(100);
}

// ISB_LAIK takes precedence and follows the start of work. Otherwise ISBAND_DAT is used, with the
// start in front only when ISBAND_LAIK is set. With both texts blank, 32 dashes fill the place on
// the form.
QString probationLine2003(const db::ZMSUT_Rec& c) {
    QString s;
    if (!c.ISB_LAIK.isBlank()) s = dotted(c.DPDAT) + QStringLiteral(", ") + c.ISB_LAIK.str();
    else if (!c.ISBAND_DAT.isBlank())
        s = c.ISBAND_LAIK != 0 ? dotted(c.DPDAT) + QStringLiteral(" iki ") + c.ISBAND_DAT.str() : c.ISBAND_DAT.str();
    else s = QString(32, QLatin1Char('-'));
    return s.left(90);
}

// Unlike the 2003 line, both texts are printed when both are filled, ISBAND_DAT first. With
// neither, the line is blank and no dashes are drawn.
QString termLine2017(const db::ZMSUT_Rec& c) {
    if (c.ISBAND_DAT.isBlank()) return c.ISB_LAIK.str();
    QString s = c.ISBAND_DAT.str();
    if (!c.ISB_LAIK.isBlank()) s += QStringLiteral(", ") + c.ISB_LAIK.str();
    return s.left(90);
}

// Gives the 29 dashes when no agreement is named or when it is marked NEGALIOJA, in whatever case
// it was typed; a named agreement gives a blank.
QString agreementSignature(const QString& agreement) {
    const QString a = agreement.trimmed();
    if (!a.isEmpty() && dlg::upper1257(a) != QLatin1String("NEGALIOJA")) return QString();
    return QString(29, QLatin1Char('-'));
}

// Puts the end of probation into the first free of the two clause fields, or after the text of the
// second when both are taken. The addition is 38 characters with its separator, so it survives the
// cut at 120 whole if SUTA7_2 holds at most 82. Another call on the same record would add the
// sentence again.
void addProbationEnd(db::ZMSUT_Rec& c) {
    if (c.ISB_PB_DAT == 0) return;
    const QString text = QStringLiteral("Išbandymo laikotarpis iki ") + dotted(c.ISB_PB_DAT);
    if (c.SUTA7_1.isBlank()) c.SUTA7_1 = text;
    else if (c.SUTA7_2.isBlank()) c.SUTA7_2 = text;
    else c.SUTA7_2 = (c.SUTA7_2.str() + QStringLiteral(". ") + text).left(120);
}

// Breaks a long position name at the last blank among positions 125 down to 100. A text shorter
// than 125 characters meets its own padding at 125, so it stays whole in the first line and the
// second is blank. With no blank in that range, the full text of up to 170 characters stays in the
// first line.
void splitPosition(const QString& text, QString* first, QString* second) {
    const QString t = text.left(170).leftJustified(170, QLatin1Char(' '));
    *first = app::rclip(t);
    second->clear();
    for (int p = 125; p >= 100; --p) {
        // p counts from 1, so the character tested is the last one of left(p), and clipping
        // removes it.
        if (t.at(p - 1) != QLatin1Char(' ')) continue;
        *first = app::rclip(t.left(p));
        *second = app::rclip(t.mid(p, 170 - p).left(50));
        return;
    }
}

// The three name lines come from the report session, the address from the first row of ZIM14. The
// partner table is read only when contacts are wanted; otherwise phone and e-mail stay empty.
Employer employerOf(st::Context& ctx, const rpt::ReportSession& s, bool contacts) {
    Employer e;
    e.zip1 = s.company[0];
    e.zip2 = s.company[1];
    e.zip3 = s.company[2];
    auto& z = ctx.table<db::ZIM14>();
    ui::TableUse use(z);
    z.set(-1);
    // No row leaves a cleared buffer, hence a blank address and not the remains of an earlier
    // read.
    if (!z.next()) z.clear();
    ctx.error().clear();
    e.address = z.rec.ADRESAS.str();
    if (!contacts) return e;
    // The company's phone and e-mail: the first of the partners bearing its
    // exact name that has each.
    auto& m = ctx.table<db::MRM1>();
    ui::TableUse useM(m);
    const QString name = z.rec.IP.str();
    m.clear();
    m.rec.IP = name;
    m.setFrom(db::MRM1::IP_KEY);
    // The walk stops once both are found, before another row is read. Phone and e-mail may come
    // from different rows: if the first has only a phone and the second has both, the phone is the
    // first row's and the e-mail the second's.
    while ((e.phone.isEmpty() || e.email.isEmpty()) && m.next() && m.rec.IP.str() == name) {
        if (e.phone.isEmpty()) e.phone = m.rec.TELEF.str();
        if (e.email.isEmpty()) e.email = m.rec.EMAIL.str();
    }
    ctx.error().clear();
    return e;
}

// Fills every printed line for one card. The lines common to all forms come first, then the branch
// of the 2017 forms or that of the older ones.
ContractPrint contractValues(st::Context& ctx, ContractPrintout which, const db::ZM01D_Rec& card, const Employer& employer) {
    ContractPrint p;
    p.which = which;
    p.card = card;
    const bool form2017 = which == ContractPrintout::DARB_SUT3 || which == ContractPrintout::DARB_SUT4;
    {
        ui::TableUse use(ctx.table<db::ZMSUTA>());
        // Position -1 takes the last contract row. The record is copied inside this block, and
        // everything below reads the copy and not the buffer.
        SUTART(ctx, card.TN, -1);
        p.contract = ctx.table<db::ZMSUTA>().rec;
    }
    // A reference into p, so what addProbationEnd changes later in p.contract is also seen through
    // c.
    const db::ZMSUT_Rec& c = p.contract;
    ui::TableUse usePavad(ctx.table<db::PAVAD>(), uint8_t(0));
    p.dateLine = contractDateLine(c.SUTDATA, c.SUTNR);
    employerLines(employer, form2017, &p.employer1, &p.employer2);
    p.representative = representative(c);
    p.name = givenNamesFirst(card.PVT.str());
    p.kind = contractKindLine(c);
    // The three short names of the contract's positions.
    auto positions = [&] {
        // A code whose name comes back blank is skipped, so the joined line has no double blanks.
        QStringList names;
        for (int code : {int(c.PAR), int(c.PAR1), int(c.PAR2)}) {
            const QString n = app::rclip(refs::PAVADIN2(ctx, 33, code));
            if (!n.isEmpty()) names << n;
        }
        return names.join(QLatin1Char(' '));
    };
    // The long text of a position row, when it has one.
    auto longText = [&](int code) {
        auto& pv = ctx.table<db::PAVAD>();
        pv.clear();
        pv.rec.ZNR = 33;
        pv.rec.KOD = int16_t(code);
        // Code 0 is not looked up, and a row with an empty STR1 counts as having no long text. The
        // three parts are joined without a separator because they are pieces of one text.
        const bool found = code != 0 && pv.get(db::PAVAD::NR_KEY) && !pv.rec.STR1.isBlank();
        ctx.error().clear();
        return found ? pv.rec.STR1.str() + pv.rec.STR2.str() + pv.rec.STR3.str() : QString();
    };
    if (form2017) {
        QString mobile;
        {
            auto& pp = ctx.table<db::PAPILD>();
            ui::TableUse use(pp);
            pp.clear();
            pp.rec.TN = card.TN.value();
            // An employee without a PAPILD row keeps a blank mobile, and documentLine2017 then
            // turns to the card's numbers.
            if (pp.get(db::PAPILD::TN_KEY)) mobile = pp.rec.MBTEL.str();
            ctx.error().clear();
        }
        p.document = documentLine2017(card, mobile);
        const QString l = longText(c.PAR);
        // The long text of the first position replaces all three short names; those are joined
        // only when there is none.
        p.position = (l.isEmpty() ? positions() : l).left(170);
        p.probation = termLine2017(c);
        // The clause is added to the copy held in p, so the stored contract is not changed by
        // printing.
        addProbationEnd(p.contract);
    } else {
        p.document = documentLine2003(card);
        p.address = addressLine(card);
        p.probation = probationLine2003(c);
        p.agreementLine = agreementSignature(c.KSUTNR.str());
        const QString department = app::rclip(refs::PAVADIN2(ctx, 170, c.DEPART));
        if (which == ContractPrintout::DARB_SUT) {
            if (!department.isEmpty()) p.workplace = department;
            else {
                const QString unit = app::rclip(dlg::PAVADIN(ctx, 2, c.ST));
                // STR1 is read from the PAVAD buffer on the strength of the lookup just before it,
                // so no other PAVAD read may come between the two lines. Unit 0 adds nothing.
                p.workplace = unit + QLatin1Char(' ') + app::rclip(c.ST != 0 ? ctx.table<db::PAVAD>().rec.STR1.str() : QString());
            }
            p.workplace = app::rclip(p.workplace).left(100);
            p.position = positions().left(170);
        } else {
            // DARB_SUT2 also prefers the department to the unit, but takes the unit's name without
            // STR1 and allows 255 characters.
            p.workplace = (department.isEmpty() ? app::rclip(dlg::PAVADIN(ctx, 2, c.ST)) : department).left(255);
            // This printout takes the position from the card, the other ones from the contract.
            const QString l = longText(card.PAR);
            if (l.isEmpty()) p.position = app::rclip(refs::PAVADIN2(ctx, 33, card.PAR));
            else splitPosition(l, &p.position, &p.position2);
        }
    }
    return p;
}

// Prints one contract. An employee number without a card gives no rows to walk, yet the layout is
// still built from an empty ContractPrint.
rpt::RunResult printContract(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, ContractPrintout which, int tn) {
    const bool form2017 = which == ContractPrintout::DARB_SUT3 || which == ContractPrintout::DARB_SUT4;
    const Employer employer = employerOf(ctx, s, form2017);
    auto& z = ctx.table<db::ZM01D>();
    ui::TableUse use(z);
    z.clear();
    z.rec.TN = int16_t(tn);
    const bool found = z.get(db::ZM01D::TN_KEY);
    ctx.error().clear();
    std::vector<int> rows;
    if (found) rows.push_back(tn);
    // Copied because contractValues goes on to read other tables while it uses the card.
    const db::ZM01D_Rec card = z.rec;
    ContractPrint p;
    if (found) p = contractValues(ctx, which, card, employer);
    // Set again for the case of no card, where contractValues has not run and the layout still
    // needs the form.
    p.which = which;
    // The 2017 forms have two detail bands and the older ones three; all of them are printed for
    // the single row.
    int bands = form2017 ? 2 : 3;
    rpt::ListWalk<int> walk(rows, [bands](rpt::Engine& e, const int&) {
        for (int b = 1; b <= bands; ++b) e.detail(b);
    });
    rpt::RunOptions o;
    o.perCycle = 25;
    return rpt::runReport(host, walk, contractLayout(p), o);
}

}  // namespace hr::contracts
