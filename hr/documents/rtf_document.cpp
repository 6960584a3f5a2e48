/*
 * Turns RTF bytes into a QTextDocument and back. Reader walks the source once with a stack of
 * groups for the formatting in force and gathers runs of text into paragraphs; the document is
 * built from them at the end, when the font and colour tables are known. Settings the document has
 * no place for are stored as source text in one of its properties, which writeRtf() puts back at
 * the head, and content beyond the editor is named in the RtfReading. writeRtf() writes the body
 * first, collecting fonts and colours, and then the head that declares them.
 */
#include "hr/documents/rtf_document.h"

#include "dialogs/mem.h"
#include "hr/documents/rtf_text.h"

#include <QColor>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <map>
#include <vector>

namespace hr::docs {

namespace {

// Where the groups the editor keeps without showing them go with the
// document.
constexpr char kKeptProperty[] = "rtfKept";

// The character formatting at one point of the source. Fonts and colours stay numbers, because
// their tables are looked up when the document is built. text() compares two states to decide
// whether a letter joins the current run, and a field added here takes part through the defaulted
// ==.
struct CharState {
    bool bold = false, italic = false, underline = false;
    int font = -1;  // the default font
    int halfPoints = kDefaultPointSize * 2;
    int fg = 0, bg = 0;  // colour table entries, 0: automatic
    bool operator==(const CharState&) const = default;
};

// Lengths stay in twips, 20 to the point, until blockFormat() converts them. Qt's list styles are
// negative, so 0 cannot be mistaken for one.
struct ParaState {
    Qt::Alignment align = Qt::AlignLeft;
    int li = 0, ri = 0, fi = 0;  // twips
    QList<int> tabs;             // twips
    int list = 0;                // QTextListFormat::Style, 0: none
};

// Where the content of a group goes: Body becomes text, the two tables fill fonts_ and colors_,
// Kept is copied as source when its group closes, Skip is passed over, and ListDef is searched for
// a numbering style.
enum class Dest { Body, FontTable, ColorTable, Kept, Skip, ListDef };

// One level of braces. An opening brace pushes a copy of the level around it, so formatting is
// inherited, and the closing brace drops the copy, so changes end with the group.
struct Group {
    CharState c;
    ParaState p;
    Dest dest = Dest::Body;
    int uc = 1;
    qsizetype keptFrom = -1;  // the "{" of a kept group
    bool listDef = false;     // the group of a paragraph's numbering
};

// charset stays -1 when the font table gives none; codePage() then goes by \ansicpg and format()
// by the Baltic charset.
struct Font {
    QString name;
    int charset = -1;
};

// The state at the paragraph mark and the text before it; a blank line has no runs.
struct Para {
    ParaState p;
    std::vector<std::pair<CharState, QString>> runs;
};

// The words that change nothing the editor shows or carries: the
// document's own set-up, the languages, the revision marks and the
// spacing rules of the Asian and right-to-left scripts.
bool ignorable(QStringView w) {
    // bodyWord() neither reports nor keeps these words, so a document with them stays editable and
    // loses them when written. Adding a word here accepts that loss.
    static const QStringList words = {
        QStringLiteral("rtf"),         QStringLiteral("ansi"),      QStringLiteral("mac"),         QStringLiteral("pc"),
        QStringLiteral("pca"),         QStringLiteral("ansicpg"),   QStringLiteral("deflang"),     QStringLiteral("deflangfe"),
        QStringLiteral("lang"),        QStringLiteral("langfe"),    QStringLiteral("langnp"),      QStringLiteral("langfenp"),
        QStringLiteral("noproof"),     QStringLiteral("loch"),      QStringLiteral("hich"),        QStringLiteral("dbch"),
        QStringLiteral("af"),          QStringLiteral("afs"),       QStringLiteral("ab"),          QStringLiteral("ai"),
        QStringLiteral("rtlch"),       QStringLiteral("ltrch"),     QStringLiteral("ltrpar"),      QStringLiteral("ltrsect"),
        QStringLiteral("nowidctlpar"), QStringLiteral("widctlpar"), QStringLiteral("widowctrl"),   QStringLiteral("aspalpha"),
        QStringLiteral("aspnum"),      QStringLiteral("faauto"),    QStringLiteral("adjustright"), QStringLiteral("itap"),
        QStringLiteral("sectd"),       QStringLiteral("viewkind"),  QStringLiteral("viewscale"),   QStringLiteral("nouicompat"),
        QStringLiteral("kerning"),     QStringLiteral("cgrid"),     QStringLiteral("insrsid"),     QStringLiteral("charrsid"),
        QStringLiteral("pararsid"),    QStringLiteral("sectrsid"),  QStringLiteral("rsidroot"),    QStringLiteral("hyphpar"),
        QStringLiteral("fet"),         QStringLiteral("lndscpsxn"), QStringLiteral("alang"),       QStringLiteral("rtlpar")};
    return words.contains(w);
}

// The document's page set-up: kept as written.
bool pageWord(QStringView w) {
    // Kept even when they come after the text has begun; writeRtf() then puts them at the head.
    static const QStringList words = {QStringLiteral("paperw"), QStringLiteral("paperh"),   QStringLiteral("margl"),
                                      QStringLiteral("margr"),  QStringLiteral("margt"),    QStringLiteral("margb"),
                                      QStringLiteral("gutter"), QStringLiteral("landscape")};
    return words.contains(w);
}

// What a word the editor cannot carry stands for, in the user's words.
QString notCarriedName(QStringView w) {
    // Several words share a name and notCarried() drops repeats, so a table is reported once. The
    // empty answer has a use as well: bodyWord() takes an unnamed word ahead of the text for a
    // document setting and keeps it.
    static const std::map<QString, QString> names = {
        {QStringLiteral("trowd"), QStringLiteral("lentelės")},
        {QStringLiteral("cell"), QStringLiteral("lentelės")},
        {QStringLiteral("row"), QStringLiteral("lentelės")},
        {QStringLiteral("intbl"), QStringLiteral("lentelės")},
        {QStringLiteral("cellx"), QStringLiteral("lentelės")},
        {QStringLiteral("pict"), QStringLiteral("paveikslai")},
        {QStringLiteral("shppict"), QStringLiteral("paveikslai")},
        {QStringLiteral("nonshppict"), QStringLiteral("paveikslai")},
        {QStringLiteral("shp"), QStringLiteral("paveikslai")},
        {QStringLiteral("object"), QStringLiteral("objektai")},
        {QStringLiteral("header"), QStringLiteral("antraštės ir poraštės")},
        {QStringLiteral("headerl"), QStringLiteral("antraštės ir poraštės")},
        {QStringLiteral("headerr"), QStringLiteral("antraštės ir poraštės")},
        {QStringLiteral("headerf"), QStringLiteral("antraštės ir poraštės")},
        {QStringLiteral("footer"), QStringLiteral("antraštės ir poraštės")},
        {QStringLiteral("footerl"), QStringLiteral("antraštės ir poraštės")},
        {QStringLiteral("footerr"), QStringLiteral("antraštės ir poraštės")},
        {QStringLiteral("footerf"), QStringLiteral("antraštės ir poraštės")},
        {QStringLiteral("footnote"), QStringLiteral("išnašos")},
        {QStringLiteral("field"), QStringLiteral("laukai")},
        {QStringLiteral("sect"), QStringLiteral("skyriai")},
        {QStringLiteral("page"), QStringLiteral("puslapių lūžiai")},
        {QStringLiteral("s"), QStringLiteral("stiliai")},
        {QStringLiteral("cs"), QStringLiteral("stiliai")},
        {QStringLiteral("listtable"), QStringLiteral("sąrašų aprašai")},
        {QStringLiteral("listoverridetable"), QStringLiteral("sąrašų aprašai")},
        {QStringLiteral("ls"), QStringLiteral("sąrašų aprašai")},
        {QStringLiteral("tqr"), QStringLiteral("tabuliavimo rūšys")},
        {QStringLiteral("tqc"), QStringLiteral("tabuliavimo rūšys")},
        {QStringLiteral("tqdec"), QStringLiteral("tabuliavimo rūšys")},
        {QStringLiteral("tldot"), QStringLiteral("tabuliavimo rūšys")},
        {QStringLiteral("tb"), QStringLiteral("tabuliavimo rūšys")},
    };
    const auto it = names.find(w.toString());
    return it != names.end() ? it->second : QString();
}

// Words that stand for one character.
QChar characterWord(QStringView w) {
    if (w == QLatin1String("tab")) return QLatin1Char('\t');
    if (w == QLatin1String("line")) return QChar::LineSeparator;
    if (w == QLatin1String("emdash")) return QChar(0x2014);
    if (w == QLatin1String("endash")) return QChar(0x2013);
    if (w == QLatin1String("bullet")) return QChar(0x2022);
    if (w == QLatin1String("lquote")) return QChar(0x2018);
    if (w == QLatin1String("rquote")) return QChar(0x2019);
    if (w == QLatin1String("ldblquote")) return QChar(0x201C);
    if (w == QLatin1String("rdblquote")) return QChar(0x201D);
    if (w == QLatin1String("emspace")) return QChar(0x2003);
    if (w == QLatin1String("enspace")) return QChar(0x2002);
    return QChar();
}

// Has to stay the mirror of listGroups(), or a list written here would come back in another style.
// 0 says that the word names no style.
int listStyleOf(QStringView w) {
    if (w == QLatin1String("pnlvlblt")) return QTextListFormat::ListDisc;
    if (w == QLatin1String("pndec")) return QTextListFormat::ListDecimal;
    if (w == QLatin1String("pnlcltr")) return QTextListFormat::ListLowerAlpha;
    if (w == QLatin1String("pnucltr")) return QTextListFormat::ListUpperAlpha;
    if (w == QLatin1String("pnlcrm")) return QTextListFormat::ListLowerRoman;
    if (w == QLatin1String("pnucrm")) return QTextListFormat::ListUpperRoman;
    return 0;
}

class Reader {
public:
    // Latin-1 gives each byte the character of the same number, so positions in s_ are byte
    // positions, and bytes from 0x80 up can still be decoded by code page later. s_ looks into
    // src_, which has to be declared, and so initialised, before it.
    explicit Reader(const QByteArray& rtf) : src_(QString::fromLatin1(rtf)), s_(src_) {}

    // Braces open and close groups, a backslash goes to control(), and the rest is text. Disorder
    // in the source is noted and the reading goes on, so the user still sees the text; nesting
    // that is too deep ends it with an empty document.
    RtfReading read(QTextDocument* doc) {
        if (!s_.startsWith(QLatin1String("{\\rtf"))) notCarried(QStringLiteral("ne RTF dokumentas"));
        const qsizetype n = s_.size();
        const qsizetype end = lastClosingBrace();
        qsizetype i = 0;
        while (i < n) {
            const QChar c = s_[i];
            if (c == QLatin1Char('{')) {
                // Checked before the push, so kMaxRtfDepth levels are accepted and one more is
                // refused. What was gathered is cleared first, so build() leaves neither text nor
                // kept groups.
                if (stack_.size() == size_t(kMaxRtfDepth)) {
                    reading_.refused = QStringLiteral("per daug įdėtų grupių: leidžiama iki %1 lygių").arg(kMaxRtfDepth);
                    runs_.clear();
                    paras_.clear();
                    kept_.clear();
                    build(doc);
                    return reading_;
                }
                stack_.push_back(stack_.empty() ? Group{} : top());
                // These two mark the very group that began a kept text or a numbering, so the copy
                // for an inner group must not have them.
                top().keptFrom = -1;
                top().listDef = false;
                // The next control word may say what the group is for.
                groupStart_ = true;
                ++i;
                continue;
            }
            if (c == QLatin1Char('}')) {
                // Reached by a brace ahead of the first group; once the outer group is closed, the
                // loop ends.
                if (stack_.empty()) {
                    notCarried(QStringLiteral("netvarkingos grupės"));
                    ++i;
                    continue;
                }
                if (stack_.size() == 1) {
                    // A brace that would end the document before its last
                    // one is one too many: the text after it is the
                    // document's still.
                    if (i < end) {
                        ++i;
                        continue;
                    }
                    // The last paragraph needs no paragraph mark.
                    if (!runs_.empty()) endParagraph();
                }
                // Comes after endParagraph(), which needs the paragraph state of the group closed
                // here.
                closeGroup(i);
                ++i;
                if (stack_.empty()) {
                    // What follows the document is no part of it.
                    for (qsizetype k = i; k < n; ++k)
                        if (!s_[k].isSpace() && s_[k] != QChar(0)) {
                            notCarried(QStringLiteral("duomenys po dokumento pabaigos"));
                            break;
                        }
                    break;
                }
                continue;
            }
            // Outside a group there is no formatting for a letter to take, so it is noted and
            // dropped.
            if (stack_.empty()) {
                if (!c.isSpace()) notCarried(QStringLiteral("duomenys už dokumento ribų"));
                ++i;
                continue;
            }
            if (c == QLatin1Char('\\')) {
                i = control(i);
                continue;
            }
            groupStart_ = false;
            star_ = false;
            ++i;
            // Line breaks in the source are its layout, not text; paragraphs end at \par.
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) continue;
            // A byte outside ASCII written as it is: a letter of the font's
            // code page.
            text(c.unicode() >= 0x80 ? letterOfCodePage(codePage(), uint8_t(c.unicode())) : c);
        }
        if (!stack_.empty()) notCarried(QStringLiteral("neužbaigtas dokumentas"));
        if (!unknown_.isEmpty()) {
            // A few of them name the rest.
            QStringList named = unknown_.mid(0, 5);
            if (unknown_.size() > 5) named << QStringLiteral("…");
            notCarried(QStringLiteral("kiti žymėjimai (%1)").arg(named.join(QStringLiteral(", "))));
        }
        // The text of groups never closed is the document's all the same.
        if (!runs_.empty() && !stack_.empty()) endParagraph();
        build(doc);
        return reading_;
    }

private:
    Group& top() { return stack_.back(); }

    // Where the last unescaped "}" stands: the end of the document (-1 when
    // there is none).
    qsizetype lastClosingBrace() const {
        for (qsizetype k = s_.size(); k-- > 0;)
            if (s_[k] == QLatin1Char('}') && !isEscaped(s_, k)) return k;
        return -1;
    }

    void notCarried(const QString& what) {
        if (!reading_.notCarried.contains(what)) reading_.notCarried << what;
    }
    // Words with a name for the user are listed at once. The others wait in unknown_, and read()
    // joins them into one entry at its end.
    void notCarriedWord(QStringView word) {
        const QString name = notCarriedName(word);
        if (!name.isEmpty()) notCarried(name);
        else if (const QString w = QLatin1Char('\\') + word.toString(); !unknown_.contains(w)) unknown_ << w;
    }

    // The charset of the font in force decides how a byte is read, and \ansicpg where the font
    // gives none. So one byte can be two letters in two runs: 0xEB is ė in code page 1257 and ë in
    // 1252.
    int codePage() const {
        if (stack_.empty()) return 1257;
        int f = stack_.back().c.font;
        if (f < 0) f = deff_;
        const auto it = fonts_.find(f);
        if (it != fonts_.end() && it->second.charset >= 0) return codePageOfCharset(it->second.charset);
        return ansiCodePage_;
    }

    void closeGroup(qsizetype at) {
        const Group g = top();
        stack_.pop_back();
        // The copy takes in both braces: a group from 10 to 24 gives 15 characters.
        if (g.keptFrom >= 0) kept_ += s_.mid(g.keptFrom, at + 1 - g.keptFrom);
        // Stores a font whose name had no closing semicolon; when no font is open, endFont() does
        // nothing.
        if (g.dest == Dest::FontTable) endFont();
        // The numbering is defined in a group of its own but belongs to the paragraph around it,
        // so the style is handed up before the group's state is lost.
        if (g.listDef && !stack_.empty()) top().p.list = g.p.list;
        groupStart_ = false;
        star_ = false;
    }

    // A control word or symbol at `at`; returns where reading goes on.
    qsizetype control(qsizetype at) {
        const Dest d = top().dest;
        if (startsUnicodeEscape(s_, at)) {
            QChar letter;
            const qsizetype len = readEscape(s_, at, top().uc, &letter);
            if (len > 0) {
                groupStart_ = star_ = false;
                if (d == Dest::Body) text(letter);
                else if (d == Dest::FontTable) fontName_ += letter;
                // In other destinations the letter is dropped, but its source is stepped over all
                // the same.
                return at + len;
            }
        }
        if (!startsControlWord(s_, at)) {
            if (at + 1 >= s_.size()) return at + 1;
            const QChar sym = s_[at + 1];
            if (sym == QLatin1Char('*')) {
                // groupStart_ is left as it is, so the word after \* still counts as the first of
                // its group.
                star_ = true;
                return at + 2;
            }
            groupStart_ = star_ = false;
            if (sym == QLatin1Char('\'')) {
                if (at + 3 < s_.size()) {
                    bool ok = false;
                    const int b = s_.mid(at + 2, 2).toInt(&ok, 16);
                    if (ok) {
                        const QChar letter = letterOfCodePage(codePage(), uint8_t(b));
                        if (d == Dest::Body) text(letter);
                        else if (d == Dest::FontTable) fontName_ += letter;
                    }
                }
                // Steps over the backslash, the quote and two digits, even when they are no
                // hexadecimal number. A position past the end just ends the loop in read().
                return at + 4;
            }
            if (d != Dest::Body) return at + 2;
            // escapeInto() writes these symbols the same way, so they survive a round trip. A
            // backslash before a line break is a paragraph mark, and the optional hyphen \- is
            // dropped without a note.
            if (sym == QLatin1Char('\\') || sym == QLatin1Char('{') || sym == QLatin1Char('}')) text(sym);
            else if (sym == QLatin1Char('~')) text(QChar(0x00A0));
            else if (sym == QLatin1Char('_')) text(QChar(0x2011));
            else if (sym == QLatin1Char('\n') || sym == QLatin1Char('\r')) endParagraph();
            else if (sym != QLatin1Char('-')) notCarriedWord(QStringView(&sym, 1));
            return at + 2;
        }
        const ControlWord w = controlWordAt(s_, at);
        const bool first = groupStart_, starred = star_;
        groupStart_ = star_ = false;
        // Raw bytes may contain braces and backslashes, so they are jumped by count: \bin12 passes
        // over the 12 characters after the word. A negative count is taken as 0, and the jump
        // stops at the end of the source.
        if (w.word == QLatin1String("bin")) {
            notCarried(QStringLiteral("dvejetainiai duomenys"));
            return std::min(s_.size(), w.end + std::max(w.number, 0));
        }
        // A word that opens a destination is used up here. Others, such as \b in "{\b text}", go
        // on to the switch as ordinary words.
        if (first && destination(w, at, starred)) return w.end;
        switch (d) {
            case Dest::Body: bodyWord(w); break;
            case Dest::FontTable: fontWord(w); break;
            case Dest::ColorTable: colorWord(w); break;
            case Dest::ListDef:
                // Words that name no style leave the one found before them.
                if (const int style = listStyleOf(w.word)) top().p.list = style;
                break;
            case Dest::Kept:
            case Dest::Skip: break;
        }
        return w.end;
    }

    // A group's first word that makes it a destination; false for others.
    bool destination(const ControlWord& w, qsizetype wordAt, bool starred) {
        Group& g = top();
        const QStringView name = w.word;
        // The word is the first of its group, so the nearest brace before it is the group's own,
        // also with \* in between.
        const qsizetype open = s_.lastIndexOf(QLatin1Char('{'), wordAt);
        // An inner group inherits the destination. The outer kept group copies it along, so giving
        // it a keptFrom of its own would write it twice.
        if (g.dest == Dest::Kept || g.dest == Dest::Skip) return true;
        if (g.dest == Dest::FontTable) {
            // A font's alternative names and the like belong to the font.
            if (starred) g.dest = Dest::Skip;
            // False for a plain "{\f0 ...}", so that fontWord() gets its \f.
            return starred;
        }
        if (g.dest == Dest::ListDef) {
            // The text set around the number is not carried; only the words beside it decide the
            // style.
            if (name.startsWith(QLatin1String("pntxt"))) g.dest = Dest::Skip;
            return name.startsWith(QLatin1String("pntxt"));
        }
        if (name == QLatin1String("fonttbl")) g.dest = Dest::FontTable;
        else if (name == QLatin1String("colortbl")) g.dest = Dest::ColorTable;
        else if (name == QLatin1String("stylesheet") || name == QLatin1String("info") ||
                 (starred && name == QLatin1String("generator"))) {
            // Copied with its braces when the group closes and put back by writeRtf().
            g.dest = Dest::Kept;
            g.keptFrom = open;
        } else if (name == QLatin1String("pntext")) g.dest = Dest::Skip;
        else if (starred && name == QLatin1String("pn")) {
            g.dest = Dest::ListDef;
            g.listDef = true;
            // Clears the style inherited from the paragraph, so a definition without a known style
            // ends as no list.
            g.p.list = 0;
        } else if (starred && !started_ && stack_.size() == 2) {
            // The document's own settings ahead of its text, which readers
            // that do not know them may pass over: kept as written.
            g.dest = Dest::Kept;
            // A depth of 2 means that the group stands directly in the document's outer one.
            g.keptFrom = open;
        } else if (starred) {
            notCarriedWord(name);
            g.dest = Dest::Skip;
        } else if (name == QLatin1String("pict") || name == QLatin1String("object") || name.startsWith(QLatin1String("header")) ||
                   name.startsWith(QLatin1String("footer")) || name == QLatin1String("footnote") ||
                   name == QLatin1String("field") || name == QLatin1String("shp")) {
            // The content is skipped as well as noted, so the text of a page header does not turn
            // up in the body.
            notCarriedWord(name);
            g.dest = Dest::Skip;
        } else return false;
        return true;
    }

    void bodyWord(const ControlWord& w) {
        Group& g = top();
        const QStringView x = w.word;
        const int v = w.number;
        // \b and \b1 switch on, \b0 switches off.
        const bool on = !w.hasNumber || v != 0;
        if (const QChar c = characterWord(x); !c.isNull()) text(c);
        else if (x == QLatin1String("par")) endParagraph();
        else if (x == QLatin1String("pard")) {
            // This forgets the list too, so a numbering group has to follow \pard, as it does in
            // what writeRtf() writes.
            g.p = ParaState{};
            started_ = true;
        } else if (x == QLatin1String("plain")) g.c = CharState{};
        else if (x == QLatin1String("b")) g.c.bold = on;
        else if (x == QLatin1String("i")) g.c.italic = on;
        else if (x == QLatin1String("ul")) g.c.underline = on;
        else if (x == QLatin1String("ulnone")) g.c.underline = false;
        else if (x == QLatin1String("f")) g.c.font = v;
        else if (x == QLatin1String("fs")) g.c.halfPoints = w.hasNumber ? v : kDefaultPointSize * 2;
        else if (x == QLatin1String("cf")) g.c.fg = v;
        else if (x == QLatin1String("cb") || x == QLatin1String("highlight") || x == QLatin1String("chcbpat")) g.c.bg = v;
        else if (x == QLatin1String("ql")) g.p.align = Qt::AlignLeft;
        else if (x == QLatin1String("qc")) g.p.align = Qt::AlignHCenter;
        else if (x == QLatin1String("qr")) g.p.align = Qt::AlignRight;
        else if (x == QLatin1String("qj")) g.p.align = Qt::AlignJustify;
        else if (x == QLatin1String("li") || x == QLatin1String("lin")) g.p.li = v;
        else if (x == QLatin1String("ri") || x == QLatin1String("rin")) g.p.ri = v;
        else if (x == QLatin1String("fi")) g.p.fi = v;
        else if (x == QLatin1String("tx")) {
            // A stop given twice is kept once.
            if (!g.p.tabs.contains(v)) g.p.tabs << v;
        } else if (x == QLatin1String("uc")) g.uc = std::max(v, 0);
        else if (x == QLatin1String("deff")) deff_ = v;
        else if (x == QLatin1String("ansicpg")) ansiCodePage_ = v;
        else if ((x == QLatin1String("s") || x == QLatin1String("cs")) && v == 0) {
        } else if (ignorable(x)) {
        } else if (pageWord(x) || (!started_ && stack_.size() == 1 && notCarriedName(x).isEmpty())) {
            // The document's and its section's settings: kept as written.
            const qsizetype from = x.data() - s_.data() - 1;
            kept_ += s_.mid(from, w.end - from);
        } else notCarriedWord(x);
    }

    void fontWord(const ControlWord& w) {
        if (w.word == QLatin1String("f")) {
            // A new number closes the font before it, in case its name had no semicolon.
            endFont();
            font_ = w.number;
        } else if (w.word == QLatin1String("fcharset")) charset_ = w.number;
    }
    // The name read of the font so far: its text up to ";".
    void endFont() {
        if (font_ < 0) return;
        QString name = fontName_.trimmed();
        if (name.endsWith(QLatin1Char(';'))) name.chop(1);
        fonts_[font_] = Font{name.trimmed(), charset_};
        // Makes a second call do nothing: the semicolon in the name ends the font, and the closing
        // brace of its group calls this again. Without the reset, the stored name would be
        // replaced by an empty one.
        font_ = -1;
        charset_ = -1;
        fontName_.clear();
    }

    void colorWord(const ControlWord& w) {
        if (w.word == QLatin1String("red")) color_.setRed(w.number);
        else if (w.word == QLatin1String("green")) color_.setGreen(w.number);
        else if (w.word == QLatin1String("blue")) color_.setBlue(w.number);
        // Tells black from automatic: \red0\green0\blue0; is black, while a bare semicolon is an
        // entry without a colour.
        colorSet_ = true;
    }

    void text(QChar c) {
        switch (top().dest) {
            case Dest::Body: break;
            case Dest::FontTable:
                fontName_ += c;
                if (c == QLatin1Char(';')) endFont();
                return;
            case Dest::ColorTable:
                // The semicolon closes an entry. ";\red255\green0\blue0;" makes entry 0 automatic
                // and entry 1 red, the numbers that \cf refers to.
                if (c == QLatin1Char(';')) {
                    colors_.push_back(colorSet_ ? color_ : QColor());
                    color_ = QColor(0, 0, 0);
                    colorSet_ = false;
                }
                return;
            default: return;
        }
        started_ = true;
        const CharState& cs = top().c;
        // A run grows while the formatting stays equal, so \b switched on and off with no text
        // between starts no new run.
        if (runs_.empty() || !(runs_.back().first == cs)) runs_.emplace_back(cs, QString());
        runs_.back().second += c;
    }

    // The paragraph formatting counts as it stands at the mark, so \qc anywhere before \par
    // centres the whole paragraph. Without runs this still adds a paragraph, the blank line.
    void endParagraph() {
        started_ = true;
        Para p;
        p.p = top().p;
        p.runs = std::move(runs_);
        // A moved-from vector has no promised content, so it is cleared before it is used again.
        runs_.clear();
        paras_.push_back(std::move(p));
    }

    // Called when the whole source is read, so the tables and \deff are final. An unknown or
    // nameless font becomes the default family, and 21 half points become 10.5 points.
    QTextCharFormat format(const CharState& c) const {
        QTextCharFormat f;
        f.setFontWeight(c.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(c.italic);
        f.setFontUnderline(c.underline);
        const auto it = fonts_.find(c.font < 0 ? deff_ : c.font);
        const QString family = it != fonts_.end() && !it->second.name.isEmpty() ? it->second.name : defaultFontFamily();
        f.setFontFamilies({family});
        f.setProperty(kCharsetProperty, it != fonts_.end() && it->second.charset >= 0 ? it->second.charset : kBalticCharset);
        f.setFontPointSize(c.halfPoints / 2.0);
        // Entry 0, a number beyond the table and an entry without a colour leave the property
        // unset, which means automatic.
        if (c.fg > 0 && size_t(c.fg) < colors_.size() && colors_[size_t(c.fg)].isValid()) f.setForeground(colors_[size_t(c.fg)]);
        if (c.bg > 0 && size_t(c.bg) < colors_.size() && colors_[size_t(c.bg)].isValid()) f.setBackground(colors_[size_t(c.bg)]);
        return f;
    }

    // The inverse of the twips conversion in writeRtf(): 567 becomes 28.35 points and goes back as
    // 567.
    static QTextBlockFormat blockFormat(const ParaState& p) {
        QTextBlockFormat b;
        b.setAlignment(p.align);
        b.setLeftMargin(p.li / 20.0);
        b.setRightMargin(p.ri / 20.0);
        b.setTextIndent(p.fi / 20.0);
        QList<QTextOption::Tab> tabs;
        for (int t : p.tabs) tabs << QTextOption::Tab(t / 20.0, QTextOption::LeftTab);
        b.setTabPositions(tabs);
        return b;
    }

    void build(QTextDocument* doc) const {
        doc->clear();
        // Set on each build, so nothing kept from an earlier document stays behind.
        doc->setProperty(kKeptProperty, kept_);
        QTextCursor cur(doc);
        cur.beginEditBlock();
        QTextList* list = nullptr;
        for (size_t k = 0; k < paras_.size(); ++k) {
            const Para& p = paras_[k];
            // A blank paragraph has no run to go by and takes the default character state.
            const QTextCharFormat first = format(p.runs.empty() ? CharState{} : p.runs.front().first);
            // A cleared document still has one empty paragraph. The first paragraph read takes it
            // over; inserting a block instead would leave a blank line at the top.
            if (k == 0) {
                cur.setBlockFormat(blockFormat(p.p));
                cur.setBlockCharFormat(first);
            } else cur.insertBlock(blockFormat(p.p), first);
            // Neighbouring paragraphs of one style share a QTextList and are numbered through. A
            // paragraph without a list, or with another style, breaks the chain, and the numbering
            // starts anew after it.
            if (p.p.list == 0) list = nullptr;
            else if (list && list->format().style() == QTextListFormat::Style(p.p.list)) list->add(cur.block());
            else list = cur.createList(QTextListFormat::Style(p.p.list));
            for (const auto& [cs, text] : p.runs) cur.insertText(text, format(cs));
        }
        cur.endEditBlock();
        doc->setModified(false);
    }

    QString src_;
    QStringView s_;
    std::vector<Group> stack_;
    // groupStart_ holds from an opening brace to the first word or text, star_ from \* to the word
    // after it.
    bool groupStart_ = false, star_ = false;
    bool started_ = false;  // the text has begun: no more document settings
    QStringList unknown_;
    std::map<int, Font> fonts_;
    // In force until \deff and \ansicpg are read.
    int deff_ = 0, ansiCodePage_ = 1252;
    int font_ = -1, charset_ = -1;
    QString fontName_;
    std::vector<QColor> colors_;
    QColor color_{0, 0, 0};
    bool colorSet_ = false;
    // The text of the paragraph being read, which endParagraph() moves into paras_.
    std::vector<std::pair<CharState, QString>> runs_;
    std::vector<Para> paras_;
    QString kept_;
    RtfReading reading_;
};

// The tables of fonts and colours a document's RTF declares, in the order
// its text first uses them.
struct Tables {
    // Font 0 is there from the start, so \deff0 in the head has an entry even when no text uses
    // that font.
    std::vector<std::pair<QString, int>> fonts{{defaultFontFamily(), kBalticCharset}};
    std::vector<QColor> colors;
    // Family and charset together are the key, since an RTF font entry carries its charset: one
    // family in two charsets makes two entries.
    int font(const QString& family, int charset) {
        for (size_t i = 0; i < fonts.size(); ++i)
            if (fonts[i].first == family && fonts[i].second == charset) return int(i);
        fonts.emplace_back(family, charset);
        return int(fonts.size() - 1);
    }
    // Counts from 1, because entry 0 of the written table is the automatic one.
    int color(const QColor& c) {
        for (size_t i = 0; i < colors.size(); ++i)
            if (colors[i] == c) return int(i + 1);
        colors.push_back(c);
        return int(colors.size());
    }
};

QString familyOf(const QTextCharFormat& f) {
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.front().isEmpty()) return families.front();
    return defaultFontFamily();
}

// Falls back to the same charset that showFormat() shows for text without the property.
int charsetOf(const QTextCharFormat& f) {
    return f.hasProperty(kCharsetProperty) ? f.intProperty(kCharsetProperty) : kBalticCharset;
}

void escapeInto(QString& out, QStringView text, int codePage) {
    for (QChar c : text) {
        const char16_t u = c.unicode();
        switch (u) {
            case '\\': out += QLatin1String("\\\\"); continue;
            case '{': out += QLatin1String("\\{"); continue;
            case '}': out += QLatin1String("\\}"); continue;
            case '\t': out += QLatin1String("\\tab "); continue;
            case 0x2028: out += QLatin1String("\\line "); continue;
            case 0x00A0: out += QLatin1String("\\~"); continue;
            case 0x2011: out += QLatin1String("\\_"); continue;
            default: break;
        }
        if (u >= 0x20 && u < 0x80) {
            out += c;
            continue;
        }
        // The remaining control characters are dropped; the tab was written above.
        if (u < 0x20) continue;
        // RTF takes the number as signed 16 bits: U+F0B7 is 61623 and is written as -3913.
        out += QLatin1String("\\u") + QString::number(u > 32767 ? int(u) - 65536 : int(u));
        const int b = byteOfCodePage(codePage, c);
        if (b >= 0x80) out += QStringLiteral("\\'%1").arg(b, 2, 16, QLatin1Char('0'));
        else out += QLatin1Char('?');
    }
}

// Writes two groups for a list item: \pntext has the mark as plain text for programs that do not
// know \pn, and \*\pn has the definition. Reader skips the first and takes the style from the
// second.
QString listGroups(const QTextBlock& block) {
    QTextList* list = block.textList();
    if (!list) return {};
    const QTextListFormat::Style style = list->format().style();
    QString kind;
    switch (style) {
        case QTextListFormat::ListDecimal: kind = QStringLiteral("\\pnlvlbody\\pndec"); break;
        case QTextListFormat::ListLowerAlpha: kind = QStringLiteral("\\pnlvlbody\\pnlcltr"); break;
        case QTextListFormat::ListUpperAlpha: kind = QStringLiteral("\\pnlvlbody\\pnucltr"); break;
        case QTextListFormat::ListLowerRoman: kind = QStringLiteral("\\pnlvlbody\\pnlcrm"); break;
        case QTextListFormat::ListUpperRoman: kind = QStringLiteral("\\pnlvlbody\\pnucrm"); break;
        // Circles and squares have no word here, so they are written as bullets and come back as
        // ListDisc.
        default: kind = QStringLiteral("\\pnlvlblt"); break;
    }
    const bool bullet = kind == QLatin1String("\\pnlvlblt");
    QString shown;
    if (bullet) shown = QStringLiteral("\\bullet");
    else escapeInto(shown, list->itemText(block), 1257);
    // The texts go in by a single arg() call, so a percent sign in one of them is not taken for a
    // place marker.
    return QStringLiteral("{\\pntext %1\\tab}{\\*\\pn%2\\pnstart1\\pnindent360{%3}}")
        .arg(shown, kind, bullet ? QStringLiteral("\\pntxtb\\bullet") : QStringLiteral("\\pntxta ."));
}

// Whether RTF source names its paper: a \paperw word of its own.
bool namesPaper(QStringView rtf) {
    for (qsizetype at = rtf.indexOf(QLatin1String("\\paperw")); at >= 0; at = rtf.indexOf(QLatin1String("\\paperw"), at + 1)) {
        // \paperw has 7 characters, and a digit or a minus has to follow for it to be a word with
        // a size. An escaped backslash makes it text of the document and does not count.
        const qsizetype next = at + 7;
        if (!isEscaped(rtf, at) && next < rtf.size() && (rtf[next].isDigit() || rtf[next] == QLatin1Char('-'))) return true;
    }
    return false;
}

}  // namespace

QString paperWords() {
    const QSizeF chosen = app::state().printer.paperMm;
    // A4 is used when a side of the chosen paper is not above 0: 210 by 297 mm become
    // \paperw11906\paperh16838, with 1440 twips to 25.4 mm.
    const QSizeF mm = chosen.isEmpty() ? QSizeF(210, 297) : chosen;
    auto twips = [](qreal v) { return qRound(v * 1440 / 25.4); };
    return QStringLiteral("\\paperw%1\\paperh%2").arg(twips(mm.width())).arg(twips(mm.height()));
}

QByteArray withPaper(const QByteArray& rtf) {
    const QString src = QString::fromLatin1(rtf);
    if (namesPaper(src) || !src.startsWith(QLatin1String("{\\rtf"))) return rtf;
    // Right after the version word, before the blank that may end it.
    const ControlWord w = controlWordAt(src, 1);
    // The blank moves behind the new words: with A4, "{\rtf1 text}" becomes
    // "{\rtf1\paperw11906\paperh16838 text}". Positions in the Latin-1 text are byte positions, so
    // they can cut the byte array.
    const qsizetype at = w.spaced ? w.end - 1 : w.end;
    return rtf.left(at) + paperWords().toLatin1() + rtf.mid(at);
}

RtfReading readRtf(const QByteArray& rtf, QTextDocument* doc) {
    RtfReading r;
    // Checked before Reader makes its own copy of the data as 16-bit text.
    if (rtf.size() > qsizetype(kMaxRtfMegabytes) << 20)
        r.refused = QStringLiteral("per didelis dokumentas: leidžiama iki %1 MB").arg(kMaxRtfMegabytes);
    else if (!rtf.isEmpty()) return Reader(rtf).read(doc);
    // Reached by empty and by refused input. The property is emptied too, or writeRtf() would put
    // the groups of the previous document into this one.
    doc->clear();
    doc->setProperty(kKeptProperty, QString());
    return r;
}

// RichEdit::changed() compares two results of this function, so the same content has to give the
// same bytes.
QByteArray writeRtf(const QTextDocument& doc) {
    Tables t;
    QString body;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat bf = b.blockFormat();
        // Starts the paragraph from the defaults, so nothing set by the one before runs on into
        // it. It also resets the list in the reader, which is why listGroups() comes later.
        body += QLatin1String("\\pard\\plain");
        switch (bf.alignment() & Qt::AlignHorizontal_Mask) {
            case Qt::AlignHCenter: body += QLatin1String("\\qc"); break;
            case Qt::AlignRight: body += QLatin1String("\\qr"); break;
            case Qt::AlignJustify: body += QLatin1String("\\qj"); break;
            default: break;
        }
        auto twips = [](qreal v) { return qRound(v * 20); };
        // Zero is left out, being what \pard sets.
        if (const int li = twips(bf.leftMargin())) body += QStringLiteral("\\li%1").arg(li);
        if (const int ri = twips(bf.rightMargin())) body += QStringLiteral("\\ri%1").arg(ri);
        if (const int fi = twips(bf.textIndent())) body += QStringLiteral("\\fi%1").arg(fi);
        for (const QTextOption::Tab& tab : bf.tabPositions()) body += QStringLiteral("\\tx%1").arg(twips(tab.position));
        body += listGroups(b);
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (!frag.isValid()) continue;
            const QTextCharFormat f = frag.charFormat();
            const int charset = charsetOf(f);
            // A group for each fragment keeps its words from reaching the next one. Sizes go out
            // in half points, 10.5 as \fs21.
            body += QStringLiteral("{\\f%1\\fs%2")
                        .arg(t.font(familyOf(f), charset))
                        .arg(qRound(f.fontPointSize() > 0 ? f.fontPointSize() * 2 : kDefaultPointSize * 2));
            if (f.fontWeight() >= QFont::DemiBold) body += QLatin1String("\\b");
            if (f.fontItalic()) body += QLatin1String("\\i");
            if (f.fontUnderline()) body += QLatin1String("\\ul");
            // A brush without a style is the automatic colour that RichEdit merges, and gets no
            // word.
            if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
                body += QStringLiteral("\\cf%1").arg(t.color(f.foreground().color()));
            if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
                body += QStringLiteral("\\highlight%1").arg(t.color(f.background().color()));
            // The blank ends the last word; without it, \fs24 before the text 5 would read as
            // \fs245.
            body += QLatin1Char(' ');
            escapeInto(body, frag.text(), codePageOfCharset(charset));
            body += QLatin1Char('}');
        }
        // The last paragraph gets its mark too. Reader then finds no open runs at the final brace
        // and adds no paragraph, so their number stays the same over a round trip.
        body += QLatin1String("\\par\n");
    }
    QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1257\\uc1\\deff0{\\fonttbl");
    for (size_t i = 0; i < t.fonts.size(); ++i) {
        QString name;
        escapeInto(name, t.fonts[i].first, codePageOfCharset(t.fonts[i].second));
        // The name goes in last, so a percent sign in it is not replaced by a later arg().
        out += QStringLiteral("{\\f%1\\fnil\\fcharset%2 %3;}").arg(i).arg(t.fonts[i].second).arg(name);
    }
    // The bare semicolon is entry 0, the automatic colour; those of Tables follow from 1.
    out += QLatin1String("}{\\colortbl;");
    for (const QColor& c : t.colors) out += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue());
    out += QLatin1Char('}');
    const QString kept = doc.property(kKeptProperty).toString();
    // The paper of the program's settings, unless the kept words bring the document's own.
    if (!namesPaper(kept)) out += paperWords();
    out += kept;
    out += QLatin1Char('\n') + body + QLatin1Char('}');
    // Letters outside ASCII were escaped and the kept text came from Latin-1, so each character
    // has its byte.
    return out.toLatin1();
}

}  // namespace hr::docs
