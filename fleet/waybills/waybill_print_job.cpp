#include "fleet/waybills/waybill_print_job.h"

#include "fleet/core/process.h"
#include "report/output.h"
#include "storage/store.h"
#include "ui/procedures.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <atomic>

namespace fleet {

WaybillPrintJob& printJob(st::Context& ctx) { return ctx.local<WaybillPrintJob>(); }

namespace {

QString baseStartValuesName() {
    const QString name = fleetState().KEL_DUOM_;
    return name.isEmpty() ? QString::fromLatin1(db::KEL_DUOM::decl().fileName) : name;
}

}  // namespace

namespace {

// The start values of a process's job: the process and the job's serial
// before the extension, as two programs on one workstation share its work
// directory.
QString startValuesName(const QString& base, int64_t pid, int serial) {
    const QString n = QString::number(pid) + QLatin1Char('_') + QString::number(serial);
    const qsizetype dot = base.lastIndexOf(QLatin1Char('.'));
    const qsizetype sep = std::max(base.lastIndexOf(QLatin1Char('\\')), base.lastIndexOf(QLatin1Char('/')));
    if (dot <= sep) return base + QLatin1Char('_') + n;
    return base.left(dot) + QLatin1Char('_') + n + base.mid(dot);
}

}  // namespace

QString newStartValuesName() {
    static std::atomic<int> serial{0};
    return startValuesName(baseStartValuesName(), QCoreApplication::applicationPid(), ++serial);
}

int sweepStartValues(st::Context& ctx) {
    const QString base = baseStartValuesName();
    if (ctx.store().locate(base).kind != st::StoreKind::Work) return 0;
    // A job's table is named after its file, with the process and the
    // serial in it: each pair of numbers in a name is tried, and the one
    // whose file gives that very name is the job.
    static const QRegularExpression pair(QStringLiteral("_(\\d+)_(\\d+)(?=_)"));
    int removed = 0;
    for (const std::string& table : ctx.workTablesOf(db::KEL_DUOM::decl())) {
        const QString name = QString::fromStdString(table);
        for (auto m = pair.globalMatch(name); m.hasNext();) {
            const QRegularExpressionMatch found = m.next();
            WaybillPrintJob left;
            left.startValues = startValuesName(base, found.captured(1).toLongLong(), found.captured(2).toInt());
            if (ctx.store().locate(left.startValues).table != table) continue;
            if (!st::processRunning(found.captured(1).toLongLong()) && startValues(ctx, left).remove()) ++removed;
            break;
        }
    }
    ctx.error().clear();
    return removed;
}

st::Tbl<db::KEL_DUOM>& startValues(st::Context& ctx, const WaybillPrintJob& job) {
    auto& t = ctx.table<db::KEL_DUOM>();
    const QString name = job.startValues.isEmpty() ? baseStartValuesName() : job.startValues;
    if (t.name() != name) {
        if (t.isOpen()) t.close();
        t.used() = 0;
        t.setName(name);
    }
    return t;
}

namespace {

QString vodumIni(st::Context& ctx) { return ctx.store().path(QStringLiteral(".\\vodum.ini")); }

}  // namespace

int32_t readWaybillIni(st::Context& ctx, const char* key) {
    bool ok = false;
    const int32_t v = rpt::readIni(vodumIni(ctx), QStringLiteral("lapai"), QString::fromLatin1(key)).trimmed().toInt(&ok);
    return ok ? v : 0;
}

void writeWaybillIni(st::Context& ctx, const char* key, int32_t value) {
    rpt::writeIni(vodumIni(ctx), QStringLiteral("lapai"), QString::fromLatin1(key), QString::number(value));
}

void printWaybill(st::Context& ctx, const WaybillPrintJob& job) {
    if (&printJob(ctx) != &job) printJob(ctx) = job;
    ui::procedures().start(ctx, job.KEL_LAP_POZ == 1 ? QStringLiteral("kel_lapas_r3") : QStringLiteral("kel_lapas_r2"));
}

}  // namespace fleet
