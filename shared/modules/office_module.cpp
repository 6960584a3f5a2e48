// Module office: links the library and gives its table.
#include "modules/office.h"

namespace {

// The order is that of mod::Office, freexl first and then zip; C++ rejects designated initializers
// out of order. A function that a caller newly needs goes into both the struct and this list: with
// the field alone the sizes still agree, and the call would go through a null pointer.
const mod::Office kTable{
    .freexl_close = &::freexl_close,
    .freexl_get_cell_value = &::freexl_get_cell_value,
    .freexl_get_info = &::freexl_get_info,
    .freexl_get_worksheet_name = &::freexl_get_worksheet_name,
    .freexl_open = &::freexl_open,
    .freexl_select_active_worksheet = &::freexl_select_active_worksheet,
    .freexl_worksheet_dimensions = &::freexl_worksheet_dimensions,
    .zip_close = &::zip_close,
    .zip_discard = &::zip_discard,
    .zip_error_fini = &::zip_error_fini,
    .zip_error_init = &::zip_error_init,
    .zip_error_strerror = &::zip_error_strerror,
    .zip_fclose = &::zip_fclose,
    .zip_file_add = &::zip_file_add,
    .zip_file_replace = &::zip_file_replace,
    .zip_fopen = &::zip_fopen,
    .zip_fopen_index = &::zip_fopen_index,
    .zip_fread = &::zip_fread,
    .zip_get_name = &::zip_get_name,
    .zip_get_num_entries = &::zip_get_num_entries,
    .zip_name_locate = &::zip_name_locate,
    .zip_open = &::zip_open,
    .zip_open_from_source = &::zip_open_from_source,
    .zip_source_buffer = &::zip_source_buffer,
    .zip_source_buffer_create = &::zip_source_buffer_create,
    .zip_source_close = &::zip_source_close,
    .zip_source_error = &::zip_source_error,
    .zip_source_free = &::zip_source_free,
    .zip_source_keep = &::zip_source_keep,
    .zip_source_open = &::zip_source_open,
    .zip_source_read = &::zip_source_read,
    .zip_source_stat = &::zip_source_stat,
    .zip_stat = &::zip_stat,
    .zip_stat_index = &::zip_stat_index,
    .zip_stat_init = &::zip_stat_init,
    .zip_strerror = &::zip_strerror,
};

}  // namespace

// Hands out the address of kTable itself, not a copy, so the table must have static storage. The
// program and this module must be built from the same mod::Office, because the check at load sees
// only the total size.
SUITE_MODULE_TABLE(kTable)
