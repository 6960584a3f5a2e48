// "Darbo laiko apskaitos grafiko spausdinimas": the options of the work
// schedule printout, kept in the process-wide report parameters, and the
// printout that follows them.
#include "dialogs/helpers.h"
#include "dialogs/mem.h"
#include "dialogs/messages.h"
#include "forms/request.h"
#include "hr/core/state.h"
#include "hr/employees/employees.h"
#include "hr/schedules/graf_spv.h"
#include "hr/schedules/windows.h"
#include "refs/pavad_t1.h"
#include "refs/pavad_t2.h"
#include "report/printing.h"
#include "tables/employees.h"
#include "tables/suite.h"
#include "tables/workfiles.h"
#include "ui/checkopen.h"
#include "users/groups.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace hr {

namespace {

// Collects the choices for the work schedule printout in a modal window and then starts the
// printout. The edit fields, pickers and name labels share pointers into one GrafOptions member,
// so a typed or picked number lands there directly and refresh() turns it into the bold name
// beside the field. The options reach the report parameters through store(), called while the
// window is built, after each refresh and once more on closing. GRAF_SPV_W opens the tables the
// lookups need and runs the window; GRAF_SPV then ignores the answer, reads the parameters back
// and prints.
class PrintOptions : public QDialog {
public:
    // o_ starts as a copy of the stored parameters, so the order and the four signatory codes come
    // back as they were last left, while the filters are reset below.
    PrintOptions(st::Context& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx), o_(GrafOptions::current()) {
        setObjectName(QStringLiteral("GRAF_SPV_W"));
        setWindowTitle(QStringLiteral("Darbo laiko apskaitos grafiko spausdinimas"));
        // The unit, collective, employee and comment are chosen anew each time.
        o_.collective = o_.unit = o_.staffNumber = 0;
        o_.comment = false;
        // GrafOptions has no field for the object, so store() cannot carry this reset and it is
        // made directly in the shared state.
        hr::state().ATA.OBJ = 0;
        auto* all = new QVBoxLayout(this);
        auto* g = new QGridLayout;
        // Both groups of rows share one grid; filterRows returns the first free row and the
        // signatories continue there, which keeps the columns aligned.
        const int row = filterRows(g, 0);
        signatoryRows(g, row);
        all->addLayout(g);
        all->addWidget(orderBox());
        comment_ = new QCheckBox(QStringLiteral("Spausdinti komentarą"), this);
        comment_->setObjectName(QStringLiteral("KOM_POZ"));
        // Only o_ changes here; the value reaches the report parameters with the next refresh()
        // or, at the latest, in done().
        connect(comment_, &QCheckBox::toggled, this, [this](bool on) { o_.comment = on; });
        all->addWidget(comment_);
        auto* ok = new QPushButton(QStringLiteral("&Tęsti"), this);
        ok->setObjectName(QStringLiteral("ok"));
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        all->addWidget(ok, 0, Qt::AlignRight);
        o_.store();
        refresh();
    }

    // Every choice goes into the report parameters at once, so closing the
    // window in any way prints with the values as they stand.
    void done(int r) override {
        // Accepting, rejecting and closing by the title bar all pass through done(), so this one
        // call catches a comment or order choice that no refresh() has stored yet.
        o_.store();
        QDialog::done(r);
    }
    void refresh() {
        // A row with a list number shows that list's name for its code. The employee row, list 0,
        // shows the card's name, or the text of the selection group when no number is entered.
        for (const auto& n : names_) {
            if (n.list) n.label->setText(dlg::PAVADIN(ctx_, n.list, *n.value));
            else n.label->setText(*n.value ? cardName(*n.value) : usr::GRUPES_S(ctx_, 1, 6, 1, 0).left(35));
        }
        o_.store();
    }

private:
    QLabel* boldName(const QString& name) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        // Room for 35 characters, the same length to which refresh() cuts the group text.
        l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 35);
        return l;
    }
    QLineEdit* entry(const QString& name, int* value) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setMaxLength(5);
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 7);
        e->setText(*value ? QString::number(*value) : QString());
        // textEdited fires for typing only, not for setText, so code that picks a value must write
        // *value itself. Empty or non-numeric text gives 0, which means nothing chosen. The
        // pointer must stay valid as long as the field; here it points into o_.
        connect(e, &QLineEdit::textEdited, this, [e, value] { *value = e->text().trimmed().toInt(); });
        return e;
    }
    QPushButton* button(const QString& name, const QString& text = QStringLiteral("...")) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        // Push buttons in a dialog are auto-default unless told otherwise; without this, Enter
        // could press a picker instead of the default "Tęsti".
        b->setAutoDefault(false);
        return b;
    }
    // Collective, unit, employee; the next row.
    int filterRows(QGridLayout* g, int row) {
        struct Line {
            const char* label;
            const char* name;
            int* value;
            int list;  // 0: the employee
        };
        // The second column gives the object names: "KKL" yields the field KKL, the button
        // KKL_pick and the label KKL_name. The last column is the list number used for both the
        // lookup and the picker.
        const Line lines[] = {{"Kolektyvas:", "KKL", &o_.collective, 9},
                              {"Padalinys:", "ST", &o_.unit, 2},
                              {"Darbuotojas:", "TNA", &o_.staffNumber, 0}};
        for (const Line& l : lines) {
            g->addWidget(new QLabel(QString::fromUtf8(l.label), this), row, 0);
            QLineEdit* e = entry(QString::fromLatin1(l.name), l.value);
            g->addWidget(e, row, 1);
            QPushButton* pick = button(QString::fromLatin1(l.name) + QStringLiteral("_pick"));
            g->addWidget(pick, row, 2);
            QLabel* name = boldName(QString::fromLatin1(l.name) + QStringLiteral("_name"));
            // The employee's name moves to column 4 because column 3 of that row holds the group
            // button.
            g->addWidget(name, row, l.list ? 3 : 4);
            // Copied out of the table row, since lines is gone when this method returns while the
            // handlers below keep running.
            const int list = l.list;
            int* value = l.value;
            connect(e, &QLineEdit::editingFinished, this, [this, e, list, value] {
                // editingFinished also fires when an untouched field loses the focus. The flag is
                // cleared before the message because the message box takes the focus and would
                // otherwise trigger the same check again.
                if (!e->isModified()) return;
                e->setModified(false);
                refresh();
                const bool missing = list ? dlg::PAVADIN(ctx_, list, *value).isEmpty() : !cardExists(*value);
                // An unknown number only brings up the message; it stays in the field and in o_.
                // Zero is an empty field and is not checked.
                if (*value != 0 && missing) dlg::MSGF(ctx_, 2008, 1, 0);
            });
            connect(pick, &QPushButton::clicked, this, [this, e, list, value] {
                if (list) {
                    auto& p = ctx_.table<db::PAVAD>();
                    p.clear();
                    // The list number is placed in the shared PAVAD record before the picker
                    // opens, and the chosen code is read back from the same record. Without
                    // RS_COMPLETED the old value stays.
                    p.rec.ZNR = uint8_t(list);
                    if (fm::callWith(ctx_, fm::R_SELECT, [&] { refs::PAVAD_T2(ctx_, this); }) == fm::RS_COMPLETED)
                        *value = p.rec.KOD;
                } else if (fm::callWith(ctx_, fm::R_SELECT, [&] { emp::DARB_T(ctx_, 0, 0, this); }) == fm::RS_COMPLETED) {
                    *value = ctx_.table<db::ZM01D>().rec.TN;
                }
                // setText neither emits textEdited nor leaves the field marked as modified, so the
                // editingFinished handler will skip this value and refresh() has to be called
                // here.
                e->setText(*value ? QString::number(*value) : QString());
                refresh();
            });
            names_.push_back({name, list, value});
            if (!list) {
                QPushButton* group = button(QStringLiteral("group"), QStringLiteral("[...]"));
                g->addWidget(group, row, 3);
                connect(group, &QPushButton::clicked, this, [this] {
                    usr::GRUPES_T(ctx_, 1, 6, 1, this);
                    refresh();
                });
            }
            ++row;
        }
        return row;
    }
    // The signatories, below the filters.
    void signatoryRows(QGridLayout* g, int row) {
        struct Sign {
            const char* label;
            const char* name;
            int* value;
            int list;
        };
        // Each signatory takes two codes, the first from list 37 and the second from list 38; the
        // second row has no caption because it belongs to the one above.
        const Sign signs[] = {{"Tvirtinu:", "KOD_PAR1", &o_.par1, 37},
                              {"", "KOD_PAV1", &o_.pav1, 38},
                              {"Suderinta:", "KOD_PAR2", &o_.par2, 37},
                              {"", "KOD_PAV2", &o_.pav2, 38}};
        for (const Sign& s : signs) {
            g->addWidget(new QLabel(QString::fromUtf8(s.label), this), row, 0);
            QLineEdit* e = entry(QString::fromLatin1(s.name), s.value);
            g->addWidget(e, row, 1);
            QPushButton* pick = button(QString::fromLatin1(s.name) + QStringLiteral("_pick"));
            g->addWidget(pick, row, 2);
            QLabel* name = boldName(QString::fromLatin1(s.name) + QStringLiteral("_name"));
            g->addWidget(name, row, 3, 1, 2);
            const int list = s.list;
            int* value = s.value;
            // Shared by the "..." button and the check of a typed code. It returns whether a
            // choice was made, which the check needs to decide about the focus; a cancelled picker
            // leaves the value alone.
            auto picker = [this, e, list, value] {
                const int r = fm::callWith(ctx_, fm::R_SELECT, [&] {
                    if (list == 37) refs::PAV_T_E37(ctx_, this);
                    else refs::PAV_T_E38(ctx_, this);
                });
                if (r == fm::RS_COMPLETED) {
                    *value = ctx_.table<db::PAVAD>().rec.KOD;
                    e->setText(QString::number(*value));
                }
                refresh();
                return r == fm::RS_COMPLETED;
            };
            // A code the list lacks opens its picker; cancelled, the focus
            // returns to the code.
            connect(e, &QLineEdit::editingFinished, this, [this, e, list, value, picker] {
                if (!e->isModified()) return;
                e->setModified(false);
                // The order of the tests matters: zero passes without a lookup, a known code
                // passes without a window, and only an unknown one opens the picker.
                if (*value != 0 && dlg::PAVADIN(ctx_, list, *value).isEmpty() && !picker()) e->setFocus();
                refresh();
            });
            connect(pick, &QPushButton::clicked, this, [picker] { picker(); });
            names_.push_back({name, list, value});
            ++row;
        }
    }
    // The order of the printout.
    QGroupBox* orderBox() {
        auto* box = new QGroupBox(QStringLiteral("Rūšiuoti:"), this);
        auto* bl = new QGridLayout(box);
        order_ = new QButtonGroup(box);
        // The number is the button's id and the value stored as the order, not its place on
        // screen: the third button stores 3 and the fourth stores 2.
        const std::pair<const char*, int> orders[] = {{"tab. nr.", 0},
                                                      {"pavardę, vardą", 1},
                                                      {"struktūrinį + pavardę", 3},
                                                      {"struktūrinį + tab.nr.", 2},
                                                      {"kolektyvą + pavardę", 5},
                                                      {"kolektyvą + tab.nr.", 4}};
        for (int i = 0; i < 6; ++i) {
            auto* b = new QRadioButton(QString::fromUtf8(orders[i].first), box);
            b->setObjectName(QStringLiteral("order_%1").arg(orders[i].second));
            order_->addButton(b, orders[i].second);
            // Two columns filled row by row: i = 3 goes to row 1, column 1.
            bl->addWidget(b, i / 2, i % 2);
        }
        // A stored order outside 0 to 5 has no button; then none is checked and o_.order keeps its
        // value until one is clicked.
        if (auto* b = order_->button(o_.order)) b->setChecked(true);
        connect(order_, &QButtonGroup::idClicked, this, [this](int id) { o_.order = id; });
        return box;
    }
    // Besides answering, this leaves the found card in the ZM01A record, which cardName reads
    // straight afterwards. The error is cleared so that a number without a card does not look like
    // a failure to later code.
    bool cardExists(int tn) {
        auto& a = ctx_.table<db::ZM01A>();
        a.clear();
        a.rec.TN = int16_t(tn);
        const bool ok = a.get(db::ZM01A::TN_KEY);
        ctx_.error().clear();
        return ok;
    }
    QString cardName(int tn) { return cardExists(tn) ? ctx_.table<db::ZM01A>().rec.PVT.str() : QString(); }

    // Ties a name label to the value it describes; refresh() walks these, so a new row must be
    // added to names_ to have its name shown.
    struct Name {
        QLabel* label;
        int list;
        int* value;
    };
    st::Context& ctx_;
    GrafOptions o_;
    std::vector<Name> names_;
    QButtonGroup* order_ = nullptr;
    QCheckBox* comment_ = nullptr;
};

}  // namespace

int GRAF_SPV_W(st::Context& ctx, QWidget* parent) {
    fm::Call call(ctx);
    // The three tables are opened before the window is built, because its constructor already
    // looks up names, and they stay in use until it is destroyed.
    ui::TableUse groups(ctx.table<db::GRUPES>(), 1);
    ui::TableUse pavad(ctx.table<db::PAVAD>(), 0);
    ui::TableUse cards(ctx.table<db::ZM01A>(), 0);
    PrintOptions w(ctx, parent);
    if (w.exec() == QDialog::Accepted) call.response = fm::RS_COMPLETED;
    return call.response;
}

void GRAF_SPV(st::Context& ctx, int year, int month, QWidget* parent) {
    GRAF_SPV_W(ctx, parent);  // whatever its answer, the printout runs
    rpt::WindowHost host(parent);
    // The window and its copy of the options are gone by now, so the choices are read back from
    // the report parameters.
    hr::GRAF_SPV(ctx, host, rpt::sessionFromProgram(), year, month, GrafOptions::current());
}

}  // namespace hr
