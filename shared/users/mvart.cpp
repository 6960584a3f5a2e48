/*
 * Lets a user who logs in again either maintain the user list or change his own password, and
 * holds the list, the user form and the list of rule sets. MVART identifies the user and then
 * opens MVART_T for an administrator or the password change for others; MVART_T calls MVART_F1 to
 * edit a row. In the form, program levels and plain fields go straight into the shared VTEK
 * buffer, while the rights positions and typed passwords wait in a FormState. On saving,
 * userDeclaration writes the digits into the row and the password hash beside it.
 */
#include "users/mvart.h"

#include "dialogs/helpers.h"
#include "dialogs/mem.h"
#include "dialogs/messages.h"
#include "forms/browse.h"
#include "forms/fields.h"
#include "forms/form.h"
#include "refs/pavad_t1.h"
#include "tables/accounting.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"
#include "users/admin.h"
#include "users/login.h"
#include "users/passwords.h"
#include "users/rights.h"
#include "users/windows.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>
#include <memory>

namespace usr {

namespace {

using R = db::VTEK_Rec;
// Compared with PROGID, so this is a program's id and not a slot number as programName takes.
constexpr int kFleet = 12;

// Each program takes 21 bytes from T1 on: one byte with the level, then 20 characters of extra
// choice. Slot 8 has its level at offset 147 and its extra characters at 148 to 167. Slots count
// from 1 and nothing here checks the range.
uint8_t& slot(R& r, int s) { return *(r.T1.data() + (s - 1) * 21); }
char* extra(R& r, int s) { return reinterpret_cast<char*>(r.T1.data() + (s - 1) * 21 + 1); }

// Level 4 has no name here, so the list shows it as blank; the form's combo box adds "Nieko" for
// it by itself.
QString levelName(int v) {
    static const char* names[] = {"Peržiūra", "Įrašymas", "Šalinimas", "Viskas"};
    return v >= 0 && v <= 3 ? QString::fromUtf8(names[v]) : QString();
}

// The programs of the suite by level slot, as the form and the list name
// them; only the two programs of this system have names of their own.
QString programName(int s) {
    if (s == 8) return QStringLiteral("Vistralas");
    if (s == 11) return QStringLiteral("Vodumas");
    return QStringLiteral("Programa Nr. %1").arg(s);
}

// The shared buffer as it was, put back when the scope ends.
class KeepBuffer {
public:
    explicit KeepBuffer(st::Context& ctx) : t_(ctx.table<db::VTEK>()), image_(t_.image()) {}
    ~KeepBuffer() { t_.setImage(image_); }

private:
    // Must stay declared before image_, whose initialiser reads the table through it.
    st::Tbl<db::VTEK>& t_;
    QByteArray image_;
};

// ---------------------------------------------------------------- the form's rights

// How one rights position is edited.
enum class PosKind { Allowed, On, Document, Area };
// The kind fixes what the digit means. Allowed stores 0 when ticked and 1 when not, On the other
// way round, Document 0 to 4 and Area 0 to 2. In all but On, 0 is the full right, so an untouched
// digit restricts nothing.
struct Position {
    int n;
    const char* label;
    PosKind kind = PosKind::Allowed;
    const char* tip = nullptr;
    const char* heading = nullptr;  // a heading over this position and the ones after it
};

// After perColumn positions a new column starts; the captions and labels are UTF-8 literals,
// converted when the fields are built.
struct RightsTab {
    const char* caption;
    std::vector<Position> positions;
    int perColumn = 14;
};

// Position numbers are indexes into the digits and must stay as stored; the order within a tab is
// only for the eye. Positions 40 and 94 are not here, because extraTab adds them. followSections
// counts on 12 and 14 to 39 being check boxes.
const std::vector<RightsTab>& rightsTabs() {
    static const std::vector<RightsTab> t = {
        {"Dokumentai",
         {{1, "Pirkimai", PosKind::Document},
          {2, "Pagamintos produkcijos pajamavimas", PosKind::Document},
          {3, "Vidinis perdavimas", PosKind::Document},
          {4, "Pardavimas", PosKind::Document},
          {5, "Perdavimas į gamybą", PosKind::Document},
          {6, "Nurašymas", PosKind::Document},
          {7, "Nurašymas pagal inventorizacinius likučius", PosKind::Document},
          {8, "Perkainavimas", PosKind::Document},
          {9, "Sąskaitos (pardavimų užsakymai)", PosKind::Document},
          {10, "Kortelės"},
          {11, "Peržiūra"},
          {13, "Savikaina", PosKind::Allowed, "Slepiama savikaina:kortelėse, trasose, dokumentuose."}},
         16},
        {"Servisas",
         {{14, "Servisas"},
          {15, "Nukrypimų skaičiavimas"},
          {16, "Važtaraščių žurnalai"},
          {17, "Būsimos sąnaudos"},
          {18, "Kortelių servisas"},
          {19, "Technologinės normos"},
          {20, "Gamybos prognozė"},
          {21, "Pirkimų užsakymai"},
          {22, "Limitai"},
          {23, "Kasos aparatų servisas"},
          {24, "Kita"}}},
        {"Ataskaitos",
         {{12, "Ataskaitos"},
          {25, "Nupirkta"},
          {26, "Paslaugų žiniaraštis"},
          {27, "Grąžintos nupirktos prekės"},
          {28, "Pagaminta"},
          {29, "Nurašyta pagal tech.n."},
          {30, "Vidinis judėjimas"},
          {31, "Parduota"},
          {32, "Perduota į gamybą"},
          {33, "Nurašyta"},
          {34, "Pakuotė"},
          {35, "Palyginimai"},
          {36, "Mat. atsakingo ataskaitos"},
          {37, "Det. mat. atsakingo ataskaitos"},
          {38, "Žiniaraščiai"},
          {39, "Inventorizaciniai apyrašai"}},
         8},
        {"Sandėlio nustatymai",
         {{74, "Vertybės aprašymas dokumente rodomas."},
          {75, "Leisti raudonus įrašus (stornuoti)."},
          {76, "Leisti koreguoti deb./kre. skolos limitą."},
          {77, "Leisti perduoti viską vidiniame perdavime.", PosKind::Allowed, nullptr, "Grupės perdavimas dokumentuose"},
          {78, "Leisti perduoti viską į gamybą."},
          {79, "Leisti viską parduoti."},
          {80, "Leisti nurašyti viską"},
          {81, "Papildomos operacijos su dokumentais."},
          {82, "Leisti parduoti žemiau savikainos."}}},
        {"Vistralo apsk.",
         {{41, "Asmens kortelės"},
          {42, "Darbo laiko apskaitos žiniaraščiai"},
          {43, "Grupių darbo laiko apskaitos žiniaraščiai"},
          {44, "Grafikai"},
          {45, "Žinynai"},
          {46, "Ataskaitos"},
          {47, "Darbuotojų sąrašai"},
          {48, "Darbuotojų asmens bylų sąrašas"},
          {49, "Kvalifikacijos kėlimas"},
          {50, "Išduotas inventorius"},
          {51, "Atostogos"},
          {52, "Sergantys asmenys"},
          {53, "Sveikintini asmenys"},
          {54, "Darbuotojų vaikai"},
          {55, "Priimta į darbą"},
          {56, "Atleista iš darbo"},
          {57, "Karinė įskaita"},
          {58, "Sodros formos"},
          {125, "Darbo sutarčių meniu"},
          {126, "Darbo sutartys ir įsakymai", PosKind::Area},
          {127, "Atostogos (kortelėje)", PosKind::Area},
          {128, "Šeima", PosKind::Area},
          {129, "Nedarbingumo pažymėjimai", PosKind::Area},
          {130, "Komandiruotės", PosKind::Area},
          {131, "Kvalifikacija, paskatinimai, inventorius", PosKind::Area},
          {132, "Asmens kortelė", PosKind::Area},
          {133, "Papildomos ataskaitos"}}},
        {"Kasa",
         {{59, "Kasos pajamų orderiai"},
          {60, "Suvestiniai pajamų orderiai"},
          {61, "Kasos išlaidų orderiai"},
          {62, "Atlyginimo išmokėjimas kolektyvui"},
          {63, "Atlyginimo išmokėjimas darbuotojui"},
          {64, "Atlyginimo išmokėjimas darbuotojams"},
          {65, "Suvestiniai išlaidų orderiai"},
          {66, "Kasos likučiai"},
          {67, "Kasos ataskaita"},
          {68, "Kasos žiniaraštis"},
          {69, "Pajamų orderių sąrašas"},
          {70, "Pažyma išmokoms > 1000 Lt"}}},
        {"Kalkuliacija", {{71, "Metodai"}, {72, "Ataskaitos"}}},
        {"Kasos aparatas",
         {{83, "Leidžiama koreguoti kasos aparato nustatymus."},
          {84, "Leisti parduoti žemiau savikainos."},
          {85, "Reikalauti vartotojo patvirtinimo atliekant pardavimą", PosKind::On},
          {89, "Leisti parduoti iš kitų materialiai atsakingų asmenų.", PosKind::On}}},
        {"Vodumo apskaita",
         {{90, "Automobilių rodikliai"},
          {91, "Vairuotojų rodikliai"},
          {92, "Padalinių rodikliai"},
          {93, "Kuro kontrolė"},
          {95, "Kitas kelionės lapo variantas", PosKind::On}}},
        {"Bendri nustatymai",
         {{86, "Leidžiama koreguoti žinynus (mat.atsakingi, str. padaliniai, realiz.kr. ir kt.)"},
          {87, "Leisti vykdyti dokumentų surišimus."},
          {73, "Rodomas Deb./Kre. aprašymas."},
          {88, "Gali priimti sprendimą parduoti prasiskolinusioms įmonėms (darbuose).", PosKind::On}}},
    };
    return t;
}

// What the form keeps while it is open: the rights positions, the two
// password entries and the controls that depend on others.
struct FormState {
    // Indexed by the position number itself. A new user's digits come from the declaration's prime
    // step, an existing user's from rightsDigits in MVART_F1.
    RightsDigits d{};
    QString password, repeated;
    QByteArray hash;  // the new password's hash, made before the save
    // Filled while the page is built, and only by checkBox; positions edited by radio buttons or a
    // combo box have no entry.
    std::map<int, QWidget*> boxes;
    std::vector<std::function<void()>> reload;
};

fm::Field checkBox(const std::shared_ptr<FormState>& s, const Position& p) {
    const int n = p.n;
    // The digit that a tick stands for. For "Pirkimų užsakymai" (21, Allowed) a tick stores 0 and
    // no tick 1; for position 85 (On) a tick stores 1.
    const int ticked = p.kind == PosKind::On ? 1 : 0;
    // The widget exists only once the page is built, so the creating and the loading function
    // share this holder, and loading must come after building.
    auto box = std::make_shared<QCheckBox*>(nullptr);
    fm::Field f = fm::control(
        QString(),
        [s, n, ticked, box, label = QString::fromUtf8(p.label), tip = p.tip](QWidget* page) -> QWidget* {
            auto* b = new QCheckBox(label, page);
            b->setObjectName(QStringLiteral("pos%1").arg(n));
            if (tip) b->setToolTip(QString::fromUtf8(tip));
            *box = b;
            s->boxes[n] = b;
            // A stored digit other than 0 and 1 loads as unticked. A new box is unticked already,
            // so no signal fires and the digit stays as it was until the user clicks.
            QObject::connect(b, &QCheckBox::toggled, b, [s, n, ticked](bool on) { s->d[size_t(n)] = on ? ticked : 1 - ticked; });
            return b;
        },
        [s, n, ticked, box] { (*box)->setChecked(s->d[size_t(n)] == ticked); }, [] { return true; });
    f.history = false;
    return f;
}

// Edits one digit as a row of radio buttons or as a combo box. Each item pairs a text with the
// digit it stores, so the order of the items is free.
fm::Field choice(const std::shared_ptr<FormState>& s, int n, const QString& label, std::vector<std::pair<QString, int>> items,
                 bool radio) {
    auto group = std::make_shared<QButtonGroup*>(nullptr);
    auto combo = std::make_shared<QComboBox*>(nullptr);
    fm::Field f = fm::control(
        label,
        [s, n, items, radio, group, combo](QWidget* page) -> QWidget* {
            if (!radio) {
                auto* c = new QComboBox(page);
                c->setObjectName(QStringLiteral("pos%1").arg(n));
                for (const auto& [text, v] : items) c->addItem(text, v);
                // Connected only after the items are in: the first addItem makes index 0 current,
                // and an earlier connection would write that item's value over the digit read from
                // the row.
                QObject::connect(c, &QComboBox::currentIndexChanged, c, [s, n, c](int) {
                    if (c->currentIndex() >= 0) s->d[size_t(n)] = c->currentData().toInt();
                });
                *combo = c;
                return c;
            }
            auto* w = new QWidget(page);
            w->setObjectName(QStringLiteral("pos%1").arg(n));
            auto* h = new QHBoxLayout(w);
            h->setContentsMargins(0, 0, 0, 0);
            auto* g = new QButtonGroup(w);
            for (const auto& [text, v] : items) {
                auto* b = new QRadioButton(text, w);
                // The button's id in the group is the digit itself, which is what idClicked hands
                // back below.
                g->addButton(b, v);
                h->addWidget(b);
            }
            // idClicked comes from the user's clicks only, so checking a button while loading
            // writes nothing back.
            QObject::connect(g, &QButtonGroup::idClicked, w, [s, n](int id) { s->d[size_t(n)] = id; });
            *group = g;
            return w;
        },
        [s, n, radio, group, combo] {
            const int v = s->d[size_t(n)];
            if (radio) {
                // A digit without a button leaves the group unchecked and the digit unchanged.
                if (QAbstractButton* b = (*group)->button(v)) b->setChecked(true);
            } else {
                (*combo)->setCurrentIndex(std::max(0, (*combo)->findData(v)));
            }
        },
        [] { return true; });
    f.history = false;
    return f;
}

fm::Field positionField(const std::shared_ptr<FormState>& s, const Position& p) {
    const QString label = QString::fromUtf8(p.label);
    switch (p.kind) {
        case PosKind::Document:
            // The letters run from nothing to everything, but the digits do not: N stores 4, P 1,
            // Į 2, Š 3 and V 0.
            return choice(s, p.n, label,
                          {{QStringLiteral("N"), 4},
                           {QStringLiteral("P"), 1},
                           {QStringLiteral("Į"), 2},
                           {QStringLiteral("Š"), 3},
                           {QStringLiteral("V"), 0}},
                          true);
        case PosKind::Area:
            // These positions have three states, so a check box would not do: 0 allows, 1 only
            // shows and 2 hides.
            return choice(
                s, p.n, label,
                {{QStringLiteral("Leidžiama"), 0}, {QStringLiteral("Tik peržiūra"), 1}, {QStringLiteral("Paslėpta"), 2}}, false);
        default: return checkBox(s, p);
    }
}

// What the tip button beside a program's row explains: the levels beside
// the first row, the extra choice of slot 2's program beside its row, and
// the group leaders' choice beside the HR program's row.
QString programRowTip(int s) {
    if (s == 1)
        return QStringLiteral(
            "Vartotojas su teisėmis gali:\n"
            "Peržiūra- tik peržiūrėti duomenis;\n"
            "Įrašymas- peržiūrėti, įvesti ir taisyti duomenis;\n"
            "Šalinimas- peržiūrėti, įvesti, taisyti ir šalinti duomenis;\n"
            "Viskas- naudotis visomis programos galimybėmis;\n"
            "Nieko- programos paleisti negali.\n"
            "Specialus 1 požymis : specialus programos darbo variantas.");
    if (s == 2)
        return QStringLiteral(
            "Vartotojas su teisėmis gali:\n"
            "Specialus 1 požymis : specialus programos darbo variantas.");
    if (s == 8)
        return QStringLiteral(
            "Vartotojas su teisėmis gali:\n"
            "Specialus 1 požymis :\n"
            "Skirtas darbo grupių vadovams;\n"
            " leidžia naudotis tik darbo grupių darbo laiko žiniaraščiais.");
    return QString();
}

// A program's row: its level and its extra choice, written into the buffer
// as they are chosen; some rows have a tip button beside them.
fm::Field programRow(st::Table& t, int s) {
    // Unlike the rights positions, both choices are written into the record of t, so t has to
    // outlive the controls.
    auto level = std::make_shared<QComboBox*>(nullptr);
    auto more = std::make_shared<QComboBox*>(nullptr);
    fm::Field f = fm::control(
        programName(s),
        [&t, s, level, more](QWidget* page) -> QWidget* {
            auto* w = new QWidget(page);
            auto* h = new QHBoxLayout(w);
            h->setContentsMargins(0, 0, 0, 0);
            auto* l = new QComboBox(w);
            l->setObjectName(QStringLiteral("T%1").arg(s));
            // The value is stored with each item and read back through currentData, so the texts
            // may change freely.
            for (int v = 0; v <= 4; ++v) l->addItem(v == 4 ? QStringLiteral("Nieko") : levelName(v), v);
            auto* m = new QComboBox(w);
            m->setObjectName(QStringLiteral("PAP%1").arg(s));
            m->setToolTip(QStringLiteral("Papildomi požymiai"));
            m->addItem(QStringLiteral("Nieko specialaus"), 0);
            for (int v = 1; v <= 4; ++v) m->addItem(QStringLiteral("Specialus Nr. %1").arg(v), v);
            h->addWidget(l);
            h->addWidget(m);
            const QString tip = programRowTip(s);
            // Only slots 1, 2 and 8 have an explanation; an empty text means no button.
            if (!tip.isEmpty()) {
                auto* b = new QToolButton(w);
                b->setObjectName(QStringLiteral("tip%1").arg(s));
                b->setText(QStringLiteral("?"));
                b->setToolTip(tip);
                // Keeps the button out of the Tab order, so the keyboard goes from one choice to
                // the next.
                b->setFocusPolicy(Qt::NoFocus);
                h->addWidget(b);
            }
            // activated fires only when the user chooses, so loading does not touch the record: an
            // unknown level shows as the first item but stays stored until a choice is made.
            QObject::connect(l, &QComboBox::activated, l,
                             [&t, s, l](int) { slot(fm::recordOf<R>(t), s) = uint8_t(l->currentData().toInt()); });
            QObject::connect(m, &QComboBox::activated, m, [&t, s, m](int) {
                char* p = extra(fm::recordOf<R>(t), s);
                // All 20 characters are blanked before the first one gets the digit, so choice 3
                // is stored as "3" and 19 blanks and nothing older remains behind it.
                std::memset(p, ' ', 20);
                p[0] = char('0' + m->currentData().toInt());
            });
            *level = l;
            *more = m;
            return w;
        },
        [&t, s, level, more] {
            R& r = fm::recordOf<R>(t);
            (*level)->setCurrentIndex(std::max(0, (*level)->findData(int(slot(r, s)))));
            // Items were added in the order 0 to 4, so the digit is also the index; a blank or
            // other character, as in a row never edited, shows "Nieko specialaus".
            const char c = extra(r, s)[0];
            (*more)->setCurrentIndex(c >= '0' && c <= '4' ? c - '0' : 0);
        },
        [] { return true; });
    f.history = false;
    return f;
}

// Builds a masked entry whose text lives in *into, which must outlive the control. An empty check
// function means that the entry accepts everything.
fm::Field passwordEntry(const QString& label, const QString& name, QString* into, std::function<bool()> check) {
    auto entry = std::make_shared<QLineEdit*>(nullptr);
    fm::Field f = fm::control(
        label,
        [entry, name, into](QWidget* page) -> QWidget* {
            auto* e = new QLineEdit(page);
            e->setObjectName(name);
            e->setEchoMode(QLineEdit::Password);
            guardPasswordEntry(e);
            // Copies every change at once, so the checks and the save read the text from FormState
            // and never from the widget.
            QObject::connect(e, &QLineEdit::textChanged, e, [into](const QString& t) { *into = t; });
            *entry = e;
            return e;
        },
        [entry, into] { (*entry)->setText(*into); }, [] { return true; });
    if (check) f.check = [check](st::Table&) { return check(); };
    f.history = false;
    return f;
}

bool ruleSetExists(st::Context& ctx, int id) {
    auto& t = ctx.table<db::TAISRINK>();
    ui::TableUse use(t, 1);
    t.clear();
    // The key is one byte wide, so the number has to lie between 0 and 255.
    t.rec.ID = uint8_t(id);
    const bool ok = t.get(db::TAISRINK::ID_KEY);
    // A set that is not found is an ordinary answer here, so its error must not stay behind in the
    // context.
    ctx.error().clear();
    return ok;
}

QString ruleSetName(st::Context& ctx, int id) {
    // Zero means that no set is chosen, so no read is made for it.
    if (id == 0) return QString();
    auto& t = ctx.table<db::TAISRINK>();
    ui::TableUse use(t, 1);
    t.clear();
    t.rec.ID = uint8_t(id);
    const QString name = t.get(db::TAISRINK::ID_KEY) ? t.rec.PAV.str() : QString();
    ctx.error().clear();
    return name;
}

// The functions keep a reference to ctx, which must therefore outlive the form that uses the
// lookup.
fm::Lookup ruleSetLookup(st::Context& ctx) {
    fm::Lookup l;
    l.exists = [&ctx](int code) { return ruleSetExists(ctx, code); };
    l.pick = [&ctx](int* code, QWidget* parent) {
        auto& t = ctx.table<db::TAISRINK>();
        t.clear();
        t.rec.ID = uint8_t(*code);
        // The list hands its choice back in the shared TAISRINK buffer, where the code is read
        // from. Any other response returns false and leaves *code alone.
        if (fm::callWith(ctx, fm::R_SELECT, [&] { TAISRINK_T(ctx, parent); }) != fm::RS_COMPLETED) return false;
        *code = t.rec.ID;
        return true;
    };
    l.name = [&ctx](int code) { return ruleSetName(ctx, code); };
    return l;
}

}  // namespace

// ---------------------------------------------------------------- MVART_F1

namespace {

// Joins the user form to the storage: prime sets the defaults of a new row, complete tests and
// finishes the row, side and sideDelete carry the password table along. The functions share the
// FormState through s, so it lives as long as they do.
fm::FormDecl userDeclaration(st::Context& ctx, std::shared_ptr<FormState> s, int request) {
    fm::FormDecl d;
    d.table = &db::VTEK::decl();
    d.tableName = QStringLiteral("VTEK");
    d.deleteBeforeOpen = true;
    d.title = request == fm::R_INSERT ? QStringLiteral("Naujo įrašo įvedimas") : QStringLiteral("Įrašo redagavimas");
    d.keyNames = {{db::VTEK::VAR_KEY, QStringLiteral("VTK:VAR_KEY")}};
    d.prime = [s](st::Table& tb) { newUserDefaults(fm::recordOf<R>(tb), s->d); };
    d.complete = [&ctx, s, request](st::Table& tb) {
        // Brings the digits into the row first; firstUserRights below may then change them for the
        // very first user without being overwritten.
        writeRights(fm::recordOf<R>(tb), s->d);
        const QString name = fm::recordOf<R>(tb).VA.str();
        // The row's own identity goes to pairTaken so that a user is not in conflict with himself;
        // a new row has none yet and passes 0.
        const int32_t self = request == fm::R_INSERT ? 0 : int32_t(fm::recordOf<R>(tb).ID);
        // Text in either entry counts as a new password. With both empty on a change, the stored
        // hash stays and the test for a taken pair is skipped.
        const bool newPassword = request == fm::R_INSERT || !s->password.isEmpty() || !s->repeated.isEmpty();
        // Declared outside the block because the results are used after it. ID and KO must be set
        // only once KeepBuffer has gone, as it would put the old image over them.
        bool taken = false, first = false;
        int32_t id = 0;
        {
            // The tests read the users table through the form's own buffer.
            KeepBuffer keep(ctx);
            // Several users may have one name as long as their passwords differ, since findUser
            // tells them apart by the password.
            taken = newPassword && pairTaken(ctx, name, s->password, self);
            if (request == fm::R_INSERT) {
                first = !anyUser(ctx);
                id = nextUserId(ctx);
            }
        }
        if (taken) {
            ui::STANDARDWARNING(ctx, 24, QStringLiteral("VTK:VAR_KEY"));
            return false;
        }
        if (request == fm::R_INSERT) {
            R& r = fm::recordOf<R>(tb);
            if (first) firstUserRights(r, app::state().PROGID);
            r.ID = id;
            // KO follows the identity, which keeps two rows of one name apart in the key.
            r.KO = identityKey(id);
        }
        return true;
    };
    // The password's hash is written with the row, in its transaction, and
    // only when a new one was typed; a deleted user's hash goes with him.
    d.side = [&ctx, s, request](st::Table& tb) {
        ri::SideWrites side;
        const bool newPassword = request == fm::R_INSERT || !s->password.isEmpty() || !s->repeated.isEmpty();
        if (!newPassword) {
            // No password typed: the write succeeds without doing anything and no further table is
            // named.
            side.write = [] { return true; };
            return side;
        }
        side.tables = {&ctx.table<db::VTEKSLP>()};
        // On an insert this is the identity that complete gave the row, so side has to be asked
        // after complete.
        const int32_t id = fm::recordOf<R>(tb).ID;
        // The password is read from s when the write runs, so it must not be wiped before the save
        // is over; MVART_F1 does that after run().
        side.write = [&ctx, id, s] { return setPassword(ctx, id, s->password); };
        return side;
    };
    d.sideDelete = [&ctx](st::Table& tb) {
        ri::SideWrites side;
        side.tables = {&ctx.table<db::VTEKSLP>()};
        // Taken by value now, as the buffer may hold another row by the time the write runs.
        const int32_t id = fm::recordOf<R>(tb).ID;
        side.write = [&ctx, id] { return removePassword(ctx, id); };
        return side;
    };
    return d;
}

std::vector<fm::Field> userTab(st::Context& ctx, std::shared_ptr<FormState> s) {
    return {
        fm::tab(QStringLiteral("Vartotojas")),
        fm::text(&R::VA, QStringLiteral("Vartotojo vardas:"))
            .chars(15)
            .tipped(QStringLiteral("Vartotojo vardas"))
            .check([&ctx](R& r) { return !dlg::TIKRIN_SIMBOLIUS(ctx, r.VA.str(), 0); }),
        passwordEntry(QStringLiteral("Vartotojo slaptažodis:"), QStringLiteral("KO"), &s->password,
                      [s] { return !passwordRefused(s->password); })
            .tipped(QStringLiteral("Vartotojo kodas")),
        passwordEntry(QStringLiteral("Pakartotinas slaptažodis:"), QStringLiteral("KOD2"), &s->repeated,
                      [&ctx, s] {
                          // Blanks at the end do not count, so "abc" and "abc  " agree.
                          auto clip = [](QString x) {
                              while (x.endsWith(QLatin1Char(' '))) x.chop(1);
                              return x;
                          };
                          // Two empty entries agree as well, which is how a change of the other
                          // fields passes without a new password.
                          if (clip(s->password) == clip(s->repeated)) return true;
                          dlg::MSGF(ctx, 5001, 1, 0);
                          return false;
                      }),
        fm::lookup(&R::VID, QStringLiteral("Vadybinikas (vartotojo id):"), refs::listLookup(ctx, 54, refs::PAV_T_E_54))
            .pictured(QStringLiteral("@n_4b"))
            .tipped(QStringLiteral("Vadybininko ID")),
        fm::note(QStringLiteral("Jis bus išsaugotas medžiagų dokumentuose ir apribojami veiksmai bus pagal šį lauką!")),
        fm::check(&R::ADM, QStringLiteral("Administratorius"))
            .tipped(QStringLiteral("Administratoriaus požymis.\nTik jis gali keisti kitų vartotojų teises")),
        fm::note(QStringLiteral("Jei \"Windows Logon Name\" sutampa su \"Kolvero\" vartotojo vardu, tai šio vartotojo\n"
                                "teisės yra automatiškai pritaikomos.\nTokiu atveju programa net neprašo prisistatyti!")),
        fm::tab(QStringLiteral("Programų nustatymai")),
        fm::note(QStringLiteral("Programa / Teisės / Specialus darbo variantas")),
    };
}

// The programs' levels, one row each, and the buttons that set them all.
void programsTab(std::vector<fm::Field>& f, st::Tbl<db::VTEK>& t, fm::FormWindow* form, std::shared_ptr<FormState> s,
                 bool fleet) {
    int rows = 0;
    // Slot 16 stands between 10 and 11 on purpose of the display only; the number, not the place
    // in the row, decides which bytes are edited.
    for (int sl : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 16, 11, 12, 13, 14, 15}) {
        // The count is taken before it is raised, so the break comes after eight rows, just before
        // slot 9.
        if (rows++ == 8) f.push_back(fm::column());
        f.push_back(programRow(t, sl));
    }
    // Indexed by the level of the button, 0 to 4, so the order has to follow the levels.
    static const char* allTips[] = {"Visoms programoms nustatoma peržiūra.", "Visoms programoms nustatoma įrašymas.",
                                    "Visoms programoms nustatoma šalinimas.", "Visoms programoms nustatoma viskas.",
                                    "Visoms programoms nustatoma niekas."};
    f.push_back(fm::control(
        QStringLiteral("Visoms programoms:"),
        [form, s, &t, fleet](QWidget* page) -> QWidget* {
            auto* box = new QWidget(page);
            auto* h = new QHBoxLayout(box);
            h->setContentsMargins(0, 0, 0, 0);
            for (int level = 0; level <= 4; ++level) {
                auto* b = new QPushButton(QStringLiteral("# %1").arg(level), box);
                b->setObjectName(QStringLiteral("all%1").arg(level));
                b->setToolTip(QString::fromUtf8(allTips[level]));
                // Push buttons in a Qt dialog become auto-default, and Enter could then press one
                // and reset the levels of all programs.
                b->setAutoDefault(false);
                h->addWidget(b);
                QObject::connect(b, &QPushButton::clicked, box, [form, s, &t, fleet, level] {
                    form->pick([s, &t, fleet, level] {
                        // setAllPrograms changes the digits along with the levels. For the fleet
                        // program positions 1 to 9, the document rights, are put back from this
                        // copy.
                        RightsDigits keep = s->d;
                        setAllPrograms(fm::recordOf<R>(t), s->d, level);
                        // The fleet program sets the levels only.
                        if (fleet)
                            for (int n = 1; n <= 9; ++n) s->d[size_t(n)] = keep[size_t(n)];
                        return true;
                    });
                });
            }
            return box;
        },
        [] {}, [] { return true; }));
    f.back().history = false;
}

void extraTab(std::vector<fm::Field>& f, st::Context& ctx, std::shared_ptr<FormState> s, bool fleet) {
    f.push_back(fm::tab(QStringLiteral("Papildomi nustatymai")));
    // Follows the number in T18 of the record, so the name belongs to the set entered below it.
    f.push_back(fm::display<R>(QStringLiteral("Rinkinys:"), [&ctx](R& r) {
                    return r.T18 == 0 ? QStringLiteral("Nepasirinktas ....") : ruleSetName(ctx, r.T18);
                }).named(QStringLiteral("ruleSetName")));
    fm::Lookup rules = ruleSetLookup(ctx);
    rules.name = nullptr;  // "Rinkinys:" shows it
    if (fleet) {
        // The fleet program has no rule-set list: only a number can be typed.
        rules.pick = [&ctx](int*, QWidget*) {
            ui::STANDARDWARNING(ctx, 6, QStringLiteral("TAISRINK_T"));
            return false;
        };
    }
    // T18 is a field of the record and is edited there directly; the two choices below are digits
    // in s and reach the record only through writeRights.
    f.push_back(fm::lookup(&R::T18, QStringLiteral("Papildomas taisyklių rinkinys"), rules).pictured(QStringLiteral("@n_2b")));
    // Positions 40 and 94 are edited here and not in rightsTabs; a new position has to go into one
    // of the two places to be editable.
    f.push_back(choice(s, 40, QStringLiteral("Dokumentų valdymo apribojimai"),
                       {{QStringLiteral("Neribojama"), 0},
                        {QStringLiteral("Galima pažiūrėti kitų dok, bet negalima koreguoti jų."), 1},
                        {QStringLiteral("Negalima koreguoti ir peržiūrėti kitų dok."), 2}},
                       false));
    f.push_back(choice(s, 94, QStringLiteral("Dirbama su realizacine kaina:"),
                       {{QStringLiteral("Visomis"), 0},
                        {QStringLiteral("Pirma"), 1},
                        {QStringLiteral("Antra"), 2},
                        {QStringLiteral("Trečia"), 3}},
                       false));
}

void rightsTabFields(std::vector<fm::Field>& f, std::shared_ptr<FormState> s) {
    for (const RightsTab& rt : rightsTabs()) {
        f.push_back(fm::tab(QString::fromUtf8(rt.caption)));
        // The first position decides for the whole tab whether the letters are explained, so
        // document positions have to come first; an empty tab is not allowed.
        if (rt.positions.front().kind == PosKind::Document)
            f.push_back(fm::note(QStringLiteral("N- Nieko, P- Peržiūra, Į- Įterpimas, Š- Šalinimas, V- Viskas.")));
        int k = 0;
        for (const Position& p : rt.positions) {
            // "Ataskaitos" has 16 positions and 8 to a column, so one break falls before position
            // 32. The test k > 0 keeps the first column from starting empty.
            if (k > 0 && k % rt.perColumn == 0) f.push_back(fm::column());
            ++k;
            // Added after a possible column break, so a heading stands in the same column as its
            // position.
            if (p.heading) f.push_back(fm::note(QString::fromUtf8(p.heading)));
            f.push_back(positionField(s, p));
        }
    }
}

void followSections(fm::FormWindow* form, std::shared_ptr<FormState> s) {
    // Positions 15-24 follow "Servisas", 25-39 "Ataskaitos"; disabled boxes
    // keep their values.
    form->afterEvent = [form, s] {
        // Both are Allowed positions, so the digit 0 means that the section is open.
        const bool service = s->d[14] == 0, reports = s->d[12] == 0;
        // Each number from 15 to 39 needs a box in the map: the index operator would add a null
        // pointer for a missing one.
        for (int n = 15; n <= 24; ++n) form->setEnabled(s->boxes[n], service);
        for (int n = 25; n <= 39; ++n) form->setEnabled(s->boxes[n], reports);
    };
    // Qt calls slots in the order they were connected. The connection made in checkBox comes
    // first, so the digit is already new when afterEvent reads it.
    for (int n : {12, 14})
        QObject::connect(static_cast<QCheckBox*>(s->boxes[n]), &QCheckBox::toggled, form, [form] { form->afterEvent(); });
}

}  // namespace

// Runs the form for the request in GLOBALREQUEST on the row in the shared VTEK buffer. The three
// tables stay in use until it returns, because the lookups and the display of the rule set read
// them.
void MVART_F1(st::Context& ctx, QWidget* parent) {
    auto& t = ctx.table<db::VTEK>();
    ui::TableUse useV(t, 1);
    ui::TableUse useP(ctx.table<db::PAVAD>(), 1);
    ui::TableUse useT(ctx.table<db::TAISRINK>(), 1);
    const int request = fm::GLOBALREQUEST(ctx);
    const bool fleet = app::state().PROGID == kFleet;
    auto s = std::make_shared<FormState>();

    const fm::FormDecl d = userDeclaration(ctx, s, request);
    fm::FormWindow w(ctx, d, parent);
    if (!w.prepare()) return;
    // A deletion needs no fields, so run() is called without building the pages; sideDelete
    // removes the password.
    if (w.request() == fm::R_DELETE) {
        w.run();
        return;
    }
    // A new user's digits belong to the prime step, so the row must not overwrite them here.
    if (request != fm::R_INSERT) s->d = rightsDigits(t.rec);
    w.setObjectName(QStringLiteral("MVART_F1"));

    std::vector<fm::Field> f = userTab(ctx, s);
    programsTab(f, t, &w, s, fleet);
    extraTab(f, ctx, s, fleet);
    rightsTabFields(f, s);
    // The order matters from here: build creates the check boxes, followSections needs them in
    // s->boxes, and load then fills the controls.
    w.build(f);
    followSections(&w, s);
    w.okButton()->setText(QStringLiteral("Tęsti"));
    w.cancelButton()->setText(QStringLiteral("Atšaukti"));
    w.load();
    w.control(&R::VA)->setFocus();
    w.run();
    // Every save reads the password from s, so the two texts are overwritten only after the form
    // has finished.
    s->password.fill(QLatin1Char(' '));
    s->repeated.fill(QLatin1Char(' '));
}

// ---------------------------------------------------------------- MVART_T

namespace {

// Describes the list of users. It is built once and kept, so its functions take the context or
// window they are given and capture none.
fm::BrowseDecl usersDecl() {
    fm::BrowseDecl d;
    d.title = QStringLiteral("Vartotojų sąrašas");
    d.closeText = QStringLiteral("Uždaryti");
    fm::editingButtons(d);
    fm::ViewDecl& v = d.view;
    v.table = &db::VTEK::decl();
    v.tableName = QStringLiteral("VTEK");
    v.lines = 15;
    // The list never shows a password.
    v.columns = {fm::col(&R::VA, QStringLiteral("Vartotojas"), 130)};
    // The columns show the raw level number of 18 slots, with the same step of 21 bytes as slot();
    // the box below the list names the levels of slots 1 to 15 only.
    for (int sl = 1; sl <= 18; ++sl)
        v.columns.push_back(fm::col<R>(QStringLiteral("t %1").arg(sl), 34, true,
                                       [sl](const R& r) { return QString::number(*(r.T1.data() + (sl - 1) * 21)); }));
    fm::SortDecl byName;
    byName.tab = QStringLiteral("Vartotojai");
    byName.key = db::VTEK::VAR_KEY;
    byName.locator = fm::LocatorKind::Text;
    byName.locatorField = fm::fieldIndex(db::VTEK::decl(), &R::VA);
    byName.locatorEntry = true;
    // The same 15 characters as the name field of the user form.
    byName.entryLength = 15;
    byName.entryTip = QStringLiteral("Ieškoti vartotojo");
    byName.thumb = fm::Thumb::KeyStops;
    v.sorts = {byName};
    v.update = [](st::Context& c) { MVART_F1(c); };
    // The levels of the highlighted user, one line per program.
    d.build = [](fm::BrowseWindow& w, QVBoxLayout* v) {
        auto* box = new QGroupBox(QStringLiteral("Pasirinkto vartotojo galimybės"), &w);
        auto* grid = new QGridLayout(box);
        for (int sl = 1; sl <= 15; ++sl) {
            auto* name = new QLabel(programName(sl) + QLatin1Char(':'), box);
            auto* level = new QLabel(box);
            // onCurrent finds the label by this name, so the two patterns must stay alike.
            level->setObjectName(QStringLiteral("level%1").arg(sl));
            // Four programs a line, so the list stays within a 1366×768 screen.
            const int row = (sl - 1) / 4, col = (sl - 1) % 4 * 2;
            // Each program takes two grid columns, name and level: slot 8 falls in row 1, with its
            // name in column 6 and its level in column 7.
            grid->addWidget(name, row, col);
            grid->addWidget(level, row, col + 1);
        }
        v->addWidget(box);
    };
    d.onCurrent = [](fm::BrowseWindow& w) {
        // With no rows in the list the buffer shows nobody's rights, so the labels are blanked
        // instead of read from it.
        const bool any = !w.view().empty();
        R& r = fm::recordOf<R>(w.table());
        for (int sl = 1; sl <= 15; ++sl)
            if (auto* l = w.findChild<QLabel*>(QStringLiteral("level%1").arg(sl)))
                l->setText(any ? levelName(slot(r, sl)) : QString());
    };
    return d;
}

}  // namespace

int MVART_T(st::Context& ctx, QWidget* parent) {
    // The window refers to this declaration, and being static it outlives every run.
    static const fm::BrowseDecl d = usersDecl();
    ui::TableUse use(ctx.table<db::VTEK>(), 1);
    ctx.table<db::VTEK>().clear();
    // MVART leaves R_CHANGE here for its login step; the list must start without a pending
    // request.
    fm::GLOBALREQUEST(ctx) = 0;
    fm::BrowseWindow w(ctx, d, parent);
    w.setObjectName(QStringLiteral("MVART_T"));
    w.run();
    return fm::RS_COMPLETED;
}

// ---------------------------------------------------------------- MVART

void MVART(st::Context& ctx, QWidget* parent, MvartSteps steps) {
    // A caller may supply any of the three steps, for instance a scripted one; those left empty
    // get the real windows.
    if (!steps.login) steps.login = [parent](st::Context& c) { return LoginWindow(parent).LICENZ3(c); };
    if (!steps.ownPassword) steps.ownPassword = [parent](st::Context& c) { return LICENZ4(c, parent); };
    if (!steps.list) steps.list = [parent](st::Context& c) { MVART_T(c, parent); };
    app::Mem& m = app::mem();
    auto& v = ctx.table<db::VTEK>();
    ui::TableUse use(v, 1);
    // Whatever the windows load into the shared buffer and the login values,
    // the logged-in user's are back when the entry ends.
    KeepBuffer keep(ctx);
    const QString name = m.MVAR, code = m.MKOD;
    const int32_t id = m.userId;
    // Puts the values back on every way out, early returns included. MKOD1 and MKOD2 are emptied
    // and not restored, as they serve only this entry.
    struct Back {
        app::Mem& m;
        QString name, code;
        int32_t id;
        ~Back() {
            m.MVAR = name;
            m.MKOD = code;
            m.userId = id;
            m.MKOD1.clear();
            m.MKOD2.clear();
        }
    } back{m, name, code, id};
    // Nobody to log in again: the first user is made in the list.
    if (!anyUser(ctx)) {
        steps.list(ctx);
        return;
    }
    m.MKOD.clear();
    // Cleared so that a nonzero value after the login step can come only from that step. MVAR
    // stays, which lets LoginForm offer the current name.
    m.userId = 0;
    fm::GLOBALREQUEST(ctx) = fm::R_CHANGE;
    // Both are needed: response 1 says that the window completed, the identity says who it was.
    if (steps.login(ctx) != 1 || m.userId == 0) return;
    // Reads the row of the user just identified; the test of ADM below depends on it being in the
    // buffer.
    if (!loadUser(ctx, m.userId)) {
        ui::MessageRequest r;
        r.caption = QStringLiteral("Klaida");
        r.text = QStringLiteral("Vartotojų teisių skaitymo klaida:") + ctx.errorText();
        r.icon = ui::Icon::Exclamation;
        r.buttons = ui::B_OK | ui::B_CANCEL;
        r.defaultButton = ui::B_OK;
        // OK goes on, Cancel ends the program.
        if (ui::messageSeam().ask(r) == ui::B_CANCEL) ui::messageSeam().endProgram(1);
        return;
    }
    // The user just identified decides, not the one who started the program.
    if (v.rec.ADM == 1) {
        steps.list(ctx);
        return;
    }
    // An ordinary user gets only his own password change, which starts with an empty row and empty
    // codes.
    v.clear();
    m.MKOD.clear();
    m.MKOD1.clear();
    m.MKOD2.clear();
    fm::GLOBALREQUEST(ctx) = fm::R_CHANGE;
    steps.ownPassword(ctx);
}

// ---------------------------------------------------------------- TAISRINK_T

namespace {

using TR = db::TAISRINK_Rec;

fm::BrowseDecl ruleSetsDecl() {
    fm::BrowseDecl d;
    d.title = QStringLiteral("Taisyklių rinkiniai (filialai)");
    d.insertText = QStringLiteral("&Įterpti");
    d.changeText = QStringLiteral("&Redaguoti");
    d.deleteText = QStringLiteral("&Šalinti");
    d.closeText = QStringLiteral("&Uždaryti");
    d.popup = QStringLiteral("&Išrinkti|&Įterpti|&Redaguoti|&Šalinti");
    // One action for each part of the popup text between the bars, in the same order; change both
    // together.
    d.popupActions = {fm::Action::Select, fm::Action::Insert, fm::Action::Change, fm::Action::Delete};
    fm::ViewDecl& v = d.view;
    v.table = &db::TAISRINK::decl();
    v.tableName = QStringLiteral("TAISRINK");
    v.lines = 15;
    // The columns for the department, the holder and the VAT payer show names looked up by the
    // codes in the row; the others show the fields themselves.
    v.columns = {
        fm::col(&TR::ID, QStringLiteral("ID"), 40, QString(), true),
        fm::col(&TR::PAV, QStringLiteral("Pavadinimas"), 150),
        {QStringLiteral("Padalinys"),
         130,
         false,
         [](st::Table& t) { return dlg::PAVADIN(t.context(), 2, fm::recordOf<TR>(t).ST); },
         {}},
        {QStringLiteral("Materialiai atsakingas"),
         130,
         false,
         [](st::Table& t) { return dlg::PAVADIN(t.context(), 1, fm::recordOf<TR>(t).MA); },
         {}},
        {QStringLiteral("PVM mokėtojas"),
         130,
         false,
         [](st::Table& t) {
             const int32_t code = fm::recordOf<TR>(t).TPPVM;
             // Code 0 stands for no payer and leaves the cell blank without a read.
             if (code == 0) return QString();
             auto& m = t.context().table<db::MRM1>();
             m.clear();
             m.rec.KODAS = code;
             const QString name = m.get(db::MRM1::KODAS_KEY) ? m.rec.IP.str() : QString();
             // A code without a row also gives a blank cell, and its error must not be taken for
             // one of the list.
             t.context().error().clear();
             return name;
         },
         {}},
        fm::col(&TR::SF_SER, QStringLiteral("Dokumento serija"), 100),
        fm::col(&TR::OK1, QStringLiteral("Pirma ūkinė op."), 90, QString(), true),
        fm::col(&TR::OK2, QStringLiteral("Antra ūkinė op."), 90, QString(), true),
    };
    v.groups = {{QStringLiteral("Siūloma vedant pardavimo dokumentą"), 2, 5}};
    fm::SortDecl byId;
    byId.tab = QStringLiteral("Eilės tvarka");
    byId.key = db::TAISRINK::ID_KEY;
    byId.locator = fm::LocatorKind::Number;
    byId.locatorField = fm::fieldIndex(db::TAISRINK::decl(), &TR::ID);
    byId.locatorEntry = true;
    byId.entryTip = QStringLiteral("Taisyklių rinkinio (Filialo) ID");
    v.sorts = {byId};
    v.update = [](st::Context& c) { TAISRINK_F(c); };
    return d;
}

}  // namespace

int TAISRINK_T(st::Context& ctx, QWidget* parent) {
    static const fm::BrowseDecl d = ruleSetsDecl();
    // Opened before the window, because the payer column reads MRM1 without opening it itself.
    ui::TableUse useM(ctx.table<db::MRM1>(), 1);
    ui::TableUse useP(ctx.table<db::PAVAD>(), 1);
    ui::TableUse useT(ctx.table<db::TAISRINK>(), 1);
    fm::BrowseWindow w(ctx, d, parent);
    w.setObjectName(QStringLiteral("TAISRINK_T"));
    // The response is passed on, since ruleSetLookup takes the chosen row only when the list
    // completed.
    return w.run();
}

void TAISRINK_F(st::Context& ctx) {
    fm::Call call(ctx);
    ui::STANDARDWARNING(ctx, 6, QStringLiteral("TAISRINK_F"));
    // The calling list is told that nothing was completed, so it does not reckon with a new or
    // changed row.
    call.response = fm::RS_CANCELLED;
}

}  // namespace usr
