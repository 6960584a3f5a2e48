#include "hr/core/new_data.h"

#include "hr/core/remote_close.h"
#include "tables/employees.h"
#include "tables/suite.h"
#include "users/passwords.h"

#include <QDate>

namespace hr {

namespace {

bool createTable(st::Context& ctx, const st::TableDecl& d) {
    st::Table* t = ctx.table(d);
    if (!t) return false;
    if (!t->create()) return false;
    t->close();
    return true;
}

template <typename D>
st::Tbl<D>& opened(st::Context& ctx) {
    auto& t = ctx.table<D>();
    if (!t.isOpen()) t.open();
    return t;
}

// The message texts the programs show by number.
const struct { int nr; const char* text; } kMessages[] = {
    {1005, "Privaloma įvesti reikšmę!"},
    {1023, "Neįvestas vartotojo vardas!"},
    {2008, "Tokio kodo žinyne nėra!"},
    {2009, "Darbuotojo su tokiu tabelio numeriu nėra!"},
    {5001, "Neteisingas vartotojo vardas arba slaptažodis!"},
    {6162, "Kodas negali būti neigiamas!"},
    {6167, "Jums neleidžiama atlikti šio veiksmo!"},
    {6172, "Programa šiai įmonei jau paleista!"},
};

bool addRef(st::Context& ctx, int list, int code, const QString& name) {
    auto& p = opened<db::PAVAD>(ctx);
    p.clear();
    p.rec.ZNR = uint8_t(list);
    p.rec.KOD = int16_t(code);
    p.rec.PAV = name;
    return p.add();
}

}  // namespace

bool writeDemo(st::Context& ctx) {
    auto& z = opened<db::ZIM14>(ctx);
    z.clear();
    z.rec.IP = QStringLiteral("UAB \"Demonstracinė įmonė\"");
    z.rec.IP_KOD = QStringLiteral("300000001");
    z.rec.ADRESAS = QStringLiteral("Gedimino pr. 1, Vilnius");
    z.rec.IVP = QStringLiteral("Direktorius");
    z.rec.IV_PAV = QStringLiteral("Jonaitis Jonas");
    z.rec.SF_PAR = QStringLiteral("Vyr. buhalterė");
    z.rec.SF_PAV = QStringLiteral("Petraitienė Ona");
    z.rec.BUH_PAR = QStringLiteral("Vyr. buhalterė");
    z.rec.BUH_PAV = QStringLiteral("Petraitienė Ona");
    if (!z.add()) return false;

    auto& m = opened<db::MSG>(ctx);
    for (const auto& msg : kMessages) {
        m.clear();
        m.rec.NR = int16_t(msg.nr);
        m.rec.PRN = QString::fromUtf8(msg.text);
        if (!m.add()) return false;
    }

    // The currency changeover is done; the current month is the open
    // accounting period (character 11 "0"; characters 6 to 10 its date).
    if (!addRef(ctx, 28, 33, QStringLiteral("Euras"))) return false;
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    const QDate before = first.addMonths(-1);
    auto period = [](const QDate& d, char state) {
        return QStringLiteral("%1%2").arg(d.toString(QStringLiteral("yy.MM"))).arg(st::dayNumber(d), 5, 10, QLatin1Char('0')) +
               QLatin1Char(state) + QStringLiteral(" ") + d.toString(QStringLiteral("yyyy-MM"));
    };
    if (!addRef(ctx, 5, 1, period(before, '1')) || !addRef(ctx, 5, 2, period(first, '0'))) return false;
    const char* units[] = {"Administracija", "Buhalterija", "Gamyba", "Sandėlis"};
    for (int i = 0; i < 4; ++i)
        if (!addRef(ctx, 2, i + 1, QString::fromUtf8(units[i]))) return false;
    const char* titles[] = {"Direktorius", "Vyr. buhalterė", "Operatorius", "Sandėlininkas"};
    for (int i = 0; i < 4; ++i)
        if (!addRef(ctx, 33, i + 1, QString::fromUtf8(titles[i]))) return false;
    if (!addRef(ctx, 9, 1, QStringLiteral("Pagrindinis kolektyvas"))) return false;
    // The payroll program's current period (year, month and its recompute
    // flag), which the family form needs.
    if (!addRef(ctx, 13, 1, today.toString(QStringLiteral("yyyy MM")) + QStringLiteral(" 0"))) return false;

    auto& e = opened<db::ZM01D>(ctx);
    const struct { int tn; const char* name; int unit; int title; } staff[] = {
        {1, "Jonaitis Jonas", 1, 1},     {2, "Petraitienė Ona", 2, 2}, {3, "Kazlauskas Tomas", 3, 3},
        {4, "Žukauskaitė Rūta", 3, 3},   {5, "Šimkus Algirdas", 4, 4},
    };
    const int32_t hired = st::dayNumber(today.year() - 3, 3, 1);
    for (const auto& s : staff) {
        e.clear();
        e.rec.TN = int16_t(s.tn);
        e.rec.PVT = QString::fromUtf8(s.name);
        e.rec.KKL = 1;
        e.rec.ST = int16_t(s.unit);
        e.rec.PAR = int16_t(s.title);
        e.rec.DPDAT = hired;
        if (!e.add()) return false;
    }
    for (st::Table* t : {static_cast<st::Table*>(&z), static_cast<st::Table*>(&m), static_cast<st::Table*>(&e),
                         static_cast<st::Table*>(&ctx.table<db::PAVAD>())})
        t->close();
    return true;
}

int createTables(st::Context& ctx) {
    int made = 0;
    for (const st::TableDecl* d : st::dictionary()) {
        if (d->aliasOf || !*d->fileName) continue;  // aliases share a file; run-time names are work files
        const QString name = QString::fromLatin1(d->fileName);
        if (name.startsWith(QLatin1String("c:"), Qt::CaseInsensitive)) continue;
        if (!createTable(ctx, *d)) return -1;
        ++made;
    }
    for (const st::TableDecl* d : {&db::VTEKSLP::decl(), &db::NETKOM::decl()}) {
        if (!createTable(ctx, *d)) return -1;
        ++made;
    }
    return made;
}

}  // namespace hr
