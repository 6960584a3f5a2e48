// The currency changeover's part of the postings: while the company keeps
// its books in both currencies (ZIM:LTEUR_POZ 1) a posting dated before the
// changeover date also moves the euro balances of the accounts it walks and
// of the partner it settles, and a partner whose settlement account links
// settlements has its open documents brought in line with its balance.
#pragma once

#include "fleet/postings/postings.h"
#include "tables/accounting.h"
#include "tables/fleet_suite.h"

namespace fleet {

// True when a posting of `date` falls under the changeover rules.
bool inChangeover(const db::ZIM14_Rec& company, int32_t date);
// ROUND(x / ZIM:EUR_KURS, 0.01); 0 without a rate.
st::Decimal inEuro(const db::ZIM14_Rec& company, st::Decimal x);

// What an account walk carries up for the euro balances: the two switches
// set at the detailed account and kept above it, and the debit and credit
// changes of the account below.
struct EuroWalk {
    bool euro = false, conversion = false;
    st::Decimal debitChange, creditChange;
};

// The switches at a detailed account (SP:STIP "Detali"); other accounts
// keep those of the account below.
void euroSwitches(EuroWalk& w, const db::SP_Rec& account, const AccountPosting& p, const db::ZIM14_Rec& company);

// SASK_LIK_EU: the account's euro balance SP:LIKD_EU / SP:LIKK_EU after its
// turnovers took the posting (direction +1 adds, -1 takes back), and the
// changes it hands to the account above.  False when a balance does not fit
// its field (the context's error says so).
bool SASK_LIK_EU(st::Context& ctx, db::SP_Rec& account, int direction, const AccountPosting& p, EuroWalk& w,
                 const db::ZIM14_Rec& company);

// The partner's balances of a posting under the changeover (in place of the
// plain balance step): both currencies' balances, the balance moved by the
// euro change split into its debit and credit parts, and those parts posted
// to the partner's settlement account.  *euroChange is the change of the
// euro balance.  False: the run failed.
bool changeoverBalance(PostingRun& run, db::MRM1_Rec& partner, const PartnerPosting& p, bool foreign, bool own,
                       st::Decimal* euroChange);

// MOK_SUSIETI: the partner's open documents brought in line with its
// balance SALD_SUM, the difference put on one document of the balance's
// side (a closed one before the changeover reopened, its links removed, when
// no open one can take it).  False: the run failed.
bool MOK_SUSIETI(PostingRun& run, const db::MRM1_Rec& partner);

// SURIS_SALINTI: every settlement link of a document removed, the document
// at its other end reopened with its settled part lowered by the link.
bool SURIS_SALINTI(PostingRun& run, const db::MRM_DOK_Rec& document);

}  // namespace fleet
