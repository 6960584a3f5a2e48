/*
 * Edits an employee's family members and mirrors the children among them in the monthly SAUGSEIM
 * rows. The list calls SEIMA_F_S, which tests the rights and opens SEIMA_F; when that form
 * completes for someone who is or was a child, TVSAUGSEIM resets flags on the card and adds,
 * rewrites or deletes the rows of up to two months. The months start from the payroll setting in
 * PAVAD and can be altered in the form. The row helpers share one SAUGSEIM buffer, so findRow must
 * have succeeded just before deleteRow or writeRow. Two small entries at the end start the
 * printouts.
 */
#include "hr/register/family.h"

#include "dialogs/mem.h"
#include "dialogs/messages.h"
#include "forms/browse.h"
#include "forms/form.h"
#include "hr/contracts/card_sync.h"
#include "hr/employees/employees.h"
#include "hr/employees/filters.h"
#include "hr/register/card_rows.h"
#include "hr/register/reports.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"
#include "users/rights.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <array>

namespace hr::reg {

// Passes the staff number to the family report: the print button sets it and startFamilyReport
// reads it. There is one value for the whole process.
int16_t& ATA_TNA() {
    static int16_t tn = 0;
    return tn;
}

namespace {

// Makes year and month one comparable number in which neighbouring months differ by 1, across a
// year's end too: December 2024 is 24300 and January 2025 is 24301.
int monthIndex(int year, int month) { return year * 12 + month; }

// Reads the PAVAD record with ZNR 13 and KOD 1 into the buffer. A positive holdSeconds asks for a
// hold before the read, and the caller then has to release it, as PAVADTVR does; 0 reads without a
// hold.
bool readSettings(st::Context& ctx, int holdSeconds) {
    auto& p = ctx.table<db::PAVAD>();
    p.clear();
    p.rec.ZNR = 13;
    p.rec.KOD = 1;
    if (holdSeconds > 0) p.hold(holdSeconds);
    const bool found = p.get(db::PAVAD::NR_KEY);
    if (!found) ctx.error().clear();
    return found;
}

// Leaves MT and MN alone: addRow sets them beforehand, and writeRow relies on the row found
// keeping its month.
void copyInto(db::SAUGSEIM_Rec& s, const db::SEIMA_Rec& m) {
    s.TN = m.TN.value();
    s.SN = m.SN.str();
    s.GM = m.GM.value();
    s.VK_SK = m.VK_SK.value();
    s.ASM_KOD = m.ASM_KOD.str();
    s.PNPD_IKI = m.PNPD_IKI.value();
    s.NR = m.NR.value();
    s.PVT = m.PVT.str();
}

// Looks up a member's row by year, month, staff number and the member's NR. On success the row
// stays in the buffer for differs, writeRow or deleteRow; on a miss the error is cleared, since
// having no row is an ordinary answer.
bool findRow(st::Context& ctx, int year, int month, const db::SEIMA_Rec& m) {
    auto& s = ctx.table<db::SAUGSEIM>();
    s.clear();
    s.rec.MT = int16_t(year);
    s.rec.MN = uint8_t(month);
    s.rec.TN = m.TN.value();
    s.rec.NR = m.NR.value();
    const bool found = s.get(db::SAUGSEIM::TN_KEY);
    if (!found) ctx.error().clear();
    return found;
}

void addRow(st::Context& ctx, int year, int month, const db::SEIMA_Rec& m) {
    auto& s = ctx.table<db::SAUGSEIM>();
    s.clear();
    s.rec.MT = int16_t(year);
    s.rec.MN = uint8_t(month);
    copyInto(s.rec, m);
    // A failure is reported and then cleared, so the remaining steps of TVSAUGSEIM still run. The
    // delete and write helpers do the same.
    if (!s.add()) dlg::KLAIDAIRASANT(ctx, QStringLiteral("SAUGSEIM"));
    ctx.error().clear();
}

void deleteRow(st::Context& ctx) {
    if (!ctx.table<db::SAUGSEIM>().del()) dlg::KLAIDAIRASANT(ctx, QStringLiteral("SAUGSEIM delete"));
    ctx.error().clear();
}

void writeRow(st::Context& ctx, const db::SEIMA_Rec& m) {
    auto& s = ctx.table<db::SAUGSEIM>();
    copyInto(s.rec, m);
    if (!s.put()) dlg::KLAIDAIRASANT(ctx, QStringLiteral("SAUGSEIM"));
    ctx.error().clear();
}

// Staff number and NR are left out because findRow has already matched on them.
bool differs(const db::SAUGSEIM_Rec& s, const db::SEIMA_Rec& m) {
    return s.SN.str() != m.SN.str() || s.GM != m.GM || !(s.VK_SK.value() == m.VK_SK.value()) ||
           s.ASM_KOD.str() != m.ASM_KOD.str() || s.PNPD_IKI != m.PNPD_IKI;
}

}  // namespace

bool payrollPeriod(st::Context& ctx, FamilyPeriod* p) {
    if (!readSettings(ctx, 0)) return false;
    const QString t = ctx.table<db::PAVAD>().rec.PAV.str();
    // The year is read from characters 0 to 3 and the month from 5 and 6, with one separator
    // between. A setting that starts "2024-12" gives 2024 and 12 for the start and, through the
    // year change below, 2025 and 1 for the end; "2024-05" ends at 2024 and 6.
    p->mt = p->metpr = t.mid(0, 4).toInt();
    p->mn = p->menpr = t.mid(5, 2).toInt();
    p->metpb = p->mn >= 12 ? p->mt + 1 : p->mt;
    p->menpb = p->mn >= 12 ? 1 : p->mn + 1;
    return true;
}

// Positions on the first key at or after the year and month and checks that the row read is still
// in that month. It replaces the buffer's contents, so it has to come before findRow when the
// found row is needed.
bool monthHasRows(st::Context& ctx, int year, int month) {
    auto& s = ctx.table<db::SAUGSEIM>();
    s.clear();
    s.rec.MT = int16_t(year);
    s.rec.MN = uint8_t(month);
    s.setFrom(db::SAUGSEIM::TN_KEY);
    const bool any = s.next() && s.rec.MT == year && s.rec.MN == month;
    ctx.error().clear();
    return any;
}

void PAVADTVR(st::Context& ctx) {
    auto& p = ctx.table<db::PAVAD>();
    if (readSettings(ctx, 5)) {
        p.watch();
        // Padding to 9 characters makes the index 8 below valid for a shorter setting. Only that
        // character changes, from 1 to 0: "2024-05 1" becomes "2024-05 0", and a setting that
        // already has another character there is not written.
        QString t = p.rec.PAV.str().leftJustified(9, QLatin1Char(' '));
        if (t.at(8) == QLatin1Char('1')) {
            p.rec.PAV = t.left(8) + QLatin1Char('0') + t.mid(9);
            if (!p.put()) dlg::KLAIDAIRASANT(ctx, QStringLiteral("pavad"));
        }
    }
    // Reached on every path, because the hold was requested even if the record was then not found.
    p.release();
    ctx.error().clear();
}

// Applies one change of a member to the current payroll month and to the month the period ends in;
// months between the two are not visited. With the payroll at 2024-05 and the default period
// 2024-05 to 2024-06, both are handled. A period starting in 2024-06 skips the current month, and
// one ending in 2024-05 has no second month, which keeps the same row from being handled twice.
void TVSAUGSEIM(st::Context& ctx, const db::SEIMA_Rec& m, const QString& savedGr, FamilyChange op, const FamilyPeriod& p) {
    const bool child = isChild(m.GR.str());
    (void)savedGr;
    const int cur = monthIndex(p.mt, p.mn), from = monthIndex(p.metpr, p.menpr), to = monthIndex(p.metpb, p.menpb);
    const bool currentApplies = from == cur;
    const bool toIsCurrent = to == cur;
    // The payroll flags of the employee's card, written onto the stored
    // card: an open card keeps what was typed there and takes this write as
    // its own, so its save is not taken for a change made elsewhere.
    const contracts::CardWrite w = contracts::writeStoredCard(ctx, m.TN.value(), [&](db::ZM01D_Rec& z) {
        // MEN_PZ1 is cleared when the change starts in the current month, and MEN_PZ2 when it
        // reaches beyond it or starts in another month. The default period clears both.
        if (currentApplies && !toIsCurrent) {
            z.MEN_PZ1 = 0;
            z.MEN_PZ2 = 0;
        } else if (currentApplies) {
            z.MEN_PZ1 = 0;
        } else {
            z.MEN_PZ2 = 0;
        }
    });
    if (w == contracts::CardWrite::Busy) dlg::KLAIDAIRASANT(ctx, QStringLiteral("zm01d"));
    ctx.error().clear();
    switch (op) {
        case FamilyChange::Insert:
            if (!child) return;
            // A month without rows is left empty, so a single new child does not start it. The
            // same test guards every addRow here.
            if (currentApplies && monthHasRows(ctx, p.mt, p.mn)) {
                addRow(ctx, p.mt, p.mn, m);
                PAVADTVR(ctx);
            }
            if (!toIsCurrent && monthHasRows(ctx, p.metpb, p.menpb)) addRow(ctx, p.metpb, p.menpb, m);
            return;
        case FamilyChange::Change:
            if (currentApplies) {
                // For a row that exists: a member who is no longer a child loses it, and a child's
                // row is rewritten only when something differs, which spares the write and the
                // reset in PAVADTVR. A child without a row, such as a member whose relation has
                // just become "3", is added.
                if (findRow(ctx, p.mt, p.mn, m)) {
                    if (!child) {
                        deleteRow(ctx);
                        PAVADTVR(ctx);
                    } else if (differs(ctx.table<db::SAUGSEIM>().rec, m)) {
                        writeRow(ctx, m);
                        PAVADTVR(ctx);
                    }
                } else if (child && monthHasRows(ctx, p.mt, p.mn)) {
                    addRow(ctx, p.mt, p.mn, m);
                    PAVADTVR(ctx);
                }
            }
            if (!toIsCurrent && monthHasRows(ctx, p.metpb, p.menpb)) {
                if (findRow(ctx, p.metpb, p.menpb, m)) {
                    if (!child) {
                        deleteRow(ctx);
                        PAVADTVR(ctx);
                    } else {
                        writeRow(ctx, m);
                    }
                } else if (child) {
                    addRow(ctx, p.metpb, p.menpb, m);
                }
            }
            return;
        case FamilyChange::Delete:
            if (currentApplies) {
                if (findRow(ctx, p.mt, p.mn, m)) deleteRow(ctx);
                PAVADTVR(ctx);
            }
            // No monthHasRows test is needed to delete, since findRow simply fails in an empty
            // month.
            if (!toIsCurrent && findRow(ctx, p.metpb, p.menpb, m)) deleteRow(ctx);
            return;
    }
}

// ---------------------------------------------------------------- the form

void SEIMA_F_S(st::Context& ctx) {
    const int request = fm::GLOBALREQUEST(ctx);
    const app::Mem& m = app::mem();
    if (!m.MVAR.trimmed().isEmpty()) {
        // Only inserts and deletes can be stopped here, by the level or by flag 128. A change goes
        // on to SEIMA_F, where the readOnly test decides whether it may just be looked at.
        const bool refuse = (request != fm::R_CHANGE && usr::levelRefuses(m.MPOZ, request)) ||
                            (emp::userFlag(ctx, 128) == 1 && request != fm::R_CHANGE);
        if (refuse) {
            // The response stays as it was.
            const int keep = fm::GLOBALRESPONSE(ctx);
            fm::GLOBALREQUEST(ctx) = 0;
            app::mem().MESSAGE = dlg::MSGF(ctx, 6167, 1, 0).left(50);
            fm::GLOBALRESPONSE(ctx) = keep;
            return;
        }
    }
    SEIMA_F(ctx);
}

void SEIMA_F(st::Context& ctx) {
    const int request = fm::GLOBALREQUEST(ctx);
    ui::TableUse usePavad(ctx.table<db::PAVAD>(), 0);
    ui::TableUse useSeima(ctx.table<db::SEIMA>());
    ui::TableUse useSaug(ctx.table<db::SAUGSEIM>());
    ui::TableUse useZma(ctx.table<db::ZM01A>());
    auto period = std::make_shared<FamilyPeriod>();
    // Without the payroll setting there is no month to apply a change to, so the form ends with a
    // message before a window is made.
    if (!payrollPeriod(ctx, period.get())) {
        fm::Call call(ctx);
        ui::MessageRequest mr;
        mr.caption = QStringLiteral("Klaida");
        mr.text = QStringLiteral("Neužpildytos atlyginimų programos nuostatos");
        mr.icon = ui::Icon::Exclamation;
        ui::messageSeam().ask(mr);
        return;
    }
    auto savedGr = std::make_shared<QString>();
    using R = db::SEIMA_Rec;
    fm::FormDecl d;
    d.table = &db::SEIMA::decl();
    d.tableName = QStringLiteral("SEIMA");
    d.autoKey = db::SEIMA::NR_KEY;
    d.prime = [](st::Table& t) { fm::recordOf<R>(t).VK_SK = st::Decimal::parse(QStringLiteral("0.5")).value(); };
    d.confirm = fm::Confirm::Save33;
    d.keyNames = {{db::SEIMA::NR_KEY, QStringLiteral("SEI:NR_KEY")}};
    d.title = QStringLiteral("Šeimos narys");
    d.readOnly = [&ctx](int request) {
        return usr::viewOnlyByLevel(request) || (usr::loggedIn() && emp::userFlag(ctx, 128) == 1);
    };
    d.complete = [&ctx, request, period, savedGr](st::Table& t) {
        const R m = fm::recordOf<R>(t);
        // The relation at opening counts as well as the new one. When "3" is changed to "1" the
        // member is no longer a child, but the rows written while he was one still have to be
        // removed.
        if (isChild(m.GR.str()) || isChild(*savedGr)) {
            const FamilyChange op = request == fm::R_INSERT   ? FamilyChange::Insert
                                    : request == fm::R_DELETE ? FamilyChange::Delete
                                                              : FamilyChange::Change;
            // TVSAUGSEIM works on other tables and on the stored card, so the member's record is
            // copied first and put back afterwards for the form to carry on with.
            const fm::RecordCopy keep = fm::RecordCopy::of(t);
            TVSAUGSEIM(ctx, m, *savedGr, op, *period);
            keep.into(t);
        }
        return true;
    };
    fm::FormWindow w(ctx, d, emp::windowParent());
    w.setObjectName(QStringLiteral("SEIMA_F"));
    if (!w.prepare()) return;
    w.setWindowTitle(d.title);
    auto& s = ctx.table<db::SEIMA>();
    // Has to follow prepare, so that the value is set on the record the form will edit. It comes
    // from the employee in the ZM01D buffer.
    if (request == fm::R_INSERT) s.rec.PVT = ctx.table<db::ZM01D>().rec.PVT.str();
    *savedGr = s.rec.GR.str();
    auto refuse = [](const QString& text) {
        ui::MessageRequest mr;
        mr.caption = QStringLiteral("Klaida");
        mr.text = text;
        mr.icon = ui::Icon::Exclamation;
        ui::messageSeam().ask(mr);
        return false;
    };
    // The period the change applies to: from a year and month to another.
    QWidget* box = nullptr;
    // The order is start year, start month, end year, end month; makePeriod fills it and
    // takePeriod reads it by the same indexes.
    std::array<QSpinBox*, 4> spins{};
    auto makePeriod = [&](QWidget* p) {
        box = new QWidget(p);
        box->setObjectName(QStringLiteral("period"));
        auto* ph = new QHBoxLayout(box);
        const std::array<int, 4> values{period->metpr, period->menpr, period->metpb, period->menpb};
        const char* names[] = {"METPR", "MENPR", "METPB", "MENPB"};
        const char* after[] = {"m.", "mėn.  iki", "m.", "mėn."};
        ph->addWidget(new QLabel(QStringLiteral("Pakeitimai galioja nuo:"), box));
        for (int i = 0; i < 4; ++i) {
            spins[size_t(i)] = new QSpinBox(box);
            // Odd positions are months. The box accepts 0 to 99, so a typed 13 is possible and is
            // answered by message 5021 in takePeriod.
            spins[size_t(i)]->setRange(0, i % 2 ? 99 : 9999);
            spins[size_t(i)]->setValue(values[size_t(i)]);
            spins[size_t(i)]->setObjectName(QString::fromLatin1(names[i]));
            ph->addWidget(spins[size_t(i)]);
            ph->addWidget(new QLabel(QString::fromUtf8(after[i]), box));
        }
        return box;
    };
    // Copies the typed period into the shared one that the completion step uses. The checks show
    // messages but none of them stops the form: the result is true on every path and the values
    // stay as typed. With the payroll at 2024-05, a start of 2024-04 passes the year check and
    // gets message 5006, as 24292 is below 24293.
    auto takePeriod = [&ctx, period, &spins] {
        FamilyPeriod& q = *period;
        q.metpr = spins[0]->value();
        q.menpr = spins[1]->value();
        q.metpb = spins[2]->value();
        q.menpb = spins[3]->value();
        if (q.metpr < q.mt) dlg::MSGF(ctx, 5020, 1, 0);
        if (q.menpr == 0 || q.menpr > 12) dlg::MSGF(ctx, 5021, 1, 0);
        else if (monthIndex(q.metpr, q.menpr) < monthIndex(q.mt, q.mn)) dlg::MSGF(ctx, 5006, 1, 0);
        if (q.metpb != 0 && q.metpb < q.metpr) dlg::MSGF(ctx, 5020, 1, 0);
        if (q.menpb == 0 || q.menpb > 12) dlg::MSGF(ctx, 5021, 1, 0);
        else if (monthIndex(q.metpb, q.menpb) < monthIndex(q.metpr, q.menpr)) dlg::MSGF(ctx, 5021, 1, 0);
        return true;
    };
    w.build({
        fm::tab(QStringLiteral("Šeimos narys")),
        fm::text(&R::SN, QStringLiteral("Pavardė, Vardas:")).chars(40),
        fm::radio(&R::GR, QStringLiteral("Giminystės ryšys:"),
                  {{QStringLiteral("Vyras"), QStringLiteral("1")},
                   {QStringLiteral("Žmona"), QStringLiteral("2")},
                   {QStringLiteral("Sūnus"), QStringLiteral("3")},
                   {QStringLiteral("Dukra"), QStringLiteral("4")},
                   {QStringLiteral("Partneris (-ė)"), QStringLiteral("5")}})
            .check([&](R& r) { return !r.GR.isBlank() || refuse(QStringLiteral("Prašome nurodyti šeimos narį.")); }),
        fm::text(&R::ASM_KOD, QStringLiteral("Asmens kodas:")).chars(11),
        fm::date(&R::GM, QStringLiteral("Gimimo data:")).check([&ctx](R& r) {
            if (isChild(r.GR.str()) && r.GM == 0) dlg::MSGF(ctx, 1009, 1, 0);
            return true;
        }),
        fm::options(&R::VK_SK, QStringLiteral("Koeficientas pajamų mokesčio lengvatai:"),
                    {{QStringLiteral("\"0.5\""), QStringLiteral("0.5")},
                     {QStringLiteral("\"1\""), QStringLiteral("1")},
                     {QStringLiteral("Netaikyti"), QStringLiteral("0")}}),
        fm::date(&R::PNPD_IKI, QStringLiteral("PNPD galioja iki:"))
            .enabledWhen([](R& r) { return isChild(r.GR.str()); })
            .check([&ctx](R& r) {
                const int32_t e = r.PNPD_IKI, b = r.GM;
                // Compared only when both dates are set. For a birth on 2000-03-10 the limit is
                // 2024-03-10: that day passes, the next one brings message 5018, and the date is
                // accepted either way.
                if (e != 0 && b != 0 && e > st::dayNumber(st::dateOfDay(b).addYears(24))) dlg::MSGF(ctx, 5018, 1, 0);
                return true;
            }),
        fm::control(
            QString(), makePeriod, [] {}, takePeriod),
    });
    // Only a child has the tax-exempt end and the period of the change.
    auto* exemptEnd = w.control<QLineEdit>(&R::PNPD_IKI);
    // Clears the end date in both the record and its edit control; clearing the record alone would
    // leave the old date on the screen. This also covers a relation switched from child to another
    // while the form is open.
    w.afterEvent = [&s, &box, exemptEnd] {
        const bool child = isChild(s.rec.GR.str());
        if (!child && s.rec.PNPD_IKI != 0) {
            s.rec.PNPD_IKI = 0;
            exemptEnd->clear();
        }
        box->setVisible(child);
    };
    w.run();
}

// ---------------------------------------------------------------- the lists

fm::BrowseDecl familyDecl(st::Context& ctx, bool window) {
    (void)ctx;
    // The window flag picks between the list in its own window and the embedded one. The embedded
    // list has a text locator on the name and shortcut letters on all its commands; the range and
    // the update call are common to both.
    fm::BrowseDecl d;
    d.view.table = &db::SEIMA::decl();
    d.view.tableName = QStringLiteral("SEIMA");
    d.view.lines = 8;
    using R = db::SEIMA_Rec;
    d.view.columns = {
        fm::col(&R::SN, window ? QStringLiteral("Pavardė, Vardas") : QStringLiteral("Pavardė, vardas"), 200),
        fm::col<R>(QStringLiteral("Gim. ryšys"), 90, false, [](const R& r) { return GIM_RYS(r.GR.str()); }),
        fm::col(&R::GM, QStringLiteral("Gimimo data"), 80, window ? QStringLiteral("@d10.B") : QStringLiteral("@d10-b"), true),
        fm::col(&R::ASM_KOD, QStringLiteral("Asm. kodas"), 90),
    };
    fm::SortDecl s;
    s.key = db::SEIMA::TN_KEY;
    s.range = 1;
    s.locator = window ? fm::LocatorKind::None : fm::LocatorKind::Text;
    s.locatorField = fm::fieldIndex(db::SEIMA::decl(), &R::SN);
    d.view.sorts = {s};
    // Going through SEIMA_F_S rather than SEIMA_F keeps the rights test in front of the form.
    d.view.update = [](st::Context& c) { SEIMA_F_S(c); };
    d.insertText = QStringLiteral("&Įterpti");
    d.changeText = window ? QStringLiteral("Redaguoti") : QStringLiteral("&Redaguoti");
    d.deleteText = window ? QStringLiteral("Šalinti") : QStringLiteral("&Šalinti");
    d.popup = window ? QStringLiteral("&Įterpti|Redaguoti|Šalinti") : QStringLiteral("&Įterpti|&Redaguoti|&Šalinti");
    d.popupActions = {fm::Action::Insert, fm::Action::Change, fm::Action::Delete};
    d.build = [window](fm::BrowseWindow& w, QVBoxLayout*) {
        w.list()->setToolTip(window ? QStringLiteral("Šeimos narių sąrašas") : QStringLiteral("Darbuotojo šeimos narių sąrašas"));
    };
    return d;
}

int SEIMA_T(st::Context& ctx, QWidget* parent) {
    ui::TableUse use(ctx.table<db::SEIMA>());
    auto& s = ctx.table<db::SEIMA>();
    // Taken as a value so that the print button stays with this employee even if the ZM01D buffer
    // moves while the list is open.
    const int tn = ctx.table<db::ZM01D>().rec.TN;
    s.clear();
    s.rec.TN = int16_t(tn);
    fm::BrowseDecl d = familyDecl(ctx, true);
    d.title = QStringLiteral("Šeimos nariai");
    d.buttons.push_back({QStringLiteral("Spausdinti [F10]"), QString(),
                         [tn](fm::BrowseWindow& w) {
                             // Must be set before the call, because startFamilyReport takes the
                             // number from there and not from a parameter.
                             ATA_TNA() = int16_t(tn);
                             startFamilyReport(w.view().context(), &w);
                         },
                         false});
    // Opened to select, the list answers "cancelled" when it closes.
    fm::GLOBALREQUEST(ctx) = fm::R_NONE;
    fm::BrowseWindow w(ctx, d, parent);
    w.setObjectName(QStringLiteral("SEIMA_T"));
    w.selectButton()->hide();
    const int r = w.run();
    (void)r;
    fm::GLOBALRESPONSE(ctx) = fm::RS_CANCELLED;
    return fm::RS_CANCELLED;
}

}  // namespace hr::reg

#include "report/printing.h"

namespace hr::reg {

void startFamilyReport(st::Context& ctx, QWidget* parent) {
    // The report reads through instances of its own, as a window of its own
    // would, and prints the staff number it was started for.
    st::Context own(ctx.store());
    const int tn = ATA_TNA();
    rpt::WindowHost host(parent);
    SEIMA_R(own, host, rpt::sessionFromProgram(), tn);
}

}  // namespace hr::reg

namespace hr::reg {

// Prints the card from the caller's own context and the employee in its ZM01D buffer, unlike the
// family report with its separate context. The run's response is handed on to the caller.
void KORT_R_S(st::Context& ctx, QWidget* parent) {
    rpt::WindowHost host(parent);
    const rpt::RunResult r = KORT_R(ctx, host, rpt::sessionFromProgram(), ctx.table<db::ZM01D>().rec);
    fm::GLOBALRESPONSE(ctx) = r.response;
}

}  // namespace hr::reg
