/*
 * Writes a list to disk as an HTML table and supplies the title, headings and cells of the
 * employee list. A document is made by open, then row for each record, then close. Header, rows
 * and ending all go through line, which cuts the text, converts it to Windows-1257 and adds CR LF.
 * A failed write leaves its reason in error_ and returns false; close must still be called to add
 * the ending.
 */
#include "hr/employees/html_export.h"

#include "dialogs/values.h"
#include "report/picture.h"

namespace hr::emp {

HtmlState& htmlState() {
    static HtmlState s;
    return s;
}

// Goes through the source once and appends to a separate string, so the ampersand of an entity it
// has just written is not escaped again.
QString htmlEscape(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
            case '&': out += QStringLiteral("&amp;"); break;
            case '<': out += QStringLiteral("&lt;"); break;
            case '>': out += QStringLiteral("&gt;"); break;
            case '"': out += QStringLiteral("&quot;"); break;
            default: out += c;
        }
    }
    return out;
}

QString htmlRow(const QStringList& cells) {
    QStringList escaped;
    for (const QString& c : cells) escaped << htmlEscape(app::rclip(c));
    QString line = QStringLiteral("<TR> <TD>") + escaped.join(QStringLiteral("</TD> <TD>")) + QStringLiteral("</TD> </TR>");
    if (line.size() > 400) {
        int cut = 400;
        // An entity cut in two would show as text: cut before it instead.
        const int amp = line.lastIndexOf(QLatin1Char('&'), cut - 1);
        // A five-character entity starting at index 397 has its semicolon at 401, past the cut, so
        // the line ends at 397. With the semicolon at 399 the entity is whole and the cut stays at
        // 400.
        if (amp >= 0 && line.indexOf(QLatin1Char(';'), amp) >= cut) cut = amp;
        line.truncate(cut);
    }
    return app::rclip(line);
}

// The title and headers go in unescaped, unlike the cells, so they must hold no markup characters
// of their own.
QStringList htmlHeader(const QString& title, const QStringList& headers) {
    QStringList h;
    for (const QString& c : headers) h << QStringLiteral(" <TD>") + c + QStringLiteral("</TD>");
    return {
        QStringLiteral("<HTML>"),
        QStringLiteral("<META HTTP-EQUIV=\"CONTENT-TYPE\" CONTENT=\"text/html; charset=windows-1257\">"),
        QStringLiteral("<HEAD><TITLE>") + title + QStringLiteral("</TITLE></HEAD>"),
        QString(),
        QStringLiteral("<BODY>"),
        QString(),
        QStringLiteral("<H1>") + title + QStringLiteral("</H1><P>"),
        QStringLiteral("<HR>"),
        QStringLiteral("<TABLE BORDER=1>"),
        (QStringLiteral("<TR>") + h.join(QString()) + QStringLiteral(" </TR>")).left(400),
    };
}

QStringList htmlEnding() {
    return {QString(), QStringLiteral("</TABLE>"), QString(), QStringLiteral("</BODY>"), QStringLiteral("</HTML>")};
}

bool HtmlFile::line(const QString& text) {
    if (!file_) return false;
    QByteArray b = st::toCp1257(app::rclip(text.left(400)));
    b += "\r\n";
    if (file_->write(b) != b.size()) {
        error_ = file_->errorString();
        return false;
    }
    return true;
}

bool HtmlFile::open(const QString& path, const QString& title, const QStringList& headers) {
    file_ = std::make_unique<QFile>(path);
    if (!file_->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        error_ = file_->errorString();
        file_.reset();
        return false;
    }
    for (const QString& l : htmlHeader(title, headers))
        if (!line(l)) return false;
    return true;
}

bool HtmlFile::row(const QStringList& cells) { return line(htmlRow(cells)); }

bool HtmlFile::close() {
    if (!file_) return true;
    bool ok = true;
    // line stands before ok in the condition so that the remaining ending lines are still tried
    // after one fails.
    for (const QString& l : htmlEnding()) ok = line(l) && ok;
    // QFile buffers its writes, so a full disk may show only here, after line has reported
    // success.
    if (!file_->flush()) {
        error_ = file_->errorString();
        ok = false;
    }
    file_->close();
    file_.reset();
    return ok;
}

QString employeeListTitle() { return QStringLiteral("Darbuotojų sąrašas"); }

QStringList employeeListHeaders() {
    return {QStringLiteral("Tabelio Nr."),  QStringLiteral("Pavardė, Vardas"),
            QStringLiteral("Pareigos"),     QStringLiteral("Priėmimo"),
            QStringLiteral("Atleidimo"),    QStringLiteral("I"),
            QStringLiteral("II"),           QStringLiteral("Adresas"),
            QStringLiteral("Asmens kodas"), QStringLiteral("Serija"),
            QStringLiteral("Nr.")};
}

// The order matches employeeListHeaders item for item; a column added or moved in one must change
// in the other.
QStringList employeeCells(const db::ZM01D_Rec& r, const QString& positionName) {
    using rpt::format;
    return {format(QStringLiteral("@n_5B"), int(r.TN)),
            r.PVT.str(),
            positionName.left(35),
            format(QStringLiteral("@d10-b"), int64_t(r.DPDAT)),
            format(QStringLiteral("@d10-b"), int64_t(r.ATDAT)),
            format(QStringLiteral("@n_5.3b"), r.ETATAS.value()),
            format(QStringLiteral("@n_5.3b"), r.ETATAS2.value()),
            r.ADR.str(),
            format(QStringLiteral("@n011B"), r.ASM_KOD.value()),
            r.SOC_SER.str(),
            format(QStringLiteral("@n07B"), int64_t(r.SOC_NR))};
}

}  // namespace hr::emp
