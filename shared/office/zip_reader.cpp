/*
 * Unpacks entries of a zip package through libzip, whose functions are reached by way of
 * mod::office(). A successful open has to come before entry. The entries draw on one shared
 * allowance, left_, so what one read uses up is gone for the next. Once damaged_ is set it stays
 * set, and from then on entry answers nullopt even for an entry that reads well.
 */
#include "office/zip_reader.h"

#include "modules/office.h"

#include <QFile>

namespace office {

ZipReader::~ZipReader() {
    if (z_) mod::office().zip_discard(z_);
}

bool ZipReader::open(const QString& path, bool strict) {
    int err = 0;
    z_ = mod::office().zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | (strict ? ZIP_CHECKCONS : 0), &err);
    return z_ != nullptr;
}

std::optional<QByteArray> ZipReader::entry(const QString& name) {
    zip_stat_t st;
    mod::office().zip_stat_init(&st);
    const QByteArray n = name.toUtf8();
    if (mod::office().zip_stat(z_, n.constData(), 0, &st) != 0) return std::nullopt;
    // Refused here, before out.reserve below could claim the declared size: with 10 bytes left, an
    // entry declaring 11 is not even opened.
    if ((st.valid & ZIP_STAT_SIZE) && st.size > left_) {
        damaged_ = overAllowance_ = true;
        return std::nullopt;
    }
    zip_file_t* f = mod::office().zip_fopen(z_, n.constData(), 0);
    if (!f) {
        damaged_ = true;
        return std::nullopt;
    }
    QByteArray out;
    if (st.valid & ZIP_STAT_SIZE) out.reserve(qsizetype(st.size));
    char chunk[64 * 1024];
    for (;;) {
        const zip_int64_t k = mod::office().zip_fread(f, chunk, sizeof chunk);
        if (k < 0) damaged_ = true;
        if (k <= 0) break;
        // The declared size may be missing or untrue, so the bytes that really come out are
        // counted too. The chunk that would pass the allowance is dropped, and the break still
        // leads to zip_fclose.
        if (zip_uint64_t(k) > left_) {
            damaged_ = overAllowance_ = true;
            break;
        }
        left_ -= zip_uint64_t(k);
        out.append(chunk, qsizetype(k));
    }
    mod::office().zip_fclose(f);
    // A stream that ends before or after the size the entry declares.
    if (!damaged_ && (st.valid & ZIP_STAT_SIZE) && zip_uint64_t(out.size()) != st.size) damaged_ = true;
    if (damaged_) return std::nullopt;
    return out;
}

}  // namespace office
