// A benchmark's throwaway folder, removed also when the benchmark ends
// through std::exit: a fatal warning (a table that cannot be opened, a disk
// that is full) ends it that way through the default message seam, where
// no destructor on the stack runs.  What is still listed then goes with the
// list, a static; each folder leaves the list as it goes the ordinary way.
#pragma once

#include <QTemporaryDir>

#include <filesystem>
#include <set>
#include <string>
#include <system_error>

class BenchFolder {
public:
    BenchFolder() {
        if (dir_.isValid()) left().insert(dir_.path().toStdString());
    }
    ~BenchFolder() { left().erase(dir_.path().toStdString()); }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    bool isValid() const { return dir_.isValid(); }
    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

private:
    struct Left {
        std::set<std::string> paths;
        // At the process's end, without Qt: its own statics may be gone.
        ~Left() {
            std::error_code e;
            for (const std::string& p : paths) std::filesystem::remove_all(p, e);
        }
    };
    static std::set<std::string>& left() {
        static Left l;
        return l.paths;
    }
    QTemporaryDir dir_;
};
