// Carrying a waybill line into the suite's accounting: the driver's payroll
// rows, the month's ledger lines with the account and partner turnovers
// beside them, and the vehicle's mileage; and taking all of it back when a
// line or a driver's month is deleted.
//
// Every routine runs through one PostingRun: the direction (rows keep the
// mark they were written with, 0 posted, 1 taken back), the one transaction
// over every table written, with its lock time-out, and the error log.  A
// failure ends the whole run: the transaction is rolled back, the place of
// the failure goes to the error log as one entry and the user is told.
#pragma once

#include "storage/context.h"
#include "storage/transaction.h"
#include "storage/values.h"
#include "tables/fleet.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

#include <QString>

#include <any>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace fleet {

enum class Direction : uint8_t { Post = 0, TakeBack = 1 };

class PostingRun {
public:
    // insurer: the social-insurance institution's partner code (the waybill
    // windows' accounts check finds it); user: who writes the ledger lines.
    PostingRun(st::Context& ctx, Direction direction, int32_t insurer, int32_t user, int lockSeconds = 10);
    ~PostingRun();
    PostingRun(const PostingRun&) = delete;
    PostingRun& operator=(const PostingRun&) = delete;

    // Opens the tables and begins the transaction; false (failure() set) when
    // a table cannot be opened or the transaction cannot begin.
    bool begin();
    // Commits; false when the run failed or the commit did.  A failed run is
    // rolled back, logged and shown here, once.
    bool finish();

    st::Context& ctx() { return ctx_; }
    Direction direction() const { return dir_; }
    bool takingBack() const { return dir_ == Direction::TakeBack; }
    // "0" or "1", the mark of the rows this run writes.
    QString mark() const { return takingBack() ? QStringLiteral("1") : QStringLiteral("0"); }
    int32_t insurer() const { return insurer_; }
    int32_t user() const { return user_; }
    int lockSeconds() const { return lockSeconds_; }
    int32_t periodEnd() const { return periodEnd_; }
    const db::ZIM14_Rec& company() const { return company_; }

    // Holds the current record of `t` against other stations, unless the
    // run holds it already (then the buffer is left as read); every hold
    // lasts until the run ends.  False: held elsewhere past the time-out or
    // gone (the context's error says which).
    bool holdOnce(st::Table& t);
    // Lets go of every hold of `t` (rows the run deleted).
    void letGo(st::Table& t);

    // A row the run changes again and again (a turnover, a month row, a
    // register): read and held on first use by `key` from the values in the
    // table's buffer, then changed in memory and written once when the run
    // finishes.  `name` tells the rows of one table apart; a failed write
    // is logged with `place`.
    struct KeptRow {
        std::vector<uint8_t> record;
        int64_t id = 0;        // its row in the table; 0: not there yet
        bool present = false;  // there (or to be added) when the run ends
        bool dirty = false;
        QString place, file;
        template <typename R>
        R& as() {
            static_assert(alignof(R) == 1);
            return *reinterpret_cast<R*>(record.data());
        }
    };
    // nullptr: the run failed.
    KeptRow* keep(st::Table& t, int key, const QString& name, const QString& place, const QString& file);
    // The kept row of that name, nullptr before its first use; and the row
    // in the table's buffer kept under a name (read and held by the caller,
    // or not there: present false).
    KeptRow* kept(st::Table& t, const QString& name);
    KeptRow& keepBuffer(st::Table& t, const QString& name, bool present, const QString& place, const QString& file);
    // A value read once a run (a driver's card, an account's group, a
    // setting): `read` gives it the first time it is asked for by `name`.
    template <typename F>
    auto remembered(const QString& name, F read) -> decltype(read()) {
        using V = decltype(read());
        if (auto it = memo_.find(name); it != memo_.end()) return std::any_cast<V>(it->second);
        V v = read();
        memo_[name] = v;
        return v;
    }
    // Writes the kept rows of `t` now and forgets them (before another
    // routine changes that table by itself); false: the run failed.
    bool settle(st::Table& t);

    bool failed() const { return failed_; }
    const QString& failure() const { return failure_; }
    // The run's end: the context's pending error, with the record image, the
    // place and the table, is kept for the log; false is returned so callers
    // can `return fail(...)`.
    bool fail(st::Table& t, const QString& place, const QString& file, uint8_t operation);
    // A line in the error log for what the run goes on after (a missing
    // partner, an account walk that ends early).
    void note(const QString& image, const QString& place, const QString& file, const QString& text);

private:
    st::Context& ctx_;
    Direction dir_;
    int32_t insurer_, user_;
    int lockSeconds_;
    int32_t periodEnd_ = 0;
    db::ZIM14_Rec company_{};
    bool failed_ = false;
    QString failure_;
    st::ErrorState error_;
    QString image_, place_, file_;
    uint8_t operation_ = 0;
    std::vector<st::Table*> tables_;
    std::optional<ui::TableUses> uses_;
    std::optional<st::Transaction> tx_;  // while begun
    std::set<std::pair<const st::Table*, int64_t>> held_;
    std::map<std::pair<st::Table*, QString>, KeptRow> kept_;
    std::vector<std::pair<st::Table*, QString>> keptOrder_;
    bool writeKept(st::Table* only);
    std::map<QString, std::any> memo_;
};

// ---- account turnovers

struct AccountPosting {
    int32_t date = 0;            // the ledger line's date
    int16_t costItem = 0;        // CM0:STR
    int16_t salesDirection = 0;  // CM0:RK
    int16_t department = 0;      // CM0:ST
    int32_t object = 0;          // CM0:OBJEKTAS
    st::Decimal credit, debit;
    QString sign;  // "0" adds, "1" takes back, other: no change
    QString account;
    // Read only by the euro balance rule of the currency changeover (the
    // waybill posting leaves them 0): the reserved amount, the three kinds
    // and the document kind of the entry.
    st::Decimal reserved;
    int32_t kind1 = 0, kind2 = 0, kind3 = 0, documentKind = 0;
};

// SASK_KOR: the amounts into the account and every account above it (SP,
// a month row each in SP_APY) and, for expense and income accounts kept
// without analytic detail, into ISL and ISL2.  A blank account is ignored.
// The walk ends at a top account, an account of level 0, an account met
// twice or a missing account (the last three leave a log line).  During the
// currency changeover a posting of the open period dated before the
// changeover also moves the accounts' euro balances (changeover.h).
bool SASK_KOR(PostingRun& run, const AccountPosting& p);
bool ISL_KOR(PostingRun& run, const AccountPosting& p, int group, bool next);
bool ISL2_KOR(PostingRun& run, const AccountPosting& p, int group, bool next);

// ---- partner settlements

struct PartnerPosting {
    int16_t kind = 0;
    int32_t number = 0;
    int32_t date = 0, due = 0;
    st::Decimal creditBase, debitBase;
    int16_t currency = 0;
    int32_t partner = 0;
    st::Decimal credit, debit;
    QString series;
};

// MOK_TVRM: the amounts into the partner's turnovers and balance (MRM1) and
// its document (MRM_DOK).  A partner that does not exist changes nothing and
// leaves a log line.  Due before the changeover date during the currency
// changeover, the balances are kept in both currencies and the open
// documents of a partner whose account links settlements follow the balance
// (changeover.h).
bool MOK_TVRM(PostingRun& run, const PartnerPosting& p);

// ---- waybill lines

// NURASYMO_ANTR: the line's pay lines into the driver's payroll rows.
bool NURASYMO_ANTR(PostingRun& run, const db::F44A_Rec& month, const db::F44B_Rec& line);
// KURO_NURASYMAS: the line's ledger lines with their turnovers, and its
// mileage.  Call after NURASYMO_ANTR for the same line.
bool KURO_NURASYMAS(PostingRun& run, const db::F44A_Rec& month, const db::F44B_Rec& line);

// The days a line's payroll row carries: AD - ROUND(PDK / 8.2, 0.1).
st::Decimal lineDays(const db::F44B_Rec& line);
// The work entry's quantity by the pricing mark.
st::Decimal workQuantity(const db::F44B_Rec& line);

// ---- what the waybill windows call

struct TakeBack {
    bool ok = false;
    QString message;  // shown already when not ok
};

// Deletes a waybill line and takes its postings back, with its pay lines of
// kind 44 and the month's write-off mark, in one transaction; nothing of it
// is kept when any part fails.  `line` is the caller's copy: the stored line
// is held, read and deleted before anything is taken back, and a line gone
// or no longer as the copy (taken back or changed at another station) is
// taken back by nobody but that station, the caller told so.
TakeBack takeBackLine(st::Context& ctx, const db::F44A_Rec& month, const db::F44B_Rec& line, int32_t insurer,
                      int lockSeconds = 10);
// The same for every line of a driver's month, and the month's row: the
// row as the caller read it first (gone or changed: the same refusal), then
// each line as it is stored when its row is taken; a line another station
// took back meanwhile is not taken back again.
TakeBack takeBackMonth(st::Context& ctx, const db::F44A_Rec& month, int32_t insurer, int lockSeconds = 10);

}  // namespace fleet
