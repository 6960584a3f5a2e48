/*
 * Prints one PAVAD list, in full or in brief, by joining a Layout that places the fields, a
 * PavadWalk that moves the table buffer from entry to entry, and runReport, which is given both.
 * The layout's fields point into that same buffer, so a printed row shows the record the walk has
 * just accepted. The list number is taken from the buffer at the start, and KeepBuffer puts the
 * caller's record back at the end. PAVAD also asks its questions first and sends the accepted rows
 * to an export; PAVAD_R does neither.
 */
#include "report/pavad_print.h"

#include "report/export.h"
#include "storage/errors.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <cstring>

namespace rpt {

ReportSession ReportSession::fromCompany(const db::ZIM14_Rec& z) {
    ReportSession s;
    s.company[0] = z.IP.str();
    // With IP2 blank, IP_KOD moves up to the second line and the third stays empty, so the header
    // has no gap between them.
    if (!z.IP2.isBlank()) {
        s.company[1] = z.IP2.str();
        s.company[2] = z.IP_KOD.str().trimmed();
    } else {
        s.company[1] = z.IP_KOD.str().trimmed();
    }
    return s;
}

// Both tests must pass, and an empty one passes everything. Trailing blanks are cut first so that
// padding does not take part in the match, and case is ignored: the fragment "ab  " finds "Cab"
// because "CAB" contains "AB".
bool PAVAD_R_F1(const db::PAVAD_Rec& r, const QString& fragment, const QString& group) {
    QString f = fragment, g = group;
    while (f.endsWith(QLatin1Char(' '))) f.chop(1);
    while (g.endsWith(QLatin1Char(' '))) g.chop(1);
    if (!f.isEmpty() && !r.PAV.str().toUpper().contains(f.toUpper())) return false;
    if (!g.isEmpty() && !r.STR2.str().toUpper().contains(g.toUpper())) return false;
    return true;
}

namespace {

const FontSpec kSmall = font(QStringLiteral("Arial"), 8);
const FontSpec kBody = font(QStringLiteral("Arial"), 9);
const FontSpec kBold = font(QStringLiteral("Arial"), 9, true);
const FontSpec kTitle = font(QStringLiteral("Arial"), 12, true);

Band header(const ReportSession& s, const QString& listTitle, const QString& pageText, const QStringList& extra,
            const std::vector<std::pair<int, QString>>& columns) {
    Band b;
    int y = 0;
    for (int i = 0; i < 3; ++i) {
        if (!s.company[i].isEmpty()) b.elements.push_back(text(0, y, 4500, 170, s.company[i], kSmall));
        // An empty company line still takes its 170 units, so the title stays at the same height
        // whatever the company record holds.
        y += 170;
    }
    // The lambdas below take their own copy of the time, since they are called after this function
    // has returned.
    QDateTime when = s.printed;
    b.elements.push_back(field(
        5200, 0, 2068, 170, QStringLiteral("@d10."), [when](const RunInfo&) { return Value(when.date()); }, kSmall,
        Qt::AlignRight));
    b.elements.push_back(field(
        5200, 170, 2068, 170, QStringLiteral("@t4"), [when](const RunInfo&) { return Value(when.time()); }, kSmall,
        Qt::AlignRight));
    b.elements.push_back(field(
        5200, 340, 2068, 170, QString(),
        [pageText](const RunInfo& i) { return Value(pageText + QLatin1Char(' ') + QString::number(i.page)); }, kSmall,
        Qt::AlignRight));
    // From here y runs down the band. With one extra line the title is at 560, the extra line at
    // 840, the first rule at 1090, the headings at 1110 and the second rule at 1320, which gives a
    // height of 1360.
    y = 560;
    b.elements.push_back(text(0, y, 7268, 260, listTitle, kTitle, Qt::AlignHCenter));
    y += 280;
    for (const QString& e : extra) {
        b.elements.push_back(text(0, y, 7268, 190, e, kBody, Qt::AlignHCenter));
        y += 190;
    }
    y += 60;
    b.elements.push_back(line(0, y, 7268, 0, 10));
    for (auto& [x, t] : columns) b.elements.push_back(text(x, y + 20, 3000, 190, t, kBold));
    y += 230;
    b.elements.push_back(line(0, y, 7268, 0, 10));
    b.height = y + 40;
    return b;
}

}  // namespace

Band listPageHead(const ReportSession& s, const QString& title, const FontSpec& small, std::function<QString(int page)> pageText,
                  const QString& dateFormat, int width) {
    Band h;
    int y = 0;
    for (int i = 0; i < 3; ++i, y += 170)
        if (!s.company[i].isEmpty()) h.elements.push_back(text(0, y, 4500, 170, s.company[i].left(45), small));
    // The right-hand block is 2068 wide and follows the page width: a width of 7268 puts it at
    // 5200.
    const int right = width - 2068;
    h.elements.push_back(field(
        right, 0, 2068, 170, QString(), [pageText = std::move(pageText)](const RunInfo& i) { return Value(pageText(i.page)); },
        small, Qt::AlignRight));
    // The date and time are those of the report's start.
    h.elements.push_back(text(right, 170, 2068, 170, s.printed.date().toString(dateFormat), small, Qt::AlignRight));
    h.elements.push_back(text(right, 340, 2068, 170, s.printed.time().toString(QStringLiteral("hh:mm")), small, Qt::AlignRight));
    h.elements.push_back(text(0, 600, width, 260, title, kTitle, Qt::AlignHCenter));
    return h;
}

namespace {

// The walk over one list in the chosen key, stopping where the list ends.
class PavadWalk : public Walk {
public:
    PavadWalk(st::Tbl<db::PAVAD>& t, int znr, int key, std::function<bool()> accept, int64_t total, int64_t step,
              std::function<void(Engine&)> print)
        : t_(t), znr_(znr), key_(key), accept_(std::move(accept)), total_(total), step_(step), print_(std::move(print)) {}
    // Only the list number is set in the cleared record, so setFrom starts at the beginning of
    // that list in the chosen key. next() then applies the filter to the first entry as to the
    // later ones.
    bool first() override {
        t_.clear();
        t_.rec.ZNR = uint8_t(znr_);
        t_.setFrom(key_);
        return next();
    }
    bool next() override {
        while (t_.next()) {
            // The first entry of another list ends the walk, which relies on the key keeping the
            // entries of one list together.
            if (t_.rec.ZNR != znr_) return false;
            if (accept_()) return true;
        }
        // The loop is left here when a read fails. End of file is the normal end; another error
        // shows warning 35, and the walk ends in both cases.
        if (t_.context().errorCode() != st::E_EOF && t_.context().errorCode() != 0)
            ui::STANDARDWARNING(t_.context(), 35, QStringLiteral("PAVAD"));
        return false;
    }
    void print(Engine& e) override { print_(e); }
    int64_t total() const override { return total_; }
    int64_t stepOf() const override { return step_; }

private:
    st::Tbl<db::PAVAD>& t_;
    int znr_, key_;
    std::function<bool()> accept_;
    int64_t total_, step_;
    std::function<void(Engine&)> print_;
};

// The caller's PAVAD buffer is given back as it was.
struct KeepBuffer {
    // The byte array holds its own copy of the record, and the destructor writes it back. The size
    // is that of PAVAD_Rec, so the table passed in must be PAVAD.
    explicit KeepBuffer(st::Table& t) : t_(t), img_(reinterpret_cast<const char*>(t.buffer()), int(sizeof(db::PAVAD_Rec))) {}
    ~KeepBuffer() { std::memcpy(t_.buffer(), img_.constData(), size_t(img_.size())); }
    st::Table& t_;
    QByteArray img_;
};

}  // namespace

Layout pavadLayout(const db::PAVAD_Rec& rec, const ReportSession& s, const QString& listTitle, PavadOrder order,
                   const PavadParams& p) {
    Layout l;
    l.title = kPavadTitle;
    QStringList extra{order == PavadOrder::ByCode ? QStringLiteral("(pagal kodą)") : QStringLiteral("(pagal pavadinimą)")};
    if (!p.fragment.trimmed().isEmpty()) extra << QStringLiteral("Pavadinimo fragmentas: ") + p.fragment.trimmed();
    if (!p.group.trimmed().isEmpty()) extra << QStringLiteral("Grupė: ") + p.group.trimmed();
    l.pageHeader =
        header(s, listTitle, QStringLiteral("Puslapis Nr.:"), extra,
               {{0, QStringLiteral("Kodas")}, {700, QStringLiteral("Pavadinimas")}, {3700, QStringLiteral("Papildoma inf.")}});
    // The fields keep this pointer and read the record when a row is printed, so rec must outlive
    // the layout and be the buffer that the walk fills.
    const db::PAVAD_Rec* r = &rec;
    Band d;
    d.elements.push_back(field(
        0, 0, 600, 180, QStringLiteral("@n_5"), [r](const RunInfo&) { return Value(int64_t(r->KOD)); }, kBody, Qt::AlignRight));
    d.elements.push_back(field(
        700, 0, 2900, 180, QStringLiteral("@s35"), [r](const RunInfo&) { return Value(r->PAV.str()); }, kBody));
    d.elements.push_back(field(
        3700, 0, 3568, 180, QStringLiteral("@s50"), [r](const RunInfo&) { return Value(r->STR2.str()); }, kBody));
    Element full = field(
        3700, 180, 3568, 180, QStringLiteral("@s70"), [r](const RunInfo&) { return Value(r->STR1.str()); }, kSmall);
    full.multiline = true;
    d.elements.push_back(full);
    d.height = 200;
    l.details[0] = d;
    Band foot;
    foot.height = 250;
    foot.elements.push_back(line(0, 40, 7268, 0, 5));
    foot.elements.push_back(text(0, 60, 1500, 180, QStringLiteral("Iš viso įrašų:"), kSmall));
    // Adds one for each detail printed and resets by report, so the summary shows the number of
    // entries that passed the filter.
    foot.elements.push_back(total(
        1500, 60, 600, 180, QStringLiteral("@n_6"), Tally::Count, Reset::Report, [](const RunInfo&) { return Value(int64_t(1)); },
        kSmall, Qt::AlignLeft));
    l.summary = foot;
    return l;
}

Layout pavadBriefLayout(const db::PAVAD_Rec& rec, const ReportSession& s, const QString& listTitle) {
    Layout l;
    l.title = kPavadBriefTitle;
    l.pageHeader = header(s, listTitle.left(45), QStringLiteral("Puslapio Nr.:"), {},
                          {{0, QStringLiteral("Kodas")}, {700, QStringLiteral("Pavadinimas")}});
    const db::PAVAD_Rec* r = &rec;
    Band d;
    d.elements.push_back(field(
        0, 0, 600, 180, QStringLiteral("@n_5"), [r](const RunInfo&) { return Value(int64_t(r->KOD)); }, kBody, Qt::AlignRight));
    d.elements.push_back(field(
        700, 0, 4000, 180, QStringLiteral("@s35"), [r](const RunInfo&) { return Value(r->PAV.str()); }, kBody));
    d.height = 200;
    l.details[0] = d;
    return l;
}

// The questions come before the tables are opened and the buffer is saved, so a cancelled question
// returns with nothing to undo. A question with no function set is skipped: the filter then stays
// empty and the order is by code.
RunResult PAVAD(st::Context& ctx, Host& host, const ReportSession& s, const QString& listTitle, const PavadQuestions& q) {
    RunResult cancelled;
    PavadParams p;
    if (q.params && !q.params(p)) return cancelled;
    p.fragment = p.fragment.left(20);
    p.group = p.group.left(10);
    auto& t = ctx.table<db::PAVAD>();
    // The number must be read before the run, because the walk's first() clears this buffer.
    int znr = t.rec.ZNR;
    QString title = listTitle.left(50);
    std::optional<PavadOrder> order = q.sort ? q.sort() : std::optional<PavadOrder>(PavadOrder::ByCode);
    if (!order) return cancelled;
    ui::TableUse usePavad(t, 0);
    ui::TableUse useZim(ctx.table<db::ZIM14>());
    // Declared after the table uses, so it is destroyed before them and restores the buffer while
    // PAVAD is still held open.
    KeepBuffer keep(t);
    const QString orderText =
        *order == PavadOrder::ByCode ? QStringLiteral("(pagal kodą)") : QStringLiteral("(pagal pavadinimą)");
    ExportRun exp;
    exp.line({title});
    exp.line({orderText});
    exp.line({QStringLiteral(" ")});
    exp.line({QStringLiteral(" ")});
    // List 33 exports a third column, the STR1 text; the same test in the print callback below
    // must agree with this one or headings and rows would differ in length.
    if (znr == 33) exp.line({QStringLiteral("Kodas"), QStringLiteral("Pavadinimas"), QStringLiteral("Pilnas pavadinimas")});
    else exp.line({QStringLiteral("Kodas"), QStringLiteral("Pavadinimas")});
    auto& rec = t.rec;
    // The filter and print callbacks refer to locals of this function, so the walk cannot be used
    // after it returns. An accepted row goes to the export first and then to the page.
    PavadWalk walk(
        t, znr, *order == PavadOrder::ByCode ? db::PAVAD::NR_KEY : db::PAVAD::PAV_KEY,
        [&] { return PAVAD_R_F1(rec, p.fragment, p.group); }, 10000, int64_t(sizeof(db::PAVAD_Rec)),
        [&](Engine& e) {
            QStringList f{QString::number(int(rec.KOD)), rec.PAV.str()};
            if (znr == 33) f << rec.STR1.str();
            exp.line(f);
            e.detail(0);
        });
    RunOptions o;
    o.perCycle = 1000;
    o.afterWalk = [&] { exp.commit(); };
    // An empty or cancelled run leaves no export behind (ExportRun abandons).
    return runReport(host, walk, pavadLayout(rec, s, title, *order, p), o);
}

// Takes the list number and saves the buffer as PAVAD does, but accepts every entry of the list
// and walks it in name order.
RunResult PAVAD_R(st::Context& ctx, Host& host, const ReportSession& s, const QString& listTitle) {
    auto& t = ctx.table<db::PAVAD>();
    int znr = t.rec.ZNR;
    ui::TableUse use(t, 0);
    KeepBuffer keep(t);
    auto& rec = t.rec;
    PavadWalk walk(
        t, znr, db::PAVAD::PAV_KEY, [] { return true; }, 500, 1, [](Engine& e) { e.detail(0); });
    RunOptions o;
    o.perCycle = 25;
    return runReport(host, walk, pavadBriefLayout(rec, s, listTitle), o);
}

}  // namespace rpt
