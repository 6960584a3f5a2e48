// A Word document package (.docx, or a .dotx template) read and written
// without a word processor: the text boxes of its main document part are
// read and filled by number, and the package is saved as a document.
// Nothing inside the package runs.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace office {

class WordDocument {
public:
    // Reads the package at `path`.  Anything that is no WordprocessingML
    // document or template (a .doc, an RTF or OpenDocument file, a damaged
    // or truncated package, a missing file) gives nullopt and a message
    // naming the file; so does one beyond what a template holds (parts that
    // unpack to more than 32 MB, an element with more than 256 attributes),
    // the message naming the limit.  Its time and memory grow with the
    // parts' size, never faster.
    static std::optional<WordDocument> open(const QString& path, QString* message);

    // The floating shapes of the main document part, headers, footers and
    // inline drawings left out, in the order their anchors stand in it.  A
    // text box written in both its DrawingML and its VML form is one shape.
    int shapeCount() const { return int(shapes_.size()); }
    // The text of shape `n` (from 1): its paragraphs joined by paragraph
    // marks ("\r"), a tab as "\t" and a line break as "\v".  Nullopt when
    // there is no shape `n` or it has no text frame (a picture, a line, a
    // group).
    std::optional<QString> shapeText(int n) const;
    // Makes `value` the whole content of shape `n`'s text frame, in both its
    // forms, in the formatting of the frame's first paragraph and first run;
    // "\r" or "\n" in it start a new paragraph.  False when shape `n` has no
    // text frame.
    bool setShapeText(int n, const QString& value);

    // Writes the package, as a document even when it was read from a
    // template, to `path`: it replaces `path` only when it is complete, so
    // a save that fails or is stopped leaves an earlier file of that name as
    // it was and no other file beside it.  A new file gets the permissions
    // of the user's umask.  False with a message naming the file.
    bool saveAs(const QString& path, QString* message) const;

    // The main document part as it will be written.
    QByteArray mainPart() const;

private:
    struct Frame {
        qsizetype tagFrom = 0, innerFrom = 0, innerTo = 0, tagTo = 0;
        bool selfClosed = false;
        QString prefix;  // the element's namespace prefix
        QString paragraphProperties, runProperties;
        QString text;
    };
    struct Shape {
        qsizetype from = 0;
        std::vector<Frame> frames;  // none: no text frame
        std::optional<QString> value;
    };

    QString path_;
    QString partName_;  // the main document part's entry
    QString xml_;       // its text as read
    bool fromTemplate_ = false;
    QByteArray contentTypes_;
    std::vector<Shape> shapes_;

    bool parse();
    // The package `package` (the template's bytes) with the filled main
    // part, as a document; nullopt with the reason in *why.
    std::optional<QByteArray> rewritten(const QByteArray& package, QString* why) const;
};

}  // namespace office
