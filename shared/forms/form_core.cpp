#include "forms/form_core.h"

#include "integrity/integrity.h"
#include "report/picture.h"
#include "storage/transaction.h"
#include "ui/warnings.h"

#include <QStringList>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

namespace fm {

QString dateText(int32_t day, const QString& picture) {
    if (day == 0) return QString();
    return rpt::format(picture, rpt::Value(int64_t(day))).trimmed();
}

bool parseDate(const QString& text, int32_t* day) {
    const QString s = text.trimmed();
    if (s.isEmpty()) {
        *day = 0;
        return true;
    }
    for (const char* f : {"yyyy.MM.dd", "yyyy-MM-dd", "yyyy.M.d", "yyyy-M-d", "yyyyMMdd", "dd.MM.yyyy", "d.M.yyyy"}) {
        const QDate d = QDate::fromString(s, QString::fromLatin1(f));
        if (d.isValid()) {
            const int32_t n = st::dayNumber(d);
            if (n == 0) return false;
            *day = n;
            return true;
        }
    }
    return false;
}

QString timeText(int32_t time, const QString& picture) {
    if (time == 0) return QString();
    return rpt::format(picture, rpt::Value(int64_t(time))).trimmed();
}

bool parseTime(const QString& text, int32_t* time) {
    const QString s = text.trimmed();
    if (s.isEmpty()) {
        *time = 0;
        return true;
    }
    for (const char* f : {"H:mm", "H:mm:ss", "HHmm", "H.mm"}) {
        const QTime t = QTime::fromString(s, QString::fromLatin1(f));
        if (t.isValid()) {
            *time = st::timeNumber(t);
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- copies

RecordCopy RecordCopy::of(const st::Table& t) {
    RecordCopy c;
    c.image = QByteArray(reinterpret_cast<const char*>(t.buffer()), int(t.decl().recordSize));
    for (size_t m = 0; m < t.decl().memos.size(); ++m)
        c.memos.push_back(t.decl().memos[m].blob ? t.blob(int(m)) : t.memo(int(m)).toUtf8());
    return c;
}

void RecordCopy::into(st::Table& t) const {
    if (image.size() == int(t.decl().recordSize)) std::memcpy(t.buffer(), image.constData(), size_t(image.size()));
    for (size_t m = 0; m < memos.size() && m < t.decl().memos.size(); ++m) {
        if (t.decl().memos[m].blob) t.setBlob(int(m), memos[m]);
        else t.setMemo(int(m), QString::fromUtf8(memos[m]));
    }
}

namespace {

std::mutex& historyMutex() {
    static std::mutex m;
    return m;
}
std::map<std::pair<const st::TableDecl*, QString>, RecordCopy>& histories() {
    static std::map<std::pair<const st::TableDecl*, QString>, RecordCopy> h;
    return h;
}

}  // namespace

RecordCopy historyCopy(const st::Table& t, const QString& name) {
    std::lock_guard lock(historyMutex());
    auto it = histories().find({&t.decl().base(), name});
    if (it != histories().end()) return it->second;
    // A cleared record: zeros, blank strings, empty memos.
    RecordCopy c;
    c.image = QByteArray(int(t.decl().recordSize), '\0');
    for (const auto& f : t.decl().fields)
        if (f.type == st::FType::String) std::memset(c.image.data() + f.offset, ' ', f.size());
    c.memos.resize(t.decl().memos.size());
    return c;
}

void setHistoryCopy(const st::Table& t, const QString& name) {
    RecordCopy c = RecordCopy::of(t);
    std::lock_guard lock(historyMutex());
    histories()[{&t.decl().base(), name}] = std::move(c);
}

void clearHistoryCopies() {
    std::lock_guard lock(historyMutex());
    histories().clear();
}

QString actionTitle(int request) {
    switch (request) {
        case R_INSERT: return QStringLiteral("Naujo įrašo įvedimas");
        case R_CHANGE: return QStringLiteral("Įrašo redagavimas");
        case R_DELETE: return QStringLiteral("Įrašo įšalinimas");
        case R_VIEW: return QStringLiteral("View Record");
        default: return QString();
    }
}

QString recordTitle(int request) {
    switch (request) {
        case R_INSERT: return QStringLiteral("Naujas įrašas");
        case R_CHANGE: return QStringLiteral("Redaguojamas įrašas");
        case R_DELETE: return QStringLiteral("Šalinamas įrašas");
        default: return QString();
    }
}

// ---------------------------------------------------------------- the form

FormCore::FormCore(st::Context& ctx, st::Table& t, const FormDecl& d) : ctx_(ctx), t_(t), d_(d), call_(ctx) {}

FormCore::~FormCore() { finish(); }

void FormCore::finish() {
    if (!closed_) closing();
    call_.finish();
}

bool FormCore::prepare() {
    if (d_.serves && !d_.serves(call_.request)) {
        call_.response = RS_CANCELLED;
        return false;
    }
    ri::RISNAP(t_);
    takeCopy();
    if (call_.request != R_INSERT) return true;
    copy_.into(t_);
    if (d_.prime) d_.prime(t_);
    takeCopy();
    if (d_.autoKey < 0) return true;
    if (!reserveNumber()) {
        call_.response = RS_CANCELLED;
        return false;
    }
    return true;
}

bool addNumbered(st::Table& t, int key, int attempts, bool* readFailed, const std::function<void(st::Table&)>& mark) {
    if (readFailed) *readFailed = false;
    const st::KeyDecl& k = t.decl().keys[size_t(key)];
    const int numbered = k.comps.back().field;
    const st::FieldDecl& nf = t.decl().fields[size_t(numbered)];
    const QByteArray base = t.image();
    // The leading components of the key, as primed.
    auto leadingEqual = [&] {
        for (size_t c = 0; c + 1 < k.comps.size(); ++c) {
            const st::FieldDecl& f = t.decl().fields[size_t(k.comps[c].field)];
            uint32_t off = f.offset + uint32_t(k.comps[c].element) * f.elemSize;
            if (std::memcmp(t.buffer() + off, base.constData() + off, f.elemSize) != 0) return false;
        }
        return true;
    };
    for (int attempt = 0; attempt < attempts; ++attempt) {
        t.setImage(base);
        uint8_t* p = t.buffer() + nf.offset;
        switch (nf.type) {
            case st::FType::Byte: p[0] = 0xFF; break;
            case st::FType::Short: *reinterpret_cast<st::Short*>(p) = int16_t(INT16_MAX); break;
            default: *reinterpret_cast<st::Long*>(p) = int32_t(INT32_MAX); break;
        }
        t.setFrom(key);
        int64_t number = 1;
        if (t.previous()) {
            if (leadingEqual()) number = t.field(numbered).toLongLong() + 1;
        } else if (t.context().errorCode() != st::E_EOF) {
            t.setImage(base);
            if (readFailed) *readFailed = true;
            return false;
        }
        // Rows of other tables that still name a number as theirs (left by
        // a delete of older days) would show as the new record's own.
        if (k.comps.size() == 1) {
            int64_t linked = 0;
            if (!t.context().highestLinked(t, numbered, linked)) {
                t.setImage(base);
                if (readFailed) *readFailed = true;
                return false;
            }
            number = std::max(number, linked + 1);
        }
        t.setImage(base);
        // A number beyond the field's range is a failed attempt, never a
        // wrapped-around code.
        if (!t.setField(numbered, QVariant::fromValue<qlonglong>(number))) continue;
        const QByteArray numberedImage = t.image();
        if (mark) mark(t);
        if (t.add()) {
            if (mark) t.setImage(numberedImage);
            return true;
        }
        // Inside a transaction only a clash with another station's number
        // is tried again: after any other failure the server has given the
        // transaction up, and the caller begins it anew.
        if (t.context().inTransaction() && t.context().errorCode() != st::E_DUPLICATE) break;
    }
    t.setImage(base);
    return false;
}

bool FormCore::reserveNumber() {
    for (;;) {
        copy_.into(t_);
        bool readFailed = false, added;
        {
            // With rows of other tables, they and the add are one
            // transaction, rolled back as this scope ends unless committed:
            // before any warning, so nothing of a failed try is left.
            st::Transaction tx(ctx_);
            ri::SideWrites side;
            bool begun = true;
            if (d_.reserveSide) {
                side = d_.reserveSide(t_);
                std::vector<st::Table*> tables{&t_};
                tables.insert(tables.end(), side.tables.begin(), side.tables.end());
                begun = tx.begin(d_.reserveLockSeconds, tables, st::Lock::Rows, side.whole());
            }
            added = begun && (!side.write || side.write()) && addNumbered(t_, d_.autoKey, 3, &readFailed, d_.reserveMark) &&
                    (!tx.active() || tx.commit());
        }
        if (added) {
            takeCopy();
            reserved_ = t_.position();
            return true;
        }
        // The record as primed: nothing a rolled-back write put in it.
        copy_.into(t_);
        if (readFailed) {
            ui::STANDARDWARNING(ctx_, 35, d_.tableName);
            return false;
        }
        if (ui::STANDARDWARNING(ctx_, 25) != ui::B_RETRY) return false;
    }
}

// The buffer is written over the current record of the table; a lookup in
// between may have moved it.
void FormCore::ensureCurrent(int64_t id) {
    if (id == 0 || t_.position() == id) return;
    RecordCopy keep = RecordCopy::of(t_);
    t_.getPosition(id);
    keep.into(t_);
}

// The table of the record the buffer's row belongs to (ParentLink), in
// the warnings' words; the form's own when it belongs to none.
QString FormCore::goneParentName() const {
    if (const std::vector<st::ParentLink>* links = st::parentLinksOf(t_.decl()))
        for (const st::ParentLink& l : *links)
            if (st::integerField(t_.decl(), l.linkField, t_.buffer()) != 0) return ri::nameInMessages(*l.parent);
    return d_.tableName;
}

std::vector<int> FormCore::duplicatedKeys(int64_t self) {
    std::vector<int> keys;
    RecordCopy keep = RecordCopy::of(t_);
    for (size_t k = 0; k < t_.decl().keys.size(); ++k) {
        if (!t_.decl().keys[k].unique()) continue;
        keep.into(t_);
        if (t_.get(int(k)) && t_.position() != self) keys.push_back(int(k));
    }
    if (self) t_.getPosition(self);
    keep.into(t_);
    return keys;
}

FormCore::Outcome FormCore::complete() {
    if (d_.complete && !d_.complete(t_)) return Outcome::Stay;
    setHistoryCopy(t_, d_.historyName);
    switch (call_.request) {
        case R_INSERT: {
            // The record reserved as the form opened is stored as it stands
            // when nothing was typed: only its rows of other tables are
            // written.
            if (reserved_ && !d_.reserveMark && !changed()) {
                if (d_.side && !sideAlone()) return Outcome::Stay;
                call_.response = RS_COMPLETED;
                return Outcome::Close;
            }
            bool ok, sideFailed = false;
            RecordCopy keep;
            int64_t id = 0;
            {
                // With side rows, the record and they go in one transaction,
                // rolled back as this scope ends unless committed: before
                // the record is read again and before any warning.
                st::Transaction tx(ctx_);
                ri::SideWrites side;
                if (d_.side) {
                    side = d_.side(t_);
                    std::vector<st::Table*> tables{&t_};
                    tables.insert(tables.end(), side.tables.begin(), side.tables.end());
                    if (!tx.begin(ri::kLockSeconds, tables, st::Lock::Rows, side.whole())) {
                        ui::RISAVEERROR(ctx_);
                        ui::STANDARDWARNING(ctx_, 34, QStringLiteral("Insert"), d_.tableName);
                        return Outcome::Stay;
                    }
                }
                if (reserved_) {
                    ensureCurrent(reserved_);
                    ok = t_.put();
                } else {
                    ok = t_.add();
                }
                if (d_.side && ok) {
                    keep = RecordCopy::of(t_);
                    id = t_.position();
                    sideFailed = !side.write();
                    if (!sideFailed) {
                        if (t_.position() != id) t_.getPosition(id);
                        keep.into(t_);
                        ok = tx.commit();
                    }
                }
            }
            if (sideFailed) {
                if (t_.position() != id) t_.getPosition(id);
                keep.into(t_);
                return Outcome::Stay;
            }
            if (ok) {
                call_.response = RS_COMPLETED;
                return Outcome::Close;
            }
            if (ctx_.errorCode() == st::E_NOT_FOUND) {
                // The record the new one belongs to was deleted at another
                // station meanwhile: told as any record found gone there,
                // and the form goes back to the window it came from.
                ui::STANDARDWARNING(ctx_, 35, goneParentName());
                call_.response = RS_CANCELLED;
                return Outcome::Close;
            }
            if (ctx_.errorCode() == st::E_DUPLICATE) {
                st::ErrorState err = ctx_.error();
                std::vector<int> keys = duplicatedKeys(reserved_);
                if (keys.empty()) keys.push_back(-1);
                for (int k : keys) {
                    ctx_.error() = err;
                    auto named = d_.keyNames.find(k);
                    ui::STANDARDWARNING(ctx_, 24,
                                        named != d_.keyNames.end() ? named->second
                                        : k >= 0                   ? t_.decl().keyLabel(k)
                                                                   : QString());
                }
                ctx_.error().clear();
                return Outcome::StayFirst;
            }
            ui::STANDARDWARNING(ctx_, 14);
            return Outcome::Stay;
        }
        case R_CHANGE:
            for (;;) {
                if (!changed()) {
                    if (d_.side && !sideAlone()) return Outcome::Stay;
                    call_.response = RS_COMPLETED;
                    return Outcome::Close;
                }
                // A change refused because another station changed the
                // record names the fields both changed, with the values
                // stored there.
                ri::WindowState& ws = ctx_.local<ri::WindowState>();
                ws.changedBoth = [this](const QByteArray& mine) {
                    // The stored record is in the buffer: the form's own
                    // values follow it before they are named and shown.
                    if (d_.reread) d_.reread(t_);
                    QStringList lines;
                    for (int f : changedBoth(mine))
                        if (QString s = describeField ? describeField(f) : QString(); !s.isEmpty()) lines << s;
                    lines.removeDuplicates();
                    if (lines.isEmpty()) return QString();
                    return QStringLiteral("Kitoje darbo vietoje pakeista ir tai, ką keitėte jūs; ten įrašyta:\n") +
                           lines.join(QLatin1Char('\n'));
                };
                int r = d_.side ? ri::RIUPDATE(t_, 1, d_.side(t_)) : ri::RIUPDATE(t_, 1);
                ws.changedBoth = nullptr;
                if (r == 0) {
                    call_.response = RS_COMPLETED;
                    return Outcome::Close;
                }
                if (r == 2) {
                    // The record as the other station left it is what the
                    // clerk's further changes are told from: closing with
                    // none asks nothing, and OK then writes nothing.
                    copy_ = RecordCopy::of(t_);
                    return Outcome::StayFirst;
                }
                // Gone elsewhere: said once, with no retry of a write that
                // cannot succeed; what was typed stays until the form closes.
                if (r == 3) return Outcome::Stay;
                int a = ui::STANDARDWARNING(ctx_, 16);
                if (a == ui::B_YES) continue;
                if (a == ui::B_NO) {
                    call_.response = RS_CANCELLED;
                    return Outcome::Close;
                }
                return Outcome::StayFirst;
            }
        case R_DELETE:
            if (d_.deleteRun) {
                call_.response = storedAsRead() && d_.deleteRun(t_) ? RS_COMPLETED : RS_CANCELLED;
                return Outcome::Close;
            }
            for (;;) {
                const int r = remove();
                if (r == 0) {
                    call_.response = RS_COMPLETED;
                    return Outcome::Close;
                }
                // Changed elsewhere: the stored record is shown, and OK deletes that.
                if (r == 2) {
                    if (d_.reread) d_.reread(t_);
                    return Outcome::StayFirst;
                }
                int a = ui::STANDARDWARNING(ctx_, 18);
                if (a == ui::B_YES) continue;
                if (a == ui::B_NO) {
                    call_.response = RS_CANCELLED;
                    return Outcome::Close;
                }
                return a == ui::B_CANCEL ? Outcome::StayFirst : Outcome::Stay;
            }
        default: call_.response = RS_COMPLETED; return Outcome::Close;
    }
}

std::vector<int> FormCore::changedBoth(const QByteArray& mine) const {
    std::vector<int> out;
    const st::TableDecl& d = t_.decl();
    const char* stored = reinterpret_cast<const char*>(t_.buffer());
    if (mine.size() != int(d.recordSize) || copy_.image.size() != int(d.recordSize)) return out;
    for (size_t i = 0; i < d.fields.size(); ++i) {
        const st::FieldDecl& f = d.fields[i];
        const size_t at = f.offset, n = f.size();
        const bool clerk = std::memcmp(mine.constData() + at, copy_.image.constData() + at, n) != 0;
        const bool other = std::memcmp(stored + at, copy_.image.constData() + at, n) != 0;
        if (clerk && other && std::memcmp(stored + at, mine.constData() + at, n) != 0) out.push_back(int(i));
    }
    return out;
}

// The side rows of a change that leaves the record as it was, in a
// transaction of their own.
bool FormCore::sideAlone() {
    ri::SideWrites side = d_.side(t_);
    if (side.tables.empty() || !side.write) return true;
    st::Transaction tx(ctx_, ri::kLockSeconds, side.tables, st::Lock::Rows, side.whole());
    if (!tx) {
        ui::RISAVEERROR(ctx_);
        ui::STANDARDWARNING(ctx_, 34, QStringLiteral("Update"), d_.tableName);
        return false;
    }
    RecordCopy keep = RecordCopy::of(t_);
    const bool good = side.write();
    keep.into(t_);
    if (!good) return false;
    if (!tx.commit()) {
        ui::RISAVEERROR(ctx_);
        ui::STANDARDWARNING(ctx_, 15, d_.tableName);
        return false;
    }
    return true;
}

int FormCore::remove() { return d_.sideDelete ? ri::RIDELETE(t_, d_.sideDelete(t_)) : ri::RIDELETE(t_); }

void FormCore::deleteWithoutWindow() {
    call_.response = RS_CANCELLED;
    if (ui::STANDARDWARNING(ctx_, 32) != ui::B_OK) return;
    if (d_.deleteRun) {
        if (storedAsRead() && d_.deleteRun(t_)) call_.response = RS_COMPLETED;
        return;
    }
    for (;;) {
        const int r = remove();
        if (r == 0) {
            call_.response = RS_COMPLETED;
            return;
        }
        // Changed elsewhere since it was confirmed: nothing is deleted.
        if (r == 2 || ui::STANDARDWARNING(ctx_, 18) != ui::B_YES) return;
    }
}

// A delete run starts from the record as stored now, and only while it is
// as the form read it (the run reads it again in its own transaction): one
// gone is told as RIDELETE tells it, one changed as a change made elsewhere.
bool FormCore::storedAsRead() {
    const st::Position read = t_.savePosition();
    if (!t_.getPosition(read.id)) {
        ui::STANDARDWARNING(ctx_, 17, d_.tableName);
        return false;
    }
    if (t_.state().curVer == read.version) return true;
    ctx_.error().code = st::E_CHANGED;
    ctx_.error().text = st::errorMessage(st::E_CHANGED);
    ui::STANDARDWARNING(ctx_, 15, d_.tableName);
    return false;
}

FormCore::CloseStep FormCore::confirmClose() {
    if (call_.response == RS_COMPLETED) return CloseStep::GoOn;
    if (call_.request != R_INSERT && call_.request != R_CHANGE) return CloseStep::GoOn;
    if (d_.confirm == Confirm::None || !changed()) return CloseStep::GoOn;
    if (d_.confirm == Confirm::Save33) {
        int a = ui::STANDARDWARNING(ctx_, 33);
        if (a == ui::B_YES) return CloseStep::PressOk;
        if (a == ui::B_CANCEL) return CloseStep::BackToForm;
        return CloseStep::GoOn;
    }
    int a = ui::STANDARDWARNING(ctx_, 23);
    return a == ui::B_YES ? CloseStep::GoOn : CloseStep::BackToForm;
}

void FormCore::closing() {
    if (closed_) return;
    closed_ = true;
    if (call_.request == R_INSERT && call_.response != RS_COMPLETED && reserved_) {
        RecordCopy keep = RecordCopy::of(t_);
        if (!d_.sideDelete) {
            if (t_.getPosition(reserved_) && !t_.del()) ui::STANDARDWARNING(ctx_, 17, d_.tableName);
        } else {
            const ri::SideWrites side = d_.sideDelete(t_);
            std::vector<st::Table*> tables{&t_};
            tables.insert(tables.end(), side.tables.begin(), side.tables.end());
            // As any delete of a record with rows of its own: a row another
            // station adds to it meanwhile is refused, not left behind.
            const ri::Rules* rules = ri::rulesFor(t_.decl());
            const int keyField = rules && rules->keyField ? t_.decl().fieldIndex(rules->keyField) : -1;
            auto remove = [&] {
                if (!t_.getPosition(reserved_)) return true;
                const int64_t key = keyField >= 0 ? t_.field(keyField).toLongLong() : 0;
                return t_.del() && (keyField < 0 || ctx_.keyGone(t_, keyField, key));
            };
            bool ok;
            {
                st::Transaction tx(ctx_, ri::kLockSeconds, tables, st::Lock::Rows, side.whole());
                ok = tx && remove() && (!side.write || side.write()) && tx.commit();
            }
            if (!ok) {
                ui::RISAVEERROR(ctx_);
                ui::STANDARDWARNING(ctx_, 17, d_.tableName);
            }
        }
        keep.into(t_);
        reserved_ = 0;
    }
}

bool FormCore::ownWrite(const std::function<bool()>& step, const std::function<void(st::Table&)>& carry) {
    const RecordCopy mine = RecordCopy::of(t_);
    const int64_t id = t_.position(), readVersion = t_.state().curVer;
    if (!step()) {
        // Not written: the form's record, and what the save compares with,
        // as before the step.
        if (id && t_.position() != id) t_.getPosition(id);
        mine.into(t_);
        t_.state().curVer = readVersion;
        t_.watch();
        return false;
    }
    const RecordCopy written = RecordCopy::of(t_);
    // What the form read, with the step's fields: the stored record when
    // nobody else wrote before the step.
    copy_.into(t_);
    carry(t_);
    copy_ = RecordCopy::of(t_);
    const bool alone = copy_ == written;
    mine.into(t_);
    carry(t_);
    if (!alone) t_.state().curVer = readVersion;
    t_.watch();
    return true;
}

bool FormCore::historyField(int fi) {
    if (fi < 0 || fi >= int(t_.decl().fields.size())) return false;
    if (!d_.historyFields.empty() && std::find(d_.historyFields.begin(), d_.historyFields.end(), fi) == d_.historyFields.end())
        return false;
    RecordCopy h = historyCopy(t_, d_.historyName);
    const st::FieldDecl& f = t_.decl().fields[size_t(fi)];
    std::memcpy(t_.buffer() + f.offset, h.image.constData() + f.offset, f.size());
    return true;
}

}  // namespace fm
