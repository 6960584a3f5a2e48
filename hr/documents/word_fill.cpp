/*
 * Makes a Word document from a template by replacing the text of boxes that hold known marker
 * words. makeWordDocument drives the rest: it checks the folder, builds the file name, opens the
 * template, gathers the values once with wordValues, then takes the boxes' texts through boxMarker
 * and wordMarkerValue and saves at the end. Employee and contract come from the context's buffers,
 * so the caller must make the right ones current first. A failure comes back as a message with an
 * empty path.
 */
#include "hr/documents/word_fill.h"

#include "dialogs/helpers.h"
#include "dialogs/mem.h"
#include "dialogs/values.h"
#include "forms/form_core.h"
#include "hr/contracts/contract_print.h"
#include "office/word_document.h"
#include "refs/pavad.h"
#include "tables/suite.h"

#include <QDir>
#include <QFileInfo>

#include <functional>
#include <map>

namespace hr::docs {

namespace {

QString dotted(int32_t d) { return fm::dateText(d, QStringLiteral("@d10.")); }

QString cut(const QString& s, qsizetype n) { return app::rclip(s.left(n)); }

}  // namespace

QString contractKindText(const db::ZMSUT_Rec& c) {
    // The end of the contract can be a date, words or both, joined without a blank. Kind 0 uses
    // just the words, since it has no end date to show.
    const QString date = dotted(c.TIPAS_DAT) + c.TIPAS_DAT2.str().trimmed();
    const QString start = dotted(c.DPDAT);
    switch (c.SUT_TIPAS) {
        case 0: {
            const QString words = c.TIPAS_DAT2.str().trimmed();
            return words.isEmpty() ? QStringLiteral("Neterminuota sutartis") : QStringLiteral("Neterminuota sutartis. ") + words;
        }
        case 1: return QStringLiteral("Terminuota sutartis iki ") + date;
        case 3: return QStringLiteral("Sezoninė sutartis iki ") + date;
        case 6: return QStringLiteral("Trumpalaikė sutartis iki ") + date;
        case 2:
        case 4:
        case 5:
        case 7:
        case 8: {
            // The map must have an entry for each case label above: at() throws std::out_of_range
            // for a kind that has a label but no name here.
            static const std::map<int, QString> names = {{2, QStringLiteral("Laikinojo darbo sutartis")},
                                                         {4, QStringLiteral("Sutartis dėl papildomo darbo")},
                                                         {5, QStringLiteral("Sutartis dėl antraeilių pareigų")},
                                                         {7, QStringLiteral("Nuotolinio darbo sutartis")},
                                                         {8, QStringLiteral("Patarnavimo darbams sutartis")}};
            const QString& name = names.at(c.SUT_TIPAS);
            // Without an end the start is left out as well, and the name stands alone. With both,
            // kind 7 gives "Nuotolinio darbo sutartis: nuo <start> iki <end>".
            return date.isEmpty() ? name : name + QStringLiteral(": nuo ") + start + QStringLiteral(" iki ") + date;
        }
        default: return QStringLiteral(" nuo ") + start + QStringLiteral(" iki ") + date;
    }
}

QString identityDocumentText(const db::ZM01D_Rec& z) {
    // The series as its two stored characters, blanks included.
    const QString series = z.PSR.str().leftJustified(2, QLatin1Char(' '), true);
    const QString number = QString::number(z.PNR);
    QString s;
    switch (z.ASM_DOK) {
        // A passport has " Nr." between series and number, the other documents do not: AB and
        // 123456 give "Paso ser. AB Nr.123456" but "ATK Nr. AB123456".
        case 0: s = QStringLiteral("Paso ser. ") + series + QStringLiteral(" Nr.") + number; break;
        case 1: s = QStringLiteral("ATK Nr. ") + series + number; break;
        case 2: s = QStringLiteral("Vairuotojo pažymėjimo Nr. ") + series + number; break;
        default: s = QStringLiteral("Kito dokumento Nr. ") + series + number; break;
    }
    s += QStringLiteral(", išduota ") + app::rclip(z.KDP.str()) + QStringLiteral(", ") + app::shortDate(z.PDAT) +
         QStringLiteral(", asmens kodas ") + QString::number(z.ASM_KOD.value().toInt());
    // The first part may use up all 150 characters, and the insurance certificate gets what is
    // left. With a first part of 130, 20 remain; the words ", soc. dr. paž. " take 16 of them, so
    // 4 characters of the certificate itself survive.
    s = cut(s, 150) + QStringLiteral(", soc. dr. paž. ") + z.SOC_SER.str() + QLatin1Char(' ') + QString::number(z.SOC_NR);
    return s.left(150);
}

WordValues wordValues(st::Context& ctx) {
    const db::ZM01D_Rec& z = ctx.table<db::ZM01D>().rec;
    const db::ZMSUT_Rec& c = ctx.table<db::ZMSUT>().rec;
    auto& company = ctx.table<db::ZIM14>();
    company.set(-1);
    // Without a company record the buffer is cleared, so the employer lines below get an empty
    // address and not one left from an earlier read. The table is not opened here; WSABL_T2 holds
    // it open for this call.
    if (!company.next()) company.clear();
    ctx.error().clear();

    WordValues v;
    v.SUT_DAT_NR = contracts::contractDateLine(c.SUTDATA, c.SUTNR);
    contracts::Employer e;
    e.zip1 = app::mem().ZIP1;
    e.zip2 = app::mem().ZIP2;
    e.zip3 = app::mem().ZIP3;
    e.address = company.rec.ADRESAS.str();
    contracts::employerLines(e, false, &v.SUT_IMON, &v.SUT_IMON_ADR);
    v.DARB_PAV = contracts::givenNamesFirst(z.PVT.str());
    v.DARB_PASAS = identityDocumentText(z);
    v.DARB_ADR = cut(QStringLiteral("gyvenamoji vieta - ") + app::rclip(z.ADR.str()), 80);
    v.SUT_PAD = app::rclip(refs::PAVADIN2(ctx, 170, c.DEPART, 1));
    if (v.SUT_PAD.isEmpty()) {
        // This lookup must come right before the buffer is read, as another PAVAD lookup in
        // between would replace the unit's row. With ST 0 the buffer may still hold some earlier
        // row, which is why `found` tests the code and not the buffer.
        const QString unit = app::rclip(dlg::PAVADIN(ctx, 2, c.ST));
        // The unit's row stays in the buffer; no unit, no additional texts.
        const db::PAVAD_Rec& row = ctx.table<db::PAVAD>().rec;
        const bool found = c.ST != 0;
        v.SUT_PAD = unit + QLatin1Char(' ') +
                    (found ? app::rclip(row.STR1.str()) + app::rclip(row.STR2.str()) + app::rclip(row.STR3.str()) : QString());
        v.SUT_PAD = cut(v.SUT_PAD, 100);
    }
    // The blanks between the three texts are always added: a missing middle one leaves two in a
    // row, while those at the end are removed by cut.
    v.SUT_PAR =
        cut(app::rclip(refs::PAVADIN2(ctx, 33, c.PAR, 1)) + QLatin1Char(' ') + app::rclip(refs::PAVADIN2(ctx, 33, c.PAR1, 1)) +
                QLatin1Char(' ') + app::rclip(refs::PAVADIN2(ctx, 33, c.PAR2, 1)),
            150);
    v.SUT_P2_1 = cut(contractKindText(c), 100);
    v.SUT_P4_1 = contracts::probationLine2003(c);
    v.SUT_P13 = contracts::agreementSignature(c.KSUTNR.str());
    return v;
}

std::optional<QString> wordMarkerValue(const QString& marker, const WordValues& v, const db::ZMSUT_Rec& c) {
    using Rule = std::function<QString(const WordValues&, const db::ZMSUT_Rec&)>;
    // A rule captures nothing but a member pointer and gets the values and the contract when it is
    // called. That is what lets the table below be static, built once and used for each document;
    // a rule that captured a record would keep the first document's data.
    auto field = [](auto member) {
        return Rule([member](const WordValues&, const db::ZMSUT_Rec& r) { return (r.*member).str(); });
    };
    auto value = [](QString WordValues::*member) {
        return Rule([member](const WordValues& w, const db::ZMSUT_Rec&) { return w.*member; });
    };
    using C = db::ZMSUT_Rec;
    // Every marker compared whole: a family's prefix with anything else
    // after it (SUTP2, SUTP2_4, SUTP20) is no member and so unknown.
    static const std::map<QString, Rule> rules = {
        {QStringLiteral("SUTDATNR"), value(&WordValues::SUT_DAT_NR)},
        {QStringLiteral("SUTIMON"), value(&WordValues::SUT_IMON)},
        {QStringLiteral("SUTIMONADR"), value(&WordValues::SUT_IMON_ADR)},
        {QStringLiteral("SUTPAD"), value(&WordValues::SUT_PAD)},
        {QStringLiteral("SUTPAR"), value(&WordValues::SUT_PAR)},
        {QStringLiteral("SUTP1_31"), field(&C::SUTA1_31)},
        {QStringLiteral("SUTP1_32"), field(&C::SUTA1_32)},
        {QStringLiteral("SUTP2_1"), value(&WordValues::SUT_P2_1)},
        {QStringLiteral("SUTP2_2"), field(&C::TIPAS_DAT3)},
        {QStringLiteral("SUTP2_3"), field(&C::TIPAS_DAT4)},
        {QStringLiteral("SUTP3_1"), field(&C::UZMOK)},
        {QStringLiteral("SUTP3_2"), field(&C::UZMOK1)},
        {QStringLiteral("SUTP3_3"), field(&C::UZMOK2)},
        {QStringLiteral("SUTP3_4"), field(&C::UZMOK3)},
        {QStringLiteral("SUTP3_5"), field(&C::UZMOK4)},
        {QStringLiteral("SUTP4_1"), value(&WordValues::SUT_P4_1)},
        {QStringLiteral("SUTP4_2"), field(&C::ISBAND_D2)},
        {QStringLiteral("SUTP5"), field(&C::NDDT)},
        {QStringLiteral("SUTP6_1"), field(&C::SUTRUP)},
        {QStringLiteral("SUTP6_2"), field(&C::SUTRUP1)},
        {QStringLiteral("SUTP6_3"), field(&C::SUTRUP2)},
        {QStringLiteral("SUTP6_4"), field(&C::SUTRUP3)},
        {QStringLiteral("SUTP7_1"), field(&C::SUTA7)},
        {QStringLiteral("SUTP7_2"), field(&C::SUTA7_1)},
        {QStringLiteral("SUTP7_3"), field(&C::SUTA7_2)},
        {QStringLiteral("SUTP1_8"), field(&C::SUTA8)},
        {QStringLiteral("SUTP9_1"), field(&C::DARBD_ISP)},
        {QStringLiteral("SUTP9_2"), field(&C::DARBD_ISP1)},
        {QStringLiteral("SUTP9_3"), field(&C::DARBD_ISP2)},
        {QStringLiteral("SUTP10_1"), field(&C::DARBU_ISP)},
        {QStringLiteral("SUTP10_2"), field(&C::DARBU_ISP1)},
        {QStringLiteral("SUTP10_3"), field(&C::DARBU_ISP2)},
        {QStringLiteral("SUTP10_4"), field(&C::DARBU_ISP3)},
        {QStringLiteral("SUTP10_5"), field(&C::DARBU_ISP4)},
        {QStringLiteral("SUTP10_6"), field(&C::DARBU_ISP5)},
        {QStringLiteral("SUTP10_7"), field(&C::DARBU_ISP6)},
        {QStringLiteral("SUTP10_8"), field(&C::DARBU_ISP7)},
        {QStringLiteral("SUTP12"), field(&C::KSUTNR)},
        {QStringLiteral("SUTP13"), value(&WordValues::SUT_P13)},
        {QStringLiteral("SUTP14"), Rule([](const WordValues&, const C& r) { return app::shortDate(r.SUTIS14); })},
        {QStringLiteral("SUTP15"), Rule([](const WordValues&, const C& r) { return app::shortDate(r.DPDAT); })},
        {QStringLiteral("DARBPAV"), value(&WordValues::DARB_PAV)},
        {QStringLiteral("DARBPASAS"), value(&WordValues::DARB_PASAS)},
        {QStringLiteral("DARBADR"), value(&WordValues::DARB_ADR)},
    };
    const auto it = rules.find(marker);
    // No value and an empty value differ: an unknown marker leaves its box as the template has it,
    // while a known one whose field is blank returns empty text and so empties the box.
    if (it == rules.end()) return std::nullopt;
    return app::rclip(it->second(v, c));
}

std::optional<QString> boxMarker(const QString& text) {
    QString m;
    // The 32 are counted before control characters are dropped. "SUTP2_1" with a paragraph mark
    // becomes "SUTP2_1", while a box with 40 letters keeps 32, is over the limit of 30 and holds
    // no marker.
    for (const QChar ch : QStringView(text).left(32))
        if (ch.unicode() >= 32) m += ch;
    m = app::rclip(m);
    if (m.size() > 30) return std::nullopt;
    return m;
}

QString documentFileName(const QString& pattern, int tn, const QDateTime& now, QString* error) {
    auto refuse = [&](const QString& why) {
        if (error) *error = why;
        return QString();
    };
    QString name = app::rclip(pattern);
    // Read from the end, so the keywords further left keep their places.
    qsizetype close = -1;
    // Going left, the first "]" is remembered until a "[" completes the pair. With staff number 15
    // at 09:05, "Sutartis_[tab]_[laikas]" first becomes "Sutartis_[tab]_0905", then
    // "Sutartis_15_0905", and ".docx" is added at the end.
    for (qsizetype i = name.size() - 1; i >= 0; --i) {
        if (name.at(i) == QLatin1Char(']') && close < 0) {
            close = i;
        } else if (name.at(i) == QLatin1Char('[') && close >= 0) {
            const QString word = name.mid(i + 1, close - i - 1).left(10);
            std::optional<QString> value;
            if (word == QLatin1String("tab")) value = QString::number(tn);
            else if (word == QLatin1String("data")) {
                // Whatever separates the parts of the short date, "-" does
                // in a file name.
                QString date = app::shortDate(st::dayNumber(now.date())).trimmed();
                // A "/" left in the date would make the folder test below refuse the whole name.
                for (QChar& ch : date)
                    if (!ch.isLetterOrNumber()) ch = QLatin1Char('-');
                value = date;
            } else if (word == QLatin1String("laikas")) value = now.time().toString(QStringLiteral("hhmm"));
            // The scan goes on to the left of i, so an inserted value is not searched for
            // keywords. An unknown word stays, and its brackets are done with once `close` is
            // reset.
            if (value) name.replace(i, close - i + 1, *value);
            close = -1;
        }
    }
    // The checks run on the finished name, after keywords and cut. The cut can take off the
    // ending, and since ".docx" is added afterwards, a name can reach 105 characters.
    name = app::rclip(name.left(100));
    if (name.isEmpty()) return refuse(QStringLiteral("Dokumento bylos vardas tuščias."));
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1String("..")) ||
        name == QLatin1String("."))
        return refuse(
            QStringLiteral("Dokumento bylos vardas \"%1\" netinka: jame negali būti katalogų skirtukų ir \"..\".").arg(name));
    if (!name.endsWith(QLatin1String(".docx"), Qt::CaseInsensitive) && !name.endsWith(QLatin1String(".doc"), Qt::CaseInsensitive))
        name += QStringLiteral(".docx");
    return name;
}

MadeDocument makeWordDocument(st::Context& ctx, const db::WSABL_Rec& t, const QString& folderSetting, const QDateTime& now) {
    MadeDocument made;
    if (folderSetting.trimmed().isEmpty()) {
        made.message = QStringLiteral("Nenurodytas dokumentų katalogas: jį nurodykite lange \"Dokumentų šablonai (W)\".");
        return made;
    }
    const QString folder = ctx.store().path(folderSetting);
    if (!QFileInfo(folder).isDir()) {
        made.message = QStringLiteral("Dokumentų katalogas %1 nerastas.").arg(QDir::toNativeSeparators(folder));
        return made;
    }
    // The employee number comes from the ZM01D buffer, the same record wordValues reads, so the
    // file name and the contents belong to one person. A refused name leaves its reason in the
    // message.
    const QString name = documentFileName(t.FAIL_PAV.str(), ctx.table<db::ZM01D>().rec.TN, now, &made.message);
    if (name.isEmpty()) return made;
    const QString templatePath = t.FAILAS.isBlank() ? QString() : ctx.store().path(t.FAILAS.str());
    std::optional<office::WordDocument> doc = office::WordDocument::open(templatePath, &made.message);
    if (!doc) return made;

    const WordValues values = wordValues(ctx);
    const db::ZMSUT_Rec& contract = ctx.table<db::ZMSUT>().rec;
    // The boxes by number until one has no text frame.
    for (int n = 1;; ++n) {
        // The first number without text ends the filling, so boxes numbered after it keep their
        // markers.
        const std::optional<QString> text = doc->shapeText(n);
        if (!text) break;
        const std::optional<QString> marker = boxMarker(*text);
        if (!marker) continue;
        if (const std::optional<QString> v = wordMarkerValue(*marker, values, contract)) doc->setShapeText(n, *v);
    }
    const QString path = QDir(folder).filePath(name);
    // The path is set just after a successful save, because callers take a non-empty path as the
    // sign that the document exists.
    if (!doc->saveAs(path, &made.message)) return made;
    made.message.clear();
    made.path = path;
    return made;
}

}  // namespace hr::docs
