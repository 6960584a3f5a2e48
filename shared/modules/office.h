// The office files' containers (libzip for .xlsx, libfreexl for .xls): the
// functions the workbook reader calls, from module office (modules/module.h).
#pragma once

#include "modules/module.h"

#include <freexl.h>
#include <zip.h>

namespace mod {

struct Office {
    decltype(&::freexl_close) freexl_close;
    decltype(&::freexl_get_cell_value) freexl_get_cell_value;
    decltype(&::freexl_get_info) freexl_get_info;
    decltype(&::freexl_get_worksheet_name) freexl_get_worksheet_name;
    decltype(&::freexl_open) freexl_open;
    decltype(&::freexl_select_active_worksheet) freexl_select_active_worksheet;
    decltype(&::freexl_worksheet_dimensions) freexl_worksheet_dimensions;
    decltype(&::zip_discard) zip_discard;
    decltype(&::zip_fclose) zip_fclose;
    decltype(&::zip_fopen) zip_fopen;
    decltype(&::zip_fread) zip_fread;
    decltype(&::zip_open) zip_open;
    decltype(&::zip_stat) zip_stat;
    decltype(&::zip_stat_init) zip_stat_init;
};

inline const Office& office() { return table<Office>("office"); }

}  // namespace mod
