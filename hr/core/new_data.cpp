#include "hr/core/new_data.h"

#include "dialogs/message_catalogue.h"
#include "hr/calendar/sventes_r.h"
#include "hr/contracts/demo.h"
#include "hr/conversions/conversions.h"
#include "hr/documents/demo.h"
#include "hr/sick/demo.h"
#include "hr/sodra/demo.h"
#include "hr/staff/demo.h"
#include "hr/trips/demo.h"
#include "hr/vacations/demo.h"
#include "program/remote_close.h"
#include "tables/employees.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "tables/worktime.h"
#include "users/levelpass.h"
#include "users/passwords.h"

#include <QDate>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

namespace hr {

namespace {

bool createTable(st::Context& ctx, const st::TableDecl& d) {
    st::Table* t = ctx.table(d);
    if (!t) return false;
    if (!t->create()) return false;
    t->close();
    return true;
}

bool addRef(st::Context& ctx, int list, int code, const QString& name) {
    auto& p = ctx.opened<db::PAVAD>();
    p.clear();
    p.rec.ZNR = uint8_t(list);
    p.rec.KOD = int16_t(code);
    p.rec.PAV = name;
    return p.add();
}

// ---- the demo company's reference lists and staff

struct Job {
    const char* title;                          // list 33
    int unit;                                   // list 2
    const char* lpk;                            // the profession classifier
    int profession, speciality, qualification;  // lists 32, 31, 35
};

// The positions, each with its unit, classifier code and schooling; the
// first two are the company's signatories.
const Job kJobs[] = {
    {"Direktorius", 1, "112001", 1, 1, 1},       {"Vyr. buhalterė", 2, "241101", 2, 2, 2},
    {"Operatorius", 3, "818901", 3, 3, 3},       {"Sandėlininkas", 4, "432101", 4, 6, 6},
    {"Vairuotojas", 5, "832201", 5, 3, 3},       {"Vadybininkas", 6, "243101", 6, 7, 7},
    {"Inžinierius", 3, "214401", 7, 3, 3},       {"Kokybės specialistas", 7, "311901", 7, 8, 8},
    {"Šaltkalvis", 8, "723301", 3, 3, 3},        {"Buhalteris", 2, "241101", 2, 2, 2},
    {"Pamainos meistras", 3, "312201", 7, 4, 4}, {"Programuotojas", 1, "251201", 8, 5, 5},
};

bool writeDemoLists(st::Context& ctx) {
    struct List {
        int nr;
        std::vector<const char*> names;
    };
    const List lists[] = {
        {2, {"Administracija", "Buhalterija", "Gamyba", "Sandėlis", "Transportas", "Pardavimai", "Kokybės kontrolė", "Remontas"}},
        {9, {"Pagrindinis kolektyvas"}},
        {31,
         {"Ekonomika", "Apskaita", "Mechanika", "Elektrotechnika", "Informatika", "Logistika", "Vadyba",
          "Chemijos technologija"}},
        {36, {"Vilniaus universitetas", "Kauno technologijos universitetas", "Vilniaus kolegija"}},
        {32,
         {"Vadovas", "Buhalteris", "Operatorius", "Sandėlininkas", "Vairuotojas", "Vadybininkas", "Inžinierius",
          "Programuotojas"}},
        {60, {"Eilinis", "Grandinis", "Seržantas"}},
        {34, {"Lietuvis", "Lenkas", "Rusas", "Baltarusis", "Ukrainietis", "Latvis"}},
        {35,
         {"Ekonomistas", "Buhalteris", "Inžinierius mechanikas", "Elektrikas", "Programuotojas", "Logistikas", "Vadybininkas",
          "Technologas"}},
    };
    for (const List& l : lists)
        for (size_t i = 0; i < l.names.size(); ++i)
            if (!addRef(ctx, l.nr, int(i + 1), QString::fromUtf8(l.names[i]))) return false;
    for (size_t i = 0; i < std::size(kJobs); ++i)
        if (!addRef(ctx, 33, int(i + 1), QString::fromUtf8(kJobs[i].title))) return false;
    // An excerpt of the profession classifier: its major groups, the
    // groups of the demo's professions and the professions themselves (the
    // working set).
    const std::pair<const char*, const char*> classifier[] = {
        {"1", "Vadovai"},
        {"112", "Generaliniai direktoriai ir vyriausieji vadovai"},
        {"112001", "Įmonės vadovas (direktorius)"},
        {"2", "Specialistai"},
        {"214", "Inžinerijos specialistai (išskyrus elektrotechnikos)"},
        {"214401", "Inžinierius mechanikas"},
        {"241", "Finansų specialistai"},
        {"241101", "Buhalteris"},
        {"243", "Pardavimo, rinkodaros ir ryšių su visuomene specialistai"},
        {"243101", "Vadybininkas"},
        {"251", "Programinės įrangos ir taikomųjų programų kūrėjai ir analitikai"},
        {"251201", "Programuotojas"},
        {"3", "Technikai ir jaunesnieji specialistai"},
        {"311", "Fizinių mokslų ir inžinerijos technikai"},
        {"311901", "Kokybės kontrolės technikas"},
        {"312", "Kasybos, gamybos ir statybos meistrai"},
        {"312201", "Gamybos pamainos meistras"},
        {"4", "Tarnautojai"},
        {"432", "Medžiagų apskaitos ir transporto tarnautojai"},
        {"432101", "Sandėlininkas"},
        {"7", "Kvalifikuoti darbininkai ir amatininkai"},
        {"723", "Mašinų mechanikai ir remontininkai"},
        {"723301", "Šaltkalvis remontininkas"},
        {"8", "Įrenginių ir mašinų operatoriai ir surinkėjai"},
        {"818", "Kitų stacionarių įrenginių ir mašinų operatoriai"},
        {"818901", "Gamybos įrenginių operatorius"},
        {"832", "Automobilių, furgonų ir motociklų vairuotojai"},
        {"832201", "Krovininio automobilio vairuotojas"},
    };
    auto& k = ctx.opened<db::PROF_KLA>();
    for (const auto& [code, name] : classifier) {
        k.clear();
        k.rec.KODAS = QString::fromLatin1(code);
        k.rec.PAV = QString::fromUtf8(name);
        k.rec.RINK = std::strlen(code) > 3 ? 1 : 0;
        if (!k.add()) return false;
    }
    return true;
}

// A Lithuanian identity code: the century and sex digit (3/4 born in the
// 1900s, 5/6 in the 2000s; odd for a man), the birth date as yymmdd, a
// serial number and the check digit (weights 1..9,1; when that leaves 10,
// weights 3..9,1,2,3; when that leaves 10 too, 0).
QString identityCode(bool man, const QDate& birth, int serial) {
    const int first = (birth.year() >= 2000 ? 5 : 3) + (man ? 0 : 1);
    QString code = QString::number(first) + birth.toString(QStringLiteral("yyMMdd")) +
                   QStringLiteral("%1").arg(serial % 1000, 3, 10, QLatin1Char('0'));
    auto weighted = [&code](int from) {
        int sum = 0;
        for (int i = 0; i < 10; ++i) sum += (code.at(i).unicode() - '0') * ((from + i - 1) % 9 + 1);
        return sum % 11;
    };
    int check = weighted(1);
    if (check == 10) check = weighted(3);
    if (check == 10) check = 0;
    return code + QString::number(check);
}

bool writeDemoStaff(st::Context& ctx, const QDate& today) {
    const char* menGiven[] = {"Jonas",   "Petras",    "Tomas", "Mantas",   "Darius",
                              "Andrius", "Mindaugas", "Tadas", "Rimantas", "Saulius"};
    const char* menSurnames[] = {"Kazlauskas",   "Jankauskas", "Petrauskas", "Stankevičius", "Vasiliauskas",
                                 "Žukauskas",    "Butkus",     "Paulauskas", "Urbonas",      "Kavaliauskas",
                                 "Baranauskas",  "Pocius",     "Navickas",   "Sakalauskas",  "Rimkus",
                                 "Lukoševičius", "Adomaitis",  "Mockus",     "Balčiūnas",    "Šimkus"};
    const char* womenGiven[] = {"Ona", "Rūta", "Asta", "Jurgita", "Laura", "Ieva", "Rasa", "Vilma", "Daiva", "Inga"};
    const char* womenSurnames[] = {"Kazlauskienė",  "Jankauskaitė", "Petrauskienė", "Stankevičiūtė", "Vasiliauskienė",
                                   "Žukauskaitė",   "Butkienė",     "Paulauskaitė", "Urbonienė",     "Kavaliauskaitė",
                                   "Baranauskienė", "Pocienė",      "Navickaitė",   "Sakalauskienė", "Rimkutė",
                                   "Lukoševičienė", "Adomaitienė",  "Mockutė",      "Balčiūnienė",   "Šimkienė"};
    const char* streets[] = {"Gedimino pr.", "Vilniaus g.", "Laisvės al.", "Taikos pr.", "Savanorių pr.",
                             "Kauno g.",     "Žalgirio g.", "Liepų g.",    "Sodų g.",    "Mokyklos g."};
    const char* towns[] = {"Vilnius", "Kaunas", "Klaipėda", "Šiauliai", "Panevėžys", "Alytus", "Utena"};
    auto& e = ctx.opened<db::ZM01D>();
    const int staff = 200;
    for (int i = 0; i < staff; ++i) {
        const int tn = i + 1;
        const bool man = i == 0 || (i > 1 && i % 2 == 0);
        QString name;
        if (i < 2) {
            name = QString::fromUtf8(i == 0 ? "Jonaitis Jonas" : "Petraitienė Ona");
        } else {
            // k = 20a + b gives the surname b and the given name (a + b) mod 10:
            // no two alike.
            const int k = (i - 2) / 2;
            name = QString::fromUtf8(man ? menSurnames[k % 20] : womenSurnames[k % 20]) + QLatin1Char(' ') +
                   QString::fromUtf8(man ? menGiven[(k / 20 + k) % 10] : womenGiven[(k / 20 + k) % 10]);
        }
        const Job& job = kJobs[i < 2 ? i : 2 + (i * 7) % (int(std::size(kJobs)) - 2)];
        const QDate birth(1962 + (i * 13) % 42, 1 + (i * 5) % 12, 1 + (i * 11) % 28);
        // Every twentieth has left, a year after he came.
        const bool left = i % 20 == 19;
        const QDate hired(std::max(2005, today.year() - (left ? 2 : 1) - (i * 3) % 20), 1 + (i * 7) % 12, 1);
        e.clear();
        e.rec.TN = int16_t(tn);
        e.rec.PVT = name;
        e.rec.L = man ? "V" : "M";
        e.rec.ASM_KOD.set(st::Decimal(identityCode(man, birth, 100 + i).toLongLong(), 0));
        e.rec.GMD = st::dayNumber(birth);
        e.rec.ADR = QStringLiteral("%1 %2, %3")
                        .arg(QString::fromUtf8(streets[i % 10]))
                        .arg(1 + (i * 17) % 90)
                        .arg(QString::fromUtf8(towns[(i * 3) % 7]));
        e.rec.NTN = 860000000 + (i * 7919) % 9999999;
        e.rec.TA = int16_t(i % 17 == 5 ? 2 + i % 5 : 1);
        e.rec.ISM = i % 3 == 0 ? "1" : (i % 3 == 1 ? "2" : "3");
        e.rec.SPEC = int16_t(job.speciality);
        e.rec.KVAL = int16_t(job.qualification);
        e.rec.PRF = int16_t(job.profession);
        e.rec.PROF_LPK = QString::fromLatin1(job.lpk);
        e.rec.KKL = 1;
        e.rec.ST = int16_t(job.unit);
        e.rec.PAR = int16_t(&job - kJobs + 1);
        e.rec.ETATAS = st::Decimal(1);
        e.rec.DPDAT = st::dayNumber(hired);
        if (left) e.rec.ATDAT = st::dayNumber(hired.addYears(1).addDays(-1));
        e.rec.GRUPE = job.unit == 3 || job.unit == 5 || job.unit == 8 ? "1" : "0";
        e.rec.POBUDIS = "0";
        e.rec.VEIKLA = "0";
        e.rec.INV_GR = "0";
        // Two working-capacity levels set for a term: one to the end of this
        // month, one to the end of the next year.
        if (tn == 150 || tn == 171) {
            e.rec.INV_GR = tn == 150 ? "1" : "2";
            const QDate monthStart(today.year(), today.month(), 1);
            e.rec.INV_TERM = st::dayNumber(tn == 150 ? monthStart.addMonths(1) : QDate(today.year() + 2, 1, 1)) - 1;
        }
        e.rec.SAV = "5";
        e.rec.MMK = "1";
        e.rec.SD10 = "0";
        if (!e.add()) return false;
    }
    // Mobile phones of a few of those at work, for the telephone list
    // (employee 3 is dismissed this month, so none of his).
    auto& extra = ctx.opened<db::PAPILD>();
    for (int tn : {1, 2, 4, 5, 8}) {
        extra.clear();
        extra.rec.TN = tn;
        extra.rec.MBTEL = QStringLiteral("+370 612 %1").arg(34500 + tn);
        if (!extra.add()) return false;
    }
    extra.close();
    return true;
}

// The families and education of a few employees at work: the director's
// wife and two children under 12, a daughter of employee 4 between 12 and
// 14 and a grown son of employee 2, aged on today's date; a diploma each
// for the first ten.
bool writeDemoFamilies(st::Context& ctx, const QDate& today) {
    struct Member {
        int tn;
        const char* name;
        const char* relation;
        QDate birth;
    };
    const Member members[] = {
        {1, "Jonaitienė Rasa", "2", QDate(1975, 4, 12)},
        {1, "Jonaitis Matas", "3", today.addYears(-5).addMonths(-2)},
        {1, "Jonaitytė Austėja", "4", today.addYears(-9).addMonths(-7)},
        {4, "Stankevičiūtė Gabija", "4", today.addYears(-13).addMonths(-4)},
        {2, "Petraitis Lukas", "3", today.addYears(-19).addMonths(-1)},
    };
    auto& cards = ctx.opened<db::ZM01D>();
    auto& f = ctx.opened<db::SEIMA>();
    int nr = 0;
    for (const Member& m : members) {
        cards.clear();
        cards.rec.TN = int16_t(m.tn);
        if (!cards.get(db::ZM01D::TN_KEY)) return false;
        f.clear();
        f.rec.PVT = cards.rec.PVT;
        f.rec.TN = int16_t(m.tn);
        f.rec.SN = QString::fromUtf8(m.name);
        f.rec.GR = m.relation;
        f.rec.GM = st::dayNumber(m.birth);
        const bool man = QByteArray(m.relation) == "1" || QByteArray(m.relation) == "3";
        f.rec.ASM_KOD = identityCode(man, m.birth, 500 + nr);
        f.rec.NR = ++nr;
        if (!f.add()) return false;
    }
    f.close();
    auto& ed = ctx.opened<db::ZMIHI>();
    for (int tn = 1; tn <= 10; ++tn) {
        ed.clear();
        ed.rec.TN = int16_t(tn);
        ed.rec.MLAV = uint8_t(tn % 3 == 0 ? 3 : (tn % 3 == 1 ? 1 : 6));
        ed.rec.MIST = int16_t(1 + tn % 3);
        ed.rec.MSPEC = int16_t(1 + tn % 8);
        ed.rec.MKVAL = int16_t(1 + tn % 8);
        ed.rec.PBDATA = st::dayNumber(QDate(1990 + tn, 6, 30));
        ed.rec.MDNR = QStringLiteral("D-%1").arg(1000 + tn);
        ed.rec.MDATA = ed.rec.PBDATA;
        if (!ed.add()) return false;
    }
    ed.close();
    return true;
}

}  // namespace

bool writeDemo(st::Context& ctx) {
    auto& z = ctx.opened<db::ZIM14>();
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
    z.rec.VAL_KOD = 1;
    if (!z.add()) return false;
    // The company's currency in the currency list: its code, then the
    // coefficient at character 27, as the list's form keeps it.
    if (!addRef(ctx, 22, 1, QStringLiteral("EUR     (valiutos koef. = 1)"))) return false;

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
    if (!writeDemoLists(ctx)) return false;
    // The payroll program's current period (year, month and its recompute
    // flag), which the family form needs; list 26, code 1, as the payroll
    // program keeps it: its employees' balances are kept, so a delete asks.
    if (!addRef(ctx, 13, 1, today.toString(QStringLiteral("yyyy MM")) + QStringLiteral(" 0"))) return false;
    if (!addRef(ctx, 26, 1, QStringLiteral("Darbo užmokesčio apskaita"))) return false;
    if (!writeDemoStaff(ctx, today) || !writeDemoFamilies(ctx, today)) return false;
    if (!contracts::writeDemo(ctx)) return false;
    auto& holidays = ctx.opened<db::SVENTINES>();
    if (fillHolidayList(ctx, st::dayNumber(today)) <= 0) return false;
    holidays.close();
    if (!vac::writeVacationDemo(ctx, today)) return false;
    if (!sodra::writeNoticeDemo(ctx, today)) return false;
    if (!sick::writeSickDemo(ctx, today)) return false;
    if (!staff::writeStaffDemo(ctx, today)) return false;
    if (!trips::writeTripDemo(ctx, today)) return false;
    ctx.table<db::PROF_KLA>().close();
    auto& e = ctx.table<db::ZM01D>();
    // Two rule sets: the office (administration and accounting) and the
    // production floor (production, store and the main collective).
    auto& rs = ctx.opened<db::TAISRINK>();
    auto& rl = ctx.opened<db::TAISEIL>();
    const struct {
        int id;
        const char* name;
        int unit;
        std::vector<std::pair<int, int>> allowed;
    } sets[] = {
        {1, "Biuras", 1, {{4, 1}, {4, 2}}},
        {2, "Gamyba", 3, {{4, 3}, {4, 4}, {5, 1}}},
    };
    for (const auto& r : sets) {
        rs.clear();
        rs.rec.ID = uint8_t(r.id);
        rs.rec.PAV = QString::fromUtf8(r.name);
        rs.rec.ST = r.unit;
        if (!rs.add()) return false;
        for (const auto& [kind, value] : r.allowed) {
            rl.clear();
            rl.rec.ID = uint8_t(r.id);
            rl.rec.TIPAS = uint8_t(kind);
            rl.rec.REIKSME = QString::number(value);
            if (!rl.add()) return false;
        }
    }
    // The month's dismissal first: the sheets leave its days after empty.
    if (!writeDemoNotices(ctx, today)) return false;
    if (!contracts::writeDemoContractsOfTheRest(ctx, today)) return false;
    if (!writeDemoSheets(ctx, today)) return false;
    if (!vac::writePayrollDemo(ctx, today) || !docs::writeTemplateDemo(ctx)) return false;
    for (st::Table* t :
         {static_cast<st::Table*>(&z), static_cast<st::Table*>(&e), static_cast<st::Table*>(&ctx.table<db::PAVAD>()),
          static_cast<st::Table*>(&rs), static_cast<st::Table*>(&rl)})
        t->close();
    return true;
}

namespace {

// The tables of the dictionary a new folder has: not aliases (they share a
// file), not run-time names (work files), not those of the work directory.
std::vector<const st::TableDecl*> folderTables() {
    std::vector<const st::TableDecl*> out;
    for (const st::TableDecl* d : st::dictionary()) {
        if (d->aliasOf || !*d->fileName) continue;
        if (QString::fromLatin1(d->fileName).startsWith(QLatin1String("c:"), Qt::CaseInsensitive)) continue;
        out.push_back(d);
    }
    return out;
}

}  // namespace

int createTables(st::Context& ctx) {
    int made = 0;
    for (const st::TableDecl* d : folderTables()) {
        if (!createTable(ctx, *d)) return -1;
        ++made;
    }
    for (const st::TableDecl* d : {&db::VTEKSLP::decl(), &db::PAVSLP::decl(), &db::NETKOM::decl()}) {
        if (!createTable(ctx, *d)) return -1;
        ++made;
    }
    // Hours are written as hours.minutes from the first day: the one-time
    // conversion of older decimal hours must never run on this folder (it
    // would turn a schedule's 7.30 into 7.18).
    const bool marked = addRef(ctx, conv::kHoursMarkList, conv::kHoursMarkCode, QString::fromUtf8(conv::kHoursMarkName));
    ctx.table<db::PAVAD>().close();
    // The texts of the numbered messages, which a real installation needs
    // as much as the demo.
    if (!dlg::addMissingMessages(ctx)) return -1;
    return marked ? made : -1;
}

int createDeskFiles(st::Context& ctx) {
    int made = 0;
    for (const st::TableDecl* d : folderTables()) {
        if (d->format != st::Format::Text) continue;
        st::Table* t = ctx.table(*d);
        if (!t) return -1;
        if (t->open()) {
            t->close();
            continue;
        }
        ctx.error().clear();
        if (!createTable(ctx, *d)) return -1;
        ++made;
    }
    return made;
}

bool convertNewFolder(st::Context& ctx) {
    for (const std::vector<conv::Migr>& stage : {conv::runMigrationsAfterOpen(ctx), conv::runMigrationsAfterLogin(ctx)})
        if (std::find(stage.begin(), stage.end(), conv::Migr::Failed) != stage.end()) return false;
    return true;
}

}  // namespace hr
