// The declarations of the lists' browses, shared by their modal entries and
// the menu's windows of their own.
#pragma once

#include "forms/browse.h"

#include <memory>

namespace lists {

fm::BrowseDecl TKAT_decl(bool picker);
fm::BrowseDecl ATOIST_decl();
// `self` is the window once it exists (a new entry on the working set's tab
// is primed into the working set).
fm::BrowseDecl PROF_LPK_decl(std::shared_ptr<fm::BrowseWindow*> self);

}  // namespace lists
