// The form engine's field kinds: each declared field becomes its control,
// bound to its record field (or value) with its check.
#include "forms/calendar.h"
#include "forms/code_entry.h"
#include "forms/form.h"
#include "report/picture.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>
#include <string>
#include <utility>

namespace fm {

// Turns a list of field declarations into the controls of a form window. The functions at the top
// fill in a Field; build then walks the list, markers choosing the page, strip or column, and
// hands the other kinds except notes to a FieldBuild. That makes the control, gives it a Binding
// whose load and store move text between control and record (or the caller's get and set), and
// finish adds what the kinds share. Work to be redone later, such as names beside codes and
// enabling conditions, goes into refreshers_. The lambdas keep pointers to tables and the window,
// so those must outlive the controls.
Field value(const QString& label, std::function<QString()> get, std::function<bool(const QString&)> set) {
    Field f;
    f.label = label;
    f.get = std::move(get);
    f.set = std::move(set);
    return f;
}

// No record offset is set, so the control is built by formValue from the getter and setter. The
// five in chars sets both the width of the entry and its maximum length.
Field codeValue(const QString& label, std::function<QString()> get, std::function<bool(const QString&)> set, Lookup l) {
    Field f = value(label, std::move(get), std::move(set));
    f.kind = Kind::Lookup;
    f.look = std::move(l);
    f.chars = 5;
    return f;
}

// Both lambdas keep the pointer, not the number, so the caller's variable must live as long as the
// form. A text that parseDate refuses makes the setter return false.
Field dateValue(const QString& label, int32_t* day, const QString& picture) {
    Field f = value(
        label, [day, picture] { return dateText(*day, picture); }, [day](const QString& s) { return parseDate(s, day); });
    f.kind = Kind::Date;
    f.picture = picture;
    f.chars = 10;
    return f;
}

// The three functions are only carried here. FieldBuild::control later calls make with the page as
// parent and hands load and store to addControl.
Field control(const QString& label, std::function<QWidget*(QWidget*)> make, std::function<void()> load,
              std::function<bool()> store) {
    Field f;
    f.kind = Kind::Control;
    f.label = label;
    f.make = std::move(make);
    f.load = std::move(load);
    f.store = std::move(store);
    return f;
}

Field tab(const QString& caption) {
    Field f;
    f.kind = Kind::Tab;
    f.label = caption;
    return f;
}

// A marker that builds no control: buildOne switches the current parent to the strip, and the
// fields declared after it go there until the next tab or strip marker.
Field aboveTabs() {
    Field f;
    f.kind = Kind::AboveTabs;
    return f;
}

Field belowTabs() {
    Field f;
    f.kind = Kind::BelowTabs;
    return f;
}

Field column() {
    Field f;
    f.kind = Kind::Column;
    return f;
}

Field note(const QString& text) {
    Field f;
    f.kind = Kind::Note;
    f.label = text;
    return f;
}

namespace {

// Where a control's value lives in a record. A null table means the field is not bound to a
// record, which is what the builders test before using the other two members.
struct Place {
    st::Table* table = nullptr;
    int field = -1;
    int element = 0;
};

// Resolves the byte offset in the record to the field's index in the declaration and the element
// within an array field. The value itself is read through the table at each load, so a Place can
// be copied into lambdas.
Place placeOf(st::Table& t, const Field& f) {
    const FieldAt a = fieldAt(t.decl(), f.offset, f.recordSize);
    return Place{&t, a.field, a.element};
}

const st::FieldDecl& declOf(const Place& p) { return p.table->decl().fields[size_t(p.field)]; }

// Whatever is not a string counts as a number here, dates and times included.
bool isNumber(const st::FieldDecl& f) { return f.type != st::FType::String; }

// The stored value as a day or time number (DATE and TIME fields included).
int32_t dayOf(const Place& p) {
    const QVariant v = p.table->field(p.field, p.element);
    if (declOf(p).type == st::FType::Date) return st::dayNumber(v.toDate());
    return int32_t(v.toLongLong());
}
// The mirror of dayOf: a DATE field gets a real date, any other type the day number itself. Change
// the two together, or a date would be written in one form and read in another.
bool setDay(const Place& p, int32_t day) {
    if (declOf(p).type == st::FType::Date) return p.table->setField(p.field, st::dateOfDay(day), p.element);
    return p.table->setField(p.field, day, p.element);
}
int32_t timeOf(const Place& p) {
    const QVariant v = p.table->field(p.field, p.element);
    if (declOf(p).type == st::FType::Time) return st::timeNumber(v.toTime());
    return int32_t(v.toLongLong());
}
bool setTime(const Place& p, int32_t time) {
    if (declOf(p).type == st::FType::Time) return p.table->setField(p.field, st::timeOfNumber(time), p.element);
    return p.table->setField(p.field, time, p.element);
}

QString numberText(const Place& p, const QString& picture, bool blankZero) {
    const QVariant v = p.table->field(p.field, p.element);
    if (!picture.isEmpty()) {
        // No thousands separators: what the field shows can be typed back,
        // the decimal mark being a point or a comma.
        rpt::Picture pic = rpt::Picture::parse(picture);
        pic.grouping = QChar();
        // Decimals go through their text to keep their places; a text that does not parse is shown
        // as zero.
        if (declOf(p).type == st::FType::Decimal)
            return rpt::format(pic, rpt::Value(st::Decimal::parse(v.toString()).value_or(st::Decimal()))).trimmed();
        return rpt::format(pic, rpt::Value(int64_t(v.toLongLong()))).trimmed();
    }
    // Without a picture a number field shows a zero blank, a text field
    // bound to a number shows it.
    QString s = v.toString();
    // Applies without a picture only; with one, the picture has already decided above how a zero
    // looks.
    if (blankZero && s.toDouble() == 0.0) s.clear();
    return s;
}

// What a number field can hold, as it is typed: the digits before and
// after the decimal mark and whether a sign goes in.  The picture says it
// when it has a width ("@n_10b": ten digits, no sign; "@n-_7.2B": a sign,
// three digits and two decimals); otherwise the stored type does.
struct NumberShape {
    int whole = 0, places = 0;
    bool sign = false;
};

// Starts from what the storage type holds and lets a picture with a width narrow it. A number
// picture without a width leaves the type's limits as they are.
NumberShape shapeOf(const st::FieldDecl& fd, const QString& picture) {
    NumberShape n;
    switch (fd.type) {
        case st::FType::Byte: n.whole = 3; break;
        case st::FType::Short:
            n.whole = 5;
            n.sign = true;
            break;
        case st::FType::Decimal:
            n.places = fd.places;
            // Two digits to a byte, less one half byte: 4 bytes with 2 places give 2 * 4 - 1 - 2 =
            // 5 digits before the mark.
            n.whole = 2 * fd.elemSize - 1 - fd.places;
            n.sign = true;
            break;
        default:
            n.whole = 10;
            n.sign = true;
            break;
    }
    const rpt::Picture pic = rpt::Picture::parse(picture);
    if (pic.kind != rpt::Picture::Number || pic.width <= 0) return n;
    const QString body = picture.trimmed().mid(2);  // after "@n"
    n.sign = body.startsWith(QLatin1Char('-')) || pic.trailingSign;
    // A type without decimals takes none, whatever the picture says, and never more than the field
    // stores.
    n.places = std::min<int>(pic.places, fd.type == st::FType::Decimal ? fd.places : 0);
    // The width counts the sign, the mark and the decimals too. For "@n-_7.2B" that is 7 - 1 - 3 =
    // 3 whole digits; for "@n_10b" it is 10.
    const int room = pic.width - (n.sign ? 1 : 0) - (pic.places > 0 ? pic.places + 1 : 0);
    // The type still caps the picture: ten digits on a Byte field come down to 3. At least one
    // digit can be typed, even if the picture leaves no room.
    n.whole = std::max(1, std::min(room, n.whole));
    return n;
}

// Lets into a number field only what it can hold: a character that does not
// go in is not taken, with a beep.
class NumberValidator : public QValidator {
public:
    // The parent must be the entry itself, as validate shows the refusal beside it.
    NumberValidator(NumberShape n, QObject* parent) : QValidator(parent), n_(n) {}
    // Sees the whole text after an edit, not the character alone. There is no Intermediate answer:
    // an unfinished text such as "-" or an empty one is Acceptable, since QLineEdit would
    // otherwise hold back editingFinished on Enter.
    State validate(QString& s, int&) const override {
        if (fits(s)) return Acceptable;
        QApplication::beep();
        if (auto* w = qobject_cast<QWidget*>(parent())) showRefusal(w, numberLimits(n_.whole, n_.places, n_.sign));
        return Invalid;
    }

private:
    // Counts digits on both sides of the mark. With 3 whole digits, 2 places and a sign, "-12,5"
    // counts 2 and 1 and fits; "1-2" fails as the minus is not first, and "1234" as it has four
    // digits.
    bool fits(const QString& s) const {
        int whole = 0, places = 0;
        bool mark = false;
        for (int i = 0; i < s.size(); ++i) {
            const QChar c = s.at(i);
            // isDigit also accepts the digits of other scripts; the second test keeps to ASCII.
            if (c.isDigit() && c.unicode() < 128) {
                if (mark) ++places;
                else ++whole;
            } else if (c == QLatin1Char('-') && n_.sign && i == 0) {
            } else if ((c == QLatin1Char('.') || c == QLatin1Char(',')) && n_.places > 0 && !mark) {
                mark = true;
            } else {
                return false;
            }
        }
        return whole <= n_.whole && places <= n_.places;
    }
    NumberShape n_;
};

// A whole number stored times 10^scale, shown with its places.
QString scaledText(const Place& p, const QString& picture, int scale) {
    // The stored number is the count of units: 650 with scale 2 reads as 6.50.
    const st::Decimal v(p.table->field(p.field, p.element).toLongLong(), scale);
    if (picture.isEmpty()) return v.toString(scale);
    return rpt::format(rpt::Picture::parse(picture), rpt::Value(v)).trimmed();
}

// Numbers are compared by value, so an item "1" matches a stored 1.00. Texts are compared without
// outer spaces, so padding does not matter.
bool sameValue(const QVariant& stored, const QVariant& item, bool number) {
    if (number) return stored.toString().toDouble() == item.toString().toDouble();
    return stored.toString().trimmed() == item.toString().trimmed();
}

}  // namespace

// The current parent p is carried from field to field and changed by the markers in buildOne, so
// the order of the declarations decides the layout.
void FormWindow::build(const std::vector<Field>& fields) {
    QWidget* p = nullptr;
    for (const Field& f : fields) buildOne(p, f);
    // A record only looked at (the view request, or a level that only
    // looks) lets no field be edited.
    const int request = core_->request();
    if (request == R_VIEW || (core_->decl().readOnly && core_->decl().readOnly(request))) setReadOnly(true);
}

// A control may belong to several groups, and a group to several controls. A group nobody declared
// is an empty range, and nothing happens.
void FormWindow::setGroupEnabled(const QString& group, bool on) {
    auto [from, to] = groups_.equal_range(group);
    for (auto it = from; it != to; ++it) setEnabled(it->second, on);
}

void FormWindow::setGroupVisible(const QString& group, bool on) {
    auto [from, to] = groups_.equal_range(group);
    for (auto it = from; it != to; ++it) {
        // The control's row goes, its label and picker button with it.
        Binding* b = bindingOf(it->second);
        // A binding may have its control inside a wider row widget; the layout knows that widget,
        // not the control. Without a binding or a row the control itself is looked for.
        QWidget* row = b && b->row ? b->row : it->second;
        // The column that took the row is not recorded, so all are tried; indexOf gives -1 in
        // those that do not have it.
        for (QFormLayout* l : columns_)
            if (l->indexOf(row) >= 0) l->setRowVisible(row, on);
    }
}

QWidget* FormWindow::memberControl(const std::type_info& record, int offset, uint32_t recordSize) const {
    // The last one built, as a field shown twice is found by its second.
    for (auto it = members_.rbegin(); it != members_.rend(); ++it)
        if (*it->record == record && it->offset == offset) return it->w;
    std::string field = "at offset " + std::to_string(offset);
    const st::TableDecl& own = core_->table().decl();
    // Only for the message: the field can be named when the record has the size of the form's own,
    // otherwise the offset has to do.
    if (own.recordSize == recordSize)
        for (const st::FieldDecl& f : own.fields)
            if (int(f.offset) == offset) field = std::string(own.label) + ":" + f.name;
    throw std::logic_error("the form has no control of the field " + field);
}

namespace {

// A wide field goes into the rows below the columns; the tab's column is
// restored once the field is built.
struct WideRows {
    std::map<QWidget*, QFormLayout*>& column;
    QWidget* page;
    QFormLayout* keep = nullptr;
    // With `on` false both the constructor and the destructor leave the column map alone, so
    // buildOne can create one for any field.
    WideRows(std::map<QWidget*, QFormLayout*>& c, QWidget* p, QFormLayout* below, bool on) : column(c), page(p) {
        if (on) keep = std::exchange(column[page], below);
    }
    ~WideRows() {
        if (keep) column[page] = keep;
    }
};

}  // namespace

// The steps of building one field's control: the control of its kind with
// its binding, then what every control gets.
struct FormWindow::FieldBuild {
    FormWindow* win;
    QWidget* p;
    // A reference into the caller's list, good only while the field is being built. Lambdas stored
    // in bindings or refreshers must copy what they need from it, as the builders below do.
    const Field& f;
    QWidget* made = nullptr;
    // Stays null for displays and pictures, which are shown but not stored; finish skips the
    // binding's settings for them.
    Binding* b = nullptr;
    bool placedByCaller = false;  // no row of its own

    void control(const Place& at, st::Table& tb, const Check& check);
    void finish(st::Table& own, const Place& at, st::Table& tb, const Check& check);

    // A line edit bound by text.
    QLineEdit* line(std::function<QString()> get, std::function<bool(const QString&)> set);
    // Shown again from the buffer once taken (under its picture, with its places).
    void reshowStored();
    void formValue();
    void boundText(const Place& at);
    void boundLookup(QLineEdit* e, const st::FieldDecl& fd, const Place& at);
    // The row of a lookup's name, below its code.
    QLabel* nameRow() {
        auto* l = new NameLabel(p);
        win->layoutOf(p)->addRow(l);
        return l;
    }
    void date(const Place& at, st::Table& tb);
    void time(const Place& at);
    void options(const Place& at);
    void radio(const Place& at);
    void tick(const Place& at);
    void display(st::Table& tb);
    void memo(st::Table& tb, const Check& check);
    void picture(st::Table& tb);
};

QWidget* FormWindow::place(const Field& f, QWidget* parent) {
    // The caller lays the control out, and there is no record field behind it, so both accessors
    // are required and an offset is refused as a programming error.
    if (!f.get || !f.set || f.offset >= 0) throw std::logic_error("only a value the form keeps is placed by its caller");
    FieldBuild build{this, parent, f};
    build.placedByCaller = true;
    st::Table& own = table();
    Check check;
    if (f.check) check = [ck = f.check, &own] { return ck(own); };
    build.control(Place{}, own, check);
    build.finish(own, Place{}, own, check);
    return build.made;
}

QLineEdit* FormWindow::placeDate(const QString& name, int32_t* day, const QString& picture) {
    // The cast holds because a date field is built by line(), which makes a QLineEdit. The label
    // is empty as there is no row to carry it.
    return static_cast<QLineEdit*>(place(dateValue(QString(), day, picture).named(name), this));
}

void FormWindow::buildOne(QWidget*& p, const Field& f) {
    if (f.kind == Kind::Tab) {
        p = page(f.label);
        return;
    }
    if (f.kind == Kind::AboveTabs || f.kind == Kind::BelowTabs) {
        p = strip(f.kind == Kind::AboveTabs);
        return;
    }
    // Fields declared before any tab or strip go on a page titled like the form.
    if (!p) p = page(core_->title());
    if (f.kind == Kind::Column) {
        newColumn(p);
        return;
    }
    // Lives to the end of the function, so the column is restored after the note's early return
    // and after an exception too.
    WideRows wide(column_, p, wide_[p], f.wide);
    if (f.kind == Kind::Note) {
        QLabel* l = addNote(p, f.label);
        if (!f.name.isEmpty()) l->setObjectName(f.name);
        for (const QString& g : f.groups) groups_.emplace(g, l);
        if (f.take && !f.take(l)) throw std::logic_error("a control handle of another kind than a note");
        return;
    }
    st::Table& own = table();
    Place at;
    // Without an offset and record size the Place stays empty, and the text, number, lookup and
    // date kinds fall back on the field's own get and set.
    if (f.offset >= 0 && f.recordSize) at = placeOf(f.side ? f.side(core_->context()) : own, f);
    // Memos, pictures and displays use an index or a function instead of an offset, so the table
    // is needed even when the Place is empty.
    st::Table& tb = at.table ? *at.table : (f.side ? f.side(core_->context()) : own);
    Check check;
    if (f.check) check = [ck = f.check, &tb] { return ck(tb); };
    FieldBuild build{this, p, f};
    build.control(at, tb, check);
    if (build.made) build.finish(own, at, tb, check);
}

void FormWindow::FieldBuild::control(const Place& at, st::Table& tb, const Check& check) {
    switch (f.kind) {
        case Kind::Text:
        case Kind::Number:
        case Kind::Lookup:
            if (!at.table) formValue();
            else boundText(at);
            break;
        case Kind::Date: date(at, tb); break;
        case Kind::Time: time(at); break;
        case Kind::Options: options(at); break;
        case Kind::Radio: radio(at); break;
        case Kind::Check: tick(at); break;
        case Kind::Display: display(tb); break;
        case Kind::Memo: memo(tb, check); break;
        case Kind::Picture: picture(tb); break;
        case Kind::Control: {
            made = f.make(p);
            // addControl makes the binding itself and is given the check, so the binding is
            // fetched back for finish to complete.
            win->addControl(p, f.label, made, f.load, f.store, check);
            b = win->bindingOf(made);
            break;
        }
        case Kind::Tab:
        case Kind::AboveTabs:
        case Kind::BelowTabs:
        case Kind::Column:
        case Kind::Note: break;
    }
}

QLineEdit* FormWindow::FieldBuild::line(std::function<QString()> get, std::function<bool(const QString&)> set) {
    auto* e = new QLineEdit(p);
    // A minimum, not a limit on typing: 60 characters still ask for the width of 40, so a long
    // text field does not stretch the window.
    if (f.chars > 0) e->setMinimumWidth(std::min(f.chars, 40) * e->fontMetrics().averageCharWidth() + 12);
    Binding& nb = placedByCaller ? win->bind(e) : win->add(p, f.label, e);
    nb.load = [e, get] { e->setText(get()); };
    nb.store = [e, set] { return set(e->text()); };
    FormWindow* w = win;
    QObject::connect(e, &QLineEdit::editingFinished, w, [w, e] {
        // Qt sends editingFinished on Enter and on loss of focus. A loss of focus while an
        // acceptance is running or the window is closing must not start another one.
        if (!w->accepting_ && !w->closing_ && e->isEnabled()) w->accept(e);
    });
    b = &nb;
    return e;
}

void FormWindow::FieldBuild::reshowStored() {
    // Wraps copies of the present store and load, so call it after both are set; a load replaced
    // later would not be used. When the store fails the typed text stays in the entry to be
    // corrected.
    b->store = [store = b->store, load = b->load] {
        if (!store()) return false;
        load();
        return true;
    };
}

// A value the form keeps itself; a code looked up as a record's code is.
void FormWindow::FieldBuild::formValue() {
    auto* e = line(f.get, f.set);
    if (f.chars > 0) e->setMaxLength(f.chars);
    made = e;
    if (f.kind != Kind::Lookup) return;
    const Lookup look = f.look;
    auto get = f.get;
    auto set = f.set;
    // Zero means no code and passes unless the lookup requires one; without an exists function any
    // code passes.
    auto exists = [get, look] {
        const int code = get().trimmed().toInt();
        return !look.exists || (code == 0 && !look.required) || look.exists(code);
    };
    auto pick = [w = win, get, set, look] {
        if (!look.pick) return false;
        int code = get().trimmed().toInt();
        // The current code goes in as the picker's starting point, and set runs only when a row
        // was chosen, so a cancelled pick changes nothing.
        return look.pick(&code, w) && set(QString::number(code));
    };
    win->setLookup(e, exists, pick, bool(look.pick));
    if (look.name) {
        QLabel* name = nameRow();
        name->setObjectName(!look.nameObject.isEmpty() ? look.nameObject : f.name + QStringLiteral("_name"));
        win->refreshers_.push_back([name, get, look] { name->setText(look.name(get().trimmed().toInt())); });
    }
}

// A record's text or number field, or a code of it looked up.
void FormWindow::FieldBuild::boundText(const Place& at) {
    const st::FieldDecl& fd = declOf(at);
    QLineEdit* e;
    // A string field declared as Kind::Number goes to the last branch for its picture and zero
    // handling, but gets no validator there.
    if (!isNumber(fd) && f.kind != Kind::Number) {
        // A text, or a text code looked up.
        e = line([at] { return at.table->field(at.field, at.element).toString(); },
                 [at](const QString& s) { return at.table->setField(at.field, s, at.element); });
        // The stored size is the upper bound. For a text code looked up, chars sets the width
        // alone and the size in the record limits the typing.
        e->setMaxLength(f.chars > 0 && f.kind == Kind::Text ? std::min<int>(f.chars, fd.elemSize) : fd.elemSize);
    } else if (f.scale > 0) {
        const QString pic = f.picture;
        const int scale = f.scale;
        e = line([at, pic, scale] { return scaledText(at, pic, scale); },
                 [at, scale](const QString& s) {
                     const auto v = st::Decimal::parse(s.trimmed().isEmpty() ? QStringLiteral("0") : s.trimmed());
                     bool ok = bool(v);
                     // At scale 2 a typed "6.5" becomes 650 units, and those are what the field
                     // stores. An empty entry was turned into "0" above; a failed parse or rescale
                     // refuses the value.
                     const st::Decimal stored = ok ? v->rescaled(scale, &ok) : st::Decimal();
                     return ok && at.table->setField(at.field, QVariant::fromValue<qlonglong>(stored.units()), at.element);
                 });
        if (f.chars > 0) e->setMaxLength(f.chars);
        // It takes as many places as it is scaled by.
        NumberShape shape = shapeOf(fd, QString());
        shape.places = scale;
        if (const rpt::Picture pc = rpt::Picture::parse(pic); pc.kind == rpt::Picture::Number && pc.width > 0) {
            shape.sign = pic.trimmed().mid(2).startsWith(QLatin1Char('-')) || pc.trailingSign;
            // The decimals and their mark come from the scale, not the picture: width 7 with a
            // sign and scale 2 leaves 7 - 1 - 3 = 3 whole digits.
            shape.whole = std::max(1, pc.width - (shape.sign ? 1 : 0) - (scale + 1));
        }
        e->setValidator(new NumberValidator(shape, e));
        b->refusal = numberLimits(shape.whole, shape.places, shape.sign);
        // Shown again with its places ("6.5" as "6.50").
        reshowStored();
    } else {
        const QString pic = f.picture;
        // Kind::Text on a number field shows its 0, while Number and Lookup leave the entry empty.
        const bool blankZero = f.kind != Kind::Text;
        const NumberShape shape = shapeOf(fd, pic);
        e = line([at, pic, blankZero] { return numberText(at, pic, blankZero); },
                 [at](const QString& s) { return at.table->setField(at.field, s.trimmed(), at.element); });
        if (isNumber(fd)) {
            e->setValidator(new NumberValidator(shape, e));
            b->refusal = numberLimits(shape.whole, shape.places, shape.sign);
            // Shown under its picture once taken, as typed or not.
            reshowStored();
        }
    }
    made = e;
    if (f.kind == Kind::Lookup) boundLookup(e, fd, at);
}

void FormWindow::FieldBuild::boundLookup(QLineEdit* e, const st::FieldDecl& fd, const Place& at) {
    const Lookup look = f.look;
    // Tests the code in the record, not the text in the entry, so the entry must have been stored
    // first.
    auto exists = [at, look] {
        if (!look.exists) return true;
        const int code = at.table->field(at.field, at.element).toInt();
        return (code == 0 && !look.required) || look.exists(code);
    };
    auto pick = [w = win, at, look] {
        // A pickHere function takes over the whole pick, including putting the choice in its
        // place; the code is not touched here.
        if (look.pickHere) return look.pickHere(w);
        if (!look.pick) return false;
        int code = at.table->field(at.field, at.element).toInt();
        // The picker may read through the form's own table.
        const RecordCopy keep = RecordCopy::of(w->table());
        const bool chosen = look.pick(&code, w);
        // Put back whether or not a row was chosen, and before setField: restoring afterwards
        // would overwrite the code just picked.
        keep.into(w->table());
        return chosen && at.table->setField(at.field, code, at.element);
    };
    win->setLookup(e, exists, pick, bool(look.pick) || bool(look.pickHere));
    if (look.afterHistory) win->pickAfterHistory(e);
    if (look.name) {
        QLabel* name = nameRow();
        // The label is found by its own object name if the lookup gives one, else by the field's
        // name, or the record field's name, with "_name" added.
        name->setObjectName(!look.nameObject.isEmpty()
                                ? look.nameObject
                                : (f.name.isEmpty() ? QString::fromLatin1(fd.name) : f.name) + QStringLiteral("_name"));
        win->refreshers_.push_back([name, at, look] { name->setText(look.name(at.table->field(at.field, at.element).toInt())); });
    }
}

void FormWindow::FieldBuild::date(const Place& at, st::Table& tb) {
    if (!at.table) {
        made = line(f.get, f.set);
    } else {
        const QString pic = f.picture;
        made = line([at, pic] { return dateText(dayOf(at), pic); },
                    [at](const QString& s) {
                        int32_t d = 0;
                        return parseDate(s, &d) && setDay(at, d);
                    });
    }
    // Room for a full date such as 2026-12-31.
    static_cast<QLineEdit*>(made)->setMaxLength(10);
    b->refusal = QStringLiteral("Neteisinga data");
    b->datePicture = f.picture;
    made->setProperty("datePicture", f.picture);
    win->fitDate(*b);
    // Up and Down move the date a day, as a date control's spin buttons do.
    b->step = [e = static_cast<QLineEdit*>(made), pic = f.picture](int days) {
        int32_t d = 0;
        if (!parseDate(e->text(), &d) || d == 0) return false;
        e->setText(dateText(d + days, pic));
        return true;
    };
    if (f.stepped) b->stepped = [ck = f.stepped, &tb] { return ck(tb); };
    // A date typed in another notation is shown in the field's own.
    reshowStored();
    // The calendar writes straight to the record field, so it is offered for bound dates only. The
    // empty first function means there is no code to check.
    if (!f.calendarTitle.isEmpty() && at.table) {
        const QString title = f.calendarTitle;
        win->setLookup(made, {}, [w = win, at, title] {
            int32_t d = dayOf(at);
            return chooseDate(title, &d, w) && setDay(at, d);
        });
    }
}

void FormWindow::FieldBuild::time(const Place& at) {
    made = line([at] { return timeText(timeOf(at)); },
                [at](const QString& s) {
                    int32_t t = 0;
                    return parseTime(s, &t) && setTime(at, t);
                });
    b->refusal = QStringLiteral("Neteisingas laikas");
    reshowStored();
}

void FormWindow::FieldBuild::options(const Place& at) {
    auto* c = new QComboBox(p);
    for (const auto& [text, v] : f.items) c->addItem(text, v);
    Binding& nb = win->add(p, f.label, c);
    const bool num = isNumber(declOf(at));
    const auto items = f.items;
    nb.load = [c, at, items, num] {
        const QVariant v = at.table->field(at.field, at.element);
        int found = -1;
        // The first matching item wins. A stored value that is not among the items leaves the box
        // without a selection.
        for (size_t i = 0; i < items.size() && found < 0; ++i)
            if (sameValue(v, items[i].second, num)) found = int(i);
        c->setCurrentIndex(found);
    };
    // Without a selection the store succeeds and writes nothing, so a value missing from the list
    // survives the form.
    nb.store = [c, at] { return c->currentIndex() < 0 || at.table->setField(at.field, c->currentData(), at.element); };
    b = &nb;
    made = c;
}

void FormWindow::FieldBuild::radio(const Place& at) {
    // Boxed, the label is the frame's title and the buttons stand in a column; otherwise the label
    // goes to the row and the buttons lie side by side.
    auto* g = new QGroupBox(f.boxed ? f.label : f.boxTitle, p);
    QBoxLayout* h = f.boxed ? static_cast<QBoxLayout*>(new QVBoxLayout(g)) : new QHBoxLayout(g);
    auto* bg = new QButtonGroup(g);
    for (size_t k = 0; k < f.items.size(); ++k) {
        auto* r = new QRadioButton(f.items[k].first, g);
        h->addWidget(r);
        // The button's id is its item's index, which load, store and the click below rely on.
        bg->addButton(r, int(k));
    }
    Binding& nb = win->add(p, f.boxed ? QString() : f.label, g);
    const bool num = isNumber(declOf(at));
    const auto items = f.items;
    nb.load = [bg, at, items, num] {
        const QVariant v = at.table->field(at.field, at.element);
        for (size_t k = 0; k < items.size(); ++k)
            if (sameValue(v, items[k].second, num)) {
                bg->button(int(k))->setChecked(true);
                return;
            }
        // An exclusive group does not let its checked button be cleared, so exclusivity is lifted
        // while all are unchecked for a value outside the items.
        bg->setExclusive(false);
        for (auto* r : bg->buttons()) r->setChecked(false);
        bg->setExclusive(true);
    };
    nb.store = [bg, at, items] {
        const int k = bg->checkedId();
        return k < 0 || at.table->setField(at.field, items[size_t(k)].second, at.element);
    };
    // A click takes the option at once, so what depends on it follows.
    QObject::connect(bg, &QButtonGroup::idClicked, win, [w = win, at, items](int k) {
        w->acceptFocused(nullptr);
        w->storeTyped();
        at.table->setField(at.field, items[size_t(k)].second, at.element);
        w->afterEvents();
    });
    b = &nb;
    made = g;
}

void FormWindow::FieldBuild::tick(const Place& at) {
    auto* c = new QCheckBox(f.label, p);
    Binding& nb = win->add(p, QString(), c);
    const QVariant on = f.ticked, off = f.unticked;
    const bool num = isNumber(declOf(at));
    // The box is ticked for the `ticked` value alone; any other shows as unticked.
    nb.load = [c, at, on, num] { c->setChecked(sameValue(at.table->field(at.field, at.element), on, num)); };
    nb.store = [c, at, on, off] { return at.table->setField(at.field, c->isChecked() ? on : off, at.element); };
    b = &nb;
    made = c;
}

void FormWindow::FieldBuild::display(st::Table& tb) {
    auto* l = new QLabel(p);
    l->setWordWrap(true);
    win->layoutOf(p)->addRow(f.label, l);
    auto show = f.show;
    auto get = f.get;
    // A short value ("2026 m. 12 mėn.", a total) keeps to one line;
    // only a long one wraps.
    win->refreshers_.push_back([l, show, get, &tb] {
        // The getter is called when there is no show function, so a display field needs one of the
        // two.
        l->setText(show ? show(tb) : get());
        // A text 120 pixels wide asks for 122; one of 400 asks for 300 and wraps.
        l->setMinimumWidth(std::min(300, l->fontMetrics().horizontalAdvance(l->text()) + 2));
    });
    made = l;
}

void FormWindow::FieldBuild::memo(st::Table& tb, const Check& check) {
    QPlainTextEdit* e = win->addMemo(p, f.label, f.index, f.chars, check);
    b = win->bindingOf(e);
    made = e;
    // A memo of a side table keeps the control that addMemo made, but its load and store are
    // replaced to use that table's memo of the same index.
    if (f.side) {
        const int mi = f.index;
        b->load = [e, mi, &tb] { e->setPlainText(tb.memo(mi)); };
        b->store = [e, mi, &tb] {
            tb.setMemo(mi, e->toPlainText());
            return true;
        };
    }
}

void FormWindow::FieldBuild::picture(st::Table& tb) {
    auto* l = new QLabel(p);
    // The size is fixed so that scaling to l->size() below gives the same result before and after
    // the window is laid out.
    l->setFixedSize(120, 150);
    l->setAlignment(Qt::AlignCenter);
    win->layoutOf(p)->addRow(f.label, l);
    const int bi = f.index;
    win->refreshers_.push_back([l, bi, &tb] {
        QPixmap px;
        // Empty or unreadable data ends here too. QLabel holds either a text or a pixmap, so
        // setting one removes what the previous record left.
        if (!px.loadFromData(tb.blob(bi))) l->setText(QStringLiteral("Nėra nuotraukos"));
        else l->setPixmap(px.scaled(l->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    });
    made = l;
}

// What every control gets: its check, refusal, tip, name, groups and enabling.
void FormWindow::FieldBuild::finish(st::Table& own, const Place& at, st::Table& tb, const Check& check) {
    if (b) {
        // Custom controls and memos were given the check when they were added, so one already
        // there is kept.
        if (!b->check) b->check = check;
        // Comes after the kind's own message was set, so a refusal declared on the field wins.
        if (!f.refusal.isEmpty()) b->refusal = f.refusal;
        // The field index is recorded for the form's own table only; an index into a side table
        // would point at an unrelated field.
        if (at.table == &own && f.history) b->field = at.field;
        b->browsable = f.browsable;
        for (int offset : f.stands) b->shows.push_back(fieldAt(own.decl(), offset, f.standsSize).field);
    }
    if (!f.tip.isEmpty()) made->setToolTip(f.tip);
    if (!f.name.isEmpty()) made->setObjectName(f.name);
    else if (at.table) made->setObjectName(QString::fromLatin1(declOf(at).name));
    // What memberControl searches: the record type and offset lead back to this control.
    if (at.table && f.record) win->members_.push_back(Member{f.record, f.offset, made});
    // The handle refuses a control of another type than it holds, which is a mistake in the
    // declaration and stops the build.
    if (f.take && !f.take(made)) throw std::logic_error("a control handle of another kind than the control built");
    for (const QString& g : f.groups) win->groups_.emplace(g, made);
    if (f.locked && win->core_->request() == R_CHANGE) win->setEnabled(made, false);
    if (f.enabled) {
        auto cond = f.enabled;
        // The condition is asked again at each refresh; readOnly_ comes first so that a refresh
        // cannot open a field in a window that is only for viewing.
        win->refreshers_.push_back([w = win, m = made, cond, &tb] { w->setEnabled(m, !w->readOnly_ && cond(tb)); });
    }
}

}  // namespace fm
