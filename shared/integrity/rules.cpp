// The integrity descriptions of the suite's shared tables.
#include "integrity/integrity.h"
#include "tables/absence.h"
#include "tables/employees.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "tables/worktime.h"

#include <map>
#include <mutex>

namespace ri {

namespace {

// Tables whose name in the warnings is not their label.
const std::map<QString, QString>& messageNames() {
    static const std::map<QString, QString> names = {
        {QStringLiteral("ATEST"), QStringLiteral("atest")},       {QStringLiteral("ATGRAF"), QStringLiteral("atgraf")},
        {QStringLiteral("DTPERTR"), QStringLiteral("dtpertr")},   {QStringLiteral("NP_SDA"), QStringLiteral("np_sda")},
        {QStringLiteral("PAS_PUNK"), QStringLiteral("pas_punk")}, {QStringLiteral("PROF_KLA"), QStringLiteral("prof_kla")},
        {QStringLiteral("QMAIL"), QStringLiteral("qmail")},       {QStringLiteral("QSD12"), QStringLiteral("qsd12")},
        {QStringLiteral("SODRA14"), QStringLiteral("sodra14")},   {QStringLiteral("SVENTINES"), QStringLiteral("Sventines")},
        {QStringLiteral("TACHOMAT"), QStringLiteral("tachomat")}, {QStringLiteral("WSABL"), QStringLiteral("wsabl")},
    };
    return names;
}

QString sharedName(const st::TableDecl& d) {
    QString label = QString::fromLatin1(d.label);
    auto it = messageNames().find(label);
    return it != messageNames().end() ? it->second : label;
}

Rules plain(const st::TableDecl& d) {
    Rules r;
    r.table = &d;
    r.name = sharedName(d);
    return r;
}

// Every dependant of an employee card, in the order they are processed.
std::vector<Relation> employeeDependants() {
    const OnChange C = OnChange::Carry;
    const OnDelete D = OnDelete::Cascade;
    return {
        {&db::ATOST::decl(), "TN", "TN_KEY", C, D},       {&db::BIULDAT::decl(), "TN", "TN_KEY", C, D},
        {&db::INVENTORIUS::decl(), "TN", "TN_KEY", C, D}, {&db::KVALIF::decl(), "TN", "TN_KEY", C, D},
        {&db::PASKNUOB::decl(), "TN", "TN_KEY", C, D},    {&db::PASKYR::decl(), "TN", "TN_KEY", C, D},
        {&db::PAS_PUNK::decl(), "TN", "TN_KEY", C, D},    {&db::PRATOST::decl(), "TN", "DATA_KEY", C, D},
        {&db::SEIMA::decl(), "TN", "TN_KEY", C, D},       {&db::ZMSUT::decl(), "TN", "TNDATA_KEY", C, D},
        {&db::ATEST::decl(), "TN", "TN_KEY", C, D},       {&db::ATGRAF::decl(), "TN", "TN_KEY", C, D},
    };
}

std::vector<Rules> sharedRules() {
    std::vector<Rules> all;
    // A change, a delete and an empty snapshot over the table alone.
    for (const st::TableDecl* d :
         {&db::ARMIJA::decl(),  &db::ATEST::decl(),       &db::ATGRAF::decl(),    &db::ATOISB::decl(),   &db::ATOIST::decl(),
          &db::ATOST::decl(),   &db::BIULDAT::decl(),     &db::DGTABEL::decl(),   &db::DSSASM::decl(),   &db::DSSMOK::decl(),
          &db::DTPERTR::decl(), &db::INVENTORIUS::decl(), &db::KOM_DIRB::decl(),  &db::KVALIF::decl(),   &db::KVALIS::decl(),
          &db::KVALISB::decl(), &db::NP_SDA::decl(),      &db::NP_SDB::decl(),    &db::PAS_PUNK::decl(), &db::PASKNUOB::decl(),
          &db::PASKYR::decl(),  &db::PAVAD::decl(),       &db::VI_ISIP::decl(),   &db::PRATOST::decl(),  &db::PROF_KLA::decl(),
          &db::SEIMA::decl(),   &db::SODRA14::decl(),     &db::SVENTINES::decl(), &db::TACHOMAT::decl(), &db::TKAT::decl(),
          &db::VERTAPR::decl(), &db::VTEK::decl(),        &db::WSABL::decl(),     &db::ZMDHI::decl(),    &db::ZMHIG::decl(),
          &db::ZMIHI::decl(),   &db::ZMSUT::decl()})
        all.push_back(plain(*d));
    // The document templates: a desk's save meets another desk's as a form does.
    all.push_back(plain(db::SABLONAI::decl()));

    Rules zm01d = plain(db::ZM01D::decl());
    zm01d.keyField = "TN";
    zm01d.relations = employeeDependants();
    all.push_back(zm01d);

    Rules kom = plain(db::KOM_DIRA::decl());
    kom.keyField = "ID";
    kom.relations = {{&db::KOM_DIRB::decl(), "ID", "ID_KEY", OnChange::Carry, OnDelete::Cascade}};
    all.push_back(kom);

    // A group vacation order's lines belong to it: one added at another
    // station while the order is deleted is refused.  The order form's own
    // delete takes the lines, with the vacation records they stand for.
    Rules atoisa = plain(db::ATOISA::decl());
    atoisa.keyField = "ID";
    atoisa.relations = {{&db::ATOISB::decl(), "ID", "ID_KEY", OnChange::Carry, OnDelete::None}};
    all.push_back(atoisa);

    // A schedule keeps its number out of the timesheets' way on a change,
    // but cannot go while a timesheet is built from it.
    Rules graf = plain(db::DTGRAF::decl());
    graf.keyField = "NR";
    graf.relations = {{&db::DTABEL::decl(), "DGRNN", "DGRNN_KEY", OnChange::None, OnDelete::Refuse}};
    all.push_back(graf);

    // The timesheet-deletion window writes through its second view.
    Rules alias = plain(db::DTALIAS::decl());
    alias.snapshot = false;
    all.push_back(alias);

    Rules qsd = plain(db::QSD12::decl());
    qsd.change = false;
    all.push_back(qsd);

    for (const st::TableDecl* d : {&db::QMAIL::decl(), &db::ZIM14::decl(), &db::PAVEIKSL::decl()}) {
        Rules r = plain(*d);
        r.remove = false;
        all.push_back(r);
    }
    return all;
}

// The rows a rule carries a changed key to, deletes with the parent or
// refuses the delete for belong to the parent: the storage layer locks the
// parent when one of them is added or moved to it.
void linkDependants(const Rules& r) {
    if (!r.keyField) return;
    for (const Relation& rel : r.relations)
        if (rel.onChange != OnChange::None || rel.onDelete != OnDelete::None)
            st::linkToParent(*rel.dependant, rel.linkField, *r.table, r.keyField);
}

struct Registry {
    std::mutex m;
    std::map<const st::TableDecl*, Rules> rules;
    Registry() {
        for (auto& r : sharedRules()) {
            linkDependants(r);
            rules[r.table] = r;
        }
    }
};

Registry& registry() {
    static Registry r;
    return r;
}

// At start, before any table is opened: a program's first write of a
// dependant row already locks its parent.
[[maybe_unused]] const bool kLinked = (registry(), true);

}  // namespace

const Rules* rulesFor(const st::TableDecl& d) {
    Registry& r = registry();
    std::lock_guard<std::mutex> g(r.m);
    auto it = r.rules.find(&d);
    return it == r.rules.end() ? nullptr : &it->second;
}

void addRules(Rules r) {
    Registry& reg = registry();
    linkDependants(r);
    std::lock_guard<std::mutex> g(reg.m);
    reg.rules[r.table] = std::move(r);
}

QString nameInMessages(const st::TableDecl& d) {
    if (const Rules* r = rulesFor(d)) return r->name;
    return sharedName(d);
}

bool hasUpdate(const st::TableDecl& d) {
    const Rules* r = rulesFor(d);
    return r && r->change;
}

bool hasDelete(const st::TableDecl& d) {
    const Rules* r = rulesFor(d);
    return r && r->remove;
}

}  // namespace ri
