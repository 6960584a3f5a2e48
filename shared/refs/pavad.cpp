/*
 * Turns a stored list number and code into a name, or a list number into a title. The readers of
 * PAVAD build the key in the table's own buffer, so a lookup replaces the row that was there, and
 * a hit leaves the found row behind for the caller. PAVADINA does the same through PAVADA when the
 * PAVAD row must survive. The titles and group names are fixed texts chosen by number, with an
 * empty string for a number that has none.
 */
#include "refs/pavad.h"

#include "dialogs/helpers.h"
#include "dialogs/mem.h"
#include "dialogs/messages.h"
#include "forms/record.h"
#include "tables/suite.h"
#include "ui/warnings.h"

namespace refs {

namespace {

db::PAVAD_Rec& rec(st::Table& t) { return fm::recordOf<db::PAVAD_Rec>(t); }

// Clears the buffer, reads the code by NR_KEY, clears again on a miss.  A
// list's page armed with a lookup cache reads each list once.
bool fetch(st::Table& t, int list, int code) {
    t.clear();
    // The key fields are narrow: the list must fit 0 to 255 and the code 16 signed bits. The casts
    // keep just the low bits, so list 257 would be read as list 1.
    rec(t).ZNR = uint8_t(list);
    rec(t).KOD = int16_t(code);
    if (t.lookup(db::PAVAD::NR_KEY)) return true;
    t.clear();
    return false;
}

}  // namespace

// Uses get where fetch uses lookup, so that a write starts from the stored row. Unlike fetch it
// does not clear the buffer after a miss, so the caller must test the result before using the row.
bool readListRow(st::Table& t, int list, int code) {
    t.clear();
    rec(t).ZNR = uint8_t(list);
    rec(t).KOD = int16_t(code);
    const bool found = t.get(db::PAVAD::NR_KEY);
    if (!found) t.context().error().clear();
    return found;
}

QString PAVADIN2(st::Context& ctx, int list, int code, int longName) {
    // Every caller gets the 35-character name; the third argument is kept for
    // the callers that pass it (lists with a full name).
    (void)longName;
    if (code == 0) return QString();
    auto& t = ctx.table<db::PAVAD>();
    if (!fetch(t, list, code)) return QString();
    return t.rec.PAV.str();
}

bool A05_F_E1(st::Context& ctx, int list, int code) {
    // Code 0 passes before the table is touched. Any other code that passes leaves its row in the
    // buffer, and one that fails leaves the buffer cleared.
    if (code == 0 || fetch(ctx.table<db::PAVAD>(), list, code)) return true;
    dlg::MSGF(ctx, 2008);
    return false;
}

QString PAREIG_PAV(st::Context& ctx, int code) {
    auto& t = ctx.table<db::PAVAD>();
    // There is no shortcut for code 0 here: it is looked up like any other code, and a miss clears
    // the buffer.
    if (!fetch(t, 33, code)) return QString();
    // STR1 holds the first 70 characters of the full name; the entry form keeps the rest in STR2
    // and STR3, which are not joined here.
    return t.rec.STR1.isBlank() ? t.rec.PAV.str() : t.rec.STR1.str();
}

QString DEPART_PAD(st::Context& ctx, int department, int unit) {
    QString name = PAVADIN2(ctx, 170, department, 1);
    // A department of 0, a missing one and one with a blank name all fall through to the unit.
    // Department 0 with unit 7 gives the name of code 7 in list 2.
    if (name.trimmed().isEmpty()) name = dlg::PAVADIN(ctx, 2, unit);
    return name.left(50);
}

QString SAV_PAV(st::Context& ctx, int code) {
    auto& t = ctx.table<db::PAVAD>();
    if (!fetch(t, 165, code)) return QString();
    return t.rec.PAV.str();
}

// The numbers are those the entry form of list 179 stores in PAP1, where 0 stands for no group. A
// new group has to be added in both places under the same number.
QString groupName(int group) {
    switch (group) {
        case 1: return QStringLiteral("Priėmimas");
        case 2: return QStringLiteral("Atleidimas");
        case 3: return QStringLiteral("Darbo sutartys");
        case 4: return QStringLiteral("Atostogos");
        case 5: return QStringLiteral("Pasikeitimai");
        case 6: return QStringLiteral("Komandiruotės");
        case 7: return QStringLiteral("Kvalifikacijos kėlimai");
        case 8: return QStringLiteral("Atostogos grupėms");
        case 9: return QStringLiteral("Atostogų prašymai");
        case 10: return QStringLiteral("Prašymai, pasiūlimai");
        default: return QString();
    }
}

QString PAVADINA(st::Context& ctx, int list, int code) {
    // Tested before the table, so an unfilled code gives an empty name without the message even
    // when PAVADA is closed.
    if (code == 0) return QString();
    auto& t = ctx.table<db::PAVADA>();
    if (!t.isOpen()) {
        // The run time's stop: the user may go on, and then the name is empty.
        ui::MessageRequest m;
        m.caption = QStringLiteral("Klaida");
        m.text = QStringLiteral("PAVADA neatidarytas ir reikšmė ") + QString::number(code) + QStringLiteral(" nenuskaityta");
        m.buttons = ui::B_OK;
        ui::messageSeam().ask(m);
        return QString();
    }
    t.clear();
    t.rec.ZNR = uint8_t(list);
    t.rec.KOD = int16_t(code);
    if (!t.lookup(db::PAVADA::NR_KEY)) {
        t.clear();
        return QString();
    }
    return t.rec.PAV.str();
}

// The number of decimals comes from GLO_KAINA_SK: with 2 the result is "@n_12.2B".
QString KAINA_FORMA() { return QStringLiteral("@n_12.") + QString::number(app::mem().GLO_KAINA_SK) + QLatin1Char('B'); }

// Some lists in use have no case here, such as 165, which SAV_PAV reads; their title is empty.
QString listTitle(int list) {
    switch (list) {
        case 1: return QStringLiteral("Materialiai atsakingi asmenys");
        case 2: return QStringLiteral("Struktūriniai padaliniai");
        case 3: return QStringLiteral("Pagrindinių priemonių pavadinimai");
        case 7: return QStringLiteral("Paslaugos");
        case 9: return QStringLiteral("Kolektyvai");
        case 14: return QStringLiteral("Išlaidų straipsniai");
        case 15: return QStringLiteral("Realizacijos kryptys");
        case 18: return QStringLiteral("Rajonai");
        case 19: return QStringLiteral("Supirkimo punktai");
        case 20: return QStringLiteral("Mechanizatoriai");
        case 22: return QStringLiteral("Valiutų pavadinimai");
        case 27: return QStringLiteral("Brangieji metalai");
        case 31: return QStringLiteral("Specialybės");
        case 32: return QStringLiteral("Profesijos");
        case 33: return QStringLiteral("Pareigos");
        case 34: return QStringLiteral("Tautybės");
        case 35: return QStringLiteral("Kvalifikacijos");
        case 36: return QStringLiteral("Mokymosi įstaigos");
        case 37: return QStringLiteral("Pareigos (važtaraščiams)");
        case 38: return QStringLiteral("Pavardės (važtaraščiams)");
        case 39: return QStringLiteral("Gyvulių apyvartos operacijos");
        case 40: return QStringLiteral("Kokybės rodikliai");
        case 51: return QStringLiteral("Sėklų pavadinimai");
        case 52: return QStringLiteral("Chemikalų pavadinimai");
        case 53: return QStringLiteral("Trąšų pavadinimai");
        case 54: return QStringLiteral("Ekspeditoriai");
        case 55: return QStringLiteral("Automonės");
        case 56: return QStringLiteral("Automobiliai");
        case 57: return QStringLiteral("Vairuotojai");
        case 58: return QStringLiteral("Pakrovimo-iškrovimo punktas");
        case 59: return QStringLiteral("Dokumentų tipai");
        case 60: return QStringLiteral("Kariniai laipsniai");
        case 92: return QStringLiteral("Šalys");
        case 117: return QStringLiteral("VALSTYBINĖS MOKESČIŲ INSPEKCIJOS");
        case 132: return QStringLiteral("Kasos aparatai");
        case 133: return QStringLiteral("Miestai");
        case 134: return QStringLiteral("Pirkėjų pavardės (važt.)");
        case 139: return QStringLiteral("Darbo laiko apskaitos žymėjimai");
        case 142: return QStringLiteral("Koresponduojantys bankai");
        case 146: return QStringLiteral("Dokumentų antraštės");
        case 153: return QStringLiteral("Objektai");
        case 154: return QStringLiteral("Pakuotės rūšys");
        case 155: return QStringLiteral("Inventorius");
        case 170: return QStringLiteral("Departamentai");
        case 179: return QStringLiteral("Šablonai");
        default: return QString();
    }
}

QString programListTitle(int list) {
    // The test stands before listTitle because that function has a title for list 153 whatever
    // program runs.
    if (app::state().PROGID == 12 && list == 153) return QString();
    return listTitle(list);
}

// Takes the list number from the current PAVAD row, so it must be called while that row is loaded;
// a failed fetch on the same context clears it.
QString PAV_T_P1(st::Context& ctx) { return programListTitle(ctx.table<db::PAVAD>().rec.ZNR); }

}  // namespace refs
