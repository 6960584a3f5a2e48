/*
 * Registers integrity rules for eleven fleet tables, one set for each row of a local list. The
 * Process constructor calls it before the modules' own starts, so the rules are already in place
 * when those run.
 */
#include "fleet/core/integrity_rules.h"

#include "integrity/integrity.h"
#include "tables/fleet.h"

namespace fleet {

void registerIntegrityProcedures() {
    struct Entry {
        const st::TableDecl* d;
        const char* name;  // the table's name in the warnings
        // False for KEL_DUOM alone.
        bool snapshot;
    };
    const Entry entries[] = {
        {&db::MAT_AUT::decl(), "mat_aut", true}, {&db::MARS_AUT::decl(), "mars_aut", true},
        {&db::KLAPAI::decl(), "klapai", true},   {&db::KEL_DUOM::decl(), "kel_duom", false},
        {&db::WEMARS::decl(), "WEMARS", true},   {&db::KUR_B::decl(), "KUR_B", true},
        {&db::KORTMA::decl(), "KORTMA", true},   {&db::F44B::decl(), "F44B", true},
        {&db::F44A::decl(), "F44A", true},       {&db::AUT_NORM::decl(), "AUT_NORM", true},
        {&db::AUT::decl(), "AUT", true},
    };
    for (const Entry& e : entries) {
        // Made anew for each table, so nothing carries over from the one before.
        ri::Rules r;
        r.table = e.d;
        r.name = QString::fromLatin1(e.name);
        r.snapshot = e.snapshot;
        ri::addRules(r);
    }
}

}  // namespace fleet
