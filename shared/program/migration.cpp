#include "program/migration.h"

#include "storage/transaction.h"

#include <memory>
#include <mutex>
#include <utility>

namespace prog {

namespace {

std::mutex g_hookMutex;
std::function<void()> g_beforeLock;

void beforeLock() {
    std::function<void()> h;
    {
        std::lock_guard<std::mutex> g(g_hookMutex);
        h = g_beforeLock;
    }
    if (h) h();
}

// A table a conversion uses: the window's own instance, opened here when the
// frame has not opened it already (and then closed again here).  A data file
// that does not exist has nothing to convert; one that exists but cannot be
// opened makes the conversion wait for a later start.
class Use {
public:
    explicit Use(st::Table& t) : t_(t) {
        if (t.isOpen()) {
            state_ = Open;
        } else if (t.open(st::M_DEFAULT)) {
            state_ = Open;
            mine_ = true;
        } else {
            state_ = t.context().errorCode() == st::E_NOT_FOUND_FILE ? Missing : Refused;
        }
        t.context().error().clear();
    }
    ~Use() {
        if (mine_) t_.close();
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
    bool open() const { return state_ == Open; }
    bool refused() const { return state_ == Refused; }
    st::Table& table() const { return t_; }

private:
    enum { Open, Missing, Refused } state_ = Refused;
    st::Table& t_;
    bool mine_ = false;
};

// The stage a context's conversions run in now, if any.
struct CurrentStage {
    Stage* stage = nullptr;
};

enum class Mark { Found, Missing, Error };

Mark readMarker(st::Tbl<db::PAVAD>& p, const Marker& m) {
    p.clear();
    p.rec.ZNR = uint8_t(m.list);
    p.rec.KOD = int16_t(m.code);
    if (p.get(db::PAVAD::NR_KEY)) return Mark::Found;
    return p.context().errorCode() == st::E_NOT_FOUND ? Mark::Missing : Mark::Error;
}

}  // namespace

bool addMarker(st::Tbl<db::PAVAD>& p, const Marker& m, int32_t pap1) {
    p.clear();
    p.rec.ZNR = uint8_t(m.list);
    p.rec.KOD = int16_t(m.code);
    p.rec.PAV = QString::fromUtf8(m.name);
    p.rec.PAP1 = pap1;
    return p.add();
}

Migr runOnce(st::Context& ctx, const MigrationPlan& plan, const std::function<bool()>& change) {
    Stage* stage = ctx.local<CurrentStage>().stage;
    if (stage && stage->failed_) return Migr::Failed;
    // Nothing of the stage is kept when this conversion cannot be, whatever
    // stopped it: its tables not to be had as well as a refused write.
    auto failed = [&] {
        if (stage) {
            stage->tx_.reset();
            stage->failed_ = true;
        }
        ctx.error().clear();
        return Migr::Failed;
    };
    auto& pav = ctx.table<db::PAVAD>();
    Use lists(pav);
    if (!lists.open()) return failed();
    auto need = [&]() -> int {  // 1 run, 0 not needed, -1 cannot tell
        switch (readMarker(pav, plan.marker)) {
            case Mark::Error: return -1;
            case Mark::Missing: return 1;
            case Mark::Found: return plan.again && plan.again(pav.rec) ? 1 : 0;
        }
        return -1;
    };
    int n = need();
    ctx.error().clear();
    if (n < 0) return failed();
    if (n == 0) return Migr::NotNeeded;

    std::vector<std::unique_ptr<Use>> uses;
    std::vector<st::Table*> locked{&pav};
    for (st::Table* t : plan.writes) {
        uses.push_back(std::make_unique<Use>(*t));
        if (uses.back()->refused()) return failed();
        if (uses.back()->open()) locked.push_back(t);
    }
    for (st::Table* t : plan.reads) {
        uses.push_back(std::make_unique<Use>(*t));
        if (uses.back()->refused()) return failed();
    }

    beforeLock();
    std::optional<st::Transaction> own;
    st::Transaction* tx = nullptr;
    if (stage && stage->tx_) {
        tx = &*stage->tx_;
        // Joined: these tables are taken too, as the stage's begin took the
        // first conversion's.
        if (!ctx.inTransaction() || !ctx.takeTables(locked)) return failed();
    } else {
        auto& made = stage ? stage->tx_ : own;
        made.emplace(ctx, kMigrationLockSeconds, locked);
        if (!*made) {
            made.reset();
            return failed();
        }
        tx = &*made;
    }
    n = need();
    bool found = n >= 0 && readMarker(pav, plan.marker) == Mark::Found;
    if (n != 1) {
        ctx.error().clear();
        if (n == 0) return Migr::NotNeeded;
        return failed();
    }
    bool good = change();
    good = good && (plan.writeMarker ? plan.writeMarker(pav, found) : addMarker(pav, plan.marker));
    if (!good) return failed();
    // In a stage the commit is the stage's.
    if (!stage && !tx->commit()) {
        ctx.error().clear();
        return Migr::Failed;
    }
    return Migr::Done;
}

Stage::Stage(st::Context& ctx) : ctx_(ctx), outer_(std::exchange(ctx.local<CurrentStage>().stage, this)) {}

bool Stage::commit() {
    if (ctx_.local<CurrentStage>().stage == this) ctx_.local<CurrentStage>().stage = outer_;
    bool kept = !failed_;
    if (tx_) {
        kept = tx_->commit();
        tx_.reset();
    }
    failed_ = failed_ || !kept;
    ctx_.error().clear();
    return kept;
}

namespace detail {
void setBeforeLock(std::function<void()> hook) {
    std::lock_guard<std::mutex> g(g_hookMutex);
    g_beforeLock = std::move(hook);
}
}  // namespace detail

}  // namespace prog
