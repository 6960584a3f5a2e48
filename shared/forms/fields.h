// The fields of an update form, declared by kind and bound by member pointer.
//
// A form declares its fields as a list, tabs and column breaks included;
// FormWindow::build() makes the controls in that order (which is also the
// tab order), lays each tab out in its columns, and binds every control to
// its field: loading, storing, its check, the history key.
//
//     using R = db::SEIMA_Rec;
//     fm::Handle<QLabel> age;
//     w.build({
//         fm::tab("Šeimos narys"),
//         fm::text(&R::SN, "Pavardė, Vardas:").chars(40),
//         fm::radio(&R::GR, "Giminystės ryšys:", {{"Vyras", "1"}, {"Žmona", "2"}})
//             .check([&](R& r) { return !r.GR.isBlank() || refuse(); }),
//         fm::date(&R::GM, "Gimimo data:"),
//         fm::column(),                       // the next fields go into a second column
//         fm::options(&R::VK_SK, "Koeficientas:", {{"0.5", "0.5"}, {"1", "1"}}),
//         fm::lookup(&R::KL, "Laipsnis:", refs::listLookup(ctx, 60)),
//         fm::display<R>("Amžius:", [](R& r) { return ageText(r.GM); }).as(age),
//     });
//     w.setEnabled(w.control(&R::KL), false);
//
// The kinds: text, number (with its picture, "@n_5B"), date (shown by its
// "@d" picture, typed in any notation fm::parseDate reads), time, options as
// a drop list or a group of radio buttons, check box, lookup (a code entry,
// its picker button and the name beside it), display-only text, memo and
// picture; a date may have a calendar beside it (.calendar(title)), a
// lookup its picker, both opened by the button beside it or F2.  A field is bound to the form's own record by default; .in<D>()
// binds it to the record buffer of another table of the context (a side
// record the form writes itself), fm::value() to a value the form keeps
// (.standsFor(&R::a, &R::b): the record fields it shows in their place).
// Checks, enabling conditions and displays get the typed record.  A value
// that cannot be stored (a date that is no date, a number that does not
// fit) is refused the one way: a beep, the control redisplayed, the focus
// kept in it.  Read-only by the user's level is FormDecl::readOnly; a field
// locked when changing takes .lockedOnChange(); one enabled by the others
// takes .enabledWhen(); fields switched off together by a rights flag share
// a group (.inGroup("army"), w.setGroupEnabled("army", false)).  A list or
// a table goes across the tab below its columns (.acrossTab()).
// w.control(&R::SN) finds the control of a record field, by the member as
// the field was declared; a control with no record field of its own (a
// value the form keeps, a display, a note, a control of the form's making)
// is kept in a Handle the field takes with .as().  Either way a control the
// form did not build is a wrong declaration, stopped at once.  .named()
// gives a control an object name of its own (its field's name otherwise).
#pragma once

#include "forms/record.h"
#include "storage/context.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <typeinfo>
#include <vector>

class QWidget;

namespace fm {

// The control of a field that has no record field of its own, for the code
// that declared it: the field takes the handle (.as(handle)) and build()
// puts the control into it.  A handle no built field took, or one of
// another kind of control than the one built, is a wrong declaration.  It
// stays where it was declared: fields and lambdas refer to it.
template <typename W = QWidget>
class Handle {
public:
    Handle() = default;
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    W* get() const {
        if (!w_) throw std::logic_error("a control handle no built field took");
        return w_;
    }
    W* operator->() const { return get(); }
    operator W*() const { return get(); }
    // build() gives it the control made; false for another kind of control.
    bool take(QWidget* w) {
        w_ = qobject_cast<W*>(w);
        return w_ != nullptr;
    }

private:
    W* w_ = nullptr;
};

enum class Kind {
    Text,
    Number,
    Date,
    Time,
    Options,
    Radio,
    Check,
    Lookup,
    Display,
    Memo,
    Picture,
    Tab,
    AboveTabs,
    BelowTabs,
    Column,
    Note,
    Control
};

// A lookup into a reference list: whether a code exists, the picker (request
// 4; true with the chosen code in *code when completed), the name shown
// beside the code.  A code 0 is not looked up unless `required`.
struct Lookup {
    std::function<bool(int code)> exists;
    std::function<bool(int* code, QWidget* parent)> pick;
    // A picker that puts its choice into the record itself (a text code).
    std::function<bool(QWidget* parent)> pickHere;
    std::function<QString(int code)> name;
    bool required = false;
    bool afterHistory = false;  // the history key fills the code, then opens the picker
    QString nameObject;         // the name label's object name; empty: the field's name + "_name"
};

struct Field {
    Kind kind = Kind::Text;
    QString label, name, tip, picture;
    int chars = 0;
    // A number stored times 10^scale: 22.30 typed is kept as 2230.
    int scale = 0;
    // The record field: its offset in the record of the bound table (the
    // form's own unless `side` is set), -1 for none; memos and pictures
    // give the memo's or blob's index instead.
    int offset = -1;
    int index = -1;
    uint32_t recordSize = 0;
    const std::type_info* record = nullptr;  // the record type the member belongs to
    std::function<st::Table&(st::Context&)> side;
    // A value the form keeps itself, as text.
    std::function<QString()> get;
    std::function<bool(const QString&)> set;
    std::vector<std::pair<QString, QVariant>> items;  // options: text and stored value
    QVariant ticked = 1, unticked = 0;                // check boxes
    Lookup look;
    std::function<QString(st::Table&)> show;      // display: its text
    std::function<bool(st::Table&)> check;        // run when the field is accepted
    std::function<bool(st::Table&)> stepped;      // a date: run when the arrow keys moved it a day
    std::function<bool(st::Table&)> enabled;      // re-evaluated after every event
    std::function<QWidget*(QWidget* page)> make;  // Control: the form's own widget
    std::function<void()> load;                   // Control: shows its value
    std::function<bool()> store;                  // Control: takes it
    bool history = true;                          // the history key fills it
    bool locked = false;                          // disabled when changing
    bool boxed = false;                           // options: the label is the group's title, one option a line
    QString boxTitle;                             // options: the group's title beside the label
    QString refusal;
    bool wide = false;                   // across the whole tab, below its columns (a list, a table)
    bool browsable = false;              // a list moved in even while the form only looks
    QStringList groups;                  // the groups FormWindow::setGroupEnabled() switches together
    QString calendarTitle;               // a date: the calendar beside it, by its title
    std::function<bool(QWidget*)> take;  // the handle given the control made

    Field& named(const QString& n) {
        name = n;
        return *this;
    }
    Field& tipped(const QString& t) {
        tip = t;
        return *this;
    }
    Field& width(int c) {
        chars = c;
        return *this;
    }
    Field& pictured(const QString& p) {
        picture = p;
        return *this;
    }
    Field& scaled(int places) {
        scale = places;
        return *this;
    }
    Field& noHistory() {
        history = false;
        return *this;
    }
    Field& lockedOnChange() {
        locked = true;
        return *this;
    }
    Field& inBox() {
        boxed = true;
        return *this;
    }
    // Options under a group title of their own, the label staying their prompt.
    Field& titled(const QString& t) {
        boxTitle = t;
        return *this;
    }
    // Why a value the field cannot take is refused (the kind's own reason
    // otherwise: "Neteisinga data", the number's limits).
    Field& refusedWith(const QString& why) {
        refusal = why;
        return *this;
    }
    Field& acrossTab() {
        wide = true;
        return *this;
    }
    // A list of the form's own making that stays enabled on a read-only
    // form, so its rows can still be gone through.
    Field& browsed() {
        browsable = true;
        return *this;
    }
    Field& inGroup(const QString& g) {
        groups << g;
        return *this;
    }
    // A date picked from a calendar too: the button beside it (and F2).
    Field& calendar(const QString& title) {
        calendarTitle = title;
        return *this;
    }
    // The record fields a value the form keeps itself stands for (the fuel
    // of the line's kind for the line's two fuel fields): the value is
    // named for them when another station changed them too.  What it shows
    // follows the record by FormDecl::reread.
    std::vector<int> stands;  // their offsets in a record of standsSize bytes
    uint32_t standsSize = 0;
    template <typename R, typename... M>
    Field& standsFor(M R::*... m) {
        stands = {offsetOf(m)...};
        standsSize = sizeof(R);
        return *this;
    }
    // The record field the history key fills for a control of the form's own.
    template <typename R, typename M>
    Field& historyOf(M R::*m) {
        offset = offsetOf(m);
        recordSize = sizeof(R);
        record = &typeid(R);
        return *this;
    }
    template <typename W>
    Field& as(Handle<W>& h) {
        take = [&h](QWidget* w) { return h.take(w); };
        return *this;
    }
    template <typename D>
    Field& in() {
        side = [](st::Context& c) -> st::Table& { return c.table<D>(); };
        return *this;
    }
};

// A field of record type R: its checks and conditions get the typed record.
template <typename R>
struct FieldOf : Field {
    FieldOf& named(const QString& n) {
        Field::named(n);
        return *this;
    }
    FieldOf& tipped(const QString& t) {
        Field::tipped(t);
        return *this;
    }
    FieldOf& chars(int c) {
        Field::width(c);
        return *this;
    }
    FieldOf& pictured(const QString& p) {
        Field::pictured(p);
        return *this;
    }
    FieldOf& scaled(int places) {
        Field::scaled(places);
        return *this;
    }
    FieldOf& noHistory() {
        Field::noHistory();
        return *this;
    }
    FieldOf& lockedOnChange() {
        Field::lockedOnChange();
        return *this;
    }
    FieldOf& titled(const QString& t) {
        Field::titled(t);
        return *this;
    }
    FieldOf& refusedWith(const QString& why) {
        Field::refusedWith(why);
        return *this;
    }
    FieldOf& inBox() {
        Field::inBox();
        return *this;
    }
    FieldOf& inGroup(const QString& g) {
        Field::inGroup(g);
        return *this;
    }
    FieldOf& calendar(const QString& title) {
        Field::calendar(title);
        return *this;
    }
    template <typename D>
    FieldOf& in() {
        Field::template in<D>();
        return *this;
    }
    template <typename W>
    FieldOf& as(Handle<W>& h) {
        Field::as(h);
        return *this;
    }
    FieldOf& check(std::function<bool(R&)> c) {
        Field::check = [c](st::Table& t) { return c(recordOf<R>(t)); };
        return *this;
    }
    FieldOf& enabledWhen(std::function<bool(R&)> c) {
        Field::enabled = [c](st::Table& t) { return c(recordOf<R>(t)); };
        return *this;
    }
};

namespace detail {
template <typename R, typename M>
FieldOf<R> bound(Kind k, M R::*m, const QString& label) {
    FieldOf<R> f;
    f.kind = k;
    f.label = label;
    f.offset = offsetOf(m);
    f.recordSize = sizeof(R);
    f.record = &typeid(R);
    return f;
}
}  // namespace detail

template <typename R, typename M>
FieldOf<R> text(M R::*m, const QString& label) {
    return detail::bound(Kind::Text, m, label);
}
// A number under its picture ("@n_5B": 5 wide, blank when zero); without a
// picture a zero shows blank.  fm::text over a number field shows it plain.
// .scaled(2) shows a whole number stored times 100 with two places.
template <typename R, typename M>
FieldOf<R> number(M R::*m, const QString& label, const QString& picture = {}) {
    auto f = detail::bound(Kind::Number, m, label);
    f.picture = picture;
    return f;
}
// A number bound to one element of an array field: element [i] of a list,
// [i][j] of a table ("the night hours of day 5": &R::DN, 4, 1).
template <typename R, typename T, size_t N>
FieldOf<R> numberAt(std::array<T, N> R::*m, size_t i, const QString& label, const QString& picture = {}) {
    auto f = number(m, label, picture);
    f.offset += int(i * sizeof(T));
    return f;
}
template <typename R, typename T, size_t N, size_t M>
FieldOf<R> numberAt(std::array<std::array<T, M>, N> R::*m, size_t i, size_t j, const QString& label,
                    const QString& picture = {}) {
    auto f = number(m, label, picture);
    f.offset += int((i * M + j) * sizeof(T));
    return f;
}
// A date (a day number or a DATE field), shown under its "@d" picture.
template <typename R, typename M>
FieldOf<R> date(M R::*m, const QString& label, const QString& picture = QStringLiteral("@d10.")) {
    auto f = detail::bound(Kind::Date, m, label);
    f.picture = picture;
    return f;
}
template <typename R, typename M>
FieldOf<R> time(M R::*m, const QString& label) {
    return detail::bound(Kind::Time, m, label);
}
// A drop list of options (text shown, value stored).
template <typename R, typename M>
FieldOf<R> options(M R::*m, const QString& label, std::vector<std::pair<QString, QVariant>> items) {
    auto f = detail::bound(Kind::Options, m, label);
    f.items = std::move(items);
    return f;
}
// A group of radio buttons (text shown, value stored).
template <typename R, typename M>
FieldOf<R> radio(M R::*m, const QString& label, std::vector<std::pair<QString, QVariant>> items) {
    auto f = detail::bound(Kind::Radio, m, label);
    f.items = std::move(items);
    return f;
}
template <typename R, typename M>
FieldOf<R> check(M R::*m, const QString& text, QVariant ticked = 1, QVariant unticked = 0) {
    auto f = detail::bound(Kind::Check, m, text);
    f.ticked = std::move(ticked);
    f.unticked = std::move(unticked);
    return f;
}
// A code with its picker and the name beside it.
template <typename R, typename M>
FieldOf<R> lookup(M R::*m, const QString& label, Lookup l) {
    auto f = detail::bound(Kind::Lookup, m, label);
    f.look = std::move(l);
    f.Field::chars = 5;
    return f;
}
// Text shown and never typed, recomputed after every event.
template <typename R>
FieldOf<R> display(const QString& label, std::function<QString(R&)> show) {
    FieldOf<R> f;
    f.kind = Kind::Display;
    f.label = label;
    f.show = [show](st::Table& t) { return show(recordOf<R>(t)); };
    return f;
}
// A memo of the bound table, by its index, at most `maxChars` long.
inline Field memo(int memoIndex, const QString& label, int maxChars) {
    Field f;
    f.kind = Kind::Memo;
    f.label = label;
    f.index = memoIndex;
    f.chars = maxChars;
    return f;
}
// A picture (a blob of the bound table, by its index) shown scaled.
inline Field picture(int blobIndex, const QString& label) {
    Field f;
    f.kind = Kind::Picture;
    f.label = label;
    f.index = blobIndex;
    return f;
}
// The reason a number field gives: the digits and places its picture allows.
QString numberLimits(int whole, int places, bool sign);

// A value the form keeps itself: `get` shows it, `set` takes the typed text
// (false: refused).  kind Date shows and parses a day number instead.
Field value(const QString& label, std::function<QString()> get, std::function<bool(const QString&)> set);
Field dateValue(const QString& label, int32_t* day, const QString& picture = QStringLiteral("@d10."));
// A code the form keeps itself (a process-wide choice), looked up as a
// record's code is: the picker when the list lacks it, the name beside it.
Field codeValue(const QString& label, std::function<QString()> get, std::function<bool(const QString&)> set, Lookup l);
// A whole number the form keeps itself (a count, a code, a process-wide
// choice): shown blank for 0; taken when the typed text is blank (0) or a
// whole number from low to high, refused otherwise.
template <typename T>
std::function<QString()> shownNumber(const T* v) {
    return [v] { return *v ? QString::number(qlonglong(*v)) : QString(); };
}
template <typename T>
std::function<bool(const QString&)> takenNumber(T* v, qlonglong low, qlonglong high) {
    return [v, low, high](const QString& text) {
        const QString t = text.trimmed();
        bool ok = t.isEmpty();
        const qlonglong n = ok ? 0 : t.toLongLong(&ok);
        if (!ok || n < low || n > high) return false;
        *v = T(n);
        return true;
    };
}
// Refused with the digits it holds.
template <typename T>
Field numberValue(const QString& label, T* v, qlonglong low, qlonglong high) {
    return value(label, shownNumber(v), takenNumber(v, low, high))
        .refusedWith(numberLimits(int(QString::number(std::max(qAbs(low), qAbs(high))).size()), 0, low < 0));
}
// A control of the form's own making, bound by its own load and store.
Field control(const QString& label, std::function<QWidget*(QWidget* page)> make, std::function<void()> load,
              std::function<bool()> store);
// A new tab (its caption), a new column of the current tab, a line of text.
// The fields after aboveTabs() (belowTabs()) lie in a header above (a strip
// below) the tab sheet, in columns as a tab; a later tab() goes on with the tabs.
Field tab(const QString& caption);
Field aboveTabs();
Field belowTabs();
Field column();
Field note(const QString& text);

}  // namespace fm
