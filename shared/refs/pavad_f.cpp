/*
 * Runs the insert, change or delete of one reference-list entry held in the PAVAD buffer. PAV_T_FI
 * takes the request from the context, records the entry's code and name, stops a delete of an
 * entry in use and hands over to PAVAD_F. That function checks the user's rights and builds a
 * window from an EntryForm, which supplies the fields, the checks and the write hooks for the
 * list. Values that do not match one column, such as the currency coefficient and the long name,
 * live in the EntryForm while the window is open and are packed back into the row by the complete
 * hook.
 */
#include "refs/pavad_f.h"

#include "dialogs/helpers.h"
#include "dialogs/mem.h"
#include "dialogs/messages.h"
#include "dialogs/values.h"
#include "forms/form.h"
#include "lists/lists_core.h"
#include "lists/sp_t3.h"
#include "refs/pavad.h"
#include "refs/pavad_t1.h"
#include "refs/usage.h"
#include "tables/accounting.h"
#include "tables/employees.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"
#include "users/levelpass.h"
#include "users/login.h"
#include "users/rights.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <memory>
#include <vector>

namespace refs {

namespace {

// The whole stored width of a text field, trailing blanks included.
template <int N>
QString raw(const st::Str<N>& s) {
    return st::fromCp1257(s.data(), N);
}

// Position 86 of the logged-in user's rights flags forbids editing lists.
bool listsForbidden(st::Context& ctx) {
    const app::Mem& m = app::mem();
    if (m.MVAR.trimmed().isEmpty()) return false;
    auto& v = ctx.table<db::VTEK>();
    if (!v.isOpen()) return false;
    if (m.userId && !usr::loadUser(ctx, m.userId)) return false;
    return usr::rightsFlag(v.rec, 86) == 1;
}

void refusalWindow(st::Context& ctx, const QString& text) {
    dlg::KLAIDA_TIMER(ctx, QStringLiteral("Ribojami veiksmai"), text, QStringLiteral("Dėmesio!"));
}

// The texts travel through MEM because the windows that show them, PAT_T_F1 among them, read them
// there. Each is cut first, to 54, 57 and 57 characters.
void fillRefusal(const Refusal& r) {
    app::Mem& m = app::mem();
    m.TEKST1 = r.tekst1.left(54);
    m.TEKSTA = r.tekstA.left(57);
    m.TEKSTB = r.tekstB.left(57);
}

// Another entry of the list with this code, or with this name ignoring case
// (read through PAVADA so the form's own buffer stays).
bool duplicateEntry(st::Context& ctx, const db::PAVAD_Rec& r, int64_t own) {
    auto& a = ctx.table<db::PAVADA>();
    a.clear();
    a.rec.ZNR = r.ZNR;
    a.rec.KOD = r.KOD;
    // A hit on the entry's own row does not count. When code 5 is changed to a free code 7, the
    // code probe misses and the name probe finds the stored row itself, so the change passes.
    bool dup = a.get(db::PAVADA::NR_KEY) && a.position() != own;
    if (!dup && !r.PAV.isBlank()) {
        a.clear();
        a.rec.ZNR = r.ZNR;
        a.rec.PAV = r.PAV;
        dup = a.get(db::PAVADA::PAV_KEY) && a.position() != own;
    }
    // A miss is the normal outcome here, so its error must not stay behind for the form to find.
    ctx.error().clear();
    return dup;
}

// A transit account: a detailed account of group 6 or 7 without
// sub-accounts in the chart of accounts.
bool transitAccount(st::Context& ctx, const QString& account) {
    auto& sp = ctx.table<db::SP>();
    if (!sp.isOpen()) return false;
    sp.clear();
    sp.rec.SSAD = account;
    // All conditions must hold together: the account exists, is marked "Detali", belongs to group
    // 6 or 7 and is not marked "Yra" in DETAL. With SP closed no account qualifies.
    bool ok = sp.get(db::SP::SSAD_KEY) && sp.rec.STIP.str() == QLatin1String("Detali") &&
              (sp.rec.GRUPE == 6 || sp.rec.GRUPE == 7) && sp.rec.DETAL.str() != QLatin1String("Yra");
    ctx.error().clear();
    return ok;
}

// Always returns false, so that a field check can set the message and refuse the value in one
// return statement.
bool message(st::Context& ctx, int nr) {
    app::mem().MESSAGE = dlg::MSGF(ctx, nr, 1, 0).left(50);
    return false;
}

}  // namespace

// The pair lives in the context, which is how PAV_T_FI passes it to the form without a parameter.
// It must be filled before PAVAD_F runs, since codeCheck compares the typed code with it.
Recorded& recorded(st::Context& ctx) { return ctx.local<Recorded>(); }

void PAT_T_F1() {
    const app::Mem& m = app::mem();
    ui::MessageRequest r;
    r.caption = QStringLiteral("Redagavimo klaida");
    r.icon = ui::Icon::Exclamation;
    // Six parts joined by bars, the first cut again to 48 characters. fillRefusal sets only the
    // first three; TEKST3 to TEKST5 are shown as MEM holds them.
    r.text = QStringList{m.TEKST1.left(48), m.TEKSTA, m.TEKSTB, m.TEKST3, m.TEKST4, m.TEKST5}.join(QLatin1Char('|'));
    r.buttons = ui::B_OK;
    r.defaultButton = ui::B_OK;
    ui::messageSeam().ask(r);
}

qlonglong coefficientOf(const QString& name) {
    // Counts on the layout made by currencyName: three letters, five blanks and the fixed text
    // take 26 characters, so the number starts at index 26. For "EUR     (valiutos koef. = 25)"
    // the part is "25)" and the loop stops at the bracket, giving 25. A name without digits there
    // gives 0.
    QString part = name.mid(26, 7).trimmed();
    QString digits;
    for (QChar c : part) {
        if (!c.isDigit()) break;
        digits += c;
    }
    return digits.toLongLong();
}

// The fixed text and its five blanks must keep their length, because coefficientOf finds the
// number by position. Cutting the code to three characters also lets a name that already carries a
// coefficient be passed in again without doubling the suffix.
QString currencyName(const QString& code, qlonglong coefficient) {
    return code.left(3) + QStringLiteral("     (valiutos koef. = ") + QString::number(coefficient) + QLatin1Char(')');
}

void PAV_T_FI(st::Context& ctx, QWidget* parent) {
    const int request = fm::GLOBALREQUEST(ctx);
    // The request is taken off the context at once, so that every early cancel leaves none
    // pending. It is put back just before PAVAD_F, which reads it from the same place.
    fm::GLOBALREQUEST(ctx) = 0;
    fm::GLOBALRESPONSE(ctx) = 0;
    auto& p = ctx.table<db::PAVAD>();
    auto cancel = [&] { fm::GLOBALRESPONSE(ctx) = fm::RS_CANCELLED; };
    if (usr::VTEKAS(ctx, request)) return cancel();
    if (p.rec.ZNR == 0) return cancel();
    Recorded& r = recorded(ctx);
    // Recorded before anything can edit the buffer. These are the values under which other tables
    // may already refer to the entry, so the usage test needs them and not the typed ones.
    r.code = p.rec.KOD;
    r.name = p.rec.PAV.str();
    // The answer "1" means the entry is in use. Only a delete is stopped here; a change may go on,
    // and codeCheck asks the same question if the code itself is altered.
    if (request == fm::R_DELETE && PAV_T_P2(ctx, r.code, r.name) == QLatin1String("1")) {
        fillRefusal(refusalTexts(p.rec.ZNR, false, r.name));
        // Neither "Taip" nor "Ne": the window offers no choice.
        app::mem().ATS_TN = QStringLiteral("DRAUDŽIAME").left(4);
        dlg::PAT_T_F();
        return cancel();
    }
    fm::GLOBALREQUEST(ctx) = request;
    PAVAD_F(ctx, parent);
}

namespace {

// The form of one list's entry: the declaration, the checks of its code and
// name, the fields of the list and what the request locks.
struct EntryForm {
    using R = db::PAVAD_Rec;
    // PAVAD_F fills this struct by position, so the members from here to withPassword must keep
    // their order. The later ones have initial values of their own, and bank needs list to be
    // declared before it.
    st::Context& ctx;
    app::Mem& m;
    st::Tbl<db::PAVAD>& p;
    const int request;
    const int list;
    const bool fleet;
    // Lists 152 (the level passwords) and 1 (the holders' own): a password
    // typed here is stored as a hash with the row, and nothing shows one.
    const bool withPassword;
    const bool bank = list == 142;
    // Shared by the password control, which writes it, and the side hook, which reads it when the
    // row is saved.
    std::shared_ptr<QString> password = std::make_shared<QString>();
    // Values the window keeps itself: the currency coefficient and the full
    // name of lists 33 and 36.
    qlonglong coefficient = 0;
    QString fullName;
    fm::FormWindow* w = nullptr;
    Recorded rec0;
    // Position of the row being edited, which lets duplicateEntry tell the entry from another one
    // with the same code or name.
    int64_t own = 0;

    fm::FormDecl declaration();
    // Once prepared: the values the window keeps, the entry as it was.
    void open(fm::FormWindow& window);
    bool codeCheck();
    bool nameCheck();
    std::vector<fm::Field> fields();
    void lock();

    // The fields as they are built.
    std::vector<fm::Field> f;
    void text(auto member, const char* label, int chars) { f.push_back(fm::text(member, QString::fromUtf8(label)).chars(chars)); }
    void codeAndName(const QString& tab, int codeChars, int nameChars);
    void grupe() { text(&R::STR2, "Grupė:", 10); }
    // These two columns serve a second purpose in list 14, where transitAccounts keeps account
    // numbers in them.
    void person() {
        text(&R::PAR, "Pareigos:", 35);
        text(&R::ASM_KOD, "Asmens kodas:", 20);
    }
    void listFields();
    void transitAccounts();
    // An intermediate account of an expense item: the fleet's expense
    // account, else a transit account.
    bool accountOk(const QString& a) { return fleet ? lists::expenseAccount(ctx, a) : transitAccount(ctx, a); }
    void passwordField();
};

fm::FormDecl EntryForm::declaration() {
    fm::FormDecl d;
    d.table = &db::PAVAD::decl();
    d.tableName = QStringLiteral("PAVAD");
    d.autoKey = db::PAVAD::NR_KEY;
    d.confirm = fm::Confirm::None;
    // Packs the values kept by the window into the row. The hook captures this object by
    // reference, so the EntryForm must outlive the window. Running it twice does no harm, since
    // currencyName takes just the first three characters.
    d.complete = [&](st::Table&) {
        if (list == 22) p.rec.PAV = currencyName(p.rec.PAV.str(), coefficient);
        if (list == 33 || list == 36) {
            // The 170 characters of the full name are spread over three columns as 70, 50 and 50.
            // A shorter name leaves the later ones empty: one of 90 characters puts 20 into STR2
            // and nothing into STR3.
            p.rec.STR1 = fullName.mid(0, 70);
            p.rec.STR2 = fullName.mid(70, 50);
            p.rec.STR3 = fullName.mid(120, 50);
        }
        return true;
    };
    if (withPassword) {
        d.side = [&ctx = ctx, &p = p, list = list, password = password](st::Table&) {
            ri::SideWrites side;
            // An empty password means no change, so the write succeeds without touching PAVSLP and
            // the stored hash stays.
            if (password->isEmpty()) {
                side.write = [] { return true; };
                return side;
            }
            side.tables = {&ctx.table<db::PAVSLP>()};
            // The code is copied out of the buffer when the hook runs, so the write that follows
            // does not depend on what the buffer holds by then.
            const int code = p.rec.KOD;
            side.write = [&ctx, list, code, password] { return usr::setLevelPassword(ctx, list, code, *password); };
            return side;
        };
        // Removes the password entry along with the row, so a later entry that gets the same code
        // does not inherit it.
        d.sideDelete = [&ctx = ctx, &p = p, list = list](st::Table&) {
            ri::SideWrites side;
            side.tables = {&ctx.table<db::PAVSLP>()};
            const int code = p.rec.KOD;
            side.write = [&ctx, list, code] { return usr::removeLevelPassword(ctx, list, code); };
            return side;
        };
    }
    return d;
}

void EntryForm::open(fm::FormWindow& window) {
    w = &window;
    if (request == fm::R_INSERT) {
        // A new currency starts with coefficient 1, which already satisfies the field's check
        // against 0.
        coefficient = list == 22 ? 1 : 0;
    } else if (list == 22) {
        // The coefficient must be read before the name is cut, because the cut removes the text
        // that carries it. The user then edits only the letters, and complete joins the two again.
        coefficient = coefficientOf(p.rec.PAV.str());
        p.rec.PAV = p.rec.PAV.str().left(3);
    }
    // The columns are joined at full stored width. With trimmed ones, a blank that falls on
    // character 70 of the name would vanish and run two words together; only the end of the whole
    // text is clipped.
    if (list == 33 || list == 36)
        fullName = request == fm::R_INSERT ? QString() : app::rclip(raw(p.rec.STR1) + raw(p.rec.STR2) + raw(p.rec.STR3));

    rec0 = recorded(ctx);
    own = p.position();
}

// The tests run from cheap to costly: the sign of the code, the use of the old code, the user's
// rule set, then the search for duplicates. The first failure ends the check.
bool EntryForm::codeCheck() {
    const int code = p.rec.KOD;
    if (code == 0) return message(ctx, 1005);
    if (code < 0) return message(ctx, 6162);
    // Asks about the recorded code, since that is the one other tables would refer to. Changing
    // only the name of an entry in use does not come here.
    if (request == fm::R_CHANGE && code != rec0.code && PAV_T_P2(ctx, rec0.code, rec0.name) == QLatin1String("1")) {
        fillRefusal(refusalTexts(list, true, rec0.name));
        PAT_T_F1();
        // The old code goes back into the buffer and load shows it, so the window does not keep
        // displaying the refused one.
        p.rec.KOD = int16_t(rec0.code);
        w->load();
        return false;
    }
    if (m.GLO_TAISRINK != 0) {
        // PAVAD_F applies the same rules to the stored code before the window opens. This test
        // covers the typed code, which for an insert is the first one there is to check.
        if (list == 1 && dlg::TAISRIN_F1(ctx, QStringLiteral("2"), QString::number(code)) == QLatin1String("0")) {
            dlg::KLAIDA_TIMER(ctx, QStringLiteral("Draudžiama"),
                              QStringLiteral("Nurodytas neleistinas (pagal vartotojo teises) materialiai atsakingas asmuo!"),
                              QStringLiteral("Neteisingas pasirinkimas!"));
            return false;
        }
        if (list == 2 && dlg::TAISRIN_F1(ctx, QStringLiteral("4"), QString::number(code)) == QLatin1String("0")) {
            dlg::KLAIDA_TIMER(ctx, QStringLiteral("Draudžiama"),
                              QStringLiteral("Nurodytas neleistinas (pagal vartotojo teises) Struktūrinis padalinys!"),
                              QStringLiteral("Neteisingas pasirinkimas!"));
            return false;
        }
    }
    // The name in the buffer is compared as well, so this check on the code field can also refuse
    // because of the name.
    if ((request == fm::R_INSERT || request == fm::R_CHANGE) && duplicateEntry(ctx, p.rec, own)) {
        dlg::KLAIDA_TIMER(ctx, QStringLiteral("Neteisingas kodas"),
                          QStringLiteral("Tokiu kodu ar pavadinimu jau yra įvestas įrašas apskaitoje!"),
                          QStringLiteral("Dėmesio!"));
        return false;
    }
    return true;
}

bool EntryForm::nameCheck() {
    const QString n = p.rec.PAV.str();
    if (n.isEmpty()) return message(ctx, 1001);
    // Holds for a stored currency only because open has cut the name to its letters; the full text
    // with the coefficient would be refused here.
    if (list == 22 && n.size() > 3) return message(ctx, 6056);
    // The limits differ in kind: lists 158 and 164 accept exactly 20 characters, while 30 is
    // already too long for list 54 and 26 for lists 56 and 117.
    if ((list == 158 || list == 164) && n.size() > 20) return message(ctx, 6174);
    if (list == 54 && n.size() >= 30) return message(ctx, 6174);
    if ((list == 56 || list == 117) && n.size() >= 26) return message(ctx, 6115);
    // TIKRIN_SIMBOLIUS answers true for a name to be refused, hence the negation. It gets the text
    // without the padding of the column.
    return !dlg::TIKRIN_SIMBOLIUS(ctx, raw(p.rec.PAV).left(n.size()), 0);
}

// The checks read the shared PAVAD buffer through this object and ignore the record they are
// handed.
void EntryForm::codeAndName(const QString& tab, int codeChars, int nameChars) {
    f.push_back(fm::tab(tab));
    f.push_back(fm::text(&R::KOD, QStringLiteral("Kodas:")).chars(codeChars).check([&](R&) { return codeCheck(); }));
    f.push_back(fm::text(&R::PAV, QStringLiteral("Pavadinimas:")).chars(nameChars).check([&](R&) { return nameCheck(); }));
}

std::vector<fm::Field> EntryForm::fields() {
    if (bank) {
        codeAndName(QStringLiteral("Koresponduojantis bankas"), 4, 0);
        text(&R::STR1, "Adresas:", 50);
        text(&R::STR2, "SWIFT:", 50);
        text(&R::STR3, "Koresponduojanti sąskaita:", 50);
    } else if (list == 179) {
        codeAndName(QStringLiteral("Šablonai"), 5, 0);
        std::vector<std::pair<QString, QVariant>> choices = {{QStringLiteral("nepriskirta"), 0}};
        const char* names[] = {"Priėmimas",         "Atleidimas",          "Darbo sutartys",         "Atostogos",
                               "Pasikeitimai",      "Komandiruotės",       "Kvalifikacojos kėlimai", "Atostogos grupėms",
                               "Atostogų prašymai", "Prašymai, pasiūlymai"};
        // The place in the array plus one is the stored group number, the same that groupName
        // translates: "Atostogos" stands fourth and is stored as 4. Reordering the names would
        // relabel existing templates.
        for (int i = 0; i < 10; ++i) choices.emplace_back(QString::fromUtf8(names[i]), i + 1);
        f.push_back(fm::options(&R::PAP1, QStringLiteral("Grupė:"), choices));
    } else {
        codeAndName(programListTitle(list), 5, 35);
        listFields();
    }
    // A delete needs no password, as sideDelete removes the stored one whatever it is.
    if (withPassword && request != fm::R_DELETE) passwordField();
    return f;
}

// The fields below the code and name of every other list.
void EntryForm::listFields() {
    // The fleet's own fields of the lists it serves; list 14 and the
    // persons' lists are laid out alike in both programs.
    const int shape = !fleet                       ? list
                      : list == 1                  ? 1001
                      : (list == 2 || list == 153) ? 1002
                      : (list == 33 || list == 37) ? 1033
                                                   : list;
    // Numbers above 1000 are layouts of the fleet program and not lists; they lie beyond the 0 to
    // 255 range of a list number, so they cannot collide with one.
    switch (shape) {
        case 1001:
            grupe();
            text(&R::STR1, "Pakrovimo adr.:", 50);
            person();
            break;
        case 1002:
            text(&R::STR1, "Adresas:", 50);
            grupe();
            break;
        // The fleet gets no fields here. The full name of list 33 is still loaded by open and
        // written back unchanged by complete, so editing the entry in the fleet program does not
        // lose it.
        case 1033: break;
        case 1:
            grupe();
            text(&R::STR1, "Pakrovimo adr.:", 50);
            break;
        case 2:
        case 9:
        case 15:
        case 153: grupe(); break;
        case 14:
            grupe();
            // The accounts are offered only when the current ZIM14 row has ZUB equal to 1;
            // otherwise list 14 has just its group.
            if (ctx.table<db::ZIM14>().rec.ZUB == 1) transitAccounts();
            break;
        case 7:
            f.push_back(fm::note(QStringLiteral("Paslaugos kaina")));
            f.push_back(
                fm::number(&R::PAP4, QStringLiteral("R. kaina:"))
                    .chars(12)
                    .pictured(fleet ? KAINA_FORMA() : QString())
                    .tipped(QStringLiteral("Paslaugos pardavimo realizacinė kaina.\nSiūloma rašant pardavimo dokumentą.")));
            grupe();
            text(&R::STR3, "Mato vnt.:", 4);
            break;
        case 22:
            f.push_back(fm::note(QStringLiteral("valiuta")));
            // The value lives in the window and not in a column. Zero is shown as an empty field
            // and an empty field is read as zero, so both mean that nothing has been entered.
            f.push_back(fm::value(
                            QStringLiteral("Valiutos koef.:"),
                            [&] { return coefficient ? QString::number(coefficient) : QString(); },
                            [&](const QString& v) {
                                bool ok = true;
                                qlonglong c = v.trimmed().isEmpty() ? 0 : v.trimmed().toLongLong(&ok);
                                // The upper limit is seven digits, exactly as many as
                                // coefficientOf reads back. A longer number would be stored but
                                // cut when the entry is next opened.
                                if (!ok || c < 0 || c > 9999999) return false;
                                coefficient = c;
                                return true;
                            })
                            .width(7));
            // The setter accepts zero so that the field can be emptied; this check then refuses it
            // with message 1059.
            f.back().check = [&](st::Table&) { return coefficient != 0 || message(ctx, 1059); };
            break;
        case 33:
        case 36:
            f.push_back(fm::value(
                            QStringLiteral("Pilnas pav.:"), [&] { return fullName; },
                            [&](const QString& v) {
                                // 170 is the sum of the three columns that complete fills; a
                                // longer text would lose its end there.
                                if (v.size() > 170) return false;
                                fullName = app::rclip(v);
                                return true;
                            })
                            .width(170));
            person();
            break;
        case 31:
        case 32:
        case 35:
        case 170:
        case 38:
        case 54:
        case 57:
        case 134: person(); break;
        case 146:
            text(&R::STR1, "Tiekėjas:", 20);
            text(&R::STR2, "Pirkėjas:", 20);
            break;
        default: break;
    }
}

// The two transit accounts of an expense item, picked from the chart of accounts.
void EntryForm::transitAccounts() {
    auto account = [&](auto member) {
        fm::Lookup l;
        // The references are captured by name because this lambda is called long after the
        // surrounding helper has returned. The member pointer tells which of the two columns the
        // picked account goes into.
        l.pickHere = [&ctx = ctx, &p = p, member](QWidget* parent) { return lists::pickAccount(ctx, p.rec.*member, parent); };
        return l;
    };
    f.push_back(fm::lookup(&R::ASM_KOD, QStringLiteral("I Tranz. sąskaita:"), account(&R::ASM_KOD)).chars(9).check([&](R& r) {
        // Without a first account there can be no second, so emptying the first also clears the
        // other, and load brings the window in line with the buffer.
        if (r.ASM_KOD.isBlank()) {
            r.PAR.clear();
            w->load();
            return true;
        }
        return accountOk(r.ASM_KOD.str()) ? true : message(ctx, 5010);
    }));
    f.push_back(fm::lookup(&R::PAR, QStringLiteral("II Tranz. sąskaita:"), account(&R::PAR))
                    .chars(9)
                    .enabledWhen([](R& r) { return !r.ASM_KOD.isBlank(); })
                    .check([&](R& r) {
                        const QString b = r.PAR.str();
                        if (b.isEmpty()) return true;
                        // The two accounts must differ. This is tested before the chart of
                        // accounts is read, and both failures give the same message.
                        if (b == r.ASM_KOD.str()) return message(ctx, 5010);
                        return accountOk(b) ? true : message(ctx, 5010);
                    }));
}

// The control is not bound to a column: its load step does nothing, so it opens empty even when a
// password is stored, and its store step just reports success.
void EntryForm::passwordField() {
    auto entry = std::make_shared<QLineEdit*>(nullptr);
    fm::Field pw = fm::control(
        list == usr::kLevelList ? QStringLiteral("Lygio slaptažodis:") : QStringLiteral("Slaptažodis:"),
        [entry, password = password](QWidget* page) -> QWidget* {
            auto* e = new QLineEdit(page);
            e->setObjectName(QStringLiteral("password"));
            e->setMaxLength(20);
            e->setEchoMode(QLineEdit::Password);
            e->setToolTip(QStringLiteral("Naujas slaptažodis; tuščias palieka ankstesnį"));
            // Each edit is copied to the shared string, which is where the side hook finds the
            // password when the row is written.
            QObject::connect(e, &QLineEdit::textChanged, e, [password](const QString& t) { *password = t; });
            *entry = e;
            return e;
        },
        [] {}, [] { return true; });
    pw.history = false;
    f.push_back(pw);
}

// Must run after the window is built, since it looks the controls up by their column.
void EntryForm::lock() {
    auto lock = [this](QWidget* c) { w->setEnabled(c, false); };
    if (usr::viewOnlyByLevel(request)) {
        lock(w->control(&R::KOD));
        lock(w->control(&R::PAV));
        if (bank) {
            lock(w->control(&R::STR1));
            lock(w->control(&R::STR2));
            lock(w->control(&R::STR3));
        }
    }
    if (request == fm::R_DELETE) {
        lock(w->control(&R::KOD));
        lock(w->control(&R::PAV));
    }
    // Existing templates with codes up to 35 keep their code and group, though the name can still
    // be edited. Template 35 is locked this way and 36 is not; an insert is free to choose.
    if (list == 179 && request != fm::R_INSERT && p.rec.KOD <= 35) {
        lock(w->control(&R::KOD));
        lock(w->control(&R::PAP1));
    }
}

}  // namespace

// Expects PAV_T_FI to have filled the recorded pair and set the request. The rights are tested
// before any table is taken into use, and a refusal clears the request and answers with a cancel.
void PAVAD_F(st::Context& ctx, QWidget* parent) {
    app::Mem& m = app::mem();
    auto& p = ctx.table<db::PAVAD>();
    const int request = fm::GLOBALREQUEST(ctx);
    const int list = p.rec.ZNR;
    const QString user = m.MVAR.trimmed().toUpper();
    auto refuse = [&](const QString& text) {
        refusalWindow(ctx, text);
        fm::GLOBALREQUEST(ctx) = 0;
        fm::GLOBALRESPONSE(ctx) = fm::RS_CANCELLED;
    };
    if (listsForbidden(ctx))
        return refuse(QStringLiteral("Vartotojui ") + user + QStringLiteral(" DRAUDŽIAMA įterpti, redaguoti, šalinti žinynus!"));
    // An insert is left out because its buffer has no code yet; codeCheck applies the rules once
    // one is typed. The rule kind is "2" for list 1 and "4" for list 2, and the answer "0" forbids
    // the code.
    if ((request == fm::R_CHANGE || request == fm::R_DELETE) && m.GLO_TAISRINK != 0 && (list == 1 || list == 2) &&
        dlg::TAISRIN_F1(ctx, list == 1 ? QStringLiteral("2") : QStringLiteral("4"), QString::number(p.rec.KOD)) ==
            QLatin1String("0"))
        return refuse(
            QStringLiteral("Vartotojui ") + user +
            QStringLiteral(" DRAUDŽIAMA įterpti, redaguoti, šalinti šio kodo žinynus!| Apribota pagal taisyklių rinkinį!"));

    // The guards last until the function returns. They are declared before the form and the
    // window, so they are released after both are gone, and the checks can use these tables as
    // long as the window exists.
    std::vector<std::unique_ptr<ui::TableUse>> uses;
    for (st::Table* t : std::initializer_list<st::Table*>{
             &p, &ctx.table<db::PAVADA>(), &ctx.table<db::SP>(), &ctx.table<db::KORTA>(), &ctx.table<db::MEDKOR>(),
             &ctx.table<db::TAISEIL>(), &ctx.table<db::ZM01D>(), &ctx.table<db::ZUM01>()})
        uses.push_back(std::make_unique<ui::TableUse>(*t));

    const bool fleet = fleetSettings();
    // Declared before the window so that it is destroyed after it; the checks and hooks given to
    // the window point back into this object.
    EntryForm e{ctx, m, p, request, list, fleet, !fleet && (list == usr::kLevelList || list == usr::kHolderList)};
    const fm::FormDecl d = e.declaration();
    fm::FormWindow w(ctx, d, parent);
    if (!w.prepare()) return;
    // Comes before build, so that the controls are made over the shortened currency name and the
    // unpacked full name, and the checks already have their window pointer.
    e.open(w);
    w.build(e.fields());
    e.lock();
    w.setWindowTitle(fm::actionTitle(request));
    w.run();
    e.password->fill(QLatin1Char(' '));
}

}  // namespace refs
