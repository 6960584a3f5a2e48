#include "hr/register/reports.h"

#include "hr/register/card_rows.h"
#include "storage/errors.h"
#include "tables/employees.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

namespace reg {

namespace {

using namespace rpt;

const FontSpec kBody = font(QStringLiteral("Times New Roman"), 10);
const FontSpec kBold = font(QStringLiteral("Times New Roman"), 10, true);
const FontSpec kTitle = font(QStringLiteral("Times New Roman"), 12, true);

struct FamilyRow {
    db::SEIMA_Rec member;
    db::ZM01D_Rec employee;
};

// The heading cells and the grid of the family report.
const int kCols[] = {0, 3000, 4600, 5800, 7200};

Layout familyLayout(const ReportSession& s, const FamilyRow* cur, QTime started) {
    Layout l;
    l.title = kFamilyTitle;
    Band h;
    int y = 0;
    for (int i = 0; i < 3; ++i) {
        if (!s.company[i].isEmpty()) h.elements.push_back(text(0, y, 4500, 180, s.company[i], kBody));
        y += 180;
    }
    h.elements.push_back(field(5000, 0, 2200, 180, QString(), [](const RunInfo& i) {
        return Value(QStringLiteral("Puslapio Nr.: ") + QString::number(i.page));
    }, kBody, Qt::AlignRight));
    const QDate day = s.printed.date();
    h.elements.push_back(field(5000, 180, 2200, 180, QStringLiteral("@d10-"), [day](const RunInfo&) { return Value(day); }, kBody, Qt::AlignRight));
    h.elements.push_back(field(5000, 360, 2200, 180, QStringLiteral("@t1"), [started](const RunInfo&) { return Value(started); }, kBody, Qt::AlignRight));
    h.elements.push_back(text(0, 700, 7200, 260, QStringLiteral("ŠEIMOS NARIŲ SUDĖTIS"), kTitle, Qt::AlignHCenter));
    h.elements.push_back(text(0, 1050, 1200, 200, QStringLiteral("Darbuotojas:"), kBody));
    h.elements.push_back(field(1200, 1050, 600, 200, QStringLiteral("@n_5B"), [cur](const RunInfo&) { return Value(int64_t(cur->employee.TN)); }, kBody, Qt::AlignRight));
    h.elements.push_back(field(1900, 1050, 4000, 200, QStringLiteral("@s35"), [cur](const RunInfo&) { return Value(cur->employee.PVT.str()); }, kBold));
    const int top = 1350;
    h.elements.push_back(box(0, top, 7200, 250));
    const char* heads[] = {"Pavardė, Vardas", "Giminystės ryšys", "Gimimo data", "Asmens kodas"};
    for (int c = 0; c < 4; ++c) {
        if (c) h.elements.push_back(line(kCols[c], top, 0, 250));
        h.elements.push_back(text(kCols[c] + 40, top + 30, kCols[c + 1] - kCols[c] - 80, 200, QString::fromUtf8(heads[c]), kBold, Qt::AlignHCenter));
    }
    h.height = top + 250;
    l.pageHeader = h;
    Band d;
    d.height = 230;
    d.elements.push_back(box(0, 0, 7200, 230));
    for (int c = 1; c < 4; ++c) d.elements.push_back(line(kCols[c], 0, 0, 230));
    d.elements.push_back(field(40, 20, 2900, 200, QStringLiteral("@s40"), [cur](const RunInfo&) { return Value(cur->member.SN.str()); }, kBody));
    d.elements.push_back(field(kCols[1] + 40, 20, 1500, 200, QStringLiteral("@s15"), [cur](const RunInfo&) { return Value(GIM_RYS(cur->member.GR.str())); }, kBody, Qt::AlignHCenter));
    d.elements.push_back(field(kCols[2] + 40, 20, 1100, 200, QStringLiteral("@d10-b"), [cur](const RunInfo&) { return Value(int64_t(cur->member.GM.value())); }, kBody, Qt::AlignHCenter));
    d.elements.push_back(field(kCols[3] + 40, 20, 1300, 200, QStringLiteral("@s11"), [cur](const RunInfo&) { return Value(cur->member.ASM_KOD.str()); }, kBody));
    l.details[0] = d;
    return l;
}

class FamilyWalk : public Walk {
public:
    FamilyWalk(st::Context& ctx, int tn, FamilyRow* cur) : ctx_(ctx), tn_(tn), cur_(cur) {}
    bool first() override {
        auto& s = ctx_.table<db::SEIMA>();
        s.clear();
        s.rec.TN = int16_t(tn_);
        s.setFrom(db::SEIMA::TN_KEY);
        return next();
    }
    bool next() override {
        auto& s = ctx_.table<db::SEIMA>();
        if (!s.next() || s.rec.TN != tn_) {
            if (ctx_.errorCode() != 0 && ctx_.errorCode() != st::E_EOF) ui::STANDARDWARNING(ctx_, 35, QStringLiteral("ZM01D"));
            ctx_.error().clear();
            return false;
        }
        cur_->member = s.rec;
        auto& z = ctx_.table<db::ZM01D>();
        z.clear();
        z.rec.TN = s.rec.TN.value();
        if (!z.get(db::ZM01D::TN_KEY)) {
            z.clear();
            ctx_.error().clear();
        }
        cur_->employee = z.rec;
        return true;
    }
    void print(Engine& e) override { e.detail(0); }
    int64_t total() const override { return 500; }

private:
    st::Context& ctx_;
    int tn_;
    FamilyRow* cur_;
};

}  // namespace

RunResult SEIMA_R(st::Context& ctx, Host& host, const ReportSession& s, int tn) {
    ui::TableUse useSeima(ctx.table<db::SEIMA>());
    ui::TableUse useZm(ctx.table<db::ZM01D>());
    FamilyRow cur{};
    FamilyWalk walk(ctx, tn, &cur);
    RunOptions o;
    o.perCycle = 25;
    o.tellEmpty = true;
    return runReport(host, walk, familyLayout(s, &cur, s.printed.time()), o);
}

}  // namespace reg
