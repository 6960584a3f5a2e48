// The FFData e-form document: the frame every social-insurance e-form file
// shares, and the one writer that turns it into the file's bytes.
//
// A document is one Form: the list of its page groups (DocumentPages) and
// its pages, each page a list of named fields.  The writer puts the XML
// declaration first, then one element a line, lines ending in CR LF with
// no trailing blank and at most 255 bytes, indented by depth.  Values are
// given already encoded (UTF8 for texts, the value formats below for
// numbers, amounts and dates); a value too long for its line is shortened
// by whole characters, so the line keeps its end tag.
//
// How an e-form configures it: fill an FfDocument with its own pages (page
// code, number, the Fields Count its page-kind table states, the fields in
// order) and its groups, choose the indentation in FfOptions (2 spaces a
// level by default, 0 for a writer that indents nothing), take the bytes
// from writeFfdata and give them to writeFfdataFile.  The 1-SD and 2-SD
// notices and their corrections are built by FFDATA_12SD
// (hr/sodra/ffdata_12sd.h), whose form table takes further notices.
#pragma once

#include "storage/values.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace hr::sodra {

struct FfField {
    QByteArray name;
    QByteArray value;  // encoded; empty writes the start tag and the end tag
    // Further attributes after Name, in order (name, encoded value).
    std::vector<std::pair<QByteArray, QByteArray>> attributes;
};

struct FfPage {
    QByteArray code;      // PageDefName
    int number = 1;       // PageNumber
    int fieldsCount = 0;  // Fields Count, as the page kind states it
    std::vector<FfField> fields;
    void add(const char* name, QByteArray value) { fields.push_back({QByteArray(name), std::move(value), {}}); }
    void add(QByteArray name, QByteArray value) { fields.push_back({std::move(name), std::move(value), {}}); }
};

// A group listed inside the group "Forma", after its own page list.
struct FfGroup {
    QByteArray name;  // encoded
    QByteArray code;  // the page code it lists
};

struct FfDocument {
    QByteArray login;  // createdByLogin, encoded
    QDate createdOn;
    QByteArray formDefId;            // with its braces
    QByteArray firstCode;            // the page code the first group lists
    QByteArray formGroup = "Forma";  // that group's name
    std::vector<FfGroup> groups;
    std::vector<FfPage> pages;  // Pages Count is their number
};

struct FfOptions {
    int indent = 2;  // spaces a level of depth; 0 writes every line at its start
    // The blanks before a line where the e-form's own layout fixes them
    // line by line: given the line's text, its depth and the page it lies
    // in (null outside the pages).  Unset: indent times the depth.
    std::function<int(const QByteArray& line, int depth, const FfPage* page)> lead;
};

// Every line of a file holds at most this many bytes, CR LF not counted.
constexpr int kMaxLineBytes = 255;

QByteArray writeFfdata(const FfDocument& doc, const FfOptions& options = {});

// ---- value formats

// Decimal digits, no leading zeros; "number or empty" gives empty for 0.
QByteArray ffNumber(int64_t v);
QByteArray ffNumberOrEmpty(int64_t v);
// The certificate number zero-filled to 7 digits; empty for 0.
QByteArray ffCertificate(int64_t v);
// Comma as the decimal separator, two decimals, no grouping: 1234,56 and
// 0,00; "or empty" gives empty for 0.
QByteArray ffAmount(st::Decimal v);
QByteArray ffAmountOrEmpty(st::Decimal v);
// yyyy-mm-dd of a day number; empty for no date.
QByteArray ffDate(int32_t day);
QByteArray ffDate(const QDate& d);
// A value as it stands (codes and series), without its trailing blanks,
// through the one encoder of values (xmlValue, utf8.h).
QByteArray ffPlain(const QString& v);
// The insurer code a file carries: the characters after the code's first
// "-" (from its start when it has none), at most 7, without trailing blanks.
QString ffInsurerCode(const QString& code);

// ---- the file

// Writes the bytes under a temporary name beside `path` and renames it over
// the old file when complete, so a failed write leaves an earlier file as
// it was.  A missing folder or a read-only file fails: the message box
// "Programa negali sukurti eksporto failo (formatas ffdata)" is shown and
// false returned.
bool writeFfdataFile(const QString& path, const QByteArray& bytes);
// After an export has written its file: tells the clerk which file it is
// and where (the names are fixed, so the folder is worth knowing), then
// hands it to the desktop, which opens it with the e-form program.
void showExported(const QString& path);

}  // namespace hr::sodra
