// Module office: links the library and gives its table.
#include "modules/office.h"

namespace {

const mod::Office kTable{
    .freexl_close = &::freexl_close,
    .freexl_get_cell_value = &::freexl_get_cell_value,
    .freexl_get_info = &::freexl_get_info,
    .freexl_get_worksheet_name = &::freexl_get_worksheet_name,
    .freexl_open = &::freexl_open,
    .freexl_select_active_worksheet = &::freexl_select_active_worksheet,
    .freexl_worksheet_dimensions = &::freexl_worksheet_dimensions,
    .zip_discard = &::zip_discard,
    .zip_fclose = &::zip_fclose,
    .zip_fopen = &::zip_fopen,
    .zip_fread = &::zip_fread,
    .zip_open = &::zip_open,
    .zip_stat = &::zip_stat,
    .zip_stat_init = &::zip_stat_init,
};

}  // namespace

SUITE_MODULE_TABLE(kTable)
