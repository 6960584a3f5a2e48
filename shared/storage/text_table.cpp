// Text-line tables: a file whose records are its lines.  A record of several
// fields is its fields' bytes laid end to end as fixed-width columns; a line
// ends in CR LF (LF for tables that say so) and is written without its
// trailing blanks unless the table keeps them.  Lines are appended with the
// file opened for appending each time, so programs on several workstations
// that log into one file do not overwrite each other's lines.
#include "storage/context.h"
#include "storage/table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace st {

namespace {
bool parentExists(const QString& path) { return QFileInfo(QFileInfo(path).absolutePath()).isDir(); }
}  // namespace

bool Table::textOpen(uint8_t mode) {
    QString path = ctx_.store().path(s_->fileName);
    if (!parentExists(path)) return fail(E_PATH, QFileInfo(path).absolutePath());
    if (!QFileInfo::exists(path)) return fail(E_NOT_FOUND_FILE, path);
    auto f = std::make_shared<QFile>(path);
    if (!f->open(QIODevice::ReadOnly)) return fail(E_ACCESS, path);
    s_->text = f;
    s_->textPos = 0;
    s_->open = true;
    s_->mode = mode;
    s_->loc = FileLocation{StoreKind::Shared, path, std::string()};
    s_->curId = 0;
    return ok();
}

bool Table::textCreate() {
    QString path = ctx_.store().path(s_->fileName);
    if (!parentExists(path)) return fail(E_PATH, QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return fail(E_ACCESS, path);
    return ok();
}

bool Table::textNext() {
    QFile& f = *s_->text;
    if (!f.seek(s_->textPos) || f.atEnd()) {
        eof_ = true;
        return fail(E_EOF);
    }
    QByteArray line = f.readLine();
    qint64 start = s_->textPos;
    s_->textPos = f.pos();
    while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
    std::memset(s_->buf.data(), ' ', s_->buf.size());
    std::memcpy(s_->buf.data(), line.constData(), std::min<size_t>(s_->buf.size(), size_t(line.size())));
    s_->curId = start + 1;
    eof_ = false;
    return ok();
}

bool Table::textGetPosition(int64_t pos) {
    if (pos <= 0) return fail(E_NOT_FOUND);
    s_->textPos = pos - 1;
    return textNext() || (ctx_.errorCode() == E_EOF ? fail(E_NOT_FOUND) : false);
}

bool Table::textAdd() {
    QFile f(s_->loc.path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return fail(E_ACCESS, s_->loc.path);
    QByteArray line(reinterpret_cast<const char*>(s_->buf.data()), int(s_->buf.size()));
    if (!(decl().textAttrs & T_KEEP_BLANKS))
        while (line.endsWith(' ')) line.chop(1);
    line += (decl().textAttrs & T_LF) ? "\n" : "\r\n";
    qint64 at = f.size();
    if (f.write(line) != line.size()) return fail(E_ACCESS, s_->loc.path);
    s_->curId = at + 1;
    return ok();
}

int64_t Table::textRecords() {
    QFile f(s_->loc.path);
    if (!f.open(QIODevice::ReadOnly)) return fail(E_ACCESS, s_->loc.path), 0;
    int64_t n = 0;
    while (!f.atEnd()) {
        f.readLine();
        ++n;
    }
    ok();
    return n;
}

}  // namespace st
