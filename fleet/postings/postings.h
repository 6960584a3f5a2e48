// Carrying a waybill line into the suite's accounting: the driver's payroll
// rows, the month's ledger lines with the account and partner turnovers
// beside them, and the vehicle's mileage; and taking all of it back when a
// line or a driver's month is deleted.
//
// Every routine runs through one PostingRun: the direction (rows keep the
// mark they were written with, 0 posted, 1 taken back), the one transaction
// over every table written, with its lock time-out, and the error log.  The
// run reads each table's rows for the range it covers once and changes
// them in memory; its adds, rewrites and deletes go in groups, a slice of
// them at a time, all in its one transaction.  Posting runs of two
// stations go one after the other: each holds the drivers' months (F44A)
// whole for its length, so the turnover rows one reads are the ones it
// writes.  A failure ends the whole run: the transaction is rolled back,
// the place of the failure goes to the error log as one entry and the user
// is told which table and row it was.
#pragma once

#include "storage/add_group.h"
#include "storage/context.h"
#include "storage/transaction.h"
#include "storage/values.h"
#include "tables/accounting.h"
#include "tables/employees.h"
#include "tables/fleet.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

#include <QString>

#include <any>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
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

    // The drivers' months the run posts or takes back, when it knows them
    // before it begins: the rows of them it reads (payroll rows, cards, pay
    // lines) are then read for all of them in a few statements, and a
    // month of several drivers is read once for them all.
    void covers(const std::vector<db::F44A_Rec>& months);
    // Opens the tables, holds the drivers' months and begins the
    // transaction; false (failure() set) when a table cannot be opened,
    // another station's posting run keeps the months past the time-out or
    // the transaction cannot begin.
    bool begin();
    // Writes what the run keeps and commits; false when the run failed or
    // the commit did.  A failed run is rolled back, logged and shown here,
    // once.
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
    int32_t today() const { return today_; }
    const db::ZIM14_Rec& company() const { return company_; }

    // Holds the current record of `t` against other stations, unless the
    // run holds it already (then the buffer is left as read); every hold
    // lasts until the run ends.  False: held elsewhere past the time-out or
    // gone (the context's error says which).  For the rows a run changes
    // one by one (a partner's documents).
    bool holdOnce(st::Table& t);
    // Lets go of every hold of `t` (rows the run deleted).
    void letGo(st::Table& t);

    // A row the run changes again and again (a turnover, a month row, a
    // register, a payroll row): changed in memory and written once when the
    // run writes.
    struct KeptRow {
        st::Table* table = nullptr;
        std::vector<uint8_t> record;
        int64_t id = 0;        // its row in the table; 0: not there yet
        int64_t version = 0;   // as the run read it
        bool present = false;  // there (or to be added) when the run ends
        bool dirty = false;
        QString place, file;  // where its write is logged
        QString taken;        // where the run took it: a row another station
                              // keeps or changed is logged there
        template <typename R>
        R& as() {
            static_assert(alignof(R) == 1);
            return *reinterpret_cast<R*>(record.data());
        }
    };
    // The kept row of `t` whose values of `key` are the buffer's.  The
    // records whose first `range` components of the key are the buffer's
    // are read at once the first time the run asks for one of them, and
    // kept from then on.  A row that is not there is one to add, made of
    // the buffer (present false).  nullptr: the run failed.
    KeptRow* keep(st::Table& t, int key, int range, const QString& place, const QString& file);
    // The kept rows of that range in the key's order, read the first time;
    // nullptr: the run failed.
    const std::vector<KeptRow*>* rangeOf(st::Table& t, int key, int range, const QString& place, const QString& file);
    // Kept rows found by a name of the caller's (a row matched by more than
    // its key; any bytes): the row of the name, nullptr before it is named;
    // the name given to a row; a new row to add, made of the buffer, by
    // that name.
    KeptRow* named(st::Table& t, const std::string& name);
    void name(st::Table& t, const std::string& name, KeptRow* row);
    KeptRow& keepNew(st::Table& t, const std::string& name, const QString& place, const QString& file);

    // A value read once a run (an account's group, a setting): `read`
    // gives it the first time it is asked for by `name`.
    template <typename F>
    auto remembered(const QString& name, F read) -> decltype(read()) {
        using V = decltype(read());
        if (auto it = memo_.find(name); it != memo_.end()) return std::any_cast<V>(it->second);
        V v = read();
        memo_[name] = v;
        return v;
    }
    // A driver's card (cleared when there is none), read once a run.
    const db::ZM01D_Rec& driverCard(int16_t tn);
    // A line's pay lines (kind 44) in key order with where each was read,
    // from its driver's month read once a run.
    struct PayLine {
        db::SUMDRK_Rec rec;
        st::Position at;
    };
    const std::vector<PayLine>& payLines(const db::F44B_Rec& line);

    // The run's adds and deletes, sent a slice at a time: the buffer's
    // record added, the record read at `at` deleted as it was read.  False:
    // the run failed.
    bool add(st::Table& t, const QString& place, const QString& file);
    bool remove(st::Table& t, const st::Position& at, const QString& place, const QString& file);

    // A ledger line's amount into the turnovers of its credit and debit
    // accounts (SASK_KOR of each side).  The amounts of lines of the same
    // accounts, date and registers add up, so they go into the turnovers
    // together when the run writes; during the currency changeover, whose
    // euro balances move a posting at a time, at once.
    bool bothSides(const db::CM01_Rec& line, st::Decimal amount);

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
    struct Range;
    struct Queued;
    bool writeKept(st::Table* only);
    struct Turnover;
    bool applyTurnover(const Turnover& t);
    bool applyTurnovers();
    bool sendSlice();
    bool sendFailed(const char* label, int64_t id, uint8_t op);
    KeptRow& newRow(st::Table& t, const QString& place, const QString& file);
    KeptRow* readRow(st::Table& t, int key, const QString& place, const QString& file);
    Range* readRange(st::Table& t, int key, int range, const QString& place, const QString& file);
    void readMonths();
    void forget(st::Table* only);

    st::Context& ctx_;
    Direction dir_;
    int32_t insurer_, user_;
    int lockSeconds_;
    int32_t periodEnd_ = 0, today_ = 0;
    db::ZIM14_Rec company_{};
    bool failed_ = false;
    QString failure_;
    st::ErrorState error_;
    QString image_, place_, file_, row_;
    uint8_t operation_ = 0;
    int noteTimes_ = 1;  // log lines a note stands for (turnovers that went in together)
    std::vector<st::Table*> tables_;
    std::optional<ui::TableUses> uses_;
    std::optional<st::Transaction> tx_;  // while begun
    std::set<std::pair<const st::Table*, int64_t>> held_;
    // The kept rows in the order the run took them, and how it finds them:
    // by name ("k" and the key index and values, or "n" and the caller's
    // name), by record, by range.
    std::deque<KeptRow> rows_;
    std::map<std::pair<st::Table*, QByteArray>, KeptRow*> names_;
    // The same found again by the stored bytes of the key's fields (the
    // same bytes, the same key values), and the caller's names: without
    // the key values made each time.
    std::unordered_map<std::string, KeptRow*> byBytes_, named_;
    std::map<std::pair<const st::Table*, int64_t>, KeptRow*> byId_;
    std::map<std::tuple<st::Table*, int, QByteArray>, std::unique_ptr<Range>> ranges_;
    std::map<QString, std::any> memo_;
    // The months told by covers(), and what is read of them.
    std::vector<db::F44A_Rec> months_;
    bool monthsRead_ = false;
    std::unordered_map<int32_t, db::ZM01D_Rec> cards_;
    // The pay lines read, by line (year, month, driver, day, number), and
    // the drivers' months read (driver -1: all of the month).
    std::map<std::tuple<int, int, int, int, int32_t>, std::vector<PayLine>> payLines_;
    std::set<std::tuple<int, int, int>> payRead_;
    bool readPayLines(const std::vector<QByteArray>& starts, int range);
    // Turnovers still to go in, by line.
    std::vector<Turnover> turnovers_;
    std::unordered_map<std::string, size_t> turnoverAt_;
    // The writes of the slice under way, and the rows sent in earlier
    // slices that a failure may need to name.
    st::AddGroup adds_{SIZE_MAX};
    st::DelGroup dels_{SIZE_MAX, st::Undo::Caller};
    std::vector<Queued> queued_;
    size_t slices_ = 0;
};

// Called after each slice of a run's writes is sent (numbered from 1); the
// two-process tests stop a station there.
namespace detail {
void setAfterSlice(std::function<void(size_t)> hook);
void setSliceRows(size_t rows);
}  // namespace detail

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
// The same for every line of a driver's month, and the month's row, as
// they are stored: the row as the caller read it (gone or changed: the same
// refusal), each line and pay line deleted as the run read it.  A month
// another station's posting run keeps past the time-out is told held.
TakeBack takeBackMonth(st::Context& ctx, const db::F44A_Rec& month, int32_t insurer, int lockSeconds = 10);
// The same for several drivers' months in one run: the rows of each table
// are read once for all of them (a period's at once), and when any month is
// not as the caller read it nothing is taken back.
TakeBack takeBackMonths(st::Context& ctx, const std::vector<db::F44A_Rec>& months, int32_t insurer, int lockSeconds = 10);

}  // namespace fleet
