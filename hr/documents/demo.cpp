/*
 * Puts short sample RTF texts into the template store. The kinds are first collected from the
 * reference list; then, for a kind that has nothing stored, a text is built from its title and its
 * group's lines and stored under its code. Templates already there are left alone, so a second run
 * adds just those still absent.
 */
#include "hr/documents/demo.h"

#include "hr/documents/rtf_text.h"
#include "hr/documents/template_store.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

#include <QStringList>

#include <limits>
#include <vector>

namespace hr::docs {

namespace {

// The lines of a template of the group (the kinds of reference list 179:
// 1 hiring, 2 dismissal, 3 contract, 4 and 8 vacation orders, 5 other
// orders, 6 trips, 7 qualification, 9 vacation requests), with the
// markers its fill gives values to.
QStringList linesOf(int group) {
    const QString order = QStringLiteral("{iyyyy.mm.dd} Nr. {iser}{inr}");
    const QString who = QStringLiteral("{vardas} {pavardė}, tab. Nr. {tn}, {pareigos}");
    switch (group) {
        case 1:
            return {order, QStringLiteral("Priimti į darbą {vardą} {pavardę} {pareigos} pareigoms."),
                    QStringLiteral("Darbo užmokestis: {adydis}, {atipas}.")};
        case 2:
            return {order, QStringLiteral("Atleisti iš darbo {vardą} {pavardę}, {pareigos}, {ayyyy.mm.dd},"),
                    QStringLiteral("pagal {astraipsnis}.")};
        case 3:
            return {QStringLiteral("{dyyyy.mm.dd} Nr. {dnr}"),
                    QStringLiteral("Darbdavys, atstovaujamas {atstovas}, ir darbuotojas {vardas} {pavardė}"),
                    QStringLiteral("sudaro {dstipas} darbo sutartį. Darbo vieta: {dsvieta}.")};
        case 4:
        case 8: return {order, who, QStringLiteral("Suteikti {attipas} atostogas nuo {atpryyyy.mm.dd} iki {atpbyyyy.mm.dd}.")};
        case 6:
            return {order, who,
                    QStringLiteral("Komandiruoti į {kadresas} nuo {kpryyyy.mm.dd} iki {kpbyyyy.mm.dd}. Tikslas: {ktikslas}.")};
        case 7:
            return {order, who,
                    QStringLiteral("Siųsti į {kvpavadinimas} ({kvvieta}) nuo {kvpryyyy.mm.dd} iki {kvpbyyyy.mm.dd}.")};
        case 9: return {who, QStringLiteral("Prašau suteikti {attipas} atostogas nuo {atpryyyy.mm.dd} iki {atpbyyyy.mm.dd}.")};
        // Group 5 comes here, and so does a group without lines of its own: the order line, the
        // employee line and {sutpas}.
        default: return {order, who, QStringLiteral("{sutpas}")};
    }
}

// The title becomes a centred bold paragraph in capitals and the group's lines left-aligned ones.
// Both go through rtfEscaped before toLatin1: a marker's bare braces would read as an RTF group,
// and a letter such as ė, which Latin-1 lacks, would turn into a question mark.
QByteArray templateText(const QString& title, int group) {
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1257\\uc1\\deff0{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24 ");
    rtf += QStringLiteral("\\qc\\b ") + rtfEscaped(title.toUpper()) + QStringLiteral("\\b0\\par\\ql ");
    for (const QString& line : linesOf(group)) rtf += rtfEscaped(line) + QStringLiteral("\\par ");
    rtf += QLatin1Char('}');
    return rtf.toLatin1();
}

}  // namespace

// Answers false at the first template that cannot be stored; those stored before it stay.
bool writeTemplateDemo(st::Context& ctx) {
    struct Kind {
        int code, group;
        QString name;
    };
    // Gathered in full first, so the scan of PAVAD and its ui::TableUse are over before templates
    // are read and stored.
    std::vector<Kind> kinds;
    {
        auto& p = ctx.table<db::PAVAD>();
        ui::TableUse use(p, 0);
        p.clear();
        p.rec.ZNR = 179;
        // The scan starts at the lowest 16-bit code, -32768, so that no code of list 179 lies
        // before it.
        p.rec.KOD = std::numeric_limits<int16_t>::min();
        p.setFrom(db::PAVAD::NR_KEY);
        while (p.next() && p.rec.ZNR == 179) kinds.push_back({p.rec.KOD, int(p.rec.PAP1), p.rec.PAV.str().trimmed()});
        ctx.error().clear();
    }
    for (const Kind& k : kinds) {
        if (!readTemplate(ctx, k.code).isEmpty()) continue;
        QString error;
        if (!storeTemplate(ctx, k.code, templateText(k.name, k.group), &error)) return false;
    }
    return true;
}

}  // namespace hr::docs
