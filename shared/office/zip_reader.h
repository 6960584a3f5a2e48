// The entries of a zip package read in a stream, within an allowance of the
// bytes they may unpack to, so a damaged package or a decompression bomb is
// refused before it takes the memory it claims.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

struct zip;

namespace office {

class ZipReader {
public:
    explicit ZipReader(std::uint64_t allowance) : left_(allowance) {}
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // Opens the package at `path`; false when it is none.  `strict` checks
    // its central directory against the entries' own headers.
    bool open(const QString& path, bool strict = false);
    // The entry's bytes; nullopt when it is missing, or (damaged set) when
    // it is too large or cannot be read.  It is read in a stream up to the
    // allowance, never at the size it declares.
    std::optional<QByteArray> entry(const QString& name);
    // An entry was over the allowance or could not be read whole: the file
    // is damaged, whatever else it holds.
    bool damaged() const { return damaged_; }
    // Of that, an entry was over the allowance.
    bool overAllowance() const { return overAllowance_; }

private:
    zip* z_ = nullptr;
    std::uint64_t left_;
    bool damaged_ = false;
    bool overAllowance_ = false;
};

}  // namespace office
