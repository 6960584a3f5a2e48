#include "hr/documents/template_fill.h"

#include "hr/documents/rtf_text.h"

#include <deque>
#include <string_view>
#include <unordered_map>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace hr::docs {

namespace {

// Longer names are no names of any vocabulary: such a "[" is text, and the
// scan goes on after it.
constexpr qsizetype kLongestName = 64;

bool isLetter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}
bool isDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

// The end of the group that opens at `at`, braces escaped by "\" skipped.
qsizetype groupEnd(QStringView s, qsizetype at) {
    int depth = 0;
    for (qsizetype i = at; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char('\\')) ++i;
        else if (c == QLatin1Char('{')) ++depth;
        else if (c == QLatin1Char('}') && --depth == 0) return i + 1;
    }
    return s.size();
}

// The next "[" or "\uc" from `i` on (the size when there is none): eight
// characters a step where the processor can, since between markers nothing
// else need be looked at.
qsizetype nextOfInterest(QStringView s, qsizetype i) {
    const char16_t* p = s.utf16();
    const qsizetype n = s.size();
#ifdef __SSE2__
    const __m128i open = _mm_set1_epi16('['), slash = _mm_set1_epi16('\\'), u = _mm_set1_epi16('u'), c = _mm_set1_epi16('c');
    for (; i + 10 <= n; i += 8) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 1));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 2));
        const __m128i uc = _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi16(a, slash), _mm_cmpeq_epi16(b, u)), _mm_cmpeq_epi16(d, c));
        const int mask = _mm_movemask_epi8(_mm_or_si128(uc, _mm_cmpeq_epi16(a, open)));
        if (mask != 0) return i + __builtin_ctz(unsigned(mask)) / 2;
    }
#endif
    for (; i < n; ++i) {
        if (p[i] == u'[') return i;
        if (p[i] == u'\\' && i + 2 < n && p[i + 1] == u'u' && p[i + 2] == u'c') return i;
    }
    return n;
}

QStringView withoutTrailingBlank(QStringView v) { return v.endsWith(QLatin1Char(' ')) ? v.chopped(1) : v; }

// Past the RTF at `i` that is no brace of a group: an escaped character, a
// control word with its binary data; `i` itself when it holds a brace.
qsizetype pastNonBrace(QStringView s, qsizetype i) {
    if (s[i] != QLatin1Char('\\')) return s[i] == QLatin1Char('{') || s[i] == QLatin1Char('}') ? i : i + 1;
    if (!startsControlWord(s, i)) return std::min(s.size(), i + 2);
    const ControlWord w = controlWordAt(s, i);
    if (w.hasNumber && w.word == QLatin1String("bin")) return std::min(s.size(), w.end + std::max(w.number, 0));
    return w.end;
}

// The words that write text: a group's formatting ends before them.
bool writesText(QStringView w) {
    static const char* const words[] = {"par",    "line",      "tab",       "sect",    "page",    "cell",
                                        "row",    "column",    "emdash",    "endash",  "bullet",  "lquote",
                                        "rquote", "ldblquote", "rdblquote", "emspace", "enspace", "chpgn"};
    for (const char* t : words)
        if (w == QLatin1String(t)) return true;
    return false;
}

// The "{" at `at` with the formatting that opens its group: the control
// words up to its first text, its first inner group or its end, with a
// blank after a last control word so that what follows cannot lengthen it.
QString groupHead(QStringView s, qsizetype at) {
    qsizetype j = at + 1;
    bool word = false;
    while (j < s.size()) {
        if (s[j] == QLatin1Char('\\') && j + 1 < s.size() && s[j + 1] == QLatin1Char('*')) {
            j += 2;
            word = false;
        } else if (startsControlWord(s, j) && !startsUnicodeEscape(s, j)) {
            const ControlWord w = controlWordAt(s, j);
            if (writesText(w.word)) break;
            j = w.end;
            word = !w.spaced;
        } else if (s[j] == QLatin1Char('\r') || s[j] == QLatin1Char('\n')) {
            ++j;
        } else {
            break;
        }
    }
    QString head = s.mid(at, j - at).toString();
    if (word) head += QLatin1Char(' ');
    return head;
}

// The "{" of the `count` groups that enclose `at`, innermost first, read
// back from it (fewer when the document has fewer).
std::vector<qsizetype> enclosingGroups(QStringView s, qsizetype at, size_t count) {
    std::vector<qsizetype> found;
    size_t depth = 0;
    for (qsizetype k = at; k-- > 0 && found.size() < count;) {
        if ((s[k] != QLatin1Char('{') && s[k] != QLatin1Char('}')) || isEscaped(s, k)) continue;
        if (s[k] == QLatin1Char('}')) ++depth;
        else if (depth > 0) --depth;
        else found.push_back(k);
    }
    return found;
}

// The groups a block's template leaves unmatched: those it closes that were
// opened before it, and those it opens and leaves open; from them what goes
// between two copies and what stands for none.
void matchGroups(QStringView s, RepeatBlock& b) {
    std::vector<qsizetype> open;  // groups the template opens and has not closed
    size_t closed = 0;            // groups opened before it that it closes
    for (qsizetype i = b.bodyFrom; i < b.bodyTo;) {
        if (const qsizetype j = pastNonBrace(s, i); j != i) {
            i = j;
            continue;
        }
        if (s[i] == QLatin1Char('{')) open.push_back(i);
        else if (!open.empty()) open.pop_back();
        else ++closed;
        ++i;
    }
    b.again = QString(qsizetype(open.size()), QLatin1Char('}'));
    const std::vector<qsizetype> around = enclosingGroups(s, b.bodyFrom, closed);
    for (size_t g = around.size(); g-- > 0;) b.again += groupHead(s, around[g]);
    b.without = QString(qsizetype(closed), QLatin1Char('}'));
    for (qsizetype at : open) b.without += groupHead(s, at);
}

// The RTF source as a word processor wrote it, read for markers.
class Scanner {
public:
    Scanner(QStringView s, const BlockKeywords& kw, std::vector<MarkerEntry>& markers, std::vector<MarkerEntry>& inner,
            std::vector<RepeatBlock>& blocks)
        : s_(s), kw_(kw), markers_(markers), inner_(inner), blocks_(blocks) {}

    QString run() {
        qsizetype i = 0;
        const qsizetype n = s_.size();
        while (i < n) {
            // Until a \uc turns up every escape has one fallback, and only
            // the markers need be looked at; after one the groups are
            // followed from the start, since a \uc holds in its group only.
            if (!trackGroups_) {
                i = nextOfInterest(s_, i);
                if (i >= n) break;
                if (s_[i] == QLatin1Char('[')) i = marker(i);
                else restart_ = true;  // a \uc
                if (restart_) {
                    restart();
                    i = 0;
                }
                continue;
            }
            const QChar c = s_[i];
            if (c == QLatin1Char('[')) i = marker(i);
            else if (c == QLatin1Char('\\')) i = skipControl(i);
            else if (c == QLatin1Char('{')) {
                ucStack_.push_back(uc_);
                ++i;
            } else if (c == QLatin1Char('}')) {
                popGroup();
                ++i;
            } else ++i;
        }
        if (inBlock_) {
            inner_.resize(parts_.innerFrom);
            return kw_.open;
        }
        return QString();
    }

private:
    void restart() {
        markers_.clear();
        inner_.clear();
        blocks_.clear();
        trackGroups_ = true;
        restart_ = false;
        uc_ = 1;
        ucStack_.clear();
        ordinal_ = 0;
        inBlock_ = false;
    }
    void setUc(int n) {
        uc_ = std::max(n, 0);
        if (!trackGroups_) restart_ = true;
    }
    void popGroup() {
        if (ucStack_.empty()) return;
        uc_ = ucStack_.back();
        ucStack_.pop_back();
    }
    qsizetype skipControl(qsizetype i) {
        if (!startsControlWord(s_, i)) return i + 2;
        const ControlWord w = controlWordAt(s_, i);
        if (w.hasNumber && w.word == QLatin1String("uc")) setUc(w.number);
        if (w.hasNumber && w.word == QLatin1String("bin")) return std::min(s_.size(), w.end + std::max(w.number, 0));
        return w.end;
    }

    // Reads the marker whose "[" is at `at`; returns where the scan goes on.
    qsizetype marker(qsizetype at) {
        ++ordinal_;
        MarkerEntry m;
        m.SABL_NUO = at;
        m.ID = ordinal_;
        m.fallbacks = uc_;
        // The name, in lower case as it is read.
        char16_t name[kLongestName + 1];
        qsizetype length = 0;
        auto append = [&](QChar c) {
            const char16_t u = c.unicode();
            name[length++] = u >= 'A' && u <= 'Z' ? char16_t(u + 32) : u < 0x80 ? u : c.toLower().unicode();
        };
        // The groups opened inside the marker and still open, each from its
        // "{" with its control words, one after the other; and the groups
        // closed inside it that it had not opened.
        QString& opened = opened_;
        opened.resize(0);
        openedAt_.clear();
        int closed = 0;
        qsizetype i = at + 1;
        const qsizetype n = s_.size();
        while (i < n) {
            const QChar c = s_[i];
            if (c == QLatin1Char(']')) {
                m.SABL_IKI = i;
                if (closed > 0 || !opened.isEmpty()) m.groups = QString(closed, QLatin1Char('}')) + opened;
                finish(m, interned(std::u16string_view(name, size_t(length))));
                return i + 1;
            }
            if (c == QLatin1Char('[')) return i;  // that one is the marker
            if (c == QLatin1Char('\\')) {
                QChar letter;
                if (const qsizetype len = readEscape(s_, i, uc_, &letter); len > 0) {
                    if (length == kLongestName) return i + 1;
                    append(letter);
                    i += len;
                } else if (startsControlWord(s_, i)) {
                    i = controlWords(i, m, opened);
                } else {
                    i += 2;  // a control symbol
                }
            } else if (c == QLatin1Char('{')) {
                if (i + 2 < n && s_[i + 1] == QLatin1Char('\\') && s_[i + 2] == QLatin1Char('*')) {
                    i = groupEnd(s_, i);  // a destination: no text of the marker's
                    continue;
                }
                openedAt_.push_back(opened.size());
                opened += QLatin1Char('{');
                ucStack_.push_back(uc_);
                ++i;
            } else if (c == QLatin1Char('}')) {
                if (!openedAt_.empty()) {
                    opened.truncate(openedAt_.back());
                    openedAt_.pop_back();
                } else {
                    ++closed;
                }
                popGroup();
                ++i;
            } else {
                if (c != QLatin1Char(' ') && c != QLatin1Char(';') && c != QLatin1Char('\r') && c != QLatin1Char('\n')) {
                    if (length == kLongestName) return i + 1;
                    append(c);
                }
                ++i;
            }
        }
        return n;
    }

    // The control words at `i` inside marker m: a \lang sequence becomes its
    // styles, every word is kept for the group it stands in.
    qsizetype controlWords(qsizetype i, MarkerEntry& m, QString& opened) {
        ControlWord w = controlWordAt(s_, i);
        if (!w.word.startsWith(QLatin1String("lang"))) {
            if (w.hasNumber && w.word == QLatin1String("uc")) setUc(w.number);
            if (!openedAt_.empty()) opened += withoutTrailingBlank(s_.mid(i, w.end - i));
            return w.end;
        }
        // The sequence runs over the control words that follow up to a
        // blank, an escape or anything else.
        qsizetype end = w.end;
        while (!w.spaced && startsControlWord(s_, end) && !startsUnicodeEscape(s_, end)) {
            w = controlWordAt(s_, end);
            if (w.hasNumber && w.word == QLatin1String("uc")) setUc(w.number);
            end = w.end;
        }
        const QString& style = this->style(withoutTrailingBlank(s_.mid(i, end - i)));
        m.SABL_STILIUS2 = style;
        if (m.SABL_STILIUS.isEmpty() && style.startsWith(QLatin1String("\\lang1063")) &&
            (style.size() == 9 || !isDigit(style.at(9))))
            m.SABL_STILIUS = style;
        if (!openedAt_.empty()) opened += style;
        return end;
    }

    void finish(MarkerEntry& m, const QString& name) {
        if (inBlock_) {
            if (name == kw_.close) {
                block_.SABL_IKI = m.SABL_IKI;
                parts_.bodyTo = m.SABL_NUO;
                parts_.closeGroups = m.groups;
                parts_.innerTo = inner_.size();
                addBlock();
                inBlock_ = false;
            } else if (!name.isEmpty() && name != kw_.open) {
                m.SABL_LAUKAS = name;
                m.ID = block_.ID;
                inner_.push_back(std::move(m));
            }
            return;
        }
        if (name.isEmpty()) return;
        if (!kw_.isEmpty() && (name == kw_.open || name == kw_.close)) {
            block_ = m;
            block_.SABL_LAUKAS = kw_.open;
            parts_ = RepeatBlock();
            parts_.innerFrom = parts_.innerTo = inner_.size();
            if (name == kw_.open) {
                parts_.bodyFrom = m.SABL_NUO;
                parts_.openTo = m.SABL_IKI;
                parts_.openGroups = m.groups;
                inBlock_ = true;
            } else {
                // A closing keyword alone: an empty block in its own place.
                parts_.bodyFrom = parts_.bodyTo = m.SABL_NUO;
                parts_.openTo = m.SABL_NUO - 1;
                parts_.closeGroups = m.groups;
                addBlock();
            }
            return;
        }
        m.SABL_LAUKAS = name;
        markers_.push_back(std::move(m));
    }
    void addBlock() {
        block_.block = int(blocks_.size());
        blocks_.push_back(parts_);
        markers_.push_back(block_);
    }

    // One string for all the markers of the same name.
    const QString& interned(std::u16string_view name) {
        if (auto it = names_.find(name); it != names_.end()) return *it->second;
        const QString& own = namePool_.emplace_back(reinterpret_cast<const QChar*>(name.data()), qsizetype(name.size()));
        names_.emplace(std::u16string_view(reinterpret_cast<const char16_t*>(own.constData()), size_t(own.size())), &own);
        return own;
    }
    // One string for each style: a document has a few.
    const QString& style(QStringView text) {
        for (const QString& s : styles_)
            if (s == text) return s;
        styles_.push_back(text.toString());
        return styles_.back();
    }

    QStringView s_;
    QString opened_;
    std::vector<qsizetype> openedAt_;
    std::deque<QString> namePool_;
    std::unordered_map<std::u16string_view, const QString*> names_;
    std::deque<QString> styles_;
    const BlockKeywords& kw_;
    std::vector<MarkerEntry>& markers_;
    std::vector<MarkerEntry>& inner_;
    std::vector<RepeatBlock>& blocks_;
    RepeatBlock parts_;
    bool trackGroups_ = false, restart_ = false;
    int uc_ = 1;
    std::vector<int> ucStack_;
    int ordinal_ = 0;
    bool inBlock_ = false;
    MarkerEntry block_;
};

QString rclipped(const QString& v) {
    qsizetype n = v.size();
    while (n > 0 && v.at(n - 1) == QLatin1Char(' ')) --n;
    return v.left(n);
}

// Whether `out` ends, from `start` on, inside a control word: letters and
// digits after an unescaped "\".
bool endsInControlWord(const QString& out, qsizetype start) {
    qsizetype j = out.size();
    while (j > start && (isDigit(out.at(j - 1)) || out.at(j - 1) == QLatin1Char('-'))) --j;
    const qsizetype digitsFrom = j;
    while (j > start && isLetter(out.at(j - 1))) --j;
    if (j == digitsFrom || j <= start || out.at(j - 1) != QLatin1Char('\\')) return false;
    qsizetype slashes = 0;
    for (qsizetype k = j - 1; k >= 0 && out.at(k) == QLatin1Char('\\'); --k) ++slashes;
    return slashes % 2 == 1;
}

// Ends the control word `out` may end in with the blank that belongs to
// it, so that what is written next neither lengthens the word nor gives it
// a blank that was to show.
void endControlWord(QString& out) {
    if (endsInControlWord(out, 0)) out += QLatin1Char(' ');
}

// A blank that shows after what `out` holds.
void showBlank(QString& out) {
    endControlWord(out);
    out += QLatin1Char(' ');
}

// Drops the blanks at the end of `out` after `start`, but keeps the one
// that ends a control word.
void chopBlanks(QString& out, qsizetype start) {
    qsizetype n = out.size();
    while (n > start && out.at(n - 1) == QLatin1Char(' ')) --n;
    if (n == out.size()) return;
    out.truncate(n);
    if (endsInControlWord(out, start)) out += QLatin1Char(' ');
}

}  // namespace

void TemplateFill::scan(QStringView rtf) {
    markers_.clear();
    groupMarkers_.clear();
    blocks_.clear();
    // About one marker to a few hundred characters of RTF: the list seldom
    // grows more than once.
    markers_.reserve(size_t(std::min<qsizetype>(rtf.size() / 256, 1 << 16)) + 16);
    unclosed_ = Scanner(rtf, v_.blockKeywords(), markers_, groupMarkers_, blocks_).run();
    for (RepeatBlock& b : blocks_) matchGroups(rtf, b);
}

void TemplateFill::writeGroups(QString& out, const QString& groups, const QString& closingStyle) const {
    out += groups;
    out += closingStyle;
    showBlank(out);
}

void TemplateFill::writeMarker(QString& out, QStringView rtf, const MarkerEntry& m, const std::optional<QString>& value) const {
    out += m.SABL_STILIUS;
    showBlank(out);
    if (value) {
        // Documents repeat their values (a name in every paragraph): each
        // is escaped once.
        if (m.fallbacks == 1) {
            // By the text's storage: the values stay alive until the fill
            // ends, and a vocabulary hands out the same string again.
            auto it = escapes_.find(value->constData());
            if (it == escapes_.end() || it->second.first != value->size())
                it = escapes_.insert_or_assign(value->constData(), std::pair{value->size(), rtfEscaped(rclipped(*value), 1)})
                         .first;
            out += it->second.second;
        } else {
            out += rtfEscaped(rclipped(*value), m.fallbacks);
        }
        writeGroups(out, m.groups, m.SABL_STILIUS2);
    } else {
        out += rtf.mid(m.SABL_NUO, m.SABL_IKI - m.SABL_NUO + 1);
        writeGroups(out, QString(), m.SABL_STILIUS2);
    }
}

QString TemplateFill::fill(QStringView rtf) {
    scan(rtf);
    escapes_.clear();
    // The values, asked from the end of the document towards its start.
    std::vector<std::optional<QString>> values(markers_.size());
    std::vector<std::vector<std::vector<std::optional<QString>>>> lineValues(markers_.size());
    std::vector<char> kept(markers_.size(), 0);  // blocks written back as they stand
    qsizetype extra = 0;
    auto ask = [&](const MarkerEntry& m) {
        std::optional<QString> v = v_.value(m.SABL_LAUKAS);
        if (v) extra += v->size() * 2;
        return v;
    };
    for (size_t k = markers_.size(); k-- > 0;) {
        const MarkerEntry& e = markers_[k];
        if (!e.isBlock()) {
            values[k] = ask(e);
            continue;
        }
        const RepeatBlock& b = blockOf(e);
        const int lines = v_.beginBlock();
        kept[k] = lines < 0;
        auto& lv = lineValues[k];
        lv.resize(size_t(std::max(lines, 0)));
        for (int l = 0; l < lines; ++l) {
            v_.enterLine(l);
            lv[size_t(l)].resize(b.innerTo - b.innerFrom);
            for (size_t g = b.innerTo; g-- > b.innerFrom;) lv[size_t(l)][g - b.innerFrom] = ask(groupMarkers_[g]);
            extra += b.bodyTo - b.bodyFrom;
        }
        v_.endBlock();
    }

    // The document, written once from its start.
    QString out;
    out.reserve(rtf.size() + rtf.size() / 8 + extra + 64);
    qsizetype pos = 0;
    for (size_t k = 0; k < markers_.size(); ++k) {
        const MarkerEntry& e = markers_[k];
        out += rtf.mid(pos, e.SABL_NUO - pos);
        if (!e.isBlock() || kept[k]) {
            writeMarker(out, rtf, e, e.isBlock() ? std::nullopt : values[k]);
        } else {
            const RepeatBlock& b = blockOf(e);
            out += e.SABL_STILIUS;
            showBlank(out);
            const qsizetype start = out.size();
            for (const auto& line : lineValues[k]) {
                if (&line != &lineValues[k].front()) out += b.again;
                out += b.openGroups;
                endControlWord(out);
                qsizetype p = b.openTo + 1;
                for (size_t g = b.innerFrom; g < b.innerTo; ++g) {
                    const MarkerEntry& m = groupMarkers_[g];
                    out += rtf.mid(p, m.SABL_NUO - p);
                    writeMarker(out, rtf, m, line[g - b.innerFrom]);
                    p = m.SABL_IKI + 1;
                }
                out += rtf.mid(p, b.bodyTo - p);
                chopBlanks(out, start);
            }
            if (lineValues[k].empty()) out += b.without;
            writeGroups(out, b.closeGroups, e.SABL_STILIUS2);
        }
        pos = e.SABL_IKI + 1;
    }
    out += rtf.mid(pos);
    return out;
}

}  // namespace hr::docs
