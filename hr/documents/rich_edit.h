// The template editor: a rich-text editor over an RTF document with its
// toolbar (find and replace, the clipboard, undo, tab stops, indents,
// alignment, bullets and numbering, font, size, weight, character set,
// slant, underline and the colours).  A document with what the editor
// cannot carry is shown read-only, so that it is never rewritten.
#pragma once

#include "hr/documents/rtf_document.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <utility>
#include <vector>

class QComboBox;
class QLabel;
class QTextEdit;
class QToolBar;
class QToolButton;

namespace hr::docs {

class RichEdit : public QWidget {
public:
    explicit RichEdit(QWidget* parent = nullptr);

    // Shows the RTF document (an empty one: an empty document); read-only
    // when the editor cannot carry all of it.  Not modified after it.
    RtfReading load(const QByteArray& rtf);
    // The shown document as RTF.
    QByteArray rtf() const;
    // Whether the user changed the document since it was loaded.
    bool isModified() const;
    // Whether the document as RTF differs from what was loaded: false after
    // changes undone or typed and deleted again.
    bool changed() const;
    // Not modified: what it shows now counts as loaded.
    void setModified(bool modified);
    // Read-only (with the toolbar's changing buttons off) or editable.
    void setLocked(bool locked);
    bool isLocked() const { return locked_; }
    // The toolbar "New": an empty document to write.
    void newDocument();

    QTextEdit* editor() const { return edit_; }
    // The first row of the toolbar: the window puts its document buttons
    // (open, save elsewhere, print) there.
    QToolBar* fileBar() const { return fileBar_; }

    // The toolbar's actions on the selection (or at the cursor).
    void setFontName(const QString& family);
    void setFontSize(int points);
    void setCharset(int charset);
    void setBold(bool on);
    void setItalic(bool on);
    void setUnderline(bool on);
    // An entry of colours(); the last is "automatic".
    void setTextColour(int entry);
    void setBackgroundColour(int entry);
    void setAlignment(Qt::Alignment a);
    // A QTextListFormat::Style, 0: no list.
    void setListStyle(int style);
    // The selected paragraphs' tab stops and indents, in centimetres.
    void setTabStops(const QList<double>& cm);
    void setIndents(double left, double right, double firstLine);
    // Selects the next occurrence of the text after the cursor (from the
    // start again when there is none after it); false when there is none.
    bool find(const QString& text, bool matchCase);
    // Replaces every occurrence, both texts cut to 255 characters; the
    // count replaced.
    int replaceAll(const QString& text, const QString& by, bool matchCase);

    // The colour lists' entries: a name and its colour (invalid: automatic).
    static const std::vector<std::pair<QString, QColor>>& colours();
    // The character sets the list offers: a name and its \fcharset.
    static const std::vector<std::pair<QString, int>>& charsets();

private:
    void mergeFormat(const QTextCharFormat& f);
    void showFormat();
    void findDialog(bool replace);
    void tabsDialog();
    void indentsDialog();

    QTextEdit* edit_ = nullptr;
    QToolBar *fileBar_ = nullptr, *editBar_ = nullptr, *formatBar_ = nullptr;
    QComboBox *font_ = nullptr, *size_ = nullptr, *charset_ = nullptr, *fg_ = nullptr, *bg_ = nullptr;
    QToolButton *bold_ = nullptr, *italic_ = nullptr, *underline_ = nullptr;
    QLabel* lockNote_ = nullptr;
    QByteArray loaded_;  // the loaded document as the editor writes it
    bool locked_ = false;
};

}  // namespace hr::docs
