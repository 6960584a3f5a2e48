/*
 * Collects report lines for the clipboard or a text file and hands the result over when the run is
 * closed. One State behind one mutex holds the settings, the sinks and the run. X_WRITELN and
 * X_WRITEFIELDS take the lock and pass the fields to writeLine, which has joinLine build the text.
 * Clipboard text gathers in the buffer, file text in a QSaveFile whose commit in closeRun puts the
 * finished file in place. ExportRun wraps the order of open, lines and commit. With target 0 the
 * writers return at once.
 */
#include "report/export.h"

#include "storage/errors.h"
#include "storage/values.h"
#include "ui/warnings.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QSaveFile>

#include <mutex>

namespace rpt {

namespace {

// One export at a time for the whole program: the settings, the buffer and
// the file are guarded together.
struct State {
    // The mutex is recursive because the sinks and the message box run while it is held: a sink
    // that calls exportSettings() on the same thread locks it a second time.
    std::recursive_mutex m;
    ExportSettings s;
    ExportSinks sinks;
    ExportNotices notices;
    QString buffer;  // the clipboard text of the run, or the line being built
    bool open = false;
    std::unique_ptr<QSaveFile> file;
    // The error of opening the file, kept so that later lines and the closing return it; openRun
    // clears it.
    long fileError = 0;
};
State& st() {
    static State s;
    return s;
}
// writeLine stops adding once the buffer has reached this many characters; the line that crosses
// the limit goes in whole and closeRun cuts the excess.
constexpr qsizetype kClipboardLimit = 4000000;

bool quoted(QChar sep) { return sep == QLatin1Char(',') || sep == QLatin1Char(';'); }

// One field prepared for export and added to the line being built.  A
// field that is no number to convert, holds no quote and fits is taken as
// it is, without being copied.
void appendField(QString& line, const QString& raw, const ExportSettings& s) {
    qsizetype n = raw.size();
    while (n > 0 && raw.at(n - 1) == QLatin1Char(' ')) --n;
    QString t = n == raw.size() ? raw : raw.left(n);
    if (s.decimal == 2 || t.size() > 1024 || t.contains(QLatin1Char('"'))) t = X_SKAICIUS(t, s.decimal);
    // A field holding the separator stays one field: it is enclosed in
    // quotes even where the separator is TAB or '|'.
    if (!quoted(s.separator) && t.contains(s.separator)) {
        line += QLatin1Char('"');
        line += t;
        line += QLatin1Char('"');
    } else {
        line += t;
    }
}

// With ';' the fields a and b give "a";"b". With TAB they are joined bare, and appendField quotes
// just the ones that hold the separator.
QString joinLine(const QStringList& fields, const ExportSettings& s) {
    QString line;
    line.reserve(256);
    const bool q = quoted(s.separator);
    if (q) line += QLatin1Char('"');
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            if (q) line += QLatin1Char('"');
            line += s.separator;
            if (q) line += QLatin1Char('"');
        }
        appendField(line, fields.at(i), s);
    }
    if (q) line += QLatin1Char('"');
    return line;
}

// Without sinks of its own the program's clipboard and message box serve.
void notice(State& S, const QString& heading, const QString& msg) {
    if (S.sinks.notice) {
        S.sinks.notice(heading, msg);
        return;
    }
    ui::MessageRequest m;
    m.caption = S.notices.caption;
    m.text = heading.isEmpty() ? msg : heading + QLatin1Char('|') + msg;
    ui::messageSeam().ask(m);
}
void toClipboard(State& S, const QString& text) {
    if (S.sinks.clipboard) S.sinks.clipboard(text);
    else if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) QGuiApplication::clipboard()->setText(text);
}

long openRun(State& S) {
    S.buffer.clear();
    // Letting go of a QSaveFile that was not committed discards its temporary file, so a second
    // OPEN drops the unfinished run.
    S.file.reset();
    S.fileError = 0;
    // The run counts as open even when the file cannot be opened, so that closeRun still reports
    // the failure to the user.
    S.open = true;
    if (S.s.target == 3) {
        S.file = std::make_unique<QSaveFile>(S.s.path);
        if (!S.file->open(QIODevice::WriteOnly)) {
            S.fileError = QFileInfo(S.s.path).absoluteDir().exists() ? st::E_ACCESS : st::E_PATH;
            S.file.reset();
        }
        // Every export text begins with one empty line.
        if (S.file) S.file->write("\r\n");
    } else {
        S.buffer = QStringLiteral("\r");
    }
    return S.fileError;
}

long closeRun(State& S) {
    if (!S.open) return 0;
    // Cleared before the notice is shown: a CLOSE that arrives from there finds no open run and
    // returns 0.
    S.open = false;
    long rc = S.fileError;
    if (S.s.target == 1) {
        QString text = S.buffer.left(kClipboardLimit);
        S.buffer.clear();
        toClipboard(S, text);
        notice(S, S.notices.clipboardHeading, S.notices.clipboard);
    } else if (S.s.target == 3) {
        // commit() fails as well when an earlier write failed, so a write error shows up here; the
        // old file of that name then stays as it was.
        bool saved = S.file && S.file->commit();
        S.file.reset();
        if (!saved) {
            if (!rc) rc = st::E_ACCESS;
            notice(S, QStringLiteral("Informacija"), QStringLiteral("Ataskaitos informacijos išsaugoti nepavyko:|") + S.s.path);
            return rc;
        }
        notice(S, S.notices.fileHeading, S.notices.file + S.s.path);
        QString wd = S.sinks.workDir;
        // A saved file switches the export off and resets the path, so the next report does not
        // write over it. After the clipboard or a failed save the target stays as set.
        S.s.path = (wd.isEmpty() ? QDir::currentPath() : wd) + QStringLiteral("/export.txt");
        S.s.target = 0;
    }
    return rc;
}

}  // namespace

ExportSettings exportSettings() {
    std::lock_guard lk(st().m);
    return st().s;
}

void setExportSettings(const ExportSettings& s) {
    std::lock_guard lk(st().m);
    st().s = s;
}

int systemDecimal() { return QLocale().decimalPoint() == QStringLiteral(",") ? 2 : 1; }

void setExportSinks(ExportSinks s) {
    std::lock_guard lk(st().m);
    st().sinks = std::move(s);
}

void setExportNotices(const ExportNotices& n) {
    std::lock_guard lk(st().m);
    st().notices = n;
}

ExportNotices fleetExportNotices() {
    ExportNotices n;
    n.clipboardHeading.clear();
    n.clipboard = QStringLiteral(
        "Ataskaita padėta į atmintį.|Norimoje programoje paspauskite klavišų kombinaciją CTRL+V |informacijai iš atminties "
        "įklijuoti ");
    n.fileHeading.clear();
    n.file = QStringLiteral("Ataskaita išsaugota faile:|");
    return n;
}

QString X_SKAICIUS(const QString& text) { return X_SKAICIUS(text, exportSettings().decimal); }

// With decimal 2 a number swaps its signs: "1,234.50" becomes "1.234,50". A number here is digits
// with at most one full stop, commas anywhere and one sign ahead of the digits, so "01.02.2024"
// with its two stops stays text. Quotes are doubled and the result is cut at 1024 characters.
QString X_SKAICIUS(const QString& in, int decimal) {
    QString t = in;
    while (t.endsWith(QLatin1Char(' '))) t.chop(1);
    QString out = in;
    if (decimal == 2) {
        bool number = true, digit = false, sign = false, leading = true;
        int stops = 0;
        for (QChar c : t) {
            if (leading && c == QLatin1Char(' ')) continue;
            leading = false;
            if (c.isDigit() && c.unicode() < 128) digit = true;
            else if ((c == QLatin1Char('+') || c == QLatin1Char('-')) && !digit && !sign) sign = true;
            else if (c == QLatin1Char('.')) {
                if (++stops > 1) {
                    number = false;
                    break;
                }
            } else if (c == QLatin1Char(',')) {
            } else {
                number = false;
                break;
            }
        }
        if (number && digit) {
            out = t.trimmed();
            for (QChar& c : out) {
                if (c == QLatin1Char(',')) c = QLatin1Char('.');
                else if (c == QLatin1Char('.')) c = QLatin1Char(',');
            }
        }
    }
    out.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return out.left(1024);
}

namespace {
long writeLine(State& S, const QStringList& fields) {
    if (!S.open) openRun(S);
    QString line = joinLine(fields, S.s);
    if (S.s.target == 1) {
        if (S.buffer.size() < kClipboardLimit) S.buffer += line + QLatin1Char('\r');
        return 0;
    }
    if (!S.file) return S.fileError;
    while (line.endsWith(QLatin1Char(' '))) line.chop(1);
    if (line.size() > 4096) line.truncate(4096);
    line += QStringLiteral("\r\n");
    const QByteArray bytes = st::toCp1257(line);
    if (S.file->write(bytes) != bytes.size()) return st::E_ACCESS;
    return 0;
}
}  // namespace

// A lone field reading OPEN or CLOSE, in upper or lower case and with or without trailing spaces,
// is a command and not a line; X_WRITEFIELDS writes the same word as text. With target 0 the
// commands do nothing either.
long X_WRITELN(const QStringList& fields) {
    State& S = st();
    std::lock_guard lk(S.m);
    if (S.s.target == 0) return 0;
    if (fields.size() == 1) {
        QString cmd = fields.front();
        while (cmd.endsWith(QLatin1Char(' '))) cmd.chop(1);
        cmd = cmd.toUpper();
        if (cmd == QLatin1String("OPEN")) return openRun(S);
        if (cmd == QLatin1String("CLOSE")) return closeRun(S);
    }
    return writeLine(S, fields.size() <= 27 ? fields : fields.mid(0, 27));
}

long X_WRITEFIELDS(const QStringList& fields) {
    State& S = st();
    std::lock_guard lk(S.m);
    if (S.s.target == 0) return 0;
    return writeLine(S, fields);
}

void X_ABANDON() {
    State& S = st();
    std::lock_guard lk(S.m);
    if (S.file) S.file->cancelWriting();
    S.file.reset();
    S.buffer.clear();
    S.open = false;
}

bool exportOpen() {
    std::lock_guard lk(st().m);
    return st().open;
}

ExportRun::ExportRun() {
    if (exportSettings().target != 0) {
        // The result of OPEN is not looked at here; if the file failed to open, line() returns the
        // error instead.
        X_WRITELN({QStringLiteral("OPEN")});
        open_ = true;
    }
}

ExportRun::~ExportRun() {
    if (open_) X_ABANDON();
}

void ExportRun::commit() {
    if (!open_) return;
    open_ = false;
    X_WRITELN({QStringLiteral("CLOSE")});
}

void ExportRun::abandon() {
    if (!open_) return;
    open_ = false;
    X_ABANDON();
}

PathCheck checkExportPath(const QString& path) {
    PathCheck c;
    QString p = path.trimmed();
    if (p.isEmpty()) {
        c.result = PathCheck::Empty;
        return c;
    }
    QString tail = p.right(4).toUpper();
    if (tail == QLatin1String(".TAB") || tail == QLatin1String(".CSV") || tail == QLatin1String(".TXT")) {
        c.result = QFileInfo::exists(p) ? PathCheck::AskOverwrite : PathCheck::Ok;
        return c;
    }
    c.result = PathCheck::BadType;
    int dot = int(p.lastIndexOf(QLatin1Char('.')));
    int slash = int(std::max(p.lastIndexOf(QLatin1Char('\\')), p.lastIndexOf(QLatin1Char('/'))));
    // Without a dot in the file name the type is shown as not given: "C:\a.b\list" has its dot in
    // a folder. "list.xlsx" shows XLS, and a bare "list" its first three letters, "lis".
    if ((dot >= 0 && slash > dot) || (dot < 0 && slash >= 0)) c.type = QStringLiteral("Nenurodytas");
    else if (dot >= 0) c.type = p.mid(dot + 1, 3).toUpper();
    else c.type = p.left(3);
    return c;
}

}  // namespace rpt
