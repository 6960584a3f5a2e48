// The 9-SD notice from the employee card: its parameters window
// "Laikotarpis", the e-form file and the printed notice.
#include "dialogs/helpers.h"
#include "dialogs/mem.h"
#include "forms/fields.h"
#include "forms/form.h"
#include "forms/request.h"
#include "hr/calendar/atost.h"
#include "hr/core/state.h"
#include "hr/sodra/ffdata.h"
#include "hr/sodra/notice_exports.h"
#include "hr/sodra/notice_header.h"
#include "hr/sodra/notices.h"
#include "hr/sodra/sd9.h"
#include "hr/timesheets/report_fields.h"
#include "refs/pavad_t1.h"
#include "report/param_window.h"
#include "report/printing.h"
#include "report/run.h"
#include "tables/absence.h"
#include "tables/accounting.h"
#include "tables/employees.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <QDate>
#include <QPushButton>

namespace hr::sodra {

// Shows the parameters window and returns its answer, or RS_CANCELLED when the window cannot be
// prepared. The fields write through pointers straight into choice, hr::state() and app::mem(), so
// choice must live until the window is done, and the caller reads the typed values from it
// afterwards.
int MAS25_F(st::Context& ctx, Sd9Choice& choice, QWidget* parent) {
    // The request is shared through the context, so it is set before the window is constructed.
    fm::GLOBALREQUEST(ctx) = fm::R_CHANGE;
    ui::TableUse useP(ctx.table<db::PAVAD>(), 0), useZ(ctx.table<db::ZIM14>(), 1);
    // Presets the signatories from the company record and keeps codes already chosen in this run.
    // It has to precede load(), which brings the codes into the fields.
    dlg::INI_K_P(ctx, 1, 2, 5, 6);
    app::Mem& m = app::mem();
    hr::HrState& hs = hr::state();
    const fm::FormDecl d = rpt::parameterForm(ctx, QStringLiteral("Laikotarpis"));
    fm::FormWindow w(ctx, d, parent);
    w.setObjectName(QStringLiteral("MAS25_F"));
    if (!w.prepare()) return fm::RS_CANCELLED;
    // Makes a text field bound to the string behind v. The lambdas keep the pointer and not the
    // text, so the field shows the current value whenever it is asked.
    auto text = [](const QString& label, QString* v, int chars, const char* name) {
        return fm::value(
                   label, [v] { return *v; },
                   [v, chars](const QString& t) {
                       *v = t.left(chars);
                       // Text that is too long is cut to chars and accepted, not refused.
                       return true;
                   })
            .named(QString::fromLatin1(name))
            .width(chars);
    };
    // Makes a field for a code of list 37 or 38. Any list but 37 gets the chooser of list 38, so a
    // further list would need its own case here.
    auto code = [&ctx](const QString& label, int16_t* c, int list, const char* name) {
        return fm::codeValue(label, shownCode(c), takenCode(c),
                             refs::listLookup(ctx, list, list == 37 ? refs::PAV_T_E37 : refs::PAV_T_E38))
            .named(QString::fromLatin1(name))
            .width(4);
    };
    fm::Field born = fm::dateValue(QStringLiteral("Vaiko gimimo data:"), &choice.childBorn, QStringLiteral("@D10.b"))
                         .named(QStringLiteral("VAIK_GIM"));
    born.calendar(QStringLiteral("Pasirinkite datą"));
    fm::Field printed = fm::dateValue(QStringLiteral("Spausdinimo data:"), &choice.printed, QStringLiteral("@d10.b"))
                            .named(QStringLiteral("SPAUSD_DT"));
    printed.calendar(QStringLiteral("Pasirinkite datą"));
    // The branch and phone go to hr::state() and the four codes to app::mem(), so these outlive
    // the window, while the birth date and print date live in choice alone.
    w.build({fm::tab(QStringLiteral("Pranešimas")), text(QStringLiteral("Pranešimo numeris:"), &choice.number, 7, "PR_SD_NR"),
             born, text(QStringLiteral("asmens kodas:"), &choice.childCode, 11, "M25_ASM_K"), printed,
             text(QStringLiteral("VSDFV skyrius:"), &hs.MIN_SKYR, 35, "MIN_SKYR"),
             text(QStringLiteral("Telefonas:"), &hs.TELEFONAS, 15, "TELEFONAS"), fm::column(),
             fm::note(QStringLiteral("Įmonės vadovas")), code(QStringLiteral("pareigos"), &m.KOD_PAR1, 37, "KOD_PAR1"),
             code(QStringLiteral("pavardė"), &m.KOD_PAV1, 38, "KOD_PAV1"), fm::note(QStringLiteral("Užpildė")),
             code(QStringLiteral("pareigos"), &m.KOD_PAR2, 37, "KOD_PAR2"),
             code(QStringLiteral("pavardė"), &m.KOD_PAV2, 38, "KOD_PAV2")});
    w.okButton()->setText(QStringLiteral("Tęsti"));
    w.cancelButton()->setText(QStringLiteral("Atšaukti"));
    w.load();
    return w.run();
}

// Takes the card and the vacation that are current in their tables, asks for the remaining values,
// then writes the export file and prints the notice from the same dates.
void MAS25_R(st::Context& ctx, QWidget* parent) {
    hr::HrState& hs = hr::state();
    // The number and the child's code of the last notice are offered again;
    // the birth date is asked anew and the notice is printed today.
    Sd9Choice choice{hs.PR_SD_NR, 0, hs.M25_ASM_K, st::dayNumber(QDate::currentDate())};
    // Card and vacation are copied, not referenced: the steps below read the tables again, and
    // MAS25_DATES walks the vacation rows while comparing them with this one.
    const db::ZM01D_Rec card = ctx.table<db::ZM01D>().rec;
    const db::ATOST_Rec vacation = ctx.table<db::ATOST>().rec;
    // The notice reports a child-care leave; another leave is made into one
    // only when the clerk says so.
    if (vacation.TIPAS != kChildcareLeave) {
        ui::MessageRequest m;
        m.caption = QStringLiteral("Dėmesio!");
        m.icon = ui::Icon::Exclamation;
        m.text = QStringLiteral("Pažymėtos atostogos (%1 – %2) yra ne vaiko priežiūros atostogos. Tęsti?")
                     .arg(fm::dateText(vacation.APR), fm::dateText(vacation.APB));
        m.buttons = ui::B_YES | ui::B_NO;
        // No is the default, so confirming without reading does not turn another kind of leave
        // into this notice.
        m.defaultButton = ui::B_NO;
        // Any answer but Yes ends here, before the window opens and before the remembered number
        // and code are touched.
        if (ui::messageSeam().ask(m) != ui::B_YES) return;
    }
    const int answer = MAS25_F(ctx, choice, parent);
    // What was typed stays for the next notice window, as the other values
    // of the window do.
    hs.PR_SD_NR = choice.number;
    hs.M25_ASM_K = choice.childCode;
    // The number and the child's code were stored above, before this test, so they are kept after
    // a cancelled window as well. Export and printing need a completed one.
    if (answer != fm::RS_COMPLETED) return;
    // The table uses inside MAS25_F ended when it returned, so the company and reference tables
    // are taken again for the header and the print values.
    ui::TableUse useM(ctx.table<db::MRM1>(), 1), useP(ctx.table<db::PAVAD>(), 0), useZ(ctx.table<db::ZIM14>(), 1);
    const LeaveDates dates = MAS25_DATES(ctx, vacation);
    const db::ZIM14_Rec company = companyRecord(ctx);
    // An officer's notice goes under the officers' insurer code.
    const bool officer = card.POBUDIS.str() == QLatin1String("3");
    const SDFF_KEP head = KEPURE(ctx, company, officer ? company.KAR_DR_KOD.str() : company.DR_KOD.str());
    FfContext c;
    c.LAIK_PR = hs.LAIK_PR;
    c.today = QDate::currentDate();
    c.login = app::mem().COMPUTERUSERNAME;
    const SDFF line = sd9Line(card, dates, choice.childBorn, choice.childCode);
    const QString path = ctx.store().path(ffdataFileName(9, false));
    // A file that could not be written only skips showExported; the notice is printed below either
    // way.
    if (writeFfdataFile(path, writeFfdata(FFDATA_12SD(head, {line}, 9, false, c)))) showExported(path);

    rpt::WindowHost host(parent);
    rpt::ListWalk<int> walk({0}, [](rpt::Engine& e, const int&) { e.detail(0); });
    rpt::runReport(host, walk, VIS_F9SD(sd9Print(ctx, company, card, dates, choice)));
}

}  // namespace hr::sodra
