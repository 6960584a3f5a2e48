// The document templates window's work without windows: the stored
// templates, the checks a document's group makes before it opens, the
// brace markers filled in the document's RTF source, and LibreOffice's
// conversion of a document to PDF for printing and a look at it.
#pragma once

#include "storage/context.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace hr::docs {

// The template of a code: the bytes of its RTF document, empty for a
// template never stored; a code without a row gets an empty one.  The
// row's version as read goes to *version when given.
QByteArray readTemplate(st::Context& ctx, int code, int64_t* version = nullptr);
// Stores the document as the template of the code through the change
// procedure; false when the write fails (warned, or with the error's text
// in *error).  Code 0 stores nothing (true), nor does a document equal to
// the one stored.  With `version`, the version of the row as the caller
// read it, the template is changed only as read: when another station
// stored it since, nothing is written, the change procedure says so and
// the template stored there goes to *there.  *version then follows the
// row as stored.
bool storeTemplate(st::Context& ctx, int code, const QByteArray& rtf, QString* error, int64_t* version = nullptr,
                   std::optional<QByteArray>* there = nullptr);
// Whether the bytes are an RTF document ("{\rtf" at their start).
bool isRtf(const QByteArray& bytes);

// The template's name and group in reference list 179 (empty and 0 for a
// code the list lacks).
struct TemplateEntry {
    QString name;
    int group = 0;
};
TemplateEntry templateEntry(st::Context& ctx, int code);

// What a document's group asks of the employee current in the context
// before the document opens: a message (empty: none) and whether the
// window closes after it.  It makes the hiring, dismissal, last order row
// and the latest vacation record current as the group's fill reads them;
// a vacation-row call (`vacationRow`) keeps the caller's vacation record.
struct GroupCheck {
    QString message, caption;
    bool close = false;
};
GroupCheck checkGroup(st::Context& ctx, int group, int tn, bool vacationRow);

// The brace markers ("{name}", written "\{name\}" in RTF) of the document
// replaced by their values, matching case, each value cut at 255
// characters and written as RTF text.  With `vacationRow` the vacation
// order is the one of the vacation record the caller highlighted (the
// ATOST buffer's).
QString braceFill(st::Context& ctx, const QString& rtf, int templateCode, bool vacationRow = false);

// The RTF document `rtf` converted to PDF by LibreOffice (headless, with
// the private profile `profile`), as `pdfFolder`/<its base name>.pdf; the
// PDF's path, or empty with the reason in *error.  A conversion that has
// not ended within `waitMs` is stopped.
QString convertToPdf(const QString& rtf, const QString& pdfFolder, const QString& profile, int waitMs, QString* error);
// The LibreOffice program ("soffice" on the path unless tests put another
// here); empty when there is none.
std::function<QString()>& officeProgram();

}  // namespace hr::docs
