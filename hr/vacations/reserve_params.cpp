/*
 * Moves the report's choices between the process-wide state and a run's own copy, and turns the
 * chosen months into text and back. A run takes current() once and works on that copy; store()
 * writes the same six values back beside the base class's own.
 */
#include "hr/vacations/reserve_params.h"

#include "hr/core/state.h"
#include "report/output.h"

#include <algorithm>

namespace hr::vac::reserve {

namespace {

const QString kSection = QStringLiteral("ata52_r5_f");

}  // namespace

ReserveParams ReserveParams::current() {
    ReserveParams p;
    p.load();
    p.periodKind = hr::state().ATA.ATASK_TIP;
    p.recount = hr::state().A05_SKAIC;
    p.headPosition = hr::state().D_PAR;
    p.headName = hr::state().D_PAV;
    p.bookPosition = hr::state().B_PAR;
    p.bookName = hr::state().B_PAV;
    return p;
}

void ReserveParams::store() const {
    save();
    hr::state().ATA.ATASK_TIP = periodKind;
    hr::state().A05_SKAIC = recount;
    hr::state().D_PAR = headPosition;
    hr::state().D_PAV = headName;
    hr::state().B_PAR = bookPosition;
    hr::state().B_PAV = bookName;
}

// Writes to the process-wide state, not to a ReserveParams, so it has to come before current() to
// have an effect on the copy.
void ReserveParams::resetForRun(const QDate& today) {
    ReportChoice::resetForRun(today);
    hr::state().ATA.ATASK_TIP = 0;
}

std::vector<int32_t> periodMonths(int32_t marked, int kind) {
    const QDate m = st::dateOfDay(marked);
    if (!m.isValid()) return {};
    const QDate first(m.year(), m.month(), 1);
    std::vector<int32_t> out;
    // Counting back from the first of the month avoids short-month clipping: 2024-05-31 with kind
    // 0 gives 1 March, 1 April and 1 May.
    for (int back = kind == 1 ? 11 : 2; back >= 0; --back) out.push_back(st::dayNumber(first.addMonths(-back)));
    std::sort(out.begin(), out.end());
    return out;
}

QString periodText(const std::vector<int32_t>& months) {
    QString t;
    for (int32_t m : months) {
        const QDate d = st::dateOfDay(m);
        // An invalid month still takes ten characters, which keeps the steps aligned;
        // periodFromText() stops at such a blank.
        t += m != 0 && d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd")) : QString(10, QLatin1Char(' '));
    }
    return t.left(200);
}

std::vector<int32_t> periodFromText(const QString& text) {
    std::vector<int32_t> out;
    for (qsizetype i = 0; i + 10 <= text.size(); i += 10) {
        const QDate d = QDate::fromString(text.mid(i, 10), QStringLiteral("yyyy.MM.dd"));
        if (!d.isValid()) break;
        out.push_back(st::dayNumber(d));
    }
    return out;
}

QString signatoriesFile(st::Context& ctx) { return ctx.store().path(QStringLiteral(".\\vistral.ini")); }

void readSignatories(const QString& file, ReserveParams& p) {
    QString* texts[] = {&p.headPosition, &p.headName, &p.bookPosition, &p.bookName};
    // The present text is passed as the default, so a missing key leaves the field as it was,
    // apart from the cut to 35 characters.
    for (size_t i = 0; i < 4; ++i)
        *texts[i] = rpt::readIni(file, kSection, QString::fromLatin1(kSignatoryKeys[i]), *texts[i]).left(35);
}

void writeSignatory(const QString& file, const char* key, const QString& text) {
    rpt::writeIni(file, kSection, QString::fromLatin1(key), text.left(35));
}

}  // namespace hr::vac::reserve
