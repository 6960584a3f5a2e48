/*
 * Builds three toolbars around one QTextEdit and turns their clicks into format changes of its
 * document. The QTextDocument is the store of the content: load() fills it through readRtf(),
 * rtf() serialises it through writeRtf(), and the setters merge formats into it. Control runs in a
 * circle: a toolbar widget calls a setter, the document changes, and the editor's signals call
 * showFormat(), which refreshes the widgets. locked_ gates the setters and loaded_ is what
 * changed() compares with, so code that replaces the document has to set both.
 */
#include "hr/documents/rich_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace hr::docs {

namespace {

// Serves twice: replaceAll() cuts its arguments to it and the replace dialog caps its fields at
// it, so the fields show what will really be replaced.
constexpr int kLongestReplace = 255;
// An inch is 72 points and 2.54 cm, so 1 cm comes to about 28.35 points, the unit of the margins
// and tab stops in the document.
constexpr double kPointsPerCm = 72.0 / 2.54;

QIcon swatch(const QColor& c) {
    QPixmap p(12, 12);
    p.fill(c.isValid() ? c : QColor(Qt::transparent));
    if (!c.isValid()) {
        // The painter lives just in this block, so it has let go of the pixmap before the icon is
        // made from it.
        QPainter g(&p);
        // A one-pixel pen draws the far edges at x + width and y + height, so 11 reaches the last
        // of the 12 pixels. The frame tells the automatic entry from the white one.
        g.drawRect(0, 0, 11, 11);
    }
    return QIcon(p);
}

// The rows follow the order of colours(), so a row number can go straight to setTextColour() and
// setBackgroundColour().
QComboBox* colourList(QWidget* parent, const QString& name, const QString& tip) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setToolTip(tip);
    for (const auto& [text, colour] : RichEdit::colours()) c->addItem(swatch(colour), text);
    c->setCurrentIndex(int(RichEdit::colours().size()) - 1);
    return c;
}

}  // namespace

// The automatic entry has to stay last: colourList() selects the last row at first and
// showFormat() falls back to it. The list is built at the first call and kept, so the returned
// reference stays valid for later callers.
const std::vector<std::pair<QString, QColor>>& RichEdit::colours() {
    static const std::vector<std::pair<QString, QColor>> list = {
        {QStringLiteral("Juoda"), QColor(0, 0, 0)},
        {QStringLiteral("Kaštoninė"), QColor(128, 0, 0)},
        {QStringLiteral("Žalia"), QColor(0, 128, 0)},
        {QStringLiteral("Alyvuogių"), QColor(128, 128, 0)},
        {QStringLiteral("Tamsiai mėlyna"), QColor(0, 0, 128)},
        {QStringLiteral("Violetinė"), QColor(128, 0, 128)},
        {QStringLiteral("Žalsvai mėlyna"), QColor(0, 128, 128)},
        {QStringLiteral("Pilka"), QColor(128, 128, 128)},
        {QStringLiteral("Sidabrinė"), QColor(192, 192, 192)},
        {QStringLiteral("Raudona"), QColor(255, 0, 0)},
        {QStringLiteral("Ryškiai žalia"), QColor(0, 255, 0)},
        {QStringLiteral("Geltona"), QColor(255, 255, 0)},
        {QStringLiteral("Mėlyna"), QColor(0, 0, 255)},
        {QStringLiteral("Rausvai violetinė"), QColor(255, 0, 255)},
        {QStringLiteral("Žydra"), QColor(0, 255, 255)},
        {QStringLiteral("Balta"), QColor(255, 255, 255)},
        {QStringLiteral("Automatinė"), QColor()},
    };
    return list;
}

// showFormat() falls back to row 0 for a character set that is not listed, so the first entry
// doubles as the one shown by default.
const std::vector<std::pair<QString, int>>& RichEdit::charsets() {
    static const std::vector<std::pair<QString, int>> list = {
        {QStringLiteral("BALTIC"), 186},  {QStringLiteral("ANSI"), 0},    {QStringLiteral("EASTEUROPE"), 238},
        {QStringLiteral("RUSSIAN"), 204}, {QStringLiteral("GREEK"), 161}, {QStringLiteral("TURKISH"), 162},
    };
    return list;
}

// The editor's signals are connected at the end, after the format widgets exist, because
// showFormat() uses those widgets without checking them for null.
RichEdit::RichEdit(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("richEdit"));
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    fileBar_ = new QToolBar(this);
    editBar_ = new QToolBar(this);
    formatBar_ = new QToolBar(this);
    for (QToolBar* b : {fileBar_, editBar_, formatBar_}) {
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        top->addWidget(b);
    }
    lockNote_ = new QLabel(QStringLiteral("Dokumentas rodomas tik skaitymui."), this);
    lockNote_->setObjectName(QStringLiteral("readOnly"));
    lockNote_->setVisible(false);
    top->addWidget(lockNote_);
    edit_ = new QTextEdit(this);
    edit_->setObjectName(QStringLiteral("document"));
    edit_->setAcceptRichText(false);  // pasted text takes the format at the cursor
    edit_->setContextMenuPolicy(Qt::NoContextMenu);
    edit_->document()->setDefaultFont(QFont(defaultFontFamily(), kDefaultPointSize));
    top->addWidget(edit_, 1);

    // The object name is more than a label: setLocked() goes by it to leave find and copy enabled
    // in a locked document.
    auto action = [this](QToolBar* bar, const QString& name, const QString& text, const QString& tip, auto&& slot) {
        QAction* a = bar->addAction(text);
        a->setObjectName(name);
        a->setToolTip(tip);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    action(fileBar_, QStringLiteral("new"), QStringLiteral("Naujas"), QStringLiteral("Naujas dokumentas"),
           [this] { newDocument(); });
    action(editBar_, QStringLiteral("find"), QStringLiteral("Ieškoti"), QStringLiteral("Ieškoti"), [this] { findDialog(false); });
    action(editBar_, QStringLiteral("replace"), QStringLiteral("Apkeisti"), QStringLiteral("Ieškoti ir apkeisti."),
           [this] { findDialog(true); });
    action(editBar_, QStringLiteral("cut"), QStringLiteral("Iškirpti"), QStringLiteral("Iškirpti"), [this] { edit_->cut(); });
    action(editBar_, QStringLiteral("copy"), QStringLiteral("Kopijuoti"), QStringLiteral("Kopijuoti"), [this] { edit_->copy(); });
    action(editBar_, QStringLiteral("paste"), QStringLiteral("Įklijuoti"), QStringLiteral("Įklijuoti"),
           [this] { edit_->paste(); });
    action(editBar_, QStringLiteral("undo"), QStringLiteral("Atsisakyti"), QStringLiteral("Atsisakyti pakeitimo"),
           [this] { edit_->undo(); });
    action(editBar_, QStringLiteral("redo"), QStringLiteral("Atstatyti"), QStringLiteral("Atstatyti pakeitimo atsisakymą"),
           [this] { edit_->redo(); });
    action(editBar_, QStringLiteral("tabs"), QStringLiteral("Tab"), QStringLiteral("Tab formatavimas"), [this] { tabsDialog(); });
    action(editBar_, QStringLiteral("indents"), QStringLiteral("Įtraukos"), QStringLiteral("Pastraipos įtraukos"),
           [this] { indentsDialog(); });
    for (auto [name, text, tip, align] :
         {std::tuple{"alignLeft", "Kairė", "Lygiuoti pagal kairę", Qt::AlignLeft},
          std::tuple{"alignCenter", "Centras", "Centruoti", Qt::AlignHCenter},
          std::tuple{"alignRight", "Dešinė", "Lygiuoti pagal dešinę", Qt::AlignRight},
          std::tuple{"alignJustify", "Abipusis", "Lygiuoti pagal abu kraštus", Qt::AlignJustify}}) {
        // Copied into a Qt::Alignment that the lambda captures by value, since the loop variables
        // are gone by the time the button is clicked.
        const Qt::Alignment a = align;
        action(editBar_, QString::fromUtf8(name), QString::fromUtf8(text), QString::fromUtf8(tip),
               [this, a] { setAlignment(a); });
    }
    auto* lists = new QToolButton(editBar_);
    lists->setObjectName(QStringLiteral("lists"));
    lists->setText(QStringLiteral("Sąrašas"));
    lists->setToolTip(QStringLiteral("Ženkleliai ir numeravimas"));
    lists->setPopupMode(QToolButton::InstantPopup);
    auto* listMenu = new QMenu(lists);
    // Qt's list styles are negative numbers, which leaves 0 free to mean no list. The RTF reader
    // uses the same convention.
    for (auto [text, style] : {std::pair{"Be ženklelių", 0}, std::pair{"Ženkleliai", int(QTextListFormat::ListDisc)},
                               std::pair{"Arabiški skaičiai", int(QTextListFormat::ListDecimal)},
                               std::pair{"Mažosios raidės", int(QTextListFormat::ListLowerAlpha)},
                               std::pair{"Didžiosios raidės", int(QTextListFormat::ListUpperAlpha)},
                               std::pair{"Mažieji romėniški skaičiai", int(QTextListFormat::ListLowerRoman)},
                               std::pair{"Didieji romėniški skaičiai", int(QTextListFormat::ListUpperRoman)}}) {
        const int s = style;
        connect(listMenu->addAction(QString::fromUtf8(text)), &QAction::triggered, this, [this, s] { setListStyle(s); });
    }
    lists->setMenu(listMenu);
    editBar_->addWidget(lists);

    font_ = new QComboBox(formatBar_);
    font_->setObjectName(QStringLiteral("fontName"));
    font_->setToolTip(QStringLiteral("Tekto naudojamas šriftas"));
    font_->setEditable(true);
    font_->addItems(QFontDatabase::families());
    font_->setMinimumContentsLength(14);
    font_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // textActivated comes from a choice of the user, not from text set by the program.
    connect(font_, &QComboBox::textActivated, this, [this](const QString& f) { setFontName(f); });
    formatBar_->addWidget(font_);
    size_ = new QComboBox(formatBar_);
    size_->setObjectName(QStringLiteral("fontSize"));
    size_->setToolTip(QStringLiteral("Šrifto dydis"));
    size_->setEditable(true);
    size_->setValidator(new QIntValidator(1, 1638, size_));
    for (int s : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72}) size_->addItem(QString::number(s));
    connect(size_, &QComboBox::textActivated, this, [this](const QString& s) {
        // Text that is no number gives 0 from toInt() and is dropped here, so a zero size does not
        // reach setFontSize().
        if (s.toInt() > 0) setFontSize(s.toInt());
    });
    formatBar_->addWidget(size_);
    // Connected to clicked, which setChecked() does not emit. That is why showFormat() can set
    // these buttons without a signal blocker.
    auto toggle = [this](const QString& name, const QString& text, const QString& tip, void (RichEdit::*set)(bool)) {
        auto* b = new QToolButton(formatBar_);
        b->setObjectName(name);
        b->setText(text);
        b->setToolTip(tip);
        b->setCheckable(true);
        connect(b, &QToolButton::clicked, this, [this, set](bool on) { (this->*set)(on); });
        formatBar_->addWidget(b);
        return b;
    };
    bold_ = toggle(QStringLiteral("bold"), QStringLiteral("B"), QStringLiteral("Paryškinti"), &RichEdit::setBold);
    QFont f = bold_->font();
    f.setBold(true);
    bold_->setFont(f);
    charset_ = new QComboBox(formatBar_);
    charset_->setObjectName(QStringLiteral("charset"));
    charset_->setToolTip(QStringLiteral("Teksto koduotė (rekomenduojama BALTIC)"));
    // The number goes along as item data, since the row says nothing about it: row 0 carries 186.
    for (const auto& [name, set] : charsets()) charset_->addItem(name, set);
    connect(charset_, &QComboBox::activated, this, [this](int i) { setCharset(charset_->itemData(i).toInt()); });
    formatBar_->addWidget(charset_);
    italic_ = toggle(QStringLiteral("italic"), QStringLiteral("I"), QStringLiteral("Pasvirasis"), &RichEdit::setItalic);
    // Starts from the italic button's own font, as f still holds the bold one.
    f = italic_->font();
    f.setItalic(true);
    italic_->setFont(f);
    underline_ = toggle(QStringLiteral("underline"), QStringLiteral("U"), QStringLiteral("Pabrauktas"), &RichEdit::setUnderline);
    f = underline_->font();
    f.setUnderline(true);
    underline_->setFont(f);
    fg_ = colourList(formatBar_, QStringLiteral("textColour"), QStringLiteral("Teksto spalva"));
    connect(fg_, &QComboBox::activated, this, [this](int i) { setTextColour(i); });
    formatBar_->addWidget(fg_);
    bg_ = colourList(formatBar_, QStringLiteral("backgroundColour"), QStringLiteral("Fono spalva"));
    connect(bg_, &QComboBox::activated, this, [this](int i) { setBackgroundColour(i); });
    formatBar_->addWidget(bg_);

    // The format at the cursor can change without the cursor moving, as when bold is switched on
    // before typing, so both signals refresh the toolbar.
    connect(edit_, &QTextEdit::currentCharFormatChanged, this, [this] { showFormat(); });
    connect(edit_, &QTextEdit::cursorPositionChanged, this, [this] { showFormat(); });
    showFormat();
}

RtfReading RichEdit::load(const QByteArray& rtf) {
    QTextDocument* doc = edit_->document();
    const RtfReading r = readRtf(rtf, doc);
    // Filling the document counts as editing it, so the undo history and the modified flag are
    // reset after the reading and not before.
    doc->clearUndoRedoStacks();
    doc->setModified(false);
    edit_->moveCursor(QTextCursor::Start);
    setLocked(!r.carried());
    // Kept in the editor's own RTF and not as the source bytes: another program words the same
    // content differently, and comparing with the source would report a change nobody made. A
    // document that is not fully carried leaves loaded_ null.
    loaded_ = r.carried() ? writeRtf(*doc) : QByteArray();
    showFormat();
    return r;
}

QByteArray RichEdit::rtf() const { return writeRtf(*edit_->document()); }

bool RichEdit::isModified() const { return edit_->document()->isModified(); }

// Writing the whole document is the costly part, so it comes last, when the flag is set and there
// is something to compare with. While loaded_ is null, as after newDocument(), the flag alone
// decides.
bool RichEdit::changed() const { return isModified() && (loaded_.isNull() || rtf() != loaded_); }

void RichEdit::setModified(bool modified) {
    edit_->document()->setModified(modified);
    // While locked, loaded_ is left as it was, because the RTF written here may lack what the
    // editor could not carry.
    if (!modified && !locked_) loaded_ = rtf();
}

// A read-only QTextEdit stops the user's typing but not changes made in code through a cursor, so
// the setters check locked_ too. fileBar_ is left out, so a locked document can still be replaced
// by a new one.
void RichEdit::setLocked(bool locked) {
    locked_ = locked;
    edit_->setReadOnly(locked);
    lockNote_->setVisible(locked);
    for (QToolBar* bar : {editBar_, formatBar_})
        for (QAction* a : bar->actions()) {
            // The actions that hold a widget have no object name and so are switched along with
            // the rest.
            const QString n = a->objectName();
            if (n != QLatin1String("find") && n != QLatin1String("copy")) a->setEnabled(!locked);
        }
    // The element type is spelled out because the widgets are of two classes, from which the
    // braces alone could not deduce a common one.
    for (QWidget* w : std::initializer_list<QWidget*>{font_, size_, charset_, fg_, bg_, bold_, italic_, underline_})
        w->setEnabled(!locked);
    // The list button has no member, so it is looked up by the name the constructor gave it; the
    // two strings have to match.
    if (auto* lists = editBar_->findChild<QToolButton*>(QStringLiteral("lists"))) lists->setEnabled(!locked);
}

void RichEdit::newDocument() {
    QTextDocument* doc = edit_->document();
    // Empty input makes readRtf() clear the document together with the groups kept from the one
    // before.
    readRtf(QByteArray(), doc);
    setLocked(false);
    loaded_ = QByteArray();
    // A new document replaces the shown one, so it counts as a change.
    doc->setModified(true);
    edit_->setFocus();
}

// The way into the document for the character setters. A merge changes the properties set in f and
// leaves the others, so each of them passes a format with a single property: bold set over text of
// mixed fonts keeps the fonts. Without a selection the format goes to what is typed next.
void RichEdit::mergeFormat(const QTextCharFormat& f) {
    if (locked_) return;
    QTextCursor c = edit_->textCursor();
    if (c.hasSelection()) c.mergeCharFormat(f);
    edit_->mergeCurrentCharFormat(f);
}

void RichEdit::setFontName(const QString& family) {
    // An emptied font field lands here as a blank name and changes nothing.
    if (family.trimmed().isEmpty()) return;
    QTextCharFormat f;
    f.setFontFamilies({family.trimmed()});
    mergeFormat(f);
}

void RichEdit::setFontSize(int points) {
    QTextCharFormat f;
    f.setFontPointSize(points);
    mergeFormat(f);
}

// The charset is a property of this program that Qt does not interpret. writeRtf() takes the
// \fcharset of the font and the code page of the fallback bytes from it.
void RichEdit::setCharset(int charset) {
    QTextCharFormat f;
    f.setProperty(kCharsetProperty, charset);
    mergeFormat(f);
}

void RichEdit::setBold(bool on) {
    QTextCharFormat f;
    // Off is set as Normal and not left out, because a property missing from a merged format would
    // leave bold text bold.
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    mergeFormat(f);
}

void RichEdit::setItalic(bool on) {
    QTextCharFormat f;
    f.setFontItalic(on);
    mergeFormat(f);
}

void RichEdit::setUnderline(bool on) {
    QTextCharFormat f;
    f.setFontUnderline(on);
    mergeFormat(f);
}

void RichEdit::setTextColour(int entry) {
    // With 17 entries, 0 to 16 pass; -1, which a combo box gives for no row, does nothing.
    if (entry < 0 || size_t(entry) >= colours().size()) return;
    const QColor c = colours()[size_t(entry)].second;
    QTextCharFormat f;
    // Automatic is merged as an empty brush, so it overwrites an earlier colour. showFormat() and
    // writeRtf() take a brush without a style for no colour.
    f.setForeground(c.isValid() ? QBrush(c) : QBrush());
    mergeFormat(f);
}

void RichEdit::setBackgroundColour(int entry) {
    if (entry < 0 || size_t(entry) >= colours().size()) return;
    const QColor c = colours()[size_t(entry)].second;
    QTextCharFormat f;
    // An empty brush takes the background away, as it does the text colour.
    f.setBackground(c.isValid() ? QBrush(c) : QBrush());
    mergeFormat(f);
}

void RichEdit::setAlignment(Qt::Alignment a) {
    if (!locked_) edit_->setAlignment(a);
}

void RichEdit::setListStyle(int style) {
    if (locked_) return;
    QTextCursor c = edit_->textCursor();
    // Makes the change one undo step, however many paragraphs it touches.
    c.beginEditBlock();
    if (style == 0) {
        QTextCursor from(edit_->document());
        from.setPosition(c.selectionStart());
        // A paragraph that begins right at the end of the selection counts as selected: with
        // paragraphs at 0 and 6 and a selection from 0 to 6, both leave their lists.
        for (QTextBlock b = from.block(); b.isValid() && b.position() <= c.selectionEnd(); b = b.next())
            if (QTextList* l = b.textList()) {
                // QTextList::remove() adds the list's indent to the paragraph's, so the format is
                // read after it and the indent set to 0. Otherwise the text would stay moved in.
                l->remove(b);
                QTextCursor bc(b);
                QTextBlockFormat bf = b.blockFormat();
                bf.setIndent(0);
                bc.setBlockFormat(bf);
            }
    } else if (QTextList* l = c.currentList()) {
        // The format belongs to the whole list, so items outside the selection change their marks
        // too.
        QTextListFormat lf = l->format();
        lf.setStyle(QTextListFormat::Style(style));
        l->setFormat(lf);
    } else {
        c.createList(QTextListFormat::Style(style));
    }
    c.endEditBlock();
}

void RichEdit::setTabStops(const QList<double>& cm) {
    if (locked_) return;
    QList<QTextOption::Tab> tabs;
    // Rounds to a whole twip, a twentieth of a point, because that is what \tx stores: 1 cm is
    // 566.93 twips, becomes 567 and is kept as 28.35 points, which comes back from the RTF
    // unchanged.
    for (double p : cm) tabs << QTextOption::Tab(qRound(p * kPointsPerCm * 20) / 20.0, QTextOption::LeftTab);
    QTextBlockFormat f;
    f.setTabPositions(tabs);
    // The new positions replace the old ones as a whole, so an empty list removes the tab stops.
    edit_->textCursor().mergeBlockFormat(f);
}

void RichEdit::setIndents(double left, double right, double firstLine) {
    if (locked_) return;
    // The same rounding to twips as for the tab stops, for the same round trip.
    auto points = [](double cm) { return qRound(cm * kPointsPerCm * 20) / 20.0; };
    QTextBlockFormat f;
    f.setLeftMargin(points(left));
    f.setRightMargin(points(right));
    // Counted from the left margin, and may be negative: left 1 and firstLine -1 start the first
    // line at the edge and the following ones 1 cm in.
    f.setTextIndent(points(firstLine));
    edit_->textCursor().mergeBlockFormat(f);
}

// QTextEdit::find() goes on after the current selection, so repeated calls step from match to
// match. When the second try fails too, the cursor is left at the start of the document.
bool RichEdit::find(const QString& text, bool matchCase) {
    if (text.isEmpty()) return false;
    const QTextDocument::FindFlags flags = matchCase ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags();
    if (edit_->find(text, flags)) return true;
    edit_->moveCursor(QTextCursor::Start);
    return edit_->find(text, flags);
}

int RichEdit::replaceAll(const QString& text, const QString& by, bool matchCase) {
    const QString what = text.left(kLongestReplace), with = by.left(kLongestReplace);
    if (locked_ || what.isEmpty()) return 0;
    const QTextDocument::FindFlags flags = matchCase ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags();
    QTextDocument* doc = edit_->document();
    QTextCursor edit(doc);
    edit.beginEditBlock();
    int count = 0;
    // The search goes on from the cursor that did the insertion, which stands after the new text.
    // The new text is therefore not searched again, and replacing "a" by "aa" comes to an end.
    for (QTextCursor at = doc->find(what, 0, flags); !at.isNull(); at = doc->find(what, at, flags)) {
        // The replacement takes the format of the text it replaces.
        QTextCursor first(doc);
        // charFormat() describes the character before the position, hence the + 1: for a match at
        // 10 it looks from 11 and gets the format of the first matched letter.
        first.setPosition(at.selectionStart() + 1);
        at.insertText(with, first.charFormat());
        ++count;
    }
    edit.endEditBlock();
    return count;
}

void RichEdit::showFormat() {
    const QTextCharFormat f = edit_->currentCharFormat();
    // Without the blockers, setting a row or a text here could run the setters and write the shown
    // values back into the document.
    const QSignalBlocker b1(font_), b2(size_), b3(charset_), b4(fg_), b5(bg_);
    const QStringList families = f.fontFamilies().toStringList();
    font_->setEditText(families.isEmpty() ? defaultFontFamily() : families.front());
    // Shown in whole points, 10.5 as 11, while the document keeps its own size.
    size_->setEditText(QString::number(f.fontPointSize() > 0 ? qRound(f.fontPointSize()) : kDefaultPointSize));
    const int set = f.hasProperty(kCharsetProperty) ? f.intProperty(kCharsetProperty) : kBalticCharset;
    // findData() gives -1 for a character set that is not listed, and max() turns that into row 0.
    charset_->setCurrentIndex(std::max(0, charset_->findData(set)));
    // The same limit as in writeRtf(), so the button agrees with what is saved.
    bold_->setChecked(f.fontWeight() >= QFont::DemiBold);
    italic_->setChecked(f.fontItalic());
    underline_->setChecked(f.fontUnderline());
    // The loop stops short of the last entry. A colour outside the list, such as 10, 20, 30 from a
    // loaded file, is thus shown as automatic, though the text keeps it.
    auto entry = [](const QBrush& brush, bool has) {
        const auto& list = colours();
        if (has && brush.style() != Qt::NoBrush)
            for (size_t i = 0; i + 1 < list.size(); ++i)
                if (list[i].second == brush.color()) return int(i);
        return int(list.size()) - 1;
    };
    fg_->setCurrentIndex(entry(f.foreground(), f.hasProperty(QTextFormat::ForegroundBrush)));
    bg_->setCurrentIndex(entry(f.background(), f.hasProperty(QTextFormat::BackgroundBrush)));
}

// Shown without blocking, so the user can go on editing between searches. The dialog therefore
// lives on the heap and deletes itself when closed, and its handlers have it as context, so they
// end with it. The field for the new text exists just in the replace form.
void RichEdit::findDialog(bool replace) {
    auto* d = new QDialog(this);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setObjectName(replace ? QStringLiteral("replaceDialog") : QStringLiteral("findDialog"));
    d->setWindowTitle(replace ? QStringLiteral("Ieškoti ir apkeisti") : QStringLiteral("Ieškoti"));
    auto* form = new QFormLayout(d);
    auto* what = new QLineEdit(d);
    what->setObjectName(QStringLiteral("what"));
    what->setText(edit_->textCursor().selectedText());
    form->addRow(QStringLiteral("Ieškoti:"), what);
    QLineEdit* with = nullptr;
    if (replace) {
        with = new QLineEdit(d);
        with->setObjectName(QStringLiteral("with"));
        form->addRow(QStringLiteral("Pakeisti į:"), with);
        // Set after the selection was put in, so a longer selection is cut to the limit here.
        what->setMaxLength(kLongestReplace);
        with->setMaxLength(kLongestReplace);
    }
    auto* matchCase = new QCheckBox(QStringLiteral("Skirti didžiąsias ir mažąsias raides"), d);
    matchCase->setChecked(replace);
    form->addRow(matchCase);
    auto* result = new QLabel(d);
    result->setObjectName(QStringLiteral("result"));
    form->addRow(result);
    auto* row = new QHBoxLayout;
    auto* next = new QPushButton(QStringLiteral("Ieškoti toliau"), d);
    next->setDefault(true);
    row->addWidget(next);
    connect(next, &QPushButton::clicked, d, [this, what, matchCase, result] {
        result->setText(find(what->text(), matchCase->isChecked()) ? QString() : QStringLiteral("Nerasta."));
    });
    if (replace) {
        auto* all = new QPushButton(QStringLiteral("Pakeisti visus"), d);
        all->setObjectName(QStringLiteral("replaceAll"));
        row->addWidget(all);
        connect(all, &QPushButton::clicked, d, [this, what, with, matchCase, result] {
            result->setText(QStringLiteral("Pakeista: %1").arg(replaceAll(what->text(), with->text(), matchCase->isChecked())));
        });
    }
    auto* close = new QPushButton(QStringLiteral("Uždaryti"), d);
    // Keeps the button from becoming the default one when it gets the focus.
    close->setAutoDefault(false);
    row->addWidget(close);
    connect(close, &QPushButton::clicked, d, &QDialog::close);
    form->addRow(row);
    d->show();
}

void RichEdit::tabsDialog() {
    // Modal and on the stack: the fields are children of d, so they can still be read after exec()
    // until the method returns.
    QDialog d(this);
    d.setObjectName(QStringLiteral("tabsDialog"));
    d.setWindowTitle(QStringLiteral("Tab formatavimas"));
    auto* form = new QFormLayout(&d);
    auto* list = new QLineEdit(&d);
    QStringList now;
    for (const QTextOption::Tab& t : edit_->textCursor().blockFormat().tabPositions())
        now << QLocale().toString(t.position / kPointsPerCm, 'f', 2);
    list->setText(now.join(QStringLiteral("; ")));
    form->addRow(QStringLiteral("Tabuliavimo vietos, cm (atskirti kabliataškiu):"), list);
    auto* row = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("Gerai"), &d);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Atšaukti"), &d);
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    form->addRow(row);
    connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, &d, &QDialog::reject);
    if (d.exec() != QDialog::Accepted) return;
    QList<double> cm;
    for (const QString& p : list->text().split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        bool ok1 = false;
        // The locale's notation is tried first, then the one with a point: with a decimal comma,
        // 1,25 passes the first try and 1.25 the second. An entry that fails both, or is not above
        // 0, is dropped without a message.
        const double v = QLocale().toDouble(p.trimmed(), &ok1);
        if (ok1 && v > 0) cm << v;
        else if (const double w = p.trimmed().toDouble(&ok1); ok1 && w > 0) cm << w;
    }
    // The stops may be typed in any order and are stored ascending. An empty field gives an empty
    // list and so clears them.
    std::sort(cm.begin(), cm.end());
    setTabStops(cm);
}

void RichEdit::indentsDialog() {
    QDialog d(this);
    d.setObjectName(QStringLiteral("indentsDialog"));
    d.setWindowTitle(QStringLiteral("Pastraipos įtraukos"));
    auto* form = new QFormLayout(&d);
    // Starts from the paragraph at the cursor; on accepting, setIndents() gives the values to the
    // whole selection.
    const QTextBlockFormat bf = edit_->textCursor().blockFormat();
    auto spin = [&](const QString& label, double points, double low) {
        auto* s = new QDoubleSpinBox(&d);
        s->setRange(low, 50);
        s->setDecimals(2);
        s->setSingleStep(0.25);
        s->setValue(points / kPointsPerCm);
        form->addRow(label, s);
        return s;
    };
    QDoubleSpinBox* left = spin(QStringLiteral("Kairė, cm:"), bf.leftMargin(), 0);
    QDoubleSpinBox* right = spin(QStringLiteral("Dešinė, cm:"), bf.rightMargin(), 0);
    // The negative lower bound allows a hanging first line, which the two margins do not need.
    QDoubleSpinBox* first = spin(QStringLiteral("Pirmoji eilutė, cm:"), bf.textIndent(), -50);
    auto* row = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("Gerai"), &d);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Atšaukti"), &d);
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    form->addRow(row);
    connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, &d, &QDialog::reject);
    if (d.exec() == QDialog::Accepted) setIndents(left->value(), right->value(), first->value());
}

}  // namespace hr::docs
