// Referential integrity and transactional writes.
//
// Update forms (and the few windows that change or delete a stored record)
// never write a change or a delete themselves: they call RIUPDATE and
// RIDELETE of the table.  Each call is one short transaction over the table
// and its dependants, obtained within 2 seconds; inside it the fixed rules
// between tables are applied (carry a changed key to the dependent rows,
// delete them with their parent, or refuse the delete while they exist),
// then it commits, or rolls back and shows a numbered standard warning.
// No table stays locked while a warning waits for the user.
//
// Every table with procedures is described once (Rules); one engine runs
// every description.  The suite's shared tables are described here; a
// program adds the descriptions of its own tables with addRules().
#pragma once

#include "storage/context.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <vector>

namespace ri {

// ---------------------------------------------------------------- the interface of the callers

// The table has integrity procedures of these kinds.
bool hasUpdate(const st::TableDecl&);
bool hasDelete(const st::TableDecl&);
// Key snapshot into the window's key save area; called once when a form
// opens, before the user edits anything.
void RISNAP(st::Table& t);
// Writes the buffer: 0 written, 1 failed (warning shown), 2 changed
// elsewhere (the stored version re-read into the buffer under a new watch),
// 3 deleted elsewhere (warning 35 shown, the buffer as it was: no write of
// it can succeed).
// fromForm is 1 from an update form's OK; it chooses the message for a
// record changed at another workstation.
int RIUPDATE(st::Table& t, uint8_t fromForm);
// Deletes the record in the buffer with its dependants: 0 deleted,
// 1 failed (warning shown), 2 changed elsewhere since it was read (warning
// 15, nothing deleted, the stored version re-read into the buffer).
int RIDELETE(st::Table& t);

// Writes of other tables that belong to the same change (a card's side rows,
// rows of other programs that copy the key): they join the transaction and
// run after the record and its dependants are written; false (after its own
// warning) rolls everything back and the call fails with 1.
struct SideWrites {
    std::vector<st::Table*> tables;
    std::function<bool()> write;
    // The writes reach only rows that belong to the record being saved,
    // each read by key or position (which locks it for the save) or added,
    // as a card's own rows by its staff number: the save locks rows, and
    // other records' saves go on meanwhile.  Otherwise (rows summed or
    // numbered over a range, rows of other records) the side tables are
    // taken whole for the save, against every other writer.
    bool ownRows = false;
    // The tables the save takes whole: the side tables, unless the side
    // rows are the record's own.
    std::vector<st::Table*> whole() const { return ownRows || !write ? std::vector<st::Table*>{} : tables; }
};
int RIUPDATE(st::Table& t, uint8_t fromForm, const SideWrites& side);
int RIDELETE(st::Table& t, const SideWrites& side);

// ---------------------------------------------------------------- the descriptions

// The lock time-out of every integrity transaction.
inline constexpr int kLockSeconds = 2;

enum class OnChange : uint8_t {
    None,   // a changed key is not carried
    Carry,  // a changed key is written into every dependent row
};
enum class OnDelete : uint8_t {
    None,
    Cascade,  // the dependent rows are deleted with the parent
    Refuse,   // the parent cannot be deleted while a dependent row refers to it
};

// One rule between a parent and a dependant: the dependant's link field
// equals the parent's key field; the dependant is reached by a key whose
// first component is the link field.
struct Relation {
    const st::TableDecl* dependant;
    const char* linkField;  // the dependant's field ("TN" of ATO:TN)
    const char* accessKey;  // the dependant's key ("TN_KEY")
    OnChange onChange;
    OnDelete onDelete;
};

struct Rules {
    const st::TableDecl* table;
    QString name;  // the table's name in the warnings
    bool snapshot = true;
    bool change = true;
    bool remove = true;
    // The parent's field the relations link to and the snapshot saves;
    // nullptr when the table has no dependants.
    const char* keyField = nullptr;
    // In the order they are processed.
    std::vector<Relation> relations;
};

// The description of a table; nullptr when it has no integrity procedures.
const Rules* rulesFor(const st::TableDecl& d);
// Adds (or replaces) a table's description.  A program calls it at start,
// before any window runs.
void addRules(Rules r);
// The text a table is named by in the warnings.
QString nameInMessages(const st::TableDecl& d);

// ---------------------------------------------------------------- per-window state

// The key save area and the held position of one window.
struct WindowState {
    // Per table: its key field's value when the form took its snapshot.
    std::vector<std::pair<const st::TableDecl*, QVariant>> sav;
    // The record being changed, to read it again after a change elsewhere.
    st::Position holdPosition;
    // A form's account of the fields its clerk changed that the other
    // station changed too, with the values stored there: called with the
    // clerk's record image while the buffer holds the stored record.
    std::function<QString(const QByteArray& mine)> changedBoth;
    const QVariant* saved(const st::TableDecl* d) const;
    void save(const st::TableDecl* d, const QVariant& v);
};

}  // namespace ri
