// A new data folder's tables with the message texts, and the demo company:
// one company record, the rows the programs need to start, its employees.
#pragma once

#include "storage/context.h"

#include <QDate>

namespace hr {

// Creates every table of the dictionary (and the tables of our own) empty
// but for the message texts and the rows that mark the folder as new; the
// number of tables made, -1 on failure (the context's error says why).
int createTables(st::Context& ctx);
// The files a desk keeps in its own data folder beside a server's data:
// the dictionary's text files (the error log "..\dat\log_hist.dat", the
// mail lists), each made empty when missing; the number made, -1 on
// failure.
int createDeskFiles(st::Context& ctx);
// Nothing of a new folder is in an older program's meaning: the start's
// one-time conversions are run over its empty tables, after createTables
// and before any data is written, so that each leaves only its marker (and
// the document-template kinds their list) and the program's first start
// finds them done, as every later start does.  False when one of them
// failed.
bool convertNewFolder(st::Context& ctx);
bool writeDemo(st::Context& ctx);
// The current month's company schedule, sheets and work-group sheets of the
// demo (new_data_sheets.cpp); writeDemo calls it.
bool writeDemoSheets(st::Context& ctx, const QDate& today);
// The social-insurance notices' demo rows (new_data_notices.cpp); writeDemo
// calls it.
bool writeDemoNotices(st::Context& ctx, const QDate& today);

}  // namespace hr
