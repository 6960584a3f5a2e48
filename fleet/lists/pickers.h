// The fleet's pick lists over tables it shares with the suite's other
// programs: employees, detailed accounts, inventory cards and payment
// types.  Each is the one browse in select mode: with request 4 "&Išrinkti"
// leaves the chosen record in the context's buffer of its table (response
// 1); with any other request the list is only shown.  None of them writes.
#pragma once

#include "storage/context.h"

class QWidget;

namespace fm {
struct BrowseDecl;
}

namespace fleet {

// Every employee card, working, dismissed or unused, by name ignoring case.
int zm01d_t(st::Context& ctx, QWidget* parent = nullptr);
// The accounts of type "Detali" (any letter case), whatever their group.
int SP_T1(st::Context& ctx, QWidget* parent = nullptr);
// Every inventory card, by name and then inventory number.
int KOR_TI(st::Context& ctx, QWidget* parent = nullptr);
// The payment types 100 to 799.
int DRKM_T_(st::Context& ctx, QWidget* parent = nullptr);

// Their declarations, for the tests.
fm::BrowseDecl zm01d_t_decl();
fm::BrowseDecl SP_T1_decl();
fm::BrowseDecl KOR_TI_decl();
fm::BrowseDecl DRKM_T_decl();

}  // namespace fleet
