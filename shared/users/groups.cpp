/*
 * Counts, tests, lists and joins the values of a selection group, and starts the picker that edits
 * it. A group is a run of neighbouring rows in INV_KEY order: startAt fills the key fields,
 * setFrom places the walk there, and inGroup ends it at the first row of another group. The
 * functions share the context's GRUPES buffer, so a call overwrites the row loaded before it, and
 * the reading ones clear the context's error.
 */
#include "users/groups.h"

#include "dialogs/mem.h"
#include "tables/workfiles.h"
#include "ui/procedures.h"
#include "ui/warnings.h"

namespace usr {

namespace {
// PROG_ID comes from the running program, so groups of other programs are never matched. A blank
// value places the walk before the group's first value.
void startAt(st::Tbl<db::GRUPES>& g, int family, int kind, int variant, const QString& value) {
    g.clear();
    g.rec.PROG_ID = app::state().PROGID;
    g.rec.ID = family;
    g.rec.FAILAS = kind;
    g.rec.GRUPE = variant;
    g.rec.REIKSME = value;
}
bool inGroup(const db::GRUPES_Rec& r, int family, int kind, int variant) {
    return r.PROG_ID == app::state().PROGID && r.ID == family && r.FAILAS == kind && r.GRUPE == variant;
}
}  // namespace

int EL_SK_GR(st::Context& ctx, int family, int kind, int variant, int anyOnly) {
    auto& g = ctx.table<db::GRUPES>();
    startAt(g, family, kind, variant, QString());
    g.setFrom(db::GRUPES::INV_KEY);
    int n = 0;
    while (g.next() && inGroup(g.rec, family, kind, variant)) {
        ++n;
        if (anyOnly == 1) break;
    }
    ctx.error().clear();
    return n;
}

int YRA_GRUPEJE(st::Context& ctx, int family, int kind, int variant, const QString& value) {
    auto& g = ctx.table<db::GRUPES>();
    startAt(g, family, kind, variant, value);
    int found = 0;
    if (!value.trimmed().isEmpty()) {
        found = g.get(db::GRUPES::INV_KEY) ? 1 : 0;
    } else {
        // A blank value is looked for by walking: blanks sort first, so only the first row of the
        // group needs a look.
        g.setFrom(db::GRUPES::INV_KEY);
        found = g.next() && inGroup(g.rec, family, kind, variant) && g.rec.REIKSME.isBlank() ? 1 : 0;
    }
    ctx.error().clear();
    return found;
}

QString GRUPES_EL(st::Context& ctx, int family, int kind, int variant, int n) {
    auto& g = ctx.table<db::GRUPES>();
    startAt(g, family, kind, variant, QString());
    g.setFrom(db::GRUPES::INV_KEY);
    QString value;
    for (int k = 1; g.next() && inGroup(g.rec, family, kind, variant); ++k)
        if (k == n) {
            value = g.rec.REIKSME.str();
            break;
        }
    ctx.error().clear();
    return value;
}

QString GRUPES_S(st::Context& ctx, int family, int kind, int variant, int maxLength) {
    auto& g = ctx.table<db::GRUPES>();
    startAt(g, family, kind, variant, QString());
    g.setFrom(db::GRUPES::INV_KEY);
    QString text;
    while (g.next() && inGroup(g.rec, family, kind, variant)) {
        while (text.endsWith(QLatin1Char(' '))) text.chop(1);
        // Each value brings its separator in front: "AB" and "CD" give ", AB, CD", and the mid(2)
        // below leaves "AB, CD".
        text = (text + QStringLiteral(", ") + st::fromCp1257(g.rec.REIKSME.data(), 20)).left(200);
    }
    ctx.error().clear();
    text = text.mid(2);
    while (text.endsWith(QLatin1Char(' '))) text.chop(1);
    // The dots count towards the length: with maxLength 10, seven characters and "..." remain.
    if (maxLength > 0 && text.size() > maxLength) text = text.left(maxLength - 3) + QStringLiteral("...");
    return text;
}

void GRUPES_T(st::Context& ctx, int family, int kind, int variant, QWidget* parent, int limit,
              std::function<bool(const db::SP_Rec&)> accountFilter) {
    // The picker is started by name and takes no arguments, so its call data must be in the
    // context before start.
    GroupPickerCall& c = ctx.local<GroupPickerCall>();
    c = GroupPickerCall{family, kind, variant, limit, std::move(accountFilter), parent};
    ui::procedures().start(ctx, QStringLiteral("GRUPES_T"));
}

}  // namespace usr
