// The filling of bracket markers in RTF source: the scanner that finds
// "[name]" however a word processor split or escaped the name, the repeat
// blocks between an opening and a closing keyword, and the fill that writes
// each marker's value back with the marker's own language formatting.
//
// The scanner knows no marker names: a vocabulary answers them.  One fill
// is one object with its own marker lists, so two windows filling at the
// same time never share them.
#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace hr::docs {

// One marker as the scan found it.
struct MarkerEntry {
    QString SABL_LAUKAS;     // the name in lower case; a block's opening keyword
    qsizetype SABL_NUO = 0;  // position of the "["
    qsizetype SABL_IKI = 0;  // position of the "]" (a block: the closing keyword's)
    QString SABL_STILIUS;    // opening style: the first \lang1063 sequence inside the marker
    QString SABL_STILIUS2;   // closing style: the last \lang sequence inside the marker
    int ID = 0;              // ordinal of the marker in the document; for a marker of a block, the block's
    // The group braces the marker's text closes and opens, written after its
    // value so that the document's groups stay as they were.
    QString groups;
    int fallbacks = 1;  // the \uc count in force at the marker
    int block = -1;     // a repeat block: its place in the fill's blocks
    bool isBlock() const { return block >= 0; }
};

// A repeat block: its template runs from `bodyFrom` (its opening keyword's
// "[") up to `bodyTo` (the closing keyword's "["); the opening keyword's
// own text in each copy is replaced by `openGroups`, and the closing
// keyword's braces are `closeGroups`.  A template that closes groups opened
// before it, or opens groups it leaves open, has `again` between two
// copies (closing what a copy opened, opening again what it closed, each
// group with its own formatting) and `without` in place of no copy at all
// (what one copy closes and opens), so that the document around the block
// keeps its groups however many copies there are.
struct RepeatBlock {
    qsizetype bodyFrom = 0, bodyTo = 0, openTo = 0;
    QString openGroups, closeGroups;
    QString again, without;
    size_t innerFrom = 0, innerTo = 0;  // its markers in GRUP_QUE
};

// The opening and closing keywords of a repeat block, in lower case.
struct BlockKeywords {
    QString open, close;
    bool isEmpty() const { return open.isEmpty(); }
};

// What a fill asks of the records it fills from.
class Vocabulary {
public:
    virtual ~Vocabulary() = default;
    // The keywords of the repeat blocks of this document; none: no blocks.
    virtual BlockKeywords blockKeywords() const { return {}; }
    // The value of a marker (name in lower case) as plain text; none when
    // the name is not in the vocabulary.  Values are asked in the order the
    // markers are filled: from the end of the document to its beginning,
    // and a block's lines in their order.
    virtual std::optional<QString> value(const QString& name) = 0;
    // A block's lines: how many there are, then each in turn, then the end.
    // A negative count keeps the block as it is written, its markers
    // unfilled.
    virtual int beginBlock() { return 0; }
    virtual void enterLine(int /*line*/) {}
    virtual void endBlock() {}
};

class TemplateFill {
public:
    explicit TemplateFill(Vocabulary& v) : v_(v) {}
    // Finds the markers and blocks of `rtf` (the lists below).
    void scan(QStringView rtf);
    // Scans and fills `rtf`: each marker of the vocabulary becomes its
    // opening style, a blank, its value (escaped, without trailing blanks),
    // its closing style and a blank; a marker outside the vocabulary is
    // written back as it stood between the same styles and blanks; a block
    // is written once per line with its markers filled for that line.  The
    // blanks show: a control word before one gets a blank of its own to
    // end it.  The text between markers is copied once.
    QString fill(QStringView rtf);

    // The markers outside blocks and the blocks, in document order.
    const std::vector<MarkerEntry>& SABL_QUE() const { return markers_; }
    // The markers inside blocks, in document order (ID: their block's).
    const std::vector<MarkerEntry>& GRUP_QUE() const { return groupMarkers_; }
    const RepeatBlock& blockOf(const MarkerEntry& e) const { return blocks_[size_t(e.block)]; }
    // An opening keyword that is never closed: from it on the markers stay
    // as written.  Empty when every block is closed.
    const QString& unclosedKeyword() const { return unclosed_; }

private:
    void writeMarker(QString& out, QStringView rtf, const MarkerEntry& m, const std::optional<QString>& value) const;
    // The groups a marker's text closed and opened, its closing style and
    // the blank after it.
    void writeGroups(QString& out, const QString& groups, const QString& closingStyle) const;

    Vocabulary& v_;
    std::vector<MarkerEntry> markers_, groupMarkers_;
    std::vector<RepeatBlock> blocks_;
    QString unclosed_;
    // The RTF text of the values written, by the storage of their text.
    mutable std::unordered_map<const QChar*, std::pair<qsizetype, QString>> escapes_;
};

}  // namespace hr::docs
