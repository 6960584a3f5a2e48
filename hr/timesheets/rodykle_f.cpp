// The cell editor: one event of one day of the highlighted sheet, added,
// changed or deleted, with the day's work object.
#include "dialogs/helpers.h"
#include "dialogs/messages.h"
#include "forms/code_entry.h"
#include "forms/fields.h"
#include "forms/form.h"
#include "forms/request.h"
#include "hr/schedules/codes.h"
#include "hr/schedules/hours.h"
#include "hr/schedules/value_checks.h"
#include "hr/timesheets/monthly.h"
#include "hr/timesheets/monthly_edit.h"
#include "hr/timesheets/monthly_windows.h"
#include "hr/timesheets/window_rows.h"
#include "refs/pavad_t1.h"
#include "report/param_window.h"
#include "tables/suite.h"
#include "tables/worktime.h"
#include "ui/checkopen.h"
#include "ui/warnings.h"

#include <QFormLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

namespace hr {

namespace {

// The limit in the text is kDayEvents, the number RODYKLE_F() compares the day's rows with, so
// message and check change together. It is shown before the window opens and again after a write
// that came back Refused.
void dayFull() {
    ui::MessageRequest m;
    m.caption = QStringLiteral("Dėmesio");
    m.text = QStringLiteral("Šiai dienai jau įrašyta %1 įvykių: daugiau įrašyti negalima !").arg(kDayEvents);
    m.icon = ui::Icon::Exclamation;
    m.buttons = ui::B_OK;
    m.defaultButton = ui::B_OK;
    ui::messageSeam().ask(m);
}

// The editor's values and controls: the event as typed, each field's
// acceptance and the pickers of the code and the object.
struct CellEditor {
    st::Context& ctx;
    // The caller's event, not a copy: each accepted field writes into it at once, and the same
    // object goes to writeCellEvent() on completion.
    CellEvent& e;
    fm::FormWindow* w;
    QLabel* words = nullptr;
    QLineEdit* code = nullptr;
    QLabel* codeName = nullptr;
    QLineEdit* hours = nullptr;
    QLineEdit* object = nullptr;
    QLabel* objectName = nullptr;
    fm::Lookup codes, objects;
    bool busy = false;  // a picker takes the focus: its field is not accepted again meanwhile

    void build(QFormLayout* layout, const db::DTABEL_Rec& sheet, int day);
    void connectFields(QPushButton* codePick, QPushButton* objectPick);
    // The names and the hours in words; fill() also puts the values into
    // the fields (on opening and after a picker), which an accepted field
    // does not, so that the fields after it keep what was typed.
    void show();
    void fill();
    // Each check leaves the focus on its field when it fails.
    bool refuse(QLineEdit* field, int message);
    bool codeMessages();
    bool codeAccepted();
    bool hoursAccepted();
    bool objectAccepted();
    void pick(const fm::Lookup& l, int16_t* value);
};

void CellEditor::build(QFormLayout* layout, const db::DTABEL_Rec& sheet, int day) {
    auto* who = new QLabel(QStringLiteral("%1  %2").arg(int(sheet.TN)).arg(sheet.PVT.str()), w);
    who->setObjectName(QStringLiteral("DTS_PVT"));
    auto* when = new QLabel(QStringLiteral("%1 m. %2 mėn. %3 d.")
                                .arg(int(sheet.METAI))
                                .arg(dlg::MEN_ZOD(QString::number(int(sheet.MENUO)), 0))
                                .arg(day),
                            w);
    when->setObjectName(QStringLiteral("DATA"));
    auto* post = new QLabel(st::Decimal(sheet.ETATAS).toString(3), w);
    words = new QLabel(w);
    words->setObjectName(QStringLiteral("VAL_TXT"));
    code = fm::sizedEntry(w, QStringLiteral("RODYK"), 5);
    auto* codePick = new QPushButton(QStringLiteral("..."), w);
    codeName = new QLabel(w);
    codeName->setObjectName(QStringLiteral("PAV"));
    hours = fm::sizedEntry(w, QStringLiteral("VALAN"), 6);
    object = fm::sizedEntry(w, QStringLiteral("OBJEKTAS"), 5);
    auto* objectPick = new QPushButton(QStringLiteral("..."), w);
    objectName = new QLabel(w);
    objectName->setObjectName(QStringLiteral("OBJ_PAV"));
    // A click on a button without focus leaves the cursor in the entry, so the entry's
    // editingFinished does not come before the picker opens.
    for (QPushButton* b : {codePick, objectPick}) b->setFocusPolicy(Qt::NoFocus);

    codes = refs::listLookup(ctx, kWorkCodeList);
    objects = refs::listLookup(ctx, kObjectList);
    connectFields(codePick, objectPick);

    layout->addRow(QStringLiteral("Darbuotojas:"), who);
    layout->addRow(QStringLiteral("Data:"), when);
    layout->addRow(QStringLiteral("Etatas:"), post);
    layout->addRow(QString(), words);
    layout->addRow(QStringLiteral("Rodiklis:"), row(w, {code, codePick, codeName}));
    layout->addRow(QStringLiteral("Valandos:"), hours);
    layout->addRow(QStringLiteral("Dirbo objekte:"), row(w, {object, objectPick, objectName}));
    // setText() does not emit editingFinished, so putting the first values in runs none of the
    // checks connected above.
    fill();
}

void CellEditor::connectFields(QPushButton* codePick, QPushButton* objectPick) {
    QObject::connect(code, &QLineEdit::editingFinished, w, [this] {
        if (!busy) codeAccepted();
    });
    // The picker starts from e.code, the last accepted code, and not from text still being typed;
    // fill() then replaces that text even when the picker was left without a choice.
    // Qt::WidgetShortcut limits F2 to the focused field, which lets the object field have an F2 of
    // its own.
    new QShortcut(
        QKeySequence(Qt::Key_F2), code,
        [this] {
            pick(codes, &e.code);
            e.hours = hoursAfterPick(e.code, e.hours);
            fill();
            codeMessages();
        },
        Qt::WidgetShortcut);
    // The button takes over the code and redraws the fields but leaves the hours as they are; the
    // code is checked on completion at the latest.
    QObject::connect(codePick, &QPushButton::clicked, w, [this] {
        pick(codes, &e.code);
        fill();
    });
    QObject::connect(hours, &QLineEdit::editingFinished, w, [this] {
        if (!busy) hoursAccepted();
    });
    // Shared by F2 and the button. fill() must come before objectAccepted(), which reads the
    // object back from the field's text.
    auto pickObject = [this] {
        pick(objects, &e.object);
        fill();
        objectAccepted();
    };
    QObject::connect(object, &QLineEdit::editingFinished, w, [this] {
        if (!busy) objectAccepted();
    });
    new QShortcut(QKeySequence(Qt::Key_F2), object, pickObject, Qt::WidgetShortcut);
    QObject::connect(objectPick, &QPushButton::clicked, w, pickObject);
}

void CellEditor::show() {
    codeName->setText(dlg::PAVADIN(ctx, kWorkCodeList, e.code));
    const QString t = VAL_TXT(e.hours, 1, 0);
    words->setText(t.trimmed().isEmpty() ? QStringLiteral("xx val. xx min.") : t);
    objectName->setText(e.object ? dlg::PAVADIN(ctx, kObjectList, e.object) : QString());
}

void CellEditor::fill() {
    // A code or object of 0 shows as an empty field, and the accept methods read an empty field
    // back as 0.
    code->setText(e.code ? QString::number(e.code) : QString());
    hours->setText(e.hours.toString(2));
    object->setText(e.object ? QString::number(e.object) : QString());
    show();
}

// Returns false whatever the message, so that a check can end with it. The names are redrawn
// because e already holds the refused value.
bool CellEditor::refuse(QLineEdit* field, int message) {
    dlg::MSGF(ctx, message);
    show();
    field->setFocus();
    return false;
}

bool CellEditor::codeMessages() {
    // Works on e.code alone, so it serves a typed code and one picked with F2: 0 gives message
    // 1005, a code without a name in the list 2008.
    if (e.code == 0) return refuse(code, 1005);
    if (dlg::PAVADIN(ctx, kWorkCodeList, e.code).trimmed().isEmpty()) return refuse(code, 2008);
    show();
    return true;
}

bool CellEditor::codeAccepted() {
    const QString text = code->text().trimmed();
    e.code = int16_t(text.toInt());
    // An empty field skips the picker and is refused by codeMessages() as code 0. Text such as
    // "abc" also converts to 0 but is not empty, so the picker opens unless the list has a code 0.
    if ((e.code != 0 || !text.isEmpty()) && !codes.exists(e.code)) {
        int c = e.code;
        busy = true;
        const bool picked = codes.pick(&c, w);
        busy = false;
        // Without a choice e.code keeps the unlisted code as typed, and completion runs this
        // method again, so the field has to be corrected first.
        if (!picked) {
            show();
            code->setFocus();
            return false;
        }
        e.code = int16_t(c);
        code->setText(QString::number(e.code));
    }
    return codeMessages();
}

bool CellEditor::hoursAccepted() {
    // An empty field counts as 0 hours. Text that does not parse or that VAL_GERA() turns down
    // puts the focus back and leaves e.hours at its last accepted value.
    const auto v = st::Decimal::parse(hours->text().trimmed().isEmpty() ? QStringLiteral("0") : hours->text());
    if (!v || VAL_GERA(*v, 0) != 0) {
        hours->setFocus();
        return false;
    }
    e.hours = *v;
    show();
    return true;
}

bool CellEditor::objectAccepted() {
    e.object = int16_t(object->text().trimmed().toInt());
    if (e.object != 0 && dlg::PAVADIN(ctx, kObjectList, e.object).trimmed().isEmpty()) return refuse(object, 2008);
    show();
    return true;
}

void CellEditor::pick(const fm::Lookup& l, int16_t* value) {
    // The lookup writes to an int, so the 16-bit value goes through a local and changes only when
    // a choice was made. busy must cover the whole call: the picker takes the focus, which makes
    // the field emit editingFinished.
    int c = *value;
    busy = true;
    if (l.pick(&c, w)) *value = int16_t(c);
    busy = false;
}

}  // namespace

void RODYKLE_F(st::Context& ctx, int day, int event, int mode, int rows, QWidget* parent) {
    fm::Call call(ctx);
    if (timesheetRefused(ctx, fm::R_CHANGE)) return;
    if (mode == CELL_ADD && rows >= kDayEvents) return dayFull();
    auto& z = ctx.table<db::ZIM14>();
    ui::TableUse useZim(z, 1), useP(ctx.table<db::PAVAD>(), 1), useT(ctx.table<db::DTABEL>()), useA(ctx.table<db::DTALIAS>());
    z.set(-1);
    z.next();
    ctx.error().clear();
    // The event goes onto the sheet as stored now, watched from here on: a
    // change another station makes while the window is open is not lost.
    if (!rereadSheet(ctx)) {
        ctx.error().clear();
        ui::STANDARDWARNING(ctx, 35, QStringLiteral("DTABEL"));
        return;
    }
    const db::DTABEL_Rec& sheet = ctx.table<db::DTALIAS>().rec;
    CellEvent e;
    e.day = day;
    e.event = event;
    e.mode = mode;
    // Day and event count from 1, the arrays from 0: event 2 of day 5 is ROD[4][1]. A new event
    // takes no code or hours from the sheet.
    if (mode != CELL_ADD && day >= 1 && day <= 31 && event >= 1 && event <= kDayEvents) {
        e.code = sheet.ROD[size_t(day - 1)][size_t(event - 1)];
        e.hours = sheet.VAL[size_t(day - 1)][size_t(event - 1)];
    }
    // The object belongs to the whole day, not to one event, so a new event starts with it too.
    if (day >= 1 && day <= 31) e.object = sheet.D_O[size_t(day - 1)];
    warnClosedMonth(ctx, sheet.METAI, sheet.MENUO);

    rpt::ParameterRows parameters(ctx, QStringLiteral("Darbuotojo rodiklis"), parent);
    fm::FormWindow& w = parameters.window;
    if (!parameters.rows) return;
    QFormLayout* layout = parameters.rows;
    w.setObjectName(QStringLiteral("RODYKLE_F"));
    CellEditor editor{ctx, e, &w};
    editor.build(layout, sheet, day);
    CellWrite written = CellWrite::Refused;
    // The three fields are accepted again, because one may never have been left; the first failure
    // stops the chain and keeps the focus. An Invalid write returns false, while a Refused one
    // shows the message and still lets the window complete. Deleting passes the same checks.
    parameters.decl.complete = [&](st::Table&) {
        if (!editor.codeAccepted() || !editor.hoursAccepted() || !editor.objectAccepted()) return false;
        written = writeCellEvent(ctx, e);
        if (written == CellWrite::Invalid) return false;
        if (written == CellWrite::Refused) dayFull();
        return true;
    };
    // The response is set to completed only when the event was really written; a refused write
    // leaves it as it was.
    if (w.run() == fm::RS_COMPLETED && written == CellWrite::Written) call.response = fm::RS_COMPLETED;
}

}  // namespace hr
