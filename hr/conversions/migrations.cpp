// One-time data migrations.  Each is guarded by a marker row of the
// reference lists.  The data change and the marker row are written in one
// transaction over the tables it changes, and the marker is read again once
// that transaction holds them: of two workstations starting at the same
// moment, the second waits for the first and then finds the marker, and a
// migration cut off half-way leaves nothing behind, so the next start runs
// it whole.
#include "hr/conversions/conversions.h"

#include "dialogs/messages.h"
#include "hr/conversions/busy.h"
#include "hr/schedules/hours.h"
#include "tables/absence.h"
#include "tables/employees.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "tables/worktime.h"
#include "ui/checkopen.h"

#include <memory>
#include <mutex>

namespace hr::conv {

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

// A table a migration uses: the window's own instance, opened here when the
// frame has not opened it already (and then closed again here).  A data file
// that does not exist has nothing to migrate; one that exists but cannot be
// opened makes the migration wait for a later start.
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

// Every record of an open table in physical order; a table that is not open
// has none.  False when `fn` refuses or a read fails.
template <typename F>
bool walk(st::Table& t, F fn) {
    if (!t.isOpen()) return true;
    t.set(-1);
    while (t.next())
        if (!fn()) return false;
    return t.eof();
}

struct Marker {
    int list;
    int code;
    const char* name;
};

enum class Mark { Found, Missing, Error };

Mark readMarker(st::Tbl<db::PAVAD>& p, const Marker& m) {
    p.clear();
    p.rec.ZNR = uint8_t(m.list);
    p.rec.KOD = int16_t(m.code);
    if (p.get(db::PAVAD::NR_KEY)) return Mark::Found;
    return p.context().errorCode() == st::E_NOT_FOUND ? Mark::Missing : Mark::Error;
}

bool addMarker(st::Tbl<db::PAVAD>& p, const Marker& m, int32_t pap1 = 0) {
    p.clear();
    p.rec.ZNR = uint8_t(m.list);
    p.rec.KOD = int16_t(m.code);
    p.rec.PAV = QString::fromUtf8(m.name);
    p.rec.PAP1 = pap1;
    return p.add();
}

struct MigrationPlan {
    Marker marker;
    std::vector<st::Table*> writes;  // changed by the migration: taken against other writers
    std::vector<st::Table*> reads;   // only read
    // Whether the marker row as found still asks for the migration (default: never).
    std::function<bool(const db::PAVAD_Rec&)> again;
    // Writes the marker; `found` tells whether the row exists (and is in the buffer).
    std::function<bool(st::Tbl<db::PAVAD>&, bool found)> writeMarker;
};

template <typename Change>
Migr once(st::Context& ctx, const MigrationPlan& plan, Change change) {
    auto& pav = ctx.table<db::PAVAD>();
    Use lists(pav);
    if (!lists.open()) return Migr::Failed;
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
    if (n <= 0) return n == 0 ? Migr::NotNeeded : Migr::Failed;

    std::vector<std::unique_ptr<Use>> uses;
    std::vector<st::Table*> locked{&pav};
    for (st::Table* t : plan.writes) {
        uses.push_back(std::make_unique<Use>(*t));
        if (uses.back()->refused()) return Migr::Failed;
        if (uses.back()->open()) locked.push_back(t);
    }
    for (st::Table* t : plan.reads) {
        uses.push_back(std::make_unique<Use>(*t));
        if (uses.back()->refused()) return Migr::Failed;
    }

    beforeLock();
    if (!ctx.begin(kMigrationLockSeconds, locked)) {
        ctx.error().clear();
        return Migr::Failed;
    }
    n = need();
    bool found = n >= 0 && readMarker(pav, plan.marker) == Mark::Found;
    if (n != 1) {
        ctx.rollback();
        ctx.error().clear();
        return n == 0 ? Migr::NotNeeded : Migr::Failed;
    }
    bool good = change();
    good = good && (plan.writeMarker ? plan.writeMarker(pav, found) : addMarker(pav, plan.marker));
    if (!good) {
        ctx.rollback();
        ctx.error().clear();
        return Migr::Failed;
    }
    if (!ctx.commit()) {
        ctx.error().clear();
        return Migr::Failed;
    }
    return Migr::Done;
}

constexpr int32_t kFrom2011 = 2011 * 12 + 1;

bool from2011(int year, int month) { return year * 12 + month >= kFrom2011; }

// "reads as the number 0": blank, or a number whose value is zero.
bool readsAsZero(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return true;
    auto v = st::Decimal::parse(t);
    return v && v->isZero();
}

}  // namespace

namespace detail {
void setBeforeLock(std::function<void()> hook) {
    std::lock_guard<std::mutex> g(g_hookMutex);
    g_beforeLock = std::move(hook);
}
}  // namespace detail

Migr ETAT_NR2011(st::Context& ctx) {
    auto& grp = ctx.table<db::DGTABEL>();
    auto& tab = ctx.table<db::DTABEL>();
    auto& graf = ctx.table<db::DTGRAF>();
    MigrationPlan plan{{84, 562, "Nuo 2011 ETAT_NR = 1 pagal nutylėjimą"}, {&grp, &tab, &graf}, {}, {}, {}};
    // A marker of an earlier run of this step (2 or less) asks for it again.
    plan.again = [](const db::PAVAD_Rec& r) { return int32_t(r.PAP1) <= 2; };
    plan.writeMarker = [&plan](st::Tbl<db::PAVAD>& p, bool found) {
        if (!found) return addMarker(p, plan.marker, 3);
        p.rec.PAP1 = 3;
        return p.put();
    };
    return once(ctx, plan, [&] {
        Busy window(QStringLiteral("Tvarkomi duomenys. Laukite..."));
        return walk(grp, [&] {
                   window.step();
                   if (!from2011(grp.rec.METAI, grp.rec.MENUO) || grp.rec.ETAT_NR != 0) return true;
                   grp.rec.ETAT_NR = 1;
                   return grp.put();
               }) &&
               walk(tab, [&] {
                   window.step();
                   if (!from2011(tab.rec.METAI, tab.rec.MENUO) || tab.rec.ETAT_NR != 0) return true;
                   tab.rec.ETAT_NR = 1;
                   return tab.put();
               }) &&
               walk(graf, [&] {
                   window.step();
                   if (!from2011(graf.rec.METAI, graf.rec.MENUO) || graf.rec.ETAT_NR != 0) return true;
                   graf.rec.ETAT_NR = 1;
                   return graf.put();
               });
    });
}

Migr PRATOST_METAI(st::Context& ctx) {
    auto& p = ctx.table<db::PRATOST>();
    return once(ctx, {{83, 130, "PRATOST - metu konvertavimas i data"}, {&p}, {}, {}, {}}, [&] {
        return walk(p, [&] {
            const int32_t year = p.rec.METAI;
            const int32_t day = (year >= 1801 && year <= 9999) ? st::dayNumber(year, 1, 1) : 0;
            if (day == 0) return true;  // no year to turn into a date: left as it is
            p.rec.METAI = day;
            return p.put();
        });
    });
}

Migr PASKYR_TIPAS(st::Context& ctx) {
    auto& p = ctx.table<db::PASKYR>();
    return once(ctx, {{85, 2, "Paskyrimo naujo tipo ivedimas"}, {&p}, {}, {}, {}}, [&] {
        return walk(p, [&] {
            if (!readsAsZero(p.rec.PR_POZ.str()) || int32_t(p.rec.ATDAT) == 0) return true;
            p.rec.PR_POZ = "2";
            return p.put();
        });
    });
}

Migr DGTAB_PVT(st::Context& ctx) {
    auto& grp = ctx.table<db::DGTABEL>();
    auto& emp = ctx.table<db::ZM01D>();
    return once(ctx, {{83, 220, "Pavardžių įrašymas į darbo grupes"}, {&grp}, {&emp}, {}, {}}, [&] {
        Busy window(QStringLiteral("Tvarkomi duomenys..."));
        int blanks = 0;
        return walk(grp, [&] {
            if (!grp.rec.PVT.isBlank()) return true;
            if (++blanks % 5 == 0) window.step();
            if (!emp.isOpen()) return true;
            emp.clear();
            emp.rec.TN = grp.rec.TN;
            if (!emp.get(db::ZM01D::TN_KEY)) return emp.context().errorCode() == st::E_NOT_FOUND;
            grp.rec.PVT = emp.rec.PVT;
            return grp.put();
        });
    });
}

namespace {

struct TemplateKind {
    int code;
    const char* name;
    int kind;
};

// Reference list 179: the kinds of document templates.
constexpr TemplateKind kTemplateKinds[] = {
    {1, "Priėmimas", 1},
    {2, "Perkėlimas I", 5},
    {17, "Perkėlimas II", 5},
    {3, "Atlyginimo pakeitimas", 5},
    {22, "Darbo laiko pakeitimas", 5},
    {23, "Pareigų pakeitimas", 5},
    {4, "Atleidimas", 2},
    {5, "Darbo sutartis I", 3},
    {25, "Darbo sutartis II", 3},
    {6, "Atostogų įsak. I", 4},
    {7, "Atostogų įsak. II", 4},
    {8, "Atostogų įsak. III", 4},
    {14, "Atostogų įsak. IV", 4},
    {15, "Atostogų įsak. V", 4},
    {16, "Atostogų įsak. VI", 4},
    {18, "Atostogų įsak. VII", 4},
    {19, "Atostogų įsak. VIII", 4},
    {20, "Atostogų įsak. IX", 4},
    {21, "Atostogų įsak. X", 4},
    {9, "Variantas I", 5},
    {10, "Variantas II", 5},
    {11, "Variantas III", 5},
    {12, "Komandiruotė", 6},
    {13, "Kvalifikacijos kėlimas", 7},
    {24, "Grupinis atostogų įsak.", 8},
    {26, "Atostogų prašymas I", 9},
    {27, "Atostogų prašymas II", 9},
    {28, "Atostogų prašymas III", 9},
    {29, "Atostogų prašymas IV", 9},
    {30, "Atostogų prašymas V", 9},
    {31, "Atostogų prašymas VI", 9},
    {32, "Atostogų prašymas VII", 9},
    {33, "Atostogų prašymas VIII", 9},
    {34, "Atostogų prašymas IX", 9},
    {35, "Atostogų prašymas X", 9},
};

}  // namespace

Migr SABLONAI(st::Context& ctx) {
    auto& pav = ctx.table<db::PAVAD>();
    return once(ctx, {{83, 260, "Šablonų žinyno inicializavimas"}, {}, {}, {}, {}}, [&] {
        Busy window(QStringLiteral("Tvarkomi duomenys..."));
        for (const TemplateKind& k : kTemplateKinds) {
            pav.clear();
            pav.rec.ZNR = 179;
            pav.rec.KOD = int16_t(k.code);
            pav.rec.PAV = QString::fromUtf8(k.name);
            pav.rec.PAP1 = k.kind;
            // A code (or name) the list already has is kept as it is.
            if (!pav.add() && ctx.errorCode() != st::E_DUPLICATE) return false;
            window.step();
        }
        return true;
    });
}

Migr ABU_ETATAI(st::Context& ctx) {
    auto& ato = ctx.table<db::ATOST>();
    auto& kom = ctx.table<db::KOM_DIRB>();
    ui::TableUse useAto(ato, 1), useKom(kom, 1);
    if (!useAto.ok() || !useKom.ok()) return Migr::Failed;
    return once(ctx, {{85, 19, "Abu etatai. is 2 -> 9"}, {&ato, &kom}, {}, {}, {}}, [&] {
        Busy window(QStringLiteral("Formuojama..."));
        int read = 0;
        auto tick = [&] {
            if (++read % 4 == 0) window.step();
        };
        return walk(ato, [&] {
                   tick();
                   if (ato.rec.ET_NR != 2) return true;
                   ato.rec.ET_NR = 9;
                   return ato.put();
               }) &&
               walk(kom, [&] {
                   tick();
                   if (kom.rec.ET_NR != 2) return true;
                   kom.rec.ET_NR = 9;
                   return kom.put();
               });
    });
}

Migr ATOST_TIPAI(st::Context& ctx) {
    auto& t = ctx.table<db::ATOIST>();
    return once(ctx, {{83, 150, "Atostogų tipų požymių perskirstymas"}, {&t}, {}, {}, {}}, [&] {
        return walk(t, [&] {
            t.rec.SD_POZ = t.rec.TIPAS;
            if (t.rec.TIPAS != 0) t.rec.TIPAS = 1;
            return t.put();
        });
    });
}

namespace {

// The shared progress window of the hours conversion, closed however the
// conversion ends.
class Progress {
public:
    Progress() { dlg::LANGAS_P(1, 0); }
    ~Progress() { dlg::LANGAS_P(0); }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    // Row n of `total`: the second line "<what>: 12.34%", drawn every 50th row.
    void row(const QString& what, int64_t n, int64_t total) {
        const double pct = total > 0 ? double(n) * 100.0 / double(total) : 0.0;
        dlg::progressState().SPAUSDINAMASPRANESIMAS2 = what + QStringLiteral(": ") + QString::number(pct, 'f', 2) + QLatin1Char('%');
        dlg::LANGAS_P(3, 0, int32_t(n), int32_t(total), 50);
    }
};

template <typename Cell>
void toHoursMinutes(Cell& c) {
    const st::Decimal v = c.value();
    if (!v.isZero()) c = hr::VAL_KONV60(v);
}

}  // namespace

Migr LAIK_PERSK(st::Context& ctx) {
    auto& tab = ctx.table<db::DTABEL>();
    auto& graf = ctx.table<db::DTGRAF>();
    return once(ctx, {{kHoursMarkList, kHoursMarkCode, kHoursMarkName}, {&tab, &graf}, {}, {}, {}}, [&] {
        Progress window;
        int64_t n = 0;
        const int64_t sheets = tab.isOpen() ? tab.records() : 0;
        const bool sheetsDone = walk(tab, [&] {
            window.row(QStringLiteral("Darbo l. apskaita"), ++n, sheets);
            for (auto& day : tab.rec.VAL)
                for (auto& v : day) toHoursMinutes(v);
            return tab.put();
        });
        if (!sheetsDone) return false;
        n = 0;
        const int64_t schedules = graf.isOpen() ? graf.records() : 0;
        return walk(graf, [&] {
            window.row(QStringLiteral("Darbo grafikai"), ++n, schedules);
            for (auto& v : graf.rec.DDT) toHoursMinutes(v);
            for (auto& v : graf.rec.VAL) toHoursMinutes(v);
            return graf.put();
        });
    });
}

std::vector<Migr> runMigrationsAfterOpen(st::Context& ctx) {
    std::vector<Migr> out;
    out.push_back(ETAT_NR2011(ctx));
    out.push_back(PRATOST_METAI(ctx));
    out.push_back(PASKYR_TIPAS(ctx));
    out.push_back(DGTAB_PVT(ctx));
    out.push_back(SABLONAI(ctx));
    ctx.error().clear();
    return out;
}

std::vector<Migr> runMigrationsAfterLogin(st::Context& ctx) {
    std::vector<Migr> out;
    out.push_back(ABU_ETATAI(ctx));
    out.push_back(ATOST_TIPAI(ctx));
    ctx.error().clear();
    return out;
}

}  // namespace hr::conv
