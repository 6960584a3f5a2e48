/*
 * Fills the holiday table over a fixed span of years and prints one year's holidays from it. For
 * the printout, a walk steps through the table in date order and copies each row into a record
 * owned by SVENTES_R. The layout's detail fields read that same record when a line is printed, so
 * the walk must have moved to a row before its detail is drawn. The table is the only source of
 * the printed names; the rules enter through the fill alone.
 */
#include "hr/calendar/sventes_r.h"

#include "hr/calendar/sventes.h"
#include "storage/errors.h"
#include "tables/worktime.h"
#include "ui/warnings.h"

namespace hr {

QString fillQuestion(bool empty) {
    return QStringLiteral("Ar ") + (empty ? QStringLiteral("užpildyti") : QStringLiteral("atnaujinti")) +
           QStringLiteral(" šventinių dienų sąrašą? ");
}

int fillHolidayList(st::Context& ctx, int32_t today) {
    const QDate t = st::dateOfDay(today);
    // With today in 2024 the fill reaches 31 December 2025; an invalid day number falls back to
    // the computer's date.
    const int lastYear = (t.isValid() ? t.year() : QDate::currentDate().year()) + 1;
    return fillHolidays(ctx, st::dayNumber(1995, 1, 1), st::dayNumber(lastYear, 12, 31));
}

namespace {

using namespace rpt;

class HolidayWalk : public Walk {
public:
    HolidayWalk(st::Context& ctx, int year, db::SVENTINES_Rec* cur) : ctx_(ctx), year_(year), cur_(cur) {}
    // Positions at 1 January, which need not have a row itself; next() then takes the first row
    // from there on and checks its year.
    bool first() override {
        auto& t = ctx_.table<db::SVENTINES>();
        t.clear();
        t.rec.DATA = st::dayNumber(year_, 1, 1);
        t.setFrom(db::SVENTINES::DATA_KEY);
        return next();
    }
    bool next() override {
        auto& t = ctx_.table<db::SVENTINES>();
        // The walk ends at the end of the table or at the first row of another year. Only an error
        // other than end of file is shown, and the state is cleared either way.
        if (!t.next() || st::dateOfDay(t.rec.DATA).year() != year_) {
            if (ctx_.errorCode() != 0 && ctx_.errorCode() != st::E_EOF) ui::STANDARDWARNING(ctx_, 35, QString());
            ctx_.error().clear();
            return false;
        }
        *cur_ = t.rec;
        return true;
    }
    void print(Engine& e) override { e.detail(0); }
    int64_t total() const override { return 500; }

private:
    st::Context& ctx_;
    int year_;
    db::SVENTINES_Rec* cur_;
};

Layout holidayLayout(const ReportSession& s, int year, const db::SVENTINES_Rec* cur) {
    const FontSpec body = font(QStringLiteral("Arial"), 10), bold = font(QStringLiteral("Arial"), 10, true);
    Layout l;
    l.title = kHolidaysTitle;
    Band h;
    int y = 0;
    // The height advances even for an empty company line, so the others keep their places at 0,
    // 180 and 360.
    for (int i = 0; i < 3; ++i, y += 180)
        if (!s.company[i].isEmpty()) h.elements.push_back(text(0, y, 5000, 180, s.company[i], body));
    h.elements.push_back(
        text(0, 700, 7200, 280, QStringLiteral("Šventinės dienos"), font(QStringLiteral("Arial"), 14, true), Qt::AlignHCenter));
    h.elements.push_back(text(0, 1000, 7200, 200, QStringLiteral("Laikotarpis: ") + QString::number(year) + QStringLiteral(" m."),
                              body, Qt::AlignHCenter));
    h.elements.push_back(box(0, 1300, 7200, 240));
    h.elements.push_back(line(1500, 1300, 0, 240));
    h.elements.push_back(text(60, 1320, 1400, 200, QStringLiteral("Data"), bold));
    h.elements.push_back(text(1560, 1320, 5500, 200, QStringLiteral("Aprašymas"), bold));
    h.height = 1540;
    l.pageHeader = h;
    Band d;
    d.height = 220;
    // The field keeps the pointer, not a copy of the row, so each printed line shows what the walk
    // stored last.
    d.elements.push_back(field(
        60, 10, 1400, 200, QStringLiteral("@d17"), [cur](const RunInfo&) { return Value(st::dateOfDay(cur->DATA)); }, body));
    d.elements.push_back(field(
        1560, 10, 5600, 200, QStringLiteral("@s50"), [cur](const RunInfo&) { return Value(cur->PAV.str()); }, body));
    d.elements.push_back(line(0, 220, 7200, 0, 5));
    l.details[0] = d;
    return l;
}

}  // namespace

rpt::RunResult SVENTES_R(st::Context& ctx, rpt::Host& host, const rpt::ReportSession& s, int year) {
    // Shared by the walk, which writes it, and the layout, which reads it; it has to outlive
    // runReport.
    db::SVENTINES_Rec cur{};
    HolidayWalk walk(ctx, year, &cur);
    RunOptions o;
    o.perCycle = 25;
    return runReport(host, walk, holidayLayout(s, year, &cur), o);
}

}  // namespace hr
