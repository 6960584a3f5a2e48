/*
 * Stores RTF templates by code, checks that an employee has the records a document needs, fills
 * brace markers and converts documents to PDF through LibreOffice. The table functions share the
 * context's record buffers, and checkGroup leaves the rows it finds there for the fill, so the
 * check comes first. readTemplate and storeTemplate are tied by the row version, which the first
 * hands out and the second compares against. convertToPdf works on files alone and needs no
 * context.
 */
#include "hr/documents/template_store.h"

#include "dialogs/values.h"
#include "hr/contracts/contract_print.h"
#include "hr/documents/field_values.h"
#include "hr/documents/rtf_text.h"
#include "integrity/integrity.h"
#include "tables/absence.h"
#include "tables/employees.h"
#include "tables/staff.h"
#include "tables/suite.h"
#include "ui/checkopen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>

namespace hr::docs {

namespace {

constexpr int kTemplateList = 179;
constexpr int kTemplateBlob = 1;  // SAB:TXT2, after the memo SAB:TXT
constexpr int kLongestValue = 255;

// The last row of the employee's by the table's staff-number key, into the
// buffer; false (the buffer cleared) when he has none.  `accept` picks the
// rows that count.
template <typename D>
bool lastOf(st::Context& ctx, int key, int tn, const std::function<bool(const typename D::Rec&)>& accept = {}) {
    auto& t = ctx.table<D>();
    t.clear();
    t.rec.TN = int16_t(tn);
    t.setFrom(key);
    bool found = false;
    typename D::Rec last{};
    // The key keeps one employee's rows together, so the first row of another staff number ends
    // the search. That row overwrites the buffer too, hence the copy in `last`.
    while (t.next() && t.rec.TN == tn) {
        if (accept && !accept(t.rec)) continue;
        last = t.rec;
        found = true;
    }
    ctx.error().clear();
    if (found) t.rec = last;
    else t.clear();
    return found;
}

}  // namespace

QByteArray readTemplate(st::Context& ctx, int code, int64_t* version) {
    auto& s = ctx.table<db::SABLONAI>();
    ui::TableUse use(s, 1);
    s.clear();
    s.rec.ZNR = code;
    // Reading has a side effect: a missing row is added empty, so that the version handed out
    // belongs to a stored row and can be given to storeTemplate later.
    if (!s.get(db::SABLONAI::ZNR_KEY)) {
        ctx.error().clear();
        s.clear();
        s.rec.ZNR = code;
        s.setMemo(0, QString());
        s.setBlob(kTemplateBlob, QByteArray());
        s.add();
        ctx.error().clear();
        if (version) *version = s.version();
        return {};
    }
    if (version) *version = s.version();
    return s.blob(kTemplateBlob);
}

bool storeTemplate(st::Context& ctx, int code, const QByteArray& rtf, QString* error, int64_t* version,
                   std::optional<QByteArray>* there) {
    if (code == 0) return true;
    auto& s = ctx.table<db::SABLONAI>();
    ui::TableUse use(s, 1);
    s.clear();
    s.rec.ZNR = code;
    const bool found = s.get(db::SABLONAI::ZNR_KEY);
    ctx.error().clear();
    // An add has no earlier row to compare with, so the version passed in is not looked at. A row
    // deleted since the caller read it is therefore created again.
    if (!found) {
        s.clear();
        s.rec.ZNR = code;
        s.setMemo(0, QString());
        s.setBlob(kTemplateBlob, rtf);
        const bool ok = s.add();
        if (!ok && error) *error = ctx.error().text;
        ctx.error().clear();
        if (ok && version) *version = s.version();
        return ok;
    }
    // The memo counts too: a row with equal bytes but text in memo 0 is still written, so that the
    // memo ends up empty.
    if (s.blob(kTemplateBlob) == rtf && s.memo(0).isEmpty()) {
        if (version) *version = s.version();
        return true;
    }
    if (version) {
        // The row as the caller read it: a template another station stored
        // since is met as every form meets another station's change.
        s.state().curVer = *version;
        s.watch();
    }
    s.setMemo(0, QString());
    s.setBlob(kTemplateBlob, rtf);
    // 0 means written, 2 that another station's change stopped the write. The buffer then holds
    // that station's row, so the version and the blob taken below are the other station's, and a
    // second attempt is compared against them.
    const int written = ri::RIUPDATE(s, 1);
    if (version) *version = s.version();
    if (written == 2 && there) *there = s.blob(kTemplateBlob);
    ctx.error().clear();
    return written == 0;
}

bool isRtf(const QByteArray& bytes) { return bytes.startsWith("{\\rtf"); }

TemplateEntry templateEntry(st::Context& ctx, int code) {
    auto& p = ctx.table<db::PAVAD>();
    ui::TableUse use(p, 0);
    p.clear();
    p.rec.ZNR = uint8_t(kTemplateList);
    p.rec.KOD = int16_t(code);
    TemplateEntry e;
    if (code != 0 && p.get(db::PAVAD::NR_KEY)) {
        e.name = app::rclip(p.rec.PAV.str());
        e.group = int(p.rec.PAP1);
    }
    ctx.error().clear();
    return e;
}

GroupCheck checkGroup(st::Context& ctx, int group, int tn, bool vacationRow) {
    const QString missing = QStringLiteral("Trūksta duomenų");
    ui::TableUses uses{ctx.table<db::PASKYR>(), ctx.table<db::ATOST>(), ctx.table<db::ZMSUTA>()};
    const db::ZM01D_Rec& z = ctx.table<db::ZM01D>().rec;
    switch (group) {
        case 1:
            if (z.DPDAT == 0) return {QStringLiteral("Nėra priėmimo į darbą datos!"), missing, true};
            // Takes the last row marked "0" and passes over others, while group 2 takes the last
            // row whatever its mark. With rows "0" then "1", this search succeeds on the first,
            // but group 2 stops at "1" with its message.
            if (!lastOf<db::PASKYR>(ctx, db::PASKYR::TN_KEY, z.TN,
                                    [](const db::PASKYR_Rec& r) { return r.PR_POZ.str() == QLatin1String("0"); }))
                return {QStringLiteral("Neįvestas pasikeitimas !"), missing, true};
            return {};
        case 2: {
            const bool found = lastOf<db::PASKYR>(ctx, db::PASKYR::TN_KEY, z.TN);
            const db::PASKYR_Rec& r = ctx.table<db::PASKYR>().rec;
            if (!found || r.PR_POZ.str() == QLatin1String("1") || r.ATDAT == 0)
                return {QStringLiteral("Neįvestas atleidimo įsakymas!"), missing, true};
            return {};
        }
        case 3:
            contracts::SUTART(ctx, tn, -1);
            ctx.error().clear();
            if (ctx.table<db::ZMSUTA>().rec.SUTNR == 0)
                return {QStringLiteral("Neįvesta darbo sutartis!"), QStringLiteral("Duomenų trūkumas"), false};
            return {};
        case 4:
            // The search below would replace the caller's vacation record in the ATOST buffer, so
            // it is skipped.
            if (vacationRow) return {};
            if (!lastOf<db::ATOST>(ctx, db::ATOST::ISA_KEY, z.TN))
                return {QStringLiteral("Neįvestas atostogų įsakymas!"), missing, true};
            return {};
        case 5: lastOf<db::PASKYR>(ctx, db::PASKYR::TN_KEY, z.TN); return {};
        default: return {};
    }
}

QString braceFill(st::Context& ctx, const QString& rtf, int templateCode, bool vacationRow) {
    TemplateValues values(ctx, templateCode, TemplateValues::Kind::Braces, vacationRow);
    const std::vector<QString> names = braceMarkerNames();
    // One pass from the start, so that a value is never read as a marker.
    // A marker is written "\{name\}", its letters outside ASCII as escapes.
    QString out;
    out.reserve(rtf.size());
    const QStringView src(rtf);
    qsizetype i = 0;
    while (i < src.size()) {
        const qsizetype open = src.indexOf(QStringLiteral("\\{"), i);
        if (open < 0) break;
        out += src.mid(i, open - i);
        QString name;
        qsizetype j = open + 2;
        bool closed = false;
        // A name of 40 characters can still meet its closing pair; a 41st ends the loop unclosed.
        // This keeps a stray opening from scanning the whole document.
        while (j < src.size() && name.size() <= 40) {
            if (src.mid(j, 2) == QStringLiteral("\\}")) {
                closed = true;
                break;
            }
            if (src[j] == QLatin1Char('\\')) {
                const qsizetype n = readEscape(src, j, 1, &name);
                if (n == 0) break;
                j += n;
                continue;
            }
            // A bare brace opens or closes an RTF group, so a name broken by one is not taken as a
            // marker.
            if (src[j] == QLatin1Char('{') || src[j] == QLatin1Char('}')) break;
            name += src[j++];
        }
        const bool known = closed && std::find(names.begin(), names.end(), name) != names.end();
        // Just the opening pair is copied and the search goes on right behind it, so a proper
        // marker that starts inside the failed one can still be found.
        if (!known) {
            out += src.mid(open, 2);
            i = open + 2;
            continue;
        }
        // A known marker without a value becomes empty text. The cut comes before the escaping, so
        // it counts the value's characters and cannot split an escape.
        out += rtfEscaped(values.value(name).value_or(QString()).left(kLongestValue));
        i = j + 2;
    }
    out += src.mid(i);
    return out;
}

std::function<QString()>& officeProgram() {
    static std::function<QString()> find = [] { return QStandardPaths::findExecutable(QStringLiteral("soffice")); };
    return find;
}

QString convertToPdf(const QString& rtf, const QString& pdfFolder, const QString& profile, int waitMs, QString* error) {
    const QString program = officeProgram() ? officeProgram()() : QString();
    if (program.isEmpty()) {
        if (error) *error = QStringLiteral("LibreOffice neįdiegta");
        return {};
    }
    QDir().mkpath(pdfFolder);
    const QString pdf = QDir(pdfFolder).filePath(QFileInfo(rtf).completeBaseName() + QStringLiteral(".pdf"));
    // An older PDF has to go first, because the test after the run takes the file's existence as
    // proof of success.
    QFile::remove(pdf);
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // The separate profile keeps this run apart from a LibreOffice the user has open, which could
    // otherwise take over the request.
    p.start(program,
            {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(), QStringLiteral("--headless"),
             QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"), pdfFolder, rtf});
    // Each of the two waits has the full waitMs, so the call can block for nearly twice that, and
    // 5 s more after a kill.
    if (!p.waitForStarted(waitMs)) {
        if (error) *error = p.errorString();
        return {};
    }
    if (!p.waitForFinished(waitMs)) {
        p.kill();
        p.waitForFinished(5000);
        if (error) *error = QStringLiteral("LibreOffice neatsakė per %1 s").arg(waitMs / 1000);
        return {};
    }
    // The exit code does not decide: a normal end without a PDF fails, and a PDF after a nonzero
    // code is accepted. The code is reported just when the program printed nothing.
    if (p.exitStatus() != QProcess::NormalExit || !QFileInfo::exists(pdf)) {
        if (error) *error = QString::fromLocal8Bit(p.readAll()).trimmed();
        if (error && error->isEmpty()) *error = QStringLiteral("LibreOffice baigė darbą kodu %1").arg(p.exitCode());
        return {};
    }
    return pdf;
}

}  // namespace hr::docs
