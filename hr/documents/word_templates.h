// The register of Word document templates: the list "Dokumentų šablonai
// (W)" of the menu with the documents folder, the form "Dokumento šablonas",
// and the chooser the employee card opens to make a document from one.
#pragma once

#include "storage/context.h"

#include <QString>

#include <memory>

class QWidget;

namespace fm {
class BrowseWindow;
}

namespace hr::docs {

// The documents folder setting: key "kat_fail" of section "Sablonai" of
// the program's settings file.
QString documentsFolder(st::Context& ctx);
void setDocumentsFolder(st::Context& ctx, const QString& folder);

// The list of every template by number, with the documents folder beneath
// it; the folder is written back whenever the list closes.
fm::BrowseWindow* WSABL_T(std::shared_ptr<st::Context> ctx, QWidget* parent);

// The chooser of the employee card, on the card's context: every template
// by kind and number; the form it calls fixes the kind `kind`; "Paruošti"
// makes the highlighted template's document for the card's employee and
// highlighted contract, opens it and closes the chooser.
int WSABL_T2(st::Context& ctx, int kind, QWidget* parent);

// The form of one template, on the context's request; `kind` 999 leaves the
// kind free, any other fixes it.
void WSABL_F(st::Context& ctx, int kind, QWidget* parent = nullptr);

}  // namespace hr::docs
