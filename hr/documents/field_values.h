// The marker vocabulary of the document templates: for every marker name
// the value written into the document, from the records the calling window
// has current in its context (the employee, the HR order row, the contract,
// the vacation order of one employee or of a group, the trip order and the
// qualification order with their lines), and the fill of a template's
// bracket markers over them.
#pragma once

#include "hr/documents/template_fill.h"
#include "storage/context.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace hr::docs {

// The vacation templates: their single-employee vacation order is the
// employee's latest one, unless the caller highlighted a vacation row.
bool isVacationTemplate(int templateCode);

// The values of one fill.  The records are taken from the context's
// buffers when it is made: ZM01D, PASKYR, ATOST, ATOISA, KOM_DIRA and
// KVALIS.  The repeat block of a template is chosen by its code: 12 the
// trip order's lines ("keprad", "kepab"), 13 the qualification order's
// ("kveprad", "kvepab"), any other the lines of the group vacation order
// that end on its end date ("atprad", "atpab"); inside a block each line's
// employee is read, and the calling window's employee comes back after it.
// The context's buffers of the tables read are left as the reads leave
// them; the caller's ZM01D buffer is not changed.
class TemplateValues final : public Vocabulary {
public:
    // Bracket markers write RTF values; brace markers (the editor's text)
    // write plain text with the brace vocabulary's differences; the vacation
    // orders' bracket markers (VacationOrders) take the order of the
    // vacation record in the context's ATOST buffer, keep their repeat
    // blocks as written and know their own set of names.  With
    // `highlightedVacation` (always for VacationOrders) the single-employee
    // vacation order is the one of the ATOST buffer's record, the row the
    // caller highlighted, not the employee's latest.
    enum class Kind { Brackets, Braces, VacationOrders };
    TemplateValues(st::Context& ctx, int templateCode, Kind kind = Kind::Brackets, bool highlightedVacation = false);
    ~TemplateValues() override;

    BlockKeywords blockKeywords() const override;
    std::optional<QString> value(const QString& name) override;
    int beginBlock() override;
    void enterLine(int line) override;
    void endBlock() override;

    // A vacation template for an employee without vacation records: the
    // message was shown and the vacation markers stay empty.
    bool vacationOrderMissing() const;

    struct State;

private:
    std::optional<QString> computed(const QString& name);
    std::unique_ptr<State> s_;
};

// The names of the brace markers (the editor's text), each once.
std::vector<QString> braceMarkerNames();

// What a fill reports besides the document.
struct FillReport {
    // An opening keyword never closed: the markers from it on stay.
    QString unclosedKeyword;
    bool vacationOrderMissing = false;
};

// Fills the bracket markers of the RTF document `document` in place for
// template code `templateCode`, from the records current in the context.
FillReport SABL_LAUKAI(st::Context& ctx, QString& document, int templateCode);
// The same with the vacation orders' vocabulary, for the vacation order of
// the record in the context's ATOST buffer: its records joined into one
// period, the first three each by its number; a marker the order has no
// value for stays as written, and so does an "[atprad]" ... "[atpab]"
// block.
FillReport SABL_LAUKAI2(st::Context& ctx, QString& document, int templateCode);

}  // namespace hr::docs
