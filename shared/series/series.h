// Series and numbered blanks: taking, releasing and re-issuing the numbers
// of strictly accounted document blanks, shared by every workstation.
//
// A number is taken by re-reading the blank's own row under a hold and
// testing its state again before the write, so two workstations never get
// one number.  Every hold waits a bounded time.  What a document window was
// given last (series, number, date) belongs to that window.
#pragma once

#include "storage/context.h"

#include <QString>

#include <functional>

namespace series {

// Document types of the blanks.
enum BlankType : int16_t { TripOrders = 11, VacationRecords = 12, HrOrders = 13, Waybills = 7 };
// Blank states.
enum BlankState : uint8_t { Free = 0, NeverWritten = 1, Issued = 2, Spoiled = 3 };

constexpr int kSeriesList = 141;           // reference list of the series
constexpr int kPickHoldSeconds = 2;        // BLNK_PPL
constexpr int kFirstFreeHoldSeconds = 10;  // BLNK_PPL2
// Where the holds would wait without limit: long enough for another
// workstation to finish its one-row write, short enough never to hang.
constexpr int kLongHoldSeconds = 10;

// What one document window was given last through the series check.
struct SeriesMemory {
    QString SER;         // series (15 characters)
    int32_t DOK_DN = 0;  // number
    int32_t DATA = 0;    // date of the document it was given for
};
inline SeriesMemory& memoryOf(st::Context& ctx) { return ctx.local<SeriesMemory>(); }

// What the caller sets before the check.
struct SeriesCall {
    int16_t BLNK_TIP = 0;  // document type
    int16_t DOKNR = 0;     // document-kind code written into an issued blank
    // The user's rule set allows this series (TAISRIN_F1 with list "141");
    // empty: no rule set.
    std::function<bool(const QString&)> allowed;
};

enum class Outcome {
    Unchanged,     // nothing was given or released
    Issued,        // a blank was issued; series and number fields changed
    Released,      // the number given last was released (series cleared)
    NoFreeNumber,  // "Šioje serijoje ... laisvų numerių nėra !"
    UsedNumber,    // "Šis numeris jau panaudotas!"
    Refused,       // "Neleistina naudoti dokumento serija."
    Busy,          // the row stayed held by another workstation
};

// The self-closing message of an outcome (empty caption: none).
struct Message {
    QString caption, text, heading;
};
Message messageFor(Outcome o, const QString& series);

// BLN_T_F1: the current PAVAD row's PAV:STR3, read as a number, is `type`.
bool BLN_T_F1(st::Context& ctx, int16_t type);

// Issues the next free blank of the series (numbers PAP1..PAP2 of its
// series row) for the type; the blank is then in the BLNK buffer.
bool BLNK_PPL(st::Context& ctx, int16_t type, const QString& ser, int32_t date, int16_t doknr);
// Issues the first free blank of the type in any series; the blank is then
// in the BLNK buffer.
bool BLNK_PPL2(st::Context& ctx, int16_t type, int32_t date, int16_t doknr);
// BLNK_PPL2 for a new document as its form opens, told as the series check
// tells its outcomes: Issued (the blank in the BLNK buffer), Busy (the
// register stayed held elsewhere) or NoFreeNumber, `series` then being the
// one that has none: the type's first series of list 141.  A type without
// a series in the list is not numbered from blanks: Unchanged.  The
// context's error is cleared.
struct FirstFree {
    Outcome outcome = Outcome::Unchanged;
    QString series;
};
FirstFree firstFreeBlank(st::Context& ctx, int16_t type, int32_t date, int16_t doknr);
// Releases the number the window was given last and records the new one.
void PAKEIT_SER(st::Context& ctx, int16_t type, const QString& newSer, const QString& newDn, int32_t date);

// A series typed into the form's series field (ser and dn are the form's
// fields, changed in place).
Outcome IVESTA_RANKA(st::Context& ctx, const SeriesCall& call, int32_t date, QString& ser, QString& dn);

// A number typed into the form's number field (ser and dn the form's
// fields): a free blank of the type with that series and number is issued
// (the number given last released, PAKEIT_SER); one the register holds in
// another state is UsedNumber; a number the register does not hold, or the
// one given last, is Unchanged.  The row is held at most kPickHoldSeconds.
Outcome takeTypedNumber(st::Context& ctx, const SeriesCall& call, int32_t date, const QString& ser, const QString& dn);

// The choices of the series browse (BLNK_T): a series (PAVAD buffer holds
// its row), a spoiled blank (its position in BLNK) or a free blank (its
// position in BLNKA).
Outcome takeChosenSeries(st::Context& ctx, const SeriesCall& call, int32_t date, QString& ser, QString& dn);
Outcome takeChosenBlank(st::Context& ctx, const SeriesCall& call, int32_t date, int64_t position, bool spoiled, QString& ser,
                        QString& dn);

// The steps that keep an issued blank in step with its document: given
// back (free again, no date or number), re-dated, or spoiled.  The blank
// looked for is the one of the type in state 2 with the series and the
// number (as text); it is held for at most kPickHoldSeconds while it is
// read and written, in a transaction of its own (or the caller's).  A blank
// not in the register, or a number that is not one, writes nothing and is
// no failure; a failed hold or write is reported (standard warning 15 on
// "BLNK") and answers false with the register as it was.
enum class BlankStep { GiveBack, Redate, Spoil };
bool blankStep(st::Context& ctx, int16_t type, BlankStep step, const QString& ser, const QString& number, int32_t date = 0);

}  // namespace series

namespace series {
// DOKPVD: the name of a document-kind code.
QString DOKPVD(int32_t code);
int dokpvdCount();
}  // namespace series
