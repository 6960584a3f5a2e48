// The group line editing: one code with its hours over a range of days of
// the month's group-sheet lines that match a group, an employee and a post.
#include "dialogs/helpers.h"
#include "dialogs/mem.h"
#include "dialogs/messages.h"
#include "forms/code_entry.h"
#include "forms/fields.h"
#include "forms/form.h"
#include "forms/request.h"
#include "hr/employees/employees.h"
#include "hr/schedules/codes.h"
#include "hr/schedules/hours.h"
#include "hr/schedules/schedule.h"
#include "hr/timesheets/group_days.h"
#include "hr/timesheets/group_forming.h"
#include "hr/timesheets/group_windows.h"
#include "hr/timesheets/monthly_edit.h"
#include "hr/timesheets/window_rows.h"
#include "refs/pavad_t1.h"
#include "refs/pavad_t2.h"
#include "report/param_window.h"
#include "tables/employees.h"
#include "tables/suite.h"
#include "tables/worktime.h"
#include "ui/checkopen.h"
#include "users/rights.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>

namespace hr {

namespace {

// Edits matching group-sheet lines of a month through one parameter window. TAB_GRUP_RED seeds a
// LineEdit from the current DGTABEL line and shares it by reference with GroupLineEditor, whose
// handlers turn the controls into values. A handler usually stores its field in the LineEdit,
// checks it and calls show(), which repaints the controls from the LineEdit, so that record and
// not the widgets holds the truth. The sheet lines are left alone until OK, when the completion
// step passes the same LineEdit to editGroupLines.
int entryNumber(QLineEdit* x) { return x->text().trimmed().toInt(); }

// The window's controls and their steps: the values shown, the pickers of
// the group, the employee and the code, and each field taken as it is left.
struct GroupLineEditor {
    st::Context& ctx;
    LineEdit& e;
    fm::FormWindow* w;
    const int year, month;
    const bool collectives;
    QLineEdit* grup = nullptr;
    QPushButton* grupPick = nullptr;
    QLabel* grupName = nullptr;
    QLineEdit* tab = nullptr;
    QPushButton* tabPick = nullptr;
    QLabel* tabName = nullptr;
    QLineEdit* post = nullptr;
    QLineEdit* size = nullptr;
    QSpinBox* dd = nullptr;
    QSpinBox* dd2 = nullptr;
    QLabel* ddp = nullptr;
    QLabel* dd2p = nullptr;
    QLineEdit* code = nullptr;
    QPushButton* codePick = nullptr;
    QLabel* codeName = nullptr;
    QLineEdit* hours = nullptr;
    QLabel* words = nullptr;
    fm::Lookup codes;

    void build(QFormLayout* rows);
    void connectFields();
    void show();
    void ruleCheck();
    void pickGroup();
    void pickEmployee();
    void pickCode(bool hoursRule);
};

void GroupLineEditor::build(QFormLayout* rows) {
    grup = fm::sizedEntry(w, QStringLiteral("GRUP"), 6);
    grupPick = new QPushButton(QStringLiteral("..."), w);
    grupName = new QLabel(w);
    grupName->setObjectName(QStringLiteral("GR_PV"));
    tab = fm::sizedEntry(w, QStringLiteral("TAB"), 5);
    tabPick = new QPushButton(QStringLiteral("..."), w);
    tabName = new QLabel(w);
    tabName->setObjectName(QStringLiteral("D_PVT"));
    post = fm::sizedEntry(w, QStringLiteral("LOC_ETAT_NR"), 1);
    size = fm::sizedEntry(w, QStringLiteral("LOC_ETATAS"), 6);
    dd = new QSpinBox(w);
    dd->setObjectName(QStringLiteral("DD"));
    // The range is set before connectFields() for a reason: a new spin box holds 0, so the limit
    // moves it to 1 and signals the change. A connected handler would take that 1 as the chosen
    // day and overwrite e.from, or e.to for the second box.
    dd->setRange(1, 31);
    dd2 = new QSpinBox(w);
    dd2->setObjectName(QStringLiteral("DD2"));
    dd2->setRange(1, 31);
    ddp = new QLabel(w);
    ddp->setObjectName(QStringLiteral("DDP"));
    dd2p = new QLabel(w);
    dd2p->setObjectName(QStringLiteral("DD2P"));
    code = fm::sizedEntry(w, QStringLiteral("RODYK"), 3);
    codePick = new QPushButton(QStringLiteral("..."), w);
    codeName = new QLabel(w);
    codeName->setObjectName(QStringLiteral("ROD_PV"));
    hours = fm::sizedEntry(w, QStringLiteral("VALAN"), 6);
    words = new QLabel(w);
    words->setObjectName(QStringLiteral("VAL_TXT"));
    // Without a focus policy the buttons do not pull the focus from the entry beside them, so a
    // click opens the picker without first firing that entry's editingFinished.
    for (QPushButton* b : {grupPick, tabPick, codePick}) b->setFocusPolicy(Qt::NoFocus);

    codes = refs::listLookup(ctx, kWorkCodeList);
    connectFields();
    rows->addRow(QStringLiteral("Grupė:"), row(w, {grup, grupPick, grupName}));
    rows->addRow(QStringLiteral("Darbuotojas:"), row(w, {tab, tabPick, tabName}));
    rows->addRow(QStringLiteral("Etato Nr.:"), post);
    rows->addRow(QStringLiteral("Etatas:"), size);
    rows->addRow(QStringLiteral("Nuo dienos:"), row(w, {dd, ddp}));
    rows->addRow(QStringLiteral("Iki dienos:"), row(w, {dd2, dd2p}));
    rows->addRow(QStringLiteral("Žymėjimas:"), row(w, {code, codePick, codeName}));
    rows->addRow(QStringLiteral("Valandos:"), row(w, {hours, words}));
    show();
}

// The lambdas hold this, so the editor must exist as long as the window can deliver events;
// TAB_GRUP_RED keeps it as a local across w.run(). They may call show() freely, because setText
// does not emit editingFinished.
void GroupLineEditor::connectFields() {
    QObject::connect(grup, &QLineEdit::editingFinished, w, [this] {
        e.group = entryNumber(grup);
        ruleCheck();
        show();
    });
    QObject::connect(grupPick, &QPushButton::clicked, w, [this] { pickGroup(); });
    // WidgetShortcut limits F2 to the moment this entry has the focus, which lets the code entry
    // have an F2 of its own.
    new QShortcut(
        QKeySequence(Qt::Key_F2), grup, [this] { pickGroup(); }, Qt::WidgetShortcut);
    QObject::connect(tab, &QLineEdit::editingFinished, w, [this] {
        e.tn = entryNumber(tab);
        auto& c = ctx.table<db::ZM01D>();
        c.clear();
        c.rec.TN = int16_t(e.tn);
        // 0 means no employee chosen and passes without a read. For another number the card is
        // looked up, and the error state is cleared afterwards so that an unknown number just
        // leads to the picker.
        const bool known = e.tn == 0 || c.get(db::ZM01D::TN_KEY);
        ctx.error().clear();
        if (!known) {
            fm::GLOBALREQUEST(ctx) = fm::R_SELECT;
            if (emp::DARB_T(ctx, 0, 0, w) == fm::RS_COMPLETED) e.tn = ctx.table<db::ZM01D>().rec.TN;
            else tab->setFocus();
        }
        show();
    });
    QObject::connect(tabPick, &QPushButton::clicked, w, [this] { pickEmployee(); });
    QObject::connect(post, &QLineEdit::editingFinished, w, [this] {
        e.position = entryNumber(post);
        show();
    });
    QObject::connect(size, &QLineEdit::editingFinished, w, [this] {
        e.size = st::Decimal::parse(size->text()).value_or(st::Decimal(0));
        show();
    });
    QObject::connect(dd, &QSpinBox::valueChanged, w, [this](int v) {
        e.from = v;
        ddp->setText(D_PAV(year, month, v, 1).trimmed());
    });
    QObject::connect(dd2, &QSpinBox::valueChanged, w, [this](int v) {
        e.to = v;
        dd2p->setText(D_PAV(year, month, v, 1).trimmed());
    });
    QObject::connect(code, &QLineEdit::editingFinished, w, [this] {
        e.code = entryNumber(code);
        if (e.code != 0 && !codes.exists(e.code)) {
            int c = e.code;
            if (codes.pick(&c, w)) e.code = c;
            else code->setFocus();
        }
        show();
    });
    QObject::connect(codePick, &QPushButton::clicked, w, [this] { pickCode(false); });
    new QShortcut(
        QKeySequence(Qt::Key_F2), code, [this] { pickCode(true); }, Qt::WidgetShortcut);
    QObject::connect(hours, &QLineEdit::editingFinished, w, [this] {
        const auto v = st::Decimal::parse(hours->text());
        e.hours = v.value_or(st::Decimal(0));
        // Text that is no number, or hours that VAL_GERA refuses, become 8.00 (800 with two
        // decimals), which show() then displays in place of what was typed.
        if (!v || VAL_GERA(e.hours, 0) != 0) e.hours = st::Decimal(800, 2);
        show();
    });
}

// Repaints the controls from e, showing zeros as blanks. The card read for the name moves the
// shared ZM01D record, so callers must take what they need from it beforehand, as pickEmployee()
// does. Setting the spin boxes may fire valueChanged, which stores the same day back into e.
void GroupLineEditor::show() {
    grup->setText(e.group ? QString::number(e.group) : QString());
    grupName->setText(dlg::PAVADIN(ctx, groupList(collectives), e.group));
    tab->setText(e.tn ? QString::number(e.tn) : QString());
    auto& c = ctx.table<db::ZM01D>();
    c.clear();
    c.rec.TN = int16_t(e.tn);
    tabName->setText(e.tn && c.get(db::ZM01D::TN_KEY) ? c.rec.PVT.str() : QString());
    ctx.error().clear();
    post->setText(e.position ? QString::number(e.position) : QString());
    size->setText(e.size.isZero() ? QString() : e.size.toString(3));
    dd->setValue(e.from);
    dd2->setValue(e.to);
    ddp->setText(D_PAV(year, month, e.from, 1).trimmed());
    dd2p->setText(D_PAV(year, month, e.to, 1).trimmed());
    code->setText(e.code ? QString::number(e.code) : QString());
    codeName->setText(dlg::PAVADIN(ctx, kWorkCodeList, e.code));
    hours->setText(e.hours.isZero() ? QString() : e.hours.toString(2));
    const QString t = VAL_TXT(e.hours, 1, 0);
    words->setText(t.isEmpty() ? QStringLiteral("xx val. xx min.") : t);
}

// With GLO_TAISRINK at 0 the rule is not asked at all. Otherwise an answer other than "1" drops
// the group to 0, so this must run before show() for the blank to appear.
void GroupLineEditor::ruleCheck() {
    if (app::mem().GLO_TAISRINK != 0 &&
        dlg::TAISRIN_F1(ctx, QString::number(groupRuleKind(collectives)), QString::number(e.group)) != QLatin1String("1")) {
        e.group = 0;
        dlg::MSGF(ctx, 5001);
        grup->setFocus();
    }
}

void GroupLineEditor::pickGroup() {
    // The PAVAD record carries both question and answer: the list and the current code go in
    // before the picker opens, and the chosen code is read from the same record after it.
    ctx.table<db::PAVAD>().clear();
    ctx.table<db::PAVAD>().rec.ZNR = uint8_t(groupList(collectives));
    ctx.table<db::PAVAD>().rec.KOD = int16_t(e.group);
    fm::GLOBALREQUEST(ctx) = fm::R_SELECT;
    if (refs::PAVAD_T2(ctx, w) == fm::RS_COMPLETED) e.group = ctx.table<db::PAVAD>().rec.KOD;
    ruleCheck();
    show();
}

void GroupLineEditor::pickEmployee() {
    fm::GLOBALREQUEST(ctx) = fm::R_SELECT;
    if (emp::DARB_T(ctx, 0, 0, w) == fm::RS_COMPLETED) e.tn = ctx.table<db::ZM01D>().rec.TN;
    show();
}

void GroupLineEditor::pickCode(bool hoursRule) {
    int c = e.code;
    if (codes.pick(&c, w)) e.code = c;
    // Asked for by F2 but not by the "..." button: the hours are adapted to the code, also when
    // the pick was cancelled and e.code is unchanged.
    if (hoursRule) e.hours = hoursAfterPick(e.code, e.hours);
    show();
}

}  // namespace

void TAB_GRUP_RED(st::Context& ctx, int year, int month, int day, int32_t group, QWidget* parent) {
    fm::Call call(ctx);
    // A user who may only look changes no line.
    if (usr::VTEKAS(ctx, fm::R_INSERT)) return;
    auto& z = ctx.table<db::ZIM14>();
    ui::TableUse useZim(z, 1), useA(ctx.table<db::DGTABELA>(), 1), useP(ctx.table<db::PAVAD>(), 1),
        useE(ctx.table<db::ZM01D>(), 1);
    z.set(-1);
    z.next();
    ctx.error().clear();
    const bool collectives = groupsAreCollectives(ctx);
    // A copy of the line the caller stands on; DGTABEL must be positioned on it beforehand, as
    // nothing here reads it.
    const db::DGTABEL_Rec line = ctx.table<db::DGTABEL>().rec;
    LineEdit e;
    e.group = group;
    e.tn = line.TN;
    e.position = line.ETAT_NR;
    e.size = line.ETATAS;
    // Day 0 stands for no particular day. In April, day 0 proposes 1 to 30 and day 12 proposes 12
    // to 30. A year or month out of range ends at 31, so daysInMonth() is not called with it.
    e.from = day != 0 ? day : 1;
    e.to = year > 0 && month >= 1 && month <= 12 ? daysInMonth(year, month) : 31;

    rpt::ParameterRows parameters(ctx, QStringLiteral("Darbo laiko apskaitos žiniaraščio grupės redagavimas"), parent);
    fm::FormWindow& w = parameters.window;
    if (!parameters.rows) return;
    QFormLayout* rows = parameters.rows;
    w.setObjectName(QStringLiteral("TAB_GRUP_RED"));
    GroupLineEditor editor{ctx, e, &w, year, month, collectives};
    editor.build(rows);
    // The lines change on OK, all in one transaction.
    parameters.decl.complete = [&](st::Table&) {
        dlg::LANGAS_P(1, 0);
        editGroupLines(ctx, year, month, e);  // a failed write is reported there
        dlg::LANGAS_P(0);
        return true;
    };
    call.response = w.run();
}

}  // namespace hr
