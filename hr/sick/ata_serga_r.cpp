/*
 * Selects the employees who have a certificate in a period and prints them with those
 * certificates, writing an export alongside. The walk reads the tables once, before printing, and
 * flattens the result into a list of bands: an employee, then that employee's certificates. While
 * printing, the walk and the layout share one pointer to the current band: the walk sets it, and
 * the layout's cells read it when the band is drawn. The parameters come from the process-wide
 * state through current() and go back to it through keep().
 */
#include "hr/sick/ata_serga_r.h"

#include "dialogs/helpers.h"
#include "dialogs/mem.h"
#include "forms/form_core.h"
#include "hr/core/state.h"
#include "hr/sick/certificates.h"
#include "report/export.h"
#include "report/ruled_table.h"
#include "storage/run.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "users/status.h"

#include <algorithm>
#include <map>

namespace hr::sick {

SickReportParams SickReportParams::current() {
    // Kind and order are not read from the state, so they keep the defaults of the structure: 99
    // and by name.
    SickReportParams p;
    p.tn = hr::state().ATA.TNA;
    p.unit = hr::state().ATA.ST;
    p.collective = hr::state().ATA.KKL;
    p.from = hr::state().LAIK_PR;
    p.to = hr::state().LAIK_PAB;
    return p;
}

void SickReportParams::keep() const {
    hr::state().ATA.TNA = tn;
    hr::state().ATA.ST = unit;
    hr::state().ATA.KKL = collective;
    hr::state().LAIK_PR = from;
    hr::state().LAIK_PAB = to;
}

bool qualifies(const db::BIULDAT_Rec& b, const SickReportParams& p) {
    // Two periods overlap when each one ends no earlier than the other starts. For a report of 1
    // to 31 March, a certificate from 25 February to 2 March qualifies, and one starting on 1
    // April does not.
    return b.PAB_DATA >= p.from && b.PR_DATA <= p.to && (p.kind == 99 || b.TIPAS == p.kind);
}

bool ATA_SERGA_F1(const db::ZM01D_Rec& z, const SickReportParams& p, const std::vector<db::BIULDAT_Rec>& certificates) {
    if (z.NAUD_POZ == 1 || usr::NE_PERS_F1(z) == 1) return false;
    // A zero parameter switches its own test off, so with all three at 0 the card passes this line
    // whatever its codes are.
    if ((p.tn && p.tn != z.TN) || (p.unit && p.unit != z.ST) || (p.collective && p.collective != z.KKL)) return false;
    return std::any_of(certificates.begin(), certificates.end(), [&](const db::BIULDAT_Rec& b) { return qualifies(b, p); });
}

namespace {

using namespace rpt;

const FontSpec kHead = font(QStringLiteral("Arial"), 9);
const FontSpec kTitle = font(QStringLiteral("Arial"), 12, true);
const FontSpec kRow = font(QStringLiteral("Arial"), 8);
const FontSpec kCaption = font(QStringLiteral("Arial"), 8, true);
constexpr int kWidth = 7268;

QString dotted(int32_t d) { return fm::dateText(d, QStringLiteral("@d10.")); }
QString dashed(int32_t d) { return fm::dateText(d, QStringLiteral("@d10-")); }

// One printed band: an employee, or one of the employee's certificates.
struct Line {
    bool employee = false;
    int tn = 0;
    QString name, unit;
    db::BIULDAT_Rec cert{};
};

QString numberText(const db::BIULDAT_Rec& b) {
    // Series AB and number 1234567 give "AB 1234567". The cut at 15 characters applies to the
    // printed cell; the export writes the two parts in full and apart.
    return (b.SER.str().trimmed() + QLatin1Char(' ') + QString::number(b.NR.value())).left(15);
}

// Holds the prepared bands and steps through them for the report engine. first() must run before
// next() and print(), since it fills the list they index.
class SickWalk : public Walk {
public:
    SickWalk(st::Context& ctx, const SickReportParams& p, const Line** cur, ExportRun* out)
        : ctx_(ctx), p_(p), cur_(cur), out_(out) {}
    bool first() override {
        st::Run run(ctx_);
        // Every certificate of the period once, by staff number and then
        // series and number.
        std::map<int, std::vector<db::BIULDAT_Rec>> certs;
        auto& b = ctx_.table<db::BIULDAT>();
        // The whole table is read in key order, and appending keeps that order within an
        // employee's certificates whichever order the employees are printed in.
        b.set(db::BIULDAT::TN_KEY);
        while (b.next())
            if (qualifies(b.rec, p_)) certs[b.rec.TN].push_back(b.rec);
        ctx_.error().clear();
        auto& z = ctx_.table<db::ZM01D>();
        // The key chosen here is what sorts the report: the bands are stored in the order the
        // cards are read.
        z.set(p_.byName ? db::ZM01D::PVT_KEY : db::ZM01D::TN_KEY);
        std::map<int, QString> units;
        while (z.next()) {
            auto c = certs.find(z.rec.TN);
            // The map is tried first because most of the later tests need the employee's
            // certificates: c->second may be read only once c is known to be found. A card also
            // drops out when TAIS_RINK gives anything but 1.
            if (c == certs.end() || !ATA_SERGA_F1(z.rec, p_, c->second) || usr::TAIS_RINK(ctx_, z.rec) != 1) continue;
            // Unit names are kept by code, so PAVADIN is asked once for a unit however many
            // employees it has. fresh is true only when the code was not in the map yet.
            auto [u, fresh] = units.try_emplace(z.rec.ST);
            if (fresh) u->second = dlg::PAVADIN(ctx_, 2, z.rec.ST).left(35);
            Line e;
            e.employee = true;
            e.tn = z.rec.TN;
            e.name = z.rec.PVT.str().left(35);
            e.unit = u->second;
            lines_.push_back(e);
            for (const db::BIULDAT_Rec& r : c->second) {
                // The certificate band is a copy of the employee's, so it carries the number, name
                // and unit that its export line needs.
                Line l = e;
                l.employee = false;
                l.cert = r;
                lines_.push_back(l);
            }
        }
        ctx_.error().clear();
        i_ = 0;
        // With no bands the answer is false, which also keeps print() from indexing an empty list.
        return !lines_.empty();
    }
    // The index moves before the test: with three bands the calls give true for 1 and 2, then
    // false at 3.
    bool next() override { return ++i_ < lines_.size(); }
    void print(Engine& e) override {
        // The shared pointer is set before detail(), because the cells of the band read through
        // it. It points into lines_, so the list must not grow once printing has begun.
        const Line& l = lines_[i_];
        *cur_ = &l;
        if (l.employee) {
            e.detail(0);
            return;
        }
        e.detail(1);
        // An export line repeats the employee's number, name and unit, so it can be read by
        // itself, although the printout shows them once above the certificates.
        out_->line({QString::number(l.tn), l.name, l.unit, l.cert.SER.str().trimmed(), QString::number(l.cert.NR.value()),
                    kindExport(l.cert.TIPAS), dashed(l.cert.PR_DATA), dashed(l.cert.PAB_DATA),
                    QString::number(l.cert.BIUL_DD.value())});
    }
    // Counts bands, not employees: two employees with one and three certificates make 6.
    int64_t total() const override { return int64_t(lines_.size()); }

private:
    st::Context& ctx_;
    SickReportParams p_;
    const Line** cur_;
    ExportRun* out_;
    std::vector<Line> lines_;
    size_t i_ = 0;
};

// cur is the address of the caller's pointer, not its value at this moment. The cells capture that
// address and follow it at print time, so the pointer must outlive the run.
Layout sickLayout(const ReportSession& s, const SickReportParams& p, const Line* const* cur) {
    Layout l;
    l.title = kSickReportTitle;
    Band h;
    for (int i = 0; i < 3; ++i)
        if (!s.company[i].isEmpty()) h.elements.push_back(text(0, i * 180, 4000, 180, s.company[i].left(45), kHead));
    h.elements.push_back(field(
        5200, 0, 2068, 180, QString(),
        [](const RunInfo& i) { return Value(QStringLiteral("Puslapio Nr.: ") + QString::number(i.page)); }, kHead,
        Qt::AlignRight));
    h.elements.push_back(text(0, 600, kWidth, 260, QStringLiteral("SERGANTYS DARBUOTOJAI"), kTitle, Qt::AlignHCenter));
    h.elements.push_back(
        text(0, 880, kWidth, 200, dotted(p.from) + QStringLiteral(" - ") + dotted(p.to), kHead, Qt::AlignHCenter));
    const int top = 1150, half = 200;
    // Eight edges make seven columns, numbered from 0: three for the employee and four for the
    // certificate. The captions and cells below use these numbers, so a new edge shifts the ones
    // after it.
    const RuledTable t({0, 500, 2700, 4500, 5500, 6200, 6850, kWidth}, {20, 10, 2 * half - 20, kCaption, Qt::AlignCenter},
                       {30, 10, 180, kRow});
    // The employee's captions are as high as the head; the certificate's
    // stand under the one caption over them all.
    t.frame(h, top, 2 * half, half, {{3, 7}});
    const char* left[] = {"Tab.", "Pavardė,vardas", "Struktūrinis padalinys"};
    for (int c = 0; c < 3; ++c) t.caption(h, c, c + 1, top, QString::fromUtf8(left[c]));
    t.caption(h, 3, 7, top, QStringLiteral("Ligos pagrindas"), {0, 10, half - 20, kCaption, Qt::AlignCenter});
    const CellText lower{10, 10, half - 20, kCaption, Qt::AlignCenter};
    const char* right[] = {"Biuletenis", "Nuo", "iki", "D. d."};
    for (int c = 3; c < 7; ++c) t.caption(h, c, c + 1, top + half, QString::fromUtf8(right[c - 3]), lower);
    h.height = top + 2 * half;
    l.pageHeader = h;
    // A certificate's row runs on from its employee's.
    Band emp = t.row(200, RuledTable::Rules::Sides);
    // The rows have side rules only, so this line along the top of the employee band is what parts
    // one employee from the one before. Certificate bands get none.
    t.underline(emp, 0, 7, 0);
    t.cell(
        emp, 0, [cur](const RunInfo&) { return Value((*cur)->tn ? QString::number((*cur)->tn) : QString()); }, Qt::AlignRight);
    t.cell(emp, 1, [cur](const RunInfo&) { return Value((*cur)->name); });
    t.cell(emp, 2, [cur](const RunInfo&) { return Value((*cur)->unit); });
    Band cert = t.row(200, RuledTable::Rules::Sides);
    t.cell(cert, 3, [cur](const RunInfo&) { return Value(numberText((*cur)->cert)); });
    t.cell(
        cert, 4, [cur](const RunInfo&) { return Value(dotted((*cur)->cert.PR_DATA)); }, Qt::AlignHCenter);
    t.cell(
        cert, 5, [cur](const RunInfo&) { return Value(dotted((*cur)->cert.PAB_DATA)); }, Qt::AlignHCenter);
    t.cell(
        cert, 6,
        [cur](const RunInfo&) {
            // A zero day count prints as an empty cell, while the export writes it as 0.
            const int d = (*cur)->cert.BIUL_DD;
            return Value(d ? QString::number(d) : QString());
        },
        Qt::AlignRight);
    l.details[0] = emp;
    l.details[1] = cert;
    // Draws the line that closes the table under the last band, which has no bottom rule of its
    // own.
    Band foot;
    foot.height = 10;
    t.underline(foot, 0, 7, 0);
    l.summary = foot;
    return l;
}

}  // namespace

rpt::RunResult ATA_SERGA_R(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, const SickReportParams& p) {
    ui::TableUse useB(ctx.table<db::BIULDAT>(), 1), useP(ctx.table<db::PAVAD>(), uint8_t(0)), useT(ctx.table<db::TAISEIL>()),
        useZ(ctx.table<db::ZM01D>(), 1);
    ExportRun out;
    // The title, period and column captions go to the export before the walk starts, so they stand
    // above the certificate lines. The nine captions must match the values print() writes, in
    // number and order.
    out.line({QStringLiteral("SERGANTYS DARBUOTOJAI")});
    out.line({QStringLiteral(" ")});
    out.line({QStringLiteral("Laikotarpis"), dashed(p.from), dashed(p.to)});
    out.line({QStringLiteral(" ")});
    out.line({QStringLiteral("Tab.Nr."), QStringLiteral("Vardas, pavardė"), QStringLiteral("Padalinys"),
              QStringLiteral("Biul. ser."), QStringLiteral("Biul. Nr."), QStringLiteral("Biul. tipas"), QStringLiteral("Nuo"),
              QStringLiteral("Iki"), QStringLiteral("Darb. dienų sk.")});
    // Declared before the walk and the layout, which both hold its address, and null until the
    // first band is printed.
    const Line* cur = nullptr;
    SickWalk walk(ctx, p, &cur, &out);
    RunOptions o;
    o.perCycle = 200;
    // The export ends with CLOSE also when nothing was printed or the run
    // was cancelled.
    o.afterWalk = [&out] { out.commit(); };
    rpt::RunResult r = runReport(host, walk, sickLayout(s, p, &cur), o);
    out.commit();
    return r;
}

}  // namespace hr::sick
