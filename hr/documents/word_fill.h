// Word documents made from the Word templates: the values of the marker
// words a template's text boxes hold (from the employee and the contract the
// card has current and the company), the name the document is saved under
// (the template's pattern with its keywords), and the making itself: the
// template read, its text boxes filled by number, the document saved in the
// documents folder.  No word processor takes part.
#pragma once

#include "storage/context.h"
#include "tables/employees.h"
#include "tables/staff.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace hr::docs {

// The values computed once before the text boxes are filled.
struct WordValues {
    QString SUT_DAT_NR, SUT_IMON, SUT_IMON_ADR, DARB_PAV, DARB_PASAS, DARB_ADR, SUT_PAD, SUT_PAR, SUT_P2_1, SUT_P4_1, SUT_P13;
};

// The kind of contract as the documents word it ("Terminuota sutartis iki
// 2019.06.30"; a kind without a name " nuo <start> iki <end>").
QString contractKindText(const db::ZMSUT_Rec& c);
// The identity document, the issuer and date, the identity code and the
// social-insurance certificate, at most 150 characters.
QString identityDocumentText(const db::ZM01D_Rec& z);

// The values from the context's ZM01D (the card's employee) and ZMSUT (the
// contract highlighted in the card) buffers, the company record read as
// record 1 and the program's company lines.
WordValues wordValues(st::Context& ctx);

// The value of a marker (as read from a text box: upper case, trailing
// blanks removed); none for a marker that is not known.  The families
// SUTP2, SUTP3, SUTP4, SUTP6, SUTP7, SUTP9 and SUTP10 know only their own
// members.
std::optional<QString> wordMarkerValue(const QString& marker, const WordValues& v, const db::ZMSUT_Rec& c);

// The marker a text box holds: its first 32 characters, control characters
// (paragraph marks, breaks) dropped and trailing blanks removed; none when
// more than 30 characters remain, a marker no template can have.
std::optional<QString> boxMarker(const QString& text);

// The document's file name from the template's pattern: "[tab]" the staff
// number, "[data]" today's date (its separators as "-"), "[laikas]" the time
// as hhmm; other bracketed words stay as written.  A name that ends neither
// in ".docx" nor in ".doc" gets ".docx".  Empty, with the reason in
// *error, when the name would leave the documents folder (a separator or
// "..") or is empty.
QString documentFileName(const QString& pattern, int tn, const QDateTime& now, QString* error);

struct MadeDocument {
    QString path;     // the document written; empty when none was
    QString message;  // why none was
};

// Makes the document of template `t` for the records current in the
// context into `folder`, named at `now`.  An earlier file of that name is
// replaced only by a complete document; when the document cannot be made it
// stays.
MadeDocument makeWordDocument(st::Context& ctx, const db::WSABL_Rec& t, const QString& folder, const QDateTime& now);

}  // namespace hr::docs
