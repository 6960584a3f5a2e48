/*
 * Answers questions about single records of the reference lists and writes the standard order
 * types, all without a window. The record tests look only at the record they are given, while the
 * functions that read or write a table work in the context's own buffer and overwrite whatever
 * record the caller had there. Both writers of order types draw on the same built-in list, so a
 * changed name or mark reaches new tables and renewed rows alike.
 */
#include "lists/lists_core.h"

#include "dialogs/mem.h"
#include "dialogs/values.h"
#include "users/rights.h"

namespace lists {

bool TKAT_allowed(st::Context& ctx, int request) {
    if (app::mem().MVAR.trimmed().isEmpty()) return true;
    // VTEKAS answers true for a refusal, so its result is turned round.
    return !usr::VTEKAS(ctx, request);
}

bool TKAT_readOnly() { return usr::viewOnlyByLevel(2); }

const std::vector<BuiltInType>& builtInTypes() {
    static const std::vector<BuiltInType> t = {
        {0, "Kasmetinės atostogos", 0, 0},
        {1, "Papildomos atostogos", 0, 0},
        {2, "Nėštumo ir gimdymo atostogos", 1, 1},
        {3, "Vaiko priežiūros iki 3m.", 1, 1},
        {4, "Mokymosi atostogos", 1, 1},
        {5, "Nemokamos atostogos", 1, 1},
        {6, "Šventinės dienos", 1, 1},
        {7, "Kūrybinės atostogos", 1, 1},
        {8, "Kitų rūšių atostogos", 1, 1},
        {9, "Neatvykimas į darbą adm. leidus", 1, 1},
        {10, "Nušalinimas nuo darbo", 1, 1},
        {11, "Pravaikšta be svarbios priežasties", 1, 1},
        {12, "Neatvykimas į darbą kitų teisės aktų nustatytu laikotarpiu", 1, 1},
        {13, "Tėvystės atostogos vaikui gimus", 0, 0},
        {14, "Papildoma poilsio diena (mažamečiai vaikai)", 0, 0},
    };
    return t;
}

bool fillBuiltInTypes(st::Context& ctx) {
    auto& t = ctx.table<db::ATOIST>();
    if (t.records() != 0) return false;
    bool ok = true;
    for (const auto& b : builtInTypes()) {
        t.clear();
        t.rec.ID = b.id;
        t.rec.PAV = QString::fromUtf8(b.name);
        t.rec.TIPAS = b.tipas;
        t.rec.SD_POZ = b.sdPoz;
        // Another workstation that opened its list at the same moment may
        // have written the row already.
        if (!t.add() && ctx.errorCode() != st::E_DUPLICATE) ok = false;
    }
    // A tolerated duplicate leaves its code in the context, so success clears it; after a real
    // failure the error stays for the caller to read.
    if (ok) ctx.error().clear();
    return ok;
}

int renewTypes12to14(st::Context& ctx) {
    auto& t = ctx.table<db::ATOIST>();
    int written = 0;
    for (const auto& b : builtInTypes()) {
        if (b.id < 12) continue;
        t.clear();
        t.rec.ID = b.id;
        const bool found = t.get(db::ATOIST::ID_KEY);
        // A found row keeps its other fields because put() writes back the record just read. For a
        // missing one the buffer is blanked again, which also wipes the number, so that is set
        // anew.
        if (!found) {
            t.clear();
            t.rec.ID = b.id;
        }
        t.rec.PAV = QString::fromUtf8(b.name);
        t.rec.TIPAS = b.tipas;
        t.rec.SD_POZ = b.sdPoz;
        // With type 12 on file and 13 and 14 missing, one put and two adds return 3.
        if (found ? t.put() : t.add()) ++written;
    }
    // Failures are not reported: the row stays as it was.
    ctx.error().clear();
    return written;
}

int32_t PROF_LPK_F1(const db::PROF_KLA_Rec& r, const QString& fragment) {
    const QString frag = fragment.trimmed().toUpper();
    if (app::rclip(fragment).isEmpty()) return 1;
    // The blank between code and name lets a fragment span both: "11 buh" becomes "11 BUH" and is
    // found in "2411 BUHALTERIS".
    const QString text = app::rclip(r.KODAS.str()) + QLatin1Char(' ') + r.PAV.str().trimmed().toUpper();
    return text.contains(frag) ? 1 : 0;
}

bool professionGroup(const db::PROF_KLA_Rec& r) { return app::rclip(r.KODAS.str()).size() <= 3; }

bool postableAccount(const db::SP_Rec& r) {
    return r.STIP.str().trimmed().compare(QLatin1String(kDetailedType), Qt::CaseInsensitive) == 0 &&
           (r.GRUPE == 6 || r.GRUPE == 7) && r.DETAL.str().trimmed() != QLatin1String("Yra");
}

bool expenseAccount(const db::SP_Rec& r) {
    return r.STIP.str().trimmed().compare(QLatin1String(kDetailedType), Qt::CaseInsensitive) == 0 &&
           (r.GRUPE == 6 || r.GRUPE == 12 || r.GRUPE == 14) && r.DETAL.str().trimmed() != QLatin1String("Yra");
}

bool expenseAccount(st::Context& ctx, const QString& account) {
    auto& sp = ctx.table<db::SP>();
    if (!sp.isOpen() || account.trimmed().isEmpty()) return false;
    sp.clear();
    sp.rec.SSAD = account.left(9);
    const bool ok = sp.get(db::SP::SSAD_KEY) && expenseAccount(sp.rec);
    // A missing account is an ordinary "no" here, so the failed read must not linger as an error.
    ctx.error().clear();
    return ok;
}

QString indentedAccount(const db::SP_Rec& r) {
    // Level 3 gives two blanks before the number; level 0 or below gives none, which keeps the
    // count from going negative.
    const int blanks = r.SLYG > 0 ? r.SLYG - 1 : 0;
    return (QString(blanks, QLatin1Char(' ')) + app::rclip(r.SSAD.str())).left(25);
}

}  // namespace lists
