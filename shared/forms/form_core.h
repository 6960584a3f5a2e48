// The update form without its window: the request it serves, the copy of
// the record it compares with, the number it reserves for an insert, the
// history copy, and completion and cancel with their warnings.  The form
// window (form.h) drives it.
#pragma once

#include "forms/request.h"
#include "integrity/integrity.h"
#include "storage/context.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <map>
#include <vector>

namespace fm {

// The one date entry and display of forms, lists and reports.  A date is
// shown under its "@d" picture ("@d10." yyyy.mm.dd, "@d10-b" with dashes,
// "@d17" the workstation's short date), blank for no date.  It is typed as
// year, month and day ("2024.03.15", "2024-3-15", "20240315") or as day,
// month and year with dots ("15.03.2024", "15.3.2024"); an empty text is no
// date (0).  parseDate is false for a text that is no date, and the day is
// then left as it was.
QString dateText(int32_t day, const QString& picture = QStringLiteral("@d10."));
bool parseDate(const QString& text, int32_t* day);
// The one date display of the lists and forms on the screen: "@d10."
// (yyyy.mm.dd), blank for no date, whatever notation a printout of the same
// field uses, so a row never mixes two (a list's date column: fm::col, and
// kWidestDate in browse_view.h).
inline QString shownDate(int32_t day) { return dateText(day); }
// Times the same way: shown "@t1" (hh:mm) unless another picture is given,
// typed as "hh:mm", "hh:mm:ss" or "hhmm".  A LONG time number (hundredths
// since midnight plus one); 0 is no time.
QString timeText(int32_t time, const QString& picture = QStringLiteral("@t1"));
bool parseTime(const QString& text, int32_t* time);

// Which question a form asks before abandoning changed values.
enum class Confirm { None, Cancel23, Save33 };

struct FormDecl {
    const st::TableDecl* table = nullptr;
    QString tableName;  // named in warning 35
    // The key whose last component is numbered automatically on insert
    // (highest + 1 within the leading components, added at once); -1: none.
    int autoKey = -1;
    // Initial values of a new record, set before it is numbered.
    std::function<void(st::Table&)> prime;
    Confirm confirm = Confirm::None;
    QString title;  // a fixed caption; empty: the action of the request
    // The caption of the view request; empty: its action's.
    QString viewTitle;
    // Fields the history key fills; empty: every field.
    std::vector<int> historyFields;
    // The history copy of its own a second form of the same table keeps
    // (empty: the table's one).
    QString historyName;
    // How warning 24 names a duplicated key (default: its label, "PAV:NR_KEY").
    std::map<int, QString> keyNames;
    // Every field read-only for this request (a user whose level or rights
    // only let him look); nullptr: editable.
    std::function<bool(int request)> readOnly;
    // Whether the form serves the request it is opened with; one it does
    // not serve is told by this function, and the form does not open
    // (nullptr: every request).
    std::function<bool(int request)> serves;
    // Delete asks standard warning 32 and deletes before any window opens.
    bool deleteBeforeOpen = false;
    // The form's own completion steps, before the record is written; false
    // keeps the form open.
    std::function<bool(st::Table&)> complete;
    // Rows of other tables written with the record, in its transaction, on
    // an insert or a change (also a change that leaves the record itself as
    // it was): a failed or cancelled save leaves none of them.
    std::function<ri::SideWrites(st::Table&)> side;
    // Rows of other tables deleted with the record, in its transaction: by
    // the form's delete, and with the record a cancelled insert reserved,
    // so a number handed out again brings none of them back.
    std::function<ri::SideWrites(st::Table&)> sideDelete;
    // A delete that is a run of its own (it writes its own transaction over
    // the tables it changes, the record among them): when set, it replaces
    // the record's delete on a confirmed delete.  True: done; false: nothing
    // was changed and the run has told the user why, so the form closes as
    // cancelled without asking again.  It is called with the record as
    // stored when the form read it (one gone or changed since is not
    // deleted); in its own transaction it holds and reads the record again
    // before it changes anything.
    std::function<bool(st::Table&)> deleteRun;
    // Marks the record added to reserve a number so that two stations'
    // reservations never meet on another unique key; the primed values are
    // back in the buffer once the number is held.
    std::function<void(st::Table&)> reserveMark;
    // Rows of other tables written in the transaction that adds a new
    // record to reserve its number, before the add (the record numbered
    // from a register of another table as it opens); what they leave in the
    // buffer is added with it.  A reservation that fails leaves none of
    // them: the transaction is rolled back before warning 25 asks, and
    // Retry writes them again.  A write that returns false fails the
    // reservation as a refused add does.
    std::function<ri::SideWrites(st::Table&)> reserveSide;
    // How long that transaction waits for its tables.
    int reserveLockSeconds = ri::kLockSeconds;
    // The values the form keeps beside its record that follow the record
    // (a value shown in place of record fields, what a check compares
    // with): taken again from the record whenever the engine reads the
    // stored record into the buffer because another station changed it,
    // before the fields are named and shown again.
    std::function<void(st::Table&)> reread;
};

// A whole record with its memos.
struct RecordCopy {
    QByteArray image;
    std::vector<QByteArray> memos;
    static RecordCopy of(const st::Table& t);
    void into(st::Table& t) const;
    bool operator==(const RecordCopy&) const = default;
};

// The history copy of a table: the record a form of it last completed in
// this program run (a cleared record before that).  One per table for the
// whole process, and one more per name for a form that keeps its own.
RecordCopy historyCopy(const st::Table& t, const QString& name = QString());
void setHistoryCopy(const st::Table& t, const QString& name = QString());
void clearHistoryCopies();

// Adds the buffer as a new record numbered one above the highest number of
// `key`'s last component among the records sharing its leading components
// (1 for the first), the number taken by adding at once and tried again on
// a clash with another station, `attempts` times (inside a transaction
// only on that clash, any other failure ending it). False leaves the error
// in the context; *readFailed says the key could not be read at all. `mark`
// changes what is added beyond the number; the buffer is given back without
// it.
bool addNumbered(st::Table& t, int key, int attempts = 3, bool* readFailed = nullptr,
                 const std::function<void(st::Table&)>& mark = {});

// The window title of an action.
QString actionTitle(int request);
// The title of a form that names its action by the record: "Naujas
// įrašas", "Redaguojamas įrašas", "Šalinamas įrašas"; empty for another request.
QString recordTitle(int request);

class FormCore {
public:
    // Takes the request from the context.
    FormCore(st::Context& ctx, st::Table& t, const FormDecl& d);
    ~FormCore();

    st::Context& context() const { return ctx_; }
    st::Table& table() const { return t_; }
    const FormDecl& decl() const { return d_; }
    int request() const { return call_.request; }
    int response() const { return call_.response; }
    void setResponse(int r) { call_.response = r; }
    QString title() const {
        if (call_.request == R_VIEW) return d_.viewTitle.isEmpty() ? actionTitle(R_VIEW) : d_.viewTitle;
        return d_.title.isEmpty() ? actionTitle(call_.request) : d_.title;
    }

    // Opening: the integrity snapshot, the copy, and for insert the initial
    // values and the reserved number.  False: the form does not open (its
    // response is cancelled).
    bool prepare();
    int64_t reservedId() const { return reserved_; }

    bool changed() const { return !(RecordCopy::of(t_) == copy_); }
    void takeCopy() { copy_ = RecordCopy::of(t_); }
    const RecordCopy& copy() const { return copy_; }

    enum class Outcome { Close, Stay, StayFirst };
    // OK after every field was accepted.
    Outcome complete();

    enum class CloseStep { GoOn, BackToForm, PressOk };
    // The question before closing without completion.
    CloseStep confirmClose();
    // Closing: a cancelled insert deletes the number it reserved.
    void closing();
    // Leaves the response for the caller; also done on destruction.
    void finish();

    // The delete confirmed before the window opens (warning 32, then the
    // delete, retried while warning 18 is answered Yes).
    void deleteWithoutWindow();

    // The history key on a field: its value from the history copy.
    bool historyField(int fieldIndex);

    // A step of the form that writes its own record outside the save (the
    // vehicle's current norms after its history changed) and leaves it in
    // the buffer as written; true when it wrote (false: the buffer, the
    // record and the watch are as before the step).  `carry` puts the fields
    // it wrote into a record.  The clerk's typing stays in the buffer with
    // those fields as written, and the copy and the watch follow the write,
    // so the save does not take it for a change elsewhere; a change another
    // station stored before it still is one, met by the save as any other
    // (warning 38, the stored record shown).
    bool ownWrite(const std::function<bool()>& step, const std::function<void(st::Table&)>& carry);

    // How the window names a field and shows its value in the buffer
    // ("Namų adresas: Vilnius"); empty for a field it does not show.
    std::function<QString(int field)> describeField;
    // The fields the clerk changed that another station changed too,
    // differently, while the form was open: the clerk's record image
    // against the copy taken on opening and the stored record in the buffer.
    std::vector<int> changedBoth(const QByteArray& mine) const;

private:
    bool reserveNumber();
    int remove();
    bool storedAsRead();
    bool sideAlone();
    void ensureCurrent(int64_t id);
    std::vector<int> duplicatedKeys(int64_t self);
    QString goneParentName() const;

    st::Context& ctx_;
    st::Table& t_;
    const FormDecl& d_;
    Call call_;
    RecordCopy copy_;
    int64_t reserved_ = 0;
    bool closed_ = false;
};

}  // namespace fm
