// The monthly fuel write-off: the waybill lines of a month become one
// write-off document of the material-values accounting (kind 20: a header
// in FPAGRA, a line in F18B for each quantity taken from a fuel card, and
// the vehicle and route of each line in NFIVOD), and the quantities and
// sums are booked on the fuel cards (MEDKOR) as written out.  Problems of
// single lines (a missing card, missing accounts, a short card, an excess
// without an over-norm account) never stop the run: each becomes an entry
// of the error list "kl_trasa.txt" in the work directory, which is opened
// in the desktop's text viewer when it is not empty.
//
// The run is one transaction: a failed read, hold or write rolls the whole
// month back (no document, the cards and the counter as they were) and is
// reported.  A card another workstation holds is waited for 5 seconds at
// most.  Running a month twice makes a second document and charges the
// cards again.
#pragma once

#include "fleet/vehicles/fuel_norms.h"
#include "storage/context.h"
#include "storage/values.h"
#include "tables/accounting.h"
#include "tables/fleet.h"
#include "tables/suite.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

namespace fleet {

// ---- the company's settings the write-off reads

struct WriteOffCompany {
    bool litasBefore = false;  // ZIM:LTEUR_POZ = 1: documents before the changeover are valued in litas
    int32_t changeover = 0;    // ZIM:LTEUR_DAT
    st::Decimal rate;          // ZIM:EUR_KURS, litas per euro
    QString customer;          // ZIM:FIRMA, upper-cased, trailing blanks removed
    bool min = false;          // ZIM:MIN_ = 1
    bool option56 = false;     // position 56 of ZIM:STR_POZ is "1"
};
WriteOffCompany writeOffCompany(const db::ZIM14_Rec& z);

// IKI_EURO: the date lies before the changeover and documents before it
// are valued in litas.
bool IKI_EURO(const WriteOffCompany& c, int32_t date);
// SUMA_EURAIS: the amount in euros (direction not 0) or litas (0) for a
// date before the changeover, else as it is; rounded to 0.01 either way.
st::Decimal SUMA_EURAIS(const WriteOffCompany& c, int32_t date, int direction, st::Decimal amount);
// KORTELE_LITAIS: the card's sum fields in litas for a document dated
// before the changeover: the litas balance of the changeover while the
// euro balance is still the one recorded then, else converted at the rate.
// Only the given record changes; the stored card stays in euros.
void KORTELE_LITAIS(const WriteOffCompany& c, int32_t date, db::MEDKOR_Rec& card);

// The customers whose fuel cards stay active whatever their balances: the
// customer code and the card's responsible employee (MKO:MA; -1 for any).
struct AlwaysActiveCards {
    QString customer;
    int16_t responsible = -1;
};
const std::vector<AlwaysActiveCards>& alwaysActiveCards();
// KORTELES_POZYMIS: MKO:TPOZ of the card.  With option 56 the card is
// inactive when its balance (MKO:LK, MKO:LS) is nil; otherwise the cards of
// alwaysActiveCards() and, with ZIM:MIN_ 1, every card are active, and the
// rest are inactive when nothing is left after the written-out amounts.
void KORTELES_POZYMIS(const WriteOffCompany& c, db::MEDKOR_Rec& card);

// NURASYMO_NR: the next number of the write-off documents (kind 20) from
// their counter row of reference list 4, worded "1" + 15 blanks + "20" when
// the row is added, "1" + 19 blanks + "20" after 9999999, else the number +
// 20 blanks + "20".  0 (the error set) when the counter could not be held
// or written: such a number is never given.
int32_t NURASYMO_NR(st::Context& ctx);

// ---- the norm step

// A waybill line's fuel as the write-off takes it: by norms (rounded to
// 0.01), for starting a gas vehicle on its liquid-fuel card, actually used.
struct LineFuel {
    st::Decimal norm, starting, actual;
};

// What the write-off of the simple waybills does differently: its own norm
// step, and its entries name no document line.
struct WriteOffVariant {
    std::function<LineFuel(const db::F44B_Rec& line, const NormBook& book)> fuel;
    bool lineNumbers = true;
};
// The full waybills': KURO_SANAUDOS of the line with its fuel kind, the
// starting fuel of KURO_NORMA_KM for a gas line; the actual fuel is
// B44:KURAS_D for a gas line, else B44:KURAS.
const WriteOffVariant& fullWaybills();

// ---- the run

struct WriteOffResult {
    enum class End : uint8_t {
        Done,    // committed; a document exists when some line's card was found
        NoList,  // the error list could not be made: the run did not start
        Failed,  // a read, hold or write failed: nothing of the run is kept
    };
    End end = End::Done;
    int32_t number = 0;    // FPA:DN of the document written, 0 when none
    int32_t date = 0;      // FPA:DATA: the month's last day
    int lines = 0;         // document lines written
    int entries = 0;       // entries of the error list
    int waybillLines = 0;  // the month's waybill lines the run took
    QStringList problems;  // each entry's message after its driver's name
    QString list;          // the error list's path
    QString failure;       // the message shown when the run failed
};

// Progress of a run: lines done of all.
using WriteOffProgress = std::function<void(int done, int total)>;

// FORMUOTI_NURASYMA: the write-off of (year, month).  The drivers of the
// month are taken in the order of their names, each staff number once
// (a driver with two departments is posted once), with every line of the
// driver in the month whatever its department.  The waybill rows, the
// vehicles and their norms are read once, in one snapshot; the document
// and the cards are written in one transaction.  The error list is made
// anew first: when it cannot be, the run does not start and says which
// file.  A failure is shown and nothing is kept; a committed run says what
// it wrote, or why it wrote nothing, with the error list's entries, and a
// full error list is also opened in the desktop's text viewer.  Reads the user's
// number (FPA:VID, B18:VID) from the process-wide state.
WriteOffResult FORMUOTI_NURASYMA(st::Context& ctx, int year, int month, const WriteOffVariant& variant = fullWaybills(),
                                 const WriteOffProgress& progress = {});
// What a committed run of (year, month) says it did.
QString writeOffSummary(const WriteOffResult& r, int year, int month);

}  // namespace fleet
