/*
 * Builds the text of an e-form document in memory and saves it in one step. writeFfdata walks the
 * document from the outside in and hands every line to Lines, which keeps the depth, the
 * indentation and the line ends. The small formatters turn numbers, amounts and dates into the
 * bytes the fields expect, and are meant to be called while the document is being filled. Only
 * writeFfdataFile touches the disk, and showExported belongs after it has succeeded.
 */
#include "hr/sodra/ffdata.h"

#include "dialogs/values.h"
#include "hr/sodra/utf8.h"
#include "report/desktop.h"
#include "ui/warnings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace hr::sodra {

namespace {

// Calls to open and close must pair up, since the depth is only counted and the names are not
// checked. A tag is written before the depth grows and its end tag after it shrinks, so both get
// the same indentation.
class Lines {
public:
    explicit Lines(const FfOptions& o) : indent_(qMax(0, o.indent)), lead_(o.lead) {}
    void open(const QByteArray& tag) {
        line(tag);
        ++depth_;
    }
    void close(const QByteArray& name) {
        --depth_;
        line("</" + name + '>');
    }
    void line(const QByteArray& text) {
        out_ += QByteArray(lead(text), ' ');
        out_ += text;
        out_ += "\r\n";
    }
    // <name attrs>value</name> on one line, the value cut to fit it.
    void element(const QByteArray& start, const QByteArray& name, const QByteArray& value) {
        const QByteArray end = "</" + name + '>';
        // With the default indentation a field lies at depth 5, so 10 blanks, a 16-byte start tag
        // and the 8-byte end tag leave 255 - 10 - 16 - 8 = 221 bytes for the value. A lead
        // function is asked twice, here with the uncut value and again in line with the cut one.
        const int room = kMaxLineBytes - lead(start + value + end) - int(start.size() + end.size());
        line(start + cutWhole(value, room) + end);
    }
    void inPage(const FfPage* p) { page_ = p; }
    int depth() const { return depth_; }
    // Moves the text out, so this has to be the last call on the writer.
    QByteArray take() { return std::move(out_); }

private:
    // A lead function replaces the indentation entirely; a negative answer counts as 0.
    int lead(const QByteArray& text) const { return lead_ ? qMax(0, lead_(text, depth_, page_)) : indent_ * depth_; }
    QByteArray out_;
    int indent_;
    std::function<int(const QByteArray&, int, const FfPage*)> lead_;
    const FfPage* page_ = nullptr;
    int depth_ = 0;
};

// Nothing is escaped here: the value must already be encoded.
QByteArray attr(const char* name, const QByteArray& value) { return QByteArray(" ") + name + "=\"" + value + '"'; }

}  // namespace

QByteArray writeFfdata(const FfDocument& doc, const FfOptions& options) {
    Lines w(options);
    w.line(R"(<?xml version="1.0" encoding="UTF-8"?>)");
    // Only element shortens values to fit; open writes its line as given, so the login is cut
    // beforehand, as are the group names below.
    w.open("<FFData" + attr("Version", "1") + attr("CreatedByApp", "Kolvera") + attr("createdByLogin", cutWhole(doc.login, 68)) +
           attr("CreatedOn", doc.createdOn.toString(QStringLiteral("yyyy-MM-dd")).toLatin1()) + '>');
    w.open("<Form" + attr("FormDefId", doc.formDefId) + attr("FormLocation", "") + '>');
    w.open("<DocumentPages>");
    w.open("<Group" + attr("Name", doc.formGroup) + '>');
    auto listPages = [&w](const QByteArray& code) {
        w.open("<ListPages>");
        w.element("<ListPage>", "ListPage", code);
        w.close("ListPages");
    };
    listPages(doc.firstCode);
    for (const FfGroup& g : doc.groups) {
        w.open("<Group" + attr("Name", cutWhole(g.name, 128)) + '>');
        listPages(g.code);
        w.close("Group");
    }
    w.close("Group");
    w.close("DocumentPages");
    w.open("<Pages" + attr("Count", ffNumber(qsizetype(doc.pages.size()))) + '>');
    for (const FfPage& p : doc.pages) {
        w.inPage(&p);
        w.open("<Page" + attr("PageDefName", p.code) + attr("PageNumber", ffNumber(p.number)) + '>');
        // This is the number the page states, not the size of its field list, so whoever adds a
        // field to a page must see to the count as well.
        w.open("<Fields" + attr("Count", ffNumber(p.fieldsCount)) + '>');
        for (const FfField& f : p.fields) {
            QByteArray start = "<Field" + attr("Name", f.name);
            for (const auto& [n, v] : f.attributes) start += ' ' + n + "=\"" + v + '"';
            w.element(start + '>', "Field", f.value);
        }
        w.close("Fields");
        w.close("Page");
        // The page is set before its start tag and dropped after its end tag, so a lead function
        // sees both tags as part of the page.
        w.inPage(nullptr);
    }
    w.close("Pages");
    w.close("Form");
    w.close("FFData");
    return w.take();
}

QByteArray ffNumber(int64_t v) { return QByteArray::number(qlonglong(v)); }
QByteArray ffNumberOrEmpty(int64_t v) { return v == 0 ? QByteArray() : ffNumber(v); }
// 4512 becomes 0004512; a number longer than 7 digits is kept whole.
QByteArray ffCertificate(int64_t v) { return v == 0 ? QByteArray() : QByteArray::number(qlonglong(v)).rightJustified(7, '0'); }
QByteArray ffAmount(st::Decimal v) { return v.toString(2, QLatin1Char(',')).toLatin1(); }
QByteArray ffAmountOrEmpty(st::Decimal v) { return v.isZero() ? QByteArray() : ffAmount(v); }
QByteArray ffDate(int32_t day) { return day == 0 ? QByteArray() : ffDate(st::dateOfDay(day)); }
QByteArray ffDate(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")).toLatin1() : QByteArray(); }

QByteArray ffPlain(const QString& v) { return xmlValue(v, Letters::AsTheyStand); }

// The code "12-3456789012" gives 3456789, and "123456789" without a dash gives 1234567.
QString ffInsurerCode(const QString& code) {
    const qsizetype dash = code.indexOf(QLatin1Char('-'));
    return app::rclip(code.mid(dash < 0 ? 0 : dash + 1, 7));
}

void showExported(const QString& path) {
    const QFileInfo f(path);
    ui::MessageRequest m;
    m.caption = QStringLiteral("Eksportas");
    m.text = QStringLiteral("Eksporto byla %1 įrašyta aplanke|%2").arg(f.fileName(), QDir::toNativeSeparators(f.absolutePath()));
    ui::messageSeam().ask(m);
    rpt::openOnDesktop(path);
}

bool writeFfdataFile(const QString& path, const QByteArray& bytes) {
    // The rename would replace a file the user made read-only, so its mode
    // is asked first (the program may run with the rights to replace it).
    QFileInfo old(path);
    // An existing path must be a regular file, writable both for its owner and for the current
    // user; a path that does not exist yet passes.
    bool ok =
        !old.exists() || (old.isFile() && (old.permissions() & QFile::WriteOwner) && (old.permissions() & QFile::WriteUser));
    if (ok) {
        QSaveFile f(path);
        // The chain stops at the first failure, so commit is not reached after a short write;
        // QSaveFile then discards its temporary file and the earlier one stays.
        ok = f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
    }
    if (!ok) {
        ui::MessageRequest m;
        m.caption = QStringLiteral("Dėmesio!");
        m.icon = ui::Icon::Exclamation;
        m.text = QStringLiteral("Programa negali sukurti eksporto failo (formatas ffdata)");
        ui::messageSeam().ask(m);
    }
    return ok;
}

}  // namespace hr::sodra
