#include "refs/procedures.h"

#include "forms/browse.h"
#include "refs/pavad_t1.h"
#include "ui/open_window.h"
#include "ui/window_context.h"

namespace refs {

void registerProcedures(ui::Procedures& p) {
    struct Entry {
        const char* procedure;
        int list;
        bool setsZinNr;  // the PAVAD_T_<n> family keeps n in MEM.ZIN_NR
    };
    static const Entry entries[] = {
        {"PAVAD_T_31", 31, true}, {"PAVAD_T_35", 35, true},    {"PAVAD_T_2", 2, true},   {"PAV_T_E_170", 170, false},
        {"PAVAD_T_33", 33, true}, {"PAVAD_T_34", 34, true},    {"PAVAD_T_36", 36, true}, {"PAVAD_T_60", 60, true},
        {"PAVAD_T_61", 61, true}, {"PAV_T_E_155", 155, false},
    };
    // Each choice opens a browse of its own with its own context.
    for (const Entry& e : entries)
        p.add(QString::fromLatin1(e.procedure), [e](const ui::Launch& l) {
            if (e.setsZinNr) ZIN_NR() = e.list;
            ui::openWindow(l, openPAVAD_T1(ui::windowContext(l), e.list));
        });
}

}  // namespace refs
