// The office files' containers (libzip for .xlsx and .docx, libfreexl for
// .xls): the functions the workbook reader and the Word document reader and
// writer call, from module office (modules/module.h).
#pragma once

#include "modules/module.h"

#include <freexl.h>
#include <zip.h>

namespace mod {

// Two unrelated libraries share this table, so the first use of either maps both. The fields are
// plain function pointers: 36 of them, 288 bytes at 8 bytes each, the size load() compares with
// the module's.
struct Office {
    decltype(&::freexl_close) freexl_close;
    decltype(&::freexl_get_cell_value) freexl_get_cell_value;
    decltype(&::freexl_get_info) freexl_get_info;
    decltype(&::freexl_get_worksheet_name) freexl_get_worksheet_name;
    decltype(&::freexl_open) freexl_open;
    decltype(&::freexl_select_active_worksheet) freexl_select_active_worksheet;
    decltype(&::freexl_worksheet_dimensions) freexl_worksheet_dimensions;
    decltype(&::zip_close) zip_close;
    // Drops the archive without writing it; needed after a failed zip_close, which leaves the
    // archive open.
    decltype(&::zip_discard) zip_discard;
    decltype(&::zip_error_fini) zip_error_fini;
    decltype(&::zip_error_init) zip_error_init;
    decltype(&::zip_error_strerror) zip_error_strerror;
    decltype(&::zip_fclose) zip_fclose;
    decltype(&::zip_file_add) zip_file_add;
    // Takes over the source on success only; after a failure the caller still frees it.
    decltype(&::zip_file_replace) zip_file_replace;
    decltype(&::zip_fopen) zip_fopen;
    decltype(&::zip_fopen_index) zip_fopen_index;
    decltype(&::zip_fread) zip_fread;
    decltype(&::zip_get_name) zip_get_name;
    decltype(&::zip_get_num_entries) zip_get_num_entries;
    decltype(&::zip_name_locate) zip_name_locate;
    decltype(&::zip_open) zip_open;
    decltype(&::zip_open_from_source) zip_open_from_source;
    // Does not copy the bytes: they must outlive the zip_close that writes them.
    decltype(&::zip_source_buffer) zip_source_buffer;
    decltype(&::zip_source_buffer_create) zip_source_buffer_create;
    decltype(&::zip_source_close) zip_source_close;
    decltype(&::zip_source_error) zip_source_error;
    decltype(&::zip_source_free) zip_source_free;
    // Adds a reference, so that a source can still be read after zip_close has released the
    // archive's own.
    decltype(&::zip_source_keep) zip_source_keep;
    decltype(&::zip_source_open) zip_source_open;
    decltype(&::zip_source_read) zip_source_read;
    decltype(&::zip_source_stat) zip_source_stat;
    decltype(&::zip_stat) zip_stat;
    decltype(&::zip_stat_index) zip_stat_index;
    decltype(&::zip_stat_init) zip_stat_init;
    decltype(&::zip_strerror) zip_strerror;
};

// Callers may keep the reference, since the table lives as long as the program.
inline const Office& office() { return table<Office>("office"); }

}  // namespace mod
