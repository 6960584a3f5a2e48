// One running copy per company on this computer and desktop: a lock in the
// user's runtime folder keyed by the frame's title and the desktop.  (A lock
// in the shared data folder would refuse the other workstations.)
#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace prog {

class SingleCopy {
public:
    // dir: where the locks are kept; the user's runtime folder by default.
    explicit SingleCopy(QString dir = QString());
    ~SingleCopy();
    // True when this copy now holds the lock of that title; false when
    // another running copy holds it.
    bool claim(const QString& title);
    void release();
    QString lockPath(const QString& title) const;

private:
    QString dir_;
    std::unique_ptr<QLockFile> lock_;
};

}  // namespace prog
