/*
 * Looks up names by code, splits and labels names and codes, checks typed text and keeps the
 * signatory choice. Table work goes through the record buffers of the caller's context, so a
 * lookup here replaces the row an earlier call left in the same buffer. For the signatories,
 * INI_K_P takes texts from K_PAR, turns them into codes through I_PAV and stores the codes in
 * app::mem(); K_PAR later turns the stored codes back into names through PAVADIN. The company row
 * must already be in the ZIM14 buffer when K_PAR reads its texts, because K_PAR does not read the
 * table itself.
 */
#include "dialogs/helpers.h"

#include "dialogs/mem.h"
#include "dialogs/messages.h"
#include "dialogs/values.h"
#include "tables/accounting.h"
#include "tables/suite.h"
#include "ui/warnings.h"

namespace dlg {

QString upper1257(const QString& s) {
    QByteArray b = st::toCp1257(s);
    for (char& c : b) c = char(st::upperCp1257(uint8_t(c)));
    return st::fromCp1257(b);
}

QString PAVADIN(st::Context& ctx, int znr, int kod) {
    if (kod == 0) return QString();
    if (znr == 7 && companyOption(ctx, 137) == QLatin1Char('1')) {
        auto& p = ctx.table<db::PAVADPS>();
        p.clear();
        p.rec.ZNR = uint8_t(znr);
        p.rec.KOD = kod;
        // A missing code is an ordinary answer here, so the error is cleared with the record and
        // the caller finds no failure left in the context.
        if (!p.lookup(db::PAVADPS::NR_KEY)) {
            p.clear();
            ctx.error().clear();
        }
        return p.rec.PAV.str();
    }
    auto& p = ctx.table<db::PAVAD>();
    p.clear();
    p.rec.ZNR = uint8_t(znr);
    // This list holds 16-bit codes, so kod must fit that range; the PAVADPS branch above assigns
    // it without narrowing.
    p.rec.KOD = int16_t(kod);
    if (!p.lookup(db::PAVAD::NR_KEY)) {
        p.clear();
        ctx.error().clear();
    }
    return p.rec.PAV.str();
}

// Accepts the month as text, with or without a leading zero: "03" gives "kovo" for kalba 0. Text
// that is not a number from 1 to 12 gives a single blank, not an empty string. Unlisted values of
// kalba get English, the only names padded to 10 characters, so "May" comes with seven blanks
// after it.
QString MEN_ZOD(const QString& nr, int kalba) {
    bool ok = false;
    int m = nr.trimmed().toInt(&ok);
    if (!ok || m < 1 || m > 12) return QStringLiteral(" ");
    static const char* const lt[] = {"sausio", "vasario",   "kovo",    "balandžio", "gegužės",   "birželio",
                                     "liepos", "rugpjūčio", "rugsėjo", "spalio",    "lapkričio", "gruodžio"};
    static const char* const de[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                                     "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    static const char* const lv[] = {"janvāra", "februāra", "marta",     "aprīļa",  "maija",    "jūnija",
                                     "jūlija",  "augusta",  "septembra", "oktobra", "novembra", "decembra"};
    static const char* const et[] = {"Jaanuar", "Veebruar", "Märts",     "Aprill",   "Mai",      "Juuni",
                                     "Juuli",   "August",   "September", "Oktoober", "November", "Detsember"};
    static const char* const en[] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};
    switch (kalba) {
        case 0: return QString::fromUtf8(lt[m - 1]);
        case 2: return QString::fromUtf8(de[m - 1]);
        case 4: return QString::fromUtf8(lv[m - 1]);
        case 5: return QString::fromUtf8(et[m - 1]);
        default: return QString::fromUtf8(en[m - 1]).leftJustified(10, QLatin1Char(' '));
    }
}

// Splits a full name at its first run of blanks. "Alpha Beta Gamma" gives "Alpha" for poz 1, "Beta
// Gamma" for 2 and "Beta Gamma Alpha" for 3; other values of poz give an empty string.
QString ZMOGUS(const QString& pv, int poz) {
    int from = 0;
    while (from < pv.size() && pv.at(from) == QLatin1Char(' ')) ++from;
    // The work field: from the first non-blank character up to the 35th of
    // the argument, padded to 35.
    QString w = from < 35 ? pv.mid(from, 35 - from) : QString();
    // The padding guarantees a blank after a short single word, so the search below finds an end
    // for it. Only a word that fills the 35 characters has no blank, and then the result is empty.
    w = w.leftJustified(35, QLatin1Char(' '));
    if (w.trimmed().isEmpty()) return QString();
    int blank = w.indexOf(QLatin1Char(' '));
    if (blank < 0) return QString();
    const QString first = w.left(blank);
    int rest = blank;
    while (rest < w.size() && w.at(rest) == QLatin1Char(' ')) ++rest;
    const QString given = app::rclip(w.mid(rest));
    switch (poz) {
        case 1: return first;
        case 2: return given;
        case 3: return given + QLatin1Char(' ') + first;
        default: return QString();
    }
}

// Swaps the company's own code for one kept in MRM1 when there is one, then returns it bare, or
// with a label when tip is 0. A failed read of the company row is shown but does not stop the
// function.
QString IM_KOD(st::Context& ctx, const QString& code, int tip) {
    auto& z = ctx.table<db::ZIM14>();
    z.set(-1);
    if (!z.next()) {
        ui::MessageRequest r;
        r.caption = QStringLiteral("Klaida");
        r.text = QStringLiteral("Klaida skaitant įmonės rekvizitus:") + ui::errorText(ctx.error());
        ui::messageSeam().ask(r);
    }
    QString c = code;
    if (app::rclip(c) == z.rec.IP_KOD.str()) {
        auto& m = ctx.table<db::MRM1>();
        // MRM1 is used only if the program already has it open; otherwise the code passed in
        // stays.
        if (m.isOpen()) {
            m.clear();
            m.rec.GR = 9;
            m.rec.IP = z.rec.IP.str();
            m.setFrom(db::MRM1::GR_KEY);
            const QString name = z.rec.IP.str();
            while (m.next()) {
                // The walk starts at group 9 and the company's name, so the first row with another
                // group or name ends the search. The first row with a code that is not blank wins.
                if (m.rec.GR != 9 || m.rec.IP.str() != name) break;
                if (!m.rec.IP_KOD.isBlank()) {
                    c = m.rec.IP_KOD.str();
                    break;
                }
            }
        }
        ctx.error().clear();
    }
    QString r;
    if (tip != 0) r = c;
    else if (app::rclip(c).size() == 11) r = QStringLiteral("Asmens kodas ") + c;
    else r = QStringLiteral("Įmonės kodas ") + c;
    // Both labels take 13 characters, which leaves 12 for the code: an 11-character personal code
    // gives a line of 24.
    return r.left(25);
}

// Text that is not a number counts as code 0. Code 0 passes unchecked unless pozBut is "1", which
// makes the field compulsory.
void PAV_E(st::Context& ctx, const QString& znr, const QString& laukas, const QString& pozBut) {
    const int code = laukas.trimmed().toInt();
    if (pozBut.trimmed() != QLatin1String("1") && code == 0) return;
    auto& p = ctx.table<db::PAVAD>();
    p.rec.ZNR = uint8_t(znr.trimmed().toInt());
    p.rec.KOD = int16_t(code);
    // MSGF puts "Klaida # 2008", 13 characters, before the text, so the cut at 50 keeps the first
    // 37 characters of the message itself.
    if (!p.get(db::PAVAD::NR_KEY)) app::mem().MESSAGE = MSGF(ctx, 2008, 1, 0).left(50);
}

// Letters are listed in both cases because the comparison is exact. The Latvian letters shared
// with Lithuanian, such as Š and Ū, come from the Lithuanian row; letters outside the lists, such
// as the German Ä, are refused.
bool allowedCharacter(QChar c) {
    static const QString set = QStringLiteral("?&@%.,[]\\/:;\"-+_*!=<()' 01234567890123456789") +
                               QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") +
                               QStringLiteral("ąčęėįšųūžĄČĘĖĮŠŲŪŽ") + QStringLiteral("ĀāĒēĢģĪīĶķĻļŅņŖŗ");
    return set.contains(c);
}

// Stops at the first character refused, so one call shows at most one message. Empty text has no
// fault and gives false.
bool TIKRIN_SIMBOLIUS(st::Context& ctx, const QString& str, int kl) {
    for (QChar c : str) {
        if (allowedCharacter(c)) continue;
        if (kl == 0)
            KLAIDA_TIMER(ctx, QStringLiteral("Simbolio klaida"),
                         QStringLiteral("Aptiktas neleistinas simbolis: \" ") + c + QStringLiteral(" \" !"),
                         QStringLiteral("Neteisingas simbolis"));
        return true;
    }
    return false;
}

// Answers "1" or "0" as text. Trailing blanks are dropped from both sides before the comparison,
// leading ones count, and a blank fragment matches nothing.
QString MZFILTR(const QString& frag, const QString& text) {
    const QString f = app::rclip(frag), t = app::rclip(text);
    if (f.isEmpty() || f.size() > t.size()) return QStringLiteral("0");
    return upper1257(t).contains(upper1257(f)) ? QStringLiteral("1") : QStringLiteral("0");
}

// Tests only whether a row exists for the rule set in GLO_TAISRINK, the type in znr and the first
// 9 characters of the value.
QString TAISRIN_F1(st::Context& ctx, const QString& znr, const QString& reiksme) {
    auto& t = ctx.table<db::TAISEIL>();
    t.clear();
    t.rec.ID = app::mem().GLO_TAISRINK;
    t.rec.TIPAS = uint8_t(znr.trimmed().toInt());
    t.rec.REIKSME = reiksme.left(9);
    bool found = t.get(db::TAISEIL::ID_KEY);
    return found ? QStringLiteral("1") : QStringLiteral("0");
}

// Selector 0 wipes the stored choice, after which INI_K_P will fill it again. Selectors 1 to 8
// return texts of the company row, 10 to 21 the names of the chosen codes.
QString K_PAR(st::Context& ctx, int t) {
    app::Mem& m = app::mem();
    auto& z = ctx.table<db::ZIM14>().rec;
    switch (t) {
        case 0:
            m.ZNR_PAR = m.ZNR_PAV = 0;
            m.KOD_PAR1 = m.KOD_PAV1 = m.KOD_PAR2 = m.KOD_PAV2 = 0;
            return QString();
        case 1: return z.IVP.str();
        case 2: return z.IV_PAV.str();
        case 3: return z.IFP.str();
        case 4: return z.IF_PAV.str();
        case 5: return z.SF_PAR.str();
        case 6: return z.SF_PAV.str();
        case 7: return z.BUH_PAR.str();
        case 8: return z.BUH_PAV.str();
        case 10: return PAVADIN(ctx, m.ZNR_PAR, m.KOD_PAR1);
        case 11: return PAVADIN(ctx, m.ZNR_PAV, m.KOD_PAV1);
        case 20: return PAVADIN(ctx, m.ZNR_PAR, m.KOD_PAR2);
        case 21: return PAVADIN(ctx, m.ZNR_PAV, m.KOD_PAV2);
        default: return QString();
    }
}

// Gives the name only when both the list number and the code are set, cut to 35 characters.
QString I_K_PAR(st::Context& ctx, int k) {
    const app::Mem& m = app::mem();
    bool set = false;
    switch (k) {
        case 10: set = m.ZNR_PAR && m.KOD_PAR1; break;
        case 11: set = m.ZNR_PAV && m.KOD_PAV1; break;
        case 20: set = m.ZNR_PAR && m.KOD_PAR2; break;
        case 21: set = m.ZNR_PAV && m.KOD_PAV2; break;
        default: break;
    }
    return set ? K_PAR(ctx, k).left(35) : QString();
}

// Returns the code of a text in list znr, adding the text under a new code when it is not there.
// Blank text gives 0 and adds nothing.
int16_t I_PAV(st::Context& ctx, int znr, const QString& pav) {
    if (app::rclip(pav).isEmpty()) return 0;
    auto& p = ctx.table<db::PAVAD>();
    p.clear();
    p.rec.ZNR = uint8_t(znr);
    p.rec.PAV = pav;
    if (p.get(db::PAVAD::PAV_KEY)) return p.rec.KOD;
    // One more than the highest code of the list: step back from the start
    // of the next list.
    int16_t code = 1;
    p.clear();
    p.rec.ZNR = uint8_t(znr + 1);
    // The lowest possible code places the start before the rows of the next list. If list 37 ends
    // with code 12, stepping back from 38 lands on that row and the new code is 13.
    p.rec.KOD = std::numeric_limits<int16_t>::min();
    p.setFrom(db::PAVAD::NR_KEY);
    // An empty list makes the step land on a row of a lower list or on none; the ZNR test then
    // keeps code 1.
    if (p.previous() && p.rec.ZNR == znr) code = int16_t(p.rec.KOD + 1);
    if (znr >= 255) {
        // No next list: the last row of the whole key.
        p.set(db::PAVAD::NR_KEY);
        // For list 255, znr + 1 wraps to 0 in the byte, so the result of the step above is dropped
        // and the count starts again.
        code = 1;
        if (p.previous() && p.rec.ZNR == znr) code = int16_t(p.rec.KOD + 1);
    }
    p.clear();
    p.rec.ZNR = uint8_t(znr);
    p.rec.KOD = code;
    p.rec.PAV = pav;
    p.add();  // a failed insert is not reported; its code is still the answer
    ctx.error().clear();
    return code;
}

// Fills the choice only while the four codes are 0, so a choice already made is kept.
void INI_K_P(st::Context& ctx, int par1, int pav1, int par2, int pav2) {
    app::Mem& m = app::mem();
    if (m.KOD_PAR1 || m.KOD_PAV1 || m.KOD_PAR2 || m.KOD_PAV2) return;
    m.ZNR_PAR = 37;
    m.ZNR_PAV = 38;
    // The codes wait in locals until the four are known, so K_PAR sees the same unset choice in
    // each call. Equal texts for par1 and par2 share a code once the first call has added the row.
    const int16_t a = I_PAV(ctx, 37, K_PAR(ctx, par1));
    const int16_t b = I_PAV(ctx, 38, K_PAR(ctx, pav1));
    const int16_t c = I_PAV(ctx, 37, K_PAR(ctx, par2));
    const int16_t d = I_PAV(ctx, 38, K_PAR(ctx, pav2));
    m.KOD_PAR1 = a;
    m.KOD_PAV1 = b;
    m.KOD_PAR2 = c;
    m.KOD_PAV2 = d;
}

}  // namespace dlg
