// The work schedule form DARB_GRAF: the owner, the month and its weekday
// lengths, the calendar of codes and hours, the texts and the lock, with
// the rule-set refusals, the reserved number and the checks of the month.
// The computations are the schedule record's (schedule.h); the form holds
// its own rules only.
#include "dialogs/helpers.h"
#include "dialogs/mem.h"
#include "dialogs/messages.h"
#include "forms/fields.h"
#include "forms/form.h"
#include "hr/employees/employees.h"
#include "hr/schedules/calendar_grid.h"
#include "hr/schedules/codes.h"
#include "hr/schedules/day_windows.h"
#include "hr/schedules/schedule.h"
#include "hr/schedules/windows.h"
#include "refs/pavad_t1.h"
#include "refs/pavad_t2.h"
#include "tables/suite.h"
#include "ui/checkopen.h"
#include "ui/message_box.h"
#include "ui/warnings.h"
#include "users/rights.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace hr {

namespace {

using R = db::DTGRAF_Rec;

// Shows one message with B_OK as both the only and the default button, so there is no answer to
// return.
void attention(const QString& text) {
    ui::MessageRequest m;
    m.caption = QStringLiteral("Dėmesio !");
    m.text = text;
    m.buttons = m.defaultButton = ui::B_OK;  // "Tęsti"
    ui::messageSeam().ask(m);
}

void timer(st::Context& ctx, const QString& caption, const QString& heading, const QString& text) {
    dlg::KLAIDA_TIMER(ctx, heading, text, caption);
}

// Reads the employee card by its number and returns a copy, so the caller's card survives the next
// read into this table's buffer. The error is cleared because a missing card is an ordinary answer
// here, told by the empty result.
std::optional<db::ZM01D_Rec> card(st::Context& ctx, int tn) {
    auto& a = ctx.table<db::ZM01A>();
    a.clear();
    a.rec.TN = int16_t(tn);
    const bool found = a.get(db::ZM01A::TN_KEY);
    ctx.error().clear();
    if (!found) return std::nullopt;
    return a.rec;
}

QString sizeText(st::Decimal v) { return v.rescaled(3).toString(3); }

// An empty or blank entry counts as zero hours. An empty result means the text is no number, and
// callers refuse it or show nothing for it.
std::optional<st::Decimal> hoursOf(const QString& text) {
    const QString s = text.trimmed();
    return st::Decimal::parse(s.isEmpty() ? QStringLiteral("0") : s);
}

class ScheduleForm {
public:
    // g_ is a reference to the window's own record buffer, so the fields, the checks and this
    // class all work on the same record. The control pointers stay null until the window is built
    // and open() has run.
    ScheduleForm(st::Context& ctx, fm::FormWindow& w, int year, int month, bool placeholder)
        : ctx_(ctx), w_(w), g_(fm::recordOf<R>(w.table())), year_(year), month_(month), placeholder_(placeholder) {}

    std::vector<fm::Field> fields();
    void open();
    bool complete();
    // The stored schedule read again after another station changed it:
    // the texts, the month's days and what the checks compare with follow it.
    void reread();

private:
    st::Context& ctx_;
    fm::FormWindow& w_;
    R& g_;
    int year_, month_;
    // True when the new record was given the owner -32768 in place of a real one; open() then
    // turns that owner into 0.
    bool placeholder_;
    // Set by fields(), which therefore has to run before open() and the other steps that ask for
    // the request.
    int request_ = 0;
    // The month being edited, apart from the record; complete() stores it with storeMonth. Its
    // year and month also tell afterEvent() which month is laid out, and a year of 0 keeps
    // showDays() from drawing.
    MonthDays days_;
    bool copy_ = false;
    // The record as takeCopy left it. A later change of month is laid out from this copy, not from
    // days edited since.
    R copied_{};
    // The kind and week length last seen. afterEvent() compares the record with them to find out
    // what has changed.
    int lastKind_ = 0;
    int lastDst_ = 5;
    bool ownerChecked_ = false;
    // The two texts are edited here and reach the record only when complete() joins them.
    QString span_, lunch_;

    std::array<QLineEdit*, 7> lengths_{};
    std::array<QLabel*, 7> lengthTexts_{};
    QLabel* total_ = nullptr;
    CalendarGrid* calendar_ = nullptr;
    // The controls the form's own steps use, found once it is built.
    QLineEdit* owner_ = nullptr;
    QLineEdit* position_ = nullptr;
    QLineEdit* size_ = nullptr;
    QWidget* comment_ = nullptr;

    // The comment field is declared without an enabling condition of its own, so its being
    // disabled stands for the whole form being read-only. It needs comment_, which open() finds.
    bool readOnly() const { return !comment_->isEnabled(); }

    QWidget* makeLengths(QWidget* page);
    void showLengths();
    void take();
    void showDays();
    void relayout();
    void afterEvent();
    QString ownerName(int code);
    void showOwner();
    bool ownerCheck();
    bool pickOwner(QWidget* parent);
    bool acceptPosition();
    void applyLength(int weekday);
    void dayWindow(int day);
    void pickCode(int day);
    void replaceCodes(int day);
};

std::vector<fm::Field> ScheduleForm::fields() {
    request_ = w_.request();
    // The owner, position number and size are open only while inserting. The flag is captured by
    // value because the conditions run long after this method has returned.
    const bool insert = request_ == fm::R_INSERT;
    fm::Lookup owners;
    owners.pickHere = [this](QWidget* parent) { return pickOwner(parent); };
    owners.name = [this](int code) { return ownerName(code); };
    owners.nameObject = QStringLiteral("ownerName");
    return {
        fm::tab(QStringLiteral("Darbo grafiko informacija")),
        fm::display<R>(QStringLiteral("Darbo grafiko Nr.:"), [](R& r) { return QString::number(r.NR); })
            .named(QStringLiteral("NR")),
        fm::text(&R::METAI, QStringLiteral("Metai:")).chars(4).lockedOnChange().check([](R& r) { return r.METAI > 1800; }),
        fm::text(&R::MENUO, QStringLiteral("Mėnuo:")).chars(2).lockedOnChange().check([](R& r) {
            return r.MENUO >= 1 && r.MENUO <= 12;
        }),
        fm::radio(&R::POZ, QStringLiteral("Darbo grafikas:"),
                  {{QStringLiteral("Įmonės"), 0},
                   {QStringLiteral("Padalinio"), 1},
                   {QStringLiteral("Darbuotojo"), 2},
                   {QStringLiteral("Kolektyvo"), 3}})
            .titled(QStringLiteral("Kieno darbo grafikas"))
            .lockedOnChange(),
        fm::radio(&R::DST, QStringLiteral("Darbo savaitė:"), {{QStringLiteral("5 dienų"), 5}, {QStringLiteral("6 dienų"), 6}})
            .lockedOnChange(),
        fm::column(),
        fm::lookup(&R::NN, QStringLiteral("Darbuotojas/Padal./Kolekt.:"), owners)
            // Every kind's owner is checked when accepted, not only an
            // employee: a unit or collective typed by hand would otherwise
            // pass the user's rule set.
            .check([this](R&) { return ownerCheck(); })
            .enabledWhen([insert](R& r) { return insert && r.POZ != 0; }),
        fm::display<R>(QString(),
                       [this](R& r) {
                           // The card's size is shown only for an employee's schedule with an
                           // owner chosen; other kinds and a missing card give an empty text.
                           if (r.POZ != 2 || r.NN == 0) return QString();
                           const auto c = card(ctx_, r.NN);
                           return c ? QStringLiteral("Etatas: ") + sizeText(c->ETATAS.value()) : QString();
                       })
            .named(QStringLiteral("cardSize")),
        fm::text(&R::ETAT_NR, QStringLiteral("Etato Nr.:"))
            .chars(1)
            .check([this](R&) { return acceptPosition(); })
            .enabledWhen([insert](R& r) { return insert && r.POZ == 2; }),
        fm::number(&R::ETATAS, QStringLiteral("Etato dydis:"), QStringLiteral("@n6.3")).chars(6).enabledWhen([insert](R& r) {
            return insert && r.POZ == 2;
        }),
        fm::text(&R::KOM, QStringLiteral("Komentaras:")).tipped(QStringLiteral("Trumpas darbo grafiko komentaras")),
        fm::value(
            QStringLiteral("Darbo dienos trukmė:"), [this] { return span_; },
            [this](const QString& s) {
                // A longer text is cut to 19 characters, never refused.
                span_ = s.left(19);
                return true;
            })
            .named(QStringLiteral("span"))
            .width(19),
        fm::value(
            QStringLiteral("Pietų pertrauka:"), [this] { return lunch_; },
            [this](const QString& s) {
                // Cut to 15 characters in the same way.
                lunch_ = s.left(15);
                return true;
            })
            .named(QStringLiteral("lunch"))
            .width(15),
        fm::text(&R::D_NR, QStringLiteral("Darbo grafiko Nr.:")).tipped(QStringLiteral("Pageidaujamas darbo grafiko numeris")),
        fm::column(),
        fm::check(&R::RAKINTAS, QStringLiteral("Užrakintas grafikas"))
            .tipped(QStringLiteral("Jei reiksme = 1 tai šis grafikas yra užrakintas, jei =0 tai redaguojamas. Be to jei pagal "
                                   "grafiką sukurtas žiniaraštis tai taip pat neleidžia koreguoti.")),
        fm::note(QStringLiteral("Grafikas užrakinamas nuo vartotojų, kurių veiksmai\nsuformuoti pagal vartotojų taisykles.\n"
                                "Tokiu atveju vartotojai dirbantys pagal taisykles\nnegalės koreguoti grafiko. Jį galės "
                                "koreguoti tik vartotojai,\nkurių veiksmų nenustato taisyklių rinkinys.")),
        fm::control(
            QStringLiteral("D. d. trukmė:"), [this](QWidget* p) { return makeLengths(p); }, [this] { showLengths(); },
            [this] {
                // One unreadable or refused length refuses the whole control. The lengths before
                // it are already in the record by then.
                for (size_t i = 0; i < 7; ++i) {
                    auto v = hoursOf(lengths_[i]->text());
                    if (!v || !g_.DDT[i].set(*v)) return false;
                }
                return true;
            })
            .named(QStringLiteral("DDT"))
            .acrossTab(),
        fm::control(
            QStringLiteral("KALENDORIUS"),
            [this](QWidget* p) {
                // The window makes the grid while it builds its controls, so calendar_ is null
                // before that. The handlers are bound to w_ as their context object and are
                // disconnected when the window is destroyed.
                calendar_ = new CalendarGrid(p);
                // The day number is ignored because one accepted cell can change the total and the
                // marks, so the whole month is refreshed.
                QObject::connect(calendar_, &CalendarGrid::codeAccepted, &w_, [this](int) { showDays(); });
                QObject::connect(calendar_, &CalendarGrid::hoursAccepted, &w_, [this](int) { showDays(); });
                QObject::connect(calendar_, &CalendarGrid::dayWindow, &w_, [this](int d) { dayWindow(d); });
                QObject::connect(calendar_, &CalendarGrid::pickCode, &w_, [this](int d) { pickCode(d); });
                QObject::connect(calendar_, &CalendarGrid::replaceCode, &w_, [this](int d) { replaceCodes(d); });
                return calendar_;
            },
            [this] { showDays(); }, [this] { return calendar_->take(days_); })
            .named(QStringLiteral("calendar"))
            .acrossTab(),
    };
}

// The weekday lengths with the text under each, and the month total.
QWidget* ScheduleForm::makeLengths(QWidget* page) {
    auto* box = new QWidget(page);
    auto* wl = new QGridLayout(box);
    wl->setContentsMargins(0, 0, 0, 0);
    const char* const heads[] = {"Pr", "A", "Tr", "K", "P", "Š", "S"};
    for (int i = 0; i < 7; ++i) {
        wl->addWidget(new QLabel(QString::fromUtf8(heads[i]), box), 0, i);
        auto* e = new QLineEdit(box);
        e->setObjectName(QStringLiteral("DDT_%1").arg(i + 1));
        e->setMaxLength(6);
        // Room for seven digits, one more than the six characters an entry takes.
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 7);
        lengths_[size_t(i)] = e;
        wl->addWidget(e, 1, i);
        auto* t = new QLabel(box);
        t->setObjectName(QStringLiteral("DDT_text_%1").arg(i + 1));
        lengthTexts_[size_t(i)] = t;
        wl->addWidget(t, 2, i);
        // Arrays count weekdays from 0 and applyLength from 1, so the entry at index 0 reports
        // weekday 1. The signal also comes when an entry is left unchanged; applyLength returns
        // early then.
        QObject::connect(e, &QLineEdit::editingFinished, &w_, [this, i] { applyLength(i + 1); });
    }
    total_ = new QLabel(box);
    total_->setObjectName(QStringLiteral("total"));
    wl->addWidget(total_, 1, 7);
    // The empty column 8 takes the spare width and keeps the entries together at the left.
    wl->setColumnStretch(8, 1);
    return box;
}

// Fills the entries from the record, so text typed but not yet accepted is lost.
void ScheduleForm::showLengths() {
    for (size_t i = 0; i < 7; ++i) {
        lengths_[i]->setText(g_.DDT[i].value().rescaled(2).toString(2));
        lengthTexts_[i]->setText(weekdayLengthText(g_.DDT[i].value()));
    }
}

// What is typed on the calendar, when it is a number everywhere.
void ScheduleForm::take() {
    // Reading goes into a copy, so one unreadable cell leaves days_ exactly as it was.
    MonthDays typed = days_;
    if (calendar_->take(typed)) days_ = typed;
}

// The refresh of the month: codes for hours, the marks, the total and the
// objects' highlighting.
void ScheduleForm::showDays() {
    // No month has been laid out yet, so there is nothing to read or draw.
    if (days_.year == 0) return;
    // The typed values have to be taken before the grid is drawn again, or show() would put the
    // older ones over them.
    take();
    refreshMonth(days_);
    std::array<bool, 31> objects{};
    for (size_t i = 0; i < 31; ++i) objects[i] = g_.D_O[i] != 0;
    calendar_->show(
        days_, [this](int code) { return codeText(ctx_, code); }, objects);
    total_->setText(QStringLiteral("Darbo laikas: ") + monthTotalText(days_));
    for (size_t i = 0; i < 7; ++i) {
        // The text follows what stands in the entry, not the record, and is emptied while the
        // entry is no number.
        auto v = hoursOf(lengths_[i]->text());
        lengthTexts_[i]->setText(v ? weekdayLengthText(*v) : QString());
    }
}

// The month laid out again after a change of year, month or week length
// of a new schedule: empty, or the copied days on the new month.
void ScheduleForm::relayout() {
    // The same limits as the checks of the two fields: a year above 1800 and a month from 1 to 12.
    // Outside them the former layout stays, and since days_ keeps its old month the next event
    // tries again.
    if (g_.MENUO < 1 || g_.MENUO > 12 || g_.METAI < 1801) return;
    lastDst_ = g_.DST;
    if (copy_) {
        days_ = copiedMonth(copied_, g_.METAI, g_.MENUO);
    } else {
        days_ = emptyMonth(ctx_, g_);
        showLengths();
    }
    // The new month has to be on the grid before showDays(), which begins by reading the grid
    // back. Without this call the cells of the old month would be taken into the new days.
    calendar_->show(days_, [this](int code) { return codeText(ctx_, code); }, {});
    showDays();
}

// Runs after the window's events and reacts only to differences from the last seen values. A
// stored schedule is left alone, since its year, month and kind are not to be laid out anew.
void ScheduleForm::afterEvent() {
    if (request_ != fm::R_INSERT) return;
    if (g_.METAI != days_.year || g_.MENUO != days_.month || g_.DST != lastDst_) relayout();
    // The owner's prompt follows the kind once it differs from the kind
    // last seen.
    if (g_.POZ != lastKind_) {
        lastKind_ = g_.POZ;
        static const char* const prompts[] = {"Įmonė:", "Padalinys:", "Darbuotojas:", "Kolektyvas:", "Objektas:"};
        // There are five prompts, for kinds 0 to 4. The bound keeps a larger kind, such as the 255
        // of a reserved record, from reading past them.
        if (QLabel* l = w_.labelOf(owner_); l && g_.POZ <= 4) l->setText(QString::fromUtf8(prompts[g_.POZ]));
    }
}

// The name comes from the list that belongs to the kind: 2 for a unit, 9 for a collective, 153 for
// an object. An employee's name comes from the card. pickOwner() uses the same list numbers, so
// the two must change together.
QString ScheduleForm::ownerName(int code) {
    switch (g_.POZ) {
        case 1: return dlg::PAVADIN(ctx_, 2, code);
        case 2: {
            const auto c = code ? card(ctx_, code) : std::nullopt;
            return c ? c->PVT.str() : QString();
        }
        case 3: return dlg::PAVADIN(ctx_, 9, code);
        case 4: return dlg::PAVADIN(ctx_, 153, code);
        default: return {};
    }
}

// The owner, position number and size as the buffer holds them.
void ScheduleForm::showOwner() {
    // Needed wherever code, not typing, has changed these values. An owner of 0 is shown as an
    // empty entry.
    owner_->setText(g_.NN ? QString::number(g_.NN) : QString());
    position_->setText(QString::number(g_.ETAT_NR));
    size_->setText(sizeText(g_.ETATAS.value()));
}

// Checks the owner by kind: that one is given, that it exists, and that the user's rule set allows
// it. It serves both typed owners and picked ones. Each refusal returns false with the focus back
// on the owner field.
bool ScheduleForm::ownerCheck() {
    const int code = g_.NN;
    auto back = [this] {
        owner_->setFocus();
        return false;
    };
    // A refusal by the rules also zeroes the owner and empties the name, so a forbidden owner does
    // not stay in the record. A missing or unknown owner is only reported, and the number typed
    // stays for correction.
    auto refuse = [&](const QString& text) {
        g_.NN = 0;
        showOwner();
        if (auto* name = w_.findChild<QLabel*>(QStringLiteral("ownerName"))) name->clear();
        timer(ctx_, QStringLiteral("Klaida!"), QStringLiteral("Ribojami veiksmai"), text);
        return back();
    };
    // A rule set number of 0 means the user works without rules, and the ruleAllows() checks are
    // skipped.
    const bool rules = app::mem().GLO_TAISRINK != 0;
    switch (g_.POZ) {
        case 0: return true;
        // An object only has to be given; neither its name nor the rules are looked up.
        case 4: return code != 0 || back();
        case 1:
        case 3: {
            const bool unit = g_.POZ == 1;
            if (code == 0) {
                timer(ctx_, QStringLiteral("Klaida!"), QStringLiteral("Duomenų stoka"),
                      unit ? QStringLiteral("Padalinį nurodyti būtina !") : QStringLiteral("Kolektyvą nurodyti būtina !"));
                return back();
            }
            if (dlg::PAVADIN(ctx_, unit ? 2 : 9, code).isEmpty()) {
                dlg::MSGF(ctx_, 2008, 1, 0);
                return back();
            }
            // The first number tells ruleAllows() what is asked about: 4 for a unit, 5 for a
            // collective. The employee branch below uses the same two.
            if (rules && !ruleAllows(ctx_, unit ? 4 : 5, code))
                return refuse(
                    unit
                        ? QStringLiteral("Jums negalima dirbti su šiuo padaliniu (pagal vartotojo aprašytą taisyklių rinkinį)!")
                        : QStringLiteral("Jums negalima dirbti su šiuo kolektyvu (pagal vartotojo aprašytą taisyklių rinkinį)!"));
            return true;
        }
        case 2: {
            if (code == 0) {
                timer(ctx_, QStringLiteral("Klaida!"), QStringLiteral("Duomenų stoka"),
                      QStringLiteral("Darbuotoją nurodyti būtina !"));
                return back();
            }
            const auto c = card(ctx_, code);
            if (!c) {
                dlg::MSGF(ctx_, 2009, 1, 0);
                return back();
            }
            // The first check of an employee takes his first position's size;
            // every later one asks when the sizes differ.
            if (!ownerChecked_) {
                ownerChecked_ = true;
                g_.ETATAS = c->ETATAS.value();
            } else if (g_.ETATAS.value() != positionSize(*c, g_.ETAT_NR)) {
                ui::MessageRequest q;
                q.caption = QStringLiteral("Dėmesio");
                q.text = QStringLiteral(
                    "Pasirinkto darbuotojo etatas nuo nurodyto skiriasi! ||   Ar priskirti etatą iš darbuotojo kortelės?");
                q.icon = ui::Icon::Exclamation;
                q.buttons = ui::B_YES | ui::B_NO;
                q.defaultButton = ui::B_NO;
                // Only a Yes replaces the size. No is the default button, so a plain Enter keeps
                // what was typed.
                if (ui::messageSeam().ask(q) == ui::B_YES) g_.ETATAS = positionSize(*c, g_.ETAT_NR);
            }
            showOwner();
            if (rules) {
                // An employee is allowed or refused through the group he belongs to: the
                // collective on his card (KKL) when groupsByCollective() says so, otherwise the
                // unit (ST).
                const bool coll = groupsByCollective(ctx_);
                if (!ruleAllows(ctx_, coll ? 5 : 4, coll ? c->KKL : c->ST))
                    return refuse(
                        coll ? QStringLiteral(
                                   "Jums negalima dirbti su šiuo darbuotoju, nes pagal vartotojo aprašytą "
                                   "taisyklių rinkinį jums negalima dirbti su kolektyvu, kuriam priklauso šis darbuotojas.")
                             : QStringLiteral(
                                   "Jums negalima dirbti su šiuo darbuotoju, nes pagal vartotojo aprašytą "
                                   "taisyklių rinkinį jums negalima dirbti su padaliniu, kuriam priklauso šis darbuotojas."));
            }
            return true;
        }
        default: return true;
    }
}

// The owner's picker by kind; the owner check follows it whether or not a
// choice was made.
bool ScheduleForm::pickOwner(QWidget* parent) {
    switch (g_.POZ) {
        case 1:
        case 3:
        case 4: {
            auto& pav = ctx_.table<db::PAVAD>();
            pav.clear();
            // The list number is put into the cleared buffer before the picker opens, and the
            // chosen code is read from the same buffer. Kind 1 gives list 2, kind 3 list 9 and
            // kind 4 list 153.
            pav.rec.ZNR = uint8_t(g_.POZ == 1 ? 2 : g_.POZ == 3 ? 9 : 153);
            if (fm::callWith(ctx_, fm::R_SELECT, [&] { refs::PAVAD_T2(ctx_, parent); }) == fm::RS_COMPLETED) g_.NN = pav.rec.KOD;
            break;
        }
        case 2:
            // A cancelled picker leaves the owner, position and size as they were.
            if (fm::callWith(ctx_, fm::R_SELECT, [&] { emp::DARB_T(ctx_, g_.METAI, g_.MENUO, parent); }) == fm::RS_COMPLETED) {
                const auto& z = ctx_.table<db::ZM01D>().rec;
                g_.NN = z.TN;
                g_.ETAT_NR = uint8_t(defaultPositionNumber(year_, month_));
                g_.ETATAS = z.ETATAS.value();
            }
            break;
        // A company schedule has no owner to pick.
        default: return false;
    }
    showOwner();
    // The result is not passed on: the picker has been handled either way, and ownerCheck() has
    // already shown its message and set the focus.
    ownerCheck();
    return true;
}

// Position numbers 0 to 4 pass; a larger one is refused. Kinds other than an employee have no
// position and pass at once.
bool ScheduleForm::acceptPosition() {
    if (g_.POZ != 2) return true;
    if (g_.ETAT_NR > 4) {
        timer(ctx_, QStringLiteral("Klaida!"), QString(), QStringLiteral("Neteisingas etato numeris"));
        return false;
    }
    // Confirming keeps the size typed; otherwise the card's size of that
    // position comes in.
    if (!w_.confirming() && g_.NN != 0)
        if (const auto c = card(ctx_, g_.NN)) {
            g_.ETATAS = positionSize(*c, g_.ETAT_NR);
            showOwner();
        }
    return true;
}

void ScheduleForm::applyLength(int weekday) {
    const size_t i = size_t(weekday - 1);
    auto v = hoursOf(lengths_[i]->text());
    if (!v) {
        // An unreadable length is not kept: the entry goes back to the record's value, shown with
        // two decimals.
        QApplication::beep();
        lengths_[i]->setText(g_.DDT[i].value().rescaled(2).toString(2));
        return;
    }
    // Leaving an entry without a change must not apply its length to the month again, as that
    // would touch hours set for single days.
    if (*v == g_.DDT[i].value()) return;
    // Saves what is typed elsewhere on the calendar before the grid is redrawn below.
    take();
    if (!g_.DDT[i].set(*v)) return;
    applyWeekdayLength(days_, weekday, v->rescaled(2));
    // Puts the new hours on the grid first, because showDays() would otherwise read the old ones
    // back into days_.
    calendar_->show(days_, [this](int c) { return codeText(ctx_, c); }, {});
    showDays();
}

// Typed values are taken before the day's own window opens. The refresh afterwards works out the
// object highlighting again from the record's D_O.
void ScheduleForm::dayWindow(int day) {
    take();
    DARB_GRAF_2(ctx_, day, &w_);
    showDays();
}

void ScheduleForm::pickCode(int day) {
    // A cancelled choice returns before anything is read or changed.
    if (fm::callWith(ctx_, fm::R_SELECT, [&] { refs::PAV_T_E_139(ctx_, &w_); }) != fm::RS_COMPLETED) return;
    take();
    // Days count from 1 and the array from 0, so day 31 is index 30.
    days_.code[size_t(day - 1)] = ctx_.table<db::PAVAD>().rec.KOD;
    // Drawn before showDays() so that its reading of the grid finds the picked code and not the
    // former one.
    calendar_->show(days_, [this](int c) { return codeText(ctx_, c); }, {});
    showDays();
}

// F3: the code of the day replaced on every day that has it; the marks and
// the total follow at the next refresh.
void ScheduleForm::replaceCodes(int day) {
    // Taken first, so that a code just typed into the day is the one replaced.
    take();
    const int old = days_.code[size_t(day - 1)];
    int fresh = 0;
    // fresh has a meaning only when the dialog completed; otherwise the month is drawn again
    // unchanged.
    if (fm::callWith(ctx_, fm::R_CHANGE, [&] { DARB_LAIK_F(ctx_, old, &fresh, &w_); }) == fm::RS_COMPLETED)
        replaceCode(days_, old, fresh);
    std::array<bool, 31> objects{};
    for (size_t i = 0; i < 31; ++i) objects[i] = g_.D_O[i] != 0;
    calendar_->show(
        days_, [this](int c) { return codeText(ctx_, c); }, objects);
}

// After every field was accepted: the calendar and texts into the record,
// then the duplicate and the days.  A stored schedule the user may only
// look at is not written.
bool ScheduleForm::complete() {
    if (request_ != fm::R_INSERT && readOnly()) return true;
    // An unreadable calendar cell keeps the form open with nothing stored from the calendar.
    if (!calendar_->take(days_)) return false;
    // The month and texts go into the record first, because the duplicate and day checks below are
    // given that record.
    storeMonth(days_, g_);
    joinTexts(g_, span_, lunch_);
    if (duplicateSchedule(ctx_, g_)) {
        timer(ctx_, QStringLiteral("Dėmesio"), QString(), QStringLiteral("Toks darbo grafikas jau yra!"));
        return false;
    }
    if (auto f = dayCheck(ctx_, g_, days_)) {
        attention(f->text);
        // Leads the user to the hours of the day at fault; that day may have no entry, hence the
        // test.
        if (QLineEdit* e = calendar_->hoursEntry(f->day)) e->setFocus();
        return false;
    }
    return true;
}

// Everything held outside the record is made anew from it, and days typed but not stored are
// dropped.
void ScheduleForm::reread() {
    span_ = spanText(g_);
    lunch_ = lunchText(g_);
    lastKind_ = g_.POZ;
    lastDst_ = g_.DST;
    days_ = loadMonth(g_);
    std::array<bool, 31> objects{};
    for (size_t i = 0; i < 31; ++i) objects[i] = g_.D_O[i] != 0;
    // A deletion builds no controls, so the grid may not exist.
    if (calendar_)
        calendar_->show(
            days_, [this](int code) { return codeText(ctx_, code); }, objects);
}

// Has to run after the window is built, since it looks up the finished controls. It then fills the
// month by request: from a pending copy, empty for a new schedule, or from the stored record.
void ScheduleForm::open() {
    owner_ = w_.control<QLineEdit>(&R::NN);
    position_ = w_.control<QLineEdit>(&R::ETAT_NR);
    size_ = w_.control<QLineEdit>(&R::ETATAS);
    comment_ = w_.control(&R::KOM);
    span_ = spanText(g_);
    lunch_ = lunchText(g_);
    lastKind_ = g_.POZ;
    lastDst_ = g_.DST;
    if (request_ == fm::R_INSERT) {
        // Left at 0 on purpose: when the new record starts as an employee's, the first
        // afterEvent() sees the difference and changes the owner's prompt.
        lastKind_ = 0;
        // The -32768 is no owner. As 0 it shows as an empty field, and ownerCheck() asks for an
        // employee.
        if (placeholder_) g_.NN = 0;
        if (copyPending()) {
            takeCopy(ctx_, g_, year_);
            // Kept after takeCopy() has changed the record, so relayout() starts from the adapted
            // copy.
            copied_ = g_;
            copy_ = true;
            lastKind_ = g_.POZ;
            lastDst_ = g_.DST;
            // Read again because takeCopy() changed the record after the texts were first read.
            span_ = spanText(g_);
            lunch_ = lunchText(g_);
            days_ = loadMonth(g_);
        } else {
            g_.ETAT_NR = uint8_t(defaultPositionNumber(year_, month_));
            // The schedule's own number is offered as the wished one; the user may change it.
            g_.D_NR = QString::number(g_.NR);
            // A new schedule starts with a five-day week, set before emptyMonth() is given the
            // record.
            g_.DST = 5;
            lastDst_ = 5;
            days_ = emptyMonth(ctx_, g_);
        }
    } else {
        days_ = loadMonth(g_);
        // A schedule a timesheet was made from stays as it is.
        if (timesheetOf(ctx_, g_.NR)) w_.setReadOnly(true);
    }
    auto* lock = w_.control<QCheckBox>(&R::RAKINTAS);
    // The pointer is captured by value because the handler is used after open() has returned.
    auto boldLock = [lock] {
        QFont f = lock->font();
        f.setBold(lock->isChecked());
        lock->setFont(f);
    };
    lock->setChecked(g_.RAKINTAS == 1);
    // Called directly because setChecked() does not emit clicked, so the connection below would
    // miss the starting state.
    boldLock();
    QObject::connect(lock, &QCheckBox::clicked, &w_, boldLock);
    // For a user with a rule set a locked schedule opens read-only with a message. An unlocked one
    // can be edited, but the lock box is disabled, so that user cannot set the lock.
    if (app::mem().GLO_TAISRINK != 0) {
        if (g_.RAKINTAS == 1) {
            w_.setReadOnly(true);
            timer(ctx_, QStringLiteral("Informacija"), QStringLiteral("Dėmesio"),
                  QStringLiteral("Šis pasirinktas grafikas yra užrakintas. Jums jo koreguoti neleidžiama. Jei norite "
                                 "jį koreguoti- vartotojas be apribojimų turi atrakinti grafiką."));
        } else {
            w_.setEnabled(lock, false);
        }
    }
    // Connected last, when the last seen values and the month are ready to be compared.
    w_.afterEvent = [this] { afterEvent(); };
}

}  // namespace

// Runs the whole life of the form: the refusals by level, rules, timesheet and lock come first,
// then the declaration, the preparation of the record, the controls and the run. A refused request
// returns before any window is made.
void DARB_GRAF(st::Context& ctx, int year, int month, QWidget* parent) {
    const int request = fm::GLOBALREQUEST(ctx);
    // The form has no start wrapper: it applies the user's level itself (0
    // only looks, a change opening read-only; 1 does not delete).
    if (request != fm::R_VIEW && usr::VTEKAS(ctx, request)) {
        fm::Call call(ctx);
        return;
    }
    // The array keeps the table uses alive until the function returns, so they last through the
    // form's run and its side deletions.
    ui::TableUse uses[] = {ui::TableUse(ctx.table<db::DTABEL>(), 1),    ui::TableUse(ctx.table<db::DTGRAF>(), 1),
                           ui::TableUse(ctx.table<db::DTGRAFA>(), 1),   ui::TableUse(ctx.table<db::TAISEIL>(), 1),
                           ui::TableUse(ctx.table<db::ZM01A>(), 0),     ui::TableUse(ctx.table<db::DTPERTR>(), 1),
                           ui::TableUse(ctx.table<db::SVENTINES>(), 1), ui::TableUse(ctx.table<db::PAVAD>(), 0)};
    (void)uses;
    auto& g = ctx.table<db::DTGRAF>();
    if (request == fm::R_CHANGE || request == fm::R_DELETE) {
        const QString refusal = ruleRefusal(ctx, g.rec);
        if (!refusal.isEmpty()) {
            fm::Call call(ctx);
            timer(ctx, QStringLiteral("Dėmesio"), QStringLiteral("Ribojami veiksmai"), refusal);
            return;
        }
    }
    if (request == fm::R_DELETE) {
        // Either a timesheet made from the schedule or the lock prevents deletion. When both hold,
        // only the timesheet is reported.
        std::optional<db::DTABEL_Rec> used = timesheetOf(ctx, g.rec.NR);
        if (used || g.rec.RAKINTAS == 1) {
            fm::Call call(ctx);
            if (used) attention(usedScheduleText(*used));
            else timer(ctx, QStringLiteral("Dėmesio"), QStringLiteral("Veiksmo apribojimas"), lockedScheduleText());
            return;
        }
    }
    // Shared, because prime holds its own copy of the pointer inside the declaration while this
    // function reads the answer later.
    auto placeholder = std::make_shared<bool>(false);
    fm::FormDecl d;
    d.table = &db::DTGRAF::decl();
    d.tableName = QStringLiteral("DTGRAF");
    d.autoKey = db::DTGRAF::NE_KEY;
    d.deleteBeforeOpen = true;
    d.keyNames = {{db::DTGRAF::NE_KEY, QStringLiteral("DTG:NE_KEY")}, {db::DTGRAF::UNI_KEY, QStringLiteral("DTG:UNI_KEY")}};
    const st::TableDecl& td = db::DTGRAF::decl();
    d.historyFields = {fm::fieldIndex(td, &R::POZ),     fm::fieldIndex(td, &R::METAI), fm::fieldIndex(td, &R::MENUO),
                       fm::fieldIndex(td, &R::DST),     fm::fieldIndex(td, &R::NN),    fm::fieldIndex(td, &R::ETAT_NR),
                       fm::fieldIndex(td, &R::ETATAS),  fm::fieldIndex(td, &R::KOM),   fm::fieldIndex(td, &R::D_NR),
                       fm::fieldIndex(td, &R::RAKINTAS)};
    d.title = request == fm::R_INSERT ? QStringLiteral("Naujas grafikas") : QStringLiteral("Grafiko redagavimas");
    d.viewTitle = QStringLiteral("Grafiko peržiūra");
    d.readOnly = [](int r) { return usr::viewOnlyByLevel(r); };
    d.prime = [&ctx, year, month, placeholder](st::Table& t) {
        t.clear();
        R& r = fm::recordOf<R>(t);
        r.METAI = int16_t(year);
        r.MENUO = uint8_t(month);
        // The month has its company schedule: the new one is an employee's.
        if (companyScheduleExists(ctx, year, month)) {
            r.POZ = 2;
            // The lowest 16-bit number stands in for the owner not yet known; the flag tells
            // open() to remove it.
            r.NN = -32768;
            *placeholder = true;
        }
    };
    // The record that holds a number stands out of every month (month 0,
    // its number spread over year and owner), so two stations reserving at
    // once never meet on the owner key and no list shows it half made.
    d.reserveMark = [](st::Table& t) {
        R& r = fm::recordOf<R>(t);
        r.POZ = 255;
        r.MENUO = 0;
        // The upper 16 bits go to the year and the lower 16 to the owner. Number 70000 gives year
        // 1 and owner 4464 (70000 - 65536), so two different numbers always differ in at least one
        // of the fields.
        r.METAI = int16_t(uint32_t(r.NR) >> 16);
        r.NN = int16_t(uint16_t(uint32_t(r.NR) & 0xFFFF));
        r.ETAT_NR = 0;
        r.ETATAS = st::Decimal(0, 3);
    };
    // The breaks go with the schedule: deleted with it, and with the number
    // a cancelled insert gives back, in the same transaction.
    d.sideDelete = [&ctx](st::Table& t) {
        // The number is copied now, because the deletion runs later, when the buffer may hold
        // another record.
        const int32_t nr = fm::recordOf<R>(t).NR;
        return ri::SideWrites{{&ctx.table<db::DTPERTR>()}, [&ctx, nr] { return removeBreaks(ctx, nr); }};
    };
    // The declaration has to exist before the window, and the form object needs the window. The
    // two handlers therefore hold a reference to this pointer, which is set once the object is
    // made.
    ScheduleForm* form = nullptr;
    d.complete = [&form](st::Table&) { return form->complete(); };
    d.reread = [&form](st::Table&) { form->reread(); };
    fm::FormWindow w(ctx, d, parent ? parent : emp::windowParent());
    w.setObjectName(QStringLiteral("DARB_GRAF"));
    if (!w.prepare()) return;
    // The flag is copied here, so this has to come after prepare().
    ScheduleForm f(ctx, w, year, month, *placeholder);
    form = &f;
    // A deletion shows no fields: neither the controls nor open() are needed, and run() does the
    // rest.
    if (request != fm::R_DELETE) {
        w.build(f.fields());
        w.okButton()->setText(QStringLiteral("&Tęsti"));
        w.cancelButton()->setText(QStringLiteral("&Atšaukti"));
        f.open();
    }
    w.run();
}

}  // namespace hr
