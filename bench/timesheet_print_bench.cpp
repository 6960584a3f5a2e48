// The working-time sheet print over one month of 1,000 timesheets
// (BENCH_ROWS to change): the reading of the month's rows and the row
// engine, beside its limit (bench_limit.h: the month's tables read once)
// that makes the same day cells and totals from the images it reads, and
// then the pages and the PDF of the standard layout; the same for the
// detailed layout with the new overtime (TAB_SPV4), and the working-time
// detail (TAB_DET_R) over three months of those timesheets.  BENCH_PG (or
// SUITE_TEST_PG) selects the server; without it the embedded store is
// measured.
#include "bench_employees.h"
#include "bench_limit.h"
#include "bench_report_host.h"
#include "hr/schedules/codes.h"
#include "hr/timesheets/period_reports.h"
#include "hr/timesheets/tab_spv.h"
#include "report/output.h"
#include "storage/run.h"
#include "tables/absence.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "tables/workfiles.h"
#include "tables/worktime.h"
#include "ui/checkopen.h"

#include <QDate>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <unordered_map>

namespace {

constexpr int kYear = 2020, kMonth = 6;

void addMonth(st::Context& ctx, int rows) {
    auto& g = ctx.table<db::DTGRAF>();
    auto& t = ctx.table<db::DTABEL>();
    ctx.begin(30, {&g, &t});
    g.clear();
    g.rec.NR = 1;
    g.rec.POZ = 0;
    g.rec.METAI = kYear;
    g.rec.MENUO = kMonth;
    g.rec.ETAT_NR = 1;
    g.rec.D_NR = QStringLiteral("1");
    for (int d = 1; d <= 30; ++d) {
        const int wd = QDate(kYear, kMonth, d).dayOfWeek();
        g.rec.ROD[size_t(d - 1)] = int16_t(wd >= 6 ? 36 : 3);
        g.rec.VAL[size_t(d - 1)] = wd >= 6 ? st::Decimal(0) : st::Decimal(800, 2);
    }
    g.add();
    for (int tn = 1; tn <= rows; ++tn) {
        t.clear();
        t.rec.DGRNN = 1;
        t.rec.TN = int16_t(tn);
        t.rec.PVT = QStringLiteral("Pavardenis %1 Vardenis").arg(tn, 5, 10, QLatin1Char('0'));
        t.rec.ST = int16_t(tn % 20);
        t.rec.METAI = kYear;
        t.rec.MENUO = kMonth;
        t.rec.ETAT_NR = 1;
        t.rec.ETATAS = st::Decimal(1);
        for (size_t d = 0; d < 30; ++d) {
            t.rec.ROD[d][0] = g.rec.ROD[d];
            t.rec.VAL[d][0] = g.rec.VAL[d];
            if (d == size_t(tn % 25) && g.rec.ROD[d] == 3) t.rec.ROD[d][0] = 16;  // a vacation day
            if (d == 2) t.rec.ROD[d][1] = 2, t.rec.VAL[d][1] = st::Decimal(130, 2);
        }
        t.add();
    }
    ctx.commit();
}

// ---- the raw side's rows
//
// What a hand-written program makes of the rows it read for the print, in
// plain C++ on the record images: per sheet and employed day the cell
// (worked hours over night and overtime hours, or the day's first code's
// letters), the day's mark and its conditions' hours, and the month's totals
// (days, hours, night, overtime, conditions, on duty, rest-day and holiday
// hours, absence days and hours, three absence slots) with their texts.
// Hours are hundredths of h.mm values summed with the one carry of 60
// minutes the print makes; texts are std::string.  The images are taken as
// the limit reads them, inside its timed reads.

// h.mm sums with at most one carry (as the print adds them).
int32_t sumHm(int32_t a, int32_t b) {
    if (a == 0 && b == 0) return 0;
    int32_t m = a % 100 + b % 100, carry = 0;
    if (m > 59) carry = 1, m -= 60;
    return (a / 100 + b / 100 + carry) * 100 + m;
}
void putHm(std::string& s, int32_t v) {  // "7:30", "8" when whole, " " for 0
    if (v == 0) {
        s += ' ';
        return;
    }
    s += std::to_string(v / 100);
    if (const int32_t m = std::abs(v % 100)) {
        s += ':';
        s += char('0' + m / 10);
        s += char('0' + m % 10);
    }
}
std::string totalText(int32_t v) {  // "h:mm", blank for 0
    if (v == 0) return {};
    std::string s = std::to_string(v / 100) + ':';
    const int32_t m = std::abs(v % 100);
    s += char('0' + m / 10);
    s += char('0' + m % 10);
    return s;
}
int32_t hmOf(const uint8_t* p) {  // a DECIMAL(5,2) of a record image
    const int32_t v = (p[0] & 0x0F) * 10000 + (p[1] >> 4) * 1000 + (p[1] & 0x0F) * 100 + (p[2] >> 4) * 10 + (p[2] & 0x0F);
    return (p[0] >> 4) ? -v : v;
}
int16_t shortOf(const char* p) {
    int16_t v;
    std::memcpy(&v, p, 2);
    return v;
}
int32_t longOf(const char* p) {
    int32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

struct RawEntry {
    int16_t code;
    int32_t hm;
};
struct RawSheet {
    int32_t dgrnn = 0;
    int16_t tn = 0;
    std::array<uint16_t, 32> start{};  // day d's entries: [start[d], start[d+1])
};
struct RawLine {
    std::array<std::string, 31> cell, second, mark;
    std::array<int32_t, 12> totals{};
    std::array<std::string, 12> totalTexts;
    std::array<std::string, 3> slotLetters, slotDays, slotHours;
};

class RawRows {
public:
    RawRows(int year, int month) : year_(year), month_(month) {
        first_ = st::dayNumber(year, month, 1);
        days_ = QDate(year, month, 1).daysInMonth();
    }
    // The images of the four tables, as the limit reads them.
    void schedule(const char* p) {
        auto& codes = schedules_[longOf(p + offsetof(db::DTGRAF_Rec, NR))];
        for (size_t d = 0; d < 31; ++d) codes[d] = shortOf(p + offsetof(db::DTGRAF_Rec, ROD) + 2 * d);
    }
    void card(const char* p) {
        cards_[shortOf(p + offsetof(db::ZM01D_Rec, TN))] = {longOf(p + offsetof(db::ZM01D_Rec, DPDAT)),
                                                            longOf(p + offsetof(db::ZM01D_Rec, ATDAT))};
    }
    void name(const char* p) {
        if (uint8_t(p[offsetof(db::PAVAD_Rec, ZNR)]) == 139) {
            const int16_t code = shortOf(p + offsetof(db::PAVAD_Rec, KOD));
            if (code > 0 && code < 128) letters_[size_t(code)].assign(p + offsetof(db::PAVAD_Rec, PAV), 2);
        }
    }
    void sheet(const char* p) {
        RawSheet s;
        s.dgrnn = longOf(p + offsetof(db::DTABEL_Rec, DGRNN));
        s.tn = shortOf(p + offsetof(db::DTABEL_Rec, TN));
        const char* rod = p + offsetof(db::DTABEL_Rec, ROD);
        const auto* val = reinterpret_cast<const uint8_t*>(p + offsetof(db::DTABEL_Rec, VAL));
        for (size_t d = 0; d < 31; ++d) {
            s.start[d] = uint16_t(entries_.size());
            for (size_t e = 0; e < 20; ++e) {
                const int16_t c = shortOf(rod + 2 * (d * 20 + e));
                if (c == 0) break;
                entries_.push_back({c, hmOf(val + 3 * (d * 20 + e))});
            }
        }
        s.start[31] = uint16_t(entries_.size());
        sheets_.push_back(s);
    }
    // The rows, after the limit has read everything.
    void build() {
        lines_.clear();
        lines_.resize(sheets_.size());
        for (size_t k = 0; k < sheets_.size(); ++k) row(sheets_[k], lines_[k]);
    }
    const std::vector<RawLine>& lines() const { return lines_; }

private:
    static bool worked(int c) { return c == 3 || c == 5 || c == 23 || c == 40 || c == 24 || c == 25 || c == 7 || c == 6; }
    static bool absence(int c) {
        return (c >= 8 && c <= 22) || (c >= 27 && c <= 29) || (c >= 31 && c <= 35) || c == 38 || c == 39;
    }
    static const char* markOf(int c) {
        switch (c) {
            case 23: return "K";
            case 40: return "LP";
            case 24: return "SŽ";
            case 25: return "KV";
            case 6: return "BN";
            case 7: return "BĮ";
            default: return nullptr;
        }
    }
    int dayOf(int32_t date) const { return date >= first_ && date < first_ + days_ ? date - first_ + 1 : 0; }

    void row(const RawSheet& s, RawLine& l) {
        static const std::array<int16_t, 31> none{};
        auto g = schedules_.find(s.dgrnn);
        const std::array<int16_t, 31>& rest = g == schedules_.end() ? none : g->second;
        int firstDay = 1, lastDay = days_;
        if (auto c = cards_.find(s.tn); c != cards_.end()) {
            if (int d = dayOf(c->second.first)) firstDay = d;
            if (int d = dayOf(c->second.second)) lastDay = d;
        }
        for (int d = firstDay; d <= lastDay; ++d) {
            const size_t i = size_t(d - 1);
            const int empCode = rest[i];
            int32_t worked = 0, night = 0, over = 0, conditions = 0;
            const char* mark = nullptr;
            bool counted = false, zeroWorked = false;
            for (size_t e = s.start[i]; e < s.start[i + 1]; ++e) {
                const int c = entries_[e].code;
                const int32_t h = entries_[e].hm;
                if (RawRows::worked(c)) {
                    worked = sumHm(h, worked);
                    counted = counted || h != 0;
                    zeroWorked = zeroWorked || (c == 3 && h == 0);
                }
                const char* entryMark = markOf(c);
                if (entryMark) mark = entryMark;
                if (c == 5 || c == 3 || entryMark) {
                    if (empCode == 36) l.totals[7] = sumHm(h, l.totals[7]);
                    else if (empCode == 37) l.totals[8] = sumHm(h, l.totals[8]);
                }
                if (c == 4 || c == 26 || c == 7 || c == 6) conditions = sumHm(h, conditions);
                if (c == 4) l.totals[4] = sumHm(h, l.totals[4]);
                if (c == 1) night = sumHm(h, night);
                if (c == 2) over = sumHm(h, over);
                if (c == 6) l.totals[5] = sumHm(h, l.totals[5]);
                if (c == 7) l.totals[6] = sumHm(h, l.totals[6]);
                if (absence(c)) {
                    const std::string& letters = letters_[size_t(c) & 127];
                    size_t k = 0;
                    while (k < 3 && !l.slotLetters[k].empty() && l.slotLetters[k] != letters) ++k;
                    if (k < 3) {
                        l.slotLetters[k] = letters;
                        slotHours_[k] = sumHm(h, slotHours_[k]);
                        if (h != 0 || (empCode != 36 && empCode != 37)) ++slotDays_[k];
                    }
                    l.totals[11] = sumHm(h, l.totals[11]);
                    ++l.totals[10];
                }
            }
            l.totals[2] = sumHm(night, l.totals[2]);
            l.totals[3] = sumHm(over, l.totals[3]);
            l.totals[1] = sumHm(worked, l.totals[1]);
            std::string& cell = l.cell[i];
            if (worked != 0) {
                putHm(cell, worked);
                cell += '\n';
                putHm(cell, night);
                cell += '\n';
                putHm(cell, over);
                if (mark) l.mark[i] = mark;
                ++l.totals[0];
            } else {
                if (s.start[i] < s.start[i + 1]) cell = letters_[size_t(entries_[s.start[i]].code) & 127];
                if (zeroWorked) ++l.totals[0];
            }
            (void)counted;
            if (conditions != 0) putHm(l.second[i], conditions);
        }
        l.totalTexts[0] = l.totals[0] ? std::to_string(l.totals[0]) : std::string();
        for (size_t k = 1; k < 9; ++k) l.totalTexts[k] = totalText(l.totals[k]);
        for (size_t k = 0; k < 3; ++k) {
            // The first slot prints only with hours, the others what is not 0.
            if (k == 0 ? slotHours_[k] != 0 : slotDays_[k] != 0) l.slotDays[k] = std::to_string(slotDays_[k]);
            if (slotHours_[k] != 0) l.slotHours[k] = totalText(slotHours_[k]);
            slotDays_[k] = slotHours_[k] = 0;
        }
    }

    int year_, month_;
    int32_t first_ = 0;
    int days_ = 30;
    std::vector<RawSheet> sheets_;
    std::vector<RawEntry> entries_;
    std::unordered_map<int32_t, std::array<int16_t, 31>> schedules_;
    std::unordered_map<int16_t, std::pair<int32_t, int32_t>> cards_;
    std::array<std::string, 128> letters_;
    std::array<int32_t, 3> slotDays_{}, slotHours_{};
    std::vector<RawLine> lines_;
};

// The days and month totals of the raw rows that differ from the print's
// (the cell's and mark's texts, the totals' texts): 0 when both sides made
// the same rows.
int differences(const std::vector<hr::SheetLine>& ours, const std::vector<RawLine>& raw) {
    if (ours.size() != raw.size()) return int(std::max(ours.size(), raw.size()));
    int n = 0;
    for (size_t k = 0; k < ours.size(); ++k) {
        for (size_t d = 0; d < 31; ++d)
            n += (ours[k].cell[d].toStdString() != raw[k].cell[d]) + (ours[k].mark[d].toStdString() != raw[k].mark[d]) +
                 (ours[k].second[d].toStdString() != raw[k].second[d]);
        for (size_t t = 0; t < 9; ++t) n += ours[k].totalTexts[t].toStdString() != raw[k].totalTexts[t];
        for (size_t a = 0; a < 3; ++a)
            n += (ours[k].absences[a].letters.toStdString() != raw[k].slotLetters[a]) +
                 (ours[k].absences[a].daysText.toStdString() != raw[k].slotDays[a]) +
                 (ours[k].absences[a].hoursText.toStdString() != raw[k].slotHours[a]);
    }
    return n;
}

// ---- the detailed layout with the new overtime and the working-time detail

// Pages and PDF of a document, in seconds each.
std::pair<double, bool> savedPdf(const rpt::Document& doc) {
    BenchFolder dir;
    QString error;
    const double t = benchNow();
    const bool ok = rpt::writePdf(doc, dir.filePath(QStringLiteral("bench.pdf")), {}, &error);
    return {benchNow() - t, ok};
}

bool newOvertimeCase(BenchStore& s, int rows) {
    st::Context& ctx = *s.ctx;
    const hr::SheetChoice choice;
    int built = 0;
    std::vector<double> engine;
    // The reading beside its limit; the row engine after it, apart.
    limit::Limit l(s);
    for (st::Table* t : hr::sheetPrintTables(ctx, false)) l.reads(*t);
    const Pairing p = limit::beside("TAB_SPV4 reading", BenchStore::reps(3), l, [&] {
        const double t0 = benchNow();
        const std::vector<db::DTABEL_Rec> sheets = hr::monthSheets(ctx, kYear, kMonth, choice);
        std::set<int32_t> linked;
        std::set<int> staff;
        for (const auto& r : sheets) {
            linked.insert(r.DGRNN);
            staff.insert(r.TN);
        }
        const hr::SheetMonth m = hr::readSheetMonth(ctx, kYear, kMonth, linked, staff);
        const double read = benchNow() - t0;
        hr::ObjectSummary q;
        built = 0;
        for (const auto& r : sheets) {
            const hr::SheetRow row = hr::sheetRowOf(r);
            const auto src = hr::SheetSource::Individual;
            const hr::RowSchedule sc = hr::GRAF_VAL(m, row, src, hr::SheetLayout::NewOvertime);
            built += hr::EIL_ZYMEJIMAI(m, row, sc, src, hr::SheetLayout::NewOvertime, &q).totals[0].isZero() ? 0 : 1;
        }
        engine.push_back(benchNow() - t0 - read);
        return read;
    });
    printPairing(s, p);
    std::printf("%s, %d timesheets: TAB_SPV4 row engine %.3f s (%d built)\n", s.backendName(), rows, median(engine), built);
    RenderingHost host;
    hr::SheetPrint print;
    print.year = kYear;
    print.month = kMonth;
    print.sort = 2;
    const double t1 = benchNow();
    const hr::SheetPrintResult r = hr::TAB_SPV4(ctx, host, print);
    const double paged = benchNow() - t1;
    const auto [pdf, ok] = savedPdf(host.doc);
    std::printf("%s, %d timesheets: TAB_SPV4 %zu pages in %.3f s, PDF %s in %.3f s: %.3f s per 1,000 rows\n", s.backendName(),
                rows, host.doc.pages.size(), paged, ok ? "written" : "FAILED", pdf, 1000.0 * (paged + pdf) / std::max(rows, 1));
    return r.run.response == 1 && ok;
}

// The two months before the benchmark's month: copies of its timesheets.
void addEarlierMonths(st::Context& ctx) {
    auto& t = ctx.table<db::DTABEL>();
    std::vector<db::DTABEL_Rec> month = hr::monthSheets(ctx, kYear, kMonth, hr::SheetChoice{});
    ctx.begin(30, {&t});
    for (int back = 1; back <= 2; ++back)
        for (db::DTABEL_Rec r : month) {
            r.MENUO = uint8_t(kMonth - back);
            t.rec = r;
            t.add();
        }
    ctx.commit();
}

bool detailCase(BenchStore& s, int rows) {
    st::Context& ctx = *s.ctx;
    addEarlierMonths(ctx);
    s.settle();
    hr::DetailChoice c;
    c.from = st::dayNumber(kYear, kMonth - 2, 1);
    c.to = st::dayNumber(kYear, kMonth, 30);
    size_t lines = 0;
    // The reading and the collection of the lines beside its limit.
    limit::Limit l(s);
    for (st::Table* t : hr::sheetPrintTables(ctx, false)) l.reads(*t);
    const Pairing p = limit::beside("TAB_DET_R three months", BenchStore::reps(3), l, [&] {
        const double t0 = benchNow();
        lines = hr::TAB_DET_lines(ctx, c).size();
        return benchNow() - t0;
    });
    printPairing(s, p);
    RenderingHost host;
    const double t1 = benchNow();
    const hr::PeriodResult r = hr::printDetail(ctx, host, c);
    const double paged = benchNow() - t1;
    const auto [pdf, ok] = savedPdf(host.doc);
    const int sheetRows = 3 * rows;
    std::printf(
        "%s, %d timesheets of three months: TAB_DET_R %zu lines, %zu pages in %.3f s, PDF %s in %.3f s: %.3f s per "
        "1,000 sheet rows\n",
        s.backendName(), sheetRows, lines, host.doc.pages.size(), paged, ok ? "written" : "FAILED", pdf,
        1000.0 * (paged + pdf) / std::max(sheetRows, 1));
    return r.run.response == 1 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    BenchStore s;
    const int rows = BenchStore::rows(1000);
    std::fprintf(stderr, "preparing %d timesheets on %s...\n", rows, s.backendName());
    createAllTables(*s.ctx);
    addEmployees(*s.ctx, rows);
    st::Context& ctx = *s.ctx;
    ctx.table<db::ZIM14>().open();
    ctx.table<db::ZIM14>().clear();
    ctx.table<db::ZIM14>().add();
    std::vector<std::unique_ptr<ui::TableUse>> uses;
    for (st::Table* t : hr::sheetPrintTables(ctx, false)) uses.push_back(std::make_unique<ui::TableUse>(*t, 1));
    // The working-time codes' names, as every data folder has them: the
    // cells of days without worked hours print their letters.
    ctx.table<db::PAVAD>().open();
    int codes = 0;
    const hr::WorkCode* names = hr::workCodes(&codes);
    for (int i = 0; i < codes; ++i) hr::ATN_PAVAD(ctx, hr::kWorkCodeList, names[i].code, QString::fromUtf8(names[i].name));
    addMonth(ctx, rows);
    s.settle();

    // Reading and the row engine beside the limit that reads the month's
    // tables and makes the same rows from their images, round by round (so
    // that the load of a shared machine lands on both), medians.
    const hr::SheetChoice choice;
    std::vector<double> readings;
    std::vector<hr::SheetLine> lines;
    std::unique_ptr<RawRows> raw;
    limit::Limit l(s);
    for (st::Table* t : hr::sheetPrintTables(ctx, false)) {
        limit::Image image;
        if (t == &ctx.table<db::DTABEL>()) image = [&](const char* p, size_t) { raw->sheet(p); };
        else if (t == &ctx.table<db::DTGRAF>()) image = [&](const char* p, size_t) { raw->schedule(p); };
        else if (t == &ctx.table<db::ZM01A>()) image = [&](const char* p, size_t) { raw->card(p); };
        else if (t == &ctx.table<db::PAVAD>()) image = [&](const char* p, size_t) { raw->name(p); };
        // The sheets in the order they were added, the print's order here.
        l.reads(*t, t == &ctx.table<db::DTABEL>() ? "ORDER BY _id" : "", image);
    }
    int built = 0;
    printHeader();
    const Pairing engine = limit::beside(
        "reading and rows", BenchStore::reps(7), l,
        [&] {
            const double t0 = benchNow();
            std::vector<db::DTABEL_Rec> sheets;
            hr::SheetMonth m;
            {
                // As the print reads: one snapshot.
                const st::Run reads(ctx);
                sheets = hr::monthSheets(ctx, kYear, kMonth, choice);
                std::set<int32_t> linked;
                std::set<int> staff;
                for (const auto& r : sheets) {
                    linked.insert(r.DGRNN);
                    staff.insert(r.TN);
                }
                m = hr::readSheetMonth(ctx, kYear, kMonth, linked, staff);
            }
            readings.push_back(benchNow() - t0);
            hr::ObjectSummary q;
            built = 0;
            lines.reserve(sheets.size());
            for (const auto& r : sheets) {
                const hr::SheetRow row = hr::sheetRowOf(r);
                const hr::RowSchedule sc = hr::GRAF_VAL(m, row, hr::SheetSource::Individual);
                lines.push_back(hr::EIL_ZYMEJIMAI(m, row, sc, hr::SheetSource::Individual, hr::SheetLayout::Standard, &q));
                built += lines.back().totals[0].isZero() ? 0 : 1;
            }
            return benchNow() - t0;
        },
        {.prepare =
             [&] {
                 // The last round's rows go before the clock starts, on both sides.
                 lines = {};
                 raw = std::make_unique<RawRows>(kYear, kMonth);
             },
         .alsoLimit = [&] { raw->build(); }});
    printPairing(s, engine);
    std::printf("    %d timesheets: of it reading %.2f ms (%d built; %d texts differ from the limit's)\n", rows,
                1000 * median(readings), built, differences(lines, raw->lines()));

    // The pages and the PDF.
    RenderingHost host;
    hr::SheetPrint p;
    p.year = kYear;
    p.month = kMonth;
    p.sort = 2;
    const double t1 = benchNow();
    const hr::SheetPrintResult r = hr::TAB_SPV2(ctx, host, p);
    const double paged = benchNow() - t1;
    BenchFolder dir;
    QString error;
    const double t2 = benchNow();
    const bool ok = rpt::writePdf(host.doc, dir.filePath(QStringLiteral("VIS_tabelis.pdf")), {}, &error);
    const double pdf = benchNow() - t2;
    std::printf("%s, %d timesheets: %zu pages in %.3f s, PDF %s in %.3f s: %.3f s per 1,000 rows\n", s.backendName(), rows,
                host.doc.pages.size(), paged, ok ? "written" : "FAILED", pdf, 1000.0 * (paged + pdf) / std::max(rows, 1));
    const bool newOvertime = newOvertimeCase(s, rows);
    const bool detail = detailCase(s, rows);
    return r.run.response == 1 && ok && newOvertime && detail ? 0 : 1;
}
