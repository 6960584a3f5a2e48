// The run every posting routine goes through: its tables and transaction,
// the rows it reads once and keeps, its writes in slices, its failure.
#include "dialogs/mem.h"
#include "fleet/core/error_log.h"
#include "fleet/postings/changeover.h"
#include "fleet/postings/posting_steps.h"
#include "fleet/postings/postings.h"
#include "storage/whole_hold.h"
#include "tables/fleet_suite.h"
#include "tables/payroll.h"
#include "ui/warnings.h"

#include <QDate>
#include <QStringList>

#include <algorithm>
#include <cstring>

namespace fleet {

namespace {

using st::Decimal;
using namespace steps;

std::function<void(size_t)>& afterSlice() {
    static std::function<void(size_t)> hook;
    return hook;
}

// Rows of the run's writes a slice: each slice one round trip a table.
size_t& sliceRows() {
    static size_t rows = 2000;
    return rows;
}

// A kept row's name among the rows of its table: the key and its values.
QByteArray keyName(const st::Table& t, int key) { return char('k') + QByteArray::number(key) + ':' + t.keyOf(key); }

// The start of a name of a table's rows in the run's maps: the table and
// the key (-1: a name of the caller's).
void tableName(std::string& out, const st::Table& t, int key) {
    const st::Table* p = &t;
    out.assign(reinterpret_cast<const char*>(&p), sizeof p);
    out.append(reinterpret_cast<const char*>(&key), sizeof key);
}

// The bytes of the buffer's fields the key is made of, as stored.
void keyFieldBytes(std::string& out, const st::Table& t, int key) {
    tableName(out, t, key);
    const st::TableDecl& d = t.decl();
    for (const st::KeyComp& c : d.keys[size_t(key)].comps) {
        const st::FieldDecl& f = d.fields[size_t(c.field)];
        out.append(reinterpret_cast<const char*>(t.buffer()) + f.offset + size_t(c.element) * f.elemSize, f.elemSize);
    }
}

// The record a failure names, as the clerk would find it: the values of
// its table's first key.
QString rowText(const st::Table& t) {
    const st::TableDecl& d = t.decl();
    if (d.keys.empty()) return QString();
    QStringList parts;
    for (const st::KeyComp& c : d.keys[0].comps)
        parts << d.fieldLabel(c.field) + QLatin1Char(' ') + t.field(c.field, c.element).toString().trimmed();
    return parts.join(QStringLiteral(", "));
}

template <typename F>
void append(std::string& to, const F& field) {
    to.append(reinterpret_cast<const char*>(&field), sizeof field);
}

}  // namespace

namespace detail {
void setAfterSlice(std::function<void(size_t)> hook) { afterSlice() = std::move(hook); }
void setSliceRows(size_t rows) { sliceRows() = std::max<size_t>(1, rows); }
}  // namespace detail

struct PostingRun::Range {
    std::vector<KeptRow*> rows;
};

// A row of the slice under way, as a failure of its group would name it.
struct PostingRun::Queued {
    st::Table* table;
    uint8_t op;
    int64_t id, version;  // deleted as read; 0 added
    QByteArray image;
    QString place, file;
};

// A ledger line whose turnovers are still to go in, with the amounts of
// every line of its accounts so far and how many they are.
struct PostingRun::Turnover {
    db::CM01_Rec line;
    Decimal amount;
    int count = 0;
};

PostingRun::PostingRun(st::Context& ctx, Direction direction, int32_t insurer, int32_t user, int lockSeconds)
    : ctx_(ctx), dir_(direction), insurer_(insurer), user_(user), lockSeconds_(lockSeconds) {}

// A run not finished goes back first, then its holds, then its tables.
PostingRun::~PostingRun() {
    tx_.reset();
    for (st::Table* t : tables_) t->release();
}

void PostingRun::covers(const std::vector<db::F44A_Rec>& months) { months_ = months; }

bool PostingRun::begin() {
    tables_ = {&ctx_.table<db::DUT01>(), &ctx_.table<db::CM01>(),  &ctx_.table<db::SP>(),     &ctx_.table<db::SP_APY>(),
               &ctx_.table<db::ISL>(),   &ctx_.table<db::ISL2>(),  &ctx_.table<db::MRM1>(),   &ctx_.table<db::MRM_DOK>(),
               &ctx_.table<db::SURIS>(), &ctx_.table<db::VDR>(),   &ctx_.table<db::SUMDRK>(), &ctx_.table<db::F44B>(),
               &ctx_.table<db::F44A>(),  &ctx_.table<db::PAVAD>(), &ctx_.table<db::ZM01D>(),  &ctx_.table<db::ZM01DRK>(),
               &ctx_.table<db::ZIM14>()};
    uses_.emplace(tables_);
    if (!uses_->ok()) {
        fail(*uses_->failed(), QStringLiteral("CHECKOPEN"), uses_->failedName(), kGet);
        return finish();
    }
    periodEnd_ = app::mem().GLO_PERDAT;
    today_ = st::dayNumber(QDate::currentDate());
    auto& z = ctx_.table<db::ZIM14>();
    z.set(-1);
    if (!z.next()) z.clear();
    company_ = z.rec;
    ctx_.error().clear();
    if (periodEnd_ == 0) {
        // The one interruption the user sees: postings without an open
        // period are counted as later than it.
        ui::MessageRequest m;
        m.caption = QStringLiteral("Dėmesio");
        m.icon = ui::Icon::Exclamation;
        m.text = QStringLiteral(
            "APSKAITOS DUOMENŲ INTEGRALUMO KLAIDA! NETVARKINGI PERIODAI! DARBAS NEREKOMENDUOJAMAS.|"
            "Baigti darbą?");
        m.buttons = ui::B_YES | ui::B_NO;
        m.defaultButton = ui::B_YES;
        if (ui::messageSeam().ask(m) == ui::B_YES) ui::messageSeam().endProgram(1);
    }
    // The drivers' months held whole stand for every row the run changes:
    // taken before the transaction, so that no station waits for it while
    // it keeps the store's writers out.
    auto& months = ctx_.table<db::F44A>();
    if (!st::holdWhole(months, lockSeconds_)) {
        fail(months, QStringLiteral("PRADZIA"), QStringLiteral("F44A"), kGet);
        row_.clear();
        return finish();
    }
    std::vector<st::Table*> written(tables_.begin(), tables_.begin() + 14);
    tx_.emplace(ctx_);
    if (!tx_->begin(lockSeconds_, written)) {
        tx_.reset();
        fail(ctx_.table<db::DUT01>(), QStringLiteral("PRADZIA"), QStringLiteral("DUT01"), kGet);
        row_.clear();
        return finish();
    }
    readMonths();
    return !failed_ || finish();
}

// ---- what the run reads once

PostingRun::KeptRow& PostingRun::newRow(st::Table& t, const QString& place, const QString& file) {
    KeptRow& r = rows_.emplace_back();
    r.table = &t;
    const uint8_t* b = t.buffer();
    r.record.assign(b, b + t.decl().recordSize);
    r.place = r.taken = place;
    r.file = file;
    return r;
}

// A record read into the buffer as a kept row: the one kept of it already,
// or a new one, named by its key values when no row is yet.
PostingRun::KeptRow* PostingRun::readRow(st::Table& t, int key, const QString& place, const QString& file) {
    KeptRow*& at = byId_[{&t, t.position()}];
    if (!at) {
        KeptRow& r = newRow(t, place, file);
        r.id = t.position();
        r.version = t.version();
        r.present = true;
        at = &r;
    }
    names_.try_emplace({&t, keyName(t, key)}, at);
    return at;
}

PostingRun::Range* PostingRun::readRange(st::Table& t, int key, int range, const QString& place, const QString& file) {
    auto k = std::make_tuple(&t, key, t.keyOf(key, range));
    if (auto it = ranges_.find(k); it != ranges_.end()) return it->second.get();
    auto read = std::make_unique<Range>();
    const QByteArray keyValues = t.image();
    const bool ok = t.range(key, range, [&] {
        read->rows.push_back(readRow(t, key, place, file));
        return true;
    });
    t.setImage(keyValues);
    if (!ok) {
        fail(t, place, file, kGet);
        return nullptr;
    }
    return (ranges_[std::move(k)] = std::move(read)).get();
}

PostingRun::KeptRow* PostingRun::keep(st::Table& t, int key, int range, const QString& place, const QString& file) {
    if (failed_) return nullptr;
    // A run asks for the same few rows again and again: by the key's bytes
    // first, then by its values.
    thread_local std::string bytes;
    keyFieldBytes(bytes, t, key);
    if (auto it = byBytes_.find(bytes); it != byBytes_.end()) return it->second;
    const QByteArray name = keyName(t, key);
    KeptRow* row = nullptr;
    if (auto it = names_.find({&t, name}); it != names_.end()) {
        row = it->second;
    } else {
        if (!readRange(t, key, range, place, file)) return nullptr;
        if (auto at = names_.find({&t, name}); at != names_.end()) {
            row = at->second;
        } else {
            row = &newRow(t, place, file);
            names_[{&t, name}] = row;
        }
    }
    byBytes_.emplace(bytes, row);
    return row;
}

const std::vector<PostingRun::KeptRow*>* PostingRun::rangeOf(st::Table& t, int key, int range, const QString& place,
                                                             const QString& file) {
    if (failed_) return nullptr;
    Range* r = readRange(t, key, range, place, file);
    return r ? &r->rows : nullptr;
}

PostingRun::KeptRow* PostingRun::named(st::Table& t, const std::string& name) {
    thread_local std::string key;
    tableName(key, t, -1);
    key += name;
    auto it = named_.find(key);
    return it == named_.end() ? nullptr : it->second;
}

void PostingRun::name(st::Table& t, const std::string& name, KeptRow* row) {
    std::string key;
    tableName(key, t, -1);
    named_[key + name] = row;
}

PostingRun::KeptRow& PostingRun::keepNew(st::Table& t, const std::string& name, const QString& place, const QString& file) {
    KeptRow& r = newRow(t, place, file);
    this->name(t, name, &r);
    return r;
}

// The covered months' rows the routines read for each of them: the cards
// and payroll rows of the drivers and the pay lines of each month (of all
// its drivers at once when several are covered), each kind in one round
// trip.
void PostingRun::readMonths() {
    if (months_.empty() || monthsRead_) return;
    monthsRead_ = true;
    std::set<int16_t> drivers;
    std::map<std::pair<int, int>, std::set<int16_t>> byMonth;
    for (const db::F44A_Rec& m : months_) {
        drivers.insert(m.TN);
        byMonth[{m.MT, m.M}].insert(m.TN);
    }
    auto& z = ctx_.table<db::ZM01D>();
    std::vector<QByteArray> starts;
    for (int16_t tn : drivers) {
        z.clear();
        z.rec.TN = tn;
        cards_[tn] = z.rec;
        starts.push_back(z.image());
    }
    std::set<int16_t> found;
    if (!z.ranges(db::ZM01D::TN_KEY, 1, starts, [&] {
            if (found.insert(z.rec.TN).second) cards_[z.rec.TN] = z.rec;
            return true;
        }))
        return void(fail(z, QStringLiteral("NURASYMO_ANTR"), QStringLiteral("ZM01D"), kGet));
    // The payroll rows of kind 44, a driver's at a time.
    auto& d = ctx_.table<db::DUT01>();
    const int key = db::DUT01::GRAND_KEY;
    starts.clear();
    for (int16_t tn : drivers) {
        d.clear();
        d.rec.TN = tn;
        d.rec.DF = kWaybillKind;
        d.rec.DN = 1;
        auto k = std::make_tuple(&d, key, d.keyOf(key, 3));
        if (ranges_.count(k)) continue;
        ranges_[std::move(k)] = std::make_unique<Range>();
        starts.push_back(d.image());
    }
    const QString place = QStringLiteral("NURASYMO_ANTR:1"), file = QStringLiteral("DUT01");
    if (!d.ranges(key, 3, starts, [&] {
            ranges_.at(std::make_tuple(&d, key, d.keyOf(key, 3)))->rows.push_back(readRow(d, key, place, file));
            return true;
        }))
        return void(fail(d, place, file, kGet));
    // The pay lines: a month's at once when it has several drivers.
    auto& s = ctx_.table<db::SUMDRK>();
    std::vector<QByteArray> wide, narrow;
    for (const auto& [month, tns] : byMonth) {
        s.clear();
        s.rec.DF = kWaybillKind;
        s.rec.MT = int16_t(month.first);
        s.rec.M = uint8_t(month.second);
        if (tns.size() > 1) {
            wide.push_back(s.image());
            payRead_.insert({month.first, month.second, -1});
            continue;
        }
        s.rec.TN = *tns.begin();
        narrow.push_back(s.image());
        payRead_.insert({month.first, month.second, s.rec.TN});
    }
    if (!readPayLines(wide, 3)) return;
    readPayLines(narrow, 4);
}

// The pay lines of the ranges (kind, year, month and, for 4, the driver)
// by their lines, each line's in the order of its own key: by payment
// type, the first of a type first.
bool PostingRun::readPayLines(const std::vector<QByteArray>& starts, int range) {
    auto& s = ctx_.table<db::SUMDRK>();
    std::set<std::tuple<int, int, int, int, int32_t>> touched;
    const bool ok = s.ranges(db::SUMDRK::SSAD_KEY, range, starts, [&] {
        const auto k = std::make_tuple(int(s.rec.MT), int(s.rec.M), int(s.rec.TN), int(s.rec.D), int32_t(s.rec.NR));
        st::Position at;
        at.id = s.position();
        at.version = s.version();
        payLines_[k].push_back({s.rec, at});
        touched.insert(k);
        return true;
    });
    for (const auto& k : touched)
        std::stable_sort(payLines_[k].begin(), payLines_[k].end(), [](const PayLine& a, const PayLine& b) {
            return a.rec.DRK != b.rec.DRK ? a.rec.DRK < b.rec.DRK : a.at.id < b.at.id;
        });
    if (!ok) return fail(s, QStringLiteral("SUMDRK:1"), QStringLiteral("SUMDRK"), kGet);
    ctx_.error().clear();
    return true;
}

const std::vector<PostingRun::PayLine>& PostingRun::payLines(const db::F44B_Rec& line) {
    static const std::vector<PayLine> none;
    const int mt = line.MT, m = line.M, tn = line.TN;
    if (!payRead_.count({mt, m, -1}) && !payRead_.count({mt, m, tn})) {
        payRead_.insert({mt, m, tn});
        auto& s = ctx_.table<db::SUMDRK>();
        s.clear();
        s.rec.DF = kWaybillKind;
        s.rec.MT = line.MT;
        s.rec.M = line.M;
        s.rec.TN = line.TN;
        if (!readPayLines({s.image()}, 4)) return none;
    }
    auto it = payLines_.find(std::make_tuple(mt, m, tn, int(line.D), int32_t(line.NR)));
    return it == payLines_.end() ? none : it->second;
}

const db::ZM01D_Rec& PostingRun::driverCard(int16_t tn) {
    auto it = cards_.find(tn);
    if (it != cards_.end()) return it->second;
    auto& z = ctx_.table<db::ZM01D>();
    z.clear();
    z.rec.TN = tn;
    if (!z.get(db::ZM01D::TN_KEY)) z.clear();
    ctx_.error().clear();
    return cards_[tn] = z.rec;
}

// ---- the turnovers of ledger lines

bool PostingRun::bothSides(const db::CM01_Rec& c, Decimal amount) {
    if (failed_) return false;
    const bool next = periodEnd_ == 0 || c.DATA > periodEnd_;
    if (!next && inChangeover(company_, c.DATA)) return applyTurnover(Turnover{c, amount, 1});
    std::string k;
    k.reserve(48);
    append(k, c.DATA);
    append(k, c.STR);
    append(k, c.RK);
    append(k, c.ST);
    append(k, c.OBJEKTAS);
    append(k, c.SSAK);
    append(k, c.SSAD);
    auto [it, made] = turnoverAt_.try_emplace(std::move(k), turnovers_.size());
    if (made) turnovers_.push_back({c, Decimal(), 0});
    Turnover& t = turnovers_[it->second];
    t.amount = t.amount + amount;
    ++t.count;
    return true;
}

// Both sides of a line into the accounts; the log lines of what the walk
// goes on after stand for each line that went in.
bool PostingRun::applyTurnover(const Turnover& t) {
    noteTimes_ = t.count;
    AccountPosting p{.date = t.line.DATA,
                     .costItem = t.line.STR,
                     .salesDirection = t.line.RK,
                     .department = t.line.ST,
                     .object = t.line.OBJEKTAS,
                     .credit = t.amount,
                     .debit = Decimal(),
                     .sign = mark(),
                     .account = t.line.SSAK.str()};
    bool ok = SASK_KOR(*this, p);
    if (ok) {
        p.credit = Decimal();
        p.debit = t.amount;
        p.account = t.line.SSAD.str();
        ok = SASK_KOR(*this, p);
    }
    noteTimes_ = 1;
    return ok;
}

bool PostingRun::applyTurnovers() {
    std::vector<Turnover> all;
    all.swap(turnovers_);
    turnoverAt_.clear();
    for (const Turnover& t : all)
        if (!applyTurnover(t)) return false;
    return !failed_;
}

// ---- the run's writes

bool PostingRun::add(st::Table& t, const QString& place, const QString& file) {
    if (failed_) return false;
    if (!adds_.add(t)) return fail(t, place, file, kAdd);
    queued_.push_back({&t, kAdd, 0, 0, t.image(), place, file});
    return queued_.size() < sliceRows() || sendSlice();
}

bool PostingRun::remove(st::Table& t, const st::Position& at, const QString& place, const QString& file) {
    if (failed_) return false;
    if (!dels_.del(t, at)) return fail(t, place, file, kDelete);
    queued_.push_back({&t, kDelete, at.id, at.version, t.image(), place, file});
    return queued_.size() < sliceRows() || sendSlice();
}

// The slice's deletes, then its adds; a failure is named by the row of it.
bool PostingRun::sendSlice() {
    if (failed_) return false;
    if (queued_.empty()) return true;
    if (!dels_.send()) return sendFailed(dels_.failed(), dels_.failedId(), kDelete);
    if (!adds_.send()) return sendFailed(adds_.failed(), 0, kAdd);
    queued_.clear();
    ++slices_;
    if (afterSlice()) afterSlice()(slices_);
    return true;
}

// The row whose write failed: a delete by its record, an add found by
// adding the failed table's rows again one by one (the failed group left
// the transaction usable), the first that fails being the one.
bool PostingRun::sendFailed(const char* label, int64_t id, uint8_t op) {
    const st::ErrorState why = ctx_.error();
    auto ofTable = [&](const Queued& q) { return q.op == op && std::strcmp(q.table->label(), label) == 0; };
    const Queued* named = nullptr;
    for (const Queued& q : queued_)
        if (ofTable(q) && (op == kAdd || q.id == id)) {
            named = &q;
            break;
        }
    if (!named) {
        st::Table& t = *tables_.front();
        return fail(t, QStringLiteral("PABAIGA"), QString::fromLatin1(label), op);
    }
    if (op == kAdd && why.code != st::E_HELD && why.code != st::E_CHANGED) {
        for (const Queued& q : queued_) {
            if (!ofTable(q)) continue;
            q.table->setImage(q.image);
            if (!q.table->add()) return fail(*q.table, q.place, q.file, op);
        }
    }
    named->table->setImage(named->image);
    ctx_.error() = why;
    // Gone, changed or held elsewhere: which of them is told.
    if (op == kDelete && why.code == st::E_CHANGED) st::whyNotWritten(*named->table, named->id, named->version);
    return fail(*named->table, named->place, named->file, op);
}

bool PostingRun::writeKept(st::Table* only) {
    if (failed_) return false;
    st::PutGroup puts(SIZE_MAX, st::Undo::Caller);
    std::vector<KeptRow*> put;
    for (KeptRow& r : rows_) {
        if (!r.table || (only && r.table != only) || !r.dirty || (r.id == 0 && !r.present)) continue;
        st::Table& t = *r.table;
        std::copy(r.record.begin(), r.record.end(), t.buffer());
        st::Position at;
        at.id = r.id;
        at.version = r.version;
        if (r.id == 0) {
            if (!add(t, r.place, r.file)) return false;
        } else if (!r.present) {
            if (!remove(t, at, r.place, r.file)) return false;
        } else {
            if (!puts.putAsRead(t, at)) return fail(t, r.place, r.file, kPut);
            put.push_back(&r);
        }
        r.dirty = false;
    }
    if (!sendSlice()) return false;
    if (!puts.send()) {
        auto it = std::find_if(put.begin(), put.end(), [&](KeptRow* r) {
            return r->id == puts.failedId() && std::strcmp(r->table->label(), puts.failed()) == 0;
        });
        KeptRow* r = it == put.end() ? put.front() : *it;
        st::Table& t = *r->table;
        // Kept elsewhere or changed there since the run read it: told at
        // the place it was taken, where the run would have waited for it.
        const bool elsewhere = ctx_.errorCode() == st::E_CHANGED;
        if (elsewhere) st::whyNotWritten(t, r->id, r->version);
        std::copy(r->record.begin(), r->record.end(), t.buffer());
        return fail(t, elsewhere ? r->taken : r->place, r->file, kPut);
    }
    if (only) forget(only);
    return true;
}

// What the run kept of the table is read again when next asked for.
void PostingRun::forget(st::Table* only) {
    for (KeptRow& r : rows_)
        if (r.table == only) r.table = nullptr;
    std::erase_if(names_, [&](const auto& n) { return n.first.first == only; });
    std::string mine;
    tableName(mine, *only, 0);
    const std::string table = mine.substr(0, sizeof only);
    std::erase_if(byBytes_, [&](const auto& n) { return n.first.compare(0, table.size(), table) == 0; });
    std::erase_if(named_, [&](const auto& n) { return n.first.compare(0, table.size(), table) == 0; });
    std::erase_if(byId_, [&](const auto& n) { return n.first.first == only; });
    std::erase_if(ranges_, [&](const auto& n) { return std::get<0>(n.first) == only; });
}

bool PostingRun::settle(st::Table& t) {
    // The chart is read by what comes next: its turnovers go in first.
    if (&t == &ctx_.table<db::SP>() && !applyTurnovers()) return false;
    return writeKept(&t);
}

void PostingRun::letGo(st::Table& t) {
    t.release();
    std::erase_if(held_, [&t](const auto& h) { return h.first == &t; });
}

bool PostingRun::holdOnce(st::Table& t) {
    const std::pair<const st::Table*, int64_t> row{&t, t.position()};
    if (held_.count(row)) return true;
    if (!t.holdCurrent(lockSeconds_)) return false;
    held_.insert(row);
    return true;
}

// ---- the run's end

bool PostingRun::fail(st::Table& t, const QString& place, const QString& file, uint8_t operation) {
    if (failed_) return false;
    failed_ = true;
    error_ = ctx_.error();
    if (error_.code == 0) error_.code = st::E_FILE_SYSTEM, error_.text = QStringLiteral("nežinoma klaida");
    image_ = QString::fromLatin1(t.image().toHex());
    row_ = rowText(t);
    place_ = place;
    file_ = file;
    operation_ = operation;
    return false;
}

void PostingRun::note(const QString& image, const QString& place, const QString& file, const QString& text) {
    const st::ErrorState before = ctx_.error();
    ctx_.error().code = st::E_NOT_FOUND;
    ctx_.error().text = text;
    for (int i = 0; i < noteTimes_; ++i) KLAIDAIRASANT_LOG(ctx_, image, place, file, kGet);
    ctx_.error() = before;
}

bool PostingRun::finish() {
    if (!failed_ && tx_ && applyTurnovers()) writeKept(nullptr);
    if (!failed_ && tx_) {
        const bool kept = tx_->commit();
        tx_.reset();
        if (kept) {
            for (st::Table* t : tables_) t->release();
            return true;
        }
        fail(ctx_.table<db::DUT01>(), QStringLiteral("PABAIGA"), QStringLiteral("DUT01"), kPut);
        row_.clear();
    }
    // Rolled back before the log is written and the user told: neither may
    // go back with the run's changes, nor wait on its locks.
    tx_.reset();
    for (st::Table* t : tables_) t->release();
    ctx_.error() = error_;
    KLAIDAIRASANT_LOG(ctx_, image_, place_, file_, operation_);
    // The table, and the row of it, the run stopped at.
    const QString where = file_.toUpper() + (row_.isEmpty() ? QString() : QStringLiteral(" (") + row_ + QLatin1Char(')'));
    // A row another station changed or took back first is told as a
    // change made there (warning 15 for error 89).
    const QString why =
        error_.code == st::E_HELD ? QStringLiteral("Įrašas užimtas kitoje darbo vietoje: ") + where + QLatin1Char('.')
        : error_.code == st::E_CHANGED
            ? ui::buildWarning(15, st::E_CHANGED, QString(), QString(), QString()).msg.text + QStringLiteral("|Byla: ") + where +
                  QLatin1Char('.')
            : QStringLiteral("Įvyko klaida įrašant pakeitimus į bylą: ") + where + QStringLiteral(".|") + ui::errorText(error_);
    failure_ = why + QStringLiteral("|Apskaitos įrašai nepakeisti.");
    ui::MessageRequest m;
    m.caption = QStringLiteral("Klaida");
    m.icon = ui::Icon::Exclamation;
    m.text = failure_;
    ui::messageSeam().ask(m);
    return false;
}

}  // namespace fleet
